// The event trace of the automation contract: one event a line, appended and
// flushed as it happens, so that nothing is lost when the program ends early.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace lp {

class Trace {
 public:
  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Opens FILE for appending; false when it cannot be opened.
  bool open(const std::string& path);
  bool enabled() const { return file_ != nullptr; }
  // Writes one line; TEXT is code page 437 and is written as UTF-8.
  void line(std::string_view text);
  // Whether the waits to go on from a page are traced too (--trace-pages).
  bool pageWaits() const { return pageWaits_; }
  void tracePageWaits(bool on) { pageWaits_ = on; }

 private:
  std::FILE* file_ = nullptr;
  bool pageWaits_ = false;
};

}  // namespace lp
