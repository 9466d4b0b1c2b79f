// The session of a headless run: trace, front end and platform context from
// the options, and the real clock when asked for.
#include "platform/session/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_front_end.h"
#include "platform/termination.h"
#include "tests/support/scenario.h"

namespace lp {
namespace {

// Option parsing and openSession are tested as one chain, so a switch that parses but never
// reaches the session fails here.
TEST(HeadlessSession, OpensTraceFrontEndAndDrivesFromTheOptions) {
  test::TempDir dir;
  // The drive letter is given in lower case, while the lookups below find it under 'C'.
  const std::vector<std::string> args = {
      "--keys",          "Enter",   "--trace",         dir.path("trace.txt"), "--dump",
      dir.path("d.txt"), "--drive", "c=" + dir.path(), "--no-mouse",          "TUT.CNF"};
  const OptionsResult parsed = parseOptions(args, Player::Lessonplay);
  ASSERT_EQ(parsed.error, "");
  std::string error;
  std::unique_ptr<Session> session = openSession(parsed.options, error);
  ASSERT_NE(session, nullptr) << error;
  EXPECT_EQ(session->options.programArgs, std::vector<std::string>{"TUT.CNF"});
  ASSERT_EQ(session->platform->files.drives.count('C'), 1u);
  EXPECT_EQ(session->platform->files.drives.at('C'), dir.dir());
  EXPECT_FALSE(session->platform->input.mouse.present);

  // 13 is the carriage return that Enter sends. It is the script's only key, so the next wait
  // without a deadline finds nothing left and throws.
  EXPECT_EQ(session->frontEnd->waitInput(std::nullopt)->code, 13);
  EXPECT_THROW(session->frontEnd->waitInput(std::nullopt), Termination);
  // The session is still open here, so the line must reach the file as it is traced, not when the
  // session closes.
  EXPECT_EQ(dir.read("trace.txt"), "end-of-input\n");
}

TEST(HeadlessSession, FailuresAreReported) {
  test::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    std::string error;  // a part of the error text
  };
  const Case cases[] = {
      {{"--headless", "--trace", dir.path("none/trace.txt")}, "trace file"},
      {{"--keys", "Enter Bogus"}, "Bogus"},
      {{"--keys-file", dir.path("missing.keys")}, "missing.keys"},
      {{"--keys", "Enter", "--dump", dir.path("none/dump.txt")}, "dump file"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Any error from parseOptions is dropped, so the failure has to come from openSession itself.
    EXPECT_EQ(openSession(parseOptions(c.args, Player::Lessonplay).options, error), nullptr)
        << c.error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(HeadlessSession, TheRealClockRunsAndSleeps) {
  PlatformOptions options;
  options.keys = "wait:40 Enter";
  options.headless = true;
  options.clock = ClockKind::Real;
  Trace trace;
  std::string error;
  std::unique_ptr<FrontEnd> fe = makeHeadlessFrontEnd(options, trace, error);
  ASSERT_NE(fe, nullptr) << error;
  const int64_t start = fe->nowMs();
  // The key is due at 40 ms, so a deadline of 10 ms passes first and gives no event.
  EXPECT_EQ(fe->waitInput(start + 10), std::nullopt);
  EXPECT_GE(fe->nowMs(), start + 10);
  EXPECT_EQ(fe->waitInput(std::nullopt)->code, 13);
  // Only lower bounds are checked, since a real sleep may overrun.
  EXPECT_GE(fe->nowMs(), start + 40);
  fe->sleepUntil(fe->nowMs() + 20);
  // At least 40 ms had passed before the sleep of 20, hence 60.
  EXPECT_GE(fe->nowMs(), start + 60);
}

}  // namespace
}  // namespace lp
