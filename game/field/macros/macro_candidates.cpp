// What a member could be given in a macro: the techniques and skills marked
// usable in battle, or the items the member has equipped followed by every
// item in the bag. Each list goes into MenuList_State's words (count, last
// page, last index, page 0) and its id bytes; an empty list sets its bit in
// MacroEdit_NoCandidates so that the command window shows the message.
#include "game/field/macros/macro_setup.h"
#include "game/field/menus/ability_menu.h"
#include "game/field/menus/equip_menu.h"

namespace {

constexpr u8 kUsableInBattle = 0x10;

// MenuList_State for a list of `count` (pages of eight); an empty list
// leaves the three words 0 and sets `empty_bit`.
void set_candidate_list(u16 count, u32 empty_bit) {
  wr16(MenuList_State, count);
  if (count == 0) {
    wr16(MenuList_LastPage, 0);
    wr16(MenuList_LastIndex, 0);
    wr16(MenuList_Page, 0);
    bset_ram(MacroEdit_NoCandidates, empty_bit);
    return;
  }
  wr16(MenuList_LastIndex, (u16)((count - 1) & 7));
  wr16(MenuList_LastPage, (u16)((count - 1) >> 3));
  wr16(MenuList_Page, 0);
}

// The member's `places` ability bytes at `offset` whose record in `table`
// is marked usable in battle, in order, to MenuList_Entries.
u16 gather_battle_abilities(u32 offset, u32 places, u32 table) {
  A0 = CharStats + CharStats_Size * macro_member() + offset;
  A1 = 0xFFFF0000u | MenuList_Entries;
  u16 count = 0;
  for (u32 k = 0; k < places; k++) {
    const u8 id = rd8(A0);
    A0 += 1;
    if (id == 0 || !(rd8(table + kAbilityRecordSize * id + AbilityRec_Range) & kUsableInBattle))
      continue;
    wr8(A1, id);
    A1 += 1;
    count++;
  }
  return count;
}

}  // namespace

// The technique and skill candidate bytes (eleven longs) cleared; D0 = 0.
ORBT_ROUTINE(062D9E, sub_62D9E) {
  A0 = 0xFFFF0000u | MenuList_Entries;
  setw(D7, 10);
  TRAP(0, RA_SELF);  // clears D7 + 1 longs from A0
  return RTS();
}

// The member's techniques usable in battle, in pages of eight.
ORBT_ROUTINE(062BB6, sub_62BB6) {
  JSR(F_062D9E, RA_SELF);  // the candidate bytes cleared
  set_candidate_list(gather_battle_abilities(Stats_Techniques, Stats_TechniquePlaces, TechData),
                     kNoTechnique);
  return RTS();
}

// The member's skills usable in battle: eight at most, one page.
ORBT_ROUTINE(062C40, sub_62C40) {
  JSR(F_062D9E, RA_SELF);  // the candidate bytes cleared
  const u16 count = gather_battle_abilities(Stats_Skills, Stats_SkillPlaces, SkillData);
  set_candidate_list(count, kNoSkill);
  if (count != 0) wr16(MenuList_LastPage, 0);
  return RTS();
}

// The member's equipped items (the second hand passed over when the first
// holds a two-handed weapon), then every bag slot in order; the same item
// twice is listed twice.
ORBT_ROUTINE(062CC6, sub_62CC6) {
  JSR(F_062D9E, RA_SELF);  // the candidate bytes cleared
  wr16(MenuList_State, 0);
  A0 = CharStats + CharStats_Size * macro_member() + Stats_Equipment;
  A1 = 0xFFFF0000u | MacroEdit_ItemIds;
  u16 count = 0;
  auto append = [&](u8 id) {
    if (id == 0) return;
    wr8(A1, id);
    A1 += 1;
    count++;
  };
  const u8 first = rd8(A0);
  append(first);
  if (!equip_two_handed(first)) append(rd8(A0 + 1));
  append(rd8(A0 + 2));
  append(rd8(A0 + 3));
  for (u32 i = 0; i < Inventory_Size; i++) append(rd8(Inventory + i));
  set_candidate_list(count, kNoItem);
  return RTS();
}
