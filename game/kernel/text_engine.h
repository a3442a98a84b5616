// Cells and tables the text engine and the window contents printer share.
#pragma once

#include "game/kernel/save_memory.h"
#include "game/kernel/window_stack.h"
#include "runtime/core/m68k.h"
#include "runtime/core/recomp.h"
#include "runtime/core/types.h"

inline constexpr u16 kArrowType = 0x0030;  // the page-wait arrow object (Window_Arrow_Obj)
inline constexpr u32 kSpeakerTile = 0x055C;  // portrait art, 36 tiles
inline constexpr u32 kSpeakerLast = 39;      // the art table's last entry

// Cutscene text mode: the field's event routine runs a cutscene that asked
// for the cutscene layout of its dialogue.
inline bool text_cutscene_mode() {
  return rd16(GameMode_RoutineIndex) == 0x0C && (rd16(Event_Request) & 0x8000) != 0 &&
         rd8(Text_CutsceneMode) != 0;
}

// The yes/no choice of both printers (code F5 y x, A0 at y): opens window
// 3, fills it from Text_YesNoScript, runs the cursor until A or C (the
// cursor's choice, with the confirm sound) or B (no), closes the window
// and stores the answer in Text_YesNoResult; then A0 skips y strings after
// yes or x strings after no, counted from past the two bytes. D1-D4 come
// back as they were; D0 = the skip count. Used inside a routine: a call
// that does not come back returns from it.
#define TEXT_YESNO_CHOICE()                                                    \
  do {                                                                         \
    movem_push_l(0x011E); /* d1-d4/a0 */                                       \
    D0 = 3;                                                                    \
    JSR(Window_Create, RA_SELF);                                               \
    A0 = rd32(Window_GroupBase) + sx16((u32)(rd16(Window_Top) << 3) & 0xFFFF); \
    D0 = rd8(A0 + 2) + 1u;                                                     \
    D1 = rd8(A0 + 3) + 1u;                                                     \
    setw(D2, 0xC000);                                                          \
    setw(D3, 0);                                                               \
    D4 = 1;                                                                    \
    A0 = Text_YesNoScript;                                                     \
    JSR(LoadWindowTiles, RA_SELF);                                             \
    setw(D0, 0x0160);                                                          \
    setw(D1, 0x00F8);                                                          \
    A0 = 0xFFFF0000u | Window_Choice1;                                         \
    JSR(InitWindowCursor, RA_SELF);                                            \
    for (;;) {                                                                 \
      setw(D0, 1);                                                             \
      A0 = 0xFFFF0000u | Window_Choice1;                                       \
      JSR(Win_UpdateCursorUpDown, RA_SELF);                                    \
      if (rd8(Joypad_Pressed) & 0x60) {                                        \
        wr8(Sound_Queue, 0xF3);                                                \
        D0 = rd8(Window_Choice1);                                              \
        break;                                                                 \
      }                                                                        \
      if (rd8(Joypad_Pressed) & 0x10) {                                        \
        D0 = 1;                                                                \
        break;                                                                 \
      }                                                                        \
      JSR(DMAPlane_A_VInt, RA_SELF);                                           \
    }                                                                          \
    wr16(A4, 0);                                                               \
    PUSH32(D0);                                                                \
    JSR(F_069F6A, RA_SELF); /* objects re-sorted, sprites rebuilt */           \
    JSR(Window_Destroy, RA_SELF);                                              \
    wr8(Window_SetUp, rd8(Window_SetUp) & 0xFE);                               \
    wr8(Window_Choice1, 0);                                                    \
    D0 = POP32();                                                              \
    wr8(Text_YesNoResult, (u8)D0);                                             \
    movem_pop_l(0x011E);                                                       \
    D0 = rd8(A0 + (D0 & 1));                                                   \
    A0 += 2;                                                                   \
    JSR(GetOffsetByID, RA_SELF);                                               \
  } while (0)

// The body of the speaker window closer each printer has a copy of: when a
// speaker window is open, removes it at once (Window_Destroy) and clears
// Text_SpeakerOpen. D0-D4 and A0 kept.
#define TEXT_SPEAKER_CLOSER()                     \
  if (rd8(Text_SpeakerOpen) == 0) return RTS();   \
  movem_push_l(0x011F); /* d0-d4/a0 */            \
  wr8(Window_DrawMode, rd8(Window_DrawMode) | 1); \
  JSR(Window_Destroy, RA_SELF);                   \
  wr8(Text_SpeakerOpen, 0);                       \
  movem_pop_l(0x011F);                            \
  return RTS()

// Code F4 n of the message printers, A0 at n; in the field menu a slot
// byte follows. n = 0 closes the speaker window with `closer`; n = 1-39
// closes an open one (and waits a frame), loads speaker n's portrait art,
// opens the speaker window at once on the window stack while the message
// window stays the current one, and draws the portrait into it. The art
// table has entries 1-39; a larger speaker number is ignored. D0-D4 and A3
// come back as they were; A0 is past the code's bytes. Used inside a
// routine: a call that does not come back returns from it.
#define TEXT_SPEAKER_WINDOW(closer)                                                    \
  do {                                                                                 \
    D0 = rd8(A0++);                                                                    \
    if (rd16(GameMode_RoutineIndex) == 4) wr8(Text_SpeakerSlot, rd8(A0++));            \
    if (D0 == 0) {                                                                     \
      JSR(closer, RA_SELF);                                                            \
      break;                                                                           \
    }                                                                                  \
    if (D0 > kSpeakerLast) break;                                                      \
    if (rd8(Text_SpeakerOpen)) {                                                       \
      JSR(closer, RA_SELF);                                                            \
      JSR(DMAPlane_A_VInt, RA_SELF);                                                   \
    }                                                                                  \
    A3 = Text_SpeakerArt;                                                              \
    setw(D0, D0 << 2);                                                                 \
    movem_push_l(0x011F); /* d0-d4/a0 */                                               \
    A0 = rd32(A3 + sx16(D0));                                                          \
    D0 = kSpeakerTile;                                                                 \
    JSR(LoadVRAMAddressFromTileNumber, RA_SELF);                                       \
    JSR(NemDecomp, RA_SELF);                                                           \
    movem_pop_l(0x011F);                                                               \
    movem_push_l(0x091F); /* d0-d4/a0/a3 */                                            \
    movem_push_l(0x0801); /* d0/a3 */                                                  \
    D0 = text_cutscene_mode() ? 4 : 2;                                                 \
    PUSH32(rd32(Window_GroupBase));                                                    \
    A7 -= 2;                                                                           \
    wr16(A7, rd16(Window_Top));                                                        \
    A7 -= 2;                                                                           \
    wr16(A7, rd16(Window_Previous));                                                   \
    if (rd16(GameMode_RoutineIndex) == 4) setb(D0, D0 + 0xDB + rd8(Text_SpeakerSlot)); \
    window_check_text_room(D0, SELF);                                                  \
    wr8(Window_DrawMode, rd8(Window_DrawMode) | 1);                                    \
    JSR(Window_Create, RA_SELF);                                                       \
    wr16(Window_Previous, rd16(A7));                                                   \
    A7 += 2;                                                                           \
    wr16(Window_Top, rd16(A7));                                                        \
    A7 += 2;                                                                           \
    wr32(Window_GroupBase, POP32());                                                   \
    movem_pop_l(0x0801);                                                               \
    if (text_cutscene_mode()) {                                                        \
      D3 = 3;                                                                          \
      D4 = 14;                                                                         \
    } else {                                                                           \
      D3 = 5;                                                                          \
      D4 = 13;                                                                         \
    }                                                                                  \
    if (rd16(GameMode_RoutineIndex) == 4) {                                            \
      D5 = rd8(Text_SpeakerSlot) * 12u;                                                \
      setw(D3, D3 + D5);                                                               \
    }                                                                                  \
    JSR(GetPlaneAOffset, RA_SELF);                                                     \
    A1 = A0;                                                                           \
    A0 = Text_SpeakerMap;                                                              \
    setw(D1, 6);                                                                       \
    setw(D2, 6);                                                                       \
    JSR(PlaneMapToRAM, RA_SELF);                                                       \
    movem_pop_l(0x091F);                                                               \
    wr8(Text_SpeakerOpen, 1);                                                          \
  } while (0)
