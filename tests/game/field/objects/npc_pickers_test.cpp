// The move pickers: each one's sequence of picker indexes over standing
// and stepping frames, with a scripted random-number generator, story
// flags, the leader's place and the vertical-interrupt counter; and the
// redrawing picker against the real generator from many seeds.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/field/walk_kit.h"

namespace {

using ft::slot;
using wk::px;

// The generator's double: each draw makes RNG_Seed the next scripted long
// (the pickers read its byte 0xFFEF0D, R below, or its high word).
std::vector<u32> script;
size_t drawn;
u32 scripted_draw() {
  if (drawn < script.size()) {
    wr32(RNG_Seed, script[drawn]);
  } else {
    ADD_FAILURE() << "an unscripted draw";
    wr32(RNG_Seed, 0x00030000);  // index 3 ends any redraw
  }
  drawn++;
  return RTS();
}
constexpr u32 R(u8 byte) { return 0x01000000u | (u32)byte << 16; }  // high word never 0

// Pattern lists (picker indexes, 0xFF ends a list).
void put_lists(kit::FakeCart& cart) {
  cart.b(NPC_Pattern_49BDA, {1, 2, 3, 0xFF});
  cart.b(NPC_Pattern_49E5C, {4, 0xFF});
  cart.b(NPC_Pattern_49EE0, {5, 6, 0xFF});
  cart.b(NPC_Pattern_49F2A, {7, 0xFF});
  cart.b(NPC_Pattern_49F74, {2, 2, 0xFF});
  cart.b(NPC_Pattern_49FC0, {6, 0xFF});
  cart.b(NPC_Pattern_4A022, {1, 2, 3, 4, 5, 0xFF});
  cart.b(NPC_Pattern_4A0A4, {1, 2, 3, 0xFF});
  cart.b(NPC_Pattern_4A0A4b, {5, 6, 7, 0xFF});
  cart.b(NPC_Pattern_4A0F4, {4, 5, 6, 0xFF});
  cart.b(NPC_Pattern_4A0F4b, {6, 5, 0xFF});
  // The random patterns, eight lists one after another.
  cart.b(NPC_RandomPatterns, {1, 0xFF, 2, 3, 0xFF, 4, 0xFF, 5, 6, 7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
}

constexpr u32 kNpc = 20;
constexpr u8 kStep = 0, kStand = 1;

struct Frame {
  u8 standing;
  int index;
  u16 work;     // +0x1C afterwards
  u8 vint = 0;  // low byte of VInt_Counter
};

void set_flag(u32 n) {
  wr8(EventFlags + (n >> 3), (u8)(rd8(EventFlags + (n >> 3)) | 0x80 >> (n & 7)));
}

void leader_at(s16 x, s16 y, u16 step_x = 0, u16 step_y = 0) {
  wr32(Field_ObjectTable + FieldObj_PosX, px(x));
  wr32(Field_ObjectTable + FieldObj_PosY, px(y));
  wr16(Field_ObjectTable + FieldObj_StepX, step_x);
  wr16(Field_ObjectTable + FieldObj_StepY, step_y);
}

class NpcPickers : public wk::WalkTest {
 protected:
  void SetUp() override {
    put_lists(cart);
    wk::WalkTest::SetUp();
  }
};

TEST_F(NpcPickers, EachPickersSequence) {
  // The object at (96, 64).
  struct Case {
    const char* what;
    u32 picker;
    u16 work;
    std::vector<u32> draws;
    std::vector<Frame> frames;
    std::function<void()> setup = nullptr;
    u16 before_type = 0;  // the slot before the object
  } cases[] = {
      // ---- fixed, standing or not
      {"down", 0x049B58, 0x1234, {}, {{kStand, 2, 0x1234}, {kStep, 2, 0x1234}}},
      {"index 1", 0x049D28, 0x1234, {}, {{kStand, 1, 0x1234}, {kStep, 1, 0x1234}}},
      {"index 3", 0x049D2E, 0x1234, {}, {{kStand, 3, 0x1234}, {kStep, 3, 0x1234}}},
      {"index 4", 0x049E9E, 0x1234, {}, {{kStand, 4, 0x1234}, {kStep, 4, 0x1234}}},
      // ---- random after a pause
      {"random: expired at once", 0x049B5E, 0, {R(0x2B)}, {{kStand, 3, 0x2B}, {kStep, 0, 0x2B}}},
      {"random: a pause of 2 standing frames", 0x049B5E, 2, {R(0xC7)},
       {{kStand, 0, 1}, {kStep, 0, 1}, {kStand, 0, 0}, {kStand, 7, 0x07}, {kStand, 0, 6}}},
      {"random 2: pauses up to 127", 0x049B8C, 0, {R(0xC5)}, {{kStand, 5, 0x45}}},
      {"random 3: every standing frame", 0x049BBA, 0x1234, {R(0x0A), R(0x0F)},
       {{kStand, 2, 0x1234}, {kStep, 0, 0x1234}, {kStand, 7, 0x1234}}},
      {"flag 51 clear: nothing", 0x049CEA, 0, {}, {{kStand, 0, 0}, {kStand, 0, 0}}},
      {"flag 51 set: random", 0x049CEA, 1, {R(0x3E)},
       {{kStand, 0, 0}, {kStand, 6, 0x3E}, {kStep, 0, 0x3E}},
       [] { set_flag(51); }},
      {"redrawn until 3 or 4", 0x049E20, 0, {R(0x21), R(0x46), R(0x9C)},
       {{kStand, 4, 0x1C}, {kStep, 0, 0x1C}, {kStand, 0, 0x1B}}},
      {"by the vertical-interrupt counter", 0x049DCA, 1, {R(0x01), R(0x02), R(0x00)},
       {{kStand, 0, 0, 1},
        {kStand, 3, 0xFFFF, 1},
        {kStand, 4, 0xFFFE, 2},
        {kStep, 0, 0xFFFE, 3},
        {kStand, 2, 32, 4},
        {kStand, 0, 31, 4}}},
      {"by the counter: a zero high word", 0x049DCA, 0, {0x0000ABCD}, {{kStand, 1, 32, 0}}},
      {"mostly down, sideways by turns", 0x049EA4, 0, {R(0x01), R(0x40), R(0xC0), R(0x3F)},
       {{kStand, 2, 0}, {kStand, 3, 1}, {kStep, 0, 1}, {kStand, 4, 0}, {kStand, 2, 0}}},
      // ---- by flag 12 and the leader's place
      {"flag 12 set", 0x049C18, 0, {}, {{kStand, 2, 0}, {kStep, 0, 0}},
       [] {
         set_flag(12);
         leader_at(88, 56);
       }},
      {"leader up-left, within 16", 0x049C18, 0, {}, {{kStand, 3, 0}}, [] { leader_at(80, 56); }},
      {"leader right, level", 0x049C18, 0, {}, {{kStand, 4, 0}}, [] { leader_at(112, 64); }},
      {"leader level in X", 0x049C18, 0, {}, {{kStand, 1, 0}}, [] { leader_at(96, 60); }},
      {"leader 17 to the left", 0x049C18, 0, {}, {{kStand, 1, 0}}, [] { leader_at(79, 64); }},
      {"leader 17 above", 0x049C18, 0, {}, {{kStand, 1, 0}}, [] { leader_at(90, 47); }},
      {"leader below", 0x049C18, 0, {}, {{kStand, 1, 0}}, [] { leader_at(90, 70); }},
      {"a stepping leader's raw counter", 0x049C18, 0, {}, {{kStand, 4, 0}},
       [] { leader_at(100, 40, 0, 0x0018); }},
      // ---- patterns
      {"pattern", 0x049BDA, 0, {},
       {{kStand, 1, 1}, {kStand, 2, 2}, {kStep, 0, 2}, {kStand, 3, 3}, {kStand, 0, 0},
        {kStand, 1, 1}}},
      {"pattern 49E5C", 0x049E5C, 0, {}, {{kStand, 4, 1}, {kStand, 0, 0}, {kStand, 4, 1}}},
      {"pattern 49EE0", 0x049EE0, 0, {}, {{kStand, 5, 1}, {kStand, 6, 2}, {kStand, 0, 0}}},
      {"pattern 49F2A", 0x049F2A, 0, {}, {{kStand, 7, 1}, {kStand, 0, 0}}},
      {"pattern 49F74", 0x049F74, 0, {}, {{kStand, 2, 1}, {kStand, 2, 2}, {kStand, 0, 0}}},
      {"pattern 49FC0", 0x049FC0, 0, {}, {{kStand, 6, 1}, {kStand, 0, 0}}},
      {"restart at the fourth byte", 0x04A022, 0, {},
       {{kStand, 1, 1}, {kStand, 2, 2}, {kStand, 3, 3}, {kStand, 4, 4}, {kStand, 5, 5},
        {kStand, 0, 3}, {kStand, 4, 4}, {kStand, 5, 5}, {kStand, 0, 3}}},
      {"a pair's first: alone", 0x04A0A4, 0, {},
       {{kStand, 1, 1}, {kStand, 2, 2}, {kStand, 3, 3}, {kStand, 0, 2}, {kStand, 3, 3},
        {kStand, 0, 2}}},
      {"a pair's second: its own type set up before it", 0x04A0A4, 0, {},
       {{kStand, 5, 1}, {kStand, 6, 2}, {kStand, 7, 3}, {kStand, 0, 2}, {kStand, 7, 3}},
       nullptr, 0x8268},
      {"its type not yet set up", 0x04A0A4, 0, {}, {{kStand, 1, 1}}, nullptr, 0x0268},
      {"another type", 0x04A0A4, 0, {}, {{kStand, 1, 1}}, nullptr, 0x826C},
      {"the other pair alone", 0x04A0F4, 0, {}, {{kStand, 4, 1}}, nullptr, 0x8268},
      {"the other pair's second", 0x04A0F4, 0, {},
       {{kStand, 6, 1}, {kStand, 5, 2}, {kStand, 0, 2}, {kStand, 0, 2}}, nullptr, 0x826C},
      // ---- random patterns: +0x1C the pattern, +0x1D the place
      {"random patterns", 0x049D34, 0, {R(0x03), R(0xF9)},
       {{kStand, 5, 0x0301}, {kStand, 6, 0x0302}, {kStep, 0, 0x0302}, {kStand, 7, 0x0303},
        {kStand, 0, 0x0300}, {kStand, 2, 0x0101}, {kStand, 3, 0x0102}, {kStand, 0, 0x0100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 a = Field_ObjectTable; a < Field_ObjectTableEnd; a += 2) wr16(a, 0);
    for (u32 a = EventFlags; a < EventFlags + 32; a++) wr8(a, 0);
    const u32 s = slot(kNpc);
    wr32(s + FieldObj_PosX, px(96));
    wr32(s + FieldObj_PosY, px(64));
    wr16(s + FieldObj_Work, c.work);
    wr16(slot(kNpc - 1) + FieldObj_Type, c.before_type);
    if (c.setup) c.setup();
    script = c.draws;
    drawn = 0;
    m68k_set_double(0x04236C, scripted_draw);
    const bool pair = c.picker == 0x04A0A4 || c.picker == 0x04A0F4;
    int n = 0;
    for (const Frame& f : c.frames) {
      SCOPED_TRACE(testing::Message() << "frame " << ++n);
      wr16(s + FieldObj_StepX, 0);
      wr16(s + FieldObj_StepY, f.standing ? 0 : 0x0300);
      wr8(VInt_Counter + 1, f.vint);
      A4 = s;
      A1 = 0x00C0FFEE;
      D0 = 0xFFFFFFFF;
      D7 = 0xFFFFFFFF;
      PUSH32(0x00ABCD00);
      m68k_call(c.picker);
      EXPECT_EQ(wk::index_of(D0), f.index);
      EXPECT_EQ(D0 & 0xFF00, 0u) << "bits 8-15 clear";
      EXPECT_EQ(m68k.Z, (D0 & 0xFF) == 0) << "flags from the byte";
      EXPECT_EQ(rd16(s + FieldObj_Work), f.work);
      EXPECT_EQ(A1, pair ? s - FieldObj_Size : 0x00C0FFEEu);
      EXPECT_EQ(A4, s);
    }
    EXPECT_EQ(drawn, c.draws.size()) << "draws made";
  }
}

// ---- the redrawing picker against the real generator ------------------------------------
// A generator whose low three bits never gave 3 or 4 would keep
// F_049E20 drawing for ever inside one frame; from every seed tried, the
// real one gives such a draw soon, and the picker stops at the first.
u32 real_draws;
u32 counting_draw() {
  real_draws++;
  m68k_set_double(0x04236C, nullptr);
  u32 r = F_04236C();
  m68k_set_double(0x04236C, counting_draw);
  return r;
}

TEST_F(NpcPickers, TheRedrawEndsWithTheRealGeneratorFromAnySeed) {
  const u32 seeds[] = {0x00000000, 0x00000001, 0x00010000, 0x0000FFFF, 0xFFFF0000,
                       0xFFFFFFFF, 0x2A6D365B, 0x12345678, 0x80000000, 0x7FFFFFFF,
                       0xDEADBEEF, 0x00030000, 0x00040000, 0x13572468, 0xA5A5A5A5};
  const u32 s = slot(kNpc);
  for (u32 seed : seeds) {
    SCOPED_TRACE(testing::Message() << std::hex << seed);
    // First the generator by itself, bounded: how many draws until R & 7
    // is 3 or 4.
    m68k_set_double(0x04236C, nullptr);
    wr32(RNG_Seed, seed);
    u32 expect_draws = 0;
    u8 r = 0;
    do {
      D0 = 0;
      kit::call_routine(F_04236C);
      r = rd8(RNG_Seed + 1);
      expect_draws++;
    } while ((r & 7) != 3 && (r & 7) != 4 && expect_draws < 64);
    ASSERT_LT(expect_draws, 64u) << "the generator would hang the picker";
    const u32 seed_after = rd32(RNG_Seed);
    // Then the picker from the same seed, its pause run out.
    wr32(RNG_Seed, seed);
    wr16(s + FieldObj_Work, 0);
    wr16(s + FieldObj_StepX, 0);
    wr16(s + FieldObj_StepY, 0);
    real_draws = 0;
    m68k_set_double(0x04236C, counting_draw);
    A4 = s;
    kit::call_routine(F_049E20);
    EXPECT_EQ(real_draws, expect_draws);
    EXPECT_EQ(rd32(RNG_Seed), seed_after);
    EXPECT_EQ(wk::index_of(D0), (int)(r & 7));
    EXPECT_EQ(rd16(s + FieldObj_Work), r & 0x3F);
  }
}

}  // namespace
