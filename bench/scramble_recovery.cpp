// How well scrambled chapters' offsets are found: windows of 1 to 50 lines
// from the demo's chapters and from generated script text, each scrambled
// with random offset pairs (and with our own pair, which must be kept), how
// many of those pairs our own pair reads as chapter text too, and the cost
// of the search on a 10 000-line chapter.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/scramble_recovery.h"
#include "tools/lnkit/chapter_writer.h"

namespace {

std::vector<std::string> demoLines() {
  std::vector<std::string> lines;
  for (const auto& entry : std::filesystem::directory_iterator(LP_DEMO_SOURCE_DIR)) {
    if (entry.path().extension() != ".chp") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::string_view line : lp::splitChapterLines(text)) lines.emplace_back(line);
  }
  return lines;
}

// Script lines of the kinds chapters hold: sentences, commands with
// arguments, page marks, labels, comments, "~" codes and buttons.
std::vector<std::string> generatedLines(std::mt19937& rng, size_t count) {
  static const char* kWords[] = {
      "the",     "lesson",   "page",  "learner", "screen", "answer", "question", "next",
      "chapter", "press",    "key",   "to",      "and",    "of",     "a",        "is",
      "this",    "continue", "shows", "your",    "menu",   "file",   "help",     "with",
      "you",     "can",      "then",  "word",    "colour", "right",  "wrong",    "try",
      "again",   "Welcome",  "When",  "The",     "Now",    "Enter",  "Esc",      "DOS"};
  static const char* kCommands[] = {"#C5,R3", "#W",     "#D0",       "#T,Lesson title",
                                    "#EL",    "#LC",    "#JJ,start", "#P FANFARE",
                                    "#NB",    "#R14,1", "#QQ,C",     "#D2"};
  std::uniform_int_distribution<size_t> word(0, std::size(kWords) - 1);
  std::uniform_int_distribution<size_t> command(0, std::size(kCommands) - 1);
  std::uniform_int_distribution<int> kind(0, 19);
  std::uniform_int_distribution<int> length(3, 12);
  std::vector<std::string> lines;
  while (lines.size() < count) {
    const int k = kind(rng);
    if (k < 5) {
      lines.emplace_back(kCommands[command(rng)]);
    } else if (k == 5) {
      lines.emplace_back("%");
    } else if (k == 6) {
      lines.emplace_back("@Jstart");
    } else if (k == 7) {
      lines.emplace_back("; a note for the author");
    } else {
      std::string line;
      const int n = length(rng);
      for (int i = 0; i < n; ++i) {
        if (i > 0) line += ' ';
        if (k == 8 && i == 1) line += "~1";
        if (k == 9 && i == 2) line += '|';
        line += kWords[word(rng)];
        if (k == 9 && i == 2) line += '|';
        if (k == 8 && i == 1) line += "~0";
      }
      line += k % 3 == 0 ? "." : ",";
      lines.push_back(line);
    }
  }
  return lines;
}

std::string join(const std::vector<std::string>& lines, size_t from, size_t count) {
  std::string text;
  for (size_t i = from; i < from + count; ++i) text += lines[i] + "\r\n";
  return text;
}

// Windows of LINECOUNT lines scrambled with our own pair: how many keep it.
int keptOwnPair(const std::vector<std::string>& source, size_t lineCount, std::mt19937& rng) {
  std::uniform_int_distribution<size_t> start(0, source.size() - lineCount);
  int kept = 0;
  for (int i = 0; i < 500; ++i) {
    std::string error;
    const auto bytes =
        lp::scrambleChapter(join(source, start(rng), lineCount), lp::ScrambleForm::Newer, error);
    if (bytes && !lp::recoverScrambleOffsets(*bytes).recovered) ++kept;
  }
  return kept;
}

struct Tally {
  int recovered = 0;
  int tried = 0;   // pairs our own pair cannot read: the search decides
  int kept = 0;    // pairs whose text our own pair reads as chapter text too
  int strays = 0;  // of those, how many were not given our own pair
};

// 500 pairs for windows of LINECOUNT lines from SOURCE; pairs that cannot
// scramble the window (a character would become a line break or the
// end-of-file byte, which no tool could have written) are drawn again. A
// pair whose file our own pair descrambles into chapter text cannot be told
// from a file of ours, and keeps our pair by rule: it is counted apart.
Tally tallyWindows(const std::vector<std::string>& source, size_t lineCount, std::mt19937& rng) {
  std::uniform_int_distribution<size_t> start(0, source.size() - lineCount);
  std::uniform_int_distribution<int> offset(0, 255);
  Tally t;
  while (t.tried + t.kept < 500) {
    const std::string text = join(source, start(rng), lineCount);
    const lp::ScrambleOffsets pair{static_cast<uint8_t>(offset(rng)),
                                   static_cast<uint8_t>(offset(rng))};
    std::string error;
    const auto bytes = lp::scrambleChapter(text, lp::ScrambleForm::Newer, error, 1, pair);
    if (!bytes) continue;
    const lp::ScrambleOffsets found = lp::recoverScrambleOffsets(*bytes).offsets;
    if (!lp::firstStrayByte(*bytes, lp::kDefaultScrambleOffsets)) {
      ++t.kept;
      if (found != lp::kDefaultScrambleOffsets) ++t.strays;
      continue;
    }
    ++t.tried;
    if (found == pair) ++t.recovered;
  }
  return t;
}

}  // namespace

int main() {
  // LP_SEED draws another set of windows and pairs.
  const char* seed = std::getenv("LP_SEED");
  std::mt19937 rng(seed ? static_cast<unsigned>(std::atoi(seed)) : 20261224u);
  const std::vector<std::string> demo = demoLines();
  const std::vector<std::string> generated = generatedLines(rng, 20000);
  std::printf(
      "scramble_recovery: of 500 random pairs a row, those our own pair cannot read (found\n"
      "exactly, of them) and those it reads as chapter text too (kept by rule)\n");
  std::printf("%-6s %-12s %-6s %-12s %-6s %s\n", "lines", "demo", "kept", "generated", "kept",
              "our own pair kept (demo, generated, of 500)");
  bool goalMet = true;
  for (const size_t lines : {1, 2, 3, 6, 10, 50}) {
    const Tally d = tallyWindows(demo, lines, rng);
    const Tally g = tallyWindows(generated, lines, rng);
    const int keptDemo = keptOwnPair(demo, lines, rng);
    const int keptGenerated = keptOwnPair(generated, lines, rng);
    std::printf("%-6zu %3d of %-5d %-6d %3d of %-5d %-6d %d, %d\n", lines, d.recovered, d.tried,
                d.kept, g.recovered, g.tried, g.kept, keptDemo, keptGenerated);
    if (lines >= 6 && (d.recovered != d.tried || g.recovered != g.tried)) goalMet = false;
    if (keptDemo != 500 || keptGenerated != 500 || d.strays != 0 || g.strays != 0) goalMet = false;
  }

  // The search on a 10 000-line chapter, best of 20.
  const std::string big = join(generated, 0, 10000);
  std::string error;
  const auto bytes = lp::scrambleChapter(big, lp::ScrambleForm::Newer, error, 1, {200, 129});
  if (!bytes) {
    std::printf("cannot scramble the 10 000-line chapter: %s\n", error.c_str());
    return 1;
  }
  double best = 1e9;
  for (int i = 0; i < 20; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    const lp::RecoveredOffsets found = lp::recoverScrambleOffsets(*bytes);
    const auto t1 = std::chrono::steady_clock::now();
    if (found.offsets != lp::ScrambleOffsets{200, 129}) goalMet = false;
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::printf("10 000 lines (%zu bytes): search %.2f ms (best of 20)\n", bytes->size(), best);
  if (best >= 5.0) goalMet = false;
  std::printf("goal (every pair our own cannot read from 6 lines, under 5 ms): %s\n",
              goalMet ? "met" : "missed");
  return 0;
}
