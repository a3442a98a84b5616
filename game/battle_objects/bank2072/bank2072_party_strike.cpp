// Bank 2072's strike on the whole party: an invisible controller on its
// owner that flashes colours 10 and 11 of palette line 1 with growing
// strength, sends out six type-2180 children one after another at fixed
// places around itself, waits for the last to end, hands every party place
// routine 12 through the hit hand-over, and then keeps flashing. Its
// closing state, which fades the flash out, ends it and hands the battle
// back, is reached only when the attack phase byte reads 0 right after its
// own flash step has set it, so the object never leaves its last state by
// itself and never hands the battle back: its slot is freed only by code
// that clears object slots wholesale (the next battle's load clears the
// whole table).
#include "game/battle_objects/bank800/bank800.h"

namespace {

// Byte + 4: bit 0 = the child launcher armed, bit 2 = the closing begun
// (bit 7, the party's routines set, is damage_handed_and_cleared's).
constexpr u32 kArmed = 0, kClosing = 2;
// Word + 6: the byte offset of the next child's place record (its low
// byte's bit 2 marks the mirrored children); long + 8: the sixth child;
// byte + 0x10: the flash strength; byte + 0x1C: the flash step's phase.
constexpr u32 kChildIndex = 0x06, kMirrored = 0x07, kLastChild = 0x08;
constexpr u32 kStrength = BattleObj_ListFrame, kFlashPhase = 0x1C;
constexpr u32 kChildren = 6, kPlaceSize = 4;
constexpr u16 kTiles = 0x0D40;
constexpr u8 kOpeningSound = 0xCD;
// Colours 10 and 11 of palette line 1.
constexpr u16 kColourA = 0x34, kColourB = 0x36;

inline u16 state() { return rd16(A4 + BattleObj_State); }
inline void set_state(u16 s) { wr16(A4 + BattleObj_State, s); }
inline u8 frames() { return rd8(A4 + BattleObj_FrameTimer); }
inline u8 strength() { return rd8(A4 + kStrength); }
// The frame counter (+ 0x11) one on within `mask`: its new value.
inline u8 count_frame(u8 mask) {
  u8 t = (u8)((frames() + 1) & mask);
  wr8(A4 + BattleObj_FrameTimer, t);
  return t;
}

// D6.w + 1 passes of a step of the green and the blue of both colours.
u32 two_colours(ORBT_CALLER, m68k_func* green, m68k_func* blue) {
  do {
    setw(D0, kColourA);
    JSR(green, RA_SELF);
    JSR(blue, RA_SELF);
    setw(D0, kColourB);
    JSR(green, RA_SELF);
    JSR(blue, RA_SELF);
  } while (DBF(D6));
  return RTS();
}

// State 0: the opening sound once, then four 4-frame cycles whose flash
// rises 2, 3, 4 and 5 steps in their first frame and falls back in their
// third; after the 16th frame state 4.
u32 growing_flash(ORBT_CALLER) {
  if (!bset_byte(Battle_OnceSounds, 0)) wr8(Sound_Queue, kOpeningSound);
  if (frames() == 0) {
    D6 = 0;
    wr8(A4 + kStrength, (u8)(strength() + 1));
    setb(D6, strength());
    JSR(F_02FE38, RA_SELF);  // brighter
  }
  if (frames() == 2) {
    D6 = strength();
    JSR(F_02FE5A, RA_SELF);  // back
  }
  if (count_frame(3) == 0 && strength() == 4) {
    set_state(4);
    wr8(A4 + BattleObj_FrameTimer, 0);
    wr8(A4 + kStrength, 0);
    wr16(A4 + kChildIndex, 0);
  }
  return RTS();
}

// State 4: every 16 frames, after one tick that only arms the launcher, a
// type-2180 child at the next place record (the second, fourth and sixth
// mirrored); after the sixth state 8.
u32 six_children(ORBT_CALLER) {
  JSR(F_02FE0A, RA_SELF);
  if (count_frame(0x0F) != 0) return RTS();
  if (!bset_byte(A4 + BattleObj_Progress, kArmed)) return RTS();
  BANK800_CHILD(BattleObj_Slot32, ObjType_PartyStrikeChild2180);
  setw(D0, rd16(A4 + kChildIndex));
  A0 = PartyStrike_ChildOffsets;
  wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + rd16(A0 + sx16(D0))));
  wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + rd16(A0 + 2 + sx16(D0))));
  if (rd8(A4 + kMirrored) >> 2 & 1) bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
  wr16(A4 + kChildIndex, (u16)(rd16(A4 + kChildIndex) + kPlaceSize));
  if (rd16(A4 + kChildIndex) == kChildren * kPlaceSize) {
    wr32(A4 + kLastChild, A1);
    set_state(8);
  }
  return RTS();
}

// State 22, the closing: the flash fades from four passes to two, a cycle
// each; at the end of the last the object ends and the battle goes back
// to the turn flow.
u32 fading_flash(ORBT_CALLER) {
  if (!bset_byte(A4 + BattleObj_Progress, kClosing)) wr8(A4 + kStrength, 4);
  if (frames() == 0) {
    wr8(A4 + kStrength, (u8)(strength() - 1));
    D6 = strength();
    JSR(F_02FE38, RA_SELF);  // brighter
  }
  if (frames() == 2) {
    D6 = strength();
    JSR(F_02FE5A, RA_SELF);  // back
  }
  if (count_frame(3) == 0 && strength() == 1) {
    wr16(A4 + BattleObj_Type, 0);
    wr16(Battle_Routine, BattleRoutine_TurnFlow);
  }
  return RTS();
}

}  // namespace

// The whole-party strike (A4; owner + 0x3C the attacking enemy). Its first
// run places it on the owner, hidden, tiles + 0x0D40 (its children take
// them), the flash phase and the once-only sounds cleared.
ORBT_ROUTINE(02FC60, sub_2FC60) {
  if (first_run()) {
    JSR(F_02DA3C, RA_SELF);  // placed on the owner, state 0
    JSR(F_02DA62, RA_SELF);  // counters cleared
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + kTiles));
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + kFlashPhase, 0);
    wr8(Battle_OnceSounds, 0);
  }
  if (state() == 12) JSR(F_02FE0A, RA_SELF);
  switch (state()) {
    case 0: return growing_flash(SELF);
    case 4: return six_children(SELF);
    case 8:
      // The sixth child's end.
      JSR(F_02FE0A, RA_SELF);
      if (rd8(rd32(A4 + kLastChild)) != 0) return RTS();
      set_state(12);
      return F_02DA62();
    case 12:
      // Every party place routine 12 once all have run out their
      // countdowns (an empty place counts as done), then the wait for the
      // battle to clear Battle_DamageFlags.
      if (party_damage_handed_and_cleared()) set_state((u16)(state() + 6));
      return RTS();
    case 18:
      // The flash step has just raised the phase byte, so this state does
      // not end.
      JSR(F_02FE0A, RA_SELF);
      if (rd8(Battle_AttackPhase) == 0) set_state(22);
      return RTS();
    case 22: return fading_flash(SELF);
    default: return m68k_call(PartyStrike_JumpTbl + state());
  }
}

// The flash step of the later states: the attack marked busy; every fourth
// call five passes brighter, two calls later five passes back.
ORBT_ROUTINE(02FE0A, sub_2FE0A) {
  wr8(Battle_AttackPhase, 0xFF);
  D6 = 4;
  if (rd8(A4 + kFlashPhase) == 0) JSR(F_02FE38, RA_SELF);
  if (rd8(A4 + kFlashPhase) == 2) JSR(F_02FE5A, RA_SELF);
  wr8(A4 + kFlashPhase, (u8)((rd8(A4 + kFlashPhase) + 1) & 3));
  return RTS();
}

// D6.w + 1 passes of one step (2) up of the green and the blue of colours
// 10 and 11 of line 1 (a component at 0xE stays). D6.w = 0xFFFF, D0.w =
// 0x36 after; D1-D3, A0, A1 changed.
ORBT_ROUTINE(02FE38, sub_2FE38) { return two_colours(SELF, F_0259C0, F_0259C4); }

// The same passes down towards Palette_Target's colours.
ORBT_ROUTINE(02FE5A, sub_2FE5A) { return two_colours(SELF, F_025A50, F_025A54); }
