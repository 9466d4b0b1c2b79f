// The sound kit of both players: detection, recordings played by name, the
// one-bit speaker player, and the service call made while a playback runs.
// Every playback keeps the program's clock: with no audio output it is as
// long as with one, only silent.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace lp {

struct Platform;

// Yes when recordings can be heard: an audio device in a terminal, or the
// --audio-out file (headless runs open no device).
bool detectSoundCard(Platform& p);
// The settings query: a fixed value, kept in "sb.cal" and handed back.
uint16_t soundCardSettings(Platform& p);
// Takes the two values of "sb.cal"; this kit needs neither.
void configureSoundCard(Platform& p, uint8_t detected, uint16_t settings);

// Starts the recording DOSNAME (a .wav or .voc file, looked up as DOS names
// are) and traces "play DOSNAME". False when it cannot be opened or decoded;
// then nothing plays.
bool startRecording(Platform& p, std::string_view dosName);
// True while the recording started last has not reached its end.
bool recordingPlaying(Platform& p);
// The service call made while waiting for the end of a recording: blocks
// until the recording ends or input arrives, whichever comes first.
void serviceRecording(Platform& p);
// Ends any recording at once.
void stopRecording(Platform& p);

// Length of one-bit speaker samples: eight a byte at 1 193 182 / 72 Hz.
int64_t speakerSamplesLengthMs(size_t byteCount);
// Plays one-bit speaker samples (most significant bit first; 1 drives the
// cone out) and returns when they have ended. The keyboard is not read.
void playSpeakerBits(Platform& p, std::span<const uint8_t> bytes);

}  // namespace lp
