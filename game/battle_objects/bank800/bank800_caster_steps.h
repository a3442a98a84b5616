// The steps bank 800's objects share that stand in for the technique
// caster, the enemy whose 10 x 10-cell body is drawn in plane A: its body
// drawn back, and the show over two blanked pieces of it after a count of
// hidden frames.
#pragma once

#include "game/battle_objects/bank800/bank800_attack_steps.h"

// The caster's body map drawn again at the owner's place.
#define REDRAW_CASTER_BODY()         \
  do {                               \
    A0 = TechCaster_BodyMap;         \
    setw(D1, TechCaster_BodyWidth);  \
    setw(D2, TechCaster_BodyHeight); \
    JSR(F_0254F4, RA_SELF);          \
  } while (0)

// Returns from the routine until the `frames`-th hidden frame (the
// set-up's counted); then, once (progress bit 0): shown, the counter
// cleared for the list, pieces 1 and 0 of the records at `records`
// blanked and sound 0xD5.
#define CASTER_SHOW_OVER_PIECES(frames, records)                    \
  do {                                                              \
    if (!bank800::progress_bit(0)) {                                \
      if (bank800::count_frame() != (frames)) return RTS();         \
      bset_byte(A4 + BattleObj_Progress, 0);                        \
      bank800::show(true);                                          \
      wr8(A4 + BattleObj_FrameTimer, 0);                            \
      BANK800_BLANK_PIECES_1_0(records);                            \
      wr8(Sound_Queue, 0xD5);                                       \
    }                                                               \
  } while (0)
