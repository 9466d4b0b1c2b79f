// The window front end: the text screen drawn dot by dot in a desktop window,
// as a VGA text screen shows it.
#pragma once

#include <memory>
#include <string>

#include "platform/front_end.h"
#include "platform/options.h"
#include "platform/trace.h"

namespace lp {

// Nothing, with ERROR set, when no window can be opened (no display).
std::unique_ptr<FrontEnd> makeWindowFrontEnd(const PlatformOptions& options, Trace& trace,
                                             std::string& error);

}  // namespace lp
