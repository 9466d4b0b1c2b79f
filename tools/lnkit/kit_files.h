// The kit's own file access: whole files in and out, "-" for standard input
// and output, and a one-line reason when a path is not a file that can be read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lp {

// The bytes of PATH ("-": standard input). Nothing, and ERROR "PATH: REASON",
// for a folder, a device, a missing or unreadable file.
std::optional<std::vector<uint8_t>> readKitInput(const std::string& path, std::string& error);

// BYTES as the whole of PATH ("-": standard output). False, and ERROR, when
// they could not all be written.
bool writeKitOutput(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

}  // namespace lp
