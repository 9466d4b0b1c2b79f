// Fuzz target: the include settings reader on any bytes, and the kit's text
// form of the same bytes, which must build back to them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/settings/include_file.h"
#include "tools/lnkit/include_format.h"

// Checks the parsed settings against their limits when the parse gives Ok, then, whatever the
// parse gave, dumps the same bytes to text and traps unless that text builds back to exactly those
// bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const lp::IncludeParse parse = lp::parseIncludeFile(bytes);
  if (parse.status == lp::IncludeStatus::Ok) {
    const lp::LessonSettings& s = parse.settings;
    // Checked before the loop, which uses this count to index the names and commands.
    if (s.utilityCount < 0 || static_cast<size_t>(s.utilityCount) > lp::kUtilityEntries)
      __builtin_trap();
    for (int i = 0; i < s.utilityCount; ++i) {
      const size_t k = static_cast<size_t>(i);
      if (s.utilityNames[k].empty() || s.utilityNames[k].size() > lp::kUtilityNameChars)
        __builtin_trap();
      // Unlike the name, a counted entry's command may be empty.
      if (s.utilityCommands[k].size() > lp::kUtilityCommandChars) __builtin_trap();
    }
    if (s.labelNext.size() > lp::kSettingLabelChars || s.toolBack.size() > lp::kToolLabelChars)
      __builtin_trap();
  }

  std::string error;
  // A refused dump is accepted, but once there is text, a refused build traps.
  if (const auto text = lp::dumpIncludeFile(bytes, error)) {
    const auto rebuilt = lp::buildIncludeText(*text, error);
    if (!rebuilt || *rebuilt != std::vector<uint8_t>(bytes.begin(), bytes.end())) __builtin_trap();
  }
  return 0;
}
