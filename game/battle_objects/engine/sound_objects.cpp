// Sound effects timed to the animation: invisible battle objects that
// request a sound after a delay, once or every fourth frame for a while. A
// request is the sound ID stored in the first byte of Sound_Queue; a later
// request of the same frame replaces it.
#include "game/battle_objects/battle_objects.h"

// The loaders' common part: an object from slot 40 on with type `type`,
// its countdown = the delay (D0's low byte) and its sound ID (D0's high
// byte). Leaves D0.w = the sound ID, with its flags.
#define LOAD_SOUND_OBJECT(type)                            \
  do {                                                     \
    A1 = BattleObj_Slot40;                                 \
    JSR(Battle_LoadObject, RA_SELF);                       \
    wr16(A1 + BattleObj_Type, (type));                     \
    wr16(A1 + BattleObj_Countdown, 0);                     \
    wr8(A1 + BattleObj_Countdown + 1, (u8)D0);             \
    setw(D0, (D0 & 0xFFFF) >> 8);                          \
    wr8(A1 + BattleObj_SoundId, (u8)D0);                   \
    flags_move8(D0);                                       \
  } while (0)

// D0.w = sound ID x 256 + delay: a delayed sound object. Out: A1 = it, D0.w
// = the sound ID (N, Z from it).
ORBT_ROUTINE(0374AA, Battle_LoadSoundObj) {
  LOAD_SOUND_OBJECT(ObjType_Sound);
  return RTS();
}

// D0.w as above, D1.w = frames: a repeating sound object. Out: A1 = it,
// D0.w = the sound ID; N, Z from D1.w.
ORBT_ROUTINE(0374C8, Battle_LoadSoundExtendedObj) {
  LOAD_SOUND_OBJECT(ObjType_SoundExtended);
  wr16(A1 + BattleObj_Duration, (u16)D1);
  flags_move16(D1);
  return RTS();
}

// Hidden from its first run; requests its sound and ends on the run on
// which its countdown reaches 0 (the first run for a delay of 0 or 1).
ORBT_ROUTINE(03983E, BattleObj_Sound) {
  if (first_run()) bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  if (cc_gt()) return RTS();
  wr8(Sound_Queue, rd8(A4 + BattleObj_SoundId));
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// Hidden from its first run, which also starts it at step 0 (waiting); its
// steps run through the jump-table trap.
ORBT_ROUTINE(03985C, BattleObj_SoundExtended) {
  if (first_run()) {
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Step, 0);
  }
  A0 = SoundExtended_StepTbl;
  setw(D0, rd16(A4 + BattleObj_Step));
  TRAP(2, RA_SELF);
  return RTS();
}

// Waits out the delay; when it ends the countdown takes the duration and
// the object goes on to play. Nothing is requested on this run.
ORBT_ROUTINE(03987C, SoundExtended_Wait) {
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  if (cc_gt()) return RTS();
  wr16(A4 + BattleObj_Countdown, rd16(A4 + BattleObj_Duration));
  wr16(A4 + BattleObj_Step, (u16)(rd16(A4 + BattleObj_Step) + 1));
  return RTS();
}

// Counts the duration down: ends when it runs out, and requests the sound
// whenever the frames left are a multiple of 4. D0 changed.
ORBT_ROUTINE(03988E, SoundExtended_Play) {
  setw(D0, SUB16(rd16(A4 + BattleObj_Countdown), 1));
  wr16(A4 + BattleObj_Countdown, (u16)D0);
  if (cc_le()) {
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  setw(D0, D0 & 3);
  flags_move16(D0);
  if (m68k.Z) wr8(Sound_Queue, rd8(A4 + BattleObj_SoundId));
  return RTS();
}
