// The music language: notes, octaves, pauses, tempo and articulation in one
// text line, turned into tone steps and played on the PC speaker.
#include "media/music.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/error_screen.h"
#include "common/file_checks.h"
#include "common/message_box.h"
#include "platform/clock.h"
#include "platform/files/dos_files.h"
#include "platform/platform.h"

namespace lp {

namespace {

// A tune keeps at most 255 characters with the two "~" that end it, so the
// one-byte position never runs past them.
constexpr size_t kMaxTuneChars = 253;
constexpr size_t kMaxLineChars = 255;

struct TuneState {
  std::string text;
  size_t pos = 0;
  int octave = 4;
  double tempo = 30.0;          // beats per minute / 4
  double articulation = 0.875;  // the part of a beat that sounds
  double noteLengthMs = 437.5;

  char at(size_t i) const { return i < text.size() ? text[i] : '~'; }
  void recompute() { noteLengthMs = 60000.0 / (4.0 * tempo) * articulation; }
};

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isDigitChar(char c) {
  return c >= '0' && c <= '9';
}

// Whole milliseconds as the original cut them; the tiny bias keeps a length
// that is whole on paper from losing a millisecond to binary rounding.
int truncMs(double ms) {
  return static_cast<int>(ms + 1e-9);
}

double lengthMultiplier(TuneState& s) {
  double m = 0.0;
  for (;;) {
    const char c = s.at(s.pos);
    if (c == '*') {
      m += 0.5;
    } else if (c == '@') {
      m += 0.25;
    } else if (c >= '1' && c <= '9') {
      m = c - '0';
    } else {
      break;
    }
    ++s.pos;
  }
  return m == 0.0 ? 1.0 : m;
}

int noteFreqHz(int octave, int index) {
  const double octaveBaseHz = 32.7032 * std::pow(2.0, octave - 1);
  const double semitoneFactor = std::pow(1.0594630944, index);
  return static_cast<int>(std::lround(octaveBaseHz * semitoneFactor));
}

void playNote(TuneState& s, char letter, std::vector<ToneStep>& steps) {
  // The note index is the letter's place in "C D EF G A B".
  static constexpr std::string_view kPattern = "C D EF G A B";
  ++s.pos;
  char accidental = 0;
  if (s.at(s.pos) == '+' || s.at(s.pos) == '-') accidental = s.at(s.pos++);
  const double m = lengthMultiplier(s);
  int index = static_cast<int>(kPattern.find(letter));
  if (accidental == '+' && letter != 'E' && letter != 'B') ++index;
  if (accidental == '-' && letter != 'F' && letter != 'C') --index;
  steps.push_back({noteFreqHz(s.octave, index), truncMs(m * s.noteLengthMs)});
  steps.push_back({0, truncMs(m * s.noteLengthMs / s.articulation * (1.0 - s.articulation))});
}

void setOctave(TuneState& s) {
  ++s.pos;
  const char c = s.at(s.pos);
  if (c == '+') {
    if (s.octave < 8) ++s.octave;
  } else if (c == '-') {
    if (s.octave > 1) --s.octave;
  } else if (c >= '1' && c <= '8') {
    s.octave = c - '0';
  } else {
    return;
  }
  ++s.pos;
}

void setTempo(TuneState& s) {
  const char d1 = s.at(s.pos + 1);
  const char d2 = s.at(s.pos + 2);
  if (!isDigitChar(d1) || !isDigitChar(d2)) {
    ++s.pos;
    return;
  }
  int n = (d1 - '0') * 10 + (d2 - '0');
  const char d3 = s.at(s.pos + 3);
  if (isDigitChar(d3)) {
    n = n * 10 + (d3 - '0');
    if (n > 255) n = 255;
    s.pos += 4;
  } else {
    if (n < 32) n = 32;
    s.pos += 3;
  }
  // "T000" would make a beat endless: the tempo stays as it was.
  if (n == 0) return;
  s.tempo = n / 4.0;
  s.recompute();
}

void setArticulation(TuneState& s) {
  ++s.pos;
  const char c = upper(s.at(s.pos));
  if (c == 'N') {
    s.articulation = 0.875;
    ++s.pos;
  } else if (c == 'S') {
    s.articulation = 0.75;
    ++s.pos;
  }
  s.recompute();
}

}  // namespace

std::vector<ToneStep> tuneSteps(std::string_view tune) {
  TuneState s;
  s.text = std::string(tune.substr(0, kMaxTuneChars)) + "~~";
  const size_t end = s.text.size() - 2;
  std::vector<ToneStep> steps;
  while (s.pos < end) {
    const char c = upper(s.text[s.pos]);
    s.text[s.pos] = c;
    if (c >= 'A' && c <= 'G') {
      playNote(s, c, steps);
    } else if (c == 'O') {
      setOctave(s);
    } else if (c == 'P') {
      ++s.pos;
      steps.push_back({0, truncMs(lengthMultiplier(s) * s.noteLengthMs)});
    } else if (c == 'T') {
      setTempo(s);
    } else if (c == 'S') {
      setArticulation(s);
    } else {
      break;  // "~", a blank or anything outside the language
    }
  }
  return steps;
}

void playMusic(Platform& p, std::string_view tune) {
  playToneSteps(p, tuneSteps(tune));
}

std::string musicFileName(std::string_view name) {
  return splitDosName(name).name + ".MUS";
}

void playMusicFile(Platform& p, std::string_view name) {
  const std::string fileName = musicFileName(name);
  if (!fileExists(p, fileName)) {
    showMessage(p, "I cannot find the Music File " + fileName);
    return;
  }
  const FileBytes file = readWholeFile(p.files, fileName);
  if (file.dosError != 0) raiseFileError(file.dosError, fileName);
  std::string line;
  for (const uint8_t b : file.bytes) {
    if (b == '\r' || b == '\n' || b == 0x1A || line.size() == kMaxLineChars) break;
    line.push_back(static_cast<char>(b));
  }
  playMusic(p, line);
}

}  // namespace lp
