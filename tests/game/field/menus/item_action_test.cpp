// The item action window: what use opens for each kind of item, the
// no-effect message, throwing away (refused, asked, kept, thrown), the
// menu's restart after them, and the buttons of the window itself.
#include "tests/game/field/item_menu_kit.h"

namespace {

using imk::Lines;
using imk::Pad;
using imk::st;

constexpr u8 kChosen = 0x1A;  // bag byte 10: page 1, row 2

struct Teleport {
  u16 d6 = 0;
  u8 selection = 0;
};
Teleport teleport;

class ItemActionTest : public imk::ItemMenuTest {
 protected:
  void SetUp() override {
    imk::ItemMenuTest::SetUp();
    teleport = Teleport{};
    m68k_set_double(imk::kTownTeleport, [] {
      setw(D6, teleport.d6);
      wr8(Menu_Selection, teleport.selection);
      return mf::note("town teleport");
    });
    m68k_set_double(imk::kDungeonTeleport, [] {
      setw(D6, teleport.d6);
      wr8(Menu_Selection, teleport.selection);
      return mf::note("dungeon teleport");
    });
  }
  std::vector<u8> full_bag() { return numbered_items(12); }
  std::vector<u8> bag_without_chosen() {
    std::vector<u8> items = full_bag();
    items.erase(items.begin() + 10);
    return items;
  }
  // The action window over page 1 of a bag of 12, the list's cursor on
  // row 2, the action cursor on `choice`; then A.
  void choose(u8 choice, Pad pad = {0, imk::kA}) {
    action_window_open();
    wr8(Window_Choice3, choice);
    wr8(Window_SetUp, 1);
    wr8(Menu_AutoConfirm, 0);
    st.log.clear();
    step(pad);
  }
  void expect_restarted() {
    EXPECT_EQ(rd8(Menu_AutoConfirm) & 1, 1);
    EXPECT_EQ(rd16(Window_Top), 0);
    EXPECT_EQ(rd32(Window_Choice1), 0u);
    EXPECT_EQ(rd8(Window_SetUp), 0);
    EXPECT_EQ(st.open.size(), 3u) << "the options, overview and money windows";
  }
  static size_t count(const char* line) {
    return (size_t)std::count(st.log.begin(), st.log.end(), std::string(line));
  }
};

TEST_F(ItemActionTest, SetUpAndTheWindowsOwnButtons) {
  action_over_list(full_bag());
  wr8(Window_Choice3, 1);
  wr8(Window_SetUp, 0);
  st.log.clear();
  step();
  EXPECT_EQ(st.log, (Lines{"text 2AA0CE @21,9 C000 p0 d1 CE", "text 2AA0D6 @23,9 C000 p0 d1 D6",
                           "cursor 120,98 on 1"}));
  // B: back to the list page, which draws itself again.
  st.log.clear();
  step({0, imk::kB});
  EXPECT_EQ(imk::only({"create", "destroy"}), (Lines{"destroy 2F m0"}));
  EXPECT_EQ(rd8(Window_Choice3), 0);
  EXPECT_EQ(rd8(Window_SetUp), 0);
  EXPECT_EQ(rd16(Window_Top), 0x13);
  // Start: the whole menu.
  st.log.clear();
  choose(0, {0, imk::kStart});
  EXPECT_EQ(rd8(Window_Count), 0);
  EXPECT_EQ(imk::bag(), full_bag());
}

// The cursor moves over the three actions and wraps at both ends.
TEST_F(ItemActionTest, TheCursorWrapsOverTheThreeActions) {
  struct Case {
    u8 choice;
    u8 button;
    u8 after;
  };
  const Case cases[] = {
      {0, imk::kUp, 2}, {2, imk::kDown, 0}, {1, imk::kDown, 2}, {2, imk::kUp, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << (int)c.choice << " by " << (int)c.button);
    action_over_list(full_bag());
    wr8(Window_Choice3, c.choice);
    wr8(Window_SetUp, 1);
    st.log.clear();
    step({0, c.button});
    EXPECT_EQ(rd8(Window_Choice3), c.after);
    EXPECT_EQ(imk::only({"create", "destroy"}), Lines{});
  }
}

TEST_F(ItemActionTest, UseOpensWhatTheItemNeeds) {
  struct Case {
    const char* name;
    u8 id;
    imk::Item item;
    std::vector<mf::Member> party;
    Teleport tp;
    Lines calls;        // teleport calls and windows opened
    bool used;          // the item left the bag
    u8 target = 0xEE;   // the target cursor after (0xEE: untouched)
  };
  const Case cases[] = {
      {"one member chosen from two", kChosen, {8, 0x00}, {{0}, {1}}, {}, {"create 33 m2"}, false},
      {"one member chosen from five", kChosen, {8, 0x02}, {{0}, {1}, {2}, {3}, {4}}, {},
       {"create 30 m2"}, false},
      {"a party of one: used on it at once", kChosen, {8, 0x00}, {{3}}, {}, {"create 46 m2"},
       true, 0},
      {"the whole party: used at once", kChosen, {8, 0x01}, {{0}, {1}}, {}, {"create 46 m2"},
       true},
      {"town teleport: the place list's third page window", 0x84, {8}, {{0}, {1}}, {2, 0},
       {"town teleport", "create 38 m2"}, false},
      {"town teleport refused", 0x84, {8}, {{0}, {1}}, {15, 1},
       {"town teleport", "create 45 m2"}, false},
      {"dungeon escape", 0x85, {8}, {{0}, {1}}, {15, 0}, {"dungeon teleport", "create 45 m2"},
       true},
      {"dungeon escape refused", 0x85, {8}, {{0}, {1}}, {15, 1},
       {"dungeon teleport", "create 45 m2"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    item(c.id, c.item);
    mf::party(c.party);
    teleport = c.tp;
    std::vector<u8> bag = full_bag();
    bag[10] = c.id;
    wr8(Window_TargetCursor, 0xEE);
    action_over_list(bag);
    wr8(Window_Choice2, 2);
    wr8(Window_Choice3, 0);
    wr8(Window_SetUp, 1);
    st.log.clear();
    step({0, imk::kC});
    EXPECT_EQ(imk::only({"create", "destroy", "town", "dungeon"}), c.calls);
    if (c.used) bag.erase(bag.begin() + 10);
    EXPECT_EQ(imk::bag(), bag);
    EXPECT_EQ(rd8(Window_TargetCursor), c.target);
    EXPECT_EQ(rd8(Window_SetUp), 0);
    EXPECT_EQ(rd8(Menu_SelectedId), c.id);
    EXPECT_EQ(rd8(Sound_Queue), 0xF3);
  }
}

TEST_F(ItemActionTest, KeyItemsCloseTheMenuOrSayNothingHappens) {
  key_items({{0x8B, imk::kKeyMap}, {kChosen, imk::kKeyPennant}});
  item_messages({{0x8C, 0x2AA300}});
  cart.b(0x2AA300, {0x77, 0xFF});
  struct Case {
    const char* name;
    u8 id;
    u8 type;
    u16 map;
    std::vector<std::string> texts;  // the message window's, when nothing happens
    u8 request;
  };
  const Case cases[] = {
      {"the map on a world map, though usable in the field", 0x8B, 8, 1, {}, 0x04},
      {"the pennant on the shrine's map", kChosen, 3, 0x5E, {}, 0x02},
      {"the pennant elsewhere", kChosen, 3, 0x5D, {"text FFE220 @3,21 C000 p53 d0 4E1AFC"}, 0},
      {"an item with a text of its own", 0x8C, 9, 0, {"text 2AA300 @3,21 C000 p53 d0 77"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imk::Item it;
    it.type = c.type;
    item(c.id, it);
    wr16(Field_MapNumber, c.map);
    wr8(Field_RequestFlags, 0);
    std::vector<u8> bag = full_bag();
    bag[10] = c.id;
    imk::frames = imk::Frames{};
    imk::frames.script = std::vector<Pad>(250);  // no limit: a button after 250 frames
    imk::frames.script.push_back({0, imk::kB});
    action_over_list(bag);
    wr8(Window_Choice2, 2);
    wr8(Window_Choice3, 0);
    wr8(Window_SetUp, 1);
    wr8(Menu_AutoConfirm, 0);
    st.log.clear();
    step({0, imk::kA});
    EXPECT_EQ(rd8(Field_RequestFlags), c.request);
    EXPECT_EQ(imk::bag(), bag) << "a key item stays in the bag";
    if (c.request) {
      EXPECT_EQ(rd8(Window_Count), 0) << "every window closed";
      EXPECT_EQ(rd8(Menu_AutoConfirm), 0);
      continue;
    }
    EXPECT_EQ(imk::only({"text"}), c.texts);
    EXPECT_EQ(count("plane A frame"), 251u - 1u) << "waits without limit for the button";
    EXPECT_EQ(imk::only({"create", "destroy"}),
              (Lines{"create 35 m2", "destroy 35 m2", "destroy 2F m2", "destroy 13 m2",
                     "destroy 7 m2"}));
    expect_restarted();
  }
}

TEST_F(ItemActionTest, ThrowingAway) {
  struct Case {
    const char* name;
    imk::Item item;
    std::vector<Pad> pads;  // after the drawing of the windows
    bool thrown;
    bool asked;
    bool restarted;
    size_t wait_frames;     // frames of the timed wait after the message
  };
  const Case cases[] = {
      {"type 9: refused, the message closes by itself", {9, 0, 50}, {}, false, false, true,
       121},
      {"price 0: refused; a button cuts the wait", {3, 0, 0},
       {{}, {}, {}, {}, {}, {0, imk::kC}}, false, false, true, 4},
      {"yes", {3, 0, 50}, {{}, {}, {0, imk::kUp}, {0, imk::kA}, {}, {}, {0, imk::kB}}, true,
       true, true, 2},
      {"yes, Down from keep wrapping to it", {3, 0, 50},
       {{}, {}, {0, imk::kDown}, {0, imk::kA}, {}, {}, {0, imk::kB}}, true, true, true, 2},
      {"no: A on keep", {3, 0, 50}, {{}, {}, {0, imk::kA}}, false, true, false, 0},
      {"B, after a Start that does nothing", {8, 0, 50},
       {{}, {}, {0, imk::kUp}, {0, imk::kStart}, {0, imk::kB}}, false, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    item(kChosen, c.item);
    imk::frames = imk::Frames{};
    imk::frames.drawing_frames = true;
    imk::frames.script = c.pads;
    choose(2);
    EXPECT_EQ(imk::bag(), c.thrown ? bag_without_chosen() : full_bag());
    Lines windows;
    if (c.asked) windows = {"create 34 m0", "create 35 m2", "destroy 35 m2", "destroy 34 m0",
                            "destroy 2F m2"};
    else windows = {"create 35 m2", "destroy 35 m2", "destroy 2F m2"};
    if (c.restarted) windows.insert(windows.end(), {"destroy 13 m2", "destroy 7 m2"});
    EXPECT_EQ(imk::only({"create", "destroy"}), windows);
    Lines texts;
    if (c.asked)
      texts = {"text 2AA126 @31,15 C000 p0 d1 26", "text FFE220 @3,21 C000 p0 d1 4E1A32"};
    if (c.thrown) texts.push_back("text FFE220 @3,21 C000 p53 d0 FD4E1A4C");
    if (!c.asked) texts.push_back("text FFE220 @3,21 C000 p53 d0 4E1A62");
    EXPECT_EQ(imk::only({"text"}), texts);
    if (c.asked) {
      EXPECT_EQ(imk::only({"cursor"}), (Lines{"cursor 128,F8 on 1"}));
    }
    if (c.restarted) {
      expect_restarted();
      // The wait's frames: those of the question's loop come before the
      // message's.
      size_t after_message = 0;
      bool seen = false;
      for (const std::string& l : st.log) {
        if (l.rfind("typing frame", 0) == 0) seen = true;
        if (seen && l == "plane A frame") after_message++;
      }
      EXPECT_EQ(after_message, c.wait_frames);
    } else {
      EXPECT_EQ(rd8(Menu_AutoConfirm), 0);
      EXPECT_EQ(rd8(Window_Choice3), 0);
      EXPECT_EQ(rd8(Window_TargetCursor), 0);
      EXPECT_EQ(rd8(Window_SetUp), 0);
      EXPECT_EQ(rd16(Window_Top), 0x13) << "the list page is current again";
    }
    EXPECT_FALSE(imk::frames.over);
  }
}

}  // namespace

namespace {

// A healing item used on the second member from the opened menu: the item
// leaves the bag when the member is confirmed, before the item-used window
// runs (a double here, which ends the menu).
TEST_F(ItemActionTest, TheMenuUsesAnItemOnTheSecondMember) {
  mf::party({{0}, {3}, {5}});
  imk::Item potion;
  potion.type = 8;
  item(0x30, potion);
  imk::bag({0x30, 0x31});
  m68k_set_double(imk::kWinItemUsed, [] {
    st.log.push_back(mf::fmt("used window on %u, bag %02X %02X", rd8(Window_TargetCursor),
                             rd8(Inventory), rd8(Inventory + 1)));
    PUSH32(0x00ABCD01);
    F_05800E();  // DestroyAllWindows
    return RTS();
  });
  run_menu({
      {0, imk::kA},     // the item line
      {},               // the list
      {0, imk::kA},     // row 0: the action window
      {},
      {0, imk::kC},     // use: the target list for three
      {},
      {0, imk::kDown},  // the second member
      {0, imk::kA},
  });
  EXPECT_EQ(imk::only({"create", "used"}),
            (Lines{"create 0 m0", "create 4 m2", "create 1 m1", "create D m0", "create 2F m0",
                   "create 32 m2", "create 46 m2", "used window on 1, bag 31 00"}));
  EXPECT_EQ(rd8(Menu_SelectedId), 0x30);
  EXPECT_EQ(rd32(Menu_SelectedRecord), ItemData + 22 * 0x2F);
  EXPECT_EQ(imk::bag(), (std::vector<u8>{0x31}));
  EXPECT_FALSE(imk::frames.over);
}

}  // namespace

namespace {

// Throwing an item away from the opened menu: after the message every item
// window closes, and the options window opens the item list again by
// itself on the smaller bag.
TEST_F(ItemActionTest, TheMenuThrowsAnItemAwayAndReopensTheList) {
  imk::Item junk;
  junk.type = 3;
  item(0x31, junk);
  imk::bag({0x30, 0x31, 0x32});
  imk::frames.drawing_frames = true;
  std::vector<Pad> script(4);  // the menu opening
  for (Pad p : imk::presses({imk::kA, imk::kDown, imk::kA, imk::kDown, imk::kDown, imk::kA, imk::kUp,
                        imk::kA}))
    script.push_back(p);
  script.insert(script.end(), 200, Pad{});  // the message's timed wait, the restart
  script.push_back({0, imk::kStart});
  imk::frames.budget = 20;
  run_menu(script);
  EXPECT_EQ(imk::bag(), (std::vector<u8>{0x30, 0x32}));
  EXPECT_EQ(imk::only({"create", "destroy"}),
            (Lines{"create 0 m0", "create 5 m2", "create 1 m1", "create C m0", "create 2F m0",
                   "create 34 m0", "create 35 m2", "destroy 35 m2", "destroy 34 m0",
                   "destroy 2F m2", "destroy C m2",
                   // the options window drawn again, its choice confirmed
                   "destroy 1 m1", "destroy 5 m1", "create 5 m1", "create 1 m1", "create D m0",
                   // Start
                   "destroy D m2", "destroy 1 m2", "destroy 5 m2", "destroy 0 m2"}));
  EXPECT_NE(std::find(st.log.begin(), st.log.end(),
                      "text FFE220 @3,21 C000 p53 d0 FD4E314C"),
            st.log.end());
  EXPECT_EQ(rd8(Menu_AutoConfirm), 0) << "taken by the options window";
  EXPECT_FALSE(imk::frames.over);
}

}  // namespace
