// The objects of the three-body enemy group (bodies drawn from the 8 x 8
// cell map ThreeBody_BodyMap in enemy slots 6-8): the single-target
// attack, and two hidden controllers whose state routines (reached through
// their tables) wait, restore the owner enemy after an effect over it, or
// play the effect over all three and draw their bodies again.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"

namespace {

using namespace body_attack;

// + 4 bit 1: the state routine's effects made; + 8 the last of them.
constexpr u32 kEffectsMade = 1;
constexpr u32 kLastEffect = BattleObj_Script;
// + 0x34: the owner kept while the bodies are drawn.
constexpr u32 kSavedOwner = 0x34;

// A type-788 effect from slot 32 in our place (our + 0x13), playing the
// group's effect script on tiles 0x07A0 on; kept in + 8.
#define GROUP_EFFECT()                                                       \
  do {                                                                       \
    NEW_CHILD_KEEP_13(32, ObjType_PhaseChild);                               \
    wr32(A1 + BattleObj_Script, ThreeBody_EffectScript);                     \
  } while (0)

inline void raise_tiles() { wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x07A0)); }

// Whether the script of the effect kept in + 8 has ended (A3 = it).
inline bool last_effect_ended() {
  A3 = rd32(A4 + kLastEffect);
  return (rd8(A3 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) != 0;
}

// A fighter that keeps the results from being taken: in use, not down
// (status bits 2 and 6 clear) and in routine 7, 12, 13 or 14.
inline bool still_acting(u32 slot) {
  if (rd16(slot + Fighter_Class) == 0) return false;
  if (rd8(rd32(slot + Fighter_Stats) + Stats_Status) & 0x44) return false;
  const u16 r = rd16(slot + Fighter_Routine);
  return r == 12 || r == 13 || r == 14 || r == 7;
}

// The controllers: placed on the owner, counters cleared and hidden at the
// first frame; every frame the state routine that `table` gives for the
// state word, as a jump.
u32 controller(ORBT_CALLER, u32 table) {
  if (first_run()) {
    JSR(F_026FD8, RA_SELF);  // placed on the owner, state 0
    JSR(F_026FFE, RA_SELF);  // counters cleared
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  setw(D0, rd16(table + (u16)D0));
  return m68k_call(table + sx16(D0));
}

}  // namespace

// The single-target attack, A4 = its slot. First frame: placed on the
// owner and shown with its script, the 8 x 8 block of the body erased,
// sound 0xD5. State 0 plays the script, strikes the target once at its
// frame 2 and at its end hides, draws the body back and goes to state 4:
// the target's result wait and the end.
ORBT_ROUTINE(027582, sub_27582) {
  if (first_run()) {
    JSR(F_026FD8, RA_SELF);  // placed on the owner, state 0
    JSR(F_026FFE, RA_SELF);  // script state cleared
    show(true);
    wr32(A4 + BattleObj_Script, ThreeBody_Script);
    setw(D4, 0xF8);
    setw(D1, 8);
    setw(D2, 8);
    JSR(F_0251F4, RA_SELF);  // the block erased
    wr8(Sound_Queue, 0xD5);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch ((u16)D0) {
    case 0:
      JSR(F_0256F4, RA_SELF);  // the script with its durations
      if (rd8(A4 + BattleObj_ListFrame) == 2 && first_time(0)) {
        A3 = rd32(A4 + BattleObj_Link);
        wr16(A3 + Fighter_Routine, 5);
        wr16(A3 + Fighter_Timer, 14);
        wr16(Battle_ResultSoundZero, 0xBABA);
        wr8(Battle_ResultSoundMiss, 0xB8);
        JSR(F_0357E2, RA_SELF);  // the result's sound or hit effect
      }
      if (!anim_ended()) return RTS();
      show(false);
      set_step(4);
      A0 = ThreeBody_BodyMap;
      setw(D1, 8);
      setw(D2, 8);
      return F_0254F4();  // the body back
    case 4:
      if (member_damage_handed_and_cleared()) end_object();
      return RTS();
    default: return m68k_call(ThreeBody_AttackStateTbl + (u16)D0);
  }
}

// The controllers: the same but for their state tables.
ORBT_ROUTINE(027644, sub_27644) { return controller(SELF, ThreeBody_StateTblA); }
ORBT_ROUTINE(027706, sub_27706) { return controller(SELF, ThreeBody_StateTblB); }

// The effect over the owner, then the owner restored. First visit: sound
// 0xD9 and the effect. Once its script has ended: the owner's first
// sprite record set going again, the controller freed (state 4), the
// enemy's art queued again after its first tile, its dissolve counter
// cleared, its hit points refilled, Battle_EnemyDying cleared; and
// Battle_DamageFlags cleared unless a live fighter is still acting.
ORBT_ROUTINE(027668, sub_27668) {
  if (first_time(kEffectsMade)) {
    wr8(Sound_Queue, 0xD9);
    GROUP_EFFECT();
    raise_tiles();
    wr32(A4 + kLastEffect, A1);
    return RTS();
  }
  if (!last_effect_ended()) return RTS();
  A2 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A2 + Fighter_FirstSprite);
  wr16(A1 + AnimSlot_Routine, 0x8004);  // entry 1, set up
  bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
  wr16(A4 + BattleObj_State, 4);
  wr16(A4 + BattleObj_Type, 0);
  D0 = rd32(A2 + Fighter_KindArt) >> 1;
  setw(D1, (u16)(rd16(A2 + Fighter_Vram) + 0x20));
  setw(D2, 0x01C0);
  JSR(QueueDMACommands, RA_SELF);
  A2 = rd32(A4 + BattleObj_Owner);
  wr16(A2 + Fighter_DissolveLine, 0);
  A3 = rd32(A2 + Fighter_Stats);
  wr16(A3 + Stats_HP, rd16(A3 + Stats_MaxHP));
  wr8(Battle_EnemyDying, 0);
  for (u32 n = 1; n <= 9; n++)
    if (still_acting(fighter_slot(n))) return RTS();
  wr8(Battle_DamageFlags, 0);
  return RTS();
}

// Waits 25 frames, then state 2.
ORBT_ROUTINE(02772A, sub_2772A) {
  if (count_frame() == 25) {
    wr8(A4 + BattleObj_FrameTimer, 0);
    wr16(A4 + BattleObj_State, 2);
  }
  return RTS();
}

// The effect over each of enemy slots 6, 7 and 8 (sound 0xD9, the last
// kept); once the last one's script has ended the three bodies are drawn
// again, plane A's rows 4-14 copied to the window save area, the three
// enemies paralysed, and the attack ends.
ORBT_ROUTINE(027742, sub_27742) {
  if (first_time(kEffectsMade)) {
    wr8(Sound_Queue, 0xD9);
    for (A2 = fighter_slot(6); A2 <= fighter_slot(8); A2 += Fighter_Size) {
      GROUP_EFFECT();
      wr32(A4 + kLastEffect, A1);
      raise_tiles();
      wr16(A1 + BattleObj_X, rd16(A2 + Fighter_X));
    }
  }
  if (!last_effect_ended()) return RTS();
  JSR(F_0277F2, RA_SELF);  // the three bodies
  setw(D1, 0x28);
  setw(D2, 0x0B);
  A0 = PlaneABuf + 4 * 0x80;
  A1 = Battle_WindowSave + 4 * 0x50;
  JSR(F_27DD04, RA_SELF);  // the plane's rows into the window save area
  for (u32 n = 6; n <= 8; n++) {
    const u32 status = rd32(fighter_slot(n) + Fighter_Stats) + Stats_Status;
    wr8(status, (u8)(rd8(status) | Status_Paralysed));
  }
  wr16(Battle_Routine, 0x0016);
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// The bodies of the three fighters of ThreeBody_Bodies (entries 2, 1, 0)
// drawn from ThreeBody_BodyMap, each as the object's owner for a moment.
ORBT_ROUTINE(0277F2, sub_277F2) {
  wr32(A4 + kSavedOwner, rd32(A4 + BattleObj_Owner));
  for (int k = 2; k >= 0; k--) {
    wr32(A4 + BattleObj_Owner, rd32(ThreeBody_Bodies + 4 * k));
    A0 = ThreeBody_BodyMap;
    setw(D1, 8);
    setw(D2, 8);
    JSR(F_0254F4, RA_SELF);  // drawn at that fighter's X
  }
  wr32(A4 + BattleObj_Owner, rd32(A4 + kSavedOwner));
  return RTS();
}
