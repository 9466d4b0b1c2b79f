// Fuzz target: the zip reader of lessons played from a zip, on any bytes:
// every entry found is looked up through the file layer and read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/dos_files.h"
#include "platform/files/zip_lesson.h"
#include "platform/termination.h"

namespace {

// A name a lesson could write as it is: printable ASCII, no wild cards or drive.
bool plainName(const std::string& name) {
  for (const char c : name) {
    if (c < ' ' || c > '~' || c == '*' || c == '?' || c == ':') return false;
  }
  return true;
}

void walk(const lp::DosFiles& files, const std::string& dosDir, int depth) {
  if (depth > 8) return;
  for (const lp::DirEntry& e : lp::findFiles(files, dosDir + "*.*")) {
    if (e.name == "." || e.name == ".." || !plainName(e.name)) continue;
    const std::string name = dosDir + e.name;
    // Whatever the zip holds, every name found is there under that name.
    if (!lp::dosFileExists(files, name)) __builtin_trap();
    if (e.directory) {
      walk(files, name + "\\", depth + 1);
      continue;
    }
    try {
      const lp::FileBytes read = lp::readWholeFile(files, name);
      if (read.dosError == 0 && read.bytes.size() != e.size) __builtin_trap();
    } catch (const lp::Termination&) {
      // A file too large to read ends the program, as from a disk.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::shared_ptr<const lp::ZipLesson> zip =
      lp::ZipLesson::fromBytes(std::vector<uint8_t>(data, data + size), "/fuzz/DISK.ZIP", error);
  if (!zip) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  lp::DosFiles files;
  files.archive = zip;
  walk(files, "", 0);
  // Nothing above the zip's top, and nothing is written to it.
  if (lp::dosFileExists(files, "..\\DISK.ZIP")) __builtin_trap();
  const uint8_t byte = 0;
  if (lp::writeWholeFile(files, "NEW.TXT", {&byte, 1}) == 0) __builtin_trap();
  return 0;
}
