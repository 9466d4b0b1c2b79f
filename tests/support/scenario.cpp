// The scenario harness: temporary folders, in-process runs of both players
// and the dump file read back into snapshots.
#include "tests/support/scenario.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "apps/lessonplay/lessonplay_main.h"
#include "apps/quizplay/quizplay_main.h"
#include "platform/headless/snapshot.h"

namespace lp::test {

namespace fs = std::filesystem;

namespace {

// Changes the current directory for the life of the object.
class CurrentDirectory {
 public:
  // The member initialiser saves the old folder before the body changes it, so the destructor
  // knows where to return. If the folder cannot be entered, the constructor throws and the old
  // directory stays current.
  explicit CurrentDirectory(const fs::path& dir) : saved_(fs::current_path()) {
    fs::current_path(dir);
  }
  ~CurrentDirectory() {
    // A throwing destructor would end the whole test binary, so a failed return is dropped.
    std::error_code ignored;
    fs::current_path(saved_, ignored);
  }
  // A copy would go back to the saved folder a second time, at its own end.
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  fs::path saved_;
};

// A missing file gives an empty vector, and a last line without a newline still counts.
std::vector<std::string> readLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TempDir::TempDir() {
  // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and the same
  // string then holds the folder's real name.
  std::string pattern = (fs::temp_directory_path() / "lp_scenario_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary folder";
  }
  dir_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

// The length comes from the view, not from a terminator, so text holding zero bytes is written
// whole.
void TempDir::write(const std::string& name, std::string_view text) const {
  write(name, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void TempDir::write(const std::string& name, std::span<const uint8_t> bytes) const {
  const fs::path target = dir_ / name;
  // An ofstream creates no folders, so a name such as quizzes/final.tst needs its parent made
  // first.
  fs::create_directories(target.parent_path());
  // Truncation lets a test replace a file with a shorter one, as when demo.qiz is cut to 100
  // bytes.
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << target;
}

std::string TempDir::read(const std::string& name) const {
  return readFile(dir_ / name);
}

std::string TempDir::path(const std::string& name) const {
  // Joining an empty name would add a trailing separator, so the folder is returned as it is.
  return name.empty() ? dir_.string() : (dir_ / name).string();
}

uint8_t Snapshot::ch(int col, int row) const {
  return TextScreen::inside(col, row) ? chars[static_cast<size_t>(TextScreen::cellIndex(col, row))]
                                      : 0;
}

uint8_t Snapshot::attr(int col, int row) const {
  return TextScreen::inside(col, row) ? attrs[static_cast<size_t>(TextScreen::cellIndex(col, row))]
                                      : 0;
}

std::string Snapshot::row(int r) const {
  return text(1, r, kScreenCols);
}

std::string Snapshot::text(int col, int row, int len) const {
  std::string out;
  // A start outside the screen gives an empty string; text(78, 5, 10) gives three characters, from
  // columns 78, 79 and 80.
  for (int c = col; c < col + len && TextScreen::inside(c, row); ++c) {
    out.push_back(static_cast<char>(ch(c, row)));
  }
  return out;
}

std::vector<Snapshot> parseSnapshots(std::string_view dump, std::string* error) {
  std::string why;
  std::vector<Snapshot> snapshots;
  // The lp:: prefix picks the platform's parser; without it the name would find this function
  // itself.
  for (const ScreenSnapshot& shot : lp::parseSnapshots(dump, &why)) {
    Snapshot snap;
    for (int i = 0; i < kScreenCells; ++i) {
      // Screen bytes alternate character and attribute: cell 5 takes its character from byte 10
      // and its attribute from byte 11.
      snap.chars[static_cast<size_t>(i)] = shot.screen.bytes[static_cast<size_t>(2 * i)];
      snap.attrs[static_cast<size_t>(i)] = shot.screen.bytes[static_cast<size_t>(2 * i + 1)];
    }
    snap.cursorCol = shot.cursor.col;
    snap.cursorRow = shot.cursor.row;
    snap.cursorOn = shot.cursor.visible;
    snapshots.push_back(snap);
  }
  // The caller's string is cleared on success, so an empty string means the dump was well formed.
  if (error != nullptr) *error = why.empty() ? "" : "dump " + why;
  return snapshots;
}

const Snapshot& RunResult::last() const {
  if (snapshots.empty()) {
    ADD_FAILURE() << "the run left no snapshot";
    // The result is a reference, so the blank snapshot is a member; either way it is valid just as
    // long as this RunResult.
    return blank_;
  }
  return snapshots.back();
}

bool RunResult::traceHas(std::string_view prefix) const {
  for (const std::string& line : trace) {
    // The match is anchored at the line's start but open at its end: "tone 200 2" also accepts
    // "tone 200 25". A line shorter than the prefix does not match.
    if (line.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

RunResult runProgram(Program which, const TempDir& dir, std::vector<std::string> programArgs,
                     std::string keys, std::vector<std::string> extraOptions) {
  const fs::path dumpPath = dir.dir() / "dump.txt";
  const fs::path tracePath = dir.dir() / "trace.txt";
  std::error_code ignored;
  // Without this, a run that wrote no dump would be judged by the snapshots of the previous run in
  // the same folder.
  fs::remove(dumpPath, ignored);
  fs::remove(tracePath, ignored);  // the trace appends: start each run afresh

  std::vector<std::string> args = {"--keys",          std::move(keys), "--dump",
                                   dumpPath.string(), "--trace",       tracePath.string()};
  // Extra options go before the program's own arguments, so a file name and its switches stay
  // last.
  args.insert(args.end(), extraOptions.begin(), extraOptions.end());
  args.insert(args.end(), programArgs.begin(), programArgs.end());

  RunResult result;
  {
    // The block restores the old directory before the results are read, also when the player
    // throws.
    CurrentDirectory inFolder(dir.dir());
    // GoogleTest allows one stderr capture at a time, so a test must not hold its own around this
    // call.
    testing::internal::CaptureStderr();
    result.exitCode =
        which == Program::Lessonplay ? lessonplayMain(args, "") : quizplayMain(args, "");
    result.errors = testing::internal::GetCapturedStderr();
  }
  std::string error;
  result.snapshots = parseSnapshots(readFile(dumpPath), &error);
  // A malformed dump fails the test without stopping it; the snapshots read before the error are
  // still returned.
  if (!error.empty()) ADD_FAILURE() << error;
  result.trace = readLines(tracePath);
  return result;
}

}  // namespace lp::test
