// Answers, button lists and jump menus: typed and key answers judged against
// the answer-list line that follows the command, the "&1"/"&2"/"&3" branch
// blocks, and the choice-driven jumps.
#pragma once

#include <string>
#include <string_view>

namespace lp {

struct EngineContext;
struct Platform;

// A line of up to MAXLEN characters typed at the hardware cursor in the
// current colours, as plain line input with the accent keys (typeLine): it
// writes nothing but what is typed. Every typed answer of the lesson goes
// through here.
std::string readAnswerLine(Platform& p, int maxLen);

// Whether ANSWER is right for the comma-separated ANSWERLIST: with EXACT it
// must equal an entry; otherwise a non-empty entry must occur inside it, both
// lower-cased (A to Z only). At most five entries of 30 characters count.
bool matchTypedAnswer(std::string_view answer, std::string_view answerList, bool exact);
// Whether KEY equals the first character of one of the first six entries.
bool matchKeyAnswer(int key, std::string_view answerList);

// A non-empty line typed at the text cursor in the text colours.
std::string askTypedAnswer(EngineContext& ctx);
// A key (a mouse click as its code) read at the text cursor; movements skipped.
int askKeyAnswer(EngineContext& ctx);

// Runs the block between "&1" and "&2" (RIGHT) or between "&2" and "&3" and
// leaves the reader after "&3".
void runAnswerBranch(EngineContext& ctx, bool right);

// "#QQ,C" (currentLine holds what follows "C": "E" after a comma asks for an
// exact match) and "#QQ,K".
void askTypedQuestion(EngineContext& ctx);
void askKeyQuestion(EngineContext& ctx);

// The "#J" sub-commands of this family, with currentLine holding their
// arguments: "#JC", "#JK", "#JB", "#JM".
void jumpOnTypedAnswer(EngineContext& ctx);
void jumpOnKeyAnswer(EngineContext& ctx);
void jumpButtonList(EngineContext& ctx);
void jumpMenu(EngineContext& ctx);

}  // namespace lp
