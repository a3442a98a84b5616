// The strike on one party member whose colour flashes: palette line 1's
// colour 13 pulses in growing strength, flashes at full strength while the
// strike plays and the hit is handed over, then pulses in falling strength
// until the object ends. And the four-frame flash step it calls.
#include "game/battle_objects/bank2072/bank2072_strike_steps.h"

namespace {

using body_attack::anim_ended;
using body_attack::end_object;
using body_attack::first_time;
using body_attack::next_step;
using body_attack::show;

// b, + 0x1C: the flash counter (1: brighten, 3: put back and 0xFF).
constexpr u32 kFlashCounter = 0x1C;
// b, + 0x10 in states 0 and 14: the pulse's strength less one.
constexpr u32 kStrength = BattleObj_ListFrame;
// The flashing colour: line 1, colour 13, as an offset into Palette_Buf.
constexpr u32 kFlashColour = 0x3A;
// The strike's picture at which its sound is requested.
constexpr u8 kSoundFrame = 18;
constexpr u8 kStartSound = 0xCD, kStrikeSound = 0xC5, kHitSound = 0xBA;
// Bit of Battle_OnceSounds: the strike's sound requested.
constexpr u32 kStrikeSoundBit = 5;
// The target's reaction: routine 5 for 12 frames.
constexpr u16 kKnockBack = 5, kKnockBackFrames = 12;

using bank2072_strikes::state;

}  // namespace

// The flashing colour's passes: D6 + 1 calls of `routine` on the colour
// (D0 = its offset; the colour steps keep D0).
#define FLASH_PASSES(routine)                   \
  do {                                          \
    D0 = kFlashColour;                          \
    do {                                        \
      JSR(routine, RA_SELF);                    \
    } while (DBF(D6));                          \
  } while (0)

namespace {

// One frame of a pulse of strength + 0x10 + 1 (states 0 and 14): on
// counter 1 the colour up that many steps, on counter 3 back as many, the
// strength changed by `change` and the counter to 0xFF. The growing pulses
// end at strength 4 (state 4 next), the falling ones below 0 (the end).
u32 flash_pulse(ORBT_CALLER, s8 change) {
  u8 c = (u8)ADD8(rd8(A4 + kFlashCounter), 1);
  wr8(A4 + kFlashCounter, c);
  if (c == 1) {
    D6 = rd8(A4 + kStrength);
    FLASH_PASSES(F_0259B8);  // every component up
    return RTS();
  }
  if (c != 3) return RTS();
  D6 = rd8(A4 + kStrength);
  FLASH_PASSES(F_025A48);  // every component back towards the target
  u8 s = (u8)ADD8(rd8(A4 + kStrength), (u8)change);
  wr8(A4 + kStrength, s);
  wr8(A4 + kFlashCounter, 0xFF);
  if (change > 0) {
    if (s == 4) {
      next_step();
      wr8(A4 + kStrength, 0);
    }
  } else if (s & 0x80) {
    end_object();
  }
  return RTS();
}

// State 4: the strike plays over the full flash; picture 18 requests its
// sound once; at the script's end the object hides, the hit's sound or
// effect is requested and the target starts its knock-back.
u32 strike_step(ORBT_CALLER) {
  JSR(F_02E932, RA_SELF);
  if (first_time(1)) {
    wr32(A4 + BattleObj_Script, FlashStrike_Script);
    wr32(A4 + BattleObj_AuxTable, FlashStrike_FrameTbl);
    wr8(Battle_OnceSounds, 0);
  }
  JSR(F_025270, RA_SELF);
  if (rd8(A4 + BattleObj_ListFrame) == kSoundFrame && !bset_byte(Battle_OnceSounds, kStrikeSoundBit))
    wr8(Sound_Queue, kStrikeSound);
  if (!anim_ended()) return RTS();
  show(false);
  wr16(Battle_ResultSoundZero, kHitSound << 8 | kHitSound);  // and Battle_ResultSoundHit
  wr8(Battle_ResultSoundMiss, 0);
  JSR(F_0357E2, RA_SELF);  // the result's sound or hit effect
  A3 = rd32(A4 + BattleObj_Link);
  wr16(A3 + Fighter_Routine, kKnockBack);
  wr16(A3 + Fighter_Timer, kKnockBackFrames);
  next_step();
  return RTS();
}

}  // namespace

// The flash step, once a frame for the object at A4: its counter (+ 0x1C)
// one up; at 1 the colour four steps up, at 3 four steps back towards
// Palette_Target and the counter to 0xFF. D0 = 0x3A and D6.w = 0xFFFF after
// a pass.
ORBT_ROUTINE(02E932, sub_2E932) {
  u8 c = (u8)ADD8(rd8(A4 + kFlashCounter), 1);
  wr8(A4 + kFlashCounter, c);
  if (c == 1) {
    D6 = 3;
    FLASH_PASSES(F_0259B8);
    return RTS();
  }
  if (c != 3) return RTS();
  D6 = 3;
  FLASH_PASSES(F_025A48);
  wr8(A4 + kFlashCounter, 0xFF);
  return RTS();
}

// The strike (A4; link + 0x38 the party member struck, owner + 0x3C the
// enemy). Its first run places it on the owner, hidden.
ORBT_ROUTINE(02E7CE, sub_2E7CE) {
  if (first_run()) {
    BANK2072_OBJECT_START();
    wr8(A4 + kFlashCounter, 0);
    wr16(A4 + 0x06, 0);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    wr8(Sound_Queue, kStartSound);
  }
  if (state() == 8) JSR(F_02E932, RA_SELF);
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return flash_pulse(SELF, 1);
    case 4:
      return strike_step(SELF);
    case 8:
      // The hit handed over once the target's knock-back has run out;
      // then the wait for the battle to clear Battle_DamageFlags.
      if (!damage_handed_and_cleared(A3)) return RTS();
      next_step(6);
      return RTS();
    case 14:
      // The full flash goes on until its cycle has just wrapped; then the
      // falling pulses from strength 4.
      if (!(rd8(A4 + BattleObj_Progress) & 0x08)) {
        JSR(F_02E932, RA_SELF);
        if (rd8(A4 + kFlashCounter) == 0) {
          bset_byte(A4 + BattleObj_Progress, 3);
          wr8(A4 + kStrength, 3);
        }
        return RTS();
      }
      return flash_pulse(SELF, -1);
    default:
      return m68k_call(FlashStrike_JumpTbl + (u16)D0);
  }
}
