// Colour steps for the object banks: one call moves one colour, or sixteen
// from it, one level (2) of red, green or blue towards white, up towards
// the colour saved in Palette_Target, or down towards it; and the two
// stores of one colour into a palette line.
//
// D0.w is the colour's byte offset from Palette_Buf (kept); its goal is at
// the same offset from Palette_Target. D3 is the component's rotation (0
// red, 4 green, 8 blue): the word is rotated right by D3 so the component
// is its low nibble, changed there, and rotated back. The additions are on
// the whole word, as the colours' nibbles are even; a goal rule run from
// the wrong side of its goal goes past it into the next component.
#include "game/battle_objects/battle_objects.h"

namespace {

enum Rule { kToWhite, kUpToGoal, kDownToGoal };

// One component (D3) of the colour at A0, its goal at A1. D1, D2 changed.
void step_component(Rule rule) {
  setw(D1, m68k_ror(rd16(A0), D3, 16));
  setw(D2, m68k_ror(rd16(A1), D3, 16));
  switch (rule) {
    case kToWhite:
      // A component at 0xE would wrap to 0: it stays.
      if (((D1 + 2) & 0xF) != 0) setw(D1, D1 + 2);
      break;
    case kUpToGoal:
      if ((D1 ^ D2) & 0xF) setw(D1, D1 + 2);
      break;
    case kDownToGoal:
      if ((D1 ^ D2) & 0xF) setw(D1, D1 - 2);
      break;
  }
  wr16(A0, (u16)m68k_rol(D1, D3, 16));
}

// The colour at D0.
u32 one_colour(u32 rotation, Rule rule) {
  D3 = rotation;
  A0 = (0xFFFF0000u | Palette_Buf) + sx16(D0);
  A1 = (0xFFFF0000u | Palette_Target) + sx16(D0);
  step_component(rule);
  return RTS();
}

// Sixteen colours from D0; A0 is left past the last. D7 changed.
u32 sixteen_colours(u32 rotation, Rule rule) {
  D3 = rotation;
  A0 = (0xFFFF0000u | Palette_Buf) + sx16(D0);
  A1 = (0xFFFF0000u | Palette_Target) + sx16(D0);
  setw(D7, 15);
  do {
    step_component(rule);
    A0 += 2;
    A1 += 2;
  } while (DBF(D7));
  return RTS();
}

// D0.w = the colour, D2.b = its index: stored at Palette_Buf + (line +
// 2 x index) as a byte. Out: D2.b doubled, D3 = the offset, A3 = the
// address; N, Z from D0.w.
u32 store_line_colour(u32 line) {
  setb(D2, D2 + D2);
  D3 = (line + D2) & 0xFF;
  A3 = (0xFFFF0000u | Palette_Buf) + D3;
  wr16(A3, (u16)D0);
  flags_move16(D0);
  return RTS();
}

constexpr u32 kRed = 0, kGreen = 4, kBlue = 8;

}  // namespace

// ---- one colour ---------------------------------------------------------------------
// Towards white: green, blue, then red.
ORBT_ROUTINE(0259B8, sub_259B8) {
  JSR(F_0259C0, RA_SELF);  // green
  JSR(F_0259C4, RA_SELF);  // blue
  return F_0259BC();       // red
}
ORBT_ROUTINE(0259BC, sub_259BC) { return one_colour(kRed, kToWhite); }
ORBT_ROUTINE(0259C0, sub_259C0) { return one_colour(kGreen, kToWhite); }
ORBT_ROUTINE(0259C4, sub_259C4) { return one_colour(kBlue, kToWhite); }

// Up towards the goal: green, blue, then red.
ORBT_ROUTINE(0259E4, sub_259E4) {
  JSR(F_0259EC, RA_SELF);  // green
  JSR(F_0259F0, RA_SELF);  // blue
  return one_colour(kRed, kUpToGoal);
}
ORBT_ROUTINE(0259EC, sub_259EC) { return one_colour(kGreen, kUpToGoal); }
ORBT_ROUTINE(0259F0, sub_259F0) { return one_colour(kBlue, kUpToGoal); }

// Down towards the goal: green, blue, then red.
ORBT_ROUTINE(025A48, sub_25A48) {
  JSR(F_025A50, RA_SELF);  // green
  JSR(F_025A54, RA_SELF);  // blue
  return F_025A4C();       // red
}
ORBT_ROUTINE(025A4C, sub_25A4C) { return one_colour(kRed, kDownToGoal); }
ORBT_ROUTINE(025A50, sub_25A50) { return one_colour(kGreen, kDownToGoal); }
ORBT_ROUTINE(025A54, sub_25A54) { return one_colour(kBlue, kDownToGoal); }

// ---- sixteen colours ----------------------------------------------------------------
// Towards white: green, blue, then red.
ORBT_ROUTINE(025A80, sub_25A80) {
  JSR(F_025A88, RA_SELF);  // green
  JSR(F_025A8C, RA_SELF);  // blue
  return sixteen_colours(kRed, kToWhite);
}
ORBT_ROUTINE(025A88, sub_25A88) { return sixteen_colours(kGreen, kToWhite); }
ORBT_ROUTINE(025A8C, sub_25A8C) { return sixteen_colours(kBlue, kToWhite); }

// Up towards the goal: green, blue, then red.
ORBT_ROUTINE(025AB2, sub_25AB2) {
  JSR(F_025ABA, RA_SELF);  // green
  JSR(F_025ABE, RA_SELF);  // blue
  return sixteen_colours(kRed, kUpToGoal);
}
ORBT_ROUTINE(025ABA, sub_25ABA) { return sixteen_colours(kGreen, kUpToGoal); }
ORBT_ROUTINE(025ABE, sub_25ABE) { return sixteen_colours(kBlue, kUpToGoal); }

// ---- one colour into a line -----------------------------------------------------------
// The line is the object's (A4) + 0x13, or line 3.
ORBT_ROUTINE(0258F0, sub_258F0) { return store_line_colour(rd8(A4 + BattleObj_TileHigh)); }
ORBT_ROUTINE(025848, sub_25848) { return store_line_colour(0x60); }
