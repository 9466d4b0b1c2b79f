// The platform context: everything the programs reach the outside world
// through, owned by the main routine and passed down by reference.
#pragma once

#include "platform/audio/audio_state.h"
#include "platform/files/dos_files.h"
#include "platform/front_end.h"
#include "platform/input/input.h"
#include "platform/printer/printer.h"
#include "platform/programs/run_program.h"
#include "platform/random.h"
#include "platform/screen/display.h"
#include "platform/sound/speaker.h"
#include "platform/termination.h"
#include "platform/trace.h"

namespace lp {

struct Platform;
// Shows the physical screen and the hardware cursor through the front end.
void presentScreen(Platform& p);

struct Platform {
  Platform(FrontEnd& fe, Trace& tr) : frontEnd(fe), trace(tr) {
    input.mouse.present = fe.hasMouse();
    random.seed(fe.randomSeed());
    // What is drawn is seen while a slow drive keeps the program waiting.
    files.beforeSlowAccess = [this] { presentScreen(*this); };
  }
  // The file layer holds on to this very context.
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  FrontEnd& frontEnd;
  Trace& trace;
  Display display;
  InputState input;
  SpeakerState speaker;
  AudioState audio;
  DosFiles files;
  ProgramRuns programs;
  PrinterState printer;
  Random random;
  FailureReport failure;  // set when the run is ending because its start failed
};

}  // namespace lp
