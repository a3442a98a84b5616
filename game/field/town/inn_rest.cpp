// The inn's yes or no to a night's rest (window 4 of the counter's group).
// Choosing runs a frame a call; each ending (declined, too little money,
// paid and slept) runs to its end in one call and closes every window, so
// the shop routine's loop ends.
#include "game/field/town/shop.h"

namespace {

// The cursor's row-0 sprite place in the yes or no window.
constexpr u16 kRestCursorX = 0xB8, kRestCursorY = 0xF8;
constexpr u8 kMusicFadeOut = 0xFB;

bool alt_texts() { return rd8(ShopMenu_Variant) != 0; }

// Palette_Target's 64 colours into Palette_Buf (the picture before the
// fade-out).
void palette_from_target() {
  for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, rd16(Palette_Target + 2 * i));
}

// The cursor object removed, the sprites rebuilt and the yes or no closed.
#define CLOSE_REST_WINDOW()                        \
  do {                                             \
    wr16(A4, 0);                                   \
    JSR(F_069F6A, RA_SELF); /* sprites rebuilt */  \
    JSR(Window_Destroy, RA_SELF);                  \
  } while (0)

// Every open window closed over frames, the next window starting with
// its first call.
#define CLOSE_ALL_INN_WINDOWS()                                   \
  do {                                                            \
    for (u32 left = rd8(Window_Count); left != 0; left--) {      \
      wr8(Window_DrawMode, 2);                                    \
      JSR(Window_Destroy, RA_SELF);                               \
    }                                                             \
    restart_window_handler();                                     \
  } while (0)

}  // namespace

ORBT_ROUTINE(06603E, Win_RestConfirm) {
  if (window_first_call()) {
    PRINT_IN_WINDOW(Text_YesNoScript, 1, 1);
    INIT_CURSOR(Window_Choice2, kRestCursorX, kRestCursorY);
  }
  STEP_CURSOR(Window_Choice2, 1);
  const u8 pressed = rd8(Joypad_Pressed);
  if (!(pressed & kPadCancel)) {
    if (!(pressed & kPadConfirm)) return RTS();
    wr8(Sound_Queue, kMenuSound);
    if (rd8(Window_Choice2) == 0) {
      CLOSE_REST_WINDOW();
      D0 = rd16(ShopMenu_InnPrice);
      D1 = rd32(Party_Money) - D0;
      if ((s32)D1 < 0) {
        SHOP_SAY(Inn_NoMoneyText);
      } else {
        SHOP_SAY(alt_texts() ? Inn_SleepTextAlt : Inn_SleepText);
        setw(D7, 11);  // 12 frames
        do {
          JSR(DMAPlane_A_VInt, RA_SELF);
        } while (DBF(D7));
        JSR(RecoverStats, RA_SELF);
        JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
        wr8(Sound_Queue, kMusicFadeOut);

        bool night_scene = false;
        if (rd16(Field_ShopNumber) == kInn_NightSceneCounter) {
          setw(D0, kInn_NightSceneFlagA);
          JSR(EventFlags_Test, RA_SELF);
          if (m68k.Z) {
            setw(D0, kInn_NightSceneFlagB);
            JSR(EventFlags_Test, RA_SELF);
            night_scene = m68k.Z;
          }
        }
        if (night_scene) {
          A0 = Palette_Target;
          A1 = Inn_PaletteSave;
          D7 = 63;
          TRAP(1, RA_SELF);
          wr16(Inn_SavedPrice, rd16(ShopMenu_InnPrice));
          wr16(Inn_SavedCounter, rd16(Field_ShopNumber));
          wr16(Inn_SavedVariant, rd16(ShopMenu_Variant));
          JSR(Event_GirlsSneakingOut, RA_SELF);
          wr16(ShopMenu_InnPrice, rd16(Inn_SavedPrice));
          wr16(Field_ShopNumber, rd16(Inn_SavedCounter));
          wr16(ShopMenu_Variant, rd16(Inn_SavedVariant));
        }

        D0 = rd16(ShopMenu_InnPrice);
        wr32(Party_Money, rd32(Party_Money) - D0);
        SHOW_MONEY();
        movem_push_l(0x0B1C);  // d2-d4/a0-a1/a3
        wr8(Window_DrawMode, rd8(Window_DrawMode) | 1);
        D0 = kShopWin_Message;
        JSR(Window_Draw, RA_SELF);
        movem_pop_l(0x0B1C);
        setw(D7, 59);  // 60 frames
        do {
          JSR(DMAPlane_A_VInt, RA_SELF);
        } while (DBF(D7));

        if (night_scene)
          for (u32 i = 0; i < 64; i++) wr16(Palette_Target + 2 * i, rd16(Inn_PaletteSave + 2 * i));
        palette_from_target();
        JSR(Field_LoadSprites, RA_SELF);
        JSR(Field_BuildSprites, RA_SELF);
        JSR(Pal_FadeIn, RA_SELF);
        wr8(Sound_Queue, rd8(Field_MusicID));
        SHOP_SAY(alt_texts() ? Inn_MorningTextAlt : Inn_MorningText);
      }
      SHOP_WAIT_BUTTON();
      CLOSE_ALL_INN_WINDOWS();
      return RTS();
    }
  }
  // Declined: B (no sound of its own) or a confirm on "no".
  wr8(Window_Choice2, 0);
  CLOSE_REST_WINDOW();
  SHOP_SAY(alt_texts() ? Inn_DeclineTextAlt : Inn_DeclineText);
  SHOP_WAIT_BUTTON();
  CLOSE_ALL_INN_WINDOWS();
  return RTS();
}
