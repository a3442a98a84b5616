// Monodose and ZycoWand: Monodose's picture at its own place on a target
// that is not down and its end on run 80; ZycoWand's flash stepped through
// a 45-entry table, line 1 left alone and the first enemy turned from the
// kind 0x8B into 0x8C, or flashed with nothing changed for any other kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/battle_objects/items/item_kit.h"

namespace {

using ikit::Call;
using okit::Obj;
using skit::owner;

class ItemObjects : public ikit::ItemTest {};

// ---- Monodose ---------------------------------------------------------------------------
TEST_F(ItemObjects, MonodosePictureOnlyOnATargetThatIsUp) {
  struct Case {
    u8 status;
    bool picture;
  } cases[] = {{0x00, true}, {Status_Poisoned | Status_Asleep, true}, {Status_Down, false}, {Status_Down2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(+c.status);
    okit::clear_slots(0xAA);
    ikit::calls.clear();
    bkit::party_fighter(3, 3).x(0x0150);
    bkit::Stats::character(3).status(c.status);
    skit::controller(ikit::kMonodose, 0x0123).y(0x0111).l(BattleObj_TargetFighter, fighter_slot(3));
    int ended = 0;
    play(100, [&](int n) {
      if (n == 1) {
        EXPECT_EQ((Obj(16).type() & 0x7FFF) == ObjType_AbilityAnim, c.picture);
        if (c.picture) {
          EXPECT_EQ(word(16, BattleObj_X), 0x0123) << "the controller's own place";
          EXPECT_EQ(word(16, BattleObj_Y), 0x0111);
          EXPECT_EQ(word(16, BattleObj_Vram), 0xA1C0);
          EXPECT_EQ(rd32(battle_obj_slot(16) + BattleObj_Script), 0x25D542u);
          EXPECT_EQ(word(16, BattleObj_Countdown), 0xCC25) << "0xCC after 38, one run of it gone";
        }
      }
      if (ended == 0 && Obj(2).type() == 0) ended = n;
      return ended == 0;
    });
    EXPECT_EQ(ended, 80);
    EXPECT_EQ(rd16(owner() + Fighter_Step), ItemStep_Monodose);
    EXPECT_EQ(ikit::calls_to(0x03938A).size(), c.picture ? 1u : 0u);
  }
}

// ---- ZycoWand ---------------------------------------------------------------------------
// A table of 45 entries: the sound step, four red-and-green steps, ten
// green steps, 28 steps back, one red step back and the end. Every step acts
// three runs after the one before, the first on run 1; the end on run 139.
class ZycoWand : public ikit::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    std::vector<u32> entries{0x03CEA6};
    for (int k = 0; k < 4; k++) entries.push_back(0x03CEB8);
    for (int k = 0; k < 10; k++) entries.push_back(0x03CEEE);
    for (int k = 0; k < 28; k++) entries.push_back(0x03CF1A);
    entries.push_back(0x03CF46);
    entries.push_back(0x03CF60);
    ASSERT_EQ(entries.size(), 45u);
    for (u32 k = 0; k < entries.size(); k++) cart.w(ZycoWand_StepTbl + 2 * k, (u16)(entries[k] - ZycoWand_StepTbl));
    wr8(Battle_Flags + 0x69, 0);
    // Colours 1-13 of lines 0-2: red 6 on line 0, green 2 on lines 1 and 2.
    for (u32 c = 1; c <= 13; c++) {
      wr16(Palette_Buf + 2 * c, 0x0006);
      wr16(Palette_Buf + 0x20 + 2 * c, 0x0020);
      wr16(Palette_Buf + 0x40 + 2 * c, 0x0020);
    }
    wkit::enemies({0x140, 0, 0, 0});
    wr8(Battle_Formation + Formation_Entries, 0x33);
  }
  static u16 colour(u32 line, u32 c) { return rd16(Palette_Buf + 0x20 * line + 2 * c); }
};

TEST_F(ZycoWand, FlashAndKindChange) {
  struct Case {
    u16 kind;
    bool line1_flashes, changed;
  } cases[] = {{0x8B, false, true}, {0x8A, true, false}, {0x8C, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    okit::clear_slots(0xAA);
    ikit::calls.clear();
    wr16(Battle_FirstEnemyId, c.kind);
    wr8(Battle_Formation + Formation_Entries, (u8)c.kind);
    skit::controller(ikit::kZycoWand);
    bool line1_touched = false;
    u16 greenest = 0, least_red = 0xFFFF;
    int ended = 0;
    std::vector<skit::Sound> sounds = play(200, [&](int n) {
      line1_touched |= colour(1, 1) != 0x0020 || colour(1, 13) != 0x0020;
      greenest = std::max(greenest, colour(2, 7));
      least_red = std::min(least_red, colour(0, 7));
      if (ended == 0 && Obj(2).type() == 0) ended = n;
      return ended == 0;
    });
    EXPECT_EQ(sounds, (std::vector<skit::Sound>{{1, 0xCB}}));
    EXPECT_EQ(ended, 139);
    EXPECT_EQ(rd16(owner() + Fighter_Step), ItemStep_End);
    EXPECT_EQ(line1_touched, c.line1_flashes);
    EXPECT_EQ(greenest, 0x00E0) << "line 2 up to full green";
    EXPECT_EQ(least_red, 0x0000) << "line 0's red down to 0";
    EXPECT_EQ(colour(2, 7), 0x0020) << "line 2 back to its kept colour";
    EXPECT_EQ(colour(1, 7), 0x0020);
    EXPECT_EQ(colour(0, 7), 0x0002) << "one step of red back";
    EXPECT_EQ(rd16(Battle_FirstEnemyId), c.changed ? 0x8C : c.kind);
    EXPECT_EQ(rd8(Battle_Formation + Formation_Entries), c.changed ? 0x8C : c.kind);
    std::vector<Call> rebuilt;
    if (c.changed) rebuilt.push_back({0x007F22, battle_obj_slot(2), 139});
    EXPECT_EQ(ikit::calls_to(0x007F22), rebuilt) << "the enemies' statistics built again";
  }
}

// The kept colours are exactly colours 1-13 of lines 0-2 (45 words from
// colour 1 of line 0): colour 0 of line 0 and colours 14 and 15 of line 2
// are not copied.
TEST_F(ZycoWand, KeepsColours1To13OfLines0To2) {
  for (u32 k = 0; k < 64; k++) {
    wr16(Palette_Buf + 2 * k, (u16)(0x0100 + k));
    wr16(Palette_Target + 2 * k, 0x0EEE);
  }
  skit::controller(ikit::kZycoWand);
  A4 = battle_obj_slot(2);
  wr8(Battle_Flags + 0x69, 0xFF);
  wr16(Field_MapNumber, 0x100);  // palette steps held: only the copy shows
  kit::call_routine(F_03CE20);
  for (u32 k = 0; k < 64; k++) {
    const bool kept = k >= 1 && k <= 45;
    EXPECT_EQ(rd16(Palette_Target + 2 * k), kept ? 0x0100 + k : 0x0EEE) << k;
  }
}

}  // namespace
