// The ripple wave attack of bank 2072: a hidden controller that, after a
// short delay, holds the owner's first sprite piece, makes palette line 1
// flicker, places seven type-684 effect objects around itself (a
// type-2280 sound object beside them from the second on), makes screen
// lines 120-167 ripple sideways through bank 576's raster wave, resets
// that band once the last effect object has ended and the ripple has run
// out, and ends by striking the whole party through the hit hand-over.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"
#include "game/battle_objects/bank2072/bank2072_ripple_palette_steps.h"
#include "game/battle_objects/body_attack_steps.h"

using namespace b2072_attack;

namespace {

// Byte + 4: bit 0 the attack proper begun, bit 1 the ripple runs, bit 5
// the flicker stopped, bit 6 the band reset done (bit 3 and bit 4 are
// the raster wave's; bit 7 the hit hand-over's).
constexpr u32 kBegun = 0, kRippling = 1, kFlickerStopped = 5, kBandReset = 6;
// Long + 8: the last effect object; byte + 0x10: the attack's frame
// count; byte + 0x11: the delay, then the ripple's cadence; word + 0x1C:
// the ripple time (the raster wave's amplitude step); byte + 0x34: the
// flicker's phase.
constexpr u32 kLastEffect = BattleObj_Script;
constexpr u32 kFrames = BattleObj_ListFrame;
constexpr u32 kCount = BattleObj_FrameTimer;
constexpr u32 kRippleTime = BattleObj_WaveStep;
constexpr u32 kFlicker = 0x34;

constexpr u32 kLine1 = 0x20;    // palette line 1's byte offset
constexpr s16 kRippleEnd = 33;  // the last ripple time the wave runs for
constexpr u8 kStartSound = 0xCD, kSoundObjectId = 0xC7, kSoundObjectInterval = 4;
constexpr u16 kEffectTiles = 0x0280;

// The effect object just made (A1): its script left for it, moved by
// (dx, dy) from the controller's place, mirrored when `flip`.
inline void place_effect(u32 script, s16 dx, s16 dy, bool flip) {
  wr32(Battle_NextShotScript, script);
  wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + dx));
  wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + dy));
  if (flip) bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
}

// One more effect object, placed.
#define NEW_EFFECT(script, dx, dy, flip)                  \
  do {                                                    \
    JSR(F_02F338, RA_SELF); /* the effect object */       \
    place_effect((script), (dx), (dy), (flip));           \
  } while (0)

// State 4: the hold and the first effect object once the owner's first
// sprite piece shows its first frame; then each frame the flicker, the
// ripple once it runs, and the next effect object on the frames the
// count reaches 8, 16, ... 48 (the last one moves on to state 8).
u32 attack(ORBT_CALLER) {
  if (!progress_bit(kBegun)) {
    if (!hold_first_piece()) return RTS();
    bset_byte(A4 + BattleObj_Progress, kBegun);
    JSR(F_02F354, RA_SELF);  // the first effect object
    wr16(A4 + kRippleTime, 0);
    wr8(A4 + kCount, 0);
    wr8(Sound_Queue, kStartSound);
  }
  JSR(F_02F41A, RA_SELF);  // the flicker
  if (progress_bit(kRippling)) {
    wr16(A4 + kRippleTime, (u16)(rd16(A4 + kRippleTime) + 1));
    JSR(F_02F444, RA_SELF);  // the ripple
  }
  switch (add_byte(A4 + kFrames, 1)) {
    case 8:
      REPEAT_SOUND_2280(BattleObj_Slot32, kSoundObjectId, kSoundObjectInterval);
      NEW_EFFECT(Ripple_ScriptOuter, 28, -26, true);
      break;
    case 16:
      NEW_EFFECT(Ripple_ScriptMiddle, 24, -16, true);
      break;
    case 24:
      bset_byte(A4 + BattleObj_Progress, kRippling);
      NEW_EFFECT(Ripple_ScriptMiddle, -24, -16, false);
      break;
    case 32:
      NEW_EFFECT(Ripple_ScriptInner, 14, -12, true);
      break;
    case 40:
      NEW_EFFECT(Ripple_ScriptOuter, -28, -26, false);
      break;
    case 48:
      wr16(A4 + BattleObj_State, 8);
      NEW_EFFECT(Ripple_ScriptLast, 0, -8, false);
      wr32(A4 + kLastEffect, A1);
      break;
    default:
      break;
  }
  return RTS();
}

// State 8: the flicker until it has stopped after a step down, the ripple
// until its time passes 33; once the last effect object has ended and the
// time is past 33, the sound object ended and the band's plane A scroll
// words cleared (once); once the flicker has stopped too, the party's
// countdowns cleared and state 12.
u32 ripple_end(ORBT_CALLER) {
  if (!progress_bit(kFlickerStopped)) JSR(F_02F41A, RA_SELF);
  wr16(A4 + kRippleTime, (u16)(rd16(A4 + kRippleTime) + 1));
  if ((s16)rd16(A4 + kRippleTime) <= kRippleEnd) JSR(F_02F444, RA_SELF);
  if (rd8(rd32(A4 + kLastEffect) + BattleObj_Type) != 0) return RTS();
  if ((s8)rd8(A4 + kFlicker) < 0) bset_byte(A4 + BattleObj_Progress, kFlickerStopped);
  if ((s16)rd16(A4 + kRippleTime) <= kRippleEnd) return RTS();
  if (!bset_byte(A4 + BattleObj_Progress, kBandReset)) {
    END_REPEAT_SOUND_2280();
    wr16(A6, 0x8B03);  // horizontal scroll per line
    wr16(A6, 0x8F04);  // one word per line's entry
    setw(D0, Battle_WaveScrollVram);
    JSR(LoadVRAMAddress, RA_SELF);
    setw(D7, Battle_WaveLines - 1);
    do {
      wr16(A5, 0);
    } while (DBF(D7));
    wr16(A6, 0x8F02);
  }
  if (progress_bit(kFlickerStopped)) {
    for (u32 s = 1; s <= 5; s++) wr16(fighter_slot(s) + Fighter_Timer, 0);
    wr16(A4 + BattleObj_State, 12);
  }
  return RTS();
}

}  // namespace

// A4 = the controller (owner + 0x3C the attacking enemy; A5, A6 the VDP
// ports). First run: its counters cleared, placed on its owner, the
// flicker's phase at 0xFF, hidden for good, the wave's angle at 0; then
// the state of the frame: 0 the delay, 4 the attack, 8 the ripple's end,
// 12 the hit hand-over and the end.
ORBT_ROUTINE(02F1B2, sub_2F1B2) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);  // counters cleared
    JSR(F_02DA3C, RA_SELF);  // placed on the owner
    wr8(A4 + kFlicker, 0xFF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(Battle_WaveAngle, 0);
  }
  switch (state()) {
    case 0:
      ten_frame_delay();
      return RTS();
    case 4: return attack(SELF);
    case 8: return ripple_end(SELF);
    case 12:
      if (party_damage_handed_and_cleared()) end_with_piece_released();
      return RTS();
    default: BAD_STEP();
  }
}

// One effect object (type 684) in the first free slot from slot 32, set
// up from the controller (A4) with its tiles 0x280 further on; A1 = it.
ORBT_ROUTINE(02F338, sub_2F338) {
  NEW_CHILD(32, ObjType_Shot684);  // link, owner, place and tiles from the controller
  wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + kEffectTiles));
  return RTS();
}

// The first effect object: left of the controller, not mirrored; A1 = it.
ORBT_ROUTINE(02F354, sub_2F354) {
  NEW_EFFECT(Ripple_ScriptInner, -14, -12, false);
  return RTS();
}

// One flicker step of colours 1-13 of palette line 1 by the phase
// (+ 0x34) counted up: at 0 one step up, at 2 one step back towards
// Palette_Target (the phase then 0xFE): a step up and a step down every
// four calls. D0 = 0x20 when a step ran.
ORBT_ROUTINE(02F41A, sub_2F41A) {
  const u8 phase = add_byte(A4 + kFlicker, 1);
  if (phase == 0) {
    D0 = kLine1;
    return F_27E198();  // brighter
  }
  if (phase == 2) {
    wr8(A4 + kFlicker, 0xFE);
    D0 = kLine1;
    return F_27E27C();  // back towards the target colours
  }
  return RTS();
}

// One ripple step: the drift direction (bit 4 of + 4) turned over on every
// third call (the cadence in + 0x11 runs 0, 1, 2), then on into the raster
// wave, whose return is this step's.
ORBT_ROUTINE(02F444, sub_2F444) {
  if (rd8(A4 + kCount) == 0)
    wr8(A4 + BattleObj_WaveFlags, (u8)(rd8(A4 + BattleObj_WaveFlags) ^ (1u << WaveFlag_Shrinking)));
  if (add_byte(A4 + kCount, 1) == 3) wr8(A4 + kCount, 0);
  return F_01CE1E();  // the raster wave on lines 120-167
}
