// The terminal front end: the 80x25 screen in a real terminal through ncursesw.
#pragma once

#include <memory>
#include <string>

#include "platform/front_end.h"
#include "platform/options.h"
#include "platform/trace.h"

namespace lp {

// Nothing, with ERROR set, when there is no usable terminal.
std::unique_ptr<FrontEnd> makeTerminalFrontEnd(const PlatformOptions& options, Trace& trace,
                                               std::string& error);

}  // namespace lp
