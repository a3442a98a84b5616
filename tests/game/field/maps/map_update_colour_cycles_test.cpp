// The colour cycles of the map update entries: four-phase tables gated by
// VInt_Counter, step lists on the map's two step counters (the reset test
// first, two entries sharing one counter, flag conditions and fixed
// colours), and the entries that step in their own way (11, 14, 31, 44).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/maps/map_update_fixture.h"

namespace {

using mu::colour;
using mu::set_flag;
using mu::word_at;

class ColourCycles : public mu::MapUpdateTest {
 protected:
  // Every colour of Palette_Buf at a value no table holds.
  static void fill_palette() {
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0xEEE0 | i);
  }
  // The colours that differ from fill_palette's, by byte offset.
  static std::vector<u32> changed_colours() {
    std::vector<u32> out;
    for (u32 i = 0; i < 64; i++)
      if (rd16(Palette_Buf + 2 * i) != (0xEEE0 | i)) out.push_back(2 * i);
    return out;
  }
};

struct Phase {
  u32 k;
  u16 gate;
  u32 table;
  std::vector<u32> dest;
  std::vector<u32> row;
};
const Phase kPhases[] = {
    {1, 16, 0x054AB0, {0x32, 0x34, 0x36, 0x38}, {0, 8, 16, 24}},
    {2, 8, 0x054B0C, {0x34, 0x36, 0x38, 0x3A}, {0, 8, 16, 24}},
    {3, 16, 0x054B62, {0x32, 0x34, 0x36}, {0, 8, 16}},
    {4, 8, 0x054BB4, {0x14, 0x16, 0x18, 0x1A}, {0, 8, 16, 24}},
    {8, 8, 0x054CBA, {0x14, 0x16, 0x18, 0x1A}, {0, 8, 16, 24}},
    {9, 8, 0x054D16, {0x34, 0x36, 0x38, 0x3A}, {0, 8, 16, 24}},
    {10, 8, 0x054D72, {0x14, 0x16, 0x18, 0x1A}, {0, 8, 16, 24}},
    {12, 8, 0x054E1A, {0x26, 0x28, 0x2A, 0x2C}, {0, 8, 16, 24}},
    {35, 4, 0x0558FE, {0x14, 0x16, 0x18}, {0, 8, 16}},
    {36, 8, 0x055952, {0x22, 0x24, 0x26, 0x28}, {0, 8, 16, 20}},
};

TEST_F(ColourCycles, FourPhaseEntriesWriteTheirPhaseOnGateFramesOnly) {
  for (const Phase& e : kPhases) {
    // Phases 0-3 and their repeat, the frame before a gate and the one
    // after, with the counter's upper bits set.
    for (u16 base : {0x0000, 0xFF00}) {
      for (u32 n = 0; n < 6; n++) {
        for (int off : {0, -1, 1}) {
          const u16 frame = (u16)(base + e.gate * n + (u16)off);
          SCOPED_TRACE(::testing::Message() << "entry " << e.k << ", frame 0x" << std::hex << frame);
          wr16(VInt_Counter, frame);
          fill_palette();
          run_entry(e.k);
          if (off != 0) {
            EXPECT_TRUE(changed_colours().empty());
            continue;
          }
          ASSERT_EQ(changed_colours(), e.dest);
          const u32 k = frame / e.gate & 3;
          for (size_t j = 0; j < e.dest.size(); j++)
            EXPECT_EQ(colour(e.dest[j]), word_at(e.table + e.row[j] + 2 * k)) << "colour " << j;
        }
      }
    }
  }
}

TEST_F(ColourCycles, Entry1AtFrame0x30TakesPhase3AndAt0x31Nothing) {
  wr16(VInt_Counter, 0x0030);
  run_entry(1);
  EXPECT_EQ(colour(0x32), word_at(0x054AB0 + 6));
  EXPECT_EQ(colour(0x34), word_at(0x054AB0 + 14));
  EXPECT_EQ(colour(0x36), word_at(0x054AB0 + 22));
  EXPECT_EQ(colour(0x38), word_at(0x054AB0 + 30));
  fill_palette();
  wr16(VInt_Counter, 0x0031);
  run_entry(1);
  EXPECT_TRUE(changed_colours().empty());
}

// The step-list entries whose conditions hold with every event flag clear,
// and the flags that make the others act.
struct Steps {
  u32 k;
  u32 counter;
  u32 n;
  u32 table;
  std::vector<u32> dest;
  std::vector<u32> list;
  std::vector<u32> flags;  // event flags set for it to act
};
const Steps kSteps[] = {
    {19, Map_AnimCounterA, 6, 0x055258, {0x18, 0x1A}, {0, 12}, {}},
    {20, Map_AnimCounterB, 8, 0x0552AC, {0x38, 0x3A}, {0, 12}, {}},
    {21, Map_AnimCounterA, 6, 0x055308, {0x18, 0x1A}, {0, 12}, {}},
    {22, Map_AnimCounterA, 6, 0x055370, {0x18, 0x1A}, {0, 12}, {}},
    {23, Map_AnimCounterA, 6, 0x0553F8, {0x38, 0x3A}, {0, 12}, {}},
    {24, Map_AnimCounterB, 6, 0x05546C, {0x18, 0x1A}, {0, 12}, {}},
    {25, Map_AnimCounterB, 8, 0x0554E8, {0x18, 0x1A}, {0, 12}, {}},
    {26, Map_AnimCounterA, 6, 0x055550, {0x38, 0x3A, 0x18, 0x1A}, {0, 12, 24, 36}, {}},
    {27, Map_AnimCounterB, 8, 0x0555BC, {0x38, 0x3A}, {0, 12}, {}},
    {28, Map_AnimCounterB, 8, 0x055622, {0x18, 0x1A}, {0, 12}, {}},
    {29, Map_AnimCounterA, 6, 0x055688, {0x38, 0x3A}, {0, 12}, {}},
    {30, Map_AnimCounterB, 14, 0x0556DC, {0x34, 0x38}, {0, 28}, {}},
    {32, Map_AnimCounterA, 6, 0x0557C6, {0x38, 0x3A}, {0, 12}, {64}},
    {33, Map_AnimCounterA, 6, 0x05581A, {0x38, 0x3A}, {0, 12}, {}},
    {39, Map_AnimCounterA, 6, 0x055A3C, {0x18, 0x1A}, {0, 12}, {}},
    {40, Map_AnimCounterB, 8, 0x055A9A, {0x38, 0x3A}, {0, 12}, {}},
    {41, Map_AnimCounterA, 6, 0x055B00, {0x18, 0x1A}, {0, 12}, {}},
    {43, Map_AnimCounterA, 6, 0x055BBC, {0x18, 0x1A}, {0, 12}, {}},
    {53, Map_AnimCounterA, 6, 0x055ED2, {0x18, 0x1A}, {0, 12}, {179}},
    {54, Map_AnimCounterB, 8, 0x055F3E, {0x38, 0x3A}, {0, 12}, {179}},
};

void clear_event_flags() {
  for (u32 a = EventFlags; a < EventFlags + 0x20; a++) wr8(a, 0);
}

TEST_F(ColourCycles, StepListsResetTheirCounterFirstAndStepItAfter) {
  for (const Steps& e : kSteps) {
    const u32 other = e.counter == Map_AnimCounterA ? Map_AnimCounterB : Map_AnimCounterA;
    // (counter before, step shown, counter after): a step, the last step,
    // the reset at N, and a counter other code left high.
    const u32 cases[][3] = {{0, 0, 1}, {2, 2, 3}, {e.n - 1, e.n - 1, e.n}, {e.n, 0, 1}, {0xFF, 0, 1}};
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << "entry " << e.k << ", counter " << c[0]);
      clear_event_flags();
      for (u32 f : e.flags) set_flag(EventFlags, f);
      wr8(e.counter, (u8)c[0]);
      wr8(other, 0x5A);
      wr16(VInt_Counter, 0x0018);
      fill_palette();
      run_entry(e.k);
      ASSERT_EQ(changed_colours().size(), e.dest.size());
      for (size_t j = 0; j < e.dest.size(); j++)
        EXPECT_EQ(colour(e.dest[j]), word_at(e.table + e.list[j] + 2 * c[1])) << "colour " << j;
      EXPECT_EQ(rd8(e.counter), c[2]);
      EXPECT_EQ(rd8(other), 0x5A);
    }
    // Between the gates nothing moves.
    for (u16 frame : {0x0001, 0x0007, 0x000C}) {
      SCOPED_TRACE(::testing::Message() << "entry " << e.k << ", frame " << frame);
      wr8(e.counter, 3);
      wr16(VInt_Counter, frame);
      fill_palette();
      run_entry(e.k);
      EXPECT_TRUE(changed_colours().empty());
      EXPECT_EQ(rd8(e.counter), 3);
    }
  }
}

TEST_F(ColourCycles, Entry19AtStep5ShowsItThenStartsAgain) {
  wr8(Map_AnimCounterA, 5);
  wr16(VInt_Counter, 0);
  run_entry(19);
  EXPECT_EQ(colour(0x18), word_at(0x055258 + 10));
  EXPECT_EQ(colour(0x1A), word_at(0x055258 + 12 + 10));
  EXPECT_EQ(rd8(Map_AnimCounterA), 6);
  wr16(VInt_Counter, 8);
  run_entry(19);
  EXPECT_EQ(colour(0x18), word_at(0x055258));
  EXPECT_EQ(colour(0x1A), word_at(0x055258 + 12));
  EXPECT_EQ(rd8(Map_AnimCounterA), 1);
}

// Entry 0, which does nothing, in place between two entries: notes the
// colour the first left for the second.
u16 before_21;
u32 noting_entry_0() {
  before_21 = colour(0x18);
  D0 = 0;
  m68k.Z = 1;
  return RTS();
}

TEST_F(ColourCycles, TwoEntriesOnOneCounterShowEveryOtherStep) {
  m68k_set_double(MapUpdateJmpTbl, noting_entry_0);
  list({19, 0, 21, 0xFF});
  std::vector<u32> shown19, shown21;
  for (u16 frame = 0; frame < 8 * 6; frame++) {
    fill_palette();
    walk(frame);
    if (frame % 8) {
      EXPECT_TRUE(changed_colours().empty()) << frame;
      continue;
    }
    shown19.push_back((before_21 - word_at(0x055258)) / 2u);
    shown21.push_back((colour(0x18) - word_at(0x055308)) / 2u);
  }
  EXPECT_EQ(shown19, (std::vector<u32>{0, 2, 4, 0, 2, 4}));
  EXPECT_EQ(shown21, (std::vector<u32>{1, 3, 5, 1, 3, 5}));
}

// What a step-list entry does on a frame with given event flags.
enum class Does { Steps, Fixed, Nothing };

TEST_F(ColourCycles, FlagConditionsAreTestedOnEveryFrameBeforeTheGate) {
  struct Case {
    u32 k;
    std::vector<u32> flags;
    Does does;
  } cases[] = {
      {22, {}, Does::Steps},           {22, {101}, Does::Nothing},
      {22, {97}, Does::Nothing},       {23, {}, Does::Steps},
      {23, {218}, Does::Steps},        {23, {218, 101, 97}, Does::Steps},
      {23, {101}, Does::Fixed},        {23, {97}, Does::Fixed},
      {24, {218, 97}, Does::Steps},    {24, {101}, Does::Nothing},
      {24, {97}, Does::Nothing},       {39, {218, 101}, Does::Steps},
      {39, {101}, Does::Nothing},      {25, {}, Does::Steps},
      {25, {218}, Does::Steps},        {25, {97}, Does::Fixed},
      {25, {101}, Does::Fixed},        {28, {102}, Does::Nothing},
      {28, {101}, Does::Steps},        {29, {102}, Does::Nothing},
      {32, {}, Does::Nothing},         {32, {64}, Does::Steps},
      {40, {101}, Does::Nothing},      {40, {97}, Does::Steps},
      {41, {101}, Does::Nothing},      {53, {}, Does::Nothing},
      {53, {179}, Does::Steps},        {53, {179, 187}, Does::Nothing},
      {53, {187}, Does::Nothing},      {54, {179, 187}, Does::Nothing},
      {54, {179}, Does::Steps},
  };
  for (const Case& c : cases) {
    const Steps* e = nullptr;
    for (const Steps& s : kSteps)
      if (s.k == c.k) e = &s;
    ASSERT_NE(e, nullptr);
    for (u16 frame : {0x0010, 0x0013}) {
      SCOPED_TRACE(::testing::Message() << "entry " << c.k << ", " << c.flags.size()
                                        << " flags, frame " << frame);
      clear_event_flags();
      for (u32 f : c.flags) set_flag(EventFlags, f);
      wr8(Map_AnimCounterA, 2);
      wr8(Map_AnimCounterB, 2);
      wr16(VInt_Counter, frame);
      fill_palette();
      run_entry(c.k);
      const bool gate = frame % 8 == 0;
      if (c.does == Does::Steps && gate) {
        EXPECT_EQ(changed_colours().size(), e->dest.size());
        EXPECT_EQ(colour(e->dest[0]), word_at(e->table + 4));
        EXPECT_EQ(rd8(e->counter), 3);
      } else if (c.does == Does::Fixed) {
        EXPECT_EQ(changed_colours(), (std::vector<u32>{e->dest[0], e->dest[1]}));
        if (c.k == 23) {
          EXPECT_EQ(colour(0x38), 0x0860);
          EXPECT_EQ(colour(0x3A), 0x0068);
        } else {
          EXPECT_EQ(colour(0x18), 0x0024);
          EXPECT_EQ(colour(0x1A), 0x0240);
        }
        EXPECT_EQ(rd8(e->counter), 2);
      } else {
        EXPECT_TRUE(changed_colours().empty());
        EXPECT_EQ(rd8(e->counter), 2);
      }
      EXPECT_EQ(rd8(Map_AnimCounterA) + rd8(Map_AnimCounterB), rd8(e->counter) + 2u);
    }
  }
}

// Entry 11 counts its own frames in counter A and steps counter B's list
// whenever that count reaches a multiple of 8, whatever VInt_Counter is.
TEST_F(ColourCycles, Entry11IsGatedByItsOwnCount) {
  struct Case {
    u8 a, b;
    bool steps;
    u8 shown, b_after;
  } cases[] = {{7, 0, true, 0, 1}, {8, 3, false, 0, 3}, {0xFF, 5, true, 5, 6},
               {0x0F, 6, true, 0, 1}, {0x0F, 0xFF, true, 0, 1}, {0, 2, false, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "a " << +c.a << ", b " << +c.b);
    wr8(Map_AnimCounterA, c.a);
    wr8(Map_AnimCounterB, c.b);
    wr16(VInt_Counter, 0x0003);
    fill_palette();
    run_entry(11);
    EXPECT_EQ(rd8(Map_AnimCounterA), (u8)(c.a + 1));
    EXPECT_EQ(rd8(Map_AnimCounterB), c.b_after);
    if (c.steps) {
      EXPECT_EQ(changed_colours(), (std::vector<u32>{0x34}));
      EXPECT_EQ(colour(0x34), word_at(0x054DD4 + 2 * c.shown));
    } else {
      EXPECT_TRUE(changed_colours().empty());
    }
  }
}

// Entry 14 steps a six-step pair on counter A, then an eight-step pair
// whose lists are 16 bytes apart on counter B.
TEST_F(ColourCycles, Entry14StepsBothItsListsInTurn) {
  struct Case {
    u8 a, b;
    u32 step_a, step_b;
  } cases[] = {{0, 0, 0, 0}, {5, 7, 5, 7}, {6, 8, 0, 0}, {2, 0xF0, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "a " << +c.a << ", b " << +c.b);
    wr8(Map_AnimCounterA, c.a);
    wr8(Map_AnimCounterB, c.b);
    wr16(VInt_Counter, 0x0040);
    fill_palette();
    run_entry(14);
    EXPECT_EQ(changed_colours(), (std::vector<u32>{0x18, 0x1A, 0x38, 0x3A}));
    EXPECT_EQ(colour(0x18), word_at(0x054EB8 + 2 * c.step_a));
    EXPECT_EQ(colour(0x1A), word_at(0x054EB8 + 12 + 2 * c.step_a));
    EXPECT_EQ(colour(0x38), word_at(0x054ED0 + 2 * c.step_b));
    EXPECT_EQ(colour(0x3A), word_at(0x054ED0 + 16 + 2 * c.step_b));
    EXPECT_EQ(rd8(Map_AnimCounterA), c.step_a + 1);
    EXPECT_EQ(rd8(Map_AnimCounterB), c.step_b + 1);
  }
}

// Entry 31 acts every 8 frames and always shows the first word of each of
// its two lists.
TEST_F(ColourCycles, Entry31ShowsTheFirstWordsOfItsListsEvery8Frames) {
  for (u16 frame : {0x0000, 0x0008, 0x0018, 0x0038, 0x0001, 0x0007, 0x000C}) {
    SCOPED_TRACE(::testing::Message() << "frame " << frame);
    wr8(Map_AnimCounterA, 3);
    wr8(Map_AnimCounterB, 3);
    wr16(VInt_Counter, frame);
    fill_palette();
    run_entry(31);
    if (frame % 8) {
      EXPECT_TRUE(changed_colours().empty());
    } else {
      EXPECT_EQ(changed_colours(), (std::vector<u32>{0x36, 0x3A}));
      EXPECT_EQ(colour(0x36), word_at(0x05573E));
      EXPECT_EQ(colour(0x3A), word_at(0x05573E + 32));
    }
    EXPECT_EQ(rd8(Map_AnimCounterA), 3);
    EXPECT_EQ(rd8(Map_AnimCounterB), 3);
  }
}

// Entry 44: colour 13 of line 0 := the next of 14 bytes, zero-extended.
TEST_F(ColourCycles, Entry44StepsAByteList) {
  cart.b(0x055C0C, {0x80, 0x91, 0xA2, 0xB3, 0xC4, 0xD5, 0xE6, 0xF7, 0x08, 0x19, 0x2A, 0x3B, 0x4C, 0x5D});
  struct Case {
    u16 frame;
    u8 a;
    bool steps;
    u16 shown;
    u8 a_after;
  } cases[] = {{0x0000, 0, true, 0x0080, 1},   {0x0008, 13, true, 0x005D, 14},
               {0x0010, 14, true, 0x0080, 1},  {0x0018, 0xFF, true, 0x0080, 1},
               {0x0004, 3, false, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "frame " << c.frame << ", a " << +c.a);
    wr8(Map_AnimCounterA, c.a);
    wr16(VInt_Counter, c.frame);
    fill_palette();
    run_entry(44);
    if (c.steps) {
      EXPECT_EQ(changed_colours(), (std::vector<u32>{0x1A}));
      EXPECT_EQ(colour(0x1A), c.shown);
    } else {
      EXPECT_TRUE(changed_colours().empty());
    }
    EXPECT_EQ(rd8(Map_AnimCounterA), c.a_after);
  }
}

}  // namespace
