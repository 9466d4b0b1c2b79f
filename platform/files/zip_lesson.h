// A lesson disk packed as a zip file, played without unpacking it: the
// zip's entries stand for the files of the lesson's folder (the current
// directory of a lesson played from a folder), read-only. The file layer
// (dos_files.h) looks names up in it as in a folder: parts matched without
// regard to case, "\" and "/" alike. An entry whose name leads out of the
// zip ("../X", "/X", "C:X") is left out, so that nothing can read it under
// any name; so is one that is both a file and a folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/dos_files.h"

namespace lp {

// No lesson disk comes near this; a larger zip is refused before it is read.
inline constexpr uint64_t kLargestLessonZipBytes = uint64_t{256} << 20;
// More entries than any disk holds: a zip claiming more is refused.
inline constexpr uint64_t kMostZipEntries = 65535;

// A program argument naming a zip file (by its extension, in any case).
bool namesZipFile(std::string_view arg);

class ZipLesson {
 public:
  struct Entry {
    bool directory = false;
    uint64_t size = 0;
    uint32_t dosDateTime = 0;   // as DirEntry keeps it
    uint64_t index = 0;         // the entry's place in the zip's directory, from 0
    uint64_t directoryPos = 0;  // where its record in that directory starts
  };

  ~ZipLesson();
  ZipLesson(const ZipLesson&) = delete;
  ZipLesson& operator=(const ZipLesson&) = delete;

  // Reads and checks the zip at PATH: its directory, and every entry's
  // bytes against their CRC, so that a damaged zip is told at once, not on
  // some later page. An encrypted entry, or one packed by a method other
  // than storing and deflating, is a zip it cannot play. Nothing, with the cause in words in ERROR
  // ("not a zip file, or damaged or cut short"), when it cannot be played.
  static std::unique_ptr<ZipLesson> open(const std::filesystem::path& path, std::string& error);
  // The same for a zip already in memory; MOUNT is the path its entries
  // appear under (the zip's own path, or any absolute path no host file is below).
  static std::unique_ptr<ZipLesson> fromBytes(std::vector<uint8_t> bytes,
                                              std::filesystem::path mount, std::string& error);

  // The absolute path the entries appear under: "MOUNT/SUB/NAME.CHP".
  const std::filesystem::path& mount() const { return mount_; }
  // The entry at INNER ("SUB/NAME.CHP" spelled exactly, "" for the top),
  // or nothing. Folders the zip only implies are there as folders.
  const Entry* find(const std::string& inner) const;
  // The names directly inside the folder INNER, in name order.
  std::vector<std::string> namesIn(const std::string& inner) const;
  // The bytes of the file at INNER: dosError 2 when there is none, 5 for a
  // folder, 100 for bytes that no longer unpack. A file larger than kLargestLessonFileBytes ends
  // the program as readWholeFile does; DOSNAME names it in messages.
  FileBytes read(const std::string& inner, std::string_view dosName) const;
  // How many entries were left out as leading out of the zip or clashing.
  size_t refusedEntries() const { return refused_; }

 private:
  struct Source;
  ZipLesson() = default;
  bool load(std::string& error);
  bool add(const std::string& name, Entry entry);
  // ENTRY's bytes, at most LIMIT + 1 of them; false when they do not unpack.
  bool unpack(const Entry& entry, uint64_t limit, std::vector<uint8_t>* into) const;

  std::unique_ptr<Source> source_;
  std::filesystem::path mount_;
  std::map<std::string, Entry> entries_;            // by inner path
  std::map<std::string, std::string> byUpperName_;  // inner path in upper case -> inner path
  size_t refused_ = 0;
};

}  // namespace lp
