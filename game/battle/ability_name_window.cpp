// The ability-name window: a 12 x 3 window beside the acting party member
// with the name of its technique, skill, item or combination attack. The
// ability uses call F_004A94 once a frame while it opens (their step word
// moves on once it is open), F_004BA4 to draw it again over an animation,
// and close it a step a frame (their step word moves on once closed).
#include "game/battle/ability_name_window.h"

namespace {

constexpr u32 kWidth = 12, kHeight = 3;
constexpr u32 kRow = plane_cell(Battle_WindowScratch, 0, 18);
constexpr u32 kShownRow = plane_cell(PlaneABuf, 0, 18);
// Sprite X of the screen's centre; the offsets of a window right or left of
// its member (byte offsets within the row = (X - offset) / 4) and the fixed
// place for an X with bit 15 set.
constexpr u32 kCentreX = 0x120, kLeftHalf = 0x68, kRightHalf = 0xF8, kFixedPlace = 0x70;

// A0 = the image, A1 = the window's place on plane A, D1.w/D2.w its size.
void shown_regs() {
  A0 = Battle_MainWindowImage;
  A1 = (0xFFFF0000u | kShownRow) + rd16(A4 + Fighter_WindowX);
  setw(D1, kWidth);
  setw(D2, kHeight);
}

}  // namespace

// The window of the fighter at A4: composed on the first call of the use
// (bit 15 of Battle_InputRoutine clear), its byte offset in the row kept
// in the slot; then an opening step each call. Once open F_004B5C.
ORBT_ROUTINE(004A94, sub_4A94) {
  if (input_first_frame()) {
    SETUP_MAIN_WINDOW(kWidth, kHeight);
    setw(D0, rd16(A4 + Fighter_X));
    if (D0 & 0x8000) {
      setw(D0, kFixedPlace);
    } else {
      CMP16(D0, kCentreX);
      setw(D0, SUB16(D0, cc_lt() ? kLeftHalf : kRightHalf));
    }
    setw(D0, m68k_lsr(D0, 2, 16));
    wr16(A4 + Fighter_WindowX, (u16)D0);
    A1 = (0xFFFF0000u | kRow) + sx16(D0);
    A2 = A1;
    JSR(PlaneMapToRAM, RA_SELF);
    D0 = 0;
    setb(D0, rd8(Battle_ActionId));
    const int kind = (s8)rd8(Battle_ActionCommand);
    if (kind <= (int)Cmd_Technique) {
      JSR(F_27DE66, RA_SELF);  // a technique's name
    } else if (kind == (int)Cmd_Skill) {
      JSR(F_27DE5E, RA_SELF);  // a skill's name
    } else if (kind == (int)Cmd_Item) {
      JSR(F_27DE56, RA_SELF);  // an item's name
    } else {
      JSR(F_27DE4E, RA_SELF);  // a combination's name
    }
    A1 += 130;
    setb(D1, 0xFF);
    JSR(F_27DB92, RA_SELF);
    A0 = A2;
    A1 = Battle_MainWindowImage;
    setw(D1, kWidth);
    setw(D2, kHeight);
    JSR(F_27DD04, RA_SELF);
    wr16(Battle_WindowSize, 0);
  }
  shown_regs();
  JSR(Battle_CreateWindow, 0x004B5A);
  return RTS();
}

// The window is open: the fighter's step moves on; outside a victory the
// input routine is cleared, so the next use composes its window afresh.
ORBT_ROUTINE(004B5C, sub_4B5C) {
  wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1));
  if (rd8(Battle_EndState68) == 0) wr16(Battle_InputRoutine, 0);
  return RTS();
}

u32 close_ability_name_window(ORBT_CALLER) {
  A0 = plane_cell(PlaneABuf, 11, 18);
  setw(D7, 72 - 1);
  TRAP(0, RA_SELF);
  A0 = Battle_WindowSave + 18 * Battle_WindowSaveRow;
  A1 = kShownRow;
  setw(D1, 40);
  setw(D2, kHeight);
  JSR(PlaneMapToRAM, RA_SELF);
  A1 = (0xFFFF0000u | kShownRow) + rd16(A4 + Fighter_WindowX);
  setw(D1, kWidth);
  setw(D2, kHeight);
  JSR(Battle_DestroyWindow, 0x004B9C);
  return RTS();
}

// The window is closed: the fighter's step moves on.
ORBT_ROUTINE(004B9E, sub_4B9E) {
  wr16(A4 + Fighter_Step, (u16)(rd16(A4 + Fighter_Step) + 1));
  return RTS();
}

// The window drawn again from its image (kept while it is shown) over
// whatever an animation put in its place. D0.w = its byte offset.
ORBT_ROUTINE(004BA4, sub_4BA4) {
  setw(D0, rd16(A4 + Fighter_WindowX));
  shown_regs();
  JSR(PlaneMapToRAM, RA_SELF);
  return RTS();
}
