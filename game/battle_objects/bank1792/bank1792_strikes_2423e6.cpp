// The strikes of the 6 x 7-cell boss that look no enemy skill up
// themselves. Each stands in for the left half of the body's lower block,
// shows the casting pose, gives up when the boss's techniques are sealed,
// else makes a cast flash and one strike child, waits for that child and
// then closes (the closing strike), or first hands the struck members
// routine 12 (the party strike on all five places, the target strikes on
// the linked fighter). At the end the body is drawn again from its map.
#include "game/battle_objects/bank1792/bank1792_skill_steps.h"
#include "game/battle_objects/engine/palette_objects.h"

namespace {

using namespace body_attack;
using skill_boss::behind_cast_pose_step;
using skill_boss::closing_step;

inline u16 state() { return rd16(A4 + BattleObj_State); }

// State 4 of the target strikes, one frame: the strike child (type `type`
// from slot 40, Y 0x118, the mapping given) at the 11th frame, and again
// each 256 frames after while the wait goes on; state 8 once
// Battle_ChildWait reads 3.
u32 target_strike(ORBT_CALLER, u16 type, u32 mapping) {
  if (count_frame() == 11) {
    NEW_CHILD(40, type);
    wr16(A1 + BattleObj_Y, 0x0118);
    wr32(A1 + BattleObj_Mapping, mapping);
  }
  if (rd8(Battle_ChildWait) == 3) {
    set_step(8);
    wr8(A4 + BattleObj_FrameTimer, 0);
  }
  return RTS();
}

// State 8 of the target strikes, one frame: once the linked fighter's
// reaction has run out (an empty place has none) it gets routine 12,
// Battle_DamageFlags is raised (bit 7 of + 4) and the body goes in front
// again; from the next frame, once the flow has cleared the byte, state 12.
u32 target_strike_hand_over() {
  if (progress_bit(7)) {
    if (rd8(Battle_DamageFlags) == 0) set_step(12);
    return RTS();
  }
  member_damage_handed_and_cleared();
  if (!progress_bit(7)) return RTS();
  return F_025232();  // the body in front
}

}  // namespace

// The set-up of every strike: placed on the owner with its script state
// cleared, shown in place of the body cells it covers, the opening pose;
// the strikes that wait on the attack's phase raise it; sound 0xD5.
#define STRIKE_SETUP(raises_phase)                                    \
  do {                                                                \
    JSR(F_026FD8, RA_SELF); /* placed on the owner */                 \
    JSR(F_026FFE, RA_SELF); /* script state cleared */                \
    show(true);                                                       \
    JSR(F_02B210, RA_SELF); /* the body cells it covers cleared */    \
    set_mapping(SkillBoss_OpenPose);                                  \
    if (raises_phase) wr8(Battle_AttackPhase, 0xFF);                  \
    wr8(Sound_Queue, 0xD5);                                           \
  } while (0)

// The strike on the whole party: in state 4 a type-968 child (slot 40,
// Y 0x110, tile word + 0x06C0) and palette routine 9 on line 2 at the 11th
// frame (again every 256 frames while the wait goes on, the newer palette
// object taking the older's place in + 8); once the attack's phase is back
// at 0 the palette object it made is ended (+ 8 is 0 until it has made
// one, and stays 0 when none was free); then the hand-over to all five
// places and the closing.
ORBT_ROUTINE(02AF18, sub_2AF18) {
  if (first_run()) {
    STRIKE_SETUP(true);
    wr32(A4 + SkillStrike_PaletteObj, 0);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return behind_cast_pose_step(SELF, 0xBB, RedLine_ShotScript);
    case 4:
      if (count_frame() == 11) {
        NEW_CHILD(40, ObjType_Cast968);
        wr16(A1 + BattleObj_Y, 0x0110);
        wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x06C0));
        NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, 9); wr16(A0 + PaletteObj_Line, 0x0040););
        wr32(A4 + SkillStrike_PaletteObj, palette_obj_ref(A0));
      }
      if (rd8(Battle_AttackPhase) == 0) {
        A0 = rd32(A4 + SkillStrike_PaletteObj);
        palette_obj_clear(A0);
        set_step(8);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      return RTS();
    case 8:
      if (party_damage_handed_and_cleared()) set_step(12);
      return RTS();
    case 12:
      return closing_step(SkillBoss_OpenPose, 6);
    default:
      return m68k_call(SkillStrike_PartyStateTbl + (u16)D0);
  }
}

// The strike that only closes: in state 4 (state 8 runs the same code) a
// type-1872 child (slot 40, Y 0x118, its script, tile word + 0x06C0) at
// the 11th frame; once the attack's phase is back at 0, the closing.
ORBT_ROUTINE(02AE8E, sub_2AE8E) {
  if (first_run()) STRIKE_SETUP(true);
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return behind_cast_pose_step(SELF, 0xBB, RedLine_ShotScript);
    case 4:
    case 8:
      if (count_frame() == 11) {
        NEW_CHILD(40, ObjType_Strike1872);
        wr16(A1 + BattleObj_Y, 0x0118);
        wr32(A1 + BattleObj_Script, Felling_TechScript);
        wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x06C0));
      }
      if (rd8(Battle_AttackPhase) == 0) {
        set_step(12);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      return RTS();
    case 12:
      return closing_step(SkillBoss_OpenPose, 6);
    default:
      return m68k_call(SkillStrike_CloseStateTbl + (u16)D0);
  }
}

// The target strikes with a type-908 and a type-948 child: the body stays
// behind the sprites from the flash until the target's reaction is over.
#define TARGET_STRIKE(type, mapping, table)                    \
  do {                                                         \
    if (first_run()) STRIKE_SETUP(false);                      \
    setw(D0, state());                                         \
    switch ((u16)D0) {                                         \
      case 0:                                                  \
        return behind_cast_pose_step(SELF, 0xBB,               \
                                     RedLine_ShotScript);      \
      case 4:                                                  \
        return target_strike(SELF, (type), (mapping));         \
      case 8:                                                  \
        return target_strike_hand_over();                      \
      case 12:                                                 \
        return closing_step(SkillBoss_OpenPose, 6);              \
      default:                                                 \
        return m68k_call((table) + (u16)D0);                   \
    }                                                          \
  } while (0)

ORBT_ROUTINE(02B006, sub_2B006) {
  TARGET_STRIKE(ObjType_Cast908, SkillStrike_TargetAMapping, SkillStrike_TargetAStateTbl);
}

ORBT_ROUTINE(02B08E, sub_2B08E) {
  TARGET_STRIKE(ObjType_Cast948, SkillStrike_TargetBMapping, SkillStrike_TargetBStateTbl);
}
