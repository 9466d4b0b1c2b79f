// Main routine of quizplay: options, start-up, the run and its end.
#include "apps/quizplay/quizplay_main.h"

namespace lp {

int quizplayMain(const std::vector<std::string>& args, std::string_view selfPath) {
  (void)args;
  (void)selfPath;
  return 0;
}

}  // namespace lp
