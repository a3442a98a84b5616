// The camp menu's equipment messages: window 0xC1 in place of the
// candidate pages when the bag holds nothing the member may put on (Left
// goes to the equipment window's slot cursor, A, B or C back to the member
// choice), and window 0xC3, the bag-full message, which closes after two
// seconds or a button.
#include "game/field/menus/equip_menu.h"

namespace {

// Frames window 0xC3 waits at most, less one.
constexpr u16 kBagFullWait = 120;

}  // namespace

ORBT_ROUTINE(05F460, Win_EquipMessage) {
  if (window_first_call()) {
    PRINT_IN_WINDOW(Equip_NoCandidatesText, 1, 1);
    return RTS();
  }
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    JSR(Win_UpdateStatsElems, RA_SELF);
    JSR(DestroyAllWindows, RA_SELF);
    wr8(Equip_Flags, 0);
    return RTS();
  }
  if (pressed & kPadAnyABC) {
    // This window, window 0xC0 and window 0x97.
    for (u32 k = 0; k < 3; k++) {
      bset_ram(Window_DrawMode, 1);
      JSR(Window_Destroy, RA_SELF);
    }
    restart_window_handler();
    wr8(Equip_Flags, 0);
    return RTS();
  }
  if (pressed & kPadLeft) {
    RECOMPUTE_SHOWN_MEMBER();
    REMOVE_CURSOR();
    bset_ram(Window_DrawMode, 1);
    JSR(Window_Destroy, RA_SELF);
    wr8(Joypad_Pressed, 0);
    wr16(Window_Top, kEquipWin_Slots);
    wr8(Equip_Flags, kEquipToSlots);
    restart_window_handler();
  }
  return RTS();
}

// Window 0xC3: the bag cannot take what the change would put into it.
ORBT_ROUTINE(05F53A, sub_5F53A) {
  if (window_first_call()) {
    PRINT_IN_WINDOW(Equip_BagFullText, 1, 1);
    return RTS();
  }
  if (rd8(Joypad_Pressed) & kPadStart) {
    JSR(Win_UpdateStatsElems, RA_SELF);
    JSR(DestroyAllWindows, RA_SELF);
    wr8(Equip_Flags, 0);
    return RTS();
  }
  setw(D7, kBagFullWait);
  for (;;) {
    if (rd8(Joypad_Pressed) & kPadAnyABC) break;
    JSR(DMAPlane_A_VInt, RA_SELF);
    if ((u16)D7 == 0) break;
    setw(D7, D7 - 1);
  }
  RECOMPUTE_SHOWN_MEMBER();
  JSR(Window_Destroy, RA_SELF);
  wr8(Window_SetUp, 0);
  wr8(Equip_Flags, 0);
  return RTS();
}
