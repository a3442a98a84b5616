// Burdoz: four rocks fall on the enemy group. The hidden controller builds
// the whole show in its first run (F_03A43A: eight pictures at the caster's
// side in pairs, the sounds that go with them and the four rocks); after its
// wait it changes the caster's pose and hands the effect over. A rock waits,
// falls 24 pixels a run, and where it lands plays its impact with sound 0xC2
// and makes the enemies within 64 pixels of it flinch. An item that calls
// F_03A43A (its action command not a skill's) gets other tiles and rocks of
// another type.
#include "game/battle_objects/ability_objects.h"
#include "game/battle_objects/enemy_flinch.h"

namespace {

constexpr u16 kFallStep = 24, kLandingY = 208, kGroundY = 216;
constexpr u16 kFlinchReach = 64;

// The action is not a skill (an item uses the show): Z clear.
inline void test_skill_command() { CMP8(rd8(Battle_ActionCommand), ActionCommand_Skill); }

inline void add_x(s16 by) { wr16(A1 + BattleObj_X, (u16)ADD16(rd16(A1 + BattleObj_X), (u16)by)); }

// A cast-side picture by `maker`, starting after `delay`, `dx` from the
// owner's X.
#define SIDE_PICTURE(maker, delay, dx)         \
  do {                                         \
    JSR(maker, RA_SELF);                       \
    wr16(A1 + BattleObj_Countdown, (delay));   \
    add_x(dx);                                 \
  } while (0)

// A rock waiting `delay` runs, above X `x`.
#define ROCK(delay, x)                         \
  do {                                         \
    JSR(F_03A558, RA_SELF);                    \
    wr16(A1 + BattleObj_Countdown, (delay));   \
    wr16(A1 + BattleObj_X, (x));               \
    wr16(A1 + BattleObj_Y, 104);               \
  } while (0)

}  // namespace

// ---- the controller (type 0x04F4) ----------------------------------------------------
ORBT_ROUTINE(03A32E, BattleObj_Burdoz) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    JSR(F_03A43A, RA_SELF);  // the whole show
  }
  OBJ_STEP(Burdoz_StepTbl);
  return RTS();
}

// Step 0: after the wait sound 0xCF, the caster's new pose (offset 14) and
// the effect; the next step waits 158.
ORBT_ROUTINE(03A35A, sub_3A35A) {
  if (!countdown_below_zero()) return RTS();
  wr8(Sound_Queue, 0xCF);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 158);
  setw(D0, 14);
  return F_03CD2C();
}

// The show: the pictures of the caster's side in pairs, 12 pixels left and
// right in turn, with sound 0xD0 at each pair; the four rocks.
ORBT_ROUTINE(03A43A, sub_3A43A) {
  SIDE_PICTURE(F_03A59A, 46, -12);
  setw(D0, 0xD02E);
  JSR(Battle_LoadSoundObj, RA_SELF);
  SIDE_PICTURE(F_03A59A, 54, 12);
  setw(D0, 0xD036);
  JSR(Battle_LoadSoundObj, RA_SELF);
  SIDE_PICTURE(F_03A59A, 70, -12);
  setw(D0, 0xD046);
  JSR(Battle_LoadSoundObj, RA_SELF);
  SIDE_PICTURE(F_03A59A, 78, 12);
  setw(D0, 0xD04E);
  JSR(Battle_LoadSoundObj, RA_SELF);
  SIDE_PICTURE(F_03A534, 46, -12);
  SIDE_PICTURE(F_03A534, 54, 12);
  SIDE_PICTURE(F_03A534, 70, -12);
  SIDE_PICTURE(F_03A534, 78, 12);
  ROCK(110, 200);
  ROCK(122, 392);
  ROCK(134, 264);
  ROCK(146, 328);
  return RTS();
}

// A cast-side picture in front of the planes. Out: A1 = it.
ORBT_ROUTINE(03A59A, sub_3A59A) {
  JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
  wr32(A1 + BattleObj_Script, 0x25DF64);
  wr16(A1 + BattleObj_Vram, 0xAA00);
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);
  test_skill_command();
  if (!m68k.Z) wr16(A1 + BattleObj_Vram, 0xAB00);
  return RTS();
}

// A cast-side picture. Out: A1 = it.
ORBT_ROUTINE(03A534, sub_3A534) {
  JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
  wr32(A1 + BattleObj_Script, MirrorA_EffectScript);
  wr16(A1 + BattleObj_Vram, 0xA1C0);
  test_skill_command();
  if (!m68k.Z) wr16(A1 + BattleObj_Vram, 0xA2C0);
  return RTS();
}

// A rock from slot 16 (an item's rock is of another type). Out: A1 = it.
ORBT_ROUTINE(03A558, sub_3A558) {
  A1 = BattleObj_Slot16;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  test_skill_command();
  if (m68k.Z) {
    wr16(A1 + BattleObj_Type, ObjType_BurdozRock);
    wr16(A1 + BattleObj_Vram, 0xA1C0);
    wr32(A1 + BattleObj_Script, Debris_Script);
  } else {
    wr16(A1 + BattleObj_Type, ObjType_ItemRock);
    wr16(A1 + BattleObj_Vram, 0xAF80);
    wr32(A1 + BattleObj_Script, 0x25ED70);
  }
  return RTS();
}

// ---- the rock (type 0x04F8) -----------------------------------------------------------
ORBT_ROUTINE(03A37A, BattleObj_BurdozChild) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  }
  OBJ_STEP(BurdozRock_StepTbl);
  return RTS();
}

// The delay byte (+ 0x1D) one down; on the run that finds it 0 the rock
// shows its first frame 24 pixels lower.
ORBT_ROUTINE(03A39E, sub_3A39E) {
  wr8(A4 + BattleObj_Countdown + 1, (u8)SUB8(rd8(A4 + BattleObj_Countdown + 1), 1));
  if (!m68k.C) return RTS();
  wr16(A4 + BattleObj_Y, (u16)ADD16(rd16(A4 + BattleObj_Y), kFallStep));
  NEXT_STEP();
  return Battle_AnimateSprite();
}

// The fall; at Y 208 or below the rock lands at 216: the impact's script
// from its start, sound 0xC2, and the enemy records (empty ones too) within
// 64 of its X take the hit reaction.
ORBT_ROUTINE(03A3B6, sub_3A3B6) {
  wr16(A4 + BattleObj_Y, (u16)ADD16(rd16(A4 + BattleObj_Y), kFallStep));
  CMP16(rd16(A4 + BattleObj_Y), kLandingY);
  if (cc_ge()) {
    NEXT_STEP();
    wr16(A4 + BattleObj_Y, kGroundY);
    wr8(A4 + BattleObj_FrameTimer, 0);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr16(A4 + BattleObj_Vram, 0x9B80);
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
    wr32(A4 + BattleObj_Script, AllPartyB_ShotScript);
    wr8(Sound_Queue, 0xC2);
    setw(D7, Battle_EnemySlotCount - 1);
    flinch_enemies_near(kFlinchReach);
  }
  return Battle_AnimateSprite();
}

// The impact plays once; the rock frees itself at its end.
ORBT_ROUTINE(03A42A, sub_3A42A) {
  JSR(Battle_AnimateSprite, RA_SELF);
  if (test_anim_ended()) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
