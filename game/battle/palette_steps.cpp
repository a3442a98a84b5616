// The palette steps the battle's animation objects tint the screen with:
// one step of one colour component on colours 1-13 of the palette line at
// byte offset D0.w. Four groups (brighten, raise towards Palette_Target,
// darken, lower towards Palette_Target), each with an entry per component
// and a head that steps green, blue and then red.
//
// A component is stepped by turning the colour word right by its shift
// (D3: 0 red, 4 green, 8 blue), working on the low nibble and turning it
// back. Colour 0 and colours 14-15 are never touched. No step is made on
// maps 0x100-0x108 while a large technique or skill animation runs.
#include "game/battle/battle.h"

namespace {

enum class Group { Brighten, Raise, Darken, Lower };

// True when this place makes no steps now. The map number is compared as
// a signed word, so one with bit 15 set counts as below the quiet range.
bool quiet_place() {
  const s32 map = (s16)rd16(Field_MapNumber);
  if (map < (s32)PaletteFx_QuietMapFirst || map > (s32)PaletteFx_QuietMapLast) return false;
  return rd8(Battle_LargeAnimRunning) != 0;
}

// One step of the component at shift `shift` on the 13 colours. Leaves D3
// = the shift; with a step made, D1 the last colour turned back, D7.w =
// 0xFFFF, A0 past the 13th colour, D2 the last nibble (all groups but
// darken), D5 the nibble mask or (darken) the last nibble, and for the two
// groups with a target D4 its last turned word and A1 past the 13th target.
void step_line(Group g, u32 shift) {
  D3 = shift;
  if (quiet_place()) return;
  const bool to_target = g == Group::Raise || g == Group::Lower;
  A0 = (0xFFFF0000u | (Palette_Buf + 2)) + sx16(D0);
  if (to_target) A1 = (0xFFFF0000u | (Palette_Target + 2)) + sx16(D0);
  setw(D7, 12);
  do {
    setw(D1, m68k_ror(rd16(A0), D3, 16));
    if (to_target) {
      setw(D4, m68k_ror(rd16(A1), D3, 16));
      A1 += 2;
    }
    bool change;
    switch (g) {
      case Group::Brighten:
        setw(D5, 0x000F);
        setw(D2, D1 & D5);
        change = (D2 & 0xFFFF) != 0x000E;
        break;
      case Group::Darken:
        setw(D5, D1 & 0x000F);
        change = (D5 & 0xFFFF) != 0;
        break;
      default:
        setw(D5, 0x000F);
        setw(D2, D1 & D5);
        change = (D2 & 0xFFFF) != (D4 & D5 & 0xFFFF);
        break;
    }
    if (change) {
      const bool up = g == Group::Brighten || g == Group::Raise;
      setw(D1, up ? D1 + 2 : D1 - 2);
    }
    setw(D1, m68k_rol(D1 & 0xFFFF, D3, 16));
    wr16(A0, (u16)D1);
    A0 += 2;
  } while (DBF(D7));
}

}  // namespace

// Group 1, brighten: + 2 unless the component is 0xE.
ORBT_ROUTINE(27E198, sub_27E198) {
  JSR(F_27E1A0, RA_SELF);  // green
  JSR(F_27E1A4, RA_SELF);  // blue
  return F_27E19C();       // red
}
ORBT_ROUTINE(27E19C, sub_27E19C) {
  step_line(Group::Brighten, 0);
  return RTS();
}
ORBT_ROUTINE(27E1A0, sub_27E1A0) {
  step_line(Group::Brighten, 4);
  return RTS();
}
ORBT_ROUTINE(27E1A4, sub_27E1A4) {
  step_line(Group::Brighten, 8);
  return RTS();
}

// Group 2, raise towards the target: + 2 unless equal to the target's
// component.
ORBT_ROUTINE(27E1E0, sub_27E1E0) {
  JSR(F_27E1E8, RA_SELF);  // green
  JSR(F_27E1EC, RA_SELF);  // blue
  return F_27E1E4();       // red
}
ORBT_ROUTINE(27E1E4, sub_27E1E4) {
  step_line(Group::Raise, 0);
  return RTS();
}
ORBT_ROUTINE(27E1E8, sub_27E1E8) {
  step_line(Group::Raise, 4);
  return RTS();
}
ORBT_ROUTINE(27E1EC, sub_27E1EC) {
  step_line(Group::Raise, 8);
  return RTS();
}

// Group 3, darken: - 2 unless the component is 0.
ORBT_ROUTINE(27E238, sub_27E238) {
  JSR(F_27E240, RA_SELF);  // green
  JSR(F_27E244, RA_SELF);  // blue
  return F_27E23C();       // red
}
ORBT_ROUTINE(27E23C, sub_27E23C) {
  step_line(Group::Darken, 0);
  return RTS();
}
ORBT_ROUTINE(27E240, sub_27E240) {
  step_line(Group::Darken, 4);
  return RTS();
}
ORBT_ROUTINE(27E244, sub_27E244) {
  step_line(Group::Darken, 8);
  return RTS();
}

// Group 4, lower towards the target: - 2 unless equal to the target's
// component.
ORBT_ROUTINE(27E27C, sub_27E27C) {
  JSR(F_27E284, RA_SELF);  // green
  JSR(F_27E288, RA_SELF);  // blue
  return F_27E280();       // red
}
ORBT_ROUTINE(27E280, sub_27E280) {
  step_line(Group::Lower, 0);
  return RTS();
}
ORBT_ROUTINE(27E284, sub_27E284) {
  step_line(Group::Lower, 4);
  return RTS();
}
ORBT_ROUTINE(27E288, sub_27E288) {
  step_line(Group::Lower, 8);
  return RTS();
}
