// Puts the terminal back the way it was found when the program dies of a
// signal or leaves through exit() with the screen still open.
#pragma once

#include <string_view>

namespace lp {

// Saves the terminal modes of standard input and installs the handlers for
// the ending and crash signals. Call before the screen library starts, so that
// it leaves those signals to us. False when the modes cannot be read.
bool installTerminalRestore();
// The bytes written to standard output on the way out (leave the alternate
// screen, show the cursor, plain attributes, no mouse reports); cut to fit.
void setTerminalResetSequence(std::string_view bytes);
// While a child program has the terminal, Ctrl-C and Ctrl-\ are the child's:
// the interrupt and quit signals they also send to us are let pass.
void setChildHasTerminal(bool childHasTerminal);
// True, once, after Ctrl-C (the interrupt signal) reached the program while
// it had the terminal.
bool takeBreakRequest();
// Puts back the previous handlers; after this a signal no longer touches the terminal.
void removeTerminalRestore();

}  // namespace lp
