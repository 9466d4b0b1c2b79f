// The file-name prompt and the directory picker behind it: a box asking for a
// file name, and, on Enter with an empty field, a scrollable list of the files
// matching a mask, sortable by name, extension, size or time, in a detailed
// or a short view, from which a file is chosen with Enter or the mouse.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

struct Platform;

enum class SortOrder { Dos, Name, Extension, Size, Time };

struct PickerSettings {
  bool escapeAllowed = true;
  bool detailedView = true;
  int columns = 5;  // name columns of the short view
  bool helpAllowed = true;
  bool viewToggleAllowed = true;
  bool zoomAllowed = true;
  bool sortingAllowed = true;
  SortOrder order = SortOrder::Dos;
  bool ascending = true;
  bool directoryChangeAllowed = true;
  bool returnDirectories = false;
  bool typedNameAllowed = true;
  int listRows = 8;
  int topRow = 5;
};

// One entry of the list, as a directory search gives it.
struct PickerEntry {
  std::string name;  // code page 437, "NAME" without the extension
  std::string ext;   // without its ".", empty when none
  uint32_t size = 0;
  uint32_t dosDateTime = 0;
  bool directory = false;
  bool readOnly = false;
  int sequence = 0;  // in reading order
};

enum class PickStatus { Chosen = 0, Escaped = 1, NoMemory = 2, NoFiles = 3, NoDirectory = 99 };

// The detailed view's line of an entry, between two blanks.
std::string detailedLine(const PickerEntry& e);
// The short view's text of an entry: the name padded to 12.
std::string shortName(const PickerEntry& e);
// Sorts by ORDER (reading order for Dos); ties keep no defined order.
void sortEntries(std::vector<PickerEntry>& entries, SortOrder order);

// The picker itself: NAME is the chosen file (with its directory) when the
// status is Chosen, empty otherwise.
PickStatus pickFile(Platform& p, PickerSettings& settings, std::string_view mask,
                    std::string& name);
// The picker sorted by name; the chosen name or an empty text.
std::string chooseFile(Platform& p, PickerSettings& settings, std::string_view mask);
// The prompt box for a file of KIND ("CONFIGURATION"): the name typed, or with
// OFFERDIRECTORY and an empty field the one chosen in the picker over MASK
// (directories listed and changed only with ALLOWDIRECTORYCHANGE); empty after Esc.
std::string askFileName(Platform& p, std::string_view kind, std::string_view mask,
                        bool offerDirectory, bool allowDirectoryChange);

}  // namespace lp
