// The enemies' AI conditions, reached through EnemyAITbl from Enemy_Attack.
// Each tests one situation of the battle and, when it holds, puts the
// action paired with the condition (the byte at A0 + 3) in the enemy's
// action byte and reports non-zero in D1.b, which ends the scan.
//
// In: A4 = the acting enemy, A0 = just past the condition byte, D0.w = the
// condition number doubled, D7 the scan's counter. A0, A4 and D7 are kept.
// An empty fighter slot is told by its class word alone.
#include "game/battle/battle.h"

namespace {

constexpr u32 kEnemySlot7 = Battle_EnemySlots + Fighter_Size;
constexpr u32 kEnemySlot8 = kEnemySlot7 + Fighter_Size;

bool occupied(u32 slot) { return rd16(slot + Fighter_Class) != 0; }
u16 enemy_id(u32 slot) { return rd16(slot + Fighter_Id); }

// The paired action becomes the enemy's; D1 = 1.
u32 holds() {
  wr8(A4 + Fighter_AbilityId + 1, rd8(A0 + 3));
  D1 = 1;
  return RTS();
}
u32 fails() {
  D1 = 0;
  return RTS();
}

// Holds when the hit record has `bit` set; then the whole record is cleared.
u32 hit_by(u32 bit) {
  if (!(rd8(A4 + Fighter_EventBits) & (1u << bit))) return fails();
  wr8(A4 + Fighter_EventBits, 0);
  return holds();
}

// Hit points at or below the maximum shifted right by `shift`, in the block
// at A3 (unsigned words, the remainder dropped).
bool hp_at_most(u32 shift) {
  setw(D1, rd16(A3 + Stats_MaxHP) >> shift);
  return rd16(A3 + Stats_HP) <= (D1 & 0xFFFF);
}

// The pair of the twin enemies: among the enemy slots other than the
// actor's, none holds `absent` and exactly one holds `one`. D5.b counts
// from -1, D6 the slots, A2 walks them.
u32 twin_exists(u16 one, u16 absent) {
  setb(D5, 0xFF);
  A2 = Battle_EnemySlots;
  setw(D6, 3);
  do {
    if ((A2 & 0xFFFFFF) != (A4 & 0xFFFFFF) && occupied(A2)) {
      if (enemy_id(A2) == absent) return fails();
      if (enemy_id(A2) == one) setb(D5, D5 + 1);
    }
    A2 += Fighter_Size;
  } while (DBF(D6));
  if ((D5 & 0xFF) != 0) return fails();
  return holds();
}

}  // namespace

ORBT_ROUTINE(00D1FE, EnemyAI_Nothing) { return RTS(); }

// Three of one kind (id 0x7B) in slots 6-8, reached by an ability aimed at
// the whole enemy side. The group bit is cleared in slots 6-8 whenever it
// is set in the actor's record, whatever follows.
ORBT_ROUTINE(00E098, EnemyAI_ThreeXeAThouls) {
  if (!(rd8(A4 + Fighter_EventBits) & (1u << FighterEvent_Group))) return fails();
  for (u32 s = Battle_EnemySlots; s <= kEnemySlot8; s += Fighter_Size)
    wr8(s + Fighter_EventBits, rd8(s + Fighter_EventBits) & ~(1u << FighterEvent_Group));
  setw(D2, 3);
  A2 = Battle_EnemySlots;
  setw(D6, 2);
  do {
    if (occupied(A2)) {
      if (enemy_id(A2) != 0x7B) return fails();
      setw(D2, D2 - 1);
    }
    A2 += Fighter_Size;
  } while (DBF(D6));
  if ((D2 & 0xFFFF) != 0) return fails();
  return holds();
}

// A quarter of the hit points or less, unless the latch is set.
ORBT_ROUTINE(00E27C, EnemyAI_HP25PercentOrLower) {
  if (rd8(Battle_LowHPLatch) != 0) return fails();
  A3 = rd32(A4 + Fighter_Stats);
  if (!hp_at_most(2)) return fails();
  return holds();
}

// Bit 0 of Battle_AITrigger, cleared when it holds.
ORBT_ROUTINE(00E748, EnemyAI_Unknown) {
  D1 = 0;
  if (!(rd8(Battle_AITrigger) & 1)) return RTS();
  wr8(Battle_AITrigger, rd8(Battle_AITrigger) & ~1u);
  return holds();
}

// Any enemy present (the actor too) at half its hit points or less.
ORBT_ROUTINE(00EF7E, EnemyAI_HalfHPOrLower_AllEnemies) {
  A2 = Battle_EnemySlots;
  for (u32 k = 0; k < 4; k++, A2 += Fighter_Size) {
    if (!occupied(A2)) continue;
    A3 = rd32(A2 + Fighter_Stats);
    if (hp_at_most(1)) return holds();
  }
  return fails();
}

// The other enemies hold no 0x56 and exactly one 0x54.
ORBT_ROUTINE(00F2F6, EnemyAI_BladeRightExists) { return twin_exists(0x54, 0x56); }

// The other enemies hold no 0x54 and exactly one 0x56.
ORBT_ROUTINE(00F3C8, EnemyAI_HavekLeftExists) { return twin_exists(0x56, 0x54); }

// The enemy's techniques are sealed.
ORBT_ROUTINE(00FC24, EnemyAI_TechSealed) {
  A2 = rd32(A4 + Fighter_Stats);
  if (!(rd8(A2 + Stats_Status) & Status_Sealed)) return fails();
  return holds();
}

// The battle opened with the enemies' surprise attack.
ORBT_ROUTINE(00FC3E, EnemyAI_Ambush) { return hit_by(FighterEvent_Ambush); }

// Technique damage taken.
ORBT_ROUTINE(00FC58, EnemyAI_TechDamageReceived) { return hit_by(FighterEvent_Technique); }

// The enemy stands alone. It writes the paired action but reports 0, so the
// scan goes on and a later condition that holds overrides it.
ORBT_ROUTINE(00FD8A, EnemyAI_Alone) {
  D1 = 0;
  A2 = Battle_EnemySlots;
  setw(D6, 3);
  do {
    if (occupied(A2)) setb(D1, D1 + 1);
    A2 += Fighter_Size;
  } while (DBF(D6));
  setb(D1, D1 - 1);
  if ((D1 & 0xFF) == 0) wr8(A4 + Fighter_AbilityId + 1, rd8(A0 + 3));
  D1 = 0;
  return RTS();
}

// A technique or skill taken.
ORBT_ROUTINE(00FFF6, EnemyAI_MagicDamageReceived) { return hit_by(FighterEvent_Ability); }

// A plain attack taken.
ORBT_ROUTINE(010484, EnemyAI_PhysicalAtkReceived) { return hit_by(FighterEvent_Attack); }

// Slots 6, 7 and 8 hold ids 0x2A, 0x28 and 0x2A.
ORBT_ROUTINE(0105A6, EnemyAI_CRayTubeNearSatMinion) {
  static constexpr u16 ids[3] = {0x2A, 0x28, 0x2A};
  A2 = Battle_EnemySlots;
  for (u16 id : ids) {
    if (!occupied(A2) || enemy_id(A2) != id) return fails();
    A2 += Fighter_Size;
  }
  return holds();
}

// Exactly two enemies, both id 0x22; the count is left in Battle_SlugCount.
ORBT_ROUTINE(010720, EnemyAI_ZolSlugs) {
  wr8(Battle_SlugCount, 0);
  A2 = Battle_EnemySlots;
  setw(D6, 3);
  do {
    if (occupied(A2)) {
      if (enemy_id(A2) != 0x22) return fails();
      wr8(Battle_SlugCount, (u8)(rd8(Battle_SlugCount) + 1));
    }
    A2 += Fighter_Size;
  } while (DBF(D6));
  if (rd8(Battle_SlugCount) != 2) return fails();
  return holds();
}

// Slot 7 holds id 0x19 and the slot across it from the actor is empty:
// two slots up for an actor in slot 6, two down for any other (for slot 9
// that is slot 7 itself).
ORBT_ROUTINE(010A2A, EnemyAI_WirevideExists) {
  if (!occupied(kEnemySlot7) || enemy_id(kEnemySlot7) != 0x19) return fails();
  if ((A4 & 0xFFFFFF) == Battle_EnemySlots)
    A2 = A4 + 2 * Fighter_Size;
  else
    A2 = A4 - 2 * Fighter_Size;
  if (occupied(A2)) return fails();
  return holds();
}

// Of slots 6 and 8 exactly one is occupied, by id 0x17.
ORBT_ROUTINE(010A68, EnemyAI_ArthroPodExists) {
  A2 = Battle_EnemySlots;
  if (occupied(A2)) {
    if (enemy_id(A2) != 0x17) return fails();
    A2 = kEnemySlot8;
    if (occupied(A2)) return fails();
    return holds();
  }
  A2 = kEnemySlot8;
  if (!occupied(A2) || enemy_id(A2) != 0x17) return fails();
  return holds();
}

// Half of the enemy's own hit points or less.
ORBT_ROUTINE(010C28, EnemyAI_HalfHPOrLower) {
  A3 = rd32(A4 + Fighter_Stats);
  if (!hp_at_most(1)) return fails();
  return holds();
}

// A free slot beside the enemy: Battle_EnemyFreeSides bit 0 for the slot
// before, bit 1 for the one after; with both free, one is kept by the
// quick random value's bit 0. Reports the byte.
ORBT_ROUTINE(010D16, EnemyAI_EmptySpace) {
  wr8(Battle_EnemyFreeSides, 0);
  if (!occupied(A4 - Fighter_Size)) wr8(Battle_EnemyFreeSides, rd8(Battle_EnemyFreeSides) | 1);
  if (!occupied(A4 + Fighter_Size)) wr8(Battle_EnemyFreeSides, rd8(Battle_EnemyFreeSides) | 2);
  if (rd8(Battle_EnemyFreeSides) == 3) {
    JSR(UpdateRNGSeed2, RA_SELF);
    wr8(Battle_EnemyFreeSides, (D0 & 1) ? 2 : 1);
  }
  D1 = rd8(Battle_EnemyFreeSides);
  if (D1 != 0) wr8(A4 + Fighter_AbilityId + 1, rd8(A0 + 3));
  return RTS();
}
