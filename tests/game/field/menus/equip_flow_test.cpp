// Putting items on through the whole camp menu: the equipment line, the
// member choice, the candidate page with its preview, the hand choice, the
// bag-room test and the exchange, then Start.
#include "tests/game/field/menus/equip_kit.h"

namespace {

using ek::attack;
using ek::slots;
using imk::kA;
using imk::kB;
using imk::kDown;
using imk::kStart;

// Member 0's items and what the bag holds besides: filler items nobody
// may equip.
constexpr u8 kSword = 0x21, kShield = 0x22, kAxe = 0x23, kDagger = 0x24, kHelm = 0x25,
             kFiller = 0x30;
constexpr u16 kMember0 = 1 << 0;

class EquipFlowTest : public ek::EquipTest {
 protected:
  void SetUp() override {
    ek::EquipTest::SetUp();
    gear(kSword, 1, kMember0, 7);
    gear(kShield, kEquip_Protective, kMember0, 3);
    gear(kAxe, kEquip_TwoHandedA, kMember0, 20);
    gear(kDagger, 2, kMember0, 2);
    gear(kHelm, 6, kMember0, 1);
    gear(kFiller, 8, 0, 0);
  }
  // A bag of `items` followed by filler up to `used` bytes.
  static void bag_of(std::vector<u8> items, size_t used) {
    while (items.size() < used) items.push_back(kFiller);
    imk::bag(items);
  }
  static std::vector<u8> bag_bytes() {
    std::vector<u8> out;
    for (u32 i = 0; i < Inventory_Size; i++) out.push_back(rd8(Inventory + i));
    return out;
  }
};

struct Exchange {
  const char* name;
  std::array<u8, 4> worn;
  std::vector<u8> candidates;  // at the bag's start, in order
  size_t used;                 // bag bytes used
  std::vector<u8> on_page;     // after the page shows
  std::array<u8, 4> worn_after;
  std::vector<u8> bag_start_after;   // the bag's first bytes afterwards
  int filler_after;                  // filler items left
  bool refused;                      // the bag-full message shown
};

TEST_F(EquipFlowTest, PutsOnByTypeExchangingWithTheBag) {
  const Exchange cases[] = {
      // Both hands full, 39 used: the axe's byte takes the sword, the
      // shield goes into the one empty byte.
      {"two-handed, room for both", {kSword, kShield, 0, 0}, {kAxe}, 39, {kA},
       {kAxe, 0, 0, 0}, {kSword}, 38, false},
      {"two-handed, bag full", {kSword, kShield, 0, 0}, {kAxe}, 40, {kA, kA},
       {kSword, kShield, 0, 0}, {kAxe}, 39, true},
      // The hand choice's second row while the axe is held: the axe comes
      // off into the dagger's byte, the first hand is emptied.
      {"one-handed into the second hand", {kAxe, 0, 0, 0}, {kDagger}, 5, {kA, kDown, kA},
       {0, kDagger, 0, 0}, {kAxe}, 4, false},
      // The first row: the sword comes off into the dagger's byte.
      {"one-handed into the first hand", {kSword, 0, 0, 0}, {kDagger}, 5, {kA, kA},
       {kDagger, 0, 0, 0}, {kSword}, 4, false},
      // A shield into an empty second hand: its byte emptied, the bag packed.
      {"protective into an empty hand", {kSword, 0, 0, 0}, {kShield}, 3, {kA, kDown, kA},
       {kSword, kShield, 0, 0}, {kFiller}, 2, false},
      {"slot 3 from the bag", {0, 0, 0, 0}, {kHelm}, 2, {kA}, {0, 0, kHelm, 0}, {kFiller}, 1,
       false},
      // B in the hand choice changes nothing; the page shows again.
      {"B in the hand choice", {kSword, 0, 0, 0}, {kDagger}, 5, {kA, kDown, kB},
       {kSword, 0, 0, 0}, {kDagger}, 4, false},
  };
  for (const Exchange& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    wear(0, c.worn);
    bag_of(c.candidates, c.used);
    std::vector<u8> buttons = {kA, kA};
    buttons.insert(buttons.end(), c.on_page.begin(), c.on_page.end());
    buttons.push_back(kStart);
    run(buttons);
    EXPECT_EQ(slots(0), c.worn_after);
    const std::vector<u8> bag = bag_bytes();
    EXPECT_TRUE(std::equal(c.bag_start_after.begin(), c.bag_start_after.end(), bag.begin()));
    int fillers = 0, used = 0;
    for (u8 b : bag) fillers += b == kFiller, used += b != 0;
    EXPECT_EQ(fillers, c.filler_after);
    // Nothing lost, nothing doubled.
    int worn = 0, worn_after = 0;
    for (u8 s : c.worn) worn += s != 0;
    for (u8 s : c.worn_after) worn_after += s != 0;
    EXPECT_EQ((size_t)(used + worn_after), c.used + worn);
    const imk::Lines made = imk::only({"create C3"});
    EXPECT_EQ(made.size(), c.refused ? 1u : 0u);
    // Start left the committed values.
    u16 want = ek::kBaseAttack;
    for (u8 s : c.worn_after)
      if (s) want += rd8(ItemData + ItemData_Size * (s - 1u) + 0x0F);
    EXPECT_EQ(attack(0), want);
    EXPECT_EQ(rd8(Window_Count), 0);
  }
}

// The page previews the candidate under the cursor in window 0x97's attack
// cell; B (back to the member choice) or Start (everything closed) leaves
// the values of the committed items in the record.
TEST_F(EquipFlowTest, PreviewThenLeavingKeepsTheCommittedValues) {
  struct Case {
    const char* name;
    u8 leave;
  } cases[] = {{"B", kB}, {"Start", kStart}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    wear(0, {kSword, 0, kHelm, 0});
    imk::bag({kFiller, kDagger, kAxe});
    // The member choice, the dagger's preview, the axe's preview, leave;
    // after B a last Start from the member choice.
    std::vector<u8> buttons = {kA, kA, kDown, c.leave, kStart};
    run(buttons);
    const u16 committed = ek::kBaseAttack + 7 + 1;
    const imk::Lines prints = attack_prints();
    // The committed value, the dagger's (2) and the axe's (20) in place of
    // the sword.
    EXPECT_NE(std::find(prints.begin(), prints.end(), ek::shown_value(committed)), prints.end());
    EXPECT_NE(std::find(prints.begin(), prints.end(), ek::shown_value(ek::kBaseAttack + 2 + 1)),
              prints.end());
    EXPECT_NE(std::find(prints.begin(), prints.end(), ek::shown_value(ek::kBaseAttack + 20 + 1)),
              prints.end());
    EXPECT_EQ(attack(0), committed);
    EXPECT_EQ(slots(0), (std::array<u8, 4>{kSword, 0, kHelm, 0}));
    EXPECT_EQ(imk::bag(), (std::vector<u8>{kFiller, kDagger, kAxe}));
  }
}

}  // namespace
