// The system window's settings windows: message speed and battle speed (one
// design: a row of five speeds whose cursor is the setting itself) and the
// controller layout (a list of six, stored on confirm). Each shows its
// prompt in the message window below it.
#include "game/field/field_windows.h"

namespace {

constexpr u32 kLastSpeed = 4, kLastLayout = 5;
constexpr u16 kSpeedCursorX = 0x0100, kSpeedCursorY = 0x0110;
constexpr u16 kLayoutCursorX = 0x0100, kLayoutCursorY = 0x00B8;

// The window's prompt in the message window, which opens over it while it
// stays the current window.
#define OPEN_WITH_PROMPT(prompt)                                                 \
  do {                                                                           \
    OPEN_MESSAGE_WINDOW();                                                       \
    PRINT_SCRIPT((prompt), kMessageColumn, kMessageRow, kSystemWin_Message, 1);  \
  } while (0)

// Closes the top `n` windows at double speed.
#define CLOSE_WINDOWS(n)                                      \
  do {                                                        \
    for (int i_ = 0; i_ < (n); i_++) CLOSE_WINDOW_FAST();     \
  } while (0)

// B: the cursor removed, the message and settings windows closed; the
// system window's handler starts afresh.
#define CANCEL_TO_SYSTEM_WINDOW()   \
  do {                              \
    REMOVE_CURSOR();                \
    CLOSE_WINDOWS(2);               \
    restart_window_handler();       \
    return RTS();                   \
  } while (0)

// A speed window editing the byte `setting` (0-4) as its cursor moves.
u32 speed_window(ORBT_CALLER, u32 setting, u32 prompt) {
  if (window_first_call()) {
    PRINT_IN_WINDOW(Settings_SpeedText, 1, 1);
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
  if (pressed & kPadConfirm) {
    // The speed is already stored: the whole system menu closes.
    wr8(Sound_Queue, kMenuSound);
    REMOVE_CURSOR();
    CLOSE_WINDOWS(3);
    restart_window_handler();
    return RTS();
  }
  if (pressed & kPadCancel) CANCEL_TO_SYSTEM_WINDOW();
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
  if (window_first_call()) {
    PRINT_IN_WINDOW(Settings_LayoutText, 1, 1);
    PRINT_IN_WINDOW(Settings_LayoutText2, 7, 15);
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
  if (pressed & kPadConfirm) {
    MARK_CHOICE();  // the chosen line keeps its mark
    wr16(Button_Config, (u16)(2 * rd8(Window_Choice3)));
    A7 -= 2;
    wr16(A7, rd16(Joypad_Held));  // held and pressed as they are now
    wr8(Joypad_Pressed, 0xF0);
    // Typed at the message speed.
    PRINT_SCRIPT(Settings_LayoutChosenText, kMessageColumn, kMessageRow, kSystemWin_Message, 0);
    wr8(Joypad_Held, rd8(A7));      // the held byte pushed above
    A7 += 2;
    wr8(Joypad_Pressed, 0);
    setw(D0, 0);
    do {
      JSR(DMAPlane_A_VInt, RA_SELF);
    } while (!(rd8(Joypad_Pressed) & kPadAnyABC));
    CLOSE_WINDOWS(3);
    wr8(Window_SetUp, 0);
    wr32(Window_Choice1, 0);
    D0 = 0;
    return RTS();
  }
  if (pressed & kPadCancel) CANCEL_TO_SYSTEM_WINDOW();
  return RTS();
}
