// The posed enemies of bank 800: while an attack plays, the enemy's own
// sprite records are held and other poses are copied from the enemy's
// second art block (in RAM, Fighter_KindArt) into its body tiles in VRAM
// (Fighter_Vram); at the end the rest pose is copied back and the body
// map drawn again. Each copy is one DMA_Queue entry for the next vertical
// interrupt. The steps here are shared by the attack objects of both posed
// enemies.
#pragma once

#include "game/battle_objects/body_attack_steps.h"

// One copy: art tiles from `tile` on, to the owner's body tiles at its
// VRAM address + `to`, `words` words. A1 = the owner; D0 = the source
// address halved, D1.w = the destination, D2.w = the length.
#define POSE_ART_TRANSFER(tile, to, words)                                \
  do {                                                                    \
    A1 = rd32(A4 + BattleObj_Owner);                                      \
    D0 = (u32)(tile) * 32;                                                \
    D0 = D0 + rd32(A1 + Fighter_KindArt);                                 \
    D0 = m68k_lsr(D0, 1, 32);                                             \
    setw(D1, rd16(A1 + Fighter_Vram) + (to));                             \
    setw(D2, (words));                                                    \
    JSR(QueueDMACommands, RA_SELF);                                       \
  } while (0)

// Holds or lets go all three of the owner's enemy sprite records, so that
// their own animation of the enemy stands still.
inline void pose_hold_owner(bool on) {
  A1 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A1 + Fighter_FirstSprite);
  for (u32 n = 0; n < 3; n++) {
    u32 f = A1 + AnimSlot_Size * n + AnimSlot_Flags;
    wr8(f, on ? (u8)(rd8(f) | 1u << AnimSlotFlag_Hold) : (u8)(rd8(f) & ~(1u << AnimSlotFlag_Hold)));
  }
}

// The first posed enemy's attack pose over the lower part of its rest
// pose (body tiles 19-36; tiles 7-18 keep the rest pose). The attack
// objects of that enemy end their frame with it: return
// pose_attack_art(SELF).
inline u32 pose_attack_art(ORBT_CALLER) {
  POSE_ART_TRANSFER(75, 0x260, 0x90);
  POSE_ART_TRANSFER(111, 0x380, 0x90);
  return RTS();
}

// The closing of a posed enemy's attack: the object no longer drawn
// (`between` runs next: the attacks that go to their hand-over step set it
// here), the owner's sprite records let go, the rest pose copied back and
// the whole body map drawn again, which also undoes any cells the attack
// blanked. `first` picks the enemy: the first posed enemy's map
// (PosedEnemy_BodyMap) or the second's (F_022F60's).
#define POSE_RESTORE_BODY(first, between)                                 \
  do {                                                                    \
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);                \
    between;                                                              \
    pose_hold_owner(false);                                               \
    if (first) {                                                          \
      JSR(F_022BBC, RA_SELF);                                             \
      A0 = PosedEnemy_BodyMap;                                            \
      setw(D1, PosedEnemy_BodyWidth);                                     \
      setw(D2, PosedEnemy_BodyHeight);                                    \
      JSR(F_0254F4, RA_SELF);                                             \
    } else {                                                              \
      JSR(F_022EDC, RA_SELF);                                             \
      JSR(F_022F60, RA_SELF);                                             \
    }                                                                     \
  } while (0)

// The hand-over that ends every posed enemy's attack: once the target's
// (the link's) reaction has run out it gets routine 12 and the engine is
// told (progress bit 7 notes it); once the engine has cleared
// Battle_DamageFlags the object ends and the turn goes on. Returns from
// the routine each frame.
#define POSE_HAND_OVER_AND_END()                                          \
  do {                                                                    \
    if (!body_attack::progress_bit(7)) {                                  \
      A3 = rd32(A4 + BattleObj_Link);                                     \
      if (rd16(A3 + Fighter_Timer) != 0) return RTS();                    \
      wr16(A3 + Fighter_Routine, 12);                                     \
      wr8(Battle_DamageFlags, 0xFF);                                      \
      wr8(A4 + BattleObj_Progress, (u8)(body_attack::progress() | 0x80)); \
    }                                                                     \
    if (rd8(Battle_DamageFlags) != 0) return RTS();                       \
    body_attack::end_object();                                            \
    return RTS();                                                         \
  } while (0)
