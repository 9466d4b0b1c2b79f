// Effects and slides onto the physical screen on the paced clock.
#include "features/screen_shows/effect_player.h"

#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/toolkit/screen_copy.h"

namespace lp {

// Both players follow one pattern: a single pacer made before the loop spans all the pauses, each
// piece or step is copied from the slot and then waited on, and the screen is presented after the
// last pause, even when the list is empty. The slot is only read.
void playEffect(Platform& p, const TextScreen& slot, const std::vector<EffectPiece>& pieces) {
  PacedPauses pauses(p);
  TextScreen& screen = p.display.physical;
  for (const EffectPiece& piece : pieces) {
    for (const Cell& c : piece.cells) {
      screen.put(c.col, c.row, slot.ch(c.col, c.row), slot.attr(c.col, c.row));
    }
    pauses.pause(piece.pauseMs);
  }
  presentScreen(p);
}

void playSlide(Platform& p, const TextScreen& slot, const std::vector<SlideStep>& steps) {
  PacedPauses pauses(p);
  for (const SlideStep& step : steps) {
    // The source rectangle and the target corner are independent, so a part of the picture can
    // appear away from its own place.
    copyRect(slot, {step.from.left, step.from.top, step.from.right, step.from.bottom},
             p.display.physical, step.toCol, step.toRow);
    pauses.pause(step.pauseMs);
  }
  presentScreen(p);
}

}  // namespace lp
