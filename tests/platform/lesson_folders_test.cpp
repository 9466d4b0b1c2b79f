// Where a lesson's file name leads among the lesson's folders, told without
// touching a folder, and the files opened from there part by part: links
// followed while they stay inside, never out, not even when put in place
// after the name was placed.
#include "platform/files/lesson_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/lesson_files.h"

namespace lp {
namespace {

namespace fs = std::filesystem;

// Each test gets its own tree: the lesson folder, a folder standing for drive D, and "out", which
// belongs to neither. The lesson folder becomes the current directory, which is shared by the
// whole process, so the tests depend on SetUp and TearDown running in pairs.
class LessonFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs going on side by side out of each other's
    // folders.
    root_ = fs::temp_directory_path() /
            ("lp_lesson_folders_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "lesson" / "sub");
    fs::create_directories(root_ / "out");
    fs::create_directories(root_ / "drive");
    // Resolved only once the folder exists, as canonical requires. If the temporary folder is
    // itself reached through a link, the expected paths would otherwise differ from the resolved
    // ones.
    root_ = fs::canonical(root_);
    lesson_ = root_ / "lesson";
    write(lesson_ / "IN.TXT", "in\r\n");
    write(root_ / "out" / "KEEP.TXT", "kept\r\n");
    write(root_ / "drive" / "D.TXT", "d\r\n");
    // A relative target counts from the folder holding the link, so this one leads to IN.TXT
    // beside it.
    fs::create_symlink("IN.TXT", lesson_ / "INLINK.TXT");
    fs::create_symlink("sub", lesson_ / "SUBLINK");
    fs::create_symlink("../out", lesson_ / "OUTDIR");
    fs::create_symlink(root_ / "out" / "KEEP.TXT", lesson_ / "OUTLINK.TXT");
    fs::create_symlink("../out/KEEP.TXT", lesson_ / "UPLINK.TXT");
    // Climbs out of the lesson folder and comes back in: what counts is where the link ends.
    fs::create_symlink("../lesson/IN.TXT", lesson_ / "BACK.TXT");
    // The target does not exist, so this link stands for a file yet to be made.
    fs::create_symlink("NEW.TXT", lesson_ / "DANGLE.TXT");
    // A link to itself never resolves, so following it has to give up at some point.
    fs::create_symlink("LOOP", lesson_ / "LOOP");
    // Leaves the lesson folder but ends in drive D's folder, which is also allowed.
    fs::create_symlink(root_ / "drive" / "D.TXT", lesson_ / "DRIVELINK.TXT");
    files_.drives['D'] = root_ / "drive";
    oldCwd_ = fs::current_path();
    fs::current_path(lesson_);
  }
  void TearDown() override {
    // Steps out of the tree before deleting it. remove_all deletes links themselves, not what they
    // point to.
    fs::current_path(oldCwd_);
    fs::remove_all(root_);
  }

  static void write(const fs::path& p, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next step reads it.
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A folder as it stands: its names and its modification time, which
  // making or removing a file in it would change.
  static std::vector<std::string> folderState(const fs::path& dir) {
    std::vector<std::string> state;
    for (const auto& e : fs::directory_iterator(dir)) state.push_back(e.path().filename());
    // Directory order is unspecified, so the names are sorted to make two states comparable. The
    // time is added afterwards and stays last.
    std::sort(state.begin(), state.end());
    struct stat info {};
    ::lstat(dir.c_str(), &info);
    state.push_back(std::to_string(info.st_mtim.tv_sec) + "." +
                    std::to_string(info.st_mtim.tv_nsec));
    return state;
  }
  // Dates a folder back, so that any change to it shows in its time.
  static void ageFolder(const fs::path& dir) {
    // Without this, a change made right after the setup could fall within the same clock tick and
    // leave the time looking untouched.
    fs::last_write_time(dir, fs::file_time_type::clock::now() - std::chrono::hours(24));
  }
  // Turns a host path such as /tmp/a into \tmp\a, an absolute name without a drive letter.
  std::string dosPath(const fs::path& p) const {
    std::string s = p.string();
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
  }

  DosFiles files_;
  fs::path root_;
  fs::path lesson_;
  fs::path oldCwd_;
};

// Each row pairs a name with the folder it must land in and the path beneath it, or with nothing
// when it must be refused. The path beneath carries the names as they are on disk, so in.txt gives
// IN.TXT.
TEST_F(LessonFoldersTest, NamesArePlacedWhereTheyLeadAndRefusedWhenThatIsOutside) {
  const fs::path drive = root_ / "drive";
  const std::string out = "..\\out\\";
  const struct {
    std::string dosName;
    std::optional<LessonPlace> place;
  } cases[] = {
      {"IN.TXT", LessonPlace{lesson_, "IN.TXT"}},
      {"in.txt", LessonPlace{lesson_, "IN.TXT"}},
      {"SUB\\..\\IN.TXT", LessonPlace{lesson_, "IN.TXT"}},
      {"sub\\NEW.TXT", LessonPlace{lesson_, "sub/NEW.TXT"}},
      {"NODIR\\NEW.TXT", LessonPlace{lesson_, "NODIR/NEW.TXT"}},
      {"\\IN.TXT", LessonPlace{lesson_, "IN.TXT"}},  // the root of the current drive
      {"C:IN.TXT", LessonPlace{lesson_, "IN.TXT"}},
      {"D:D.TXT", LessonPlace{drive, "D.TXT"}},
      {"D:\\NEW.TXT", LessonPlace{drive, "NEW.TXT"}},
      {dosPath(lesson_ / "sub" / "NEW.TXT"), LessonPlace{lesson_, "sub/NEW.TXT"}},
      {".", LessonPlace{lesson_, ""}},
      // Links are followed while they stay inside the lesson's folders.
      {"INLINK.TXT", LessonPlace{lesson_, "IN.TXT"}},
      {"SUBLINK\\NEW.TXT", LessonPlace{lesson_, "sub/NEW.TXT"}},
      {"BACK.TXT", LessonPlace{lesson_, "IN.TXT"}},
      {"DANGLE.TXT", LessonPlace{lesson_, "NEW.TXT"}},
      {"DRIVELINK.TXT", LessonPlace{drive, "D.TXT"}},
      // Out of them: above, in the host's folders, through a link or a
      // linked folder, or past a missing folder.
      {out + "NEW.TXT", std::nullopt},
      {out + "KEEP.TXT", std::nullopt},
      {"..\\..\\NEW.TXT", std::nullopt},
      {"D:..\\out\\NEW.TXT", std::nullopt},
      {dosPath(root_ / "out" / "NEW.TXT"), std::nullopt},
      {dosPath(root_ / "out" / "KEEP.TXT"), std::nullopt},
      {"OUTDIR\\NEW.TXT", std::nullopt},
      {"OUTDIR\\KEEP.TXT", std::nullopt},
      {"OUTLINK.TXT", std::nullopt},
      {"UPLINK.TXT", std::nullopt},
      {"NODIR\\..\\..\\NEW.TXT", std::nullopt},
      {"LOOP", std::nullopt},
      {"IN.TXT\\NEW.TXT", std::nullopt},
      {"", std::nullopt},
  };
  // The folders are aged before their state is taken, because ageing itself changes the time being
  // compared.
  ageFolder(lesson_);
  ageFolder(root_ / "out");
  const std::vector<std::string> lessonBefore = folderState(lesson_);
  const std::vector<std::string> outBefore = folderState(root_ / "out");
  for (const auto& c : cases) {
    const std::optional<LessonPlace> place = placeInLessonFolders(files_, c.dosName);
    ASSERT_EQ(place.has_value(), c.place.has_value()) << c.dosName;
    if (place) {
      EXPECT_EQ(place->folder, c.place->folder) << c.dosName;
      EXPECT_EQ(place->beneath, c.place->beneath) << c.dosName;
    }
    // This check is stricter than placing: a name containing ".." and the name "." are expected to
    // fail even when they can be placed. SUB\..\IN.TXT is placed as IN.TXT, yet must give false
    // here.
    EXPECT_EQ(isInsideLessonFolders(files_, c.dosName),
              c.place && c.dosName.find("..") == std::string::npos && c.dosName != ".")
        << c.dosName;
  }
  // Placing a name opens, makes and removes nothing.
  EXPECT_EQ(folderState(lesson_), lessonBefore);
  EXPECT_EQ(folderState(root_ / "out"), outBefore);
}

TEST_F(LessonFoldersTest, FilesAreReadAppendedAndRemovedAtTheirPlace) {
  const std::vector<uint8_t> line{'x', '\r', '\n'};
  // The place already names the link's target, so the append below changes IN.TXT and leaves the
  // link a link.
  const LessonPlace in = *placeInLessonFolders(files_, "INLINK.TXT");
  EXPECT_EQ(placedKind(in), PlacedKind::RegularFile);
  EXPECT_EQ(appendToPlacedFile(in, line), 0);
  EXPECT_EQ(read(lesson_ / "IN.TXT"), "in\r\nx\r\n");
  EXPECT_TRUE(fs::is_symlink(lesson_ / "INLINK.TXT"));
  const FileBytes bytes = readPlacedFile(in, "INLINK.TXT");
  EXPECT_EQ(std::string(bytes.bytes.begin(), bytes.bytes.end()), "in\r\nx\r\n");

  // A place may name a file that does not exist yet. The same value then serves to create the file
  // and to remove it again.
  const LessonPlace fresh = *placeInLessonFolders(files_, "SUBLINK\\NEW.TXT");
  EXPECT_EQ(placedKind(fresh), PlacedKind::Missing);
  EXPECT_TRUE(canCreateAt(fresh));
  EXPECT_EQ(appendToPlacedFile(fresh, line), 0);
  EXPECT_EQ(read(lesson_ / "sub" / "NEW.TXT"), "x\r\n");
  EXPECT_TRUE(removePlacedFile(fresh));
  EXPECT_FALSE(fs::exists(lesson_ / "sub" / "NEW.TXT"));

  const LessonPlace noFolder = *placeInLessonFolders(files_, "NODIR\\NEW.TXT");
  EXPECT_EQ(placedKind(noFolder), PlacedKind::MissingFolder);
  EXPECT_FALSE(canCreateAt(noFolder));
  // 3 is the DOS error for a path not found: appending makes a missing file but not a missing
  // folder.
  EXPECT_EQ(appendToPlacedFile(noFolder, line), 3);
  const LessonPlace folder = *placeInLessonFolders(files_, "SUB");
  // A folder can be placed but is no regular file, and removal must refuse it even when it is
  // empty, as this one is.
  EXPECT_EQ(placedKind(folder), PlacedKind::Other);
  EXPECT_FALSE(removePlacedFile(folder));
  EXPECT_TRUE(fs::is_directory(lesson_ / "sub"));
}

// A folder or a file swapped for a link between placing the name and opening
// it: the open stops at the link, and nothing outside is made or changed.
TEST_F(LessonFoldersTest, ALinkPutInPlaceAfterPlacingIsNotFollowed) {
  const std::vector<uint8_t> line{'x', '\r', '\n'};
  // Both places are taken while sub is a real folder and IN.TXT a real file. sub\KEEP.TXT does not
  // exist yet, but after the swap the same path would reach the existing out/KEEP.TXT.
  const LessonPlace inSub = *placeInLessonFolders(files_, "sub\\KEEP.TXT");
  const LessonPlace file = *placeInLessonFolders(files_, "IN.TXT");
  fs::remove_all(lesson_ / "sub");
  fs::create_symlink(root_ / "out", lesson_ / "sub");
  fs::remove(lesson_ / "IN.TXT");
  fs::create_symlink(root_ / "out" / "KEEP.TXT", lesson_ / "IN.TXT");
  ageFolder(root_ / "out");
  const std::vector<std::string> outBefore = folderState(root_ / "out");

  // The first place meets the link in its folder part, the second in its last part, so every
  // operation is tried against both.
  for (const LessonPlace& place : {inSub, file}) {
    EXPECT_NE(placedKind(place), PlacedKind::RegularFile) << place.beneath;
    EXPECT_FALSE(canCreateAt(place)) << place.beneath;
    EXPECT_NE(appendToPlacedFile(place, line), 0) << place.beneath;
    EXPECT_NE(readPlacedFile(place, "X").dosError, 0) << place.beneath;
    EXPECT_FALSE(removePlacedFile(place)) << place.beneath;
  }
  // Appending to an existing file does not change its folder's time, so the text is compared as
  // well as the folder state.
  EXPECT_EQ(read(root_ / "out" / "KEEP.TXT"), "kept\r\n");
  EXPECT_EQ(folderState(root_ / "out"), outBefore);
  // The refused removal must leave the link itself in place too.
  EXPECT_TRUE(fs::is_symlink(lesson_ / "IN.TXT"));
}

}  // namespace
}  // namespace lp
