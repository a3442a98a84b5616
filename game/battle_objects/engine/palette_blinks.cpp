// The palette object routines that blink colours: the damage blinks of a
// fighter (white while bit 1 of the fighter's countdown is set, for as long
// as the countdown runs) and the countdown flashes that save colours, flash
// them and put them back.
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u16 kWhite = 0x0EEE;

// What a damage blink does before it changes colours, with A1 = its owner
// (+ 8). The owner gone (class 0): the blink ends, leaving the colours as
// they are. The owner's countdown at 0: nothing. The owner's class byte at
// Battle_ResultByClass negative: the countdown is cleared. Otherwise the
// owner is set to routine 4 when `set_routine`, and true is returned: the
// caller decrements the countdown and shows this frame's colours.
bool owner_blink_runs(bool set_routine) {
  A1 = rd32(A4 + PaletteObj_Owner);
  setw(D0, rd16(A1 + Fighter_Class));
  flags_move16(D0);
  if (m68k.Z) {
    wr16(A4 + PaletteObj_Routine, 0);
    return false;
  }
  if (rd16(A1 + Fighter_Timer) == 0) return false;
  if (rd8(Battle_ResultByClass + sx16(D0)) & 0x80) {
    wr16(A1 + Fighter_Timer, 0);
    return false;
  }
  if (set_routine) wr16(A1 + Fighter_Routine, 4);
  return true;
}

// Counts the owner's countdown down; true when its low byte then has bit
// 1 set (a white frame).
bool owner_blink_white() {
  wr16(A1 + Fighter_Timer, (u16)(rd16(A1 + Fighter_Timer) - 1));
  return (rd8(A1 + Fighter_Timer + 1) & 0x02) != 0;
}

// The blinks of three fixed colours from colour `first` of the line at
// + 4, without a saved copy: white, then the normal colours over them on
// a normal frame.
u32 fixed_blink(u32 first, bool set_routine, u16 c0, u16 c1, u16 c2) {
  if (!owner_blink_runs(set_routine)) return RTS();
  A0 = (0xFFFF0000u | Palette_Buf) + sx16(rd16(A4 + PaletteObj_Line)) + 2 * first;
  bool white = owner_blink_white();
  wr16(A0, kWhite);
  wr16(A0 + 2, kWhite);
  wr16(A0 + 4, kWhite);
  if (!white) {
    wr16(A0, c0);
    wr16(A0 + 2, c1);
    wr16(A0 + 4, c2);
  }
  return RTS();
}

// Copies `count` colour words from `from` to `to`.
void copy_colours(u32 from, u32 to, u32 count) {
  for (u32 i = 0; i < count; i++) wr16(to + 2 * i, rd16(from + 2 * i));
}

// The critical-hit flash, D0.w = its colour: colours 1-13 of line 0,
// saved at PalObj_CriticalSave on the first run. Each run counts + 2 down;
// unless it was 2-127 the object ends with the colours put back. Otherwise
// the colours are the flash colour while bit 1 of the count is set and the
// saved ones while it is clear.
u32 critical_flash(ORBT_CALLER) {
  if (!bset_byte(A4 + PaletteObj_Routine, 7)) {
    A0 = 0xFFFF0000u | (Palette_Buf + 2);
    A1 = PalObj_CriticalSave;
    setw(D7, 12);
    TRAP(1, RA_SELF);
  }
  wr8(A4 + PaletteObj_Timer, (u8)SUB8(rd8(A4 + PaletteObj_Timer), 1));
  if (!cc_gt()) {
    wr16(A4 + PaletteObj_Routine, 0);
    A0 = PalObj_CriticalSave;
    A1 = 0xFFFF0000u | (Palette_Buf + 2);
    setw(D7, 12);
    TRAP(1, RA_SELF);
    return RTS();
  }
  flags_btst(rd8(A4 + PaletteObj_Timer), 1);
  if (!m68k.Z) {
    A0 = 0xFFFF0000u | (Palette_Buf + 2);
    setw(D7, 12);
    do {
      wr16(A0, (u16)D0);
      A0 += 2;
    } while (DBF(D7));
  } else {
    A0 = PalObj_CriticalSave;
    A1 = 0xFFFF0000u | (Palette_Buf + 2);
    setw(D7, 12);
    TRAP(1, RA_SELF);
  }
  return RTS();
}

}  // namespace

// The blink of + 2 colours from colour + 3 of the line at + 4, white and
// back to the line as it was when the blink started (saved in
// Palette_Target on the first run). A count of 0 changes no colour (the
// cartridge counts it down as a byte, which would write 256 colours, far
// past the palette); the countdown runs as for any other count.
ORBT_ROUTINE(035968, sub_35968) {
  if (!bset_byte(A4 + PaletteObj_Routine, 7)) {
    setw(D0, rd16(A4 + PaletteObj_Line));
    A0 = (0xFFFF0000u | Palette_Buf) + sx16(D0);
    A1 = (0xFFFF0000u | Palette_Target) + sx16(D0);
    for (u32 i = 0; i < 8; i++) wr32(A1 + 4 * i, rd32(A0 + 4 * i));
  }
  if (!owner_blink_runs(true)) return RTS();
  setw(D0, rd16(A4 + PaletteObj_Line));
  setb(D0, D0 + 2 * rd8(A4 + PaletteObj_StepIndex));
  A0 = (0xFFFF0000u | Palette_Buf) + sx16(D0);
  A2 = (0xFFFF0000u | Palette_Target) + sx16(D0);
  D1 = rd8(A4 + PaletteObj_Timer);
  bool white = owner_blink_white();
  for (u32 i = 0; i < (D1 & 0xFF); i++) wr16(A0 + 2 * i, white ? kWhite : rd16(A2 + 2 * i));
  return RTS();
}

// Colours 9-11 of the line; the owner goes to routine 4.
ORBT_ROUTINE(0359F8, sub_359F8) { return fixed_blink(9, true, 0x0AAC, 0x0668, 0x0224); }
// Colours 3-5 of the line.
ORBT_ROUTINE(035A74, sub_35A74) { return fixed_blink(3, false, 0x04AC, 0x0068, 0x0024); }
ORBT_ROUTINE(035AD4, sub_35AD4) { return fixed_blink(3, false, 0x0CAA, 0x0866, 0x0422); }

// The critical-hit flash of colours 1-13 of line 0 for + 2 frames, white
// (PalObj_CriticalHit) or red (this entry). The 13 colours are saved at
// PalObj_CriticalSave.
ORBT_ROUTINE(035CB0, sub_35CB0) {
  setw(D0, 0x000E);
  return critical_flash(SELF);
}

ORBT_ROUTINE(035CB6, PalObj_CriticalHit) {
  setw(D0, kWhite);
  return critical_flash(SELF);
}

// The flash of colours 3-5 of line 3 for + 2 frames, saved at
// PalObj_Line3Save; at its end the first party member's countdown is
// cleared too.
ORBT_ROUTINE(036336, sub_36336) {
  constexpr u32 colours = Palette_Buf + 3 * 32 + 2 * 3;
  if (!bset_byte(A4 + PaletteObj_Routine, 7)) copy_colours(colours, PalObj_Line3Save, 3);
  wr8(A4 + PaletteObj_Timer, (u8)SUB8(rd8(A4 + PaletteObj_Timer), 1));
  if (!cc_gt()) {
    wr16(fighter_slot(1) + Fighter_Timer, 0);
    wr16(A4 + PaletteObj_Routine, 0);
    copy_colours(PalObj_Line3Save, colours, 3);
    return RTS();
  }
  if (rd8(A4 + PaletteObj_Timer) & 0x02) {
    for (u32 i = 0; i < 3; i++) wr16(colours + 2 * i, kWhite);
  } else {
    copy_colours(PalObj_Line3Save, colours, 3);
  }
  return RTS();
}
