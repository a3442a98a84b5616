// Looking at an item: the description until a button and, for equipment,
// who in the party may equip it; then back to the list on the same row.
#include "tests/game/field/item_menu_kit.h"

namespace {

using imk::Lines;
using imk::Pad;
using imk::st;

constexpr u8 kChosen = 0x1A;  // bag byte 10: page 1, row 2

class ItemLookTest : public imk::ItemMenuTest {
 protected:
  // The action window over page 1 of a bag of 12, the cursor on look, A.
  void look() {
    action_window_open();
    wr8(Window_Choice3, 1);
    wr8(Window_SetUp, 1);
    for (u32 i = 0; i < 0x800; i++) wr16(PlaneABuf + 2 * i, 0);
    st.log.clear();
    step({0, imk::kA});
  }
};

TEST_F(ItemLookTest, DescriptionAndWhoMayEquip) {
  struct Case {
    const char* name;
    u8 type;
    u16 mask;
    std::vector<mf::Member> party;
    std::vector<u16> marked_rows;  // screen rows of the marks in column 26
  };
  const Case cases[] = {
      {"equipment for two of three", 7, 0x0021, {{0}, {3}, {5}}, {10, 14}},
      {"a weapon nobody here may equip", 1, 0x0002, {{0}, {3}, {5}}, {}},
      {"a party of five, all may", 5, 0x07FF, {{0}, {1}, {2}, {3}, {4}}, {10, 12, 14, 16, 18}},
      {"a field item: no equipment window", 8, 0x07FF, {{0}, {3}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imk::Item it;
    it.type = c.type;
    it.equip = c.mask;
    item(kChosen, it);
    mf::party(c.party);
    imk::frames = imk::Frames{};
    imk::frames.script = {{}, {}, {}, {0, imk::kB}};
    look();
    const bool equipment = c.type <= 7;
    Lines texts;
    if (equipment) {
      texts.push_back("text 2AE1BC @5,17 C000 p0 d1 BC");
      for (size_t k = 0; k < c.party.size(); k++) {
        const u8 id = c.party[k].id;
        texts.push_back(mf::fmt("text %06X @7,%u C000 p0 d1 ", CharStats + 0x80 * id,
                                7 + 2 * (u32)k) +
                        mf::fmt("%02X%02X", 'A' + id, 'a' + id));
      }
    }
    texts.push_back(mf::fmt("text %06X @3,21 C000 p53 d0 441A", Item_Descriptions + 3 * 0x19));
    EXPECT_EQ(imk::only({"text"}), texts);
    Lines windows;
    if (equipment) windows.push_back("create 4C m1");
    windows.insert(windows.end(), {"create 35 m2", "destroy 35 m2"});
    if (equipment) windows.push_back("destroy 4C m0");
    windows.push_back("destroy 2F m0");
    EXPECT_EQ(imk::only({"create", "destroy"}), windows);
    for (u16 row = 10; row <= 18; row += 2) {
      const bool marked =
          std::find(c.marked_rows.begin(), c.marked_rows.end(), row) != c.marked_rows.end();
      EXPECT_EQ(rd16(PlaneABuf + row * 128 + 26 * 2), marked ? 0xCEE6 : 0) << "row " << row;
    }
    EXPECT_EQ(std::count(st.log.begin(), st.log.end(), std::string("plane A frame")), 3)
        << "the description stays until a button";
    EXPECT_EQ(rd8(Menu_LookEquipOpen), 0);
    EXPECT_EQ(rd8(Window_Choice3), 1) << "the next action window opens on look";
    EXPECT_EQ(rd8(Window_Choice2), 2);
    EXPECT_EQ(rd8(Window_TargetCursor), 0);
    EXPECT_EQ(rd8(Window_SetUp), 0);
    EXPECT_EQ(rd16(Window_Top), 0x13) << "the list page redraws itself";
    EXPECT_EQ(imk::bag().size(), 12u);
  }
}

TEST_F(ItemLookTest, StartClosesOnlyTheLookAndTheActionWindow) {
  imk::Item it;
  it.type = 6;
  it.equip = 1;
  item(kChosen, it);
  imk::frames = imk::Frames{};
  imk::frames.script = {{0, imk::kStart}};
  look();
  EXPECT_EQ(imk::only({"destroy"}), (Lines{"destroy 35 m2", "destroy 4C m0", "destroy 2F m0"}));
  EXPECT_EQ(rd8(Window_Count), 5) << "the menu and the list stay";
}

// The equipment window is opened beside the action window, which stays
// the current one while it is filled.
TEST_F(ItemLookTest, TheEquipmentWindowLeavesTheActionWindowCurrent) {
  imk::Item it;
  it.type = 7;
  item(kChosen, it);
  wr8(Menu_SelectedId, kChosen);
  menu_open();
  st.open.push_back(kItemWin_Action);
  wr16(Window_Top, kItemWin_Action);
  wr8(Window_Count, 4);
  kit::call_routine(F_05C3D0);
  EXPECT_EQ(rd16(Window_Top), kItemWin_Action);
  EXPECT_EQ(rd8(Menu_LookEquipOpen), 1);
  EXPECT_EQ(st.open.back(), kItemWin_LookEquip);
  // A field item: nothing opens and the bit is cleared.
  it.type = 8;
  item(kChosen, it);
  kit::call_routine(F_05C3D0);
  EXPECT_EQ(rd8(Menu_LookEquipOpen), 0);
  EXPECT_EQ(rd8(Window_Count), 5);
}

}  // namespace
