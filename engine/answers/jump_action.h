// The jump lines that follow the choice-driven jumps ("#JC", "#JK", "#JB",
// "#JM"), and reading the lines that belong to a command.
#pragma once

#include <string_view>

namespace lp {

struct EngineContext;

// Reads the next chapter line into currentLine; false (the line left empty)
// when the file has no line left.
bool readCommandLine(EngineContext& ctx);

// An action line after "#JC" or "#JK": "#JJ,label" jumps, "#JL,label,back"
// pushes and jumps, anything else does nothing.
void runJumpAction(EngineContext& ctx, std::string_view line);
// An action line of a button list or a jump menu: "#JL" lines push and jump,
// every other line jumps to the label after its first comma.
void runListJumpAction(EngineContext& ctx, std::string_view line);

}  // namespace lp
