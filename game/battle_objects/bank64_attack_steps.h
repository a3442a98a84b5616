// The small steps the 64 range's attack objects share, beside the 2240
// range's (progress bits, the frame counter, showing and hiding, the end
// that hands the battle back): their set-up from the owner, the body's
// priority over the object, the descent to the rest line and the enemy's
// own picture put up by DMA.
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
  u32 a = Palette_Line2Colour10;
  for (u16 c : colours) wr16(a, c), a += 2;
}

// The enemy's own picture: its art from tile `frame` (D0.w, six tiles)
// sent into its tiles at its VRAM address + `to`, queued for the next
// vertical interrupt; the run's last act.
inline u32 owner_picture(ORBT_CALLER, u16 to) {
  A1 = rd32(A4 + BattleObj_Owner);
  setw(D0, (u16)(D0 << 5));
  D0 = (D0 + rd32(A1 + Fighter_KindArt)) >> 1;
  setw(D1, (u16)(rd16(A1 + Fighter_Vram) + to));
  setw(D2, 0x0060);
  return QueueDMACommands();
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
