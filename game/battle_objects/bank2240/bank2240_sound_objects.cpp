// The 2240 range's repeated-sound objects: invisible objects that request
// one sound at a fixed rhythm, from their first frame on, for creators that
// only start them and fill in their fields. A request is the sound ID
// stored in the first byte of Sound_Queue; a later request of the same
// frame replaces it.
#include "game/battle_objects/battle_objects.h"

namespace {

// First run: hidden, timer 0.
inline void init_hidden() {
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr8(A4 + RepeatSound_Timer, 0);
}

// True when `addr` is the start of one of the 64 battle object slots.
inline bool is_object_slot(u32 addr) {
  addr &= 0xFFFFFF;
  return addr >= Battle_ObjectSlots && addr < BattleObj_Table_End &&
         (addr - Battle_ObjectSlots) % BattleObj_Size == 0;
}

// The timer's frame: when it reads 0 it takes the interval again and the
// sound is requested; then it counts one down.
inline void repeat_step() {
  if (rd8(A4 + RepeatSound_Timer) == 0) {
    wr8(A4 + RepeatSound_Timer, rd8(A4 + RepeatSound_Interval));
    wr8(Sound_Queue, rd8(A4 + RepeatSound_Id));
  }
  wr8(A4 + RepeatSound_Timer, (u8)(rd8(A4 + RepeatSound_Timer) - 1));
}

}  // namespace

// Requests the sound in Battle_HitEffectSound (read at each request) every
// fourth frame, as many times as Battle_HitEffectDelay held at its first
// run (a signed count: 0 or 0x80-0xFF none); frees itself, without a
// request, four frames after the last.
ORBT_ROUTINE(0356F4, BattleObj_SoundExtended2) {
  if (first_run()) {
    init_hidden();
    wr8(A4 + RepeatSound_Id, rd8(Battle_HitEffectDelay));
  }
  if (rd8(A4 + RepeatSound_Timer) == 0) {
    wr8(A4 + RepeatSound_Id, (u8)SUB8(rd8(A4 + RepeatSound_Id), 1));
    if (cc_lt()) {
      wr16(A4 + BattleObj_Type, 0);
      return RTS();
    }
    wr8(Sound_Queue, rd8(Battle_HitEffectSound));
  }
  u8 phase = (u8)(rd8(A4 + RepeatSound_Timer) + 1);
  wr8(A4 + RepeatSound_Timer, phase == 4 ? 0 : phase);
  return RTS();
}

// Requests its sound every interval frames, count times (a count of 0
// wraps to 256); frees itself in the frame of the last request.
ORBT_ROUTINE(035734, BattleObj_SoundExtended3) {
  if (first_run()) init_hidden();
  if (rd8(A4 + RepeatSound_Timer) == 0) {
    u8 left = (u8)(rd8(A4 + RepeatSound_Count) - 1);
    wr8(A4 + RepeatSound_Count, left);
    if (left == 0) wr16(A4 + BattleObj_Type, 0);
  }
  repeat_step();
  return RTS();
}

// Requests its sound every interval frames for as long as the object at
// + 8 lives; frees itself, without a request, in the first frame that
// object's type word reads 0. An address at + 8 that is no object slot
// (a creator that had no object to give) counts as an object that has
// ended, so the sound does not repeat for the rest of the battle.
ORBT_ROUTINE(035766, sub_35766) {
  if (first_run()) init_hidden();
  u32 followed = rd32(A4 + RepeatSound_Followed);
  if (!is_object_slot(followed) || rd16(followed + BattleObj_Type) == 0) {
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  repeat_step();
  return RTS();
}

// Requests its sound every interval frames and never frees itself: its
// creator (or the battle's end) clears the slot.
ORBT_ROUTINE(03579C, sub_3579C) {
  if (first_run()) init_hidden();
  repeat_step();
  return RTS();
}
