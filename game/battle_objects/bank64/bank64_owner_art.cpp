// The Gunner Bit's, the Sensor Bit's and the Protect Bit's attacks: each a
// first object that plays the enemy's own tiles through a list, shows the
// attack, strikes the target and hands the damage step to the turn flow
// before playing the tiles back, and a companion that waits for the first
// one's signal (bit 1 of the phase byte) and shows the other half.
#include "game/battle_objects/bank64/bank64_owner_art.h"

namespace {

using namespace body_attack;
using namespace bank64;

// The owner's art bytes 0x0100 on in its tiles.
constexpr u16 kBitArtTo = 0x0100;

}  // namespace

// Placed on the owner at (dx, dy), hidden, with its list.
#define BIT_SETUP(dx, dy, script)                            \
  do {                                                       \
    BANK64_SETUP();                                          \
    move_by((dx), (dy));                                     \
    show(false);                                             \
    set_script(script);                                      \
  } while (0)

// The owner-art phase of the Gunner and the Sensor Bit: the tiles played
// through; at the wrap of the closing list the attack ends, at the wrap of
// the opening one the shot starts (signal, `loops`, shown, `shot` list,
// then `child`), going on in the same call.
#define BIT_ART_PHASE(shot, loops, child)                       \
  do {                                                       \
    if (!progress_bit(7)) {                                  \
      OWNER_ART_VALUE();                                     \
      if (!anim_ended()) return owner_picture(SELF, kBitArtTo, kOwnerArtWords); \
      if (progress_bit(6)) {                                 \
        end_object();                                        \
        return RTS();                                        \
      }                                                      \
      set_phase_bit(1);                                      \
      loops;                                                 \
      show(true);                                            \
      set_script(shot);                                      \
      JSR(F_01263A, RA_SELF);                                \
      bset_byte(A4 + BattleObj_Progress, 7);                 \
      child;                                                 \
    }                                                        \
  } while (0)

// Back to the owner-art phase with the closing list.
#define BIT_BACK_TO_ART()                                    \
  do {                                                       \
    bclr_byte(A4 + BattleObj_Progress, 7);                   \
    set_script(BitAtk_ArtListEnd);                           \
    return F_01263A();                                       \
  } while (0)

// The Gunner Bit's shot: the tiles, a shot struck at its frame 1 (sound
// 0xBA), the damage step once the list has ended and the target's reaction
// is over, the tiles back.
ORBT_ROUTINE(0155AA, BattleObj_GunnerBitAtk) {
  if (first_run()) {
    BIT_SETUP(-12, -18, BitAtk_ArtListStart);
    wr8(Sound_Queue, 0xD6);
  }
  BIT_ART_PHASE(GunnerBit_ShotList, (void)0, (void)0);
  JSR(F_0256F4, RA_SELF);
  if (list_frame() == 1 && first_time(5)) {
    strike_link(5, 13);
    wr8(Sound_Queue, 0xBA);
  }
  if (!anim_ended()) return RTS();
  if (rd16(link() + Fighter_Timer) != 0) return RTS();
  show(false);
  if (first_time(6)) {
    wr16(link() + Fighter_Routine, 12);
    wr8(Battle_DamageFlags, 0xFF);
  }
  if (rd8(Battle_DamageFlags) != 0) return RTS();
  BIT_BACK_TO_ART();
}

// The Gunner Bit's companion: its half of the shot once the signal comes,
// its sound once per attack; at the list's end it clears the phase byte.
ORBT_ROUTINE(0156E8, BattleObj_GunnerBitAtk2) {
  if (first_run()) {
    BIT_SETUP(12, -18, GunnerBit_ShotList);
    wr8(Battle_OnceSounds, 0);
  }
  if (!phase_bit(1)) return RTS();
  if (!bset_byte(Battle_OnceSounds, 3)) wr8(Sound_Queue, 0xB6);
  show(true);
  JSR(F_0256F4, RA_SELF);
  if (anim_ended()) {
    wr16(A4 + BattleObj_Type, 0);
    wr8(Battle_AttackPhase, 0);
  }
  return RTS();
}

// The Sensor Bit's shot: as the Gunner Bit's, played four times, with a
// repeated sound (four times 0xB6) from its start and the hit's effect at
// the strike; the shot stays shown until the target's reaction is over.
ORBT_ROUTINE(015748, BattleObj_SensorBitAtk) {
  if (first_run()) {
    BIT_SETUP(-12, -18, BitAtk_ArtListStart);
    wr8(Battle_AttackPhase, 0);
    wr8(Battle_HitShown, 0);
    wr8(Sound_Queue, 0xD6);
  }
  BIT_ART_PHASE(SensorBit_ShotList, wr8(A4 + BattleObj_Loops, 4), REPEAT_SOUND_CHILD(4, 0xB6, 4));
  if (!progress_bit(6)) {
    JSR(F_0256AE, RA_SELF);
    if (list_frame() == 1 && first_time(5)) {
      strike_link(5, 14);
      JSR(F_03587A, RA_SELF);  // the hit's sound or effect, once
    }
    if (!anim_ended()) return RTS();
    if (rd16(link() + Fighter_Timer) != 0) return RTS();
    wr8(A4 + BattleObj_ListFrame, 0);
    show(false);
    bset_byte(A4 + BattleObj_Progress, 6);
    wr16(link() + Fighter_Routine, 12);
    wr8(Battle_DamageFlags, 0xFF);
  }
  if (rd8(Battle_DamageFlags) != 0) return RTS();
  BIT_BACK_TO_ART();
}

// The Sensor Bit's companion: its half of the shot, four times, once the
// signal comes, with the hit effect (sound 0xB6) made at its start.
ORBT_ROUTINE(01589E, BattleObj_SensorBitAtk2) {
  if (first_run()) {
    BIT_SETUP(12, -18, SensorBit_ShotList);
    wr8(A4 + BattleObj_Loops, 4);
    wr8(A4 + BattleObj_Progress, 0);
  }
  if (!phase_bit(1)) return RTS();
  if (first_time(0)) {
    wr16(Battle_HitEffectSound, 0xB604);
    A1 = BattleObj_Slot40;
    JSR(Battle_LoadObject, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_HitEffect);
    show(true);
  }
  JSR(F_0256AE, RA_SELF);
  if (anim_ended()) {
    wr16(A4 + BattleObj_Type, 0);
    wr8(Battle_AttackPhase, 0);
  }
  return RTS();
}

// The Protect Bit's attack in three states: 0 the owner's tiles played
// through; 4 the first half of its picture with colour 8 cycling, the
// strike at its start, the signal bits 1 and 2; 8 hidden, the damage step,
// the tiles played back, the end.
ORBT_ROUTINE(015916, BattleObj_ProtectBitAtk) {
  if (first_run()) {
    BANK64_SETUP();
    move_by(-6, -24);
    show(false);
    set_step(0);
    wr8(Battle_AttackPhase, 0);
    wr8(Sound_Queue, 0xD6);
  }
  setw(D0, state());
  switch (D0 & 0xFFFF) {
    case 0:
      if (first_time(7)) {
        set_script(BitAtk_ArtListStart);
        JSR(F_01263A, RA_SELF);
      }
      OWNER_ART_VALUE();
      if (!anim_ended()) return owner_picture(SELF, kBitArtTo, kOwnerArtWords);
      set_step(4);
      return RTS();
    case 4:
      if (first_time(6)) {
        set_mapping(ProtectBit_Mapping);
        JSR(F_01263A, RA_SELF);
        set_script(ProtectBit_Colours);
        strike_link(5, 14);
        set_phase_bit(1);
        show(true);
        wr8(Sound_Queue, 0xC5);
      }
      if (!anim_ended()) {
        COLOUR8_STEP({
          set_phase_bit(2);
          set_mapping(ProtectBit_MappingAfter);
          set_timer(0);
        });
      }
      STATE8_AFTER_TWO_FRAMES();
      return RTS();
    case 8:
      DAMAGE_STEP_THEN_ART_VALUE(BitAtk_ArtListEnd);
      if (!anim_ended()) return owner_picture(SELF, kBitArtTo, kOwnerArtWords);
      end_object();
      return RTS();
    default:
      BAD_STEP();
  }
}

// The Protect Bit's companion: the second half of the picture from the
// signal; after the colours it changes picture and ends on the next frame.
ORBT_ROUTINE(015AB0, BattleObj_ProtectBitAtk2) {
  if (first_run()) {
    set_mapping(ProtectBit2_Mapping);
    BANK64_SETUP();
    move_by(6, -24);
    show(false);
  }
  if (!phase_bit(1)) return RTS();
  show(true);
  if (phase_bit(2)) {
    set_mapping(ProtectBit2_MappingAfter);
    if ((s8)count_frame() >= 2) wr16(A4 + BattleObj_Type, 0);
  }
  return RTS();
}
