// The music language heard through the speaker's trace: pitches, lengths,
// tempo, articulation, where a tune stops, and the ".MUS" file around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "media/music.h"
#include "tests/media/media_command_rig.h"

namespace lp {
namespace {

using Lines = std::vector<std::string>;

Lines tuneTrace(const std::string& tune) {
  test::CommonRig rig;
  playMusic(rig.p(), tune);
  return rig.traceLines();
}

// The pitch of each note of TUNE, in order.
std::vector<int> pitches(const std::string& tune) {
  std::vector<int> hz;
  for (const std::string& line : tuneTrace(tune)) {
    if (line.rfind("tone ", 0) == 0) hz.push_back(std::stoi(line.substr(5)));
  }
  return hz;
}

TEST(MusicLanguage, NotesSoundAtTheirEqualTemperedPitch) {
  const struct {
    const char* tune;
    std::vector<int> hz;
  } cases[] = {
      {"CDEFGAB", {262, 294, 330, 349, 392, 440, 494}},
      {"C+D+F+G+A+", {277, 311, 370, 415, 466}},
      {"cdefgab", {262, 294, 330, 349, 392, 440, 494}},
      // A sharp of E or B and a flat of F or C stay where they are.
      {"C+D-E+F-B+C-", {277, 277, 330, 349, 494, 262}},
      {"O1CO1BO8CO8B", {33, 62, 4186, 7902}},
      {"O5C", {523}},
      {"o3ao6a", {220, 1760}},
      // The octave stops at its bounds; "O" before anything else sets nothing.
      {"O8O+CO1O-C", {4186, 33}},
      {"O+CO-O-C", {523, 131}},
      {"O9C", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(pitches(c.tune), c.hz) << c.tune;
}

TEST(MusicLanguage, LengthsFollowMultiplierTempoAndArticulation) {
  const struct {
    const char* tune;
    Lines trace;
  } cases[] = {
      {"C", {"tone 262 437", "pause 62"}},
      {"C2", {"tone 262 875", "pause 125"}},
      {"C*", {"tone 262 218", "pause 31"}},
      {"C1*", {"tone 262 656", "pause 93"}},
      {"C@", {"tone 262 109", "pause 15"}},
      {"C2@", {"tone 262 984", "pause 140"}},
      {"C+2", {"tone 277 875", "pause 125"}},
      // The last digit wins.
      {"C29", {"tone 262 3937", "pause 562"}},
      {"P", {"pause 437"}},
      {"P2", {"pause 875"}},
      {"P*", {"pause 218"}},
      {"T60C", {"tone 262 875", "pause 125"}},
      // Two digits cover 32 to 99, three digits 1 to 255.
      {"T20C", {"tone 262 1640", "pause 234"}},
      {"T020C", {"tone 262 2625", "pause 375"}},
      {"T001C", {"tone 262 52500", "pause 7500"}},
      {"T999C", {"tone 262 205", "pause 29"}},
      {"T255C", {"tone 262 205", "pause 29"}},
      // Not followed by two digits: the "T" is passed over.
      {"TC", {"tone 262 437", "pause 62"}},
      {"T6C", {}},
      // A tempo of 0 has no beat: the tempo stays as it was.
      {"T000C", {"tone 262 437", "pause 62"}},
      {"T60T000C", {"tone 262 875", "pause 125"}},
      {"SSC", {"tone 262 375", "pause 125"}},
      {"ssc", {"tone 262 375", "pause 125"}},
      {"SSSNC", {"tone 262 437", "pause 62"}},
      {"T60SSC", {"tone 262 750", "pause 250"}},
      {"SSP", {"pause 375"}},
      {"SC", {"tone 262 437", "pause 62"}},
  };
  for (const auto& c : cases) EXPECT_EQ(tuneTrace(c.tune), c.trace) << c.tune;
}

TEST(MusicLanguage, TheFirstCharacterOutsideTheLanguageEndsTheTune) {
  const struct {
    const char* tune;
    std::vector<int> hz;
  } cases[] = {
      {"C D", {262}}, {"CE~G", {262, 330}}, {"CXD", {262}}, {"C0D", {262}},
      {" C", {}},     {"SXC", {}},          {"C,D", {262}}, {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(pitches(c.tune), c.hz) << c.tune;
}

TEST(MusicLanguage, ATuneEndingInsideACommandEndsThere) {
  const struct {
    const char* tune;
    std::vector<int> hz;
  } cases[] = {
      {"CT", {262}},       {"CT6", {262}}, {"CO", {262}},  {"CS", {262}},
      {"CC+", {262, 277}}, {"CP@", {262}}, {"CO+", {262}}, {"CC2**", {262, 262}},
  };
  for (const auto& c : cases) EXPECT_EQ(pitches(c.tune), c.hz) << c.tune;
  // Only the first 253 characters are played: the note after them is not.
  EXPECT_EQ(pitches(std::string(253, 'P') + "C"), std::vector<int>{});
  EXPECT_EQ(pitches(std::string(252, 'P') + "C"), std::vector<int>{262});
}

// A clock whose every delay overshoots, as a busy machine's does.
class LateFrontEnd : public test::FakeFrontEnd {
 public:
  void sleepUntil(int64_t ms) override { clockMs = std::max(clockMs, ms + 3); }
};

TEST(MusicLanguage, LateDelaysDoNotAddUpOverATune) {
  LateFrontEnd fe;
  Trace trace;
  Platform p(fe, trace);
  // Ten notes of one beat: ten times 437 + 62 ms.
  playMusic(p, "CDEFGABCDE");
  EXPECT_GE(fe.clockMs, 4990);
  EXPECT_LE(fe.clockMs, 4990 + 3);
}

TEST(MusicFile, PlaysTheFirstLineOfTheFileNamedWithoutDirectoryAndExtension) {
  const struct {
    const char* name;
    const char* file;
  } cases[] = {
      {"SONG", "SONG.MUS"},
      {"song", "SONG.MUS"},
      {"C:\\TUNES\\song.txt", "song.mus"},
      {"tunes/Song.MUS", "Song.mus"},
  };
  for (const auto& c : cases) {
    test::MediaRig rig;
    rig.dir.write(c.file, "CE\r\nGGGG\r\n");
    playMusicFile(rig.p(), c.name);
    EXPECT_EQ(rig.traceLines(), (Lines{"tone 262 437", "pause 62", "tone 330 437", "pause 62"}))
        << c.name;
  }
}

TEST(MusicFile, AMissingFileIsReportedAndNothingPlays) {
  test::MediaRig rig;
  rig.fe.key(keys::kEnter);
  playMusicFile(rig.p(), "A:\\MUSIC\\nope.txt");
  EXPECT_EQ(rig.traceLines(), (Lines{"message I cannot find the Music File nope.MUS"}));
}

}  // namespace
}  // namespace lp
