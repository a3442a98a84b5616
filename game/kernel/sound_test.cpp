// The title's hidden sound test, opened with B on the option screen's main
// menu once the ending has been seen: 48 entries of music and sound, picked
// with the directions and requested with C; B fades the music, A stops all
// sound, Start restarts the game.
#include "game/kernel/kernel.h"
#include "game/kernel/startup.h"
#include "game/kernel/title_options.h"
#include "runtime/core/recomp.h"

namespace {

constexpr u32 kEntryCount = 48;
constexpr u32 kTextColours = Palette_Buf + 0x3C;  // palette line 1, colours 14 and 15

constexpr u8 kRepeatedId = 0xB1, kRepeatId = 0xA7;

}  // namespace

u32 title_sound_test(ORBT_CALLER) {
  wr8(Sound_Queue, 0xFB);
  JSR(F_069A32, RA_SELF);  // the cursor's picture into the window
  wr16(A4, 0);
  JSR(F_069F6A, RA_SELF);  // objects re-sorted, sprites rebuilt
  JSR(Window_Destroy, RA_SELF);  // the main menu closes
  wr32(kTextColours, 0x06200CC4);
  A1 = PlaneABuf;
  D1 = 40;
  D2 = 28;
  D3 = 0;
  JSR(PlaneMapToRAM2, RA_SELF);  // the visible plane A cleared
  JSR(DMAPlane_A_VInt, RA_SELF);
  wr16(VDP_Control, 0x8C89);  // 40 cells with shadow and highlight

  title_window_at_once();
  D0 = 7;
  JSR(Window_Create, RA_SELF);
  title_text_args(SoundTest_Window7Script, title_window_col(7) + 1, title_window_row(7) + 1, 0xA000, 7, 1);
  JSR(LoadWindowTiles, RA_SELF);
  title_window_at_once();
  D0 = 8;
  JSR(Window_Create, RA_SELF);
  title_text_args(SoundTest_Window8Script, title_window_col(8) + 1, title_window_row(8) + 1, 0xA000, 8, 1);
  JSR(LoadWindowTiles, RA_SELF);
  title_window_at_once();
  D0 = 9;
  JSR(Window_Create, RA_SELF);
  JSR(DMAPlane_A_VInt, RA_SELF);
  wr8(SoundTest_Index, 0);
  wr8(SoundTest_Redraw, 1);

  for (;;) {
    const u8 pressed = rd8(Joypad_Pressed);
    if (pressed & 0x80) {
      wr8(Sound_Queue, 0xFB);
      JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
      wr16(VDP_Control, 0x8C81);
      return restart_game();
    }
    if (pressed & 0x0A) {
      u8 index = (u8)(rd8(SoundTest_Index) + 1);
      wr8(SoundTest_Index, index > kEntryCount - 1 ? 0 : index);
      wr8(SoundTest_Redraw, 1);
    }
    if (pressed & 0x05) {
      u8 index = (u8)(rd8(SoundTest_Index) - 1);
      wr8(SoundTest_Index, (index & 0x80) ? kEntryCount - 1 : index);
      wr8(SoundTest_Redraw, 1);
    }
    if (pressed & 0x20) {
      // A second C on the entry of sound 0xB1 requests 0xA7 instead.
      u8 id = rd8(SoundTest_Entries + 2 * rd8(SoundTest_Index));
      wr8(Sound_Queue, id);
      if (id == kRepeatedId && rd8(SoundTest_LastId) == kRepeatedId) wr8(Sound_Queue, kRepeatId);
      wr8(SoundTest_LastId, id);
    } else if (pressed & 0x10) {
      wr8(Sound_Queue, 0xFB);
    } else if (pressed & 0x40) {
      wr8(Sound_Queue, 0xFE);
    }

    if (!(rd8(SoundTest_Redraw) & 1)) {
      JSR(VInt_Prepare, RA_SELF);
      continue;
    }
    wr8(SoundTest_Redraw, rd8(SoundTest_Redraw) & 0xFE);
    title_window_at_once();
    D0 = 9;
    JSR(Window_Draw, RA_SELF);  // window 9 empty again
    // Arrow marks either side of the number.
    D3 = 2;
    D4 = 10;
    JSR(GetPlaneAOffset, RA_SELF);
    wr16(A0, 0xC6E6);
    D3 = 5;
    D4 = 10;
    JSR(GetPlaneAOffset, RA_SELF);
    wr16(A0, 0xCEE6);
    const u32 col = title_window_col(9), row = title_window_row(9);
    D0 = rd8(SoundTest_Index) + 1u;
    D1 = 1;
    JSR(Decimal_ThreeDigits, RA_SELF);
    title_text_args(Text_NumberBuffer + 1, col + 3, row, 0xC000, 9, 1);
    JSR(LoadWindowTiles, RA_SELF);
    A0 = SoundTest_Names;
    D0 = rd8(SoundTest_Index);
    JSR(GetOffsetByID_FE_Delim, RA_SELF);
    D0 = col + 4;
    D1 = row + 1;
    D2 = 0xC000;
    D3 = 9;
    D4 = 1;
    JSR(LoadWindowTiles, RA_SELF);
    u32 label = rd8(SoundTest_Entries + 2 * rd8(SoundTest_Index) + 1) == 0 ? SoundTest_KindLabel0 : SoundTest_KindLabel1;
    title_text_args(label, col + 27, row + 2, 0xC000, 9, 1);
    JSR(LoadWindowTiles, RA_SELF);
    JSR(DMAPlane_A_VInt, RA_SELF);
  }
}
