// The candidates of a macro entry: the member's battle techniques and
// skills, the member's equipped items then the bag, as a paged list with
// its empty-list bit.
#include <vector>

#include "tests/game/field/macros/macro_kit.h"

namespace {

class MacroCandidatesTest : public mk::MacroTest {
 protected:
  // The entry at step 1, the member cursor on the third of the members
  // left {3, 0, 2, 0xFF}: character 2.
  static constexpr u8 kMember = 2;
  void SetUp() override {
    mk::MacroTest::SetUp();
    wr16(MacroEdit_Written, 1);
    kit::ram_bytes(MacroEdit_Members + 5, {3, 0, 2, 0xFF});
    wr8(Window_Choice3, 2);
  }
  static u32 rec() { return CharStats + CharStats_Size * kMember; }
  static std::vector<u8> ids(u32 at, u32 n) {
    std::vector<u8> v;
    for (u32 i = 0; i < n; i++) v.push_back(rd8(at + i));
    return v;
  }
  static std::vector<u16> list_words() {
    return {rd16(MenuList_State), rd16(MenuList_State + 2), rd16(MenuList_State + 4),
            rd16(MenuList_Page)};
  }
  // Leftovers of an earlier list in every state word.
  static void stale_list() {
    for (u32 i = 0; i < 8; i += 2) wr16(MenuList_State + i, 0x5555);
    wr8(MacroEdit_NoCandidates, 0);
  }
};

TEST_F(MacroCandidatesTest, TechniquesAndSkillsUsableInBattle) {
  struct Case {
    const char* name;
    bool skills;
    std::vector<u8> places;      // the member's technique or skill places
    std::vector<u8> in_battle;   // ids whose record is marked for battle
    std::vector<u8> expect;      // the candidates, in order
    std::vector<u16> words;      // count, last page, last index, page
    u8 empty;                    // MacroEdit_NoCandidates
  };
  const Case cases[] = {
      {"nine battle techniques among camp ones", false,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 13, 14},
       {1, 3, 4, 5, 7, 9, 11, 13, 14},
       {1, 3, 4, 5, 7, 9, 11, 13, 14}, {9, 1, 0, 0}, 0},
      {"sixteen battle techniques", false,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {16, 1, 7, 0}, 0},
      {"no battle technique", false, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {},
       {}, {0, 0, 0, 0}, 1},
      {"three battle skills of eight places", true, {4, 5, 6, 7, 0, 9, 10, 0}, {5, 7, 10},
       {5, 7, 10}, {3, 0, 2, 0}, 0},
      {"eight battle skills", true, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8},
       {1, 2, 3, 4, 5, 6, 7, 8}, {8, 0, 7, 0}, 0},
      {"no battle skill", true, {4, 5, 0, 0, 0, 0, 0, 0}, {}, {}, {0, 0, 0, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const u32 table = c.skills ? SkillData : TechData;
    for (u8 id = 1; id <= 16; id++) ability(table, id, false);
    for (u8 id : c.in_battle) ability(table, id, true);
    const u32 places = rec() + (c.skills ? Stats_Skills : Stats_Techniques);
    for (u32 k = 0; k < c.places.size(); k++) wr8(places + k, c.places[k]);
    for (u32 a = MenuList_Entries; a < MenuList_Entries + 0x2C; a++) wr8(a, 0x77);
    wr8(MenuList_Entries + 0x2C, 0x77);
    stale_list();
    kit::call_routine(c.skills ? F_062C40 : F_062BB6);
    EXPECT_EQ(ids(MenuList_Entries, (u32)c.expect.size()), c.expect);
    EXPECT_EQ(rd8(MenuList_Entries + c.expect.size()), 0)
        << "the bytes after the list are cleared";
    EXPECT_EQ(rd8(MenuList_Entries + 0x2C), 0x77) << "the clearing stops at 0xFFE23B";
    EXPECT_EQ(list_words(), c.words);
    EXPECT_EQ(rd8(MacroEdit_NoCandidates), c.empty);
  }
}

TEST_F(MacroCandidatesTest, ItemsEquippedThenTheBag) {
  struct Case {
    const char* name;
    std::vector<u8> equipped;  // the four places
    u8 first_type;             // the first place's item's type
    std::vector<u8> bag;
    std::vector<u8> expect;
    std::vector<u16> words;
    u8 empty;
  };
  const Case cases[] = {
      {"a two-handed weapon (type 3) hides the second place", {0x21, 0x22, 0x23, 0x24}, 3,
       {0x30}, {0x21, 0x23, 0x24, 0x30}, {4, 0, 3, 0}, 0},
      {"type 4 too", {0x21, 0x22, 0, 0x24}, 4, {}, {0x21, 0x24}, {2, 0, 1, 0}, 0},
      {"a one-handed weapon (type 2) does not", {0x21, 0x22, 0, 0}, 2, {}, {0x21, 0x22},
       {2, 0, 1, 0}, 0},
      {"a protective item (type 5) does not", {0x21, 0x22, 0, 0}, 5, {}, {0x21, 0x22},
       {2, 0, 1, 0}, 0},
      {"an empty first place", {0, 0x22, 0, 0}, 3, {0x31}, {0x22, 0x31}, {2, 0, 1, 0}, 0},
      {"the same item thrice in the bag and equipped", {0x21, 0, 0, 0}, 1,
       {0x21, 0x21, 0x40, 0x21}, {0x21, 0x21, 0x21, 0x40, 0x21}, {5, 0, 4, 0}, 0},
      {"nothing equipped, an empty bag", {0, 0, 0, 0}, 1, {}, {}, {0, 0, 0, 0}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    item_type(0x21, c.first_type);
    for (u32 k = 0; k < 4; k++) wr8(rec() + Stats_Equipment + k, c.equipped[k]);
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < c.bag.size() ? c.bag[i] : 0);
    for (u32 i = 0; i < 44; i++) wr8(MacroEdit_ItemIds + i, 0x66);
    stale_list();
    kit::call_routine(F_062CC6);
    EXPECT_EQ(ids(MacroEdit_ItemIds, (u32)c.expect.size()), c.expect);
    EXPECT_EQ(rd8(MacroEdit_ItemIds + c.expect.size()), 0x66)
        << "an earlier list's bytes stay past the count";
    EXPECT_EQ(list_words(), c.words);
    EXPECT_EQ(rd8(MacroEdit_NoCandidates), c.empty);
  }
}

TEST_F(MacroCandidatesTest, AFullBagAndFourEquippedItemsMakeSixPages) {
  for (u8 id = 1; id <= 0x40; id++) item_type(id, 6);
  for (u32 k = 0; k < 4; k++) wr8(rec() + Stats_Equipment + k, (u8)(0x30 + k));
  for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, (u8)(1 + i));
  stale_list();
  kit::call_routine(F_062CC6);
  EXPECT_EQ(list_words(), (std::vector<u16>{44, 5, 3, 0}));
  EXPECT_EQ(rd8(MacroEdit_ItemIds + 3), 0x33);
  EXPECT_EQ(rd8(MacroEdit_ItemIds + 43), 40);
}

}  // namespace
