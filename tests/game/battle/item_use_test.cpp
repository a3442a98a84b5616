// The Item command driven frame by frame, a fake animation object writing
// the member's step word: the item taken from the equipment or the bag
// (the cursor's byte, or on macro turns the first unreserved copy), the
// missing item's 30-frame wait, the victory flag leaving the bag alone,
// and the whole use with and without art: palette, name window, art,
// casting pose, art launcher and the end.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "tests/game/battle/ability_use_kit.h"

namespace {

using bkit::Stats;
using ukit::AnimWrite;
using ukit::kMember;
using ukit::Seen;

constexpr u32 kLoadPLC2 = 0x00B7A0, kItemEffect = 0x005F20;
constexpr u8 kItem = 7;         // art cue 3, used up, range code 1
constexpr u8 kKept = 9;         // not used up
constexpr u8 kNoArt = 11;       // used up, no art
constexpr u8 kCue = 3;
constexpr u16 kRoutine = 0x0010;
constexpr u32 kSlot2 = Battle_ObjectSlots + 2 * BattleObj_Size;
constexpr u32 kSlot3 = Battle_ObjectSlots + 3 * BattleObj_Size;
constexpr u16 kFirstType = 0x05F0;  // ItemObj_Duskshad, by range code 1
constexpr u16 kArtType = 0x0604;    // ItemObj_Explosion, by art cue 3
constexpr u16 kColours[4] = {0x0111, 0x0222, 0x0333, 0x0444};

using Cue = ukit::ArtCues<kLoadPLC2>;

void item(kit::FakeCart& cart, u8 id, u8 range, u8 cue, u8 type) {
  const u32 r = ItemData + ItemData_Size * (id - 1);
  cart.b(r + Ability_Range, {range}).b(r + Item_ArtCue, {cue}).b(r + Item_Type, {type});
}

using Bag = std::array<u8, 40>;
Bag bag() {
  Bag b{};
  for (u32 i = 0; i < 40; i++) b[i] = rd8(Inventory + i);
  return b;
}
void set_bag(const Bag& b) {
  for (u32 i = 0; i < 40; i++) wr8(Inventory + i, b[i]);
}

class ItemUse : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    pkit::tables(cart);
    ukit::install_doubles();
    Cue::seen.clear();
    m68k_set_double(kLoadPLC2, &Cue::load);
    m68k_set_double(kItemEffect, &ukit::effect<kItemEffect>);
    // Steps: name window, art, cast, wait, close, end; 6 waits for the
    // animation, which writes 7: wait, close, end.
    const u32 steps[10] = {0x00A7BC, 0x00A7D8, 0x00A7F4, 0x00AA60, 0x00AA6C,
                           0x00AA70, 0x00AA80, 0x00AA60, 0x00AA6C, 0x00AA70};
    for (u32 i = 0; i < 10; i++) cart.w(CharItem_StepTbl + 2 * i, (u16)(steps[i] - CharItem_StepTbl));
    cart.w(CharItem_LaunchTbl + 2, (u16)(0x00A9F4 - CharItem_LaunchTbl));
    cart.w(CharItem_ArtLaunchTbl + 2 * kCue, (u16)(0x00AA22 - CharItem_ArtLaunchTbl));
    cart.words(CharItem_PaletteTbl + 8 * kCue, {kColours[0], kColours[1], kColours[2], kColours[3]});
    cart.l(pkit::kArtRecord + FigureArt_TechPose, ukit::kTechPoseMap);
    pkit::map(ukit::kTechPoseMap, 0x3000);
    item(cart, kItem, 0x51, kCue, ItemType_UsedUp);
    item(cart, kKept, 0x51, kCue, 2);
    item(cart, kNoArt, 0x51, 0, ItemType_UsedUp);
    item(cart, 4, 0x01, 0, 1);
    item(cart, 5, 0x01, 0, 2);
    bkit::party({0, 1});
    reset(kItem);
  }
  static void reset(u8 id) {
    for (u32 s = 2; s < 64; s++) wr16(Battle_ObjectSlots + s * BattleObj_Size, 0);
    pkit::member(1, 0).routine(kRoutine).x(0x120).w(Fighter_Step, 0x5555).w(Fighter_AbilityId, 0);
    pkit::member(2, 1).routine(4).x(0x0F0);
    bkit::enemy_fighter(6).x(0x100).routine(4);
    bkit::Vars::action(1, 1, 6, Cmd_Item, id);
    bkit::Vars::input_routine(0x8020);
    bkit::Vars::routine(0x0005);
    wr16(Battle_WindowSize, 0);
    for (u32 c = 0; c < 4; c++) wr16(Palette_AbilityColours + 2 * c, 0x0EEE);
    Seen::calls.clear();
    Cue::seen.clear();
  }
  static u32 equipment() { return Stats::character(0).addr() + Stats_Equipment; }
  static void equip(std::array<u8, 4> e) {
    for (u32 i = 0; i < 4; i++) wr8(equipment() + i, e[i]);
  }
  static std::array<u8, 4> equipped() {
    std::array<u8, 4> e{};
    for (u32 i = 0; i < 4; i++) e[i] = rd8(equipment() + i);
    return e;
  }
  static std::array<u8, 5> reserved() {
    std::array<u8, 5> r{};
    for (u32 i = 0; i < 5; i++) r[i] = rd8(Battle_ItemReserved + i);
    return r;
  }
  static void reserve(std::array<u8, 5> r) {
    for (u32 i = 0; i < 5; i++) wr8(Battle_ItemReserved + i, r[i]);
  }
  static void first_frame() {
    A4 = kMember;
    kit::call_routine(F_00A6A2);
  }
  // Plays the use; the damage and handshake bytes stay 0.
  static int play(std::vector<AnimWrite> anim) {
    return ukit::play(F_00A6A2, std::move(anim), [](int) {});
  }
};

// A bag with kItem at positions 3 and 7 (bytes 2 and 6), other items
// around them.
Bag two_copies() {
  Bag b{};
  for (u32 i = 0; i < 12; i++) b[i] = 5;
  b[2] = kItem;
  b[6] = kItem;
  return b;
}
Bag without(Bag b, u32 position) {
  b[position - 1] = 0;
  return b;
}

TEST_F(ItemUse, TheItemIsTakenFromTheEquipmentOrTheBagByteItWasPickedFrom) {
  struct Case {
    const char* name;
    u8 id;
    std::array<u8, 4> equip;
    Bag bag;
    u16 cursor;
    bool macro;
    std::array<u8, 5> reserved_before;
    Bag bag_after;
    std::array<u8, 4> equip_after;
    std::array<u8, 5> reserved_after;
    bool found;
  };
  const Bag copies = two_copies();
  const std::array<u8, 4> two_equipped = {4, 0, 5, 0}, none = {0, 0, 0, 0};
  const std::array<u8, 5> free = {0, 0, 0, 0, 0};
  for (const Case& c : {
           Case{"the cursor's copy, past two equipped items", kItem, two_equipped, copies, 8, false,
                free, without(copies, 7), two_equipped, free, true},
           Case{"the cursor on the first copy", kItem, none, copies, 2, false, free,
                without(copies, 3), none, free, true},
           Case{"a macro turn takes the first copy and reserves it", kItem, two_equipped, copies, 8,
                true, free, without(copies, 3), two_equipped, {3, 0, 0, 0, 0}, true},
           Case{"a macro turn skips a copy another member reserved", kItem, none, copies, 0, true,
                {0, 3, 0, 0, 0}, without(copies, 7), none, {7, 3, 0, 0, 0}, true},
           Case{"a macro turn with every copy reserved finds none", kItem, none, copies, 0, true,
                {0, 3, 0, 0, 7}, copies, none, {0, 3, 0, 0, 7}, false},
           Case{"not in the bag", kNoArt, none, copies, 2, false, free, copies, none, free, false},
           Case{"an item not used up stays", kKept, none, [] {
                  Bag b{};
                  b[4] = kKept;
                  return b;
                }(), 4, false, free, [] {
                  Bag b{};
                  b[4] = kKept;
                  return b;
                }(), none, free, true},
           Case{"an equipped item is found without the bag", kKept, {0, kKept, 0, 0}, Bag{}, 1, true,
                free, Bag{}, {0, kKept, 0, 0}, free, true},
           Case{"a used-up item equipped on a macro turn leaves the equipment", kItem,
                {0, 0, kItem, 0}, copies, 0, true, free, copies, {0, 0, 0, 0}, free, true},
       }) {
    SCOPED_TRACE(c.name);
    reset(c.id);
    equip(c.equip);
    set_bag(c.bag);
    wr8(Battle_MacroRound, c.macro ? 0xFF : 0);
    reserve(c.reserved_before);
    wr16(Battle_ItemCursors, c.cursor);
    wr16(Battle_ItemCursors + 2, 0x0001);  // member 2's cursor, not read
    wr8(Battle_EndState68, 0);
    first_frame();
    EXPECT_EQ(bag(), c.bag_after);
    EXPECT_EQ(equipped(), c.equip_after);
    EXPECT_EQ(reserved(), c.reserved_after);
    if (c.found) {
      EXPECT_EQ(rd16(kMember + Fighter_Step), 0);
      EXPECT_EQ(rd16(kMember + Fighter_Timer), 29);
      EXPECT_EQ(rd16(kSlot2 + BattleObj_Type), kFirstType) << "the first launcher ran";
    } else {
      EXPECT_EQ(rd16(kMember + Fighter_Step), AbilityStep_RefusedWait);
      EXPECT_EQ(rd8(kMember + Fighter_AbilityId + 1), 0xFF);
      EXPECT_EQ(rd16(kSlot2), 0) << "no launcher";
    }
  }
}

TEST_F(ItemUse, AUsedUpEquippedItemPickedFromTheEquipmentClearsTheByteBeforeTheBag) {
  // Outside a macro turn the cleared byte is the cursor's position less
  // the equipped items, taken as a signed offset from the bag: a cursor on
  // an equipment entry reaches the bytes just below the bag, and the
  // equipment itself is left alone.
  struct Case {
    std::array<u8, 4> equip;
    u16 cursor;
    u32 below;  // the byte at Inventory - below is cleared
  };
  for (const Case& c : {Case{{kItem, 0, 0, 0}, 0, 1}, Case{{4, kItem, 0, 0}, 1, 1},
                        Case{{4, 0, kItem, 5}, 1, 2}, Case{{kItem, 5, 4, 0}, 0, 3}}) {
    SCOPED_TRACE(testing::Message() << "cursor " << c.cursor << ", byte -" << c.below);
    reset(kItem);
    equip(c.equip);
    set_bag(two_copies());
    wr8(Battle_MacroRound, 0);
    reserve({0, 0, 0, 0, 0});
    wr16(Battle_ItemCursors, c.cursor);
    wr8(Battle_EndState68, 0);
    for (u32 b = 1; b <= 4; b++) wr8(Inventory - b, 0x5A);
    first_frame();
    for (u32 b = 1; b <= 4; b++) EXPECT_EQ(rd8(Inventory - b), b == c.below ? 0 : 0x5A) << b;
    EXPECT_EQ(bag(), two_copies());
    EXPECT_EQ(equipped(), c.equip);
    EXPECT_EQ(rd16(kMember + Fighter_Step), 0) << "found";
  }
}

TEST_F(ItemUse, TheVictoryFlagLeavesTheBagAloneAndTheUseRuns) {
  struct Case {
    const char* name;
    bool macro;
    Bag bag;
  };
  for (const Case& c : {Case{"item in the bag", false, two_copies()},
                        Case{"macro turn", true, two_copies()},
                        Case{"item nowhere", false, Bag{}}}) {
    SCOPED_TRACE(c.name);
    reset(kItem);
    equip({0, 0, 0, 0});
    set_bag(c.bag);
    wr8(Battle_MacroRound, c.macro ? 0xFF : 0);
    reserve({0, 0, 0, 0, 0});
    wr16(Battle_ItemCursors, 2);
    wr8(Battle_EndState68, 0xFF);
    play({{6, 3, 7}});
    EXPECT_EQ(bag(), c.bag);
    EXPECT_EQ(reserved(), (std::array<u8, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(ukit::member_routine(), 4);
    EXPECT_EQ(rd16(Battle_Routine), 0x0012) << "the use ran to its end";
    EXPECT_EQ(rd16(Battle_InputRoutine), 0x0020) << "only bit 15 taken off";
  }
}

TEST_F(ItemUse, AnItemWithArtRunsItsLaunchersAndEndsWithRoutine4) {
  set_bag(two_copies());
  wr16(Battle_ItemCursors, 2);
  const int frames = play({{6, 3, 7}});
  EXPECT_EQ(ukit::member_routine(), 4);
  EXPECT_EQ(rd16(Battle_Routine), 0x0012);
  // The first launcher on the first frame, the art launcher with the cast.
  EXPECT_EQ(rd16(kSlot2 + BattleObj_Type), kFirstType);
  EXPECT_EQ(rd16(kSlot3 + BattleObj_Type), kArtType);
  EXPECT_EQ(rd32(kSlot3 + BattleObj_Owner), kMember);
  EXPECT_EQ(Seen::first_frame(kItemEffect), 1);
  EXPECT_EQ(Seen::first_frame(ukit::kNameWindow), 3);
  EXPECT_EQ(Seen::first_frame(kLoadPLC2), 4);
  EXPECT_EQ(Cue::seen, (std::vector<std::pair<u16, u16>>{{kCue - 1, 0x9B80}}));
  EXPECT_EQ(Seen::first_frame(ukit::kRedrawName), 30);
  EXPECT_EQ(Seen::first_frame(ukit::kHitResults), 30);
  for (u32 c = 0; c < 4; c++) EXPECT_EQ(rd16(Palette_AbilityColours + 2 * c), kColours[c]);
  // The casting pose's map in the member's figure buffer.
  EXPECT_TRUE(pkit::block_is(Battle_FigureMapBufs, 12, 0x3000));
  EXPECT_LT(frames, 60);
}

TEST_F(ItemUse, AnItemWithoutArtQueuesNothingAndWaits60FramesAfterTheCast) {
  set_bag(two_copies());
  wr8(Inventory + 5, kNoArt);
  wr16(Battle_ItemCursors, 5);
  reset(kNoArt);
  const int frames = play({});
  EXPECT_EQ(ukit::member_routine(), 4);
  EXPECT_EQ(rd16(Battle_Routine), 0x0012);
  EXPECT_EQ(rd8(Inventory + 5), 0);
  EXPECT_TRUE(Cue::seen.empty());
  for (u32 c = 0; c < 4; c++) EXPECT_EQ(rd16(Palette_AbilityColours + 2 * c), 0x0EEE);
  EXPECT_EQ(rd16(kSlot3), 0) << "no art launcher";
  EXPECT_EQ(Seen::first_frame(ukit::kRedrawName), 30);
  EXPECT_GE(frames, 90);
}

TEST_F(ItemUse, AMissingItemWaits30FramesAndHandsTheTurnBackWithRoutine16) {
  set_bag(Bag{});
  for (u32 a = Battle_FigureBand; a < Battle_FigureBand + 768; a += 2) wr16(a, 0x1234);
  const int frames = play({});
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(ukit::member_routine(), 4);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_ActionShown);
  EXPECT_EQ(Seen::routines(), (std::vector<u32>{ukit::kHome})) << "no launcher, art or window";
  for (u32 c = 0; c < 4; c++) EXPECT_EQ(rd16(Palette_AbilityColours + 2 * c), 0x0EEE);
  EXPECT_EQ(rd16(Battle_FigureBand), 0);
  EXPECT_EQ(rd16(Battle_FigureBand + 766), 0);
}

TEST_F(ItemUse, TheNameWindowWaitsForCountdown27AndTakesBit15OffThere) {
  struct Case {
    u16 timer;
    bool window;
    u16 input_after;
  };
  for (const Case& c : {Case{30, false, 0x8020}, Case{29, false, 0x8020}, Case{28, true, 0x0020},
                        Case{27, true, 0x8020}, Case{1, true, 0x8020}, Case{0, true, 0x8020}}) {
    SCOPED_TRACE(c.timer);
    reset(kItem);
    wr8(Battle_EndState68, 0xFF);  // the window double then leaves the input routine
    pkit::member(1, 0).timer(c.timer).w(Fighter_Step, 0);
    A4 = kMember;
    kit::call_routine(F_00A7BC);
    EXPECT_EQ(rd16(kMember + Fighter_Timer), (u16)(c.timer - 1));
    EXPECT_EQ(Seen::count(ukit::kNameWindow), c.window ? 1 : 0);
    EXPECT_EQ(rd16(Battle_InputRoutine), c.input_after);
  }
}

TEST_F(ItemUse, TheWaitStepMovesOnWhenItsCountdownRunsOut) {
  for (u16 t : {(u16)2, (u16)1, (u16)0}) {
    SCOPED_TRACE(t);
    pkit::member(1, 0).timer(t).w(Fighter_Step, 3);
    A4 = kMember;
    kit::call_routine(F_00AA60);
    EXPECT_EQ(rd16(kMember + Fighter_Step), t == 2 ? 3 : 4);
  }
}

}  // namespace
