// The kit's text forms: dump and build give back the same bytes, bad text is
// refused with its line, and files are told apart by content and extension.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/lnkit/chapter_writer.h"
#include "tools/lnkit/cnf_writer.h"
#include "tools/lnkit/lesson_formats.h"
#include "tools/lnkit/text_form.h"

namespace lp {
namespace {

// Builds 41 bytes: four colours, four name fields of nine bytes (a length and eight characters)
// and the format byte at the end. The hypertext name is left empty to show how a dump writes such
// a field. 143 is colour 15 plus 128 for blinking.
std::vector<uint8_t> demoConfiguration() {
  Configuration config;
  config.normalFg = 14;
  config.normalBg = 1;
  config.highlightFg = 143;  // blinking
  config.highlightBg = 4;
  config.chapterFileName = "INTRO";
  config.helpFileName = "H\x8elp";  // a code page 437 letter
  config.screenFileName = "SCREENS";
  config.formatByte = 5;
  return buildConfiguration(config);
}

// dump, then build the dump into a file of the same name: the same bytes.
void expectRoundTrip(std::string_view fileName, const std::vector<uint8_t>& bytes) {
  // Formats are compared by pointer here and below, so the same kind must give the same object
  // each time. "out.any" has an extension that names no kind, which leaves the choice to the
  // header of the dump.
  const LessonFormat* format = formatOfFile(fileName, bytes);
  ASSERT_NE(format, nullptr) << fileName;
  std::string error;
  const auto text = format->dump(bytes, error);
  ASSERT_TRUE(text) << fileName << ": " << error;
  const LessonFormat* again = formatToBuild("out.any", *text);  // the header decides
  ASSERT_EQ(again, format) << *text;
  const auto rebuilt = format->build(*text, error);
  ASSERT_TRUE(rebuilt) << fileName << ": " << error << "\n" << *text;
  // Compares whole files, so a field that reads the same but is stored in other bytes fails too.
  EXPECT_EQ(*rebuilt, bytes) << *text;
}

TEST(TextForms, DumpThenBuildGivesTheSameBytes) {
  expectRoundTrip("DEMO.CNF", demoConfiguration());

  // The format byte is the last one, so taking it off leaves the 40-byte layout. The dump must not
  // add a format line, or the rebuilt file would be a byte longer.
  auto older = demoConfiguration();
  older.pop_back();  // 40 bytes, no format byte
  expectRoundTrip("old.cnf", older);

  // Fields a plain name line cannot hold: a length byte over 8, bytes left
  // after the name, a space in it; and bytes after the format byte.
  auto odd = demoConfiguration();
  // The name fields start at offsets 4, 13, 22 and 31. Here the first has a length of 12 for its
  // eight places, the second an 'x' beyond its name, and the third the two characters "A" and
  // space.
  odd[4] = 12;
  odd[13 + 6] = 'x';
  odd[22] = 2;
  odd[23] = 'A';
  odd[24] = ' ';
  // The values 0 to 19 take in the zero byte and the line breaks 10 and 13, which must not end or
  // split the bytes carried over.
  for (uint8_t b = 0; b < 20; ++b) odd.push_back(b);
  expectRoundTrip("odd.cnf", odd);

  // Holds what a line-based text could lose: letters of code page 437, an empty line, a "%" line,
  // and a script comment that starts with ";" just as the kit's header does.
  const std::string script =
      "#T,Title\n~Y~I Yellow \x82t\xe9\n\n%\n#LC,1,80,12,centred\n; comment\n#X\n";
  for (ScrambleForm form : {ScrambleForm::Older, ScrambleForm::Newer}) {
    std::string error;
    const auto chapter = scrambleChapter(script, form, error);
    ASSERT_TRUE(chapter) << error;
    expectRoundTrip("INTRO.txt", *chapter);  // told by its signature, not its name
  }

  // A plain chapter has no signature, so here the name has to tell the kind. Its CR LF line ends
  // must come back as they were.
  std::vector<uint8_t> plain;
  for (char c : std::string_view("#T,plain\r\nline\r\n")) plain.push_back(static_cast<uint8_t>(c));
  expectRoundTrip("PLAIN.chp", plain);
}

TEST(TextForms, WordsAndHexadecimalPairs) {
  using Words = std::vector<std::string_view>;
  // Blanks and tabs separate words, and quotes have no meaning here: "A b" in quotes gives two
  // words. A caller that wants quoted text has to take it from the line itself.
  EXPECT_EQ(splitWords("  title\t \"A b\"  "), (Words{"title", "\"A", "b\""}));
  EXPECT_EQ(splitWords("x"), (Words{"x"}));
  // A line of blanks gives no words at all, not one empty word.
  EXPECT_EQ(splitWords(" \t "), Words{});
  EXPECT_EQ(splitWords(""), Words{});

  // The space before the first pair belongs to the caller's text; appendHex puts spaces between
  // pairs. With no bytes it leaves the text as it was.
  std::string out = "tail-bytes ";
  appendHex(out, std::vector<uint8_t>{0x00, 0x9C, 0xFF});
  EXPECT_EQ(out, "tail-bytes 00 9C FF");
  appendHex(out, {});
  EXPECT_EQ(out, "tail-bytes 00 9C FF");

  // Takes exactly two digits, in either case. The result is optional, so "00" is a value and not a
  // failure.
  EXPECT_EQ(parseHexByte("9c"), 0x9C);
  EXPECT_EQ(parseHexByte("A0"), 0xA0);
  EXPECT_EQ(parseHexByte("00"), 0x00);
  // " 1" and "-1" are here because common number parsers take them. The byte 0xFF is negative
  // where char is signed, a trap for a lookup by character.
  for (const std::string_view bad : {"", "0", "000", "0g", "G0", " 1", "-1", "\xff\x30"})
    EXPECT_FALSE(parseHexByte(bad)) << bad;
}

// Any scrambled bytes dump to a text that builds into a file dumping to the
// same text: the offsets dump writes are those the player finds, and the
// rebuilt file (a signature line and line breaks of the kit's own) is found
// to have them again. A descrambled 0x1A stays a character of its line.
TEST(TextForms, DumpBuildDumpOfScrambledBytesIsExact) {
  // The older form's signature line, so that the bytes after it are taken as scrambled text.
  std::string noise = "\x03\x43\x04\x50\r\n";
  // A fixed seed gives the same bytes on each run, so a failure can be repeated. The arithmetic
  // wraps at 32 bits, as unsigned numbers do, and the byte comes from bits 16 to 23, since the
  // lowest bits of such a generator repeat quickly. The first step gives 3429651764, whose byte is
  // 108.
  uint32_t x = 7;
  for (int i = 0; i < 600; ++i) {
    x = x * 1103515245u + 12345u;
    // Descrambling with the pair 1,2 adds one of the two to a byte. 12 + 1 and 11 + 2 give 13, and
    // 9 + 1 and 8 + 2 give 10, which is why these four are left out. A raw 10 or 13 may stay in.
    const auto byte = static_cast<uint8_t>(x >> 16);
    // None that our own pair descrambles into a line break, which dump refuses.
    if (byte != 8 && byte != 9 && byte != 11 && byte != 12) noise += static_cast<char>(byte);
  }
  // A signature ended by a CR alone; text on the signature's own line, with bytes that descramble
  // to 0x1A (0x19 + 1, 0x18 + 2) and a raw 0x1A before more text; a line of 200 equal bytes; and
  // the noise. One literal is split because "cd" straight after "\x18" would be read as more
  // hexadecimal digits.
  const std::string cases[] = {
      std::string("\x03\x43\x9c\x50\x0d\x01\x5f\x6d\x7f\xc8\x19\x5f\x6d\x19", 14),
      std::string("\x03\x43\x9c\x50 tail\rab\x19\x18"
                  "cd\ref\x1a"
                  "gh"),
      "\x03\x43\x9c\x50\r\n" + std::string(200, '\x30') + "\x01\r\n\x01\x02\x03\r\n",
      noise,
  };
  const LessonFormat* chapter = formatToBuild("X.chp", "");
  for (const std::string& c : cases) {
    const std::vector<uint8_t> bytes(c.begin(), c.end());
    std::string error;
    const auto text = chapter->dump(bytes, error);
    ASSERT_TRUE(text) << error;
    const auto rebuilt = chapter->build(*text, error);
    ASSERT_TRUE(rebuilt) << error << "\n" << *text;
    // Both sides are optional, so a second dump that fails is unequal as well.
    EXPECT_EQ(chapter->dump(*rebuilt, error), text);
  }
  // Random bytes: no pair gives chapter text, ours is used, and what it
  // descrambles into 0x1A does not end the text.
  std::string error;
  const auto text = chapter->dump(std::vector<uint8_t>(noise.begin(), noise.end()), error);
  ASSERT_TRUE(text) << error;
  EXPECT_TRUE(text->starts_with("; lnkit chapter scrambled-older offsets=1,2\n"));
  // More than 100 bytes must follow the first 0x1A, which a dump that stopped there would not
  // have. With no 0x1A at all, find gives npos and the check fails, so this also proves that the
  // noise makes one.
  EXPECT_LT(text->find('\x1a'), text->size() - 100);
}

TEST(TextForms, DumpNamesTheCommandSetAndTheScrambledForm) {
  std::string error;
  const auto cnf = formatOfFile("DEMO.CNF", demoConfiguration())->dump(demoConfiguration(), error);
  ASSERT_TRUE(cnf) << error;
  // The line break in the searched text makes sure that nothing follows on the line. Names stand
  // without quotes, and the empty hypertext name is its key alone.
  EXPECT_NE(cnf->find("normal-colours 14 1\n"), std::string::npos) << *cnf;
  EXPECT_NE(cnf->find("highlight-colours 143 4\n"), std::string::npos) << *cnf;
  EXPECT_NE(cnf->find("chapter INTRO\n"), std::string::npos) << *cnf;
  EXPECT_NE(cnf->find("help H\x8elp\n"), std::string::npos) << *cnf;
  EXPECT_NE(cnf->find("hypertext\n"), std::string::npos) << *cnf;
  EXPECT_NE(cnf->find("format 5\n"), std::string::npos) << *cnf;
  // The command set is told by the format byte: 5 is the full set here, and 14 gives the extended
  // one in the command-line test below.
  EXPECT_NE(cnf->find("full command set"), std::string::npos) << *cnf;

  const auto older = *scrambleChapter("#X\n", ScrambleForm::Older, error);
  const auto text = formatOfFile("A.CHP", older)->dump(older, error);
  ASSERT_TRUE(text) << error;
  // The whole dump is compared: one header line with the form and the offsets, then the script
  // with LF line ends.
  EXPECT_EQ(*text, "; lnkit chapter scrambled-older offsets=1,2\n#X\n");
}

TEST(TextForms, BadConfigurationTextIsRefusedWithItsLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"; lnkit cnf\nnormal-colours 14\n", "line 2: \"normal-colours\" needs"},
      {"highlight-colours 15 256\n", "line 1: \"highlight-colours\" needs"},
      {"normal-colours 1 x\n", "line 1:"},
      {"format 5\n\nformat 14\n", "line 3: \"format\" is given twice"},
      {"format -1\n", "line 1: \"format\" needs one number"},
      {"chapter INTRODUCTION\n", "line 1: the chapter name \"INTRODUCTION\" is longer than 8"},
      {"help A\nhelp-bytes 00 00 00 00 00 00 00 00 00\n", "line 2: \"help\" is given twice"},
      {"screen-bytes 01 41\n", "line 1: \"screen-bytes\" needs 9 hexadecimal bytes"},
      {"format 5\nextra-bytes 0G\n", "line 2: \"0G\" is not a hexadecimal byte"},
      {"colour 1 2\n", "line 1: unknown field \"colour\""},
      {"extra-bytes 00\n", "\"extra-bytes\" need a \"format\" byte"},
  };
  const LessonFormat* cnf = formatToBuild("X.CNF", "");
  ASSERT_NE(cnf, nullptr);
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(cnf->build(c.text, error)) << c.text;
    // The expected text may be just a part of the message, so a case gives the line and the reason
    // and leaves out the rest.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(TextForms, BadChapterTextIsRefusedWithItsLine) {
  const LessonFormat* chapter = formatToBuild("X.chp", "");
  ASSERT_NE(chapter, nullptr);
  std::string error;
  // Character 14 cannot be scrambled here: less an offset of 1 it would be stored as 13, the byte
  // of a line break.
  EXPECT_FALSE(chapter->build("; lnkit chapter scrambled-newer\nok\n\x0e\n", error));
  EXPECT_NE(error.find("line 3"), std::string::npos) << error;  // counted with the header
  EXPECT_FALSE(chapter->build("; lnkit chapter zipped\n#X\n", error));
  EXPECT_NE(error.find("line 1: unknown chapter form \"zipped\""), std::string::npos) << error;
  // The header is checked even when the chapter format is called directly, so a configuration's
  // text is not scrambled as if it were a script.
  EXPECT_FALSE(chapter->build("; lnkit cnf\nformat 5\n", error));
  EXPECT_NE(error.find("not a chapter"), std::string::npos) << error;
  // Without a header the text is a script, scrambled in the newer form.
  const auto bytes = chapter->build("#X\n", error);
  ASSERT_TRUE(bytes) << error;
  EXPECT_EQ(scrambledFormOf(*bytes), ScrambleForm::Newer);
}

TEST(TextForms, KindsAreToldByContentThenExtension) {
  std::string error;
  const auto scrambled = *scrambleChapter("#X\n", ScrambleForm::Newer, error);
  const std::vector<uint8_t> plain = {'#', 'X', '\r', '\n'};
  // Starts with 0x03 and 'C' and has 'P' in fourth place, as both scrambled forms do. The third
  // byte tells them apart: 0x04 older, 0x9C newer, and 'H' this structure.
  const std::vector<uint8_t> oldChapter = {0x03, 'C', 'H', 'P', '\r', '\n'};
  const auto* cnf = formatOfFile("a.cnf", demoConfiguration());
  // The bytes alone say nothing here: the same four give no format as notes.txt below. It is the
  // extension .bin that makes them a chapter.
  const auto* chapter = formatOfFile("a.bin", plain);
  ASSERT_NE(cnf, nullptr);
  ASSERT_NE(chapter, nullptr);
  EXPECT_NE(cnf, chapter);
  // Without an extension the content is enough, and in the next check a chapter's signature wins
  // over the extension .cnf.
  EXPECT_EQ(formatOfFile("DEMO", demoConfiguration()), cnf);
  EXPECT_EQ(formatOfFile("x.cnf", scrambled), chapter);
  EXPECT_EQ(formatOfFile("notes.txt", plain), nullptr);
  EXPECT_EQ(formatOfFile("a.CHP", plain), chapter);
  // The old chapter structure is known but refused.
  EXPECT_EQ(formatOfFile("old.chp", oldChapter), chapter);
  // The kind is still recognised, so that the refusal can say why instead of calling the file
  // unknown.
  EXPECT_FALSE(chapter->dump(oldChapter, error));
  EXPECT_NE(error.find("no longer"), std::string::npos) << error;
  // One byte less than the 40 of the shortest configuration.
  EXPECT_FALSE(cnf->dump(std::vector<uint8_t>(39, 0), error));
  EXPECT_NE(error.find("too short"), std::string::npos) << error;
  // Neither a header nor a known extension: a field name such as "format" does not tell the kind.
  EXPECT_EQ(formatToBuild("out.dat", "format 5\n"), nullptr);
}

// The command line, run as a program in a temporary folder.
class LnkitProgram : public testing::Test {
 protected:
  // Runs before each test and must set dir_ before path() is used. The process number and the
  // test's name keep tests that run at the same time out of each other's folders.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("lnkit_test_" + std::to_string(::getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  // Runs after a failed ASSERT too, so the folder goes in either case.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // Binary mode keeps CR LF and control bytes as given. The stream is a temporary, closed at the
  // end of the statement, so the file is complete before a program reads it.
  void write(const std::string& name, std::string_view text) const {
    std::ofstream(path(name), std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty text. Whether a file exists has to be asked
  // separately.
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Exit code; standard output and error go to out.txt and err.txt.
  int run(const std::string& args) const {
    const std::string command =
        std::string(LP_LNKIT_BIN) + " " + args + " >" + path("out.txt") + " 2>" + path("err.txt");
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::filesystem::path dir_;
};

TEST_F(LnkitProgram, BuildDumpScrambleDescramble) {
  write("demo.txt", "normal-colours 7 1\nhighlight-colours 15 1\nchapter INTRO\nformat 14\n");
  ASSERT_EQ(run("build " + path("demo.txt") + " " + path("DEMO.CNF")), 0) << read("err.txt");
  // 4 colours + 4 names of 9 bytes + 1 format byte. Names the text leaves out still take their
  // place in the file.
  EXPECT_EQ(read("DEMO.CNF").size(), 41u);
  ASSERT_EQ(run("dump " + path("DEMO.CNF")), 0) << read("err.txt");
  const std::string dumped = read("out.txt");
  EXPECT_NE(dumped.find("extended command set"), std::string::npos) << dumped;
  write("dumped.txt", dumped);
  // AGAIN has no extension, so this build depends on the header that dump wrote.
  ASSERT_EQ(run("build " + path("dumped.txt") + " " + path("AGAIN")), 0) << read("err.txt");
  EXPECT_EQ(read("AGAIN"), read("DEMO.CNF"));

  write("intro.txt", "#T,Hello\r\n#X\r\n");
  // The form comes from the option and not from the output's name: "--older" gives the third
  // signature byte 0x04, no option gives 0x9C.
  ASSERT_EQ(run("scramble " + path("intro.txt") + " " + path("OLD.chp") + " --older"), 0);
  ASSERT_EQ(run("scramble " + path("intro.txt") + " " + path("NEW.bin")), 0);
  EXPECT_EQ(read("OLD.chp").substr(0, 4), "\x03\x43\x04\x50");
  EXPECT_EQ(read("NEW.bin").substr(0, 4), "\x03\x43\x9c\x50");
  for (const char* name : {"OLD.chp", "NEW.bin"}) {
    // No form is given, so descramble has to read it from the signature. Both rounds write
    // back.txt, which is why it is read inside the loop.
    ASSERT_EQ(run(std::string("descramble ") + path(name) + " " + path("back.txt")), 0);
    EXPECT_EQ(read("back.txt"), "#T,Hello\r\n#X\r\n") << name;
  }
}

TEST_F(LnkitProgram, RefusesWithAMessageAndExitCodeOne) {
  write("notes.txt", "just some notes\n");
  write("bad.txt", "; lnkit cnf\nformat 5\nformat 6\n");
  write("bad.chp", "ok\n\x0e\n");
  struct Case {
    std::string args;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"dump " + path("notes.txt"), "not a lesson file kind"},
      {"dump " + path("missing.cnf"), "cannot read"},
      {"build " + path("bad.txt") + " " + path("X.CNF"), "line 3"},
      {"build " + path("notes.txt") + " " + path("X.dat"), "cannot tell what to build"},
      {"scramble " + path("bad.chp") + " " + path("X.chp"), "line 2"},
      {"descramble " + path("notes.txt") + " " + path("X.txt"), "not a scrambled chapter"},
      {"frobnicate", "unknown command"},
      {"dump", "wrong arguments"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.args), 1) << c.args;
    EXPECT_NE(read("err.txt").find(c.message), std::string::npos)
        << c.args << ": " << read("err.txt");
  }
  // The refused build must not leave an output file behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(path("X.CNF")));
  EXPECT_EQ(run("--help"), 0);
  EXPECT_NE(read("out.txt").find("lnkit dump FILE"), std::string::npos);
}

// A folder, a device or standard input in place of a file; "-" as the output.
TEST_F(LnkitProgram, StandardStreamsAndWhatIsNoFile) {
  write("demo.txt", "; lnkit cnf\nnormal-colours 7 1\nchapter INTRO\nformat 5\n");
  ASSERT_EQ(run("build " + path("demo.txt") + " " + path("DEMO.CNF")), 0) << read("err.txt");
  // The program's standard output goes to out.txt through run(), which must then hold the same
  // bytes as the file built by name.
  ASSERT_EQ(run("build " + path("demo.txt") + " -"), 0) << read("err.txt");
  EXPECT_EQ(read("out.txt"), read("DEMO.CNF"));
  // "-" must not be taken as a file name, which would make such a file in the current folder.
  EXPECT_FALSE(std::filesystem::exists("-"));
  ASSERT_EQ(run("dump - <" + path("DEMO.CNF")), 0) << read("err.txt");
  EXPECT_NE(read("out.txt").find("chapter INTRO"), std::string::npos);
  ASSERT_EQ(run("build - " + path("AGAIN.CNF") + " <" + path("demo.txt")), 0) << read("err.txt");
  EXPECT_EQ(read("AGAIN.CNF"), read("DEMO.CNF"));

  struct Case {
    std::string args;
    const char* message;
  };
  // /dev/zero has no end, so it has to be refused by its kind before an attempt to read it whole.
  // A folder is refused both as source and as output.
  const std::vector<Case> cases = {
      {"dump " + dir_.string(), "a folder, not a file"},
      {"dump /dev/zero", "not a regular file"},
      {"build " + path("demo.txt") + " " + dir_.string(), "a folder, not a file"},
      {"--version extra", "takes no arguments"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.args), 1) << c.args;
    const std::string err = read("err.txt");
    EXPECT_NE(err.find(c.message), std::string::npos) << c.args << ": " << err;
    // "terminate" begins what the C++ runtime prints for an uncaught exception. A file system
    // error must end in a message of the kit's own.
    EXPECT_EQ(err.find("terminate"), std::string::npos) << err;
  }
  // On /dev/full a write fails as on a full disk. Output is often buffered, so the error may show
  // when it is flushed at the end, and the exit code must still tell. The command is put together
  // here because run() sends standard output to a file.
  const std::string full =
      std::string(LP_LNKIT_BIN) + " dump " + path("DEMO.CNF") + " 2>/dev/null >/dev/full";
  const int status = std::system(full.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_EQ(run("--version"), 0);
  EXPECT_TRUE(read("out.txt").starts_with("lnkit ")) << read("out.txt");
  EXPECT_EQ(run("help build"), 0);
  EXPECT_NE(read("out.txt").find("usage: lnkit build SOURCE OUT"), std::string::npos);
}

// The usage and every "help COMMAND" and "help FORMAT" text fit an 80-column
// terminal; "help FORMAT" gives the reference's part about that text form;
// help that cannot be written (a full disk) is a failure.
TEST_F(LnkitProgram, HelpFitsEightyColumnsAndFailsOnAFullDisk) {
  std::vector<std::string> topics = {"--help", "help"};
  for (const char* command :
       {"dump", "build", "scramble", "descramble", "check", "new", "shot", "help"})
    topics.push_back(std::string("help ") + command);
  // Taken from the kit's own table, so a format added there is checked here without a change to
  // this test.
  for (const auto& format : lp::lessonFormats())
    topics.push_back("help " + std::string(format.name));
  for (const std::string& topic : topics) {
    ASSERT_EQ(run(topic), 0) << topic << ": " << read("err.txt");
    const std::string out = read("out.txt");
    EXPECT_FALSE(out.empty()) << topic;
    // "help cnf" gives "cnf". For "--help" and "help" there is no space: find gives npos, which
    // plus 1 wraps to 0, so the whole word is kept and matches no format.
    const std::string kind = topic.substr(topic.find(' ') + 1);
    const auto& formats = lp::lessonFormats();
    if (std::any_of(formats.begin(), formats.end(),
                    [&](const auto& f) { return f.name == kind; })) {
      EXPECT_NE(out.find("\n### "), std::string::npos) << topic << ": no reference part";
    }
    // Measures each line in bytes without its line break. The limit of 79 keeps the last column of
    // the terminal free.
    for (size_t start = 0; start < out.size();) {
      const size_t end = out.find('\n', start);
      EXPECT_LE(end - start, 79u) << topic << ": " << out.substr(start, end - start);
      start = end + 1;
    }
  }
  for (const char* args : {"--help", "--version", "help build"}) {
    const std::string full = std::string(LP_LNKIT_BIN) + " " + args + " 2>/dev/null >/dev/full";
    const int status = std::system(full.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << args;
  }
}

TEST_F(LnkitProgram, OffsetsOfOtherToolsAreFoundOrGiven) {
  // Running text of some length, so that the bytes give enough to find the offsets from.
  const std::string script =
      "#T,Another tool\r\nThis chapter was scrambled with offsets that are not ours,\r\n"
      "and lnkit finds them again from the bytes of the file alone.\r\n#W\r\n%\r\n#D0\r\n";
  write("plain.txt", script);
  ASSERT_EQ(
      run("scramble " + path("plain.txt") + " " + path("OTHER.chp") + " --scramble-offsets 140,60"),
      0)
      << read("err.txt");
  // With "--guess" the pair found goes to standard output and the text to the file, so both can be
  // checked.
  ASSERT_EQ(run("descramble " + path("OTHER.chp") + " " + path("guessed.txt") + " --guess"), 0);
  EXPECT_EQ(read("out.txt"), "offsets 140,60\n");
  EXPECT_EQ(read("guessed.txt"), script);
  ASSERT_EQ(run("descramble " + path("OTHER.chp") + " " + path("given.txt") +
                " --scramble-offsets 140,60"),
            0);
  EXPECT_EQ(read("given.txt"), script);

  // dump writes the offsets in the header, and build makes the same bytes from it.
  ASSERT_EQ(run("dump " + path("OTHER.chp")), 0) << read("err.txt");
  // Newer, as "--older" was not given. Without the offsets in this line the build below would have
  // no way to know 140,60.
  EXPECT_TRUE(read("out.txt").starts_with("; lnkit chapter scrambled-newer offsets=140,60\n"));
  write("dumped.txt", read("out.txt"));
  ASSERT_EQ(run("build " + path("dumped.txt") + " " + path("AGAIN.chp")), 0) << read("err.txt");
  EXPECT_EQ(read("AGAIN.chp"), read("OTHER.chp"));

  // A pair with which our own pair reads the text as a chapter too is not
  // written: the player would keep ours. Nor is a text with a byte no chapter
  // holds, when that makes the player take other offsets.
  EXPECT_EQ(
      run("scramble " + path("plain.txt") + " " + path("x.chp") + " --scramble-offsets 200,129"),
      1);
  // A letter 'a' (97) less 200 is stored as 153, which our 1 turns into 154; less 129 it is stored
  // as 224, which our 2 turns into 226. Letters like these can pass for text of code page 437, so
  // the player would have no reason to leave its own pair. The message names both pairs and the
  // option that plays the file.
  EXPECT_EQ(
      read("err.txt"),
      "lnkit: " + path("plain.txt") +
          ": the player would descramble it with the offsets 1,2, its own, which read the text "
          "as a chapter too, not with 200,129 (lessonplay --scramble-offsets 200,129 plays "
          "it)\n");
  // "The tools " is ten characters, so the stray one is in column 11, counted from 1. No offsets
  // are given here: the refusal holds for the kit's own pair too.
  write("stray.txt", "#T,A stray byte\r\nThe tools \x10 menu\r\nof this chapter.\r\n");
  EXPECT_EQ(run("scramble " + path("stray.txt") + " " + path("x.chp")), 1);
  EXPECT_NE(read("err.txt").find("stray.txt: line 2: column 11: character 16 is no chapter text, "
                                 "so the player would descramble it with the offsets "),
            std::string::npos)
      << read("err.txt");
  write("stray.txt",
        "; lnkit chapter scrambled-newer offsets=1,2\n#T,A stray byte\nThe tools \x10 menu\n");
  EXPECT_EQ(run("build " + path("stray.txt") + " " + path("x.chp")), 1);
  EXPECT_NE(read("err.txt").find("line 3: column 11: character 16"), std::string::npos)
      << read("err.txt");
  // The three refusals above all named x.chp, so one check shows that none of them wrote it.
  EXPECT_FALSE(std::filesystem::exists(path("x.chp")));

  // Asking for a guess and giving the offsets exclude each other.
  EXPECT_EQ(run("descramble " + path("OTHER.chp") + " " + path("x.txt") +
                " --guess --scramble-offsets 1,2"),
            1);
  // An offset has to fit in a byte, which 300 does not.
  EXPECT_EQ(
      run("scramble " + path("plain.txt") + " " + path("x.chp") + " --scramble-offsets 300,1"), 1);
}

}  // namespace
}  // namespace lp
