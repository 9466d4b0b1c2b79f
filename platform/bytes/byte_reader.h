// Little-endian fields and counted strings of the binary lesson formats. Every
// read is bounded by the data actually there: reading past the end yields
// zeros and marks the reader as overrun.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lp {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

  uint8_t u8();
  uint16_t u16();
  uint32_t u32();
  int16_t i16() { return static_cast<int16_t>(u16()); }
  // A counted string field of maxLen + 1 bytes: a length byte and maxLen
  // characters; the length is cut to maxLen.
  std::string counted(size_t maxLen);
  std::vector<uint8_t> bytes(size_t n);
  void skip(size_t n);
  void seek(size_t pos);

  size_t pos() const { return pos_; }
  size_t size() const { return data_.size(); }
  size_t remaining() const { return pos_ < data_.size() ? data_.size() - pos_ : 0; }
  // False once any read went past the end of the data.
  bool ok() const { return !overrun_; }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool overrun_ = false;
};

class ByteWriter {
 public:
  void u8(uint8_t v) { out_.push_back(v); }
  void u16(uint16_t v);
  void u32(uint32_t v);
  // Writes a length byte and exactly maxLen characters (the text cut to
  // maxLen, the rest filled with zeros).
  void counted(std::string_view text, size_t maxLen);
  void bytes(std::span<const uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
  void text(std::string_view t) { out_.insert(out_.end(), t.begin(), t.end()); }

  const std::vector<uint8_t>& data() const { return out_; }
  std::vector<uint8_t> take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

}  // namespace lp
