// SilentWave and ShootinStr: SilentWave's objects and its palette object
// (none when the table is full), its striking child's window; ShootinStr's
// member marks, its hand-overs, the art load with the tint in one run, and
// the falling star that bursts on the enemy row.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/combos/combo_kit.h"

namespace {

using ckit::controller;
using ckit::member;
using ckit::Obj;

class SilentShootin : public ckit::ComboTest {
 protected:
  void SetUp() override {
    ComboTest::SetUp();
    wkit::step_table(cart, SilentWave_StepTbl, {0x03E886});
    wkit::step_table(cart, ShootinStr_StepTbl, {0x03EB30});
    m68k_set_double(0x03A43A, +[]() -> u32 {
      ckit::note("star burst");
      return RTS();
    });
    skit::anim_script(cart, 0x25CD36, {2, 2});
    skit::anim_script(cart, 0x25ECC6, {2, 2});
  }
};

TEST_F(SilentShootin, SilentWaveMakesAllItsObjectsOnItsFirstRun) {
  Obj(ckit::kController).type(0x0678).x(0xFFF0);  // X + 18 carries into bit 15
  run_at(controller(), F_03E706);
  // The palette object, kept in the owner.
  EXPECT_EQ(rd16(palette_obj_slot(0)), 21);
  EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Line), 64);
  EXPECT_EQ(rd32(member(1) + Fighter_CastPaletteObj) & 0xFFFFFF, palette_obj_slot(0));
  // The body pose in character 1's tiles at the controller's X + 18, bit 15
  // cleared.
  const u32 body = battle_obj_slot(32);
  EXPECT_EQ(rd16(body), 0x067C);
  EXPECT_EQ(rd16(body + BattleObj_X), 0x0002);
  EXPECT_EQ(rd32(body + BattleObj_Owner), member(1));
  EXPECT_EQ(rd16(body + BattleObj_Vram), 0x5000);
  EXPECT_EQ(rd16(body + BattleObj_Countdown), 45);
  // The cast picture, then six pairs at the owner.
  const u32 cast = battle_obj_slot(7);
  EXPECT_EQ(rd16(cast), 0x0504);
  EXPECT_NE(rd8(cast + BattleObj_Flags) & 0x10, 0);
  for (u32 k = 0; k < 6; k++) {
    SCOPED_TRACE(k);
    const u32 right = battle_obj_slot(8 + 2 * k), left = right + BattleObj_Size;
    EXPECT_EQ(rd16(right + BattleObj_Countdown), 38 + 15 * k);
    EXPECT_EQ(rd16(left + BattleObj_Countdown), 0xC100 + 38 + 15 * k);
    EXPECT_EQ(rd16(right + BattleObj_X), ckit::kMember1X + 16);
    EXPECT_EQ(rd16(left + BattleObj_X), ckit::kMember1X - 16);
    EXPECT_EQ(rd16(right + BattleObj_Y), 0x118);
    EXPECT_EQ(rd16(left + BattleObj_Y), 0x118);
  }
  // Twelve strikes along the row, then the hidden panel object owned by
  // character 7.
  for (u32 i = 0; i < 12; i++) {
    SCOPED_TRACE(i);
    const u32 a = battle_obj_slot(20 + i);
    EXPECT_EQ(rd16(a), 0x0684);
    EXPECT_EQ(rd16(a + BattleObj_Countdown), 53 + 4 * i);
    EXPECT_EQ(rd16(a + BattleObj_X), 160 + 24 * i);
    EXPECT_EQ(rd16(a + BattleObj_Y), 0xD8);
  }
  const u32 effect = battle_obj_slot(33);
  EXPECT_EQ(rd16(effect), 0x0680);
  EXPECT_EQ(rd32(effect + BattleObj_Owner), member(3));
  EXPECT_NE(rd8(effect + BattleObj_Flags) & 2, 0);
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 134);
}

// With all 32 palette objects in use nothing is written to the spare record,
// the owner keeps 0 and the step that ends the palette object ends nothing.
TEST_F(SilentShootin, SilentWaveWithTheFullPaletteTable) {
  for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0x0030);
  wr16(Battle_PaletteObjSpare, 0x4444);
  Obj(ckit::kController).type(0x0678);
  run_at(controller(), F_03E706);
  EXPECT_EQ(rd16(Battle_PaletteObjSpare), 0x4444);
  EXPECT_EQ(rd32(member(1) + Fighter_CastPaletteObj), 0u);
  Obj(ckit::kController).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03E886);
  EXPECT_EQ(rd16(Battle_PaletteObjSpare), 0x4444);
  EXPECT_EQ(rd8(Battle_CastDone), 0xFF);
}

TEST_F(SilentShootin, SilentWaveStepEndsItsPaletteObject) {
  wr16(palette_obj_slot(3), 21);
  wr32(member(1) + Fighter_CastPaletteObj, palette_obj_slot(3));
  wr8(Battle_CastDone, 0);
  Obj(ckit::kController).type(0x8678).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03E886);
  EXPECT_EQ(rd16(palette_obj_slot(3)), 0);
  EXPECT_EQ(rd8(Battle_CastDone), 0xFF);
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 8);
  EXPECT_EQ(rd16(controller()), 0x8678) << "the controller stays";
}

TEST_F(SilentShootin, SilentWaveWithoutCharacter7Stops) {
  bkit::Fighter(3).id(2);
  Obj(ckit::kController).type(0x0678);
  EXPECT_NE(fatal_report(controller(), F_03E706).find("combination member"), std::string::npos);
}

// The striking child hits from X - 40 to X + 40 and starts its script in
// the same run; a falling star's burst hits from X - 64 to X + 64.
TEST_F(SilentShootin, StrikeWindows) {
  struct Case {
    u32 (*fn)();
    u16 reach, time;
  } cases[] = {{F_03E936, 40, 12}, {F_03EB84, 64, 18}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reach);
    const u16 x = 0x0150;
    const int dx[] = {-(c.reach + 1), -c.reach, c.reach, c.reach + 1};
    for (u32 k = 0; k < 4; k++) ckit::enemy(6 + k, (u16)(x + dx[k]));
    Obj(16).type(0x8688).flags(0).x(x).y(0x00C8).script(0x25ECC6).frame(0).timer(0).w(BattleObj_Step, 0).w(BattleObj_Countdown, 0);
    run_at(battle_obj_slot(16), c.fn);
    for (u32 k = 0; k < 4; k++) {
      const bool hit = k == 1 || k == 2;
      EXPECT_EQ(rd16(member(6 + k) + Fighter_Routine), hit ? 5 : 1) << dx[k];
      EXPECT_EQ(rd16(member(6 + k) + Fighter_Timer), hit ? c.time : 0) << dx[k];
    }
    EXPECT_EQ(rd16(battle_obj_slot(16) + BattleObj_AnimFrame), 1) << "animated in the same run";
  }
}

// A falling star from Y 104 bursts on its fifth move: an ability animation
// object at Y 0xD8 with sound 0xC0.
TEST_F(SilentShootin, FallingStarBurstsOnTheEnemyRow) {
  Obj(16).type(0x868C).flags(0x06).x(0x0100).y(104).w(BattleObj_Countdown, 0).frame(0).timer(0);
  std::vector<u16> ys;
  for (int run = 1; run <= 5; run++) {
    wr8(Sound_Queue, 0);
    run_at(battle_obj_slot(16), F_03EB84);
    ys.push_back(rd16(battle_obj_slot(16) + BattleObj_Y));
    if (run < 5) {
      EXPECT_EQ(rd8(Sound_Queue), 0);
    }
  }
  EXPECT_EQ(ys, (std::vector<u16>{128, 152, 176, 200, 0xD8}));
  const u32 a = battle_obj_slot(16);
  EXPECT_EQ(rd16(a), ObjType_AbilityAnim);
  EXPECT_EQ(rd8(Sound_Queue), 0xC0);
  EXPECT_EQ(rd16(a + BattleObj_Countdown), 0);
  EXPECT_EQ(rd16(a + BattleObj_Vram), 0x9B80);
  EXPECT_EQ(rd32(a + BattleObj_Script), 0x25CD36u);
  EXPECT_EQ(rd8(a + BattleObj_Flags) & 0x04, 0);
}

// ShootinStr's marks by the members' commands and characters.
TEST_F(SilentShootin, ShootinStrMarksByCommandAndCharacter) {
  struct Case {
    u8 command1, command2;
    u16 character1, character2;
    std::vector<std::string> marks;
  } cases[] = {
      {3, 3, 1, 4, {"skill mark 1", "cast mark 1", "skill mark 2", "cast mark 2"}},
      {2, 2, 1, 4, {"cast mark 1", "cast mark 2"}},
      {3, 2, 8, 4, {"cast mark 2"}},
      {2, 3, 8, 8, {"cast mark 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marks.size());
    ckit::calls.clear();
    okit::clear_slots(0xAA);
    members(2, c.command1, c.command2);
    bkit::Fighter(1).id(c.character1);
    bkit::Fighter(2).id(c.character2);
    Obj(ckit::kController).type(0x0688).flags(0).owner(member(1)).w(BattleObj_Countdown, 0);
    run_at(controller(), F_03E984);
    std::vector<std::string> want = c.marks;
    want.push_back("star burst");
    EXPECT_EQ(ckit::calls, want);
    for (u32 a : objects_of(ObjType_AbilityAnim)) {
      const bool skill = rd32(a + BattleObj_Script) == 0x25D916;
      EXPECT_EQ(rd8(a + AbilityAnim_Delay), skill ? 0x40 : 78);
      if (skill) {
        EXPECT_EQ(rd16(a + BattleObj_Vram), 0x9F40);
      }
    }
  }
}

// The member hand-over takes member 2 whenever member 1 has character 8.
TEST_F(SilentShootin, ShootinStrMemberHandOver) {
  struct Case {
    u16 character1;
    u32 fighter, record;
  } cases[] = {{1, ckit::member(1), ckit::kArtRecord1}, {8, ckit::member(2), ckit::kArtRecord2}};
  for (const auto& c : cases) {
    skit::Cast::calls.clear();
    members(2, 2, 2);
    bkit::Fighter(1).id(c.character1);
    Obj(ckit::kController).w(BattleObj_Step, 0).w(BattleObj_Countdown, 0);
    run_at(controller(), F_03EA7A);
    ASSERT_EQ(skit::Cast::calls.size(), 2u);
    EXPECT_EQ(skit::Cast::calls[0].a4 & 0xFFFFFF, c.fighter);
    EXPECT_EQ(skit::Cast::calls[0].a2, c.record + 0x1000);
    EXPECT_EQ(skit::Cast::calls[1].addr, 0x004BA4u);
    EXPECT_EQ(skit::Cast::calls[1].a4 & 0xFFFFFF, member(1)) << "the owner's name window";
    EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 24);
    EXPECT_EQ(A4, controller());
  }
  // The owner's hand-over draws its second pose map.
  skit::Cast::calls.clear();
  Obj(ckit::kController).w(BattleObj_Countdown, 1);
  run_at(controller(), F_03EA40);
  ASSERT_EQ(skit::Cast::calls.size(), 2u);
  EXPECT_EQ(skit::Cast::calls[0].a2, ckit::kArtRecord1 + 0x2000);
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 48);
}

// The art load runs the tint in the same run, advancing the step once.
TEST_F(SilentShootin, ShootinStrArtLoadAndTintInOneRun) {
  m68k_set_double(0x00B7A0, +[]() -> u32 {
    ckit::note(("art " + std::to_string(D0 & 0xFFFF) + " " + std::to_string(D1 & 0xFFFF)).c_str());
    return RTS();
  });
  Obj(ckit::kController).w(BattleObj_Step, 3).w(BattleObj_Countdown, 1);
  run_at(controller(), F_03EAD8);
  EXPECT_TRUE(ckit::calls.empty());
  run_at(controller(), F_03EAD8);
  EXPECT_EQ(ckit::calls, (std::vector<std::string>{"art 47 39808", "blue down 0", "green down 0", "red up 1", "red up 2"}));
  EXPECT_EQ(rd16(controller() + BattleObj_Step), 4);
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 4);
  const u16 colours[] = {0x06CE, 0x008E, 0x004C, 0x0008};
  for (u32 k = 0; k < 4; k++) EXPECT_EQ(rd16(Palette_AbilityColours + 2 * k), colours[k]);
}

}  // namespace
