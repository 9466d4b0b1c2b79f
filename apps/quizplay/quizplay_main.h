// The quiz player's main routine, callable in-process by the tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lp {

// ARGS are the arguments after the program name. SELFPATH is the program
// file for the start-up self-check; empty skips the check.
int quizplayMain(const std::vector<std::string>& args, std::string_view selfPath);

}  // namespace lp
