// The headless front end of the automation contract: the screen in memory,
// scripted input, snapshots, the trace and the virtual clock.
#pragma once

#include <memory>
#include <string>

#include "platform/front_end.h"
#include "platform/options.h"
#include "platform/trace.h"

namespace lp {

// Nothing, with ERROR set, when the input script cannot be read or parsed.
std::unique_ptr<FrontEnd> makeHeadlessFrontEnd(const PlatformOptions& options, Trace& trace,
                                               std::string& error);

}  // namespace lp
