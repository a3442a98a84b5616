// The battle objects' looping animation scripts and the reset of the list
// steppers.
//
// A Battle_AnimScript: w n frames, then n signed word offsets (counted from
// the first of them) to the frame records; a record is a duration byte and
// the frame's Battle_SpriteMapping, whose count byte with bit 7 set marks a
// blank frame.
#include "game/battle_objects/battle_objects.h"

// One call of the object's script (A4): counts the frame timer (+ 0x11)
// down and, when it runs out, shows the frame at + 6: the timer takes the
// frame's duration and the mapping (+ 0x0C) its record, or the object is
// hidden for a blank frame (the mapping is kept). Past the last frame the
// script starts again at frame 0 and flags the end of a pass (bit 2 of
// + 2). A duration of 0 lasts one call, as does 1. D0 and A0 changed.
ORBT_ROUTINE(037F10, Battle_AnimateSprite) {
  if (frame_timer_running()) return RTS();
  script_next_frame();
  setw(D0, D0 + D0);
  A0 += 2;
  A0 += sx16(rd16(A0 + sx16(D0)));
  wr8(A4 + BattleObj_FrameTimer, rd8(A0));
  A0 += 1;
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  flags_move8(rd8(A0));
  if (m68k.N)
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  else
    wr32(A4 + BattleObj_Mapping, A0);
  return RTS();
}

// Resets a list stepper of the object at A4: frame index and timer 0, the
// end flag (bit 2 of + 2) cleared. Z = 1 when the flag was clear; N = V =
// C = 0.
ORBT_ROUTINE(0249F8, sub_249F8) {
  wr16(A4 + BattleObj_ListFrame, 0);
  flags_move16(0);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
  return RTS();
}
