// Entry point of the lessonplay program.
#include <string>
#include <vector>

#include "apps/lessonplay/lessonplay_main.h"
#include "apps/shared/player_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return lp::lessonplayMain(args, lp::kOwnProgramFile);
}
