// Writing the players' own files: only a regular file or a new one, never a
// FIFO, a device or a file a link leads to outside its folder; replacement by
// a new file renamed over the old one, which a full disk leaves standing.
#include "platform/files/safe_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/dos_files.h"

namespace lp {
namespace {

namespace fs = std::filesystem;

class SafeWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("lp_safe_write_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "lesson" / "sub");
    fs::create_directories(root_ / "outside");
    oldCwd_ = fs::current_path();
    fs::current_path(root_ / "lesson");
    // A write that blocks fails the test instead of hanging it.
    ::alarm(20);
  }
  void TearDown() override {
    ::alarm(0);
    fs::current_path(oldCwd_);
    fs::remove_all(root_);
  }

  void write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Only the names the test made: no new file is left behind.
  std::vector<std::string> lessonFiles() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root_ / "lesson"))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  const std::vector<uint8_t> bytes_{'n', 'e', 'w', '!'};
  DosFiles files_;
  fs::path root_;
  fs::path oldCwd_;
};

TEST_F(SafeWriteTest, NothingButARegularFileOrANewOneIsWritten) {
  ASSERT_EQ(::mkfifo("lonely.fifo", 0644), 0);
  ASSERT_EQ(::mkfifo("heard.fifo", 0644), 0);
  // A FIFO with a reader would take the bytes at once.
  const int reader = ::open("heard.fifo", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  write(root_ / "outside" / "secret.txt", "secret");
  fs::create_symlink(root_ / "outside" / "secret.txt", "out.lnk");
  fs::create_symlink("../outside/secret.txt", "up.lnk");
  fs::create_symlink("/dev/null", "null.lnk");
  fs::create_symlink("missing.txt", "dangling.lnk");
  fs::create_symlink("heard.fifo", "fifo.lnk");
  for (const char* name :
       {"lonely.fifo", "heard.fifo", "out.lnk", "up.lnk", "null.lnk", "dangling.lnk", "fifo.lnk"}) {
    EXPECT_EQ(writeWholeFile(files_, name, bytes_), 5) << name;
    EXPECT_EQ(replaceFileAtomically(files_, name, bytes_), 5) << name;
  }
  char got = 0;
  EXPECT_LE(::read(reader, &got, 1), 0);  // nothing went into the FIFO
  ::close(reader);
  EXPECT_EQ(read(root_ / "outside" / "secret.txt"), "secret");
  EXPECT_FALSE(fs::exists("missing.txt"));
  struct stat info {};
  ASSERT_EQ(::lstat("heard.fifo", &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  EXPECT_EQ(lessonFiles(),
            (std::vector<std::string>{"dangling.lnk", "fifo.lnk", "heard.fifo", "lonely.fifo",
                                      "null.lnk", "out.lnk", "sub", "up.lnk"}));
}

TEST_F(SafeWriteTest, ALinkToARegularFileInItsFolderIsWrittenThrough) {
  write(root_ / "lesson" / "sub" / "real.cal", "old!");
  fs::create_symlink("sub/real.cal", "sb.cal");
  EXPECT_EQ(replaceFileAtomically(files_, "sb.cal", bytes_), 0);
  EXPECT_TRUE(fs::is_symlink("sb.cal"));
  EXPECT_EQ(read(root_ / "lesson" / "sub" / "real.cal"), "new!");
  EXPECT_EQ(writeWholeFile(files_, "SB.CAL", std::vector<uint8_t>{'x'}), 0);
  EXPECT_EQ(read(root_ / "lesson" / "sub" / "real.cal"), "x");
}

TEST_F(SafeWriteTest, ReplacementIsANewFileThatKeepsTheOldPermissions) {
  write(root_ / "lesson" / "sb.cal", "old!");
  ::chmod("sb.cal", 0640);
  // A second name for the old file keeps seeing the old bytes.
  fs::create_hard_link("sb.cal", "old.cal");
  EXPECT_EQ(replaceFileAtomically(files_, "sb.cal", bytes_), 0);
  EXPECT_EQ(read("sb.cal"), "new!");
  EXPECT_EQ(read("old.cal"), "old!");
  EXPECT_EQ(fs::status("sb.cal").permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(lessonFiles(), (std::vector<std::string>{"old.cal", "sb.cal", "sub"}));
}

TEST_F(SafeWriteTest, AFullDiskLeavesTheOldFileWhole) {
  write(root_ / "lesson" / "sb.cal", "old!");
  // A limit on the size of files written stands for a disk that fills up.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 2;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const int error = replaceFileAtomically(files_, "sb.cal", bytes_);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(error, 101);
  EXPECT_EQ(read("sb.cal"), "old!");
  EXPECT_EQ(lessonFiles(), (std::vector<std::string>{"sb.cal", "sub"}));
}

}  // namespace
}  // namespace lp
