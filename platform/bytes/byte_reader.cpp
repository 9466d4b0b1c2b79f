// Little-endian fields and counted strings.
#include "platform/bytes/byte_reader.h"

#include <algorithm>

namespace lp {

// The multi-byte reads, the length in counted() and the loop in bytes() all come through this
// bounds check; nothing clears overrun_ afterwards, not even seek().
uint8_t ByteReader::u8() {
  if (pos_ >= data_.size()) {
    overrun_ = true;
    return 0;
  }
  return data_[pos_++];
}

uint16_t ByteReader::u16() {
  // Two statements fix the order of the reads, low byte first: 0x34, 0x12 gives 0x1234.
  const uint16_t lo = u8();
  const uint16_t hi = u8();
  return static_cast<uint16_t>(lo | (hi << 8));
}

uint32_t ByteReader::u32() {
  const uint32_t lo = u16();
  const uint32_t hi = u16();
  return lo | (hi << 16);
}

std::string ByteReader::counted(size_t maxLen) {
  const size_t len = std::min<size_t>(u8(), maxLen);
  // Characters past the end of the data read as zeros, like any other read.
  const size_t there = std::min(len, remaining());
  std::string s(len, '\0');
  if (there > 0) std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(pos_), there, s.begin());
  // The copy left pos_ alone, so this steps over the whole field, however short the text.
  skip(maxLen);
  return s;
}

std::vector<uint8_t> ByteReader::bytes(size_t n) {
  std::vector<uint8_t> out;
  // Capped by what is left, so a huge n reserves no more than the data can fill.
  out.reserve(std::min(n, remaining()));
  for (size_t i = 0; i < n; ++i) {
    const uint8_t c = u8();
    if (!ok()) break;
    out.push_back(c);
  }
  return out;
}

void ByteReader::skip(size_t n) {
  // Comparing with remaining() avoids a pos_ + n that could wrap around.
  if (n > remaining()) {
    overrun_ = true;
    pos_ = data_.size();
  } else {
    pos_ += n;
  }
}

void ByteReader::seek(size_t pos) {
  if (pos > data_.size()) {
    overrun_ = true;
    pos_ = data_.size();
  } else {
    pos_ = pos;
  }
}

void ByteWriter::u16(uint16_t v) {
  u8(static_cast<uint8_t>(v & 0xFF));
  u8(static_cast<uint8_t>(v >> 8));
}

void ByteWriter::u32(uint32_t v) {
  u16(static_cast<uint16_t>(v & 0xFFFF));
  u16(static_cast<uint16_t>(v >> 16));
}

void ByteWriter::counted(std::string_view text, size_t maxLen) {
  const size_t len = std::min(text.size(), maxLen);
  u8(static_cast<uint8_t>(len));
  // "AB" with maxLen 4 becomes 2, 'A', 'B', 0, 0.
  for (size_t i = 0; i < maxLen; ++i) u8(i < len ? static_cast<uint8_t>(text[i]) : 0);
}

}  // namespace lp
