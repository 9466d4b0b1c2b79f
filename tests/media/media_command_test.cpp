// Media strings by kind: waits, music files, DOS commands plain and swapped,
// and the strings that do nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "tests/media/media_command_rig.h"

namespace lp {
namespace {

using Lines = std::vector<std::string>;

// What follows the "D" must be a number as a whole. Leading blanks and an exponent are accepted,
// so " 1e1" is ten seconds; a trailing letter, a comma, "inf", nothing, zero or a negative value
// all leave a wait that only input ends.
TEST(MediaCommand, WaitsForTheSecondsGivenOrUntilAKey) {
  const struct {
    const char* media;
    int64_t endsAfterMs;  // without input; 0: only a key ends it
  } cases[] = {
      {"#D2.5", 2500},
      {"#D 1e1", 10000},
      {"#D  .5", 500},
      {"#D1", 1000},
      {"#D0", 0},
      {"#D-1", 0},
      {"#Dx", 0},
      {"#D", 0},
      {"#D2.5s", 0},
      {"#Dinf", 0},
      {"#D1,5", 0},
      // Longer than the 32-bit millisecond count: still a wait, ended by the key.
      {"#D99999999999", 0},
  };
  for (const auto& c : cases) {
    test::MediaRig rig;
    rig.p().display.cursor.visible = true;
    // The key comes after 50 minutes, far beyond the longest timed case, so the clock shows
    // whether the time or the key ended the wait.
    rig.fe.waitMs(3'000'000).key(keys::kEnter);
    rig.run(c.media);
    if (c.endsAfterMs > 0) {
      // Counted in 18.2 Hz ticks: the first tick past the time.
      EXPECT_GT(rig.fe.clockMs, c.endsAfterMs) << c.media;
      // One tick is about 55 ms. For "#D1" the 19th tick, at about 1044 ms, is the first past
      // 1000.
      EXPECT_LT(rig.fe.clockMs, c.endsAfterMs + 56) << c.media;
      EXPECT_TRUE(rig.fe.inputLeft()) << c.media;
    } else {
      EXPECT_EQ(rig.fe.clockMs, 3'000'000) << c.media;
    }
    EXPECT_FALSE(rig.p().display.cursor.visible) << c.media;
  }
}

TEST(MediaCommand, AKeyOrAButtonEndsATimedWaitEarly) {
  test::MediaRig rig;
  rig.fe.waitMs(700).key('a').waitMs(10).key('z');
  rig.run("#D5");
  EXPECT_EQ(rig.fe.clockMs, 700);
  // The "a" that ended the wait was taken by it, so the next key read is the "z".
  EXPECT_EQ(readKey(rig.p()), 'z');

  test::MediaRig clicked;
  clicked.fe.waitMs(300).click(4, 4);
  clicked.run("#D5");
  EXPECT_EQ(clicked.fe.clockMs, 300);
}

TEST(MediaCommand, MusicKindPlaysTheFirstLineOfTheFile) {
  test::MediaRig rig;
  // At tempo 60 a beat is 1000 ms, heard as 875 of tone and 125 of pause. The "C" on the second
  // line must not appear in the trace.
  rig.dir.write("SONG.MUS", "T60E\r\nC\r\n");
  rig.p().display.cursor.visible = true;
  rig.run("#PSONG");
  // The first character is not looked at.
  rig.run("xPsong.txt");
  EXPECT_EQ(rig.traceLines(), (Lines{"tone 330 875", "pause 125", "tone 330 875", "pause 125"}));
  EXPECT_FALSE(rig.p().display.cursor.visible);

  test::MediaRig missing;
  missing.fe.key(keys::kEnter);
  // The directory is dropped before the search, so the message names the bare file.
  missing.run("#Pmusic\\tune.txt");
  EXPECT_EQ(missing.traceLines(), (Lines{"message I cannot find the Music File tune.MUS"}));
}

TEST(MediaCommand, DosKindsRunTheirCommandLineWithTheFirstCommaAsBlank) {
  const struct {
    const char* media;
    const char* run;
  } cases[] = {
      {"#Ztrue,/W", "run true /W"},
      {"#Utrue", "run true"},
      {"#Utrue a,b,c", "run true a b,c"},
      {"#Ztrue,", "run true "},
  };
  for (const auto& c : cases) {
    test::MediaRig rig;
    rig.p().display.cursor.visible = true;
    // A key typed before the command starts, to show that it is thrown away.
    rig.p().input.keys.push_back({KeyPress::Kind::Typed, 'a'});
    rig.run(c.media);
    EXPECT_EQ(rig.traceLines(), Lines{c.run}) << c.media;
    // The keyboard is emptied and the cursor hidden after the command.
    EXPECT_TRUE(rig.p().input.keys.empty()) << c.media;
    EXPECT_FALSE(rig.p().display.cursor.visible) << c.media;
  }
}

TEST(MediaCommand, RefusedDosKindsRunNothingAndEndAsACommandThatEndedAtOnce) {
  for (const char* media : {"#Ztouch,made.txt", "#Utouch,made.txt"}) {
    test::MediaRig rig;
    // With this set the command line is traced as refused instead of being run; the comma has
    // already become a blank by then.
    rig.p().programs.refuseCommandLines = true;
    rig.p().display.cursor.visible = true;
    rig.p().input.keys.push_back({KeyPress::Kind::Typed, 'a'});
    rig.run(media);
    EXPECT_EQ(rig.traceLines(), Lines{"refused touch made.txt"}) << media;
    // Had the command run, it would have created this file.
    EXPECT_FALSE(std::filesystem::exists(rig.dir.path("made.txt"))) << media;
    EXPECT_TRUE(rig.p().input.keys.empty()) << media;
    EXPECT_FALSE(rig.p().display.cursor.visible) << media;
  }
}

TEST(MediaCommand, OnlyTheSwappedKindRunsBesideASwapFile) {
  // The command copies the swap file, which exists only during a swapped run.
  for (const char kind : {'Z', 'U'}) {
    test::MediaRig rig;
    // The first comma separates the command from its arguments. For "U" there is no swap file to
    // copy, and the redirection keeps the complaint of cp out of the test output.
    rig.run(std::string("#") + kind + "cp,~lntemp.001 seen.txt 2>/dev/null");
    EXPECT_EQ(std::filesystem::exists(rig.dir.path("seen.txt")), kind == 'Z') << kind;
    // The swap file must be removed again once the swapped run is over.
    EXPECT_FALSE(std::filesystem::exists(rig.dir.path("~lntemp.001"))) << kind;
  }
}

TEST(MediaCommand, OtherKindsAndShortStringsDoNothing) {
  for (const char* media : {"#vhello", "#Xhello", "#phello", "#z true", "#", "", "#d5"}) {
    test::MediaRig rig;
    // The tune exists, so "#phello" stays silent because kind letters are case-sensitive, not for
    // want of a file.
    rig.dir.write("hello.MUS", "C");
    rig.p().display.cursor.visible = true;
    rig.p().input.keys.push_back({KeyPress::Kind::Typed, 'a'});
    rig.run(media);
    EXPECT_EQ(rig.traceLines(), Lines{}) << media;
    EXPECT_EQ(rig.fe.clockMs, 0) << media;
    // Unlike the DOS kinds, an ignored string must leave both the waiting key and the cursor as
    // they were.
    EXPECT_EQ(rig.p().input.keys.size(), 1u) << media;
    EXPECT_TRUE(rig.p().display.cursor.visible) << media;
  }
}

}  // namespace
}  // namespace lp
