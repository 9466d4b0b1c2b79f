// DOS names on the host: separators, case, drives, the root of the current
// drive, masks, error codes and file replacement, in a temporary folder.
#include "platform/files/dos_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lp {
namespace {

namespace fs = std::filesystem;

// Each test runs inside its own small folder tree, which SetUp also makes the current directory,
// so a bare name such as "TUT.CNF" resolves there. The names on disk mix upper and lower case on
// purpose: on a case-sensitive host, a lookup that did not fold case would fail.
class DosFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run side by side out of each
    // other's folders.
    root_ = fs::temp_directory_path() /
            ("lp_dos_files_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "Lesson" / "Sub");
    fs::create_directories(root_ / "other");
    write("Lesson/Intro.CHP", "intro");
    write("Lesson/Sub/deep.txt", "deep");
    write("TUT.cnf", "cnf");
    write("other/D.TXT", "on d");
    oldCwd_ = fs::current_path();
    fs::current_path(root_);
  }
  void TearDown() override {
    // Step out before deleting: some systems refuse to remove the current directory, and the next
    // SetUp asks for the current path, which fails once that folder is gone.
    fs::current_path(oldCwd_);
    fs::remove_all(root_);
  }

  // Goes straight to the host path, past the code under test. The parent folder must already
  // exist, because a stream does not create it.
  void write(const std::string& rel, const std::string& text) {
    std::ofstream(root_ / rel, std::ios::binary) << text;
  }
  // Takes the exact host spelling, so it also shows which name a file really has on disk. A
  // missing file reads as an empty string.
  std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The error check is not fatal: after a failed read the caller still gets whatever bytes came
  // back, and the loop goes on to its next name.
  std::string contentOf(const DosFiles& files, std::string_view name) {
    const FileBytes f = readWholeFile(files, name);
    EXPECT_EQ(f.dosError, 0) << name;
    return {f.bytes.begin(), f.bytes.end()};
  }

  fs::path root_;
  fs::path oldCwd_;
};

TEST_F(DosFilesTest, NamesResolveWhateverTheCaseSeparatorAndDrive) {
  DosFiles files;
  // The map key is a capital letter, while the table below asks for both "D:" and "d:".
  files.drives['D'] = root_ / "other";
  const struct {
    const char* dosName;
    const char* content;
  } cases[] = {
      {"LESSON\\INTRO.CHP", "intro"},
      {"lesson/intro.chp", "intro"},
      {"Lesson\\Intro.CHP", "intro"},
      {"LESSON\\SUB/DEEP.TXT", "deep"},
      {"lesson\\sub\\..\\intro.chp", "intro"},
      {"tut.CNF", "cnf"},
      {"C:TUT.CNF", "cnf"},              // an unmapped drive is the current directory
      {"\\LESSON\\INTRO.CHP", "intro"},  // the root of the current drive
      {"D:\\d.txt", "on d"},
      {"d:D.TXT", "on d"},
  };
  for (const auto& c : cases) EXPECT_EQ(contentOf(files, c.dosName), c.content) << c.dosName;
}

TEST_F(DosFilesTest, LeadingSeparatorPrefersAnExistingHostPathThenDriveC) {
  DosFiles files;
  const std::string host = (root_ / "Lesson" / "Intro.CHP").string();
  EXPECT_EQ(contentOf(files, host), "intro");
  files.drives['C'] = root_ / "Lesson";
  EXPECT_EQ(contentOf(files, "\\SUB\\DEEP.TXT"), "deep");
  // TUT.cnf is in the current directory, but with C mapped to Lesson a leading separator means
  // that folder, so the name must not be found.
  EXPECT_FALSE(dosFileExists(files, "\\TUT.CNF"));
}

TEST_F(DosFilesTest, AbsoluteHostPathForgivesCaseBelowItsFirstFolder) {
  DosFiles files;
  std::string host = (root_ / "LESSON" / "SUB" / "DEEP.TXT").string();
  EXPECT_EQ(contentOf(files, host), "deep");
  // The first folder only as written: a lesson's "\\TMP\\..." is no host path.
  std::string upper = host;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Cuts out the first folder: "/TMP/X" has its second slash at 4, so three characters from 1 give
  // "TMP". The check is skipped where such a folder exists, as on a host that ignores case.
  if (!fs::exists("/" + upper.substr(1, upper.find('/', 1) - 1))) {
    EXPECT_FALSE(dosFileExists(files, upper));
  }
}

// A file of the player's own stays where the lesson names it while that
// folder can be written; a copy kept in the state folder is read first.
TEST_F(DosFilesTest, OwnFilesAreReadFromTheStateFolderFirst) {
  DosFiles files;
  EXPECT_EQ(ownFileName(files, "MARKERS.RES", true), "MARKERS.RES");  // no state folder
  files.stateFolder = root_ / "state";
  EXPECT_EQ(ownFileName(files, "Lesson\\MARKERS.RES", true), "Lesson\\MARKERS.RES");
  EXPECT_FALSE(fs::exists(root_ / "state"));  // nothing made for a writable folder
  // The state subfolder is named after the lesson folder's real path, with its slashes turned to
  // dashes: "/tmp/x/Lesson" becomes "tmp-x-Lesson". Canonical form matters when the temporary
  // folder is reached through a symbolic link.
  std::string key = fs::canonical(root_ / "Lesson").relative_path().string();
  for (char& c : key) c = c == '/' ? '-' : c;
  fs::create_directories(root_ / "state" / key);
  std::ofstream(root_ / "state" / key / "MARKERS.RES") << "step2";
  const std::string name = ownFileName(files, "lesson/MARKERS.RES", false);
  // Lesson holds no MARKERS.RES, so "step2" can only come from the state folder, and the returned
  // name must be one that readWholeFile can open.
  EXPECT_EQ(contentOf(files, name), "step2");
}

TEST_F(DosFilesTest, ReadErrorsAreDosCodes) {
  DosFiles files;
  // 2 is file not found, 3 is path not found and 5 is access denied: a missing last part gives 2,
  // a missing folder before it 3, and a directory read as a file 5.
  const struct {
    const char* dosName;
    int dosError;
  } cases[] = {
      {"LESSON\\MISSING.CHP", 2},  {"MISSING.CHP", 2}, {"NODIR\\INTRO.CHP", 3},
      {"LESSON\\NODIR\\X.CHP", 3}, {"LESSON", 5},      {"", 2},
  };
  for (const auto& c : cases) {
    const FileBytes f = readWholeFile(files, c.dosName);
    EXPECT_EQ(f.dosError, c.dosError) << c.dosName;
    EXPECT_TRUE(f.bytes.empty()) << c.dosName;
  }
}

TEST_F(DosFilesTest, ExistsAdmitsDirectoriesAndMasks) {
  DosFiles files;
  EXPECT_TRUE(dosFileExists(files, "lesson"));
  EXPECT_TRUE(dosFileExists(files, "LESSON\\SUB"));
  // A mask counts as existing when at least one entry matches it; Intro.CHP does here, and nothing
  // ends in .QIZ.
  EXPECT_TRUE(dosFileExists(files, "LESSON\\*.CHP"));
  EXPECT_FALSE(dosFileExists(files, "LESSON\\*.QIZ"));
  EXPECT_FALSE(dosFileExists(files, "LESSON\\SUB\\INTRO.CHP"));
}

TEST_F(DosFilesTest, CreatingKeepsTheExistingDirectoriesSpelling) {
  DosFiles files;
  EXPECT_EQ(writeWholeFile(files, "LESSON\\SUB\\NOTES.TXT", std::vector<uint8_t>{'h', 'i'}), 0);
  // Reading through the mixed-case path proves that the file went into the existing folders and
  // not into a new LESSON\SUB beside them. The new file itself keeps the spelling it was given.
  EXPECT_EQ(read(root_ / "Lesson" / "Sub" / "NOTES.TXT"), "hi");
  EXPECT_EQ(writeWholeFile(files, "NODIR\\NOTES.TXT", std::vector<uint8_t>{'x'}), 3);
  EXPECT_EQ(writeWholeFile(files, "LESSON", std::vector<uint8_t>{'x'}), 5);
  // The root of the current drive is never the host's root.
  EXPECT_EQ(resolveForCreate(files, "\\~lntemp.001"), fs::path("~lntemp.001"));
  EXPECT_TRUE(createEmptyFile(files, "EMPTY.DAT"));
  EXPECT_TRUE(removeFile(files, "empty.dat"));
  EXPECT_FALSE(removeFile(files, "empty.dat"));
  // A directory is refused, even though its name resolves.
  EXPECT_FALSE(removeFile(files, "LESSON"));
}

TEST_F(DosFilesTest, ReplacingAFileLeavesOnlyTheNewContent) {
  DosFiles files;
  const std::vector<uint8_t> content{'n', 'e', 'w'};
  EXPECT_EQ(replaceFileAtomically(files, "tut.cnf", content), 0);
  // The request said "tut.cnf", yet the file keeps its old spelling on disk.
  EXPECT_EQ(read(root_ / "TUT.cnf"), "new");
  EXPECT_EQ(replaceFileAtomically(files, "FRESH.TXT", content), 0);
  EXPECT_EQ(read(root_ / "FRESH.TXT"), "new");
  EXPECT_EQ(replaceFileAtomically(files, "NODIR\\X.TXT", content), 3);
  // The full listing would reveal a leftover temporary file or a second "tut.cnf". It is sorted
  // because directory iteration has no fixed order.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(root_)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"FRESH.TXT", "Lesson", "TUT.cnf", "other"}));
}

TEST_F(DosFilesTest, FindFilesListsMatchesInNameOrder) {
  DosFiles files;
  files.drives['D'] = root_ / "other";
  write("Lesson/A1.chp", "");
  write("Lesson/ab.CHP", "");
  write("Lesson/readme", "");
  const auto names = [&](std::string_view mask) {
    std::vector<std::string> out;
    for (const DirEntry& e : findFiles(files, mask)) out.push_back(e.name);
    return out;
  };
  using V = std::vector<std::string>;
  // Order is by byte value, so capitals come before small letters and "Intro.CHP" precedes
  // "ab.CHP".
  EXPECT_EQ(names("LESSON\\*.CHP"), (V{"A1.chp", "Intro.CHP", "ab.CHP"}));
  EXPECT_EQ(names("lesson/a?.chp"), (V{"A1.chp", "ab.CHP"}));
  // "*.*" also takes names without an extension and the parent entry, while "*." takes only names
  // without an extension and leaves ".." out.
  EXPECT_EQ(names("LESSON\\*.*"), (V{"..", "A1.chp", "Intro.CHP", "Sub", "ab.CHP", "readme"}));
  EXPECT_EQ(names("LESSON\\*."), (V{"Sub", "readme"}));
  EXPECT_EQ(names("D:*.*"), (V{"D.TXT"}));  // a drive's root has no parent entry
  EXPECT_EQ(names("*.cnf"), (V{"TUT.cnf"}));
  EXPECT_TRUE(names("NODIR\\*.*").empty());
  const std::vector<DirEntry> sub = findFiles(files, "LESSON\\S*");
  ASSERT_EQ(sub.size(), 1u);
  EXPECT_TRUE(sub[0].directory);
  const std::vector<DirEntry> intro = findFiles(files, "LESSON\\INTRO.*");
  ASSERT_EQ(intro.size(), 1u);
  EXPECT_EQ(intro[0].size, 5u);
}

// The last dot divides name from extension, so X.TAR.GZ fits "*.GZ". A "?" at the end of the name
// part may stand for nothing: "A?" takes A and AB but not ABC. Text after a star still has to
// match, as in "*1.CHP".
TEST(DosMask, NameAndExtensionMatchSeparately) {
  const struct {
    const char* name;
    const char* mask;
    bool matches;
  } cases[] = {
      {"TUT.CNF", "*.CNF", true},
      {"tut.cnf", "*.CNF", true},
      {"TUT.CNFX", "*.CNF", false},
      {"TUT", "*.*", true},
      {"TUT", "*.", true},
      {"TUT.CNF", "*.", false},
      {"A.CHP", "A?.CHP", true},
      {"AB.CHP", "A?.CHP", true},
      {"ABC.CHP", "A?.CHP", false},
      {"B.CHP", "?A.CHP", false},
      {"LESSON1.CHP", "LES*.C*", true},
      {"LESSON1.CHP", "*1.CHP", true},
      {"X.TAR.GZ", "*.GZ", true},
      {"INTRO.CHP", "INTRO.CHP", true},
      {"INTRO.CHP", "INTRO", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matchesDosMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
  }
}

// The directory keeps its final separator or colon and the extension keeps its dot, so the three
// parts joined give the input back. Only a dot after the last separator counts: DIR.X\NAME has no
// extension, and a.b.txt splits into "a.b" and ".txt".
TEST(DosName, SplitsAsDosDoes) {
  const struct {
    const char* in;
    const char* dir;
    const char* name;
    const char* ext;
  } cases[] = {
      {"C:\\LESSON\\INTRO.CHP", "C:\\LESSON\\", "INTRO", ".CHP"},
      {"lesson/sub\\a.b.txt", "lesson/sub\\", "a.b", ".txt"},
      {"A:TUT.CNF", "A:", "TUT", ".CNF"},
      {"README", "", "README", ""},
      {"DIR.X\\NAME", "DIR.X\\", "NAME", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    const DosNameParts p = splitDosName(c.in);
    EXPECT_EQ(p.dir, c.dir) << c.in;
    EXPECT_EQ(p.name, c.name) << c.in;
    EXPECT_EQ(p.ext, c.ext) << c.in;
  }
}

}  // namespace
}  // namespace lp
