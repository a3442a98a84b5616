// ZycoWand: a green flash of palette lines 2 and 1 (line 1 left alone when
// the first enemy is of the kind 0x8B) with line 0 reddened out and back,
// stepped by the wand's 45-entry table; at its end that first enemy of the
// kind 0x8B turns into the kind 0x8C.
#include "game/battle_objects/ability_objects.h"

namespace {

constexpr u32 kLine0 = 0x00, kLine1 = 0x20, kLine2 = 0x40;
constexpr u16 kFlashWait = 2, kRedWait = 8;

}  // namespace

#define PALETTE_STEP(step, line) \
  do {                           \
    D0 = (line);                 \
    JSR(step, RA_SELF);          \
  } while (0)

// Line 1 takes part in the flash unless the first enemy is of the kind
// 0x8B.
#define UNLESS_ZYCO_KIND(step)                                      \
  do {                                                              \
    CMP16(rd16(Battle_FirstEnemyId), EnemyKind_ZycoBefore);         \
    if (!m68k.Z) PALETTE_STEP(step, kLine1);                        \
  } while (0)

// First run: colours 1-13 of lines 0-2 kept as the target (45 words); the
// first step at once (countdown 0).
ORBT_ROUTINE(03CE20, BattleObj_ZycoWand) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    wr16(A4 + BattleObj_Countdown, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    A0 = Palette_Buf + 2;
    A1 = Palette_Target + 2;
    setw(D7, 0x2C);
    TRAP(1, RA_SELF);
  }
  OBJ_STEP(ZycoWand_StepTbl);
  return RTS();
}

// Sound 0xCB, then the opening flash step.
ORBT_ROUTINE(03CEA6, sub_3CEA6) {
  if (!countdown_below_zero()) return RTS();
  wr8(Sound_Queue, 0xCB);
  PALETTE_STEP(F_27E23C, kLine0);  // line 0 less red
  PALETTE_STEP(F_27E1A0, kLine2);  // line 2 greener
  UNLESS_ZYCO_KIND(F_27E1A0);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, kFlashWait);
  return RTS();
}

// Line 0 one step less red, lines 2 (and 1) one step greener.
ORBT_ROUTINE(03CEB8, sub_3CEB8) {
  if (!countdown_below_zero()) return RTS();
  PALETTE_STEP(F_27E23C, kLine0);
  PALETTE_STEP(F_27E1A0, kLine2);
  UNLESS_ZYCO_KIND(F_27E1A0);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, kFlashWait);
  return RTS();
}

// Lines 2 (and 1) one step greener.
ORBT_ROUTINE(03CEEE, sub_3CEEE) {
  if (!countdown_below_zero()) return RTS();
  PALETTE_STEP(F_27E1A0, kLine2);
  UNLESS_ZYCO_KIND(F_27E1A0);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, kFlashWait);
  return RTS();
}

// Lines 2 (and 1) one step back toward the kept green.
ORBT_ROUTINE(03CF1A, sub_3CF1A) {
  if (!countdown_below_zero()) return RTS();
  PALETTE_STEP(F_27E284, kLine2);
  UNLESS_ZYCO_KIND(F_27E284);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, kFlashWait);
  return RTS();
}

// Line 0 one step back toward the kept red; a longer wait.
ORBT_ROUTINE(03CF46, sub_3CF46) {
  if (!countdown_below_zero()) return RTS();
  PALETTE_STEP(F_27E1E4, kLine0);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, kRedWait);
  return RTS();
}

// The end: the slot freed, the owner at step 10; a first enemy of the kind
// 0x8B becomes the kind 0x8C in the formation and its fighter slot, and the
// enemies' statistics are built again.
ORBT_ROUTINE(03CF60, sub_3CF60) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, ItemStep_End);
  CMP16(rd16(Battle_FirstEnemyId), EnemyKind_ZycoBefore);
  if (!m68k.Z) return RTS();
  wr8(Battle_Formation + Formation_Entries, (u8)EnemyKind_ZycoAfter);
  wr16(Battle_FirstEnemyId, EnemyKind_ZycoAfter);
  return F_007F22();
}
