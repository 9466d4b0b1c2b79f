// Headless front end (the automation contract).
