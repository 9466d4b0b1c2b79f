// Page files: the help file (.hlp) and the hypertext file (.hyp), an index of
// titled pages packed with a four-bit character code; the help viewer and the
// look-up of a hypertext button's page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/dos_files.h"

namespace lp {

struct EngineContext;

inline constexpr size_t kPageHeaderBytes = 27;
inline constexpr size_t kPageIndexEntryBytes = 39;
inline constexpr size_t kPageTitleChars = 30;
inline constexpr size_t kMaxPages = 1500;
inline constexpr size_t kMaxPackedPageBytes = 2000;
inline constexpr size_t kMaxPageLines = 19;
inline constexpr size_t kMaxPageWidth = 78;
inline constexpr size_t kPageLineChars = 81;
inline constexpr size_t kPageCodeTableChars = 15;
inline constexpr uint8_t kPageLineEnd = 0xEA;
// The code 15: the next two codes form one byte that stands for itself.
inline constexpr uint8_t kPageEscapeCode = 15;

enum class PageFileKind { Help, Hypertext };

using PageCodeTable = std::array<uint8_t, kPageCodeTableChars>;

struct PageIndexEntry {
  std::string title;  // up to kPageTitleChars
  uint32_t pageOffset = 0;
  uint16_t pageSize = 0;  // packed bytes
  uint8_t lineCount = 0;
  uint8_t width = 0;
};

struct PageFile {
  PageCodeTable codeTable{};
  uint8_t textColour = 15;
  uint8_t backColour = 1;
  std::vector<PageIndexEntry> index;
};

enum class PageFileStatus {
  Ok,
  OldFormat,    // "... is in the wrong format. Please convert."
  NotPageFile,  // "... is not a Help file." / "... is not a HyperText file."
  Damaged,      // counts, offsets or sizes past the end of the file or above the maxima
};

// A page file's bytes and what readPageFile found in them.
struct ReadPageFile {
  std::vector<uint8_t> bytes;
  PageFileStatus status = PageFileStatus::NotPageFile;
  PageFile file;
};

// A help or hypertext file as last read, with its index: each opening looks
// its pages up here, and the file is read again only when its stamp changed.
// Shared, so that a viewer still showing one version keeps it when a page's
// command reads a newer one.
struct PageFileCache {
  std::string fileName;  // empty: nothing read yet
  FileStamp stamp;
  std::shared_ptr<const ReadPageFile> read;
};

// The header and index of a page file; offsets and sizes are checked against the data.
PageFileStatus readPageFile(std::span<const uint8_t> file, PageFileKind kind, PageFile& out);
// The packed bytes of one page, bounded by the file.
std::span<const uint8_t> packedPage(std::span<const uint8_t> file, const PageIndexEntry& entry);
// The lines of a packed page: at most kMaxPageLines of at most kPageLineChars;
// characters after the last line end are dropped.
std::vector<std::string> unpackPage(std::span<const uint8_t> packed, const PageCodeTable& table);
// The index of the page titled WORD (compared in capitals, the last equal one wins), or -1.
int findPageTitle(const PageFile& file, std::string_view word);

// The media string of a page's LINE ("#PNAME" of " #PNAME"), or nothing
// when the line is text.
std::optional<std::string_view> pageMediaString(std::string_view line);

// A page of command lines (a line whose second character is "#") runs them
// through the media command; any other page is shown in a framed box until a
// key or mouse button.
void showTextPage(EngineContext& ctx, std::span<const std::string> lines, int lineCount, int width,
                  uint8_t textColour, uint8_t backColour);

// The Help item of the navigation bar: the topics of HELPFILENAME + ".hlp" in
// a pick list, each chosen page shown, until Esc.
void showHelpFile(EngineContext& ctx, std::string_view helpFileName);
// A hypertext button chosen: the page of WORD in HYPERTEXTFILENAME + ".hyp".
void lookUpHypertext(EngineContext& ctx, std::string_view hypertextFileName, std::string_view word);

// The writing side, for the kit and test fixtures.
struct PageSource {
  std::string title;
  std::vector<std::string> lines;  // as packed, each ended by the line-end character
  uint8_t lineCount = 0;           // as the index gives it
  uint8_t width = 0;
};
std::vector<uint8_t> packPage(std::span<const std::string> lines, const PageCodeTable& table);
// The fifteen most frequent characters of the pages, most frequent first.
PageCodeTable chooseCodeTable(std::span<const PageSource> pages);
std::vector<uint8_t> writePageFile(std::span<const PageSource> pages, const PageCodeTable& table,
                                   uint8_t textColour, uint8_t backColour);

}  // namespace lp
