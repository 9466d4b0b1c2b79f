// The command table: each script command letter with the command set it
// needs, whether Virtual Mode refuses it, and its handler. The engine owns
// the rows of its own commands; the lesson player's main routine assembles
// the whole table from them and the rows of the lesson features.
#pragma once

#include <span>
#include <vector>

namespace lp {

struct EngineContext;
struct EngineState;

enum class CommandCondition {
  Always,
  NotWhenReduced,
  OnlyExtended,
  OnlyExtendedOrReduced,
  OnlyAdvanced,
};

using CommandHandler = void (*)(EngineContext&);

struct SubCommand;
using SubCommands = std::span<const SubCommand> (*)();

// One sub-letter of a command that has them ("#EF", "#JJ"...) and what runs
// it: the handler's dispatch and lnkit check read the same rows. NEXT gives
// the rows of a second sub-letter after the comma ("#QM,A"), when RUN takes one.
struct SubCommand {
  char letter;
  CommandHandler run;
  SubCommands next = nullptr;
};

// Runs the row of SUBCOMMANDS for LETTER; a letter without a row does nothing.
void runSubCommand(EngineContext& ctx, std::span<const SubCommand> subCommands, char letter);

// A sub-command that only the full command set runs; the others ignore it.
bool advancedCommandsOn(const EngineContext& ctx);
template <CommandHandler run>
void whenAdvanced(EngineContext& ctx) {
  if (advancedCommandsOn(ctx)) run(ctx);
}

struct CommandEntry {
  char letter;
  CommandCondition condition;
  bool refusedInVirtualMode;
  CommandHandler handler;
  // The sub-letters the command acts on, when its first argument character
  // is one; null for a command without them.
  SubCommands subCommands = nullptr;
};

inline constexpr bool kRefusedInVirtualMode = true;
inline constexpr bool kAllowedInVirtualMode = false;

using CommandTable = std::vector<CommandEntry>;

// The rows of the commands the engine itself runs.
std::span<const CommandEntry> engineCommands();

// The entry for LETTER (compared exactly: capitals only), or nothing.
const CommandEntry* findCommand(const CommandTable& table, char letter);

// Whether the command sets of the running lesson enable CONDITION.
bool commandEnabled(const EngineState& s, CommandCondition condition);

}  // namespace lp
