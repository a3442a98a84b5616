// The camp menu's technique and skill lists: the acting member's abilities
// usable outside battle, eight a page (techniques on up to two page
// windows, skills on one with their uses left and maximum), a cursor over
// the rows. A or C tests the cost and sends the choice on: to the target
// window, straight to the used-effect window, to the teleports, or to the
// message that the cost cannot be paid. And the steps that turn page and
// row into the chosen ability and its record.
#include "game/field/menus/ability_menu.h"

namespace {

// Sprite place of the cursor on row 0 (x moves with the page).
constexpr u16 kCursorX = 200, kCursorY = 160;
// The screen row of the page markers and their columns from the page.
constexpr u16 kMarkerRow = 3, kMarkerBackColumn = 8, kMarkerEdgeColumn = 7,
              kMarkerOnColumn = 19;
constexpr u16 kLastPageEver = 5;
constexpr u16 kTilePageBack = 0xC6E6, kTilePageEdge = 0xC6E9, kTilePageOn = 0xCEE6;
constexpr u8 kPageSound = 0xF2, kTeleportSound = 0xBD;
// The field menu's own windows: options, overview and money.
constexpr u8 kMenuWindows = 3;

// What tells the two lists apart.
struct Twin {
  bool skills;
  u32 names;
  u32 end_script;
  u16 end_column;      // from the window's column
  u16 used_window, target_windows, message_window;
};
constexpr Twin kTechTwin = {false,           Technique_Names,  TechList_EndScript, 3,
                            kTechWin_Used,   kTechWin_Targets, kTechWin_TeleportMessage};
constexpr Twin kSkillTwin = {true,            Skill_Names,       SkillList_EndScript, 6,
                             kSkillWin_Used,  kSkillWin_Targets, kSkillWin_Message};

bool on_last_page() { return rd16(MenuList_Page) == rd16(MenuList_LastPage); }

// The highest row of the page shown: 7, or the last index on the last page
// (the skill list's one page is always its last).
u16 last_row(const Twin& twin) {
  return twin.skills || on_last_page() ? rd16(MenuList_LastIndex) : 7;
}

// The list's step: its set-up on the first call, then a frame's input.
u32 list_window(ORBT_CALLER, const Twin& twin) {
  if (window_first_call()) {
    const u16 col = window_column(), row = window_row();
    const u16 page = twin.skills ? 0 : rd16(MenuList_Page);
    // The marks left of the rows, the line below the last.
    setw(D7, last_row(twin));
    setw(D5, 0);
    do {
      PRINT_SCRIPT(ItemList_RowScript, col + 1, row + 1 + (u16)D5, 0, 1);
      setw(D5, D5 + 2);
    } while (DBF(D7));
    const u16 end_row = twin.skills || on_last_page()
                            ? (u16)(row + 1 + 2 * rd16(MenuList_LastIndex) + 2)
                            : (u16)(row + 1 + 16);
    PRINT_SCRIPT(twin.end_script, col + twin.end_column, end_row, 0, 1);
    if (!twin.skills) {
      // The page markers: back to the page before, on to the page after.
      if (page != 0) {
        PUT_PLANE_TILE(page + kMarkerBackColumn, kMarkerRow, kTilePageBack);
        PUT_PLANE_TILE(page + kMarkerEdgeColumn, kMarkerRow, kTilePageEdge);
      }
      if (!on_last_page() && page < kLastPageEver)
        PUT_PLANE_TILE(page + kMarkerOnColumn, kMarkerRow, kTilePageOn);
    }
    // The names of the page's entries.
    setw(D0, col + 3);
    setw(D1, row + 1);
    setw(D2, kWindowTextAttr);
    setw(D3, 2);
    D4 = 1;
    A1 = twin.names;
    A2 = 0xFFFF0000u | (MenuList_Entries + 8 * page);
    setw(D7, last_row(twin));
    PRINT_PAGE_NAMES();
    if (twin.skills) {
      // Each entry's uses left and maximum, the skill found among the
      // member's slots by a search that goes on from the slot where the
      // entry before was found (the list is in slot order).
      for (u16 k = 0; k <= rd16(MenuList_LastIndex) && k < kSkillSlots; k++)
        PRINT_SCRIPT(StatusSkill_UsesMark, col + 14, row + 1 + 2 * k, 2, 1);
      const u32 rec = acting_record();
      u32 slot = 0;
      u16 offset = 0;
      for (u32 e = 0; e < kSkillSlots; e++) {
        const u8 id = rd8(MenuList_Entries + e);
        if (id == 0) break;
        while (slot < kSkillSlots && rd8(rec + Stats_Skills + slot) != id) slot++;
        if (slot == kSkillSlots) break;
        for (u32 half = 0; half < 2; half++) {
          D0 = rd8(rec + Stats_SkillUses + 2 * slot + half);
          setw(D1, 0);
          JSR(Decimal_ThreeDigits, RA_SELF);
          print_args(0xFFFF0000u | (Menu_TextBuffer + 1), col + (half ? 15 : 12),
                     row + 1 + offset, kWindowTextAttr, 0, 1);
          JSR(LoadWindowTiles, RA_SELF);
        }
        slot++;
        offset += 2;
      }
    }
    INIT_CURSOR(Window_Choice3, kCursorX + 8 * page, kCursorY);
    return RTS();
  }

  STEP_CURSOR(Window_Choice3, last_row(twin));
  const u8 pressed = rd8(Joypad_Pressed);
  if (!twin.skills) {
    if ((pressed & kPadRight) && !on_last_page()) {
      // The next page's window over this one.
      wr8(Sound_Queue, kPageSound);
      const u16 page = (u16)(rd16(MenuList_Page) + 1);
      wr16(MenuList_Page, page);
      setw(D0, kTechWin_ListBase + 8 * page);
      if (on_last_page()) setw(D0, D0 + 7 - rd16(MenuList_LastIndex));
      OPEN_PAGE_WINDOW(Window_Choice3);
      return RTS();
    }
    if ((pressed & kPadLeft) && rd16(MenuList_Page) != 0) {
      // This page's window closed over the one before.
      wr8(Sound_Queue, kPageSound);
      wr16(MenuList_Page, (u16)(rd16(MenuList_Page) - 1));
      CLOSE_TO_WINDOW_BELOW(Window_Choice3);
      return RTS();
    }
  }
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  }
  if (pressed & kPadConfirm) {
    MARK_CHOICE();
    wr8(Window_SetUp, 0);
    if (twin.skills) {
      JSR(GetSelectedSkillID, RA_SELF);
      JSR(GetSelectSkillAddrTarget, RA_SELF);
    } else {
      JSR(GetSelectedTechID, RA_SELF);
      JSR(GetSelectTechAddrTarget, RA_SELF);
    }
    // The cost, tested (D2 = 1) and later paid (D2 = 0) with the same D0
    // and D1: a technique's TP cost, or one use of the skill.
    auto cost_args = [&twin](u32 test) {
      D0 = twin.skills ? rd8(Menu_SelectedId)
                       : rd8(rd32(Menu_SelectedRecord) + AbilityRec_Cost);
      D1 = acting_member();
      D2 = test;
    };
#define PAY_COST(test)                      \
  do {                                      \
    cost_args(test);                        \
    if (twin.skills) {                      \
      JSR(F_0620D2, RA_SELF);               \
    } else {                                \
      JSR(SubtractTP, RA_SELF);             \
    }                                       \
  } while (0)
#define OPEN(window)                        \
  do {                                      \
    wr8(Window_DrawMode, 2);                \
    setw(D0, (window));                     \
    JSR(Window_Create, RA_SELF);            \
  } while (0)
    PAY_COST(1);
    if (!m68k.Z) {
      wr8(Menu_Selection, twin.skills ? kAbilityMsg_NoUses : kAbilityMsg_NotEnoughTP);
      OPEN(twin.message_window);
      return RTS();
    }
    const u8 id = rd8(Menu_SelectedId);
    if (!twin.skills && id == kTech_TownTeleport) {
      // The town list's first page, or the message when the teleport
      // cannot be used here; the place list pays.
      JSR(ProcessTownTeleportData, RA_SELF);
      setw(D6, D6 + kTechWin_PlaceList);
      OPEN((u16)D6);
      return RTS();
    }
    if (!twin.skills && id == kTech_DungeonEscape) {
      JSR(ProcessDungeonTeleportData, RA_SELF);
      setw(D6, D6 + kTechWin_PlaceList);
      OPEN((u16)D6);
      if (rd8(Menu_Selection) == 0) {
        PAY_COST(0);
        wr8(Sound_Queue, kTeleportSound);
      }
      return RTS();
    }
    if (rd8(Menu_TargetKind) & 1) {
      // The whole party: no target to choose.
      OPEN(twin.used_window);
      PAY_COST(0);
      return RTS();
    }
    JSR(CalcWinIDAndCharNum, RA_SELF);
    if (rd16(Menu_PartySize) == 1) {
      OPEN(twin.used_window);
      wr8(Window_TargetCursor, 0);
      PAY_COST(0);
    } else {
      OPEN((u16)(twin.target_windows + (u16)D0));
    }
#undef PAY_COST
#undef OPEN
    return RTS();
  }
  if (pressed & kPadCancel) {
    if (rd16(MenuList_Page) != 0) wr16(MenuList_Page, (u16)(rd16(MenuList_Page) - 1));
    REMOVE_CURSOR();
    if (twin.skills) bset_ram(Window_DrawMode, 1);
    JSR(Window_Destroy, RA_SELF);
    D0 = 0;
    wr8(Window_Choice3, 0);
    wr8(Window_SetUp, 0);
    if (rd8(Window_Count) == kMenuWindows) wr16(Window_Top, kMenuWin_Options);
  }
  return RTS();
}

// D0.b = the entry under the list's page and cursor (bits 8-15 0), also
// kept in Menu_SelectedId; A0 = the list; N and Z from the id.
u32 selected_id() {
  setw(D0, rd16(MenuList_Page) << 3);
  setb(D0, D0 + rd8(Window_Choice3));
  A0 = 0xFFFF0000u | MenuList_Entries;
  setb(D0, rd8(A0 + sx16(D0)));
  wr8(Menu_SelectedId, (u8)D0);
  flags_move8(D0);
  return RTS();
}

// Id D0.w: A0 = its record in `records` (kept in Menu_SelectedRecord), D1
// its offset from the first; Menu_TargetKind = the range nibble, Z set
// when it is 0.
u32 selected_record(u32 records) {
  setw(D1, (D0 - 1) << 3);
  A0 = records + kAbilityRecordSize + sx16(D1);
  wr32(Menu_SelectedRecord, A0);
  const u8 kind = rd8(A0 + AbilityRec_Range) & 0x0F;
  wr8(Menu_TargetKind, kind);
  flags_move8(kind);
  return RTS();
}

}  // namespace

ORBT_ROUTINE(06002A, Win_TechList) { return list_window(SELF, kTechTwin); }
ORBT_ROUTINE(061532, Win_SkillList) { return list_window(SELF, kSkillTwin); }

ORBT_ROUTINE(0603E8, GetSelectedTechID) { return selected_id(); }
ORBT_ROUTINE(06185E, GetSelectedSkillID) { return selected_id(); }
ORBT_ROUTINE(060406, GetSelectTechAddrTarget) { return selected_record(TechData); }
ORBT_ROUTINE(06187C, GetSelectSkillAddrTarget) { return selected_record(SkillData); }
