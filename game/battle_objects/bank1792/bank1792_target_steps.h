// Steps the attacks of bank 1792 on one target and the sleep attacks
// share: the enemy's own tiles animated by re-sending its art, the linked
// member knocked out, and a shot of type 684 over the link.
#pragma once

#include "game/battle_objects/bank1792/bank1792_party_steps.h"
#include "game/battle_objects/engine/palette_objects.h"

// The linked fighter (+ 0x38) knocked out: routine 7, hit points 0 and its
// down bit set (bit 6 when its record's kind word is 5, else bit 2). A3 =
// its statistics record.
inline void bank1792_knock_out_link() {
  A3 = rd32(A4 + BattleObj_Link);
  wr16(A3 + Fighter_Routine, 7);
  A3 = rd32(A3 + Fighter_Stats);
  wr16(A3 + Stats_HP, 0);
  CMP16(rd16(A3 + Stats_Kind), 5);
  bset_byte(A3 + Stats_Status, m68k.Z ? 6 : 2);
}

// A shot (type 684) from `slot` on over the object's place, drawn in front:
// Y `y`, tile word + `tile_add`, the script `script` handed over.
#define BANK1792_FRONT_SHOT(slot, y, tile_add, script)                         \
  do {                                                                         \
    NEW_CHILD(slot, ObjType_Shot684);                                          \
    wr16(A1 + BattleObj_Y, (y));                                               \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + (tile_add))); \
    wr32(Battle_NextShotScript, (script));                                     \
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);                   \
  } while (0)

// The enemy's own tiles animated, one frame of it. Once the enemy's first
// sprite record shows its frame 0 it is held (bit 0 of + 4), the frame
// script TileStrike_FrameScript starts and sound 0xD5; while it waits
// nothing is sent. Each frame the script's frame byte picks the art sent:
// 0x1C0 words (28 tiles) from the enemy's art at 32 x the frame byte into
// its tiles from the second on. In the frame the script wraps nothing is
// sent and the next state (4) begins.
inline u32 enemy_tile_frames(ORBT_CALLER) {
  using namespace body_attack;
  if (!progress_bit(0)) {
    A1 = owner_sprite();
    if (rd8(A1 + AnimSlot_Frame) != 0) return RTS();
    bset_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
    bset_byte(A4 + BattleObj_Progress, 0);
    wr32(A4 + BattleObj_Script, TileStrike_FrameScript);
    wr8(Sound_Queue, 0xD5);
  }
  JSR(F_025978, RA_SELF);  // D0 = the frame byte
  if (anim_ended()) {
    set_step(4);
    return RTS();
  }
  A1 = rd32(A4 + BattleObj_Owner);
  setw(D0, m68k_lsl(D0, 5, 16));
  D0 = ADD32(D0, rd32(A1 + Fighter_KindArt));
  D0 = m68k_lsr(D0, 1, 32);
  setw(D1, rd16(A1 + Fighter_Vram) + 0x20);
  setw(D2, 0x01C0);
  return QueueDMACommands();
}
