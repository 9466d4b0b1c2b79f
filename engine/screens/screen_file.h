// The screen file (.SCR): a directory of named 80x25 pictures, each packed as
// a run-length coded attribute stream followed by a character stream.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/dos_files.h"
#include "platform/screen/text_screen.h"

namespace lp {

struct Platform;
struct EngineContext;

inline constexpr size_t kScreenNameChars = 20;
inline constexpr size_t kMaxScreenEntries = 250;
inline constexpr size_t kMaxPackedScreenBytes = 6000;
inline constexpr size_t kScreenEntryBytes = 27;
// A byte 255 in a stream starts a run: count, value.
inline constexpr uint8_t kScreenRunMark = 255;

// The unpacked picture in the text screen's own layout: character, attribute, cell by cell.
using ScreenImage = std::array<uint8_t, kScreenBytes>;

struct ScreenFileEntry {
  std::string name;  // up to kScreenNameChars, as stored
  uint32_t imageOffset = 0;
  uint16_t imageSize = 0;  // bytes of both streams, not counting the split word
};

// One packed picture: the attribute stream (split bytes) then the character stream.
struct PackedScreen {
  std::vector<uint8_t> bytes;  // the byte count is bytes.size()
  uint16_t split = 0;
};

enum class ScreenFileStatus {
  Ok,
  OldFormat,      // the older signature: "... is in the wrong format. Please convert."
  NotScreenFile,  // "... is not a LN Screenfile."
  NotOnFile,      // "That screen is not on file!"
  Damaged,        // counts, offsets or sizes past the end of the file or above the maxima
};

// The directory of a screen file. Entries, offsets and sizes are checked against the data.
ScreenFileStatus readScreenDirectory(std::span<const uint8_t> file,
                                     std::vector<ScreenFileEntry>& entries);

// The name a "#GT" argument asks for: everything up to the first comma dropped, in capitals.
std::string requestedScreenName(std::string_view argument);

// Looks a screen up by name (compared in capitals; the last equal entry wins)
// and returns its packed picture in PACKED.
ScreenFileStatus findStoredScreen(std::span<const uint8_t> file, std::string_view screenName,
                                  PackedScreen& packed);
// The same in a directory readScreenDirectory gave for FILE.
ScreenFileStatus findScreenInDirectory(std::span<const uint8_t> file,
                                       std::span<const ScreenFileEntry> entries,
                                       std::string_view screenName, PackedScreen& packed);

// The screen file as last read, with its directory: stored screens are looked
// up in it, and the file is read again only when its stamp changed on disk.
struct ScreenFileCache {
  std::string fileName;  // with ".SCR"; empty: nothing read yet
  FileStamp stamp;
  std::vector<uint8_t> bytes;
  ScreenFileStatus status = ScreenFileStatus::NotScreenFile;
  std::vector<ScreenFileEntry> entries;
};

// Decodes the attribute stream (bytes before the split) into the odd bytes of
// IMAGE and the character stream into the even ones. False when a stream does
// not decode to exactly 2000 cells; IMAGE then holds what was decoded.
bool decodeScreenImage(std::span<const uint8_t> packed, uint16_t split, ScreenImage& image);

// The writing side, for the kit and test fixtures.
std::vector<uint8_t> packScreenStream(std::span<const uint8_t> cells);  // 2000 values
PackedScreen packScreenImage(const ScreenImage& image);
struct StoredScreen {
  std::string name;
  PackedScreen packed;
};
std::vector<uint8_t> writeScreenFile(std::span<const StoredScreen> screens);

// The screen SCREENNAME looked up in the screen file SCREENFILENAME + ".SCR",
// read into CACHE unless it holds that file unchanged; the failures shown in
// the message box. Nothing when it failed.
std::optional<PackedScreen> loadStoredScreen(Platform& p, ScreenFileCache& cache,
                                             std::string_view screenFileName,
                                             std::string_view screenName);

// "#GT": the stored screen copied onto the physical screen; stopChapter on failure.
void showStoredScreen(EngineContext& ctx, std::string_view argument);
// "#GA": the ANSI picture drawn as "type" shows it with the ANSI driver loaded.
void showAnsiFile(EngineContext& ctx, std::string_view argument);
// There is no DOS console here: this platform interprets ANSI sequences itself.
bool ansiDriverPresent(Platform& p);

}  // namespace lp
