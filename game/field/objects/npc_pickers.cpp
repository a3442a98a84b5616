// The move pickers of non-player walkers: each frame the object is on
// screen its type routine asks one for a direction just before
// FieldObj_NPCMove. A picker chooses a picker index 0-7 (fixed, random
// after a random pause, a pattern, a random pattern, or by story flags and
// by where the kLeader stands) and answers with the index's direction value
// from NPC_PickDirTbl: D0.w = that byte, the flags from it. State lives in
// the object's work word +0x1C (a pause timer, a pattern position or a
// toggle; the random pattern uses +0x1C and +0x1D as bytes) and starts from
// what the slot holds. While the object is stepping, every picker but the
// fixed ones answers index 0 and changes nothing.
#include "game/field/objects/steps.h"

namespace {

constexpr u8 kListEnd = 0xFF;
// The type word of the pair pickers' own objects, set up.
constexpr u16 kPairTypeA = FieldObj_TypeSetUp | 0x0268;
constexpr u16 kPairTypeB = FieldObj_TypeSetUp | 0x026C;
constexpr u32 kRandomPatternNumber = FieldObj_Work;        // u8
constexpr u32 kRandomPatternPosition = FieldObj_Work + 1;  // u8

u32 pick(u32 index) {
  setw(D0, rd8(NPC_PickDirTbl + index));
  flags_move8(D0);
  return RTS();
}

// The random byte of the last draw.
u32 drawn() { return rd8(RNG_Byte); }

// The pause timer's count: true when it has run out (below 0).
bool pause_over() {
  const u16 t = (u16)(rd16(A4 + FieldObj_Work) - 1);
  wr16(A4 + FieldObj_Work, t);
  return (s16)t < 0;
}

// A random index after a random pause: standing frames count the timer
// down; when it runs out a draw gives the new pause (draw & pause_mask)
// and the index (draw & 7).
u32 random_after_pause(ORBT_CALLER, u32 pause_mask) {
  u32 index = 0;
  if (walker_standing() && pause_over()) {
    JSR(F_04236C, RA_SELF);  // the next random number
    wr16(A4 + FieldObj_Work, (u16)(drawn() & pause_mask));
    index = drawn() & 7;
  }
  return pick(index);
}

// A pattern list from position +0x1C: each standing frame takes the next
// index; the end byte gives index 0 and sends the position to `restart`.
u32 pattern(u32 list, u16 restart) {
  u32 index = 0;
  if (walker_standing()) {
    const u16 p = rd16(A4 + FieldObj_Work);
    const u8 b = rd8(list + sx16(p));
    wr16(A4 + FieldObj_Work, (u16)(p + 1));
    if (b == kListEnd)
      wr16(A4 + FieldObj_Work, restart);
    else
      index = b;
  }
  return pick(index);
}

// The pair pickers: the second list when the slot before holds an object
// of their own type (set up), else the first; A1 = that slot.
u32 pair_pattern(u16 own_type, u32 first, u32 second) {
  A1 = A4 - FieldObj_Size;
  return pattern(rd16(A1) == own_type ? second : first, 2);
}

// Sideways from the kLeader: index 3 (kLeader to the left) or 4 (to the
// right) when the object stands 0-16 pixels below the kLeader's point (its
// position plus its raw step counter) and 1-16 pixels to one side; else 1.
u32 sidestep_index() {
  const u16 ly = (u16)(rd16(kLeader + FieldObj_PosY) + rd16(kLeader + FieldObj_StepY));
  const u16 dy = (u16)(rd16(A4 + FieldObj_PosY) - ly);
  if (dy > 16) return 1;
  const u16 lx = (u16)(rd16(kLeader + FieldObj_PosX) + rd16(kLeader + FieldObj_StepX));
  const s16 dx = (s16)(u16)(rd16(A4 + FieldObj_PosX) - lx);
  if (dx == 0) return 1;
  if (dx > 0) return dx > 16 ? 1 : 3;
  return dx < -16 ? 1 : 4;
}

}  // namespace

// ---- fixed indexes (also while stepping) ---------------------------------------------
ORBT_ROUTINE(049B58, FieldObj_NPCMoveDown) { return pick(2); }
ORBT_ROUTINE(049D28, sub_49D28) { return pick(1); }
ORBT_ROUTINE(049D2E, sub_49D2E) { return pick(3); }
ORBT_ROUTINE(049E9E, sub_49E9E) { return pick(4); }

// ---- random ------------------------------------------------------------------------------
// A random index after a pause of 0-63 standing frames.
ORBT_ROUTINE(049B5E, FieldObj_GetRandomMove) { return random_after_pause(SELF, 0x3F); }

// A random index after a pause of 0-127 standing frames.
ORBT_ROUTINE(049B8C, FieldObj_GetRandomMove2) { return random_after_pause(SELF, 0x7F); }

// A random index on every standing frame.
ORBT_ROUTINE(049BBA, FieldObj_GetRandomMove3) {
  u32 index = 0;
  if (walker_standing()) {
    JSR(F_04236C, RA_SELF);  // the next random number
    index = drawn() & 7;
  }
  return pick(index);
}

// As FieldObj_GetRandomMove once event flag 51 is set; before, index 0
// with the timer kept.
ORBT_ROUTINE(049CEA, sub_49CEA) {
  if (!walker_standing()) return pick(0);
  D0 = 51;
  JSR(EventFlags_Test, RA_SELF);
  if (m68k.Z) return pick(0);
  return random_after_pause(SELF, 0x3F);
}

// As FieldObj_GetRandomMove, but the draw is repeated until it gives index
// 3 or 4 (each draw also sets the pause).
ORBT_ROUTINE(049E20, sub_49E20) {
  u32 index = 0;
  if (walker_standing() && pause_over()) {
    do {
      JSR(F_04236C, RA_SELF);  // the next random number
      wr16(A4 + FieldObj_Work, (u16)(drawn() & 0x3F));
      index = drawn() & 7;
    } while (index != 3 && index != 4);
  }
  return pick(index);
}

// After the pause, index 3 or 4 at random on every standing frame while
// VInt_Counter & 3 is not 0; when it is 0, index 2 (1 when the new seed's
// high word is 0) and a pause of 32.
ORBT_ROUTINE(049DCA, sub_49DCA) {
  u32 index = 0;
  if (walker_standing() && pause_over()) {
    if (rd8(VInt_Counter + 1) & 3) {
      JSR(F_04236C, RA_SELF);  // the next random number
      index = (drawn() & 1) ? 3 : 4;
    } else {
      JSR(F_04236C, RA_SELF);
      index = rd16(RNG_Seed) != 0 ? 2 : 1;
      wr16(A4 + FieldObj_Work, 32);
    }
  }
  return pick(index);
}

// Mostly index 2; one draw in 64 turns sideways, 3 and 4 by turns.
ORBT_ROUTINE(049EA4, sub_49EA4) {
  u32 index = 0;
  if (walker_standing()) {
    JSR(F_04236C, RA_SELF);  // the next random number
    if (drawn() & 0x3F) {
      index = 2;
    } else if (rd16(A4 + FieldObj_Work) != 0) {
      wr16(A4 + FieldObj_Work, 0);
      index = 4;
    } else {
      wr16(A4 + FieldObj_Work, 1);
      index = 3;
    }
  }
  return pick(index);
}

// Index 2 once event flag 12 is set; before, it steps aside from the
// kLeader (index 3 or 4) and otherwise takes index 1.
ORBT_ROUTINE(049C18, sub_49C18) {
  if (!walker_standing()) return pick(0);
  D0 = 12;
  JSR(EventFlags_Test, RA_SELF);
  if (!m68k.Z) return pick(2);
  return pick(sidestep_index());
}

// ---- patterns ------------------------------------------------------------------------------
ORBT_ROUTINE(049BDA, sub_49BDA) { return pattern(NPC_Pattern_49BDA, 0); }
ORBT_ROUTINE(049E5C, sub_49E5C) { return pattern(NPC_Pattern_49E5C, 0); }
ORBT_ROUTINE(049EE0, sub_49EE0) { return pattern(NPC_Pattern_49EE0, 0); }
ORBT_ROUTINE(049F2A, sub_49F2A) { return pattern(NPC_Pattern_49F2A, 0); }
ORBT_ROUTINE(049F74, sub_49F74) { return pattern(NPC_Pattern_49F74, 0); }
ORBT_ROUTINE(049FC0, sub_49FC0) { return pattern(NPC_Pattern_49FC0, 0); }
ORBT_ROUTINE(04A022, sub_4A022) { return pattern(NPC_Pattern_4A022, 3); }
ORBT_ROUTINE(04A0A4, sub_4A0A4) {
  return pair_pattern(kPairTypeA, NPC_Pattern_4A0A4, NPC_Pattern_4A0A4b);
}
ORBT_ROUTINE(04A0F4, sub_4A0F4) {
  return pair_pattern(kPairTypeB, NPC_Pattern_4A0F4, NPC_Pattern_4A0F4b);
}

// One of eight patterns at random: a new pattern number (draw & 7) whenever
// the position is 0; the pattern's end gives index 0 and position 0.
ORBT_ROUTINE(049D34, sub_49D34) {
  if (!walker_standing()) return pick(0);
  if (rd8(A4 + kRandomPatternPosition) == 0) {
    JSR(F_04236C, RA_SELF);  // the next random number
    wr8(A4 + kRandomPatternNumber, (u8)(drawn() & 7));
  }
  A0 = NPC_RandomPatterns;
  setb(D0, rd8(A4 + kRandomPatternNumber));
  JSR(GetOffsetByID_FF_Delim, RA_SELF);
  const u8 p = rd8(A4 + kRandomPatternPosition);
  const u8 b = rd8(A0 + p);
  wr8(A4 + kRandomPatternPosition, (u8)(p + 1));
  if (b == kListEnd) {
    wr8(A4 + kRandomPatternPosition, 0);
    return pick(0);
  }
  return pick(b);
}
