// Steps of the 64 range's attacks that animate the owner's own tiles: the
// next value of the owner-art list, and colour 8 of the object's palette
// line stepped from a colour list.
#pragma once

#include "game/battle_objects/bank64/bank64_attack_steps.h"

// Twelve tiles of the owner's art go to its tiles `to` bytes on.
inline constexpr u16 kOwnerArtWords = 0x00C0;

// The owner-art list at + 8 stepped: D0 = the tile number now due (A1 =
// the owner); the list's wrap sets the animation-ended flag.
#define OWNER_ART_VALUE()                                    \
  do {                                                       \
    A1 = rd32(A4 + BattleObj_Owner);                         \
    JSR(F_025978, RA_SELF);                                  \
  } while (0)

// Colour 8 of the object's palette line from the colour list at + 8
// (0x0000 once it has ended); `at_end` when it has.
#define COLOUR8_STEP(at_end)                                 \
  do {                                                       \
    JSR(F_0258AC, RA_SELF); /* D0 = the colour now due */    \
    D2 = 8;                                                  \
    JSR(F_0258F0, RA_SELF);                                  \
    if (!anim_ended()) return RTS();                         \
    at_end;                                                  \
  } while (0)

// A list played by F_0256AE (+ 5 times) with `at_each_step` after each
// step; at its end hidden and state 8. The run ends here.
#define PLAY_LIST_TO_STATE8(at_each_step)                    \
  do {                                                       \
    if (!anim_ended()) {                                     \
      JSR(F_0256AE, RA_SELF);                                \
      at_each_step;                                          \
      if (anim_ended()) {                                    \
        set_step(8);                                         \
        show(false);                                         \
      }                                                      \
    }                                                        \
    return RTS();                                            \
  } while (0)

// The picture's last frames: +0x11 counted to 2, then state 8, hidden.
#define STATE8_AFTER_TWO_FRAMES()                            \
  do {                                                       \
    if ((s8)count_frame() >= 2) {                            \
      set_step(8);                                           \
      show(false);                                           \
    }                                                        \
  } while (0)

// The closing state's head: until the target's reaction is over, the
// closing owner-art `list` set up anew every frame; then the damage step
// (progress bit 5); once the engine is done, the list's next value
// (OWNER_ART_VALUE).
#define DAMAGE_STEP_THEN_ART_VALUE(list)                      \
  do {                                                       \
    if (!progress_bit(5)) {                                  \
      JSR(F_01263A, RA_SELF);                                \
      set_script(list);                                      \
      if (rd16(link() + Fighter_Timer) != 0) return RTS();   \
      wr16(link() + Fighter_Routine, 12);                    \
      wr8(Battle_DamageFlags, 0xFF);                         \
      bset_byte(A4 + BattleObj_Progress, 5);                 \
    }                                                        \
    if (rd8(Battle_DamageFlags) != 0) return RTS();          \
    OWNER_ART_VALUE();                                       \
  } while (0)
