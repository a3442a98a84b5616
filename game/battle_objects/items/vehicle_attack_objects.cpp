// The vehicles' attacks: an invisible controller per vehicle (Land Crawler,
// Ice Digger, Zoriruvoz) that makes the attack's pictures as ability
// animation objects on its first run, then paces its owner, the attacking
// fighter: the strike step (5) when its first countdown runs out, the end
// step (7) when it ends. The Ice Digger's also runs a palette object on
// line 2 for as long as it lives, kept in the owner's record.
#include "game/battle_objects/engine/palette_objects.h"
#include "game/battle_objects/items/vehicle_attack_steps.h"

namespace {

constexpr u16 kPaletteRoutine = 0x002B;
constexpr u16 kPaletteLine2 = 0x0040;

// A new ability animation object from slot 7 upward (A1).
#define NEW_CHILD()                       \
  do {                                    \
    A1 = BattleObj_Slot7;                 \
    JSR(Battle_LoadAbilityAnim, RA_SELF); \
  } while (0)

// Step 0 of every controller: when the countdown goes negative, step 1,
// the owner on at the strike step with `owner_timer` frames, and the
// controller's own last countdown.
inline void pace_owner(u16 owner_timer, u16 countdown) {
  if (!countdown_negative()) return;
  wr16(A4 + BattleObj_Step, 1);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, VehicleStep_Strike);
  wr16(A0 + Fighter_Timer, owner_timer);
  wr16(A4 + BattleObj_Countdown, countdown);
}

// The end step: when the countdown goes negative, the slot freed and the
// owner at its end step (A0 = the owner). True when it ended.
inline bool end_controller() {
  if (!countdown_negative()) return false;
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, VehicleStep_End);
  return true;
}

}  // namespace

// ---- Land Crawler -------------------------------------------------------------------------
ORBT_ROUTINE(03FF2E, BattleObj_LandCrawlerAtk) {
  if (first_run()) {
    controller_start(12);
    NEW_CHILD();
    place_child(0xA600, 0x25F404, 0x120, 0xDA, 0xB600);
    NEW_CHILD();
    place_child(0x9B80, Battle_BurstScript, 0x120, 0xD8, 0xC00A);
  }
  OBJ_STEP(LandCrawlerAtk_StepTbl);
  return RTS();
}

ORBT_ROUTINE(03FFA6, sub_3FFA6) {
  pace_owner(23, 25);
  return RTS();
}

ORBT_ROUTINE(03FFC8, sub_3FFC8) {
  end_controller();
  return RTS();
}

// ---- Ice Digger ---------------------------------------------------------------------------
// Two mirrored pairs and the palette object; its first step acts at once.
ORBT_ROUTINE(03FFDC, BattleObj_IceDiggerAtk) {
  if (first_run()) {
    controller_start(0);
    NEW_CHILD();
    place_child(0x9B80, 0x25F46A, 0x120, 0xD8, 0xC500);
    NEW_CHILD();
    place_child(0x9B80, 0x25F470, 0xC0, 0xF0, 0);
    NEW_CHILD();
    place_flipped_child(0x9B80, 0x25F46A, 0x120, 0xD8, 0);
    NEW_CHILD();
    place_flipped_child(0x9B80, 0x25F470, 0x180, 0xF0, 0);
    NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, kPaletteRoutine);
                       wr16(A0 + PaletteObj_Line, kPaletteLine2););
    A1 = rd32(A4 + BattleObj_Owner);
    wr32(A1 + Fighter_CastPaletteObj, palette_obj_ref(A0));
  }
  OBJ_STEP(IceDiggerAtk_StepTbl);
  return RTS();
}

ORBT_ROUTINE(0400C0, sub_400C0) {
  pace_owner(12, 15);
  return RTS();
}

// The end also ends the palette object the owner keeps.
ORBT_ROUTINE(0400E2, sub_400E2) {
  if (end_controller()) {
    A0 = rd32(A0 + Fighter_CastPaletteObj);
    palette_obj_clear(A0);
  }
  return RTS();
}

// ---- Zoriruvoz ----------------------------------------------------------------------------
// Its step 1 is the routine the table's second entry names.
ORBT_ROUTINE(0400FC, BattleObj_ZoriruvozAtk) {
  if (first_run()) {
    controller_start(12);
    NEW_CHILD();
    place_child(0xA1A0, 0x25F538, 0xE8, 0xBC, 0xB600);
    NEW_CHILD();
    place_flipped_child(0xA1A0, 0x25F538, 0x158, 0xBC, 0);
    NEW_CHILD();
    place_child(0x9B80, PlaceStrike_ImpactScript, 0x120, 0xD8, 0xBF0A);
  }
  OBJ_STEP(ZoriruvozAtk_StepTbl);
  return RTS();
}

ORBT_ROUTINE(0401A0, sub_401A0) {
  pace_owner(20, 23);
  return RTS();
}
