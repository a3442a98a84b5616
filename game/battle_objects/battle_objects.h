// What the battle object routines are written with: the battle objects'
// memory map and the battle's and the kernel's headers.
#pragma once

#include "game/battle/battle.h"
#include "game/battle_objects/memory_map.h"

// Battle object slot n (0-63).
inline constexpr u32 battle_obj_slot(u32 n) { return Battle_ObjectSlots + BattleObj_Size * n; }

// Palette object slot n (0-31).
inline constexpr u32 palette_obj_slot(u32 n) {
  return Battle_PaletteObjSlots + PaletteObj_Size * n;
}

// BSET #bit on the byte at addr: Z from the bit before; true when it was
// set already.
inline bool bset_byte(u32 addr, u32 bit) {
  u8 v = rd8(addr);
  flags_btst(v, bit);
  wr8(addr, (u8)(v | 1u << bit));
  return !m68k.Z;
}

// BCLR #bit on the byte at addr: Z from the bit before.
inline void bclr_byte(u32 addr, u32 bit) {
  u8 v = rd8(addr);
  flags_btst(v, bit);
  wr8(addr, (u8)(v & ~(1u << bit)));
}

// Waits of attack objects on the countdown (+ 0x1C) of the party's fighter
// slots 1-5: a slot whose class word is 0 holds no member and counts as
// done, whatever its countdown reads, so an attack that struck "every
// member" never waits for an empty place. Use these for every such wait;
// the writes the attack makes (routine 5 and a countdown, routine 12) stay
// as they are, empty slots included.
inline bool party_countdown_done(u32 slot) {
  u32 f = Battle_Fighters + Fighter_Size * (slot - 1);
  return rd16(f + Fighter_Class) == 0 || rd16(f + Fighter_Timer) == 0;
}
inline bool party_countdowns_done() {
  for (u32 s = 1; s <= 5; s++)
    if (!party_countdown_done(s)) return false;
  return true;
}

// The steps of a body-part attack, by its frame counter (+ 0x1C): returns
// from the step while the counter is below `frame` (signed); the next step.
#define STEP_AT(frame)                                          \
  do {                                                          \
    CMP16(rd16(A4 + BattleObj_Countdown), (frame));             \
    if (cc_lt()) return RTS();                                  \
  } while (0)

#define NEXT_STEP() wr16(A4 + BattleObj_Step, (u16)(rd16(A4 + BattleObj_Step) + 1))

// The owner's (A3) art from its art tile k, `words` words, into its tiles
// at its VRAM address + `to`, queued for the next vertical interrupt.
#define OWNER_ART_TILES(k, to, words)                                   \
  do {                                                                  \
    D0 = m68k_asr(rd32(A3 + Fighter_KindArt) + 32 * (k), 1, 32);         \
    setw(D1, rd16(A3 + Fighter_Vram) + (to));                           \
    setw(D2, (words));                                                  \
    JSR(QueueDMACommands, RA_SELF);                                     \
  } while (0)

// The arguments of PlaneMapToRAM2 that blank `bw` x `bh` body cells from
// the top-left cell of a `w` x `h` block standing on line `y` under the
// owner's X: the block placed by F_025518 (A0 = PlaneABuf, A1 = the
// owner, D3.w its X, D4.w = `y`), which leaves A1 at that cell; then
// D1.w = `bw`, D2.w = `bh`, D3 = 0. The _AT form pushes `ret` at the
// placing call.
#define BODY_CELLS_TO_BLANK_AT(ret, w, h, y, bw, bh)                    \
  do {                                                                  \
    setw(D1, (w));                                                      \
    setw(D2, (h));                                                      \
    A0 = PlaneABuf;                                                     \
    A1 = rd32(A4 + BattleObj_Owner);                                    \
    setw(D3, rd16(A1 + Fighter_X));                                     \
    setw(D4, (y));                                                      \
    JSR(F_025518, (ret));                                               \
    setw(D1, (bw));                                                     \
    setw(D2, (bh));                                                     \
    D3 = 0;                                                             \
  } while (0)
#define BODY_CELLS_TO_BLANK(w, h, y, bw, bh) BODY_CELLS_TO_BLANK_AT(RA_SELF, w, h, y, bw, bh)

// The steps a script stepper opens with. The frame timer (+ 0x11) one
// down: true while it still runs.
inline bool frame_timer_running() {
  wr8(A4 + BattleObj_FrameTimer, (u8)SUB8(rd8(A4 + BattleObj_FrameTimer), 1));
  return cc_gt();
}
// The script's (+ 8, in A0) next frame in D0.w: past the last (the
// script's first word) the end of a pass is flagged (bit 2 of + 2) and
// frame 0 comes again. The frame word (+ 6) counts on.
inline void script_next_frame() {
  setw(D0, rd16(A4 + BattleObj_AnimFrame));
  A0 = rd32(A4 + BattleObj_Script);
  CMP16(D0, rd16(A0));
  if (!cc_lt()) {
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
    wr16(A4 + BattleObj_AnimFrame, 0);
    setw(D0, 0);
  }
  wr16(A4 + BattleObj_AnimFrame, (u16)(rd16(A4 + BattleObj_AnimFrame) + 1));
}

// The bodies several ranges keep a copy of at their heads (each copy is its
// own routine; they do the same).
// Places the object at A4 on its owner (+ 0x3C): Y on the floor line, the
// owner's X, kind tiles and palette byte; byte + 4 cleared (and, with
// place_on_owner, the state word). A1 = the owner; flags of the clear
// (N = V = C = 0, Z = 1), X kept.
inline void place_on_owner_keep_state() {
  A1 = rd32(A4 + BattleObj_Owner);
  wr16(A4 + BattleObj_Y, BattleObj_FloorY);
  wr16(A4 + BattleObj_X, rd16(A1 + Fighter_X));
  wr16(A4 + BattleObj_Vram, rd16(A1 + Fighter_KindVram));
  wr8(A4 + BattleObj_TileHigh, rd8(A1 + Fighter_PaletteByte));
  wr8(A4 + 0x04, 0);
  flags_move8(0);
}
inline void place_on_owner() {
  place_on_owner_keep_state();
  wr16(A4 + BattleObj_State, 0);
  flags_move16(0);
}
// Clears the list steppers' frame index and timer and the animation-ended
// flag: Z = 1 when that flag was clear before, N = V = C = 0, X kept.
inline void reset_list_stepper() {
  wr8(A4 + BattleObj_ListFrame, 0);
  wr8(A4 + BattleObj_FrameTimer, 0);
  flags_move8(0);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
}

// True on the object's first run: bit 15 of its type word tested and set.
inline bool first_run() { return !bset_byte(A4 + BattleObj_Type, 7); }

// The linked fighter's word of Battle_EffectTargets after an enemy skill:
// D0.w = the link's offset in Battle_Fighters, D1.w = the word's byte
// offset (0, 2, 4, 6 for the slots 0x40 apart, 8 for slot 5 and beyond,
// 2 for any other offset below slot 3's). The word, with its N and Z.
inline u16 link_effect_entry() {
  setw(D0, rd16(A4 + BattleObj_Link + 2));
  setw(D0, SUB16(D0, 0x4400));
  u16 u = (u16)D0;
  if (CMP16(D0, 0x80), m68k.Z) {
    setw(D1, 4);
  } else if (m68k.N) {
    setw(D1, u != 0 ? 2 : 0);
  } else if (CMP16(D0, 0xC0), m68k.Z) {
    setw(D1, 6);
  } else {
    setw(D1, 8);
  }
  u16 took = rd16(Battle_EffectTargets + (D1 & 0xFFFF));
  flags_move16(took);
  return took;
}

// The hand-over that closes an attack taking a target: waits for the
// target's (the link, + 0x38) countdown, then once (progress bit 7 of
// + 4) hands it routine 12 and raises Battle_DamageFlags; then waits for
// the flow to clear that byte. True once it is clear; the flags are those
// of the last test. The target is taken into `link` (A1, or the register
// the attack's own code uses).
inline bool damage_handed_and_cleared(u32& link = m68k.A[1]) {
  if (!(rd8(A4 + BattleObj_Progress) >> 7 & 1)) {
    link = rd32(A4 + BattleObj_Link);
    flags_move16(rd16(link + Fighter_Timer));
    if (!m68k.Z) return false;
    wr16(link + Fighter_Routine, 12);
    wr8(Battle_DamageFlags, 0xFF);
    bset_byte(A4 + BattleObj_Progress, 7);
  }
  flags_move8(rd8(Battle_DamageFlags));
  return m68k.Z;
}

// The same hand-over for an attack on the party member linked through A3:
// an empty place (class 0) has no reaction to wait for. True once the flow
// has cleared Battle_DamageFlags.
inline bool member_damage_handed_and_cleared() {
  if (!(rd8(A4 + BattleObj_Progress) >> 7 & 1)) {
    A3 = rd32(A4 + BattleObj_Link);
    if (rd16(A3 + Fighter_Class) != 0 && rd16(A3 + Fighter_Timer) != 0) return false;
    wr16(A3 + Fighter_Routine, 12);
    wr8(Battle_DamageFlags, 0xFF);
    bset_byte(A4 + BattleObj_Progress, 7);
  }
  return rd8(Battle_DamageFlags) == 0;
}

// The hand-over of an attack on the whole party: once every place's
// countdown has run out (empty places count as done), all five get
// routine 12 together and the engine is told. True once the flow has
// cleared Battle_DamageFlags.
inline bool party_damage_handed_and_cleared() {
  if (!(rd8(A4 + BattleObj_Progress) >> 7 & 1)) {
    if (!party_countdowns_done()) return false;
    for (u32 s = 1; s <= 5; s++) wr16(fighter_slot(s) + Fighter_Routine, 12);
    wr8(Battle_DamageFlags, 0xFF);
    bset_byte(A4 + BattleObj_Progress, 7);
  }
  return rd8(Battle_DamageFlags) == 0;
}
