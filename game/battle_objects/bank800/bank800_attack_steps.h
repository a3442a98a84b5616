// The steps bank 800's attacks on a plane-drawn body share: holding the
// enemy's sprite records while the object stands in for the body, giving
// the body back, the frame counter and the hand-over of a struck target.
#pragma once

#include "game/battle_objects/bank800/bank800.h"

namespace bank800 {

using namespace body_attack;

// The owner's first enemy sprite record, and the one after it.
inline u32 owner_sprite_record(u32 n) { return owner_sprite() + AnimSlot_Size * n; }

// Holds (or lets go) the owner's first sprite record and, with `both`, the
// record after it.
inline void hold_owner_records(bool on, bool both) {
  for (u32 n = 0; n < (both ? 2u : 1u); n++) {
    if (on)
      bset_byte(owner_sprite_record(n) + AnimSlot_Flags, AnimSlotFlag_Hold);
    else
      bclr_byte(owner_sprite_record(n) + AnimSlot_Flags, AnimSlotFlag_Hold);
  }
}

// The struck target's hand-over once its reaction has run out: routine 12
// and the engine told through Battle_DamageFlags; progress bit `mark`
// notes it. True once it is done.
inline bool link_handed_over(u32 mark) {
  if (progress_bit(mark)) return true;
  A1 = rd32(A4 + BattleObj_Link);
  if (rd16(A1 + Fighter_Timer) != 0) return false;
  wr16(A1 + Fighter_Routine, 12);
  wr8(Battle_DamageFlags, 0xFF);
  bset_byte(A4 + BattleObj_Progress, mark);
  return true;
}

// Once the object's script has ended: its slot freed and the attack's
// phase in Battle_AttackPhase counted on.
inline void end_with_script() {
  if (!anim_ended()) return;
  wr16(A4 + BattleObj_Type, 0);
  wr8(Battle_AttackPhase, (u8)(rd8(Battle_AttackPhase) + 1));
}

}  // namespace bank800

// Taking over the body: returns from the routine until the owner's first
// sprite record shows its first frame; then holds it (and with `both` the
// record after it), marks progress bit 0 and shows the object.
#define BANK800_TAKE_OVER_BODY(both)                                  \
  do {                                                                \
    A1 = bank800::owner_sprite();                                     \
    flags_move8(rd8(A1 + AnimSlot_Frame));                            \
    if (!m68k.Z) return RTS();                                        \
    bank800::hold_owner_records(true, (both));                        \
    bset_byte(A4 + BattleObj_Progress, 0);                            \
    bank800::show(true);                                              \
  } while (0)

// Giving the body back: its map drawn again under the owner and both of
// the owner's sprite records let go.
#define BANK800_GIVE_BACK_BODY(map, width, height)                    \
  do {                                                                \
    A0 = (map);                                                       \
    setw(D1, (width));                                                \
    setw(D2, (height));                                               \
    JSR(F_0254F4, RA_SELF);                                           \
    bank800::hold_owner_records(false, true);                         \
  } while (0)
