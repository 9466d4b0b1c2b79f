// The score panel under every question screen, its bar, the two answer
// sounds, the result message of the score band at the end of a run, and the
// review loop of the multiple-choice and test modes.
#pragma once

#include <functional>
#include <string_view>

#include "quiz/files/file_description.h"
#include "quiz/screen/list_chooser.h"

namespace lp {

struct Platform;
struct QuizContext;
struct RunState;

// The panel on rows 19 to 22 with an empty bar track.
void drawScorePanel(Platform& p);

// SCORE of CHOSEN as a whole percentage, an exact half rounded up; 0 when
// CHOSEN is not above 0.
int percentScore(int score, int chosen);
// Cells of the bar: half the percentage, at least one for any score, one
// less above 45 so that the full score fills the 49-cell track.
int scoreBarLength(int score, int chosen);
// The result message for the score: 1 for 0 to 19 %, b for b x 10 to
// b x 10 + 9 %, 10 for the full score.
int scoreBand(int score, int chosen);

// Draws the bar for SCORE of CHOSEN over the track.
void updateScoreBar(Platform& p, int score, int chosen);

void playCorrectTone(Platform& p);
void playWrongBuzz(Platform& p);

// The band's message centred on row 19 of the panel, or played through the
// media command when it starts with "#".
void showResultMessage(QuizContext& ctx, const FileDescription& description, int score, int chosen);

// The end of a run whose continue flag is still set after its last question
// or page: the result message, then the press-any-key bar until a key or a
// minute has passed. A run left with "Quit" ends without it.
void finishRun(QuizContext& ctx, const FileDescription& description, const RunState& run);

// The review loop of the multiple-choice and test modes: the list of
// LIST under " QUESTIONS " over the " Review the Questions " title screen;
// each choice hands its record number to SHOWRECORD (which reads the
// question and calls showInformation) and the list comes back; Esc ends
// the loop and the next review opens at entry 1. WIDTH is the list's frame.
void runReviewLoop(Platform& p, ReviewList& list, int width,
                   const std::function<void(int recordNumber)>& showRecord);

}  // namespace lp
