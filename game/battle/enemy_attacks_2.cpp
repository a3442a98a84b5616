// The second group of enemy attack routines: De Vars, Gy-Ladiuv, Vuza,
// the Chaos Sorcerer, Zombie, Haunt, Acacia, Spevard, the technique users,
// Centaur, Hew Givda, Izdavos, Twin Arms, Piercer, Ripper, Sand Worm, Toad
// Stool, Mini Worm and Flatter Plant. Each turns the chosen action into
// target, colours, art and objects; all end with the object end. Objects
// start from slots 40-56 (the slot fixes their run and drawing order), and
// Sand Worm and Flatter Plant show some attacks with a pair of objects.
#include "game/battle/enemy_attack_steps.h"

using namespace enemy_attack;

namespace {

// The routines' art offsets in the enemy's art area.
constexpr u16 kGyLadiuvArt = 0x5E0, kVuzaArt = 0x300, kChaosSorcrArt = 0xAA0, kZombieArt = 0x200,
              kHauntArt = 0x040, kAcaciaArt = 0x1C0, kTechUserArt = 0x460, kCentaurArt = 0x540,
              kHewGivdaArt = 0x340, kIzdavosArt = 0x340, kTwinArmsArt = 0x000, kPiercerArt = 0x300,
              kRipperArt = 0x9A0, kSandWormArt = 0x5A0, kMiniWormArt = 0x360,
              kFlattrPlntArt = 0x400;

}  // namespace

ORBT_ROUTINE(00E2A0, EnemyAttack_DeVars) {
  if (action() == 0) {
    here(0x078C);
  } else {
    set_target(Target_WholeSide);
    here(0x0790);
  }
  return F_00D200();
}

ORBT_ROUTINE(00E2BE, EnemyAttack_GyLadiuv) {
  if (action() == 0) {
    line2_colours(10, {0x0CAA, 0x0A88});
    here(0x077C);
  } else if (action() == 0x0021) {
    line2_colours(10, {0x06CE, 0x006E, 0x002C});
    ATTACK_ART(0x43, kGyLadiuvArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x0780);
  } else if (action() == 0x0022) {
    line2_colours(10, {0x0AE8, 0x06C4});
    ATTACK_ART(0x44, kGyLadiuvArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x0784);
  } else {
    line2_colours(8, {0x0EC8, 0x0E82});
    ATTACK_ART(0x45, kGyLadiuvArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x0788);
  }
  return F_00D200();
}

// Vuza's first three cases are the technique users' pictures of actions
// 0x44, 0x40 and 0x47 with Vuza's own types; the cases whose object starts
// at slot 52 are aimed at nobody and give it no target link; the plain
// attack falls into the last case and hits the whole party.
ORBT_ROUTINE(00E394, EnemyAttack_Vuza) {
  switch (action()) {
    case 0x0044:
      line2_colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
      ATTACK_ART(0x50, kVuzaArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x0740);
      break;
    case 0x0040:
      line2_colours(10, {0x0EE6, 0x0EA2, 0x0C60, 0x0C22});
      ATTACK_ART(0x53, kVuzaArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x0744);
      break;
    case 0x0047:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0CCC, 0x0AAA, 0x0888, 0x0666});
      ATTACK_ART(0x59, kVuzaArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x0748);
      break;
    case 0x002F:
      line2_colours(10, {0x0EE8, 0x0EA0, 0x0E60, 0x0C00});
      ATTACK_ART(0x61, kVuzaArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x074C);
      break;
    case 0x002A:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0AE0, 0x06A0, 0x0480, 0x0260});
      ATTACK_ART(0x66, kVuzaArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x0754);
      break;
    case 0x0027:
      set_target(Target_None);
      line2_colours(10, {0x0AE0, 0x06A0, 0x0480});
      ATTACK_ART(0x19, kVuzaArt);
      FIRST_NEW_OBJECT(BattleObj_Slot52, 0x0764);
      break;
    case 0x0026:
      set_target(Target_None);
      line2_colours(10, {0x06CE, 0x02AE, 0x006E});
      ATTACK_ART(0x19, kVuzaArt);
      FIRST_NEW_OBJECT(BattleObj_Slot52, 0x075C);
      break;
    case 0x0057:
      set_target(Target_WholeSide);
      line2_colours(10, {0x06CE, 0x02AE, 0x006E, 0x004C});
      ATTACK_ART(0x1A, kVuzaArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x0768);
      break;
    case 0x0028:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0AE8, 0x08C4, 0x06A2, 0x0482});
      ATTACK_ART(0x1A, kVuzaArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x0768);
      break;
    case 0x0029:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0EE0, 0x0EA0, 0x0C80, 0x0A60});
      ATTACK_ART(0x65, kVuzaArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x076C);
      break;
    case 0x002D:
      set_target(Target_None);
      line2_colours(10, {0x0EEA, 0x0EC8, 0x0EA6, 0x0C00});
      ATTACK_ART(0x1E, kVuzaArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x0770);
      break;
    case 0x0049:
      set_target(Target_None);
      line2_colours(10, {0x0EE8, 0x0EA0, 0x0E60, 0x0C40});
      ATTACK_ART(0x67, kVuzaArt);
      FIRST_NEW_OBJECT(BattleObj_Slot52, 0x0774);
      break;
    default:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0EC6, 0x0E80, 0x0E60, 0x0C00});
      ATTACK_ART(0x42, kVuzaArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x0778);
      break;
  }
  return F_00D200();
}

ORBT_ROUTINE(00E762, EnemyAttack_ChaosSorcr) {
  switch (action()) {
    case 0x0000:
      line2_colours(10, {0x0EE6, 0x0EA2, 0x0C60, 0x0C22});
      ATTACK_ART(0x3C, kChaosSorcrArt);
      here(0x0718);
      break;
    case 0x0051:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0AAA, 0x0666, 0x0444, 0x0222});
      ATTACK_ART(0x3D, kChaosSorcrArt);
      MOVE_OBJECT(BattleObj_Slot48, 0x071C);
      break;
    case 0x004D:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0246, 0x0468, 0x068A, 0x0024});
      ATTACK_ART(0x3E, kChaosSorcrArt);
      MOVE_OBJECT(BattleObj_Slot48, 0x0720);
      break;
    case 0x004B:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0AAA, 0x0666, 0x0444, 0x0222});
      ATTACK_ART(0x34, kChaosSorcrArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x0724);
      break;
    case 0x005A:
      line2_colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
      ATTACK_ART(0x3F, kChaosSorcrArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x0728);
      break;
    case 0x004E:
      line2_colours(10, {0x0A20, 0x0E60, 0x0EA0, 0x0200});
      ATTACK_ART(0xA5, kChaosSorcrArt);
      MOVE_OBJECT(BattleObj_Slot52, 0x072C);
      break;
    case 0x004F:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0AAA, 0x0888, 0x0666, 0x0444});
      ATTACK_ART(0x40, kChaosSorcrArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x0730);
      break;
    case 0x0055:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0EC6, 0x0E80, 0x0E60, 0x0C00});
      ATTACK_ART(0x8A, kChaosSorcrArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x0734);
      break;
    default:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0EC6, 0x0E80, 0x0E60, 0x0C00});
      ATTACK_ART(0x41, kChaosSorcrArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x073C);
      break;
  }
  return F_00D200();
}

ORBT_ROUTINE(00EA18, EnemyAttack_Zombie) {
  if (action() == 0) {
    line2_colours(10, {0x06A8, 0x0486, 0x0264});
    ATTACK_ART(0x3A, kZombieArt);
    here(0x0710);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0C8A, 0x0A68, 0x0846});
    ATTACK_ART(0x3B, kZombieArt);
    here(0x0714);
  }
  return F_00D200();
}

// The plain attack's object is of the technique users' bank, the others of
// the bosses' bank.
ORBT_ROUTINE(00EA7E, EnemyAttack_Haunt) {
  switch (action()) {
    case 0x0000:
      line2_colours(10, {0x0EE8, 0x0EA0, 0x0E60, 0x0C00});
      ATTACK_ART(0x35, kHauntArt);
      MOVE_OBJECT(BattleObj_Slot44, 0x03FC);
      break;
    case 0x004C:
      line2_colours(10, {0x0CE8, 0x08A4});
      ATTACK_ART(0x36, kHauntArt);
      MOVE_OBJECT(BattleObj_Slot44, 0x0700);
      break;
    case 0x004D:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0246, 0x0468});
      line2_colours(13, {0x0024});
      ATTACK_ART(0x37, kHauntArt);
      MOVE_OBJECT(BattleObj_Slot48, 0x0704);
      break;
    case 0x004E:
      line2_colours(10, {0x0A20, 0x0E60});
      line2_colours(13, {0x0200});
      ATTACK_ART(0x38, kHauntArt);
      MOVE_OBJECT(BattleObj_Slot44, 0x0708);
      break;
    default:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0AAA, 0x0888, 0x0666, 0x0444});
      ATTACK_ART(0x39, kHauntArt);
      MOVE_OBJECT(BattleObj_Slot48, 0x070C);
      break;
  }
  return F_00D200();
}

ORBT_ROUTINE(00EBDE, EnemyAttack_Acacia) {
  if (action() == 0) {
    line2_colours(10, {0x0CE8, 0x08C4});
    ATTACK_ART(0x32, kAcaciaArt);
    MOVE_OBJECT(BattleObj_Slot44, 0x03E8);
  } else if (action() == 0x004A) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0EE6, 0x0EA0, 0x0C40, 0x0000});
    ATTACK_ART(0x33, kAcaciaArt);
    MOVE_OBJECT(BattleObj_Slot48, 0x03EC);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0AAA, 0x0666, 0x0444, 0x0222});
    ATTACK_ART(0x34, kAcaciaArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x03F0);
  }
  return F_00D200();
}

// The same attack whatever the action, without art.
ORBT_ROUTINE(00ECB6, EnemyAttack_Spevard) {
  line2_colours(10, {0x0CEA, 0x0AC6});
  MOVE_OBJECT(BattleObj_Slot44, 0x03E4);
  return F_00D200();
}

// The enemies that use techniques: the action word (the skill the objects
// apply) alone picks the picture, every object from slot 56 on. Actions it
// does not name, the plain attack among them, are aimed at nobody with cue
// 0x67 and told apart by blue or purple colours and two types.
ORBT_ROUTINE(00ECDE, EnemyAttack_TechUser) {
  switch (action()) {
    case 0x0044:
      line2_colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
      ATTACK_ART(0x50, kTechUserArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x03B0);
      break;
    case 0x0035:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0CCC, 0x0AAA, 0x0888, 0x0666});
      ATTACK_ART(0x5A, kTechUserArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x03DC);
      break;
    case 0x0048:
      line2_colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
      ATTACK_ART(0x50, kTechUserArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x03B8);
      break;
    case 0x0040:
      line2_colours(10, {0x0EE6, 0x0EA2, 0x0C60, 0x0C22});
      ATTACK_ART(0x53, kTechUserArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x03C0);
      break;
    case 0x002E:
      line2_colours(10, {0x0EE6, 0x0EA2, 0x0C60, 0x0C22});
      ATTACK_ART(0x54, kTechUserArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x03C4);
      break;
    case 0x0047:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0CCC, 0x0AAA, 0x0888, 0x0666});
      ATTACK_ART(0x59, kTechUserArt);
      MOVE_OBJECT(BattleObj_Slot56, 0x03D0);
      break;
    default:
      set_target(Target_None);
      ATTACK_ART(0x67, kTechUserArt);
      if (action() == 0x003E) {
        line2_colours(10, {0x0EE8, 0x0EA0, 0x0E60, 0x0C40});
        MOVE_OBJECT(BattleObj_Slot56, 0x03D4);
      } else if (action() == 0x0045) {
        line2_colours(10, {0x0E8C, 0x0C6A, 0x0A48, 0x0826});
        MOVE_OBJECT(BattleObj_Slot56, 0x03D4);
      } else if (action() == 0x0049) {
        line2_colours(10, {0x0EE8, 0x0EA0, 0x0E60, 0x0C40});
        MOVE_OBJECT(BattleObj_Slot56, 0x03D8);
      } else {
        line2_colours(10, {0x0E8C, 0x0C6A, 0x0A48, 0x0826});
        MOVE_OBJECT(BattleObj_Slot56, 0x03D8);
      }
      break;
  }
  return F_00D200();
}

ORBT_ROUTINE(00EFB2, EnemyAttack_Centaur) {
  if (action() == 0) {
    line2_colours(10, {0x0CE8, 0x08A4, 0x0460});
    ATTACK_ART(0xDC, kCentaurArt);
    MOVE_OBJECT(BattleObj_Slot44, 0x039C);
  } else if (action() == 0x0042) {
    line2_colours(10, {0x0EE8, 0x0CA4, 0x0860});
    ATTACK_ART(0xDD, kCentaurArt);
    MOVE_OBJECT(BattleObj_Slot44, 0x03A4);
  } else {
    set_target(Target_WholeSide);
    line2_colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
    ATTACK_ART(0xDE, kCentaurArt);
    MOVE_OBJECT(BattleObj_Slot44, 0x03A8);
  }
  return F_00D200();
}

// Its art is loaded before the action decides, so every turn loads it.
ORBT_ROUTINE(00F088, EnemyAttack_HewGivda) {
  ATTACK_ART(0x30, kHewGivdaArt);
  if (action() == 0x003F) {
    line2_colours(10, {0x0EEE, 0x0EC6, 0x0E80});
    MOVE_OBJECT(BattleObj_Slot44, 0x0384);
  } else if (action() == 0x0040) {
    line2_colours(10, {0x0EEE, 0x0EC6, 0x0EA0, 0x0E80});
    MOVE_OBJECT(BattleObj_Slot44, 0x0388);
  } else {
    line2_colours(10, {0x0EEE, 0x0EC6, 0x0EA0, 0x0E80});
    MOVE_OBJECT(BattleObj_Slot44, 0x0390);
  }
  return F_00D200();
}

// Its art is loaded before the action decides, so every turn loads it.
ORBT_ROUTINE(00F120, EnemyAttack_Izdavos) {
  ATTACK_ART(0x2F, kIzdavosArt);
  if (action() == 0) {
    here(0x037C);
  } else {
    line2_colours(10, {0x0EEE, 0x0EC6, 0x0E80});
    MOVE_OBJECT(BattleObj_Slot44, 0x0380);
  }
  return F_00D200();
}

// Its art goes to the enemy's art area itself; the plain attack takes the
// last case, aimed at nobody.
ORBT_ROUTINE(00F16A, EnemyAttack_TwinArms) {
  if (action() == 0x003C) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x0CAC, 0x0A6A, 0x0848});
    ATTACK_ART(0x2B, kTwinArmsArt);
    here(0x0364);
  } else if (action() == 0x003D) {
    line2_colours(10, {0x0CAC, 0x0A6A, 0x0848});
    ATTACK_ART(0x2C, kTwinArmsArt);
    MOVE_OBJECT(BattleObj_Slot44, 0x036C);
  } else if (action() == 0x002F) {
    line2_colours(10, {0x0EE8, 0x0EA0, 0x0E60, 0x0C00});
    ATTACK_ART(0x2D, kTwinArmsArt);
    MOVE_OBJECT(BattleObj_Slot44, 0x0374);
  } else {
    set_target(Target_None);
    line2_colours(10, {0x0EE8, 0x0EA0, 0x0E60, 0x0C40});
    ATTACK_ART(0x2E, kTwinArmsArt);
    MOVE_OBJECT(BattleObj_Slot48, 0x0378);
  }
  return F_00D200();
}

// The plain attack colours the enemy's own palette line; any action it does
// not name becomes the plain attack at nobody.
ORBT_ROUTINE(00F26C, EnemyAttack_Piercer) {
  if (action() == 0) {
    A0 = own_colour(0);
    own_colours(10, {0x0CCA, 0x0AA8});
    ATTACK_ART(0x29, kPiercerArt);
    here(0x0358);
  } else if (action() == 0x0033) {
    line2_colours(10, {0x0CAC, 0x0A6A, 0x0848});
    ATTACK_ART(0x2A, kPiercerArt);
    MOVE_OBJECT(BattleObj_Slot44, 0x035C);
  } else {
    set_target(Target_None);
    set_action(0);
    here(0x0354);
  }
  return F_00D200();
}

// Any action it does not name becomes the plain attack at nobody.
ORBT_ROUTINE(00F336, EnemyAttack_Ripper) {
  if (action() == 0) {
    line2_colours(10, {0x0CCA, 0x0AA8});
    ATTACK_ART(0x27, kRipperArt);
    MOVE_OBJECT(BattleObj_Slot48, 0x0348);
  } else if (action() == 0x0021) {
    line2_colours(10, {0x06CE, 0x028E, 0x002C});
    ATTACK_ART(0x28, kRipperArt);
    MOVE_OBJECT(BattleObj_Slot44, 0x034C);
  } else {
    set_target(Target_None);
    set_action(0);
    here(0x0354);
  }
  return F_00D200();
}

// The plain attack: colours by enemy id, no art, and a pair of objects,
// the second in the first free slot after the prepared one.
ORBT_ROUTINE(00F408, EnemyAttack_SandWorm) {
  if (action() == 0) {
    const u16 id = rd16(A4 + Fighter_Id);
    if (id == 0x0088)
      line2_colours(10, {0x0A8E, 0x064A, 0x0426});
    else if (id == 0x0051)
      line2_colours(10, {0x04AE, 0x006A, 0x0026});
    else if ((s16)id < 0x0051)
      line2_colours(10, {0x0A8E, 0x064A, 0x0426});
    else
      line2_colours(10, {0x08A6, 0x0462, 0x0240});
    here(0x0320);
    ADD_OBJECT(BattleObj_Slot40, 0x0324);
  } else if (action() == 0x0037) {
    line2_colours(10, {0x0ACC, 0x08AA, 0x0688, 0x0466});
    ATTACK_ART(0x24, kSandWormArt);
    MOVE_OBJECT(BattleObj_Slot48, 0x0328);
  } else if (action() == 0x0038) {
    set_target(Target_WholeSide);
    ATTACK_ART(0x25, kSandWormArt);
    here(0x0330);
  } else {
    line2_colours(10, {0x0ECA, 0x0EA8, 0x0E86, 0x0E64});
    ATTACK_ART(0x26, kSandWormArt);
    MOVE_OBJECT(BattleObj_Slot48, 0x0338);
  }
  return F_00D200();
}

// The plain attack's two colours from the table: the first entry for enemy
// id 0x4E, the second for every other.
ORBT_ROUTINE(00F53C, EnemyAttack_ToadStool) {
  if (action() == 0) {
    A0 = ToadStoolColourTbl;
    if (rd16(A4 + Fighter_Id) != 0x004E) A0 += 4;
    line2_colours(10, {rd16(A0), rd16(A0 + 2)});
    here(0x0318);
  } else {
    line2_colours(12, {0x0C00, 0x0000});
    here(0x031C);
  }
  return F_00D200();
}

// Every action becomes the plain attack at nobody with its own art.
ORBT_ROUTINE(00F582, EnemyAttack_MiniWorm) {
  if (action() == 0) {
    here(0x030C);
  } else {
    set_target(Target_None);
    set_action(0);
    ATTACK_ART(0x31, kMiniWormArt);
    here(0x0398);
  }
  return F_00D200();
}

// Every action but the plain attack is a pair whose companion is type
// 0x02F0: from slot 40 on when the main object is the prepared one, from
// slot 52 on when it moved to slot 48.
ORBT_ROUTINE(00F5B0, EnemyAttack_FlattrPlnt) {
  switch (action()) {
    case 0x0000:
      here(0x02E8);
      break;
    case 0x0033:
      line2_colours(10, {0x0CAC, 0x0A6A, 0x0848});
      ATTACK_ART(0x1F, kFlattrPlntArt);
      here(0x02EC);
      ADD_OBJECT(BattleObj_Slot40, 0x02F0);
      break;
    case 0x0034:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0CAC, 0x0A6A, 0x0848});
      ATTACK_ART(0x20, kFlattrPlntArt);
      here(0x02F4);
      ADD_OBJECT(BattleObj_Slot40, 0x02F0);
      break;
    case 0x002A:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0AE0, 0x06A0, 0x0260});
      ATTACK_ART(0x21, kFlattrPlntArt);
      MOVE_OBJECT(BattleObj_Slot48, 0x02F8);
      ADD_OBJECT(BattleObj_Slot52, 0x02F0);
      break;
    case 0x002E:
      line2_colours(10, {0x0EE6, 0x0EA2, 0x0C60, 0x0C22});
      ATTACK_ART(0x22, kFlattrPlntArt);
      MOVE_OBJECT(BattleObj_Slot48, 0x02FC);
      ADD_OBJECT(BattleObj_Slot52, 0x02F0);
      break;
    default:
      set_target(Target_WholeSide);
      line2_colours(10, {0x0CCC, 0x0AAA, 0x0888, 0x0666});
      ATTACK_ART(0x23, kFlattrPlntArt);
      MOVE_OBJECT(BattleObj_Slot48, 0x0304);
      ADD_OBJECT(BattleObj_Slot52, 0x02F0);
      break;
  }
  return F_00D200();
}
