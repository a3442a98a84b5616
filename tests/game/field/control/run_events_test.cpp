// The walk of the map's trigger list: nothing while the leader steps, the
// first entry that fires ends it and selects the event routine, entries
// that do not fire (with or without a rule) pass the walk on, and bytes
// past the table count as entries without a rule.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/control/trigger_fixture.h"

namespace {

using trig::kUntouched;

constexpr u32 kList = 0x120000;  // the map's trigger list in the cartridge
constexpr u16 kRoutineBefore = 0x001C;

class RunEvents : public trig::TriggerTest {
 protected:
  void SetUp() override {
    trig::TriggerTest::SetUp();
    wr32(MapSection_EventTriggers, kList);
    wr16(GameMode_RoutineIndex, kRoutineBefore);
    trig::all_flags(false);
  }
  void list(const std::vector<u8>& bytes) { cart.data(kList, bytes); }
  // Walks the list; returns whether a trigger fired, after checking the
  // answer's form and that the routine index changed only then.
  bool walk() {
    m68k.N = m68k.V = m68k.C = 1;
    kit::call_routine(F_0560A2);
    EXPECT_FALSE(m68k.N || m68k.V || m68k.C) << kit::flags_str();
    const bool fired = !m68k.Z;
    EXPECT_EQ(D7, fired ? 1u : 0u);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), fired ? 0x000C : kRoutineBefore);
    return fired;
  }
  // A double for entry k that counts its calls and answers `fire`.
  static inline int calls[128];
  static inline bool answer[128];
  template <u32 K>
  static u32 counting() {
    calls[K]++;
    D7 = answer[K] ? 1 : 0;
    flags_move32(D7);
    return RTS();
  }
  template <u32 K>
  void spy(bool fires) {
    calls[K] = 0;
    answer[K] = fires;
    m68k_set_double(trig::kTable + 4 * K, counting<K>);
  }
};

TEST_F(RunEvents, AListOfTheEndByteAloneFiresNothing) {
  list({0xFF});
  wr16(Event_Request, 0x1234);
  EXPECT_FALSE(walk());
  EXPECT_EQ(rd16(Event_Request), 0x1234);
  EXPECT_EQ(A0, kList);
}

TEST_F(RunEvents, NothingIsTriedWhileTheLeaderIsInTheMiddleOfAStep) {
  // Entry 8 fires with event 0x0D clear, wherever the leader is.
  for (u32 counter : {FieldObj_StepX, FieldObj_StepY}) {
    for (u16 v : {0x0001, 0x8000}) {
      SetUp();
      list({8, 0xFF});
      spy<8>(true);
      wr16(0xFFC000 + counter, v);
      EXPECT_FALSE(walk());
      EXPECT_EQ(calls[8], 0) << "the list was read";
      EXPECT_EQ(rd16(Event_Request), kUntouched);
    }
  }
  // Between steps the same list fires.
  SetUp();
  list({8, 0xFF});
  EXPECT_TRUE(walk());
  EXPECT_EQ(rd16(Event_Request), 0x000C);
}

TEST_F(RunEvents, TheFirstEntryThatFiresWinsAndEndsTheWalk) {
  // Entries 8 (event 0x0D clear) and 9 (event 0x12 set) both hold.
  trig::set_flag(trig::kEventFlags, 0x12, true);
  list({8, 9, 0xFF});
  EXPECT_TRUE(walk());
  EXPECT_EQ(rd16(Event_Request), 0x000C);
  EXPECT_EQ(A0, kList);
  EXPECT_EQ(A2, trig::kTable);

  SetUp();
  trig::set_flag(trig::kEventFlags, 0x12, true);
  list({9, 8, 0xFF});
  spy<8>(true);
  EXPECT_TRUE(walk());
  EXPECT_EQ(rd16(Event_Request), 0x000D);
  EXPECT_EQ(calls[8], 0) << "an entry after the one that fired ran";
}

TEST_F(RunEvents, EntriesThatDoNotFirePassTheWalkOn) {
  const struct {
    const char* what;
    std::vector<u8> bytes;
    u32 stop;  // where A0 stops
  } cases[] = {
      {"entry 0 first", {0, 8, 0xFF}, 1},
      {"no-rule entries around", {1, 2, 0, 125, 8, 0, 0xFF}, 4},
      {"a rule that fails", {9, 8, 0xFF}, 1},  // event 0x12 is clear
      {"a chunk test that fails keeps A0", {13, 34, 8, 0xFF}, 2},
      {"bytes past the table", {0x80, 0xFE, 0x81, 8, 0xFF}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    list(c.bytes);
    EXPECT_TRUE(walk());
    EXPECT_EQ(rd16(Event_Request), 0x000C);
    EXPECT_EQ(A0, kList + c.stop);
  }
}

TEST_F(RunEvents, NoneFiresLeavesTheRequestAndStopsAtTheEnd) {
  trig::set_flag(trig::kEventFlags, 0x0D, true);  // entry 8 fails
  list({8, 0x80, 0, 13, 0xFF, 8});
  wr16(Event_Request, 0x4321);
  EXPECT_FALSE(walk());
  EXPECT_EQ(rd16(Event_Request), 0x4321);
  EXPECT_EQ(A0, kList + 4);
}

TEST_F(RunEvents, Entry77RunsTheRequestAlreadyThereAndHidesTheRestOfTheList) {
  list({77, 8, 0xFF});
  spy<8>(true);
  wr16(Event_Request, 0x8011);
  EXPECT_TRUE(walk());
  EXPECT_EQ(rd16(Event_Request), 0x8011);
  EXPECT_EQ(calls[8], 0);
}

TEST_F(RunEvents, EachEntryIsCalledWithItsByteItsOffsetTheLeaderAndTheTable) {
  spy<8>(false);
  spy<20>(false);
  list({8, 20, 0xFF});
  static u32 seen_a0[2], seen_d0[2], seen_a1[2], seen_a2[2];
  static int n;
  n = 0;
  auto note = []() -> u32 {
    seen_a0[n] = A0, seen_d0[n] = D0, seen_a1[n] = A1, seen_a2[n] = A2;
    n++;
    A1 = 0;  // scratch for an entry
    D7 = 0;
    flags_move32(D7);
    return RTS();
  };
  m68k_set_double(trig::kTable + 4 * 8, note);
  m68k_set_double(trig::kTable + 4 * 20, note);
  D0 = 0xABCD0000;
  EXPECT_FALSE(walk());
  ASSERT_EQ(n, 2);
  EXPECT_EQ(seen_a0[0], kList);
  EXPECT_EQ(seen_a0[1], kList + 1);
  EXPECT_EQ(seen_d0[0], 8u * 4);
  EXPECT_EQ(seen_d0[1], 20u * 4);
  EXPECT_EQ(seen_a1[0], kLeader);
  EXPECT_EQ(seen_a2[0], trig::kTable);
  EXPECT_EQ(seen_a2[1], trig::kTable);
}

}  // namespace
