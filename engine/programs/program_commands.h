// Running the command line of a script line as "#U" (plain) and "#Z"
// (swapping) do; the navigation bar's DOS option runs `dosCommand` this way.
#pragma once

namespace lp {

struct EngineContext;

// Takes the command line from `currentLine`, puts the configuration file's
// directory in front under "/S", and runs it, swapped when SWAP is set.
void runScriptCommand(EngineContext& ctx, bool swap);

}  // namespace lp
