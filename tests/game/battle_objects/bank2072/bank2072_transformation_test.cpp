// The transformation controllers' set-up and dispatch, and the screen
// sweep: the band in Battle_HScrollBuf line by line as it opens, drifts
// and closes, and the transfers of its plane B part.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank2072/transform_kit.h"

namespace {

using namespace xkit;

class Bank2072Transformation : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    step_table(cart);
    wkit::Dma::install();
  }
};

// A state routine of the test's, named by the first entry of a state table.
int g_state_runs = 0;
u16 g_state_seen = 0xFFFF;
u32 first_state() {
  g_state_runs++;
  g_state_seen = rd16(A4 + BattleObj_State);
  return RTS();
}

TEST_F(Bank2072Transformation, FirstFrameSetsUpThenRunsTheFirstState) {
  for (const Set& s : kSets) {
    SCOPED_TRACE(s.name);
    bool first = s.controller == F_02E9DA;
    okit::Types types(cart);
    u32 target = s.state_tbl + 0x20;
    types.routine(target, &first_state, "first state");
    types.install();
    cart.w(s.state_tbl, 0x20);
    okit::clear_slots(0xAA);
    Obj(32).type(0x8010);  // slot 32 taken: the second set's companion goes past it
    controller_in(0);
    Obj(kSlot).type(first ? 2072 : 2076).b(BattleObj_Progress, 0xFF).w(BattleObj_State, 0x0303);
    fill_scroll(0x5555);
    for (u32 k = 0; k < 6; k++) wr16(Battle_EnemySpriteSlot + AnimSlot_Size * k, 0x8004);
    wr8(Battle_OnceSounds, 0xFF);
    wr8(Sound_Queue, 0);
    wr16(PLC_Budget, 8);
    g_state_runs = 0;
    run(s.controller);

    u32 o = controller();
    EXPECT_EQ(g_state_runs, 1);
    EXPECT_EQ(g_state_seen, 0);
    EXPECT_EQ(rd8(o + BattleObj_Flags) & 2, 2) << "hidden";
    EXPECT_EQ(rd8(o + BattleObj_Progress), 0);
    EXPECT_EQ(rd16(o + BattleObj_AnimFrame), 15);
    for (u32 line = 0; line < 256; line++) {
      u16 a = line <= 248 ? 0 : 0x5555, b = line >= 120 && line <= 248 ? 0 : 0x5555;
      ASSERT_EQ(rd16(scroll_a(line)), a) << "plane A, line " << line;
      ASSERT_EQ(rd16(scroll_b(line)), b) << "plane B, line " << line;
    }
    for (u32 k = 0; k < 6; k++)
      EXPECT_EQ(rd16(Battle_EnemySpriteSlot + AnimSlot_Size * k), k < 4 ? 0 : 0x8004) << k;
    EXPECT_EQ(rd16(PLC_Budget), 4);
    EXPECT_EQ(rd32(PLC_RamPointer), kOwnerArt);
    EXPECT_EQ(rd8(Sound_Queue), first ? 0xF6 : 0);
    u32 companion = battle_obj_slot(first ? 33 : 48);
    EXPECT_EQ(rd16(companion + BattleObj_Type), ObjType_RepeatSound2280);
    EXPECT_EQ(rd8(companion + BattleObj_Countdown), 4);
    EXPECT_EQ(rd8(companion + BattleObj_ListFrame), 0xDD);
    EXPECT_EQ(rd8(Battle_OnceSounds), 0);
  }
}

TEST_F(Bank2072Transformation, LaterFramesOnlyDispatch) {
  okit::Types types(cart);
  types.routine(Transform_StateTbl + 0x40, &first_state, "state 2");
  types.install();
  cart.w(Transform_StateTbl + 2, 0x40);
  okit::clear_slots(0);
  controller_in(2);
  fill_scroll(0x5555);
  wr8(Sound_Queue, 0);
  g_state_runs = 0;
  run(F_02E9DA);
  EXPECT_EQ(g_state_runs, 1);
  EXPECT_EQ(g_state_seen, 2);
  EXPECT_EQ(rd16(scroll_a(0)), 0x5555);
  EXPECT_EQ(rd8(Sound_Queue), 0);
  EXPECT_EQ(rd16(battle_obj_slot(32)), 0);
}

TEST_F(Bank2072Transformation, StateEntryNamingNoRoutineStopsNamingIt) {
  okit::Types types(cart);
  types.install();
  cart.w(Transform_StateTbl, 0x0100);  // 0x02EB72: no routine starts there
  okit::clear_slots(0);
  controller_in(0);
  std::string report = okit::fatal_report([] { run(F_02E9DA); });
  EXPECT_NE(report.find("02EB72"), std::string::npos) << report;
}

// The band as the sweep-in leaves it after frame c: a line joined at frame
// line + 1 has moved once a frame since.
u16 moved(u32 line, u32 frames, u32 first_line) {
  return frames > line ? (u16)((frames - line) * step_of(line - first_line)) : 0;
}

TEST_F(Bank2072Transformation, SweepInOpensTheBandLineByLine) {
  for (const Set& s : kSets) {
    SCOPED_TRACE(s.name);
    okit::clear_slots(0);
    controller_in(2);
    fill_scroll(0);
    wr8(controller() + BattleObj_ListFrame, 0x77);  // restarted by the first frame
    wkit::Dma::queued.clear();
    std::vector<u32> sent, ended;
    for (u32 c = 1; c <= s.last_line + 1; c++) {
      size_t before = wkit::Dma::queued.size();
      run(s.sweep_in);
      if (wkit::Dma::queued.size() != before) sent.push_back(c);
      if (rd16(controller() + BattleObj_State) != 2) ended.push_back(c);
      for (u32 line = 0; line < 256; line++) {
        u16 a = line < 120 ? moved(line, c, 0) : 0;
        u16 b = line >= 120 && line <= s.last_line ? moved(line, c, 120) : 0;
        ASSERT_EQ(rd16(scroll_a(line)), a) << "frame " << c << ", plane A line " << line;
        ASSERT_EQ(rd16(scroll_b(line)), b) << "frame " << c << ", plane B line " << line;
      }
      if (ended.size()) break;
    }
    EXPECT_EQ(ended, std::vector<u32>{s.last_line + 1});
    ASSERT_EQ(sent.size(), s.last_line + 1 - 120);
    EXPECT_EQ(sent.front(), 121u);
    for (const bkit::Transfer& t : wkit::Dma::queued) EXPECT_EQ(t, band_transfer(s.words));
  }
}

TEST_F(Bank2072Transformation, WholeBandDriftsOneStep) {
  for (const Set& s : kSets) {
    SCOPED_TRACE(s.name);
    controller_in(4);
    fill_scroll(0x0100);
    wkit::Dma::queued.clear();
    run(s.band);
    for (u32 line = 0; line < 256; line++) {
      u16 a = line < 120 ? (u16)(0x0100 + step_of(line)) : 0x0100;
      u16 b = line >= 120 && line <= s.last_line ? (u16)(0x0100 + step_of(line - 120)) : 0x0100;
      ASSERT_EQ(rd16(scroll_a(line)), a) << line;
      ASSERT_EQ(rd16(scroll_b(line)), b) << line;
    }
    EXPECT_EQ(wkit::Dma::queued, std::vector<bkit::Transfer>{band_transfer(s.words)});
  }
}

TEST_F(Bank2072Transformation, SweepOutClosesTheBandAndRestoresEachLine) {
  for (const Set& s : kSets) {
    SCOPED_TRACE(s.name);
    for (u32 k = 0; k < 16; k++) {
      cart.w(s.shown + 2 * k, (u16)(0x0100 + k));
      cart.w(s.target + 2 * k, (u16)(0x0200 + k));
    }
    for (u32 i = 0; i < 64; i++) {
      wr16(Palette_Buf + 2 * i, 0x0AAA);
      wr16(Palette_Target + 2 * i, 0x0BBB);
    }
    okit::clear_slots(0);
    controller_in(6);
    wr8(controller() + BattleObj_FrameTimer, 0x33);
    fill_scroll(0);
    for (u32 line = 0; line <= s.last_line; line++) {
      wr16(line < 120 ? scroll_a(line) : scroll_b(line), 0x0400);
    }
    wkit::Dma::queued.clear();
    std::vector<u32> sent;
    u32 frames = 0;
    while (rd16(controller() + BattleObj_State) == 6 && frames < 400) {
      size_t before = wkit::Dma::queued.size();
      run(s.sweep_out);
      frames++;
      if (wkit::Dma::queued.size() != before) sent.push_back(frames);
      if (frames == 1) {
        for (u32 k = 0; k < 64; k++) {
          bool line1 = k >= 16 && k < 32;
          EXPECT_EQ(rd16(Palette_Buf + 2 * k), line1 ? 0x0100 + k - 16 : 0x0AAA) << k;
          EXPECT_EQ(rd16(Palette_Target + 2 * k), line1 ? 0x0200 + k - 16 : 0x0BBB) << k;
        }
        EXPECT_EQ(rd16(scroll_b(s.last_line)), 0);
        EXPECT_EQ(rd16(scroll_b(s.last_line - 1)), 0x0400 + step_of(s.last_line - 1 - 120));
        EXPECT_EQ(rd16(scroll_a(119)), 0x0400 + step_of(119));
      }
      // Every line below the band is back at 0.
      u32 c = rd8(controller() + BattleObj_ListFrame);
      if (rd16(controller() + BattleObj_State) == 6) {
        for (u32 line = c + 1; line <= s.last_line; line++) {
          u32 at = line < 120 ? scroll_a(line) : scroll_b(line);
          ASSERT_EQ(rd16(at), 0) << "frame " << frames << ", line " << line;
        }
      }
    }
    EXPECT_EQ(frames, s.last_line + 1);
    EXPECT_EQ(rd16(controller() + BattleObj_State), 8);
    EXPECT_EQ(rd8(controller() + BattleObj_ListFrame), 0);
    EXPECT_EQ(rd8(controller() + BattleObj_FrameTimer), 0);
    EXPECT_NE(rd16(scroll_a(0)), 0) << "line 0 keeps its last value";
    for (u32 line = 1; line < 256; line++) {
      ASSERT_EQ(rd16(scroll_a(line)), 0) << line;
      ASSERT_EQ(rd16(scroll_b(line)), 0) << line;
    }
    // Sent while plane B's part shrinks, and once more when it is cleared.
    ASSERT_EQ(sent.size(), s.last_line - 119);
    EXPECT_EQ(sent.back(), s.last_line - 119);
    for (const bkit::Transfer& t : wkit::Dma::queued) EXPECT_EQ(t, band_transfer(s.words));
  }
}

}  // namespace
