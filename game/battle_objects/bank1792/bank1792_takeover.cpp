// Three attacks of the 12 x 12-cell boss that work with sprite children:
// the sweep (attack sprite, effect sprite, the party flinching one member
// after the other, a shot), the sleep attack (a shot and an effect, the
// boss's enemy skill, sleep for its linked target when the skill reaches
// it) and the red-line attack (palette line 0 reddened, attack sprite,
// shot and a type-2012 child). The first two take the body over.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"

namespace {

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }

const takeover::Body kBody{SpriteTakeOver_Mapping, &F_028468, ObjType_PhaseChild,
                           SpriteTakeOver_ChildScript, true};

// The attack sprite (type 2008) from slot 48 at Y `y`, playing its script.
#define ATTACK_SPRITE(y)                                              \
  do {                                                                \
    NEW_CHILD(48, ObjType_AttackSprite2008);                          \
    wr32(A1 + BattleObj_Script, TakeOver_AttackSpriteScript);         \
    wr16(A1 + BattleObj_Y, (y));                                      \
  } while (0)

// A shot (type 684) from `slot` that plays `script`, its tile word raised
// by `tiles`, at Y `y`.
#define SHOT(slot, script, tiles, y)                                         \
  do {                                                                       \
    NEW_CHILD(slot, ObjType_Shot684);                                        \
    wr32(Battle_NextShotScript, (script));                                   \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + (tiles)));   \
    wr16(A1 + BattleObj_Y, (y));                                             \
  } while (0)

inline void raise_tiles(u16 by) {
  wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + by));
}

// Whether the script of the child kept at `field` has ended.
inline bool child_anim_ended(u32 field) {
  A3 = rd32(A4 + field);
  return (rd8(A3 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) != 0;
}

// The party member each count of the sweep reaches (0: none).
inline u32 sweep_member(u8 count) {
  switch (count) {
    case 4: return fighter_slot(4);
    case 6: return fighter_slot(2);
    case 8: return fighter_slot(1);
    case 10: return fighter_slot(3);
    case 12: return fighter_slot(5);
    default: return 0;
  }
}

}  // namespace

// The sweep: the take-over; the wind-up and the attack sprite; once its
// script ends an effect sprite (type 832) with the phase byte at 0xFF;
// the members 4, 2, 1, 3 and 5 flinch two frames apart; once the phase
// byte reads 0 the attack sprite goes and a shot comes; once the wait byte
// reads 0, the party result wait and the end.
ORBT_ROUTINE(0281F6, sub_281F6) {
  if (first_run()) {
    TAKEOVER_INIT();
    set_step(26);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 26:
      return take_over_step(SELF, kBody);
    case 0: {  // the wind-up and the attack sprite
      u8 t = count_frame();
      if (t == 6) set_mapping(SpriteTakeOver_WindUpMapping);
      if (t != 19) return RTS();
      wr8(Sound_Queue, 0xCD);
      ATTACK_SPRITE(208);
      wr32(A4 + TakeOver_SecondChild, A1);
      raise_tiles(0x16C0);
      set_step(4);
      return RTS();
    }
    case 4:  // the effect sprite once the attack sprite's script ends
      if (!child_anim_ended(TakeOver_SecondChild)) return RTS();
      wr8(Battle_AttackPhase, 0xFF);
      wr8(Sound_Queue, 0xC5);
      NEW_CHILD(44, ObjType_BodyEffect832);
      wr32(A1 + BattleObj_Script, SweepTakeOver_EffectScript);
      raise_tiles(0x04C0);
      set_step(8);
      wr8(A4 + BattleObj_FrameTimer, 0);
      return RTS();
    case 8:  // the sweep over the party, then the shot
      if (!progress_bit(1)) {
        u8 t = count_frame();
        A2 = sweep_member(t);
        if (A2 == 0) return RTS();
        if (t == 12) first_time(1);
        return F_02B598();  // that member flinches
      }
      if (rd8(Battle_AttackPhase) != 0) return RTS();
      A3 = rd32(A4 + TakeOver_SecondChild);
      wr16(A3 + BattleObj_Type, 0);  // the attack sprite goes
      SHOT(40, SweepTakeOver_ShotScript, 0x16C0, 208);
      set_step(12);
      wr8(A4 + BattleObj_FrameTimer, 0);
      return RTS();
    case 12:
      if (rd8(Battle_ChildWait) == 0) set_step(16);
      return RTS();
    case 16:
      takeover::after_party_wait();
      return RTS();
    case 22:
      return give_back_step(SpriteTakeOver_Mapping, false);
    default:
      return m68k_call(SweepTakeOver_StateTbl + (u16)D0);
  }
}

// The sleep attack: the take-over; a shot in the 19th frame of its
// wind-up (phase byte 0xFF), an effect (type 928) in the 30th with the
// body behind the sprites; once the phase byte reads 0 the boss's enemy
// skill is worked out, its linked member falls asleep when the skill
// reaches it, and the result goes to the turn flow; the end.
ORBT_ROUTINE(02805C, sub_2805C) {
  if (first_run()) {
    TAKEOVER_INIT();
    set_step(12);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 12:
      return take_over_step(SELF, kBody);
    case 0: {  // the wind-up, the shot and the effect
      u8 t = count_frame();
      if (t == 6) {
        set_mapping(SpriteTakeOver_WindUpMapping);
      } else if (t == 19) {
        wr8(Battle_AttackPhase, 0xFF);
        wr8(Sound_Queue, 0xBC);
        SHOT(40, SleepTakeOver_ShotScript, 0x0FE0, 208);
      } else if (t == 30) {
        wr8(Sound_Queue, 0xEB);
        NEW_CHILD(40, ObjType_Bank800Effect928);
        wr32(A1 + BattleObj_AuxTable, SleepTakeOver_EffectAux);
        wr32(A1 + BattleObj_Script, SleepTakeOver_EffectScript);
        raise_tiles(0x04C0);
        wr8(A1 + 0x06, 0xFF);
        set_step(4);
        return F_02520C();  // the body behind the sprites
      }
      return RTS();
    }
    case 4:  // the skill, the sleep and the hand-over
      if (progress_bit(5)) {
        if (rd8(Battle_Handshake) != 0) return RTS();
        set_step(8);
        wr8(A4 + BattleObj_FrameTimer, 0);
        return F_025232();  // the body in front again
      }
      if (rd8(Battle_AttackPhase) != 0) return RTS();
      JSR(F_0250A2, RA_SELF);  // D0.b 0 when the skill reaches the link
      if ((u8)D0 == 0) {
        A3 = rd32(A4 + BattleObj_Link);
        A1 = rd32(A3 + Fighter_Stats);
        bset_byte(A1 + Stats_Status, 3);  // asleep
      }
      first_time(5);
      wr16(Battle_InputRoutine, 0x0027);
      wr8(Battle_Handshake, 0xFF);
      return RTS();
    case 8:
      return give_back_step(SpriteTakeOver_Mapping, false);
    default:
      return m68k_call(SleepTakeOver_StateTbl + (u16)D0);
  }
}

// The red-line attack, which leaves the body alone: the attack sprite at
// once (phase byte 0xFF); eight steps of red on palette line 0; a shot
// once the attack sprite's script ends; a type-2012 child 11 frames later
// with the body behind the sprites; the attack sprite goes once the
// shot's script ends; once the phase byte reads 0, the party result wait,
// after which the boss's sprite animates again and the object ends.
ORBT_ROUTINE(0284C0, sub_284C0) {
  if (first_run()) {
    TAKEOVER_INIT();
    wr8(Sound_Queue, 0xCD);
    ATTACK_SPRITE(218);
    wr32(A4 + TakeOver_Child, A1);
    wr8(Battle_AttackPhase, 0xFF);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      if (count_frame() == 3) {
        wr8(A4 + BattleObj_FrameTimer, 0);
        set_step(4);
      }
      return RTS();
    case 4: {  // red on palette line 0, every other frame
      u8 t = count_frame();
      if (t & 1) {
        D0 = 0;
        return F_27E19C();
      }
      if (t == 16) set_step(8);
      return RTS();
    }
    case 8:  // the shot once the attack sprite's script ends
      if (!child_anim_ended(TakeOver_Child)) return RTS();
      wr8(Sound_Queue, 0xBB);
      SHOT(44, RedLine_ShotScript, 0x0260, 218);
      wr32(A4 + TakeOver_SecondChild, A1);
      set_step(12);
      wr8(A4 + BattleObj_FrameTimer, 0);
      return RTS();
    case 12:
      if (count_frame() != 11) return RTS();
      NEW_CHILD(40, ObjType_RedLineChild);
      raise_tiles(0x0620);
      set_step(16);
      return F_02520C();  // the body behind the sprites
    case 16:
      if (!progress_bit(1)) {
        if (child_anim_ended(TakeOver_SecondChild)) {
          A3 = rd32(A4 + TakeOver_Child);
          wr16(A3 + BattleObj_Type, 0);  // the attack sprite goes
          first_time(1);
        }
        return RTS();
      }
      if (rd8(Battle_AttackPhase) == 0) set_step(20);
      return RTS();
    case 20:
      bank1792_party_result_wait();
      return RTS();
    default:
      return m68k_call(RedLine_StateTbl + (u16)D0);
  }
}
