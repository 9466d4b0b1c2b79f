// Digitized recordings (.wav, .voc) decoded from the bytes of their file
// into the generators' mono samples.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/audio/sound_generator.h"

namespace lp {

// Nothing when the bytes are not a recording the decoder knows. Longer
// recordings keep their first ten minutes.
std::optional<Samples> decodeRecording(std::span<const uint8_t> fileBytes);

}  // namespace lp
