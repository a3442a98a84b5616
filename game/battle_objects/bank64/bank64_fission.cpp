// The Rozudirar's two attacks.
//   - The fission: once the enemy's first sprite record shows frame 3, its
//     own tiles are split through a value list, a piece flies in an arc to
//     the free fighter slot beside it (Battle_EnemyFreeSides: bit 0 the
//     slot before, else the one after), a second piece slides along the
//     floor with it, the first plays its forming script there and that
//     slot becomes a new living enemy with full statistics.
//   - The normal attack: four flung pieces, each handing on to the next
//     by a child type four frames into its flight; the first holds the
//     enemy's third sprite record and strikes on landing, the last lets the
//     record go and runs the damage handshake.
#include "game/battle_objects/bank64/bank64_attack_steps.h"
#include "game/battle_objects/neighbour_enemy.h"

namespace {

using namespace body_attack;
using namespace bank64;

inline u32 speed() { return rd32(A4 + TechObj_VelY); }

// The piece goes to the slot before the owner when that one is free.
inline bool to_the_left() { return (rd8(Battle_EnemyFreeSides) & 1) != 0; }

// The floor X the fission's pieces start from.
inline u16 fission_start_x() { return to_the_left() ? 0x00F8 : 0x0148; }

// One frame of a flung piece's fall: gravity half a pixel per frame per
// frame, Y and X moved in 16.16 and their whole parts shown. True once Y
// has reached 288.
inline bool fall_step(u32 dx) {
  wr32(A4 + TechObj_VelY, speed() + 0x8000);
  wr32(A4 + TechObj_PosY, rd32(A4 + TechObj_PosY) + speed());
  set_y(rd16(A4 + TechObj_PosY));
  wr32(A4 + TechObj_PosX, rd32(A4 + TechObj_PosX) + dx);
  set_x(rd16(A4 + TechObj_PosX));
  return (s16)y() >= 288;
}
// The rising script while the piece goes up (or stands), else the falling.
inline void choose_fall_script() {
  wr32(A4 + BattleObj_Script,
       (s32)speed() <= 0 ? FlungPiece_RisingScript : FlungPiece_FallingScript);
}

// The third of the owner's sprite records, the one the normal attack holds.
inline u32 owner_third_sprite() {
  return rd32(rd32(A4 + BattleObj_Owner) + Fighter_FirstSprite) + 2 * AnimSlot_Size;
}

}  // namespace

// Each frame of a flung piece that hands on: its flight frame counted, the
// child made on the fourth.
#define COUNT_FLIGHT_FRAME(child)                                          \
  do {                                                                     \
    wr16(A4 + BattleObj_Countdown, (u16)(rd16(A4 + BattleObj_Countdown) + 1)); \
    if (rd16(A4 + BattleObj_Countdown) == 4) CHILD_WITH_LINKS(child);           \
  } while (0)

// The fission piece: waits for the owner's frame 3, splits the owner's
// tiles, flies to the free side, forms there and makes the new enemy.
ORBT_ROUTINE(014B18, BattleObj_RozudirarFission) {
  if (first_run()) {
    JSR(F_012618, RA_SELF);
    set_x(fission_start_x());
    wr8(Battle_AttackPhase, 0);
    set_y(y() + 4);
    show(false);
    set_step(12);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 12:
      if (owner_sprite_frame() != 3) return RTS();
      wr8(Sound_Queue, 0xD5);
      set_step(0);
      [[fallthrough]];
    case 0:
      if (first_time(0)) {
        wr32(A4 + BattleObj_Script, to_the_left() ? Fission_SplitLeft : Fission_SplitRight);
        JSR(F_01263A, RA_SELF);
      }
      JSR(F_025978, RA_SELF);
      if (rd8(A4 + BattleObj_ListFrame) == 3) set_step(4);
      // Eight tiles of the owner's art from tile D0 into its own tiles.
      A1 = rd32(A4 + BattleObj_Owner);
      setw(D0, m68k_lsl(D0, 5, 16));
      D0 = D0 + rd32(A1 + Fighter_KindArt);
      D0 = m68k_lsr(D0, 1, 32);
      setw(D1, rd16(A1 + Fighter_Vram) + (to_the_left() ? 0x02E0 : 0x03E0));
      setw(D2, 0x0080);
      JSR(QueueDMACommands, RA_SELF);
      if (rd16(A4 + BattleObj_State) == 0) return RTS();
      [[fallthrough]];
    case 4:
      if (first_time(1)) {
        wr16(A4 + BattleObj_Countdown, 0);
        show(true);
        wr32(A4 + TechObj_PosY, (u32)y() << 16);
        wr32(A4 + TechObj_VelY, (u32)-0x60000);
        JSR(F_01263A, RA_SELF);
        wr32(A4 + BattleObj_Script, Fission_FlightScript);
        wr8(Battle_AttackPhase, (u8)(rd8(Battle_AttackPhase) | 2));
        wr8(Sound_Queue, 0xD7);
      }
      wr32(A4 + TechObj_VelY, speed() + 0x1D000);
      wr32(A4 + TechObj_PosY, rd32(A4 + TechObj_PosY) + speed());
      set_y(rd16(A4 + TechObj_PosY));
      if (to_the_left()) {
        set_x(x() - 6);
        if ((s16)x() > 200) return F_0256AE();
      } else {
        set_x(x() + 6);
        if ((s16)x() < 376) return F_0256AE();
      }
      set_step(8);
      return RTS();
    case 8:
      if (first_time(2)) {
        JSR(F_01263A, RA_SELF);
        wr32(A4 + BattleObj_Script, Fission_FormingScript);
        set_y(0x00F8);
        set_x(to_the_left() ? 0x00C8 : 0x0178);
      }
      JSR(F_0256AE, RA_SELF);
      if (!anim_ended()) return RTS();
      end_object();
      return make_neighbour_enemy(SELF);
    default:
      return m68k_call(Fission_StateTbl + (D0 & 0xFFFF));
  }
}

// The second fission piece: hidden until the first takes off, then slides
// along the floor beside it and ends one step past its landing X.
ORBT_ROUTINE(014E4C, BattleObj_RozudirarFission2) {
  if (first_run()) {
    BANK64_SETUP_CLEAR_FIRST();
    wr32(A4 + BattleObj_Script, Fission_SlideScript);
    show(false);
    set_x(fission_start_x());
    set_y(y() + 32);
  }
  if (!(rd8(Battle_AttackPhase) & 2)) return RTS();
  show(true);
  if (to_the_left()) {
    set_x(x() - 6);
    if ((s16)x() >= 200) return F_0256AE();
  } else {
    set_x(x() + 6);
    if ((s16)x() <= 376) return F_0256AE();
  }
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// Starts a flung piece: placed on the owner 20 pixels above the floor line,
// shown, rising at 5.5 pixels a frame, its flight frame count 0.
ORBT_ROUTINE(014FB6, sub_14FB6) {
  BANK64_SETUP_CLEAR_FIRST();
  bset_byte(A4 + BattleObj_Progress, 1);
  show(true);
  set_y(y() - 20);
  wr32(A4 + TechObj_PosY, (u32)y() << 16);
  wr32(A4 + TechObj_PosX, (u32)x() << 16);
  wr32(A4 + TechObj_VelY, (u32)-0x58000);
  wr16(A4 + BattleObj_Countdown, 0);
  return RTS();
}

// One frame of a flung piece's flight, D0 = its horizontal speed (16.16):
// the piece ends once it reaches Y 288; else it shows its rising or
// falling script.
ORBT_ROUTINE(014FF2, sub_14FF2) {
  if (fall_step(D0)) {
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  choose_fall_script();
  return F_0256AE();
}

// The first piece: waits for the owner's third sprite record to show frame
// 2 and holds it, counts 10 frames, then flies (a repeated sound with it);
// on landing it strikes the target.
ORBT_ROUTINE(014ED2, BattleObj_RozudirarAtk) {
  if (first_run()) {
    set_step(0);
    wr8(A4 + BattleObj_Progress, 0);
    show(false);
    wr8(Battle_HitShown, 0);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0:
      if (!progress_bit(0)) {
        A1 = owner_third_sprite();
        if (rd8(A1 + AnimSlot_Frame) == 2) {
          bset_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
          bset_byte(A4 + BattleObj_Progress, 0);
          wr8(A4 + BattleObj_FrameTimer, 10);
        }
        return RTS();
      }
      wr8(A4 + BattleObj_FrameTimer, (u8)(rd8(A4 + BattleObj_FrameTimer) - 1));
      if (rd8(A4 + BattleObj_FrameTimer) == 0) set_step(4);
      return RTS();
    case 4:
      if (first_time(1)) {
        JSR(F_014FB6, RA_SELF);
        REPEAT_SOUND_CHILD(4, 0xD7, 4);
      }
      COUNT_FLIGHT_FRAME(ObjType_RozudirarPiece2);
      D0 = 0x3000;
      JSR(F_014FF2, RA_SELF);
      if ((s16)y() >= 288) {
        JSR(F_03582C, RA_SELF);
        strike_link(5, 12);
      }
      return RTS();
    default:
      return m68k_call(FlungPiece_FirstStateTbl + (D0 & 0xFFFF));
  }
}

// The second and third pieces: they fly and hand on to the next.
ORBT_ROUTINE(01505A, BattleObj_RozudirarAtk2) {
  if (first_run()) JSR(F_014FB6, RA_SELF);
  COUNT_FLIGHT_FRAME(ObjType_RozudirarPiece3);
  D0 = (u32)-0x2000;
  return F_014FF2();
}

ORBT_ROUTINE(015094, BattleObj_RozudirarAtk3) {
  if (first_run()) JSR(F_014FB6, RA_SELF);
  COUNT_FLIGHT_FRAME(ObjType_RozudirarPiece4);
  D0 = 0x1000;
  return F_014FF2();
}

// The last piece: lets the owner's third sprite record go, flies, lands
// hidden, and runs the damage handshake that ends the attack.
ORBT_ROUTINE(0150CE, BattleObj_RozudirarAtk4) {
  if (first_run()) {
    set_step(0);
    wr8(A4 + BattleObj_Progress, 0);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0:
      if (first_time(1)) {
        JSR(F_014FB6, RA_SELF);
        bclr_byte(owner_third_sprite() + AnimSlot_Flags, AnimSlotFlag_Hold);
      }
      if (fall_step((u32)-0x4000)) {
        show(false);
        set_step(4);
      }
      choose_fall_script();
      return F_0256AE();
    case 4:
      if (damage_step_over(5, true)) end_object();
      return RTS();
    default:
      return m68k_call(FlungPiece_LastStateTbl + (D0 & 0xFFFF));
  }
}
