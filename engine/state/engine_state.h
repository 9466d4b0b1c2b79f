// EngineState: the state of the running lesson, one record for the whole
// program run, shared by every script handler.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chapter_index.h"
#include "engine/chapter_lines.h"
#include "engine/chapter_scramble.h"
#include "engine/hypertext/hypertext.h"
#include "engine/screens/screen_file.h"

namespace lp {

// Counted strings of the lesson formats hold at most a fixed number of
// characters; a longer value is cut when stored.
inline void storeCut(std::string& field, std::string_view value, size_t maxChars) {
  field.assign(value.substr(0, maxChars));
}

inline constexpr size_t kLineChars = 150;
inline constexpr size_t kQuestionNameChars = 50;
inline constexpr size_t kAnswerLineChars = 78;
inline constexpr size_t kFileNameChars = 80;
inline constexpr size_t kTitleChars = 150;
inline constexpr size_t kTextVariableChars = 40;
inline constexpr size_t kTextVariableCount = 10;
inline constexpr size_t kHyperButtonChars = 30;
inline constexpr size_t kMaxHyperButtons = 50;
inline constexpr size_t kReturnMarkerChars = 255;
inline constexpr size_t kFollowOnFileChars = 30;
inline constexpr size_t kSubroutineFileChars = 255;
inline constexpr size_t kBackMarkerChars = 60;
inline constexpr size_t kJumpBackEntries = 10;
inline constexpr size_t kJumpBackChars = 50;
inline constexpr size_t kDosCommandChars = 80;
inline constexpr size_t kToolBarKeysChars = 20;
inline constexpr size_t kMenuCommandChars = 80;

struct HyperButton {
  int16_t col = 0;
  int16_t row = 0;
  std::string text;  // up to kHyperButtonChars
};

// The chapter file being run: its bytes, read whole when it is opened, the
// line reader over them and the index of its markers. At most one is open at
// a time.
// Not copyable: the line reader points into the bytes.
struct OpenChapter {
  OpenChapter() = default;
  OpenChapter(const OpenChapter&) = delete;
  OpenChapter& operator=(const OpenChapter&) = delete;
  OpenChapter(OpenChapter&&) = default;
  OpenChapter& operator=(OpenChapter&&) = default;

  std::vector<uint8_t> bytes;
  ChapterLines lines;
  ChapterIndex index;
  bool loaded = false;  // the bytes of chapterFileName are here
  bool open = false;    // the text reader is open on them
  // Decided once when the file is opened, kept for every restart and Back.
  ScrambleOffsets offsets;
};

struct EngineState {
  // Script and file state.
  std::string currentLine;  // up to kLineChars
  bool stopChapter = false;
  bool endOfChapter = false;
  std::string chapterFileName;  // up to kFileNameChars; ".bin" or ".chp" once found
  std::string helpFileName;
  std::string hypertextFileName;
  PageFileCache helpFile;       // the help file's bytes and index, once read
  PageFileCache hypertextFile;  // the same for the hypertext file
  std::string screenFileName;
  ScreenFileCache screenFile;  // the screen file's bytes and directory, once read
  bool scrambledChapter = false;
  int16_t pageCount = 0;
  bool chainPending = false;
  bool chainFailed = false;
  bool menuLoaded = false;
  std::string menuCommand;  // up to kMenuCommandChars
  bool menuCommandPending = false;
  bool filesBesideConfig = false;
  // Offsets given on the command line; without them a scrambled chapter's
  // offsets are found from the file.
  std::optional<ScrambleOffsets> givenScrambleOffsets;
  // --start CHAPTER[:PAGE], for authors: the chapter played first instead of
  // the configuration's, and the page of it to begin at (0 or 1: its start).
  std::string startChapter;
  int16_t startPage = 0;
  OpenChapter chapter;

  // Screen and text state.
  uint8_t cursorCol = 1;
  uint8_t cursorRow = 1;
  // The column after the last character the last text line wrote: what
  // lnkit check measures a line by.
  int textEndCol = 1;
  uint8_t textFg = 7;
  uint8_t textBg = 0;
  uint8_t normalFg = 14;
  uint8_t normalBg = 0;
  uint8_t highlightFg = 15;
  uint8_t highlightBg = 0;
  uint8_t pageFg = 14;
  uint8_t pageBg = 0;
  bool typingClick = false;
  bool typingSlow = false;
  std::string titleText;  // up to kTitleChars
  std::array<std::string, kTextVariableCount> textVariables;
  // Allocated when the lesson starts and freed when it ends; entries beyond
  // hyperButtonCount are unused.
  std::vector<HyperButton> hyperButtons;
  uint8_t hyperButtonCount = 0;
  bool virtualMode = false;

  // Command-set flags: set from the configuration, only ever raised afterwards.
  bool extendedCommands = false;
  bool advancedCommands = false;
  bool reducedCommands = false;

  // Jump and marker state.
  std::string returnMarker;    // up to kReturnMarkerChars
  std::string followOnFile;    // up to kFollowOnFileChars
  std::string subroutineFile;  // up to kSubroutineFileChars
  bool subroutineActive = false;
  std::string backMarker;  // up to kBackMarkerChars
  bool backMarkerSet = false;
  std::array<std::string, kJumpBackEntries> jumpBackStack;
  uint8_t jumpBackDepth = 0;
  std::string dosCommand;   // up to kDosCommandChars
  std::string toolBarKeys;  // up to kToolBarKeysChars

  // Questions of the script, kept for the whole run: "#QM,L" and "#QM,C" use
  // the name of the last "#QM,A", in whatever chapter it was given.
  std::string questionName;   // up to kQuestionNameChars
  std::string learnerAnswer;  // up to kAnswerLineChars
  std::string modelAnswer;    // up to kAnswerLineChars
};

}  // namespace lp
