// Label searches and Back through the chapter's index land exactly where
// reading the file again from its first line lands, whatever the index held
// before: each search is checked against that reading, done here by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/chapter_reader.h"
#include "engine/chapter_scramble.h"
#include "engine/jumps/markers.h"
#include "features/questions/questions.h"
#include "tests/engine/engine_fixture.h"
#include "tools/lnkit/chapter_writer.h"

namespace lp::test {
namespace {

// The reader's state after a search.
struct Landing {
  size_t position = 0;
  std::string line;
  bool endOfChapter = false;
  bool stopChapter = false;
  int16_t pageCount = 0;
  bool operator==(const Landing&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Landing& l) {
  return os << "at " << l.position << " line '" << l.line << "' end " << l.endOfChapter << " stop "
            << l.stopChapter << " page " << l.pageCount;
}

struct ReadLine {
  std::string text;
  size_t after = 0;
  bool atEnd = false;
};

// Every line as a reading from the file's start hands it out.
std::vector<ReadLine> readFromStart(const std::vector<uint8_t>& bytes, bool scrambled) {
  std::vector<ReadLine> out;
  ChapterLines lines(bytes);
  while (!lines.atEnd()) {
    ReadLine l;
    lines.readLine(l.text);
    if (scrambled) descrambleLine(l.text, kDefaultScrambleOffsets);
    l.after = lines.position();
    l.atEnd = lines.atEnd();
    out.push_back(l);
  }
  return out;
}

struct IndexedChapter : EngineFixture {
  std::vector<ReadLine> lines;

  IndexedChapter(const std::vector<uint8_t>& bytes, bool scrambled) {
    state.chapter.bytes = bytes;
    state.chapter.lines = ChapterLines(state.chapter.bytes);
    state.chapter.loaded = true;
    state.scrambledChapter = scrambled;
    openChapterText(ctx);
    lines = readFromStart(bytes, scrambled);
  }

  Landing now() const {
    return {state.chapter.lines.position(), state.currentLine, state.endOfChapter,
            state.stopChapter, state.pageCount};
  }

  // Where a search from the first line lands.
  Landing expectedMarker(const std::string& marker) const {
    Landing l = now();
    l.stopChapter = false;
    l.endOfChapter = false;
    for (const ReadLine& line : lines) {
      l = {line.after, line.text, line.atEnd, line.atEnd, l.pageCount};
      if (line.text == marker) return l;
    }
    l.stopChapter = true;  // missing: the reader at the end
    return l;
  }

  // Where counting "%" lines from the first script line lands for Back from page PAGE.
  Landing expectedBack(int16_t page) const {
    const size_t first = state.scrambledChapter ? 1 : 0;
    Landing l{first == 0 ? 0 : lines[0].after, first == 0 ? state.currentLine : lines[0].text,
              first == 0 ? false : lines[0].atEnd, false, 0};
    if (page <= 1) return l;
    int16_t found = 0;
    for (size_t i = first; i < lines.size(); ++i) {
      l = {lines[i].after, lines[i].text, lines[i].atEnd, false, 0};
      if (lines[i].text == "%" && ++found == page - 1) {
        l.pageCount = found;
        return l;
      }
    }
    l.stopChapter = true;
    l.pageCount = page;
    return l;
  }

  void checkMarker(const std::string& marker) {
    const Landing want = expectedMarker(marker);
    fe.key(13);  // for the message of a missing marker
    findMarker(ctx, marker, false);
    EXPECT_EQ(now(), want) << marker;
  }

  void checkBack(int16_t page) {
    state.pageCount = page;
    const Landing want = expectedBack(page);
    rewindToPreviousPage(ctx);
    EXPECT_EQ(now(), want) << "back from page " << page;
  }
};

std::vector<uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

// A label twice, a label cut at 150 characters, pages, LF and CR LF line
// ends, a label on the last line.
const std::string kChapter =
    "@Jtop\r\nA\r\n%\r\n@Jtwice\r\nfirst\r\n%\n@Pmark\nB\r\n@Jtwice\r\nsecond\r\n%\r\n@J" +
    std::string(148, 'L') + "cut\r\nC\r\n%\r\n@Jlast";

const std::vector<std::string> kMarkers = {"@Jtwice",
                                           "@Jlast",
                                           "@Jtop",
                                           "@Pmark",
                                           "@Jnone",
                                           "@J" + std::string(148, 'L'),
                                           "@J" + std::string(148, 'L') + "c",
                                           "C",
                                           "%"};

struct TestChapter {
  const char* what;
  std::vector<uint8_t> bytes;
  bool scrambled;
};

// kChapter as it is and scrambled.
std::vector<TestChapter> plainAndScrambled() {
  std::string error;
  const auto scrambled = scrambleChapter(kChapter, ScrambleForm::Newer, error);
  EXPECT_TRUE(scrambled) << error;
  return {{"plain", bytesOf(kChapter), false},
          {"scrambled", scrambled.value_or(std::vector<uint8_t>{}), true}};
}

TEST(ChapterIndex, SearchesInAnyOrderLandWhereReadingFromTheStartLands) {
  std::vector<TestChapter> chapters = plainAndScrambled();
  chapters.push_back(
      {"end-of-file byte before the last label", bytesOf("@Ja\r\n%\r\n@Jb\x1A@Jc\r\n"), false});
  chapters.push_back({"no lines", {}, false});
  for (const auto& c : chapters) {
    SCOPED_TRACE(c.what);
    // Forwards, backwards, and after the run loop has read part of the file.
    for (int order = 0; order < 3; ++order) {
      IndexedChapter ch(c.bytes, c.scrambled);
      if (order == 2) {
        for (int i = 0; i < 6; ++i) readChapterLine(ch.ctx);
      }
      for (size_t i = 0; i < kMarkers.size(); ++i) {
        ch.checkMarker(kMarkers[order == 1 ? kMarkers.size() - 1 - i : i]);
        ch.checkBack(static_cast<int16_t>(i % 4 + 1));
      }
    }
  }
}

// The "#QM" markers are searched for from the reader's place on: the next
// of two equal labels, none before the reader, the reader at the end when missing.
TEST(ChapterIndex, QuestionMarkersFoundOnwardsLandWhereReadingOnLands) {
  for (const TestChapter& c : plainAndScrambled()) {
    SCOPED_TRACE(c.what);
    const size_t lineCount = readFromStart(c.bytes, c.scrambled).size();
    // The index filled only as far as the reader, and filled to the end first.
    for (const bool indexedFirst : {false, true}) {
      for (size_t read = 0; read <= lineCount; ++read) {
        for (const std::string marker : {"@Jtwice", "@Jtop", "@Pmark", "@Jlast", "@Jnone"}) {
          IndexedChapter ch(c.bytes, c.scrambled);
          if (indexedFirst) {
            ch.checkMarker("@Jnone");
            restartChapterFile(ch.ctx);
            ch.state.stopChapter = false;
            ch.state.endOfChapter = false;
          }
          const size_t stand = read == 0 ? 0 : ch.lines[read - 1].after;
          while (ch.state.chapter.lines.position() < stand) readChapterLine(ch.ctx);
          Landing want = ch.now();
          bool found = false;
          for (const ReadLine& line : ch.lines) {
            if (line.after <= want.position) continue;
            want.position = line.after;
            want.line = line.text;
            want.endOfChapter = want.endOfChapter || line.atEnd;
            if ((found = line.text == marker)) break;
          }
          want.stopChapter = !found;
          ch.fe.key(13);  // for the message of a missing marker
          EXPECT_EQ(findQuestionMarker(ch.ctx, marker), found);
          EXPECT_EQ(ch.now(), want) << marker << " after " << read << " lines";
        }
      }
    }
  }
}

TEST(ChapterIndex, BackFromEachPageLandsOnThePageBefore) {
  for (int16_t first = 1; first <= 6; ++first) {
    IndexedChapter ch(bytesOf(kChapter), false);
    for (int16_t page = first; page >= 0; --page) ch.checkBack(page);
    for (int16_t page = 0; page <= 6; ++page) ch.checkBack(page);
  }
}

}  // namespace
}  // namespace lp::test
