// The bag-full dialogue's windows one call at a time, with the windows
// under them as the dialogue leaves them: where a picked item goes, Up
// past the bag list's first row, the throw-away question's cancels, the
// member list's way back, and a party of one using a one-member item.
#include "tests/game/field/town/chest_kit.h"

namespace {

using ck::Lines;
using imk::Item;
using imk::Pad;
using mf::only;
using mf::st;

constexpr u8 kFound = 0x66;

class ChestWindowsTest : public ck::ChestTest {
 protected:
  void SetUp() override {
    ck::ChestTest::SetUp();
    full_bag();
    wr16(ChestMenu_FoundItem, kFound);
    wr8(ChestMenu_BagFocus, 0xFF);
    find({.contents = kFound});
    mf::party({{0}, {1}});
  }
  // The window stack, bottom first, with the top window's handler past its
  // first call unless `first`.
  void windows(const std::vector<u16>& ids, bool first = false) {
    st.open = ids;
    wr8(Window_Count, (u8)ids.size());
    wr16(Window_Top, ids.back());
    wr16(Window_Previous, ids.size() > 1 ? ids[ids.size() - 2] : 0);
    wr8(Window_SetUp, first ? 0 : 1);
  }
  // One call of the top window's handler with this pad, then presses for
  // the waits it may make.
  void call(Pad p, const std::vector<u8>& later = {}) {
    std::vector<Pad> script;
    for (u8 b : later) script.push_back({0, b});
    imk::frames.script = script;
    imk::frames.next = 0;
    imk::frames.over = false;
    st.log.clear();
    wr8(Sound_Queue, 0);
    step(p);
    EXPECT_FALSE(imk::frames.over);
  }
  static Lines windows_made() {
    Lines out;
    for (const std::string& l : only({"create", "destroy"})) out.push_back(l.substr(0, l.rfind(' ')));
    return out;
  }
};

TEST_F(ChestWindowsTest, APickedItemGoesWhereItsTypeAndIdSay) {
  struct Case {
    const char* what;
    bool from_bag;
    u8 id;
    Item item;
    Lines made;        // the window opened, if any
    bool refused;
  };
  const Case cases[] = {
      {"a field item", false, kFound, {}, {"create 2"}, false},
      {"a field item from the bag", true, 0x12, {}, {"create 2"}, false},
      {"equipment", false, kFound, {.type = 3}, {"create 3"}, false},
      {"the town teleport", false, 0x84, {}, {"create 3"}, false},
      {"the dungeon escape", true, 0x85, {}, {"create 3"}, false},
      {"the item used without a target", false, 0x8B, {}, {"create 3"}, false},
      {"a kept item found", false, kFound, {.type = 9}, {"create 3"}, false},
      {"a found item without a price", false, kFound, {.price = 0}, {"create 2"}, false},
      {"a kept bag item", true, 0x12, {.type = 9}, {}, true},
      {"a bag item without a price", true, 0x12, {.type = 3, .price = 0}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    item(c.id, c.item);
    if (c.from_bag) {
      wr8(Inventory + 8 + 3, c.id);  // page 1, row 3
      wr16(ChestMenu_BagPage, 1);
      wr8(Window_Choice1, 3);
      windows({0, 1, 4, 5});
    } else {
      wr16(ChestMenu_FoundItem, c.id);
      windows({0, 4, 1});
    }
    call({0, ck::kA}, {0, ck::kB});
    EXPECT_EQ(windows_made(), c.made);
    EXPECT_EQ(rd16(ChestMenu_ChosenItem), c.id);
    EXPECT_EQ(rd8(ChestMenu_ChoseFound), c.from_bag ? 0 : 0xFF);
    EXPECT_EQ(printed("76"), c.refused);
    // Refused, the list starts over under the prompt.
    if (c.refused) {
      EXPECT_EQ(texts().back(), "5A");
      EXPECT_EQ(rd8(Window_SetUp), 0);
    }
    item(c.id, {});
  }
}

TEST_F(ChestWindowsTest, UpPastTheFirstBagRowOrBGoBackToTheFoundItemOnPageZero) {
  for (u8 button : {ck::kUp, ck::kB}) {
    SCOPED_TRACE(button);
    wr16(ChestMenu_BagPage, 2);
    wr8(Window_Choice1, 0);
    windows({0, 1, 4, 5, 6});
    call({0, button});
    EXPECT_EQ(windows_made(), (Lines{"destroy 6", "destroy 5", "destroy 4", "destroy 1",
                                     "create 4", "create 1"}));
    EXPECT_EQ(rd16(ChestMenu_BagPage), 0);
    EXPECT_EQ(rd8(ChestMenu_BagFocus), 0xFF);
    EXPECT_TRUE(printed("4E10"));  // page 0 filled again
    EXPECT_EQ(texts().back(), "4E66");
  }
  // Up from a lower row only moves the cursor.
  wr8(Window_Choice1, 3);
  windows({0, 1, 4});
  call({0, ck::kUp});
  EXPECT_EQ(windows_made(), Lines{});
  EXPECT_EQ(rd8(Window_Choice1), 2);
}

TEST_F(ChestWindowsTest, TheThrowAwayQuestionStartsOnNoAndCancelsWithoutASound) {
  struct Case {
    const char* what;
    std::vector<Pad> pads;  // first call, then later calls
  };
  const Case cases[] = {
      {"A at once", {{0, ck::kA}}},
      {"B", {{0, 0}, {0, ck::kB}}},
      {"Up, Down, A", {{0, ck::kUp}, {0, ck::kDown}, {0, ck::kA}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr16(ChestMenu_ChosenItem, kFound);
    wr8(ChestMenu_ChoseFound, 0xFF);
    windows({0, 4, 1, 3}, true);
    for (const Pad& p : c.pads) call(p);
    EXPECT_EQ(windows_made(), Lines{"destroy 3"});
    EXPECT_EQ(rd8(Sound_Queue), 0);
    EXPECT_EQ(rd8(Window_Choice3), 0);
    EXPECT_EQ(rd8(ChestMenu_Done), 0);
    EXPECT_EQ(texts().back(), "5A");  // the prompt again
  }
}

TEST_F(ChestWindowsTest, TheMemberListsBClosesItAndTheOverview) {
  wr16(ChestMenu_ChosenItem, 0x12);
  wr8(ChestMenu_ChoseFound, 0);
  windows({0, 1, 4, 2, 12}, true);
  call({0, ck::kDown});  // first call: the overview over the list, member 1
  EXPECT_EQ(windows_made(), Lines{"create 10"});
  EXPECT_EQ(rd16(Window_Top), 12);
  EXPECT_EQ(rd8(Window_ListCursor), 1);
  call({0, ck::kB});
  EXPECT_EQ(windows_made(), (Lines{"destroy 10", "destroy C"}));
  EXPECT_EQ(rd16(Window_Top), 2);
  EXPECT_EQ(rd8(Window_ListCursor), 0);
  EXPECT_EQ(rd8(Window_SetUp), 0);
  const std::vector<u8> full = numbered_items(40);
  for (u32 i = 0; i < 40; i++) EXPECT_EQ(rd8(Inventory + i), full[i]);
}

TEST_F(ChestWindowsTest, APartyOfOneUsesAOneMemberItemWithoutTheMemberList) {
  mf::party({{3}});
  wr16(ChestMenu_ChosenItem, kFound);
  wr8(ChestMenu_ChoseFound, 0xFF);
  wr8(Window_TargetCursor, 1);  // "use"
  windows({0, 4, 1, 2});
  call({0, ck::kA}, {ck::kA});  // the booking's message waits for A
  EXPECT_EQ(windows_made(), Lines{"create 11"});  // the overview for one member
  EXPECT_EQ(rd8(Sound_Queue), 0xBD);
  EXPECT_TRUE(flag(ChestFlags, 0x21));
}

}  // namespace
