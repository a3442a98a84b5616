// Bank 2072's party sweep: the visiting order and the sound by the
// mirroring, one party place every second frame from frame 4 to 12, the
// members passed over (down by their kind's bit, empty places), and the
// end with the script.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/bank2072/bank2072_wave_kit.h"

namespace {

using namespace wavekit;

constexpr u32 kSlot = 44;
u32 obj() { return battle_obj_slot(kSlot); }
u32 stats_of(u32 n) { return 0xFF3000 + CharStats_Size * n; }

class B2072PartySweep : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    okit::clear_slots(0x5A);
    m68k_set_double(0x0256F4, &Stepper::step);
    Stepper::reset(200);
    for (u32 n = 1; n <= 5; n++) member(n, 0, 0);
    wr8(Sound_Queue, 0);
  }
  // Party place n: a member of stats kind `kind` with status `status`.
  static void member(u32 n, u16 kind, u8 status) {
    Fighter(n).cls(1).routine(1).timer(0x33).stats(stats_of(n));
    wr16(stats_of(n) + Stats_Kind, kind);
    wr8(stats_of(n) + Stats_Status, status);
  }
  static void run() {
    A4 = obj();
    kit::call_routine(F_02FB0E);
  }
  // Plays frames 1..frames; returns, for each place 1-5, the frame in which
  // its routine word became 5 (0: never), checking the countdown of 14
  // written with it.
  static std::vector<u32> play(u32 frames) {
    std::vector<u32> at(6, 0);
    for (u32 f = 1; f <= frames && Obj(kSlot).type() != 0; f++) {
      run();
      for (u32 n = 1; n <= 5; n++) {
        if (!at[n] && rd16(fighter_slot(n) + Fighter_Routine) == 5) {
          at[n] = f;
          EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Timer), 14) << n;
        }
      }
    }
    return at;
  }
};

TEST_F(B2072PartySweep, OrderAndSoundByTheMirroring) {
  struct Case {
    const char* what;
    u8 flags;
    u8 sound;
    u32 visit;
    std::vector<u32> frames;  // places 1-5
  } cases[] = {
      {"not mirrored", 0x02, 0xC5, 0x02FB68, {0, 8, 6, 10, 4, 12}},
      {"mirrored", 0x82, 0x00, 0x02FBC8, {0, 8, 10, 6, 12, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 n = 1; n <= 5; n++) member(n, 0, 0);
    wr8(Sound_Queue, 0);
    Stepper::reset(20);
    Obj(kSlot).type(2120).flags(c.flags).b(BattleObj_Countdown, 0x5A);
    EXPECT_EQ(play(30), c.frames);
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    EXPECT_EQ(rd32(obj() + BattleObj_WaitChild), c.visit);
    EXPECT_EQ(rd32(obj() + BattleObj_Script), SweepTakeOver_EffectScript);
    EXPECT_EQ(Stepper::scripts.size(), 20u) << "the script stepped once a frame";
    EXPECT_EQ(Obj(kSlot).type(), 0) << "ended with its script";
    EXPECT_EQ(Obj(kSlot).flags() & 0x80, 0) << "mirroring cleared";
    EXPECT_EQ(Obj(kSlot).flags() & 2, 0) << "drawn";
  }
}

// Who is passed over: down by bit 2 of the status, or bit 6 when the stats
// kind is 5; an empty place. Each visited place's countdown is cleared.
TEST_F(B2072PartySweep, MembersPassedOver) {
  struct Case {
    const char* what;
    u16 cls, kind;
    u8 status;
    bool switched;
  } cases[] = {
      {"standing", 1, 0, 0x00, true},
      {"down", 1, 0, 0x04, false},
      {"kind 5 down", 1, 5, 0x40, false},
      {"kind 5 with bit 2 only", 1, 5, 0x04, true},
      {"bit 6 only", 1, 0, 0x40, true},
      {"asleep", 1, 0, 0x08, true},
      {"empty place", 0, 0, 0x00, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 n = 1; n <= 5; n++) member(n, 0, 0);
    member(1, c.kind, c.status);  // visited on frame 8
    Fighter(1).cls(c.cls);
    Stepper::reset(20);
    Obj(kSlot).type(2120).flags(0);
    for (u32 f = 1; f <= 8; f++) {
      run();
      if (f < 8) {
        ASSERT_EQ(rd16(fighter_slot(1) + Fighter_Timer), 0x33) << f;
      }
    }
    EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), c.switched ? 5 : 1);
    EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Timer), c.switched ? 14 : 0);
  }
}

// A script shorter than twelve frames ends the object before every place
// is visited.
TEST_F(B2072PartySweep, ShortScript) {
  Stepper::reset(9);
  Obj(kSlot).type(2120).flags(0);
  EXPECT_EQ(play(30), (std::vector<u32>{0, 8, 6, 0, 4, 0}));
  EXPECT_EQ(Obj(kSlot).type(), 0);
  EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Timer), 0x33);
}

// The visiting routine is called through the routine table with the
// object's own return point.
u32 g_return = 0;
u32 visit_double() {
  g_return = rd32(A7);
  return RTS();
}
TEST_F(B2072PartySweep, VisitCalledThroughItsAddress) {
  m68k_set_double(0x02FB68, &visit_double);
  g_return = 0;
  Obj(kSlot).type(2120).flags(0);
  run();
  EXPECT_EQ(g_return, 0x02FB50u);
}

}  // namespace
