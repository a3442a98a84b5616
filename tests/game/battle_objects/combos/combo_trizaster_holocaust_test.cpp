// Trizaster and Holocaust: Trizaster's objects with enemies in slots 6 and
// 8 only, its hand-over and its children; Holocaust's marks, plane B saved,
// emptied, drawn with one enemy's body and restored, the flicker table with
// its drift, the special enemies, the kills and the end.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/combos/combo_kit.h"

namespace {

using ckit::controller;
using ckit::member;
using ckit::Obj;

class TrizasterHolocaust : public ckit::ComboTest {
 protected:
  void SetUp() override {
    ComboTest::SetUp();
    wkit::step_table(cart, Trizaster_StepTbl, {0x03ED58});
    wkit::step_table(cart, TrizasterChild_StepTbl, {0x03ED8C, 0x03EDA0});
    wkit::step_table(cart, Holocaust_StepTbl, {0x03EEF4});
    skit::anim_script(cart, 0x25BF14, {1, 1, 1, 1, 1, 1});
    m68k_set_double(0x0374AA, +[]() -> u32 {
      ckit::note(("sound " + std::to_string(D0 & 0xFFFF)).c_str());
      return RTS();
    });
    wr16(DMA_Queue_Count, 0);
    wr16(Battle_EnemySlots + Fighter_Id, 0x0003);
  }
};

// Enemies in slots 6 and 8 only: two strikes, waits 88 and 104 (slot 7's
// 96 is skipped, not given to slot 8).
TEST_F(TrizasterHolocaust, TrizasterStrikesOnlyThePresentEnemies) {
  members(3, 3, 3);
  ckit::enemy(6, 0x0100);
  ckit::enemy(8, 0x0160);
  Obj(ckit::kController).type(0x06F0);
  wr8(Battle_CastDone, 0xFF);
  run_at(controller(), F_03EC02);
  EXPECT_EQ(ckit::calls, (std::vector<std::string>{"cast mark 1", "cast mark 2", "mark 3", "sound 52495"}));
  EXPECT_EQ(rd8(Battle_CastDone), 0);
  // The three marks: all at tiles 0x9DE0; the third silent at X + 16.
  const u32 third = battle_obj_slot(9);
  EXPECT_EQ(rd16(third + BattleObj_Countdown), 0x001E);
  EXPECT_EQ(rd16(third + BattleObj_X), ckit::kMember3X + 16);
  EXPECT_EQ(rd32(third + BattleObj_Script), 0x25B62Eu);
  for (u32 n = 7; n <= 9; n++) EXPECT_EQ(rd16(battle_obj_slot(n) + BattleObj_Vram), 0x9DE0) << n;
  // The two objects at the middle.
  EXPECT_EQ(rd16(battle_obj_slot(10)), ObjType_SkillCast);
  EXPECT_EQ(rd16(battle_obj_slot(10) + BattleObj_Countdown), 36);
  EXPECT_EQ(rd16(battle_obj_slot(11)), 0x0694);
  EXPECT_EQ(rd16(battle_obj_slot(11) + BattleObj_Countdown), 66);
  for (u32 n : {10u, 11u}) {
    EXPECT_EQ(rd16(battle_obj_slot(n) + BattleObj_X), 0x0120);
    EXPECT_EQ(rd16(battle_obj_slot(n) + BattleObj_Y), 0x0110);
  }
  auto strikes = objects_of(0x0698);
  ASSERT_EQ(strikes.size(), 2u);
  EXPECT_EQ(rd16(strikes[0] + BattleObj_Countdown), 88);
  EXPECT_EQ(rd32(strikes[0] + BattleObj_Owner), member(6));
  EXPECT_EQ(rd16(strikes[0] + BattleObj_X), 0x0100);
  EXPECT_EQ(rd16(strikes[1] + BattleObj_Countdown), 104);
  EXPECT_EQ(rd32(strikes[1] + BattleObj_Owner), member(8));
  EXPECT_EQ(rd16(strikes[1] + BattleObj_X), 0x0160);
}

TEST_F(TrizasterHolocaust, TrizasterHandOverAndSignal) {
  Obj(ckit::kController).w(BattleObj_Countdown, 1);
  run_at(controller(), F_03ECF4);
  EXPECT_EQ(ckit::panels_back, (std::vector<u16>{1, 2, 3}));
  ASSERT_EQ(skit::Cast::calls.size(), 1u);
  EXPECT_EQ(skit::Cast::calls[0].a4 & 0xFFFFFF, member(1));
  EXPECT_EQ(A4, controller());
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 44);
  wr8(Battle_CastDone, 0);
  Obj(ckit::kController).w(BattleObj_Countdown, 1);
  run_at(controller(), F_03ED58);
  EXPECT_EQ(rd8(Battle_CastDone), 0xFF);
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 60);
  EXPECT_EQ(rd16(controller() + BattleObj_Step), 2);
}

// The hand-over through the real panel put-back: each member's normal map
// expanded at its own tiles and drawn with A4 = that member, in member
// order, then the owner's name window; A4 the controller again.
TEST_F(TrizasterHolocaust, TrizasterHandOverPutsTheMembersPanelsBack) {
  m68k_set_double(0x03ED32, nullptr);
  ckit::Panels::install();
  Obj(ckit::kController).w(BattleObj_Countdown, 1);
  run_at(controller(), F_03ECF4);
  const u32 records[] = {ckit::kArtRecord1, ckit::kArtRecord2, ckit::kArtRecord3};
  const u16 tiles[] = {0x5000, 0x5400, 0x5800};
  std::vector<ckit::PanelCall> want;
  for (u32 n = 0; n < 3; n++) {
    for (u32 addr : {0x00A5A2u, 0x008612u}) want.push_back({addr, member(n + 1), records[n] + 0x1000, tiles[n]});
  }
  want.push_back({0x004BA4, member(1), records[2] + 0x1000, tiles[2]});
  EXPECT_EQ(ckit::Panels::calls, want);
  EXPECT_EQ(A4, controller());
}

// The enemy strike with wait 88 hits its enemy and sounds 0xBF on its 89th
// run, animating from that run; both children mirror from frame 4 on and
// never clear it.
TEST_F(TrizasterHolocaust, TrizasterChildren) {
  ckit::enemy(7, 0x0130);
  Obj(16).type(0x0698).flags(2).owner(member(7)).script(0x25BF14).frame(0).timer(0).w(BattleObj_Countdown, 88);
  int hit_at = 0;
  std::vector<int> flipped;
  for (int run = 1; run <= 100 && rd16(battle_obj_slot(16)) != 0; run++) {
    wr8(Sound_Queue, 0);
    run_at(battle_obj_slot(16), F_03EDC0);
    if (hit_at == 0 && rd16(member(7) + Fighter_Routine) == 5) {
      hit_at = run;
      EXPECT_EQ(rd8(Sound_Queue), 0xBF);
      EXPECT_EQ(rd16(member(7) + Fighter_Timer), 20);
      EXPECT_EQ(rd16(battle_obj_slot(16) + BattleObj_AnimFrame), 1);
    }
    if (hit_at != 0) flipped.push_back(Obj(16).flags() >> 7);
  }
  EXPECT_EQ(hit_at, 89);
  EXPECT_EQ(flipped, (std::vector<int>{0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(rd16(battle_obj_slot(16)), 0);

  // The other child: sound 0xC5 after its wait, then the same script.
  Obj(17).type(0x069C).flags(2).script(0x25BF14).frame(0).timer(0).w(BattleObj_Countdown, 2);
  std::vector<u8> sounds;
  for (int run = 1; run <= 4; run++) {
    wr8(Sound_Queue, 0);
    run_at(battle_obj_slot(17), F_03ED70);
    sounds.push_back(rd8(Sound_Queue));
  }
  EXPECT_EQ(sounds, (std::vector<u8>{0, 0, 0xC5, 0}));
}

// Holocaust's marks: the 0xCD marks only for members on a skill.
TEST_F(TrizasterHolocaust, HolocaustMarksAndPausesThePaletteObjects) {
  struct Case {
    u8 command1, command2;
    std::vector<std::string> calls;
  } cases[] = {
      {2, 2, {"cast mark 1", "cast mark 2", "pause"}},
      {3, 3, {"skill mark 1", "skill mark 2", "cast mark 1", "cast mark 2", "pause"}},
      {2, 3, {"skill mark 2", "cast mark 1", "cast mark 2", "pause"}},
  };
  for (const auto& c : cases) {
    ckit::calls.clear();
    okit::clear_slots(0xAA);
    members(2, c.command1, c.command2);
    Obj(ckit::kController).type(0x06F4).flags(0).owner(member(1));
    run_at(controller(), F_03EE04);
    EXPECT_EQ(ckit::calls, c.calls);
    for (u32 a : objects_of(ObjType_AbilityAnim))
      if (rd32(a + BattleObj_Script) == 0x25D916) {
        EXPECT_EQ(rd16(a + BattleObj_Vram), 0x9F40);
      }
  }
}

// `F_03F09A` with the table bytes 0x85 and 0x03: line 0 dark grey for 5
// runs, then black for 3.
TEST_F(TrizasterHolocaust, FlickerTableEntries) {
  cart.b(Holocaust_FlickerTbl, {0x85, 0x03});
  struct Case {
    u16 step;
    u16 colour, wait;
  } cases[] = {{18, 0x0222, 5}, {19, 0x0000, 3}};
  for (const auto& c : cases) {
    for (u32 k = 0; k <= 14; k++) wr16(Palette_Buf + 2 * k, 0x0EEE);
    Obj(ckit::kController).w(BattleObj_Step, c.step).w(BattleObj_Countdown, 1);
    run_at(controller(), F_03F09A);
    EXPECT_EQ(rd16(controller() + BattleObj_Step), c.step + 1);
    EXPECT_EQ(rd16(controller() + BattleObj_Countdown), c.wait);
    for (u32 k = 1; k <= 13; k++) EXPECT_EQ(rd16(Palette_Buf + 2 * k), c.colour) << k;
    EXPECT_EQ(rd16(Palette_Buf), 0x0EEE) << "colour 0 kept";
    EXPECT_EQ(rd16(Palette_Buf + 28), 0x0EEE) << "colour 14 kept";
  }
}

// The drift: plane B moves up on the runs whose new byte +5 has bit 1 set,
// from the byte as the slot held it; none with a special enemy.
TEST_F(TrizasterHolocaust, FlickerDriftFollowsTheByteAsFound) {
  struct Case {
    u16 enemy;
    u8 byte5;
    std::vector<u16> scroll;
  } cases[] = {
      {0x0003, 0x00, {0, 1, 2, 2, 2, 3}},
      {0x0003, 0x01, {1, 2, 2, 2, 3, 4}},
      {0x0086, 0x00, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    wr16(Battle_EnemySlots + Fighter_Id, c.enemy);
    wr16(PlaneB_ScrollY, 0);
    Obj(ckit::kController).b(Holocaust_DriftCounter, c.byte5).w(BattleObj_Step, 18).w(BattleObj_Countdown, 100);
    std::vector<u16> scroll;
    for (int run = 0; run < 6; run++) {
      run_at(controller(), F_03F09A);
      scroll.push_back(rd16(PlaneB_ScrollY));
    }
    EXPECT_EQ(scroll, c.scroll) << c.enemy << " " << +c.byte5;
  }
}

// One fake enemy: plane B rows 0-23 saved and emptied, its body drawn
// standing on row 14 under its X with its first tile plus D5 as found, and
// the rows and a scroll of 0 put back; each change sent to VRAM.
TEST_F(TrizasterHolocaust, HolocaustRedrawsPlaneBAndPutsItBack) {
  bkit::Unpack::install();
  for (u32 k = 0; k < Holocaust_PlaneBWords; k++) wr16(PlaneBBuf + 2 * k, (u16)(0x4000 + k));
  wr16(PlaneBBuf + 2 * Holocaust_PlaneBWords, 0x7777);  // row 24 is not touched
  wr16(PlaneB_ScrollY, 0x0005);
  // The enemy: id 3, hit, at X 256, tiles at 0x4000 (first tile 0x200); a
  // body map of 4 x 3 cells.
  ckit::enemy(6, 0x0100);
  bkit::Fighter(6).id(3).w(Fighter_Vram, 0x4000);
  ckit::enemy(7, 0x0180);
  for (u32 s = 6; s <= 9; s++) wr16(Battle_EnemyResultWords + 2 * (s - 6), s == 6 ? 1 : 0);
  cart.l(Holocaust_BodyMapTbl + 20 * 3, 0x230000).b(Holocaust_BodyMapTbl + 20 * 3 + 4, {2, 3});
  std::vector<u8> map;
  for (u16 c = 1; c <= 12; c++) map.insert(map.end(), {0x01, (u8)c});
  bkit::Unpack::set(0x230000, map);

  Obj(ckit::kController).w(BattleObj_Step, 2).w(BattleObj_Countdown, 1);
  run_at(controller(), F_03EF0E);
  for (u32 k = 0; k < Holocaust_PlaneBWords; k++) {
    ASSERT_EQ(rd16(Holocaust_PlaneBSave + 2 * k), 0x4000 + k) << k;
    ASSERT_EQ(rd16(PlaneBBuf + 2 * k), 0) << k;
  }
  for (u32 k = 1; k <= 13; k++) EXPECT_EQ(rd16(Palette_Buf + 2 * k), 0x0222);
  EXPECT_EQ(bkit::queued(), (std::vector<bkit::Transfer>{{PlaneBBuf, 0xE000, 0x600}}));

  D5 = 0x12340010;
  wr8(Sound_Queue, 0);
  Obj(ckit::kController).w(BattleObj_Countdown, 1);
  run_at(controller(), F_03EF7E);
  EXPECT_EQ(rd8(Sound_Queue), 0xCB);
  EXPECT_EQ(bkit::Unpack::of(bkit::Unpack::Eni),
            (std::vector<bkit::Unpack::Call>{{bkit::Unpack::Eni, 0x230000, Holocaust_EnemyMapBuf, 0x0210}}));
  for (u32 row = 0; row < 24; row++)
    for (u32 col = 0; col < 64; col++) {
      u16 want = 0;
      if (row >= 12 && row <= 14 && col >= 14 && col <= 17) want = (u16)(0x0100 + 4 * (row - 12) + (col - 14) + 1);
      ASSERT_EQ(rd16(plane_cell(PlaneBBuf, col, row)), want) << row << "," << col;
    }
  EXPECT_EQ(bkit::queued().size(), 2u);

  Obj(ckit::kController).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03F10E);
  for (u32 k = 0; k < Holocaust_PlaneBWords; k++) ASSERT_EQ(rd16(PlaneBBuf + 2 * k), 0x4000 + k) << k;
  EXPECT_EQ(rd16(PlaneBBuf + 2 * Holocaust_PlaneBWords), 0x7777);
  EXPECT_EQ(rd16(PlaneB_ScrollY), 0);
  for (u32 k = 1; k <= 13; k++) EXPECT_EQ(rd16(Palette_Buf + 2 * k), 0);
  EXPECT_EQ(bkit::queued().size(), 3u);
  EXPECT_EQ(rd16(controller() + BattleObj_Step), 5);
}

// With enemy 0x85-0x87 in slot 6 the plane B steps only move the step on.
TEST_F(TrizasterHolocaust, SpecialEnemyLeavesPlaneBAlone) {
  for (u16 id : {0x84, 0x85, 0x87, 0x88}) {
    wr16(Battle_EnemySlots + Fighter_Id, id);
    wr16(PlaneBBuf, 0x4321);
    wr16(Holocaust_PlaneBSave, 0);
    wr16(PlaneB_ScrollY, 9);
    wr16(DMA_Queue_Count, 0);
    const bool special = id >= 0x85 && id <= 0x87;
    Obj(ckit::kController).w(BattleObj_Step, 2).w(BattleObj_Countdown, 1);
    run_at(controller(), F_03EF0E);
    EXPECT_EQ(rd16(PlaneBBuf), special ? 0x4321 : 0) << id;
    EXPECT_EQ(bkit::queued().size(), special ? 0u : 1u) << id;
    run_at(controller(), F_03F10E);
    EXPECT_EQ(rd16(PlaneB_ScrollY), special ? 9 : 0) << id;
    EXPECT_EQ(rd16(controller() + BattleObj_Step), 4) << id;
  }
}

// The kill takes only enemies whose result word and class word are both
// nonzero; the end hands the owner state 9 and resumes the palette objects.
TEST_F(TrizasterHolocaust, KillAndEnd) {
  struct Case {
    u16 result, cls;
    bool dies;
  } cases[] = {{1, 0x20, true}, {0, 0x20, false}, {1, 0, false}, {0x8000, 0x05, true}};
  for (u32 k = 0; k < 4; k++) {
    bkit::Fighter(6 + k).cls(cases[k].cls).routine(1).stats(Battle_EnemyStats + 0x40 * k);
    wr16(Battle_EnemyStats + 0x40 * k + Stats_HP, 50);
    wr16(Battle_EnemyResultWords + 2 * k, cases[k].result);
  }
  Obj(ckit::kController).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03F184);
  for (u32 k = 0; k < 4; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rd16(member(6 + k) + Fighter_Routine), cases[k].dies ? 7 : 1);
    EXPECT_EQ(rd16(Battle_EnemyStats + 0x40 * k + Stats_HP), cases[k].dies ? 0 : 50);
  }
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 50);

  wr8(Battle_LargeAnimRunning, 0xFF);
  Obj(ckit::kController).type(0x86F4).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03F1C2);
  EXPECT_EQ(rd16(controller()), 0);
  EXPECT_EQ(ckit::calls, (std::vector<std::string>{"resume"}));
  EXPECT_EQ(rd16(member(1) + Fighter_Step), 9);
  EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0);
}

}  // namespace
