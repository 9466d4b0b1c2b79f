// The results screen of the scored quizzes and tests: the large robot, a
// bar of the score out of ten, and the two grade texts the score chooses.
#include <string>

#include "common/timed_wait.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/lesson_settings.h"
#include "engine/state/engine_state.h"
#include "engine/text/title.h"
#include "features/drawing/stock_pictures.h"
#include "features/quizzes/quizzes.h"
#include "media/music.h"
#include "media/voice_playback.h"
#include "platform/platform.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"

namespace lp {

namespace {

constexpr uint8_t kFullBlock = 219;
constexpr int kResultsWaitMs = 50000;

// The first of the two grade texts for score F: 1 for 0, 3 for 1-2, 5 for
// 3-4, 7 for 5-6, 9 for 7-9, 11 for 10.
int gradeBand(int f) {
  if (f == 0) return 1;
  if (f <= 2) return 3;
  if (f <= 4) return 5;
  if (f <= 6) return 7;
  if (f <= 9) return 9;
  return 11;
}

// A grade text is shown, or, beginning with "#V" or "#P", played; any other
// text beginning with "#" does nothing.
void handleGradeText(EngineContext& ctx, const std::string& text, int row) {
  if (!text.starts_with('#')) {
    fastWrite(ctx.p.display, text, 40, row, 0x0E);
    return;
  }
  const std::string_view argument = std::string_view(text).substr(std::min<size_t>(2, text.size()));
  if (text.starts_with("#V")) playVoice(ctx.p, ctx.voice, argument);
  if (text.starts_with("#P")) playMusicFile(ctx.p, argument);
  ctx.p.display.cursor.visible = false;
}

}  // namespace

int resultScore(int asked, int wrong) {
  if (asked <= 0) return 0;  // nothing asked: nothing scored
  const int right = std::max(0, asked - std::max(0, wrong));
  return (20 * right + asked) / (2 * asked);
}

void showResults(EngineContext& ctx, int asked, int wrong, const GradeTexts& gradeTexts) {
  EngineState& s = ctx.state;
  Display& d = ctx.p.display;
  const int f = resultScore(asked, wrong);
  const uint8_t dark = f <= 4 ? 4 : 2;
  const uint8_t light = f <= 4 ? 12 : 10;
  setTextColours(ctx, 14, 0);
  clearScreen(d, 0x0E);
  s.currentLine = ctx.settings.textTestResults;
  drawTitle(ctx);
  drawPicture(d, robotPicture(), 5, 4, 0x0E);
  drawFrameOnly(d, 40, 9, 62, 20, 0x0F, 2);
  for (int i = 0; i < 10; ++i) fastWrite(d, std::to_string(100 - 10 * i), 41, 10 + i, 0x0F);
  for (int row = 19; row >= 20 - f; --row) {
    for (int col = 45; col <= 60; ++col) {
      d.out().put(col, row, kFullBlock, static_cast<uint8_t>(col <= 56 ? dark : light));
    }
  }
  const int g = gradeBand(f);
  handleGradeText(ctx, gradeTexts[static_cast<size_t>(g - 1)], 7);
  handleGradeText(ctx, gradeTexts[static_cast<size_t>(g)], 22);
  if (f == 10) warbleTone(ctx.p);
  waitTimed(ctx.p, kResultsWaitMs);
}

}  // namespace lp
