// The equipment windows one step at a time: the member choice's Start, the
// gathering of candidates and the first page's window, taking an item off,
// the bag-full message's wait and the printed values.
#include "tests/game/field/menus/equip_kit.h"

namespace {

using ek::slots;
using imk::kA;
using imk::kB;
using imk::kStart;
using imk::Pad;
using imk::st;

constexpr u8 kSword = 0x21, kHelm = 0x25, kNoType = 0x26, kKeyThing = 0x27, kOther = 0x28,
             kFiller = 0x30;
constexpr u16 kMember0 = 1 << 0, kMember1 = 1 << 1;

class EquipWindowsTest : public ek::EquipTest {
 protected:
  void SetUp() override {
    ek::EquipTest::SetUp();
    gear(kSword, 1, kMember0, 7);
    gear(kHelm, 6, kMember0 | kMember1, 1);
    gear(kNoType, 0, kMember0, 0);    // names member 0 but is no equipment
    gear(kKeyThing, 9, kMember0, 0);
    gear(kOther, 7, kMember1, 0);     // member 1's only
    gear(kFiller, 8, 0, 0);
    wr16(Equip_ShownChar, 0);
    wr16(Equip_ShownRecord, 0);
    wr16(Menu_PartySize, 2);
  }
  // The windows open up to `top`, which is current, over the options,
  // overview, money and member choice windows.
  void open_to(std::vector<u16> above, u16 focus) {
    menu_open();
    st.open.push_back(ek::kMembersWin);
    st.open.insert(st.open.end(), above.begin(), above.end());
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Top, focus);
    wr16(Window_Previous, st.open[st.open.size() - 2]);
  }
  static void later_frame() { wr8(Window_SetUp, 1); }
};

// Start on the member choice recomputes the member last shown only when
// the record word names one of the eleven records; a word another menu
// left there changes no CharStats byte, and the windows still close.
TEST_F(EquipWindowsTest, MemberChoiceStartRecomputesOnlyARealRecord) {
  struct Case {
    u16 word;
    bool recomputed;
  } cases[] = {{0x0003, false}, {0x0501, false}, {0x0580, false}, {0xFFFF, false},
               {0x0080, true},  {0x0500, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    SetUp();
    const u32 shown = CharStats + (c.word & 0x7FF);
    if (c.recomputed) {
      wr16(shown + Stats_Attack, 0xEEEE);
    } else {
      // Records full of values, so that a recompute at a wrong place shows.
      for (u32 i = 0; i < 0x580; i++)
        if (i % CharStats_Size >= 0x18) wr8(CharStats + i, (u8)(i * 37 + 11));
    }
    wr16(Equip_ShownRecord, c.word);
    std::vector<u8> before(0x580);
    for (u32 i = 0; i < before.size(); i++) before[i] = rd8(CharStats + i);
    run({kA, kStart});
    EXPECT_EQ(rd8(Window_Count), 0);
    EXPECT_EQ(rd8(Equip_Flags), 0);
    u32 changed = 0;
    for (u32 i = 0; i < before.size(); i++) changed += rd8(CharStats + i) != before[i];
    if (c.recomputed) {
      EXPECT_EQ(rd16(shown + Stats_Attack), rd8(shown + Stats_Stat1));
    } else {
      EXPECT_EQ(changed, 0u);
    }
  }
}

// The candidates are the bag's items of an equipment type (1-7) whose mask
// names the shown member, in bag order; the first page's window follows
// their number, and with none the no-candidates message opens.
TEST_F(EquipWindowsTest, GathersCandidatesAndOpensTheFirstPage) {
  struct Case {
    const char* name;
    std::vector<u8> bag;
    std::vector<u8> candidates;
    u16 window;
  } cases[] = {
      {"one", {kFiller, kHelm}, {kHelm}, 0x9F},
      {"eight", std::vector<u8>(8, kSword), std::vector<u8>(8, kSword), 0x98},
      {"nine", std::vector<u8>(9, kSword), std::vector<u8>(9, kSword), 0x98},
      {"forty", std::vector<u8>(40, kHelm), std::vector<u8>(40, kHelm), 0x98},
      {"type 0 is never offered", {kNoType, kHelm, kNoType}, {kHelm}, 0x9F},
      {"only type 0", {kNoType}, {}, kEquipWin_NoCandidates},
      {"not equipment, another's", {kKeyThing, kOther, kFiller}, {}, kEquipWin_NoCandidates},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    imk::bag(c.bag);
    open_to({kEquipWin_Stats, kEquipWin_Slots}, kEquipWin_Slots);
    later_frame();
    step();
    std::vector<u8> got;
    for (u32 i = 0; i < rd16(Equip_CandidateCount); i++) got.push_back(rd8(Equip_Candidates + i));
    EXPECT_EQ(got, c.candidates);
    ASSERT_FALSE(st.open.empty());
    EXPECT_EQ(st.open.back(), c.window);
    if (!c.candidates.empty()) {
      EXPECT_EQ(rd16(Equip_LastPage), (c.candidates.size() - 1) / 8);
    }
  }
}

// A or C on the slot cursor takes the item off into the first empty bag
// byte, wherever it lies; with all 40 bytes used the bag-full message
// opens and nothing changes; an empty slot only sounds.
TEST_F(EquipWindowsTest, SlotCursorTakesOffIntoTheBag) {
  struct Case {
    const char* name;
    u8 cursor;
    size_t hole;  // the empty bag byte, or 40 for none
    std::array<u8, 4> worn_after;
    bool bag_full;
  } cases[] = {
      {"first hand, hole at 20", 1, 20, {0, 0, kHelm, 0}, false},
      {"slot 3, hole at 39", 0, 39, {kSword, 0, 0, 0}, false},
      {"bag full", 1, 40, {kSword, 0, kHelm, 0}, true},
      {"empty slot", 2, 20, {kSword, 0, kHelm, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    wear(0, {kSword, 0, kHelm, 0});
    std::vector<u8> bag(40, kFiller);
    if (c.hole < 40) bag[c.hole] = 0;
    imk::bag(bag);
    open_to({kEquipWin_Stats, kEquipWin_Slots, 0x9F}, kEquipWin_Slots);
    wr8(Equip_Flags, kEquipToSlots);
    wr8(Window_TargetCursor, c.cursor);
    later_frame();
    step({0, kA});
    EXPECT_EQ(slots(0), c.worn_after);
    EXPECT_EQ(rd8(Sound_Queue), kMenuSound);
    const bool took = c.worn_after != (std::array<u8, 4>{kSword, 0, kHelm, 0});
    if (c.hole < 40) {
      EXPECT_EQ(rd8(Inventory + c.hole), took ? (c.cursor == 1 ? kSword : kHelm) : 0);
    }
    EXPECT_EQ(st.open.back(), c.bag_full ? kEquipWin_BagFull : 0x9F);
    EXPECT_EQ(rd8(Equip_Flags), took ? kEquipChanged : kEquipToSlots);
    if (took) {
      EXPECT_EQ(rd16(Window_Top), kEquipWin_Stats);
      EXPECT_EQ(rd8(Equip_PagesOpen), 0);  // no candidates counted in this fixture
    }
  }
}

// The bag-full message waits at most 121 frames for A, B or C; Start only
// counts on the frame its step begins.
TEST_F(EquipWindowsTest, BagFullMessageWaits) {
  struct Case {
    const char* name;
    std::vector<Pad> pads;  // the first on the step's own frame
    size_t frames;
    bool all_closed;
  } cases[] = {
      {"no button", {{}}, 121, false},
      {"A on the fifth frame", {{}, {}, {}, {}, {}, {0, kA}}, 5, false},
      {"A at once", {{0, kA}}, 0, false},
      {"Start while waiting", {{}, {0, kStart}}, 121, false},
      {"Start at once", {{0, kStart}}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    wear(0, {kSword, 0, 0, 0});
    wr16(ek::record_of(0) + Stats_Attack, 0xEEEE);  // a preview's value
    open_to({kEquipWin_Stats, kEquipWin_Slots, 0x9F, kEquipWin_BagFull}, kEquipWin_BagFull);
    later_frame();
    imk::frames.script.assign(c.pads.begin() + 1, c.pads.end());
    imk::frames.next = 0;
    step(c.pads[0]);
    EXPECT_EQ(imk::only({"plane A frame"}).size(), c.frames);
    EXPECT_EQ(ek::attack(0), ek::kBaseAttack + 7);
    if (c.all_closed) {
      EXPECT_EQ(rd8(Window_Count), 0);
    } else {
      EXPECT_EQ(st.open.back(), 0x9F);
      EXPECT_EQ(rd8(Window_SetUp), 0);
    }
  }
}

// The values reprinted for a preview show their last three digits with
// leading blanks, at window 0x97's value cells.
TEST_F(EquipWindowsTest, PreviewPrintsTheLastThreeDigits) {
  const u32 rec = ek::record_of(1);
  wr16(rec + Stats_Attack, 1234);
  wr16(rec + Stats_Defence, 7);
  wr8(rec + Stats_Agility + Triple_Equipped, 100);
  wr8(rec + Stats_Power + Triple_Equipped, 0);
  A0 = rec;
  kit::call_routine(F_05F880);
  EXPECT_EQ(imk::only({"text"}), (imk::Lines{"text FFE222 @15,3 C000 p2 d1 121314",
                                             "text FFE222 @15,5 C000 p2 d1 000017",
                                             "text FFE222 @15,7 C000 p2 d1 111010",
                                             "text FFE222 @15,9 C000 p2 d1 000010"}));
  EXPECT_EQ(A0, rec);
}

// Window 0x97 never waits: on its second frame it opens window 0xC0, or
// after a change gives the open one the focus.
TEST_F(EquipWindowsTest, StatisticsWindowHandsOn) {
  for (u8 flags : {0, (int)kEquipChanged}) {
    SCOPED_TRACE(flags);
    SetUp();
    open_to({kEquipWin_Stats}, kEquipWin_Stats);
    wr8(Equip_Flags, flags);
    later_frame();
    step();
    EXPECT_EQ(imk::only({"create"}), flags ? imk::Lines{} : imk::Lines{"create C0 m2"});
    EXPECT_EQ(rd16(Window_Top), kEquipWin_Slots);
    EXPECT_EQ(rd8(Window_SetUp), 0);
  }
}

}  // namespace

namespace {

// With nothing in the bag to put on, window 0xC1 stands for the pages: A
// closes it with windows 0xC0 and 0x97; Left hands the focus to the slot
// cursor, where B closes windows 0xC0 and 0x97 and taking the sword off
// rebuilds the list (the sword is then a candidate, drawn at once).
TEST_F(EquipWindowsTest, NoCandidatesMessageAndTheSlotCursor) {
  struct Case {
    const char* name;
    std::vector<u8> buttons;  // after the member choice's A
    imk::Lines windows;       // made and closed after window 0xC1's
    std::array<u8, 4> worn_after;
  } cases[] = {
      {"A", {kA, kStart},
       {"destroy C1 m2", "destroy C0 m2", "destroy 97 m2", "destroy 70 m2", "destroy 1 m2",
        "destroy 5 m2", "destroy 0 m2"},
       {kSword, 0, 0, 0}},
      {"Left, B", {imk::kLeft, kB, kStart},
       {"destroy C1 m2", "destroy C0 m0", "destroy 97 m0", "destroy 70 m2", "destroy 1 m2",
        "destroy 5 m2", "destroy 0 m2"},
       {kSword, 0, 0, 0}},
      {"Left, take the sword off", {imk::kLeft, imk::kDown, kA, kStart},
       {"destroy C1 m2", "create 9F m1", "destroy 9F m2", "destroy C0 m2", "destroy 97 m2",
        "destroy 70 m2", "destroy 1 m2", "destroy 5 m2", "destroy 0 m2"},
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    wear(0, {kSword, 0, 0, 0});
    imk::bag({kFiller, kOther});
    std::vector<u8> buttons = {kA, kA};
    buttons.insert(buttons.end(), c.buttons.begin(), c.buttons.end());
    run(buttons);
    const imk::Lines all = imk::only({"create", "destroy"});
    auto at = std::find(all.begin(), all.end(), "create C1 m2");
    ASSERT_NE(at, all.end());
    EXPECT_EQ(imk::Lines(at + 1, all.end()), c.windows);
    EXPECT_EQ(slots(0), c.worn_after);
    EXPECT_EQ(ek::attack(0), ek::kBaseAttack + (c.worn_after[0] ? 7 : 0));
  }
}

}  // namespace
