// The table of lesson file formats the kit knows: each one recognises its
// files, shows them as text and builds them back from that text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

struct LessonFormat {
  std::string_view name;         // the kind in the text form's header line
  std::string_view description;  // for --help
  std::string_view extensions;   // lower case, with the dot, separated by spaces
  // Whether BYTES are a file of this format judged by content alone.
  bool (*holds)(std::span<const uint8_t> bytes);
  std::optional<std::string> (*dump)(std::span<const uint8_t> bytes, std::string& error);
  std::optional<std::vector<uint8_t>> (*build)(std::string_view text, std::string& error);
};

std::span<const LessonFormat> lessonFormats();

// The format of an existing file: its content first, then its extension.
const LessonFormat* formatOfFile(std::string_view fileName, std::span<const uint8_t> bytes);
// The format to build: OUT's extension first, then the text's header line.
const LessonFormat* formatToBuild(std::string_view outName, std::string_view text);

}  // namespace lp
