// The piece orders of the "#SK" effects and slides.
#include "features/screen_shows/effect_pieces.h"

#include <array>
#include <initializer_list>

#include "platform/screen/text_screen.h"

namespace lp {

namespace {

// The written order of an effect, before cells already copied are left out.
class PieceList {
 public:
  // Adds the cells from fromRow to toRow, both included, running upward when fromRow is the
  // larger. The end test follows the add, so equal rows still give one cell.
  void column(int col, int fromRow, int toRow) {
    const int dir = fromRow <= toRow ? 1 : -1;
    for (int row = fromRow;; row += dir) {
      add(col, row);
      if (row == toRow) break;
    }
  }
  void row(int row, int fromCol, int toCol) {
    const int dir = fromCol <= toCol ? 1 : -1;
    for (int col = fromCol;; col += dir) {
      add(col, row);
      if (col == toCol) break;
    }
  }
  // The columns join the piece being built, so those named in one call appear together.
  void columns(std::initializer_list<int> cols) {
    for (const int col : cols) column(col, 1, kScreenRows);
  }
  void rows(std::initializer_list<int> rowNumbers) {
    for (const int r : rowNumbers) row(r, 1, kScreenCols);
  }
  // Closes the piece and starts an empty one. A piece whose cells were all taken earlier is still
  // stored, so its pause remains part of the timing.
  void endPiece(int pauseMs) {
    current_.pauseMs = pauseMs;
    pieces_.push_back(std::move(current_));
    current_ = {};
  }
  // Hands over the closed pieces and is called last; cells added after the final endPiece would
  // not be included.
  std::vector<EffectPiece> take() { return std::move(pieces_); }

 private:
  // Cells off the screen are dropped first, since only inside cells have an index in seen_. A cell
  // belongs to the first piece that names it, which lets callers overlap rows and columns freely.
  void add(int col, int row) {
    if (!TextScreen::inside(col, row)) return;
    bool& seen = seen_[static_cast<size_t>(TextScreen::cellIndex(col, row))];
    if (seen) return;
    seen = true;
    current_.cells.push_back({col, row});
  }

  std::array<bool, kScreenCells> seen_{};
  EffectPiece current_;
  std::vector<EffectPiece> pieces_;
};

// One round of a spiral: the top row, three columns down the right side,
// the bottom row back, three columns up the left side.
void spiralRound(PieceList& list, int top, int bottom, int left, int right) {
  list.row(top, left, right);
  list.endPiece(5);
  // Runs from the outer column inward. The corner cells already went with the top row, so they are
  // not added again.
  for (int col = right; col > right - 3; --col) list.column(col, top, bottom);
  list.endPiece(5);
  list.row(bottom, right, left);
  list.endPiece(5);
  for (int col = left; col < left + 3; ++col) list.column(col, bottom, top);
  list.endPiece(45);
}

constexpr int kSpiralRounds = 13;

// On 80 by 25 cells this makes 13 rounds, since each takes one row from the top and bottom and
// three columns from either side. The last has top and bottom both at 13 and columns 37 to 44; its
// row takes every cell left, so its other three pieces are empty.
std::vector<EffectPiece> spiralInward() {
  PieceList list;
  for (int top = 1, bottom = kScreenRows, left = 1, right = kScreenCols;
       top <= bottom && left <= right; ++top, --bottom, left += 3, right -= 3) {
    spiralRound(list, top, bottom, left, right);
  }
  return list.take();
}

std::vector<EffectPiece> spiralOutward() {
  PieceList list;
  // Starts as 14 cells in the middle row. After 12 steps outward the round spans rows 1 to 25 and
  // columns -2 to 83; the columns beyond the edges are clipped, so this round adds only the top
  // and bottom rows.
  int top = 13, bottom = 13, left = 34, right = 47;
  for (int round = 0; round < kSpiralRounds; ++round, --top, ++bottom, left -= 3, right += 3) {
    spiralRound(list, top, bottom, left, right);
  }
  return list.take();
}

}  // namespace

// Builds the pieces of one numbered effect, in the order they are to appear. The spirals return
// lists of their own, the other effects fill the local one, and an unknown number gives an empty
// result.
std::vector<EffectPiece> screenEffectPieces(int effect) {
  PieceList list;
  switch (effect) {
    case 1:
      return spiralInward();
    case 2:
      return spiralOutward();
    case 3:
    case 4:
      for (int k = 1; k <= kScreenCols; ++k) {
        // Effect 3 runs through columns 1 to 80 and effect 4 through 80 to 1.
        list.columns({effect == 3 ? k : kScreenCols + 1 - k});
        list.endPiece(10);
      }
      break;
    case 5:
    case 6:
      for (int k = 1; k <= kScreenRows; ++k) {
        // Here the higher number runs forward: effect 6 goes down from row 1, effect 5 up from row
        // 25.
        list.rows({effect == 6 ? k : kScreenRows + 1 - k});
        list.endPiece(45);
      }
      break;
    case 7:
      for (int k = 0; k < 40; ++k) {
        // The first piece is columns 40 and 41, the last columns 1 and 80.
        list.columns({40 - k, 41 + k});
        list.endPiece(15);
      }
      break;
    case 8:
      for (int k = 0; k < 40; ++k) {
        list.columns({80 - k, 1 + k});
        list.endPiece(15);
      }
      break;
    case 9:
      // The upper half runs out one step early and repeats its top row.
      for (int k = 0; k < 12; ++k) {
        // The steps go from rows 12 and 25 to rows 1 and 14, which leaves row 13 for the extra
        // piece after the loop.
        list.rows({12 - k, 25 - k});
        list.endPiece(45);
      }
      list.rows({1, 13});
      list.endPiece(45);
      break;
    case 10:
      for (int k = 0; k < 13; ++k) {
        // Row 13 is taken by the first step, so the last one, rows 13 and 25, adds only row 25.
        list.rows({1 + k, 13 + k});
        list.endPiece(45);
      }
      break;
    case 11:
    case 12:
      for (int step = 1; step <= 20; ++step) {
        // Each blind is 20 columns wide, and all four advance together. Effect 12 counts k down
        // from 20 to 1, so its blinds fill from their right edges.
        const int k = effect == 11 ? step : 21 - step;
        list.columns({k, k + 20, k + 40, k + 60});
        list.endPiece(25);
      }
      break;
    case 13:
    case 14:
      for (int step = 1; step <= 10; ++step) {
        const int k = effect == 13 ? step : 11 - step;
        list.columns({k, k + 10, k + 20, k + 30, k + 40, k + 50, k + 60, k + 70});
        list.endPiece(35);
      }
      break;
    default:
      break;
  }
  return list.take();
}

const char* screenEffectName(int effect) {
  static constexpr std::array<const char*, kScreenEffects> kNames = {
      "spiral inward",
      "spiral outward",
      "wipe from the left",
      "wipe from the right",
      "wipe from the bottom",
      "wipe from the top",
      "opening from the centre",
      "closing from the sides",
      "both halves upward",
      "both halves downward",
      "four blinds from the left",
      "four blinds from the right",
      "eight blinds from the left",
      "eight blinds from the right",
  };
  // Effects count from 1 and the array from 0, so numbers outside the table must be turned away
  // before the lookup.
  if (effect < 1 || effect > kScreenEffects) return "";
  return kNames[static_cast<size_t>(effect - 1)];
}

// Effect 0 over the whole screen; its pause of 10 becomes 1 ms per piece in regionEffectPieces.
std::vector<EffectPiece> dissolvePieces(Random& random) {
  return regionEffectPieces(0, Rect{1, 1, kScreenCols, kScreenRows}, 10, random);
}

std::vector<EffectPiece> regionEffectPieces(int effect, const Rect& area, int pauseMs,
                                            Random& random) {
  std::vector<EffectPiece> pieces;
  // Effect 0 gets a tenth of the pause by integer division, so a value below 10 leaves none.
  const int pause = effect == 0 ? pauseMs / 10 : pauseMs;
  for (WipeStep& step : wipeSteps(effect, area, random)) {
    pieces.push_back({std::move(step), pause});
  }
  return pieces;
}

std::vector<SlideStep> slideSteps(SlideDirection direction, const Rect& a) {
  std::vector<SlideStep> steps;
  const int height = a.bottom - a.top + 1;
  const int width = a.right - a.left + 1;
  // An empty or inverted area gives no steps.
  if (height <= 0 || width <= 0) return steps;
  constexpr int kRowPauseMs = 50;
  constexpr int kColumnPauseMs = 5;
  switch (direction) {
    case SlideDirection::Up:
      for (int k = 1; k <= height; ++k) {
        // Step k places the top k rows against the bottom edge. For rows 5 to 8, the first step
        // puts row 5 at row 8, and the fourth puts all four rows in their own place.
        steps.push_back(
            {{a.left, a.top, a.right, a.top + k - 1}, a.left, a.bottom - k + 1, kRowPauseMs});
      }
      break;
    case SlideDirection::Down:
      for (int k = 1; k <= height; ++k) {
        // The mirror of Up: the bottom k rows are placed at the top edge, so the last row appears
        // first and moves down.
        steps.push_back(
            {{a.left, a.bottom - k + 1, a.right, a.bottom}, a.left, a.top, kRowPauseMs});
      }
      break;
    case SlideDirection::Left:
      for (int k = 1; k <= width; ++k) {
        // The leftmost k columns are placed against the right edge. With columns 1 to 80, step 1
        // puts column 1 at column 80, and step 80 fills the area.
        steps.push_back(
            {{a.left, a.top, a.left + k - 1, a.bottom}, a.right - k + 1, a.top, kColumnPauseMs});
      }
      break;
    case SlideDirection::Right:
      for (int k = 1; k <= width; ++k) {
        // The rightmost k columns are placed at the left edge. As in the other directions, each
        // step covers the one before and the last shows the whole area.
        steps.push_back(
            {{a.right - k + 1, a.top, a.right, a.bottom}, a.left, a.top, kColumnPauseMs});
      }
      break;
  }
  return steps;
}

}  // namespace lp
