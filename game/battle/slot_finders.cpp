// The free-record searches of the battle object slots and the enemy sprite
// records. Their callers use the record they get at once, without a test,
// so a search that finds nothing free returns the table's last record: a
// caller then overwrites an object in use, but nothing outside the table
// is touched.
#include "game/battle/battle.h"

// A1 = the first battle object slot from A1 on whose type word is 0, with
// its word +0x02 cleared; Z set. With every slot from A1 to the table's end
// in use, the last slot (63).
ORBT_ROUTINE(27DD28, Battle_LoadObject) {
  while (rd16(A1 + BattleObj_Type) != 0 && (A1 & 0xFFFFFF) < BattleObj_LastSlot)
    A1 += BattleObj_Size;
  wr16(A1 + BattleObj_Word2, 0);
  flags_move16(0);
  return RTS();
}

// A1 = the first enemy sprite record whose first word is 0, from the
// table's start; Z set. With all 16 in use, the last record, with Z clear.
// The record is not changed.
ORBT_ROUTINE(27DD18, Battle_LoadEnemySprite) {
  A1 = Battle_EnemySpriteSlot;
  while (rd16(A1) != 0 && A1 < Battle_EnemySpriteLast) A1 += AnimSlot_Size;
  flags_move16(rd16(A1));
  return RTS();
}
