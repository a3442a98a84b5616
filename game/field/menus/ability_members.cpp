// The camp menu's technique and skill commands begin here: the window
// where the player picks the member who acts, the test whether that member
// can act at all, and the building of the member's list of techniques or
// skills usable outside battle, which then opens the list window or, with
// nothing to list, the message window.
#include "game/field/menus/ability_menu.h"

namespace {

// Sprite place of the cursor on the first member.
constexpr u16 kCursorX = 152, kCursorY = 240;

// What tells the two member windows apart.
struct Twin {
  bool count_party;   // the set-up finds the party size itself
  u32 end_script;     // below the member rows
  u16 message_window;
  bool skills;
};
constexpr Twin kTechTwin = {false, TechMembers_EndScript, kTechWin_Message, false};
constexpr Twin kSkillTwin = {true, SkillMembers_EndScript, kSkillWin_Message, true};

// The list bytes: the ids of the record's `slots` ids at `ids` whose
// ability record (table `records`, id n at + 8 n) allows use outside
// battle, in slot order; then the count and the page words.
void build_list(u32 ids, u32 slots, u32 records, bool last_page) {
  A0 = ids;
  A1 = records;
  A2 = 0xFFFF0000u | MenuList_Entries;
  D1 = 0;
  for (u32 k = 0; k < slots; k++) {
    const u8 id = rd8(A0++);
    if (id == 0) continue;
    const u8 where = rd8(A1 + kAbilityRecordSize * id + AbilityRec_Range) & 0xF0;
    if (where & kAbilityOutsideBattle) {
      wr8(A2++, id);
      D1 += 1;
    }
  }
  const u16 count = (u16)D1, last = (u16)(count - 1);
  wr16(MenuList_Count, count);
  wr16(MenuList_LastIndex, last & 7);
  if (last_page) wr16(MenuList_LastPage, last >> 3);
  wr16(MenuList_Page, 0);
}

u32 member_window(ORBT_CALLER, const Twin& twin) {
  if (window_first_call()) {
    if (twin.count_party) JSR(CalcWinIDAndCharNum, RA_SELF);
    PRINT_MEMBER_LIST(twin.end_script, Window_Choice2, kCursorX, kCursorY);
    return RTS();
  }

  STEP_CURSOR(Window_Choice2, rd16(Menu_PartySize) - 1);
  const u8 pressed = rd8(Joypad_Pressed);
  if (pressed & kPadStart) {
    CLOSE_ALL_WINDOWS();
    return RTS();
  }
  if (pressed & kPadConfirm) {
    MARK_CHOICE();
    D0 = rd8(Window_Choice2);
    JSR(F_05FF98, RA_SELF);  // can the member act?
    wr8(Menu_Selection, (u8)D0);
    if (D0 != 0) {
      setw(D0, twin.message_window);
    } else {
      if (twin.skills) {
        JSR(F_0614C8, RA_SELF);
      } else {
        JSR(Win_LoadTechList, RA_SELF);
      }
      const u16 count = rd16(MenuList_Count);
      if (count == 0) {
        wr8(Menu_Selection, kAbilityMsg_Nothing);
        setw(D0, twin.message_window);
      } else if (twin.skills) {
        setw(D0, kSkillWin_ListBase + 7 - rd16(MenuList_LastIndex));
      } else {
        setw(D0, kTechWin_ListBase);
        if (rd16(MenuList_LastPage) == 0) setw(D0, D0 + 7 - rd16(MenuList_LastIndex));
      }
    }
    wr8(Window_DrawMode, 2);
    JSR(Window_Create, RA_SELF);
    restart_window_handler();
    return RTS();
  }
  if (pressed & kPadCancel) {
    REMOVE_CURSOR();
    wr8(Window_Choice2, 0);
    JSR(Window_Destroy, RA_SELF);
    restart_window_handler();
    wr16(Window_Top, kMenuWin_Options);
  }
  return RTS();
}

}  // namespace

ORBT_ROUTINE(05FDEE, Win_TechCharList) { return member_window(SELF, kTechTwin); }
ORBT_ROUTINE(061322, Win_SkillCharList) { return member_window(SELF, kSkillTwin); }

// Party slot D0.w: D0.l = 2 when its member is down, else 1 when paralysed,
// else 0 (Z set only then); A0 = the member's record.
ORBT_ROUTINE(05FF98, sub_5FF98) {
  A0 = 0xFFFF0000u | Party_Members;
  D0 = rd8(A0 + sx16(D0));
  A0 = CharStats + CharStats_Size * D0;
  const u8 status = rd8(A0 + CharStat_Status);
  if (status & (1u << CharStatus_Down)) {
    D0 = 2;
  } else if (status & (1u << CharStatus_Paralysed)) {
    D0 = 1;
  } else {
    D0 = 0;
  }
  flags_move32(D0);
  return RTS();
}

// The acting member's techniques usable outside battle (two pages at most).
ORBT_ROUTINE(05FFC6, Win_LoadTechList) {
  build_list(acting_record() + Stats_Techniques, kTechSlots, TechData, true);
  return RTS();
}

// The acting member's skills usable outside battle (one page); the list
// bytes are cleared first and the last-page word is left alone.
ORBT_ROUTINE(0614C8, sub_614C8) {
  for (u32 k = 0; k < 4; k++) wr32(MenuList_Entries + 4 * k, 0);
  build_list(acting_record() + Stats_Skills, kSkillSlots, SkillData, false);
  return RTS();
}
