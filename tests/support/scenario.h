// Whole-program tests: a lesson or quiz in a temporary folder, played
// in-process headless through an input script, with the snapshots and the
// trace read back for assertions.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/text_screen.h"

namespace lp::test {

// A fresh temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Writes NAME (which may hold sub-folders) inside the folder.
  void write(const std::string& name, std::string_view text) const;
  void write(const std::string& name, std::span<const uint8_t> bytes) const;
  // The file's contents, or empty when it does not exist.
  std::string read(const std::string& name) const;
  std::string path(const std::string& name = "") const;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// One screen of the dump file, characters mapped back to code page 437.
struct Snapshot {
  std::array<uint8_t, kScreenCells> chars{};
  std::array<uint8_t, kScreenCells> attrs{};
  int cursorCol = 1;
  int cursorRow = 1;
  bool cursorOn = false;

  // Columns 1..80, rows 1..25; 0 outside the screen.
  uint8_t ch(int col, int row) const;
  uint8_t attr(int col, int row) const;
  // The row's 80 characters as code page 437 text.
  std::string row(int r) const;
  // LEN characters from COL on ROW (cut at the row's end).
  std::string text(int col, int row, int len) const;
};

// The snapshots of a dump file in order; ERROR (when given) says what is
// malformed, and the snapshots before it are returned.
std::vector<Snapshot> parseSnapshots(std::string_view dump, std::string* error = nullptr);

struct RunResult {
  int exitCode = 0;
  std::vector<Snapshot> snapshots;
  std::vector<std::string> trace;  // UTF-8, one event a line
  std::string errors;              // what the program wrote on standard error

  // The last snapshot (a test failure, and a blank one, when there is none).
  const Snapshot& last() const;
  bool traceHas(std::string_view prefix) const;

 private:
  Snapshot blank_;
};

enum class Program { Lessonplay, Quizplay };

// Runs WHICH in DIR (the current directory meanwhile) with
// --keys KEYS --dump DIR/dump.txt --trace DIR/trace.txt, EXTRAOPTIONS, then PROGRAMARGS.
RunResult runProgram(Program which, const TempDir& dir, std::vector<std::string> programArgs,
                     std::string keys, std::vector<std::string> extraOptions = {});

}  // namespace lp::test
