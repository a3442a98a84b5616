// A lost battle, input routines 41 and 42: a 20 x 5 window with the name
// of the member in the first party slot and the defeat text opens, stays
// 120 frames without a button, then the screen is cleared (both planes'
// name tables filled with 0 in VRAM) and game mode 0 starts the game again
// from its front end.
#include "game/battle/battle.h"

namespace {

constexpr u32 kWidth = 20, kHeight = 5;
constexpr u32 kPlace = plane_cell(Battle_WindowScratch, 10, 16);
constexpr u32 kLine = plane_cell(Battle_WindowScratch, 11, 17);
constexpr u32 kShown = plane_cell(PlaneABuf, 10, 16), kShownVehicle = plane_cell(PlaneABuf, 10, 10);
constexpr u32 kBlank = 0xE680;
constexpr u16 kDefeatFrames = 120;

}  // namespace

// Input routine 41: the window composed in its first frame (the name of
// fighter slot 1's record, the defeat text behind it), then opened a size
// step a frame from the size the last window left; once open F_004560.
ORBT_ROUTINE(0044E8, Battle_OpenDefeatedMsg) {
  if (input_first_frame()) {
    SETUP_MAIN_WINDOW(kWidth, kHeight);
    A1 = kPlace;
    JSR(PlaneMapToRAM, RA_SELF);
    A0 = rd32(fighter_slot(1) + Fighter_Stats);
    A1 = 0xFFFF0000u | kLine;
    setb(D1, 0xFF);
    JSR(F_27DB92, RA_SELF);
    while (rd16(A1) != kBlank) A1 += 2;
    A0 = Text_Defeated;
    JSR(F_27DB92, RA_SELF);
    A0 = kPlace;
    A1 = Battle_MainWindowImage;
    setw(D1, kWidth);
    setw(D2, kHeight);
    JSR(F_27DD04, RA_SELF);
  }
  A0 = Battle_MainWindowImage;
  A1 = rd16(Vehicle_Mode) != 0 ? kShownVehicle : kShown;
  setw(D1, kWidth);
  setw(D2, kHeight);
  JSR(Battle_CreateWindow, 0x00455E);
  return RTS();
}

// The defeat window is open: input routine 42 with its 120 frames.
ORBT_ROUTINE(004560, sub_4560) {
  wr16(Battle_InputRoutine, 42);
  wr16(Battle_DefeatTimer, kDefeatFrames);
  return RTS();
}

// Input routine 42: once the frames have run out, game mode 0, the enemy
// sprite slots' first words cleared, the palette faded out, both plane
// buffers and both planes' name tables in VRAM cleared.
ORBT_ROUTINE(004572, Battle_DefeatedMsg) {
  wr16(Battle_DefeatTimer, SUB16(rd16(Battle_DefeatTimer), 1));
  if (cc_gt()) return RTS();
  wr16(Game_Mode, 0);
  A0 = Battle_EnemySpriteSlot;
  setw(D7, AnimSlot_Count - 1);
  do {
    wr16(A0, 0);
    A0 += AnimSlot_Size;
  } while (DBF(D7));
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  JSR(ClearPlanes_A_B_Buf, RA_SELF);
  battle_vram_fill(0x93FF940F, 0x40000003);  // plane A's name table, 0xC000-0xCFFF
  battle_vram_fill(0x93FF940F, 0x60000003);  // plane B's name table, 0xE000-0xEFFF
  return RTS();
}
