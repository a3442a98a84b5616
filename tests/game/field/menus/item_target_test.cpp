// The item branch's member list (confirming takes the item out of the bag
// and opens the item-used window) and the item message window.
#include "tests/game/field/item_menu_kit.h"

namespace {

using imk::Lines;
using imk::Pad;
using imk::st;

class ItemTargetTest : public imk::ItemMenuTest {
 protected:
  // A party of three, a bag of 12 items (0x10...), the list on page 1 with
  // its cursor on row 2 (bag byte 10), the action window and the target
  // list over it.
  void targets_open() {
    mf::party({{0}, {3}, {5}});
    wr16(Menu_PartySize, 3);
    action_window_open();
    st.open.push_back(0x32);
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Top, 0x32);
    wr16(Window_Previous, kItemWin_Action);
  }
};

TEST_F(ItemTargetTest, SetUpListsTheParty) {
  targets_open();
  wr8(Window_TargetCursor, 1);
  wr8(Window_SetUp, 0);
  step();
  EXPECT_EQ(st.log, (Lines{
                        "text 2AA42C @23,7 C000 p2 d1 2C",
                        "text 2AA42C @23,9 C000 p2 d1 2C",
                        "text 2AA42C @23,11 C000 p2 d1 2C",
                        "text 2AA846 @24,13 C000 p2 d1 46",
                        "text FFF500 @25,7 C000 p2 d1 4161",
                        "text FFF680 @25,9 C000 p2 d1 4464",
                        "text FFF780 @25,11 C000 p2 d1 4666",
                        "cursor 118,F0 on 1",
                    }));
}

TEST_F(ItemTargetTest, ButtonsOnTheMemberList) {
  struct Case {
    const char* name;
    u8 start;                 // the target cursor before
    Pad pad;
    u8 target;                // and after
    std::vector<u8> bag_after;
    Lines windows;
    u8 setup;                 // Window_SetUp after
  };
  const std::vector<u8> full = numbered_items(12);
  std::vector<u8> used = full;
  used.erase(used.begin() + 10);
  const Case cases[] = {
      {"A on the third member: the item goes, the item-used window opens",
       1, {0, imk::kDown | imk::kA}, 2, used, {"create 46 m2"}, 0},
      {"C on the first", 0, {0, imk::kC}, 0, used, {"create 46 m2"}, 0},
      {"B: back to the action window, the bag as it was", 1, {0, imk::kB}, 0, full,
       {"destroy 32 m0"}, 0},
      {"Down on the last member wraps; nothing else", 2, {0, imk::kDown}, 0, full, {}, 1},
      {"Start: every window, the cursors cleared", 2, {0, imk::kStart}, 0, full,
       {"destroy 32 m2", "destroy 2F m2", "destroy 13 m2", "destroy 7 m2", "destroy 1 m2",
        "destroy 5 m2", "destroy 0 m2"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    targets_open();
    wr8(Window_TargetCursor, c.start);
    wr8(Window_SetUp, 1);
    step(c.pad);
    EXPECT_EQ(imk::only({"create", "destroy"}), c.windows);
    EXPECT_EQ(imk::bag(), c.bag_after);
    EXPECT_EQ(rd8(Window_SetUp), c.setup);
    EXPECT_EQ(rd8(Window_TargetCursor), c.target);
  }
}

TEST_F(ItemTargetTest, MessageWindowClosesOnAButton) {
  struct Case {
    const char* name;
    bool first;
    Pad pad;        // the pad of the call (a first call: of the typing's frame)
    Lines windows;
    u8 mode = 0;    // Window_DrawMode before: the closing adds bit 1 to it
  };
  const Case cases[] = {
      {"typed, and a button in its last frame closes it", true, {0, imk::kB},
       {"destroy 35 m2"}},
      {"typed, no button", true, {}, {}},
      {"later: A", false, {0, imk::kA}, {"destroy 35 m2"}},
      {"later: Start closes every window", false, {0, imk::kStart},
       {"destroy 35 m2", "destroy 1 m2", "destroy 5 m2", "destroy 0 m2"}},
      {"later: Right does nothing", false, {imk::kRight, imk::kRight}, {}},
      {"later: B with the at-once bit already set", false, {0, imk::kB}, {"destroy 35 m3"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    menu_open();
    st.open.push_back(kItemWin_Message);
    wr8(Window_Count, 4);
    wr16(Window_Top, kItemWin_Message);
    wr8(Window_SetUp, c.first ? 0 : 1);
    wr8(Window_DrawMode, c.mode);
    imk::frames = imk::Frames{};
    imk::frames.script = {c.pad};
    step(c.first ? Pad{0, imk::kA} : c.pad);
    if (c.first) {
      EXPECT_EQ(imk::only({"text", "typing"}),
                (Lines{"text 2AA0E6 @3,21 C000 p0 d0 E6", "typing frame"}));
    }
    EXPECT_EQ(imk::only({"create", "destroy"}), c.windows);
    EXPECT_EQ(rd8(Sound_Queue), 0) << "no sound";
  }
}

}  // namespace
