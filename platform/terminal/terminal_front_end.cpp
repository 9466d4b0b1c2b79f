// Terminal front end (ncursesw).
