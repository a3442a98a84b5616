// The experience window, last of the status page's windows: the shown
// member's experience and what the next level still needs, then the page's
// buttons (A or C the technique page, B back to the member list, Start
// closes everything).
#include "game/field/field_windows.h"
#include "game/battle/memory_map.h"

namespace {

constexpr u16 kStatusWin_TechBattle = 0xCE;
constexpr u32 kExpCap = 9999999;
constexpr u16 kLastLevel = 99;
// The first page's windows above the member list: four drawn at double
// speed, then the portrait's frame.
constexpr u32 kPageWindowsFast = 4;

// Decimal_TenDigits of D0, its last seven digits printed at (col, row).
#define PRINT_SEVEN_OF_TEN(col, row)                                 \
  do {                                                               \
    setw(D1, 0);                                                     \
    JSR(Decimal_TenDigits, RA_SELF);                                 \
    print_args(Menu_TextBuffer + 3, (col), (row), kWindowTextAttr, 0, 1); \
    JSR(LoadWindowTiles, RA_SELF);                                   \
  } while (0)

}  // namespace

ORBT_ROUTINE(05D5A0, Win_StatusExp) {
  if (window_first_call()) {
    const u16 c = window_column(), r = window_row();
    PRINT_IN_WINDOW(StatusExp_Script, 1, 1);
    const u32 rec = CharStats + rd16(Equip_ShownRecord);
    const u32 exp = rd32(rec + Stats_Exp);
    D0 = exp >= kExpCap ? kExpCap : exp;
    PRINT_SEVEN_OF_TEN(c + 4, r + 1);
    // What the next level needs: the level's record total less the
    // experience, a 32-bit difference that wraps when the experience is
    // already past it.
    const u16 level = rd16(rec + Stats_Level);
    if (level == kLastLevel) {
      D0 = 0;
    } else {
      const u16 id = rd16(Equip_ShownChar);
      const u16 index = (u16)(level - rd8(Status_FirstLevelTbl + id));
      const u32 records = rd32(Status_LevelRecTbl + 4u * id);
      D0 = rd32(records + (u32)index * kLevelRec_Size) - rd32(rec + Stats_Exp);
    }
    PRINT_SEVEN_OF_TEN(c + 4, r + 3);
    return RTS();
  }
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    JSR(DestroyAllWindows, RA_SELF);
    return RTS();
  }
  if (pressed & kPadConfirm) {
    wr8(Sound_Queue, kMenuSound);
    setw(D0, kStatusWin_TechBattle);
    JSR(Window_Create, RA_SELF);
    restart_window_handler();
    return RTS();
  }
  if (pressed & kPadCancel) {
    CLOSE_PAGE_WINDOWS(kPageWindowsFast);
  }
  return RTS();
}
