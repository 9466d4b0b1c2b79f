// Text lines of a chapter: characters at the text cursor in the current
// colours, "~" codes and "|" hypertext buttons.
#pragma once

#include <cstddef>
#include <string_view>

namespace lp {

struct EngineContext;

// Writes currentLine at the text cursor and empties it (on an error the rest
// stays); the next line starts at the same column one row lower.
void writeTextLine(EngineContext& ctx);
void writeTextChar(EngineContext& ctx, char c);
// Applies the "~" code CODE; REST is what follows it on the line, from which
// "~U" takes its variable number. Returns how many characters of REST it used.
size_t applyTildeCode(EngineContext& ctx, char code, std::string_view rest);
// Whether CODE after "~" is one of the codes above; any other character is
// simply shown (the "~" itself is not). lnkit check reports those.
bool isTildeCode(char code);
// Writes the button whose text starts REST (the opening "|" already taken)
// and sets USED to the characters of REST it took. False after an error
// (message shown, stopChapter set).
bool writeHyperButton(EngineContext& ctx, std::string_view rest, size_t& used);
// The length of LINE less 2 for every "~" in it.
int visibleLength(std::string_view line);
// Pads currentLine with blanks so that it is centred in WIDTH columns.
void centreLine(EngineContext& ctx, int width);
// Moves the hardware cursor to the text cursor.
void placeHardwareCursor(EngineContext& ctx);

}  // namespace lp
