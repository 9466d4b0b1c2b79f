// Build step: appends the self-check trailer to each program file named on
// the command line (or renews the one already there).
#include <cstdio>
#include <string>

#include "platform/self_check.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: lp_stamp PROGRAM...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    std::string error = lp::stampProgramFile(argv[i]);
    if (!error.empty()) {
      std::fprintf(stderr, "lp_stamp: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
