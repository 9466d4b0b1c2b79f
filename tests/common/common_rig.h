// A platform context over the fake front end for the common services' tests:
// drive T: is a temporary folder and the trace is kept for reading back.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/platform.h"
#include "tests/support/fake_front_end.h"
#include "tests/support/scenario.h"

namespace lp::test {

struct CommonRig {
  FakeFrontEnd fe;
  TempDir dir;
  Trace trace;
  std::optional<Platform> platform;

  explicit CommonRig(bool mouse = true) {
    fe.mouse = mouse;
    trace.open(dir.path("trace.txt"));
    platform.emplace(fe, trace);
    platform->files.drives['T'] = dir.dir();
  }
  Platform& p() { return *platform; }

  std::vector<std::string> traceLines() const {
    std::vector<std::string> lines;
    std::istringstream in(dir.read("trace.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// The 80 characters of a row.
inline std::string rowText(const TextScreen& s, int row) {
  std::string text;
  for (int col = 1; col <= kScreenCols; ++col) text.push_back(static_cast<char>(s.ch(col, row)));
  return text;
}

}  // namespace lp::test
