// The directory picker with directory changes allowed (as the prompt at
// start-up never has them): directories listed and opened, the parent entry,
// Alt-B and Alt-C, a new directory without files, returned directories.
#include "common/directory_picker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/common/common_rig.h"

namespace lp {
namespace {

struct Picked {
  PickStatus status = PickStatus::Escaped;
  std::string name;
  std::vector<std::string> trace;
  TextScreen shown;  // the screen at the first wait for a key
};

// Drive T: holds A.DOC, B.DOC, NOTES.DAT, SUB (with C.DOC) and EMPTY (and the
// rig's trace, which no mask here matches).
Picked pick(const std::string& script, bool returnDirectories = false,
            const std::string& mask = "T:*.DOC") {
  test::CommonRig rig;
  rig.dir.write("A.DOC", "a");
  rig.dir.write("B.DOC", "bb");
  rig.dir.write("NOTES.DAT", "n");
  std::filesystem::create_directory(rig.dir.path("SUB"));
  rig.dir.write("SUB/C.DOC", "ccc");
  std::filesystem::create_directory(rig.dir.path("EMPTY"));
  test::feedScript(rig.fe, script);
  PickerSettings settings;
  settings.order = SortOrder::Name;
  settings.returnDirectories = returnDirectories;
  Picked out;
  out.status = pickFile(rig.p(), settings, mask, out.name);
  out.trace = rig.traceLines();
  if (rig.fe.lastScreen) out.shown = *rig.fe.lastScreen;
  return out;
}

// The list's rows as the detailed view shows them (the picker's top at row 5).
std::string listRow(const TextScreen& s, int i) {
  std::string row = test::rowText(s, 10 + i).substr(14, 12);
  return row.erase(row.find_last_not_of(' ') + 1);
}

TEST(DirectoryPicker, DirectoriesAreListedInTheirColourAndOpened) {
  const Picked listed = pick("Esc");
  EXPECT_EQ(listed.status, PickStatus::Escaped);
  EXPECT_TRUE(listed.name.empty());
  // By name, directories among the files; the drive's root has no parent entry.
  EXPECT_EQ(listRow(listed.shown, 0), "A.DOC");
  EXPECT_EQ(listRow(listed.shown, 1), "B.DOC");
  EXPECT_EQ(listRow(listed.shown, 2), "EMPTY");
  EXPECT_EQ(listRow(listed.shown, 3), "SUB");
  EXPECT_EQ(listRow(listed.shown, 4), "");
  EXPECT_NE(test::rowText(listed.shown, 13).find("<DIR>"), std::string::npos);
  EXPECT_EQ(listed.shown.attr(20, 13), 0x0E);  // a directory in yellow
  EXPECT_EQ(listed.shown.attr(20, 11), 0x0F);  // a file in white
  EXPECT_NE(test::rowText(listed.shown, 8).find("Files: 4  Matching files: 2  Total bytes: 3"),
            std::string::npos)
      << test::rowText(listed.shown, 8);

  const struct {
    const char* script;
    PickStatus status;
    const char* name;
  } cases[] = {
      // Enter on a directory opens it; its files come after the parent entry.
      {"End Enter Down Enter", PickStatus::Chosen, "T:SUB\\C.DOC"},
      {"End Enter Enter Home Enter", PickStatus::Chosen, "T:A.DOC"},
      {"End Enter Alt-B Enter", PickStatus::Chosen, "T:A.DOC"},
      // Alt-B at the drive's root stays there.
      {"Alt-B Down Enter", PickStatus::Chosen, "T:B.DOC"},
      // Alt-C: a new directory and mask.
      {R"(Alt-C End Backspace Backspace Backspace Backspace Backspace "SUB\\*.*" Enter )"
       R"(Ctrl-End Enter)",
       PickStatus::Chosen, "T:SUB\\C.DOC"},
      {"Alt-C Esc Down Enter", PickStatus::Chosen, "T:B.DOC"},
      // A name typed in the list, put in the current directory.
      {"End Enter \"new.doc\" Enter", PickStatus::Chosen, "T:SUB\\new.doc"},
      // A mask typed in the list lists its files.
      {R"("*.DAT" Enter Home Down Enter)", PickStatus::Chosen, "T:NOTES.DAT"},
      {R"(End Enter "..\\*.DAT" Enter Home Down Enter)", PickStatus::Chosen,
       "T:SUB\\..\\NOTES.DAT"},
      {"rclick:1,1", PickStatus::Escaped, ""},
  };
  for (const auto& c : cases) {
    const Picked p = pick(c.script);
    EXPECT_EQ(p.status, c.status) << c.script;
    EXPECT_EQ(p.name, c.name) << c.script;
  }
}

TEST(DirectoryPicker, ANewDirectoryWithoutEntriesBeepsAndKeepsTheList) {
  const Picked p =
      pick(R"(Alt-C End Backspace Backspace Backspace Backspace Backspace "NOWHERE\\*.*" Enter )"
           R"(Down Enter)");
  EXPECT_EQ(p.status, PickStatus::Chosen);
  EXPECT_EQ(p.name, "T:B.DOC");
  EXPECT_NE(std::find(p.trace.begin(), p.trace.end(), "tone 800 200"), p.trace.end());
}

TEST(DirectoryPicker, ReturnedDirectoriesEndThePickerWithTheirPath) {
  const Picked p = pick("End Enter", true);
  EXPECT_EQ(p.status, PickStatus::Chosen);
  EXPECT_EQ(p.name, "T:SUB");
}

TEST(DirectoryPicker, AFolderWithNoEntriesAsksForAName) {
  // No directories listed: the list is empty and the name line opens.
  test::CommonRig rig;
  std::filesystem::create_directory(rig.dir.path("EMPTY"));
  test::feedScript(rig.fe, R"("kept.doc" Enter)");
  PickerSettings settings;
  settings.directoryChangeAllowed = false;
  std::string name;
  EXPECT_EQ(pickFile(rig.p(), settings, "T:EMPTY\\*.DOC", name), PickStatus::Chosen);
  EXPECT_EQ(name, "T:EMPTY\\kept.doc");

  test::feedScript(rig.fe, "Esc");
  EXPECT_EQ(pickFile(rig.p(), settings, "T:EMPTY\\*.DOC", name), PickStatus::NoFiles);
  EXPECT_TRUE(name.empty());
}

}  // namespace
}  // namespace lp
