// The session both programs open before they run: trace, front end and the
// platform context with the drive map.
#include "platform/session/session.h"

#include "platform/headless/headless_front_end.h"
#include "platform/terminal/terminal_front_end.h"

namespace lp {

std::unique_ptr<Session> openSession(const PlatformOptions& options, std::string& error) {
  auto session = std::make_unique<Session>();
  session->options = options;
  if (options.keys || options.keysFile) session->options.headless = true;
  const PlatformOptions& o = session->options;

  if (o.traceFile && !session->trace.open(*o.traceFile)) {
    error = "cannot open the trace file " + *o.traceFile;
    return nullptr;
  }
  session->frontEnd = o.headless ? makeHeadlessFrontEnd(o, session->trace, error)
                                 : makeTerminalFrontEnd(o, session->trace, error);
  if (!session->frontEnd) return nullptr;

  session->platform = std::make_unique<Platform>(*session->frontEnd, session->trace);
  for (const auto& [letter, dir] : o.drives) session->platform->files.drives[letter] = dir;
  return session;
}

}  // namespace lp
