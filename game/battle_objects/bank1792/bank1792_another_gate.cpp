// Another Gate: a hidden object that steps palette line 1 through the
// bank's palette runs in three phases (eight steps of the first table, the
// last two entries in turn until the phase byte is raised, eight steps of
// the second table) and beside them calls the eight routines of its
// effect table in turn, one every fourth frame, until told to stop.
#include "game/battle_objects/bank1792/bank1792.h"

namespace {

// + 4: bit 5 the third phase done, bit 6 the cycle stopped. + 6 the byte
// offset into the effect table, + 0x10 the palette step's byte offset
// into a run table, + 0x11 the step gate, byte + 0x1C the cycle's frames.
constexpr u32 kPhase3Done = 5, kCycleStopped = 6;
constexpr u32 kEffect = BattleObj_AnimFrame;
constexpr u32 kStep = BattleObj_ListFrame;
constexpr u32 kGate = BattleObj_FrameTimer;
constexpr u32 kCycleFrames = BattleObj_Countdown;

// The calls' return addresses in the object's own code: after the palette
// call of each phase and after the effect call.
constexpr u32 kAfterPhase1 = 0x6E, kAfterPhase2 = 0xBC, kAfterPhase3 = 0xFA, kAfterEffect = 0x180;

bool bit_set(u32 addr, u32 bit) {
  flags_btst(rd8(addr), bit);
  return !m68k.Z;
}

void add_byte(u32 addr, u8 by) { wr8(addr, (u8)(rd8(addr) + by)); }

// The step gate: + 0x11 kept to its bit 0; true when that bit is 0 (this
// frame steps). The frames that do not step count the gate on here.
bool gate_steps() {
  const u8 g = (u8)(rd8(A4 + kGate) & 1);
  wr8(A4 + kGate, g);
  flags_move8(g);
  if (g == 0) return true;
  add_byte(A4 + kGate, 1);
  return false;
}

// The palette run entry at byte offset D0.w of `table` (signed word
// offsets from the table), called with `ret` after the object's start.
#define PALETTE_RUN(table, ret)                                 \
  do {                                                          \
    setw(D0, rd16((table) + (u16)D0));                          \
    JSR_TO((table) + sx16(D0), SELF + (ret));                   \
  } while (0)

// The parallel cycle, after every state's work: while it has not been
// stopped, every fourth frame the next routine of the effect table (D0 =
// 0); once the phase byte has bit 7 set, the call that brings + 6 to 16
// stops it. Wraps after the eighth.
u32 effect_cycle(ORBT_CALLER) {
  if (bit_set(A4 + BattleObj_Progress, kCycleStopped)) return RTS();
  const u8 f = (u8)(rd8(A4 + kCycleFrames) & 3);
  wr8(A4 + kCycleFrames, f);
  if (f == 0) {
    D0 = rd8(A4 + kEffect);
    A3 = rd32(AnotherGate_EffectTbl + D0);
    D0 = 0;
    JSR_TO(A3, SELF + kAfterEffect);
    add_byte(A4 + kEffect, 4);
    if (bit_set(Battle_AttackPhase, 7) && rd8(A4 + kEffect) == 16)
      bset_byte(A4 + BattleObj_Progress, kCycleStopped);
    if (rd8(A4 + kEffect) == 32) wr8(A4 + kEffect, 0);
  }
  add_byte(A4 + kCycleFrames, 1);
  return RTS();
}

// Phase 1: the entries at 0, 2, ... 14 of the first table, one a stepping
// frame; the ninth step clears the phase byte and switches to phase 2
// without a palette call (the gate at 0xFF).
u32 phase1(ORBT_CALLER) {
  if (!gate_steps()) return effect_cycle(SELF);
  add_byte(A4 + kStep, 2);
  if (rd8(A4 + kStep) == 16) {
    wr16(A4 + BattleObj_State, 4);
    wr8(Battle_AttackPhase, 0);
    wr8(A4 + kGate, 0xFF);
    wr8(A4 + kStep, 0);
    return effect_cycle(SELF);
  }
  D0 = rd8(A4 + kStep);
  PALETTE_RUN(Bank1792_PaletteRunTblA, kAfterPhase1);
  add_byte(A4 + kGate, 1);
  return effect_cycle(SELF);
}

// Phase 2: the entries at 12 and 14 in turn; a step at 14 that finds the
// phase byte raised switches to phase 3 (its step at 0xFE, the gate 0).
u32 phase2(ORBT_CALLER) {
  if (!gate_steps()) return effect_cycle(SELF);
  D0 = 0;
  const u8 s = rd8(A4 + kStep);
  wr8(A4 + kStep, (u8)(s ^ 1));
  if ((s & 1) == 0) {
    setw(D0, 12);
  } else {
    if (rd8(Battle_AttackPhase) != 0) {
      wr16(A4 + BattleObj_State, 8);
      wr8(A4 + kStep, 0xFE);
      wr8(A4 + kGate, 0);
    }
    setw(D0, 14);
  }
  PALETTE_RUN(Bank1792_PaletteRunTblA, kAfterPhase2);
  add_byte(A4 + kGate, 1);
  return effect_cycle(SELF);
}

// Phase 3: the entries at 0, 2, ... 14 of the second table; the ninth
// step marks it done. Once done, the slot is freed when the cycle has
// stopped too.
u32 phase3(ORBT_CALLER) {
  if (!bit_set(A4 + BattleObj_Progress, kPhase3Done)) {
    if (!gate_steps()) return effect_cycle(SELF);
    add_byte(A4 + kStep, 2);
    if (rd8(A4 + kStep) != 16) {
      D0 = rd8(A4 + kStep);
      PALETTE_RUN(Bank1792_PaletteRunTblB, kAfterPhase3);
      add_byte(A4 + kGate, 1);
      return effect_cycle(SELF);
    }
    bset_byte(A4 + BattleObj_Progress, kPhase3Done);
  }
  if (bit_set(A4 + BattleObj_Progress, kCycleStopped)) {
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  return effect_cycle(SELF);
}

}  // namespace

// A4 = the object. First frame: placed on its owner, hidden, its cycle and
// step counters at their starts; the step gate (+ 0x11) keeps whatever the
// slot held, so an odd value delays the first palette step by a frame.
// States 0, 4 and 8 are the three phases.
ORBT_ROUTINE(027832, BattleObj_AnotherGate) {
  if (first_run()) {
    JSR(F_026FD8, RA_SELF);  // placed on the owner, state 0
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + BattleObj_Progress, 0);
    wr8(A4 + kCycleFrames, 0);
    wr8(A4 + kEffect, 0);
    wr8(A4 + kStep, 0xFE);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch ((u16)D0) {
    case 0: return phase1(SELF);
    case 4: return phase2(SELF);
    case 8: return phase3(SELF);
    default: return m68k_call(AnotherGate_StateTbl + (u16)D0);
  }
}
