// The kit's own file access: whole files in and out, "-" for standard input
// and output.
#include "tools/lnkit/kit_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace lp {

namespace {

// Reads with read() rather than stream iterators: a read error then sets the
// stream's state instead of escaping as an exception.
std::optional<std::vector<uint8_t>> readAll(std::istream& in) {
  std::vector<uint8_t> bytes;
  char chunk[65536];
  // A short last chunk makes read() fail while gcount() still counts its bytes; the second
  // condition keeps them. A 70000-byte file arrives as 65536 and then 4464 bytes.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    if (in.eof()) break;
  }
  // Reaching the end sets the fail bit as well as the end bit, so testing the stream itself would
  // refuse good input; the bad bit stands for a real error.
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Streams do not promise to set errno, so 0 gets a general text.
std::string reason(int code) {
  return code != 0 ? std::strerror(code) : "read error";
}

}  // namespace

std::optional<std::vector<uint8_t>> readKitInput(const std::string& path, std::string& error) {
  if (path == "-") {
    auto bytes = readAll(std::cin);
    if (!bytes) error = "cannot read standard input";
    return bytes;
  }
  std::error_code ec;
  // With EC passed, a failing lookup comes back as a value and does not throw.
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = "cannot read " + path + ": " + (ec ? ec.message() : "no such file");
    return std::nullopt;
  }
  // On some systems a folder opens as a stream and fails later with a vaguer reason.
  if (std::filesystem::is_directory(status)) {
    error = "cannot read " + path + ": a folder, not a file";
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = "cannot read " + path + ": not a regular file";
    return std::nullopt;
  }
  // Cleared so that the reason given below is not left over from an earlier call.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path + ": " + reason(errno);
    return std::nullopt;
  }
  auto bytes = readAll(in);
  if (!bytes) error = "cannot read " + path + ": " + reason(errno);
  return bytes;
}

bool writeKitOutput(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  const auto* data = reinterpret_cast<const char*>(bytes.data());
  const auto size = static_cast<std::streamsize>(bytes.size());
  if (path == "-") {
    std::cout.write(data, size);
    std::cout.flush();
    if (!std::cout) error = "cannot write standard output";
    return static_cast<bool>(std::cout);
  }
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "cannot write " + path + ": a folder, not a file";
    return false;
  }
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, size);
  // Buffered bytes may fail as late as here, so the stream is tested after closing; that one test
  // also covers a failed open or write.
  out.close();
  if (!out) error = "cannot write " + path + ": " + reason(errno);
  return static_cast<bool>(out);
}

}  // namespace lp
