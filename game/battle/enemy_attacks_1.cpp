// The first enemy attack routines: the three Zuv variants, Rerur, King
// Rerur, Provadus, the Snow Mole and the Ilva Owl. Enemy_Attack calls one
// by the enemy id with A4 = the enemy and A1 = the prepared attack object
// (from slot 40, type 0, the target's fighter slot at + 0x38). Each turns
// the chosen action (+ 0x24) into the picture: the target word (the whole
// party, nobody, or left as chosen), colours 10-13 of palette line 2, an
// art cue to the enemy's art area plus the routine's own offset, and the
// object types that show the attack; some overwrite the action. Each ends
// with the object end (F_00D200: the enemy into the last object's + 0x3C,
// routine word 2 down) or, without an object, the skip end.
#include "game/battle/enemy_attack_steps.h"

using namespace enemy_attack;

namespace {

// The routines' art offsets in the enemy's art area.
constexpr u16 kZuvArt = 0x1000, kRerurArt = 0x0A60, kKingRerurArt = 0x2460, kSnowMoleArt = 0x03C0,
              kIlvaOwlArt = 0x0EA0;

}  // namespace

// Zuv's opening, shared by the three variants: at nobody, action 0x6B.
#define ZUV_OPENING()              \
  do {                             \
    set_target(Target_None);       \
    wr8(Battle_ZuvPhase, 1);       \
    set_action(0x006B);            \
    ATTACK_ART(0xE8, kZuvArt);     \
    here(0x0908);                  \
  } while (0)

// Zuv's third variant: a script of five turns (the opening; a blow at
// nobody; a turn that passes; action 0x53 at nobody; action 0x70 at the
// party slot of character 0, or slot 1), then every turn passes.
ORBT_ROUTINE(00D218, EnemyAttack_Zuv3) {
  switch (rd8(Battle_ZuvPhase)) {
    case 0:
      ZUV_OPENING();
      return F_00D200();
    case 1:
      set_action(0);
      set_target(Target_None);
      wr8(Battle_ZuvPhase, 2);
      here(0x090C);
      return F_00D200();
    case 2:
      wr8(Battle_ZuvPhase, 3);
      set_target(Target_None);
      set_action(0);
      return skip_end();
    case 3:
      set_target(Target_None);
      wr8(Battle_ZuvPhase, 4);
      set_action(0x0053);
      ATTACK_ART(0xE9, kZuvArt);
      here(0x0910);
      return F_00D200();
    case 4: {
      line2_colours(10, {0x000A, 0x0004});
      line2_colours(13, {0x0000});
      ATTACK_ART(0xEA, kZuvArt);
      wr8(Battle_ZuvPhase, 5);
      set_action(0x0070);
      A0 = fighter_slot(1);
      setw(D0, 4);
      do {
        CMP16(rd16(A0 + Fighter_Id), 1);
        if (m68k.Z) goto found;
        A0 += Fighter_Size;
      } while (DBF(D0));
      A0 = fighter_slot(1);
    found:
      set_target(rd16(A0 + Fighter_Class));
      wr32(A1 + BattleObj_Link, A0);
      here(0x0914);
      return F_00D200();
    }
    default:
      set_target(Target_None);
      set_action(0);
      return skip_end();
  }
}

// Zuv: the opening, then action 0x53 at nobody, then action 0x54 at the
// chosen member on every later turn.
ORBT_ROUTINE(00D334, EnemyAttack_Zuv) {
  switch (rd8(Battle_ZuvPhase)) {
    case 0:
      ZUV_OPENING();
      break;
    case 1:
      set_target(Target_None);
      wr8(Battle_ZuvPhase, 2);
      set_action(0x0053);
      ATTACK_ART(0xE9, kZuvArt);
      here(0x0918);
      break;
    default:
      line2_colours(10, {0x000A, 0x0004});
      line2_colours(13, {0x0000});
      ATTACK_ART(0xEA, kZuvArt);
      set_action(0x0054);
      here(0x0924);
      break;
  }
  return F_00D200();
}

// Zuv's second variant: the opening, then the chosen action decides.
ORBT_ROUTINE(00D3C2, EnemyAttack_Zuv2) {
  if (rd8(Battle_ZuvPhase) == 0) {
    ZUV_OPENING();
  } else if (action() == 0) {
    line2_colours(10, {0x0000, 0x0004, 0x0008, 0x000E});
    ATTACK_ART(0xEB, kZuvArt);
    here(0x0920);
  } else if (action() == 0x006C) {
    line2_colours(10, {0x000A, 0x0004});
    line2_colours(13, {0x0000});
    ATTACK_ART(0xEA, kZuvArt);
    here(0x091C);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0EEE, 0x00EE, 0x00AA, 0x0066});
    if (action() == 0x004D) {
      ATTACK_ART(0xEC, kZuvArt);
      here(0x0928);
    } else {
      ATTACK_ART(0xED, kZuvArt);
      here(0x0930);
    }
  }
  return F_00D200();
}

ORBT_ROUTINE(00D4B0, EnemyAttack_Rerur) {
  if (action() == 0) {
    here(0x08F4);
  } else if (action() == 0x006D) {
    ATTACK_ART(0xE6, kRerurArt);
    here(0x08F8);
  } else {
    ATTACK_ART(0xE6, kRerurArt);
    here(0x08FC);
  }
  return F_00D200();
}

// King Rerur: its plain attack with art and colours; every skill at the
// whole party without new art.
ORBT_ROUTINE(00D4E6, EnemyAttack_KingRerur) {
  if (action() == 0) {
    line2_colours(10, {0x0AAA, 0x0888, 0x0666});
    ATTACK_ART(0xE7, kKingRerurArt);
    here(0x0900);
  } else {
    set_target(Target_WholeSide);
    here(0x0904);
  }
  return F_00D200();
}

// Provadus: the same attack whatever the action.
ORBT_ROUTINE(00D526, EnemyAttack_Provadus) {
  line2_colours(10, {0x0EE0, 0x0CA0, 0x0A80});
  here(0x08E4);
  return F_00D200();
}

// The Snow Mole: every object from slot 56 on, after the other attacks'.
ORBT_ROUTINE(00D540, EnemyAttack_SnowMole) {
  if (action() == 0) {
    ATTACK_ART(0xE5, kSnowMoleArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x08D8);
  } else if (action() == 0x002B) {
    ATTACK_ART(0xE4, kSnowMoleArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x08D4);
  } else {
    ATTACK_ART(0xE5, kSnowMoleArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x08E0);
  }
  return F_00D200();
}

// The Ilva Owl: the plain attack in the prepared object without art; action
// 0x23 at the whole party with cue 0x15; the others with its own art.
ORBT_ROUTINE(00D5C6, EnemyAttack_IlvaOwl) {
  if (action() == 0) {
    here(0x08C0);
  } else if (action() == 0x0023) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0AAA, 0x0888, 0x0666});
    ATTACK_ART(0x15, kIlvaOwlArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x08C4);
  } else {
    ATTACK_ART(0xE3, kIlvaOwlArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x08CC);
  }
  return F_00D200();
}
