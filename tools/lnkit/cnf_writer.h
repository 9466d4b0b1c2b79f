// Writes a lesson's configuration file (.CNF) from its record.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/configuration.h"

namespace lp {

// The 40-byte record (four colour bytes, four counted names of 8 characters),
// then the format byte when the record has one. Longer names are cut to 8.
std::vector<uint8_t> buildConfiguration(const Configuration& config);

}  // namespace lp
