// Entry point of the quizplay program.
#include <string>
#include <vector>

#include "apps/quizplay/quizplay_main.h"
#include "apps/shared/player_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return lp::quizplayMain(args, lp::kOwnProgramFile);
}
