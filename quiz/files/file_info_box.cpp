// The file information box.
#include "quiz/files/file_info_box.h"

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/toolkit/box.h"
#include "platform/toolkit/fast_write.h"
#include "quiz/screen/text_functions.h"

namespace lp {

// Draws the box at fixed screen positions in one of two shapes. With an author it spans rows 8 to
// 14 and holds five lines of text; without one it shrinks to rows 10 to 14, and the mode name and
// title are ignored.
void showFileInfoBox(Platform& p, std::string_view modeName, std::string_view title,
                     std::string_view author, int questionCount, bool authorPresent) {
  constexpr uint8_t kAttr = makeAttr(0, 7);
  constexpr int kDoubleFrame = 2;
  Display& d = p.display;
  const std::string count = std::to_string(questionCount);
  if (!authorPresent) {
    drawBox(d, 18, 10, 62, 14, kAttr, kDoubleFrame);
    fastWrite(d, "Total Questions = " + count, 30, 12, kAttr);
    return;
  }
  drawBox(d, 18, 8, 62, 14, kAttr, kDoubleFrame);
  // A 40-column line that starts at column 20 ends at 59, inside the frame's columns 18 and 62.
  fastWrite(d, centreText(modeName, 40), 20, 9, kAttr);
  fastWrite(d, centreText(upperCase(title), 40), 20, 10, kAttr);
  fastWrite(d, centreText("created by", 40), 20, 11, kAttr);
  fastWrite(d, centreText(author, 40), 20, 12, kAttr);
  fastWrite(d, "contains " + count + " question(s).", 30, 13, kAttr);
}

}  // namespace lp
