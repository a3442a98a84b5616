// CircuitBrk and Dadeduzida: the owner swapped to the member with
// character word 8 for the Hizammer objects and put back (nothing put back
// without one), the enemy objects by presence and by hit, the hand-over
// panels; Dadeduzida's pairs, its hit-and-present walk, the palette object
// and the blue steps.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/combos/combo_kit.h"

namespace {

using ckit::controller;
using ckit::member;
using ckit::Obj;

struct HizammerCall {
  u32 a0, owner;
};
inline std::vector<HizammerCall> hizammer;

class CircuitDade : public ckit::ComboTest {
 protected:
  void SetUp() override {
    ComboTest::SetUp();
    hizammer.clear();
    wkit::step_table(cart, CircuitBrk_StepTbl, {0x03F644});
    wkit::step_table(cart, Dadeduzida_StepTbl, {0x03F644});
    m68k_set_double(0x03C168, +[]() -> u32 {
      hizammer.push_back({A0 & 0xFFFFFF, rd32(A4 + BattleObj_Owner)});
      return RTS();
    });
    m68k_set_double(0x03A02C, +[]() -> u32 {
      ckit::note("enemy lights");
      return RTS();
    });
    m68k_set_double(0x00B7A0, +[]() -> u32 {
      ckit::note(("plc2 " + std::to_string(D0 & 0xFFFF) + " " + std::to_string(D1 & 0xFFFF)).c_str());
      return RTS();
    });
    for (u32 k = 0; k < 4; k++) wr16(Battle_EnemyResultWords + 2 * k, 0);
    wr8(Battle_LargeAnimRunning, 0);
  }
  void ids(u16 first, u16 second) {
    bkit::Fighter(1).id(first);
    bkit::Fighter(2).id(second);
  }
  // The ability animation objects from slot 16 with start word `start`.
  static std::vector<u32> with_start(u16 start) {
    std::vector<u32> out;
    for (u32 a : objects_of(ObjType_AbilityAnim))
      if (rd16(a + BattleObj_Countdown) == start) out.push_back(a);
    return out;
  }
};

// The Hizammer objects stand at the member with word 8 (the owner for that
// call only); the other member gets the light (0xA900) and the cast
// picture (0xA540). Without such a member the owner is left as it was.
TEST_F(CircuitDade, CircuitBrkSwapsTheOwnerForTheHizammerObjects) {
  struct Case {
    u16 id1, id2;
    u32 hizammer_at;
    std::vector<std::string> marks;
  } cases[] = {
      {8, 4, member(1), {"skill mark 2", "cast mark 2"}},
      {1, 8, member(2), {"skill mark 1", "cast mark 1"}},
      {1, 4, member(1), {"skill mark 1", "cast mark 1", "skill mark 2", "cast mark 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id1 * 100 + c.id2);
    okit::clear_slots(0xAA);
    ckit::calls.clear();
    hizammer.clear();
    ids(c.id1, c.id2);
    Obj(ckit::kController).type(0x06AC).flags(0).owner(member(1));
    run_at(controller(), F_03F646);
    EXPECT_EQ(ckit::calls, c.marks);
    ASSERT_EQ(hizammer.size(), 1u);
    EXPECT_EQ(hizammer[0].a0, c.hizammer_at);
    EXPECT_EQ(hizammer[0].owner, c.hizammer_at);
    EXPECT_EQ(rd32(controller() + BattleObj_Owner), member(1));
    for (u32 a : objects_of(ObjType_AbilityAnim)) {
      if (rd32(a + BattleObj_Script) == 0x25D916) {
        EXPECT_EQ(rd16(a + BattleObj_Vram), 0xA900);
      }
      if (rd32(a + BattleObj_Script) == 0x25B62E) {
        EXPECT_EQ(rd16(a + BattleObj_Vram), 0xA540);
      }
    }
    EXPECT_NE(Obj(ckit::kController).flags() & 0x02, 0);
    EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 30);
  }
}

// With an owner that is not member 1 either, the value the slot held is
// what comes back; with no member of word 8 nothing was saved and the
// owner is never changed, the Hizammer objects standing at it.
TEST_F(CircuitDade, CircuitBrkPutsBackTheOwnerItFound) {
  struct Case {
    u16 id1, id2;
    u32 hizammer_at;
  } cases[] = {{4, 8, member(2)}, {4, 5, member(3)}};
  for (const auto& c : cases) {
    hizammer.clear();
    ids(c.id1, c.id2);
    Obj(ckit::kController).type(0x06AC).flags(0).owner(member(3));
    run_at(controller(), F_03F646);
    ASSERT_EQ(hizammer.size(), 1u);
    EXPECT_EQ(hizammer[0].owner, c.hizammer_at);
    EXPECT_EQ(hizammer[0].a0, c.hizammer_at);
    EXPECT_EQ(rd32(controller() + BattleObj_Owner), member(3));
  }
}

// Enemies: slot 6 present, 7 empty, 8 present and hit, 9 empty but hit.
// A 0xCE strike at every present one; three 0xD3 flashes at every hit one
// (its slot's class word is not looked at).
TEST_F(CircuitDade, CircuitBrkEnemyObjects) {
  ids(8, 4);
  ckit::enemy(6, 0x0100);
  ckit::enemy(7, 0x0130, 0);
  ckit::enemy(8, 0x0160);
  ckit::enemy(9, 0x0190, 0);
  wr16(Battle_EnemyResultWords + 4, 1);
  wr16(Battle_EnemyResultWords + 6, 1);
  Obj(ckit::kController).type(0x06AC).flags(0).owner(member(1));
  run_at(controller(), F_03F646);
  auto strikes = with_start(0xCE41);
  ASSERT_EQ(strikes.size(), 2u);
  EXPECT_EQ(rd16(strikes[0] + BattleObj_X), 0x0100);
  EXPECT_EQ(rd16(strikes[1] + BattleObj_X), 0x0160);
  for (u32 a : strikes) {
    EXPECT_EQ(rd16(a + BattleObj_Vram), 0xA540);
    EXPECT_EQ(rd32(a + BattleObj_Script), 0x25DD1Cu);
    EXPECT_EQ(rd16(a + BattleObj_Y), 0x00D8);
  }
  const u16 ys[] = {0x00E0, 0x00D8, 0x00C8};
  const u16 starts[] = {0xD372, 0xD38A, 0xD396};
  for (u32 k = 0; k < 3; k++) {
    auto flashes = with_start(starts[k]);
    ASSERT_EQ(flashes.size(), 2u) << k;
    EXPECT_EQ(rd16(flashes[0] + BattleObj_X), 0x0160);
    EXPECT_EQ(rd16(flashes[1] + BattleObj_X), 0x0190);
    for (u32 a : flashes) {
      EXPECT_EQ(rd16(a + BattleObj_Y), ys[k]);
      EXPECT_EQ(rd16(a + BattleObj_Vram), 0xA2E0);
      EXPECT_EQ(rd32(a + BattleObj_Script), 0x25CCC0u);
    }
  }
}

// Hand-over: the member without word 8 from its normal map, the one with
// it from its second pose, then the owner's name window; then the art.
TEST_F(CircuitDade, CircuitBrkHandOverAndArt) {
  struct Case {
    u16 id1, id2;
    u32 normal, pose;
  } cases[] = {{8, 4, 2, 1}, {1, 8, 1, 2}};
  for (const auto& c : cases) {
    ckit::Panels::install();
    ids(c.id1, c.id2);
    Obj(ckit::kController).w(BattleObj_Step, 1).w(BattleObj_Countdown, 0);
    run_at(controller(), F_03F780);
    const u32 records[] = {0, ckit::kArtRecord1, ckit::kArtRecord2};
    const u16 tiles[] = {0, 0x5000, 0x5400};
    std::vector<ckit::PanelCall> want;
    for (u32 addr : {0x00A5A2u, 0x008612u})
      want.push_back({addr, member(c.normal), records[c.normal] + 0x1000, tiles[c.normal]});
    for (u32 addr : {0x00A5A2u, 0x008612u})
      want.push_back({addr, member(c.pose), records[c.pose] + 0x2000, tiles[c.pose]});
    want.push_back({0x004BA4, member(1), records[c.pose] + 0x2000, tiles[c.pose]});
    EXPECT_EQ(ckit::Panels::calls, want);
    EXPECT_EQ(A4, controller());
    EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 24);
    EXPECT_EQ(rd16(controller() + BattleObj_Step), 2);
  }
  ckit::calls.clear();
  Obj(ckit::kController).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03F7F8);
  EXPECT_EQ(ckit::calls, (std::vector<std::string>{"plc2 48 42304"}));
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 80);
}

// The member with word 9 gets the pair 16 pixels either side and 8 up
// (silent, then sound 0xBB, both after 64 frames); the other member the
// light (0x9F40) and the cast picture; the lights on the enemies, the
// cast not done and the palette hold set.
TEST_F(CircuitDade, DadeduzidaFirstRun) {
  struct Case {
    u16 id1, id2;
    u32 pair_at;  // 0: none
    std::vector<std::string> calls;
  } cases[] = {
      {9, 4, 1, {"skill mark 2", "cast mark 2", "enemy lights"}},
      {1, 9, 2, {"skill mark 1", "cast mark 1", "enemy lights"}},
      {1, 4, 0, {"skill mark 1", "cast mark 1", "skill mark 2", "cast mark 2", "enemy lights"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id1 * 100 + c.id2);
    okit::clear_slots(0xAA);
    ckit::calls.clear();
    ids(c.id1, c.id2);
    wr8(Battle_CastDone, 0xFF);
    wr8(Battle_LargeAnimRunning, 0);
    Obj(ckit::kController).type(0x06B0).flags(0).owner(member(1));
    run_at(controller(), F_03F818);
    EXPECT_EQ(ckit::calls, c.calls);
    EXPECT_EQ(rd8(Battle_CastDone), 0);
    EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0xFF);
    auto silent = with_start(0x0040), loud = with_start(0xBB40);
    if (c.pair_at == 0) {
      EXPECT_TRUE(silent.empty());
      EXPECT_TRUE(loud.empty());
    } else {
      ASSERT_EQ(silent.size(), 1u);
      ASSERT_EQ(loud.size(), 1u);
      const u16 x = c.pair_at == 1 ? ckit::kMember1X : ckit::kMember2X;
      EXPECT_EQ(rd16(silent[0] + BattleObj_X), x - 16);
      EXPECT_EQ(rd16(loud[0] + BattleObj_X), x + 16);
      for (u32 a : {silent[0], loud[0]}) {
        EXPECT_EQ(rd16(a + BattleObj_Y), 0x00F8);
        EXPECT_EQ(rd16(a + BattleObj_Vram), 0x9B80);
        EXPECT_EQ(rd32(a + BattleObj_Script), 0x25B62Eu);
      }
      EXPECT_LT(silent[0], loud[0]);
    }
    for (u32 a : objects_of(ObjType_AbilityAnim))
      if (rd32(a + BattleObj_Script) == 0x25D916) {
        EXPECT_EQ(rd16(a + BattleObj_Vram), 0x9F40);
      }
  }
}

// A 0xCB object only at an enemy both hit and present.
TEST_F(CircuitDade, DadeduzidaHitEnemiesThatArePresent) {
  struct Case {
    u16 cls, result;
    bool lit;
  } cases[] = {{0x20, 1, true}, {0, 1, false}, {0x20, 0, false}, {0x05, 0x8000, true}};
  for (u32 k = 0; k < 4; k++) {
    ckit::enemy(6 + k, (u16)(0x0100 + 0x30 * k), cases[k].cls);
    wr16(Battle_EnemyResultWords + 2 * k, cases[k].result);
  }
  Obj(ckit::kController).type(0x06B0).flags(0).owner(member(1));
  run_at(controller(), F_03F818);
  std::vector<u16> xs;
  for (u32 a : with_start(0xCB46)) {
    xs.push_back(rd16(a + BattleObj_X));
    EXPECT_EQ(rd16(a + BattleObj_Vram), 0xA4C0);
    EXPECT_EQ(rd32(a + BattleObj_Script), 0x25E226u);
  }
  EXPECT_EQ(xs, (std::vector<u16>{0x0100, 0x0190}));
}

// The steps: the hand-over saves the palette after the panel; blue up with
// the fixed colours; the palette object kept in the owner, and the member
// with word 9 in its third pose; its end takes the first step back in the
// same run.
TEST_F(CircuitDade, DadeduzidaSteps) {
  ids(4, 9);
  cart.l(ckit::kArtRecord2 + 18, 0x215000);
  ckit::Panels::install();
  for (u32 k = 0; k < 64; k++) wr16(Palette_Buf + 2 * k, (u16)(0x0300 + k));
  Obj(ckit::kController).w(BattleObj_Step, 0).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03F942);
  ASSERT_EQ(ckit::Panels::calls.size(), 3u);
  EXPECT_EQ(ckit::Panels::calls[0].a4, member(1));
  EXPECT_EQ(ckit::Panels::calls[0].a2, ckit::kArtRecord1 + 0x1000);
  EXPECT_EQ(ckit::Panels::calls[2].addr, 0x004BA4u);
  for (u32 k = 0; k < 64; k++) ASSERT_EQ(rd16(Palette_Target + 2 * k), 0x0300 + k);
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 2);

  ckit::calls.clear();
  Obj(ckit::kController).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03F99A);
  EXPECT_EQ(ckit::calls, (std::vector<std::string>{"blue up 1", "blue up 2"}));
  const u16 blues[] = {0x0EC6, 0x0E80, 0x0E60, 0x0C00};
  for (u32 k = 0; k < 4; k++) EXPECT_EQ(rd16(Palette_AbilityColours + 2 * k), blues[k]);
  EXPECT_EQ(rd16(Palette_AbilityColours + 8), 0x032E) << "colour 14 kept";

  Obj(ckit::kController).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03F9CC);
  EXPECT_EQ(rd16(controller() + BattleObj_Step), 3);

  ckit::Panels::install();
  ckit::free_palette_objects();
  wr16(palette_obj_slot(0), 5);
  wr8(Battle_CastDone, 0);
  Obj(ckit::kController).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03F9DE);
  const u32 pal = palette_obj_slot(1);
  EXPECT_EQ(rd16(pal + PaletteObj_Routine), 26);
  EXPECT_EQ(rd16(pal + PaletteObj_Line), 0x0040);
  EXPECT_EQ(rd32(member(1) + Fighter_CastPaletteObj) & 0xFFFFFF, pal);
  EXPECT_EQ(rd8(Battle_CastDone), 0xFF);
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 58);
  ASSERT_EQ(ckit::Panels::calls.size(), 3u);
  EXPECT_EQ(ckit::Panels::calls[0].a4, member(2));
  EXPECT_EQ(ckit::Panels::calls[0].a2, 0x215000u) << "the third pose map of member 2's record";
  EXPECT_EQ(ckit::Panels::calls[2].a4, member(1));

  ckit::calls.clear();
  Obj(ckit::kController).w(BattleObj_Step, 5).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03FA48);
  EXPECT_EQ(rd16(pal + PaletteObj_Routine), 0);
  EXPECT_EQ(rd16(palette_obj_slot(0)), 5);
  EXPECT_EQ(ckit::calls, (std::vector<std::string>{"blue back down 1", "blue back down 2"}));
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 2);
  EXPECT_EQ(rd16(controller() + BattleObj_Step), 6);

  // Held while its countdown runs.
  ckit::calls.clear();
  run_at(controller(), F_03FA48);
  EXPECT_TRUE(ckit::calls.empty());
}

}  // namespace
