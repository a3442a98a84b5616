// The palette objects: 32 small records that change colours of Palette_Buf
// a little every battle frame, run before the fighters and the battle
// objects; their allocator; and the two script steppers most of their
// routines are built on.
//
// A Battle_PaletteScript: b d frames per step, b s steps, w c colours, then
// c rows of s colour words (row k the successive colours of listed colour
// k; rows (2 s) mod 256 bytes apart). The object's + 0x0C points at c
// bytes, each a listed colour's offset from its line (+ 4).
//
// A Battle_PaletteStepScript: b s steps, s duration bytes, then from the
// next even offset (s + 1 for an odd s, s + 2 for an even one) s colours.
#include "game/battle_objects/battle_objects.h"

// Runs every palette object whose routine word (bit 15 masked off) is not 0
// and that is not paused (bit 2 of + 6), in slot order, through TRAP #2 on
// PaletteObj_RoutineTbl: A4 = the slot, A0 = the routine, D0.w = 2 x
// (number - 1). A4 and D7 are kept on the stack around each; the routines
// may change any register. D0, D7, A0, A4 changed.
ORBT_ROUTINE(0358BE, Battle_UpdatePaletteObjs) {
  A4 = Battle_PaletteObjSlots;
  D7 = PaletteObj_Count - 1;
  do {
    movem_push_l(0x1080);
    setw(D0, rd16(A4 + PaletteObj_Routine) & 0x7FFF);
    if ((D0 & 0xFFFF) != 0 && !(rd8(A4 + PaletteObj_Flags) & 1u << PalObjFlag_Paused)) {
      setw(D0, D0 - 1);
      A0 = PaletteObj_RoutineTbl;
      TRAP(2, RA_SELF);
    }
    movem_pop_l(0x1080);
    A4 += PaletteObj_Size;
  } while (DBF(D7));
  return RTS();
}

// A0 = the first free palette object (routine word 0) with its flag byte
// cleared; every record passed on the way has bit 1 of its flags cleared.
// With all 32 in use, the spare record after the table, its flag byte
// cleared too (see palette_objects.h for how creators treat it). N = V = C
// = 0, Z = 1 in every case; D7 changed.
ORBT_ROUTINE(02574C, Battle_LoadPaletteObj) {
  A0 = Battle_PaletteObjSlots;
  D7 = PaletteObj_Count - 1;
  do {
    bclr_byte(A0 + PaletteObj_Flags, PalObjFlag_Bit1);
    if (rd16(A0 + PaletteObj_Routine) == 0) break;
    A0 += PaletteObj_Size;
  } while (DBF(D7));
  wr8(A0 + PaletteObj_Flags, 0);
  flags_move8(0);
  return RTS();
}

// One step of the Battle_PaletteScript at + 8 for the object at A4: each
// step shows for d frames (the timer + 2 counts up to d, the step + 3 then
// moves on); past the last step the script starts again at step 0 and a
// pass is counted off + 7, and when the count runs out (a count that was
// not 2-127) it stays 0 and the finished bit of + 6 is set, at every wrap
// from then on. Writes the step's c colours to their places on the line at
// + 4. A script without colours writes none. D0-D3, D7, A1-A3 changed.
ORBT_ROUTINE(025772, PaletteObj_Update) {
  A2 = rd32(A4 + PaletteObj_Script);
  if (rd8(A4 + PaletteObj_Timer) >= rd8(A2)) {
    wr8(A4 + PaletteObj_Timer, 0);
    wr8(A4 + PaletteObj_StepIndex, (u8)(rd8(A4 + PaletteObj_StepIndex) + 1));
  }
  wr8(A4 + PaletteObj_Timer, (u8)(rd8(A4 + PaletteObj_Timer) + 1));
  D0 = rd8(A4 + PaletteObj_StepIndex);
  D1 = rd8(A2 + 1);
  if (D0 >= D1) {
    D0 = 0;
    wr8(A4 + PaletteObj_StepIndex, 0);
    wr8(A4 + PaletteObj_Loops, (u8)SUB8(rd8(A4 + PaletteObj_Loops), 1));
    if (!cc_gt()) {
      wr8(A4 + PaletteObj_Loops, 0);
      bset_byte(A4 + PaletteObj_Flags, PalObjFlag_Finished);
    }
  }
  setb(D1, D1 + D1);  // a row's length in bytes
  setw(D7, rd16(A2 + 2));
  // The cartridge counts the colours down from c - 1 with DBF, so a script
  // of no colours would write 65,536 of them; it writes none.
  if ((D7 & 0xFFFF) == 0) return RTS();
  setw(D7, D7 - 1);
  A2 += 4 + 2 * D0;
  A1 = rd32(A4 + PaletteObj_ColourList);
  A3 = (0xFFFF0000u | Palette_Buf) + sx16(rd16(A4 + PaletteObj_Line));
  do {
    D2 = rd8(A1);
    A1 += 1;
    setw(D3, rd16(A2));
    wr16(A3 + D2, (u16)D3);
    A2 += D1 & 0xFF;
  } while (DBF(D7));
  return RTS();
}

// One step of the Battle_PaletteStepScript at + 8: the step (+ 3) moves on
// once the timer (+ 2) reaches its duration (signed bytes: a duration of 0,
// or of 0x80 or more, lasts one frame, as 1 does, but none for step 0 on
// the very first call, while the timer is still 0), and past the last step
// the script starts again with a pass counted off + 7 as in
// PaletteObj_Update. Out: D0.w = the step's
// colour (the upper half 0), N and Z from it; D1 and A2 changed.
ORBT_ROUTINE(0257E4, sub_257E4) {
  A2 = rd32(A4 + PaletteObj_Script);
  D0 = rd8(A4 + PaletteObj_StepIndex);
  setb(D1, rd8(A4 + PaletteObj_Timer));
  CMP8(D1, rd8(A2 + 1 + D0));
  if (cc_ge()) {
    setw(D0, D0 + 1);
    wr8(A4 + PaletteObj_StepIndex, (u8)D0);
    wr8(A4 + PaletteObj_Timer, 0);
  }
  wr8(A4 + PaletteObj_Timer, (u8)(rd8(A4 + PaletteObj_Timer) + 1));
  CMP8(D0, rd8(A2));
  if (cc_ge()) {
    D0 = 0;
    wr8(A4 + PaletteObj_StepIndex, 0);
    wr8(A4 + PaletteObj_Loops, (u8)SUB8(rd8(A4 + PaletteObj_Loops), 1));
    if (!cc_gt()) {
      wr8(A4 + PaletteObj_Loops, 0);
      bset_byte(A4 + PaletteObj_Flags, PalObjFlag_Finished);
    }
  }
  A2 += 1 + (sx8(rd8(A2)) | 1);
  setb(D0, D0 + D0);
  D0 = rd16(A2 + (D0 & 0xFF));
  flags_move16(D0);
  return RTS();
}
