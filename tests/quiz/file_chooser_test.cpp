// The question file chooser (no files, names without extensions, choosing)
// and the information box of each mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/key_codes.h"
#include "quiz/files/file_chooser.h"
#include "quiz/files/file_info_box.h"
#include "quiz/screen/text_functions.h"
#include "tests/quiz/quiz_rig.h"

namespace lp {
namespace {

TEST(QuizFileChooser, NoFilesShowsABoxUntilAKey) {
  test::QuizRig rig;
  rig.dir.write("NOTES.TXT", std::string("x"));
  rig.p().display.physical.fill('.', 0x07);
  // Mouse movement counts as the key.
  rig.fe.move(keys::kMouseDown).key('z');
  EXPECT_EQ(chooseQuestionFile(rig.p(), "T:\\*.qiz"), "");
  EXPECT_EQ(readKey(rig.p()), 'z');
  // The box is closed again.
  EXPECT_EQ(rig.text(28, 5, 24), std::string(24, '.'));
}

TEST(QuizFileChooser, TheBoxOfNoFiles) {
  test::QuizRig rig;
  // The box is looked at while the chooser waits: the test ends the wait by running out of input.
  EXPECT_THROW(chooseQuestionFile(rig.p(), "T:\\*.mlt"), Termination);
  EXPECT_EQ(rig.text(28, 5, 24), "\xC9" + std::string(22, '\xCD') + "\xBB");
  EXPECT_EQ(rig.text(28, 6, 24), "\xBA No Files were found. \xBA");
  EXPECT_EQ(rig.text(28, 7, 1), "\xC8");
  EXPECT_EQ(rig.screen().attr(40, 6), 0x4E);
}

TEST(QuizFileChooser, ListsNamesWithoutExtensionsAndReturnsTheChosenOne) {
  test::QuizRig rig;
  rig.dir.write("GEOGRAPH.QIZ", std::string("x"));
  rig.dir.write("HISTORY.qiz", std::string("x"));
  rig.dir.write("OTHER.TST", std::string("x"));
  std::filesystem::create_directory(rig.dir.dir() / "FOLDER.QIZ");
  rig.fe.key(keys::kDown).key(keys::kEnter);
  const std::string chosen = chooseQuestionFile(rig.p(), "T:\\*.qiz");
  // Directory order decides which comes first; the second one is chosen.
  const std::string first = trimRight(rig.text(37, 6, 8));
  ASSERT_TRUE(first == "GEOGRAPH" || first == "HISTORY") << first;
  EXPECT_EQ(chosen, first == "GEOGRAPH" ? "HISTORY" : "GEOGRAPH");
  EXPECT_EQ(trimRight(rig.text(37, 7, 8)), chosen);
  // Two entries: the frame closes under the second row, the title screen behind it.
  EXPECT_EQ(rig.screen().ch(34, 8), 200);
  EXPECT_EQ(rig.text(37, 5, 7),
            "\xCD"
            "Files\xCD");
  EXPECT_EQ(rig.screen().ch(2, 2), 178);
  // The caller adds the extension, and the name opens the file whatever its case.
  EXPECT_TRUE(dosFileExists(rig.p().files, "T:\\" + chosen + ".qiz"));
}

TEST(QuizFileChooser, EscGivesNothingAndOnlyFoldersGiveNoList) {
  test::QuizRig rig;
  rig.dir.write("ONE.TST", std::string("x"));
  rig.fe.key(keys::kEsc);
  EXPECT_EQ(chooseQuestionFile(rig.p(), "T:\\*.tst"), "");

  std::filesystem::create_directory(rig.dir.dir() / "DIR.MLT");
  rig.fe.key('z');
  EXPECT_EQ(chooseQuestionFile(rig.p(), "T:\\*.mlt"), "");
  EXPECT_EQ(readKey(rig.p()), 'z');
}

TEST(QuizFileInfoBox, WithAnAuthor) {
  test::QuizRig rig;
  showFileInfoBox(rig.p(), kChoiceModeName, "Rivers of europe", "Bo", 12, true);
  EXPECT_EQ(rig.screen().ch(18, 8), 201);
  EXPECT_EQ(rig.screen().ch(62, 14), 188);
  EXPECT_EQ(rig.text(20, 9, 40), "        The Multiple Choice Quiz        ");
  EXPECT_EQ(rig.text(20, 10, 40), "            RIVERS OF EUROPE            ");
  EXPECT_EQ(rig.text(20, 11, 40), "               created by               ");
  EXPECT_EQ(rig.text(20, 12, 40), std::string(19, ' ') + "Bo" + std::string(19, ' '));
  EXPECT_EQ(rig.text(30, 13, 24), "contains 12 question(s).");
  EXPECT_EQ(rig.screen().attr(40, 11), 0x70);
}

TEST(QuizFileInfoBox, WithoutAnAuthor) {
  test::QuizRig rig;
  rig.p().display.physical.fill('.', 0x07);
  showFileInfoBox(rig.p(), kTestModeName, "Title", "", 1, false);
  EXPECT_EQ(rig.screen().ch(18, 10), 201);
  EXPECT_EQ(rig.text(18, 9, 1), ".");
  EXPECT_EQ(rig.text(30, 12, 19), "Total Questions = 1");
  EXPECT_EQ(rig.text(20, 11, 40), std::string(40, ' '));
}

}  // namespace
}  // namespace lp
