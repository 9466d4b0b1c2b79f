// The front end of a web build's run with a person at it: the browser page.
#include "platform/session/interactive_front_end.h"

namespace lp {

std::unique_ptr<FrontEnd> makeInteractiveFrontEnd(const PlatformOptions&, Trace&,
                                                  std::string& error) {
  error = "no terminal in this build: use --headless";
  return nullptr;
}

}  // namespace lp
