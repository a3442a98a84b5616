// The seven handlers an interaction area or a layout chunk leads to (by
// Interaction_HandlerTbl), entered with D3 = the entry doubled and D4 =
// the parameter. Each sets the next field routine and ends the
// interaction's call.
#include "game/field/control/interaction.h"

using interaction::show_dialogue;

namespace {

inline constexpr u8 kSoundTalk = 0xF3;
inline constexpr u8 kAnyActionButton = 0x70;  // A, B or C
inline constexpr u16 kMoneyWindow = 0;
// Planet 0's strings from this number on are in their own set.
inline constexpr u8 kPlanet0SecondSetFrom = 0x7F;
inline constexpr u32 kPlanet0SecondSet = 6 * 4;
inline constexpr u8 kNumberEnd = 0xFE;
inline constexpr u8 kScriptEnd = 0xFF;

}  // namespace

// D4.b = a string of the planet's dialogue set, loaded over the map's
// strings for this one dialogue (EventFlags branches). The map's own
// strings come back after the box; after an event request the set stays
// for the event.
ORBT_ROUTINE(058844, Interaction_DisplayDialogue) {
  movem_push_l(0x0110);
  D0 = (u32)rd8(Flight_Destination) << 2;
  if (rd8(Flight_Destination) == 0 && (u8)D4 >= kPlanet0SecondSetFrom) D0 = kPlanet0SecondSet;
  D0 = rd32(Interaction_DialogueSets + D0);
  JSR(DialogueTreesToRAM, RA_SELF);
  movem_pop_l(0x0110);
  D0 = D4 & 0xFF;
  JSR(GetDialogueByID, RA_SELF);
  return show_dialogue(SELF, {EventFlags_Test, false, true, DMAPlanes_VInt});
}

// D4.b = an item lying in the area: handed to the found-item routine, the
// area's flag number and kind already in place.
ORBT_ROUTINE(058950, Interaction_ItemFound) {
  wr8(Sound_Queue, kSoundTalk);
  wr8(FoundItem_Contents, (u8)D4);
  wr8(FoundItem_IsMoney, 0);
  wr8(FoundItem_Source, 1);
  wr16(GameMode_RoutineIndex, kFieldRoutine_ItemFound);
  JSR(DMAPlanes_VInt, RA_SELF);
  return RTS();
}

// D4.b = money in hundreds, added at once (without the cap other code
// keeps), the area's flag number set in TempEveFlags whatever its kind, and
// the amount shown with its suffix in window 0 until A, B or C.
ORBT_ROUTINE(058974, Interaction_MoneyFound) {
  wr8(Sound_Queue, kSoundTalk);
  wr8(FoundItem_Contents, (u8)D4);
  wr32(Party_Money, rd32(Party_Money) + (D4 & 0xFF) * 100);
  D0 = rd8(FoundItem_Flag);
  JSR(TempEveFlags_Set, RA_SELF);

  movem_push_l(0x0900);
  setw(D0, kMoneyWindow);
  wr8(Window_DrawMode, rd8(Window_DrawMode) | 2);
  JSR(Window_Create, RA_SELF);
  movem_pop_l(0x0900);

  D0 = rd8(FoundItem_Contents);
  D1 = 0;
  JSR(Decimal_ThreeDigits, RA_SELF);
  A1 = 0xFFFF0000u | Text_NumberBuffer;
  while (rd8(A1) != kNumberEnd) A1++;
  A2 = MoneyFound_Suffix;
  for (;;) {
    const u8 b = rd8(A2++);
    wr8(A1++, b);
    if (b == kScriptEnd) break;
  }

  A0 = rd32(Window_GroupBase) + 8 * rd16(Window_Top);
  setw(D0, rd8(A0 + 2) + 1);
  setw(D1, rd8(A0 + 3) + 1);
  setw(D2, 0xC000);
  setw(D3, 0);
  D4 = 1;
  A0 = 0xFFFF0000u | Text_NumberBuffer;
  while (rd8(A0) == 0x00) A0++;
  JSR(LoadWindowTiles, RA_SELF);
  while ((rd8(Joypad_Pressed) & kAnyActionButton) == 0) JSR(VInt_Prepare, RA_SELF);

  wr8(Window_DrawMode, rd8(Window_DrawMode) | 2);
  JSR(Window_Destroy, RA_SELF);
  wr16(GameMode_RoutineIndex, kFieldRoutine_Controls);
  A0 = rd32(MapSection_ChunkList);
  JSR(Map_LoadChunks, RA_SELF);
  return RTS();
}

// D4.b = an entry of Interaction_EventTbl: that event next, no sound.
ORBT_ROUTINE(058A4C, Interaction_GetEvent) {
  D4 = (D4 & 0xFF) * 2;
  wr16(Event_Request, rd16(Interaction_EventTbl + D4));
  wr16(GameMode_RoutineIndex, kFieldRoutine_Event);
  JSR(DMAPlane_A_VInt, RA_SELF);
  return RTS();
}

// D4.b = a shop number: the shop routine next.
ORBT_ROUTINE(058A6C, Interaction_DoShop) {
  wr16(Field_ShopNumber, (u16)(0x0100 + (D4 & 0xFF)));
  wr16(GameMode_RoutineIndex, kFieldRoutine_Shop);
  wr8(Sound_Queue, kSoundTalk);
  JSR(DMAPlane_A_VInt, RA_SELF);
  return RTS();
}

// D4 = the address of a text script (its flag branches test ChestFlags),
// shown as a dialogue.
ORBT_ROUTINE(058A8C, Interaction_DisplayDialogue2) {
  A0 = D4;
  return show_dialogue(SELF, {ChestFlags_Test, false, false, DMAPlane_A_VInt});
}

// D4.w = the battle: a word store over Field_BattleRequest and the byte
// after it, so an area's parameter p (a zero-extended byte) gives formation
// 0 and p in the next byte, as the cartridge does. The battle transition
// next.
ORBT_ROUTINE(058B3C, Interaction_DoBattle) {
  wr16(Field_BattleRequest, (u16)D4);
  wr16(GameMode_RoutineIndex, kFieldRoutine_Battle);
  JSR(DMAPlane_A_VInt, RA_SELF);
  return RTS();
}
