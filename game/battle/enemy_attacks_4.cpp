// The fourth group of enemy attack routines: the Meta Slug, the Blob, the
// Crawler, Vade Zurido, the Worker Pod, Rorazizura, Bal Duel, Devovev, the
// Slave, Vaviduv, Rozudirar, Zovran Bult, the Forced Fly, Hedex, the
// Monster Fly, the Gunner, Sensor and Protect Bits, the Neowhistle, the
// Seeker, the Sweeper and Vazafrud. Most attacks here are several live
// objects side by side, each with the target link and a parent; some
// colour the enemy's own palette line (a few by enemy id); the Meta Slug
// and the Blob decode one piece of art straight into VRAM; three hold the
// enemy's sprite still until the attack's objects let it go; and a few
// enter a sister routine's code for some actions.
#include "game/battle/enemy_attack_steps.h"

using namespace enemy_attack;

namespace {

// The routines' art offsets in the enemy's art area.
constexpr u16 kVadeZuridoArt = 0x0660, kWorkerPodArt = 0x0740, kRorazizuraArt = 0x0AE0,
              kNoOffset = 0;

// The enemy's sprite keeps its picture: the hold bit of its first enemy
// sprite slot.
inline void hold_sprite() {
  const u32 flags = (rd32(A4 + Fighter_FirstSprite) + AnimSlot_Flags) & 0xFFFFFF;
  wr8(flags, rd8(flags) | 1u << AnimSlotFlag_Hold);
}

}  // namespace

// The slugs' art decoded straight into VRAM, not queued.
#define SLUG_ART_NOW()                           \
  do {                                           \
    setw(D0, EnemyAttack_SlugArtVram);           \
    JSR(LoadVRAMAddress, RA_SELF);               \
    A0 = EnemyAttack_SlugArt;                    \
    JSR(NemDecomp, RA_SELF);                     \
  } while (0)

// A further object from slot 40 on with the link of the one at A1, which
// takes `parent` as its parent.
#define ADD_OBJECT_FOR(parent, type)             \
  do {                                           \
    A2 = rd32(A1 + BattleObj_Link);              \
    wr32(A1 + BattleObj_Owner, (parent));        \
    A1 = BattleObj_Slot40;                       \
    JSR(LoadBattleObject, RA_SELF);              \
    wr16(A1 + BattleObj_Type, (type));           \
    wr32(A1 + BattleObj_Link, A2);               \
  } while (0)

namespace {

// Rorazizura's combined attack, which the Worker Pod enters too: its
// objects carry out the actions of the enemies in fighter slots 6 (or 8
// when 6 is empty) and 7, whoever acts.
u32 combined_attack(ORBT_CALLER) {
  A3 = fighter_slot(6);
  if (rd16(A3 + Fighter_Class) == 0) A3 = fighter_slot(8);
  A0 = fighter_slot(7);
  here(0xFC);
  set_target(Target_None);
  ADD_OBJECT_FOR(A3, 0x114);
  ADD_OBJECT_FOR(A0, 0x110);
  ADD_OBJECT_FOR(A0, 0x10C);
  ADD_OBJECT_FOR(A0, 0x100);
  wr32(A1 + BattleObj_Owner, A3);
  wr16(A4 + Fighter_Routine, (u16)(rd16(A4 + Fighter_Routine) - 2));
  return RTS();
}

}  // namespace

// The Meta Slug: own colours 9-11 by enemy id (id 0x89 replaces 9 and 10).
ORBT_ROUTINE(0105EC, EnemyAttack_MetaSlug) {
  copy_colours(id_window(MetaSlugPaletteTbl, 0x24, 4), own_colour(9), 3);
  if (enemy_id() == 0x89) own_colours(9, {0x04E4, 0x0282});
  if (action() == 0) {
    here(0x148);
  } else if (action() == 0x0013) {
    set_target(Target_WholeSide);
    here(0x14C);
    ADD_OBJECT(BattleObj_Slot40, 0x150);
    ADD_OBJECT(BattleObj_Slot40, 0x154);
    ADD_OBJECT(BattleObj_Slot40, 0x158);
    ADD_OBJECT(BattleObj_Slot40, 0x15C);
  } else {
    SLUG_ART_NOW();
    here(0x160);
    set_target(Target_None);
    ADD_OBJECT(BattleObj_Slot40, 0x164);
    ADD_OBJECT(BattleObj_Slot40, 0x168);
    ADD_OBJECT(BattleObj_Slot40, 0x16C);
  }
  return F_00D200();
}

ORBT_ROUTINE(01075C, EnemyAttack_Blob) {
  if (action() == 0) {
    copy_colours(id_window(BlobPaletteTbl, 0x21, 4), own_colour(9), 4);
    here(0x13C);
  } else {
    SLUG_ART_NOW();
    here(0x140);
    set_target(Target_None);
    ADD_OBJECT(BattleObj_Slot40, 0x144);
  }
  return F_00D200();
}

ORBT_ROUTINE(0107E4, EnemyAttack_Crawler) {
  if (action() == 0) {
    copy_colours(id_window(CrawlerPaletteTbl, 0x1E, 6), own_colour(9), 4);
    here(0x130);
    ADD_OBJECT(BattleObj_Slot40, 0x12C);
  } else if (action() == 0x0010) {
    here(0x134);
  } else {
    here(0x138);
  }
  return F_00D200();
}

// Vade Zurido: action 0x0E is one object from slot 56, after every object
// of slots 40-55.
ORBT_ROUTINE(010868, EnemyAttack_VadeZurido) {
  if (action() == 0) {
    ATTACK_ART(0x0C, kVadeZuridoArt);
    here(0x11C);
    ADD_OBJECT(BattleObj_Slot40, 0x118);
  } else if (action() == 0x000E) {
    set_target(Target_WholeSide);
    line2_colours(10, {0x06CE, 0x028E, 0x024C, 0x0008});
    ATTACK_ART(0xC8, kVadeZuridoArt);
    MOVE_OBJECT(BattleObj_Slot56, 0x80C);
  } else {
    ATTACK_ART(0x0D, kVadeZuridoArt);
    here(0x128);
    ADD_OBJECT(BattleObj_Slot40, 0x124);
    ADD_OBJECT(BattleObj_Slot40, 0x120);
  }
  return F_00D200();
}

// The Worker Pod: its own plain attack; every other action is Rorazizura's
// combined attack.
ORBT_ROUTINE(01092A, EnemyAttack_WorkerPod) {
  if (action() != 0) return combined_attack(SELF);
  ATTACK_ART(0x0B, kWorkerPodArt);
  here(0x108);
  ADD_OBJECT(BattleObj_Slot40, 0x104);
  return F_00D200();
}

ORBT_ROUTINE(010962, EnemyAttack_Rorazizura) {
  if (action() != 0) return combined_attack(SELF);
  ATTACK_ART(0x0A, kRorazizuraArt);
  here(0xF4);
  ADD_OBJECT(BattleObj_Slot40, 0xF8);
  return F_00D200();
}

// Bal Duel: action 0x0E at the whole party with a second, mirrored object
// without a target link.
ORBT_ROUTINE(010AB4, EnemyAttack_BalDuel) {
  if (action() == 0x000E) {
    set_target(Target_WholeSide);
    ATTACK_ART(0x09, kNoOffset);
    here(0xE8);
    NEW_OBJECT(BattleObj_Slot40, 0xE8);
    wr8(A1 + BattleObj_Flags, rd8(A1 + BattleObj_Flags) | 1u << BattleObjFlag_Flip);
  } else if (action() < 0x000E) {
    ATTACK_ART(0x07, kNoOffset);
    here(0xE0);
  } else {
    ATTACK_ART(0x08, kNoOffset);
    here(0xE4);
  }
  return F_00D200();
}

// Devovev never writes the target word: every object carries the member
// Enemy_Attack chose. Action 0x0B takes its last four types from the
// cartridge, word 3 first.
ORBT_ROUTINE(010B1A, EnemyAttack_Devovev) {
  line2_colours(10, {0x08E4, 0x06A0, 0x0480});
  if (action() == 0x000B) {
    ATTACK_ART(0x02, kNoOffset);
    here(0xD8);
    A0 = DevovevObjTypeTbl + 8;
    setw(D7, 3);
    do {
      A0 -= 2;
      ADD_OBJECT(BattleObj_Slot40, rd16(A0));
    } while (DBF(D7));
  } else {
    ATTACK_ART(0x01, kNoOffset);
    if (action() == 0) {
      here(0xB8);
      ADD_OBJECT(BattleObj_Slot40, 0xB4);
    } else {
      here(0xC8);
      ADD_OBJECT(BattleObj_Slot40, 0xC8);
      ADD_OBJECT(BattleObj_Slot40, 0xC4);
      ADD_OBJECT(BattleObj_Slot40, 0xC0);
      ADD_OBJECT(BattleObj_Slot40, 0xBC);
    }
  }
  object_end_writes();
  return RTS();
}

ORBT_ROUTINE(010C42, EnemyAttack_Slave) {
  if (action() == 0) {
    here(0xA8);
  } else {
    set_target(Target_WholeSide);
    here(0xAC);
    ADD_OBJECT(BattleObj_Slot40, 0xB0);
  }
  return F_00D200();
}

// Vaviduv always makes four objects; the last tells its two cases apart.
ORBT_ROUTINE(010C7C, EnemyAttack_Vaviduv) {
  if (action() != 0) set_target(Target_WholeSide);
  here(0x98);
  ADD_OBJECT(BattleObj_Slot40, 0x9C);
  ADD_OBJECT(BattleObj_Slot40, 0xA4);
  ADD_OBJECT(BattleObj_Slot40, action() == 0 ? 0x94 : 0xA0);
  return F_00D200();
}

// Rozudirar tests the action's low byte alone.
ORBT_ROUTINE(010CE6, EnemyAttack_Rozudirar) {
  if (rd8(A4 + Fighter_AbilityId + 1) == 0) {
    here(0x7C);
  } else {
    set_target(Target_None);
    here(0x8C);
    NEW_OBJECT(BattleObj_Slot40, 0x90);
  }
  return F_00D200();
}

ORBT_ROUTINE(010D68, EnemyAttack_ZovranBult) {
  line2_colours(10, {0x0E8A, 0x0E48, 0x0826});
  here(0x78);
  return F_00D200();
}

// The Forced Fly: the Monster Fly's attack for its plain attack, Hedex's
// for every skill.
ORBT_ROUTINE(010D86, EnemyAttack_ForcedFly) {
  if (action() == 0) return EnemyAttack_MonsterFly();
  return EnemyAttack_Hedex();
}

// Hedex and the Monster Fly end by queueing their art: that call's return
// is theirs.
ORBT_ROUTINE(010D8C, EnemyAttack_Hedex) {
  own_colours(10, {0x000E, 0x008E});
  here(0x48);
  object_end_writes();
  setw(D0, 0x03);
  setw(D1, (u16)(rd16(A4 + Fighter_KindVram) + kNoOffset));
  return LoadPLC1();
}

ORBT_ROUTINE(010DB8, EnemyAttack_MonsterFly) {
  own_colours(10, {0x0E82, 0x0EC8});
  here(0x40);
  object_end_writes();
  setw(D0, 0x04);
  setw(D1, (u16)(rd16(A4 + Fighter_KindVram) + kNoOffset));
  return LoadPLC1();
}

// The three Bits: a second object without a target link.
ORBT_ROUTINE(010DD6, EnemyAttack_GunnerBit) {
  line2_colours(10, {0x06CE, 0x026C, 0x002A});
  here(0x50);
  NEW_OBJECT(BattleObj_Slot40, 0x54);
  object_end_writes();
  return RTS();
}

ORBT_ROUTINE(010E0A, EnemyAttack_SensorBit) {
  line2_colours(10, {0x06CE, 0x026C});
  here(0x58);
  NEW_OBJECT(BattleObj_Slot40, 0x5C);
  object_end_writes();
  return RTS();
}

ORBT_ROUTINE(010E38, EnemyAttack_ProtectBit) {
  here(0x60);
  NEW_OBJECT(BattleObj_Slot40, 0x64);
  object_end_writes();
  return RTS();
}

// The Neowhistle, the Seeker and the Sweeper hold the enemy's sprite until
// their object ends.
ORBT_ROUTINE(010E56, EnemyAttack_Neowhistle) {
  line2_colours(10, {0x06CE, 0x026C});
  here(0x68);
  JSR(F_00D200, RA_SELF);  // the object end
  hold_sprite();
  return RTS();
}

ORBT_ROUTINE(010E7A, EnemyAttack_Seeker) {
  hold_sprite();
  own_colours(9, {0x086E});
  here(0x6C);
  object_end_writes();
  setw(D0, 0x05);
  setw(D1, (u16)(rd16(A4 + Fighter_KindVram) + kNoOffset));
  return LoadPLC1();
}

// The Sweeper: the Seeker's attack for action 4.
ORBT_ROUTINE(010E9C, EnemyAttack_Sweeper) {
  if (action() == 0x0004) return EnemyAttack_Seeker();
  hold_sprite();
  own_colours(8, {0x0EC8, 0x0E82});
  here(0x70);
  object_end_writes();
  setw(D0, 0x06);
  setw(D1, (u16)(rd16(A4 + Fighter_KindVram) + kNoOffset));
  return LoadPLC1();
}

ORBT_ROUTINE(010ECC, EnemyAttack_Vazafrud) {
  here(0x74);
  return F_00D200();
}
