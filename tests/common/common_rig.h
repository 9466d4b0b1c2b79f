// A platform context over the fake front end for the common services' tests:
// drive T: is a temporary folder and the trace is kept for reading back.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/input_script.h"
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

// Feeds the fake front end the keys, typed text and mouse events of an input script.
inline void feedScript(FakeFrontEnd& fe, const std::string& script) {
  std::string error;
  const auto steps = parseInputScript(script, ScriptSource::Argument, error);
  ASSERT_TRUE(steps.has_value()) << error;
  for (const ScriptStep& s : *steps) {
    switch (s.kind) {
      case ScriptStep::Kind::Key:
        fe.key(s.code);
        break;
      case ScriptStep::Kind::Typed:
        fe.keys(std::string(1, static_cast<char>(s.code)));
        break;
      case ScriptStep::Kind::Move:
        fe.move(s.code);
        break;
      case ScriptStep::Kind::Click:
        fe.click(s.col, s.row);
        break;
      case ScriptStep::Kind::RightClick:
        fe.rightClick(s.col, s.row);
        break;
      default:
        FAIL() << "no such step for the fake front end";
    }
  }
}

// The 80 characters of a row.
inline std::string rowText(const TextScreen& s, int row) {
  std::string text;
  for (int col = 1; col <= kScreenCols; ++col) text.push_back(static_cast<char>(s.ch(col, row)));
  return text;
}

}  // namespace lp::test
