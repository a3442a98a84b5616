// Taking a hit: fighter routine 12 has the damage computed and builds the
// two-row number window, routine 14 opens it a step a frame, routine 13
// holds it for Battle_MessageTime frames, closes it and subtracts the
// damage from the hit points; the fighter then stands (routine 4) or goes
// down (routine 7). The window helpers also serve the healing numbers.
#include "game/battle/battle.h"
#include "game/battle/damage_release.h"
#include "game/field/memory_map.h"

namespace {

constexpr u16 kStanding = 4, kGoingDown = 7;
constexpr u32 kRow = 128;  // bytes a plane row

// The fighter slot - 1 of A4, as a word.
u16 slot_index() { return m68k_lsr((u16)(A4 - Battle_Fighters), 6, 16); }

}  // namespace

// Fighter routine 12: a missed target stands again at once; a hit one has
// its damage computed, the number window built into its record, and the
// first opening step drawn.
ORBT_ROUTINE(002410, Fighter_TakeDamage) {
  wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) + 2));
  setw(D6, slot_index());
  if ((s8)rd8(Battle_TargetResults + sx16((u16)D6)) < 0) {
    wr16(A4 + Fighter_Routine, kStanding);
    damage_release_test();
    return RTS();
  }
  JSR(Figher_DamageCheckActor, RA_SELF);
  setw(D1, rd16(Battle_TargetDamage + 2 * sx16((u16)D6)));
  BUILD_NUMBER_WINDOW();
  return Fighter_OpenDamageWindow();
}

// Fighter routine 14: one opening step of the window, from the record's
// step counter through Battle_DamageOpenStepTbl.
ORBT_ROUTINE(002460, Fighter_OpenDamageWindow) {
  JSR(F_0029B4, RA_SELF);  // A1 = the window's place
  NUMBER_WINDOW_STEP(Battle_DamageOpenStepTbl);
  return RTS();
}

// Step: the middle column of the record A2 at A1; A1 += 4.
ORBT_ROUTINE(00248A, sub_248A) {
  wr16(A1 + 4, rd16(A2 + DamageWin_Top + 4));
  wr16(A1 + kRow + 4, rd16(A2 + DamageWin_Bottom + 4));
  A1 += 4;
  return RTS();
}

// Step: the three middle columns of the record A2 at A1; A1 += 2.
ORBT_ROUTINE(002498, sub_2498) {
  for (u32 c = 2; c <= 6; c += 2) wr16(A1 + c, rd16(A2 + DamageWin_Top + c));
  for (u32 c = 2; c <= 6; c += 2) wr16(A1 + kRow + c, rd16(A2 + DamageWin_Bottom + c));
  A1 += 2;
  return RTS();
}

// Step: the whole window of the record A2 at A1; the routine word goes
// one down (14 to 13), the step counter to 0 and the timer to
// Battle_MessageTime; A2 ends past the record.
ORBT_ROUTINE(0024BE, sub_24BE) {
  for (u32 c = 0; c < 10; c += 2) wr16(A1 + c, rd16(A2 + DamageWin_Top + c));
  for (u32 c = 0; c < 10; c += 2) wr16(A1 + kRow + c, rd16(A2 + DamageWin_Bottom + c));
  wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) - 1));
  wr16(A2 + DamageWin_Step, 0);
  wr16(A2 + DamageWin_Timer, rd16(Battle_MessageTime));
  A2 += 24;
  return RTS();
}

// Last closing step: the damage comes off the hit points (no lower
// bound); at 0 or below the fighter goes down, else it stands and the
// release test runs.
ORBT_ROUTINE(0024F0, FighterShowDamage_DecreaseHP) {
  A0 = rd32(A4 + Fighter_Stats);
  setw(D1, rd16(Battle_TargetDamage + 2 * sx16(slot_index())));
  u16 hp = SUB16(rd16(A0 + Stats_HP), D1);
  wr16(A0 + Stats_HP, hp);
  if (cc_le()) {
    wr16(A4 + Fighter_Routine, kGoingDown);
    return RTS();
  }
  wr16(A4 + Fighter_Routine, kStanding);
  damage_release_test();
  return RTS();
}

// A0 = the number window record of the slot at A4; D0.w = 4 (slot - 1).
ORBT_ROUTINE(00252A, sub_252A) {
  setw(D0, m68k_lsl(slot_index(), 2, 16));
  A0 = rd32(Battle_DamageWindowTbl + sx16((u16)D0));
  return RTS();
}

// The number window of the amount D1.w (0-999) at A1, rows 128 bytes
// apart: frames, then hundreds, tens and units, blank where the amount
// has no such digit. The second digit set while the results are shown.
// Every register is kept.
ORBT_ROUTINE(00255C, sub_255C) {
  movem_push_l(0x0707);  // d0-d2/a0-a2
  wr16(A1 + 0, rd16(Battle_DamageDigitTiles + 0));
  wr16(A1 + kRow, rd16(Battle_DamageDigitTiles + 2));
  wr16(A1 + 8, rd16(Battle_DamageDigitTiles + 4));
  wr16(A1 + kRow + 8, rd16(Battle_DamageDigitTiles + 6));
  A0 = rd8(Battle_ResultPhase) ? Battle_DamageDigits2 : Battle_DamageDigits1;
  A2 = Battle_DamageBlankPair;
  s16 amount = (s16)(u16)D1;
  s16 rest = amount;
  auto cell = [](u32 at, u32 pair) {
    wr16(A1 + at, rd16(pair));
    wr16(A1 + kRow + at, rd16(pair + 2));
  };
  if (amount > 99) {
    s16 h = 0;
    while (rest >= 100) {
      rest -= 100;
      h++;
    }
    cell(2, A0 + 4 * h);
  } else {
    cell(2, A2);
  }
  if (amount > 9) {
    s16 t = 0;
    while (rest >= 10) {
      rest -= 10;
      t++;
    }
    cell(4, A0 + 4 * t);
  } else {
    cell(4, A2);
  }
  cell(6, A0 + 4 * rest);
  movem_pop_l(0x0707);
  return RTS();
}

// Fighter routine 13: counts the timer down; once it is negative, puts the
// background back under the window and runs one closing step from
// Battle_DamageCloseStepTbl.
ORBT_ROUTINE(002934, Fighter_ShowDamage) {
  return hold_number_window(SELF, Battle_DamageCloseStepTbl);
}

// Clears the ten window cells at A1; A0 = A1.
ORBT_ROUTINE(002962, sub_2962) {
  A0 = A1;
  for (u32 c = 0; c < 10; c += 2) {
    wr16(A1 + c, 0);
    wr16(A1 + kRow + c, 0);
  }
  return RTS();
}

// Copies the ten window cells at A1 (a PlaneABuf cell) back from
// Battle_WindowSave; A1 is kept.
ORBT_ROUTINE(00297C, sub_297C) {
  setw(D0, m68k_lsr((u16)(A1 - PlaneABuf), 7, 16));
  setw(D1, (u16)(D0 * Battle_WindowSaveRow));
  setw(D2, A1 & 0x7F);
  A0 = Battle_WindowSave + (u16)D1 + (u16)D2;
  A2 = A1;
  for (u32 c = 0; c < 10; c += 2) wr16(A2 + c, rd16(A0 + c));
  for (u32 c = 0; c < 10; c += 2) wr16(A2 + kRow + c, rd16(A0 + Battle_WindowSaveRow + c));
  A0 += Battle_WindowSaveRow + 10;
  A2 += kRow + 10;
  return RTS();
}

// A1 = the top-left cell of the number window of the fighter at A4: three
// cells left of its X in plane row 5 (row 18 for a party slot), or the
// fixed place in the vehicle's panel while an enemy acts on a vehicle.
ORBT_ROUTINE(0029B4, sub_29B4) {
  if ((s16)rd16(Battle_Actor) > 5 && rd16(Vehicle_Mode) != 0) {
    A1 = plane_cell(PlaneABuf, 18, 15);
    return RTS();
  }
  A1 = plane_cell(PlaneABuf, 0, 5) + m68k_lsr((u16)(rd16(A4 + Fighter_X) - 152), 2, 16);
  setw(D0, slot_index());
  CMP16(D0, 5);
  if (cc_lt()) A1 += 13 * kRow;
  return RTS();
}
