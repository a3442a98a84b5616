// The state command's order windows: the members are picked one at a time
// in their new marching order from a list of those not yet placed, B takes
// the last pick back, and once one member is left it is placed by itself,
// Party_Members is rewritten and the party's field objects take on the
// characters now at their places. A member alone gets a message instead.
//
// The pick history's pointer lives in A3 from one frame to the next: the
// list's handler sets it at its set-up and keeps it around every call.
#include "game/field/field_windows.h"

namespace {

constexpr u16 kOrderWin_NewOrder = 0xD6;  // + the party's empty places
constexpr u16 kCursorX = 0x98, kCursorY = 0xF0;
// Frames the finished order and the alone message stay without a button.
constexpr u32 kDoneFrames = 61, kAloneFrames = 121;
// Longs of the field menus' RAM cleared when the command ends
// (0xFFE200-0xFFE403).
constexpr u32 kWorkLongs = 129;

// The top-left cell of window `id` in the current group.
u16 record_column(u16 id) { return rd8(rd32(Window_GroupBase) + 8u * id + 2); }
u16 record_row(u16 id) { return rd8(rd32(Window_GroupBase) + 8u * id + 3); }

// The name of character `id` as a script: its CharStats record.
u32 name_of(u8 id) { return CharStats + CharStats_Size * id; }

// The Window_Cursor_Obj back on the list's first row, its sprite placed by hand under
// plane A's scroll.
void cursor_to_first_row() {
  wr8(Window_Choice3, 0);
  wr16(Window_Cursor_Obj + FieldObj_SpriteX, (u16)(kCursorX - (rd8(PlaneA_ScrollX + 1) & 7)));
  wr16(Window_Cursor_Obj + FieldObj_SpriteY, (u16)(kCursorY - (rd8(PlaneA_ScrollY + 1) & 7)));
}

// The to-place list's repacking: the members left (bit 7 clear) moved to
// the front in their order, 0xFF after them.
void repack_to_place() {
  u8 copy[Party_Places];
  for (u32 i = 0; i < Party_Places; i++) {
    copy[i] = rd8(Order_ToPlace + i);
    wr8(MenuList_State + i, copy[i]);
    wr8(Order_ToPlace + i, 0xFF);
  }
  u32 out = 0;
  for (u32 i = 0; i < Party_Places; i++)
    if (!(copy[i] & 0x80)) wr8(Order_ToPlace + out++, copy[i]);
}

// The taken-back member put again where it was taken from, the others
// around it in their order.
void put_back(u8 id, u8 place) {
  u8 copy[Party_Places];
  for (u32 i = 0; i < Party_Places; i++) {
    copy[i] = rd8(Order_ToPlace + i);
    wr8(MenuList_State + i, copy[i]);
    wr8(Order_ToPlace + i, 0xFF);
  }
  wr8(Order_ToPlace + place, id);
  u32 next = 0;
  for (u32 i = 0; i < Party_Places; i++)
    if (rd8(Order_ToPlace + i) & 0x80) wr8(Order_ToPlace + i, copy[next++]);
}

// The first byte of the new order with bit 7 set.
u32 new_order_end() {
  u32 a = Order_NewOrder;
  while (!(rd8(a) & 0x80)) a++;
  return a;
}

// LoadWindowTiles of a list row (the printer keeps every register).
#define PRINT_ROW(script, col, row) \
  do {                              \
    print_args((script), (col), (row), kWindowTextAttr, 2, 1); \
    JSR(LoadWindowTiles, RA_SELF);  \
  } while (0)

// The list window's line below its rows.
#define PRINT_LIST_END()                                                         \
  PRINT_ROW(Order_EndScript, window_column() + 2,                               \
            window_row() + 2 * rd16(Order_Size) + 1)

// The list window's mark and name of each member still to place.
#define PRINT_TO_PLACE()                                                               \
  do {                                                                                 \
    for (u32 k_ = 0; k_ < rd16(Order_LeftCount); k_++)                                 \
      PRINT_ROW(ItemTarget_RowScript, window_column() + 1, window_row() + 1 + 2 * k_); \
    for (u32 k_ = 0; k_ < rd16(Order_LeftCount); k_++)                                 \
      PRINT_ROW(name_of(rd8(Order_ToPlace + k_)), window_column() + 3,                 \
                window_row() + 1 + 2 * k_);                                            \
  } while (0)

// The first `count` names of the list at `ids` in the new order's window.
#define PRINT_NEW_ORDER(ids, count)                                              \
  do {                                                                           \
    const u16 win_ = rd16(Order_NewOrderWindow);                                 \
    for (u32 k_ = 0; k_ < (count); k_++)                                         \
      PRINT_ROW(name_of(rd8((ids) + k_)), record_column(win_) + 2,              \
                record_row(win_) + 1 + 2 * k_);                                  \
  } while (0)

// The list window drawn anew at once over what it showed.
#define REDRAW_LIST()                                \
  do {                                               \
    bset_ram(Window_DrawMode, 0);                    \
    setw(D0, rd16(Window_Top));                      \
    JSR(Window_Draw, RA_SELF);                       \
    PRINT_LIST_END();                                \
    PRINT_TO_PLACE();                                \
  } while (0)

}  // namespace

ORBT_ROUTINE(05DFB4, Win_OrderCharList) {
  if (window_first_call()) {
    const u16 size = rd16(Menu_PartySize);
    for (u32 k = 0; k < size; k++)
      PRINT_ROW(ItemTarget_RowScript, window_column() + 1, window_row() + 1 + 2 * k);
    PRINT_ROW(Order_EndScript, window_column() + 2, window_row() + 2 * size + 1);
    for (u32 k = 0; k < Party_Places; k++) {
      const u8 id = rd8(Party_Members + k);
      if (id == 0xFF) break;
      PRINT_ROW(name_of(id), window_column() + 3, window_row() + 1 + 2 * k);
    }
    JSR(CalcWinIDAndCharNum, RA_SELF);
    setw(D0, kOrderWin_NewOrder + D0);
    wr16(Order_NewOrderWindow, (u16)D0);
    JSR(Window_Create, RA_SELF);
    wr16(Window_Top, rd16(Window_Previous));
    INIT_CURSOR(Window_Choice3, kCursorX, kCursorY);
    wr16(Order_LeftCount, size);
    wr16(Order_Size, size);
    wr16(Order_SizeLess1, (u16)(size - 1));
    wr16(Order_PlacedCount, 0);
    for (u32 i = 0; i < Party_Places; i++) {
      wr8(Order_ToPlace + i, rd8(Party_Members + i));
      wr8(Order_NewOrder + i, 0xFF);
    }
    A3 = 0xFFFF0000u | Order_History;
    return RTS();
  }
  const u32 history = A3;

  if (rd16(Order_PlacedCount) == rd16(Order_SizeLess1)) {
    // The last member placed by itself and the order taken on.
    wr8(new_order_end(), rd8(Order_ToPlace));
    for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, rd8(Order_NewOrder + i));
    bset_ram(Window_DrawMode, 0);
    setw(D0, rd16(Window_Top));
    JSR(Window_Draw, RA_SELF);
    // The Window_Cursor_Obj object: A4 still names it from the last pick's Window_Cursor_Obj step
    // (the at-once redraws, the printer and the frame waits keep A4).
    A4 = 0xFFFF0000u | Window_Cursor_Obj;
    REMOVE_CURSOR();
    PRINT_LIST_END();
    PRINT_NEW_ORDER(Party_Members, rd16(Order_Size));
    // The list window wiped off the screen, left open under the new order.
    setw(D0, 2 * (rd8(Window_Count) - 2));
    A1 = 0xFFFF0000u | rd16(Window_Stack + (u16)D0);
    JSR(F_06881E, RA_SELF);  // the saved cells put back
    JSR(F_05E6DE, RA_SELF);  // the party's objects as the new order
    for (u32 n = 0; n < kDoneFrames; n++) {
      if (rd8(Joypad_Pressed) & kPadAnyABC) break;
      JSR(DMAPlane_A_VInt, RA_SELF);
    }
    wr8(Window_Choice2, 0);
    wr8(Window_Choice3, 0);
    for (int w = 0; w < 3; w++) JSR(Window_Destroy, RA_SELF);
    wr16(Window_Top, (u16)(kMenuWin_Overview + Party_Places - rd16(Order_Size)));
    A0 = 0xFFFF0000u | MenuList_State;
    setw(D7, kWorkLongs - 1);
    TRAP(0, RA_SELF);
    restart_window_handler();
    A3 = history;
    return RTS();
  }

  STEP_CURSOR(Window_Choice3, rd16(Order_LeftCount) - 1);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    A0 = 0xFFFF0000u | MenuList_State;
    setw(D7, kWorkLongs - 1);
    TRAP(0, RA_SELF);
    A3 = history;
    return RTS();
  }
  if (pressed & kPadConfirm) {
    wr8(Sound_Queue, kMenuSound);
    const u8 row = rd8(Window_Choice3);
    const u8 id = rd8(Order_ToPlace + row);
    u32 h = history;
    wr8(h++, id);
    wr8(new_order_end(), id);
    wr8(Order_ToPlace + row, 0xFE);
    u8 place = 0;
    while (rd8(Order_ToPlace + place) != 0xFE) place++;
    wr8(h++, place);
    repack_to_place();
    wr16(Order_PlacedCount, (u16)(rd16(Order_PlacedCount) + 1));
    wr16(Order_LeftCount, (u16)(rd16(Order_LeftCount) - 1));
    cursor_to_first_row();
    REDRAW_LIST();
    PRINT_NEW_ORDER(Order_NewOrder, rd16(Order_PlacedCount));
    A3 = h;
    return RTS();
  }
  if (pressed & kPadCancel) {
    if (rd16(Order_PlacedCount) != 0) {
      wr8(new_order_end() - 1, 0xFF);
      u32 h = history;
      const u8 place = rd8(--h);
      const u8 id = rd8(--h);
      put_back(id, place);
      wr16(Order_LeftCount, (u16)(rd16(Order_LeftCount) + 1));
      wr16(Order_PlacedCount, (u16)(rd16(Order_PlacedCount) - 1));
      cursor_to_first_row();
      REDRAW_LIST();
      bset_ram(Window_DrawMode, 0);
      setw(D0, rd16(Order_NewOrderWindow));
      JSR(Window_Draw, RA_SELF);
      PRINT_NEW_ORDER(Order_NewOrder, rd16(Order_PlacedCount));
      A3 = h;
      return RTS();
    }
    REMOVE_CURSOR();
    wr8(Window_Choice3, 0);
    JSR(Window_Destroy, RA_SELF);
    JSR(Window_Destroy, RA_SELF);
    restart_window_handler();
  }
  A3 = history;
  return RTS();
}

// The party's objects as the characters of Party_Members: each placed
// slot's type (its character's own entry), art and animation; then one run
// of the party objects and a frame showing both planes.
ORBT_ROUTINE(05E6DE, sub_5E6DE) {
  movem_push_l(0x1FFF);  // d0-d7/a0-a4
  for (u32 n = 0; n < Party_Places; n++) {
    const u8 id = rd8(Party_Members + n);
    if (id == 0xFF) break;
    const u32 slot = Field_ObjectTable + FieldObj_Size * n;
    wr8(slot + FieldObj_Type + 1, (u8)((id + 1) * 4));
    wr32(slot + FieldObj_ArtSource, rd32(Order_ArtTbl + 4u * id));
    wr32(slot + FieldObj_AnimTable, rd32(Order_AnimTbl + 4u * id));
  }
  wr16(Joypad_Held, 0);
  JSR(F_05E78A, RA_SELF);  // the party objects run once
  JSR(DMAPlanes_VInt, RA_SELF);
  movem_pop_l(0x1FFF);
  return RTS();
}

// The five party slots' routines run once each, whatever the party's size,
// then the sprites rebuilt.
ORBT_ROUTINE(05E78A, sub_5E78A) {
  movem_push_l(0x1FFF);  // d0-d7/a0-a4
  A4 = 0xFFFF0000u | Field_ObjectTable;
  for (u32 n = 0; n < Party_Places; n++) {
    PUSH32(D7);
    setw(D0, rd16(A4 + FieldObj_Type) & FieldObj_TypeMask);
    A0 = FieldObjectsJmpTbl;
    JSR_TO(A0 + sx16(D0), RA_SELF);
    D7 = POP32();
    A4 += FieldObj_Size;
  }
  JSR(Field_LoadSprites, RA_SELF);
  JSR(Field_BuildSprites, RA_SELF);
  movem_pop_l(0x1FFF);
  return RTS();
}

// Window 0xDA: the message of a member alone, until A, B or C or for 121
// frames; then back to the state window's set-up.
ORBT_ROUTINE(05E188, Win_OrderAloneMsg) {
  if (window_first_call()) {
    PRINT_IN_WINDOW(Order_AloneScript, 1, 1);
    return RTS();
  }
  for (u32 n = 0; n < kAloneFrames; n++) {
    if (rd8(Joypad_Pressed) & kPadAnyABC) break;
    JSR(DMAPlane_A_VInt, RA_SELF);
  }
  bset_ram(Window_DrawMode, 1);
  JSR(Window_Destroy, RA_SELF);
  restart_window_handler();
  return RTS();
}
