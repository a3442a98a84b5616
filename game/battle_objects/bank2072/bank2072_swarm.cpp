// The swarm attack of bank 2072: an invisible controller standing on its
// owner sends a first wave of path flyers (type 2224, one every other
// frame) while colours 2-9 of palette line 1 turn red, waits for the last
// of them, sends a second wave of twenty type-2228 children (one every
// fifth frame, each with a sound) while those colours flicker, and closes
// with the whole party's hit hand-over before it gives the owner's pose
// back and hands the turn back.
#include "game/battle_objects/bank2072/bank2072_flyer_steps.h"

namespace {

// Byte + 4: bit 0 = the reddening over (the first wave's tail runs), bit 2
// = the second wave begun, bit 7 = the party's hit routines set.
constexpr u32 kRedDone = 0, kSecondWave = 2;
// Byte + 6: the reddening's steps; long + 8: the child made last; byte
// + 0x10: the second wave's count at which the next child is due; byte
// + 0x11: the first wave's child toggle, the second wave's frame count;
// byte + 0x1C: the first wave's frame count, the second wave's flicker
// phase.
constexpr u32 kRedSteps = 0x06, kLastChild = 0x08, kNextDue = 0x10, kCount = 0x11,
              kPhase = 0x1C;
constexpr u8 kStartSound = 0xCD, kDiverSound = 0xC0;
constexpr u16 kTileRaise = 0x0F00, kDiverTiles = 0x0260;
// Colours 2-9 of palette line 1 (byte offsets in Palette_Buf).
constexpr u32 kFirstColour = 0x24;
constexpr u8 kRedStepsMax = 4, kTailFrames = 40, kSecondWaveEnd = 100, kDiverGap = 5;

inline u16 state() { return rd16(A4 + BattleObj_State); }
inline u8 add_byte(u32 off, u8 n) {
  u8 v = (u8)(rd8(A4 + off) + n);
  wr8(A4 + off, v);
  return v;
}
inline bool last_child_gone() { return rd16(rd32(A4 + kLastChild) + BattleObj_Type) == 0; }

// `step` on colours 2-9 of line 1 (D0 = their byte offsets, D7 counting
// them); D0 ends past colour 9.
#define LINE1_REDS(step)                     \
  do {                                       \
    setw(D0, kFirstColour);                  \
    setw(D7, 7);                             \
    do {                                     \
      JSR(step, RA_SELF);                    \
      setw(D0, D0 + 2);                      \
    } while (DBF(D7));                       \
  } while (0)

// State 0: the first wave. Every eighth frame one step of red until four
// are done, then 40 frames more; a flyer on every other frame of both,
// taking the script left in Battle_NextShotScript and a random one of the
// sixteen path records.
u32 first_wave(ORBT_CALLER) {
  if (body_attack::progress_bit(kRedDone)) {
    if (add_byte(kPhase, 1) == kTailFrames) {
      body_attack::next_step();
      return RTS();
    }
  } else {
    u8 f = (u8)((rd8(A4 + kPhase) + 1) & 7);
    wr8(A4 + kPhase, f);
    if (f == 0) {
      if (add_byte(kRedSteps, 1) == kRedStepsMax) {
        bset_byte(A4 + BattleObj_Progress, kRedDone);
        wr8(A4 + kPhase, 0);
      }
      LINE1_REDS(F_0259BC);
    }
  }
  u8 t = (u8)((rd8(A4 + kCount) + 1) & 1);
  wr8(A4 + kCount, t);
  if (t == 1) return RTS();
  BANK800_CHILD(BattleObj_Slot32, ObjType_SwarmFlyer2224);
  wr32(Battle_NextShotScript, SweepTakeOver_ShotScript);
  JSR(UpdateRNGSeed2, RA_SELF);
  setw(D0, (D0 & 15) << 2);
  wr32(A1 + PathFlyer_Path, rd32(Swarm_PathTbl + (D0 & 0xFFFF)));
  wr32(A4 + kLastChild, A1);
  return RTS();
}

// State 4: until the last flyer has ended.
u32 wait_last_flyer() {
  if (last_child_gone()) body_attack::next_step();
  return RTS();
}

// State 8: the second wave. The flicker every frame; a child with its
// sound when the count (from 0) reaches the due count (1, 6, ... 96); at
// 100 the end once the last child has gone, on a frame the flicker has
// just taken the red down.
u32 second_wave(ORBT_CALLER) {
  if (!bset_byte(A4 + BattleObj_Progress, kSecondWave)) {
    wr8(A4 + kPhase, 0xFF);
    wr8(A4 + kCount, 0xFF);
    wr8(A4 + kNextDue, 1);
  }
  JSR(F_02E0E2, RA_SELF);
  if (rd8(A4 + kCount) != kSecondWaveEnd) {
    if (add_byte(kCount, 1) == rd8(A4 + kNextDue)) {
      add_byte(kNextDue, kDiverGap);
      wr8(Sound_Queue, kDiverSound);
      BANK800_CHILD(BattleObj_Slot32, ObjType_SwarmDiver2228);
      bank800::add_word(BattleObj_Vram, kDiverTiles);
      wr32(A4 + kLastChild, A1);
    }
    return RTS();
  }
  if (last_child_gone() && rd8(A4 + kPhase) == 1) body_attack::next_step();
  return RTS();
}

// State 12: the party's hit routines once every member's countdown has run
// out (an empty place counts as done), then the wait for the hit flow;
// then the owner's pose given back, the controller ended and the turn
// handed back.
u32 party_hit_and_end() {
  if (!party_damage_handed_and_cleared()) return RTS();
  A1 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A1 + Fighter_FirstSprite);
  bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
  body_attack::end_object();
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
  return RTS();
}

}  // namespace

// The swarm controller (A4; owner + 0x3C the attacking enemy). Its first
// run places it on the owner, hidden, its children's tiles 0xF00 above the
// owner's, with the start sound; then the state of + 0x14 in the same
// frame.
ORBT_ROUTINE(02DF4A, sub_2DF4A) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);
    JSR(F_02DA3C, RA_SELF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + kTileRaise));
    wr8(A4 + kPhase, 0);
    wr16(A4 + kRedSteps, 0);
    wr8(A4 + kCount, 0xFF);
    wr8(Sound_Queue, kStartSound);
  }
  switch (state()) {
    case 0: return first_wave(SELF);
    case 4: return wait_last_flyer();
    case 8: return second_wave(SELF);
    case 12: return party_hit_and_end();
    default: return m68k_call(Swarm_JumpTbl + state());
  }
}

// The second wave's flicker of line 1's colours 2-9 (A4 = the controller),
// by its phase (+ 0x1C) counted up: at 1 four steps of red down towards
// Palette_Target, at 3 four steps up (to at most 0xE) and the phase back
// to 0xFF, a cycle of four frames. D6 counts the four passes; D0 and D7
// as LINE1_REDS leaves them.
ORBT_ROUTINE(02E0E2, sub_2E0E2) {
  u8 p = add_byte(kPhase, 1);
  if (p == 1) {
    setw(D6, 3);
    do {
      LINE1_REDS(F_025A4C);
    } while (DBF(D6));
  } else if (p == 3) {
    setw(D6, 3);
    do {
      LINE1_REDS(F_0259BC);
    } while (DBF(D6));
    wr8(A4 + kPhase, 0xFF);
  }
  return RTS();
}
