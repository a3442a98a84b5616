// The Vaviduv's blade attack. A conductor redraws the enemy's body in four
// poses, holds its sprite animation and drives the phase bits of
// Battle_AttackPhase; two sprite pieces at the body show, move and hide on
// those bits; a blade (the spiral one, or the one on a fixed path) starts
// on bit 1, strikes, runs the damage handshake and sets bit 2, on which
// every other object of the set ends.
//   bit 3: the third piece shows itself (and clears the bit);
//   bit 1: the blades start, the second piece shows itself and moves once;
//   bit 4: the third piece hides itself (and clears the bit);
//   bit 2: the attack is over.
#include "game/battle_objects/bank64/bank64_attack_steps.h"

using namespace body_attack;
using namespace bank64;

// A0 = an Enigma-compressed body map of 10 x 11 cells: unpacked with the
// owner's tile base and copied into PlaneABuf centred on the owner's X,
// standing on Y 0xF8. Registers as the unpacking, placing and copying
// leave them.
ORBT_ROUTINE(0149F4, sub_149F4) {
  JSR(F_0254D6, RA_SELF);
  setw(D1, 0x000A);
  setw(D2, 0x000B);
  A1 = rd32(A4 + BattleObj_Owner);
  setw(D3, rd16(A1 + Fighter_X));
  setw(D4, 0x00F8);
  A0 = PlaneABuf;
  JSR(F_025518, RA_SELF);
  A0 = Battle_UnpackBuf;
  JSR(PlaneMapToRAM, RA_SELF);
  return RTS();
}

// The conductor: the body's poses at its own frames 0, 5 and 15 (the
// frame counter is a byte and keeps running, so they come again every 256
// frames while the blade is out), its own piece shown at 15, the rest pose
// and the sprite let go on bit 2.
ORBT_ROUTINE(014932, BattleObj_VaviduvAtk) {
  if (first_run()) {
    A1 = rd32(A4 + BattleObj_Owner);
    set_y(0x00AC);
    set_x(rd16(A1 + Fighter_X) - 20);
    take_owner_tiles();
    hold_owner_sprite(true);
    wr8(A4 + BattleObj_Progress, 0);
    set_timer(0);
    show(false);
    wr8(Battle_AttackPhase, 0);
    A0 = Vaviduv_BodyPose1;
    JSR(F_0149F4, RA_SELF);
    wr8(Sound_Queue, 0xD5);
  }
  set_timer((u8)(timer() + 1));
  if (timer() == 5) {
    A0 = Vaviduv_BodyPose2;
    JSR(F_0149F4, RA_SELF);
    set_phase_bit(3);
  }
  if (timer() == 15) {
    A0 = Vaviduv_BodyPose3;
    JSR(F_0149F4, RA_SELF);
    set_mapping(VaviduvAtk_Mapping);
    show(true);
    set_phase_bit(1);
    set_phase_bit(4);
  }
  if (phase_bit(2)) {
    A0 = Vaviduv_BodyRest;
    JSR(F_0149F4, RA_SELF);
    hold_owner_sprite(false);
    wr16(A4 + BattleObj_Type, 0);
  }
  return RTS();
}

// The piece that shows itself on bit 1 and moves once, on its fifth call
// from then; on bit 2 it ends and hands the battle back to the turn flow.
ORBT_ROUTINE(014A24, BattleObj_VaviduvAtk2) {
  if (first_run()) {
    take_owner_tiles();
    set_x(rd16(A1 + Fighter_X) + 12);
    wr8(A4 + BattleObj_Progress, 0);
    set_timer(0);
    set_y(0x009D);
    show(false);
    set_mapping(VaviduvAtk2_Mapping);
  }
  if (!progress_bit(0)) {
    if (phase_bit(1)) {
      show(true);
      set_timer((u8)(timer() + 1));
      if ((s8)timer() > 4) {
        set_y(0x0097);
        set_x(x() - 4);
        bset_byte(A4 + BattleObj_Progress, 0);
      }
    }
    return RTS();
  }
  if (phase_bit(2)) end_object();
  return RTS();
}

// The piece shown between bits 3 and 4 (each cleared as it is taken).
ORBT_ROUTINE(014AAA, BattleObj_VaviduvAtk3) {
  if (first_run()) {
    take_owner_tiles();
    set_y(0x0098);
    set_x(rd16(A1 + Fighter_X) - 36);
    set_mapping(VaviduvAtk3_Mapping);
    show(false);
    wr8(A4 + BattleObj_Progress, 0);
  }
  if (phase_bit(3)) {
    show(true);
    bclr_byte(Battle_AttackPhase, 3);
  }
  if (phase_bit(4)) {
    show(false);
    bclr_byte(Battle_AttackPhase, 4);
  }
  if (phase_bit(2)) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// The spiral blade: hidden until bit 1, then off the left edge in a 4-frame
// cycle; back from the left lower down, sweeping right and striking the
// fighter slots of its table as it passes their thresholds; once past X 447
// and every party member's reaction is over, all five party slots get the
// damage step, and when that is done the blade ends with bit 2.
ORBT_ROUTINE(01457E, BattleObj_VaviduvSpiralBld) {
  if (first_run()) {
    set_step(0);
    wr8(A4 + BattleObj_Progress, 0);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0: {
      if (first_time(0)) {
        set_x(owner_x() - 32);
        set_y(0x00B0);
        take_owner_tiles();
        set_timer(0);
        show(false);
      }
      if (!phase_bit(1)) return RTS();
      if (first_time(5)) wr8(Sound_Queue, 0xB7);
      show(true);
      if (!progress_bit(1)) {
        if (timer() == 4) {
          set_timer(0);
          set_x(x() - 24);
        }
        set_mapping(rd32(SpiralBlade_OutMappings + 4 * (timer() & 0x3F)));
        set_x(x() - 16);
        if ((s16)x() < 112) {
          bset_byte(A4 + BattleObj_Progress, 1);
          show(false);
          set_timer(0);
          goto count;
        }
        u8 i = (u8)(2 * timer());
        set_y(y() + rd16(SpiralBlade_OutStepY + i));
        set_x(x() + rd16(SpiralBlade_OutStepX + i));
      }
      if (timer() == 5) set_step(4);
    count:
      set_timer((u8)(timer() + 1));
      return RTS();
    }
    case 4: {
      if (first_time(3)) {
        set_timer(0);
        wr8(A4 + BattleObj_ListFrame, 0);
        set_x(0x0070);
        set_y(0x0110);
        show(true);
      }
      // An empty party slot counts as done: a countdown another attack
      // left in it would hold the sweep for ever.
      if ((s16)x() >= 447 && party_countdowns_done()) {
        for (u32 s = 1; s <= 5; s++) wr16(fighter_slot(s) + Fighter_Routine, 12);
        set_step(8);
        wr8(Battle_DamageFlags, 0xFF);
        return RTS();
      }
      set_x(x() + 16);
      u32 i = 2 * (timer() & 3);
      set_y(y() + rd16(SpiralBlade_SweepStepY + i));
      set_x(x() + rd16(SpiralBlade_SweepStepX + i));
      u32 j = 2 * (rd8(A4 + BattleObj_ListFrame) & 0x7F);
      if ((s16)rd16(SpiralBlade_StrikeX + j) <= (s16)x()) {
        A1 = 0xFF0000 + sx16(rd16(SpiralBlade_StrikeSlots + j));
        wr8(A4 + BattleObj_ListFrame, (u8)(rd8(A4 + BattleObj_ListFrame) + 1));
        if (rd16(A1 + Fighter_Class) != 0) {
          if (rd8(rd32(A1 + Fighter_Stats) + Stats_Status) & 0x44) {
            wr16(A1 + Fighter_Timer, 0);
          } else {
            wr8(Sound_Queue, 0xBA);
            wr16(A1 + Fighter_Timer, 12);
            wr16(A1 + Fighter_Routine, 5);
          }
        }
      }
      if (timer() == 4) {
        set_timer(0);
        set_y(y() - 4);
        set_x(x() - 24);
      }
      set_mapping(rd32(SpiralBlade_SweepMappings + 4 * (timer() & 0x3F)));
      set_timer((u8)(timer() + 1));
      return RTS();
    }
    case 8:
      if (rd8(Battle_DamageFlags) == 0) {
        wr16(A4 + BattleObj_Type, 0);
        set_phase_bit(2);
      }
      return RTS();
    default:
      return m68k_call(SpiralBlade_StateTbl + (D0 & 0xFFFF));
  }
}

// The blade on a fixed ten-frame path from the enemy, which strikes the one
// fighter in its link, runs the damage handshake and ends with bit 2.
ORBT_ROUTINE(0147DC, BattleObj_VaviduvAtk4) {
  if (first_run()) {
    set_step(0);
    show(false);
    wr8(A4 + BattleObj_Progress, 0);
    wr8(Battle_HitShown, 0);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0: {
      if (first_time(0)) {
        set_x(owner_x());
        take_owner_tiles();
        set_timer(0);
      }
      if (!phase_bit(1)) return RTS();
      if (first_time(5)) wr8(Sound_Queue, 0xB7);
      show(true);
      u32 t = timer();
      if (t != 10) {
        set_x(owner_x() - rd16(VaviduvBlade_PathX + 2 * t));
        set_y(rd16(VaviduvBlade_PathY + 2 * t));
        set_mapping(rd32(VaviduvBlade_PathMappings + 4 * t));
        set_timer((u8)(t + 1));
        return RTS();
      }
      show(false);
      set_step(4);
    }
      [[fallthrough]];
    case 4:
      if (first_time(1)) {
        strike_link(5, 12);
        JSR(F_03582C, RA_SELF);
      }
      if (damage_step_over(2)) {
        wr16(A4 + BattleObj_Type, 0);
        set_phase_bit(2);
      }
      return RTS();
    default:
      return m68k_call(VaviduvBlade_StateTbl + (D0 & 0xFFFF));
  }
}
