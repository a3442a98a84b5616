// The sleep attacks of bank 1792: the owner's enemy skill decides whom
// they reach, those members fall asleep (status bit 3) and the flow's
// input routine shows the skill's message (Battle_Handshake raised until
// the flow clears it); then the turn goes on.
#include "game/battle_objects/bank1792/bank1792_target_steps.h"

namespace {

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }

// The sleep step other banks' attacks share: the owner's skill applied,
// every party place it reaches asleep (A3 = the last record changed), the
// skill's message started. Ends the frame.
inline u32 skill_sleep_step(ORBT_CALLER) {
  JSR(F_025474, RA_SELF);                     // D2 = the owner's skill
  JSR(GetEnemySkillEffectAndRange, RA_SELF);  // Battle_EffectTargets filled
  for (u32 s = 1; s <= 5; s++) {
    if (rd16(Battle_EffectTargets + 2 * (s - 1)) == 0) continue;
    A3 = rd32(fighter_slot(s) + Fighter_Stats);
    bset_byte(A3 + Stats_Status, 3);
  }
  bank1792_effect_message();
  return RTS();
}

// A type-832 child of the sleep swarm from the object's own slot on (so
// the first free slots after it), tile word + 0x0200, its script.
#define SWARM_CHILD()                                                       \
  do {                                                                      \
    A1 = A4;                                                                \
    JSR(Battle_LoadObject, RA_SELF);                                        \
    wr16(A1 + BattleObj_Type, ObjType_BodyEffect832);                       \
    JSR(F_024A20, RA_SELF);                                                 \
  } while (0)
#define SWARM_CHILD_END()                                                   \
  do {                                                                      \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0200));  \
    wr32(A1 + BattleObj_Script, SleepSwarm_ChildScript);                    \
  } while (0)

// One frame of the sleep on the link's effect list: at the first (bit `bit`
// of + 4) the list started anew for `loops` passes.
#define EFFECT_LIST_FRAME(bit, loops)                                       \
  do {                                                                      \
    if (first_time(bit)) {                                                  \
      JSR(F_026FFE, RA_SELF); /* script state cleared */                    \
      wr8(A4 + BattleObj_Loops, (loops));                                   \
      wr32(A4 + BattleObj_Script, LinkSleep_EffectList);                    \
    }                                                                       \
    JSR(F_0256AE, RA_SELF); /* the effect list's next picture */            \
  } while (0)

}  // namespace

// The sleep shots of the 8 x 10-cell enemy. The take-over at the first
// frame the sprite shows its frame 0, the second pose two frames later; at
// count 14 the owner's skill is applied and a shot (type 684 from slot 40,
// sound 0xCB) stands over each member it reaches. Once the shots are over
// (or after 15 frames when it reached nobody) the skill's message and the
// sleep; five frames after the flow has cleared Battle_Handshake the body
// is given back.
ORBT_ROUTINE(02C0D4, sub_2C0D4) {
  if (first_run()) TAKEOVER_INIT();
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      PARTY_TAKE_OVER();
      if (progress_bit(1)) {
        if (rd8(Battle_ChildWait) == 0) set_step(4);
        return RTS();
      }
      switch (count_frame()) {
        case 3:
          return party_second_pose(SELF);
        case 14:
          JSR(F_025474, RA_SELF);                     // D2 = the owner's skill
          JSR(GetEnemySkillEffectAndRange, RA_SELF);  // Battle_EffectTargets filled
          D3 = 0;
          for (u32 s = 1; s <= 5; s++) {
            A3 = fighter_slot(s);
            if (rd16(Battle_EffectTargets + 2 * (s - 1)) == 0) continue;
            wr8(Sound_Queue, 0xCB);
            NEW_CHILD(40, ObjType_Shot684);
            wr32(Battle_NextShotScript, SleepHold_ShotScript);
            wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0E60));
            wr16(A1 + BattleObj_X, rd16(A3 + Fighter_X));
            wr16(A1 + BattleObj_Y, 0x0118);
            bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);
            D3 += 1;
          }
          bset_byte(A4 + BattleObj_Progress, 1);
          if (D3 == 0) set_step(8);
          return RTS();
        default:
          return RTS();
      }
    case 4:
      if (!progress_bit(7)) {
        if (first_time(6)) {
          bank1792_effect_message();
          return F_025074();  // the members reached asleep
        }
        if (rd8(Battle_Handshake) != 0) return RTS();
        set_mapping(PartyTakeOver_FirstPose);
        wr8(A4 + BattleObj_FrameTimer, 0);
        bset_byte(A4 + BattleObj_Progress, 7);
      }
      if (count_frame() == 5) return party_give_back_body(SELF);
      return RTS();
    case 8:
      if (first_time(5)) wr8(A4 + BattleObj_FrameTimer, 0);
      if (count_frame() == 15) set_step(4);
      return RTS();
    default:
      return m68k_call(SleepShots_StateTbl + (u16)D0);
  }
}

// The sleep swarm. Hidden; the enemy's tiles animated as by the tile
// strike; then (sound 0xD1, Battle_AttackPhase 0xF1) five type-832
// children around the object's place, three frames later ten more at
// fixed places, in front. Once the phase is back at 0 the skill's members
// fall asleep and its message shows; when the flow has cleared
// Battle_Handshake the slot is freed, the turn goes on and the enemy's
// sprite animates again.
ORBT_ROUTINE(02C42C, sub_2C42C) {
  if (first_run()) TAKEOVER_INIT();
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return enemy_tile_frames(SELF);
    case 4:
      if (!progress_bit(3)) {
        if (first_time(2)) {
          wr8(Sound_Queue, 0xD1);
          wr8(Battle_AttackPhase, 0xF1);
          wr8(A4 + BattleObj_FrameTimer, 4);
          setw(D6, 4);
          do {
            SWARM_CHILD();
            const u32 k = 2 * (D6 & 0xFFFF);
            wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + rd16(SleepSwarm_NearTbl + k)));
            wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + rd16(SleepSwarm_NearTbl + 10 + k)));
            SWARM_CHILD_END();
          } while (DBF(D6));
        }
        wr8(A4 + BattleObj_FrameTimer, (u8)(rd8(A4 + BattleObj_FrameTimer) - 1));
        if (rd8(A4 + BattleObj_FrameTimer) != 0) return RTS();
        setw(D6, 9);
        do {
          SWARM_CHILD();
          const u32 k = 2 * (D6 & 0xFFFF);
          wr16(A1 + BattleObj_X, rd16(SleepSwarm_FixedTbl + k));
          wr16(A1 + BattleObj_Y, rd16(SleepSwarm_FixedTbl + 20 + k));
          SWARM_CHILD_END();
          bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);
        } while (DBF(D6));
        bset_byte(A4 + BattleObj_Progress, 3);
      }
      if (rd8(Battle_AttackPhase) == 0) set_step(8);
      return RTS();
    case 8:
      if (first_time(7)) return skill_sleep_step(SELF);
      if (rd8(Battle_Handshake) == 0) {
        end_object();
        A1 = owner_sprite();
        bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
      }
      return RTS();
    default:
      return m68k_call(SleepSwarm_StateTbl + (u16)D0);
  }
}

// The sleep on the link. Shown from the set-up with its opening list
// (sound 0xCD; sound 0xEB once, in the first frame its eighth picture
// shows); then the owner's skill is applied. When it reaches the link: a
// shot over it (slot 40 on, sound 0xCB, Battle_ChildWait raised) and the
// effect list looped until the wait byte is 0; when it does not, the
// effect list twice. Then two closing poses; at count 9 the link falls
// asleep (only on a hit), the skill's message shows and the object hides;
// once the flow has cleared Battle_Handshake the slot is freed.
ORBT_ROUTINE(02CB1C, sub_2CB1C) {
  if (first_run()) {
    JSR(F_026FD8, RA_SELF);  // placed on the owner
    JSR(F_026FFE, RA_SELF);  // script state cleared
    wr32(A4 + BattleObj_Script, LinkSleep_OpeningList);
    wr32(A4 + BattleObj_AuxTable, LinkSleep_OpeningMappings);
    wr8(Sound_Queue, 0xCD);
    wr8(Battle_HitShown, 0);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      show(true);
      JSR(F_025270, RA_SELF);  // the opening list's next picture
      if (rd8(A4 + BattleObj_ListFrame) == 7 && !bset_byte(Battle_HitShown, HitShown_SoundBit))
        wr8(Sound_Queue, 0xEB);
      if (!anim_ended()) return RTS();
      JSR(F_025474, RA_SELF);                     // D2 = the owner's skill
      JSR(GetEnemySkillEffectAndRange, RA_SELF);  // Battle_EffectTargets filled
      setw(D1, SUB16(rd16(A4 + BattleObj_Link + 2), 0x4400));
      if (CMP16(D1, 0), m68k.Z) {
        setw(D1, 0);
      } else if (CMP16(D1, 0x80), m68k.Z) {
        setw(D1, 4);
      } else if (CMP16(D1, 0xC0), m68k.Z) {
        setw(D1, 6);
      } else if (CMP16(D1, 0x80), cc_lt()) {
        setw(D1, 2);
      } else {
        setw(D1, 8);
      }
      A2 = Battle_EffectTargets;
      if (rd16(A2 + (D1 & 0xFFFF)) != 0) {
        set_step(8);
        wr8(Sound_Queue, 0xCB);
        BANK1792_FRONT_SHOT(40, 0x0118, 0x01C0, SleepHold_ShotScript);
        wr8(Battle_ChildWait, 0xFF);
        goto hit;
      }
      set_step(4);
      goto miss;
    case 4:
    miss:
      EFFECT_LIST_FRAME(0, 2);
      if (!anim_ended()) return RTS();
      set_step(12);
      goto close;
    case 8:
    hit:
      EFFECT_LIST_FRAME(1, 12);
      if (rd8(Battle_ChildWait) != 0) return RTS();
      set_step(12);
      wr8(A4 + BattleObj_Loops, 0);
      goto close;
    case 12:
    close:
      if (progress_bit(3)) {
        if (rd8(Battle_Handshake) == 0) end_object();
        return RTS();
      }
      if (first_time(2)) {
        wr8(A4 + BattleObj_FrameTimer, 0);
        set_mapping(LinkSleep_CloseMapping1);
      }
      switch (count_frame()) {
        case 5:
          set_mapping(LinkSleep_CloseMapping2);
          break;
        case 9:
          bset_byte(A4 + BattleObj_Progress, 3);
          if (!progress_bit(0)) {
            A1 = rd32(A4 + BattleObj_Link);
            A1 = rd32(A1 + Fighter_Stats);
            bset_byte(A1 + Stats_Status, 3);
          }
          bank1792_effect_message();
          show(false);
          break;
        default:
          break;
      }
      return RTS();
    default:
      return m68k_call(LinkSleep_StateTbl + (u16)D0);
  }
}
