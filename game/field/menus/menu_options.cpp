// The camp menu's option routines: each takes the menu line in D0 and
// answers in D0.w the window the options window opens next, chosen from the
// line's base window id by the bag's size or the party's.
#include "game/field/field_windows.h"

namespace {

// D0.w := the line's base window id (D0 = the line).
void line_base() { setw(D0, rd8(MenuOptions_WindowTbl + sx16(D0))); }

// D0.w := base, plus the party's empty places on menu lines 0-3 (the
// character choice sized for the party).
u32 base_or_character_choice(ORBT_CALLER) {
  line_base();
  if (rd8(Window_Choice1) < 4) {
    setw(D7, D0);
    JSR(CalcWinIDAndCharNum, RA_SELF);
    setw(D0, D0 + D7);
  }
  return RTS();
}

// The technique and skill lines: the character choice sized for the party;
// for a party of one the member's list straight away (or the message
// window `none` when the member cannot act or has nothing to use).
// `build` makes the list; `pages` tells whether it can run past a page.
u32 member_list(ORBT_CALLER, m68k_func* build, u16 none, bool pages) {
  line_base();
  setw(D7, D0);
  JSR(CalcWinIDAndCharNum, RA_SELF);
  setw(D0, D7 + D0);
  if ((u16)D1 != 1) return RTS();
  PUSH32(D0);
  D0 = rd8(Window_Choice2);
  JSR(F_05FF98, RA_SELF);  // 2 down, 1 paralysed, 0 able
  wr8(Menu_Selection, (u8)D0);
  D0 = POP32();
  if (rd8(Menu_Selection) != 0) {
    setw(D0, none);
    return RTS();
  }
  PUSH32(D0);
  wr8(Window_Choice2, 0);
  JSR(build, RA_SELF);
  D0 = POP32();
  if (rd16(MenuList_State) == 0) {
    wr8(Menu_Selection, 0);
    setw(D0, none);
    return RTS();
  }
  D1 = 0;
  if (!pages || rd16(MenuList_State + 2) == 0) {
    setw(D1, 7 - rd16(MenuList_State + 4));
    setw(D0, D0 + D1);
  }
  return RTS();
}

}  // namespace

// The item list that fits the bag: eight lines for more than eight items,
// else exactly as many lines as items; window 0x0035 for an empty bag.
ORBT_ROUTINE(057DB8, MenuOptions_Item) {
  D1 = 0;
  setw(D2, Inventory_Size - 1);
  A1 = 0xFFFF0000u | Inventory;
  do {
    if (rd8(A1) != 0) setw(D1, D1 + 1);
    A1 += 1;
  } while (DBF(D2));
  if ((u16)D1 == 0) {
    setw(D0, kMenuWin_NoItems);
    bset_ram(Window_DrawMode, 1);
    return RTS();
  }
  wr16(MenuList_State, (u16)D1);
  wr16(MenuList_Page, 0);
  setw(D1, D1 - 1);
  setw(D2, D1 & 7);
  wr16(MenuList_State + 4, (u16)D2);
  setw(D1, (D1 & 0xFFFF) >> 3);
  wr16(MenuList_State + 2, (u16)D1);
  line_base();
  if ((u16)D1 != 0) return RTS();
  setw(D1, 7 - D2);
  setw(D0, D0 + D1);
  return RTS();
}

ORBT_ROUTINE(057E16, MenuOptions_Tech) {
  return member_list(SELF, Win_LoadTechList, kMenuWin_NoTech, true);
}

ORBT_ROUTINE(057E8A, MenuOptions_Skill) {
  return member_list(SELF, F_0614C8, kMenuWin_NoSkill, false);
}

// The conversation window (the one for a party of one at base + 5); the
// three menu windows are closed at once first, so the menu ends when the
// conversation does.
ORBT_ROUTINE(057EF6, MenuOptions_Talk) {
  line_base();
  if (rd8(Party_Members + 1) & 0x80) setw(D0, D0 + 5);
  movem_push_l(0x1FFF);  // d0-d7/a0-a4
  for (int i = 0; i < 3; i++) {
    wr8(Window_DrawMode, 0x01);
    JSR(Window_Destroy, RA_SELF);
  }
  movem_pop_l(0x1FFF);
  return RTS();
}

ORBT_ROUTINE(057F3A, MenuOptions_Macro) {
  if (rd8(Party_Members + 1) & 0x80) {
    setw(D0, kMenuWin_MacroSolo);
    bset_ram(Window_DrawMode, 1);
    return RTS();
  }
  return base_or_character_choice(SELF);
}

ORBT_ROUTINE(057F6C, MenuOptions_EquipState) { return base_or_character_choice(SELF); }
