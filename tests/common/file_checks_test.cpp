// Usable file names, existing files and their messages.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "common/file_checks.h"
#include "tests/common/common_rig.h"

namespace lp {
namespace {

TEST(FileChecks, UsableFileNames) {
  const struct {
    std::string_view name;
    bool usable;
    std::vector<std::string> messages;
  } cases[] = {
      {"T:\\A?.CNF", false, {"message Wild cards are not supported."}},
      {"T:\\*.TXT", false, {"message Wild cards are not supported."}},
      {"T:\\SUB", true, {}},
      {"T:\\here.txt", true, {}},
      {"T:\\NEW.TXT", true, {}},
      {"T:\\NODIR\\X.TXT", false, {"message Illegal file name T:\\NODIR\\X.TXT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case keeps one case's messages and files out of the next one's checks.
    test::CommonRig rig;
    rig.dir.write("here.txt", "kept");
    // Lower case on disk, while the table asks for "T:\SUB": a name that a directory already holds
    // still counts as usable.
    std::filesystem::create_directory(rig.dir.dir() / "sub");
    rig.fe.key(keys::kEnter).key(keys::kEnter);
    // Dated back, so that a file made and removed to try the name would show.
    const auto aged = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    // This has to follow the write and the new directory above, since adding an entry sets the
    // parent's time to now.
    std::filesystem::last_write_time(rig.dir.dir(), aged);

    EXPECT_EQ(isUsableFileName(rig.p(), c.name), c.usable);
    EXPECT_EQ(rig.traceLines(), c.messages);
    // Trying an existing name must not empty or overwrite the file.
    EXPECT_EQ(rig.dir.read("here.txt"), "kept");
    EXPECT_FALSE(std::filesystem::exists(rig.dir.dir() / "NEW.TXT"));
    EXPECT_EQ(std::filesystem::last_write_time(rig.dir.dir()), aged);
  }
}

TEST(FileChecks, RequireFileNamesTheMissingOne) {
  test::CommonRig rig;
  rig.dir.write("INTRO.CHP", "x");
  // One key is enough: only the missing file puts up a message to dismiss.
  rig.fe.key(keys::kEnter);

  EXPECT_TRUE(requireFile(rig.p(), "T:\\INTRO.CHP"));
  EXPECT_FALSE(requireFile(rig.p(), "T:\\GONE.CHP"));
  // The whole trace is compared, so this also shows that the call for INTRO.CHP gave no message.
  EXPECT_EQ(rig.traceLines(),
            std::vector<std::string>{"message The file T:\\GONE.CHP was not found."});
}

}  // namespace
}  // namespace lp
