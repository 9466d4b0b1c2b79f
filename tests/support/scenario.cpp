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
#include "platform/text/cp437.h"

namespace lp::test {

namespace fs = std::filesystem;

namespace {

// Changes the current directory for the life of the object.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const fs::path& dir) : saved_(fs::current_path()) {
    fs::current_path(dir);
  }
  ~CurrentDirectory() {
    std::error_code ignored;
    fs::current_path(saved_, ignored);
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  fs::path saved_;
};

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // the dump writes upper case only
}

// One screen line of 80 characters back into code page 437 codes.
bool parseScreenLine(std::string_view line, uint8_t* codes) {
  size_t pos = 0;
  for (int col = 0; col < kScreenCols; ++col) {
    if (pos >= line.size()) return false;
    const char32_t ch = decodeUtf8(line, pos);
    if (ch == U'\u2400') {
      codes[col] = 0;
      continue;
    }
    std::optional<uint8_t> code = unicodeToCp437(ch);
    if (!code) return false;
    codes[col] = *code;
  }
  return pos == line.size();
}

bool parseAttributeLine(std::string_view line, uint8_t* attrs) {
  if (line.size() != 2 * kScreenCols) return false;
  for (int col = 0; col < kScreenCols; ++col) {
    const int hi = hexDigit(line[static_cast<size_t>(2 * col)]);
    const int lo = hexDigit(line[static_cast<size_t>(2 * col + 1)]);
    if (hi < 0 || lo < 0) return false;
    attrs[col] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return true;
}

bool parseCursorLine(std::string_view line, Snapshot& snap) {
  std::istringstream in{std::string(line)};
  std::string word, state, rest;
  if (!(in >> word >> snap.cursorCol >> snap.cursorRow >> state) || word != "cursor") return false;
  if (in >> rest) return false;
  if (state != "on" && state != "off") return false;
  snap.cursorOn = state == "on";
  return true;
}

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

void TempDir::write(const std::string& name, std::string_view text) const {
  write(name, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void TempDir::write(const std::string& name, std::span<const uint8_t> bytes) const {
  const fs::path target = dir_ / name;
  fs::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << target;
}

std::string TempDir::read(const std::string& name) const {
  return readFile(dir_ / name);
}

std::string TempDir::path(const std::string& name) const {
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
  for (int c = col; c < col + len && TextScreen::inside(c, row); ++c) {
    out.push_back(static_cast<char>(ch(c, row)));
  }
  return out;
}

std::vector<Snapshot> parseSnapshots(std::string_view dump, std::string* error) {
  std::vector<Snapshot> snapshots;
  const std::vector<std::string_view> lines = splitLines(dump);
  auto fail = [&](size_t lineIndex, std::string_view what) {
    if (error != nullptr) {
      *error = "dump line " + std::to_string(lineIndex + 1) + ": " + std::string(what);
    }
    return snapshots;
  };
  size_t i = 0;
  while (i < lines.size()) {
    Snapshot snap;
    if (lines[i] != "screen") return fail(i, "\"screen\" expected");
    ++i;
    for (int r = 0; r < kScreenRows; ++r, ++i) {
      if (i >= lines.size() ||
          !parseScreenLine(lines[i], &snap.chars[static_cast<size_t>(r * kScreenCols)])) {
        return fail(i, "a screen line of 80 characters expected");
      }
    }
    if (i >= lines.size() || lines[i] != "attributes") return fail(i, "\"attributes\" expected");
    ++i;
    for (int r = 0; r < kScreenRows; ++r, ++i) {
      if (i >= lines.size() ||
          !parseAttributeLine(lines[i], &snap.attrs[static_cast<size_t>(r * kScreenCols)])) {
        return fail(i, "an attribute line of 160 upper-case hex digits expected");
      }
    }
    if (i >= lines.size() || !parseCursorLine(lines[i], snap)) {
      return fail(i, "\"cursor COL ROW on|off\" expected");
    }
    ++i;
    if (i >= lines.size() || lines[i] != "end") return fail(i, "\"end\" expected");
    ++i;
    snapshots.push_back(snap);
  }
  if (error != nullptr) error->clear();
  return snapshots;
}

const Snapshot& RunResult::last() const {
  if (snapshots.empty()) {
    ADD_FAILURE() << "the run left no snapshot";
    return blank_;
  }
  return snapshots.back();
}

bool RunResult::traceHas(std::string_view prefix) const {
  for (const std::string& line : trace) {
    if (line.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

RunResult runProgram(Program which, const TempDir& dir, std::vector<std::string> programArgs,
                     std::string keys, std::vector<std::string> extraOptions) {
  const fs::path dumpPath = dir.dir() / "dump.txt";
  const fs::path tracePath = dir.dir() / "trace.txt";
  std::error_code ignored;
  fs::remove(dumpPath, ignored);
  fs::remove(tracePath, ignored);  // the trace appends: start each run afresh

  std::vector<std::string> args = {"--keys",          std::move(keys), "--dump",
                                   dumpPath.string(), "--trace",       tracePath.string()};
  args.insert(args.end(), extraOptions.begin(), extraOptions.end());
  args.insert(args.end(), programArgs.begin(), programArgs.end());

  RunResult result;
  {
    CurrentDirectory inFolder(dir.dir());
    testing::internal::CaptureStderr();
    result.exitCode =
        which == Program::Lessonplay ? lessonplayMain(args, "") : quizplayMain(args, "");
    result.errors = testing::internal::GetCapturedStderr();
  }
  std::string error;
  result.snapshots = parseSnapshots(readFile(dumpPath), &error);
  if (!error.empty()) ADD_FAILURE() << error;
  result.trace = readLines(tracePath);
  return result;
}

}  // namespace lp::test
