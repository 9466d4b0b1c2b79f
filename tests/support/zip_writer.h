// Zip files for tests, written with minizip: the names stored exactly as
// given ("../X", "\\" separators and all), so that a test can make the zips
// a careless or hostile packer makes.
#pragma once

#include <string>
#include <vector>

namespace lp::test {

struct ZipItem {
  std::string name;   // as stored; a name ending in "/" is a folder entry
  std::string bytes;  // deflated unless STORED
  bool stored = false;
};

// Writes the zip at PATH with ITEMS in order; a test failure when it cannot.
void writeZip(const std::string& path, const std::vector<ZipItem>& items);

}  // namespace lp::test
