// The headless front end: waits against deadlines on the virtual clock, the
// end of the script, and the snapshots in the dump file.
#include "platform/headless/headless_front_end.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/snapshot.h"
#include "platform/termination.h"
#include "platform/text/cp437.h"
#include "tests/support/scenario.h"

namespace lp {
namespace {

// Runs short key scripts through a headless front end and checks each returned key code together
// with the virtual clock's reading. The fixture's make() names one dump file and one trace file in
// a temporary folder, so a test can drive waitInput, sleepUntil and present, then read back what
// was written. The order of those calls matters, because a wait starts at the request that meets
// it and a snapshot holds the screen presented last. The HeadlessSnapshot tests skip the front end
// and check the dump text itself, from formatSnapshot to the harness parser.
class HeadlessFrontEndTest : public ::testing::Test {
 protected:
  std::unique_ptr<FrontEnd> make(const std::string& script) {
    options_.headless = true;
    options_.keys = script;
    options_.dumpFile = dir_.path("dump.txt");
    std::string error;
    // A test may call make() twice. The second front end then shares the trace that is already
    // open.
    if (trace_.enabled() == false) trace_.open(dir_.path("trace.txt"));
    std::unique_ptr<FrontEnd> fe = makeHeadlessFrontEnd(options_, trace_, error);
    EXPECT_NE(fe, nullptr) << error;
    return fe;
  }
  // The key code of the next event, or -1 on time-out.
  static int next(FrontEnd& fe, std::optional<int64_t> deadlineMs) {
    std::optional<InputEvent> e = fe.waitInput(deadlineMs);
    return e ? e->code : -1;
  }

  // Members are destroyed in reverse order, so trace_ goes before the folder object that its file
  // lies in.
  test::TempDir dir_;
  PlatformOptions options_;
  Trace trace_;
};

TEST_F(HeadlessFrontEndTest, AWaitTimesOutRequestsWithEarlierDeadlines) {
  auto fe = make("wait:1000 Enter");
  EXPECT_EQ(next(*fe, 300), -1);
  EXPECT_EQ(fe->nowMs(), 300);
  // The wait is not restarted by the time-out: 300 of its 1000 ms are gone, and this request uses
  // up 500 more.
  EXPECT_EQ(next(*fe, 800), -1);
  EXPECT_EQ(fe->nowMs(), 800);
  // The deadline after the wait's end: the wait ends and the key arrives at its end.
  EXPECT_EQ(next(*fe, 5000), 13);
  EXPECT_EQ(fe->nowMs(), 1000);
}

TEST_F(HeadlessFrontEndTest, AWaitEndingAtOrBeforeTheDeadlineDeliversTheNextKey) {
  auto fe = make("wait:100 \"a\" wait:100 \"b\" wait:50 \"c\"");
  EXPECT_EQ(next(*fe, 1000), 'a');
  EXPECT_EQ(fe->nowMs(), 100);
  EXPECT_EQ(next(*fe, std::nullopt), 'b');
  EXPECT_EQ(fe->nowMs(), 200);
  // The wait starts at 200 and ends at 250, exactly on the deadline, which still counts as in
  // time.
  EXPECT_EQ(next(*fe, 250), 'c');
  EXPECT_EQ(fe->nowMs(), 250);
}

TEST_F(HeadlessFrontEndTest, AWaitCountsFromTheFirstRequestThatMeetsIt) {
  auto fe = make("\"a\" wait:500 \"b\"");
  EXPECT_EQ(next(*fe, 0), 'a');  // a key waiting is seen by a look
  fe->sleepUntil(2000);          // the program's own delay is not part of the wait
  // This request is the first to meet the wait, at 2000, so "b" is due at 2500 and a deadline of
  // 2400 is too early. Counted from the "a" at 0, it would have been due at 500.
  EXPECT_EQ(next(*fe, 2400), -1);
  EXPECT_EQ(fe->nowMs(), 2400);
  EXPECT_EQ(next(*fe, std::nullopt), 'b');
  EXPECT_EQ(fe->nowMs(), 2500);
}

TEST_F(HeadlessFrontEndTest, ALookLetsNoTimePassButASleepDoes) {
  auto fe = make("wait:1000 \"x\"");
  EXPECT_EQ(next(*fe, 0), -1);
  // A deadline already past acts as a look and must not pull the clock below 0.
  EXPECT_EQ(next(*fe, -5), -1);
  EXPECT_EQ(fe->nowMs(), 0);
  fe->sleepUntil(600);  // the wait started with the first look
  EXPECT_EQ(next(*fe, 600), -1);
  fe->sleepUntil(1200);
  // "x" fell due at 1000, during the sleep. It is handed over at 1200, with the clock left where
  // it stands.
  EXPECT_EQ(next(*fe, 1200), 'x');
  EXPECT_EQ(fe->nowMs(), 1200);
  fe->sleepUntil(900);  // the clock never runs back
  EXPECT_EQ(fe->nowMs(), 1200);
}

TEST_F(HeadlessFrontEndTest, TheEndOfTheScriptSnapsTracesAndEnds) {
  auto fe = make("snap Enter");
  TextScreen screen;
  screen.put(1, 1, 'A', 0x1F);
  fe->present(screen, Cursor{});  // shown before the snap
  // This one call takes the snap first and then returns Enter, so the first snapshot cannot show
  // the B put below.
  EXPECT_EQ(next(*fe, std::nullopt), 13);
  screen.put(2, 1, 'B', 0x2E);
  fe->present(screen, Cursor{.col = 3, .row = 4, .visible = false});
  try {
    fe->waitInput(0);  // a look at the end also ends the run
    ADD_FAILURE() << "the run went on after its script";
  } catch (const Termination& t) {
    EXPECT_EQ(t.kind, Termination::Kind::EndOfInput);
    EXPECT_EQ(t.exitCode, 3);
  }
  std::string error;
  const std::vector<test::Snapshot> snaps = test::parseSnapshots(dir_.read("dump.txt"), &error);
  ASSERT_EQ(error, "");
  // One snapshot comes from the snap token and one from the end of the script.
  ASSERT_EQ(snaps.size(), 2u);
  EXPECT_EQ(snaps[0].text(1, 1, 3), "A  ");
  EXPECT_EQ(snaps[1].text(1, 1, 3), "AB ");
  EXPECT_EQ(snaps[1].attr(2, 1), 0x2E);
  EXPECT_EQ(snaps[1].cursorCol, 3);
  EXPECT_EQ(snaps[1].cursorRow, 4);
  EXPECT_FALSE(snaps[1].cursorOn);
  EXPECT_EQ(dir_.read("trace.txt"), "end-of-input\n");
}

TEST_F(HeadlessFrontEndTest, TheDumpFileStartsEmptyAndTheSeedIsFixed) {
  dir_.write("dump.txt", "old contents");
  auto fe = make("Enter");
  // The file is emptied when the front end is made, before any snapshot is taken.
  EXPECT_EQ(dir_.read("dump.txt"), "");
  EXPECT_TRUE(fe->hasMouse());
  EXPECT_EQ(fe->randomSeed(), make("Esc")->randomSeed());

  options_.dumpFile = dir_.path("no/such/folder/dump.txt");
  std::string error;
  // Called directly because make() expects a front end, while here the missing folder must give
  // null and an error with the path.
  EXPECT_EQ(makeHeadlessFrontEnd(options_, trace_, error), nullptr);
  EXPECT_NE(error.find("no/such/folder/dump.txt"), std::string::npos) << error;
}

TEST(HeadlessSnapshot, FormatIsExactByteForByte) {
  TextScreen screen;
  // Codes 0 and 255 have no visible glyph of their own, so the dump must write them as U+2400 and
  // U+00A0 to keep them apart from a space.
  screen.put(1, 1, 0, 0x07);
  screen.put(2, 1, 255, 0xAB);
  screen.put(3, 1, 1, 0x1F);
  screen.put(4, 1, 219, 0xF0);
  screen.put(80, 25, 'z', 0x4E);
  const std::string text = formatSnapshot(screen, Cursor{.col = 80, .row = 25, .visible = true});

  const std::string blankChars(80, ' ');
  const std::string blankAttrs = [] {
    std::string s;
    for (int i = 0; i < 80; ++i) s += "07";
    return s;
  }();
  std::string expected = "screen\n\u2400\u00A0\u263A\u2588" + std::string(76, ' ') + "\n";
  for (int r = 2; r <= 24; ++r) expected += blankChars + "\n";
  // Four attributes of two digits each replace the first 8 characters of the blank row.
  expected += std::string(79, ' ') + "z\nattributes\n07AB1FF0" + blankAttrs.substr(8) + "\n";
  for (int r = 2; r <= 24; ++r) expected += blankAttrs + "\n";
  // 158 digits cover columns 1 to 79, and 4E is column 80.
  expected += blankAttrs.substr(0, 158) + "4E\ncursor 80 25 on\nend\n";
  EXPECT_EQ(text, expected);
}

TEST(HeadlessSnapshot, TheHarnessReadsEveryCodeBack) {
  TextScreen screen;
  for (int code = 0; code < 256; ++code) {
    // Code 158 lands at column 158 % 80 + 1 = 79 of row 158 / 80 + 1 = 2. The attribute 255 - code
    // never equals the code, so mixing up the two tables would show.
    screen.put(code % 80 + 1, code / 80 + 1, static_cast<uint8_t>(code),
               static_cast<uint8_t>(255 - code));
  }
  const std::string dump = formatSnapshot(screen, Cursor{.col = 7, .row = 9, .visible = false}) +
                           formatSnapshot(TextScreen{}, Cursor{});
  std::string error;
  const std::vector<test::Snapshot> snaps = test::parseSnapshots(dump, &error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(snaps.size(), 2u);
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(snaps[0].ch(code % 80 + 1, code / 80 + 1), code);
    EXPECT_EQ(snaps[0].attr(code % 80 + 1, code / 80 + 1), 255 - code);
  }
  EXPECT_EQ(snaps[0].text(66, 1, 5), "ABCDE");
  EXPECT_EQ(snaps[0].row(25), std::string(80, ' '));
  // Ten cells are asked for from column 79, but the text stops at the row's end and does not run
  // on into row 3.
  EXPECT_EQ(snaps[0].text(79, 2, 10), std::string("\x9E\x9F", 2));
  EXPECT_FALSE(snaps[0].cursorOn);
  EXPECT_EQ(snaps[0].cursorCol, 7);
  EXPECT_EQ(snaps[0].cursorRow, 9);
  EXPECT_TRUE(snaps[1].cursorOn);
}

TEST(HeadlessSnapshot, TheHarnessRejectsAMalformedDump) {
  const std::string good = formatSnapshot(TextScreen{}, Cursor{});
  struct Case {
    std::string from, to;
  };
  // Each case breaks one rule: the heading, the width of a text row, the width of an attribute
  // row, upper-case hex digits, the cursor's on or off, and the closing end.
  const Case cases[] = {
      {"screen\n", "scren\n"},
      {"screen\n" + std::string(80, ' '), "screen\n" + std::string(79, ' ')},
      {"attributes\n0707", "attributes\n07"},
      {"attributes\n07", "attributes\n0a"},
      {"cursor 1 1 on", "cursor 1 1 maybe"},
      {"\nend\n", "\n"},
  };
  for (const Case& c : cases) {
    std::string bad = good;
    // Every "from" text must occur in the good dump, since replace throws when find gives npos.
    bad.replace(bad.find(c.from), c.from.size(), c.to);
    std::string error;
    // The good dump in front shows that snapshots read before the error are kept.
    const std::vector<test::Snapshot> snaps = test::parseSnapshots(good + bad, &error);
    EXPECT_NE(error, "") << c.to;
    EXPECT_EQ(snaps.size(), 1u) << c.to;
  }
}

}  // namespace
}  // namespace lp
