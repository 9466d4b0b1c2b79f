// Media strings, the small notation by which lesson and quiz texts reach a
// sound, a recording, a wait or a DOS command: "#" + kind letter + argument.
#pragma once

#include <string_view>

namespace lp {

struct Platform;
struct VoiceState;

// What the actions of a media string work on; both players build one from
// their own records.
struct MediaContext {
  Platform& p;
  VoiceState& voice;
};

// Kinds: "Z" DOS command swapped, "U" DOS command plain, "V" voice request,
// "P" music file, "D" wait in seconds. Any other kind, or a string shorter
// than two characters, does nothing. Returns when the action has ended.
void runMediaString(MediaContext& ctx, std::string_view mediaString);

}  // namespace lp
