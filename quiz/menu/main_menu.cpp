// The main menu loop.
#include "quiz/menu/main_menu.h"

#include <optional>
#include <string>

#include "common/timed_wait.h"
#include "platform/platform.h"
#include "platform/toolkit/fast_write.h"
#include "platform/toolkit/pick_list.h"
#include "quiz/files/file_chooser.h"
#include "quiz/modes/modes.h"
#include "quiz/quiz_context.h"
#include "quiz/run/run_setup.h"

namespace lp {
namespace {

// Shows the menu, lets the user choose a file and runs the matching mode, over and over until the
// list returns Quit or no choice. The item number ties the parts together: items 1 to 3 index
// kModes after subtracting one, and 4 is Quit, so the item texts, kModes and this constant must
// change together.
constexpr int kQuitItem = 4;

PickListOptions mainMenuOptions(int current) {
  PickListOptions o;
  o.items = {" quiZzes ", " Tests ", " Mult-Choice ", " Quit "};
  o.heading1 = " QUIZ and TEST MENU ";
  o.highlighted = current;
  o.prefix = PickPrefix::HotLetter;
  o.frameStyle = 2;
  o.shadow = true;
  o.marginCols = 3;
  o.headingAttr = makeAttr(15, 3);
  o.itemAttr = makeAttr(0, 3);
  o.prefixAttr = makeAttr(15, 3);
  o.barAttr = makeAttr(15, 4);
  o.frameAttr = makeAttr(1, 3);
  o.escape = PickEscape::ToLastItem;
  return o;
}

// Items 1 to 3: the chooser's pattern, the extension added to the chosen
// name and the mode that plays it.
struct ModeEntry {
  const char* pattern;
  const char* extension;
  void (*run)(QuizContext&, const std::string&);
};

constexpr ModeEntry kModes[] = {
    {"*.qiz", ".qiz", runQuizMode},
    {"*.tst", ".tst", runTestMode},
    {"*.mlt", ".mlt", runMultipleChoiceMode},
};

}  // namespace

void runMainMenu(QuizContext& ctx) {
  Platform& p = ctx.p;
  // Seeded once, before the loop, not again for each mode run.
  seedRandomNumbers(p);
  int current = 1;
  for (;;) {
    clearScreen(p.display, makeAttr(7, 1));
    flushKeyboard(p);
    const std::optional<int> choice = runPickList(p, mainMenuOptions(current));
    // Past this test the choice is 1 to 3, which keeps the index into kModes in range.
    if (!choice || *choice < 1 || *choice >= kQuitItem) return;
    // Remembered so that the menu opens again on the item last used.
    current = *choice;
    const ModeEntry& mode = kModes[static_cast<size_t>(current - 1)];
    const std::string name = chooseQuestionFile(p, mode.pattern);
    flushKeyboard(p);
    // The chooser strips the extension, so it goes back on here; an empty name leads straight back
    // to the menu.
    if (!name.empty()) mode.run(ctx, name + mode.extension);
  }
}

}  // namespace lp
