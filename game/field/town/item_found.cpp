// Field routine 0x24: what the examine code found (a chest's contents or an
// item on a map spot) handed to the party. It shows the find in the
// message window, opens the chest, pays the money (in hundreds, uncapped)
// or puts the item into the first empty bag byte, and sets the find's
// flag; a full bag runs the bag-full dialogue until it says it is over.
#include "game/field/town/chest_dialogue.h"

namespace {

// Back to the field: the chunk definitions the windows overwrote decoded
// again, the controls routine selected, a frame. Reached as a tail call.
u32 back_to_field(ORBT_CALLER) {
  A0 = rd32(MapSection_ChunkList);
  JSR(Map_LoadChunks, RA_SELF);
  wr16(GameMode_RoutineIndex, 0);
  return VInt_Prepare();
}

}  // namespace

// Copies text from A0 to A1 up to the first 0xFE, which is not copied: A0
// is left on the 0xFE, A1 just past the last byte written.
ORBT_ROUTINE(067E94, sub_67E94) {
  while (rd8(A0) != chest::kTextEnd) {
    wr8(A1, rd8(A0));
    A0 += 1;
    A1 += 1;
  }
  CMP8(rd8(A0), chest::kTextEnd);
  return RTS();
}

ORBT_ROUTINE(066B10, FieldRoutine_ItemFound) {
  for (u32 i = 0; i < 32; i += 4) wr32(chest::kTextBuffer + i, 0);

  // Taken before: the already-taken test reads the chest flags whatever
  // array the find's flag lives in.
  if (chest::find_has_flag()) {
    D0 = rd8(FoundItem_Flag);
    JSR(ChestFlags_Test, RA_SELF);
    if (!m68k.Z) {
      wr8(Window_DrawMode, 2);
      D0 = chest::kWinMessage;
      JSR(Window_Create, RA_SELF);
      PRINT_IN_WINDOW(Found_EmptyText, 1, 1);
      CHEST_WAIT(kPadAnyABC);
      CLOSE_WINDOW_FAST();
      return back_to_field(SELF);
    }
  }

  wr16(ChestMenu_FoundItem, rd8(FoundItem_Contents));
  const bool in_chest = rd8(FoundItem_Source) == 0;
  if (in_chest) CHEST_LID_FRAME(kChestAnimOpen);

  wr8(Window_DrawMode, 2);
  D0 = chest::kWinMessage;
  JSR(Window_Create, RA_SELF);

  if (in_chest) {
    A1 = 0xFFFF0000u | chest::kTextBuffer;
    CHEST_APPEND(rd8(rd32(FoundItem_Chest) + Chest_Kind) == 0 ? Found_ChestName0
                                                              : Found_ChestName1);
    CHEST_APPEND(Found_ChestSuffix);
    CHEST_PUT(chest::kTextEnd);
    CHEST_PRINT_AT(0xFFFF0000u | chest::kTextBuffer, current_window_record(), 1,
                   chest::kPrintPage);
  }
  const u32 line = in_chest ? 3 : 1;

  if (rd8(FoundItem_IsMoney) != 0) {
    D0 = rd8(FoundItem_Contents);
    D1 = 0;
    JSR(Decimal_ThreeDigits, RA_SELF);
    // The text after the amount replaces the printer's 0xFE; it ends with
    // 0xFF, which is not copied.
    A0 = MoneyFound_Suffix;
    A1 = 0xFFFF0000u | (Text_NumberBuffer + 3);
    copy_text(0xFF, false);
    CHEST_PUT(chest::kTextEnd);
    u32 from = Text_NumberBuffer;
    if (rd8(from) == 0) {
      from++;
      if (rd8(from) == 0) from++;
    }
    CHEST_PRINT_AT(0xFFFF0000u | from, current_window_record(), 3, chest::kPrintPage);
    wr32(Party_Money, rd32(Party_Money) + 100u * rd8(FoundItem_Contents));
  } else {
    A1 = 0xFFFF0000u | chest::kTextBuffer;
    CHEST_APPEND_NAME(rd16(ChestMenu_FoundItem));
    if (bag_count() < Inventory_Size) {
      CHEST_APPEND(Found_TakenEnding);
      CHEST_PUT(chest::kTextEnd);
      CHEST_PRINT_AT(0xFFFF0000u | chest::kTextBuffer, current_window_record(), line,
                     chest::kPrintPage);
      for (u32 i = 0; i < Inventory_Size; i++)
        if (rd8(Inventory + i) == 0) {
          wr8(Inventory + i, (u8)rd16(ChestMenu_FoundItem));
          break;
        }
    } else {
      // The bag-full message over the name, then the dialogue, run a frame
      // at a time until its last window says it is over; it sets the flag
      // and closes its windows itself.
      A1 = 0xFFFF0000u | chest::kTextBuffer;
      CHEST_APPEND(Found_BagFullText);
      CHEST_PUT(chest::kTextEnd);
      CHEST_PRINT_AT(0xFFFF0000u | chest::kTextBuffer, current_window_record(), line,
                     chest::kPrintPage);
      CHEST_WAIT(0xFF);
      JSR(F_067A70, RA_SELF);  // window 0 with the dialogue's prompt
      CHEST_WAIT(0xFF);
      wr16(Field_ShopNumber, 0);
      wr16(ChestMenu_BagPage, 0);
      wr8(Window_DrawMode, 2);
      D0 = chest::kWinBagPage;
      JSR(Window_Create, RA_SELF);
      JSR(Window_Update, RA_SELF);
      while (rd8(ChestMenu_Done) != chest::kDone) {
        JSR(Window_Update, RA_SELF);
        JSR(DMAPlane_A_VInt, RA_SELF);
      }
      D0 = 0;
      wr16(Field_ShopNumber, 0);
      wr32(Window_Choice1, 0);
      for (u32 i = 0; i < 0x200; i += 4) wr32(chest::kTextBuffer + i, 0);
      return back_to_field(SELF);
    }
  }

  CHEST_SET_FIND_FLAG();
  CHEST_WAIT(kPadAnyABC);
  CLOSE_WINDOW_FAST();
  return back_to_field(SELF);
}
