// Two take-over attacks of the 12 x 12-cell boss: the red glow, which tints
// palette line 1 red while its attack child runs and then applies the
// boss's enemy skill, and the wave attack, which ripples the battle
// background (plane B) line by line along a cosine while its children run.
// Both take the body over in their 12th frame and give it back at the end.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"

namespace {

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }

const takeover::Body kBody{BodyTakeOver_Mapping, &F_028494, ObjType_TakeOverBody,
                           BodyTakeOver_ChildScript, false};

// The red glow's steps done (b) and the wave's amplitude step (w).
inline u8 glow_steps() { return rd8(A4 + TakeOver_Steps); }

// The line-scroll table sent to the horizontal scroll table at the next
// vertical interrupt.
#define SEND_LINE_SCROLL()                      \
  do {                                          \
    D0 = Wave_LineScrollTbl >> 1;               \
    setw(D1, Battle_HScrollVram);               \
    setw(D2, 2 * Wave_Lines);                   \
  } while (0)

// The table built: per screen line, top first, plane A's word 0 and plane
// B's the cosine of the angle (from + 0x10, 2 more a line) shifted right
// by `shift`; the wave's angle then `turn` on.
#define BUILD_WAVE(shift, turn)                                               \
  do {                                                                        \
    A0 = 0xFFFF0000u | Wave_LineScrollTbl;                                    \
    setb(D3, rd8(A4 + Wave_Angle));                                           \
    setb(D1, (shift));                                                        \
    setw(D7, Wave_Lines - 1);                                                 \
    do {                                                                      \
      wr16(A0, 0);                                                            \
      A0 += 2;                                                                \
      setb(D0, D3);                                                           \
      JSR(F_0423B0, RA_SELF); /* cosine */                                    \
      setw(D0, m68k_asr(D0 & 0xFFFF, D1 & 0xFF, 16));                         \
      wr16(A0, (u16)D0);                                                      \
      A0 += 2;                                                                \
      setb(D3, D3 + 2);                                                       \
    } while (DBF(D7));                                                        \
    wr8(A4 + Wave_Angle, (u8)(rd8(A4 + Wave_Angle) + (turn)));                \
  } while (0)

// Word + 4 of the owner's first four enemy sprite records moved by `by`.
inline void owner_sprites_by(u16 by) {
  A1 = owner_sprite();
  for (int i = 0; i < 4; i++) {
    wr16(A1 + AnimSlot_Word, (u16)(rd16(A1 + AnimSlot_Word) + by));
    A1 += AnimSlot_Size;
  }
}

// The stand-in child's script and passes.
inline void body_child_script(u32 script) {
  A1 = rd32(A4 + TakeOver_Child);
  wr32(A1 + BattleObj_Script, script);
  wr8(A1 + BattleObj_Loops, 0x7F);
}

}  // namespace

// The background wave, once a frame from the wave attack: its first call
// starts it (script state cleared, growing, step 0); then the growing or
// the holding half, by + 6, through the halves' offset table.
ORBT_ROUTINE(027A08, sub_27A08) {
  if (first_time(0)) {
    JSR(F_026FFE, RA_SELF);
    wr16(A4 + Wave_Half, 0);
    wr16(A4 + TakeOver_Steps, 0);
  }
  setw(D0, rd16(A4 + Wave_Half));
  A0 = Wave_HalfTbl;
  A0 += sx16(rd16(A0 + (u16)D0));
  return m68k_call(A0);
}

// The growing half: every eighth call one amplitude step more; at step 4,
// the first time, the holding half takes over in the same call; at step 11
// the wave has ended (bit 3 of + 4) and the table is left as it is.
ORBT_ROUTINE(027A2C, sub_27A2C) {
  u8 t = (u8)((rd8(A4 + BattleObj_FrameTimer) + 1) & 7);
  wr8(A4 + BattleObj_FrameTimer, t);
  if (t == 0) {
    u16 s = (u16)(rd16(A4 + TakeOver_Steps) + 1);
    wr16(A4 + TakeOver_Steps, s);
    if (s == 4 && first_time(4)) {
      wr16(A4 + Wave_Half, 2);
      return F_027AB6();
    }
  }
  u16 step = rd16(A4 + TakeOver_Steps);
  if (step == 11) {
    first_time(3);
    return RTS();
  }
  BUILD_WAVE(rd8(Wave_ShiftTbl + step), 4);
  SEND_LINE_SCROLL();
  return QueueDMACommands();
}

// The holding half: the widest wave (shift 7), moving 16 a frame, while
// the phase byte reads 0; once it does not, the growing half again in the
// same call.
ORBT_ROUTINE(027AB6, sub_27AB6) {
  if (rd8(Battle_AttackPhase) != 0) {
    wr16(A4 + Wave_Half, 0);
    return F_027A2C();
  }
  BUILD_WAVE(7, 16);
  SEND_LINE_SCROLL();
  return QueueDMACommands();
}

// The wave attack: line scrolling from its first frame; the take-over;
// the wind-up and its type-2044 child; the wave grows until the phase byte
// reads 0 (the boss's sprites and the stand-in child change pose, a
// type-2040 child), holds until it does not, shrinks to its end (the table
// cleared and sent); then the party result wait and the end.
ORBT_ROUTINE(027B02, sub_27B02) {
  if (first_run()) {
    JSR(F_026FD8, RA_SELF);  // placed on the owner
    JSR(F_026FFE, RA_SELF);  // script state cleared
    show(false);
    set_step(26);
    wr8(Battle_AttackPhase, 3);
    wr16(A6, 0x8B03);  // horizontal scrolling per line
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 26:
      return take_over_step(SELF, kBody);
    case 0: {  // the wind-up
      u8 t = count_frame();
      if (t == 6) set_mapping(BodyTakeOver_WindUpMapping);
      if (t != 19) return RTS();
      set_step(4);
      wr8(A4 + BattleObj_FrameTimer, 0);
      A1 = battle_obj_slot(32);
      JSR(Battle_LoadObject, RA_SELF);
      wr16(A1 + BattleObj_Type, ObjType_WaveChild2044);
      return F_024A20();
    }
    case 4:  // the wave grows
      JSR(F_027A08, RA_SELF);
      if (rd8(Battle_AttackPhase) != 0) return RTS();
      set_step(8);
      owner_sprites_by(4);
      body_child_script(BodyTakeOver_ChildWaveScript);
      A1 = battle_obj_slot(40);
      JSR(Battle_LoadObject, RA_SELF);
      wr16(A1 + BattleObj_Type, ObjType_WaveChild2040);
      return F_024A20();
    case 8:  // the wave holds
      JSR(F_027A08, RA_SELF);
      if (rd8(Battle_AttackPhase) == 0) return RTS();
      set_step(12);
      owner_sprites_by((u16)-4);
      body_child_script(BodyTakeOver_ChildScript);
      return RTS();
    case 12:  // the wave shrinks to its end
      JSR(F_027A08, RA_SELF);
      if (!progress_bit(3)) return RTS();
      set_step(16);
      for (u32 i = 0; i < Wave_Lines; i++) wr32(Wave_LineScrollTbl + 4 * i, 0);
      SEND_LINE_SCROLL();
      return QueueDMACommands();
    case 16:
      takeover::after_party_wait();
      return RTS();
    case 22:
      return give_back_step(BodyTakeOver_Mapping, true);
    default:
      return m68k_call(WaveAttack_StateTbl + (u16)D0);
  }
}

// The red glow: the take-over; the wind-up (its sound once per attack);
// five steps of red on palette line 1 four frames apart, then the attack
// child (type 1888) with the phase byte at 0xF6; once that reads 0, five
// steps back; the boss's enemy skill worked out and handed over; the end.
ORBT_ROUTINE(027ED0, sub_27ED0) {
  if (first_run()) {
    wr8(Battle_LowHPLatch, 0xFF);  // a flag for the boss's behaviour
    JSR(F_026FD8, RA_SELF);
    JSR(F_026FFE, RA_SELF);
    show(false);
    set_step(18);
    wr8(Battle_HitShown, 0);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 18:
      return take_over_step(SELF, kBody);
    case 0:  // the wind-up, then the red steps
      if (!progress_bit(0)) {
        u8 t = count_frame();
        if (t == 6) set_mapping(BodyTakeOver_WindUpMapping);
        if (t != 19) return RTS();
        first_time(0);
        wr8(A4 + BattleObj_FrameTimer, 0);
        wr8(A4 + TakeOver_Steps, 0);
      }
      if (!bset_byte(Battle_HitShown, HitShown_SoundBit)) wr8(Sound_Queue, 0xCD);
      if (!(count_frame() >> 2 & 1)) return RTS();
      if (glow_steps() != 5) {
        wr8(A4 + BattleObj_FrameTimer, 0);
        wr8(A4 + TakeOver_Steps, (u8)(glow_steps() + 1));
        D0 = 32;  // palette line 1
        return F_27E19C();
      }
      set_step(4);
      wr8(A4 + BattleObj_FrameTimer, 0);
      wr8(A4 + TakeOver_Steps, 0);
      NEW_CHILD(40, ObjType_RedGlowChild);
      wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0180));
      wr8(Battle_AttackPhase, 0xF6);
      return RTS();
    case 4:  // the red steps back once the child is done
      if (rd8(Battle_AttackPhase) != 0) return RTS();
      if (!(count_frame() >> 2 & 1)) return RTS();
      wr8(A4 + BattleObj_FrameTimer, 0);
      if (glow_steps() != 5) {
        wr8(A4 + TakeOver_Steps, (u8)(glow_steps() + 1));
        D0 = 32;
        return F_27E280();
      }
      set_step(8);
      return RTS();
    case 8:  // the enemy skill and its hand-over
      if (first_time(7)) {
        JSR(F_025474, RA_SELF);  // A2 the owner, D2 its enemy skill
        JSR(GetEnemySkillEffectAndRange, RA_SELF);
        wr16(Battle_InputRoutine, 0x0027);
        wr8(Battle_Handshake, 0xFF);
        return RTS();
      }
      if (rd8(Battle_Handshake) == 0) next_step(6);
      return RTS();
    case 14:
      return give_back_step(BodyTakeOver_Mapping, true);
    default:
      return m68k_call(RedGlow_StateTbl + (u16)D0);
  }
}
