// Playing effect pieces and slide steps from a slot onto the physical screen,
// each pause paced against the effect's start.
#pragma once

#include <vector>

#include "features/screen_shows/effect_pieces.h"

namespace lp {

struct Platform;
struct TextScreen;

// The cells of each piece are copied from SLOT straight onto the physical
// screen (whatever screen is active), then the piece's pause follows.
void playEffect(Platform& p, const TextScreen& slot, const std::vector<EffectPiece>& pieces);
void playSlide(Platform& p, const TextScreen& slot, const std::vector<SlideStep>& steps);

}  // namespace lp
