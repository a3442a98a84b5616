// The lists a macro entry's technique, skill or item is chosen from: the
// candidates gathered for the member, eight a page, each page a window of
// its own stacked over the one before (the skills fit one page and show
// their uses left). A choice writes the entry into the work macro, makes
// the next member list, closes every window of the entry and hands back to
// the macro choice step; B goes back to the command window.
#include "game/field/macros/macro_setup.h"
#include "game/field/menus/ability_menu.h"

namespace {

constexpr u16 kCursorX = 0xA0, kCursorY = 0x98;
constexpr u16 kMarkerRow = 2, kMarkerBackColumn = 3, kMarkerEdgeColumn = 2;
constexpr u16 kLastFlippedPage = 5;
constexpr u16 kUsesColumn = 12;
constexpr u8 kPageSound = 0xF2;
constexpr u16 kTileBack = 0xC6E6, kTileEdge = 0xC6E9, kTileOn = 0xCEE6;

// What tells the three lists apart.
struct ListKind {
  u32 ids;             // the candidate bytes
  u32 names;           // the name list
  u8 command;          // the entry's command byte
  u16 window;          // page 0's window for eight entries
  bool paged;          // pages and their markers; Right and Left
  bool held_pages;     // Right and Left read while held, not newly pressed
  u32 end_script;      // the line under the last entry
  u16 end_column;      // its column in the window
  u16 on_column;       // the flipped marker's column after the page
  bool uses;           // the skills' uses-left column
};
constexpr ListKind kTechs = {MenuList_Entries, Technique_Names, kMacroCmd_Technique,
                             kMacroWin_TechList, true, false, TechList_EndScript, 3, 14,
                             false};
constexpr ListKind kSkills = {MenuList_Entries, Skill_Names, kMacroCmd_Skill,
                              kMacroWin_SkillList, false, false, SkillList_EndScript, 6, 0,
                              true};
constexpr ListKind kItems = {MacroEdit_ItemIds, Item_Names, kMacroCmd_Item, kMacroWin_ItemList,
                             true, true, ItemList_EndScript, 5, 16, false};

u16 page() { return rd16(MenuList_Page); }
u16 last_page() { return rd16(MenuList_LastPage); }
u16 last_index() { return rd16(MenuList_LastIndex); }
bool on_last_page() { return page() == last_page(); }
// The highest row of the page shown.
u16 last_row() { return on_last_page() ? last_index() : 7; }

// Page p's window: the one for eight entries, or on the last page the one
// for as many as it has.
u16 page_window(const ListKind& kind, u16 p) {
  u16 id = (u16)(kind.window + 8 * p);
  if (p == last_page()) id = (u16)(id + 7 - last_index());
  return id;
}

// The page drawn: row marks, the closing line, the markers, the names, the
// skills' uses, and the cursor on the row kept in Window_ListCursor.
u32 draw_page(ORBT_CALLER, const ListKind& kind) {
  const u16 col = window_column(), row = window_row();
  const u16 p = page(), rows = last_row();
  for (u16 k = 0; k <= rows; k++) PRINT_SCRIPT(ItemList_RowScript, col + 1, row + 1 + 2 * k, 0, 1);
  const u16 end_row = on_last_page() ? (u16)(row + 1 + 2 * last_index() + 2) : (u16)(row + 1 + 16);
  PRINT_SCRIPT(kind.end_script, col + kind.end_column, end_row, 0, 1);
  if (kind.paged) {
    if (p != 0) {
      PUT_PLANE_TILE(p + kMarkerBackColumn, kMarkerRow, kTileBack);
      PUT_PLANE_TILE(p + kMarkerEdgeColumn, kMarkerRow, kTileEdge);
    }
    if (!on_last_page() && p <= kLastFlippedPage)
      PUT_PLANE_TILE(p + kind.on_column, kMarkerRow, kTileOn);
  }
  for (u16 k = 0; k <= rows; k++) {
    A0 = kind.names;
    D0 = rd8(kind.ids + 8 * p + k);
    setw(D0, D0 - 1);
    JSR(GetOffsetByID_FE_Delim, RA_SELF);
    print_args(A0, col + 3, row + 1 + 2 * k, kWindowTextAttr, 2, 1);
    JSR(LoadWindowTiles, RA_SELF);
  }
  if (kind.uses) {
    // The uses left of each candidate skill, found in the member's skill
    // places from where the previous one was found.
    const u32 rec = CharStats + CharStats_Size * macro_member();
    u32 j = 0;
    u16 y = 0;
    for (u32 k = 0; k < 8; k++) {
      const u8 id = rd8(kind.ids + k);
      if (id == 0) break;
      while (rd8(rec + Stats_Skills + j) != id) j++;
      D0 = rd8(rec + Stats_SkillUses + 2 * j);
      D1 = 0;
      JSR(Decimal_ThreeDigits, RA_SELF);
      print_args(Menu_TextBuffer + 1, col + kUsesColumn, row + 1 + y, kWindowTextAttr, 0, 1);
      JSR(LoadWindowTiles, RA_SELF);
      y = (u16)(y + 2);
    }
  }
  INIT_CURSOR(Window_ListCursor, kCursorX + 8 * p, kCursorY);
  return RTS();
}

// Closes the list's page windows (the page number + 1 of them) at double
// speed.
#define CLOSE_LIST_PAGES()                               \
  do {                                                   \
    const u16 pages_open = (u16)(page() + 1);            \
    for (u16 n = 0; n < pages_open; n++) {               \
      wr8(Window_DrawMode, 2);                           \
      JSR(Window_Destroy, RA_SELF);                      \
    }                                                    \
  } while (0)

// One frame of the list's input.
u32 list_input(ORBT_CALLER, const ListKind& kind) {
  STEP_CURSOR(Window_ListCursor, last_row());

  if (kind.paged) {
    const u8 pad = rd8(kind.held_pages ? Joypad_Held : Joypad_Pressed);
    if ((pad & kPadRight) && !on_last_page()) {
      wr8(Sound_Queue, kPageSound);
      wr16(MenuList_Page, (u16)(page() + 1));
      setw(D0, page_window(kind, page()));
      OPEN_PAGE_WINDOW(Window_ListCursor);
      return RTS();
    }
    if ((pad & kPadLeft) && page() != 0) {
      wr8(Sound_Queue, kPageSound);
      wr16(MenuList_Page, (u16)(page() - 1));
      CLOSE_TO_WINDOW_BELOW(Window_ListCursor);
      return RTS();
    }
  }
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  }
  if (pressed & kPadConfirm) {
    wr8(Sound_Queue, kMenuSound);
    const u8 id = macro_member();
    const u32 entry = macro_work_entry();
    wr8(entry + MacroEntry_Char, id);
    wr8(entry + MacroEntry_Command, kind.command);
    wr8(entry + MacroEntry_Id, rd8(kind.ids + 8 * page() + rd8(Window_ListCursor)));
    wr8(entry + 3, 0);
    D0 = id;
    A1 = 0xFFFF0000u | macro_member_row();
    JSR(F_062DA8, RA_SELF);  // the next member list without this member
    wr16(MacroEdit_Written, (u16)(rd16(MacroEdit_Written) + 1));
    wr16(MacroEdit_Remaining, (u16)(rd16(MacroEdit_Remaining) - 1));
    REMOVE_CURSOR();
    CLOSE_LIST_PAGES();
    for (u32 n = 0; n < 2; n++) {  // the command window and the member list
      wr8(Window_DrawMode, 2);
      JSR(Window_Destroy, RA_SELF);
    }
    wr16(Window_Choice3, 0);
    wr8(Window_ListCursor, 0);
    wr8(Window_SetUp, 0);
    wr16(MenuList_Page, 0);
    D0 = 0;
    wr16(Window_Top, kMacroWin_Choice);
    return RTS();
  }
  if (pressed & kPadCancel) {
    REMOVE_CURSOR();
    CLOSE_LIST_PAGES();
    D0 = 0;
    wr8(Window_ListCursor, 0);
    wr8(Window_SetUp, 0);
    wr16(MenuList_Page, 0);
    wr16(Window_Top, kMacroWin_Commands);
  }
  return RTS();
}

// A list window's call: its set-up on the first call, input on the next.
u32 macro_list(ORBT_CALLER, const ListKind& kind) {
  if (window_first_call()) return draw_page(SELF, kind);
  return list_input(SELF, kind);
}

}  // namespace

// Windows 0xEC-0xFB: the member's battle techniques, up to two pages;
// Right and Left turn pages on new presses.
ORBT_ROUTINE(062DC2, Win_MacroTechList) { return macro_list(SELF, kTechs); }

// Windows 0xFC-0x103: the member's battle skills and their uses left.
ORBT_ROUTINE(0630D0, Win_MacroSkillList) { return macro_list(SELF, kSkills); }

// Windows 0x104-0x133: the member's items and the bag, up to six pages;
// Right and Left turn a page on every call while held.
ORBT_ROUTINE(06333E, Win_MacroItemList) { return macro_list(SELF, kItems); }
