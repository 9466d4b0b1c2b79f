// The headless front end's input script: every kind of token as the events
// the program receives, comments in key files, and bad tokens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_front_end.h"
#include "platform/headless/input_script.h"
#include "platform/termination.h"
#include "tests/support/scenario.h"

namespace lp {
namespace {

// K<code> (a key), T<code> (a typed character), B (break), D/U <button> C,R (mouse down/up),
// M<code> C,R (movement).
std::string describe(const InputEvent& e) {
  const char* button = e.button == MouseButton::Left    ? "L"
                       : e.button == MouseButton::Right ? "R"
                                                        : "M";
  // Column before row, the same order as in the click and press tokens.
  const std::string at = std::to_string(e.col) + "," + std::to_string(e.row);
  switch (e.kind) {
    case InputEvent::Kind::Key:
      return "K" + std::to_string(e.code);
    case InputEvent::Kind::Char:
      return "T" + std::to_string(e.code);
    case InputEvent::Kind::Break:
      return "B";
    case InputEvent::Kind::MouseDown:
      return std::string("D") + button + " " + at;
    case InputEvent::Kind::MouseUp:
      return std::string("U") + button + " " + at;
    case InputEvent::Kind::MouseMove:
      return "M" + std::to_string(e.code) + " " + at;
  }
  return "?";
}

// Every event the script yields until it runs out.
std::string play(PlatformOptions options) {
  Trace trace;
  std::string error;
  std::unique_ptr<FrontEnd> fe = makeHeadlessFrontEnd(options, trace, error);
  // A bad script fails here, before any event is read, so the error text stands in for the whole
  // event list.
  if (!fe) return "error: " + error;
  std::string out;
  try {
    // Without a deadline a wait cannot time out, which is why the result is dereferenced
    // unchecked. The loop is left only by the exception at the script's end.
    for (;;) out += (out.empty() ? "" : " ") + describe(*fe->waitInput(std::nullopt));
  } catch (const Termination& t) {
    EXPECT_EQ(t.kind, Termination::Kind::EndOfInput);
  }
  return out;
}

std::string playKeys(const std::string& script, bool noMouse = false) {
  PlatformOptions options;
  options.headless = true;
  options.keys = script;
  options.noMouse = noMouse;
  return play(options);
}

TEST(HeadlessScript, TokensBecomeEvents) {
  struct Case {
    std::string script;
    std::string events;
  };
  // Extended keys are 128 plus the PC scan code: Up has scan code 72 and gives 200, F1 has 59 and
  // gives 187. Ctrl with a letter gives 1 to 26 in either case. The pointer starts at 1,1 and a
  // movement reports the cell it reaches, so after press:10,5 the steps up and right give 10,4 and
  // 11,4, and the release happens there. A release with no button held gives no event, and neither
  // do snap and wait.
  const Case cases[] = {
      {"", ""},
      {"Enter Esc Tab Backspace Space", "K13 K27 K9 K8 K32"},
      {"Up Down Left Right Home End PgUp PgDn Ins Del",
       "K200 K208 K203 K205 K199 K207 K201 K209 K210 K211"},
      {"F1 F2 F10", "K187 K188 K196"},
      {"Ctrl-A Ctrl-Z Ctrl-c", "K1 K26 K3"},
      {"Alt-Z Alt-C Alt-B Alt-Q Alt-a", "K172 K174 K176 K144 K158"},
      {"Ctrl-Home Ctrl-End", "K247 K245"},
      {"enter ESC", "K13 K27"},
      {"Ctrl-Break", "B"},
      {"key:0 key:255 key:133", "K0 K255 K133"},
      {"\t Enter\n\n  Esc  ", "K13 K27"},
      {"\"Hi 1\"", "T72 T105 T32 T49"},
      {"\"\"", ""},
      {R"("a\"b\\c")", "T97 T34 T98 T92 T99"},
      // Only \" and \\ are escapes: a DOS path types as written.
      {R"("C:\X")", "T67 T58 T92 T88"},
      // UTF-8 text becomes typed characters with their code page 437 codes,
      // apart from the extended keys and mouse movements of the same codes.
      {"\"é½░☺⌂\u00A0\"", "T130 T171 T176 T1 T127 T255"},
      {"\"é\" key:130 mouse:left", "T130 K130 M130 1,1"},
      {"snap wait:10 Enter wait:0", "K13"},
      {"click:3,4", "DL 3,4 UL 3,4"},
      {"rclick:80,25", "DR 80,25 UR 80,25"},
      {"press:10,5 mouse:up mouse:right release", "DL 10,5 M128 10,4 M131 11,4 UL 11,4"},
      // Movements stop at the screen's edges.
      {"mouse:left mouse:up mouse:down", "M130 1,1 M128 1,1 M129 1,2"},
      {"click:80,25 mouse:right mouse:down", "DL 80,25 UL 80,25 M131 80,25 M129 80,25"},
      {"release press:2,2 release release", "DL 2,2 UL 2,2"},
  };
  for (const Case& c : cases) EXPECT_EQ(playKeys(c.script), c.events) << c.script;
}

TEST(HeadlessScript, WithoutAMouseOnlyKeysArrive) {
  // Mouse tokens are still accepted without a mouse. They just yield no events, so one script
  // serves both set-ups.
  EXPECT_EQ(playKeys("click:3,4 Enter press:1,1 mouse:up release Esc", true), "K13 K27");
}

TEST(HeadlessScript, BadTokensAreNamedInTheError) {
  struct Case {
    std::string script;
    std::string token;  // as the error must name it
  };
  // The numbers sit just outside the limits: F1 to F10, key codes 0 to 255, columns 1 to 80 and
  // rows 1 to 25. Quoted text must close on its own line and use characters that code page 437
  // has. When something follows the closing quote directly, the error names the quoted part alone.
  // In a script given as an option, # starts no comment.
  const Case cases[] = {
      {"Enter Foo", "Foo"},
      {"F0", "F0"},
      {"F11", "F11"},
      {"Ctrl-1", "Ctrl-1"},
      {"Alt-", "Alt-"},
      {"key:256", "key:256"},
      {"key:-1", "key:-1"},
      {"key:", "key:"},
      {"wait:1.5", "wait:1.5"},
      {"wait:99999999999999999999", "wait:99999999999999999999"},
      {"click:0,1", "click:0,1"},
      {"click:81,1", "click:81,1"},
      {"click:1,26", "click:1,26"},
      {"click:5", "click:5"},
      {"mouse:sideways", "mouse:sideways"},
      {"\"open", "\"open"},
      {"\"ab\"cd", "\"ab\""},
      {"\"\u20ac\"", "\"\u20ac\""},
      {"\"a\nb\"", "\"a"},
      {"Enter # not a comment here", "#"},
  };
  for (const Case& c : cases) {
    const std::string result = playKeys(c.script);
    EXPECT_TRUE(result.starts_with("error: ")) << c.script << " gave " << result;
    // The space after the token makes the match exact: "bad token key: " is not found in an error
    // about key:256.
    EXPECT_NE(result.find("bad token " + c.token + " "), std::string::npos)
        << c.script << " gave " << result;
  }
}

TEST(HeadlessScript, KeyFilesSpanLinesAndHaveComments) {
  test::TempDir dir;
  // The byte-order mark has to be skipped for the first # to start a comment. Inside quotes # is a
  // typed character (35), while after Esc it ends the token even without a space.
  dir.write("keys.txt",
            "\xEF\xBB\xBF# a comment line after a byte-order mark\n"
            "Enter   # after a token\n"
            "\"a # b\" Esc#tight\n"
            "\n"
            "F1\n");
  PlatformOptions options;
  options.headless = true;
  options.keysFile = dir.path("keys.txt");
  EXPECT_EQ(play(options), "K13 T97 T32 T35 T32 T98 K27 K187");

  dir.write("bad.txt", "Enter\n# fine\nEsc Bogus\n");
  options.keysFile = dir.path("bad.txt");
  const std::string bad = play(options);
  EXPECT_NE(bad.find("bad.txt"), std::string::npos) << bad;
  EXPECT_NE(bad.find("line 3"), std::string::npos) << bad;
  EXPECT_NE(bad.find("Bogus"), std::string::npos) << bad;

  options.keysFile = dir.path("missing.txt");
  // Compared whole, since the message is just a fixed text and the path.
  EXPECT_EQ(play(options), "error: cannot read the key file " + dir.path("missing.txt"));
}

}  // namespace
}  // namespace lp
