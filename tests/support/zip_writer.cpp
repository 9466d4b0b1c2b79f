// Zip files for tests, written with minizip.
#include "tests/support/zip_writer.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace lp::test {

// Creates the zip afresh and writes the items into it one after another through minizip; an ASSERT
// that fails returns from this function alone, so the calling test goes on unless it checks for
// the failure.
void writeZip(const std::string& path, const std::vector<ZipItem>& items) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr) << path;
  for (const ZipItem& item : items) {
    zip_fileinfo info{};
    info.dosDate = 0x5A210000;  // 2025-01-01, so that the zip's bytes repeat
    const int method = item.stored ? 0 : Z_DEFLATED;
    ASSERT_EQ(zipOpenNewFileInZip64(zip, item.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    method, Z_DEFAULT_COMPRESSION, 0),
              ZIP_OK)
        << item.name;
    if (!item.bytes.empty()) {
      ASSERT_EQ(
          zipWriteInFileInZip(zip, item.bytes.data(), static_cast<unsigned>(item.bytes.size())),
          ZIP_OK);
    }
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  }
  // Closing writes the central directory, which zip readers use to find the entries.
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

}  // namespace lp::test
