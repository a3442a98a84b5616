// The 300 range's single-target attacks made of a pose object and a strike
// object. The pose object waits for the enemy sprite's first frame, holds
// it, erases a 4 x 6-cell block of the body and shows its own two pictures
// there, starts the strike by setting the phase byte to 1 on its 14th
// step, draws the body back on its 54th and runs the damage handshake.
// The strike object waits for that phase byte, plays its list in palette
// line 2 with its sounds and sets the target going at its hit frame.
#include "game/battle_objects/bank64/bank64_attack_steps.h"

namespace {

using namespace body_attack;
using namespace bank64;

// The pose object's steps after its set-up. `column` is the width word
// that places the erased block: 0xFFFE its right four columns, 10 its left
// four.
u32 pose_states(ORBT_CALLER, u16 column, u32 picture1, u32 picture2) {
  setw(D0, state());
  switch (D0 & 0xFFFF) {
    case 0: {
      if (!progress_bit(7)) {
        if (owner_sprite_frame() != 0) return RTS();
        hold_owner_sprite(true);
        bset_byte(A4 + BattleObj_Progress, 7);
        show(true);
        A0 = PlaneABuf;
        setw(D1, column);
        setw(D2, 8);
        setw(D3, owner_x());
        setw(D4, 0x00F8);
        JSR(F_025518, RA_SELF);  // A1 = the block's top-left cell
        setw(D1, 4);
        setw(D2, 6);
        setw(D3, 0);
        JSR(PlaneMapToRAM2, RA_SELF);
        wr8(Sound_Queue, 0xD5);
      }
      u8 step = count_frame();
      if (first_time(0)) set_mapping(picture1);
      if (step == 7) set_mapping(picture2);
      if (step == 14) wr8(Battle_AttackPhase, 1);
      if (step == 50) set_mapping(picture1);
      if (step != 54) return RTS();
      show(false);
      A0 = PoseEnemy_BodyMap;
      setw(D1, 10);
      setw(D2, 8);
      JSR(F_0254F4, RA_SELF);  // the whole body drawn back
      hold_owner_sprite(false);
      set_step(4);
    }
      [[fallthrough]];
    case 4:
      if (damage_step_over(5)) end_object();
      return RTS();
    default:
      BAD_STEP();
  }
}

// What a strike object does at its frames: `sound` once per attack, `late`
// (0: none) at frame 6 once per attack, and at frame `hit` the target
// going (after the hit's effect when `effect`). Ends with its list.
u32 strike_frame(ORBT_CALLER, u8 sound, u8 late, u8 hit, bool effect) {
  if (rd8(Battle_AttackPhase) == 0) return RTS();
  show(true);
  JSR(F_0256F4, RA_SELF);
  if (!bset_byte(Battle_OnceSounds, 5)) wr8(Sound_Queue, sound);
  if (late != 0 && list_frame() == 6 && !bset_byte(Battle_OnceSounds, 2)) wr8(Sound_Queue, late);
  if (list_frame() == hit && first_time(1)) {
    if (effect) JSR(F_03582C, RA_SELF);  // the hit's sound or effect, once
    strike_link(5, 12);
  }
  if (anim_ended()) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

}  // namespace

// The pose object's set-up: placed on the owner, its list reset, hidden,
// state 0.
#define POSE_SETUP()                                         \
  do {                                                       \
    JSR(F_012618, RA_SELF);                                  \
    JSR(F_015E1C, RA_SELF);                                  \
    show(false);                                             \
    set_step(0);                                             \
  } while (0)

// The strike object's set-up: its tiles 0x03E0 bytes past the owner's, in
// palette line 2, hidden, its list; the phase byte and the once-only bits
// cleared.
#define STRIKE_SETUP(list)                                                     \
  do {                                                                         \
    JSR(F_012618, RA_SELF);                                                    \
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + 0x03E0));      \
    wr8(A4 + BattleObj_TileHigh, 0x40);                                        \
    JSR(F_015E1C, RA_SELF);                                                    \
    show(false);                                                               \
    set_script(list);                                                          \
    wr8(Battle_AttackPhase, 0);                                                \
    wr8(Battle_OnceSounds, 0);                                                 \
  } while (0)

// The pose over the body's four right-most columns.
ORBT_ROUTINE(016406, sub_16406) {
  if (first_run()) POSE_SETUP();
  return pose_states(SELF, 0xFFFE, PoseRight_Picture1, PoseRight_Picture2);
}

// The pose over the body's four left-most columns.
ORBT_ROUTINE(0165F0, sub_165F0) {
  if (first_run()) POSE_SETUP();
  return pose_states(SELF, 10, PoseLeft_Picture1, PoseLeft_Picture2);
}

// A strike with sounds 0xCD and, at frame 6, 0xC5; the target hit at
// frame 7.
ORBT_ROUTINE(01628A, sub_1628A) {
  if (first_run()) STRIKE_SETUP(StrikeAtk_ListA);
  return strike_frame(SELF, 0xCD, 0xC5, 7, false);
}

// A strike with sound 0xC2; the target hit at frame 2.
ORBT_ROUTINE(016366, sub_16366) {
  if (first_run()) STRIKE_SETUP(StrikeAtk_ListB);
  return strike_frame(SELF, 0xC2, 0, 2, false);
}

// A strike with sound 0xD7; at frame 2 the hit's effect, then the target
// hit.
ORBT_ROUTINE(016546, sub_16546) {
  if (first_run()) STRIKE_SETUP(StrikeAtk_ListC);
  return strike_frame(SELF, 0xD7, 0, 2, true);
}
