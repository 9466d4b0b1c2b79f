// The engine's rows of the command table as data: letter, command set,
// Virtual Mode refusal, handler.
#include "engine/interpreter/command_table.h"

#include <array>

#include "engine/command_handlers.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/state/engine_state.h"
#include "engine/text/text_commands.h"

namespace lp {

namespace {

// The run loop tests stopChapter only after a line has been handled, so setting the flag here is
// enough to end the chapter.
void runEndChapterCommand(EngineContext& ctx) {
  ctx.state.stopChapter = true;
}

using C = CommandCondition;
constexpr bool kRefused = kRefusedInVirtualMode;
constexpr bool kAllowed = kAllowedInVirtualMode;

// The size must equal the number of rows. With fewer rows the array is filled up with entries of
// letter 0 and a null handler, which findCommand could return. Rows without a last field leave
// subCommands null.
constexpr std::array<CommandEntry, 20> kCommands = {{
    {'C', C::Always, kAllowed, runCursorCommand},
    {'D', C::Always, kRefused, runDelayCommand},
    {'E', C::Always, kAllowed, runEraseCommand, eraseSubCommands},
    {'F', C::OnlyExtendedOrReduced, kAllowed, runDosCommandStore},
    {'G', C::NotWhenReduced, kAllowed, runStoredScreenCommand, storedScreenSubCommands},
    {'H', C::Always, kAllowed, runHighlightCommand, highlightSubCommands},
    {'I', C::OnlyExtended, kAllowed, runIncludeCommand},
    {'J', C::OnlyAdvanced, kRefused, runJumpCommand, jumpSubCommands},
    {'L', C::OnlyAdvanced, kAllowed, runLineCommand},
    {'N', C::Always, kAllowed, runNoiseCommand, noiseSubCommands},
    {'O', C::Always, kAllowed, runCursorShowCommand, cursorShowSubCommands},
    {'P', C::NotWhenReduced, kAllowed, runMusicCommand},
    {'R', C::Always, kAllowed, runRowCommand},
    {'T', C::NotWhenReduced, kAllowed, runTitleCommand},
    {'U', C::Always, kAllowed, runProgramCommand},
    {'V', C::NotWhenReduced, kAllowed, runMediaCommandLine},
    {'W', C::Always, kRefused, runPageEndCommand},
    {'X', C::Always, kAllowed, runEndChapterCommand},
    {'Y', C::NotWhenReduced, kRefused, runTextVariableCommand},
    {'Z', C::OnlyAdvanced, kAllowed, runDosShellCommand},
}};

}  // namespace

std::span<const CommandEntry> engineCommands() {
  return kCommands;
}

// The result points into TABLE, so it holds only while the vector is not changed. With two rows
// for one letter the first wins.
const CommandEntry* findCommand(const CommandTable& table, char letter) {
  for (const CommandEntry& entry : table) {
    if (entry.letter == letter) return &entry;
  }
  return nullptr;
}

void runSubCommand(EngineContext& ctx, std::span<const SubCommand> subCommands, char letter) {
  for (const SubCommand& sub : subCommands) {
    if (sub.letter == letter) {
      // The first row with the letter ends the search even when its condition is off, so a second
      // row for the same letter would never run.
      if (commandEnabled(ctx.state, sub.condition)) sub.run(ctx);
      return;
    }
  }
}

void runSubCommandKeepingColours(EngineContext& ctx, std::span<const SubCommand> subCommands,
                                 char letter) {
  // Copied before the run because the row may change both fields. They are put back through
  // setTextColours, which also resets the screen layer's current colours, even when no row
  // matched.
  const uint8_t fg = ctx.state.textFg;
  const uint8_t bg = ctx.state.textBg;
  runSubCommand(ctx, subCommands, letter);
  setTextColours(ctx, fg, bg);
}

// The flags are tested separately, so with both extendedCommands and reducedCommands set,
// NotWhenReduced is still off while OnlyExtended is on. With reducedCommands alone, "#F" runs and
// "#G" does not.
bool commandEnabled(const EngineState& s, CommandCondition condition) {
  switch (condition) {
    case C::Always:
      return true;
    case C::NotWhenReduced:
      return !s.reducedCommands;
    case C::OnlyExtended:
      return s.extendedCommands;
    case C::OnlyExtendedOrReduced:
      return s.extendedCommands || s.reducedCommands;
    case C::OnlyAdvanced:
      return s.advancedCommands;
  }
  // Reached only by a value outside the enumerators, which then counts as disabled.
  return false;
}

}  // namespace lp
