// What both programs set up before they run: the options, the trace, the
// front end (terminal or headless) and the platform context.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/front_end.h"
#include "platform/options.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace lp {

struct Session {
  PlatformOptions options;
  Trace trace;
  std::unique_ptr<FrontEnd> frontEnd;
  std::unique_ptr<Platform> platform;
  // Last, so that it ends first and renders its file up to the final clock.
  std::unique_ptr<AudioOutput> audio;
};

// Opens the trace, creates the front end the options ask for (headless when
// options.headless, else the terminal) and the platform context with the
// drive map. Nothing, with ERROR set, when any of them fails.
std::unique_ptr<Session> openSession(const PlatformOptions& options, std::string& error);

}  // namespace lp
