// The shaking-band attack: an invisible object that makes a pair of dust
// objects every 16 frames, six pairs, and from the second pair on shakes
// the band of the screen every frame (knocking every standing member back
// once, for 90 frames); after the sixth pair it shakes on until the wait
// byte reads 0 at a half-wave of the shake, then gives the attack's phase
// back and ends.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"
#include "game/battle_objects/bank1792/bank1792.h"
#include "game/battle_objects/body_attack_steps.h"

namespace {

using namespace body_attack;

// Byte + 4: bit 6 = the party knocked back (bits 1 and 2 are the band
// shake's).
constexpr u32 kPartyStruck = 6;
// Byte + 0x10: the pairs made so far; six in all.
constexpr u32 kPairs = BattleObj_ListFrame;
constexpr u8 kPairCount = 6;
constexpr u8 kPairSound = 0xC1;
// Each dust object of a pair: 62 pixels to either side, 26 pixels up.
constexpr u16 kDustDx = 62, kDustDy = 26;
// The knock-back: fighter routine 5 for 90 frames.
constexpr u16 kKnockBack = 5, kKnockBackFrames = 90;

// One dust object (type 684) from slot 16, set up from this object and
// moved by `dx` pixels and 26 up.
#define SHAKING_BAND_DUST(dx)                                                         \
  do {                                                                                \
    NEW_CHILD(16, ObjType_Shot684); /* link, owner, place and tiles from us */        \
    wr32(Battle_NextShotScript, BandShake_DustScript);                                \
    wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + (dx)));                     \
    wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) - kDustDy));                  \
  } while (0)

// State 0: the frame counter (+ 0x11) kept to four bits; at 0 the next
// pair (the sixth moves on to state 4). From the second pair on the party
// is knocked back once and the band shakes, as the step's last act.
u32 pairs(ORBT_CALLER) {
  const u8 tick = (u8)(rd8(A4 + BattleObj_FrameTimer) & 0x0F);
  wr8(A4 + BattleObj_FrameTimer, tick);
  if (tick == 0) {
    const u8 made = (u8)(rd8(A4 + kPairs) + 1);
    wr8(A4 + kPairs, made);
    if (made == kPairCount) next_step(4);
    wr8(Sound_Queue, kPairSound);
    SHAKING_BAND_DUST(-kDustDx);
    SHAKING_BAND_DUST(+kDustDx);
  }
  count_frame();
  CMP8(rd8(A4 + kPairs), 2);
  if (cc_lt()) return RTS();
  if (first_time(kPartyStruck)) {
    BANK1792_PARTY_WALK({
      wr16(A2 + Fighter_Routine, kKnockBack);
      wr16(A2 + Fighter_Timer, kKnockBackFrames);
    });
  }
  return F_028C32();  // the band shake
}

// State 4: the band shakes; once the wait byte reads 0 in a frame whose
// shake reached a half-wave, the attack's phase is given back and the
// object ends.
u32 shaking_out(ORBT_CALLER) {
  JSR(F_028C32, RA_SELF);  // the band shake
  if (rd8(Battle_BandShakeHold) != 0) return RTS();
  if (!progress_bit(ShakeFlag_HalfWave)) return RTS();
  wr8(Battle_AttackPhase, 0);
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

}  // namespace

// A4 = the shaking band, placed, tiled and linked by its creator. Its first
// run: the counters cleared, hidden, its progress bits and the shake's
// phase at 0, state 0. Then states 0 (the pairs) and 4 (shaking out).
ORBT_ROUTINE(031E68, sub_31E68) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);  // the counters cleared
    show(false);
    wr8(A4 + BattleObj_Progress, 0);
    wr8(Battle_BandShakePhase, 0);
    set_step(0);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch ((u16)D0) {
    case 0:
      return pairs(SELF);
    case 4:
      return shaking_out(SELF);
    default:
      return m68k_call(ShakingBand_JumpTbl + (u16)D0);
  }
}
