// The camp menu's equipment command on a fake cartridge: the item branch's
// fixture (its window group, doubles of the window stack, printer, cursor
// and frame waits that note every call, a pad script) with the equipment
// windows' real handlers on their ids, the two slot tables, the texts, and
// ItemData records with equip masks, types and attack bonuses; a party of
// two whose with-equipment attack is its base 50 plus its items' bonuses.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/field/menus/equip_menu.h"
#include "tests/game/field/item_menu_kit.h"

namespace ek {

using imk::Lines;
using imk::Pad;
using imk::st;

// The equipment windows' handlers.
inline constexpr u32 kWinMembers = 0x05E7CA, kWinStats = 0x05E946, kWinSlots = 0x05EAF2,
                     kWinPage = 0x05F17E, kWinNoCandidates = 0x05F460, kWinBagFull = 0x05F53A;
// The fixture's equipment line of the options and its member choice.
inline constexpr u8 kEquipLine = 5;
inline constexpr u16 kMembersWin = 0x70;
// Window places: window 0x97's value column lands on the cells the
// previews print at (15; 3, 5, 7, 9), and window 0xC0's first column and
// rows on the fixed cells of the hand choice and the bag-full case (4;
// 13-19).
inline constexpr u8 kMembersCol = 1, kMembersRow = 1;
inline constexpr u8 kStatsCol = 6, kStatsRow = 2;
inline constexpr u8 kSlotsCol = 3, kSlotsRow = 12;
inline constexpr u8 kPageCol = 20, kPageRow = 2;
inline constexpr u8 kMsgCol = 2, kMsgRow = 22;
inline constexpr u8 kBaseAttack = 50;

inline u32 record_of(u8 id) { return CharStats + CharStats_Size * id; }
inline u16 attack(u8 id) { return rd16(record_of(id) + Stats_Attack); }
inline std::array<u8, 4> slots(u8 id) {
  const u32 r = record_of(id) + Stats_Equipment;
  return {rd8(r), rd8(r + 1), rd8(r + 2), rd8(r + 3)};
}

// The three characters the value printers leave for a value (digit set 0:
// digit d is 0x10 + d, a leading zero blank), as the log shows them.
inline std::string shown_value(u32 v) {
  u8 c[5];
  bool lead = true;
  for (int i = 4, p = 1; i >= 0; i--, p *= 10) c[i] = (u8)(v / p % 10);
  std::string s;
  for (int i = 0; i < 5; i++) {
    const u8 ch = (lead && c[i] == 0 && i < 4) ? 0 : (u8)(0x10 + c[i]);
    if (ch) lead = false;
    if (i >= 2) s += mf::fmt("%02X", ch);
  }
  return s;
}

class EquipTest : public imk::ItemMenuTest {
 protected:
  void SetUp() override {
    imk::ItemMenuTest::SetUp();
    record(kMembersWin, kMembersCol, kMembersRow, kWinMembers);
    record(kEquipWin_Stats, kStatsCol, kStatsRow, kWinStats);
    for (u32 id = kEquipWin_PageBase; id < kEquipWin_Slots; id++)
      record(id, kPageCol, kPageRow, kWinPage);
    record(kEquipWin_Slots, kSlotsCol, kSlotsRow, kWinSlots);
    record(kEquipWin_NoCandidates, kMsgCol, kMsgRow, kWinNoCandidates);
    record(kEquipWin_BagFull, kMsgCol, kMsgRow, kWinBagFull);
    cart.b(MenuOptions_WindowTbl + kEquipLine, {(u8)kMembersWin});
    // By the slot cursor: slots 3, 1, 2 and 4.
    cart.b(EquipSlot_ReadTbl, {0x4E, 0x4C, 0x4D, 0x4F});
    cart.b(EquipSlot_ClearTbl, {0x4E, 0x4C, 0x4D, 0x4F});
    for (u32 t : {EquipMembers_EndScript, EquipStats_Labels, Equip_TwoHandedMark,
                  Equip_EmptySlotText, Equip_NoCandidatesText, Equip_BagFullText,
                  EquipList_EndScript, Equip_RowBlankScript})
      cart.b(t, {(u8)(t & 0xFF), 0xFF});
    for (u8 id : {0, 1}) {
      wr8(record_of(id) + Stats_Stat1, kBaseAttack);
      for (u32 s = 0; s < 4; s++) wr8(record_of(id) + Stats_Equipment + s, 0);
    }
    imk::bag({});
  }
  // Item `id`: an equipment type, who may put it on, its attack bonus.
  void gear(u8 id, u8 type, u16 mask, u8 attack_bonus) {
    imk::Item it;
    it.type = type, it.equip = mask;
    item(id, it);
    cart.b(ItemData + ItemData_Size * (id - 1u) + 0x0F, {attack_bonus});
  }
  static void wear(u8 member, std::array<u8, 4> items) {
    for (u32 s = 0; s < 4; s++) wr8(record_of(member) + Stats_Equipment + s, items[s]);
  }
  // The camp menu run from its start: down to the equipment line, A, then
  // `buttons` with eight idle frames after each (a window's set-up and
  // hand-overs take a frame each).
  void run(const std::vector<u8>& buttons) {
    std::vector<Pad> script(2);
    for (int i = 0; i < kEquipLine; i++) script.push_back({0, imk::kDown});
    for (u8 b : buttons) {
      script.push_back({0, b});
      script.insert(script.end(), 8, Pad{});
    }
    run_menu(script);
  }
  // The statistics window's attack cell as printed, in order.
  static Lines attack_prints() {
    Lines out;
    for (const std::string& l : st.log)
      if (l.rfind("text FFE222 @15,3 ", 0) == 0) out.push_back(l.substr(l.rfind(' ') + 1));
    return out;
  }
};

}  // namespace ek
