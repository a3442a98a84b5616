// The bag-full dialogue played through field routine 0x24 with a scripted
// pad: its first frame, the focus moving between the found item and the
// bag pages, paging, a kept bag item refused, throwing the found item or a
// bag item away, and using a bag item or the found item. Then the overview
// handler's effect rules on their own where they differ from the camp
// menu's: down members healed by a whole-party item, the use messages read
// one byte in, and an item below the message table's first id.
#include "tests/game/field/town/chest_kit.h"

namespace {

using ck::Find;
using ck::Lines;
using mf::only;
using mf::st;
using ck::kA;
using ck::kB;
using ck::kDown;
using ck::kUp;
using imk::Pad;
using imk::presses;

constexpr u8 kFound = 0x66;     // a field item worth something
constexpr u8 kUsable = 0x7E;    // a field item with a use message

// The window ids made, in order.
Lines made() {
  Lines out;
  for (const std::string& l : only({"create"})) out.push_back(l.substr(7, l.find(' ', 7) - 7));
  return out;
}

// presses() over a list built at run time.
std::vector<Pad> press_seq(const std::vector<u8>& buttons) {
  std::vector<Pad> out;
  for (u8 b : buttons) {
    out.push_back({0, b});
    out.insert(out.end(), 4, Pad{});
  }
  return out;
}

std::vector<Pad> operator+(std::vector<Pad> a, const std::vector<Pad>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ChestDialogueTest : public ck::ChestTest {
 protected:
  void SetUp() override {
    ck::ChestTest::SetUp();
    full_bag();
    mf::party({{0, 0, 1, 10, 40}, {1, 0, 1, 10, 40}});
  }
  static std::vector<u8> bag40() {
    std::vector<u8> out;
    for (u32 i = 0; i < 40; i++) out.push_back(rd8(Inventory + i));
    return out;
  }
  static u16 hp(u8 id) { return rd16(CharStats + CharStats_Size * id + CharStat_HP); }
};

TEST_F(ChestDialogueTest, TheFirstFrameShowsPageZeroThenTheFoundItemOnTop) {
  find({.contents = kFound});
  // Found item: A (use or throw), A (throw), Up (yes), A, A (the result).
  run_find(presses({kA, kA, kA, kA, kUp, kA, kA, kA}));
  const Lines w = made();
  ASSERT_GE(w.size(), 3u);
  EXPECT_EQ((Lines{w[0], w[1], w[2]}), (Lines{"0", "4", "1"}));
  // The bag-full message written over the item's name, then the prompt in
  // the blanked message window.
  const Lines t = texts();
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ((Lines{t[0], t[1], t[2]}), (Lines{"1E28", "48", "5A"}));
  // Page 0's eight names, then the found item's name in window 1.
  for (u8 i = 0; i < 8; i++) EXPECT_TRUE(printed("4E" + hex((u8)(0x10 + i))));
  EXPECT_TRUE(printed("4E66"));
}

TEST_F(ChestDialogueTest, ThrowingTheFoundItemAwayClosesTheChestAndSetsNoFlag) {
  find({.contents = kFound});
  const std::vector<u8> before = bag40();
  run_find(presses({kA, kA, kA, kA, kUp, kA, kA, kA}));
  EXPECT_FALSE(imk::frames.over);
  EXPECT_EQ(bag40(), before);
  EXPECT_FALSE(flag(ChestFlags, 0x21));
  EXPECT_EQ(rd16((ck::kChest & 0xFFFFFF) + FieldObj_AnimOffset), kChestAnimClosed);
  EXPECT_TRUE(printed("4E66BC"));
  EXPECT_EQ(only({"chest anim"}), (Lines{"chest anim 4", "chest anim 0"}));
  EXPECT_EQ(rd8(Window_Count), 0);
  EXPECT_EQ(rd16(Field_ShopNumber), 0);
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0);
}

TEST_F(ChestDialogueTest, ThrowingABagItemAwayGivesItsPlaceToTheFoundItemInTheLastByte) {
  struct Case {
    u8 row;        // the picked row of page 0
    bool twice;    // the picked item is in the bag twice
  };
  for (const Case c : {Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(c.row);
    full_bag();
    wr8(ChestFlags + 4, 0);
    if (c.twice) wr8(Inventory + 20, 0x10);
    find({.contents = kFound});
    std::vector<u8> expect = bag40();
    const u8 picked = expect[c.row];
    expect.erase(expect.begin() + c.row);
    expect.push_back(kFound);
    std::vector<u8> script = {kA, kA, kDown};
    for (u8 r = 0; r < c.row; r++) script.push_back(kDown);
    for (u8 b : {kA, kA, kUp, kA, kA, kA}) script.push_back(b);
    run_find(press_seq(script));
    EXPECT_FALSE(imk::frames.over);
    EXPECT_EQ(bag40(), expect);
    EXPECT_TRUE(flag(ChestFlags, 0x21));
    EXPECT_TRUE(printed("4E" + hex(picked) + "DAFBFB4E66CC"));
    // The chest stays open.
    EXPECT_EQ(only({"chest anim"}), (Lines{"chest anim 4"}));
  }
}

TEST_F(ChestDialogueTest, AKeptBagItemIsRefusedAndTheListStaysOpen) {
  item(0x10, {.type = 9});
  item(0x11, {.price = 0});
  find({.contents = kFound});
  // Row 0 (type 9): refused; Down, row 1 (price 0): refused; B back to the
  // found item, which is thrown away.
  run_find(presses({kA, kA, kDown, kA, kA, kDown, kA, kA, kB, kA, kA, kUp, kA, kA, kA}));
  EXPECT_FALSE(imk::frames.over);
  Lines refusals;
  for (const std::string& t : texts())
    if (t == "76") refusals.push_back(t);
  EXPECT_EQ(refusals.size(), 2u);
  // Neither refused item reached the choice windows.
  const Lines w = made();
  EXPECT_EQ(std::count(w.begin(), w.end(), "2") + std::count(w.begin(), w.end(), "3"), 2);
  EXPECT_EQ(rd8(Inventory + 0), 0x10);
  EXPECT_EQ(rd8(Inventory + 1), 0x11);
}

TEST_F(ChestDialogueTest, HoldingRightOrLeftTurnsOnePageAFrameAndStopsAtTheEnds) {
  find({.contents = kFound});
  std::vector<Pad> script = presses({kA, kA, kDown});
  script.insert(script.end(), 8, Pad{ck::kRight, 0});
  script.insert(script.end(), 4, Pad{});
  script.insert(script.end(), 8, Pad{ck::kLeft, 0});
  script.insert(script.end(), 4, Pad{});
  run_find(script + presses({kB, kA, kA, kUp, kA, kA, kA}));
  EXPECT_FALSE(imk::frames.over);
  Lines pages;
  for (const std::string& l : only({"create", "destroy"}))
    for (const char* id : {" 5 ", " 6 ", " 7 ", " 8 "})
      if (l.find(id) != std::string::npos) pages.push_back(l.substr(0, l.find(' ', 8)));
  EXPECT_EQ(pages, (Lines{"create 5", "create 6", "create 7", "create 8", "destroy 8",
                          "destroy 7", "destroy 6", "destroy 5"}));
  // Page 4's names; the page arrows move with the page, and page 4 has
  // none to the right (what a lower page wrote stays where no later page
  // wrote).
  EXPECT_TRUE(printed("4E37"));
  const u32 row = PlaneABuf + 4 * 128;
  EXPECT_EQ(rd16(row + 2 * (4 + 20)), kTilePageBack);
  EXPECT_EQ(rd16(row + 2 * (1 + 19)), kTilePageEdge);
  EXPECT_EQ(rd16(row + 2 * (3 + 33)), kTilePageOn);
  EXPECT_EQ(rd16(row + 2 * (4 + 33)), 0);
}

TEST_F(ChestDialogueTest, UsingABagItemBooksItFirstThenHealsTheChosenMember) {
  find({.contents = kFound});
  // Down to the list, A on row 0 (item 0x10), Down to "use", A, Down to
  // member 1, A; then the booking's message and the three waits.
  run_find(presses({kA, kA, kDown, kA, kDown, kA, kDown, kA, kA, kA, kA, kA}));
  EXPECT_FALSE(imk::frames.over);
  std::vector<u8> expect;
  for (u8 i = 1; i < 40; i++) expect.push_back((u8)(0x10 + i));
  expect.push_back(kFound);
  EXPECT_EQ(bag40(), expect);
  EXPECT_TRUE(flag(ChestFlags, 0x21));
  EXPECT_TRUE(printed("4E66F0FBFB4E10E6"));
  EXPECT_EQ(hp(0), 10);
  EXPECT_EQ(hp(1), 30);
  // The member list (party of two) under the overview, the overview's
  // handler, member 1's amount window.
  const Lines w = made();
  EXPECT_NE(std::find(w.begin(), w.end(), "C"), w.end());
  EXPECT_NE(std::find(w.begin(), w.end(), "10"), w.end());
  EXPECT_NE(std::find(w.begin(), w.end(), "13"), w.end());
  EXPECT_EQ(std::find(w.begin(), w.end(), "12"), w.end());
  // Item 0x10 has no use message: the no-effect text, read one byte in.
  EXPECT_TRUE(printed("AC"));
  EXPECT_EQ(rd8(Window_Count), 0);
}

TEST_F(ChestDialogueTest, UsingTheFoundItemOnTheWholePartyLeavesTheBagAsItWas) {
  item(kUsable, {.range = 1});
  find({.contents = kUsable});
  const std::vector<u8> before = bag40();
  run_find(presses({kA, kA, kA, kDown, kA, kA, kA, kA, kA}));
  EXPECT_FALSE(imk::frames.over);
  EXPECT_EQ(bag40(), before);
  EXPECT_TRUE(flag(ChestFlags, 0x21));
  EXPECT_TRUE(printed("4E7EE6"));
  EXPECT_TRUE(printed("607E"));
  EXPECT_EQ(hp(0), 30);
  EXPECT_EQ(hp(1), 30);
  const Lines w = made();
  EXPECT_NE(std::find(w.begin(), w.end(), "12"), w.end());
  EXPECT_NE(std::find(w.begin(), w.end(), "13"), w.end());
  // No member list for a whole-party item.
  EXPECT_EQ(std::find(w.begin(), w.end(), "C"), w.end());
}

// The overview's handler alone, as the dialogue reaches it: the message
// window, the picking window, the choice window and the overview on top.
class ChestEffectTest : public ck::ChestTest {};

TEST_F(ChestEffectTest, TheFoundItemsEffectRules) {
  struct M {
    u8 id;
    u16 hp, max_hp;
    u8 status = 0;
  };
  struct Case {
    const char* what;
    u8 item, range, row;
    std::vector<M> party;
    ck::Roll roll;
    std::vector<u16> hp_after;
    const char* text;         // the effect text as printed
    Lines amounts;            // the amount windows made
    std::vector<ck::Roll> later_rolls = {};  // the rolls after the first
  };
  const Case cases[] = {
      {"whole party heals a down member too", kUsable, 1, 0, {{0, 10, 40}, {1, 0, 40, 0x04}},
       {20, 0xFF}, {30, 20}, "607E", {"12", "13"}},
      {"whole party passes characters 6 and 7 over", kUsable, 1, 0, {{0, 10, 40}, {6, 10, 40}},
       {20, 0xFF}, {30, 10}, "26", {"12"}},
      {"one member", kUsable, 0, 1, {{0, 10, 40}, {1, 10, 40}}, {20, 0xFF}, {10, 30}, "607E",
       {"13"}},
      {"an item below the table's first id", 0x7C, 0, 0, {{0, 10, 40}}, {20, 0xFF}, {30},
       "AC", {"12"}},
      {"one member who is down", kUsable, 0, 0, {{0, 0, 40, 0x04}}, {20, 0xFF}, {0}, "AC", {}},
      {"the revival on a down member: a quarter", 0x82, 0, 0, {{0, 0, 40, 0x04}}, {1, 0xFB},
       {10}, "6082", {"12"}},
      {"past the maximum", kUsable, 0, 0, {{0, 30, 40}}, {20, 0xFF}, {40}, "F6", {"12"}},
      // The count is lowered for a member passed over though it was never
      // raised for a nothing: it wraps and still reads as "some".
      {"whole party, no amount, one member at full HP", kUsable, 1, 0,
       {{0, 40, 40}, {1, 10, 40}}, {0, 0xFE}, {40, 10}, "607E", {"13"}},
      // Every marked slot gets its window, counted or not.
      {"whole party, a nothing and an amount", kUsable, 1, 0, {{0, 10, 40}, {1, 10, 40}},
       {0, 0xFF}, {10, 30}, "607E", {"12", "13"}, {{20, 0xFF}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    item(c.item, {.range = c.range});
    for (u32 i = 0; i < 5; i++) wr8(Party_Members + i, i < c.party.size() ? c.party[i].id : 0xFF);
    for (const M& m : c.party) {
      const u32 rec = CharStats + CharStats_Size * m.id;
      wr16(rec + CharStat_HP, m.hp);
      wr16(rec + CharStat_MaxHP, m.max_hp);
      wr8(rec + CharStat_Status, m.status);
    }
    ck::rolls = {c.roll};
    ck::roll_calls = 0;
    ck::rolls.insert(ck::rolls.end(), c.later_rolls.begin(), c.later_rolls.end());
    const u16 overview = (u16)(chest::kWinOverview + 5 - c.party.size());
    st.open = {0, 1, 2, overview};
    wr8(Window_Count, 4);
    wr16(Window_Top, overview);
    wr8(Window_SetUp, 0);
    wr16(ChestMenu_ChosenItem, c.item);
    wr16(ChestMenu_FoundItem, c.item);
    wr8(ChestMenu_ChoseFound, 0xFF);
    wr8(Window_ListCursor, c.row);
    wr8(ChestMenu_Done, 0);
    A4 = 0xFFFF0000u | Window_Cursor_Obj;
    imk::frames.script = presses({kA, kA, kA});
    imk::frames.next = 0;
    st.log.clear();
    update();
    EXPECT_FALSE(imk::frames.over);
    for (size_t k = 0; k < c.party.size(); k++)
      EXPECT_EQ(rd16(CharStats + CharStats_Size * c.party[k].id + CharStat_HP), c.hp_after[k])
          << k;
    // Printed twice in the message window, one byte in.
    Lines effect;
    for (const std::string& l : st.log)
      if (l.rfind("text ", 0) == 0 && l.find(" @3,19 ") != std::string::npos)
        effect.push_back(l.substr(l.rfind(' ') + 1));
    EXPECT_EQ(effect, (Lines{c.text, c.text}));
    Lines amounts;
    for (const std::string& w : made())
      if (w.size() == 2 && w[0] == '1' && w[1] >= '2' && w[1] <= '6') amounts.push_back(w);
    EXPECT_EQ(amounts, c.amounts);
    EXPECT_EQ(rd8(ChestMenu_Done), chest::kDone);
    EXPECT_EQ(rd8(Window_Count), 0);
  }
}

}  // namespace
