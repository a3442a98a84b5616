// FireStorm: the members' marks by command, its four children and repeated
// sound, the kept palette, the tint and untint with the fire colours, the
// palette object, the owner's pose and the hand-back, the panels put back,
// and its rising and blinking children.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/combos/combo_kit.h"

namespace {

using ckit::listed;
using okit::Obj;

constexpr u16 kFireStorm = 0x0600;
constexpr u32 kBlinkEnd = 0x03DFC0;  // in reach of the step table's word offsets

u32 free_self() {
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

class FireStorm : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    ckit::Panels::install();
    skit::tables(cart, types);
    wkit::step_table(cart, FireStorm_StepTbl,
                     {0x03DE02, 0x03DE02, 0x03DE42, 0x03DE6C, 0x03DE8E, 0x03DE8E, 0x03DDA6, 0x03DED0});
    wkit::step_table(cart, FireStormRise_StepTbl, {0x03DF12, 0x03DF1E, 0x03DF32});
    wkit::step_table(cart, FireStormBlink_StepTbl, {0x03DF80, 0x03DF8C, 0x03DFA6, kBlinkEnd});
    types.game(kFireStorm, 0x03DC88).game(ObjType_FireStormRise, 0x03DEEE).game(ObjType_FireStormBlink, 0x03DF5A);
    types.routine(kBlinkEnd, &free_self, "blink end");
    types.install();
    for (u32 s : {0x25D916u, 0x25B62Eu}) skit::anim_script(cart, s, {3});
    skit::anim_script(cart, 0x25C240, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    skit::anim_script(cart, 0x25C762, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    okit::clear_slots(0xAA);
    ckit::free_palette_objects();
    ckit::members(cart, {Cmd_Skill, Cmd_Skill});
    wr32(listed(0) + Fighter_CastPaletteObj, 0x12345678);
    wr16(Field_MapNumber, 0);
    wr8(Battle_LargeAnimRunning, 0);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0444);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Target + 2 * i, 0);
  }
  okit::Types types{cart};

  // The controller's first run alone.
  void first_run() {
    ckit::controller(kFireStorm);
    A4 = battle_obj_slot(2);
    kit::call_routine(F_03DC88);
  }
  // The marks of type 0x04C8 with script `script`: their X and tiles.
  static std::vector<std::pair<u16, u16>> marks(u32 script) {
    std::vector<std::pair<u16, u16>> out;
    for (u32 n = 7; n < 16; n++) {
      u32 a = battle_obj_slot(n);
      if ((rd16(a) & 0x7FFF) == ObjType_AbilityAnim && rd32(a + BattleObj_Script) == script)
        out.push_back({rd16(a + BattleObj_X), rd16(a + BattleObj_Vram)});
    }
    return out;
  }
};

using Marks = std::vector<std::pair<u16, u16>>;

TEST_F(FireStorm, MarksTheMembersByTheirCommands) {
  struct Case {
    u8 first, second;
    Marks lights;
  } const cases[] = {
      {Cmd_Skill, Cmd_Skill, {{0x00E0, 0xAF80}, {0x0110, 0xAF80}}},
      {Cmd_Technique, Cmd_Skill, {{0x0110, 0xAF80}}},
      {Cmd_Skill, Cmd_Technique, {{0x00E0, 0xAF80}}},
      {Cmd_Technique, Cmd_Technique, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << +c.first << "/" << +c.second);
    okit::clear_slots(0xAA);
    ckit::members(cart, {c.first, c.second});
    first_run();
    EXPECT_EQ(marks(0x25D916), c.lights);
    EXPECT_EQ(marks(0x25B62E), (Marks{{0x00F0, 0x9B80}, {0x0120, 0x9B80}})) << "cast pictures at both";
  }
}

TEST_F(FireStorm, FirstRunMakesItsChildrenSoundAndKeepsThePalette) {
  wr16(Palette_Buf + 0x7E, 0x0ABC);
  first_run();
  struct Child {
    u16 type, vram;
    u32 script;
    u16 wait, y, x;
  } const children[] = {
      {ObjType_FireStormRise, 0x9F40, 0x25C240, 56, 0xE0, 0x190},
      {ObjType_FireStormRise, 0x9F40, 0x25C240, 90, 0xD8, 0xD0},
      {ObjType_FireStormRise, 0x9F40, 0x25C240, 120, 0xD0, 0x168},
      {ObjType_FireStormBlink, 0xA580, 0x25C762, 42, 0xD8, 0x120},
  };
  u32 n = 16;
  for (const Child& c : children) {
    SCOPED_TRACE(n);
    u32 a = battle_obj_slot(n++);
    EXPECT_EQ(rd16(a), c.type);
    EXPECT_EQ(rd16(a + BattleObj_Vram), c.vram);
    EXPECT_EQ(rd32(a + BattleObj_Script), c.script);
    EXPECT_EQ(rd16(a + BattleObj_Countdown), c.wait);
    EXPECT_EQ(rd16(a + BattleObj_Y), c.y);
    EXPECT_EQ(rd16(a + BattleObj_X), c.x);
    EXPECT_EQ(rd8(a + BattleObj_Flags), 1u << BattleObjFlag_Hidden);
    EXPECT_EQ(rd8(a + BattleObj_TileHigh), 0x40);
  }
  u32 s = battle_obj_slot(40);
  EXPECT_EQ(rd16(s), ObjType_SoundExtended);
  EXPECT_EQ(rd8(s + BattleObj_SoundId), 0xC6);
  EXPECT_EQ(rd8(s + 0x1D), 42);
  EXPECT_EQ(rd16(s + BattleObj_Duration), 100);
  EXPECT_EQ(rd16(Palette_Target + 0x7E), 0x0ABC) << "all 64 colours kept";
  EXPECT_EQ(rd16(Palette_Target), 0x0444);
  EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0xFF);
  EXPECT_EQ(rd16(battle_obj_slot(2) + BattleObj_Countdown), 29) << "30, counted in the same run";
}

// The whole show through the object runner: tints on runs 31 and 36, the
// palette object on 41, the pose on 46, untints on 187 and 192, the panels
// on 197 and the end on 200.
TEST_F(FireStorm, TintsPosesUntintsAndHandsBack) {
  ckit::controller(kFireStorm);
  struct Seen {
    int pose = 0, end = 0, palette = 0, panels = 0;
    u16 line0_after_tints = 0, line1_after_tints = 0, colour13_after_tints = 0;
    u16 line0_after_untints = 0, line1_after_untints = 0;
  } s;
  u32 pal = 0;
  skit::run(260, [&](int n) {
    if (s.palette == 0 && rd16(palette_obj_slot(0)) != 0) {
      s.palette = n;
      pal = rd32(listed(0) + Fighter_CastPaletteObj);
      EXPECT_EQ(rd16(palette_obj_slot(0)), 0x0025);
      EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Line), 0x0040);
    }
    if (s.pose == 0 && rd16(listed(0) + Fighter_Step) == 4) {
      s.pose = n;
      EXPECT_EQ(rd16(listed(0) + Fighter_Timer), 130);
    }
    if (n == 36) {
      s.line0_after_tints = rd16(Palette_Buf + 2);
      s.line1_after_tints = rd16(Palette_Buf + 0x22);
      s.colour13_after_tints = rd16(Palette_Buf + 0x5A);
      EXPECT_EQ(rd16(Palette_Buf + 0x54), 0x06CE);
      EXPECT_EQ(rd16(Palette_Buf + 0x56), 0x028E);
      EXPECT_EQ(rd16(Palette_Buf + 0x58), 0x002C);
    }
    if (n == 192) {
      s.line0_after_untints = rd16(Palette_Buf + 2);
      s.line1_after_untints = rd16(Palette_Buf + 0x22);
      EXPECT_EQ(rd16(Palette_Buf + 0x5A), 0x000A) << "the untint writes all four";
    }
    if (s.panels == 0 && !ckit::Panels::calls.empty()) s.panels = n;
    if (Obj(2).type() == 0) s.end = n;
    return s.end == 0;
  });
  EXPECT_EQ(s.line0_after_tints, 0x0004) << "blue and green of line 0 two levels down";
  EXPECT_EQ(s.line1_after_tints, 0x0448) << "red of lines 1-2 two levels up";
  EXPECT_EQ(s.colour13_after_tints, 0x0448) << "the tint leaves colour 13 to the steps";
  EXPECT_EQ(s.line0_after_untints, 0x0444) << "back to the kept colours";
  EXPECT_EQ(s.line1_after_untints, 0x0444);
  EXPECT_EQ(s.palette, 41);
  EXPECT_EQ(pal, palette_obj_slot(0));
  EXPECT_EQ(s.pose, 46);
  EXPECT_EQ(s.panels, 197);
  std::vector<ckit::PanelCall> want = ckit::panel_calls(0);
  for (const auto& c : ckit::panel_calls(1)) want.push_back(c);
  want.push_back({0x004BA4, listed(0), ckit::member_map(1), ckit::member_vram(1)});
  EXPECT_EQ(ckit::Panels::calls, want) << "owner, second member, then the owner's name window";
  EXPECT_EQ(s.end, 200);
  EXPECT_EQ(rd16(listed(0) + Fighter_Step), 6);
  EXPECT_EQ(rd16(palette_obj_slot(0)), 0) << "the palette object freed";
  EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0);
}

TEST_F(FireStorm, TintChangesOnlyTheFireColoursOnTheQuietMaps) {
  struct Case {
    u16 map;
    u16 line0;
  } const cases[] = {{0x0000, 0x0224}, {0x0104, 0x0444}, {0x0109, 0x0224}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0444);
    wr16(Field_MapNumber, c.map);
    wr8(Battle_LargeAnimRunning, 0xFF);
    Obj(2).type(0x8000 | kFireStorm).w(BattleObj_Step, 0).w(BattleObj_Countdown, 0);
    A4 = battle_obj_slot(2);
    kit::call_routine(F_03DC88);
    EXPECT_EQ(rd16(Palette_Buf + 2), c.line0);
    EXPECT_EQ(rd16(Palette_Buf + 0x54), 0x06CE);
    EXPECT_EQ(rd16(Obj(2).addr() + BattleObj_Step), 1);
    EXPECT_EQ(rd16(Obj(2).addr() + BattleObj_Countdown), 4);
  }
}

TEST_F(FireStorm, NoFreePaletteObjectLeavesNothingToFree) {
  for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 9);
  wr16(Battle_PaletteObjSpare, 0x1357);
  Obj(2).type(0x8000 | kFireStorm).owner(listed(0)).w(BattleObj_Step, 2).w(BattleObj_Countdown, 0);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_03DC88);
  EXPECT_EQ(rd32(listed(0) + Fighter_CastPaletteObj), 0u);
  EXPECT_EQ(rd16(Battle_PaletteObjSpare), 0x1357) << "nothing written past the table";
}

// The rising flame starts animating on its 58th run with countdown 56 and,
// rising from Y 0xE0, 0xD8 or 0xD0, frees itself on its 14th, 13th or 12th
// rise step, shown on every other one.
TEST_F(FireStorm, RisingFlameWaitsAnimatesAndRises) {
  Obj(20).type(ObjType_FireStormRise).w(BattleObj_Countdown, 56).script(0x25C240).frame(0).b(BattleObj_FrameTimer, 0);
  A4 = battle_obj_slot(20);
  int first_frame = 0;
  for (int n = 1; n <= 70 && first_frame == 0; n++) {
    kit::call_routine(F_03DEEE);
    if (rd16(battle_obj_slot(20) + BattleObj_AnimFrame) != 0) first_frame = n;
  }
  EXPECT_EQ(first_frame, 58);

  struct Case {
    u16 y;
    int steps;
  } const cases[] = {{0xE0, 14}, {0xD8, 13}, {0xD0, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    Obj(20).type(0x8000 | ObjType_FireStormRise).w(BattleObj_Step, 2).y(c.y).b(BattleObj_FrameTimer, 0).flags(0);
    int freed = 0;
    for (int n = 1; n <= 20 && freed == 0; n++) {
      kit::call_routine(F_03DEEE);
      bool hidden = rd8(battle_obj_slot(20) + BattleObj_Flags) >> BattleObjFlag_Hidden & 1;
      EXPECT_EQ(hidden, n % 2 == 0) << n;
      if (Obj(20).type() == 0) freed = n;
    }
    EXPECT_EQ(freed, c.steps);
  }
}

// The blaze blinks: shown on the runs whose countdown is odd, the step on
// at its 100th blink run.
TEST_F(FireStorm, BlazeBlinksOnOddCountsAndMovesOnAfter100) {
  Obj(20).type(0x8000 | ObjType_FireStormBlink).w(BattleObj_Step, 1).script(0x25C762).frame(7).b(BattleObj_FrameTimer, 0).flags(0);
  A4 = battle_obj_slot(20);
  kit::call_routine(F_03DF5A);
  EXPECT_EQ(rd16(battle_obj_slot(20) + BattleObj_Step), 2) << "frame 8 reached";
  EXPECT_EQ(rd16(battle_obj_slot(20) + BattleObj_Countdown), 100);
  int moved = 0;
  for (int n = 1; n <= 100; n++) {
    kit::call_routine(F_03DF5A);
    u16 count = rd16(battle_obj_slot(20) + BattleObj_Countdown);
    bool hidden = rd8(battle_obj_slot(20) + BattleObj_Flags) >> BattleObjFlag_Hidden & 1;
    EXPECT_EQ(hidden, count % 2 == 0) << n;
    if (moved == 0 && rd16(battle_obj_slot(20) + BattleObj_Step) == 3) moved = n;
  }
  EXPECT_EQ(moved, 100);
}

}  // namespace
