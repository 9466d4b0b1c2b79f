// The session both programs open before they run: trace, front end and the
// platform context with the drive map.
#include "platform/session/session.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/audio/host/host_audio_output.h"
#include "platform/headless/headless_front_end.h"
#include "platform/session/interactive_front_end.h"

namespace lp {

namespace {

#ifdef __EMSCRIPTEN__
// A web build has no programs to start and no sound device of its own: its
// lessons run as with --no-programs, and its sound is silent.
constexpr bool kRunsPrograms = false;
constexpr bool kHasSoundDevice = false;
#else
constexpr bool kRunsPrograms = true;
constexpr bool kHasSoundDevice = true;
#endif

// Started as a file manager starts a program: no terminal to play in, but a
// desktop to open a window on.
bool desktopWithoutTerminal() {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return false;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<Session> openSession(const PlatformOptions& options, std::string& error) {
  auto session = std::make_unique<Session>();
  session->options = options;
  if (options.keys || options.keysFile) session->options.headless = true;
  if (!session->options.headless && desktopWithoutTerminal()) session->options.window = true;
  const PlatformOptions& o = session->options;

  if (o.traceFile && !session->trace.open(*o.traceFile)) {
    error = "cannot open the trace file " + *o.traceFile;
    return nullptr;
  }
  session->trace.tracePageWaits(o.tracePages);
  if (o.headless) {
    session->frontEnd = makeHeadlessFrontEnd(o, session->trace, error);
  } else {
    session->frontEnd = makeInteractiveFrontEnd(o, session->trace, error);
  }
  if (!session->frontEnd) return nullptr;

  session->platform = std::make_unique<Platform>(*session->frontEnd, session->trace);
  for (const auto& [letter, dir] : o.drives) session->platform->files.drives[letter] = dir;
  session->platform->programs.refuseCommandLines = o.noPrograms || !kRunsPrograms;
  session->platform->programs.childStreamsApart = o.headless;
  session->platform->files.stateFolder = defaultStateFolder();
  session->platform->printer = printerFor(o.printerFile, o.headless);

  // Headless runs open no device, so that they repeat exactly.
  AudioOutputSetup audio;
  audio.openDevice = !o.headless && kHasSoundDevice;
  audio.soundOff = o.noSound;
  audio.wavPath = o.audioOut;
  FrontEnd* frontEnd = session->frontEnd.get();
  audio.clockMs = [frontEnd] { return frontEnd->nowMs(); };
  session->audio = openAudioOutput(audio, error);
  if (!session->audio) return nullptr;
  session->platform->audio.output = session->audio.get();
  session->platform->audio.voiceDriverCommand = o.voiceDriver;
  return session;
}

}  // namespace lp
