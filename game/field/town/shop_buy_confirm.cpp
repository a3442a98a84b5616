// The purchase's yes/no window (window 5, over the buy list): yes buys the
// item under the list's cursor when the bag has room and the money is
// enough, and says why not otherwise; no or B declines. Every outcome
// closes the window, and the list (or after a full bag the buy or sell
// choice) sets itself up again.
#include "game/field/town/shop.h"

namespace {

// The yes/no cursor sprite on its first row.
constexpr u16 kConfirmCursorX = 0xC0, kConfirmCursorY = 0xF0;

}  // namespace

ORBT_ROUTINE(0652A0, Win_ShopBuyConfirm) {
  if (window_first_call()) {
    PRINT_IN_WINDOW(Text_YesNoScript, 1, 1);
    INIT_CURSOR(Window_TargetCursor, kConfirmCursorX, kConfirmCursorY);
  }
  STEP_CURSOR(Window_TargetCursor, 1);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadConfirm) {
    wr8(Sound_Queue, kMenuSound);
    if (rd8(Window_TargetCursor) == 0) {
      REMOVE_CURSOR();
      JSR(Window_Destroy, RA_SELF);  // the question; the list is current again
      restart_window_handler();
      const u16 carried = bag_count();
      wr16(ShopMenu_BagCount, carried);
      if (carried == Inventory_Size) {
        SHOP_SAY(shop_message(ShopMsg_BagFull));
        SHOP_WAIT_BUTTON();
        JSR(Window_Destroy, RA_SELF);  // the list; the choice is current again
        wr8(Window_Choice3, 0);
        SHOP_SAY(shop_message(ShopMsg_AnythingElse));
      } else if ((s32)(rd32(Party_Money) - rd16(ShopMenu_Price)) < 0) {
        SHOP_SAY(shop_message(ShopMsg_NoMoney1));
        SHOP_WAIT_BUTTON();
        SHOP_SAY(shop_message(ShopMsg_NoMoney2));
        SHOP_WAIT_BUTTON();
      } else {
        // The packed bag: the item goes just after the carried ones.
        wr8(Inventory + rd16(ShopMenu_BagCount),
            rd8(rd32(ShopMenu_ItemList) + rd8(Window_Choice3)));
        wr32(Party_Money, rd32(Party_Money) - rd16(ShopMenu_Price));
        SHOW_MONEY();
        SHOP_SAY(shop_message(ShopMsg_BuyDone));
        SHOP_WAIT_BUTTON();
      }
      wr8(ShopMenu_EquipOpen, 0);
      return RTS();
    }
  } else if (!(pressed & kPadCancel)) {
    return RTS();
  }
  // Declined: no, or B.
  REMOVE_CURSOR();
  JSR(Window_Destroy, RA_SELF);
  wr8(Window_TargetCursor, 0);
  restart_window_handler();
  SHOP_SAY(shop_message(ShopMsg_BuyDeclined));
  SHOP_WAIT_BUTTON();
  wr8(ShopMenu_EquipOpen, 0);
  return RTS();
}
