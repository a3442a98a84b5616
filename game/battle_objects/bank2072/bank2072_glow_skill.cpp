// The green glow, an enemy skill on the party: palette line 1's colours
// 2-9 turn green in three steps, three pairs of sparks (type 684) rise over
// the enemy, a marker (type 788) comes over every member standing, the
// glow goes back, and the skill's effect goes to the turn flow.
#include "game/battle_objects/bank2072/bank2072_strike_steps.h"

namespace {

using body_attack::first_time;
using body_attack::next_step;

// b, + 0x10: the glow's steps taken (states 0 and 12), the next spark
// script's offset (state 4); b, + 0x11: the frame counter.
constexpr u32 kCount = BattleObj_ListFrame;
constexpr u32 kFrames = BattleObj_FrameTimer;
// l, + 8: the child made last (the second spark of a pair, the last
// marker); its end is waited for.
constexpr u32 kLastChild = BattleObj_Script;
// The glowing colours: line 1, colours 2-9, from this offset into
// Palette_Buf.
constexpr u32 kGlowColours = 0x24;
constexpr u8 kStartSound = 0xCD, kSparkSound = 0xD3, kMarkerSound = 0xCA;
// The sparks stand 23 pixels either side of the object and 59 above it,
// on tiles 0x08A0 bytes further on; the markers on line 0x118.
constexpr u16 kSparkDx = 23, kSparkDy = 59, kSparkTiles = 0x08A0, kMarkerY = 0x0118;

using bank2072_strikes::state;

// Every eighth frame (+ 0x11 counting 0-7): true on the frame it wraps.
inline bool eighth_frame() {
  u8 t = (u8)((rd8(A4 + kFrames) + 1) & 7);
  wr8(A4 + kFrames, t);
  return t == 0;
}

// The third glow step leads on to the next state.
inline void count_glow_step() {
  u8 n = (u8)(rd8(A4 + kCount) + 1);
  wr8(A4 + kCount, n);
  if (n == 3) next_step();
}

}  // namespace

// One step of the glow: `routine` on each of colours 2-9 of line 1 (D7
// from 7 down, D0 the colour's offset).
#define GLOW_STEP(routine)                      \
  do {                                          \
    D0 = kGlowColours;                          \
    setw(D7, 7);                                \
    do {                                        \
      JSR(routine, RA_SELF);                    \
      setw(D0, D0 + 2);                         \
    } while (DBF(D7));                          \
  } while (0)

// A spark (type 684) from slot 32 on the object, `dx` pixels across and
// kSparkDy above it.
#define GLOW_SPARK(dx)                                                        \
  do {                                                                        \
    NEW_CHILD(32, ObjType_Shot684);                                           \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + kSparkTiles)); \
    wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + (dx)));             \
    wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) - kSparkDy));         \
  } while (0)

namespace {

// Every eighth frame a step of the glow: green one step up, or `back`
// one step towards Palette_Target; the third leads on.
u32 glow_tick(ORBT_CALLER, bool back) {
  if (!eighth_frame()) return RTS();
  count_glow_step();
  if (back)
    GLOW_STEP(F_025A50);
  else
    GLOW_STEP(F_0259C0);
  return RTS();
}

// State 4: a pair of sparks on its frames 12 (the enemy body going behind
// the sprites first), 24 and 36, each pair with the next script of the
// table; then the wait for the last pair's second spark.
u32 spark_pairs(ORBT_CALLER) {
  if (rd8(A4 + BattleObj_Progress) & 0x02) {
    if (rd16(rd32(A4 + kLastChild) + BattleObj_Type) == 0) next_step();
    return RTS();
  }
  if (first_time(0)) {
    wr8(A4 + kFrames, 0);
    wr8(A4 + kCount, 0);
  }
  u8 t = (u8)(rd8(A4 + kFrames) + 1);
  wr8(A4 + kFrames, t);
  if (t == 12) {
    JSR(F_02520C, RA_SELF);  // the body behind the sprites
  } else if (t == 36) {
    bset_byte(A4 + BattleObj_Progress, 1);
  } else if (t != 24) {
    return RTS();
  }
  wr8(Sound_Queue, kSparkSound);
  wr32(Battle_NextShotScript, rd32(GlowSkill_SparkScripts + rd8(A4 + kCount)));
  wr8(A4 + kCount, (u8)(rd8(A4 + kCount) + 4));
  GLOW_SPARK(-kSparkDx);
  GLOW_SPARK(kSparkDx);
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
  wr32(A4 + kLastChild, A1);
  return RTS();
}

// State 8: on its first frame a marker over every member standing; then
// the wait for the last child made.
u32 party_markers(ORBT_CALLER) {
  if (first_time(2)) {
    wr8(Sound_Queue, kMarkerSound);
    BANK1792_PARTY_WALK({
      NEW_CHILD(32, ObjType_PhaseChild);
      wr32(A1 + BattleObj_Script, GlowSkill_MarkerScript);
      wr16(A1 + BattleObj_X, (u16)D1);
      wr16(A1 + BattleObj_Y, kMarkerY);
      wr32(A4 + kLastChild, A1);
    });
  }
  if (rd16(rd32(A4 + kLastChild) + BattleObj_Type) == 0) next_step();
  return RTS();
}

// State 16: on its first frame the body in front again, the skill computed
// and handed to the turn flow; the end once the flow clears the handshake.
u32 effect_step(ORBT_CALLER) {
  if (first_time(7)) {
    JSR(F_025232, RA_SELF);  // the body in front of the sprites
    JSR(F_025474, RA_SELF);  // D2 = the owner's skill
    JSR(GetEnemySkillEffectAndRange, RA_SELF);
    bank1792_effect_message();
    return RTS();
  }
  if (rd8(Battle_Handshake) == 0) body_attack::end_object();
  return RTS();
}

}  // namespace

// The green glow (A4; owner + 0x3C the enemy, its skill in + 0x24). Its
// first run places it on the owner, hidden, its tiles 0x0F00 bytes on.
ORBT_ROUTINE(02E2DE, sub_2E2DE) {
  if (first_run()) {
    BANK2072_OBJECT_START();
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + 0x0F00));
    wr8(Sound_Queue, kStartSound);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return glow_tick(SELF, false);
    case 4:
      return spark_pairs(SELF);
    case 8:
      return party_markers(SELF);
    case 12:
      // The glow back towards Palette_Target, every eighth frame.
      if (first_time(3)) {
        wr8(A4 + kFrames, 0);
        wr8(A4 + kCount, 0);
      }
      return glow_tick(SELF, true);
    case 16:
      return effect_step(SELF);
    default:
      return m68k_call(GlowSkill_JumpTbl + (u16)D0);
  }
}
