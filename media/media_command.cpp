// The media string interpreter: one action per kind letter.
#include "media/media_command.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

#include "common/dos_command.h"
#include "common/timed_wait.h"
#include "media/music.h"
#include "media/voice_playback.h"
#include "platform/platform.h"

namespace lp {

namespace {

void hideCursor(Platform& p) {
  p.display.cursor.visible = false;
}

// Seconds as a decimal number with an optional fraction and exponent, after
// optional blanks; a text that does not convert as a whole counts as 0.
double secondsOf(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return 0.0;
  // Only digits, a point, a sign and an exponent can be part of the number:
  // "inf" and "nan" are not numbers here.
  if (text.find_first_not_of("0123456789.+-eE") != std::string_view::npos) return 0.0;
  // Read in the classic locale, whatever the user's: a point is the
  // decimal point. (Not std::from_chars: some standard libraries have no
  // floating-point form of it.)
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  double value = 0.0;
  in >> value;
  if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return 0.0;
  return value;
}

// The wait's millisecond count is 32 bits: a longer wait is held at the
// longest count (about 24 days), a shorter one still waits for a key.
int32_t waitMsOf(std::string_view text) {
  const double ms = std::trunc(secondsOf(text) * 1000.0);
  if (ms >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (ms <= 0.0) return 0;
  return static_cast<int32_t>(ms);
}

// "PROG,PARAMS" becomes "PROG PARAMS"; no directory is put in front.
std::string commandLineOf(std::string_view argument) {
  const size_t comma = argument.find(',');
  if (comma == std::string_view::npos) return std::string(argument);
  return std::string(argument.substr(0, comma)) + " " + std::string(argument.substr(comma + 1));
}

}  // namespace

void runMediaString(MediaContext& ctx, std::string_view mediaString) {
  if (mediaString.size() < 2) return;
  const std::string_view argument = mediaString.substr(2);
  Platform& p = ctx.p;
  switch (mediaString[1]) {
    case 'Z':
    case 'U':
      if (mediaString[1] == 'Z') {
        runDosCommandSwapped(p, commandLineOf(argument));
      } else {
        runDosCommand(p, commandLineOf(argument));
      }
      flushKeyboard(p);
      hideCursor(p);
      break;
    case 'V':
      playVoice(p, ctx.voice, argument);
      hideCursor(p);
      break;
    case 'P':
      playMusicFile(p, argument);
      hideCursor(p);
      break;
    case 'D':
      waitTimed(p, waitMsOf(argument));
      hideCursor(p);
      break;
    default:
      break;
  }
}

}  // namespace lp
