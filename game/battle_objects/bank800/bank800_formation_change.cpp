// The two objects of bank 800 that put another enemy formation in place in
// the middle of a battle.
//   - The formation change: a band of plane A blanked and a short frame
//     list played; then, in one frame, the enemy side rebuilt from the
//     formation stored beside it, the object attached to the new enemy
//     (fighter slot 6) with extra art for it; then the new body grows up
//     row by row as the enemy's sprite comes to its frame 4, while a fan
//     of seven sand children springs up and a rumbling sound repeats.
//   - The formation exchange: in one call, across the frames of two white
//     flashes, every object of slots 32-63 removed, the enemy side rebuilt
//     from the formation stored after it, and the turn handed back.
#include "game/battle_objects/bank800/bank800_rising_body.h"

using namespace bank800;

namespace {

constexpr u16 kSaveD0ToA4 = 0x1FFF;  // MOVEM list: D0-D7, A0-A4

}  // namespace

// The new formation written: the enemy fighter slots 6-9 emptied and the
// record `formation`'s five words over Battle_Formation bytes 0-9, for
// F_014D46 to rebuild the enemy side from.
#define BANK800_NEW_FORMATION(formation)                                        \
  do {                                                                            \
    for (u32 s = Slot_FirstEnemy; s < Slot_FirstEnemy + 4; s++)                   \
      wr16(fighter_slot(s) + Fighter_Class, 0);                                   \
    A0 = (formation);                                                             \
    A1 = Battle_Formation;                                                        \
    setw(D7, Formation_RecordWords - 1);                                          \
    TRAP(1, RA_SELF); /* the record's words copied */                             \
  } while (0)

// The formation change (A4 = the object). Steps 0 (the list), 4 (the
// rebuild) and 8 (the body grows).
ORBT_ROUTINE(0223C0, sub_223C0) {
  if (first_run()) {
    JSR(F_020670, RA_SELF);  // placed on the owner
    JSR(F_020692, RA_SELF);  // animation state cleared
    set_step(0);
    show(false);
    wr32(A4 + BattleObj_Script, FormationChange_List);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      if (!progress_bit(0)) {
        if (count_frame() != 5) return RTS();
        show(true);
        wr8(A4 + BattleObj_FrameTimer, 0);
        bset_byte(A4 + BattleObj_Progress, 0);
        A1 = plane_cell(PlaneABuf, 0, 4);
        setw(D1, 40);
        setw(D2, 11);
        setw(D3, 0);
        JSR(F_0255C2, RA_SELF);  // rows 4-14 blanked
        wr8(Sound_Queue, 0xD9);
      }
      JSR(F_0256AE, RA_SELF);
      if (anim_ended()) {
        show(false);
        set_step(4);
      }
      return RTS();
    case 4:
      movem_push_l(kSaveD0ToA4);
      BANK800_NEW_FORMATION(FormationChange_Formation);
      JSR(F_014D46, RA_SELF);  // the enemy side rebuilt
      movem_pop_l(kSaveD0ToA4);
      wr32(A4 + BattleObj_Owner, 0xFFFF0000u | fighter_slot(Slot_FirstEnemy));
      setw(D0, rd16(fighter_slot(Slot_FirstEnemy) + Fighter_KindVram) + FormationChange_ArtOffset);
      JSR(LoadVRAMAddress, RA_SELF);
      A0 = FormationChange_Art;
      JSR(NemDecomp, RA_SELF);  // the new enemy's extra art
      JSR(F_020670, RA_SELF);   // placed on the new owner
      JSR(F_025220, RA_SELF);   // rows 4-14 blanked again
      set_step(8);
      wr16(A4 + Fan_Count, 0);
      wr16(A4 + RisingBody_Rows, 0);
      wr8(A4 + BattleObj_Progress, 0);
      show(false);
      return F_020692();
    case 8:
      if (!progress_bit(0)) {
        if (count_frame() != 15) return RTS();
        REPEAT_SOUND_2280(BattleObj_Slot32, 0xDD, 4);
        wr8(A4 + BattleObj_FrameTimer, 0);
        bset_byte(A4 + BattleObj_Progress, 0);
      }
      JSR(F_0225A6, RA_SELF);  // the fan
      if (rd16(A4 + RisingBody_Rows) == kBodyRowsShown) {
        if (!fan_last_child_ended()) return RTS();
        end_object();
        END_REPEAT_SOUND_2280();
        return RTS();
      }
      return body_row_up(SELF, 4);
    default:
      BAD_STEP();
  }
}

// The fan of the formation change: seven sand children about X 0x120.
ORBT_ROUTINE(0225A6, sub_225A6) { return sand_fan(SELF, &F_022634); }

// One sand child (type 820) at X 0x120 + D1.w, whatever the object's X,
// and Y 0xD8 + D2.w. A1 = the child.
ORBT_ROUTINE(022634, sub_22634) { return sand_child(SELF, 0x0120); }

// The formation exchange (A4 = the object, in one of slots 32-63): set-up
// and the whole exchange in one call; D0-D7 and A0-A4 are kept.
ORBT_ROUTINE(023C84, sub_23C84) {
  if (first_run()) {
    JSR(F_020670, RA_SELF);  // placed on the owner
    JSR(F_020692, RA_SELF);  // animation state cleared
    show(false);
    wr8(Sound_Queue, 0xC9);
  }
  movem_push_l(kSaveD0ToA4);
  JSR(F_0252D8, RA_SELF);  // the first white flash, frames passing
  for (u32 n = 32; n < BattleObj_Count; n++) wr16(battle_obj_slot(n) + BattleObj_Type, 0);
  BANK800_NEW_FORMATION(FormationSwap_Formation);
  A0 = PlaneABuf;
  setw(D7, 511);
  TRAP(0, RA_SELF);         // plane A rows 0-15 cleared
  JSR(F_014D46, RA_SELF);  // the enemy side rebuilt
  JSR(F_02540E, RA_SELF);  // the second flash, fading back
  movem_pop_l(kSaveD0ToA4);
  wr16(Battle_Routine, BattleRoutine_TurnFlow);
  return RTS();
}
