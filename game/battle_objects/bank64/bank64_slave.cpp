// The Slave's two attacks. Its body is cells of plane A drawn from
// compressed plane maps; these objects animate it by drawing a list of
// body frames, show muzzle and shot sprites of their own and hand the hits
// to the engine.
//   - On the whole party: the head animates the body, puts every standing
//     member into its reaction with a staggered start (one of four random
//     rows of a table), fires twice; the second cannon, started by the
//     head's first firing, fires twice too and then cuts every countdown
//     short; the head hands the damage to all five slots, waits for the
//     engine, closes the body and ends.
//   - On one member: a body animation with a shot on each long picture,
//     the hit, the damage once the reaction has run out, the body closed.
#include "game/battle_objects/bank64/bank64_attack_steps.h"

using namespace bank64;

namespace {

constexpr u16 kFiringFrames = 14;

inline u16 firing_frame() { return rd16(A4 + BattleObj_Countdown); }
inline void count_firing_frame() { wr16(A4 + BattleObj_Countdown, (u16)(firing_frame() + 1)); }

}  // namespace

// The next frame of the body list at + 8 drawn (`w` x 10 cells, the run's
// last act) while the list runs; falls through once it has ended.
#define SLAVE_BODY_FRAME(w)                                         \
  do {                                                              \
    JSR(F_025480, RA_SELF); /* A0 = the frame's plane map */        \
    if (!anim_ended()) {                                            \
      setw(D1, (w));                                                \
      setw(D2, 10);                                                 \
      return F_0254F4();                                            \
    }                                                               \
  } while (0)

// The end of the action: the slot freed, the battle back to the turn
// flow, the whole body at rest drawn (the run's last act).
#define SLAVE_END()                                                 \
  do {                                                              \
    end_object();                                                   \
    A0 = Slave_BodyMap;                                             \
    setw(D1, 12);                                                   \
    setw(D2, 10);                                                   \
    return F_0254F4();                                              \
  } while (0)

// A firing state's set-up (progress bit `bit`): shown, the muzzle list,
// its frame count from 0.
#define MUZZLE_SETUP(bit, list)                                     \
  do {                                                              \
    if (first_time(bit)) {                                          \
      show(true);                                                   \
      JSR(F_01263A, RA_SELF);                                       \
      set_script(list);                                             \
      wr16(A4 + BattleObj_Countdown, 0);                            \
      wr8(Sound_Queue, 0xB6);                                       \
    }                                                               \
  } while (0)

// The muzzle list while it runs (hidden at its end); after it, returns
// until the firing state's 14th frame.
#define MUZZLE_LIST()                                               \
  do {                                                              \
    if (!anim_ended()) {                                            \
      JSR(F_0256F4, RA_SELF);                                       \
      if (anim_ended()) {                                           \
        show(false);                                                \
        set_timer(0);                                               \
      }                                                             \
      return RTS();                                                 \
    }                                                               \
    if (firing_frame() != kFiringFrames) return RTS();              \
  } while (0)

// A cannon's set-up: 48 pixels above the rest line, hidden, step 0.
#define CANNON_SETUP()                                              \
  do {                                                              \
    BANK64_SETUP_CLEAR_FIRST();                                     \
    set_y((u16)(y() - 48));                                         \
    show(false);                                                    \
    set_step(0);                                                    \
  } while (0)

// The head of the attack on the whole party.
ORBT_ROUTINE(013FE4, BattleObj_SlaveMotrCannon) {
  if (first_run()) {
    CANNON_SETUP();
    wr8(Battle_AttackPhase, 0);
  }
  switch (state()) {
    case 0:
      if (first_time(0)) {
        set_script(SlaveCannon_BodyList);
        REPEAT_SOUND_CHILD(3, 0xCF, 8);
      }
      SLAVE_BODY_FRAME(6);
      set_step(4);
      JSR(UpdateRNGSeed2, RA_SELF);
      setw(D0, D0 & 3);
      setb(D0, rd8(SlaveCannon_StaggerStarts + (D0 & 0xFFFF)));
      A0 = SlaveCannon_StaggerTbl + (D0 & 0xFFFF);
      for (u32 s = 1; s <= 5; s++, A0++) {
        u32 f = fighter_slot(s);
        if (rd16(f + Fighter_Class) == 0) continue;
        if (rd8(rd32(f + Fighter_Stats) + Stats_Status) & (Status_Down | Status_Down2)) continue;
        wr16(f + Fighter_Routine, 5);
        wr16(f + Fighter_Timer, rd8(A0));
      }
      [[fallthrough]];
    case 4:
      MUZZLE_SETUP(1, SlaveCannon_MuzzleList1);
      count_firing_frame();
      if (!phase_bit(1) && firing_frame() == 8) set_phase_bit(1);
      MUZZLE_LIST();
      bclr_byte(A4 + BattleObj_Progress, 2);
      set_step(8);
      return RTS();
    case 8:
      MUZZLE_SETUP(2, SlaveCannon_MuzzleList2);
      count_firing_frame();
      MUZZLE_LIST();
      bclr_byte(A4 + BattleObj_Progress, 1);
      set_step(4);
      if (bset_byte(A4 + BattleObj_Progress, 7)) {
        set_step(12);
        show(false);
      }
      return RTS();
    case 12:
      if (first_time(3)) {
        set_script(SlaveCannon_CloseList);
        JSR(F_01263A, RA_SELF);
      }
      if (!phase_bit(2)) return RTS();
      if (first_time(5)) {
        for (u32 s = 1; s <= 5; s++) wr16(fighter_slot(s) + Fighter_Routine, 12);
        wr8(Battle_DamageFlags, 0xFF);
        return RTS();
      }
      if (rd8(Battle_DamageFlags) != 0) return RTS();
      SLAVE_BODY_FRAME(6);
      SLAVE_END();
    default:
      BAD_STEP();
  }
}

// The second cannon: starts on the head's signal, fires twice, then cuts
// every party countdown short and tells the head.
ORBT_ROUTINE(0142AA, BattleObj_SlaveMotrCannon2) {
  if (first_run()) CANNON_SETUP();
  switch (state()) {
    case 0:
      if (!phase_bit(1)) return RTS();
      set_step(4);
      [[fallthrough]];
    case 4:
      MUZZLE_SETUP(0, SlaveCannon2_MuzzleList1);
      count_firing_frame();
      MUZZLE_LIST();
      bclr_byte(A4 + BattleObj_Progress, 1);
      set_step(8);
      return RTS();
    case 8:
      MUZZLE_SETUP(1, SlaveCannon2_MuzzleList2);
      count_firing_frame();
      MUZZLE_LIST();
      bclr_byte(A4 + BattleObj_Progress, 0);
      set_step(4);
      if (bset_byte(A4 + BattleObj_Progress, 7)) {
        for (u32 s = 1; s <= 5; s++) wr16(fighter_slot(s) + Fighter_Timer, 0);
        set_phase_bit(2);
        wr16(A4 + BattleObj_Type, 0);
      }
      return RTS();
    default:
      BAD_STEP();
  }
}

// The attack on one member: the body animation with a shot whenever a
// picture has lasted 16 frames, the shot's last pictures, then the damage
// once the target's reaction has run out, the body closed and at rest.
ORBT_ROUTINE(0143F8, BattleObj_SlaveAtk) {
  if (first_run()) {
    BANK64_SETUP_CLEAR_FIRST();
    move_by(-32, -24);
    show(false);
    set_step(0);
    wr8(Battle_HitShown, 0);
  }
  switch (state()) {
    case 0:
      if (first_time(0)) {
        set_script(SlaveAtk_BodyList);
        wr8(Sound_Queue, 0xD6);
      }
      if (rd8(A4 + BattleObj_FrameTimer) == 16) {
        wr8(Sound_Queue, 0xB7);
        show(true);
        set_mapping(SlaveAtk_ShotMapping1);
        strike_link(5, 9);
        JSR(F_03582C, RA_SELF);  // the hit's sound or effect, once
      }
      SLAVE_BODY_FRAME(12);
      set_step(4);
      [[fallthrough]];
    case 4:
      if (first_time(1)) {
        set_timer(0);
        set_mapping(SlaveAtk_ShotMapping2);
      }
      if (!progress_bit(2)) {
        if (rd8(A4 + BattleObj_FrameTimer) == 3) {
          set_mapping(SlaveAtk_ShotMapping3);
          bset_byte(A4 + BattleObj_Progress, 2);
          set_timer(0);
        }
        count_frame();
        return RTS();
      }
      if (rd8(A4 + BattleObj_FrameTimer) != 2) {
        count_frame();
        return RTS();
      }
      show(false);
      if (rd16(link() + Fighter_Timer) != 0) return RTS();
      [[fallthrough]];
    case 8:
      if (first_time(3)) {
        set_script(SlaveAtk_CloseList);
        bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
        JSR(F_01263A, RA_SELF);
        set_step(8);
        wr16(link() + Fighter_Routine, 12);
        wr8(Battle_DamageFlags, 0xFF);
        return RTS();
      }
      if (rd8(Battle_DamageFlags) != 0) return RTS();
      SLAVE_BODY_FRAME(12);
      SLAVE_END();
    default:
      BAD_STEP();
  }
}
