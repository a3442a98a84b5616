// The target choice entries of the technique, skill and item windows: no
// target, one enemy (the cursor for two or more of slots 6-9, else the
// only one taken at once) and one ally (the cursor of the entry's kind,
// else a party of one's member), each ending in its family's closing.
#include <gtest/gtest.h>

#include "tests/game/battle/input_kit.h"

namespace {

constexpr u32 kMember = 2;
constexpr u16 kTarget = 0x1234;

struct Family {
  const char* name;
  const u32 (&entries)[5];
  u16 closing;
};
const Family kFamilies[] = {
    {"technique", ikit::kTechTargets, 9},
    {"skill", ikit::kSkillTargets, 18},
    {"item", ikit::kItemTargets, 24},
};

enum Entry { kAll, kEnemy, kAlly16, kAlly20, kAlly24 };

class ListTargets : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ikit::tables(cart);
    ikit::list_windows(cart);
    wr16(Battle_InputMember, kMember);
  }
};

TEST_F(ListTargets, EachEntryByField) {
  struct Case {
    const char* what;
    Entry entry;
    std::initializer_list<u32> enemies;  // occupied slots from 6 on
    bool party_of_one;
    bool closes;          // else the cursor routine (12 enemy, 13 ally)
    u16 cursor_type;      // slot 1's type word afterwards
    u16 target;           // the member's target word afterwards
  } cases[] = {
      {"all", kAll, {6, 8}, false, true, 0, kTarget},
      {"all, party of one", kAll, {6}, true, true, 0, kTarget},
      {"two enemies", kEnemy, {6, 8}, false, false, 12, kTarget},
      {"four enemies", kEnemy, {6, 7, 8, 9}, true, false, 12, kTarget},
      {"one enemy: taken at once", kEnemy, {8}, false, true, 0, 8},
      {"one enemy, name windows not counted", kEnemy, {7, 10, 11}, false, true, 0, 7},
      {"ally, cursor 16", kAlly16, {6}, false, false, 16, kTarget},
      {"ally, cursor 20", kAlly20, {6}, false, false, 20, kTarget},
      {"ally, cursor 24", kAlly24, {6}, false, false, 24, kTarget},
      {"ally, party of one", kAlly16, {6}, true, true, 0, 0x0034},
      {"ally 20, party of one", kAlly20, {6}, true, true, 0, 0x0034},
      {"ally 24, party of one", kAlly24, {6}, true, true, 0, 0x0034},
  };
  for (const Family& f : kFamilies) {
    for (const Case& c : cases) {
      for (u32 n = 6; n <= 12; n++) bkit::Fighter(n).cls(0);
      for (u32 n : c.enemies) bkit::Fighter(n).cls((u16)(n + 2));
      bkit::party(c.party_of_one ? std::initializer_list<u8>{0} : std::initializer_list<u8>{0, 1, 2});
      bkit::Vars::command(kMember + 1, Cmd_Item, 7, kTarget);
      bkit::Vars::command(kMember + 2, Cmd_Item, 7, kTarget);
      wr16(Battle_TargetCursorObj + BattleObj_Type, 0);
      wr16(Battle_InputRoutine, 0x55);
      kit::call_routine(m68k_lookup(f.entries[c.entry]));
      const u16 want = c.closes ? f.closing : c.entry == kEnemy ? 12 : 13;
      EXPECT_EQ(rd16(Battle_InputRoutine), want) << f.name << ": " << c.what;
      EXPECT_EQ(rd16(Battle_TargetCursorObj + BattleObj_Type), c.cursor_type)
          << f.name << ": " << c.what;
      EXPECT_EQ(rd16(ikit::entry(kMember) + Command_Target), c.target) << f.name << ": " << c.what;
      EXPECT_EQ(rd16(ikit::entry(kMember + 1) + Command_Target), kTarget) << "the next member's";
      EXPECT_EQ(rd8(ikit::entry(kMember) + Command_Id), 7);
    }
  }
}

// The list windows reach the entries through their tables by range code.
TEST_F(ListTargets, RangeCodeSelectsTheEntryThroughTheFamilysTable) {
  cart.w(Battle_TargetChoiceTbl_Items + 2 * 9, (u16)(ikit::kItemTargets[kAlly24] -
                                                      Battle_TargetChoiceTbl_Items));
  ikit::item(cart, 40, 0, 0x39);  // range code 9 under other bits
  bkit::party({0, 1, 2});
  ikit::member(kMember + 1);
  for (u32 i = 0; i < 44; i++) wr8(Battle_ItemList + i, 0);
  wr8(Battle_ItemList, 40);
  wr16(Battle_ItemCursors + 2 * kMember, 0);
  wr16(Battle_InputRoutine, 23);
  D5 = ktest::kA;
  kit::call_routine(F_002186);
  EXPECT_EQ(rd16(Battle_InputRoutine), 13);
  EXPECT_EQ(rd16(Battle_TargetCursorObj + BattleObj_Type), 24);
}

}  // namespace
