// The quake attack of bank 1792 and the band shake it runs: screen lines
// 120-167 of plane A shaken by per-line horizontal scroll, debris falling
// on the party in three waves, the enemies held still, and the party's
// results handed to the turn flow. Objects of two other banks run the
// same band shake. With them, the two-phase animation object.
#include "game/battle_objects/band_shake.h"
#include "game/battle_objects/bank1792/bank1792.h"

namespace {

// A debris object from F_028CCC given its script and its X and Y.
#define QUAKE_DEBRIS(script, x, y)                   \
  do {                                               \
    JSR(F_028CCC, RA_SELF); /* a debris in A1 */     \
    wr32(A1 + BattleObj_Script, (script));           \
    wr16(A1 + BattleObj_X, (x));                     \
    wr16(A1 + BattleObj_Y, (y));                     \
  } while (0)

bool bit_of(u32 addr, u32 bit) {
  flags_btst(rd8(addr), bit);
  return !m68k.Z;
}

// State 0: the frame counter (+ 0x11) one on; the debris waves at 44, 54
// and 64 (the shake starts at 54, the last debris kept and state 4 at 64);
// then the shake as the last act once it has started.
u32 quake_falling(ORBT_CALLER) {
  const u8 frame = (u8)ADD8(rd8(A4 + BattleObj_FrameTimer), 1);
  wr8(A4 + BattleObj_FrameTimer, frame);
  if (frame == 44) {
    JSR(F_02520C, RA_SELF);  // the enemy body behind the sprites
    QUAKE_DEBRIS(Quake_DebrisScriptA, 192, 256);
    QUAKE_DEBRIS(Quake_DebrisScriptB, 352, 256);
  } else if (frame == 54) {
    QUAKE_DEBRIS(Quake_DebrisScriptD, 352, 272);
    QUAKE_DEBRIS(Quake_DebrisScriptC, 192, 272);
    bset_byte(A4 + BattleObj_Progress, QuakeFlag_Shaking);
  } else if (frame == 64) {
    QUAKE_DEBRIS(Quake_DebrisScriptA, 192, 288);
    QUAKE_DEBRIS(Quake_DebrisScriptB, 352, 288);
    wr32(A4 + Quake_LastDebris, A1);
    wr16(A4 + BattleObj_State, 4);
  }
  if (!bit_of(A4 + BattleObj_Progress, QuakeFlag_Shaking)) return RTS();
  return F_028C32();
}

// State 4: the shake; on the first half-wave end after the last debris'
// animation has ended, enemies 6-8 paralysed, the party's countdowns
// cleared, state 8 and the enemy body in front of the sprites again.
u32 quake_shaking(ORBT_CALLER) {
  JSR(F_028C32, RA_SELF);  // the band shake
  if (!bit_of(A4 + BattleObj_Progress, ShakeFlag_HalfWave)) return RTS();
  if (!bit_of(rd32(A4 + Quake_LastDebris) + BattleObj_Flags, BattleObjFlag_AnimEnded))
    return RTS();
  for (u32 s = 6; s <= 8; s++) {
    const u32 stats = rd32(fighter_slot(s) + Fighter_Stats);
    wr8(stats + Stats_Status, (u8)(rd8(stats + Stats_Status) | Status_Paralysed));
  }
  for (u32 s = 1; s <= 5; s++) wr16(fighter_slot(s) + Fighter_Timer, 0);
  wr16(A4 + BattleObj_State, 8);
  return F_025232();
}

}  // namespace

// A4 = the quake. First run: placed on its owner, hidden, a tremor for
// each enemy slot 6-8, the shake's phase at 0. Then states 0 (falling
// debris), 4 (shaking) and 8 (the party's results, then the end).
ORBT_ROUTINE(028A76, sub_28A76) {
  if (first_run()) {
    JSR(F_026FD8, RA_SELF);  // placed on the owner, state 0
    JSR(F_026FFE, RA_SELF);  // the counters cleared
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    JSR(F_028CF8, RA_SELF);  // the tremors
    wr8(Battle_BandShakePhase, 0);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch ((u16)D0) {
    case 0: return quake_falling(SELF);
    case 4: return quake_shaking(SELF);
    case 8:
      bank1792_party_results_taken();
      return RTS();
    default: return m68k_call(Quake_StateTbl + (u16)D0);
  }
}

// The band shake, A4 = the calling object, A5/A6 = the VDP ports: at the
// object's first call (bit 1 of + 4 set now) the shared phase at 0 and
// line scrolling on. The plane A scroll words of lines 120-167 written
// with the auto-increment at 4: the even lines the wave's word for the
// phase, the odd ones the word half a wave on. The phase one on (modulo
// 16); bit 2 of + 4 set when it comes to 8 or 0, clear otherwise. D0, D1
// and D6 changed.
ORBT_ROUTINE(028C32, sub_28C32) {
  bclr_byte(A4 + BattleObj_Progress, ShakeFlag_HalfWave);
  BAND_SHAKE_START(ShakeFlag_SetUp);
  BAND_SHAKE_FRAME(BandShake_Wave);
  const u8 phase = rd8(Battle_BandShakePhase);
  if (phase == 8 || phase == 0) bset_byte(A4 + BattleObj_Progress, ShakeFlag_HalfWave);
  return RTS();
}

// One debris: sound 0xCE, a type-1992 object from slot 48 set up from the
// quake (F_024A20), the debris' frame table and its tiles 0x10E0 on. A1 =
// the debris.
ORBT_ROUTINE(028CCC, sub_28CCC) {
  wr8(Sound_Queue, 0xCE);
  A1 = BattleObj_Slot48;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_Debris);
  JSR(F_024A20, RA_SELF);  // link, owner, place and tiles from the quake
  wr32(A1 + BattleObj_AuxTable, Quake_DebrisFrames);
  wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + Quake_DebrisTileAdd));
  return RTS();
}

// A tremor (type 1988, from slot 44) for each enemy slot 6, 7 and 8, its
// owner the slot. D7 ends 0xFFFF, A2 at slot 9, A1 the last tremor.
ORBT_ROUTINE(028CF8, sub_28CF8) {
  A2 = fighter_slot(6);
  D7 = 2;
  do {
    A1 = BattleObj_Slot44;
    JSR(Battle_LoadObject, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_Tremor);
    wr32(A1 + BattleObj_Owner, A2);
    A2 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}

// The two-phase animation, A4 = the object, its first script (+ 8) and
// frame table (+ 0x28) set by its creator: state 0 runs the first script,
// state 2 the second, then the object ends.
ORBT_ROUTINE(028D1C, sub_28D1C) {
  if (first_run()) {
    JSR(F_026FFE, RA_SELF);  // the counters cleared
    wr16(A4 + BattleObj_State, 0);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch ((u16)D0) {
    case 0: return F_028D3A();
    case 2: return F_028D64();
    default:
      return m68k_call(TwoPhaseAnim_StateTbl + sx16(rd16(TwoPhaseAnim_StateTbl + (u16)D0)));
  }
}

// Its state 0: shown, the first script stepped through the frame table;
// at its end state 2 with the second script, run at once.
ORBT_ROUTINE(028D3A, sub_28D3A) {
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  JSR(F_025270, RA_SELF);  // the script's frame
  if (!bit_of(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded)) return RTS();
  wr16(A4 + BattleObj_State, 2);
  JSR(F_026FFE, RA_SELF);  // the counters cleared
  wr32(A4 + BattleObj_Script, TwoPhaseAnim_SecondScript);
  return F_028D64();
}

// Its state 2: the second script through the list stepper; at its end the
// object ends.
ORBT_ROUTINE(028D64, sub_28D64) {
  JSR(F_0256AE, RA_SELF);  // the list's frame
  if (bit_of(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded)) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
