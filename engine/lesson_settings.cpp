// The defaults of the lesson player's own texts and colours.
#include "engine/lesson_settings.h"

namespace lp {

void setDefaultSettings(LessonSettings& s) {
  // Wipes everything the struct held, including the utility names and commands that no line below
  // sets. Values from an include file must therefore be applied after this call, or they are lost.
  s = LessonSettings{};
  s.labelNext = "Next";
  s.labelHelp = "Help";
  s.labelQuit = "Quit";
  s.labelBack = "Back";
  s.labelUtilities = "Utilities";
  s.textRemember = " REMEMBER ";
  s.textQuestion = "Question :";
  s.textAnswer = "Answer :  ";
  s.textRight = "That's right!";
  s.textWrong = "Sorry that's wrong.";
  s.textTestResults = "* * *  TEST  RESULTS  * * *";
  s.textSelectHelp = "SPACEBAR or MOUSE to move Cursor.  Letter, ENTER or MOUSE button to select.";
  s.textAlreadyAnswered = "This question has already been answered.  Try another.";
  s.textHint = "  HINT  ";

  s.navFg = 8;
  s.navBg = 7;
  s.navHotFg = 15;
  s.navSelFg = 0;
  s.navSelBg = 2;
  s.navSelHotFg = 15;
  s.navRowBg = 0;
  s.buttonFg = 0;
  s.buttonBg = 7;
  s.buttonSelFg = 15;
  s.buttonSelBg = 2;
  s.voiceOnInclude = false;
  s.voiceCalibrationForm = 1;
  // While this is 0, option 'U' leaves the Utilities item of buildNavBar disabled.
  s.utilityCount = 0;

  // The tool texts label the side tool bar, the label texts above the bottom bar.
  s.toolQuit = "Quit";
  s.toolHelp = "Help";
  // Cut to four characters this gives "Util", the same limit buildNavBar applies when it copies a
  // tool text.
  s.toolUtils = std::string("Utils").substr(0, kToolLabelChars);
  s.toolNext = "Next";
  s.toolBack = "Back";
  s.toolPanelBg = 7;
  s.toolPanelFg = 0;
  s.toolFaceBg = 7;
  s.toolLightFg = 15;
  s.toolShadowFg = 0;
  s.toolLabelFg = 0;
  s.toolHotFg = 15;
  s.toolMarkChar = 251;
  s.toolMarkFg = 15;
  s.toolMarkBg = 4;
  s.toolClick = true;
}

}  // namespace lp
