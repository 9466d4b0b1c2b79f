// Plain line input with echo, as the console's buffered input offers it:
// characters echoed at the hardware cursor in the current text attribute,
// Backspace, Esc to start the line again, Enter to finish. Nothing but what is
// typed is written.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/input/input.h"

namespace lp {

struct Platform;

// A caller's own keys, seen before the line input acts on a key: the key to
// act on (a typed character, say, made of a key sequence), or nothing when
// the caller has dealt with it.
using LineKeyHook = std::function<std::optional<KeyPress>(const KeyPress&)>;

// Reads up to maxLen characters (code page 437, accented letters typed as
// they are among them); keys beyond that, and extended keys, ring the bell.
// The mouse types nothing.
std::string readLine(Platform& p, int maxLen, const LineKeyHook& hook = {});

}  // namespace lp
