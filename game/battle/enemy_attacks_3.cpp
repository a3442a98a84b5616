// The third group of enemy attack routines: the Dimension Worm, the Shadow
// Sabre, Scordivus, the Dark Marauder, the Abe Frog, the Sand Newt, the
// Stone Heads, the Whistle, the Loader, Warren 286, the Float Mine, the Arm
// Drone and the Tower. Beyond the common shape some guard an action by one
// of the enemy's statistics (when its value in force is above the value it
// was loaded with, the action word becomes 0 and the plain attack is shown
// instead), some take colours from small tables by enemy id, and Warren 286
// picks its own android target. Every object that takes a type takes the
// enemy as its parent: the routine writes it into each object before it
// allocates the next, the object end into the last.
#include "game/battle/enemy_attack_steps.h"

using namespace enemy_attack;

namespace {

// The routines' art offsets in the enemy's art area.
constexpr u16 kDimensWormArt = 0x0B20, kShadowSabrArt = 0x0C60, kScordivusArt = 0x0920,
              kDarkMaraudArt = 0x1A60, kStoneHeadsArt = 0x03E0, kWhistleArt = 0x0240,
              kLoaderArt = 0x01A0, kWarren286Art = 0x0460, kFloatMineArt = 0x0400,
              kTowerArt = 0x03C0;

// The enemy's statistics block.
inline u32 stats() { return rd32(A4 + Fighter_Stats) & 0xFFFFFF; }

// A guard of a word pair: true when the value in force is above the value
// as loaded, compared unsigned.
inline bool word_raised(u32 pair) {
  return rd16(stats() + pair + Pair_InForce) > rd16(stats() + pair + Pair_Equipped);
}

}  // namespace

// The Dimension Worm: its skills at the whole party with three objects
// from slots 52 and 53, the prepared object left free.
ORBT_ROUTINE(00F780, EnemyAttack_DimensWorm) {
  if (action() == 0) {
    here(0x2CC);
    ADD_OBJECT(BattleObj_Slot40, 0x2D0);
  } else if (action() == 0x0030) {
    set_target(Target_WholeSide);
    here(0x2D4);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0EE6, 0x0EA0, 0x0C60, 0x0C20});
    ATTACK_ART(0x5E, kDimensWormArt);
    FIRST_NEW_OBJECT(battle_obj_slot(52), 0x2E0);
    NEW_OBJECT(battle_obj_slot(52), 0x2DC);
    NEW_OBJECT(battle_obj_slot(53), 0x2D8);
  }
  return F_00D200();
}

// The Shadow Sabre's colours by enemy id: the three words of its table to
// colours 10-12 of line 2.
ORBT_ROUTINE(00F9E2, sub_F9E2) {
  setw(D3, 6);
  setw(D0, (u16)(rd16(A4 + Fighter_Id) - 0x46));
  setw(D0, (u16)(D0 * D3));
  A2 = (ShadowSabrColourTbl + sx16(D0)) & 0xFFFFFF;
  A3 = Palette_Line2 + 2 * 10;
  setw(D7, 2);
  do {
    wr16(A3, rd16(A2));
    A2 += 2;
    A3 += 2;
  } while (DBF(D7));
  return RTS();
}

// The Shadow Sabre: its plain attack and action 0x2C in colours by enemy
// id; action 0x2D guarded by defence, every action it does not name by
// attack.
ORBT_ROUTINE(00F820, EnemyAttack_ShadowSabr) {
  const u16 a = action();
  if (a == 0) goto plain;
  if (a == 0x002C) {
    set_target(Target_WholeSide);
    JSR(F_00F9E2, RA_SELF);  // colours 10-12 by enemy id
    ATTACK_ART(0x1D, kShadowSabrArt);
    here(0x29C);
    NEW_OBJECT(BattleObj_Slot40, 0x2A0);
    return F_00D200();
  }
  if (a == 0x002D) {
    if (word_raised(Stats_Defence)) goto fallback;
    set_target(Target_None);
    line2_colours(10, {0x0EEA, 0x0EC8, 0x0EA6, 0x0C00});
    ATTACK_ART(0x1E, kShadowSabrArt);
    FIRST_NEW_OBJECT(battle_obj_slot(52), 0x2A8);
    return F_00D200();
  }
  if (a == 0x002E) {
    line2_colours(10, {0x0EE6, 0x0EA2, 0x0C60, 0x0C22});
    ATTACK_ART(0x54, kShadowSabrArt);
    MOVE_OBJECT(battle_obj_slot(52), 0x2B4);
    return F_00D200();
  }
  if (a == 0x002F) {
    line2_colours(10, {0x0EE8, 0x0EA0, 0x0C60, 0x0C00});
    ATTACK_ART(0x61, kShadowSabrArt);
    MOVE_OBJECT(battle_obj_slot(52), 0x2C0);
    return F_00D200();
  }
  if (word_raised(Stats_Attack)) goto fallback;
  set_target(Target_None);
  line2_colours(10, {0x06CE, 0x02AE, 0x006E});
  ATTACK_ART(0x19, kShadowSabrArt);
  FIRST_NEW_OBJECT(battle_obj_slot(52), 0x2C4);
  return F_00D200();
fallback:
plain:
  set_action(0);
  JSR(F_00F9E2, RA_SELF);  // colours 10-12 by enemy id
  ATTACK_ART(0x1D, kShadowSabrArt);
  here(0x294);
  ADD_OBJECT(BattleObj_Slot40, 0x298);
  return F_00D200();
}

ORBT_ROUTINE(00FA0C, EnemyAttack_Scordivus) {
  if (action() == 0) {
    here(0x284);
  } else if (action() == 0x002B) {
    here(0x288);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0AAA, 0x0888});
    ATTACK_ART(0x15, kScordivusArt);
    here(0x28C);
  }
  return F_00D200();
}

// The Dark Marauder: its plain attack in colours by enemy id, without art;
// action 0x26 guarded by attack and 0x27 by agility, both at nobody from
// slot 52; its other skills at the whole party from slot 52.
ORBT_ROUTINE(00FA54, EnemyAttack_DarkMaraud) {
  const u16 a = action();
  if (a == 0) goto plain;
  if (a == 0x0026) {
    if (word_raised(Stats_Attack)) goto plain;
    set_target(Target_None);
    line2_colours(10, {0x06CE, 0x02AE, 0x006E});
    ATTACK_ART(0x19, kDarkMaraudArt);
    MOVE_OBJECT(battle_obj_slot(52), 0x260);
  } else if (a == 0x0027) {
    if (rd8(stats() + Stats_Agility + Triple_InForce) >
        rd8(stats() + Stats_Agility + Triple_Equipped))
      goto plain;
    set_target(Target_None);
    line2_colours(10, {0x0AE0, 0x06A0, 0x0480});
    ATTACK_ART(0x19, kDarkMaraudArt);
    MOVE_OBJECT(battle_obj_slot(52), 0x260);
  } else if (a == 0x0028) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0AE8, 0x08C4, 0x06A2, 0x0482});
    ATTACK_ART(0x1A, kDarkMaraudArt);
    MOVE_OBJECT(battle_obj_slot(52), 0x26C);
  } else if (a == 0x0029) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0EE0, 0x0EA0, 0x0C80, 0x0A60});
    ATTACK_ART(0x1B, kDarkMaraudArt);
    MOVE_OBJECT(battle_obj_slot(52), 0x27C);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0AE0, 0x06A0, 0x0480, 0x0260});
    ATTACK_ART(0x1C, kDarkMaraudArt);
    MOVE_OBJECT(battle_obj_slot(52), 0x280);
  }
  return F_00D200();
plain:
  set_action(0);
  copy_colours(id_window(DarkMaraudColourTbl, 0x40, 6), Palette_Line2 + 2 * 10, 3);
  here(0x258);
  ADD_OBJECT(BattleObj_Slot40, 0x25C);
  return F_00D200();
}

ORBT_ROUTINE(00FC72, EnemyAttack_AbeFrog) {
  if (action() == 0) {
    line2_colours(10, {0x0EEE, 0x086C, 0x000A, 0x0006});
    here(0x24C);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x08E8, 0x04A4, 0x0262});
    here(0x250);
  }
  return F_00D200();
}

// The Sand Newt colours its own palette line from colour 9.
ORBT_ROUTINE(00FCCA, EnemyAttack_SandNewt) {
  if (action() == 0) {
    copy_colours(id_window(SandNewtColourTbl, 0x38, 8), own_colour(9), 5);
    here(0x240);
  } else if (action() == 0x0024) {
    copy_colours(enemy_id() == 0x39 ? SandNewtSkillColours39 : SandNewtSkillColours,
                 own_colour(9), 3);
    here(0x244);
  } else {
    own_colours(9, {0x0006, 0x000E, 0x00CE});
    here(0x248);
  }
  return F_00D200();
}

ORBT_ROUTINE(00FDB6, EnemyAttack_StoneHeads) {
  if (action() == 0) {
    line2_colours(10, {0x086E, 0x042C, 0x0026, 0x0004});
    ATTACK_ART(0x16, kStoneHeadsArt);
    here(0x220);
    ADD_OBJECT(BattleObj_Slot40, 0x224);
  } else if (action() == 0x0021) {
    line2_colours(10, {0x06CE, 0x028E, 0x002C});
    ATTACK_ART(0x17, kStoneHeadsArt);
    here(0x228);
    ADD_OBJECT(BattleObj_Slot40, 0x22C);
  } else if (action() == 0x0022) {
    line2_colours(10, {0x0EC6, 0x0EA0, 0x0E60});
    ATTACK_ART(0x18, kStoneHeadsArt);
    here(0x230);
    ADD_OBJECT(BattleObj_Slot40, 0x22C);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0AAA, 0x0888, 0x0666});
    ATTACK_ART(0x15, kStoneHeadsArt);
    here(0x234);
    ADD_OBJECT(battle_obj_slot(52), 0x23C);
  }
  return F_00D200();
}

// The Whistle goes by its enemy id alone.
ORBT_ROUTINE(00FEEA, EnemyAttack_Whistle) {
  if (enemy_id() == 0x36) {
    line2_colours(10, {0x06CE, 0x026C});
    here(0x218);
  } else {
    line2_colours(10, {0x0AE6, 0x06A0});
    ATTACK_ART(0x12, kWhistleArt);
    here(0x21C);
  }
  return F_00D200();
}

ORBT_ROUTINE(00FF38, EnemyAttack_Loader) {
  if (action() == 0) {
    here(0x1FC);
    ADD_OBJECT(BattleObj_Slot40, 0x200);
  } else if (action() == 0x001F) {
    here(0x204);
    ADD_OBJECT(BattleObj_Slot40, 0x208);
  } else if (action() == 0x0004) {
    line2_colours(10, {0x06CE, 0x028E, 0x024C});
    ATTACK_ART(0x12, kLoaderArt);
    here(0x20C);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0EE6, 0x0EA0, 0x0E60});
    ATTACK_ART(0x15, kLoaderArt);
    here(0x210);
  }
  return F_00D200();
}

// Warren 286. Action 0x1C is its one single-target skill; action 0x1D,
// guarded by magic defence, puts one object at the place of every enemy
// present; every other skill is aimed at an android of the party who is
// not down (the first or the last of them, by one random bit). Without
// such an android, or with the magic defence raised, it shows its plain
// attack.
ORBT_ROUTINE(010010, EnemyAttack_Warren286) {
  if (action() == 0) goto plain;
  if (action() == 0x001C) {
    line2_colours(10, {0x06CE, 0x028E, 0x024C});
    ATTACK_ART(0x12, kWarren286Art);
    here(0x1D8);
    return F_00D200();
  }
  line2_colours(10, {0x0EE8, 0x0EA0, 0x0E60, 0x0EE8});
  if (action() == 0x001D) {
    if ((s16)rd16(stats() + Stats_MagicDefence + Pair_InForce) >
        (s16)rd16(stats() + Stats_MagicDefence + Pair_Equipped))
      goto plain;
    ATTACK_ART(0x13, kWarren286Art);
    set_target(Target_None);
    A2 = rd32(A1 + BattleObj_Link);
    A0 = fighter_slot(6);
    setw(D7, 3);
    do {
      if (rd16(A0 + Fighter_Class) != 0) {
        wr16(A1 + BattleObj_Type, 0x1DC);
        wr16(A1 + BattleObj_X, rd16(A0 + Fighter_X));
        wr32(A1 + BattleObj_Link, A2);
        wr32(A1 + BattleObj_Owner, A4);
        A1 = BattleObj_Slot40;
        JSR(LoadBattleObject, RA_SELF);
      }
      A0 += Fighter_Size;
    } while (DBF(D7));
    wr16(A1 + BattleObj_Type, 0x1E0);
    wr32(A1 + BattleObj_Link, A2);
    ADD_OBJECT(BattleObj_Slot40, 0x1E4);
    return F_00D200();
  }
  // At an android: the first one met to Battle_AndroidFirst, each further
  // one to Battle_AndroidLast; D1 counts them.
  ATTACK_ART(0x14, kWarren286Art);
  A0 = fighter_slot(1);
  setw(D1, 0);
  setw(D7, 4);
  do {
    if (rd16(A0 + Fighter_Class) != 0) {
      A3 = rd32(A0 + Fighter_Stats);
      if (rd16(A3 + Stats_Kind) == Kind_Android && !(rd8(A3 + Stats_Status) & Status_Down2)) {
        wr32((u16)D1 == 0 ? Battle_AndroidFirst : Battle_AndroidLast, A0);
        setw(D1, (u16)(D1 + 1));
      }
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  if ((u16)D1 == 0) goto plain;
  A0 = rd32(Battle_AndroidFirst);
  if ((u16)D1 != 1) {
    JSR(UpdateRNGSeed2, RA_SELF);
    if (D0 & 1) A0 = rd32(Battle_AndroidLast);
  }
  set_target(rd16(A0 + Fighter_Class));
  wr32(A1 + BattleObj_Link, A0);
  here(0x1E8);
  ADD_OBJECT(BattleObj_Slot40, 0x1EC);
  ADD_OBJECT(BattleObj_Slot40, 0x1F0);
  ADD_OBJECT(BattleObj_Slot40, 0x1F4);
  ADD_OBJECT(BattleObj_Slot40, 0x1F8);
  ADD_OBJECT(BattleObj_Slot40, 0x1E4);
  return F_00D200();
plain:
  set_action(0);
  copy_colours(enemy_id() == 0x2F ? Warren286ColourTbl : Warren286ColourTbl + 6,
               Palette_Line2 + 2 * 10, 3);
  ATTACK_ART(0x11, kWarren286Art);
  here(0x1D0);
  ADD_OBJECT(BattleObj_Slot40, 0x1D4);
  return F_00D200();
}

// The Float Mine has no plain attack: action 0 and every action it does
// not name pass without an object.
ORBT_ROUTINE(01024E, EnemyAttack_FloatMine) {
  if (action() == 0x0014) {
    set_target(Target_None);
    line2_colours(10, {0x06CE, 0x028E});
    here(0x198);
    ADD_OBJECT(BattleObj_Slot40, 0x1CC);
  } else if (action() == 0x0018) {
    line2_colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
    ATTACK_ART(0x10, kFloatMineArt);
    here(0x19C);
  } else if (action() == 0x0019) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
    ATTACK_ART(0x10, kFloatMineArt);
    here(0x1A0);
    for (u16 type = 0x1A4; type <= 0x1C4; type += 4) ADD_OBJECT(BattleObj_Slot40, type);
  } else if (action() == 0x001A) {
    line2_colours(10, {0x08EA, 0x04A6, 0x0082, 0x0060});
    ATTACK_ART(0x10, kFloatMineArt);
    here(0x1C8);
  } else {
    set_target(Target_None);
    set_action(0);
    return skip_end();
  }
  return F_00D200();
}

ORBT_ROUTINE(010422, EnemyAttack_ArmDrone) {
  if (action() == 0) {
    here(0x190);
  } else if (action() == 0x0017) {
    set_target(Target_None);
    set_action(0);
    return skip_end();
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x06CE, 0x004C, 0x048E});
    here(0x194);
  }
  return F_00D200();
}

// The Tower colours line 2 by enemy id on every turn.
ORBT_ROUTINE(01049E, EnemyAttack_Tower) {
  copy_colours(enemy_id() == 0x27 ? TowerColourTbl : TowerColourTbl + 6, Palette_Line2 + 2 * 10,
               3);
  if (action() == 0) {
    here(0x170);
  } else if (action() == 0x0014) {
    set_target(Target_None);
    ATTACK_ART(0x0E, kTowerArt);
    here(0x174);
    ADD_OBJECT(BattleObj_Slot40, 0x178);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0EC0, 0x0E80, 0x0C20});
    ATTACK_ART(0x0F, kTowerArt);
    here(0x17C);
    ADD_OBJECT(BattleObj_Slot40, 0x180);
    ADD_OBJECT(BattleObj_Slot40, 0x184);
    ADD_OBJECT(BattleObj_Slot40, 0x188);
    ADD_OBJECT(BattleObj_Slot40, 0x18C);
  }
  return F_00D200();
}
