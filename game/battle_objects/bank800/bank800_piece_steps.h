// The steps bank 800's attacks share that stand in for a 6 x 7-cell block
// of an enemy's plane-drawn body (the body-piece strike and the body
// substitutes): a count of hidden frames, the take-over of the body with
// both sprite records held and the block blanked, and the closing that
// waits for the blow, hands the target over, plays a second list and
// draws the piece back.
#pragma once

#include "game/battle_objects/bank800/bank800_attack_steps.h"

namespace bank800 {

// Progress bits: the body taken over (BANK800_TAKE_OVER_BODY's bit 0);
// the hidden frames over; the second list started; the target handed
// over.
inline constexpr u32 kPieceTaken = 0, kPieceDelayOver = 4, kPieceSecondList = 6, kPieceHandedOver = 7;

}  // namespace bank800

// Returns from the routine until `frames` frames (the set-up's counted)
// have passed; then notes it and clears the counter for the list.
#define PIECE_DELAY(frames)                                                  \
  do {                                                                       \
    if (!bank800::progress_bit(bank800::kPieceDelayOver)) {                  \
      if (bank800::count_frame() != (frames)) return RTS();                  \
      bset_byte(A4 + BattleObj_Progress, bank800::kPieceDelayOver);          \
      wr8(A4 + BattleObj_FrameTimer, 0);                                     \
    }                                                                        \
  } while (0)

// The 6 x 7 cells standing on line 0xF0 under the owner blanked.
#define PIECE_BLANK()                                                        \
  do {                                                                       \
    setw(D1, PieceBody_BlankWidth);                                          \
    setw(D2, PieceBody_BlankHeight);                                         \
    setw(D4, PieceBody_BlankBottom);                                         \
    JSR(F_0251F4, RA_SELF);                                                  \
  } while (0)

// Taking over the piece, once: waits (returning) for the owner's sprite
// to show its first frame, holds both its records, shows the object,
// requests sound 0xD5 and blanks the block.
#define PIECE_TAKE_OVER()                                                    \
  do {                                                                       \
    if (!bank800::progress_bit(bank800::kPieceTaken)) {                      \
      BANK800_TAKE_OVER_BODY(true);                                          \
      wr8(Sound_Queue, 0xD5);                                                \
      PIECE_BLANK();                                                         \
    }                                                                        \
  } while (0)

// The closing of the attacks whose child carries the blow: until the
// phase is back at 0 and the target's reaction has run out, nothing; then
// the target takes the hit; once that has been shown the second list
// `list` plays from its first frame, and at its end the object ends, the
// owner's records are let go and the piece `map` (6 x 8 cells) is drawn
// back.
#define PIECE_SECOND_LIST_STEP(list, map)                                    \
  do {                                                                       \
    if (!bank800::progress_bit(bank800::kPieceHandedOver)) {                 \
      if (rd8(Battle_AttackPhase) != 0) return RTS();                        \
      if (!bank800::link_handed_over(bank800::kPieceHandedOver)) return RTS(); \
    }                                                                        \
    if (!bank800::progress_bit(bank800::kPieceSecondList)) {                 \
      if (rd8(Battle_DamageFlags) != 0) return RTS();                        \
      bset_byte(A4 + BattleObj_Progress, bank800::kPieceSecondList);         \
      wr32(A4 + BattleObj_Script, (list));                                   \
      JSR(F_020692, RA_SELF); /* the list from its first frame */            \
    }                                                                        \
    JSR(F_0256F4, RA_SELF);                                                  \
    if (bank800::anim_ended()) {                                             \
      bank800::end_object();                                                 \
      bank800::hold_owner_records(false, true);                              \
      A0 = (map);                                                            \
      setw(D1, PieceBody_Width);                                             \
      setw(D2, PieceBody_Height);                                            \
      JSR(F_0254F4, RA_SELF);                                                \
    }                                                                        \
    return RTS();                                                            \
  } while (0)
