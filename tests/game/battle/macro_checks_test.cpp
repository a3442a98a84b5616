// The macro entry checks: the check byte of each command's routine against
// the member's state, the bytes of macros in use and not, the bag
// reservations within one macro, and entries of a foreign Macro_Table that
// fail instead of being searched or dispatched past the tables.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/macro_kit.h"

namespace {

constexpr u8 kPass = 0, kFail = 0xFF;
constexpr u8 kSword = 1, kRing = 2, kShield = 3, kPotion = 4, kKey = 5;

class MacroChecks : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    mkit::tables(cart);
    mkit::clear_macros();
    ikit::item(cart, kSword, 1);
    ikit::item(cart, kRing, 0);
    ikit::item(cart, kShield, 5);
    ikit::item(cart, kPotion, 0);
    ikit::item(cart, kKey, 4);
    ikit::technique(cart, 3, 10, 0);
    ikit::skill(cart, 4, 0x00, 0);
    ikit::skill(cart, 6, 0x80, 0);  // needs a weapon in hand
    for (u32 n = 1; n <= 3; n++) ikit::member(n).tp(10, 20);
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, 0);
  }
  static u32 stats(u32 slot) { return CharStats + Stats_Size * (slot - 1); }
  static void hands(u32 slot, u8 right, u8 left) {
    wr8(stats(slot) + Stats_RightHand, right);
    wr8(stats(slot) + Stats_LeftHand, left);
  }
  static void skills(u32 slot, std::vector<std::pair<u8, u8>> ids_uses) {
    for (u32 k = 0; k < 8; k++) {
      wr8(stats(slot) + Stats_Skills + k, k < ids_uses.size() ? ids_uses[k].first : 0);
      wr8(stats(slot) + Stats_SkillUses + 2 * k, k < ids_uses.size() ? ids_uses[k].second : 0);
    }
  }
  static void run() { kit::call_routine(F_004C72); }
};

// One entry of member 1 (character 0) in macro 0, for each command and
// member state.
TEST_F(MacroChecks, EachCommandsCheck) {
  struct Case {
    const char* what;
    u8 command, id;
    u8 right, left, status;
    u16 tp;
    std::vector<std::pair<u8, u8>> skills;
    std::vector<u8> bag;
    u8 expected;
  } cases[] = {
      {"attack, empty hands", 1, 0, 0, 0, 0, 10, {}, {}, kFail},
      {"attack, type 0 then type 1-4", 1, 0, kRing, kKey, 0, 10, {}, {}, kPass},
      {"attack, type 5 only", 1, 0, kShield, 0, 0, 10, {}, {}, kFail},
      {"technique costing the TP", 2, 3, 0, 0, 0, 10, {}, {}, kPass},
      {"technique costing one more", 2, 3, 0, 0, 0, 9, {}, {}, kFail},
      {"technique, sealed member", 2, 3, 0, 0, Status_Sealed, 10, {}, {}, kPass},
      {"skill with uses", 3, 4, 0, 0, 0, 10, {{9, 0}, {4, 1}}, {}, kPass},
      {"skill without uses", 3, 4, 0, 0, 0, 10, {{4, 0}}, {}, kFail},
      {"skill needing a weapon, none", 3, 6, 0, 0, 0, 10, {{6, 2}}, {}, kFail},
      {"skill needing a weapon, in the second hand", 3, 6, 0, kSword, 0, 10, {{6, 2}}, {}, kPass},
      {"skill the member lacks",
       3,
       4,
       0,
       0,
       0,
       10,
       {{1, 1}, {2, 1}, {3, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}},
       {},
       kFail},
      {"item equipped", 4, kRing, 0, kRing, 0, 10, {}, {}, kPass},
      {"item in the bag", 4, kPotion, 0, 0, 0, 10, {}, {0, kKey, kPotion}, kPass},
      {"item nowhere", 4, kPotion, 0, 0, 0, 10, {}, {kKey}, kFail},
      {"defend", 5, 0, 0, 0, 0, 10, {}, {}, kPass},
      {"defend, asleep", 5, 0, 0, 0, Status_Asleep, 10, {}, {}, kFail},
      {"attack, down", 1, 0, kSword, 0, Status_Down, 10, {}, {}, kFail},
      {"command 6", 6, 0, kSword, 0, 0, 10, {}, {}, kFail},
      {"command 0xFF", 0xFF, 0, kSword, 0, 0, 10, {}, {}, kFail},
  };
  for (const Case& c : cases) {
    hands(1, c.right, c.left);
    wr8(stats(1) + Stats_Status, c.status);
    wr16(stats(1) + Stats_TP, c.tp);
    skills(1, c.skills);
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < c.bag.size() ? c.bag[i] : 0);
    mkit::entry(0, 0, 0, c.command, c.id);
    run();
    EXPECT_EQ(mkit::checks(0), (std::vector<u8>{c.expected, 0, 0, 0, 0, 0})) << c.what;
  }
}

// Macros not in use get 0xFF, 0, ...; entries after the first may be
// empty (0) or name a character in no party slot, which fails; an entry
// with command 0 under a character passes as empty.
TEST_F(MacroChecks, BytesPerMacroAndForeignEntries) {
  for (u32 i = 0; i < MacroChecks_Size * Macro_Count; i++) wr8(Battle_MacroChecks + i, 0x55);
  mkit::entry(2, 0, 1, 5);
  mkit::entry(2, 1, 9, 5);     // character 9: in no slot
  mkit::entry(2, 3, 2, 0, 7);  // a character without a command
  mkit::entry(2, 4, 0x44, 0x40, 0x99);
  mkit::entry(5, 1, 0, 5);  // in use only by its first word, which is 0
  run();
  for (u32 m = 0; m < Macro_Count; m++) {
    if (m == 2) continue;
    EXPECT_EQ(mkit::checks(m), (std::vector<u8>{kFail, 0, 0, 0, 0, 0})) << m;
  }
  EXPECT_EQ(mkit::checks(2), (std::vector<u8>{kPass, kFail, kPass, kPass, kFail, 0}));
}

// Two members counting on one copy of an item: the first passes and
// reserves it, the second fails; two copies pass both; an equipped copy
// reserves nothing. Reservations end with each macro and with the check.
TEST_F(MacroChecks, BagReservationsWithinOneMacro) {
  struct Case {
    const char* what;
    std::vector<u8> bag;
    u8 equipped_by_1;
    std::vector<u8> expected;
  } cases[] = {
      {"one copy", {kKey, kPotion}, 0, {kPass, kFail, kPass, 0, 0, 0}},
      {"two copies", {kPotion, kKey, kPotion}, 0, {kPass, kPass, kPass, 0, 0, 0}},
      {"one copy, member 1 holds its own", {kPotion}, kPotion, {kPass, kPass, kPass, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < c.bag.size() ? c.bag[i] : 0);
    hands(1, 0, c.equipped_by_1);
    for (u32 i = 0; i < 6; i++) wr8(Battle_ItemReserved + i, 0xAA);
    mkit::entry(0, 0, 0, 4, kPotion);
    mkit::entry(0, 1, 1, 4, kPotion);
    mkit::entry(0, 2, 2, 5);
    mkit::entry(1, 0, 2, 4, kPotion);  // the next macro starts afresh
    run();
    EXPECT_EQ(mkit::checks(0), c.expected) << c.what;
    EXPECT_EQ(mkit::checks(1), (std::vector<u8>{kPass, 0, 0, 0, 0, 0})) << c.what;
    EXPECT_EQ(kit::ram_read(Battle_ItemReserved, 6), (std::vector<u8>{0, 0, 0, 0, 0, 0xAA}))
        << c.what;
  }
}

// The item check's reservation, seen inside the check: the member's byte
// (by its class word) takes the code 2k + 1 of bag slot k, skipping slots
// reserved before.
TEST_F(MacroChecks, ItemCheckReservesTheFirstFreeCopy) {
  for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, 0);
  wr8(Inventory + 2, kPotion);
  wr8(Inventory + 39, kPotion);
  for (u32 i = 0; i < 5; i++) wr8(Battle_ItemReserved + i, 0);
  wr8(Battle_ItemReserved + 4, 5);  // slot 2 (code 5) is taken
  A1 = fighter_slot(3);
  D2 = kPotion;
  kit::call_routine(F_004D96);
  EXPECT_EQ(D0, 0u);
  EXPECT_EQ(rd8(Battle_ItemReserved + 2), 79) << "bag slot 39, member of class 3";
  kit::call_routine(F_004D96);
  EXPECT_EQ(D0, 1u) << "both copies are reserved now";
}

}  // namespace
