// The timed cutscene text window: a text script typed into the message
// window one character a frame, never waiting for the player. Where the
// message printer would wait under the arrow, a full page is held for nine
// frames per character on it, then cleared. The ending's text scenes and a
// cutscene dialogue runner narrate with it.
#include "game/kernel/text_actions.h"
#include "game/kernel/text_buffer.h"
#include "game/kernel/text_engine.h"
#include "game/kernel/window_stack.h"
#include "runtime/core/recomp.h"

// A0 = the script, D4.w = 0; the message window is open. Returns at an end
// or stop code with A0 past it; F7, FF and FE store the resume pointer and
// clear the character count. D3 and D4 kept.
ORBT_ROUTINE(06AD00, RunText3) {
  bool ending = false;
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
    goto page_break;
  }
  JSR(GetFontGraphics, RA_SELF);
  JSR(ParseText, RA_SELF);
  JSR(TextCharacterToVRAM, RA_SELF);
  wr8(RunText3_CharCount, (u8)(rd8(RunText3_CharCount) + 1));
  setw(D1, (D1 + 1) & 0x1F);
  if ((D1 & 0xFFFF) == 0) {
    // The line is full; after the second, the page breaks at once.
    setw(D2, (D2 + 1) & 1);
    if ((D2 & 0xFFFF) == 0) goto page_break;
  }
  D0 = 0;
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
      TEXT_SPEAKER_WINDOW(F_06AEEE);
      goto next;

    case 0x7:
    case 0xF:
      ending = true;
      goto hold;

    case 0x9:
      D7 = 0;
      setb(D7, rd8(A0++) - 1);
      do {
        JSR(DMAPlane_A_VInt, RA_SELF);
      } while (DBF(D7));
      goto next;

    case 0xC:
      // FC FC makes one line break.
      if (rd8(A0) == 0xFC) A0++;
      D1 = 0;
      setw(D2, D2 + 1);
      goto next;

    case 0xD:
      goto page_break;

    case 0xE:
      goto end;

    default:
      // F0, F1, F3, F8 and FB stop as in the message printer; F5, F6 and
      // FA too, having no choice, skip or branch here. Nothing is stored.
      return RTS();
  }

page_break:
  // A text that ends right at a page end is held once; an FD right after
  // a full page makes one break, not two.
  if (rd8(A0) == 0xFF || rd8(A0) == 0xF7) {
    A0++;
    ending = true;
    goto hold;
  }
  if (rd8(A0) == 0xFD) A0++;

hold:
  // Nine frames per character on the page, and one more.
  D2 = rd8(RunText3_CharCount);
  D1 = D2;
  setw(D2, D2 * 12 - D1 * 3);
  do {
    JSR(DMAPlane_A_VInt, RA_SELF);
  } while (DBF(D2));
  if (ending) goto end;
  D1 = 0;
  D2 = 0;
  wr8(RunText3_CharCount, 0);
  movem_push_l(0x011E);  // d1-d4/a0
  JSR(FillTextBackground, RA_SELF);
  JSR(TextBufferToPlane, RA_SELF);
  movem_pop_l(0x011E);
  goto next;

end:
  wr8(RunText3_CharCount, 0);
  wr16(Text_Resume_Ptr, (u16)A0);
  return RTS();
}

// Closes the speaker window at once when one is open; D0-D4 and A0 kept.
ORBT_ROUTINE(06AEEE, loc_6AEEE) {
  TEXT_SPEAKER_CLOSER();
}
