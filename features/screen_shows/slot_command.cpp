// "#SK": whole screens kept in the twelve slots, brought back at once, by a
// slide or piece by piece; Virtual Mode, in which output goes to a slot.
#include <algorithm>
#include <cstdint>
#include <string>

#include "common/error_screen.h"
#include "common/file_checks.h"
#include "common/message_box.h"
#include "engine/engine_context.h"
#include "engine/interpreter/arguments.h"
#include "engine/screens/screen_file.h"
#include "engine/state/engine_state.h"
#include "features/screen_shows/effect_player.h"
#include "features/screen_shows/screen_shows.h"
#include "platform/files/dos_files.h"
#include "platform/platform.h"
#include "platform/screen/screen_slots.h"
#include "platform/toolkit/screen_copy.h"

namespace lp {

namespace {

constexpr int kRegionPauseMs = 10;
constexpr int kReadError = 100;

// How a slot, or a part of one, comes on the screen: at once, by a slide,
// or by one of the piece-by-piece effects.
enum class SlotShow { AtOnce, Slide, Effect };

struct SlotLetter {
  SlotShow show;
  SlideDirection direction = SlideDirection::Up;
};

// "#SK,P" takes all of these, "#SK,R" all but the effect (the last row).
constexpr ArgumentLetter<SlotLetter> kPartShows[] = {
    {'N', {SlotShow::AtOnce}},
    {'U', {SlotShow::Slide, SlideDirection::Up}},
    {'D', {SlotShow::Slide, SlideDirection::Down}},
    {'L', {SlotShow::Slide, SlideDirection::Left}},
    {'R', {SlotShow::Slide, SlideDirection::Right}},
    {'M', {SlotShow::Effect}},
};
constexpr std::span<const ArgumentLetter<SlotLetter>> kRestoreShows =
    std::span(kPartShows).first(std::size(kPartShows) - 1);

constexpr LetterArgument kRestoreLetters[] = {{"way to show the slot", kLettersOf<kRestoreShows>}};
constexpr LetterArgument kPartLetters[] = {{"way to show the part", kLettersOf<kPartShows>}};

Rect toRect(const ScreenRect& r) {
  return {r.col1, r.row1, r.col2, r.row2};
}

void restoreCommand(EngineContext& ctx) {
  const char letter = takeSubLetter(ctx.state, false);
  uint8_t n = 0;
  if (!takeNumber(ctx, n)) return;
  Display& d = ctx.p.display;
  const TextScreen* slot = slotScreen(d, n);
  if (slot == nullptr) return;
  const SlotLetter* show = findArgumentLetter(kRestoreShows, letter);
  if (show == nullptr) return;
  if (show->show == SlotShow::AtOnce) {
    restoreScreenFromSlot(d, n);
  } else {
    playSlide(ctx.p, *slot, slideSteps(show->direction, Rect{1, 1, kScreenCols, kScreenRows}));
    restoreSlotCursor(d, n);
  }
}

void regionEffectCommand(EngineContext& ctx) {
  uint8_t n = 0, effect = 0;
  ScreenRect rect;
  if (!takeNumber(ctx, n) || !takeNumber(ctx, effect) || !takeScreenRect(ctx, rect)) return;
  int pauseMs = kRegionPauseMs;
  if (!ctx.state.currentLine.empty()) {
    uint8_t tenthsOfTen = 0;
    if (!takeNumber(ctx, tenthsOfTen)) return;
    // The pause was kept in a byte: above 25 it wraps.
    pauseMs = (tenthsOfTen * 10) % 256;
  }
  const TextScreen* slot = slotScreen(ctx.p.display, n);
  const ScreenRect area = clippedToScreen(rect);
  if (slot == nullptr || empty(area)) return;
  playEffect(ctx.p, *slot, regionEffectPieces(effect, toRect(area), pauseMs, ctx.p.random));
}

void partCommand(EngineContext& ctx) {
  const SlotLetter* show = findArgumentLetter(kPartShows, takeSubLetter(ctx.state, false));
  if (show && show->show == SlotShow::Effect) {
    regionEffectCommand(ctx);
    return;
  }
  const bool atOnce = show && show->show == SlotShow::AtOnce;
  uint8_t n = 0;
  ScreenRect rect;
  if (!takeNumber(ctx, n) || !takeScreenRect(ctx, rect)) return;
  int16_t col = 0, row = 0;
  if (atOnce && !takePair(ctx, col, row)) return;
  const TextScreen* slot = slotScreen(ctx.p.display, n);
  if (slot == nullptr || show == nullptr) return;
  if (atOnce) {
    copyRect(*slot, rect, ctx.p.display.physical, col, row);
  } else {
    const ScreenRect area = clippedToScreen(rect);
    if (!empty(area)) playSlide(ctx.p, *slot, slideSteps(show->direction, toRect(area)));
  }
}

void leaveVirtualMode(EngineContext& ctx) {
  setActiveScreen(ctx.p.display, 0);
  ctx.state.virtualMode = false;
}

// The slot becomes the active screen; a number without a slot behind it
// leaves the physical screen active, Virtual Mode on all the same.
TextScreen* enterVirtualMode(EngineContext& ctx, int n) {
  Display& d = ctx.p.display;
  // A slot kept from before is drawn on as it is.
  if (!slotExists(d, n)) createSlot(d, n);
  setActiveScreen(d, n);
  ctx.state.virtualMode = true;
  return slotScreen(d, n);
}

void loadStoredScreenIntoSlot(EngineContext& ctx, int n) {
  EngineState& s = ctx.state;
  if (s.screenFileName.empty()) {
    showMessage(ctx.p, "The SCREENFILE has not been named. Use Configure Tutorial to specify it.");
    s.stopChapter = true;
    return;
  }
  // The whole rest of the line is the name, commas included.
  const auto packed = loadStoredScreen(ctx.p, s.screenFile, s.screenFileName, "," + s.currentLine);
  ScreenImage image{};
  if (packed && !decodeScreenImage(packed->bytes, packed->split, image)) {
    showMessage(ctx.p, s.screenFileName + ".SCR is damaged.");
  } else if (packed) {
    if (TextScreen* slot = enterVirtualMode(ctx, n)) slot->bytes = image;
    return;
  }
  leaveVirtualMode(ctx);
  s.stopChapter = true;
}

void loadScreenFileIntoSlot(EngineContext& ctx, int n) {
  EngineState& s = ctx.state;
  const std::string name = s.currentLine;
  if (!isUsableFileName(ctx.p, name) || !requireFile(ctx.p, name)) {
    leaveVirtualMode(ctx);
    s.stopChapter = true;
    return;
  }
  FileBytes file = readWholeFile(ctx.p.files, name);
  if (file.dosError != 0) raiseFileError(file.dosError, name);
  if (file.bytes.size() < static_cast<size_t>(kScreenBytes))
    raiseFileError(kReadError, name, readPastEnd(file.bytes.size()));
  if (TextScreen* slot = enterVirtualMode(ctx, n)) {
    std::copy_n(file.bytes.begin(), kScreenBytes, slot->bytes.begin());
  }
}

// What "#SK,V,n" can load into the slot: a screen of the screen file, or a
// raw screen image.
constexpr ArgumentLetter<void (*)(EngineContext&, int)> kVirtualScreens[] = {
    {'T', loadStoredScreenIntoSlot},
    {'F', loadScreenFileIntoSlot},
};
constexpr LetterArgument kVirtualLetters[] = {
    {"kind of screen", kLettersOf<kVirtualScreens>, true}};

void virtualModeCommand(EngineContext& ctx) {
  EngineState& s = ctx.state;
  uint8_t n = 0;
  if (!takeNumber(ctx, n)) return;
  if (s.currentLine.empty()) {
    enterVirtualMode(ctx, n);
    return;
  }
  if (const auto load = findArgumentLetter(kVirtualScreens, takeSubLetter(s, true)))
    (*load)(ctx, n);
}

void effectCommand(EngineContext& ctx) {
  EngineState& s = ctx.state;
  uint8_t n = 0;
  if (!takeNumber(ctx, n)) return;
  bool dissolve = true;
  uint8_t effect = 0;
  if (!s.currentLine.empty()) {
    if (!takeNumber(ctx, effect)) return;
    // Without the advanced commands every effect is the dissolve.
    dissolve = s.extendedCommands && !s.advancedCommands;
  }
  const TextScreen* slot = slotScreen(ctx.p.display, n);
  if (slot == nullptr) return;
  playEffect(ctx.p, *slot, dissolve ? dissolvePieces(ctx.p.random) : screenEffectPieces(effect));
}

void saveSlotCommand(EngineContext& ctx) {
  uint8_t n = 0;
  if (takeNumber(ctx, n)) saveScreenToSlot(ctx.p.display, n);
}

void discardSlotCommand(EngineContext& ctx) {
  uint8_t n = 0;
  if (takeNumber(ctx, n)) discardSlot(ctx.p.display, n);
}

using C = CommandCondition;

constexpr SubCommand kSlotOperations[] = {
    {'S', saveSlotCommand},
    {'R', restoreCommand, C::Always, nullptr, rowsOf<kRestoreLetters>},
    {'D', discardSlotCommand},
    {'P', partCommand, C::OnlyAdvanced, nullptr, rowsOf<kPartLetters>},
    {'V', virtualModeCommand, C::OnlyExtended, nullptr, rowsOf<kVirtualLetters>},
    {'N', leaveVirtualMode, C::OnlyExtended},
    {'M', effectCommand, C::OnlyExtended},
};

}  // namespace

std::span<const SubCommand> slotSubCommands() {
  return kSlotOperations;
}

void runSlotCommand(EngineContext& ctx) {
  runSubCommand(ctx, kSlotOperations, takeSubLetter(ctx.state, false));
}

}  // namespace lp
