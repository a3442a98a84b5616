// SwiftHelm, MavlayShld and MavlayDggr: the palette object on line 2 the
// first two keep in their owner for as long as they live, with the run
// each makes and frees it; MavlayDggr's flicker, pause, second script with
// sound 0xC3, its hold of the owner and its end.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/items/item_kit.h"

namespace {

using okit::Obj;
using skit::owner;

class ArmourItems : public ikit::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    for (u32 n = 0; n < PaletteObj_Count; n++) wr16(palette_obj_slot(n), 0);
    wr16(palette_obj_slot(0), 5);  // one in use: the object takes the second
    wr32(owner() + Fighter_CastPaletteObj, 0);
  }
};

// The palette object: routine `routine` on line 2, made on run `made`,
// freed with the controller on run `ended`; the owner at step 10.
TEST_F(ArmourItems, PaletteObjectLivesAsLongAsItsMaker) {
  struct Case {
    u16 type, routine;
    int made, ended;
  } cases[] = {
      {ikit::kSwiftHelm, 11, 1, 37},
      {ikit::kMavlayShld, 12, 10, 13},
  };
  skit::anim_script(cart, 0x25D240, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    okit::clear_slots(0xAA);
    wr16(palette_obj_slot(1), 0);
    wr32(owner() + Fighter_CastPaletteObj, 0);
    skit::controller(c.type);
    int made = 0, ended = 0;
    std::vector<skit::Sound> sounds = play(60, [&](int n) {
      if (made == 0 && rd16(palette_obj_slot(1)) != 0) {
        made = n;
        EXPECT_EQ(rd16(palette_obj_slot(1) + PaletteObj_Routine), c.routine);
        EXPECT_EQ(rd16(palette_obj_slot(1) + PaletteObj_Word4), 0x40);
        EXPECT_EQ(rd32(owner() + Fighter_CastPaletteObj), palette_obj_slot(1));
      }
      if (ended == 0 && Obj(2).type() == 0) ended = n;
      return ended == 0;
    });
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(ended, c.ended);
    EXPECT_EQ(rd16(palette_obj_slot(1)), 0) << "freed with its maker";
    EXPECT_EQ(rd16(palette_obj_slot(0)), 5);
    EXPECT_EQ(rd16(owner() + Fighter_Step), ItemStep_End);
    EXPECT_EQ(sounds.front().run, 1);
    EXPECT_EQ(sounds.front().id, c.type == ikit::kSwiftHelm ? 0xC9 : 0xDC);
  }
}

// MavlayShld is shown at the owner, Y 0x00F8, from its first run.
TEST_F(ArmourItems, MavlayShldShowsAtTheOwner) {
  skit::anim_script(cart, 0x25D240, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
  skit::controller(ikit::kMavlayShld, 0x0199);
  play(1);
  EXPECT_EQ(word(2, BattleObj_X), skit::kOwnerX);
  EXPECT_EQ(word(2, BattleObj_Y), 0x00F8);
  EXPECT_EQ(Obj(2).flags() & 0x02, 0);
  EXPECT_EQ(word(2, BattleObj_Vram), 0xA100);
  EXPECT_EQ(rd8(battle_obj_slot(2) + BattleObj_TileHigh), 0x40);
}

// MavlayDggr: a script of three two-run frames, its picture toggled every
// run after the script has drawn it; hidden 8 runs, then the second
// script's first frame with sound 0xC3; the owner held on the second run
// of the third step and the end with step 15 when the second script ends.
TEST_F(ArmourItems, MavlayDggrCourse) {
  skit::anim_script(cart, 0x25B3D8, {2, 2, 2});
  skit::anim_script(cart, 0x25B2B4, {1, 1, 1, 1});
  bkit::Fighter(7).x(0x0170);
  wr16(Battle_Target, 7);
  bkit::Fighter(skit::kOwnerSlot).timer(0x5555);
  skit::controller(ikit::kMavlayDggr);
  std::vector<u8> hidden;
  int held = 0, ended = 0;
  std::vector<skit::Sound> sounds = play(40, [&](int n) {
    if (n == 1) {
      EXPECT_EQ(word(2, BattleObj_X), 0x0170);
      EXPECT_EQ(word(2, BattleObj_Y), 0x00D8);
    }
    hidden.push_back(Obj(2).flags() & 0x02 ? 1 : 0);
    if (held == 0 && rd16(owner() + Fighter_Step) == ItemStep_Hold) {
      held = n;
      EXPECT_EQ(rd16(owner() + Fighter_Timer), 25);
    }
    if (ended == 0 && Obj(2).type() == 0) ended = n;
    return ended == 0;
  });
  // Runs 1-6 the first script flickering (its end found on run 7, hidden);
  // runs 8-14 the wait; run 15 the second script's first frame.
  EXPECT_EQ(std::vector<u8>(hidden.begin(), hidden.begin() + 16),
            (std::vector<u8>{1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(sounds, (std::vector<skit::Sound>{{15, 0xC3}}));
  EXPECT_EQ(held, 17);
  EXPECT_EQ(rd16(owner() + Fighter_Step), ItemStep_WeaponEnd);
  EXPECT_GT(ended, held);
}

}  // namespace
