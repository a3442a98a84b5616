// The Zudu Rivided's two attacks. Companions appear after fixed delays
// and play their animations; the main object applies the attack's effect
// (the stasis ball hands the enemy skill to the effect messages, the plain
// attack hits its target), waits until the turn flow has answered, shows
// one closing frame and ends: the battle back to the turn flow and the
// body, blocks of which the attack erased, drawn back on plane A.
#include "game/battle_objects/bank64/bank64_attack_steps.h"

using namespace bank64;

namespace {

constexpr u16 kBodyCells = 10;

}  // namespace

// A block of the body erased: the top-left cell of the w0 x h0 box on the
// owner's X with its bottom at row 0xF8, and w1 x h1 cells from there.
#define ZUDU_ERASE(w0, h0, w1, h1)                      \
  do {                                                  \
    A0 = PlaneABuf;                                     \
    setw(D1, (w0));                                     \
    setw(D2, (h0));                                     \
    A1 = owner();                                       \
    setw(D3, rd16(A1 + Fighter_X));                     \
    setw(D4, 0x00F8);                                   \
    JSR(F_025518, RA_SELF);                             \
    setw(D1, (w1));                                     \
    setw(D2, (h1));                                     \
    setw(D3, 0);                                        \
    JSR(PlaneMapToRAM2, RA_SELF);                       \
  } while (0)

// The end of a main object: its slot freed, the battle back to the turn
// flow, and the whole body drawn back (the run's last act).
#define ZUDU_END_AND_REDRAW()                             \
  do {                                                    \
    end_object();                                         \
    A0 = Zudu_BodyMap;                                    \
    JSR(F_0254D6, RA_SELF); /* the map into Scratch_RAM */ \
    setw(D1, kBodyCells);                                 \
    setw(D2, kBodyCells);                                 \
    A1 = owner();                                         \
    setw(D3, rd16(A1 + Fighter_X));                       \
    setw(D4, 0x00F8);                                     \
    A0 = PlaneABuf;                                       \
    JSR(F_025518, RA_SELF);                               \
    A0 = Scratch_RAM;                                     \
    return PlaneMapToRAM();                               \
  } while (0)

// The companion that plays at once and holds its last picture until the
// main ball starts its closing frame (bit 1 of the phase byte).
ORBT_ROUTINE(01264A, BattleObj_VadeZuridoStasisBall3) {
  if (first_run()) {
    BANK64_SETUP();
    show(true);
    set_script(ZuduBall3_Script);
    wr8(Sound_Queue, 0xD6);
  }
  if (!anim_ended()) {
    JSR(F_0256F4, RA_SELF);
    if (anim_ended()) set_mapping(ZuduBall3_HeldMapping);
    return RTS();
  }
  if (phase_bit(1)) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// The companion that erases two blocks of the body, appears on run 11,
// flickers through its first script and plays a second one.
ORBT_ROUTINE(0126A6, BattleObj_VadeZuridoStasisBall2) {
  if (first_run()) {
    BANK64_SETUP();
    show(false);
    set_step(0);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    ZUDU_ERASE(10, 10, 4, 3);
    ZUDU_ERASE(8, 7, 2, 3);
  }
  switch (state()) {
    case 0:
      if (!progress_bit(0)) {
        if (count_frame() != 11) return RTS();
        bset_byte(A4 + BattleObj_Progress, 0);
        show(true);
        set_timer(0);
        set_script(ZuduBall2_Script1);
        wr8(Sound_Queue, 0xCD);
      }
      JSR(F_0256AE, RA_SELF);
      if (!anim_ended()) {
        show((s8)rd8(A4 + BattleObj_FrameTimer) <= 2);
        return RTS();
      }
      set_step(4);
      [[fallthrough]];
    case 4:
      if (first_time(1)) {
        JSR(F_01263A, RA_SELF);
        show(true);
        set_script(ZuduBall2_Script2);
      }
      JSR(F_0256F4, RA_SELF);
      if (anim_ended()) wr16(A4 + BattleObj_Type, 0);
      return RTS();
    default:
      BAD_STEP();
  }
}

// The stasis ball: hidden for 38 runs, then its script (stepping down and
// back up on its frames 1 and 2); at the script's end the enemy skill's
// effect is computed and handed to the effect messages; once they are done
// the closing frame shows for three runs and the body is drawn back.
ORBT_ROUTINE(0127EC, BattleObj_VadeZuridoStasisBall) {
  if (first_run()) {
    BANK64_SETUP();
    show(false);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    set_step(0);
    wr8(Battle_AttackPhase, 0);
    line2_colours({0x08E4, 0x06A0, 0x0480, 0x08E4});
  }
  switch (state()) {
    case 0:
      if (!progress_bit(0)) {
        if (count_frame() != 39) return RTS();
        bset_byte(A4 + BattleObj_Progress, 0);
        show(true);
        set_timer(0);
        set_script(ZuduBall_Script);
        wr8(Sound_Queue, 0xC5);
      }
      JSR(F_0256F4, RA_SELF);
      if (anim_ended()) {
        show(false);
        JSR(F_025474, RA_SELF);  // A2 = the owner, D2 = its action
        JSR(GetEnemySkillEffectAndRange, RA_SELF);
        wr16(Battle_InputRoutine, 0x0027);
        wr8(Battle_Handshake, 0xFF);
        set_step(4);
      }
      if (list_frame() == 1 && first_time(2)) move_by(12, 40);
      if (list_frame() == 2 && first_time(3)) move_by(-12, -40);
      return RTS();
    case 4:
      if (!progress_bit(4)) {
        if (rd8(Battle_Handshake) != 0) return RTS();
        bset_byte(A4 + BattleObj_Progress, 4);
        set_mapping(ZuduBall_ClosingMapping);
        A1 = owner();
        set_y(0x00D8);
        set_x(rd16(A1 + Fighter_X));
        wr8(A4 + BattleObj_TileHigh, rd8(A1 + Fighter_PaletteByte));
        set_timer(0);
        show(true);
        set_phase_bit(1);
      }
      if (count_frame() != 4) return RTS();
      ZUDU_END_AND_REDRAW();
    default:
      BAD_STEP();
  }
}

// The plain attack: a block of the body erased, two fixed pictures, the
// hit on run 28, the target's damage once its reaction has run out (tested
// from run 41), then the closing picture for three runs and the body
// drawn back.
ORBT_ROUTINE(012990, BattleObj_VadeZuridoAtk2) {
  if (first_run()) {
    BANK64_SETUP();
    show(true);
    set_step(0);
    ZUDU_ERASE(0xFFFC, 7, 2, 3);
    wr8(Battle_HitShown, 0);
    wr8(Sound_Queue, 0xD6);
  }
  switch (state()) {
    case 0: {
      if (first_time(0)) {
        set_mapping(ZuduAtk2_Mapping1);
        flip(true);
      }
      u8 t = count_frame();
      if (t == 5) set_mapping(ZuduAtk2_Mapping2);
      if (t == 28) {
        JSR(F_03587A, RA_SELF);  // the hit's sound or effect, once
        strike_link(5, 12);
      }
      if ((s8)t >= 41 && rd16(link() + Fighter_Timer) == 0) {
        wr16(link() + Fighter_Routine, 12);
        wr8(Battle_DamageFlags, 0xFF);
        set_step(4);
      }
      return RTS();
    }
    case 4:
      if (rd8(Battle_DamageFlags) != 0) return RTS();
      if (first_time(1)) {
        set_timer(0);
        set_mapping(ZuduAtk2_Mapping1);
      }
      if (count_frame() != 4) return RTS();
      flip(false);
      ZUDU_END_AND_REDRAW();
    default:
      BAD_STEP();
  }
}

// The plain attack's companion: appears on run 17 and plays its script
// once.
ORBT_ROUTINE(012AD6, BattleObj_VadeZuridoAtk) {
  if (first_run()) {
    BANK64_SETUP();
    move_by(-8, -16);
    show(false);
    set_script(ZuduAtk_Script);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    line2_colours({0x06CE, 0x028E, 0x004C});
  }
  if (!progress_bit(0)) {
    if (count_frame() != 17) return RTS();
    bset_byte(A4 + BattleObj_Progress, 0);
    show(true);
    set_timer(0);
    wr8(Sound_Queue, 0xC5);
  }
  JSR(F_0256F4, RA_SELF);
  if (anim_ended()) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
