// The enemy skills of the 6 x 7-cell boss: the object stands in for the
// left half of a 6 x 5 block of the body, casts (unless the boss's
// techniques are sealed), makes the skill's children over its targets, has
// the skill worked out and its effect shown by the turn flow, and draws the
// body back.
#include "game/battle_objects/bank1792/bank1792_skill_steps.h"

namespace {

using namespace skill_boss;

// What a skill's children over the party's targets are: their type, Y and
// script (0: none), whether each raises Battle_ChildWait to 1, and the
// return addresses the calls push (0: the routine's own marker).
struct TargetChildren {
  u16 type;
  u16 y;
  u32 script;
  bool wait_byte;
  u32 ret_skill, ret_effect, ret_load, ret_setup;
};

constexpr TargetChildren kTargetShots{ObjType_Shot684, 0x0120,   SkillBoss_TargetScript, false,
                                      0x02A79C,        0x02A7A2, 0x02A7C6,               0x02A7D0};
constexpr TargetChildren kSpellTargets{ObjType_SkillTarget1016, 0x0110, 0, true, 0, 0, 0, 0};

#define RET_OR_SELF(r) ((r) ? (r) : RA_SELF)

// Once Battle_ChildWait reads 0 the skill is worked out and a child (type
// 684 or 1016, slot 32 on, X from SkillAttack_TargetXTbl, tile word +
// 0x0880) stands over each party place it reaches, place 5 first (D6.b
// counts them), each setting state 8 (the hand-over).
#define SKILL_TARGET_CHILDREN(c)                                                     \
  do {                                                                               \
    if (rd8(Battle_ChildWait) != 0) return RTS();                                    \
    JSR(F_025474, RET_OR_SELF((c).ret_skill)); /* D2 = the owner's skill */          \
    JSR(GetEnemySkillEffectAndRange, RET_OR_SELF((c).ret_effect)); /* its targets */ \
    A2 = Battle_EffectTargets;                                                       \
    A3 = SkillAttack_TargetXTbl;                                                     \
    D6 = 0;                                                                          \
    setw(D7, 4);                                                                     \
    do {                                                                             \
      const u32 k = D7 & 0xFFFF;                                                     \
      if (rd16(A2 + 2 * k) == 0) continue;                                           \
      A1 = battle_obj_slot(32);                                                      \
      JSR(Battle_LoadObject, RET_OR_SELF((c).ret_load));                             \
      wr16(A1 + BattleObj_Type, (c).type);                                           \
      JSR(F_024A20, RET_OR_SELF((c).ret_setup)); /* the child takes our place */     \
      wr16(A1 + BattleObj_X, rd16(A3 + 2 * k));                                      \
      wr16(A1 + BattleObj_Y, (c).y);                                                 \
      wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0880));          \
      if ((c).script) wr32(Battle_NextShotScript, (c).script);                       \
      setb(D6, (u8)(D6 + 1));                                                        \
      if ((c).wait_byte) wr8(Battle_ChildWait, 1);                                   \
      set_step(8);                                                                   \
    } while (DBF(D7));                                                               \
  } while (0)

// A child of type `type` from slot 40 on over the enemy fighter at A2 (its
// X), tile word + 0x0880.
#define CHILD_OVER_ENEMY(type)                                               \
  do {                                                                       \
    A1 = battle_obj_slot(40);                                                \
    JSR(Battle_LoadObject, RA_SELF);                                         \
    wr16(A1 + BattleObj_Type, (type));                                       \
    JSR(F_024A20, RA_SELF); /* the child takes our place */                  \
    wr16(A1 + BattleObj_X, rd16(A2 + Fighter_X));                            \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0880));    \
  } while (0)

// The opening every one of these skills shares.
#define SKILL_INIT() SKILL_BOSS_INIT(F_02B210, SkillBoss_OpenPose, RA_SELF, RA_SELF, RA_SELF)

}  // namespace

// The skill on the party: a type-684 shot over each place the skill
// reaches (sound 0xCB, the body behind the sprites), then the effect's
// message with the body in front; with no target, 28 frames and the close.
ORBT_ROUTINE(02A74A, sub_2A74A) {
  if (first_run()) SKILL_BOSS_INIT(F_02B210, SkillBoss_OpenPose, 0x02A754, 0x02A758, 0x02A762);
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return shared_cast_pose(SELF);
    case 4:
      SKILL_TARGET_CHILDREN(kTargetShots);
      if ((u8)D6 != 0) {
        wr8(Sound_Queue, 0xCB);
        return F_02520C();  // the body behind the sprites
      }
      enter_state(16);
      return RTS();
    case 8:
      return front_hand_over_step(SELF);
    case 16:
      return no_target_step();
      SKILL_BOSS_LAST_STATES(SkillBoss_TargetsStateTbl);
  }
}

// The skill whose results show over the enemies: its own flash (sound
// 0xBD), a type-684 shot over each enemy in use (sound 0xCC); once
// Battle_ChildWait reads 0 again the skill is worked out for target 0xFFFF
// and its results shown through F_002D0E, called for the owner every frame
// while Battle_ResultPhase is set.
ORBT_ROUTINE(02A4EC, sub_2A4EC) {
  if (first_run()) SKILL_BOSS_INIT(F_02B210, SkillBoss_OpenPose, 0x02A4F6, 0x02A4FA, 0x02A504);
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return cast_pose_step(SELF, 0xBD, Caster_EffectGlowScript, 0x02A572, 0x02A57C);
    case 4:
      if (rd8(Battle_ChildWait) != 0) return RTS();
      if (first_time(1)) {
        SKILL_BOSS_ENEMY_WALK({
          A1 = battle_obj_slot(40);
          JSR(Battle_LoadObject, 0x02A5D0);
          wr16(A1 + BattleObj_Type, ObjType_Shot684);
          JSR(F_024A20, 0x02A5DA);  // the shot takes our place
          wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0940));
          wr32(Battle_NextShotScript, Caster_EffectChildScript);
          wr16(A1 + BattleObj_X, rd16(A2 + Fighter_X));
        });
        wr8(Sound_Queue, 0xCC);
        return RTS();
      }
      wr16(A4 + SkillBoss_Target, 0xFFFF);
      set_step(8);
      return RTS();
    case 8:
      if (first_time(5)) {
        JSR(F_025474, 0x02A620);  // D2 = the owner's skill
        wr16(Battle_Target, rd16(A4 + SkillBoss_Target));
        JSR(GetEnemySkillEffectAndRange, 0x02A62E);  // its effect worked out
        wr8(Battle_ResultPhase, 1);
      }
      if (rd8(Battle_ResultPhase) != 0) {
        A1 = A4;
        A4 = rd32(A4 + BattleObj_Owner);
        JSR(F_002D0E, 0x02A65C);  // the results applied and shown
        const u32 object = A1;  // exg: the object back in A4, the owner in A1
        A1 = A4;
        A4 = object;
        return RTS();
      }
      enter_state(12);
      return RTS();
      SKILL_BOSS_LAST_STATES(SkillBoss_ShowStateTbl);
  }
}

// The skill on the enemies' side: once Battle_ChildWait reads 0 a type-688
// glow over each enemy in use (set up here alone: the owner, X, Y 0xD8,
// palette line 2, tile word + 0x0880; sound 0xDC); once it reads 0 again
// the skill is worked out and handed to the flow. State 8 runs the same.
ORBT_ROUTINE(02A660, sub_2A660) {
  if (first_run()) SKILL_BOSS_INIT(F_02B210, SkillBoss_OpenPose, 0x02A66A, 0x02A66E, 0x02A678);
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return shared_cast_pose(SELF);
    case 4:
    case 8:
      if (!progress_bit(3)) {
        if (rd8(Battle_ChildWait) != 0) return RTS();
        bset_byte(A4 + BattleObj_Progress, 3);
        SKILL_BOSS_ENEMY_WALK({
          A1 = battle_obj_slot(40);
          JSR(Battle_LoadObject, 0x02A6CE);
          wr16(A1 + BattleObj_Type, ObjType_Shot688);
          wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));
          wr16(A1 + BattleObj_X, rd16(A2 + Fighter_X));
          wr16(A1 + BattleObj_Y, BattleObj_FloorY);
          wr8(A1 + BattleObj_TileHigh, 0x40);
          wr16(A1 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + 0x0880));
          wr32(Battle_NextShotScript, SkillBoss_EnemySideScript);
        });
        wr8(Sound_Queue, 0xDC);
        return RTS();
      }
      if (!progress_bit(2)) {
        if (rd8(Battle_ChildWait) != 0) return RTS();
        bset_byte(A4 + BattleObj_Progress, 2);
        JSR(F_025474, 0x02A72A);                     // D2 = the owner's skill
        JSR(GetEnemySkillEffectAndRange, 0x02A730);  // its targets worked out
        bank1792_effect_message();
        return RTS();
      }
      close_when_reported(false);
      return RTS();
      SKILL_BOSS_LAST_STATES(SkillBoss_EnemySideStateTbl);
  }
}

// The spell on the party's targets: a type-1016 child over each place the
// skill reaches, each raising Battle_ChildWait to 1; once it reads 0 the
// effect's message with the body in front. With no target, 28 frames.
ORBT_ROUTINE(02A814, sub_2A814) {
  if (first_run()) SKILL_INIT();
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return shared_cast_pose(SELF);
    case 4:
      SKILL_TARGET_CHILDREN(kSpellTargets);
      if ((u8)D6 == 0) {
        enter_state(16);
      }
      return RTS();
    case 8:
      return front_hand_over_step(SELF);
    case 16:
      return no_target_step();
      SKILL_BOSS_LAST_STATES(SkillBoss_SpellTargetsStateTbl);
  }
}

// The spell on every enemy: once Battle_ChildWait reads 0 a type-1888 child
// over each enemy in use, Battle_AttackPhase counted down by 10 for each
// (from 0), the target word 0x00FF; once the phase is back at 0 the skill
// is worked out and handed to the flow.
ORBT_ROUTINE(02A91A, sub_2A91A) {
  if (first_run()) SKILL_INIT();
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return shared_cast_pose(SELF);
    case 4:
      if (rd8(Battle_ChildWait) != 0) return RTS();
      wr8(Battle_AttackPhase, 0);
      SKILL_BOSS_ENEMY_WALK({
        CHILD_OVER_ENEMY(ObjType_RedGlowChild);
        wr8(Battle_AttackPhase, (u8)(rd8(Battle_AttackPhase) + 0xF6));
      });
      enter_state(8);
      wr16(Battle_Target, 0x00FF);
      return RTS();
    case 8:
      return enemy_hand_over_step(SELF);
      SKILL_BOSS_LAST_STATES(SkillBoss_EveryEnemyStateTbl);
  }
}

// The spell on one random enemy in use: once Battle_ChildWait reads 0 its
// slot number becomes the target word and a type-1888 child stands over
// it (Battle_AttackPhase 0xF6); then as on every enemy.
ORBT_ROUTINE(02AAEE, sub_2AAEE) {
  if (first_run()) SKILL_INIT();
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return shared_cast_pose(SELF);
    case 4:
      if (rd8(Battle_ChildWait) != 0) return RTS();
      JSR(F_025100, RA_SELF);  // A2 = an enemy in use, D0.w its slot number
      wr16(Battle_Target, (u16)D0);
      CHILD_OVER_ENEMY(ObjType_RedGlowChild);
      enter_state(8);
      wr8(Battle_AttackPhase, 0xF6);
      return RTS();
    case 8:
      return enemy_hand_over_step(SELF);
      SKILL_BOSS_LAST_STATES(SkillBoss_OneEnemyStateTbl);
  }
}

// The sleep spell: its own cast (the flash from slot 52, the body behind
// the sprites); 11 frames later the spell (type 1880 from slot 40, Y
// 0x0118) with Battle_AttackPhase 0xFF; once the phase is back at 0 the
// places the skill list names fall asleep and the flow shows the effect.
ORBT_ROUTINE(02ACD6, sub_2ACD6) {
  if (first_run()) SKILL_INIT();
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return behind_cast_pose_step(SELF, 0xBC, SleepTakeOver_ShotScript);
    case 4:
      if (!progress_bit(0)) {
        if (count_frame() != 11) return RTS();
        A1 = battle_obj_slot(40);
        JSR(Battle_LoadObject, RA_SELF);
        wr16(A1 + BattleObj_Type, ObjType_SleepSpell1880);
        JSR(F_024A20, RA_SELF);  // the spell takes our place
        wr16(A1 + BattleObj_Y, 0x0118);
        wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0880));
        wr8(Battle_AttackPhase, 0xFF);
        bset_byte(A4 + BattleObj_Progress, 0);
      }
      if (rd8(Battle_AttackPhase) == 0) {
        enter_state(8);
      }
      return RTS();
    case 8:
      if (first_time(7)) {
        JSR(F_025074, RA_SELF);  // the targets asleep
        bank1792_effect_message();
        return RTS();
      }
      close_when_reported(false);
      return RTS();
      SKILL_BOSS_LAST_STATES(SkillBoss_SleepStateTbl);
  }
}
