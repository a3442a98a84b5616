// What the technique animation objects share beyond the ability objects'
// frame: their animation set-up and the hand-back to the caster's fighter
// record (+ 0x3C).
#pragma once

#include "game/battle_objects/ability_objects.h"

// A new animation for the object at `obj`: tile word, attribute byte and
// script, shown from the script's first frame at the next animator call.
inline void tech_anim(u32 obj, u16 tile, u8 attr, u32 script) {
  wr16(obj + BattleObj_Vram, tile);
  wr8(obj + BattleObj_TileHigh, attr);
  wr8(obj + BattleObj_FrameTimer, 0);
  wr16(obj + BattleObj_AnimFrame, 0);
  wr32(obj + BattleObj_Script, script);
}

inline bool tech_anim_ended() {
  return (rd8(A4 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) != 0;
}

inline void tech_show() { bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden); }
inline void tech_hide() { bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden); }

// The end of a cast animation: everything cleared but hidden, the next
// step after 8 frames.
inline void tech_cast_ended() {
  wr8(A4 + BattleObj_Flags, 1u << BattleObjFlag_Hidden);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 8);
}

// The attack has landed: the caster's action step and the hit phase's
// length (A0 = the caster).
inline void tech_landed(u16 length) {
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, TechStep_Landed);
  wr16(A0 + Fighter_Timer, length);
}

// The show is over: the caster's action step (A0 = the caster).
inline void tech_over() {
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, TechStep_Over);
}

inline void tech_free() { wr16(A4 + BattleObj_Type, 0); }

// ---- the dimmed screen of the large techniques -------------------------------------------
// Palette line 0's colours 1-13 kept as the target of the colour steps
// (TRAP #1 copy, D7 = 12) and darkened one step at once; step 0 acts in
// the 5th frame.
#define TECH_DIM_LINE0()                                       \
  do {                                                         \
    wr16(A4 + BattleObj_Step, 0);                              \
    A0 = Palette_Line0Colour1;                                 \
    A1 = Palette_TargetLine0Colour1;                           \
    D7 = 12;                                                   \
    TRAP(1, RA_SELF);                                          \
    D0 = 0;                                                    \
    JSR(F_27E238, RA_SELF); /* darken palette line 0 one step */ \
    wr16(A4 + BattleObj_Countdown, 4);                         \
  } while (0)

// Palette line 0 one step darker (D0 = 0), as the object's last act.
inline u32 tech_darken() {
  D0 = 0;
  return F_27E238();
}

// Palette line 0 one step back toward the kept target (D0 = 0), as the
// object's last act.
inline u32 tech_brighten() {
  D0 = 0;
  return F_27E1E0();
}
