// Where the member's command and list windows lie on plane A, and the
// steps that put back what lies under windows: plane rows cleared or
// copied back from the clean picture in Battle_WindowSave, the command
// window and the current list page redrawn from their images.
#include "game/battle/battle.h"

namespace {

// A1 = row `row` of `plane` + the byte at `table` + member; D0.w = the
// member, D1 = the byte.
void member_place(u32 table, u32 row, u32 plane = PlaneABuf) {
  setw(D0, rd16(Battle_InputMember));
  D1 = rd8(table + sx16(D0));
  A1 = plane_cell(plane, 0, row) + D1;
}

// The list window's place in row 12 of `plane` (the byte at `x_table` +
// member) and the image of the page its cursor (at `cursors` + 2 x member)
// is on: A0 = the long at `pages` + (cursor AND 0xFFFC). D0.w = the
// member, D1.w = the cursor AND 0xFFFC. The pages are composed in the
// scratch plane at the place the window takes on plane A.
void list_page_place(u32 x_table, u32 cursors, u32 pages, u32 plane = PlaneABuf) {
  member_place(x_table, 12, plane);
  setw(D1, rd16(cursors + sx16((D0 + D0) & 0xFFFF)) & 0xFFFC);
  A0 = rd32(pages + sx16(D1));
}

}  // namespace

// A1 = the member's command window on plane A (row 17 + the member's
// Battle_ComdWindowX byte); A0 = the table, D0.w = the member, D1 = the
// byte.
ORBT_ROUTINE(00178A, sub_178A) {
  A0 = Battle_ComdWindowX;
  member_place(Battle_ComdWindowX, 17);
  return RTS();
}

// Redraws the member's command window from Battle_ComdWindowImage.
ORBT_ROUTINE(000E38, sub_E38) {
  JSR(F_00178A, RA_SELF);  // the window's place
  A0 = Battle_ComdWindowImage;
  setw(D1, 16);
  setw(D2, 4);
  return PlaneMapToRAM();
}

// Clears plane A rows 4-20.
ORBT_ROUTINE(000E4C, sub_E4C) {
  A0 = plane_cell(PlaneABuf, 0, 4);
  setw(D7, 17 * 128 / 4 - 1);
  TRAP(0, RA_SELF);
  return RTS();
}

// Clears plane A rows 12-20.
ORBT_ROUTINE(000E58, Battle_EraseCommands) {
  A0 = plane_cell(PlaneABuf, 0, 12);
  setw(D7, 9 * 128 / 4 - 1);
  TRAP(0, RA_SELF);
  return RTS();
}

// Plane A rows 4-20 (columns 0-39) back from the clean picture.
ORBT_ROUTINE(000E64, sub_E64) {
  A0 = Battle_WindowSave + 4 * Battle_WindowSaveRow;
  A1 = plane_cell(PlaneABuf, 0, 4);
  setw(D1, 40);
  setw(D2, 17);
  return PlaneMapToRAM();
}

// Plane A rows 12-20 back from the clean picture.
ORBT_ROUTINE(000E78, sub_E78) {
  A0 = Battle_WindowSave + 12 * Battle_WindowSaveRow;
  A1 = plane_cell(PlaneABuf, 0, 12);
  setw(D1, 40);
  setw(D2, 9);
  return PlaneMapToRAM();
}

// The technique window's place (A1) and its current page's image (A0).
ORBT_ROUTINE(00199E, sub_199E) {
  list_page_place(Battle_ListWindowX_Techs, Battle_TechCursors, Battle_ListPageTbl_Techs);
  return RTS();
}

// The skill window's place (A1) and its current page's image (A0).
ORBT_ROUTINE(001D2C, sub_1D2C) {
  list_page_place(Battle_ListWindowX_Skills, Battle_SkillCursors, Battle_ListPageTbl_Skills);
  return RTS();
}

// The item window's place (A1) and its current page's image (A0).
ORBT_ROUTINE(002122, sub_2122) {
  list_page_place(Battle_ListWindowX_Items, Battle_ItemCursors, Battle_ListPageTbl_Items);
  return RTS();
}

// The same three places in the scratch plane, where the pages are
// composed.
ORBT_ROUTINE(001996, sub_1996) {
  list_page_place(Battle_ListWindowX_Techs, Battle_TechCursors, Battle_ListPageTbl_Techs,
                  Battle_WindowScratch);
  return RTS();
}
ORBT_ROUTINE(001D24, sub_1D24) {
  list_page_place(Battle_ListWindowX_Skills, Battle_SkillCursors, Battle_ListPageTbl_Skills,
                  Battle_WindowScratch);
  return RTS();
}
ORBT_ROUTINE(00211A, sub_211A) {
  list_page_place(Battle_ListWindowX_Items, Battle_ItemCursors, Battle_ListPageTbl_Items,
                  Battle_WindowScratch);
  return RTS();
}

// Redraws the technique window's current page (12 x 9).
ORBT_ROUTINE(000E8C, sub_E8C) {
  JSR(F_00199E, RA_SELF);  // its place and image
  setw(D1, 12);
  setw(D2, 9);
  return PlaneMapToRAM();
}

// Redraws the skill window's current page (15 x 9).
ORBT_ROUTINE(000E9A, sub_E9A) {
  JSR(F_001D2C, RA_SELF);  // its place and image
  setw(D1, 15);
  setw(D2, 9);
  return PlaneMapToRAM();
}

// Redraws the item window's current page (14 x 9).
ORBT_ROUTINE(000EA8, sub_EA8) {
  JSR(F_002122, RA_SELF);  // its place and image
  setw(D1, 14);
  setw(D2, 9);
  return PlaneMapToRAM();
}

// Jumps to the member's routine of Battle_MemberRoutineTbl (its return is
// this routine's); D0.w = 4 x the member, A0 = the routine.
ORBT_ROUTINE(000EB6, sub_EB6) {
  setw(D0, rd16(Battle_InputMember));
  setw(D0, m68k_lsl(D0, 2, 16));
  A0 = rd32(Battle_MemberRoutineTbl + sx16(D0));
  return m68k_call(A0);
}
