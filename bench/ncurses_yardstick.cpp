// The yardstick of bench/startup: a plain ncurses program that fills the
// screen with coloured text, shows "yardstick ready" on the last row and
// waits for a key (or, with --exit, ends at once).
#include <curses.h>

#include <cstring>

int main(int argc, char** argv) {
  initscr();
  start_color();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  init_pair(1, COLOR_YELLOW, COLOR_BLUE);
  init_pair(2, COLOR_WHITE, COLOR_BLACK);
  for (int row = 0; row < LINES - 1; ++row) {
    attrset(COLOR_PAIR(1 + row % 2));
    for (int col = 0; col < COLS; ++col)
      mvaddch(row, col, static_cast<chtype>('A' + (row + col) % 26));
  }
  attrset(COLOR_PAIR(2));
  mvaddstr(LINES - 1, 0, "yardstick ready");
  refresh();
  if (argc < 2 || std::strcmp(argv[1], "--exit") != 0) getch();
  endwin();
  return 0;
}
