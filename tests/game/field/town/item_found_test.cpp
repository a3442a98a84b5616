// Field routine 0x24 with room in the bag: money found (in hundreds, added
// without the cap, its amount printed from its first digit), an item put
// into the first empty bag byte, the find's flag in the array its kind
// names, the already-taken test on the chest flags, the chest's opening,
// and the way back to the field.
#include "tests/game/field/town/chest_kit.h"

namespace {

using ck::Find;
using ck::Lines;
using mf::only;
using mf::st;
using imk::presses;

class ItemFoundTest : public ck::ChestTest {};

// The line printed at the message window's cell (column + 1, row + dy).
std::string line_at(u32 dy) {
  const std::string at = mf::fmt(" @%u,%u ", ck::kMsgCol + 1, ck::kMsgRow + dy);
  for (const std::string& l : st.log)
    if (l.rfind("text ", 0) == 0 && l.find(at) != std::string::npos)
      return l.substr(l.rfind(' ') + 1);
  return "(none)";
}

TEST_F(ItemFoundTest, MoneyIsPaidInHundredsWithoutTheCapAndPrintedFromItsFirstDigit) {
  struct Case {
    u8 hundreds;
    bool chest;
    u32 before, after;
    const char* amount;  // the digits (window font) and the text after them
  };
  const Case cases[] = {
      {5, true, 1000, 1500, "152425"},
      {0, true, 1000, 1000, "102425"},
      {40, false, 0, 4000, "14102425"},
      {255, true, 9999950, 10025450, "1215152425"},  // past 9,999,999: no cap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hundreds);
    wr8(ChestFlags + 4, 0);
    imk::bag({0x10});
    wr32(Party_Money, c.before);
    find({.contents = c.hundreds, .money = true, .chest = c.chest});
    run_find(presses({ck::kA}));
    EXPECT_EQ(rd32(Party_Money), c.after);
    EXPECT_EQ(line_at(3), c.amount);  // on the third line, chest or not
    EXPECT_EQ(line_at(1), c.chest ? "1E28" : "(none)");
    EXPECT_EQ(imk::bag(), std::vector<u8>{0x10});
  }
}

TEST_F(ItemFoundTest, AnItemGoesIntoTheFirstEmptyBagByte) {
  struct Case {
    std::vector<u8> bag;
    bool chest;
    u32 slot;  // where the item lands
  };
  std::vector<u8> holed = numbered_items(12);
  holed[3] = 0;
  const Case cases[] = {
      {{}, true, 0},
      {holed, false, 3},
      {numbered_items(39), true, 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    wr8(ChestFlags + 4, 0);
    imk::bag(c.bag);
    find({.contents = 0x66, .chest = c.chest});
    run_find(presses({ck::kA}));
    EXPECT_EQ(rd8(Inventory + c.slot), 0x66);
    u32 count = 0;
    for (u32 i = 0; i < 40; i++) count += rd8(Inventory + i) == 0x66;
    EXPECT_EQ(count, 1u);
    // The name and the taken ending, under the chest's line for a chest.
    EXPECT_EQ(line_at(c.chest ? 3 : 1), "4E663A");
    EXPECT_EQ(rd16(ChestMenu_FoundItem), 0x66);
  }
}

TEST_F(ItemFoundTest, TheFlagIsTestedInTheChestFlagsAndSetInTheFindsArray) {
  struct Case {
    const char* what;
    u8 flag, kind;
    u32 preset;        // array whose flag is set before (0: none)
    bool refused;
    u32 set_in;        // array the flag ends set in (0: none)
  };
  const Case cases[] = {
      {"no flag", 0, 0, 0, false, 0},
      {"no flag, chest flag 0 set", 0, 0, ChestFlags, false, ChestFlags},
      {"chest flag", 0x21, 1, 0, false, ChestFlags},
      {"chest flag taken", 0x21, 1, ChestFlags, true, ChestFlags},
      {"event flag", 0x21, 0, 0, false, EventFlags},
      {"event flag, chest flag of the number set", 0x21, 0, ChestFlags, true, 0},
      {"event flag set before, chest clear", 0x21, 0, EventFlags, false, EventFlags},
      {"temporary flag", 0x21, 2, 0, false, TempEveFlags},
      {"other kind", 0x21, 7, 0, false, TempEveFlags},
      {"chest flag 0 with kind 1", 0, 1, ChestFlags, true, ChestFlags},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 i = 0; i < 0x80; i++) wr8(EventFlags + i, 0);
    if (c.preset) wr8(c.preset + c.flag / 8, 0x80 >> (c.flag % 8));
    imk::bag({0x10});
    wr32(Party_Money, 0);
    find({.contents = 0x66, .flag = c.flag, .kind = c.kind});
    run_find(presses({ck::kA}));
    EXPECT_EQ(printed("0A"), c.refused);
    const std::vector<u8> taken = {0x10, 0x66}, left = {0x10};
    EXPECT_EQ(imk::bag(), c.refused ? left : taken);
    for (u32 array : {EventFlags, ChestFlags, TempEveFlags}) {
      const bool expect = array == c.set_in || (array == c.preset && c.preset != 0);
      EXPECT_EQ(flag(array, c.flag), expect) << std::hex << array;
    }
  }
}

TEST_F(ItemFoundTest, TheEmptyChestMessageWaitsForABCAndLeavesEverything) {
  wr8(ChestFlags + 4, 0x40);  // flag 0x21
  imk::bag({0x10});
  find({.contents = 0x66});
  // A direction does not end the message; B does.
  run_find({{0, ck::kUp}, {0, 0}, {0, ck::kB}});
  EXPECT_EQ(only({"create", "destroy", "text", "chest", "chunks", "plane", "frame"}),
            (Lines{"create 0 m2", "text 2AA70A @3,19 C000 p0 d1 0A", "plane A frame",
                   "plane A frame", "plane A frame", "destroy 0 m2",
                   mf::fmt("chunks from %X", mf::kChunkSection), "frame"}));
  EXPECT_EQ(rd16(ChestMenu_FoundItem), 0);
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0);
}

TEST_F(ItemFoundTest, AChestOpensInAFrameOfItsOwnAndTheRoutineEndsInTheField) {
  imk::bag({});
  find({.contents = 0x66, .chest_kind = 3});
  run_find(presses({ck::kA}));
  EXPECT_EQ(only({"create", "destroy", "text", "chest", "chunks", "frame"}),
            (Lines{"chest anim 4", "frame", "create 0 m2", "text FFE200 @3,19 C000 p2 d1 2428",
                   "text FFE200 @3,21 C000 p2 d1 4E663A", "destroy 0 m2",
                   mf::fmt("chunks from %X", mf::kChunkSection), "frame"}));
  EXPECT_EQ(rd16((ck::kChest & 0xFFFFFF) + FieldObj_AnimOffset), kChestAnimOpen);
  EXPECT_EQ(rd8(Sound_Queue), chest::kSoundChest);
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0);

  // A find without a chest: no sound, no frame before the window.
  find({.contents = 0x67, .chest = false});
  run_find(presses({ck::kA}));
  EXPECT_EQ(only({"chest", "frame", "create"}).front(), "create 0 m2");
  EXPECT_EQ(rd8(Sound_Queue), 0);
}

}  // namespace
