// The include settings file (.INC): one 1854-byte record of the lesson
// player's own texts and colours and its utility list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/lesson_settings.h"

namespace lp {

inline constexpr size_t kIncludeRecordBytes = 1854;
inline constexpr uint8_t kIncludeSignature[4] = {0x03, 0x49, 0x06, 0x43};
inline constexpr uint8_t kOldIncludeSignature[4] = {0x03, 0x49, 0x04, 0x43};

enum class IncludeStatus {
  Ok,
  OldFormat,       // the older signature: refused, "Please re-create."
  NotIncludeFile,  // any other signature, or fewer than 4 bytes
  TooShort,        // the right signature but under 1854 bytes: a run-time read error
};

struct IncludeParse {
  IncludeStatus status = IncludeStatus::Ok;
  LessonSettings settings;  // every field from the record when status is Ok
};

// Reads the record from the file's bytes. The utility list is compacted:
// entries with an empty name are left out and utilityCount counts the rest.
IncludeParse parseIncludeFile(std::span<const uint8_t> bytes);

}  // namespace lp
