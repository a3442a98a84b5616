// The small steps the 64 range's attack objects share, beside the 2240
// range's (progress bits, the frame counter, showing and hiding, the end
// that hands the battle back): their set-up from the owner, position, frame
// counter and phase bits, the body's priority over the object, the descent
// to the rest line, the enemy's own picture put up by DMA, the owner's tiles
// taken over, the damage handshake and a child made with the target and owner.
#pragma once

#include "game/battle_objects/body_attack_steps.h"

namespace bank64 {

using namespace body_attack;

inline u16 x() { return rd16(A4 + BattleObj_X); }
inline u16 y() { return rd16(A4 + BattleObj_Y); }
inline void set_x(u16 v) { wr16(A4 + BattleObj_X, v); }
inline void set_y(u16 v) { wr16(A4 + BattleObj_Y, v); }
inline void move_by(s16 dx, s16 dy) {
  set_x((u16)(x() + dx));
  set_y((u16)(y() + dy));
}
inline void set_script(u32 s) { wr32(A4 + BattleObj_Script, s); }
inline void set_timer(u8 t) { wr8(A4 + BattleObj_FrameTimer, t); }
inline u8 list_frame() { return rd8(A4 + BattleObj_ListFrame); }
inline u16 state() { return rd16(A4 + BattleObj_State); }
inline bool phase_bit(u32 bit) { return (rd8(Battle_AttackPhase) >> bit & 1) != 0; }
inline void set_phase_bit(u32 bit) { bset_byte(Battle_AttackPhase, bit); }
inline void flip(bool on) {
  if (on)
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
  else
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
}
inline u32 owner() { return rd32(A4 + BattleObj_Owner); }
inline u16 owner_x() { return rd16(owner() + Fighter_X); }
inline u32 link() { return rd32(A4 + BattleObj_Link); }
// Colours 10, 11, ... of palette line 2.
inline void line2_colours(std::initializer_list<u16> colours) {
  u32 a = Palette_AbilityColours;
  for (u16 c : colours) wr16(a, c), a += 2;
}

// The enemy's own picture: its art from tile `frame` (D0.w; six tiles, or
// `words` / 16) sent into its tiles at its VRAM address + `to`, queued for
// the next vertical interrupt; the run's last act.
inline u32 owner_picture(ORBT_CALLER, u16 to, u16 words = 0x0060) {
  A1 = rd32(A4 + BattleObj_Owner);
  setw(D0, (u16)(D0 << 5));
  D0 = (D0 + rd32(A1 + Fighter_KindArt)) >> 1;
  setw(D1, (u16)(rd16(A1 + Fighter_Vram) + to));
  setw(D2, words);
  return QueueDMACommands();
}

inline u8 timer() { return rd8(A4 + BattleObj_FrameTimer); }

// The owner's tiles and palette byte into the object (A1 = the owner).
inline void take_owner_tiles() {
  A1 = rd32(A4 + BattleObj_Owner);
  wr16(A4 + BattleObj_Vram, rd16(A1 + Fighter_KindVram));
  wr8(A4 + BattleObj_TileHigh, rd8(A1 + Fighter_PaletteByte));
}

// The damage handshake on the target (the link): once its reaction's
// countdown has run out (`or_below`: or gone below 0) it is handed routine
// 12 and Battle_DamageFlags is raised, progress bit `bit` marking that
// done. True once the engine has cleared the flags again.
inline bool damage_step_over(u32 bit, bool or_below = false) {
  if (!(rd8(A4 + BattleObj_Progress) >> bit & 1)) {
    A1 = rd32(A4 + BattleObj_Link);
    s16 t = (s16)rd16(A1 + Fighter_Timer);
    if (or_below ? t > 0 : t != 0) return false;
    bset_byte(A4 + BattleObj_Progress, bit);
    wr16(A1 + Fighter_Routine, 12);
    wr8(Battle_DamageFlags, 0xFF);
    return false;
  }
  return rd8(Battle_DamageFlags) == 0;
}

}  // namespace bank64

// The set-up every one of these objects starts with: placed on its owner,
// its list stepper's state cleared.
#define BANK64_SETUP()                                       \
  do {                                                       \
    JSR(F_012618, RA_SELF); /* placed on the owner */        \
    JSR(F_01263A, RA_SELF); /* list stepper cleared */       \
  } while (0)

// The same set-up in the other order (list stepper first), as the
// Devovev's and the Slave's objects make it.
#define BANK64_SETUP_CLEAR_FIRST()                           \
  do {                                                       \
    JSR(F_01263A, RA_SELF); /* list stepper cleared */       \
    JSR(F_012618, RA_SELF); /* placed on the owner */        \
  } while (0)

// The priority bit of the body's cells (10 x 8 above row 0xF8) set, so the
// body covers the object, or cleared.
#define BODY_COVERS(on)                                      \
  do {                                                       \
    setw(D1, 10);                                            \
    setw(D2, 8);                                             \
    if (on)                                                  \
      JSR(F_025632, RA_SELF);                                \
    else                                                     \
      JSR(F_025616, RA_SELF);                                \
  } while (0)

// The descent of a claw or ball to the rest line Y 216, 1 a run, then 8
// runs of rest; in the last the next step, `bit` of the phase byte as the
// landing signal, and `at_landing`.
#define DESCEND_AND_REST(bit, at_landing)                    \
  do {                                                       \
    if ((s16)y() < 0x00D8) {                                 \
      set_y((u16)(y() + 1));                                 \
      return RTS();                                          \
    }                                                        \
    if (count_frame() != 8) return RTS();                    \
    set_step(4);                                             \
    set_phase_bit(bit);                                      \
    at_landing;                                              \
    return RTS();                                            \
  } while (0)

// A child from slot 40 with the object's target and owner (A1 = the child).
#define CHILD_WITH_LINKS(type)                                 \
  do {                                                         \
    A1 = BattleObj_Slot40;                                     \
    JSR(Battle_LoadObject, RA_SELF);                           \
    wr16(A1 + BattleObj_Type, (type));                         \
    wr32(A1 + BattleObj_Link, rd32(A4 + BattleObj_Link));      \
    wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));    \
  } while (0)
