// What the sign attacks of the 10 x 10-cell boss share: a fixed sign
// sprite near the boss whose visibility toggles seven times before the
// attack proper.
#pragma once

#include "game/battle_objects/bank1792/bank1792_party_steps.h"

// The sign's set-up: placed on the owner, its counters cleared, shown with
// the fixed mapping `mapping`.
#define SIGN_SETUP(mapping)                                  \
  do {                                                       \
    JSR(F_026FD8, RA_SELF); /* placed on the owner */        \
    JSR(F_026FFE, RA_SELF); /* counters cleared */           \
    body_attack::show(true);                                 \
    body_attack::set_mapping(mapping);                       \
  } while (0)

// The object moved by (dx, dy).
inline void sign_move(int dx, int dy) {
  wr16(A4 + BattleObj_X, (u16)(rd16(A4 + BattleObj_X) + dx));
  wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + BattleObj_Y) + dy));
}

// The child at A1 moved by (dx, dy).
inline void child_move(int dx, int dy) {
  wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + dx));
  wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + dy));
}

// The blink phase, one frame of it: whenever bit 1 of the frame counter
// (+ 0x11) is set the counter restarts and the sign's visibility toggles;
// the seventh toggle hides it for good and moves to state 4 with the
// counters cleared (F_026FFE). Shown for two frames, then a toggle every
// second frame: the seventh comes in the fifteenth.
inline u32 sign_blink_phase(ORBT_CALLER) {
  if (rd8(A4 + BattleObj_FrameTimer) & 2) {
    wr8(A4 + BattleObj_FrameTimer, 0);
    wr8(A4 + BattleObj_Flags, (u8)(rd8(A4 + BattleObj_Flags) ^ (1u << BattleObjFlag_Hidden)));
    const u8 n = (u8)(rd8(A4 + BattleObj_ListFrame) + 1);
    wr8(A4 + BattleObj_ListFrame, n);
    if (n == 7) {
      body_attack::set_step(4);
      body_attack::show(false);
      return F_026FFE();  // the counters cleared
    }
  }
  body_attack::count_frame();
  return RTS();
}

// The burst at the sign: a type-684 child from slot `slot` on with the
// burst's script, its tile word raised by `vram`.
#define SIGN_BURST(slot, vram)                                               \
  do {                                                                       \
    NEW_CHILD(slot, ObjType_Shot684);                                        \
    wr32(Battle_NextShotScript, RedLine_ShotScript);                         \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + (vram)));    \
  } while (0)
