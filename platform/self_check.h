// The start-up self-check: each program file carries a trailer, appended
// after linking, with a digest of what the system's loader reads of it (its
// ELF header, program headers and loadable segments; of a file that is no
// such program, every byte before the trailer).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lp {

enum class SelfCheck { Ok, Modified, Unreadable };

// The trailer: this magic, then the hash as 8 little-endian bytes. An ELF
// loader ignores bytes after the last section, so the program still runs.
// Older trailers ("LPSTAMP1": a slower hash; "LPSTAMP2": every byte of the
// file) are no longer accepted; stamping replaces one.
inline constexpr std::string_view kStampMagic = "LPSTAMP3";
inline constexpr size_t kStampTrailerBytes = 16;

// The 64-bit XXH3 hash of the bytes (libxxhash), the digest's hash: it runs
// at memory speed.
uint64_t programFileHash(std::span<const uint8_t> bytes);

// Modified also when the file has no trailer at all.
SelfCheck checkProgramFile(const std::string& path);

// Appends the trailer to PATH, or rewrites the one already there. Empty on
// success, otherwise why it failed.
std::string stampProgramFile(const std::string& path);

}  // namespace lp
