// The small steps the 2240 range's attack objects share: their progress
// bits (+ 0x04), the frame counter (+ 0x11), showing and hiding, the end
// that hands the battle back to the turn flow, the enemy sprite record
// whose picture they take over, and their set-up.
#pragma once

#include "game/battle_objects/battle_objects.h"

namespace body_attack {

inline u8 progress() { return rd8(A4 + BattleObj_Progress); }
inline bool progress_bit(u32 bit) { return (progress() >> bit & 1) != 0; }
// Tests and sets a progress bit: true the first time.
inline bool first_time(u32 bit) { return !bset_byte(A4 + BattleObj_Progress, bit); }

// Byte + 0x11 one up: its new value.
inline u8 count_frame() {
  u8 t = (u8)(rd8(A4 + BattleObj_FrameTimer) + 1);
  wr8(A4 + BattleObj_FrameTimer, t);
  return t;
}
inline void next_step(u16 by = 4) {
  wr16(A4 + BattleObj_Step, (u16)(rd16(A4 + BattleObj_Step) + by));
}
inline void set_step(u16 s) { wr16(A4 + BattleObj_Step, s); }
inline void show(bool on) {
  if (on)
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  else
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
}
inline bool anim_ended() {
  return (rd8(A4 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) != 0;
}
inline void set_mapping(u32 m) { wr32(A4 + BattleObj_Mapping, m); }
// The object's end: its slot freed, the battle back to the turn flow.
inline void end_object() {
  wr16(A4 + BattleObj_Type, 0);
  wr16(Battle_Routine, BattleRoutine_TurnFlow);
}
// The target (link) into a routine with a countdown.
inline void strike_link(u16 routine, u16 countdown) {
  A1 = rd32(A4 + BattleObj_Link);
  wr16(A1 + Fighter_Routine, routine);
  wr16(A1 + Fighter_Timer, countdown);
}
// The owner's enemy sprite record (its pieces' first record).
inline u32 owner_sprite() { return rd32(rd32(A4 + BattleObj_Owner) + Fighter_FirstSprite); }
inline u8 owner_sprite_frame() { return rd8(owner_sprite() + AnimSlot_Frame); }
// Holds the owner's sprite record (its routine skips its poses) or lets
// it go.
inline void hold_owner_sprite(bool on) {
  if (on)
    bset_byte(owner_sprite() + AnimSlot_Flags, AnimSlotFlag_Hold);
  else
    bclr_byte(owner_sprite() + AnimSlot_Flags, AnimSlotFlag_Hold);
}

}  // namespace body_attack

// The set-up every one of these objects starts with: placed on its owner,
// its script state cleared, hidden.
#define BODY_ATTACK_SETUP()                                  \
  do {                                                       \
    JSR(F_0334D0, RA_SELF); /* placed on the owner */        \
    JSR(F_0334F6, RA_SELF); /* script state cleared */       \
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);   \
  } while (0)

// A repeated-sound child (type 2284) from slot 32: `count` requests of
// `sound`, `interval` frames apart.
#define REPEAT_SOUND_CHILD(count, sound, interval)              \
  do {                                                          \
    A1 = BattleObj_Slot32;                                      \
    JSR(Battle_LoadObject, RA_SELF);                            \
    wr16(A1 + BattleObj_Type, ObjType_RepeatSound2284);         \
    wr8(A1 + RepeatSound_Interval, (interval));                 \
    wr8(A1 + RepeatSound_Count, (count));                       \
    wr8(A1 + RepeatSound_Id, (sound));                          \
  } while (0)

// A repeated-sound child (type 2280) from slot `first` on: `sound`
// requested every `interval` frames.
#define REPEAT_SOUND_2280(first, sound, interval)               \
  do {                                                          \
    A1 = (first);                                               \
    JSR(Battle_LoadObject, RA_SELF);                            \
    wr16(A1 + BattleObj_Type, ObjType_RepeatSound2280);         \
    wr8(A1 + RepeatSound_Interval, (interval));                 \
    wr8(A1 + RepeatSound_Id, (sound));                          \
  } while (0)

// The first type-2280 repeated-sound child ended, when there is one.
#define END_REPEAT_SOUND_2280()                                 \
  do {                                                          \
    setw(D0, ObjType_RepeatSound2280);                          \
    JSR(F_0357C6, RA_SELF); /* A1 = the first such, Z set */    \
    if (m68k.Z) wr16(A1 + BattleObj_Type, 0);                   \
  } while (0)

// The dispatch over the step word: a step the routine does not have stops
// through the fatal path.
#define BAD_STEP() m68k_fatal("battle object: no such step", SELF, rd16(A4 + BattleObj_Step))
