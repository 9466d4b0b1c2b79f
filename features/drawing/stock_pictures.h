// The stock pictures of the drawing commands and the results screen, as
// rows of code page 437 text, leading and trailing blanks included.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lp {

struct Display;

using Picture = std::vector<std::string>;

// A robot with a face, a control panel and a body with arms (19 rows).
const Picture& robotPicture();
// A small robot raising one hand and pointing right with the other (6 rows).
const Picture& rememberFigure();
// A hand pointing to the right (7 rows).
const Picture& pointingHand();
// A frame whose ends look like strips of light bulbs (9 rows of 77).
const Picture& marqueeFrame();
// A small symbol above a caption (5 rows of 5).
const Picture& captionIcon();

// Writes PICTURE's rows from (COL, ROW) down, one row a line, in ATTR.
void drawPicture(Display& d, const Picture& picture, int col, int row, uint8_t attr);

}  // namespace lp
