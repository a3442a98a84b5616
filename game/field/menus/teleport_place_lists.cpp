// The town teleport's place lists and the teleport messages, on the item
// side (the town teleport item, paid with the item) and the technique side
// (the town teleport technique, paid with TP). A place list shows the towns
// of Teleport_List five to a page, each page a window of its own stacked on
// the page before; confirming a town writes it as the destination, pays and
// opens the teleport message, which sends the party on or goes back.
#include "game/field/field_windows.h"

namespace {

constexpr u8 kSoundPage = 0xF2;
constexpr u16 kArrowTile = 0xC6E6, kArrowFlippedTile = 0xCEE6, kFramePieceTile = 0xC6E9;
constexpr u16 kMarkerRow = 13;
constexpr u16 kCursorX = 0x0118, kCursorY = 0x00F0;
constexpr u8 kPadMessageDone = 0xF0;
constexpr u8 kRequestTeleport = 0x01;  // Field_RequestFlags, the whole byte

// What tells the two place lists and the two messages apart.
struct Side {
  u16 first_window;    // page p of the list: first_window + 5 p (+ 4 - last index)
  u16 message_window;  // the teleport message
  u8 confirm_sound;
  u8 go_sound;         // the message, when the teleport goes
  u32 messages;        // three longs by Menu_Selection
  bool item;           // paid with the item (else with TP); the set-up
                       // call goes on with the frame's input
};
constexpr Side kItemSide = {54, 69, 0xF3, 0xF0, ItemTeleport_MessageTbl, true};
constexpr Side kTechSide = {102, 117, 0xBD, 0xDE, TechTeleport_MessageTbl, false};

u16 page() { return rd16(Teleport_Page); }
bool on_last_page() { return rd16(Teleport_Page) == rd16(Teleport_LastPage); }
u16 last_row() { return on_last_page() ? rd16(Teleport_LastIndex) : kTeleportPerPage - 1; }

// The window of page p: the last page has as many rows as places.
u16 page_window(const Side& side, u16 p) {
  u16 id = (u16)(side.first_window + kTeleportPerPage * p);
  if (p == rd16(Teleport_LastPage)) id = (u16)(id + 4 - rd16(Teleport_LastIndex));
  return id;
}

// A script printed at once at a screen cell.
#define PRINT_PLACE_TEXT(script, col, row)  \
  do {                                      \
    A0 = (script);                          \
    setw(D0, (col));                        \
    setw(D1, (row));                        \
    setw(D2, kWindowTextAttr);              \
    D4 = 1;                                 \
    JSR(LoadWindowTiles, RA_SELF);          \
  } while (0)

// One frame of the list: the cursor, page turns while Right or Left is
// held, then Start, A or C, B on the newly pressed buttons.
u32 place_list_input(ORBT_CALLER, const Side& side) {
  setw(D0, last_row());
  A0 = 0xFFFF0000u | Window_TargetCursor;
  JSR(Win_UpdateCursorUpDown, RA_SELF);

  const u8 held = rd8(Joypad_Held);
  if ((held & kPadRight) && !on_last_page()) {
    wr8(Sound_Queue, kSoundPage);
    wr16(Teleport_Page, (u16)(page() + 1));
    setw(D0, page_window(side, page()));
    OPEN_PAGE_WINDOW(Window_TargetCursor);
    return RTS();
  }
  if ((held & kPadLeft) && page() != 0) {
    wr8(Sound_Queue, kSoundPage);
    wr16(Teleport_Page, (u16)(page() - 1));
    CLOSE_TO_WINDOW_BELOW(Window_TargetCursor);
    return RTS();
  }

  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  }
  if (pressed & kPadConfirm) {
    wr8(Sound_Queue, side.confirm_sound);
    if (side.item) {
      // The town teleport item leaves the bag only now.
      JSR(GetInventoryOffset, RA_SELF);
      wr8(A0, 0);
      JSR(ReorderInventory, RA_SELF);
    } else {
      setw(D0, rd8(rd32(Menu_SelectedRecord) + 1));  // the TP cost
      setw(D1, rd8(Party_Members + rd8(Window_Choice2)));
      setw(D2, 0);
      JSR(SubtractTP, RA_SELF);
    }
    const u32 place = kTeleportPerPage * page() + rd8(Window_TargetCursor);
    A1 = rd32(Teleport_Table) + 8 * rd8(Teleport_Records + place);
    // The map number is the planet's world map.
    const u8 planet = rd8(Flight_Destination);
    if (side.item) {
      wr8(Field_MapNumber, 0);
      wr8(Field_MapNumber + 1, planet);
      wr32(Field_MapEntry, 0);
    } else {
      wr16(Field_MapNumber, 0);
      wr32(Field_MapEntry, 0);
      if (planet & 1) wr8(Field_MapNumber + 1, 1);
      if (planet & 2) wr16(Field_MapNumber, 2);
    }
    wr16(Field_PrevMapNumber, rd16(A1 + 2));
    wr16(MapEntry_X, rd16(A1 + 4));
    wr16(MapEntry_Y, rd16(A1 + 6));
    JSR(F_069A32, RA_SELF);  // the chosen row stays marked
    REMOVE_CURSOR();
    wr8(Window_DrawMode, 2);
    setw(D0, side.message_window);
    JSR(Window_Create, RA_SELF);
    wr8(Window_SetUp, 0);
    return RTS();
  }
  if (pressed & kPadCancel) {
    // Every page window closes; the window beneath redraws itself.
    REMOVE_CURSOR();
    setw(D7, page());
    do {
      wr8(Window_DrawMode, 2);
      PUSH32(D7);
      JSR(Window_Destroy, RA_SELF);
      D7 = POP32();
    } while (DBF(D7));
    wr8(Window_TargetCursor, 0);
    wr8(Window_SetUp, 0);
    D0 = 0;
    wr16(Teleport_Page, 0);
    return RTS();
  }
  return RTS();
}

// The page's rows, markers and names, and the cursor on row 0 or the row
// it was on.
u32 place_list(ORBT_CALLER, const Side& side) {
  if (!window_first_call()) return place_list_input(SELF, side);

  const u16 col = window_column(), row = window_row();
  const u16 rows = (u16)(last_row() + 1);
  for (u16 r = 0; r < rows; r++) PRINT_PLACE_TEXT(ItemList_RowScript, col + 1, row + 1 + 2 * r);
  PRINT_PLACE_TEXT(PlaceList_EndScript, col + 5,
                   on_last_page() ? row + 1 + 2 * (rd16(Teleport_LastIndex) + 1) : row + 11);
  if (page() != 0) {
    PUT_PLANE_TILE(page() + 18, kMarkerRow, kArrowTile);
    PUT_PLANE_TILE(page() + 17, kMarkerRow, kFramePieceTile);
  }
  if (!on_last_page() && page() < 3) PUT_PLANE_TILE(page() + 31, kMarkerRow, kArrowFlippedTile);
  for (u16 r = 0; r < rows; r++) {
    A0 = Place_Names;
    setw(D0, rd8(Teleport_Names + kTeleportPerPage * page() + r));
    JSR(GetOffsetByID_FE_Delim, RA_SELF);
    setw(D0, col + 3);
    setw(D1, row + 1 + 2 * r);
    setw(D2, kWindowTextAttr);
    D4 = 1;
    JSR(LoadWindowTiles, RA_SELF);
  }
  setw(D0, kCursorX + 8 * page());
  setw(D1, kCursorY);
  A0 = 0xFFFF0000u | Window_TargetCursor;
  JSR(InitWindowCursor, RA_SELF);
  if (!side.item) return RTS();
  return place_list_input(SELF, side);
}

// The message of the selector (typed out once), then on B, C, A or Start:
// the party is sent on, or the message closes over the window beneath.
u32 teleport_message(ORBT_CALLER, const Side& side) {
  if (window_first_call()) {
    A0 = rd32(side.messages + 4 * rd8(Menu_Selection));
    setw(D0, window_column() + 1);
    setw(D1, window_row() + 1);
    setw(D2, kWindowTextAttr);
    D4 = 0;
    JSR(LoadWindowTiles, RA_SELF);
  }
  if (!(rd8(Joypad_Pressed) & kPadMessageDone)) return RTS();
  if (rd8(Menu_Selection) != 0) {
    CLOSE_MESSAGE_WINDOW();
    return RTS();
  }
  wr8(Sound_Queue, side.go_sound);
  CLOSE_ALL_WINDOWS();
  wr8(Field_RequestFlags, kRequestTeleport);
  return RTS();
}

}  // namespace

ORBT_ROUTINE(05C7E6, Win_ZiradovaPlaceList) { return place_list(SELF, kItemSide); }

ORBT_ROUTINE(06077E, Win_ZidizPlaceList) { return place_list(SELF, kTechSide); }

ORBT_ROUTINE(05CAD2, Win_ItemTeleportMsg) { return teleport_message(SELF, kItemSide); }

ORBT_ROUTINE(060A92, Win_TechTeleportMsg) { return teleport_message(SELF, kTechSide); }
