// The nine-shot volley with a blue flash: palette line 0 tinted blue, nine
// shots one every eight frames at fixed places, each striking one or two
// party members through the bank's third strike run, then the blue faded
// back to the target palette. The attack's phase stays raised from the
// first frame to the last. Its states are routines of their own, reached
// through a table of word offsets.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"

namespace {

using namespace body_attack;

// Palette line 0's byte offset in Palette_Buf, for the blue steps.
constexpr u32 kLine0 = 0;

}  // namespace

// The entry: the set-up at the first frame (hidden, the attack's phase
// raised), then the state the table gives for the state word (0, 2, 4).
ORBT_ROUTINE(02B3F4, sub_2B3F4) {
  if (first_run()) {
    JSR(F_026FFE, RA_SELF);  // script state cleared
    wr8(A4 + BattleObj_Progress, 0);
    set_step(0);
    show(false);
    wr8(Battle_AttackPhase, 0xFF);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  setw(D0, rd16(BlueVolley_StateTbl + (u16)D0));
  return m68k_call(BlueVolley_StateTbl + sx16(D0));
}

// State 0, the blue rising: one step in every odd frame (eight in all);
// in the 16th the volley next, the body behind the sprites.
ORBT_ROUTINE(02B422, sub_2B422) {
  const u8 n = count_frame();
  if (n & 1) {
    D0 = kLine0;
    return F_27E1A4();  // blue one step up
  }
  if (n != 16) return RTS();
  set_step(2);
  return F_02520C();  // the body behind the sprites
}

// State 2, the volley: from its first frame (bit 3 of + 4; its counter and
// the shot index cleared) a shot every eighth frame, sound 0xBF each: type
// 684 from slot 40 at the table's place, playing the volley's script, and
// the strike entry the table names for it. After the ninth (bit 7) it
// waits for Battle_ChildWait to read 0, then the blue falls back.
ORBT_ROUTINE(02B44C, sub_2B44C) {
  if (progress_bit(7)) {
    if (rd8(Battle_ChildWait) == 0) {
      set_step(4);
      wr8(A4 + BattleObj_FrameTimer, 0);
    }
    return RTS();
  }
  if (first_time(3)) {
    wr8(A4 + BattleObj_FrameTimer, 0);
    wr16(A4 + BlueVolley_ShotIndex, 0);
  }
  if ((rd8(A4 + BattleObj_FrameTimer) & 7) == 0) {
    BANK1792_VOLLEY_SHOT(0xBF, 40, PlaceStrike_ImpactScript, BlueVolley_ShotIndex, BlueVolley_ShotXTbl,
                         BlueVolley_ShotYTbl, Bank1792_FanOutTbl3);
  }
  count_frame();
  return RTS();
}

// State 4, the blue falling back towards the target palette: one step in
// every odd frame; in the 16th the attack's phase at 0, the slot freed and
// the body in front again.
ORBT_ROUTINE(02B5D0, sub_2B5D0) {
  const u8 n = count_frame();
  if (n & 1) {
    D0 = kLine0;
    return F_27E288();  // blue one step back
  }
  if (n != 16) return RTS();
  wr8(Battle_AttackPhase, 0);
  wr16(A4 + BattleObj_Type, 0);
  return F_025232();  // the body in front
}
