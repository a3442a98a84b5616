// The technique and skill windows (input routines 7-9, 11, 14-21) and the
// page building and closing steps the item window shares with them.
//
// Opening builds every page image in the first frame (techniques: up to
// four pages of four, skills: two), with the arrow corners set where a
// page follows or precedes, and opens on the page of the member's
// remembered cursor. The list window moves the red cursor over the rows,
// turns pages, takes an entry (its id into the member's command entry,
// then the target choice of its range code) or backs out. Marked entries
// (bit 7 of the id) and empty rows are refused without a sound.
#include "game/battle/list_window.h"
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr ListFamily kTechs{Battle_TechList, 1, Battle_TechCursors, 12, 0x16, 14, 15, 12};
constexpr ListFamily kSkills{Battle_SkillList, 2, Battle_SkillCursors, 15, 0x1C, 20, 21, 14};
constexpr u32 kTechPages = 4;
constexpr u32 kSkillMark = 0x06FF;  // stands in the uses' hundreds cell

// An entry's tile base and id from its id byte (bit 7 = marked); the id
// byte was read into D7 and A2 has passed it. D0.w = the base.
void entry_base() {
  setw(D0, kEntryBase);
  if (D7 & 0x80) {
    setw(D0, kMarkedBase);
    setb(D7, D7 & 0x7F);
  }
}

// The list window of the technique or skill family, after the red cursor
// step (A1 = the cursor word, A2 = the page image): page turns, B (input
// `back`), and A or C on an entry whose id (read as a signed byte) is 1 or
// more: sound 0xF3, the id into the command entry and the target choice
// of the record's range code through `choices`.
u32 ability_choice(ORBT_CALLER, const ListFamily& f, u16 back, u32 records, u32 choices) {
  if (list_page_turn(f)) return RTS();
  if (D5 & 0x10) {
    wr16(Battle_InputRoutine, back);
    return RTS();
  }
  if ((D5 & 0x60) == 0) return RTS();
  setw(D1, rd16(A1));
  A0 = f.list;
  setb(D0, rd8(A0 + sx16((D1 * f.entry_size) & 0xFFFF)));
  CMP8(D0, 1);
  if (cc_lt()) return RTS();
  wr8(Sound_Queue, 0xF3);
  A0 = list_member_entry();
  wr8(A0 + Command_Id, (u8)D0);
  setw(D0, D0 & 0xFF);
  setw(D0, rd8(records + 8 * (D0 & 0xFFFF) + Ability_RangeByte) & AbilityRange_Mask);
  A0 = choices;
  TRAP(2, RA_SELF);
  return RTS();
}

// One frame of a technique or skill list window: the window's place and
// page (`place`), the red cursor over its four rows, then the choice.
#define ABILITY_LIST_STEP(place, family)                 \
  do {                                                   \
    JSR(place, RA_SELF);                                 \
    A2 = A0;                                             \
    setw(D1, 3);                                         \
    A0 = A1 + kFirstEntryCell;                           \
    setw(D0, rd16(Battle_InputMember));                  \
    A1 = (family).cursors + sx16((D0 + D0) & 0xFFFF);    \
    JSR(Battle_UpdateRedCursor2, RA_SELF);               \
  } while (0)

}  // namespace

u32 list_closing_step(ORBT_CALLER, m68k_func* restore, m68k_func* place, u32 width) {
  JSR(Battle_EraseCommands, RA_SELF);
  if (restore) {
    JSR(restore, RA_SELF);
  } else {
    A0 = Battle_WindowSave + 12 * Battle_WindowSaveRow;
    A1 = plane_cell(PlaneABuf, 0, 12);
    setw(D1, 40);
    setw(D2, kListRows);
    JSR(PlaneMapToRAM, RA_SELF);
  }
  JSR(F_000EB6, RA_SELF);  // the member's routine
  JSR(F_000E38, RA_SELF);  // the command window again
  JSR(place, RA_SELF);
  setw(D1, width);
  setw(D2, kListRows);
  return RTS();
}

// ---- techniques --------------------------------------------------------------------------

// Input routine 7: on its first frame builds the pages (a page after the
// first only while its first entry is not empty) and starts the width at
// 0; every frame one opening step, whose end continues in F_0018E8.
ORBT_ROUTINE(001848, Battle_OpenTechs) {
  if (!bset_byte(Battle_InputRoutine, 7)) {
    JSR(F_001996, RA_SELF);  // the window's place in the scratch
    A0 = Battle_ListPages;
    A2 = Battle_TechList;
    JSR(F_0018F2, RA_SELF);
    for (u32 p = 1; p < kTechPages; p++) {
      if (rd8(Battle_TechList + 4 * p) == 0) break;
      wr16(Battle_ListPages + ListPage_Stride * (p - 1) + kTechs.right_corner, kArrowRight);
      A0 = Battle_ListPages + ListPage_Stride * p;
      A2 = Battle_TechList + 4 * p;
      JSR(F_0018F2, RA_SELF);
      wr16(Battle_ListPages + ListPage_Stride * p, kArrowLeft);
    }
    wr16(Battle_WindowSize, 0);
  }
  JSR(F_00199E, RA_SELF);  // the window's place and the cursor's page
  setw(D1, kTechs.width);
  setw(D2, kListRows);
  JSR(Battle_CreateWindow, 0x0018E6);
  return RTS();
}

// The technique window is open: its list window.
ORBT_ROUTINE(0018E8, loc_18E8) {
  wr16(Battle_InputRoutine, 8);
  return RTS();
}

// Builds a technique page (12 x 9).
ORBT_ROUTINE(0018F2, sub_18F2) {
  BUILD_LIST_PAGE(kTechs.width, F_00193C);
  return RTS();
}

// A technique entry at A1 (its row's cursor cell) from the list byte at A2
// (which advances): the name from column 3, the TP cost in columns 8-10,
// both with the marked base when bit 7 is set. An empty entry writes
// nothing.
ORBT_ROUTINE(00193C, sub_193C) {
  setw(D0, kEntryBase);
  A0 = Technique_Names;
  D7 = rd8(A2);
  A2 += 1;
  flags_move8(D7);
  if (m68k.Z) return RTS();
  entry_base();
  const u32 id = D7 & 0xFF;
  skip_names(id - 1);
  A1 += 4;
  entry_first_row_flag();
  JSR(F_27DB9C, RA_SELF);  // the name
  setw(D1, rd8(TechData + 8 * id + Ability_Cost));
  A1 += 10;
  JSR(F_27DC7A, RA_SELF);  // the cost, three cells
  return RTS();
}

// Input routine 8: one frame of the technique list window.
ORBT_ROUTINE(0019E6, Battle_TechWindow) {
  ABILITY_LIST_STEP(F_00199E, kTechs);
  return ability_choice(SELF, kTechs, 11, TechData, Battle_TargetChoiceTbl_Techs);
}

// Input routine 14: the next page opens over the old one, growing from an
// empty frame; the end continues in F_001B4E.
ORBT_ROUTINE(001B40, Battle_TechNextWin) {
  JSR(F_00199E, RA_SELF);
  setw(D1, kTechs.width);
  setw(D2, kListRows);
  JSR(Battle_CreateWindow, 0x001B4C);
  return RTS();
}

ORBT_ROUTINE(001B4E, loc_1B4E) {
  wr16(Battle_InputRoutine, 8);
  return RTS();
}

// Input routine 15: the previous page is drawn whole under an empty frame
// that shrinks away; the end continues in F_001B9A.
ORBT_ROUTINE(001B8E, Battle_TechPrevWin) {
  JSR(F_001BC6, RA_SELF);  // the closing frame
  JSR(F_000E8C, RA_SELF);  // the new page, whole
  JSR(Battle_DestroyWindow, 0x001B98);
  return RTS();
}

ORBT_ROUTINE(001B9A, loc_1B9A) {
  wr16(Battle_WindowSize, kTechs.prev_size);
  wr16(Battle_InputRoutine, 8);
  return RTS();
}

// Input routine 9, a technique and its target are chosen: one closing
// step a frame; the end continues in F_001BB4.
ORBT_ROUTINE(001BAC, Battle_TechSelected) {
  JSR(F_001BC6, RA_SELF);
  JSR(Battle_DestroyWindow, 0x001BB2);
  return RTS();
}

// Closed: the command window closes next (input 6) from the width 16.
ORBT_ROUTINE(001BB4, loc_1BB4) {
  wr16(Battle_WindowSize, 16);
  wr16(Battle_InputRoutine, 6);
  return RTS();
}

// The technique window's closing frame (the plane under it put back).
ORBT_ROUTINE(001BC6, sub_1BC6) { return list_closing_step(SELF, nullptr, F_00199E, kTechs.width); }

// Input routine 11, B in the technique window: one closing step a frame;
// the end continues in F_001BE8.
ORBT_ROUTINE(001BE0, Battle_BackFromTechs) {
  JSR(F_001BC6, RA_SELF);
  JSR(Battle_DestroyWindow, 0x001BE6);
  return RTS();
}

// Closed after B: the command cursor object starts again (its first run
// brings back the command window, input 5) and the member's command byte
// is cleared; the id and target stay.
ORBT_ROUTINE(001BE8, loc_1BE8) {
  wr16(Battle_WindowSize, 16);
  wr16(Battle_ComdCursorObj + BattleObj_Type, ObjType_ComdCursor);
  wr8(list_member_entry() + Command_Code, 0);
  return RTS();
}

// ---- skills --------------------------------------------------------------------------

// Input routine 16: on its first frame builds the one or two pages; every
// frame one opening step, whose end continues in F_001C74.
ORBT_ROUTINE(001C0C, Battle_OpenSkills) {
  if (!bset_byte(Battle_InputRoutine, 7)) {
    JSR(F_001D24, RA_SELF);  // the window's place in the scratch
    A0 = Battle_ListPages;
    A2 = Battle_SkillList;
    JSR(F_001C7E, RA_SELF);
    if (rd8(Battle_SkillList + 8) != 0) {
      wr16(Battle_ListPages + kSkills.right_corner, kArrowRight);
      A0 = Battle_SkillPage2;
      A2 = Battle_SkillList + 8;
      JSR(F_001C7E, RA_SELF);
      wr16(Battle_SkillPage2, kArrowLeft);
    }
    wr16(Battle_WindowSize, 0);
  }
  JSR(F_001D2C, RA_SELF);  // the window's place and the cursor's page
  setw(D1, kSkills.width);
  setw(D2, kListRows);
  JSR(Battle_CreateWindow, 0x001C72);
  return RTS();
}

ORBT_ROUTINE(001C74, loc_1C74) {
  wr16(Battle_InputRoutine, 17);
  return RTS();
}

// Builds a skill page (15 x 9).
ORBT_ROUTINE(001C7E, sub_1C7E) {
  BUILD_LIST_PAGE(kSkills.width, F_001CC8);
  return RTS();
}

// A skill entry at A1 from the pair at A2: the name from column 3, the
// uses left as three cells from column 11 whose hundreds cell then takes
// the mark, all with the marked base when bit 7 of the id is set. An
// empty id writes nothing and passes the id byte only.
ORBT_ROUTINE(001CC8, sub_1CC8) {
  setw(D0, kEntryBase);
  A0 = Skill_Names;
  D7 = rd8(A2);
  A2 += 1;
  flags_move8(D7);
  if (m68k.Z) return RTS();
  entry_base();
  skip_names((D7 & 0xFF) - 1);
  A1 += 4;
  entry_first_row_flag();
  JSR(F_27DB9C, RA_SELF);  // the name
  setw(D1, rd8(A2));
  A2 += 1;
  A1 += 16;
  A7 -= 2;
  wr16(A7, (u16)D0);
  JSR(F_27DC7A, RA_SELF);  // the uses, three cells
  setw(D0, rd16(A7));
  A7 += 2;
  wr16(A1 - 6, (u16)(kSkillMark + D0));
  return RTS();
}

// Input routine 17: one frame of the skill list window.
ORBT_ROUTINE(001D6C, Battle_SkillWindow) {
  ABILITY_LIST_STEP(F_001D2C, kSkills);
  return ability_choice(SELF, kSkills, 19, SkillData, Battle_TargetChoiceTbl_Skills);
}

// Input routine 20: the next skill page; the end continues in F_001ED6.
ORBT_ROUTINE(001EC8, Battle_SkillNextWin) {
  JSR(F_001D2C, RA_SELF);
  setw(D1, kSkills.width);
  setw(D2, kListRows);
  JSR(Battle_CreateWindow, 0x001ED4);
  return RTS();
}

ORBT_ROUTINE(001ED6, loc_1ED6) {
  wr16(Battle_InputRoutine, 17);
  return RTS();
}

// Input routine 21: the previous skill page; the end continues in
// F_001F22.
ORBT_ROUTINE(001F16, Battle_SkillPrevWin) {
  JSR(F_001F4E, RA_SELF);  // the closing frame
  JSR(F_000E9A, RA_SELF);  // the new page, whole
  JSR(Battle_DestroyWindow, 0x001F20);
  return RTS();
}

ORBT_ROUTINE(001F22, loc_1F22) {
  wr16(Battle_WindowSize, kSkills.prev_size);
  wr16(Battle_InputRoutine, 17);
  return RTS();
}

// Input routine 18, a skill and its target are chosen; the end continues
// in F_001F3C.
ORBT_ROUTINE(001F34, Battle_SkillSelected) {
  JSR(F_001F4E, RA_SELF);
  JSR(Battle_DestroyWindow, 0x001F3A);
  return RTS();
}

ORBT_ROUTINE(001F3C, loc_1F3C) {
  wr16(Battle_WindowSize, 18);
  wr16(Battle_InputRoutine, 6);
  return RTS();
}

// The skill window's closing frame.
ORBT_ROUTINE(001F4E, sub_1F4E) { return list_closing_step(SELF, F_000E78, F_001D2C, kSkills.width); }

// Input routine 19, B in the skill window; the end continues in F_001F70.
ORBT_ROUTINE(001F68, Battle_BackFromSkills) {
  JSR(F_001F4E, RA_SELF);
  JSR(Battle_DestroyWindow, 0x001F6E);
  return RTS();
}

ORBT_ROUTINE(001F70, loc_1F70) {
  wr16(Battle_WindowSize, 18);
  wr16(Battle_ComdCursorObj + BattleObj_Type, ObjType_ComdCursor);
  wr8(list_member_entry() + Command_Code, 0);
  return RTS();
}
