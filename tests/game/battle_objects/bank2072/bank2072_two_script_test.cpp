// Bank 2072's held two-script object: the first script once, the hold on
// its last picture for as long as the animation-ended flag stays set, the
// second script from its start after the release, the end with it.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/bank2072/bank2072_wave_kit.h"

namespace {

using namespace wavekit;

constexpr u32 kSlot = 30;
u32 obj() { return battle_obj_slot(kSlot); }

// Which stepper ran in a frame.
std::vector<char> g_ran;
u32 per_picture() {
  g_ran.push_back('P');
  return Stepper::step();
}
u32 fixed() {
  g_ran.push_back('F');
  return Stepper::step();
}

class B2072TwoScript : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    okit::clear_slots(0x5A);
    m68k_set_double(0x0256F4, &per_picture);
    m68k_set_double(0x0256AE, &fixed);
    g_ran.clear();
  }
  static void run() {
    A4 = obj();
    kit::call_routine(F_031A4C);
  }
};

TEST_F(B2072TwoScript, FirstScriptHoldReleaseSecondScript) {
  struct Case {
    u32 first_len, hold, second_len;
  } cases[] = {{1, 0, 1}, {4, 10, 3}, {2, 1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first_len << " / " << c.hold << " / " << c.second_len);
    okit::clear_slots(0x5A);
    g_ran.clear();
    Stepper::reset(c.first_len);
    Obj(kSlot).type(2096).flags(0x86).w(BattleObj_State, 0x5A5A);  // a stale state word
    for (u32 f = 1; f <= c.first_len; f++) {
      run();
      if (f == 1) {
        EXPECT_EQ(Obj(kSlot).flags() & 2, 0) << "drawn";
        EXPECT_EQ(Obj(kSlot).flags() & 0x80, 0x80) << "mirroring kept";
      }
      if (f < c.first_len) {
        ASSERT_EQ(rd16(obj() + BattleObj_State), 0) << f;
        ASSERT_EQ(rd32(obj() + BattleObj_Script), MirrorA_OpenScript) << f;
      }
    }
    // The first script's end: state 4, the second script in place, its
    // index and timer cleared, the flag still set.
    EXPECT_EQ(rd16(obj() + BattleObj_State), 4);
    EXPECT_EQ(rd32(obj() + BattleObj_Script), MirrorA_CloseScript);
    EXPECT_EQ(rd8(obj() + BattleObj_ListFrame), 0);
    EXPECT_EQ(rd8(obj() + BattleObj_FrameTimer), 0);
    EXPECT_EQ(Obj(kSlot).flags() & 4, 4);
    const u32 held = Stepper::mapping_base + c.first_len;
    EXPECT_EQ(rd32(obj() + BattleObj_Mapping), held);
    // The hold: nothing moves.
    for (u32 f = 0; f < c.hold; f++) run();
    EXPECT_EQ(rd32(obj() + BattleObj_Mapping), held);
    EXPECT_EQ(rd32(obj() + BattleObj_Script), MirrorA_CloseScript);
    EXPECT_EQ(rd8(obj() + BattleObj_ListFrame), 0);
    EXPECT_EQ(rd8(obj() + BattleObj_FrameTimer), 0);
    EXPECT_EQ(Obj(kSlot).type(), 0x8000 | 2096);
    // Released: the second script, one step a frame, ends the object.
    Stepper::length = c.second_len;
    wr8(obj() + BattleObj_Flags, (u8)(Obj(kSlot).flags() & ~4u));
    for (u32 f = 1; f <= c.second_len; f++) {
      run();
      ASSERT_EQ(Obj(kSlot).type(), f < c.second_len ? 0x8000 | 2096 : 0) << f;
    }
    std::vector<char> want(c.first_len, 'P');
    want.insert(want.end(), c.second_len, 'F');
    EXPECT_EQ(g_ran, want);
    std::vector<u32> scripts(c.first_len, MirrorA_OpenScript);
    scripts.insert(scripts.end(), c.second_len, MirrorA_CloseScript);
    EXPECT_EQ(Stepper::scripts, scripts);
  }
}

}  // namespace
