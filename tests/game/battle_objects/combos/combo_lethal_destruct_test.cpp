// LethalImg and Destruct: the image made with the owner swapped to the
// member with character word 6, the other member's panel and the three
// children, the two sliding objects placed with the loader's X read from
// the step's own code, the slide run by run; Destruct's object, panels
// (the member with word 8 from its second pose), flashes and palette
// steps.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/combos/combo_kit.h"

namespace {

using ckit::controller;
using ckit::member;
using ckit::Obj;

inline std::vector<u32> image_owners;
constexpr u32 kArtRecord4 = 0x2100C0;

class LethalDestruct : public ckit::ComboTest {
 protected:
  void SetUp() override {
    ComboTest::SetUp();
    image_owners.clear();
    m68k_set_double(0x03B1F6, +[]() -> u32 {
      image_owners.push_back(rd32(A4 + BattleObj_Owner));
      return RTS();
    });
    m68k_set_double(0x00B78E, +[]() -> u32 {
      ckit::note(("plc1 " + std::to_string(D0 & 0xFFFF) + " " + std::to_string(D1 & 0xFFFF)).c_str());
      return RTS();
    });
    m68k_set_double(0x037F10, +[]() -> u32 {
      ckit::note("animate");
      return RTS();
    });
    m68k_set_double(0x27E198, +[]() -> u32 { return ckit::step("up"); });
    m68k_set_double(0x27E27C, +[]() -> u32 { return ckit::step("back"); });
    for (u32 r : {ckit::kArtRecord1, ckit::kArtRecord2, ckit::kArtRecord3, kArtRecord4})
      cart.l(r + ArtRecord_NormalMap, r + 0x1000).l(r + ArtRecord_PoseMap, r + 0x2000).l(r + 18, r + 0x3000);
    bkit::Fighter(4).cls(4).id(5).x(0x0170).w(Fighter_Vram, 0x5C00).l(Fighter_ArtRecord, kArtRecord4);
    wr16(Combo_Member4Slot, 4);
    wr8(Sound_Queue, 0);
  }
};

// The image takes the tiles of the member with word 6 (member 2 unless
// member 1 has it); the owner is back afterwards and the cast not done.
TEST_F(LethalDestruct, LethalImgImageAtTheMemberWithWord6) {
  struct Case {
    u16 id1, id2;
    u32 image;
  } cases[] = {{6, 4, member(1)}, {1, 6, member(2)}, {1, 4, member(2)}};
  for (const auto& c : cases) {
    image_owners.clear();
    bkit::Fighter(1).id(c.id1);
    bkit::Fighter(2).id(c.id2);
    wr8(Battle_CastDone, 0xFF);
    wkit::step_table(cart, LethalImg_StepTbl, {0x03F644});
    Obj(ckit::kController).type(0x06B4).flags(0).owner(member(1));
    run_at(controller(), F_03FA7C);
    EXPECT_EQ(image_owners, (std::vector<u32>{c.image}));
    EXPECT_EQ(rd32(controller() + BattleObj_Owner), member(1));
    EXPECT_EQ(rd8(Battle_CastDone), 0);
    EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 70);
  }
}

// The other member's third pose, then three children from slot 2 at the
// controller's X: two slashes and one of type 0x06BC.
TEST_F(LethalDestruct, LethalImgPanelAndChildren) {
  struct Case {
    u16 id1;
    u32 panel, record;
  } cases[] = {{6, 2, ckit::kArtRecord2}, {3, 1, ckit::kArtRecord1}};
  for (const auto& c : cases) {
    okit::clear_slots(0xAA);
    ckit::Panels::install();
    bkit::Fighter(1).id(c.id1);
    bkit::Fighter(2).id(6);
    Obj(ckit::kController).type(0x86B4).flags(2).owner(member(1)).x(0x0150).w(BattleObj_Step, 1).w(BattleObj_Countdown, 0);
    run_at(controller(), F_03FAFA);
    ASSERT_EQ(ckit::Panels::calls.size(), 2u);
    EXPECT_EQ(ckit::Panels::calls[0].a4, member(c.panel));
    EXPECT_EQ(ckit::Panels::calls[0].a2, c.record + 0x3000);
    EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 14);
    const u16 types[] = {0x0024, 0x0024, 0x06BC};
    const u32 scripts[] = {0x25FDDE, 0x25FDCC, 0x25FDF0};
    for (u32 k = 0; k < 3; k++) {
      const u32 a = battle_obj_slot(3 + k);
      SCOPED_TRACE(k);
      EXPECT_EQ(rd16(a), types[k]);
      EXPECT_EQ(rd32(a + BattleObj_Script), scripts[k]);
      EXPECT_EQ(rd16(a + BattleObj_X), 0x0150);
      EXPECT_EQ(rd16(a + BattleObj_Y), 0x0128);
      EXPECT_EQ(rd32(a + BattleObj_Owner), controller());
      EXPECT_EQ(rd16(a + BattleObj_Vram), 0x9F40);
      EXPECT_EQ(rd8(a + BattleObj_TileHigh), 0x60);
      EXPECT_EQ(rd8(a + BattleObj_Flags), 0) << "shown";
    }
  }
}

// Through the step dispatch: the cast is signalled, then the art and two
// hidden sliders with their X read from the step routine's own code.
TEST_F(LethalDestruct, LethalImgStepsThroughTheTable) {
  wkit::step_table(cart, LethalImg_StepTbl, {0x03FAE2, 0x03FBA2});
  cart.w(0x03FBA2 + 12, 0x0777);
  wr8(Battle_CastDone, 0);
  Obj(ckit::kController).type(0x86B4).flags(2).owner(member(1)).w(BattleObj_Step, 0).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03FA7C);
  EXPECT_EQ(rd8(Battle_CastDone), 0xFF);
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 2);
  for (int run = 0; run < 3; run++) run_at(controller(), F_03FA7C);
  EXPECT_EQ(ckit::calls, (std::vector<std::string>{"plc1 195 40960"}));
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 40);
  const u16 tiles[] = {0xA000, 0x9B80};
  const u32 scripts[] = {0x25F14E, 0x25F1FE};
  for (u32 k = 0; k < 2; k++) {
    const Obj o(16 + k);
    SCOPED_TRACE(k);
    EXPECT_EQ(o.type(), 0x06B8);
    EXPECT_EQ(rd16(o.addr() + BattleObj_Countdown), 20);
    EXPECT_EQ(rd16(o.addr() + BattleObj_Vram), tiles[k]);
    EXPECT_EQ(rd32(o.addr() + BattleObj_Script), scripts[k]);
    EXPECT_EQ(rd16(o.addr() + BattleObj_X), 0x0777);
    EXPECT_NE(o.flags() & 0x02, 0);
  }
}

// A slider with countdown 20: at (0x1C0, 0xE8) on its 21st run, at X 0x1B0
// down to 0x50 on the next 23 runs, animating each, and freed on the run
// after with X 0x40.
TEST_F(LethalDestruct, LethalImgChildSlides) {
  wkit::step_table(cart, LethalImgChild_StepTbl, {0x03FC16, 0x03FC2E});
  Obj(16).type(0x06B8).flags(2).x(0x0777).y(0x00D8).w(BattleObj_Countdown, 20).w(BattleObj_Step, 0x5555);
  std::vector<u16> xs;
  int placed_at = 0, freed_at = 0;
  for (int run = 1; run <= 60 && Obj(16).type() != 0; run++) {
    ckit::calls.clear();
    run_at(battle_obj_slot(16), F_03FBFA);
    if (placed_at == 0 && rd16(battle_obj_slot(16) + BattleObj_X) == 0x01C0) {
      placed_at = run;
      EXPECT_EQ(rd16(battle_obj_slot(16) + BattleObj_Y), 0x00E8);
    } else if (placed_at != 0) {
      EXPECT_EQ(ckit::calls, (std::vector<std::string>{"animate"})) << run;
      if (Obj(16).type() == 0) {
        freed_at = run;
        EXPECT_EQ(rd16(battle_obj_slot(16) + BattleObj_X), 0x0040);
      } else {
        xs.push_back(rd16(battle_obj_slot(16) + BattleObj_X));
      }
    }
  }
  EXPECT_EQ(placed_at, 21);
  EXPECT_EQ(freed_at, 45);
  ASSERT_EQ(xs.size(), 23u);
  EXPECT_EQ(xs.front(), 0x01B0);
  EXPECT_EQ(xs.back(), 0x0050);
}

// Destruct's first run: the palette kept, one object in the middle with
// sound 0xCD after 30 frames, the palette objects paused.
TEST_F(LethalDestruct, DestructFirstRun) {
  ckit::fill_palettes();
  wkit::step_table(cart, Destruct_StepTbl, {0x03F644});
  Obj(ckit::kController).type(0x06C0).flags(0).owner(member(1));
  run_at(controller(), F_03FC46);
  for (u32 k = 0; k < 64; k++) ASSERT_EQ(rd16(Palette_Target + 2 * k), 0x0100 + k);
  EXPECT_EQ(ckit::calls, (std::vector<std::string>{"pause"}));
  const Obj o(16);
  EXPECT_EQ(o.type(), ObjType_AbilityAnim);
  EXPECT_EQ(rd16(o.addr() + BattleObj_X), 0x0120);
  EXPECT_EQ(rd16(o.addr() + BattleObj_Y), 0x00D0);
  EXPECT_EQ(rd16(o.addr() + BattleObj_Countdown), 0xCD1E);
  EXPECT_EQ(rd16(o.addr() + BattleObj_Vram), 0x9B80);
  EXPECT_EQ(rd32(o.addr() + BattleObj_Script), 0x25EE8Cu);
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 30);
}

// The four members' panels in member order, the one with word 8 from its
// second pose, then the owner's name window.
TEST_F(LethalDestruct, DestructPanels) {
  ckit::Panels::install();
  bkit::Fighter(3).id(8);
  Obj(ckit::kController).w(BattleObj_Step, 0).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03FCF8);
  const u32 records[] = {ckit::kArtRecord1, ckit::kArtRecord2, ckit::kArtRecord3, kArtRecord4};
  const u16 tiles[] = {0x5000, 0x5400, 0x5800, 0x5C00};
  std::vector<ckit::PanelCall> want;
  for (u32 n = 0; n < 4; n++) {
    const u32 map = records[n] + (n == 2 ? 0x2000 : 0x1000);
    for (u32 addr : {0x00A5A2u, 0x008612u}) want.push_back({addr, member(n + 1), map, tiles[n]});
  }
  want.push_back({0x004BA4, member(1), records[3] + 0x1000, tiles[3]});
  EXPECT_EQ(ckit::Panels::calls, want);
  EXPECT_EQ(A4, controller());
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 2);
  EXPECT_EQ(rd16(controller() + BattleObj_Step), 1);
}

// The flashes: colours 1-13 of lines 0 and 1 and 1-9 of line 2, nothing
// else; the white one with sound 0xC0.
TEST_F(LethalDestruct, DestructFlashes) {
  struct Case {
    u32 (*step)();
    u16 colour;
    u8 sound;
  } cases[] = {{F_03FD9E, 0x0EEE, 0xC0}, {F_03FDE2, 0x0EC6, 0}};
  for (const auto& c : cases) {
    ckit::fill_palettes();
    wr8(Sound_Queue, 0);
    Obj(ckit::kController).w(BattleObj_Step, 2).w(BattleObj_Countdown, 0);
    run_at(controller(), c.step);
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    for (u32 k = 0; k < 64; k++) {
      const u32 line = k / 16, colour = k % 16;
      const bool flashed = colour >= 1 && colour <= (line == 2 ? 9u : 13u) && line < 3;
      ASSERT_EQ(rd16(Palette_Buf + 2 * k), flashed ? c.colour : 0x0100 + k) << line << "," << colour;
    }
    EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 2);
    EXPECT_EQ(rd16(controller() + BattleObj_Step), 3);
  }
}

// Brighten and step back: lines 0, 1, 2 in turn, then the four colours.
TEST_F(LethalDestruct, DestructPaletteSteps) {
  struct Case {
    u32 (*step)();
    const char* name;
    u16 wait;
  } cases[] = {{F_03FD64, "up", 2}, {F_03FDF0, "back", 4}};
  for (const auto& c : cases) {
    ckit::calls.clear();
    ckit::fill_palettes();
    Obj(ckit::kController).w(BattleObj_Step, 1).w(BattleObj_Countdown, 0);
    run_at(controller(), c.step);
    const std::string n = c.name;
    EXPECT_EQ(ckit::calls, (std::vector<std::string>{n + " 0", n + " 1", n + " 2"}));
    const u16 colours[] = {0x0EC6, 0x0EA4, 0x0E82, 0x0EEE};
    for (u32 k = 0; k < 4; k++) EXPECT_EQ(rd16(Palette_AbilityColours + 2 * k), colours[k]);
    EXPECT_EQ(rd16(Palette_AbilityColours - 2), 0x0129) << "colour 9 kept";
    EXPECT_EQ(rd16(controller() + BattleObj_Countdown), c.wait);
    EXPECT_EQ(rd16(controller() + BattleObj_Step), 2);
  }
}

}  // namespace
