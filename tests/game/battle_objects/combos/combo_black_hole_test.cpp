// BlackHole: the first run's scattered objects and scrolling children
// (none with a special enemy), the art and background steps, the ripple
// and wave children with their VDP register 11 switch and the scroll
// table's transfers, run by run.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/combos/combo_kit.h"

namespace {

using ckit::controller;
using ckit::member;
using ckit::Obj;

constexpr u16 kBackground[13] = {0x0102, 0x0204, 0x0306, 0x0408, 0x050A, 0x060C, 0x070E,
                                 0x0800, 0x0902, 0x0A04, 0x0B06, 0x0C08, 0x0D0A};

class BlackHole : public ckit::ComboTest {
 protected:
  void SetUp() override {
    ComboTest::SetUp();
    bkit::Unpack::install();
    wkit::step_table(cart, BlackHoleChild_StepTbl, {0x03F53E, 0x03F550});
    wkit::step_table(cart, BlackHoleChild2_StepTbl, {0x03F5C8, 0x03F5E8});
    wkit::step_table(cart, BlackHole_StepTbl, {0x03F644});
    wr16(DMA_Queue_Count, 0);
    wr16(Battle_FirstEnemyId, 0x0003);
    // The background loader: its colours into line 0, colours 1-13.
    m68k_set_double(0x006BFC, +[]() -> u32 {
      ckit::note("background");
      for (u32 k = 0; k < 13; k++) wr16(Palette_Line0Colour1 + 2 * k, kBackground[k]);
      return RTS();
    });
    vdp.reg[11] = 0;
  }
};

// The seven objects in order, sound 0xD3 after 94-142 frames, the three
// right of the middle flipped; the two hidden children at member 2 and
// the pause, none of them with a special enemy.
TEST_F(BlackHole, FirstRunPlacesTheSparksAndTheChildren) {
  struct Spark {
    u16 x, y;
    u32 script;
    u16 start;
    bool flip;
  };
  const Spark sparks[] = {
      {0x0F0, 0x0C0, 0x25ED8C, 0xD35E, false}, {0x180, 0x090, 0x25ED7C, 0xD366, true},
      {0x168, 0x0A8, 0x25ED84, 0xD36E, true},  {0x0D8, 0x0A8, 0x25ED84, 0xD376, false},
      {0x150, 0x0C0, 0x25ED8C, 0xD37E, true},  {0x0C0, 0x090, 0x25ED7C, 0xD386, false},
      {0x120, 0x0C8, 0x25ED94, 0xD38E, false},
  };
  for (u16 enemy : {0x0003, 0x0085, 0x0087}) {
    SCOPED_TRACE(enemy);
    const bool special = enemy != 0x0003;
    ckit::calls.clear();
    okit::clear_slots(0xAA);
    ckit::fill_palettes();
    wr16(Battle_FirstEnemyId, enemy);
    members(2, 3, 2);
    Obj(ckit::kController).type(0x06A0).flags(0).owner(member(1));
    run_at(controller(), F_03F1DE);
    std::vector<std::string> want = {"skill mark 1", "cast mark 1", "cast mark 2"};
    if (!special) want.push_back("pause");
    EXPECT_EQ(ckit::calls, want);
    for (u32 k = 0; k < 64; k++) ASSERT_EQ(rd16(Palette_Target + 2 * k), 0x0100 + k) << k;
    EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 30);
    EXPECT_EQ(rd16(controller() + BattleObj_Step), 0);
    EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_Vram), 0x9F40) << "the skill mark's tiles";
    for (u32 k = 0; k < 7; k++) {
      const Obj o = Obj(16 + k);
      SCOPED_TRACE(k);
      EXPECT_EQ(o.type(), ObjType_AbilityAnim);
      EXPECT_EQ(rd16(o.addr() + BattleObj_X), sparks[k].x);
      EXPECT_EQ(rd16(o.addr() + BattleObj_Y), sparks[k].y);
      EXPECT_EQ(rd32(o.addr() + BattleObj_Script), sparks[k].script);
      EXPECT_EQ(rd16(o.addr() + BattleObj_Countdown), sparks[k].start);
      EXPECT_EQ(rd16(o.addr() + BattleObj_Vram), 0xA2C0);
      EXPECT_EQ((o.flags() & 0x80) != 0, sparks[k].flip);
    }
    const Obj ripple(23), wave(24);
    if (special) {
      EXPECT_EQ(ripple.type(), 0);
      EXPECT_EQ(wave.type(), 0);
      continue;
    }
    EXPECT_EQ(ripple.type(), 0x06A4);
    EXPECT_EQ(rd16(ripple.addr() + BattleObj_Countdown), 94);
    EXPECT_EQ(wave.type(), 0x06A8);
    EXPECT_EQ(rd16(wave.addr() + BattleObj_Countdown), 70);
    for (const Obj& c : {ripple, wave}) {
      EXPECT_EQ(rd16(c.addr() + BattleObj_X), ckit::kMember2X);
      EXPECT_NE(c.flags() & 0x02, 0) << "hidden";
    }
  }
}

// The black hole in: its art into VRAM from 0, its map into plane B (sent),
// the target's colours 1-13 kept, line 0's target black but four blues;
// then the background back: its colours the target, line 0 black, plane B
// sent again. Colours 14 and 15 are left alone throughout.
TEST_F(BlackHole, ArtAndBackgroundSteps) {
  ckit::fill_palettes();
  Obj(ckit::kController).w(BattleObj_Step, 0).w(BattleObj_Countdown, 1);
  vdp.addr = 0xC000;  // left elsewhere: the step sets VRAM address 0 itself
  run_at(controller(), F_03F3CE);
  EXPECT_EQ(bkit::Unpack::calls,
            (std::vector<bkit::Unpack::Call>{{bkit::Unpack::Nem, 0x27D1B0, 0x0000, 0},
                                             {bkit::Unpack::Eni, 0x27D6DE, PlaneBBuf, 0}}));
  EXPECT_EQ(bkit::queued(), (std::vector<bkit::Transfer>{{PlaneBBuf, 0xE000, 0x600}}));
  for (u32 k = 1; k <= 13; k++) EXPECT_EQ(rd16(BlackHole_TargetLine0Save + 2 * (k - 1)), 0x0200 + k) << k;
  const u16 hole[16] = {0, 0, 0, 0x0600, 0x0A20, 0x0E40, 0x0E80, 0, 0, 0, 0, 0, 0, 0, 0x020E, 0x020F};
  for (u32 k = 0; k < 16; k++) EXPECT_EQ(rd16(Palette_Target + 2 * k), hole[k]) << k;
  EXPECT_EQ(rd16(Palette_Target + 32), 0x0210) << "line 1 kept";
  EXPECT_EQ(rd16(controller() + BattleObj_Step), 1);
  EXPECT_EQ(rd16(controller() + BattleObj_Countdown), 0) << "not reloaded";

  Obj(ckit::kController).w(BattleObj_Countdown, 1);
  run_at(controller(), F_03F4A6);
  EXPECT_EQ(ckit::calls, (std::vector<std::string>{"background"}));
  for (u32 k = 1; k <= 13; k++) EXPECT_EQ(rd16(Palette_Target + 2 * k), kBackground[k - 1]) << k;
  for (u32 k = 0; k <= 13; k++) EXPECT_EQ(rd16(Palette_Buf + 2 * k), 0) << k;
  EXPECT_EQ(rd16(Palette_Buf + 28), 0x010E);
  EXPECT_EQ(bkit::queued().size(), 2u);
  EXPECT_EQ(bkit::queued()[1], (bkit::Transfer{PlaneBBuf, 0xE000, 0x600}));
  EXPECT_EQ(rd16(controller() + BattleObj_Step), 2);
}

// With enemy 0x85-0x87 both steps only move the step on; the countdown
// test still holds them until it reaches 0.
TEST_F(BlackHole, SpecialEnemyLeavesTheBackgroundAlone) {
  for (u16 enemy : {0x0085, 0x0086, 0x0087}) {
    ckit::fill_palettes();
    wr16(Battle_FirstEnemyId, enemy);
    for (u32 (*step)() : {F_03F3CE, F_03F4A6}) {
      Obj(ckit::kController).w(BattleObj_Step, 4).w(BattleObj_Countdown, 2);
      run_at(controller(), step);
      EXPECT_EQ(rd16(controller() + BattleObj_Step), 4) << "waits";
      run_at(controller(), step);
      EXPECT_EQ(rd16(controller() + BattleObj_Step), 5);
    }
    EXPECT_TRUE(bkit::Unpack::calls.empty());
    EXPECT_TRUE(ckit::calls.empty());
    EXPECT_TRUE(bkit::queued().empty());
    EXPECT_EQ(rd16(Palette_Target + 6), 0x0203) << enemy;
    EXPECT_EQ(rd16(Palette_Buf + 2), 0x0101) << enemy;
  }
}

// The palette steps on line 0: toward the target (4), the wait (50),
// darker (4).
TEST_F(BlackHole, Line0Steps) {
  struct Case {
    u32 (*step)();
    const char* call;
    u16 wait;
  } cases[] = {{F_03F460, "toward target 0", 4},
               {F_03F47A, nullptr, 50},
               {F_03F48C, "darker 0", 4},
               {F_03F502, "toward target 0", 4}};
  for (const auto& c : cases) {
    ckit::calls.clear();
    Obj(ckit::kController).w(BattleObj_Step, 3).w(BattleObj_Countdown, 1);
    run_at(controller(), c.step);
    EXPECT_EQ(ckit::calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    EXPECT_EQ(rd16(controller() + BattleObj_Countdown), c.wait);
    EXPECT_EQ(rd16(controller() + BattleObj_Step), 4);
  }
}

// The ripple: the table byte of the new countdown's low 4 bits on the even
// lines, its negation on the odd ones, plane B words untouched; when the
// countdown reaches 0 the child frees itself and plane A of all 240 lines
// is 0.
TEST_F(BlackHole, RippleUsesTheCountdownsLowBits) {
  cart.b(BlackHole_RippleTbl, {0x05, 0xFD, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
                               0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E});
  struct Case {
    u16 before;
    u16 even;
  } cases[] = {{18, 0xFFFD}, {17, 0x0005}, {2, 0xFFFD}};
  for (const auto& c : cases) {
    for (u32 l = 0; l < 240; l++) wr32(BlackHole_LineScrollBuf + 4 * l, 0x11112222);
    Obj(20).type(0x86A4).w(BattleObj_Step, 1).w(BattleObj_Countdown, c.before);
    run_at(battle_obj_slot(20), F_03F51C);
    for (u32 l = 0; l < 240; l++) {
      const u16 want = l % 2 == 0 ? c.even : (u16)(0u - c.even);
      ASSERT_EQ(rd16(BlackHole_LineScrollBuf + 4 * l), want) << l;
      ASSERT_EQ(rd16(BlackHole_LineScrollBuf + 4 * l + 2), 0x2222) << l;
    }
    EXPECT_EQ(Obj(20).type(), 0x86A4);
  }
  Obj(20).w(BattleObj_Countdown, 1);
  run_at(battle_obj_slot(20), F_03F51C);
  EXPECT_EQ(Obj(20).type(), 0);
  for (u32 l = 0; l < 240; l++) {
    ASSERT_EQ(rd16(BlackHole_LineScrollBuf + 4 * l), 0) << l;
    ASSERT_EQ(rd16(BlackHole_LineScrollBuf + 4 * l + 2), 0x2222) << l;
  }
  EXPECT_TRUE(bkit::queued().empty()) << "the ripple sends nothing";
}

// The wave with the countdown falling to 33 starts at angle 8 and steps 8
// per line (line 31 wraps to angle 0); each line's plane B word is the
// sine's top two bits, sign kept.
TEST_F(BlackHole, WaveAnglesStepByLine) {
  cart.b(SineTbl + 8, {0x40}).b(SineTbl + 16, {0xC0}).b(SineTbl + 0, {0x7F}).b(SineTbl + 24, {0x3F});
  for (u32 l = 0; l < 240; l++) wr32(BlackHole_LineScrollBuf + 4 * l, 0x1111AAAA);
  Obj(21).type(0x86A8).w(BattleObj_Step, 1).w(BattleObj_Countdown, 34);
  run_at(battle_obj_slot(21), F_03F5A6);
  struct Line {
    u32 line;
    u16 b;
  } lines[] = {{0, 1}, {1, 0xFFFF}, {2, 0}, {31, 1}, {32, 1}};
  for (const auto& l : lines) EXPECT_EQ(rd16(BlackHole_LineScrollBuf + 4 * l.line + 2), l.b) << l.line;
  EXPECT_NE(rd16(BlackHole_LineScrollBuf + 4 * 239 + 2), 0xAAAA) << "all 240 lines written";
  EXPECT_EQ(rd16(BlackHole_LineScrollBuf), 0x1111) << "plane A left";
  EXPECT_EQ(bkit::queued(), (std::vector<bkit::Transfer>{{BlackHole_LineScrollBuf, 0xF400, 0xF0}}));
}

// Both children from creation, in slot order: the wave child turns line
// scrolling on and clears the table on run 71, sends the table once a
// frame on runs 72-160 (the ripple reaching it from run 96), and on run
// 161 signals the cast, turns line scrolling off and sends the cleared
// table; the ripple ends on run 155.
TEST_F(BlackHole, ChildrenScrollOnceAFrame) {
  cart.b(BlackHole_RippleTbl, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
  Obj(23).type(0x06A4).flags(0).w(BattleObj_Countdown, 94);
  Obj(24).type(0x06A8).flags(0).w(BattleObj_Countdown, 70);
  wr8(Battle_CastDone, 0);
  std::vector<int> reg_on, sends, ripple_sent, cast_at, freed_ripple, freed_wave;
  int reg_off_at = 0;
  for (int run = 1; run <= 170; run++) {
    wr16(DMA_Queue_Count, 0);
    const u8 reg_before = vdp.reg[11];
    if (Obj(23).type() != 0) run_at(battle_obj_slot(23), F_03F51C);
    if (Obj(24).type() != 0) run_at(battle_obj_slot(24), F_03F5A6);
    if (vdp.reg[11] == 3 && reg_before != 3) reg_on.push_back(run);
    if (vdp.reg[11] == 0 && reg_before == 3) reg_off_at = run;
    auto q = bkit::queued();
    if (!q.empty()) {
      EXPECT_EQ(q.size(), 1u) << run;
      sends.push_back(run);
      if (rd16(BlackHole_LineScrollBuf) == 3) ripple_sent.push_back(run);
    }
    if (cast_at.empty() && rd8(Battle_CastDone) == 0xFF) cast_at.push_back(run);
    if (freed_ripple.empty() && Obj(23).type() == 0) freed_ripple.push_back(run);
    if (freed_wave.empty() && Obj(24).type() == 0) freed_wave.push_back(run);
    if (run == 71) {
      for (u32 l = 0; l < 120; l++) ASSERT_EQ(rd32(BlackHole_LineScrollBuf + 4 * l), 0u) << l;
    }
  }
  EXPECT_EQ(reg_on, (std::vector<int>{71}));
  EXPECT_EQ(reg_off_at, 161);
  ASSERT_FALSE(sends.empty());
  EXPECT_EQ(sends.front(), 72);
  EXPECT_EQ(sends.back(), 161);
  EXPECT_EQ(sends.size(), 90u);
  ASSERT_FALSE(ripple_sent.empty());
  EXPECT_EQ(ripple_sent.front(), 96);
  EXPECT_EQ(cast_at, (std::vector<int>{161}));
  EXPECT_EQ(freed_ripple, (std::vector<int>{155}));
  EXPECT_EQ(freed_wave, (std::vector<int>{161}));
  for (u32 l = 0; l < 120; l++) ASSERT_EQ(rd16(BlackHole_LineScrollBuf + 4 * l + 2), 0) << l;
}

}  // namespace
