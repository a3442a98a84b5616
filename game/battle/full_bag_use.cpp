// The full-bag choice, the use on the spot (drop steps 21-23, 25 and
// 29-32): an item that can be used is first offered for use; used, it goes
// to the whole party or to an ally chosen with the ally cursor, and the
// first party member able to act uses it at once through the item use
// routine. Its bag place then takes the found item (the item use leaves
// the bag alone while the victory flag is set), and the message window
// opens again to tell it.
#include "game/battle/full_bag.h"
#include "game/battle/ally_cursor.h"
#include "game/battle_objects/battle_objects.h"

using namespace full_bag;

namespace {

// The ally cursor object's type in object slot 1.
constexpr u16 kAllyCursorType = 24;
// The item use routine of a party fighter.
constexpr u16 kItemUseRoutine = 16;
// Range bytes of items that go to the whole party without a target.
constexpr u8 kWholeParty[] = {5, 7, 9};

}  // namespace

// Step 21: the use choice (use it, throw it away); step 22.
ORBT_ROUTINE(003580, sub_3580) {
  FULL_BAG_COMPOSE_CHOICE(22, Drop_UseText, Drop_ThrowText);
  return RTS();
}

ORBT_ROUTINE(0035F4, loc_35F4) { return RTS(); }

// Step 22: one opening step of the use choice; open, it continues in
// F_003576.
ORBT_ROUTINE(003564, sub_3564) {
  FULL_BAG_OPEN_CHOICE(0x003574);
  return RTS();
}

ORBT_ROUTINE(003576, loc_3576) {
  set_step(23);
  return RTS();
}

// Step 23: the use choice's cursor. B closes it back to the list (step
// 24); the second option goes to the discard question of the same item
// (step 9); the first uses the item: on the whole party at once (step 27)
// when its range byte is 5, 7 or 9, else on an ally the ally cursor
// chooses (step 25).
ORBT_ROUTINE(00347E, sub_347E) {
  FULL_BAG_CHOICE_CURSOR(24);
  if (rd16(Drop_ChoiceCursor) != 0) {
    set_step(9);
    return RTS();
  }
  D0 = marked_item();
  const u8 item = (u8)D0;
  JSR(Battle_GetItemOffset, RA_SELF);
  const u8 range = rd8(A0 + Ability_Range);
  for (u8 whole : kWholeParty) {
    if (range == whole) {
      A0 = input_member_entry();
      wr8(A0 + Command_Code, Cmd_Item);
      wr8(A0 + Command_Id, item);
      wr16(A0 + Command_Target, 0xFFFF);
      wr16(Battle_Target, 0xFFFF);
      set_step(27);
      return RTS();
    }
  }
  wr16(Battle_AllyTargetCursor, 0);
  set_step(25);
  wr16(Battle_TargetCursorObj + BattleObj_Type, kAllyCursorType);
  return RTS();
}

// Step 25: the ally cursor. Left and Right move it (with wrap); B ends it
// back to the list (step 26); A or C writes the item and the ally's slot
// into the member's command entry and takes the target when the item's
// range accepts it (step 27); a refused target keeps the cursor.
ORBT_ROUTINE(00338A, sub_338A) {
  BATTLE_MOVE_ALLY_CURSOR();
  if (D5 & 0x10) {
    wr16(A4 + BattleObj_Type, 0);
    set_step(26);
    return RTS();
  }
  if ((D5 & 0x60) == 0) return RTS();
  A0 = input_member_entry();
  wr8(A0 + Command_Code, Cmd_Item);
  wr8(A0 + Command_Id, marked_item());
  setw(D1, rd8(Drop_AllyFirstTbl + sx16(rd16(A4 + BattleObj_LastIndex))));
  setw(D1, D1 + rd16(Battle_AllyTargetCursor));
  setw(D1, D1 + D1);
  wr16(A0 + Command_Target, rd16(Drop_AllySlotTbl + sx16(D1)));
  wr16(Battle_Target, rd16(A0 + Command_Target));
  JSR(F_000DA4, RA_SELF);  // the item's range check
  if (!m68k.Z) return RTS();
  wr8(Sound_Queue, kSoundAccept);
  wr16(Battle_TargetCursorObj + BattleObj_Type, 0);
  set_step(27);
  return RTS();
}

// ---- the use --------------------------------------------------------------------------------

// Step 29: the message window closes over its cleared place; closed, the
// use starts in F_00329E.
ORBT_ROUTINE(003282, sub_3282) {
  A1 = message_place();
  setw(D1, kMessageWidth);
  setw(D2, kMessageHeight);
  setw(D3, 0);
  JSR(PlaneMapToRAM2, RA_SELF);
  JSR(F_004660, RA_SELF);
  JSR(Battle_DestroyWindow, 0x00329C);
  return RTS();
}

// The item of the member's command entry becomes the action, and the first
// party member able to act starts the item use (step 30). When no party
// member can act, nothing is used and the found item is left (step 20).
ORBT_ROUTINE(00329E, loc_329E) {
  A0 = input_member_entry();
  wr8(Battle_ActionCommand, Cmd_Item);
  wr8(Battle_ActionId, rd8(A0 + Command_Id));
  JSR(F_0032D8, RA_SELF);  // the first member able to act
  if (!m68k.Z) {
    set_step(20);
    return RTS();
  }
  wr16(A0 + Fighter_Routine, kItemUseRoutine);
  wr16(Battle_Actor, rd16(A0 + Fighter_Class));
  set_step(30);
  return RTS();
}

// Step 30: waits until the member's routine is no longer the item use;
// step 31.
ORBT_ROUTINE(00326C, sub_326C) {
  JSR(F_0032D8, RA_SELF);
  if (!m68k.Z || rd8(A0 + Fighter_Routine + 1) != kItemUseRoutine) set_step(31);
  return RTS();
}

// A0 = the first of party slots 1-5 that holds a member whose status has
// none of the bits 0xC4; Z set. When there is none: Z clear, A0 = slot 6.
ORBT_ROUTINE(0032D8, sub_32D8) {
  for (A0 = fighter_slot(1); A0 < fighter_slot(6); A0 += Fighter_Size) {
    if (rd16(A0 + Fighter_Class) == 0) continue;
    if ((rd8(rd32(A0 + Fighter_Stats) + Stats_Status) & StatusMask_InvalidTarget) == 0) {
      m68k.Z = 1;
      return RTS();
    }
  }
  m68k.Z = 0;
  return RTS();
}

// Step 31: the used bag item's place takes the found item (unless the
// found item itself was used); the closing message is composed; step 32.
ORBT_ROUTINE(0031F8, sub_31F8) {
  set_step(32);
  JSR(F_004624, RA_SELF);
  u32 text = Drop_UsedText;
  const u8 found = rd8(Battle_Formation + Formation_DropItem);
  if (!found_marked()) {
    wr8(Inventory + sx16(rd16(Drop_Pick)), 0);
    JSR(F_27E178, RA_SELF);  // the bag packed
    wr8(Inventory + Inventory_Size - 1, found);
    text = Drop_StoredText;
  }
  FULL_BAG_ITEM_NAME(found, Battle_MessageLine1, 0xFF);
  FULL_BAG_TEXT_BEHIND(text, Battle_MessageLine1, 0xFF);
  JSR(F_00464A, RA_SELF);
  wr16(Battle_WindowSize, 0);
  return RTS();
}

// Step 32: one opening step of the message window with the closing
// message; open, it continues in F_0031EE.
ORBT_ROUTINE(0031E4, sub_31E4) {
  JSR(F_004660, RA_SELF);
  JSR(Battle_CreateWindow, 0x0031EC);
  return RTS();
}

// The message is shown: step 0, the results.
ORBT_ROUTINE(0031EE, loc_31EE) {
  set_step(0);
  return RTS();
}
