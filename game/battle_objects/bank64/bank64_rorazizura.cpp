// The Rorazizuras' combine and the Rorazizura's and the Worker Pod's
// attacks.
//   - The combine: the main object rises, the moving Rorazizuras slide to
//     the middle and meet it; it falls back and, in a white flash, frees
//     every object of slots 32-63, empties the enemy slots, writes the
//     formation stored beside it and rebuilds the enemy side from it.
//     Three companions play meanwhile and end only in that sweep.
//   - The two attacks animate the attacking enemy's own picture: they hold
//     its sprite record on frame 0 and send frames of its art into its
//     tiles by DMA.
#include "game/battle_objects/bank64/bank64_attack_steps.h"

using namespace bank64;

namespace {

constexpr u16 kRorazizuraPicture = 0x0080;  // where the pictures go in its tiles
constexpr u16 kWorkerPodPicture = 0x01A0;
constexpr u16 kCombineMiddleX = 0x0120;
constexpr u16 kCombineFallY = 0x0050;
constexpr u16 kCombineY = 0x00A0;

// The flicker of a moving Rorazizura: two runs shown, two hidden.
inline void flicker() {
  if (rd8(A4 + BattleObj_FrameTimer) == 4) set_timer(0);
  show((s8)rd8(A4 + BattleObj_FrameTimer) < 2);
  set_timer((u8)(rd8(A4 + BattleObj_FrameTimer) + 1));
}

}  // namespace

// ---- the combine ---------------------------------------------------------------------

// A companion that shows its first picture and, once Combine3 has risen,
// plays its script and holds its last picture.
ORBT_ROUTINE(012B72, BattleObj_RorazizuraCombine4) {
  if (first_run()) {
    BANK64_SETUP();
    move_by(-24, -8);
    set_mapping(RorazizuraCombine4_Mapping);
    set_script(RorazizuraCombine4_Script);
    show(true);
  }
  if (!phase_bit(3)) return RTS();
  if (first_time(0)) return RTS();
  if (!anim_ended()) JSR(F_0256AE, RA_SELF);
  if (anim_ended()) set_mapping(RorazizuraCombine4_HeldMapping);
  return RTS();
}

// A companion that erases a block of the body, plays its script, rises by
// 2 a run to Y 176 and then tells Combine2 and Combine4 to play.
ORBT_ROUTINE(012BD6, BattleObj_RorazizuraCombine3) {
  if (first_run()) {
    BANK64_SETUP();
    wr8(Battle_AttackPhase, 0);
    show(true);
    set_script(RorazizuraCombine3_Script);
    setw(D1, 6);
    setw(D2, 7);
    JSR(F_0255FA, RA_SELF);  // a 6 x 7 block of the body erased
    move_by(-24, -26);
  }
  if (progress_bit(0)) return RTS();
  if (!anim_ended()) {
    JSR(F_0256AE, RA_SELF);
    if (!anim_ended()) return RTS();
    set_mapping(RorazizuraCombine3_HeldMapping);
  }
  set_y((u16)(y() - 2));
  if (y() == 0x00B0) {
    set_phase_bit(3);
    bset_byte(A4 + BattleObj_Progress, 0);
  }
  return RTS();
}

// A companion hidden until Combine3 has risen; then it plays its script at
// the Y its table gives each frame and holds its last picture.
ORBT_ROUTINE(012C5C, BattleObj_RorazizuraCombine2) {
  if (first_run()) {
    show(false);
    set_script(RorazizuraCombine2_Script);
    BANK64_SETUP();
    set_x((u16)(x() - 16));
  }
  if (!phase_bit(3)) return RTS();
  show(true);
  if (!anim_ended()) {
    JSR(F_0256AE, RA_SELF);
    if (!anim_ended()) {
      set_y(rd16(RorazizuraCombine2_YTbl + 2 * list_frame()));
      return RTS();
    }
  }
  set_mapping(RorazizuraCombine2_HeldMapping);
  return RTS();
}

// The main object: a repeated sound, a block of the body erased; it rises
// through its script and on until Y 80, waits 8 runs and tells the moving
// Rorazizuras; when they have met in the middle it falls from (0x100,
// 0x50) to Y 160 and combines.
ORBT_ROUTINE(012EEE, BattleObj_RorazizuraCombine) {
  if (first_run()) {
    BANK64_SETUP();
    wr8(Battle_AttackPhase, 0);
    set_step(0);
    move_by(-32, -16);
    REPEAT_SOUND_CHILD(3, 0xCF, 12);
    setw(D1, 6);
    setw(D2, 6);
    JSR(F_0255FA, RA_SELF);  // a 6 x 6 block of the body erased
    wr8(Battle_HitShown, 0);
  }
  switch (state()) {
    case 0:
      if (first_time(0)) set_script(RorazizuraCombine_Script);
      if (progress_bit(1)) {
        if (count_frame() == 8) {
          set_step(4);
          set_phase_bit(1);
        }
        return RTS();
      }
      if (!anim_ended()) {
        JSR(F_0256F4, RA_SELF);
        if (!anim_ended()) {
          set_y((u16)(y() - 1));
          return RTS();
        }
      }
      if (!bset_byte(Battle_HitShown, HitShown_Bit)) wr8(Sound_Queue, 0xC3);
      set_mapping(RorazizuraCombine_Mapping);
      set_y((u16)(y() - 4));
      if ((s16)y() <= 80) {
        bset_byte(A4 + BattleObj_Progress, 1);
        set_timer(0);
      }
      return RTS();
    case 4:
      if (first_time(2)) {
        set_mapping(RorazizuraCombine_Mapping);
        set_x(0x0100);
        set_y(kCombineFallY);
      }
      if (!phase_bit(2)) return RTS();
      set_y((u16)(y() + 8));
      if (y() != kCombineY) return RTS();
      wr8(Sound_Queue, 0xCF);
      movem_push_l(0x1FFF);   // D0-D7, A0-A4
      JSR(F_0253B0, RA_SELF);  // the palette to white and back
      for (u32 n = 32; n < BattleObj_Count; n++) wr16(battle_obj_slot(n) + BattleObj_Type, 0);
      for (u32 s = Slot_FirstEnemy; s < Slot_FirstEnemy + 4; s++)
        wr16(fighter_slot(s) + Fighter_Class, 0);
      A0 = RorazizuraCombine_Formation;
      A1 = Battle_Formation;
      setw(D7, RorazizuraCombine_FormationWords - 1);
      TRAP(1, RA_SELF);
      A0 = PlaneABuf;
      setw(D7, 511);
      TRAP(0, RA_SELF);         // plane A rows 0-15 cleared
      JSR(F_014D46, RA_SELF);  // the enemy side rebuilt
      JSR(F_02540E, RA_SELF);  // a white flash fading back
      movem_pop_l(0x1FFF);
      wr16(Battle_Routine, BattleRoutine_TurnFlow);
      return RTS();
    default:
      BAD_STEP();
  }
}

// One moving Rorazizura: flickers in place until the main object has
// risen, then slides by 2 a run towards X 288 (right from enemy slot 6,
// left from the others), holds there 8 runs, frees itself and tells the
// main object. It stops at X 288 exactly.
ORBT_ROUTINE(013096, BattleObj_RorazizuraCombine5) {
  if (first_run()) {
    BANK64_SETUP();
    set_y((u16)(y() + 30));
    set_step(0);
  }
  switch (state()) {
    case 0:
      if (first_time(0)) set_mapping(RorazizuraCombine5_Mapping);
      if (!phase_bit(1)) {
        flicker();
        return RTS();
      }
      set_step(4);
      [[fallthrough]];
    case 4:
      if (first_time(1)) {
        set_timer(0);
        set_mapping(RorazizuraCombine5_Mapping);
      }
      if (x() != kCombineMiddleX) {
        bool from_first = (owner() & 0xFFFFFF) == fighter_slot(Slot_FirstEnemy);
        set_x((u16)(x() + (from_first ? 2 : -2)));
        flicker();
        return RTS();
      }
      if (first_time(2)) set_timer(0);
      if (count_frame() == 8) {
        wr16(A4 + BattleObj_Type, 0);
        set_phase_bit(2);
      }
      return RTS();
    default:
      BAD_STEP();
  }
}

// ---- the Worker Pod --------------------------------------------------------------------

// The attack's clock: once the enemy's picture shows frame 0 it counts
// the clock up every run, shows its script from 22 on and frees itself at
// 38 (still stepping its script in that run).
ORBT_ROUTINE(012E64, BattleObj_WorkerPodAtk) {
  if (first_run()) {
    BANK64_SETUP();
    show(false);
    move_by(7, -3);
    set_script(WorkerPodAtk_Script);
    wr8(Battle_WorkerPodClock, 0);
  }
  if (!progress_bit(7)) {
    if (owner_sprite_frame() != 0) return RTS();
    bset_byte(A4 + BattleObj_Progress, 7);
    return RTS();
  }
  u8 clock = (u8)(rd8(Battle_WorkerPodClock) + 1);
  wr8(Battle_WorkerPodClock, clock);
  if (clock == 38) wr16(A4 + BattleObj_Type, 0);
  if ((s8)clock < 22) return RTS();
  if (clock == 22) show(true);
  JSR(F_0256F4, RA_SELF);
  if (anim_ended()) show(false);
  return RTS();
}

// The attack: takes the enemy's picture over on its frame 0 and puts up
// frames of its art by the clock; the hit at 22, the damage once the
// target's reaction has run out (from 38), the picture given back 6 runs
// after the engine has dealt it.
ORBT_ROUTINE(012CD8, BattleObj_WorkerPodAtk2) {
  if (first_run()) {
    BANK64_SETUP();
    show(false);
    wr8(Battle_HitShown, 0);
  }
  if (!progress_bit(7)) {
    if (owner_sprite_frame() != 0) return RTS();
    hold_owner_sprite(true);
    bset_byte(A4 + BattleObj_Progress, 7);
    wr8(Sound_Queue, 0xD6);
    D0 = 20;
    return owner_picture(SELF, kWorkerPodPicture);
  }
  if (!progress_bit(0)) {
    switch (rd8(Battle_WorkerPodClock)) {
      case 6:
        D0 = 26;
        return owner_picture(SELF, kWorkerPodPicture);
      case 20:
        wr8(Sound_Queue, 0xB6);
        show(true);
        set_mapping(WorkerPodAtk2_Mapping1);
        move_by(6, -16);
        return RTS();
      case 22:
        JSR(F_03587A, RA_SELF);  // the hit's sound or effect, once
        strike_link(5, 15);
        set_mapping(WorkerPodAtk2_Mapping2);
        set_x((u16)(x() - 6));
        D0 = 32;
        return owner_picture(SELF, kWorkerPodPicture);
      case 27:
        set_mapping(WorkerPodAtk2_Mapping3);
        return RTS();
      case 31:
        set_mapping(WorkerPodAtk2_Mapping4);
        return RTS();
      case 34:
        show(false);
        return RTS();
      case 38:
        if (rd16(link() + Fighter_Timer) != 0) return RTS();
        wr16(link() + Fighter_Routine, 12);
        wr8(Battle_DamageFlags, 0xFF);
        bset_byte(A4 + BattleObj_Progress, 0);
        D0 = 26;
        return owner_picture(SELF, kWorkerPodPicture);
      default:
        return RTS();
    }
  }
  if (!progress_bit(1)) {
    if (rd8(Battle_DamageFlags) != 0) return RTS();
    bset_byte(A4 + BattleObj_Progress, 1);
    set_timer(0);
    D0 = 20;
    return owner_picture(SELF, kWorkerPodPicture);
  }
  if (count_frame() != 6) return RTS();
  u32 sprite = owner_sprite();
  wr16(sprite + AnimSlot_Frame, 0);  // frame index and timer
  wr16(sprite + AnimSlot_Size + AnimSlot_Frame, 0);
  hold_owner_sprite(false);
  wr16(Battle_Routine, BattleRoutine_TurnFlow);
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// ---- the Rorazizura's attack -------------------------------------------------------------

// The attack: the enemy's picture taken over on its frame 0 and animated
// from a list; then the effect with its mirrored companion, the hit and a
// repeated sound; once the reaction has run out and the engine has dealt
// the damage, the picture animated again and given back.
ORBT_ROUTINE(01318E, BattleObj_RorazizuraAtk) {
  if (first_run()) {
    BANK64_SETUP();
    set_step(0);
    wr8(Battle_AttackPhase, 0);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    line2_colours({0x06CE, 0x026C});
    wr8(Battle_HitShown, 0);
  }
  switch (state()) {
    case 0:
      if (first_time(0)) {
        show(false);
        set_script(RorazizuraAtk_PictureList1);
      }
      if (!progress_bit(1)) {
        if (owner_sprite_frame() != 0) return RTS();
        hold_owner_sprite(true);
        bset_byte(A4 + BattleObj_Progress, 1);
        wr8(Sound_Queue, 0xD6);
      }
      JSR(F_025978, RA_SELF);
      if (!anim_ended()) return owner_picture(SELF, kRorazizuraPicture);
      set_step(4);
      [[fallthrough]];
    case 4:
      if (first_time(2)) {
        JSR(F_01263A, RA_SELF);
        set_script(RorazizuraAtk_Script);
        strike_link(5, 16);
        show(true);
        set_phase_bit(1);
        REPEAT_SOUND_CHILD(4, 0xB6, 4);
        JSR(F_03587A, RA_SELF);  // the hit's sound or effect, once
      }
      if (!anim_ended()) JSR(F_0256AE, RA_SELF);
      if (anim_ended()) {
        set_step(8);
        show(false);
      }
      return RTS();
    case 8:
      if (first_time(3)) {
        JSR(F_01263A, RA_SELF);
        set_script(RorazizuraAtk_PictureList2);
      }
      if (!damage_step_over(4)) return RTS();
      JSR(F_025978, RA_SELF);
      if (!anim_ended()) return owner_picture(SELF, kRorazizuraPicture);
      hold_owner_sprite(false);
      wr16(A4 + BattleObj_Type, 0);
      wr16(Battle_Routine, BattleRoutine_TurnFlow);
      return RTS();
    default:
      BAD_STEP();
  }
}

// The mirrored companion: plays the attack's effect script once the main
// object has started it.
ORBT_ROUTINE(013380, BattleObj_RorazizuraAtk2) {
  if (first_run()) {
    BANK64_SETUP();
    set_script(RorazizuraAtk_Script);
    show(false);
    flip(true);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    line2_colours({0x06CE, 0x026C});
  }
  if (!phase_bit(1)) return RTS();
  show(true);
  JSR(F_0256AE, RA_SELF);
  if (anim_ended()) {
    flip(false);
    wr16(A4 + BattleObj_Type, 0);
  }
  return RTS();
}
