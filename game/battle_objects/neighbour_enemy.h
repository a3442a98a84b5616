// The steps that bring a new enemy into the fighter slot beside the
// object's owner (the Rozudirar's fission and the 300 range's arrival end
// with them): the side Battle_EnemyFreeSides names (bit 0, the slot before
// the owner's, is tested first), the slot given its class and its first
// routine, the second group's name window and member bit, its art sent
// from its start to its end address, and the statistics of its own enemy
// id in the block beside the owner's, marked as joined during the battle.
#pragma once

#include "game/battle_objects/battle_objects.h"

namespace neighbour_enemy {

// A fighter slot that can take the new enemy: the enemy slots only. Beside
// an owner at either end of the enemy row the neighbour is a party slot or
// a name window, and the block beside its statistics is not an enemy's.
inline bool enemy_fighter_slot(u32 a) {
  return a >= fighter_slot(Slot_FirstEnemy) && a < fighter_slot(Slot_FirstEnemy + Battle_EnemySlotCount);
}

// Set on the new enemy's status byte: it joined during the battle.
inline constexpr u8 kJoinedDuringBattle = 0x80;

}  // namespace neighbour_enemy

// The arrival steps, D0-D7 and A0-A3 kept (A3 = the new fighter slot, A1 =
// its statistics block while they run); the run's last act. With neither
// side free, or a neighbour that is no enemy slot, nothing is changed.
inline u32 make_neighbour_enemy(ORBT_CALLER) {
  movem_push_l(0x0FFF);
  A3 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A3 + Fighter_Stats);
  u32 bit;
  u16 cls;
  if (rd8(Battle_EnemyFreeSides) & 1) {
    A3 -= Fighter_Size;
    A1 -= Stats_Size;
    cls = Class_FirstEnemy;
    bit = 0;
  } else if (rd8(Battle_EnemyFreeSides) & 2) {
    A3 += Fighter_Size;
    A1 += Stats_Size;
    cls = Class_FirstEnemy + 2;
    bit = 2;
  } else {
    movem_pop_l(0x0FFF);
    return RTS();
  }
  if (neighbour_enemy::enemy_fighter_slot(A3)) {
    wr16(A3 + Fighter_Class, cls);
    wr16(fighter_slot(Slot_GroupName2) + Fighter_Class, Class_GroupName2);
    wr16(fighter_slot(Slot_GroupName2) + Fighter_Routine, 5);
    wr8(Battle_SecondGroupMask, (u8)(rd8(Battle_SecondGroupMask) | 1u << bit));
    wr16(A3 + Fighter_Routine, 1);
    // The new fighter's art, from its start to its end address.
    D0 = m68k_lsr(rd32(A3 + Fighter_BodyBuf), 1, 32);
    setw(D1, rd16(A3 + Fighter_Vram));
    D2 = m68k_lsr(rd32(A3 + Fighter_AltArt), 1, 32);
    setw(D2, SUB16(D2, D0));
    JSR(QueueDMACommands, RA_SELF);
    setw(D0, rd16(A3 + Fighter_Id));
    JSR(Battle_FillEnemyStats, RA_SELF);
    wr8(A1 + Stats_Status, (u8)(rd8(A1 + Stats_Status) | neighbour_enemy::kJoinedDuringBattle));
  }
  movem_pop_l(0x0FFF);
  return RTS();
}
