// Entry point of the lessonplay program.
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/lessonplay/lessonplay_main.h"
#include "apps/shared/player_main.h"

// Ends through exit rather than by returning: in the page the player's main
// has been resumed after its waits, and what it returns reaches nobody.
int main(int argc, char** argv) {
  const int code =
      lp::lessonplayMain(std::vector<std::string>(argv + 1, argv + argc), lp::kOwnProgramFile);
  std::exit(code);
}
