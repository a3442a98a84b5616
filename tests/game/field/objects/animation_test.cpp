// Field object animation: both script forms, the frame timer running out,
// wraps to frame 0, a one-frame script, the mapping list's place for odd
// and even frame counts, and the flags each step sets.
#include <gtest/gtest.h>

#include "tests/game/field/field_fixture.h"

namespace {

using ft::slot;

constexpr u32 kTable = 0x011000;  // the object's animation table
constexpr u32 kScripts = 0x011100;

// The mapping address the fixture stores for frame f of script s.
constexpr u32 map_of(u32 s, u32 f) { return 0x00AA0000 + s * 0x100 + f; }

// The scripts, by their offset in the animation table (+0x06 / 4).
enum : u16 { kOdd = 0, kEven = 1, kCommon = 2, kSingle = 3 };

class Animation : public ft::FieldTest {
 protected:
  void SetUp() override {
    // Durations per frame, n = 3: the mappings from offset 4.
    script(kOdd, {0x83, 5, 0, 200}, 3);
    // A long past the three mappings, read while the frame index is too high.
    cart.l(kScripts + kOdd * 0x40 + 24, 0x00BEEF00);
    // Durations per frame, n = 4: the mappings from offset 6.
    script(kEven, {0x84, 1, 1, 1, 1, 0}, 4);
    // One duration for all 3 frames.
    script(kCommon, {3, 2}, 3);
    // One frame.
    script(kSingle, {1, 0}, 1);
    ft::FieldTest::SetUp();
  }

  void script(u16 s, std::initializer_list<u8> head, u32 frames) {
    u32 at = kScripts + s * 0x40;
    cart.l(kTable + 4 * s, at);
    cart.b(at, head);
    u32 maps = at + (u32)head.size();
    for (u32 f = 0; f < frames; f++) cart.l(maps + 4 * f, map_of(s, f));
  }
};

TEST_F(Animation, StepsTheScriptAndPicksTheFramesMapping) {
  struct Case {
    const char* what;
    u16 script;
    u8 frame, timer;
    u8 want_frame, want_timer;
    u32 mapping;
    bool wrapped, new_frame;
  } cases[] = {
      {"per-frame: timer counts down", kOdd, 0, 2, 0, 1, map_of(kOdd, 0), false, false},
      {"per-frame: timer 0 advances", kOdd, 0, 0, 1, 0, map_of(kOdd, 1), false, true},
      {"per-frame: the next duration is loaded", kOdd, 1, 0, 2, 200, map_of(kOdd, 2), false, true},
      {"per-frame: last frame wraps", kOdd, 2, 0, 0, 5, map_of(kOdd, 0), true, true},
      {"per-frame: a timer above 128 runs out", kOdd, 1, 0x81, 2, 200, map_of(kOdd, 2), false,
       true},
      {"per-frame: index too high stays", kOdd, 5, 3, 5, 2, 0x00BEEF00, false, false},
      {"per-frame, even n", kEven, 1, 0, 2, 1, map_of(kEven, 2), false, true},
      {"common: timer counts down", kCommon, 0, 1, 0, 0, map_of(kCommon, 0), false, false},
      {"common: timer 0 reloads and advances", kCommon, 1, 0, 2, 2, map_of(kCommon, 2), false,
       true},
      {"common: last frame wraps", kCommon, 2, 0, 0, 2, map_of(kCommon, 0), true, true},
      {"common: index too high wraps at once", kCommon, 5, 3, 0, 2, map_of(kCommon, 0), true,
       false},
      {"one frame: runs out and wraps", kSingle, 0, 0, 0, 0, map_of(kSingle, 0), true, true},
      {"one frame: waits", kSingle, 0, 4, 0, 3, map_of(kSingle, 0), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 s = slot(12);
    wr32(s + FieldObj_AnimTable, kTable);
    wr16(s + FieldObj_AnimOffset, (u16)(4 * c.script));
    wr8(s + FieldObj_Frame, c.frame);
    wr8(s + FieldObj_FrameTimer, c.timer);
    wr8(s + FieldObj_Flags, 0x01);
    A4 = s;
    M68kState before = m68k;
    kit::call_routine(F_04472E);
    EXPECT_EQ(rd8(s + FieldObj_Frame), c.want_frame);
    EXPECT_EQ(rd8(s + FieldObj_FrameTimer), c.want_timer);
    EXPECT_EQ(rd32(s + FieldObj_Mapping), c.mapping);
    EXPECT_EQ(rd8(s + FieldObj_Flags), 0x01 | (c.wrapped ? 0x04 : 0) | (c.new_frame ? 0x40 : 0));
    kit::expect_regs_kept(before, "d0 d1 a1");
  }
}

TEST_F(Animation, AnimateMarksTheObjectAsDynamicArt) {
  const u32 s = slot(12);
  wr32(s + FieldObj_AnimTable, kTable);
  wr16(s + FieldObj_AnimOffset, 4 * kCommon);
  wr8(s + FieldObj_FrameTimer, 0);
  A4 = s;
  kit::call_routine(F_044728);
  EXPECT_EQ(rd8(s + FieldObj_Flags), 0x20 | 0x40);
  EXPECT_EQ(rd32(s + FieldObj_Mapping), map_of(kCommon, 1));
}

}  // namespace
