// The palette object routines that play colour scripts: endless scripts
// (plain, or clearing the flags left by the creator), endless step scripts
// on one colour, scripts that run three passes and then set two fixed
// colours, and the routines that play a script the creator supplies. Each
// routine sets bit 15 of its routine word on every run and does its set-up
// on the run that finds it clear; then, in the same run, its step.
#include "game/battle_objects/battle_objects.h"

namespace {

// First run: timer and step 0, the colour list and the script; with
// `clear_flags` also the flag byte (so a paused or finished bit the
// creator left goes). Every run continues in PaletteObj_Update, whose
// return is the routine's.
u32 endless_script(u32 list, u32 script, bool clear_flags) {
  if (!bset_byte(A4 + PaletteObj_Routine, 7)) {
    wr16(A4 + PaletteObj_Timer, 0);
    wr32(A4 + PaletteObj_ColourList, list);
    wr32(A4 + PaletteObj_Script, script);
    if (clear_flags) wr8(A4 + PaletteObj_Flags, 0);
  }
  return PaletteObj_Update();
}

// Stores D0.w as colour k of the line at + 4: the line offset's low byte
// plus 2 k as a byte, the word then sign-extended onto Palette_Buf.
void put_line_colour(u32 k) {
  setw(D1, rd16(A4 + PaletteObj_Line));
  setb(D1, D1 + 2 * k);
  A0 = (0xFFFF0000u | Palette_Buf) + sx16(D1);
  wr16(A0, (u16)D0);
}

// First run: timer and step 0 and the step script. Every run steps it and
// stores its colour as colour k of the line.
u32 endless_step_script(ORBT_CALLER, u32 script, u32 k) {
  if (!bset_byte(A4 + PaletteObj_Routine, 7)) {
    wr16(A4 + PaletteObj_Timer, 0);
    wr32(A4 + PaletteObj_Script, script);
  }
  JSR(F_0257E4, RA_SELF);  // the step script's colour
  put_line_colour(k);
  return RTS();
}

// First run: timer and step 0, the colour list, the script, three passes
// and the flags cleared. Every run steps the script; on the run that ends
// the third pass the object ends and colours 11 and 12 of line 2 take the
// two fixed words.
u32 three_pass_script(ORBT_CALLER, u32 list, u32 script, u16 colour11, u16 colour12) {
  if (!bset_byte(A4 + PaletteObj_Routine, 7)) {
    wr16(A4 + PaletteObj_Timer, 0);
    wr32(A4 + PaletteObj_ColourList, list);
    wr32(A4 + PaletteObj_Script, script);
    wr8(A4 + PaletteObj_Loops, 3);
    wr8(A4 + PaletteObj_Flags, 0);
  }
  JSR(PaletteObj_Update, RA_SELF);
  if (rd8(A4 + PaletteObj_Flags) & 1u << PalObjFlag_Finished) {
    wr16(A4 + PaletteObj_Routine, 0);
    wr16(Palette_Buf + 2 * 32 + 2 * 11, colour11);
    wr16(Palette_Buf + 2 * 32 + 2 * 12, colour12);
  }
  return RTS();
}

}  // namespace

// ---- endless scripts ------------------------------------------------------------
ORBT_ROUTINE(035B34, sub_35B34) { return endless_script(0x035B58, 0x035B5C, false); }
ORBT_ROUTINE(035B96, sub_35B96) { return endless_script(0x035BBA, 0x035BBC, false); }
ORBT_ROUTINE(035BCC, sub_35BCC) { return endless_script(0x035BF0, 0x035BF2, false); }
ORBT_ROUTINE(035D06, sub_35D06) { return endless_script(0x035D2A, 0x035D2E, false); }
ORBT_ROUTINE(035D44, sub_35D44) { return endless_script(0x035D68, 0x035D6C, false); }
ORBT_ROUTINE(035D82, sub_35D82) { return endless_script(0x035DA6, 0x035DA8, false); }
ORBT_ROUTINE(035DBC, sub_35DBC) { return endless_script(0x035DE0, 0x035DE2, false); }
ORBT_ROUTINE(035E2C, PalObj_GunnerBit) { return endless_script(0x035E50, 0x035E52, false); }
ORBT_ROUTINE(035E66, PalObj_ProtectBit) { return endless_script(0x035E8A, 0x035E8C, false); }
ORBT_ROUTINE(035EA0, PalObj_NeoWhistle) { return endless_script(0x035EC4, 0x035EC6, false); }
ORBT_ROUTINE(035EDA, sub_35EDA) { return endless_script(0x035EFE, 0x035F02, false); }
ORBT_ROUTINE(035F18, sub_35F18) { return endless_script(0x035F3C, 0x035F3E, false); }
ORBT_ROUTINE(035F46, sub_35F46) { return endless_script(0x035F6A, 0x035F6C, false); }
ORBT_ROUTINE(035FC4, sub_35FC4) { return endless_script(0x035FE8, 0x035FEA, false); }
ORBT_ROUTINE(0360F2, sub_360F2) { return endless_script(0x036116, 0x036118, false); }
ORBT_ROUTINE(036124, sub_36124) { return endless_script(0x036148, 0x03614C, false); }
ORBT_ROUTINE(036160, sub_36160) { return endless_script(0x036148, 0x036184, false); }

// ---- endless scripts that clear the creator's flags ------------------------------
ORBT_ROUTINE(036238, sub_36238) { return endless_script(0x036260, 0x036264, true); }
ORBT_ROUTINE(03627A, sub_3627A) { return endless_script(0x0362A2, 0x0362A6, true); }
ORBT_ROUTINE(0362BC, sub_362BC) { return endless_script(0x0362E4, 0x0362EA, true); }
ORBT_ROUTINE(036386, sub_36386) { return endless_script(0x0362E4, 0x0363AE, true); }
ORBT_ROUTINE(0363FA, sub_363FA) { return endless_script(0x0362E4, 0x036422, true); }
ORBT_ROUTINE(03646E, sub_3646E) { return endless_script(0x036496, 0x036498, true); }
ORBT_ROUTINE(0364A4, sub_364A4) { return endless_script(0x0364CC, 0x0364CE, true); }
ORBT_ROUTINE(0364EA, sub_364EA) { return endless_script(0x036512, 0x036520, true); }

// ---- endless step scripts on one colour (the step script, the colour) ------------
ORBT_ROUTINE(035C02, sub_35C02) { return endless_step_script(SELF, 0x035C28, 12); }
ORBT_ROUTINE(035C3C, sub_35C3C) { return endless_step_script(SELF, 0x035C62, 12); }
ORBT_ROUTINE(035C76, sub_35C76) { return endless_step_script(SELF, 0x035C9C, 12); }
ORBT_ROUTINE(035DF6, sub_35DF6) { return endless_step_script(SELF, 0x035E1C, 11); }
ORBT_ROUTINE(035FF2, sub_35FF2) { return endless_step_script(SELF, 0x036018, 2); }
ORBT_ROUTINE(036032, sub_36032) { return endless_step_script(SELF, 0x036058, 3); }
ORBT_ROUTINE(036072, sub_36072) { return endless_step_script(SELF, 0x036098, 4); }
ORBT_ROUTINE(0360B2, sub_360B2) { return endless_step_script(SELF, 0x0360D8, 5); }

// ---- three passes, then two fixed colours ---------------------------------------------
ORBT_ROUTINE(035F74, sub_35F74) {
  return three_pass_script(SELF, 0x035FB6, 0x035FB8, 0x0EC8, 0x0EA6);
}
ORBT_ROUTINE(036198, sub_36198) {
  return three_pass_script(SELF, 0x0361DA, 0x0361DC, 0x0BC4, 0x04A0);
}
ORBT_ROUTINE(0361E8, sub_361E8) {
  return three_pass_script(SELF, 0x03622A, 0x03622C, 0x04AE, 0x008E);
}

// ---- the creator's scripts, for ever ----------------------------------------------------
// The creator's Battle_PaletteScript, colour list, line and loop count.
ORBT_ROUTINE(035A60, sub_35A60) {
  if (!bset_byte(A4 + PaletteObj_Routine, 7)) wr16(A4 + PaletteObj_Timer, 0);
  return PaletteObj_Update();
}

// The creator's step script from the creator's step, on the colour whose
// index is the byte at + 0x0C.
ORBT_ROUTINE(03594E, sub_3594E) {
  if (!bset_byte(A4 + PaletteObj_Routine, 7)) wr8(A4 + PaletteObj_Timer, 0);
  JSR(F_0257E4, RA_SELF);  // the step script's colour
  put_line_colour(rd8(A4 + PaletteObj_ColourIndex));
  return RTS();
}

// The creator's step script on the colour Battle_StepColourIndex names,
// read every frame.
ORBT_ROUTINE(035B78, sub_35B78) {
  if (!bset_byte(A4 + PaletteObj_Routine, 7)) wr16(A4 + PaletteObj_Timer, 0);
  JSR(F_0257E4, RA_SELF);  // the step script's colour
  put_line_colour(rd8(Battle_StepColourIndex));
  return RTS();
}
