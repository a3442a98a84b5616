// The window contents printer: turns a contents script into cells of the
// window font (already in VRAM) written straight into a plane buffer, and
// carries out the text control codes. Window handlers fill their windows
// with it; the text engine fills its yes/no window with it.
#include "game/kernel/text_actions.h"
#include "game/kernel/text_engine.h"
#include "game/kernel/window_stack.h"
#include "runtime/core/recomp.h"

namespace {

// The next row of a plane buffer cell, row 31 wrapping to row 0.
inline u32 next_row(u32 p) { return ((p + 0x80) & 0xF80) == 0 ? p - 0xF80 : p + 0x80; }
// The row above, row 0 wrapping to row 31.
inline u32 row_above(u32 p) { return ((p - 0x80) & 0xFFF) >= 0xF80 ? p + 0xF80 : p - 0x80; }

// The cell word of character D1.b: the window font from tile 0x680 on,
// characters 0x80 and up from tile 0x7C0, plus the attribute base.
inline void character_cell() {
  if ((D1 & 0xFF) >= 0x80) setw(D1, D1 + 0xC0);
  setw(D1, D1 + D2);
}

// The two marks written above a character (codes F0 and F1), combined with
// the edge or mark already in that cell.
u16 mark_cell(u16 below, bool second) {
  u32 word = (D2 + (second ? 0x16F : 0x16E)) & 0xFFFF;
  u32 tile = below & 0x7FF;
  if (tile != 0x6EA && tile != (second ? 0x6F2u : 0x6F1u)) return (u16)word;
  u32 forced = (D2 & 0x9FFF) | 0x4000;
  switch (D2 & 0x7000) {
    case 0x4000: return (u16)(D2 + (second ? 0x72 : 0x71));
    case 0x6000: return (u16)(forced + (second ? 0x6C : 0x6B));
    case 0x2000: return (u16)(forced + (second ? 0x70 : 0x6F));
    default: return (u16)(forced + (second ? 0x6E : 0x6D));
  }
}

// The printer of both entries after they saved D0-D7/A0-A4: `base` the
// plane buffer's low word, the scroll words of that plane.
u32 print_contents(ORBT_CALLER, u32 base, u32 scroll_x, u32 scroll_y) {
  setw(D2, D2 + 0x680);
  setw(D0, D0 + (rd16(scroll_x) >> 3));
  setw(D0, (D0 & 63) << 1);
  setw(D1, D1 + (rd16(scroll_y) >> 3));
  setw(D1, (D1 & 31) << 7);
  setw(D0, D0 + D1 + base);
  A1 = sx16(D0);
  A3 = A1;

next:
  D1 = rd8(A0++);
  if (D1 < 0xF0) {
    character_cell();
    goto store;
  }
  switch (D1 & 0x0F) {
    case 0x0:
    case 0x1:
      A2 = row_above(A1);
      wr16(A2, mark_cell(rd16(A2), (D1 & 1) != 0));
      goto next;

    case 0x2:
      // Text action n. The output cell and the line start are kept across
      // it, so a script prints on where it was.
      PUSH32(A1);
      PUSH32(A3);
      TEXT_ACTION();
      A3 = POP32();
      A1 = POP32();
      goto next;

    case 0x4:
      D0 = rd8(A0++);
      if (D0 == 0) {
        JSR(F_069D2C, RA_SELF);  // the speaker window closed
        goto next;
      }
      // The art table has entries 1-39; a larger speaker number is ignored.
      if (D0 > kSpeakerLast) goto next;
      PUSH32(A1);
      PUSH32(A3);
      if (rd8(Text_SpeakerOpen)) {
        JSR(F_069D2C, RA_SELF);  // the speaker window closed
        JSR(DMAPlane_A_VInt, RA_SELF);
      }
      A3 = Text_SpeakerArt;
      setw(D0, D0 << 2);
      movem_push_l(0x011F);  // d0-d4/a0
      A0 = rd32(A3 + sx16(D0));
      D0 = kSpeakerTile;
      JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
      JSR(NemDecomp, RA_SELF);
      movem_pop_l(0x011F);
      movem_push_l(0x091F);  // d0-d4/a0/a3
      movem_push_l(0x0801);  // d0/a3
      D0 = text_cutscene_mode() ? 4 : 2;
      if (rd16(GameMode_RoutineIndex) == 4) setb(D0, D0 + 0xDB + rd8(Text_SpeakerSlot));
      wr8(Window_DrawMode, rd8(Window_DrawMode) | 1);
      JSR(Window_Create, RA_SELF);
      movem_pop_l(0x0801);
      if (text_cutscene_mode()) {
        D3 = 3;
        D4 = 14;
      } else {
        D3 = 5;
        D4 = 13;
      }
      if (rd16(GameMode_RoutineIndex) == 4) {
        D5 = rd8(Text_SpeakerSlot) * 12u;
        setw(D3, D3 + D5);
      }
      JSR(GetPlaneAOffset, RA_SELF);
      A1 = A0;
      A0 = Text_SpeakerMap;
      D1 = 6;
      D2 = 6;
      JSR(PlaneMapToRAM, RA_SELF);
      movem_pop_l(0x091F);
      wr8(Text_SpeakerOpen, 1);
      A3 = POP32();
      A1 = POP32();
      goto next;

    case 0x5:
      // The output cell and the line start are kept across the choice.
      PUSH32(A1);
      PUSH32(A3);
      TEXT_YESNO_CHOICE();
      movem_push_l(0x0B1E);  // d1-d4/a0/a1/a3
      D0 = D3;
      wr8(Window_DrawMode, rd8(Window_DrawMode) | 1);
      JSR(Window_Draw, RA_SELF);
      movem_pop_l(0x0B1E);
      A3 = POP32();
      A1 = POP32();
      goto next;

    case 0x6:
      A0++;
      goto next;

    case 0x8:
      D1 = rd8(A0++);
      character_cell();
      setw(D1, D1 | 0x800);
      goto store;

    case 0x9:
      D7 = rd8(A0++);
      setb(D7, D7 - 1);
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

    case 0xB:
      A1 = next_row(A3);
      A3 = A1;
      goto next;

    case 0xC:
      A1 = next_row(next_row(A3));
      goto next;

    case 0xD:
      A4 = 0xFFFF0000u | Window_Arrow_Obj;
      wr16(A4, kArrowType);
      wr32(A4 + 0x2C, 0x0170014A);
      while (!(rd8(Joypad_Pressed) & 0xF0)) {
        if (text_cutscene_mode()) {
          JSR(F_069F80, RA_SELF);  // the object one step, drawn last
        } else {
          JSR(F_069F3C, RA_SELF);  // the object one step, sprites rebuilt
        }
        JSR(DMAPlane_A_VInt, RA_SELF);
      }
      wr16(A4, 0);
      if (text_cutscene_mode()) {
        JSR(F_069FB0, RA_SELF);  // the sprite table rebuilt
      } else {
        JSR(F_069F6A, RA_SELF);  // objects re-sorted, sprites rebuilt
      }
      JSR(DMAPlane_A_VInt, RA_SELF);
      A1 = A3;
      movem_push_l(0x0B1C);  // d2-d4/a0/a1/a3
      D0 = D3;
      wr8(Window_DrawMode, rd8(Window_DrawMode) | 1);
      JSR(Window_Draw, RA_SELF);
      movem_pop_l(0x0B1C);
      goto next;

    case 0xF:
      JSR(DMAPlane_A_VInt, RA_SELF);
      goto end;

    default:
      // F7 and FE end the script. F3 has no meaning in contents scripts
      // and ends it too, with the registers restored.
      goto end;
  }

store:
  wr16(A1, (u16)D1);
  A1 += 2;
  if ((A1 & 0x7F) == 0) A1 -= 0x80;
  if (D4 & 0xFFFF) goto next;
  D0 = rd16(Message_Speed);
  if (rd8(Joypad_Held) & 0xF0) D0 = 0;
  do {
    JSR(DMAPlane_A_VInt, RA_SELF);
  } while (DBF(D0));
  goto next;

end:
  wr8(Text_CutsceneMode, 0);
  movem_pop_l(0x1FFF);
  return RTS();
}

}  // namespace

// Prints the contents script at A0 into PlaneABuf from screen cell (D0.w,
// D1.w) with attribute base D2.w; D3.w the window that FD and F5 draw
// again; D4.w 0 types with the message speed. All registers come back.
ORBT_ROUTINE(069A64, LoadWindowTiles) {
  movem_push_l(0x1FFF);
  return print_contents(SELF, 0x8000, PlaneA_ScrollX, PlaneA_ScrollY);
}

// The same printer writing into PlaneBBuf at plane B's scroll.
ORBT_ROUTINE(069A76, loc_69A76) {
  movem_push_l(0x1FFF);
  return print_contents(SELF, 0x9000, PlaneB_ScrollX, PlaneB_ScrollY);
}

// Closes the speaker window the printer opened, at once.
ORBT_ROUTINE(069D2C, loc_69D2C) {
  TEXT_SPEAKER_CLOSER();
}
