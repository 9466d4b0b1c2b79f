// The players' command-line options: values, flags, the end of the options
// and the errors for what is not understood.
#include "platform/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lp {
namespace {

// The options that differ from the defaults, in a fixed order.
std::string describe(const PlatformOptions& o) {
  // The parts are gathered here in the order of the lines below, not in the order of the command
  // line, so an expected string lists headless first even when "--headless" was given last.
  std::string d;
  // A part after the first gets a blank before it, so the text never starts with one and can be
  // compared exactly.
  auto add = [&](const std::string& part) { d += (d.empty() ? "" : " ") + part; };
  if (o.headless) add("headless");
  if (o.keys) add("keys=" + *o.keys);
  if (o.keysFile) add("keys-file=" + *o.keysFile);
  if (o.dumpFile) add("dump=" + *o.dumpFile);
  if (o.traceFile) add("trace=" + *o.traceFile);
  // A clock that was not chosen matches neither line and adds nothing, which keeps "no choice"
  // apart from an explicit "--clock real".
  if (o.clock == ClockKind::Virtual) add("clock=virtual");
  if (o.clock == ClockKind::Real) add("clock=real");
  if (o.printerFile) add("printer=" + *o.printerFile);
  if (o.noMouse) add("no-mouse");
  // The drives come in the container's own order. The table below expects C before D, with the
  // letter in upper case and the last folder given for a letter: c=/tmp/c followed by C=/tmp/c2
  // leaves C=/tmp/c2.
  for (const auto& [letter, dir] : o.drives) add(std::string("drive ") + letter + "=" + dir);
  if (o.noSound) add("no-sound");
  if (o.audioOut) add("audio-out=" + *o.audioOut);
  if (o.voiceDriver) add("voice-driver=" + *o.voiceDriver);
  if (o.noPrograms) add("no-programs");
  if (o.help) add("help");
  if (o.version) add("version");
  // The arguments are joined with commas because one may hold a blank itself.
  std::string args;
  for (const std::string& a : o.programArgs) args += (args.empty() ? "" : ",") + a;
  // This part is added even when there are no arguments, so a run with nothing set gives "args=[]"
  // rather than an empty string.
  add("args=[" + args + "]");
  return d;
}

// One command line, without the program's name, and the outcome it must have.
struct Case {
  std::vector<std::string> args;
  std::string expected;  // describe() of the options, or "error: " + a part of the error text
};

// Each row is parsed from scratch, as lessonplay, and takes one of two paths: a row starting with
// "error: " is checked against the error text, any other against the description of the options.
TEST(Options, ArgumentListsGiveOptionsOrAnError) {
  const Case cases[] = {
      {{}, "args=[]"},
      {{"TUT.CNF", "/S"}, "args=[TUT.CNF,/S]"},
      {{"--keys", "Enter Esc", "TUT.CNF"}, "headless keys=Enter Esc args=[TUT.CNF]"},
      {{"--keys-file", "k.txt"}, "headless keys-file=k.txt args=[]"},
      {{"--headless", "--dump", "d.txt", "--trace", "t.txt", "demo.qiz", "/LN"},
       "headless dump=d.txt trace=t.txt args=[demo.qiz,/LN]"},
      {{"--clock", "real", "--clock", "virtual"}, "clock=virtual args=[]"},
      {{"--printer", "lpt.out", "--no-mouse", "--no-sound", "--audio-out", "a.wav"},
       "printer=lpt.out no-mouse no-sound audio-out=a.wav args=[]"},
      {{"--voice-driver", "drv --x"}, "voice-driver=drv --x args=[]"},
      {{"--help"}, "help args=[]"},
      {{"-h"}, "help args=[]"},
      {{"--version"}, "version args=[]"},
      {{"--no-programs", "TUT.CNF"}, "no-programs args=[TUT.CNF]"},
      {{"--drive", "c=/tmp/c", "--drive", "D=/tmp/d", "--drive", "C=/tmp/c2"},
       "drive C=/tmp/c2 drive D=/tmp/d args=[]"},
      {{"--drive", "E==x"}, "drive E==x args=[]"},
      {{"--keys=Enter", "--clock=real"}, "headless keys=Enter clock=real args=[]"},
      // "--" ends the options, and the program's own arguments keep their meaning after it.
      {{"--no-mouse", "--", "--keys", "x"}, "no-mouse args=[--keys,x]"},
      {{"--"}, "args=[]"},
      // Options may stand after the program's own arguments too.
      {{"TUT.CNF", "--keys", "Enter"}, "headless keys=Enter args=[TUT.CNF]"},
      {{"TUT.CNF", "--headless", "/S"}, "headless args=[TUT.CNF,/S]"},
      {{"TUT.CNF", "--", "-x"}, "args=[TUT.CNF,-x]"},
      {{"-"}, "args=[-]"},
      {{"-x", "--headless"}, "error: unknown option -x"},
      {{"--keys", "Enter", "--", "--"}, "headless keys=Enter args=[--]"},
      // A value that looks like an option is still the value.
      {{"--dump", "--trace"}, "dump=--trace args=[]"},
      {{"TUT", "x", "--dump"}, "error: option --dump needs a value"},
      // --help and --version stand alone.
      {{"--help", "TUT.CNF"}, "error: --help takes no other arguments"},
      {{"-h", "--headless"}, "error: --help takes no other arguments"},
      {{"--version", "--help"}, "error: takes no other arguments"},
      {{"x", "--version"}, "error: --version takes no other arguments"},

      {{"--frobnicate"}, "error: unknown option --frobnicate"},
      {{"--keys"}, "error: option --keys needs a value"},
      {{"--headless", "--trace"}, "error: option --trace needs a value"},
      {{"--clock", "fast"}, "error: --clock takes virtual or real, not \"fast\""},
      {{"--drive", "C"}, "error: --drive takes X=DIR"},
      {{"--drive", "C="}, "error: --drive takes X=DIR"},
      {{"--drive", "1=/tmp"}, "error: --drive takes X=DIR"},
      {{"--drive", "CD=/tmp"}, "error: --drive takes X=DIR"},
      {{"--no-mouse=yes"}, "error: option --no-mouse takes no value"},
      {{"--keys", "a", "--keys-file", "b"}, "error: --keys and --keys-file cannot both be given"},
  };
  for (const Case& c : cases) {
    const OptionsResult r = parseOptions(c.args, Player::Lessonplay);
    // The list is printed with its quotes, so a failure shows where each argument begins and ends.
    const std::string all = ::testing::PrintToString(c.args) + " ";
    if (c.expected.starts_with("error: ")) {
      // The 7 characters of "error: " are cut off and the rest may stand anywhere in the message.
      // A command line that is accepted has an empty error, in which nothing is found, so it fails
      // here too.
      EXPECT_NE(r.error.find(c.expected.substr(7)), std::string::npos)
          << all << "gave error: " << r.error;
    } else {
      // The error is checked as well as the options, since options alone could look right after a
      // refused argument.
      EXPECT_EQ(r.error, "") << all;
      EXPECT_EQ(describe(r.options), c.expected) << all;
    }
  }
}

// Each player takes and lists only its own options: the other player's is
// an error that names it, and its --help leaves it out.
TEST(Options, APlayerTakesOnlyItsOwnOptions) {
  // Here the whole message is compared, not a part of it, because it has to name both the player
  // that owns the option and the one that was started.
  const struct {
    Player player;
    std::vector<std::string> args;
    std::string error;  // empty when the options are taken
  } cases[] = {
      {Player::Lessonplay, {"--start", "TWO:2", "TUT.CNF"}, ""},
      {Player::Lessonplay, {"--scramble-offsets", "3,4", "TUT.CNF"}, ""},
      {Player::Quizplay,
       {"--start", "TWO", "demo.qiz"},
       "option --start is lessonplay's, not quizplay's (see --help)"},
      {Player::Quizplay,
       {"demo.qiz", "--scramble-offsets=1,2"},
       "option --scramble-offsets is lessonplay's, not quizplay's (see --help)"},
      {Player::Quizplay, {"--no-programs", "--drive", "C=/tmp", "demo.qiz"}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseOptions(c.args, c.player).error, c.error) << ::testing::PrintToString(c.args);
  }
  // The usage text is left empty so that what is found below comes from the help itself.
  const std::string lessonplay = optionsHelp(Player::Lessonplay, "");
  const std::string quizplay = optionsHelp(Player::Quizplay, "");
  // Each name is looked for together with its placeholder, as the help prints it.
  for (const char* own : {"--start CHAPTER[:PAGE]", "--scramble-offsets ODD,EVEN"}) {
    EXPECT_NE(lessonplay.find(own), std::string::npos) << own;
    EXPECT_EQ(quizplay.find(own), std::string::npos) << own;
  }
  // In lessonplay's own help the owner goes without saying. The next check is stricter: quizplay's
  // help may not contain the other name anywhere.
  EXPECT_EQ(lessonplay.find("lessonplay starts"), std::string::npos) << "says whose option it is";
  EXPECT_EQ(quizplay.find("lessonplay"), std::string::npos) << quizplay;
}

// The clock follows headless until "--clock" decides. "--keys Enter" alone gives a virtual clock
// because it turns headless on, and adding "--clock real" overrules that.
TEST(Options, ClockIsVirtualOnlyHeadlessUnlessChosen) {
  struct ClockCase {
    std::vector<std::string> args;
    bool virtualClock;
  };
  const ClockCase cases[] = {
      {{}, false},
      {{"--headless"}, true},
      {{"--keys", "Enter"}, true},
      {{"--keys", "Enter", "--clock", "real"}, false},
      {{"--clock", "virtual"}, true},
  };
  for (const ClockCase& c : cases) {
    EXPECT_EQ(parseOptions(c.args, Player::Lessonplay).options.virtualClock(), c.virtualClock)
        << ::testing::PrintToString(c.args);
  }
}

TEST(Options, HelpNamesTheProgramAndEveryOption) {
  // The second argument is the usage of the program's own arguments, which must appear in the help
  // unchanged.
  const std::string help = optionsHelp(Player::Quizplay, "[FILE [/LN]]");
  EXPECT_NE(help.find("quizplay"), std::string::npos);
  EXPECT_NE(help.find("[FILE [/LN]]"), std::string::npos);
  for (const char* option :
       {"--headless", "--keys SCRIPT", "--keys-file FILE", "--dump FILE", "--trace FILE",
        "--clock virtual|real", "--printer FILE", "--no-mouse", "--drive X=DIR", "--no-sound",
        "--audio-out FILE", "--voice-driver CMD", "--no-programs", "--help", "--version"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_NE(help.find("-h, --help"), std::string::npos);
  // Each option with its meaning after the name, every line within 80 columns.
  size_t pos = help.find("--no-mouse");
  // From the name to the end of its line there must be more than 15 characters: the 10 of
  // "--no-mouse" and over 5 for padding and meaning.
  const size_t eol = help.find('\n', pos);
  EXPECT_GT(eol - pos, std::string("--no-mouse").size() + 5);
  // Each round measures one line, without its newline, and goes on just after it. The limit of 79
  // leaves the last of the 80 columns free.
  for (size_t start = 0; start < help.size();) {
    const size_t end = help.find('\n', start);
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
    start = end + 1;
  }
}

// Reads the README from the source folder set by the build, so the tests can run from any folder.
// A file that cannot be opened gives an empty string, which the callers have to check for.
std::string readmeText() {
  std::ifstream in(std::string(LP_SOURCE_DIR) + "/README.md");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// People read the README, not --help: each option the players take is in its table.
TEST(Options, TheReadmeTableHasEveryOption) {
  const std::string readme = readmeText();
  // Stopping here gives one clear failure instead of one for each option.
  ASSERT_FALSE(readme.empty());
  // The help is the source of the names, so a new option that is listed there but not in the
  // README fails without a change to this test.
  std::istringstream help(optionsHelp(Player::Lessonplay, ""));
  int options = 0;
  for (std::string line; std::getline(help, line);) {
    // Only lines that start an option pass. Continuation lines do not, nor does a line that starts
    // with the short form, as in "-h, --help".
    if (!line.starts_with("  --")) continue;
    // The name runs from the third character to the next blank: in "  --keys SCRIPT" the blank is
    // at 8, so 6 characters are taken, "--keys".
    const std::string name = line.substr(2, line.find(' ', 2) - 2);
    ++options;
    // Only the opening backquote is required, since a value may follow the name before the closing
    // one.
    EXPECT_NE(readme.find("`" + name), std::string::npos) << name;
  }
  // If the help's layout changed and no line passed the filter, the loop would check nothing and
  // still succeed; this count prevents that.
  EXPECT_GT(options, 10);
}

// A player killed with SIGKILL cannot put the terminal back: the README says what to type.
TEST(Options, TheReadmeTroubleshootingSaysHowToGetTheTerminalBack) {
  const std::string readme = readmeText();
  // The text also matches the end of a deeper heading such as "## Troubleshooting", so the
  // heading's level may change.
  const size_t section = readme.find("# Troubleshooting\n");
  // The position is used as an offset below, so the test cannot go on without it.
  ASSERT_NE(section, std::string::npos);
  // The section ends before the next line that starts with "#", whatever its level. If none
  // follows, the length is too large and substr cuts it at the end of the file.
  const std::string text = readme.substr(section, readme.find("\n#", section + 1) - section);
  EXPECT_NE(text.find("SIGKILL"), std::string::npos);
  EXPECT_NE(text.find("type `reset`"), std::string::npos);
}

}  // namespace
}  // namespace lp
