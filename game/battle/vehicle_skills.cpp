// The vehicle's skill window (input routines 54-56), opened from the
// vehicle's options: two lines, each a skill of the vehicle with its uses
// left, greyed when none are left. The red cursor chooses a line; the
// chosen line stays in the cursor word (bits 0-1, bit 15 = chosen) for the
// vehicle skill command. Closing puts back plane rows 5-13 and redraws the
// options window under the shrinking frame.
//
// Line k shows the (k + 1)-th set bit of the vehicle's skill byte. The
// byte comes from the saved game, so only its bits 0-7 are searched: a
// line for which no set bit is left stays empty (its cursor cell alone)
// and cannot be chosen.
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u32 kWidth = 14, kHeight = 5;
constexpr u32 kPlane = PlaneABuf + 9 * 128 + 2 * 5;
constexpr u32 kScratch = Battle_WindowScratch + 9 * 128 + 2 * 5;
constexpr u32 kSkillImage = ORBT_OVERLAY(Battle_ComdWindowImage, 0);
// Line k's cells in the scratch plane (rows 10 and 12): the cursor cell
// (column 6), the name (from column 8), the cell before the uses (16) and
// the uses (17).
constexpr u32 kLine0 = Battle_WindowScratch + 10 * 128;
constexpr u32 kLineStep = 0x100;
constexpr u32 kCursorCol = 2 * 6, kNameCol = 2 * 8, kBeforeUsesCol = 2 * 16, kUsesCol = 2 * 17;
constexpr u32 kCursorPlane = PlaneABuf + 10 * 128 + kCursorCol;
constexpr u32 kNamePlane = PlaneABuf + 10 * 128 + kNameCol;
constexpr u32 kCursorBlank = 0xE6E7;
constexpr u32 kBaseUsable = 0xE000, kBaseGrey = 0xC000;
constexpr u32 kSkillBits = 8;
// Bit 7 of the cursor word's first byte: a skill was chosen.
constexpr u32 kChosen = 7;

// The number of set bits among bits 0-7 of the vehicle's skill byte.
inline u32 vehicle_skill_count() {
  u32 bits = rd8(rd32(fighter_slot(1) + Fighter_Stats) + Stats_Skills);
  u32 n = 0;
  for (u32 i = 0; i < kSkillBits; i++) n += (bits >> i) & 1;
  return n;
}

// One line of the window: the cursor cell, then, when a further set bit
// of the skill byte (D5.b, shifted right, D6.w counting the skill number)
// is found among bits 0-7, the cell before the uses, the uses cell and the
// skill's name in the tile base of its uses byte (A2 + `uses`). A macro:
// its calls are the routine's.
#define VEHICLE_SKILL_LINE(line, uses)                                      \
  do {                                                                      \
    wr16(kLine0 + (line)*kLineStep + kCursorCol, kCursorBlank);             \
    A1 = kLine0 + (line)*kLineStep + kNameCol;                              \
    bool found = false;                                                     \
    while ((D6 & 0xFFFF) < kSkillBits) {                                    \
      setw(D6, D6 + 1);                                                     \
      const bool carry = D5 & 1;                                            \
      setb(D5, (D5 & 0xFF) >> 1);                                           \
      if (carry) {                                                          \
        found = true;                                                       \
        break;                                                              \
      }                                                                     \
    }                                                                       \
    if (found) {                                                            \
      setw(D3, kBaseUsable);                                                \
      if (rd8(A2 + (uses)) == 0) setw(D3, kBaseGrey);                       \
      wr16(kLine0 + (line)*kLineStep + kBeforeUsesCol, (u16)(D3 + 0x6FF));  \
      setw(D4, (0xDA + rd8(A2 + (uses))) & 0xFF);                           \
      wr16(kLine0 + (line)*kLineStep + kUsesCol, (u16)(D3 + (0x700 | D4))); \
      setw(D0, D6);                                                         \
      JSR(F_27DE46, RA_SELF);                                               \
      setw(D0, D3);                                                         \
      JSR(F_27DB9C, RA_SELF);                                               \
    }                                                                       \
  } while (0)

}  // namespace

// Input routine 54: on its first frame composes the window (14 x 5 at row
// 9, column 5) with the two skill lines; every frame one opening step,
// whose end continues in F_0051BC.
ORBT_ROUTINE(0050C2, Battle_VehOpenSkills) {
  if (!bset_byte(Battle_InputRoutine, 7)) {
    A0 = kSkillImage;
    setw(D1, kWidth);
    setw(D2, kHeight);
    JSR(Battle_SetupWindow, RA_SELF);
    A1 = kScratch;
    JSR(PlaneMapToRAM, RA_SELF);
    A2 = rd32(fighter_slot(1) + Fighter_Stats);
    setb(D5, rd8(A2 + Stats_Skills));
    setw(D6, 0);
    VEHICLE_SKILL_LINE(0, Stats_SkillUses);
    VEHICLE_SKILL_LINE(1, Stats_SkillUses + 2);
    setw(D1, kWidth);
    setw(D2, kHeight);
    A0 = kScratch;
    A1 = kSkillImage;
    JSR(F_27DD04, RA_SELF);
    wr16(Battle_WindowSize, 0);
  }
  A0 = kSkillImage;
  A1 = kPlane;
  setw(D1, kWidth);
  setw(D2, kHeight);
  JSR(Battle_CreateWindow, 0x0051BA);
  return RTS();
}

// The skill window is open: input routine 55.
ORBT_ROUTINE(0051BC, loc_51BC) {
  wr16(Battle_InputRoutine, 55);
  return RTS();
}

// Input routine 55: the vehicle's red cursor over the two lines; B closes
// with nothing chosen; A or C chooses a line whose name is in the normal
// colour (sound 0xF3) and closes. A greyed line, or an empty one, takes
// nothing and plays nothing.
ORBT_ROUTINE(0051C6, Battle_VehSkills) {
  setw(D1, 1);
  A0 = kCursorPlane;
  A1 = Battle_CommandCursors;
  JSR(Battle_UpdateRedCursor, RA_SELF);
  if (D5 & 0x10) {
    bclr_byte(Battle_CommandCursors, kChosen);
    wr16(Battle_InputRoutine, 56);
    return RTS();
  }
  if ((D5 & 0x60) == 0) return RTS();
  if (vehicle_skill_count() <= (rd16(Battle_CommandCursors) & 3u)) return RTS();
  setw(D0, rd16(Battle_CommandCursors));
  setw(D0, m68k_lsl(D0, 8, 16));
  setw(D0, rd16(kNamePlane + (D0 & 0xFFFF)));
  if ((s16)D0 < (s16)kBaseUsable) return RTS();
  bset_byte(Battle_CommandCursors, kChosen);
  wr8(Sound_Queue, 0xF3);
  wr16(Battle_InputRoutine, 56);
  return RTS();
}

// Input routine 56: the background and the options window put back, then
// one closing step; the end continues in F_00522A.
ORBT_ROUTINE(005222, Battle_VehExitSkills) {
  JSR(F_00524E, RA_SELF);
  JSR(Battle_DestroyWindow, 0x005228);
  return RTS();
}

// The skill window is closed: the options window closes next from width
// 10, back at the options (52) or, with a skill chosen, on to their
// closing (53).
ORBT_ROUTINE(00522A, loc_522A) {
  wr16(Battle_WindowSize, 10);
  wr16(Battle_InputRoutine, 52);
  if (rd8(Battle_CommandCursors) & 0x80) wr8(Battle_InputRoutine + 1, 53);
  return RTS();
}

// Plane rows 5-13 from the clean picture and the options window redrawn;
// leaves the skill window's closing registers.
ORBT_ROUTINE(00524E, sub_524E) {
  JSR(F_005266, RA_SELF);
  JSR(F_00527A, RA_SELF);
  A0 = kSkillImage;
  A1 = kPlane;
  setw(D1, kWidth);
  setw(D2, kHeight);
  return RTS();
}

// Plane rows 5-13, all 40 columns, from Battle_WindowSave.
ORBT_ROUTINE(005266, sub_5266) {
  A0 = Battle_WindowSave + 5 * Battle_WindowSaveRow;
  A1 = plane_cell(PlaneABuf, 0, 5);
  setw(D1, 40);
  setw(D2, 9);
  return PlaneMapToRAM();
}

// The vehicle's options window (9 x 7) drawn again at row 5, column 3.
ORBT_ROUTINE(00527A, sub_527A) {
  A0 = Battle_MainWindowImage;
  A1 = plane_cell(PlaneABuf, 3, 5);
  setw(D1, 9);
  setw(D2, 7);
  return PlaneMapToRAM();
}
