// The cast glow and its priority clear, Rez, the status cures with their
// sparkles, and Revod: their hand-backs by frame, the status and hit point
// writes, and the revival's blinking panel and restored name window.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/techniques/tech_kit.h"

namespace {

using okit::Obj;
using tkit::HandBack;
using tkit::kCaster;
using tkit::kCasterX;

constexpr u32 kTarget = 3;  // the technique's target: party slot 3, character 4
constexpr u32 kTargetChar = 4;

// A script of frames `blank` says are blank (mapping count with bit 7) or
// drawn, each lasting `d` calls (0 and 1: one).
void blink_script(kit::FakeCart& cart, u32 at, std::initializer_list<bool> blank, u8 d) {
  cart.w(at, (u16)blank.size());
  u32 k = 0;
  for (bool b : blank) {
    u32 rec = skit::take_record();
    cart.w(at + 2 + 2 * k, (u16)(rec - (at + 2)));
    cart.b(rec, {d});
    if (b)
      cart.b(rec + 1, {0x80});
    else
      wkit::mapping(cart, rec + 1, (u8)k);
    k++;
  }
}

class TechHealing : public tkit::TechTest {
 protected:
  void SetUp() override {
    TechTest::SetUp();
    types.game(0x0490, 0x039330)  // the cast glow, at a code of the test's
        .game(0x0498, 0x0393B4)
        .game(0x049C, 0x0393F8)
        .game(ObjType_StatusHealChild, 0x0394F2)
        .game(0x04A4, 0x039508);
    types.install();
    skit::anim_script(cart, 0x25D39C, {4, 4});  // the cast glow: ends on call 9
    skit::anim_script(cart, 0x25D542, {9});     // Rez: ends on call 10
    skit::anim_script(cart, 0x25D6C0, {2, 2});  // a sparkle: 5 calls
    wr16(Battle_Target, kTarget);
    bkit::party_fighter(kTarget, kTargetChar).x(0x170);
  }
  static u32 target_stats() { return CharStats + Stats_Size * kTargetChar; }
};

// ---- the priority clear ----------------------------------------------------------------
// Every cell of the block keeps bits 0-14; bit 15 goes only below tile
// 0x500. Cells around the block are untouched.
TEST_F(TechHealing, PriorityClearKeepsHighTilesAndEverythingOutsideTheBlock) {
  struct Case {
    u32 column, row;
    u16 before, after;
  } cases[] = {
      {5, 15, 0x84FF, 0x04FF},   {34, 20, 0x8000, 0x0000},  {20, 17, 0x8500, 0x8500},
      {6, 18, 0xF8FF, 0x78FF},   {7, 19, 0xFD00, 0xFD00},   {10, 16, 0x04FF, 0x04FF},
      {4, 15, 0x8001, 0x8001},   {35, 15, 0x8001, 0x8001},  {5, 14, 0x8001, 0x8001},
      {5, 21, 0x8001, 0x8001},   {12, 18, 0x87FF, 0x87FF},  {13, 18, 0xC001, 0x4001},
  };
  for (const Case& c : cases) wr16(plane_cell(PlaneABuf, c.column, c.row), c.before);
  kit::call_routine(F_03938A);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "column " << c.column << " row " << c.row);
    EXPECT_EQ(rd16(plane_cell(PlaneABuf, c.column, c.row)), c.after);
  }
}

// ---- the cast glow and Rez -----------------------------------------------------------------
TEST_F(TechHealing, CastGlowHoldsTheCasterAndClearsThePriorityAtItsEnd) {
  launch(7, 0x0490, 0, 0);
  wr16(plane_cell(PlaneABuf, 8, 16), 0x8123);
  std::vector<u16> cell_by_frame;
  tkit::Show s = tkit::play(30, [&](int f) {
    if (f == 1) {
      EXPECT_EQ(rd16(kCaster + Fighter_Timer), 38) << "the caster's countdown";
      EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_X), kCasterX + 16);
      EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_Y), 0x100);
      EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_Vram), 0x9B80);
    }
    cell_by_frame.push_back(rd16(plane_cell(PlaneABuf, 8, 16)));
  });
  EXPECT_EQ(s.sound(0xBD), std::vector<int>{1});
  EXPECT_EQ((int)s.frames.size(), 9) << "the script's second pass starts on call 9";
  EXPECT_EQ(cell_by_frame[7], 0x8123) << "frame 8: still in front";
  EXPECT_EQ(cell_by_frame[8], 0x0123) << "frame 9: cleared with the glow's end";
  EXPECT_TRUE(s.hand_backs.empty());
}

TEST_F(TechHealing, RezHandsBackStep13AtItsScriptsEnd) {
  launch(7, 0x0498, 0x170, 0x108);
  tkit::Show s = tkit::play(30);
  EXPECT_EQ(s.sound(0xCC), std::vector<int>{1});
  EXPECT_EQ(s.hand_backs, (std::vector<HandBack>{{10, 13, 0}}));
  EXPECT_EQ((int)s.frames.size(), 10);
}

// ---- the status cures --------------------------------------------------------------------------
// The cure lands on frame 45 with the caster's step; the waking cure goes
// through all 11 records and touches only their sleep bit.
TEST_F(TechHealing, StatusCuresByTechnique) {
  struct Case {
    u16 tech;
    u16 step;
    u8 target_after;  // from 0xFF
  } cases[] = {
      {38, 12, 0xF7},
      {34, 11, 0xFE},
      {35, 11, 0xFD},
      {0, 11, 0xFD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tech);
    okit::clear_slots(0xAA);
    for (u32 id = 0; id < 12; id++) wr8(CharStats + Stats_Size * id + Stats_Status, 0xFF);
    wr16(kCaster + Fighter_AbilityId, c.tech);
    launch(7, 0x049C, 0x170, 0x108);
    tkit::Show s = tkit::play(60);
    EXPECT_EQ(s.hand_backs, (std::vector<HandBack>{{45, c.step, 0}}));
    EXPECT_EQ(s.sound(0xC4), (std::vector<int>{1, 8, 16}));
    EXPECT_EQ(rd8(target_stats() + Stats_Status), c.target_after);
    for (u32 id = 0; id < 11; id++) {
      if (id == kTargetChar) continue;
      EXPECT_EQ(rd8(CharStats + Stats_Size * id + Stats_Status), c.tech == 38 ? 0xF7 : 0xFF) << id;
    }
    EXPECT_EQ(rd8(CharStats + Stats_Size * 11 + Stats_Status), 0xFF) << "past the 11 records";
  }
}

// The sparkles: placed around the parent, hidden, each starting its script
// on its 1st, 9th and 17th call and freeing itself at the script's end.
TEST_F(TechHealing, StatusCureSparklesStartOneAfterTheOtherAroundTheParent) {
  wr16(kCaster + Fighter_AbilityId, 35);
  launch(7, 0x049C, 0x170, 0x108);
  std::vector<int> started(64, 0), freed(64, 0);
  tkit::play(60, [&](int f) {
    for (u32 n : {8u, 9u, 10u}) {
      if (started[n] == 0 && rd16(battle_obj_slot(n) + BattleObj_AnimFrame) == 1 && Obj(n).type() != 0) started[n] = f;
      if (freed[n] == 0 && Obj(n).type() == 0) freed[n] = f;
    }
    if (f == 1) {
      struct Place {
        u32 slot;
        u16 x, y;
      } places[] = {{8, 0x168, 0x11C}, {9, 0x178, 0x110}, {10, 0x170, 0x104}};
      for (const Place& p : places) {
        EXPECT_EQ(Obj(p.slot).type(), ObjType_StatusHealChild);
        EXPECT_EQ(rd16(battle_obj_slot(p.slot) + BattleObj_X), p.x) << p.slot;
        EXPECT_EQ(rd16(battle_obj_slot(p.slot) + BattleObj_Y), p.y) << p.slot;
        EXPECT_EQ(rd16(battle_obj_slot(p.slot) + BattleObj_Vram), 0xA1C0);
      }
    }
  });
  EXPECT_EQ(started[8], 1);
  EXPECT_EQ(started[9], 9);
  EXPECT_EQ(started[10], 17);
  EXPECT_EQ(freed[8], 5);
  EXPECT_EQ(freed[10], 21);
}

// ---- Revod -----------------------------------------------------------------------------------------
class Revod : public TechHealing {
 protected:
  void SetUp() override {
    TechHealing::SetUp();
    for (u32 k = 0; k < 5; k++) cart.w(Battle_PartyHomeXTbl + 2 * k, (u16)(0x0A0 + 0x20 * k));
    // Drawn, blank, drawn, blank, each two calls: ends on call 9.
    blink_script(cart, 0x25D708, {false, true, false, true}, 2);
    calls.clear();
    m68k_set_double(0x00822C, [] { return note(0x00822C); });
    m68k_set_double(0x008612, [] { return note(0x008612); });
    wr16(kCaster + Fighter_WindowX, (u16)-0x40);  // row 17, column 32
    for (u32 k = 0; k < 36; k++) wr16(Battle_MainWindowImage + 2 * k, (u16)(0x6000 + k));
  }
  struct Call {
    u32 addr, a4;
    int frame;
    bool operator==(const Call& o) const { return addr == o.addr && a4 == o.a4 && frame == o.frame; }
  };
  static inline std::vector<Call> calls;
  static inline int frame = 0;
  static u32 note(u32 addr) {
    calls.push_back({addr, A4, frame});
    return RTS();
  }
  tkit::Show play() {
    frame = 1;
    return tkit::play(40, [&](int f) { frame = f + 1; });
  }
};

TEST_F(Revod, RevivalRestoresHitPointsAndStatusAtTheEnd) {
  struct Case {
    u16 tech;
    u8 status;
    u16 max_hp;
    u8 status_after;
    u16 hp_after;
  } cases[] = {
      {36, Status_Down, 0x123, 0x80, 0x48},  {37, Status_Down, 0x123, 0x80, 0x123},
      {37, 0xFF, 0x200, 0x90, 0x200},        {36, 0x00, 0x003, 0x00, 0x000},
      {37, Status_Sealed | Status_Poisoned, 0x050, 0x10, 0x050},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tech " << c.tech << " status " << +c.status);
    okit::clear_slots(0xAA);
    calls.clear();
    bkit::Stats(target_stats()).hp(0, c.max_hp).status(c.status);
    wr16(kCaster + Fighter_AbilityId, c.tech);
    launch(7, 0x04A4, 0x170, 0x108);
    tkit::Show s = play();
    EXPECT_EQ(s.hand_backs, (std::vector<HandBack>{{9, 11, 0}}));
    EXPECT_EQ(rd8(target_stats() + Stats_Status), c.status_after);
    EXPECT_EQ(rd16(target_stats() + Stats_HP), c.hp_after);
    EXPECT_EQ(s.sound(0xCD), std::vector<int>{1});
  }
}

// The member is put at its home place and drawn again on the first call;
// while it is down its panel blinks: redrawn on the blank frames, its 6 x 6
// cells cleared on the drawn ones; the name window comes back every frame.
TEST_F(Revod, FallenMemberBlinksUntilTheRevival) {
  bkit::Stats(target_stats()).hp(0, 100).status(Status_Down);
  wr16(kCaster + Fighter_AbilityId, 37);
  const u32 fighter = fighter_slot(kTarget);
  const u16 home_x = 0x0A0 + 0x20 * (kTarget - 1);  // 0xE0: column (0xE0 - 152) / 8 = 9
  launch(7, 0x04A4, 0x170, 0x108);
  std::vector<int> cleared;
  frame = 1;
  tkit::play(40, [&](int f) {
    frame = f + 1;
    if (f == 1) {
      EXPECT_EQ(rd16(fighter + Fighter_X), home_x);
      EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_X), home_x);
      EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_Y), 0x100);
    }
    if (skit::panel_at_e0_cleared()) cleared.push_back(f);
    skit::fill_panel_at_e0();
    EXPECT_EQ(rd16(plane_cell(PlaneABuf, 8, 17)), 0x1111);
    if (f < 9) {
      EXPECT_EQ(rd16(plane_cell(PlaneABuf, 32, 17)), 0x6000) << "frame " << f;
      EXPECT_EQ(rd16(plane_cell(PlaneABuf, 43, 19)), 0x6000 + 35) << "frame " << f;
      wr16(plane_cell(PlaneABuf, 32, 17), 0);
      wr16(plane_cell(PlaneABuf, 43, 19), 0);
    }
  });
  EXPECT_EQ(cleared, (std::vector<int>{1, 2, 5, 6})) << "the drawn frames";
  std::vector<Call> want{{0x00822C, fighter, 1}, {0x008612, fighter, 3}, {0x008612, fighter, 4},
                         {0x008612, fighter, 7}, {0x008612, fighter, 8}};
  EXPECT_EQ(calls, want);
  EXPECT_EQ(rd8(target_stats() + Stats_Status), 0x80);
  EXPECT_EQ(rd16(target_stats() + Stats_HP), 100);
}

TEST_F(Revod, MemberNotDownNeitherBlinksNorIsMarked) {
  bkit::Stats(target_stats()).hp(5, 100).status(Status_Poisoned);
  wr16(kCaster + Fighter_AbilityId, 37);
  launch(7, 0x04A4, 0x170, 0x108);
  wr16(plane_cell(PlaneABuf, 32, 17), 0x2222);
  bool mark_seen = false, window_back = false;
  frame = 1;
  tkit::play(40, [&](int f) {
    frame = f + 1;
    mark_seen |= (rd8(target_stats() + Stats_Status) & 0x80) != 0;
    window_back |= rd16(plane_cell(PlaneABuf, 32, 17)) != 0x2222;
  });
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].addr, 0x00822Cu);
  EXPECT_FALSE(mark_seen);
  EXPECT_FALSE(window_back) << "nothing is drawn for a member who is up";
  EXPECT_EQ(rd16(target_stats() + Stats_HP), 100);
  EXPECT_EQ(rd8(target_stats() + Stats_Status), 0x00);
}

}  // namespace
