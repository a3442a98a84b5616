// The full-bag choice after an item drop (drop steps 4-34), driven frame by
// frame through the input routines with scripted presses: the ten list
// pages and their marks, the list cursor, throwing a bag item away,
// leaving the found item, and using an item on the spot (the item use
// itself stands as a test that hands the member's routine back).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/full_bag.h"
#include "game/battle/list_window.h"
#include "tests/game/battle/victory_kit.h"

namespace {

using ikit::cell;
using ktest::kA;
using ktest::kB;
using ktest::kC;
using ktest::kDown;
using ktest::kLeft;
using ktest::kRight;
using ktest::kUp;

// Battle_DropStepTbl, steps 0-34.
constexpr u32 kSteps[] = {0x003EF6, 0x003E52, 0x003EE6, 0x003DE0, 0x003BEC, 0x003BB0, 0x003982,
                          0x003B52, 0x003B7C, 0x003914, 0x0038F8, 0x003882, 0x003866, 0x00381C,
                          0x0037D2, 0x003762, 0x0037B8, 0x003748, 0x0036E0, 0x0035F6, 0x003688,
                          0x003580, 0x003564, 0x00347E, 0x00346A, 0x00338A, 0x003376, 0x00335A,
                          0x0032F8, 0x003282, 0x00326C, 0x0031F8, 0x0031E4, 0x003C5C, 0x003C9E};

// Items 1-20 are named by a letter twice ('A' + n - 1); items from 80 on
// from the later start ('0' + n - 80 twice). Item 5 costs nothing,
// item 8 can be used on the spot on one ally, item 9 on the whole party,
// item 132 has the usable type but is never offered for use.
constexpr u8 kFree = 5, kOnAlly = 8, kOnAll = 9, kLate = 81, kNeverUsed = 132;
constexpr u8 kFound = 12;

u16 ch(char c) { return vkit::ch(c); }
char letter(u8 item) { return (char)(item >= 80 ? '0' + item - 80 : 'A' + item - 1); }

class FullBag : public vkit::VictoryTest {
 protected:
  void SetUp() override {
    VictoryTest::SetUp();
    m68k_set_double(kFullBagStep, nullptr);  // the real step 4
    ikit::offsets(cart, Battle_DropStepTbl, kSteps);
    ikit::name_table(cart, Item_Names, 20, 'A');
    ikit::name_table(cart, Item_Names + 0x330, 60, '0');
    for (u32 id : {1u, 2u, 3u, 4u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 81u, 132u})
      cart.w(ItemData + ItemData_Size * (id - 1) + full_bag::kItemPrice, 50);
    ikit::item(cart, kOnAlly, 8, 2);
    ikit::item(cart, kOnAll, 8, 7);
    ikit::item(cart, kNeverUsed, 8, 7);
    const std::pair<u32, const char*> texts[] = {
        {Drop_AskFoundText, "QF"}, {Drop_AskBagText, "QB"}, {Drop_DiscardText, "TO"},
        {Drop_KeepText, "KP"},     {Drop_LeftText, "LFT"},  {Drop_ThrownText, "GON"},
        {Drop_StoredText, "KPT"},  {Drop_UsedText, "USD"},  {Drop_UseText, "US"},
        {Drop_ThrowText, "TW"}};
    for (auto [at, s] : texts) cart.text(at, s).b(at + (u32)std::string(s).size(), {0xFF});
    // The ally cursor's tables: first position 2 for a last index of 2,
    // positions 2-4 are slots 1-3.
    cart.b(Drop_AllyFirstTbl, {4, 3, 2, 1, 0});
    cart.words(Drop_AllySlotTbl, {5, 4, 1, 2, 3});
    cart.words(kAllyX, {0x100, 0x110, 0x120});
    // The bag: item (i mod 4) + 1 at place i, with a few others.
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, (u8)(i % 4 + 1));
    wr8(Inventory + 5, kFree);
    wr8(Inventory + 6, kOnAlly);
    wr8(Inventory + 9, kOnAll);
    wr8(Inventory + 10, kNeverUsed);
    wr8(Inventory + 38, kLate);
    wr8(Battle_Formation + Formation_DropItem, kFound);
    wr16(Battle_InputRoutine, 32 | InputRoutine_WindowOpen);
    wr16(Battle_DropStep, 4);
    wr16(Battle_WindowSize, 0);
  }

  u16 step() const { return rd16(Battle_DropStep); }
  // Frames with no press until the step changes (at most 40); the frames run.
  int until_step_changes() {
    u16 before = step();
    for (int n = 1; n <= 40; n++) {
      frame();
      if (step() != before) return n;
    }
    return -1;
  }
  // From step 4 to the list cursor (step 6).
  void open_list() {
    frame(kA);
    frame();
    frame();
    ASSERT_EQ(step(), 5);
    ASSERT_EQ(until_step_changes(), 7);
    ASSERT_EQ(step(), 6);
  }
  // Presses in separate frames, each followed by the frames of the list's
  // page turn when it turns.
  void presses(const std::vector<u8>& pads) {
    for (u8 p : pads) {
      frame(p);
      for (int n = 0; n < 10 && step() != 6; n++) frame();
      ASSERT_EQ(step(), 6);
    }
  }
  // Runs frames without presses until `target` (at most 60).
  void run_to(u16 target) {
    for (int n = 0; n < 60 && step() != target; n++) frame();
    ASSERT_EQ(step(), target);
  }
  std::vector<u8> bag() const {
    std::vector<u8> b;
    for (u32 i = 0; i < Inventory_Size; i++) b.push_back(rd8(Inventory + i));
    return b;
  }
  static std::vector<u16> text(const std::string& s) {
    std::vector<u16> out;
    for (char c : s) out.push_back(ch(c));
    return out;
  }
  static std::vector<u16> plane_row(u32 column, u32 row, u32 n) {
    std::vector<u16> out;
    for (u32 i = 0; i < n; i++) out.push_back(cell(PlaneABuf, column + i, row));
    return out;
  }
  // The name cell of entry e in page image p.
  static u16 page_name(u32 p, u32 e) {
    return rd16(Battle_ListPages + ListPage_Stride * p + 2 * ((1 + 2 * e) * 14 + 3));
  }

  static constexpr u32 kAllyX = 0x003500;
};

TEST_F(FullBag, BuildsTenMarkedPagesOverThreeFramesAndOpensThemWithTheFoundItem) {
  EXPECT_EQ(frame(), 0);
  EXPECT_EQ(step(), 4) << "only A, B or C starts the list";
  EXPECT_EQ(frame(kB), full_bag::kSoundAccept);
  EXPECT_EQ(step(), 33);
  for (u32 i = 0; i < 48; i++)
    EXPECT_EQ(rd8(Battle_ItemList + i), i < 40 ? rd8(Inventory + i) : 0) << "list byte " << i;
  frame();
  EXPECT_EQ(step(), 34);
  frame();
  EXPECT_EQ(step(), 5);
  for (u32 p = 0; p < full_bag::kPages; p++) {
    const u32 image = Battle_ListPages + ListPage_Stride * p;
    EXPECT_EQ(rd16(image + 26) == kArrowRight, p < 9) << "next-page mark, page " << p;
    EXPECT_EQ(rd16(image) == kArrowLeft, p > 0) << "previous-page mark, page " << p;
    for (u32 e = 0; e < 4; e++) {
      const u8 item = rd8(Inventory + 4 * p + e);
      const u16 base = item == kFree ? 0xC000 : 0xE000;
      EXPECT_EQ(page_name(p, e), (u16)(base + 0x680 + letter(item))) << p << "/" << e;
    }
  }
  EXPECT_EQ(rd16(Drop_FoundImage + 2 * (14 + 3)), ch(letter(kFound)));
  EXPECT_EQ(until_step_changes(), 7) << "both windows grow 2 cells a frame from 0 to 14";
  EXPECT_EQ(step(), 6);
  EXPECT_EQ(plane_row(21, 13, 2), text("AA"));
  EXPECT_EQ(plane_row(21, 10, 2), text("LL")) << "the found item above the list";
  EXPECT_EQ(cell(PlaneABuf, 31, 12), kArrowRight);
}

// The list cursor: each script of presses from entry 0 of page 0 ends on
// this pick word and step (after the page turn's frames, when it turns).
TEST_F(FullBag, ListCursorMovesTurnsPagesAndReachesTheFoundItem) {
  struct Case {
    const char* what;
    std::vector<u8> pads;
    u16 pick;
  } cases[] = {
      {"down twice", {kDown, kDown}, 2},
      {"up on entry 0: the found item", {kUp}, 0x8000},
      {"down on entry 3: the found item", {kDown, kDown, kDown, kDown}, 0x8003},
      {"up from the found item: entry 3", {kUp, kUp}, 3},
      {"down from the found item: entry 0", {kDown, kDown, kDown, kDown, kDown}, 0},
      {"left on page 0: nothing", {kLeft}, 0},
      {"right from entry 2: entry 0 of page 1", {kDown, kDown, kRight}, 4},
      {"right then left: page 0", {kRight, kLeft}, 0},
      {"right nine times: page 9", {kRight, kRight, kRight, kRight, kRight, kRight, kRight,
                                    kRight, kRight}, 36},
      {"right ten times: stays on page 9", {kRight, kRight, kRight, kRight, kRight, kRight,
                                            kRight, kRight, kRight, kRight}, 36},
      {"right on the found item: nothing", {kUp, kRight}, 0x8000},
      {"B: nothing", {kB}, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    open_list();
    presses(c.pads);
    EXPECT_EQ(rd16(Drop_Pick), c.pick) << c.what;
    const u32 page = (c.pick & 0x3F) / 4;
    EXPECT_EQ(plane_row(21, 13, 2), text(std::string(2, letter(rd8(Inventory + 4 * page)))))
        << c.what << ": page " << page << " shown";
    TearDown();
  }
}

TEST_F(FullBag, ArrowShowsOnTheFoundItemAndOnTheEntry) {
  open_list();
  frame(kUp);
  EXPECT_EQ(cell(PlaneABuf, 19, 13), full_bag::kEmptyCell) << "entry 0 left";
  frame(kDown);
  EXPECT_EQ(cell(PlaneABuf, 19, 10), full_bag::kEmptyCell) << "the found item left";
  EXPECT_EQ(cell(PlaneABuf, 19, 13), full_bag::kArrow);
}

// The found item's cursor blinks while it is marked: the arrow for 25
// frames, the empty cell for 15.
TEST_F(FullBag, FoundItemCursorBlinks25On15Off) {
  open_list();
  frame(kUp);
  wr16(Battle_RedCursorTimer, 1);
  wr16(Battle_RedCursorPhase, 0);
  std::vector<std::pair<u16, int>> runs;
  for (int n = 0; n < 80; n++) {
    frame();
    const u16 c = cell(PlaneABuf, 19, 10);
    if (runs.empty() || runs.back().first != c) runs.push_back({c, 0});
    runs.back().second++;
  }
  const std::vector<std::pair<u16, int>> want = {{full_bag::kEmptyCell, 15},
                                                 {full_bag::kArrow, 25},
                                                 {full_bag::kEmptyCell, 15},
                                                 {full_bag::kArrow, 25}};
  EXPECT_EQ(runs, want);
  EXPECT_EQ(step(), 6);
}

// A name's accent mark goes into the row above it; over entry 0 that row
// is the page's top edge, which takes the edge form of the mark (palette
// bits of the name's base folded in), elsewhere the mark's own tile.
TEST_F(FullBag, AccentMarksOnTheTopEntryTakeTheEdgeForm) {
  cart.b(Item_Names, {0xF0, 'A', 0xFE});  // item 1, 3 bytes like the rest
  cart.b(Item_Names + 3 * (kFree - 1), {0xF1, 'E', 0xFE});
  wr8(Inventory + 1, 1);
  wr8(Inventory + 4, kFree);
  struct Case {
    const char* what;
    u32 page, entry;
    u16 mark;
  } cases[] = {
      {"0xF0 over entry 0", 0, 0, 0xE6F1},
      {"0xF0 over entry 1", 0, 1, 0xE7EE},
      {"0xF1 over entry 0, price 0", 1, 0, 0xE6F0},
      {"0xF1 over entry 1, price 0", 1, 1, 0xC7EF},
  };
  frame(kA);
  frame();
  frame();
  ASSERT_EQ(step(), 5);
  for (const Case& c : cases) {
    const u32 row = 2 * c.entry;  // the row above the name
    EXPECT_EQ(rd16(Battle_ListPages + ListPage_Stride * c.page + 2 * (row * 14 + 3)), c.mark)
        << c.what;
    const u16 name = c.page == 0 ? 0xE000 + 0x680 + 'A' : 0xC000 + 0x680 + 'E';
    EXPECT_EQ(page_name(c.page, c.entry), name) << c.what << ": the name stays in place";
  }
}

// Which entries can be picked, and where a pick leads.
TEST_F(FullBag, PickingLeadsToTheQuestionOrTheUseChoice) {
  struct Case {
    const char* what;
    std::vector<u8> pads;
    u8 pick;
    u16 step;
    bool found_free = false;
  } cases[] = {
      {"a bag item", {}, kA, 9},
      {"C picks too", {}, kC, 9},
      {"a price-0 item cannot be picked", {kRight, kDown}, kA, 6},
      {"a usable item is offered for use", {kRight, kDown, kDown}, kA, 21},
      {"item 132 is never offered", {kRight, kRight, kDown, kDown}, kA, 9},
      {"the found item", {kUp}, kA, 9},
      {"the found item costing nothing", {kUp}, kA, 9, true},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.found_free) cart.w(ItemData + ItemData_Size * (kFound - 1) + full_bag::kItemPrice, 0);
    open_list();
    presses(c.pads);
    EXPECT_EQ(frame(c.pick), c.step == 6 ? 0 : full_bag::kSoundAccept) << c.what;
    EXPECT_EQ(step(), c.step) << c.what;
    TearDown();
  }
}

TEST_F(FullBag, ThrowingABagItemAwayStoresTheFoundItemLast) {
  open_list();
  presses({kDown});  // entry 1, item 2
  frame(kA);
  ASSERT_EQ(step(), 9);
  run_to(13);
  EXPECT_EQ(plane_row(11, 17, 2), text("BB")) << "the question names the item";
  EXPECT_EQ(plane_row(11, 19, 2), text("QB"));
  EXPECT_EQ(plane_row(34, 16, 2), text("TO"));
  EXPECT_EQ(plane_row(34, 18, 2), text("KP"));
  EXPECT_EQ(rd16(Drop_ChoiceCursor), 1) << "the second option marked";
  frame(kUp);
  EXPECT_EQ(rd16(Drop_ChoiceCursor), 0);
  frame(kA);
  EXPECT_EQ(step(), 16);
  run_to(2);
  std::vector<u8> want;
  for (u32 i = 0; i < Inventory_Size; i++)
    if (i != 1) want.push_back((u8)(i % 4 + 1));
  want[4] = kFree, want[5] = kOnAlly, want[8] = kOnAll, want[9] = kNeverUsed, want[37] = kLate;
  want.push_back(kFound);
  EXPECT_EQ(bag(), want);
  EXPECT_EQ(plane_row(11, 17, 6),
            (std::vector<u16>{ch('B'), ch('B'), ch('G'), ch('O'), ch('N'), 0xE680}));
  EXPECT_EQ(plane_row(11, 19, 6),
            (std::vector<u16>{ch('L'), ch('L'), ch('K'), ch('P'), ch('T'), 0xE680}));
  EXPECT_EQ(cell(PlaneABuf, 21, 13), 0) << "the list's place cleared";
  frame(kA);
  EXPECT_EQ(step(), 0);
}

TEST_F(FullBag, LeavingTheFoundItemKeepsTheBag) {
  open_list();
  const std::vector<u8> before = bag();
  frame(kUp);
  frame(kA);
  run_to(13);
  EXPECT_EQ(plane_row(11, 17, 2), text("LL"));
  EXPECT_EQ(plane_row(11, 19, 2), text("QF"));
  frame(kUp);
  frame(kC);
  run_to(2);
  EXPECT_EQ(bag(), before);
  EXPECT_EQ(plane_row(11, 17, 6),
            (std::vector<u16>{ch('L'), ch('L'), ch('L'), ch('F'), ch('T'), 0xE680}));
  EXPECT_EQ(plane_row(11, 19, 1), (std::vector<u16>{0xE680})) << "line 2 stays empty";
}

// In a vehicle battle the question follows the message window to row 10;
// the list and the choice window keep their places.
TEST_F(FullBag, InAVehicleTheQuestionStandsAtRow10) {
  wr16(Vehicle_Mode, 1);
  open_list();
  frame(kA);
  run_to(13);
  EXPECT_EQ(plane_row(11, 11, 2), text("AA"));
  EXPECT_EQ(plane_row(11, 13, 2), text("QB"));
  EXPECT_EQ(plane_row(34, 16, 2), text("TO"));
  frame(kB);
  run_to(15);
  EXPECT_EQ(cell(PlaneABuf, 31, 16), full_bag::kRightFrame) << "the choice closed";
  run_to(6);
  EXPECT_EQ(plane_row(21, 13, 2), text("AA"));
}

// Backing out of the questions returns to the list with the entry kept.
TEST_F(FullBag, BackingOutReturnsToTheListOnTheSameEntry) {
  struct Case {
    const char* what;
    std::vector<u8> to_choice;
    u8 back;
    std::vector<u16> via;
  } cases[] = {
      {"B in the discard choice", {kRight}, kB, {14, 15, 6}},
      {"A on keep", {kRight}, kA, {14, 15, 6}},
      {"B in the use choice", {kRight, kDown, kDown}, kB, {24, 6}},
  };
  for (const Case& c : cases) {
    SetUp();
    open_list();
    presses(c.to_choice);
    const u16 pick = rd16(Drop_Pick);
    frame(kA);
    run_to(step() == 9 ? 13 : 23);
    frame(c.back);
    for (u16 s : c.via) {
      EXPECT_EQ(step(), s) << c.what;
      run_to(s);
      if (s != 6) until_step_changes();
    }
    EXPECT_EQ(step(), 6) << c.what;
    EXPECT_EQ(rd16(Drop_Pick), pick) << c.what;
    EXPECT_EQ(cell(PlaneABuf, 31, 16), full_bag::kRightFrame) << c.what << ": frame column back";
    EXPECT_EQ(plane_row(21, 13, 2), text(std::string(2, letter(rd8(Inventory + (pick & ~3u))))))
        << c.what << ": the page drawn again";
    TearDown();
  }
}

// Using an item on the spot: the first able member starts the item use
// (its routine word 16), the bag then gets the found item in the used
// item's place, and the results follow without a press.
TEST_F(FullBag, UsingAnItemOnTheWholePartyThenStoringTheFoundItem) {
  bkit::Stats::character(0).status(Status_Down);
  open_list();
  presses({kRight, kRight, kDown});  // page 2 entry 1: item 9
  wr16(Battle_InputMember, 2);
  frame(kA);
  ASSERT_EQ(step(), 21);
  run_to(23);
  EXPECT_EQ(plane_row(34, 16, 2), text("US"));
  frame(kUp);
  frame(kA);
  EXPECT_EQ(step(), 27) << "range 7 needs no target";
  EXPECT_EQ(rd8(ikit::entry(2) + Command_Code), Cmd_Item);
  EXPECT_EQ(rd8(ikit::entry(2) + Command_Id), kOnAll);
  EXPECT_EQ(rd16(ikit::entry(2) + Command_Target), 0xFFFF);
  EXPECT_EQ(rd16(Battle_Target), 0xFFFF);
  run_to(30);
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Routine), 16) << "slot 1 is down: slot 2 uses it";
  EXPECT_EQ(rd16(Battle_Actor), 2);
  EXPECT_EQ(rd8(Battle_ActionCommand), Cmd_Item);
  EXPECT_EQ(rd8(Battle_ActionId), kOnAll);
  const std::vector<u8> before = bag();
  wr16(fighter_slot(2) + Fighter_Routine, 0x8010);  // the use runs
  frame();
  frame();
  EXPECT_EQ(step(), 30);
  wr16(fighter_slot(2) + Fighter_Routine, 4);  // and hands back
  frame();
  EXPECT_EQ(step(), 31);
  EXPECT_EQ(bag(), before) << "the use itself leaves the bag";
  frame();
  EXPECT_EQ(step(), 32);
  EXPECT_EQ(rd8(Inventory + 9), kNeverUsed) << "the used item's place packed away";
  EXPECT_EQ(rd8(Inventory + 39), kFound);
  run_to(0);
  EXPECT_EQ(plane_row(11, 17, 6),
            (std::vector<u16>{ch('L'), ch('L'), ch('K'), ch('P'), ch('T'), 0xE680}));
  frame();
  EXPECT_EQ(results_calls, 1) << "the results without a press";
}

TEST_F(FullBag, UsingTheFoundItemItselfLeavesTheBag) {
  ikit::item(cart, kFound, 8, 9);
  open_list();
  const std::vector<u8> before = bag();
  frame(kUp);
  frame(kA);
  ASSERT_EQ(step(), 21);
  run_to(23);
  frame(kUp);
  frame(kA);
  run_to(30);
  wr16(fighter_slot(1) + Fighter_Routine, 4);
  run_to(0);
  EXPECT_EQ(bag(), before);
  EXPECT_EQ(plane_row(11, 17, 6),
            (std::vector<u16>{ch('L'), ch('L'), ch('U'), ch('S'), ch('D'), 0xE680}));
}

// The ally cursor: the target comes from the cursor's tables and must pass
// the item's range check; B goes back to the list.
TEST_F(FullBag, AllyTargetIsCheckedBeforeTheUse) {
  ikit::item(cart, kOnAlly, 8, 4);  // not on an android
  bkit::Stats::character(1).w(Stats_Kind, 5);
  open_list();
  presses({kRight, kDown, kDown});  // item 8
  frame(kA);
  run_to(23);
  frame(kUp);
  frame(kA);
  ASSERT_EQ(step(), 25);
  EXPECT_EQ(rd16(Battle_TargetCursorObj + BattleObj_Type), 24);
  // What the cursor object sets up in its first run.
  wr32(Battle_TargetCursorObj + BattleObj_AllyXPtr, kAllyX);
  wr16(Battle_TargetCursorObj + BattleObj_LastIndex, 2);
  EXPECT_EQ(frame(kRight), 0xF2);
  EXPECT_EQ(rd16(Battle_TargetCursorObj + BattleObj_X), 0x110);
  EXPECT_EQ(frame(kA), 0) << "slot 2 holds an android: refused";
  EXPECT_EQ(step(), 25);
  EXPECT_EQ(rd16(Battle_Target), 2);
  frame(kRight);
  EXPECT_EQ(frame(kA), full_bag::kSoundAccept);
  EXPECT_EQ(step(), 27);
  EXPECT_EQ(rd16(Battle_Target), 3);
  EXPECT_EQ(rd16(ikit::entry(0) + Command_Target), 3);
  EXPECT_EQ(rd16(Battle_TargetCursorObj + BattleObj_Type), 0);

  SetUp();
  open_list();
  presses({kRight, kDown, kDown});
  frame(kA);
  run_to(23);
  frame(kUp);
  frame(kA);
  wr32(Battle_TargetCursorObj + BattleObj_AllyXPtr, kAllyX);
  frame(kB);
  EXPECT_EQ(rd16(Battle_TargetCursorObj + BattleObj_Type), 0);
  EXPECT_EQ(step(), 26);
  run_to(6);
}

// With no party member able to act, nothing is used: the found item is
// left and the bag stays as it was.
TEST_F(FullBag, NoMemberAbleToActLeavesTheFoundItem) {
  for (u32 id = 0; id < 3; id++) bkit::Stats::character(id).status(id == 1 ? Status_Down2 : Status_Down);
  open_list();
  const std::vector<u8> before = bag();
  presses({kRight, kRight, kDown});
  frame(kA);
  run_to(23);
  frame(kUp);
  frame(kA);
  run_to(29);
  for (int n = 0; n < 20 && step() == 29; n++) frame();
  EXPECT_EQ(step(), 20);
  frame();
  EXPECT_EQ(step(), 2);
  for (u32 s = 1; s <= 5; s++) EXPECT_NE(rd16(fighter_slot(s) + Fighter_Routine), 16) << s;
  EXPECT_EQ(bag(), before);
  EXPECT_EQ(plane_row(11, 17, 5), text("LLLFT"));
}

}  // namespace
