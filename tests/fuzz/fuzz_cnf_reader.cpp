// Fuzz target: the configuration reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const lp::ConfigParse parsed = lp::parseConfiguration(std::span<const uint8_t>(data, size));
  // Names come from counted fields of 8 characters: never longer.
  if (parsed.status == lp::ConfigStatus::Ok &&
      (parsed.config.chapterFileName.size() > lp::kConfigNameChars ||
       parsed.config.helpFileName.size() > lp::kConfigNameChars ||
       parsed.config.hypertextFileName.size() > lp::kConfigNameChars ||
       parsed.config.screenFileName.size() > lp::kConfigNameChars))
    __builtin_trap();
  return 0;
}
