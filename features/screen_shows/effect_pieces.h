// The pieces in which "#SK" effects bring a slot onto the screen, each with
// the pause after it: the fourteen whole-screen effects, the dissolve, the
// region effects of a rectangle and the slides. Pure functions of their
// arguments (and the random numbers for the dissolves), so that each order
// can be checked on its own.
#pragma once

#include <vector>

#include "engine/highlights/wipe_order.h"

namespace lp {

class Random;

struct EffectPiece {
  std::vector<Cell> cells;  // copied from the slot to the same cells of the screen
  int pauseMs = 0;
};

inline constexpr int kScreenEffects = 14;

// Whole-screen effect 1 to 14; any other number gives no pieces. A cell that
// an effect's written order visits again (the corners of the spirals, the
// rows the halves share) is left out of the later pieces: each cell is in
// exactly one piece, and every piece keeps its pause.
std::vector<EffectPiece> screenEffectPieces(int effect);
// The name of whole-screen effect 1 to 14 ("" for any other number).
const char* screenEffectName(int effect);
// Every cell of the screen once, in a uniformly random order, 1 ms after each.
std::vector<EffectPiece> dissolvePieces(Random& random);
// Region effect 0 to 8 over AREA (clipped to the screen by the caller), with
// PAUSEMS after each piece (a tenth of it after each cell of effect 0).
std::vector<EffectPiece> regionEffectPieces(int effect, const Rect& area, int pauseMs,
                                            Random& random);

// One step of a slide: the cells of FROM in the slot are copied to the screen
// with their top-left corner at (toCol, toRow).
struct SlideStep {
  Rect from;
  int toCol = 1, toRow = 1;
  int pauseMs = 0;
};

enum class SlideDirection { Up, Down, Left, Right };

// The picture of AREA slides into AREA: Up rises from its bottom edge, Down
// drops from its top edge, Left comes in from its right edge, Right from its
// left edge; one row (50 ms) or one column (5 ms) a step.
std::vector<SlideStep> slideSteps(SlideDirection direction, const Rect& area);

}  // namespace lp
