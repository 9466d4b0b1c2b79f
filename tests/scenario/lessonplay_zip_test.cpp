// Lesson disks packed as zips, played from the zip: names found in any
// letter case and with "\" in the zip, the prompt and its picker for more
// than one configuration, the lesson's own files kept in the state folder,
// a damaged or cut zip refused with its line, and entries whose names lead
// out of the zip never read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/scenario/lessonplay_lesson.h"
#include "tests/support/zip_writer.h"

namespace lp::test {
namespace {

namespace fs = std::filesystem;

// The files of Lesson's lessons, as text for the zip.
std::string configBytes(const std::string& chapter) {
  const std::vector<uint8_t> bytes = Lesson::configBytes(chapter);
  return {bytes.begin(), bytes.end()};
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool shows(const Snapshot& s, const std::string& text) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (s.row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// The zip in a folder of its own, played from another, empty one (so that
// nothing can come from the current directory).
struct ZipLessonRun {
  TempDir store;
  TempDir here;
  std::string zip = store.path("DISK.ZIP");

  explicit ZipLessonRun(const std::vector<ZipItem>& items) { writeZip(zip, items); }
  RunResult run(std::vector<std::string> args, const std::string& keys = "snap") const {
    args.insert(args.begin(), zip);
    return runProgram(Program::Lessonplay, here, std::move(args), keys);
  }
};

TEST(LessonplayZip, PlaysALessonFromTheZipWithNamesInAnyCase) {
  // Packed on DOS: "\" separators, upper case; the lesson names them in lower case.
  const ZipLessonRun lesson({
      {"DISK1\\", ""},
      {"DISK1\\TUT.CNF", configBytes("start")},
      {"Disk1\\START.CHP", Lesson::chapterText("First chapter from the zip\n#D0")},
      {"disk1/start.bak", "not this one", true},
  });
  for (const char* name : {"disk1\\tut.cnf", "DISK1/TUT", "Disk1\\Tut.Cnf"}) {
    const RunResult r = lesson.run({name, "/S"});
    ASSERT_FALSE(r.snapshots.empty()) << name << ": exit " << r.exitCode << " " << r.errors;
    EXPECT_TRUE(shows(r.last(), "First chapter from the zip")) << name;
    EXPECT_EQ(r.exitCode, 3) << name << ": the script ran out at the page end";
    EXPECT_TRUE(r.errors.empty()) << r.errors;
  }
}

TEST(LessonplayZip, TheOneConfigurationPlaysAndMoreAreChosenAtThePrompt) {
  const ZipLessonRun one({{"tut.cnf", configBytes("START")}, {"start.chp", "Only one\r\n#D0"}});
  const RunResult single = one.run({});
  ASSERT_FALSE(single.snapshots.empty()) << single.errors;
  EXPECT_TRUE(shows(single.last(), "Only one"));

  const ZipLessonRun two({{"FIRST.CNF", configBytes("ONE")},
                          {"SECOND.CNF", configBytes("TWO")},
                          {"ONE.CHP", "Chapter one\r\n#D0"},
                          {"TWO.CHP", "Chapter two\r\n#D0"}});
  // The picker behind the empty field lists the zip's configurations.
  const RunResult picked = two.run({}, "snap Enter snap Down Enter snap");
  ASSERT_GE(picked.snapshots.size(), 3u) << picked.errors;
  EXPECT_TRUE(shows(picked.snapshots[1], "FIRST.CNF"));
  EXPECT_TRUE(shows(picked.snapshots[1], "SECOND.CNF"));
  EXPECT_TRUE(shows(picked.snapshots[2], "Chapter two"));
  const RunResult typed = two.run({}, "\"first\" Enter snap");
  ASSERT_FALSE(typed.snapshots.empty()) << typed.errors;
  EXPECT_TRUE(shows(typed.last(), "Chapter one"));
}

// The state folder under a temporary $XDG_STATE_HOME for the test's length.
class StateHome {
 public:
  StateHome() {
    if (const char* old = std::getenv("XDG_STATE_HOME")) old_ = old;
    ::setenv("XDG_STATE_HOME", dir_.path().c_str(), 1);
  }
  ~StateHome() {
    if (old_) {
      ::setenv("XDG_STATE_HOME", old_->c_str(), 1);
    } else {
      ::unsetenv("XDG_STATE_HOME");
    }
  }
  StateHome(const StateHome&) = delete;
  StateHome& operator=(const StateHome&) = delete;
  // Where the players keep the files of the lesson at FOLDER (its path, "-" for "/").
  fs::path keptFor(const fs::path& folder) const {
    std::string key = fs::canonical(folder).string().substr(1);
    for (char& c : key) {
      if (c == '/') c = '-';
    }
    return dir_.dir() / "lessonplay" / key;
  }

 private:
  TempDir dir_;
  std::optional<std::string> old_;
};

TEST(LessonplayZip, TheLessonsOwnFilesGoToTheStateFolderAndTheZipStaysAsItWas) {
  const StateHome state;
  const ZipLessonRun lesson({
      {"TUT.CNF", configBytes("START")},
      {"START.CHP", Lesson::chapterText("#QR,A,NOTES.TXT,second\n#QR,A,NEW.TXT,new\n"
                                        "#QR,A,SUB\\IN.TXT,refused\nNotes written\n#D0")},
      {"NOTES.TXT", "first\r\n"},
      {"SUB/", ""},
  });
  const std::string before = fileText(lesson.zip);
  const RunResult r = lesson.run({"TUT"}, "Enter snap");
  ASSERT_FALSE(r.snapshots.empty()) << r.errors;
  EXPECT_TRUE(shows(r.last(), "Notes written"));
  // Named without a folder: kept, the copy the lesson brought continued.
  const fs::path kept = state.keptFor(lesson.zip);
  EXPECT_EQ(fileText(kept / "NOTES.TXT"), "first\r\nsecond\r\n");
  EXPECT_EQ(fileText(kept / "NEW.TXT"), "new\r\n");
  // Named with a folder: it stays in the zip, which takes nothing.
  EXPECT_TRUE(traceHasLine(r, "message Illegal file name SUB\\IN.TXT"));
  EXPECT_EQ(fileText(lesson.zip), before);
  EXPECT_FALSE(fs::exists(lesson.here.dir() / "NOTES.TXT"));
  EXPECT_EQ(std::distance(fs::directory_iterator(lesson.store.dir()), fs::directory_iterator()), 1);
}

// A notes file the lesson shows before the learner wrote it is not there
// yet: the zip's chapter goes on quietly, as in a folder, then writes it.
TEST(LessonplayZip, ANotesFileNotYetWrittenIsShownAsNothing) {
  const StateHome state;
  const ZipLessonRun lesson({
      {"TUT.CNF", configBytes("START")},
      {"START.CHP",
       Lesson::chapterText("#QR,S,NOTES.TXT\n#QR,A,NOTES.TXT,written\n#QR,S,NOTES.TXT\n#D0")},
  });
  const RunResult r = lesson.run({"TUT"}, "snap");
  ASSERT_FALSE(r.snapshots.empty()) << r.errors;
  EXPECT_FALSE(traceHasLine(r, "message Illegal file name NOTES.TXT"));
  EXPECT_TRUE(shows(r.last(), "written"));
  EXPECT_EQ(fileText(state.keptFor(lesson.zip) / "NOTES.TXT"), "written\r\n");
}

TEST(LessonplayZip, ADamagedOrCutZipEndsWithItsLine) {
  TempDir store;
  writeZip(store.path("GOOD.ZIP"),
           {{"TUT.CNF", configBytes("START")},
            {"START.CHP", Lesson::chapterText(std::string(4000, 'x') + "\n#D0")}});
  const std::string good = fileText(store.path("GOOD.ZIP"));
  std::string flipped = good;
  flipped[200] = static_cast<char>(flipped[200] ^ 0x55);  // inside the deflated chapter
  const struct {
    const char* name;
    std::string bytes;
    const char* cause;
  } cases[] = {
      {"cut.zip", good.substr(0, good.size() / 2), "not a zip file, or damaged or cut short"},
      {"tail.zip", good.substr(0, good.size() - 10), "not a zip file, or damaged or cut short"},
      {"empty.zip", "", "not a zip file, or damaged or cut short"},
      {"text.zip", "just some text\r\n", "not a zip file, or damaged or cut short"},
      {"flipped.zip", flipped, "damaged: START.CHP does not unpack"},
  };
  TempDir here;
  for (const auto& c : cases) {
    store.write(c.name, c.bytes);
    for (const bool headless : {true, false}) {
      std::vector<std::string> args = {store.path(c.name), "TUT.CNF"};
      const RunResult r = runProgram(Program::Lessonplay, here, args, headless ? "snap" : "");
      EXPECT_EQ(r.exitCode, 1) << c.name;
      EXPECT_EQ(r.errors, "lessonplay: " + store.path(c.name) + ": " + c.cause + "\n") << c.name;
      EXPECT_TRUE(r.snapshots.empty()) << c.name << ": nothing is shown";
    }
  }
}

TEST(LessonplayZip, EntriesLeadingOutOfTheZipAreNeverRead) {
  // The same names wait outside: beside the zip, above it and in the current
  // directory, so that a reader that followed the names would find them.
  const ZipLessonRun lesson({
      {"TUT.CNF", configBytes("START")},
      {"../START.CHP", "Outside one\r\n#D0"},
      {"..\\START.CHP", "Outside two\r\n#D0"},
      {"/START.CHP", "Outside three\r\n#D0"},
      {"C:START.CHP", "Outside four\r\n#D0"},
      {"SUB/../../START.CHP", "Outside five\r\n#D0"},
  });
  lesson.store.write("START.CHP", "On the host\r\n#D0");
  lesson.here.write("START.CHP", "On the host\r\n#D0");
  const RunResult r = lesson.run({"TUT.CNF"}, "snap Enter snap");
  ASSERT_FALSE(r.snapshots.empty()) << r.errors;
  for (const Snapshot& s : r.snapshots) {
    EXPECT_FALSE(shows(s, "Outside"));
    EXPECT_FALSE(shows(s, "On the host"));
  }
  EXPECT_TRUE(r.traceHas("message")) << "the first chapter is not found";
  EXPECT_NE(r.errors.find("START"), std::string::npos) << r.errors;
  EXPECT_EQ(r.exitCode, 1);
}

}  // namespace
}  // namespace lp::test
