// The hit-result spawners the enemy attack objects call when a blow lands:
// by the current target's result byte they request a sound, do nothing, or
// create the common hit effect object from slot 56. Two of them act once
// per attack (bit 1 of Battle_HitShown); the third on every call, with the
// sounds its caller chose.
#include "game/battle_objects/battle_objects.h"

namespace {

// The result byte of the current target: D4.w = the target word with its
// low byte less 1 (a group's 0xFFFF reads the byte two before the list),
// A1 = the result list. Sets N and Z from the byte.
inline s8 target_result() {
  setw(D4, rd16(Battle_Target));
  setb(D4, (u8)(D4 - 1));
  A1 = 0xFFFF0000u | Battle_TargetResults;
  u8 r = rd8(A1 + sx16(D4));
  flags_move8(r);
  return (s8)r;
}

inline void request_sound(u8 id) {
  wr8(Sound_Queue, id);
  flags_move8(id);
}

}  // namespace

// The hit effect object from slot 56 on; its sound and count are written
// by the caller before. A1 = the new object.
#define NEW_HIT_EFFECT()                     \
  do {                                       \
    A1 = BattleObj_Slot56;                   \
    JSR(Battle_LoadObject, RA_SELF);         \
    wr16(A1 + BattleObj_Type, ObjType_HitEffect); \
    flags_move16(ObjType_HitEffect);         \
  } while (0)

// Once per attack: result 0 requests sound 0xBA, a miss sound 0xB8, a hit
// (positive) the hit effect with sound 0xBA and count 4. D4, A1 changed.
ORBT_ROUTINE(03582C, sub_3582C) {
  if (bset_byte(Battle_HitShown, HitShown_Bit)) return RTS();
  s8 r = target_result();
  if (r == 0) {
    request_sound(0xBA);
  } else if (r < 0) {
    request_sound(0xB8);
  } else {
    wr16(Battle_HitEffectSound, 0xBA04);
    NEW_HIT_EFFECT();
  }
  return RTS();
}

// As F_03582C, but a miss shows nothing.
ORBT_ROUTINE(03587A, sub_3587A) {
  if (bset_byte(Battle_HitShown, HitShown_Bit)) return RTS();
  s8 r = target_result();
  if (r == 0) {
    request_sound(0xBA);
  } else if (r > 0) {
    wr16(Battle_HitEffectSound, 0xBA04);
    NEW_HIT_EFFECT();
  }
  return RTS();
}

// On every call, with the caller's sounds: result 0 requests
// Battle_ResultSoundZero, a miss Battle_ResultSoundMiss unless it is 0, a
// hit the hit effect with Battle_ResultSoundHit and count 4. D0, D4, A1
// changed.
ORBT_ROUTINE(0357E2, sub_357E2) {
  s8 r = target_result();
  if (r == 0) {
    setb(D0, rd8(Battle_ResultSoundZero));
    request_sound((u8)D0);
  } else if (r < 0) {
    setb(D0, rd8(Battle_ResultSoundMiss));
    flags_move8(D0);
    if (!m68k.Z) request_sound((u8)D0);
  } else {
    wr8(Battle_HitEffectDelay, 4);
    setb(D0, rd8(Battle_ResultSoundHit));
    wr8(Battle_HitEffectSound, (u8)D0);
    NEW_HIT_EFFECT();
  }
  return RTS();
}
