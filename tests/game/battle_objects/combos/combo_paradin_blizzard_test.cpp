// ParadinBlw (its objects and the members it looks for, its colours, pose
// and end) and Blizzard (its first run, its tints and palette object, the
// maker's pairs of flakes and the flakes' circles over a fake sine table).
#include <gtest/gtest.h>

#include <deque>

#include "tests/game/battle_objects/combos/combo_kit.h"

namespace {

using ckit::listed;
using okit::Obj;

constexpr u16 kParadinBlw = 0x0604, kBlizzard = 0x0608;

// Draws of UpdateRNGSeed2: D0.w from the queue.
std::deque<u16> draws;
u32 draw() {
  setw(D0, draws.front());
  draws.pop_front();
  return RTS();
}

class ComboPair : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    ckit::Panels::install();
    skit::tables(cart, types);
    wkit::step_table(cart, ParadinBlw_StepTbl, {0x03DC22, 0x03DC3C, 0x03DC5E});
    wkit::step_table(cart, Blizzard_StepTbl, {0x03E0A0, 0x03E0E2, 0x03E10C});
    wkit::step_table(cart, BlizzardMaker_StepTbl, {0x03E170, 0x03E182});
    types.game(kParadinBlw, 0x03DB1C).game(kBlizzard, 0x03DFC6);
    types.install();
    // The sine table: T[a] = a.
    for (u32 a = 0; a < 128; a++) cart.b(SineTbl + a, {(u8)a});
    draws.clear();
    m68k_set_double(0x04239E, &draw);
    okit::clear_slots(0xAA);
    ckit::free_palette_objects();
    ckit::members(cart, {Cmd_Technique, Cmd_Skill});
    wr16(Field_MapNumber, 0);
    wr8(Battle_LargeAnimRunning, 0);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0444);
  }
  okit::Types types{cart};

  void controller_first_run(u16 type, m68k_func* fn, u16 x = ckit::kMemberX[0]) {
    ckit::controller(type, x);
    A4 = battle_obj_slot(2);
    kit::call_routine(fn);
  }
};

using Steps = std::vector<std::pair<int, u16>>;

// ---- ParadinBlw ---------------------------------------------------------------------------------
TEST_F(ComboPair, ParadinBlwDrawsIntoTheMemberWithId1AndPlacesItsObjects) {
  // The member with id 1 stands in slot 3, the one with id 3 in slot 2.
  bkit::Fighter(1).id(5);
  bkit::Fighter(2).id(3).w(Fighter_Vram, 0x6200);
  bkit::Fighter(3).id(1).w(Fighter_Vram, 0x7400);
  struct Case {
    u16 x, art_x;
  } const cases[] = {{0x0100, 0x0112}, {0xFFF0, 0x0002}, {0x7FF0, 0x0002}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    okit::clear_slots(0xAA);
    controller_first_run(kParadinBlw, F_03DB1C, c.x);
    u32 art = battle_obj_slot(32);
    EXPECT_EQ(rd16(art), ObjType_ParadinBlwArt);
    EXPECT_EQ(rd32(art + BattleObj_Script), 0x25F7C8u);
    EXPECT_EQ(rd16(art + BattleObj_Y), 0x0101);
    EXPECT_EQ(rd16(art + BattleObj_X), c.art_x);
    EXPECT_EQ(rd32(art + BattleObj_Owner), fighter_slot(3));
    EXPECT_EQ(rd16(art + BattleObj_Vram), 0x7400) << "the member's own tiles";
    EXPECT_EQ(rd8(art + BattleObj_TileHigh), 0x60);
    EXPECT_EQ(rd8(art + BattleObj_Flags), 0) << "shown";
  }
  struct Mark {
    u32 slot;
    u16 vram;
    u32 script;
    u16 y, start;
  } const marks[] = {{7, 0xA420, 0x25F23C, 0x00F8, 0x0049}, {8, 0x9B80, 0x25DB0A, 0x0108, 0xC532}};
  for (const Mark& m : marks) {
    SCOPED_TRACE(m.slot);
    u32 a = battle_obj_slot(m.slot);
    EXPECT_EQ(rd16(a), ObjType_AbilityAnim);
    EXPECT_EQ(rd16(a + BattleObj_X), 0x00E0);
    EXPECT_EQ(rd16(a + BattleObj_Vram), m.vram);
    EXPECT_EQ(rd32(a + BattleObj_Script), m.script);
    EXPECT_EQ(rd16(a + BattleObj_Y), m.y);
    EXPECT_EQ(rd16(a + BattleObj_Countdown), m.start);
  }
  u32 other = battle_obj_slot(9);
  EXPECT_EQ(rd16(other), ObjType_AstralChild);
  EXPECT_EQ(rd8(other + BattleObj_Flags), 1u << BattleObjFlag_Hidden);
  EXPECT_EQ(rd32(other + BattleObj_Owner), fighter_slot(2)) << "the member with id 3";
  EXPECT_EQ(rd16(other + BattleObj_Countdown), 30);
  struct Sound {
    u32 slot;
    u8 id, delay;
    u16 frames;
  } const sounds[] = {{40, 0xF5, 88, 13}, {41, 0xF5, 48, 15}};
  for (const Sound& s : sounds) {
    u32 a = battle_obj_slot(s.slot);
    EXPECT_EQ(rd16(a), ObjType_SoundExtended);
    EXPECT_EQ(rd8(a + BattleObj_SoundId), s.id);
    EXPECT_EQ(rd8(a + 0x1D), s.delay);
    EXPECT_EQ(rd16(a + BattleObj_Duration), s.frames);
  }
  EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0) << "ParadinBlw keeps no palette";
}

// The searches look at the 12 fighter slots only; a battle without the
// member stops through the fatal path.
TEST_F(ComboPair, ParadinBlwWithoutItsMemberStopsThroughTheFatalPath) {
  struct Case {
    u16 missing;
  } const cases[] = {{1}, {3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    for (u32 s = 1; s <= 12; s++) bkit::Fighter(s).id(9);
    bkit::Fighter(4).id(c.missing == 1 ? 3 : 1);  // the other one is there
    wr16(fighter_slot(13) + Fighter_Id, c.missing);  // past the table
    okit::clear_slots(0);
    std::string report = okit::fatal_report([&] { controller_first_run(kParadinBlw, F_03DB1C); });
    EXPECT_NE(report.find("combination member"), std::string::npos) << report;
  }
}

TEST_F(ComboPair, ParadinBlwSetsTwoColoursPosesAndEnds) {
  bkit::Fighter(2).id(3);
  wr16(Palette_AbilityColours + 4, 0x0123);
  wr16(Palette_AbilityColours + 6, 0x0456);
  wr8(Battle_LargeAnimRunning, 0x77);
  controller_first_run(kParadinBlw, F_03DB1C);
  int coloured = 0;
  Steps steps;
  {
    u16 step = rd16(listed(0) + Fighter_Step);
    for (int n = 2; n <= 200 && Obj(2).type() != 0; n++) {
      A4 = battle_obj_slot(2);
      kit::call_routine(F_03DB1C);
      if (coloured == 0 && rd16(Palette_AbilityColours) == 0x0EC4) coloured = n;
      if (rd16(listed(0) + Fighter_Step) != step) {
        step = rd16(listed(0) + Fighter_Step);
        steps.push_back({n, step});
        if (step == 4) {
          EXPECT_EQ(rd16(listed(0) + Fighter_Timer), 16);
        }
      }
    }
  }
  EXPECT_EQ(coloured, 74) << "countdown 73 below 0";
  EXPECT_EQ(rd16(Palette_AbilityColours + 2), 0x0E80);
  EXPECT_EQ(rd16(Palette_AbilityColours + 4), 0x0123) << "two words only";
  EXPECT_EQ(rd16(Palette_AbilityColours + 6), 0x0456);
  EXPECT_EQ(steps, (Steps{{92, 4}, {113, 6}}));
  EXPECT_EQ(Obj(2).type(), 0);
  EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0);
}

TEST_F(ComboPair, ParadinBlwChildFreesItselfAtTheEndOfItsScript) {
  skit::art_script(cart, 0x25F7C8, {1, 2});
  Obj(32).type(ObjType_ParadinBlwArt).flags(0).script(0x25F7C8).frame(0).b(BattleObj_FrameTimer, 0).owner(listed(0));
  A4 = battle_obj_slot(32);
  int freed = 0;
  for (int n = 1; n <= 10 && freed == 0; n++) {
    kit::call_routine(F_03DC76);
    if (Obj(32).type() == 0) freed = n;
  }
  EXPECT_EQ(freed, 4) << "frames of 1 and 2 runs, then the end of the pass";
}

// ---- Blizzard ----------------------------------------------------------------------------------
TEST_F(ComboPair, BlizzardFirstRunMarksPlacesTheBlazeAndTheMaker) {
  wr16(Palette_Buf + 0x7E, 0x0ABC);
  controller_first_run(kBlizzard, F_03DFC6);
  // The second member used a skill: its 0xCD light, then the cast
  // pictures; the maker after them.
  EXPECT_EQ(rd32(battle_obj_slot(7) + BattleObj_Script), 0x25D916u);
  EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_X), ckit::kMemberX[1]);
  EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_Vram), 0xACC0);
  EXPECT_EQ(rd32(battle_obj_slot(8) + BattleObj_Script), 0x25B62Eu);
  EXPECT_EQ(rd32(battle_obj_slot(9) + BattleObj_Script), 0x25B62Eu);
  u32 maker = battle_obj_slot(10);
  EXPECT_EQ(rd16(maker), ObjType_BlizzardMaker);
  EXPECT_EQ(rd8(maker + BattleObj_Flags), 1u << BattleObjFlag_Hidden);
  EXPECT_EQ(rd16(maker + BattleObj_Countdown), 60);
  u32 blaze = battle_obj_slot(62);
  EXPECT_EQ(rd16(blaze), ObjType_FireStormBlink);
  EXPECT_EQ(rd16(blaze + BattleObj_Vram), 0x9F40);
  EXPECT_EQ(rd32(blaze + BattleObj_Script), 0x25C762u);
  EXPECT_EQ(rd16(blaze + BattleObj_Countdown), 42);
  EXPECT_EQ(rd16(blaze + BattleObj_X), 0x120);
  EXPECT_EQ(rd16(blaze + BattleObj_Y), 0xD8);
  EXPECT_EQ(rd8(blaze + BattleObj_Flags), 1u << BattleObjFlag_Hidden);
  EXPECT_EQ(rd8(blaze + BattleObj_TileHigh), 0x40);
  EXPECT_EQ(rd16(battle_obj_slot(40)), ObjType_SoundExtended);
  EXPECT_EQ(rd8(battle_obj_slot(40) + BattleObj_SoundId), 0xC6);
  EXPECT_EQ(rd16(Palette_Target + 0x7E), 0x0ABC);
  EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0xFF);
}

// The blaze is sought from slot 62: with both of the last slots taken the
// search ends on the last one.
TEST_F(ComboPair, BlizzardBlazeSearchStartsAtSlot62) {
  struct Case {
    bool s62, s63;
    u32 at;
  } const cases[] = {{false, false, 62}, {true, false, 63}, {true, true, 63}};
  for (const Case& c : cases) {
    okit::clear_slots(0);
    if (c.s62) Obj(62).type(0x0100);
    if (c.s63) Obj(63).type(0x0100);
    controller_first_run(kBlizzard, F_03DFC6);
    EXPECT_EQ(rd16(battle_obj_slot(c.at)), ObjType_FireStormBlink) << c.at;
    if (c.s62) {
      EXPECT_EQ(Obj(62).type(), 0x0100);
    }
  }
}

TEST_F(ComboPair, BlizzardTintsRunsItsPaletteObjectAndUntints) {
  controller_first_run(kBlizzard, F_03DFC6);
  struct Step {
    int run;
    u16 line0, line1;
  } const expect[] = {{31, 0x0422, 0x0644}, {36, 0x0422, 0x0644}, {41, 0x0444, 0x0444}};
  int n = 1;
  for (const Step& e : expect) {
    SCOPED_TRACE(e.run);
    while (n < e.run) {
      wr16(Palette_AbilityColours, 0);
      A4 = battle_obj_slot(2);
      kit::call_routine(F_03DFC6);
      n++;
      if (n < e.run) {
        EXPECT_EQ(rd16(Palette_AbilityColours), 0) << n;
      }
    }
    EXPECT_EQ(rd16(Palette_Buf + 2), e.line0);
    EXPECT_EQ(rd16(Palette_Buf + 0x22), e.line1);
    if (e.run != 36) {
      const u16 ice[] = {0x0EC6, 0x0EA4, 0x0E82, 0x0E60};
      for (u32 k = 0; k < 4; k++) EXPECT_EQ(rd16(Palette_AbilityColours + 2 * k), ice[k]);
    }
  }
  EXPECT_EQ(rd16(palette_obj_slot(0)), 0x0026);
  EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Line), 0x0040);
  EXPECT_EQ(rd32(listed(0) + Fighter_CastPaletteObj), palette_obj_slot(0));
}

// The maker: its pair on each even count from 62 down to 2 (the second
// flake a frame behind), its angle sum on by both draws and 91, free at 0.
TEST_F(ComboPair, MakerScattersThirtyOnePairsAndFreesItself) {
  Obj(7).type(0x8000 | ObjType_BlizzardMaker).w(BattleObj_Step, 0).w(BattleObj_Countdown, 0).b(Flake_Angle, 0x10);
  A4 = battle_obj_slot(7);
  kit::call_routine(F_03E14E);  // the wait step: the scatter from the next run
  EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_Countdown), 64);
  std::vector<int> pair_runs;
  int flakes = 0, freed = 0;
  for (int n = 1; n <= 70 && freed == 0; n++) {
    for (int k = 0; k < 2; k++) draws.push_back(k == 0 ? 0x1234 : 0xFFC1);
    u8 sum = rd8(battle_obj_slot(7) + Flake_Angle);
    A4 = battle_obj_slot(7);
    kit::call_routine(F_03E14E);
    std::vector<u32> made;
    for (u32 s = 2; s < 64; s++)
      if (Obj(s).type() == ObjType_BlizzardFlake) made.push_back(s);
    if (!made.empty()) {
      pair_runs.push_back(n);
      EXPECT_EQ(made.size(), 2u);
      EXPECT_EQ(rd16(battle_obj_slot(made[0]) + BattleObj_Countdown), 0);
      EXPECT_EQ(rd16(battle_obj_slot(made[1]) + BattleObj_Countdown), 2);
      EXPECT_EQ(rd8(battle_obj_slot(made[0]) + Flake_Angle), (u8)(sum + 0x74));
      EXPECT_EQ(rd8(battle_obj_slot(made[1]) + Flake_Angle), (u8)(sum + 0x74 + 0x41));
      EXPECT_EQ(rd8(battle_obj_slot(7) + Flake_Angle), (u8)(sum + 0x74 + 0x41 + 91));
      flakes += (int)made.size();
      for (u32 s : made) Obj(s).type(0);
    } else {
      draws.clear();
    }
    if (Obj(7).type() == 0) freed = n;
  }
  EXPECT_EQ(flakes, 62);
  ASSERT_EQ(pair_runs.size(), 31u);
  EXPECT_EQ(pair_runs.front(), 2);
  EXPECT_EQ(pair_runs.back(), 62);
  EXPECT_EQ(freed, 64);
}

// A flake's circle: its centre is the point from which its angle reaches
// the start point (0x120, 0xD8); path byte 0 puts it there, other bytes
// turn it on round the centre, 0x80 or more ends it. Sine T[a] = a.
TEST_F(ComboPair, FlakesCircleThroughTheStartPoint) {
  struct Case {
    u16 draw;
    u8 sum;
    u16 cx, cy;                  // the centre
    u8 path2;                    // the second path byte
    u16 x2, y2;                  // where it puts the flake
  } const cases[] = {
      // Angle 0: cosine 0x4000 (x 32: 8, x 5: 40), sine 0.
      {0x0040, 0xC0, 0x00F8, 0x00D8, 64, 0x00A8, 0x00EC},
      // Angle 0x40: cosine -0x7F00 (-16, -80), sine 0x4000 (4, 20); at
      // 0x80 cosine -0x3F00 (-8, -40), sine -0x7F00 (-8, -40).
      {0x0000, 0x00, 0x0170, 0x00C4, 64, 0x0148, 0x009C},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cx);
    okit::clear_slots(0);
    Obj(7).type(0x8000 | ObjType_BlizzardMaker).b(Flake_Angle, c.sum);
    draws.push_back(c.draw);
    A4 = battle_obj_slot(7);
    kit::call_routine(F_03E1AC);
    u32 f = battle_obj_slot(2);
    ASSERT_EQ(A1 & 0xFFFFFF, f);
    EXPECT_EQ(rd16(f), ObjType_BlizzardFlake);
    EXPECT_EQ(rd16(f + Flake_CentreX), c.cx);
    EXPECT_EQ(rd16(f + Flake_CentreY), c.cy);
    EXPECT_EQ(rd16(f + BattleObj_X), 0x120);
    EXPECT_EQ(rd16(f + BattleObj_Y), 0xD8);
    EXPECT_EQ(rd16(f + Flake_PathStep), 0);
    EXPECT_EQ(rd8(f + BattleObj_Flags), 1u << BattleObjFlag_Hidden);
    // The path: byte 1 = 0, byte 2 = path2, byte 3 ends it.
    cart.b(Blizzard_PathTbl + 1, {0, c.path2, 0x80});
    skit::anim_script(cart, 0x25EC78, {4});
    Obj(2).w(BattleObj_Countdown, 2);
    A4 = f;
    kit::call_routine(F_03E24A);
    EXPECT_EQ(rd16(f + Flake_PathStep), 0) << "still waiting";
    kit::call_routine(F_03E24A);
    EXPECT_EQ(rd16(f + BattleObj_X), 0x120) << "path byte 0: the start point";
    EXPECT_EQ(rd16(f + BattleObj_Y), 0xD8);
    EXPECT_EQ(rd8(f + BattleObj_Flags) >> BattleObjFlag_Hidden & 1, 0) << "shown once moving";
    kit::call_routine(F_03E24A);
    EXPECT_EQ(rd16(f + BattleObj_X), c.x2);
    EXPECT_EQ(rd16(f + BattleObj_Y), c.y2);
    kit::call_routine(F_03E24A);
    EXPECT_EQ(Obj(2).type(), 0) << "path byte 0x80 ends it";
  }
}

}  // namespace
