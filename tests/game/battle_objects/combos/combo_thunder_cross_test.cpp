// CondctThnd and GrandCross: the thirteen strikes and their windows on the
// enemy row, the tint and untint with the fixed colours, the end, and
// GrandCross's body pose, hand-over and pose with their member searches.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/combos/combo_kit.h"

namespace {

using ckit::controller;
using ckit::member;
using ckit::Obj;

class ThunderCross : public ckit::ComboTest {
 protected:
  void SetUp() override {
    ComboTest::SetUp();
    wkit::step_table(cart, CondctThnd_StepTbl, {0x03E43E});
    wkit::step_table(cart, GrandCross_StepTbl, {0x03E656});
    wkit::step_table(cart, GrandCrossChild_StepTbl, {0x03E6BC});
    skit::anim_script(cart, 0x25B3D8, {2, 2});
  }
};

TEST_F(ThunderCross, FirstRunMarksTheMembersAndSendsThirteenStrikes) {
  Obj(ckit::kController).type(0x0630);
  for (u32 k = 0; k < 64; k++) wr16(Palette_Buf + 2 * k, (u16)(0x100 + k));
  run_at(controller(), F_03E2CA);
  EXPECT_EQ(ckit::calls, (std::vector<std::string>{"cast mark 1", "cast mark 2"}));
  auto marks = objects_of(ObjType_AbilityAnim);
  ASSERT_EQ(marks.size(), 2u);
  for (u32 m : marks) EXPECT_EQ(rd16(m + BattleObj_Vram), 0x9C40);
  struct Strike {
    u16 type, wait, x;
  };
  const Strike want[] = {{0x0638, 42, 192},  {0x0638, 50, 384},  {0x0638, 58, 320},  {0x0638, 66, 256},
                         {0x0634, 93, 256},  {0x0634, 101, 192}, {0x0634, 109, 352}, {0x0634, 117, 416},
                         {0x0634, 125, 224}, {0x0634, 133, 384}, {0x0634, 141, 320}, {0x0634, 149, 160},
                         {0x0634, 157, 288}};
  u32 a = battle_obj_slot(16);
  for (const Strike& s : want) {
    SCOPED_TRACE(s.wait);
    EXPECT_EQ(rd16(a), s.type);
    EXPECT_EQ(rd16(a + BattleObj_Countdown), s.wait);
    EXPECT_EQ(rd16(a + BattleObj_X), s.x);
    EXPECT_EQ(rd16(a + BattleObj_Y), 0xD8);
    EXPECT_EQ(rd16(a + BattleObj_Vram), s.type == 0x0638 ? 0x9B80 : 0xA380);
    EXPECT_EQ(rd32(a + BattleObj_Script), s.type == 0x0638 ? 0x25B3D8u : 0x25DD1Cu);
    if (s.type == 0x0634) {
      EXPECT_EQ(rd32(a + BattleObj_Owner), member(1));
    }
    a += BattleObj_Size;
  }
  for (u32 k = 0; k < 64; k++) EXPECT_EQ(rd16(Palette_Target + 2 * k), 0x100 + k);
  EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0xFF);
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 29) << "step 0 ran in the same frame";
  EXPECT_NE(rd8(controller() + BattleObj_Flags) & 2, 0);
}

// A striking child hits the enemies from X - 32 to X + 32, once, on the
// frame its countdown reaches 0, with sound 0xCE.
TEST_F(ThunderCross, StrikeHitsEnemiesWithin32PixelsOnce) {
  const u16 x = 0x0120;
  struct Case {
    u32 slot;
    int dx;
    bool hit;
  } cases[] = {{6, -33, false}, {7, -32, true}, {8, 32, true}, {9, 33, false}};
  for (const auto& c : cases) ckit::enemy(c.slot, (u16)(x + c.dx));
  Obj(16).type(0x0638).flags(2).x(x).script(0x25B3D8).frame(0).timer(0).w(BattleObj_Countdown, 3);
  for (int run = 1; run <= 3; run++) {
    wr8(Sound_Queue, 0);
    run_at(battle_obj_slot(16), F_03E4AE);
    if (run < 3) {
      EXPECT_EQ(rd8(Sound_Queue), 0) << run;
      for (const auto& c : cases) EXPECT_EQ(rd16(member(c.slot) + Fighter_Routine), 1) << run;
    }
  }
  EXPECT_EQ(rd8(Sound_Queue), 0xCE);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    EXPECT_EQ(rd16(member(c.slot) + Fighter_Routine), c.hit ? 5 : 1);
    EXPECT_EQ(rd16(member(c.slot) + Fighter_Timer), c.hit ? 56 : 0);
  }
  // Later frames animate but hit nobody again.
  for (const auto& c : cases) bkit::Fighter(c.slot).routine(1).timer(0);
  wr8(Sound_Queue, 0);
  run_at(battle_obj_slot(16), F_03E4AE);
  EXPECT_EQ(rd8(Sound_Queue), 0);
  for (const auto& c : cases) EXPECT_EQ(rd16(member(c.slot) + Fighter_Routine), 1);
  EXPECT_EQ(rd16(battle_obj_slot(16)), 0x8638);
}

// The blinking child turns its hidden bit over after every animation step
// and frees itself at the script's end.
TEST_F(ThunderCross, BlinkingStrikeShowsEveryOtherFrameUntilItsScriptEnds) {
  Obj(16).type(0x0634).flags(0).script(0x25B3D8).frame(0).timer(0).w(BattleObj_Countdown, 1);
  std::vector<int> hidden;
  for (int run = 1; run <= 5 && rd16(battle_obj_slot(16)) != 0; run++) {
    run_at(battle_obj_slot(16), F_03E504);
    hidden.push_back((Obj(16).flags() >> 1) & 1);
  }
  // Frames of 2 runs each; the fifth run ends the script.
  EXPECT_EQ(hidden, (std::vector<int>{1, 0, 1, 0, 1}));
  EXPECT_EQ(rd16(battle_obj_slot(16)), 0);
}

// Tint and untint: the palette steps on their lines, then the four fixed
// colours; the end hands the owner state 6 and resumes the palette objects.
TEST_F(ThunderCross, TintUntintAndEnd) {
  struct Case {
    u32 (*fn)();
    std::vector<std::string> steps;
  } cases[] = {
      {F_03E3FC, {"red down 0", "green down 0", "blue up 1", "blue up 2"}},
      {F_03E450, {"red back 0", "green back 0", "blue back down 1", "blue back down 2"}},
  };
  for (const auto& c : cases) {
    ckit::calls.clear();
    for (u32 k = 10; k <= 13; k++) wr16(Palette_Buf + 0x40 + 2 * k, 0);
    Obj(ckit::kController).w(BattleObj_Step, 1).w(BattleObj_Countdown, 0);
    run_at(controller(), c.fn);
    EXPECT_EQ(ckit::calls, c.steps);
    EXPECT_EQ(rd16(controller() + BattleObj_Step), 2);
    EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 4);
    const u16 colours[] = {0x0EE6, 0x0EA2, 0x0C60, 0x0C22};
    for (u32 k = 0; k < 4; k++) EXPECT_EQ(rd16(Palette_AbilityColours + 2 * k), colours[k]);
  }
  wr8(Battle_LargeAnimRunning, 0xFF);
  ckit::calls.clear();
  Obj(ckit::kController).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03E492);
  EXPECT_EQ(rd16(controller()), 0);
  EXPECT_EQ(rd16(member(1) + Fighter_Step), 6);
  EXPECT_EQ(ckit::calls, (std::vector<std::string>{"resume"}));
  EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0);
}

// GrandCross's body pose belongs to the member with character 1 and draws
// in its tiles, whoever owns the controller.
TEST_F(ThunderCross, GrandCrossBodyPoseTakesTheFirstCharacter) {
  Obj(ckit::kController).type(0x063C).owner(member(3));
  bkit::Fighter(1).id(9);
  bkit::Fighter(2).id(1);  // the first slot with character 1
  bkit::Fighter(4).cls(4).id(1).w(Fighter_Vram, 0x6000);
  run_at(controller(), F_03E530);
  const u32 body = battle_obj_slot(32);
  EXPECT_EQ(rd16(body), 0x0640);
  EXPECT_EQ(rd32(body + BattleObj_Owner), member(2));
  EXPECT_EQ(rd16(body + BattleObj_Vram), 0x5400);
  EXPECT_EQ(rd16(body + BattleObj_X), 306);
  EXPECT_EQ(rd16(body + BattleObj_Y), 257);
  EXPECT_EQ(rd8(body + BattleObj_TileHigh), 0x60);
  const u32 cross = battle_obj_slot(16);
  EXPECT_EQ(rd16(cross), ObjType_AbilityAnim);
  EXPECT_EQ(rd16(cross + BattleObj_Countdown), 0xC35E);
  EXPECT_EQ(rd16(cross + BattleObj_X), 288);
  EXPECT_EQ(ckit::calls, (std::vector<std::string>{"cast mark 1", "skill mark 1"}));
  EXPECT_EQ(rd16(battle_obj_slot(8) + BattleObj_Vram), 0x9F40) << "the skill mark's tiles";
  EXPECT_EQ(rd8(Battle_LargeAnimRunning), 0xFF);
}

// With no member of character 1 (or 4) in the 12 fighter slots, the
// searches stop through the fatal path instead of reading on.
TEST_F(ThunderCross, GrandCrossSearchesWithoutTheMemberStop) {
  for (u32 s = 1; s <= Fighter_Count; s++) bkit::Fighter(s).id(0x30);
  Obj(ckit::kController).type(0x063C);
  EXPECT_NE(fatal_report(controller(), F_03E530).find("combination member"), std::string::npos);
  Obj(ckit::kController).type(0x863C).w(BattleObj_Countdown, 0);
  EXPECT_NE(fatal_report(controller(), F_03E608).find("combination member"), std::string::npos);
}

// The hand-over expands the normal map of character 4 at its tiles into the
// owner's buffer and draws the owner's panel and name window, with A4 = the
// owner; the hold writes two colours and the pose hands the owner state 4.
TEST_F(ThunderCross, GrandCrossHandOverHoldAndPose) {
  Obj(ckit::kController).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03E608);
  ASSERT_EQ(skit::Cast::calls.size(), 2u);
  EXPECT_EQ(skit::Cast::calls[0].a4 & 0xFFFFFF, member(1));
  EXPECT_EQ(skit::Cast::calls[0].a2, ckit::kArtRecord2 + 0x1000);
  EXPECT_EQ(skit::Cast::calls[0].d1, 0x5400);
  EXPECT_EQ(skit::Cast::calls[1].addr, 0x004BA4u);
  EXPECT_EQ(skit::Cast::calls[1].a4 & 0xFFFFFF, member(1));
  EXPECT_EQ(ckit::count("panel"), 1);
  EXPECT_EQ(A4, controller());
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 2);

  Obj(ckit::kController).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03E656);
  EXPECT_EQ(rd16(Palette_AbilityColours), 0x0EC4);
  EXPECT_EQ(rd16(Palette_AbilityColours + 2), 0x0E80);
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 30);

  Obj(ckit::kController).w(BattleObj_Countdown, 0);
  run_at(controller(), F_03E670);
  EXPECT_EQ(rd16(member(1) + Fighter_Step), 4);
  EXPECT_EQ(rd16(member(1) + Fighter_Timer), 20);
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 50);
  EXPECT_EQ(rd16(controller() + BattleObj_Step), 3);
}

// The body-pose child: held 50 frames, sound 0xF5 after 15 more.
TEST_F(ThunderCross, GrandCrossChildSoundsAfterItsHold) {
  int sound_at = 0;
  m68k_set_double(0x036BBC, +[]() -> u32 { return RTS(); });
  m68k_set_double(0x0374AA, +[]() -> u32 {
    ckit::note(("sound " + std::to_string(D0 & 0xFFFF)).c_str());
    return RTS();
  });
  Obj(32).type(0x0640).flags(0).owner(member(1));
  for (int run = 1; run <= 60 && sound_at == 0; run++) {
    run_at(battle_obj_slot(32), F_03E692);
    if (ckit::count("sound " + std::to_string(0xF50F)) == 1) sound_at = run;
  }
  EXPECT_EQ(sound_at, 50);
  EXPECT_EQ(rd16(battle_obj_slot(32) + BattleObj_Countdown), 40);
}

}  // namespace
