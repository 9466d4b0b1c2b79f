// The front end of a run with a person at it: natively the terminal, or the
// desktop window with --window; in a web build the browser page.
#pragma once

#include <memory>
#include <string>

#include "platform/front_end.h"
#include "platform/options.h"
#include "platform/trace.h"

namespace lp {

// Nothing, with ERROR set, when there is no such screen to play on.
std::unique_ptr<FrontEnd> makeInteractiveFrontEnd(const PlatformOptions& options, Trace& trace,
                                                  std::string& error);

}  // namespace lp
