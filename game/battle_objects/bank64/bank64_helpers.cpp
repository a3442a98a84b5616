// The helpers at the head of the 64 range's objects, which routines of
// other ranges call too: placing an object on its owner, clearing a list
// stepper's state, the empty routine, and the rebuild of the enemy side
// after an object has changed the formation (enemies splitting or
// merging).
#include "game/battle_objects/battle_objects.h"

// Places the object at A4 on its owner (+ 0x3C): Y 0xD8, the owner's X,
// its sprite tiles and palette byte; byte + 4 cleared. A1 = the owner;
// flags of the clear (N = V = C = 0, Z = 1), X kept.
ORBT_ROUTINE(012618, sub_12618) {
  place_on_owner_keep_state();
  return RTS();
}

// Clears the list steppers' frame index and timer and the animation-ended
// flag: Z = 1 when that flag was clear before, N = V = C = 0, X kept.
ORBT_ROUTINE(01263A, sub_1263A) {
  reset_list_stepper();
  return RTS();
}

// The routine of a type code without behaviour: the object keeps its slot
// and is never initialised.
ORBT_ROUTINE(01386A, sub_1386A) { return RTS(); }

// Rebuilds the enemy side from Battle_Formation as its caller left it:
// every enemy sprite record and fighter slots 6-11 cleared, the enemies'
// statistics and slots built again, each enemy's status bit 7 set and its
// first routine run at once, both group-name slots rebuilt (routine 5),
// slot 12 put to class 12 routine 3 (its other fields kept), and plane A
// queued. Ends in Battle_UpdateEnemySprites. Changes every register its
// callees change; the callers save theirs.
ORBT_ROUTINE(014D46, sub_14D46) {
  A0 = Battle_EnemySpriteSlot;
  setw(D7, 0x007F);
  TRAP(0, RA_SELF);
  A0 = fighter_slot(Slot_FirstEnemy);
  setw(D7, 0x005F);
  TRAP(0, RA_SELF);
  JSR(F_007F22, RA_SELF);
  JSR(F_007960, RA_SELF);
  for (u32 n = 0; n < 4; n++) {
    u32 st = Battle_EnemyStats + Stats_Size * n + Stats_Status;
    wr8(st, rd8(st) | 0x80);
  }
  for (u32 s = Slot_FirstEnemy; s < Slot_FirstEnemy + 4; s++)
    wr16(fighter_slot(s) + Fighter_Routine, 1);
  wr16(Battle_Routine, 0);
  JSR(Battle_UpdateFighters, RA_SELF);
  A4 = fighter_slot(Slot_GroupName1);
  wr16(A4 + Fighter_Class, Class_GroupName1);
  JSR(EnemyGroup_SetupNames, RA_SELF);
  wr16(A4 + Fighter_Routine, 5);
  A4 = fighter_slot(Slot_GroupName2);
  wr16(A4 + Fighter_Class, Class_GroupName2);
  JSR(EnemyGroup_SetupNames, RA_SELF);
  wr16(A4 + Fighter_Routine, 5);
  wr32(fighter_slot(Slot_ActionName) + Fighter_Class, Class_ActionName << 16 | 3);
  JSR(DMA_PlaneA, RA_SELF);
  return Battle_UpdateEnemySprites();
}
