// The flag arrays: which bit of which byte each flag number names, every
// routine's effect on it, and the register and condition-code contract
// all thirteen keep.
#include <gtest/gtest.h>

#include "tests/game/field/field_fixture.h"

namespace {

enum class Op { Test, Set, Clear, Toggle };

struct Routine {
  const char* name;
  m68k_func* fn;
  u32 array;
  Op op;
};
const Routine kRoutines[] = {
    {"EventFlags_Test", F_057624, 0xFFF100, Op::Test},
    {"ChestFlags_Test", F_05762E, 0xFFF120, Op::Test},
    {"TempEveFlags_Test", F_057638, 0xFFF140, Op::Test},
    {"TownFlags test", F_057642, 0xFFF160, Op::Test},
    {"EventFlags_Set", F_057666, 0xFFF100, Op::Set},
    {"ChestFlags_Set", F_057670, 0xFFF120, Op::Set},
    {"TempEveFlags_Set", F_05767A, 0xFFF140, Op::Set},
    {"TownFlags_Set", F_057684, 0xFFF160, Op::Set},
    {"EventFlags_Clear", F_0576A8, 0xFFF100, Op::Clear},
    {"ChestFlags_Clear", F_0576B2, 0xFFF120, Op::Clear},
    {"TempEveFlags_Clear", F_0576BC, 0xFFF140, Op::Clear},
    {"EventFlags toggle", F_0576E0, 0xFFF100, Op::Toggle},
    {"TempEveFlags_Toggle", F_0576EA, 0xFFF140, Op::Toggle},
};

// Flag numbers (as D0 holds them) and the bit each names.
struct Flag {
  u32 d0;
  u32 byte;  // offset in the array
  u8 mask;
};
const Flag kFlags[] = {
    {0x00, 0x00, 0x80},       {0x07, 0x00, 0x01},
    {0x08, 0x01, 0x80},       {0x9E, 0x13, 0x02},    // the host's weather reads this one
    {0xFF, 0x1F, 0x01},       {0x1234, 0x06, 0x08},  // only the low byte counts: flag 0x34
    {0xFFFFFF9E, 0x13, 0x02},
};

class Flags : public ft::FieldTest {};

TEST_F(Flags, EachRoutineWorksOnItsFlagsBitAndAnswersItsOldStateInZ) {
  for (const Routine& r : kRoutines) {
    for (const Flag& f : kFlags) {
      for (bool was_set : {false, true}) {
        SCOPED_TRACE(::testing::Message()
                     << r.name << ", d0 0x" << std::hex << f.d0 << (was_set ? ", set" : ", clear"));
        for (u32 a = 0xFFF100; a < 0xFFF180; a++) wr8(a, 0x5A);
        const u32 at = r.array + f.byte;
        const u8 old = (u8)(was_set ? 0x5A | f.mask : 0x5A & ~f.mask);
        wr8(at, old);
        for (int i = 0; i < 8; i++) m68k.D[i] = 0xD0D0D000u + (u32)i;
        for (int i = 0; i < 7; i++) m68k.A[i] = 0xA0A0A000u + (u32)i;
        D0 = f.d0;
        m68k.X = m68k.N = m68k.V = m68k.C = 1;
        m68k.Z = was_set;
        const M68kState before = m68k;
        kit::RamSnapshot ram;
        kit::call_routine(r.fn);

        u8 want = old;
        if (r.op == Op::Set) want = old | f.mask;
        if (r.op == Op::Clear) want = old & ~f.mask;
        if (r.op == Op::Toggle) want = old ^ f.mask;
        EXPECT_EQ(rd8(at), want);
        EXPECT_EQ(kit::flags_str(), was_set ? "xnzvc" : "xnZvc");
        kit::expect_regs_kept(before, "");
        for (u32 a : ram.changed())
          EXPECT_TRUE(a == at || (a >= kit::kTestStack - 0x20 && a < kit::kTestStack))
              << std::hex << a << " written";
        EXPECT_EQ(rd32(kit::kTestStack - 4 - 16), f.d0) << "D0 saved lowest on the stack";
      }
    }
  }
}

TEST_F(Flags, SettingStoryFlag0x9ESetsBit1Of0xFFF113) {
  D0 = 0x9E;
  kit::call_routine(F_057666);
  EXPECT_EQ(rd8(0xFFF113), 0x02);
  kit::call_routine(F_057624);
  EXPECT_EQ(m68k.Z, 0);
  D0 = 0x9F;
  kit::call_routine(F_057624);
  EXPECT_EQ(m68k.Z, 1);
}

}  // namespace
