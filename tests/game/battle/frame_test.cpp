// The battle frame: the order of its pieces (with the reduced raster frame
// and the group-action skip), the fighter updater over a fake class table,
// the input routine's dispatch and the timers of empty party slots.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace {

using bkit::Fighter;
using bkit::Trace;

constexpr u32 kDrawIcons = 0x0074A2, kRunBattleRoutines = 0x00528E, kPaletteObjs = 0x0358BE,
              kUpdateFighters = 0x0009B6, kRunInput = 0x000AE2, kEnemySprites = 0x0452EC,
              kRunObjects = 0x036676, kNemQueue = 0x00B7B2, kPlaneA = 0x04168A,
              kClearTimers = 0x000AC8, kVIntPrepare = 0x04204C;

class Frame : public bkit::BattleTest {};

TEST_F(Frame, RunsItsPiecesInOrderAndEndsWithTheFrameWait) {
  struct Case {
    const char* what;
    u8 raster, hold;
    u16 target;
    u32 slot;  // the one fighter slot with a class
    u16 cls, routine;
    std::vector<u32> calls;
  } cases[] = {
      {"a normal frame",
       0,
       0,
       6,
       7,
       9,
       5,
       {kDrawIcons, kRunBattleRoutines, kPaletteObjs, kUpdateFighters, kRunInput, kEnemySprites,
        kRunObjects, kNemQueue, kPlaneA, kClearTimers, kVIntPrepare}},
      {"a raster effect runs",
       0xFF,
       0,
       6,
       7,
       9,
       5,
       {kPaletteObjs, kUpdateFighters, kRunObjects, kClearTimers, kVIntPrepare}},
      {"a group action with slot 7 in routine 5",
       0,
       0,
       0xFFFF,
       7,
       9,
       0x0105,
       {kDrawIcons, kRunBattleRoutines, kPaletteObjs, kUpdateFighters, kRunInput, kEnemySprites,
        kRunObjects, kClearTimers, kVIntPrepare}},
      {"a group action, slot 7 empty",
       0,
       0,
       0xFFFF,
       7,
       0,
       5,
       {kDrawIcons, kRunBattleRoutines, kPaletteObjs, kUpdateFighters, kRunInput, kEnemySprites,
        kRunObjects, kNemQueue, kPlaneA, kClearTimers, kVIntPrepare}},
      {"a group action, slot 7 in routine 4",
       0,
       0,
       0x8000,
       7,
       9,
       4,
       {kDrawIcons, kRunBattleRoutines, kPaletteObjs, kUpdateFighters, kRunInput, kEnemySprites,
        kRunObjects, kNemQueue, kPlaneA, kClearTimers, kVIntPrepare}},
      {"a group action with slot 9, the last enemy, in routine 5",
       0,
       0,
       0xFFFF,
       9,
       11,
       5,
       {kDrawIcons, kRunBattleRoutines, kPaletteObjs, kUpdateFighters, kRunInput, kEnemySprites,
        kRunObjects, kClearTimers, kVIntPrepare}},
      {"a group action, only slot 10 in routine 5",
       0,
       0,
       0xFFFF,
       10,
       6,
       5,
       {kDrawIcons, kRunBattleRoutines, kPaletteObjs, kUpdateFighters, kRunInput, kEnemySprites,
        kRunObjects, kNemQueue, kPlaneA, kClearTimers, kVIntPrepare}},
      {"a group action, only the action-name window (slot 12) in routine 5",
       0,
       0,
       0xFFFF,
       12,
       12,
       5,
       {kDrawIcons, kRunBattleRoutines, kPaletteObjs, kUpdateFighters, kRunInput, kEnemySprites,
        kRunObjects, kNemQueue, kPlaneA, kClearTimers, kVIntPrepare}},
      {"the Nemesis queue is held",
       0,
       0xFF,
       6,
       7,
       9,
       5,
       {kDrawIcons, kRunBattleRoutines, kPaletteObjs, kUpdateFighters, kRunInput, kEnemySprites,
        kRunObjects, kPlaneA, kClearTimers, kVIntPrepare}},
  };
  for (const Case& c : cases) {
    bkit::trace<kDrawIcons, kRunBattleRoutines, kPaletteObjs, kUpdateFighters, kRunInput,
                kEnemySprites, kRunObjects, kNemQueue, kPlaneA, kClearTimers, kVIntPrepare>();
    wr8(Battle_RasterActive, c.raster);
    wr8(Battle_NemQueueHold, c.hold);
    wr16(Battle_Target, c.target);
    for (u32 n = 1; n <= Fighter_Count; n++) Fighter(n).cls(0).routine(0);
    Fighter(c.slot).cls(c.cls).routine(c.routine);
    kit::call_routine(F_00093A);
    EXPECT_EQ(Trace::calls, c.calls) << c.what;
  }
}

// Test fighter routines: each records the slot and registers it ran with,
// and changes the registers the updater must not rely on.
struct FighterRun {
  u32 routine, slot, a0, d0;
  bool operator==(const FighterRun& o) const {
    return routine == o.routine && slot == o.slot && a0 == o.a0 && d0 == o.d0;
  }
};
std::vector<FighterRun> runs;

template <u32 Addr>
u32 fighter_routine() {
  runs.push_back({Addr, A4, A0, D0 & 0xFFFF});
  D7 = 0x5555AAAA;
  D0 = D1 = A0 = A1 = 0x77777777;
  return RTS();
}

constexpr u32 kRoutineA = 0x2E0000, kRoutineB = 0x2E0010, kRoutineC = 0x2E0020;

TEST_F(Frame, FighterUpdaterRunsEachLiveSlotsRoutineThroughItsClass) {
  // Class k's list at 0x000A10 + 32 (k - 1); the entries used here.
  for (u32 k = 1; k <= 12; k++)
    cart.w(Battle_FighterClassTbl + 2 * (k - 1), (u16)(0x18 + 32 * (k - 1)));
  auto list = [](u32 k) { return Battle_FighterClassTbl + 0x18 + 32 * (k - 1); };
  cart.l(list(1) + 4, kRoutineA);    // class 1, routine 2
  cart.l(list(9), kRoutineB);        // class 9, routine 1
  cart.l(list(12) + 16, kRoutineC);  // class 12, routine 5
  kit::ScopedTable table(ktest::game_table_plus({{kRoutineA, fighter_routine<kRoutineA>, "A"},
                                                 {kRoutineB, fighter_routine<kRoutineB>, "B"},
                                                 {kRoutineC, fighter_routine<kRoutineC>, "C"}}));
  Fighter(1).cls(1).routine(2);
  Fighter(3).cls(0x8003).routine(1);  // negative class: never run
  Fighter(6).cls(8).routine(0);       // no routine
  Fighter(7).cls(9).routine(1);
  Fighter(12).cls(12).routine(5);
  runs.clear();

  kit::call_routine(F_0009B6);
  std::vector<FighterRun> want = {{kRoutineA, fighter_slot(1), kRoutineA, 4},
                                  {kRoutineB, fighter_slot(7), kRoutineB, 0},
                                  {kRoutineC, fighter_slot(12), kRoutineC, 16}};
  EXPECT_EQ(runs, want);
  EXPECT_EQ(A4, Battle_VehicleStats);
  EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
  EXPECT_EQ(D7 >> 16, 0x5555u) << "only D7's low word is kept around a routine";
}

TEST_F(Frame, InputRoutineRunsThroughTheJumpTableWithThePadInD5) {
  constexpr u32 kInput3 = 0x001F00;
  cart.w(Battle_InputRoutineTbl + 4, (u16)(kInput3 - Battle_InputRoutineTbl));
  static u32 seen_a0, seen_d0, seen_d5;
  static int calls;
  kit::ScopedTable table(ktest::game_table_plus({{kInput3,
                                                  [] {
                                                    calls++;
                                                    seen_a0 = A0;
                                                    seen_d0 = D0;
                                                    seen_d5 = D5;
                                                    return RTS();
                                                  },
                                                  "Input3"}}));
  struct Case {
    u16 routine;
    int calls;
  } cases[] = {{0x0000, 0}, {0x8000, 0}, {0x0003, 1}, {0x8003, 1}};
  for (const Case& c : cases) {
    calls = 0;
    wr16(Battle_InputRoutine, c.routine);
    wr8(Joypad_Pressed, ktest::kA | ktest::kLeft);
    D0 = 0xABCD0000;
    D5 = 0x12345600;
    kit::call_routine(F_000AE2);
    EXPECT_EQ(calls, c.calls) << std::hex << c.routine;
    EXPECT_EQ(D5, 0x12345600u | ktest::kA | ktest::kLeft);
    if (c.calls) {
      EXPECT_EQ(seen_a0, kInput3);
      EXPECT_EQ(seen_d0, 0xABCD0004u) << "2 x (number - 1), as the trap leaves it";
      EXPECT_EQ(seen_d5 & 0xFF, (u32)(ktest::kA | ktest::kLeft));
    }
  }
}

TEST_F(Frame, EmptyPartySlotsKeepTheirTimerAtZero) {
  for (u32 n = 1; n <= 6; n++) Fighter(n).timer(0x1111);
  Fighter(1).cls(1);
  Fighter(3).cls(3);
  Fighter(6).timer(0x2222);
  kit::call_routine(F_000AC8);
  u16 want[] = {0x1111, 0, 0x1111, 0, 0, 0x2222};
  for (u32 n = 1; n <= 6; n++) EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Timer), want[n - 1]) << n;
  EXPECT_EQ(A0, fighter_slot(6));
  EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
}

TEST_F(Frame, OneInstructionEntries) {
  D0 = 0x12345678;
  M68kState before = m68k;
  kit::call_routine(F_000AC0);
  kit::call_routine(F_000B82);
  kit::expect_regs_kept(before, "");
  bkit::trace<kVIntPrepare>();
  kit::call_routine(F_000AC2);
  EXPECT_EQ(Trace::calls, std::vector<u32>{kVIntPrepare});
}

}  // namespace
