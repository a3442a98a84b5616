// Bank 2072's plane B waves: the wave object's life (full wave with the
// palette steps, the nine palette objects, the damped wave, the finish),
// the damping arithmetic, the palette objects with a full table, and the
// gentle wave on lines 0-119.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/bank2072/bank2072_wave_kit.h"

namespace {

using namespace wavekit;

constexpr u32 kSlot = 12;
u32 obj() { return battle_obj_slot(kSlot); }

// The palette step towards the target, noted by frame with its line.
struct Step {
  u32 frame, line;
  bool operator==(const Step& o) const { return frame == o.frame && line == o.line; }
};
std::ostream& operator<<(std::ostream& os, const Step& s) {
  return os << "{" << s.frame << ", 0x" << std::hex << s.line << "}";
}
std::vector<Step> g_steps;
u32 g_frame = 0;
u32 palette_step() {
  g_steps.push_back({g_frame, D0});
  return RTS();
}

class B2072PlaneBWave : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    okit::clear_slots(0);
    sine_table(cart);
    cart.words(PlaneBWave_StateTbl, {0x0004, 0x00CA});
    m68k_set_double(0x27E27C, &palette_step);
    g_steps.clear();
    g_frame = 0;
    clear_palette_objects();
    fill_scroll(0x7777);
    wr16(DMA_Queue_Count, 0);
    wr16(Battle_Routine, 0x0010);
  }
  static void clear_palette_objects() {
    for (u32 a = Battle_PaletteObjSlots; a < Battle_PaletteObjSpare; a++) wr8(a, 0);
  }
  // The wave object already running in `state`: phase `phase`, the
  // damping word or the step bytes as given.
  static void wave_in(u16 state, u8 phase, u16 word6, u8 ticks = 0) {
    Obj(kSlot).type(0x8000 | 2092).flags(0x02).w(BattleObj_State, state).b(BattleObj_ListFrame, phase)
        .w(BattleObj_AnimFrame, word6).b(BattleObj_Countdown, ticks).b(BattleObj_Progress, 0xFF);
  }
  static void run(m68k_func* fn) {
    A4 = obj();
    vdp.reg[11] = 0;
    kit::call_routine(fn);
  }
  // The lines the wave writes, for phase p and the value function v: plane
  // A's words of lines 0-119 (64-119 repeating 0-55) and plane B's of
  // 120-191; plane B's words of lines 0-119 as `upper_b`, plane A's of
  // lines 120-191 as `lower_a` (left as they were).
  template <class V>
  static void expect_wave(u8 p, V v, u16 upper_b, u16 lower_a) {
    for (u32 i = 0; i < 120; i++) {
      ASSERT_EQ((s16)rd16(scroll_a(i)), v((u8)(p + 4 * (i % 64)))) << "plane A, line " << i;
      ASSERT_EQ(rd16(scroll_b(i)), upper_b) << "plane B, line " << i;
    }
    for (u32 i = 0; i < 72; i++) {
      ASSERT_EQ((s16)rd16(scroll_b(120 + i)), v((u8)(p + 4 * i))) << "plane B, line " << 120 + i;
      ASSERT_EQ(rd16(scroll_a(120 + i)), lower_a) << "plane A, line " << 120 + i;
    }
  }
};

const bkit::Transfer kBand{0xFF61E0, 0xF5E0, 0x90};

// The whole life from the first step: 63 frames of full wave with a
// palette step every eighth, the nine palette objects in the 64th, the
// damped wave to frame 191, the finish in frame 192. One transfer each
// frame.
TEST_F(B2072PlaneBWave, WholeLife) {
  Obj(kSlot).type(2092).w(BattleObj_State, 0);
  wr16(Palette_Buf, 0x0666);
  u32 state2_from = 0, ended = 0;
  for (g_frame = 1; g_frame <= 200 && !ended; g_frame++) {
    run(F_030376);
    SCOPED_TRACE(g_frame);
    if (!state2_from && rd16(obj() + BattleObj_State) == 2) state2_from = g_frame;
    if (Obj(kSlot).type() == 0) ended = g_frame;
    ASSERT_EQ(take_transfers(), (std::vector<bkit::Transfer>{kBand}));
    if (!ended) {
      ASSERT_EQ(vdp.reg[11], 0x03);
      ASSERT_EQ(rd16(Battle_Routine), 0x0010);
      u8 p = (u8)(2 * g_frame);
      if (g_frame <= 64) {
        expect_wave(p, [](u8 a) { return wave_value(a, 8); }, 0x7777, 0);
      }
      if (g_frame == 63) {
        EXPECT_EQ(rd16(Palette_Buf), 0x0000) << "darkened three times, then kept at 0";
      }
    }
  }
  EXPECT_EQ(state2_from, 64u);
  EXPECT_EQ(ended, 192u);
  std::vector<Step> want;
  for (u32 f = 8; f <= 56; f += 8) {
    want.push_back({f, 0x00});
    want.push_back({f, 0x20});
  }
  EXPECT_EQ(g_steps, want);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  EXPECT_EQ(vdp.reg[11], 0x00) << "the finish writes no register";
  for (u32 k = 0; k < 9; k++) {
    EXPECT_EQ(rd16(palette_obj_slot(k) + PaletteObj_Routine), 0x002C) << k;
  }
  for (u32 i = 0; i <= 120; i++) {
    ASSERT_EQ(rd16(scroll_a(i)), 0) << i;
  }
  for (u32 i = 120; i <= 192; i++) {
    ASSERT_EQ(rd16(scroll_b(i)), 0) << i;
  }
}

// Colour 0 of line 0 at each palette step: a non-zero word loses 0x0222 as
// a 16-bit value; 0 stays 0.
TEST_F(B2072PlaneBWave, ColourZeroDarkened) {
  struct Case {
    u16 before, after;
  } cases[] = {{0x0000, 0x0000}, {0x0EEE, 0x0CCC}, {0x0222, 0x0000}, {0x0111, 0xFEEF}, {0x0020, 0xFDFE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    g_steps.clear();
    wr16(Palette_Buf, c.before);
    wave_in(0, 0, 0x0300, 7);  // three steps left, the eighth frame next
    run(F_0303CA);
    EXPECT_EQ(rd16(Palette_Buf), c.after);
    EXPECT_EQ(g_steps.size(), 2u);
    EXPECT_EQ(rd8(obj() + BattleObj_AnimFrame), 2);
    EXPECT_EQ(rd16(obj() + BattleObj_State), 0);
    take_transfers();
  }
}

// The last of the eight counts: no palette step, the nine palette objects,
// state 2 with the damping word and the frame count cleared, and the full
// wave of this frame with the phase two on.
TEST_F(B2072PlaneBWave, SwitchToTheDamping) {
  wave_in(0, 126, 0x0100, 7);
  wr16(Palette_Buf, 0x0EEE);
  run(F_0303CA);
  EXPECT_TRUE(g_steps.empty());
  EXPECT_EQ(rd16(Palette_Buf), 0x0EEE);
  EXPECT_EQ(rd16(obj() + BattleObj_State), 2);
  EXPECT_EQ(rd16(obj() + BattleObj_AnimFrame), 0);
  EXPECT_EQ(rd8(obj() + BattleObj_Countdown), 0);
  EXPECT_EQ(rd8(obj() + BattleObj_Progress), 0xFE) << "bit 0 cleared";
  EXPECT_EQ(rd8(obj() + BattleObj_ListFrame), 128);
  expect_wave(128, [](u8 a) { return wave_value(a, 8); }, 0x7777, 0x7777);
  EXPECT_EQ(rd16(palette_obj_slot(8) + PaletteObj_Routine), 0x002C);
  EXPECT_EQ(take_transfers(), (std::vector<bkit::Transfer>{kBand}));
}

// The damping: each line's value moves k towards 0 and stops there.
TEST_F(B2072PlaneBWave, DampingArithmetic) {
  struct Case {
    s16 v;
    u16 k;
    s16 want;
  } cases[] = {
      {0, 1, 0},    {0, 127, 0},  {-3, 3, 0},    {3, 3, 0},     {5, 3, 2},       {-5, 3, -2},
      {2, 5, 0},    {-2, 5, 0},   {100, 1, 99},  {-100, 1, -99}, {-128, 127, -1}, {127, 127, 0},
      {127, 126, 1}, {-1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "v " << c.v << ", k " << c.k);
    cart.b(SineTbl + 0x40, {(u8)c.v});  // the cosine of angle 0: line 0's value
    wave_in(2, 0xFE, (u16)(c.k - 1));
    run(F_030490);
    EXPECT_EQ(rd16(obj() + BattleObj_AnimFrame), c.k);
    EXPECT_EQ((s16)rd16(scroll_a(0)), c.want);
    EXPECT_EQ((s16)rd16(scroll_b(120)), c.want);
    EXPECT_EQ((s16)rd16(scroll_b(184)), c.want) << "line 64 of the wave repeats line 0";
    take_transfers();
  }
}

// The damped wave over all lines for one k, and the last two frames: 126
// on entry still waves (k = 127), 127 on entry finishes without a step.
TEST_F(B2072PlaneBWave, DampedWaveAndFinish) {
  const u16 k = 40;
  wave_in(2, 10, k - 1);
  run(F_030490);
  expect_wave(12, [&](u8 a) -> s16 {
    s16 v = wave_value(a, 8);
    if (v < 0) return (s16)(v + k >= 0 ? 0 : v + k);
    return (s16)(v - k < 0 ? 0 : v - k);
  }, 0x7777, 0x7777);
  EXPECT_EQ(vdp.reg[11], 0x03);
  EXPECT_EQ(take_transfers(), (std::vector<bkit::Transfer>{kBand}));

  fill_scroll(0x7777);
  wave_in(2, 10, 126);
  run(F_030490);
  EXPECT_EQ(Obj(kSlot).type(), 0x8000 | 2092);
  EXPECT_EQ(rd16(obj() + BattleObj_AnimFrame), 127);
  EXPECT_EQ(rd16(Battle_Routine), 0x0010);
  EXPECT_EQ(rd8(obj() + BattleObj_ListFrame), 12);
  take_transfers();

  fill_scroll(0x7777);
  run(F_030490);
  EXPECT_EQ(Obj(kSlot).type(), 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  EXPECT_EQ(rd16(obj() + BattleObj_AnimFrame), 127);
  EXPECT_EQ(rd8(obj() + BattleObj_ListFrame), 12) << "no wave step";
  EXPECT_EQ(vdp.reg[11], 0x00);
  for (u32 line = 0; line < 256; line++) {
    bool a0 = line <= 192;
    bool b0 = line >= 120 && line <= 192;
    ASSERT_EQ(rd16(scroll_a(line)), a0 ? 0 : 0x7777) << line;
    ASSERT_EQ(rd16(scroll_b(line)), b0 ? 0 : 0x7777) << line;
  }
  EXPECT_EQ(take_transfers(), (std::vector<bkit::Transfer>{kBand}));
}

// The nine palette objects: colours 3-8 on one script with step indexes
// 0-5, colours 9-11 on their own scripts with the step index as the record
// held it.
TEST_F(B2072PlaneBWave, NinePaletteObjects) {
  for (u32 k = 0; k < PaletteObj_Count; k++) {
    wr8(palette_obj_slot(k) + PaletteObj_StepIndex, 0x77);
    wr16(palette_obj_slot(k) + PaletteObj_Line, 0x0040);
  }
  kit::call_routine(F_03057E);
  struct Want {
    u8 colour;
    u32 script;
    u8 index;
  } want[] = {
      {3, PlaneBWave_Script3to8, 0},  {4, PlaneBWave_Script3to8, 1},  {5, PlaneBWave_Script3to8, 2},
      {6, PlaneBWave_Script3to8, 3},  {7, PlaneBWave_Script3to8, 4},  {8, PlaneBWave_Script3to8, 5},
      {9, PlaneBWave_Script9, 0x77},  {10, PlaneBWave_Script10, 0x77}, {11, PlaneBWave_Script11, 0x77},
  };
  for (u32 k = 0; k < 9; k++) {
    SCOPED_TRACE(k);
    u32 p = palette_obj_slot(k);
    EXPECT_EQ(rd16(p + PaletteObj_Routine), 0x002C);
    EXPECT_EQ(rd16(p + PaletteObj_Line), 0);
    EXPECT_EQ(rd8(p + PaletteObj_ColourIndex), want[k].colour);
    EXPECT_EQ(rd32(p + PaletteObj_Script), want[k].script);
    EXPECT_EQ(rd8(p + PaletteObj_StepIndex), want[k].index);
  }
  EXPECT_EQ(rd16(palette_obj_slot(9) + PaletteObj_Routine), 0);
}

// With the table full or nearly so, the objects that find a record are
// made in order and nothing is written past the table.
TEST_F(B2072PlaneBWave, PaletteObjectsWithAFullTable) {
  for (u32 free : {0u, 1u, 4u, 8u}) {
    SCOPED_TRACE(free);
    for (u32 k = 0; k < PaletteObj_Count; k++) {
      u32 p = palette_obj_slot(k);
      for (u32 b = 0; b < PaletteObj_Size; b++) wr8(p + b, 0x11);
      wr16(p, k < PaletteObj_Count - free ? 0x0022 : 0);
    }
    for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + 0x1A; a++) wr8(a, 0x5A);
    kit::call_routine(F_03057E);
    for (u32 k = 0; k < free; k++) {
      u32 p = palette_obj_slot(PaletteObj_Count - free + k);
      EXPECT_EQ(rd16(p + PaletteObj_Routine), 0x002C) << k;
      EXPECT_EQ(rd8(p + PaletteObj_ColourIndex), 3 + k) << k;
    }
    // (the allocator itself clears the spare record's flag byte)
    for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + 0x1A; a++) {
      if (a == Battle_PaletteObjSpare + PaletteObj_Flags) continue;
      ASSERT_EQ(rd8(a), 0x5A) << "the critical flash's save area at " << std::hex << a;
    }
  }
}

// A full table as the wave switches to the damping: state 2 is reached
// all the same and the wave goes on.
TEST_F(B2072PlaneBWave, SwitchWithAFullTable) {
  for (u32 k = 0; k < PaletteObj_Count; k++) wr16(palette_obj_slot(k), 0x0022);
  wave_in(0, 0, 0x0100, 7);
  run(F_0303CA);
  EXPECT_EQ(rd16(obj() + BattleObj_State), 2);
  EXPECT_EQ(take_transfers(), (std::vector<bkit::Transfer>{kBand}));
}

// ---- the gentle wave -------------------------------------------------------------------

// Phase 0 in the first frame, 1 in the second; plane B's words of lines
// 0-119 an eighth of the wave (the shift of the word rounds down: -1
// stays -1, 7 gives 0); both words of lines 0-119 sent; D3 = 11. Hidden,
// and it never ends.
TEST_F(B2072PlaneBWave, GentleWave) {
  // Lines 0-6 of the first frame (angles 0, 4, ... 24: table bytes 0x40 on).
  const s8 bytes[] = {-1, 7, 8, -8, -9, 127, -128};
  const s16 want[] = {-1, 0, 1, -1, -2, 15, -16};
  for (u32 i = 0; i < 7; i++) cart.b(SineTbl + 0x40 + 4 * i, {(u8)bytes[i]});
  Obj(kSlot).type(2200).flags(0).b(BattleObj_FrameTimer, 0x33).b(BattleObj_ListFrame, 0x44);
  for (u32 f = 0; f < 300; f++) {
    SCOPED_TRACE(f);
    fill_scroll(0x7777);
    run(F_030734);
    ASSERT_EQ(Obj(kSlot).type(), 0x8000 | 2200);
    ASSERT_EQ(Obj(kSlot).flags(), 0x02);
    ASSERT_EQ(rd8(obj() + BattleObj_FrameTimer), 0);
    ASSERT_EQ(rd8(obj() + BattleObj_ListFrame), (u8)f);
    ASSERT_EQ(vdp.reg[11], 0x03);
    ASSERT_EQ(D3 & 0xFFFF, 11u);
    ASSERT_EQ(take_transfers(), (std::vector<bkit::Transfer>{{0xFF6000, 0xF400, 240}}));
    if (f == 0) {
      for (u32 i = 0; i < 7; i++) EXPECT_EQ((s16)rd16(scroll_b(i)), want[i]) << i;
    }
    if (f < 2) {
      for (u32 i = 0; i < 120; i++) {
        ASSERT_EQ((s16)rd16(scroll_b(i)), wave_value((u8)(f + 4 * i), 11)) << i;
        ASSERT_EQ(rd16(scroll_a(i)), 0x7777) << i;
      }
      ASSERT_EQ(rd16(scroll_b(120)), 0x7777);
    }
  }
}

}  // namespace
