// The system window's settings windows: message speed and battle speed (one
// design: a row of five speeds whose cursor is the setting itself) and the
// controller layout (a list of six, stored on confirm). Each shows its
// prompt in the message window below it.
#include "game/field/menu_windows.h"

using namespace menu_win;

namespace {

constexpr u16 kMessageCol = 8, kMessageRow = 22;
constexpr u32 kLastSpeed = 4, kLastLayout = 5;
constexpr u16 kSpeedCursorX = 0x0100, kSpeedCursorY = 0x0110;
constexpr u16 kLayoutCursorX = 0x0100, kLayoutCursorY = 0x00B8;

// The window's own contents and its prompt in the message window, which
// opens over it while it stays the current window.
#define OPEN_WITH_PROMPT(prompt)                                                 \
  do {                                                                           \
    wr8(Window_DrawMode, 2);                                                     \
    D0 = kSettingsWin_Message;                                                   \
    JSR(Window_Create, RA_SELF);                                                 \
    wr16(Window_Top, rd16(Window_Previous));                                     \
    print_args((prompt), kMessageCol, kMessageRow, kTextAttr, kSettingsWin_Message, 1); \
    JSR(LoadWindowTiles, RA_SELF);                                               \
  } while (0)

// Closes the top `n` windows at double speed.
#define CLOSE_WINDOWS(n)                 \
  do {                                   \
    for (int i_ = 0; i_ < (n); i_++) {   \
      wr8(Window_DrawMode, 2);           \
      JSR(Window_Destroy, RA_SELF);      \
    }                                    \
  } while (0)

// B: the cursor removed, the message and settings windows closed; the
// system window's handler starts afresh.
#define CANCEL_TO_SYSTEM_WINDOW()   \
  do {                              \
    wr16(A4, 0);                    \
    JSR(F_069F6A, RA_SELF);         \
    CLOSE_WINDOWS(2);               \
    bclr_ram(Window_SetUp, 0);      \
    return RTS();                   \
  } while (0)

// A speed window editing the byte `setting` (0-4) as its cursor moves.
u32 speed_window(ORBT_CALLER, u32 setting, u32 prompt) {
  if (!bset_ram(Window_SetUp, 0)) {
    print_args(Settings_SpeedText, window_col() + 1, window_row() + 1, kTextAttr, 0, 1);
    JSR(LoadWindowTiles, RA_SELF);
    OPEN_WITH_PROMPT(prompt);
    setw(D0, kSpeedCursorX);
    setw(D1, kSpeedCursorY);
    A0 = 0xFFFF0000u | setting;
    JSR(F_069868, RA_SELF);  // the cursor on the current speed
  }
  D0 = kLastSpeed;
  A0 = 0xFFFF0000u | setting;
  JSR(Win_UpdateCursorLeftRight, RA_SELF);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPressConfirm) {
    // The speed is already stored: the whole system menu closes.
    wr8(Sound_Queue, kSoundConfirm);
    wr16(A4, 0);
    JSR(F_069F6A, RA_SELF);
    CLOSE_WINDOWS(3);
    bclr_ram(Window_SetUp, 0);
    return RTS();
  }
  if (pressed & kPressB) CANCEL_TO_SYSTEM_WINDOW();
  return RTS();
}

}  // namespace

ORBT_ROUTINE(059892, Win_MessageSpeed) {
  return speed_window(SELF, Message_Speed + 1, Settings_MessageSpeedPrompt);
}

ORBT_ROUTINE(059992, Win_BattleSpeed) {
  return speed_window(SELF, Battle_Speed + 1, Settings_BattleSpeedPrompt);
}

// The layout list: confirm stores the layout, types a message (the buttons
// that end its wait already go through the new layout) and closes the whole
// system menu.
ORBT_ROUTINE(059A92, Win_ButtonSettings) {
  if (!bset_ram(Window_SetUp, 0)) {
    print_args(Settings_LayoutText, window_col() + 1, window_row() + 1, kTextAttr, 0, 1);
    JSR(LoadWindowTiles, RA_SELF);
    print_args(Settings_LayoutText2, window_col() + 7, window_row() + 15, kTextAttr, 0, 1);
    JSR(LoadWindowTiles, RA_SELF);
    OPEN_WITH_PROMPT(Settings_LayoutPrompt);
    wr8(Window_Choice3, (u8)(rd16(Button_Config) >> 1));
    setw(D0, kLayoutCursorX);
    setw(D1, kLayoutCursorY);
    A0 = 0xFFFF0000u | Window_Choice3;
    JSR(InitWindowCursor, RA_SELF);
  }
  D0 = kLastLayout;
  A0 = 0xFFFF0000u | Window_Choice3;
  JSR(Win_UpdateCursorUpDown, RA_SELF);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPressConfirm) {
    wr8(Sound_Queue, kSoundConfirm);
    JSR(F_069A32, RA_SELF);  // the chosen line keeps its mark
    wr16(A4, 0);
    JSR(F_069F6A, RA_SELF);
    wr16(Button_Config, (u16)(2 * rd8(Window_Choice3)));
    A7 -= 2;
    wr16(A7, rd16(Joypad_Held));  // held and pressed as they are now
    wr8(Joypad_Pressed, 0xF0);
    print_args(Settings_LayoutChosenText, kMessageCol, kMessageRow, kTextAttr,
               kSettingsWin_Message, 0);
    JSR(LoadWindowTiles, RA_SELF);  // typed at the message speed
    wr8(Joypad_Held, rd8(A7));      // the held byte pushed above
    A7 += 2;
    wr8(Joypad_Pressed, 0);
    setw(D0, 0);
    do {
      JSR(DMAPlane_A_VInt, RA_SELF);
    } while (!(rd8(Joypad_Pressed) & kPressABC));
    CLOSE_WINDOWS(3);
    wr8(Window_SetUp, 0);
    wr32(Window_Choice1, 0);
    D0 = 0;
    return RTS();
  }
  if (pressed & kPressB) CANCEL_TO_SYSTEM_WINDOW();
  return RTS();
}
