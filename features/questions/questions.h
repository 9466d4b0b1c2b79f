// Questions written into the chapter script: the boxed, robot and letter by
// letter questions of "#QQ", and the multiple choice of "#QM" that leads to
// marker lines further down the script.
#pragma once

#include <string>
#include <string_view>

namespace lp {

struct EngineContext;

// "#QQ,B", "#QQ,R" and "#QQ,F", with currentLine holding their arguments.
void askBoxedQuestion(EngineContext& ctx);
void askRobotQuestion(EngineContext& ctx);
void askWordLetterByLetter(EngineContext& ctx);

// "#QM,A", "#QM,L" and "#QM,C".
void askChoiceQuestion(EngineContext& ctx);
void askChoiceQuestionAgain(EngineContext& ctx);
void continueAfterChoiceQuestion(EngineContext& ctx);

// Reads chapter lines until one equals MARKER (the last line is compared
// too); otherwise shows "MARKER was not found." and stops the chapter.
bool findQuestionMarker(EngineContext& ctx, std::string_view marker);

// The comma-separated entries of an answer-list line: an entry without a
// following comma ends the list, so a trailing comma adds none.
int answerListEntries(std::string_view answerList);
inline constexpr int kMaxAnswerEntries = 5;

// The model-answer line and the answer-list line that follow a typed
// question, read before it is asked.
struct TypedAnswerLines {
  std::string modelAnswer;
  std::string answerList;
};
// Reads both lines; refuses (message naming COMMAND, chapter stopped) an
// answer list of more than five entries.
bool readTypedAnswerLines(EngineContext& ctx, std::string_view command, TypedAnswerLines& lines);
// Whether learnerAnswer is right by the answer list; modelAnswer takes the
// model answer.
bool checkTypedAnswer(EngineContext& ctx, const TypedAnswerLines& lines);

}  // namespace lp
