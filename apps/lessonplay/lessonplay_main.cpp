// Main routine of lessonplay: options, start-up, the run and its end.
#include "apps/lessonplay/lessonplay_main.h"

namespace lp {

int lessonplayMain(const std::vector<std::string>& args, std::string_view selfPath) {
  (void)args;
  (void)selfPath;
  return 0;
}

}  // namespace lp
