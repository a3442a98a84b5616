// The text engine: prints a text script into the message window's text
// area, typed a character at a time or built a page at once, with line and
// page breaks, the page-wait arrow, the speaker window with its portrait,
// yes/no choices, story flag branches, text actions and the stops that
// leave a resume pointer for the caller.
#include "game/kernel/text_actions.h"
#include "game/kernel/text_buffer.h"
#include "game/kernel/text_engine.h"
#include "game/kernel/window_stack.h"
#include "runtime/core/recomp.h"

namespace {
}  // namespace

// A0 = the script, D4.w = 0 typed or else instant. Returns at a stop or end
// code with A0 past it, D1.w/D2.w the column and line reached, D3 and D4
// kept; F7, FE and FF store the resume pointer.
ORBT_ROUTINE(06A090, RunText) {
  // Text_Buffer is RAM the window backups may also reach.
  window_check_backups_clear_of_text(SELF);
  movem_push_l(0x0118);  // d3/d4/a0
  JSR(FillTextBackground, RA_SELF);
  JSR(TextBufferToPlane, RA_SELF);
  movem_pop_l(0x0118);
  D1 = 0;
  D2 = 0;

next:
  D0 = rd8(A0++);
  if (D0 >= 0xF0) goto code;
  // A character for a third line has no slot: it starts a new page.
  if ((D2 & 0xFFFF) > 1) {
    A0--;
    goto page_end;
  }
  JSR(GetFontGraphics, RA_SELF);
  JSR(ParseText, RA_SELF);
  if ((D4 & 0xFFFF) == 0) JSR(TextCharacterToVRAM, RA_SELF);
  setw(D1, (D1 + 1) & 0x1F);
  if ((D1 & 0xFFFF) != 0) goto delay;
  // The line is full. A yes/no right after it opens at once; a new line
  // right after it is the wrap itself.
  if (rd8(A0) == 0xF5) {
    A0++;
    goto yes_no;
  }
  setw(D2, D2 + 1);
  if (rd8(A0) == 0xFC) A0++;
  setw(D2, D2 & 1);
  if ((D2 & 0xFFFF) == 0) goto page_end;

delay:
  if (D4 & 0xFFFF) goto next;
  D0 = rd16(Message_Speed);
  setb(D5, rd8(Joypad_Held) & 0xF0);
  if (D5 & 0xFF) D0 = 0;
  do {
    JSR(DMAPlane_A_VInt, RA_SELF);
  } while (DBF(D0));
  goto next;

code:
  setw(D5, (D0 & 0x0F) << 2);
  switch (D0 & 0x0F) {
    case 0x2:
      TEXT_ACTION();
      goto next;

    case 0x4:
      TEXT_SPEAKER_WINDOW(F_06A29C);
      goto next;

    case 0x5:
      goto yes_no;

    case 0x6:
      A0++;
      goto next;

    case 0x7:
    case 0xE:
      goto end;

    case 0x9:
      D7 = 0;
      setb(D7, rd8(A0++) - 1);
      do {
        JSR(DMAPlane_A_VInt, RA_SELF);
      } while (DBF(D7));
      goto next;

    case 0xA:
      D0 = rd8(A0++);
      JSR(EventFlags_Test, RA_SELF);
      if (m68k.Z) {
        A0++;
      } else {
        setb(D0, rd8(A0));
        JSR(GetOffsetByID, RA_SELF);
      }
      goto next;

    case 0xC:
      D1 = 0;
      setw(D2, D2 + 1);
      goto next;

    case 0xD:
      goto page_end;

    case 0xF:
      goto finish;

    default:
      // F0, F1, F3, F8 and FB stop the text, storing nothing.
      return RTS();
  }

finish:
  if (D4 & 0xFFFF) JSR(TextToVRAM, RA_SELF);
  JSR(DMAPlane_A_VInt, RA_SELF);
end:
  wr16(Text_Resume_Ptr, (u16)A0);
  wr8(Text_CutsceneMode, 0);
  return RTS();

page_end:
  // A text that ends right at a page end needs no button; an FD right at a
  // full page makes one wait, not two.
  if (rd8(A0) == 0xFF || rd8(A0) == 0xF7) {
    A0++;
    goto finish;
  }
  if (rd8(A0) == 0xFD) A0++;
  A4 = 0xFFFF0000u | Window_Arrow_Obj;
  wr16(A4, kArrowType);
  wr16(A4 + 0x2C, (u16)(0x0188 - (rd16(PlaneA_ScrollX) & 7)));
  wr16(A4 + 0x2E, (u16)(0x014A - (rd16(PlaneA_ScrollY) & 7)));
  while (!(rd8(Joypad_Pressed) & 0xF0)) {
    if (text_cutscene_mode()) {
      JSR(F_069F80, RA_SELF);  // the object one step, drawn last
    } else {
      JSR(F_069F3C, RA_SELF);  // the object one step, sprites rebuilt
    }
    if (D4 & 0xFFFF) JSR(TextToVRAM, RA_SELF);
    JSR(DMAPlane_A_VInt, RA_SELF);
  }
  wr16(A4, 0);
  if (text_cutscene_mode()) {
    JSR(F_069FB0, RA_SELF);  // the sprite table rebuilt
  } else {
    JSR(F_069F6A, RA_SELF);  // objects re-sorted, sprites rebuilt
  }
  JSR(DMAPlane_A_VInt, RA_SELF);
new_page:
  D1 = 0;
  D2 = 0;
  movem_push_l(0x011E);  // d1-d4/a0
  JSR(FillTextBackground, RA_SELF);
  JSR(TextBufferToPlane, RA_SELF);
  movem_pop_l(0x011E);
  goto next;

yes_no:
  window_check_text_room(3, SELF);
  TEXT_YESNO_CHOICE();
  goto new_page;
}

// Closes the speaker window at once when one is open; D0-D4 and A0 kept.
ORBT_ROUTINE(06A29C, loc_6A29C) {
  TEXT_SPEAKER_CLOSER();
}
