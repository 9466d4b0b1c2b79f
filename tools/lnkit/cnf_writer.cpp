// Writes a lesson's configuration file (.CNF) from its record.
#include "tools/lnkit/cnf_writer.h"

#include <algorithm>
#include <string>

namespace lp {

namespace {

// A counted name always takes its full 9 bytes; the unused tail is zero.
void appendCountedName(std::vector<uint8_t>& out, const std::string& name) {
  const size_t used = std::min(name.size(), kConfigNameChars);
  out.push_back(static_cast<uint8_t>(used));
  for (size_t i = 0; i < kConfigNameChars; ++i)
    out.push_back(i < used ? static_cast<uint8_t>(name[i]) : uint8_t{0});
}

}  // namespace

std::vector<uint8_t> buildConfiguration(const Configuration& config) {
  std::vector<uint8_t> out;
  out.reserve(kConfigRecordBytes + 1);
  out.push_back(config.normalFg);
  out.push_back(config.normalBg);
  out.push_back(config.highlightFg);
  out.push_back(config.highlightBg);
  appendCountedName(out, config.chapterFileName);
  appendCountedName(out, config.helpFileName);
  appendCountedName(out, config.hypertextFileName);
  appendCountedName(out, config.screenFileName);
  if (config.formatByte) out.push_back(*config.formatByte);
  return out;
}

}  // namespace lp
