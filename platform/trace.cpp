// The event trace.
#include "platform/trace.h"

#include "platform/text/cp437.h"

namespace lp {

// Appends lines to a file this object owns; with none open, they are dropped.
Trace::~Trace() {
  if (file_ != nullptr) std::fclose(file_);
}

bool Trace::open(const std::string& path) {
  // Reopening closes the earlier file first, so a failed open leaves tracing off.
  if (file_ != nullptr) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "ab");
  return file_ != nullptr;
}

void Trace::line(std::string_view text) {
  if (file_ == nullptr) return;
  std::string out = cp437ToUtf8(text);
  out.push_back('\n');
  std::fwrite(out.data(), 1, out.size(), file_);
  std::fflush(file_);
}

}  // namespace lp
