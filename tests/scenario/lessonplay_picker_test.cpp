// The file-name prompt and the directory picker as lessonplay starts without
// a configuration named: the prompt box, the picker's list, sorting, views,
// detail line, help panel, typed names, empty folders and Esc.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "common/directory_picker.h"
#include "platform/text/cp437.h"
#include "tests/scenario/lessonplay_lesson.h"

namespace lp::test {
namespace {

// Sets NAME's modification time to the local time given.
void setLocalTime(const TempDir& dir, const std::string& name, int year, int month, int day,
                  int hour, int minute) {
  std::tm t{};
  // tm counts years from 1900 and months from 0, so 2024 and 3 are stored as 124 and 2.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  // A negative value lets mktime work out daylight saving for that date, so the wall-clock hour
  // comes back unchanged in any time zone.
  t.tm_isdst = -1;
  // utimensat takes the access time first and the modification time second; both get the same
  // value, in whole seconds.
  const timespec when[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, dir.path(name).c_str(), when, 0), 0);
}

// Three lessons, each a first chapter that writes its own name.
struct ThreeLessons : Lesson {
  ThreeLessons() {
    config(5, "BETA.CNF", "BETA");
    config(5, "alpha.cnf", "ALPHA");
    config(5, "GAMMA.CNF", "GAMMA");
    chapter("BETA.chp", "beta lesson\n#D0");
    chapter("ALPHA.chp", "alpha lesson\n#D0");
    chapter("GAMMA.chp", "gamma lesson\n#D0");
    dir.write("OTHER.TXT", "not a lesson");
    // A directory with a lesson's extension, so that a listing by name pattern alone would show
    // it.
    std::filesystem::create_directory(dir.path("SUB.CNF"));
    // More than 65535 bytes, so the size column and the total need more than 16 bits. It is listed
    // like a lesson but cannot be run as one.
    dir.write("BIG.CNF", std::string(70000, 'x'));
    // The times are set after all the writing, since a later write would replace them with the
    // present. BIG.CNF is the oldest and alpha.cnf the newest, so the order by time differs from
    // that by name.
    setLocalTime(dir, "BETA.CNF", 2024, 3, 5, 13, 7);
    setLocalTime(dir, "alpha.cnf", 2025, 12, 24, 0, 30);
    setLocalTime(dir, "GAMMA.CNF", 2023, 1, 1, 12, 0);
    setLocalTime(dir, "BIG.CNF", 2022, 7, 9, 9, 5);
  }
};

// The rows of the list (the picker's top at row 5: the list from row 10).
std::string listRow(const Snapshot& s, int i) {
  std::string row = s.text(15, 10 + i, 51);
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
  // erased and the result is "".
  return row.erase(row.find_last_not_of(' ') + 1);
}

TEST(LessonplayPicker, ThePromptBox) {
  ThreeLessons lesson;
  const RunResult r = lesson.run("snap \"x\" snap Esc", {});
  ASSERT_EQ(r.snapshots.size(), 2u);
  const Snapshot& s = r.snapshots[0];
  EXPECT_EQ(s.ch(17, 14), 201);  // a double frame over columns 17 to 63, rows 14 to 19
  EXPECT_EQ(s.ch(63, 19), 188);
  EXPECT_EQ(s.attr(17, 14), 0x1E);
  EXPECT_EQ(s.text(25, 15, 34), "Enter name of CONFIGURATION file. ");
  EXPECT_EQ(s.text(27, 18, 26), "Press Enter for Directory.");
  // The entry field has its own colour over columns 25 to 52, 28 cells; column 53 is back in the
  // colour of the box.
  EXPECT_EQ(s.attr(25, 16), 0x0E);
  EXPECT_EQ(s.attr(52, 16), 0x0E);
  EXPECT_EQ(s.attr(53, 16), 0x1E);
  EXPECT_TRUE(s.cursorOn);
  EXPECT_EQ(s.cursorCol, 25);
  EXPECT_EQ(r.snapshots[1].text(25, 16, 2), "x ");
  EXPECT_EQ(r.exitCode, 0);
}

TEST(LessonplayPicker, EnterOnAnEmptyFieldListsTheLessonsByName) {
  ThreeLessons lesson;
  const RunResult r = lesson.run("Enter snap Esc", {});
  EXPECT_EQ(r.exitCode, 0);  // Esc in the picker: no lesson, a quiet end
  ASSERT_EQ(r.snapshots.size(), 1u);
  const Snapshot& s = r.snapshots[0];
  // Directories are not listed in the prompt's picker.
  EXPECT_EQ(listRow(s, 0).substr(0, 12), "alpha.cnf   ");
  EXPECT_EQ(listRow(s, 1).substr(0, 12), "BETA.CNF    ");
  EXPECT_EQ(listRow(s, 2).substr(0, 12), "BIG.CNF     ");
  EXPECT_EQ(listRow(s, 3).substr(0, 12), "GAMMA.CNF   ");
  // Four entries and no fifth: OTHER.TXT and the directory SUB.CNF are both left out.
  EXPECT_EQ(listRow(s, 4), "");
  EXPECT_EQ(s.attr(14, 10), 0x30);  // the selection bar on the first
  EXPECT_EQ(s.attr(14, 11), 0x0F);
  const std::string size = std::to_string(std::filesystem::file_size(lesson.dir.path("BETA.CNF")));
  // The size stands right-aligned in 8 columns after the 12 of the name.
  const std::string sizeField = std::string(8 - size.size(), ' ') + size;
  EXPECT_EQ(listRow(s, 1), "BETA.CNF    " + sizeField + "    Mar 05,2024     1:07p     A");
  EXPECT_EQ(listRow(s, 0).substr(12), sizeField + "    Dec 24,2025     0:30a     A");
  EXPECT_NE(listRow(s, 3).find("Jan 01,2023    12:00p     A"), std::string::npos);
  EXPECT_NE(s.row(8).find("Files: 4"), std::string::npos);
  // BETA.CNF's size stands for all three lessons, so this sum holds only while the three
  // configurations have equal length, whatever their chapter names.
  const auto total = 70000 + 3 * std::filesystem::file_size(lesson.dir.path("BETA.CNF"));
  EXPECT_NE(s.row(8).find("Total bytes: " + std::to_string(total)), std::string::npos);
}

TEST(LessonplayPicker, TheChosenLessonRuns) {
  // By name the list is alpha, BETA, BIG, GAMMA on rows 10 to 13. Ctrl-End and two Ups therefore
  // go from GAMMA to BETA, and a click on row 13 takes GAMMA. Alt-T puts BIG.CNF of 2022 first,
  // and Alt-O after it brings up alpha.cnf of 2025.
  const struct {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"Enter Down Enter", "beta lesson"},
      {"Enter Ctrl-End Up Up Enter", "beta lesson"},
      {"Enter End Enter", "gamma lesson"},
      {"Enter PgDn PgUp Enter", "alpha lesson"},
      {"Enter mouse:down mouse:down Enter", "big"},  // BIG.CNF is no lesson
      {"Enter click:20,13", "gamma lesson"},
      {"Enter Alt-S End Enter", "big"},  // by size: the big one last
      {"Enter Alt-T Enter", "big"},
      {"Enter Alt-T Alt-O Enter", "alpha lesson"},
      // In reading order (the capitals first), then by name again, by extension.
      {"Enter Alt-D Enter", "beta lesson"},
      {"Enter Alt-D Alt-N Enter", "alpha lesson"},
      {"Enter Alt-S Alt-E Enter", "alpha lesson"},
      // A name typed in the list.
      {"Enter \"gamma.cnf\" Enter", "gamma lesson"},
      // A name typed in the prompt.
      {"\"beta\" Enter", "beta lesson"},
  };
  for (const auto& c : cases) {
    ThreeLessons lesson;
    const RunResult r = lesson.run(c.keys, {});
    const std::string shown(c.shown);
    const std::string row = r.last().row(1);
    // "big" is a marker, not a text to look for: the case passes when no lesson has written its
    // line on the top row.
    if (shown == "big") {
      EXPECT_EQ(row.find(" lesson"), std::string::npos) << c.keys;
      continue;
    }
    EXPECT_EQ(row.substr(0, shown.size()), shown) << c.keys << " " << row;
  }
}

TEST(LessonplayPicker, SpaceShowsTheShortViewInColumns) {
  ThreeLessons lesson;
  // Three Rights from the first entry reach the fourth, GAMMA.CNF, so in this view Right moves by
  // one name.
  const RunResult r = lesson.run("Enter Space snap Right Right Right Enter", {});
  ASSERT_GE(r.snapshots.size(), 1u);
  const Snapshot& s = r.snapshots[0];
  const std::string row = s.text(1, 10, 80);
  // Each name takes 14 columns: "alpha.cnf" is 9 characters and 5 blanks.
  EXPECT_NE(row.find("alpha.cnf     BETA.CNF      BIG.CNF       GAMMA.CNF"), std::string::npos)
      << row;
  EXPECT_EQ(r.last().text(1, 1, 12), "gamma lesson");
}

TEST(LessonplayPicker, F1ShowsTheHelpPanel) {
  ThreeLessons lesson;
  // The first Esc only closes the panel, and the second snap shows the list again; the second Esc
  // leaves the picker.
  const RunResult r = lesson.run("Enter F1 snap Esc snap Esc", {});
  ASSERT_EQ(r.snapshots.size(), 2u);
  std::string all;
  // The line break after each row keeps a text from matching across two rows.
  for (int row = 1; row <= 25; ++row) all += r.snapshots[0].row(row) + "\n";
  for (const char* text :
       {" press any key ... ", "sort in native DOS order", "sort alphabetically by file Name",
        "sort by date/Time of file", "toggle long/short box size",
        " Current:  NAME in ASCENDING order (not zoomed) "}) {
    EXPECT_NE(all.find(text), std::string::npos) << text;
  }
  // Directory changes are off in the prompt's picker.
  EXPECT_EQ(all.find("change to new drive/directory"), std::string::npos);
  EXPECT_EQ(listRow(r.snapshots[1], 0).substr(0, 9), "alpha.cnf");
}

TEST(LessonplayPicker, TheStartUpPickerStaysInItsFolder) {
  ThreeLessons lesson;
  const RunResult r = lesson.run("Enter snap Alt-C snap Alt-B snap Esc", {});
  ASSERT_EQ(r.snapshots.size(), 3u);
  // The screens before Alt-C, after it and after Alt-B must all show the same list, with no
  // directory view opened.
  for (const Snapshot& s : r.snapshots) {
    std::string all;
    for (int row = 1; row <= 25; ++row) all += s.row(row) + "\n";
    EXPECT_EQ(all.find("Directory of Files"), std::string::npos) << all;
    EXPECT_EQ(listRow(s, 0).substr(0, 9), "alpha.cnf");
    EXPECT_EQ(listRow(s, 4), "");
  }
  EXPECT_EQ(r.exitCode, 0);
}

TEST(LessonplayPicker, AFolderWithoutLessonsAsksForAName) {
  Lesson lesson;
  lesson.dir.write("READ.ME", "no lessons here");
  const RunResult escaped = lesson.run("Enter snap Esc", {});
  ASSERT_EQ(escaped.snapshots.size(), 1u);
  const Snapshot& s = escaped.snapshots[0];
  std::string all;
  for (int row = 1; row <= 25; ++row) all += s.row(row) + "\n";
  EXPECT_NE(all.find("No files ... "), std::string::npos) << all;
  EXPECT_NE(all.find("  No files  - enter filename  "), std::string::npos) << all;
  EXPECT_EQ(escaped.exitCode, 0);

  // A mask given there lists its files.
  const RunResult masked = lesson.run("Enter \"*.ME\" Enter snap Esc", {});
  ASSERT_EQ(masked.snapshots.size(), 1u);
  EXPECT_EQ(listRow(masked.snapshots[0], 0).substr(0, 8), "READ.ME ");
}

TEST(LessonplayPicker, AltZZoomsTheList) {
  ThreeLessons lesson;
  const RunResult r = lesson.run("Enter Alt-Z snap Alt-Z snap Esc", {});
  ASSERT_EQ(r.snapshots.size(), 2u);
  // 218 and 192 are the upper and lower left corners of a single frame. Zoomed it spans rows 1 to
  // 25; the second Alt-Z brings back rows 5 to 18.
  EXPECT_EQ(r.snapshots[0].ch(13, 1), 218);   // the box from the top row
  EXPECT_EQ(r.snapshots[0].ch(13, 25), 192);  // to the bottom row
  EXPECT_EQ(r.snapshots[1].ch(13, 5), 218);
  EXPECT_EQ(r.snapshots[1].ch(13, 18), 192);
}

TEST(PickerLines, DetailedLineAndSorting) {
  PickerEntry e;
  e.name = "NOTES";
  e.ext = "TXT";
  e.size = 1234;
  // The DOS date fills the high 16 bits (year from 1980, month, day) and the time the low 16
  // (hour, minute, seconds halved). Here 44, 3, 5 give 0x5865 and 13:07 gives 0x68E0. The cast
  // makes the shift by 16 unsigned.
  e.dosDateTime =
      static_cast<uint32_t>((2024 - 1980) << 9 | 3 << 5 | 5) << 16 | (13 << 11 | 7 << 5);
  EXPECT_EQ(detailedLine(e), "NOTES.TXT       1234    Mar 05,2024     1:07p     A");
  e.readOnly = true;
  e.directory = true;
  e.ext.clear();
  e.dosDateTime =
      static_cast<uint32_t>((2000 - 1980) << 9 | 12 << 5 | 31) << 16 | (0 << 11 | 5 << 5);
  // With no extension there is no dot either, <DIR> takes the place of the size, and R has a
  // column of its own before that of A, which is blank here.
  EXPECT_EQ(detailedLine(e), "NOTES          <DIR>    Dec 31,2000     0:05a  R   ");
  // Noon stays 12 with a "p", while the hour after midnight above is written as 0 with an "a".
  e.dosDateTime = static_cast<uint32_t>((2000 - 1980) << 9 | 1 << 5 | 1) << 16 | (12 << 11);
  EXPECT_TRUE(detailedLine(e).ends_with("    12:00p  R   "));

  std::vector<PickerEntry> list;
  const auto add = [&](const char* name, const char* ext, uint32_t size, uint32_t when) {
    PickerEntry x;
    x.name = name;
    x.ext = ext;
    x.size = size;
    x.dosDateTime = when;
    // Taken before the push, so the entries are numbered 0, 1, 2 in the order they were added.
    x.sequence = static_cast<int>(list.size());
    list.push_back(x);
  };
  add("b", "ZZZ", 30, 2);
  add("A", "YYY", 10, 3);
  add("C", "AAA", 20, 1);
  const auto order = [&](SortOrder o) {
    // The list is sorted in place, so each order starts from the result of the one before.
    sortEntries(list, o);
    std::string out;
    for (const PickerEntry& x : list) out += x.name;
    return out;
  };
  // Case is ignored: comparing the bytes would put "b" after "C".
  EXPECT_EQ(order(SortOrder::Name), "AbC");
  EXPECT_EQ(order(SortOrder::Extension), "CAb");
  EXPECT_EQ(order(SortOrder::Size), "ACb");
  // The oldest comes first: the times 1, 2, 3 belong to C, b and A.
  EXPECT_EQ(order(SortOrder::Time), "CbA");
  // After four other sorts the order of adding can come back only through the sequence numbers.
  EXPECT_EQ(order(SortOrder::Dos), "bAC");
}

}  // namespace
}  // namespace lp::test
