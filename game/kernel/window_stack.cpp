// The window stack: windows drawn cell by cell into PlaneABuf, each saving
// the cells it covers in a backup block that closing puts back. Records of
// 8 bytes in the cartridge (w, h, column, row, handler) give each window's
// size and place; the window group is chosen by the game mode and the
// field routine.
#include "game/kernel/window_stack.h"

#include "runtime/core/recomp.h"

namespace {

// Frame cells: palette line 2, priority.
constexpr u16 kCornerTL = 0xC6E9, kEdgeTop = 0xC6EA, kCornerTR = 0xCEE9;
constexpr u16 kEdgeLeft = 0xC6F3, kInterior = 0xC680, kEdgeRight = 0xCEF3;
constexpr u16 kCornerBL = 0xD6E9, kEdgeBottom = 0xD6EA, kCornerBR = 0xDEE9;

// One cell right, wrapping from column 63 to column 0 of the same row.
inline u32 cell_right(u32 p) {
  p += 2;
  if ((p & 0x7F) == 0) p -= 0x80;
  return p;
}
// One cell left, wrapping from column 0 to column 63 of the same row.
inline u32 cell_left(u32 p) { return (p & 0x7F) == 0 ? p + 0x7E : p - 2; }
// One row down, wrapping from row 31 to row 0.
inline u32 row_down(u32 p) {
  p += 0x80;
  if ((p & 0xF80) == 0) p -= 0x1000;
  return p;
}

// Bytes of the backup block of a window record.
u32 block_size(u32 rec) { return 4 + 2 * (rd8(rec) + 1u) * (rd8(rec + 1) + 1u); }

}  // namespace

// The frame wait of the opening and closing animations: a plane send and a
// frame every step, or every other step with the fast flag.
#define WINDOW_FRAME_WAIT()                            \
  do {                                                 \
    u8 mode_ = rd8(Window_DrawMode);                   \
    if (!(mode_ & 2)) {                                \
      JSR(DMAPlane_A_VInt, RA_SELF);                   \
    } else {                                           \
      wr8(Window_DrawMode, (u8)(mode_ ^ 4));           \
      if (!(mode_ & 4)) JSR(DMAPlane_A_VInt, RA_SELF); \
    }                                                  \
  } while (0)

u32 window_group_base() {
  if (rd16(Game_Mode) != 0x000C) return Window_DefaultGroup;
  return Window_FieldGroupTable + rd16(Window_FieldGroupTable + (rd16(GameMode_RoutineIndex) >> 1));
}

u32 window_record(u32 group, u32 id, u32 routine) {
  u32 rec = group + sx16((id << 3) & 0xFFFF);
  if (rd8(rec) == 0 || rd8(rec + 1) == 0)
    m68k_fatal("a window record has a zero width or height", routine, id & 0xFFFF);
  return rec;
}

void window_check_backups_clear_of_text(u32 routine) {
  if (rd8(Window_Count) != 0 && rd16(Window_BackupNext) > kTextBufferStart)
    m68k_fatal("the window backups run into the text buffer", routine, rd16(Window_BackupNext));
}

void window_check_text_room(u32 id, u32 routine) {
  u32 rec = window_record(window_group_base(), id, routine);
  u32 start = rd8(Window_Count) == 0 ? kWindowFirstBackup : rd16(Window_BackupNext);
  u32 end = start + block_size(rec);
  if (end > kTextBufferStart)
    m68k_fatal("a window backup would run into the text buffer", routine, end);
}

// D3.w screen column, D4.w screen row -> A0 = D5 = the cell's PlaneABuf
// address, following plane A's coarse scroll; D6.w = plane row x 128.
ORBT_ROUTINE(06893A, GetPlaneAOffset) {
  movem_push_l(0x1C01);  // d0/a2-a4
  setw(D0, (rd16(PlaneA_ScrollX) >> 3) + D3);
  setw(D0, (D0 & 63) << 1);
  setw(D6, (rd16(PlaneA_ScrollY) >> 3) + D4);
  setw(D6, (D6 & 31) << 7);
  D5 = 0xFFFF0000u | PlaneABuf;
  setw(D5, D5 + D6);
  setw(D5, D5 + D0);
  A0 = D5;
  movem_pop_l(0x1C01);
  return RTS();
}

// A0 = the base of the window group in use: in the field the group of the
// current field routine, elsewhere the one group of the other modes.
ORBT_ROUTINE(068976, LoadWindowGroup) {
  A0 = Window_DefaultGroup;
  if (rd16(Game_Mode) != 0x000C) return RTS();
  D7 = rd16(GameMode_RoutineIndex) >> 1;
  A0 = Window_FieldGroupTable;
  D7 = rd16(A0 + sx16(D7));
  A0 += D7;
  return RTS();
}

// Opens window D0.w of the current group on top of the stack: saves the
// cells under it, then draws it (animated, fast or at once by FFEC9C).
ORBT_ROUTINE(0685B6, Window_Create) {
  // Checked before anything changes: the stack has 32 entries, and the
  // backups must end below PlaneABuf.
  u32 count = rd8(Window_Count);
  if (count >= kWindowMax) m68k_fatal("a 33rd window was opened", SELF, D0 & 0xFFFF);
  u32 rec = window_record(window_group_base(), D0, SELF);
  u32 start = count == 0 ? kWindowFirstBackup : rd16(Window_BackupNext);
  if (start + block_size(rec) > kPlaneABufStart)
    m68k_fatal("a window backup would run into the plane A buffer", SELF,
               start + block_size(rec));

  JSR(LoadWindowGroup, RA_SELF);
  wr32(Window_GroupBase, A0);
  wr16(Window_Previous, rd16(Window_Top));
  wr16(Window_Top, (u16)D0);
  if (rd8(Window_Count) == 0) wr16(Window_BackupNext, kWindowFirstBackup);
  D1 = rd8(Window_Count);
  setw(D1, D1 + D1);
  A1 = 0xFFFF0000u | Window_Stack;
  D2 = rd16(Window_BackupNext);
  wr16(A1 + D1, (u16)D2);
  A1 = 0xFFFF0000u | D2;
  wr16(A1, (u16)D0);
  wr16(A1 + 2, rd16(Window_Previous));
  A1 += 4;
  JSR(Window_BackupTiles, RA_SELF);
  wr16(Window_BackupNext, (u16)A1);
  JSR(Window_Draw, RA_SELF);
  wr8(Window_Count, (u8)(rd8(Window_Count) + 1));
  return RTS();
}

// Copies the cells under window D0.w to A1 onwards, row by row from the
// top-left cell, with the plane's wraps; A1 ends after the last word.
ORBT_ROUTINE(068604, Window_BackupTiles) {
  A0 = window_record(rd32(Window_GroupBase), D0, SELF);
  D1 = rd8(A0);
  D2 = rd8(A0 + 1);
  D3 = rd8(A0 + 2);
  D4 = rd8(A0 + 3);
  JSR(GetPlaneAOffset, RA_SELF);
  A2 = A0;
  D7 = D2;
  do {
    A0 = A2;
    D6 = D1;
    do {
      wr16(A1, rd16(A0));
      A1 += 2;
      A0 = cell_right(A0);
    } while (DBF(D6));
    A2 = row_down(A2);
  } while (DBF(D7));
  return RTS();
}

// Draws window D0.w's frame with a blank interior: at once when FFEC9C's
// at-once flag is set (taking the flag), else growing from the middle two
// cells wide by two cells a step, one frame wait a step.
ORBT_ROUTINE(068658, Window_Draw) {
  A2 = window_record(rd32(Window_GroupBase), D0, SELF);
  D3 = rd8(A2 + 2);
  D4 = rd8(A2 + 3);
  JSR(GetPlaneAOffset, RA_SELF);
  D0 = rd8(A2) + 1u;
  D1 = rd8(A2 + 1) + 1u;
  if (rd8(Window_DrawMode) & 1) {
    wr8(Window_DrawMode, rd8(Window_DrawMode) & 0xFE);
    JSR(F_068704, RA_SELF);  // an empty frame
    return RTS();
  }
  A4 = A0;  // the left edge L
  D2 = D0;  // the full width W
  for (u32 n = (D2 >> 1) - 1; n > 0; n--) A0 = cell_right(A0);
  D0 = 2;
  for (;;) {
    JSR(F_068704, RA_SELF);  // an empty frame
    WINDOW_FRAME_WAIT();
    if ((D0 & 0xFFFF) == (D2 & 0xFFFF)) break;
    setw(D0, D0 + 2);
    if ((D0 & 0xFFFF) == ((D2 + 1) & 0xFFFF)) setw(D0, D2);
    if ((A0 & 0xFFFF) != (A4 & 0xFFFF)) A0 = cell_left(A0);
  }
  wr8(Window_DrawMode, rd8(Window_DrawMode) & 0x09);
  return RTS();
}

// Draws an empty frame D0.w cells wide and D1.w high from A0: corners,
// edges and blank interior, every cell of the rectangle written.
ORBT_ROUTINE(068704, loc_68704) {
  // The cartridge runs into its endless error trap for a frame narrower or
  // lower than 2 cells; stop with a report instead.
  if ((D0 & 0xFFFF) < 2 || (D1 & 0xFFFF) < 2)
    m68k_fatal("a window frame narrower or lower than 2 cells", SELF,
               (D0 & 0xFFFF) << 16 | (D1 & 0xFFFF));
  // One row: the left cell, W - 2 middle cells, the right cell.
#define FRAME_ROW(left, middle, right) \
  do {                                 \
    A3 = A1;                           \
    D3 = (left);                       \
    wr16(A3, (u16)D3);                 \
    A3 += 2;                           \
    JSR(F_0687B0, RA_SELF); /* back to the row start past column 63 */ \
    D3 = (middle);                     \
    setw(D5, D0 - 2);                  \
    while (DBF(D5)) {                  \
      wr16(A3, (u16)D3);               \
      A3 += 2;                         \
      JSR(F_0687B0, RA_SELF); /* back to the row start past column 63 */ \
    }                                  \
    wr16(A3, (right));                 \
    A1 += 0x80;                        \
    JSR(F_0687BE, RA_SELF); /* back to row 0 past row 31 */ \
  } while (0)
  A1 = A0;
  FRAME_ROW(kCornerTL, kEdgeTop, kCornerTR);
  setw(D6, D1 - 2);
  while (DBF(D6)) FRAME_ROW(kEdgeLeft, kInterior, kEdgeRight);
  FRAME_ROW(kCornerBL, kEdgeBottom, kCornerBR);
#undef FRAME_ROW
  return RTS();
}

// A3 just stepped right: back to the start of its row past column 63.
ORBT_ROUTINE(0687B0, loc_687B0) {
  setw(D7, A3 & 0x7F);
  if ((D7 & 0xFFFF) == 0) A3 -= 0x80;
  return RTS();
}

// A1 just stepped a row down: back to row 0 past row 31.
ORBT_ROUTINE(0687BE, loc_687BE) {
  setw(D7, A1 & 0xF80);
  if ((D7 & 0xFFFF) == 0) A1 -= 0x1000;
  return RTS();
}

// Closes the top window: pops its block, puts the saved cells back
// (animated unless the at-once flag is set) and makes the window beneath
// the top one again. D0 = the new FFEC92, or 0 when no window is left.
ORBT_ROUTINE(0687CC, Window_Destroy) {
  // With no window open there is nothing to close.
  if (rd8(Window_Count) == 0) return RTS();
  D1 = (u8)(rd8(Window_Count) - 1);
  wr8(Window_Count, (u8)D1);
  setw(D1, D1 + D1);
  A0 = 0xFFFF0000u | Window_Stack;
  D2 = rd16(A0 + D1);
  wr16(Window_BackupNext, (u16)D2);
  A1 = 0xFFFF0000u | D2;
  JSR(F_06881E, RA_SELF);  // the saved cells put back
  D0 = 0;
  D1 = rd8(Window_Count);
  if (D1 == 0) return RTS();
  setw(D1, D1 + D1);
  A0 = 0xFFFF0000u | Window_Stack;
  A0 = 0xFFFF0000u | rd16(A0 + D1 - 2);
  wr16(Window_Top, rd16(A0));
  D0 = rd16(A0 + 2);
  wr16(Window_Previous, (u16)D0);
  return RTS();
}

// Puts the cells saved in the block at A1 back at its window's place: at
// once when the at-once flag is set, else shrinking the empty frame
// towards the middle a step a frame, ending with the restored cells sent.
ORBT_ROUTINE(06881E, loc_6881E) {
  A2 = A1;
  A3 = window_record(rd32(Window_GroupBase), rd16(A1), SELF);
  D3 = rd8(A3 + 2);
  D4 = rd8(A3 + 3);
  D0 = rd8(A3) + 1u;
  D1 = rd8(A3 + 1) + 1u;
  JSR(GetPlaneAOffset, RA_SELF);
  A4 = A0;  // the left edge L
  A3 = A0;
  if (rd8(Window_DrawMode) & 1) {
    wr8(Window_DrawMode, rd8(Window_DrawMode) & 0xFE);
    JSR(F_0688E6, RA_SELF);  // the saved cells copied into the plane
    return RTS();
  }
  D2 = D0;  // the full width W
  for (u32 n = (D2 >> 1) - 1; n > 0; n--) A0 = cell_right(A0);
  D4 = A0;  // the start column C of the opening
  A0 = A4;
  for (;;) {
    A3 = A4;
    A1 = A2;
    JSR(F_0688E6, RA_SELF);  // the saved cells copied into the plane
    JSR(F_068704, RA_SELF);  // an empty frame
    WINDOW_FRAME_WAIT();
    if ((D0 & 0xFFFF) == 2) break;
    setw(D0, D0 - 2);
    if ((D0 & 0xFFFF) == 1) setw(D0, 2);
    if ((A0 & 0xFFFF) != (D4 & 0xFFFF)) A0 = cell_right(A0);
  }
  wr8(Window_DrawMode, rd8(Window_DrawMode) & 0x09);
  A3 = A4;
  A1 = A2;
  JSR(F_0688E6, RA_SELF);  // the saved cells copied into the plane
  JSR(DMAPlane_A_VInt, RA_SELF);
  return RTS();
}

// Copies the saved cells of the block at A1 into the plane from A3, with
// the same walk and wraps as the backup.
ORBT_ROUTINE(0688E6, loc_688E6) {
  movem_push_l(0x1F0F);  // d0-d3/a0-a4
  A0 = window_record(rd32(Window_GroupBase), rd16(A1), SELF);
  D0 = rd8(A0);
  D1 = rd8(A0 + 1);
  A1 += 4;
  A2 = A3;
  setw(D6, D1);
  do {
    A3 = A2;
    setw(D5, D0);
    do {
      wr16(A3, rd16(A1));
      A1 += 2;
      A3 = cell_right(A3);
    } while (DBF(D5));
    A2 = row_down(A2);
  } while (DBF(D6));
  movem_pop_l(0x1F0F);
  return RTS();
}
