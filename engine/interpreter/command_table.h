// The command table: each script command letter with the command set it
// needs, whether Virtual Mode refuses it, and its handler.
#pragma once

#include <optional>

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

struct CommandEntry {
  char letter;
  CommandCondition condition;
  bool refusedInVirtualMode;
  CommandHandler handler;
};

// The entry for LETTER (compared exactly: capitals only), or nothing.
const CommandEntry* findCommand(char letter);

// Whether the command sets of the running lesson enable CONDITION.
bool commandEnabled(const EngineState& s, CommandCondition condition);

}  // namespace lp
