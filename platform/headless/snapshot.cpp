// Screen snapshots for the dump file.
#include "platform/headless/snapshot.h"

#include "platform/text/cp437.h"

namespace lp {

std::string formatSnapshot(const TextScreen& screen, const Cursor& cursor) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(8000);
  out += "screen\n";
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const uint8_t code = screen.ch(col, row);
      // Code 0 has no graphic form; U+2400 keeps every line 80 characters wide.
      appendUtf8(out, code == 0 ? U'\u2400' : cp437ToUnicode(code));
    }
    out += '\n';
  }
  out += "attributes\n";
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      const uint8_t attr = screen.attr(col, row);
      out += kHex[attr >> 4];
      out += kHex[attr & 0x0F];
    }
    out += '\n';
  }
  out += "cursor " + std::to_string(cursor.col) + " " + std::to_string(cursor.row) +
         (cursor.visible ? " on\n" : " off\n");
  out += "end\n";
  return out;
}

}  // namespace lp
