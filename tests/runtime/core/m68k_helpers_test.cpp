// The flag-exact helpers against per-instruction data of the real 68000,
// plus the memory rules and status-register edge cases.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/m68k.h"

namespace {

struct Flags {
  u8 x, n, z, v, c;
};

Flags parse_flags(const std::string& s) {
  return Flags{(u8)(s[0] - '0'), (u8)(s[1] - '0'), (u8)(s[2] - '0'), (u8)(s[3] - '0'),
               (u8)(s[4] - '0')};
}

void set_flags(Flags f) {
  m68k.X = f.x, m68k.N = f.n, m68k.Z = f.z, m68k.V = f.v, m68k.C = f.c;
}

std::string flags_now() {
  char b[16];
  std::snprintf(b, sizeof b, "%d%d%d%d%d", m68k.X, m68k.N, m68k.Z, m68k.V, m68k.C);
  return b;
}

// op name -> (a, b) -> result
using Op = std::function<u32(u32, u32)>;

std::map<std::string, Op> ops() {
  std::map<std::string, Op> m;
  m["ADD8"] = [](u32 a, u32 b) { return ADD8(a, b); };
  m["ADD16"] = [](u32 a, u32 b) { return ADD16(a, b); };
  m["SUB8"] = [](u32 a, u32 b) { return SUB8(a, b); };
  m["SUB16"] = [](u32 a, u32 b) { return SUB16(a, b); };
  m["CMP8"] = [](u32 a, u32 b) { CMP8(a, b); return a; };
  m["CMP16"] = [](u32 a, u32 b) { CMP16(a, b); return a; };
  m["NEG16"] = [](u32 a, u32) { return NEG16(a); };
  m["m68k_mulu"] = [](u32 a, u32 b) { return m68k_mulu(a, b); };
  m["m68k_muls"] = [](u32 a, u32 b) { return m68k_muls(a, b); };
  m["m68k_divu"] = [](u32 a, u32 b) {
    m68k_divu(&a, b);
    return a;
  };
  const std::pair<const char*, u32 (*)(u32, u32, int)> shifts[] = {
      {"m68k_asl", m68k_asl}, {"m68k_asr", m68k_asr}, {"m68k_lsl", m68k_lsl},
      {"m68k_lsr", m68k_lsr}, {"m68k_rol", m68k_rol}, {"m68k_ror", m68k_ror},
      {"m68k_roxl", m68k_roxl}};
  for (auto& [name, fn] : shifts) {
    for (int size : {8, 16, 32}) {
      auto f = fn;
      m[std::string(name) + std::to_string(size)] = [f, size](u32 a, u32 b) { return f(a, b, size); };
    }
  }
  return m;
}

TEST(M68kHelpers, MatchTheRealChipVectors) {
  std::ifstream in(ORBT_TEST_DATA "/m68k-ops.tsv");
  ASSERT_TRUE(in) << "missing test data";
  auto table = ops();
  std::string line;
  int cases = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    std::string op, a, b, unused, fin, res, fout;
    ls >> op >> a >> b >> unused >> fin >> res >> fout;
    auto it = table.find(op);
    ASSERT_NE(it, table.end()) << "unknown helper " << op;
    bool is_shift = op.rfind("m68k_", 0) == 0 && op.find("mul") == std::string::npos &&
                    op.find("div") == std::string::npos;
    u32 av = (u32)std::stoul(a, nullptr, 16);
    u32 bv = b == "-" ? 0 : (u32)std::stoul(b, nullptr, is_shift ? 10 : 16);
    set_flags(parse_flags(fin));
    u32 got = it->second(av, bv);
    EXPECT_EQ(got, (u32)std::stoul(res, nullptr, 16)) << line;
    EXPECT_EQ(flags_now(), fout) << line;
    cases++;
  }
  EXPECT_GT(cases, 3000);
}

struct ShiftCase {
  const char* what;
  u32 (*fn)(u32, u32, int);
  u32 value, count;
  int size;
  u8 x_in;
  u32 result;
  u8 x, c, v;
};

TEST(M68kHelpers, ShiftEdgeCases) {
  const ShiftCase cases[] = {
      {"lsl byte 0x81 by 8", m68k_lsl, 0x81, 8, 8, 0, 0, 1, 1, 0},
      {"lsl byte 0x81 by 9", m68k_lsl, 0x81, 9, 8, 1, 0, 0, 0, 0},
      {"asl word 0x4000 by 1", m68k_asl, 0x4000, 1, 16, 0, 0x8000, 0, 0, 1},
      {"asl word 0xC000 by 1", m68k_asl, 0xC000, 1, 16, 0, 0x8000, 1, 1, 0},
      {"asr byte 0x80 by 20", m68k_asr, 0x80, 20, 8, 0, 0xFF, 1, 1, 0},
      {"rol word by 16 keeps X", m68k_rol, 0x1235, 16, 16, 0, 0x1235, 0, 1, 0},
      {"rol word by 0 clears C", m68k_rol, 0x1235, 0, 16, 1, 0x1235, 1, 0, 0},
      {"roxl by 0 sets C = X", m68k_roxl, 0x55, 0, 8, 1, 0x55, 1, 1, 0},
      {"count is taken modulo 64", m68k_lsl, 0x01, 65, 32, 0, 0x02, 0, 0, 0},
      {"asl long by 32", m68k_asl, 0x80000001, 32, 32, 0, 0, 1, 1, 1},
      {"lsr long by 32 takes the top bit", m68k_lsr, 0x80000000, 32, 32, 0, 0, 1, 1, 0},
  };
  for (const auto& t : cases) {
    m68k.X = t.x_in;
    m68k.C = 1;  // must be overwritten
    u32 r = t.fn(t.value, t.count, t.size);
    EXPECT_EQ(r, t.result) << t.what;
    EXPECT_EQ(m68k.X, t.x) << t.what;
    EXPECT_EQ(m68k.C, t.c) << t.what;
    EXPECT_EQ(m68k.V, t.v) << t.what;
  }
}

TEST(M68kHelpers, DivideOverflowAndByZero) {
  m68k.X = 1, m68k.N = 0, m68k.Z = 1, m68k.V = 0, m68k.C = 1;
  u32 reg = 0x100000;
  EXPECT_EQ(m68k_divu(&reg, 1), 1);
  EXPECT_EQ(reg, 0x100000u);
  EXPECT_EQ(m68k.V, 1);
  EXPECT_EQ(m68k.N, 1);
  EXPECT_EQ(m68k.Z, 1);  // unchanged on overflow
  EXPECT_EQ(m68k.C, 0);

  m68k.X = 1, m68k.N = 1, m68k.Z = 0, m68k.V = 1, m68k.C = 1;
  reg = 1234;
  EXPECT_EQ(m68k_divu(&reg, 0x10000), 0);  // low word is 0
  EXPECT_EQ(reg, 1234u);
  EXPECT_EQ(flags_now(), "11011");
}

TEST(M68kHelpers, CompareLeavesXSubtractSetsIt) {
  m68k.X = 1;
  CMP8(1, 2);
  EXPECT_EQ(m68k.C, 1);
  EXPECT_EQ(m68k.X, 1);
  m68k.X = 0;
  CMP8(1, 2);
  EXPECT_EQ(m68k.X, 0);
  SUB8(1, 2);
  EXPECT_EQ(m68k.X, 1);
  SUB8(2, 1);
  EXPECT_EQ(m68k.X, 0);
}

// An operation run from the given flags, with its result and the flags after.
struct FlagCase {
  const char* what;
  std::function<u32()> op;
  const char* flags_in;  // XNZVC
  u32 result;
  const char* flags_out;
};

template <size_t N>
void expect_flag_cases(const FlagCase (&cases)[N]) {
  for (const FlagCase& c : cases) {
    set_flags(parse_flags(c.flags_in));
    EXPECT_EQ(c.op(), c.result) << c.what;
    EXPECT_EQ(flags_now(), c.flags_out) << c.what;
  }
}

// The sizes the vector file does not cover: long arithmetic, NEG.B and the
// MOVE flags, at their carry, overflow and zero edges.
TEST(M68kHelpers, LongAndByteEdges) {
  const FlagCase cases[] = {
      {"ADD32 carry out", [] { return ADD32(0xFFFFFFFF, 1); }, "00000", 0, "10101"},
      {"ADD32 overflow", [] { return ADD32(0x7FFFFFFF, 1); }, "00000", 0x80000000, "01010"},
      {"SUB32 borrow", [] { return SUB32(0, 1); }, "00000", 0xFFFFFFFF, "11001"},
      {"SUB32 overflow", [] { return SUB32(0x80000000, 1); }, "00000", 0x7FFFFFFF, "00010"},
      {"CMP32 equal keeps X", [] { CMP32(5, 5); return 0u; }, "10001", 0, "10100"},
      {"CMP32 borrow keeps X", [] { CMP32(1, 2); return 0u; }, "00000", 0, "01001"},
      {"NEG8 of 0x80", [] { return NEG8(0x180); }, "00000", 0x80, "11011"},
      {"NEG8 of 0", [] { return NEG8(0x100); }, "11011", 0, "00100"},
      {"NEG32 of 1", [] { return NEG32(1); }, "00000", 0xFFFFFFFF, "11001"},
      {"NEG32 of the smallest", [] { return NEG32(0x80000000); }, "00000", 0x80000000, "11011"},
      {"MOVE.B sign from bit 7", [] { flags_move8(0x180); return 0u; }, "10111", 0, "11000"},
      {"MOVE.W zero in the low word", [] { flags_move16(0x10000); return 0u; }, "01011", 0, "00100"},
      {"MOVE.L sign from bit 31", [] { flags_move32(0x80000000); return 0u; }, "00111", 0, "01000"},
  };
  expect_flag_cases(cases);
}

// Flag outcomes the chip vectors never reach: a zero result of the
// multiplies, the divide and the rotates (Z = 1), NEG.W of the smallest word
// (V = 1) and NEG.W of 0 (X = C = 0). Worked by hand from the 68000's rules.
TEST(M68kHelpers, OutcomesTheVectorsMiss) {
  const FlagCase cases[] = {
      {"NEG16 of 0x8000 overflows", [] { return NEG16(0x8000); }, "00000", 0x8000, "11011"},
      {"NEG16 of 0 clears X and C", [] { return NEG16(0x10000); }, "11011", 0, "00100"},
      {"MULU by 0 is zero", [] { return m68k_mulu(0x1234, 0); }, "11011", 0, "10100"},
      {"MULU of 0", [] { return m68k_mulu(0xFFFF0000, 0xFFFF); }, "01001", 0, "00100"},
      {"MULS by 0 is zero", [] { return m68k_muls(0xFFFF, 0); }, "11011", 0, "10100"},
      {"DIVU with a zero quotient",
       [] {
         u32 reg = 3;
         m68k_divu(&reg, 5);
         return reg;
       },
       "11011", 0x00030000, "10100"},
      {"ROL of 0", [] { return m68k_rol(0, 3, 8); }, "11011", 0, "10100"},
      {"ROR of 0", [] { return m68k_ror(0, 5, 32); }, "01011", 0, "00100"},
      {"ROXL of 0 with X clear", [] { return m68k_roxl(0, 1, 16); }, "01011", 0, "00100"},
  };
  expect_flag_cases(cases);
}

class M68kMemory : public ::testing::Test {
 protected:
  std::vector<u8> rom = std::vector<u8>(0x1000);
  void SetUp() override {
    for (size_t i = 0; i < rom.size(); i++) rom[i] = (u8)(i * 7 + 3);
    m68k_rom = rom.data();
    m68k_rom_size = (u32)rom.size();
    m68k_rom_fast = (u32)rom.size();
    std::fill(std::begin(m68k_ram), std::end(m68k_ram), 0);
  }
  void TearDown() override {
    m68k_rom = nullptr;
    m68k_rom_size = m68k_rom_fast = 0;
  }
};

TEST_F(M68kMemory, LongReadAtTopOfRamWrapsToCartridge) {
  m68k_ram[0xFFFE] = 0x12;
  m68k_ram[0xFFFF] = 0x34;
  u32 v = rd32(0xFFFFFE);
  EXPECT_EQ(v, (u32)(0x1234 << 16 | rom[0] << 8 | rom[1]));
}

TEST_F(M68kMemory, WordStraddlingTheFastLimitGoesToTheBus) {
  // The bus serves the image too, so shrink the fast window and make the
  // image's own bytes recognisable by asking the bus for the same.
  m68k_rom_fast = 0x100;
  // address + 1 == fast limit: the bus (which here answers from the image)
  EXPECT_EQ(rd16(0xFF), bus_rd16(0xFF));
  // wholly below: straight from the image
  EXPECT_EQ(rd16(0xFE), (u16)(rom[0xFE] << 8 | rom[0xFF]));
  m68k_rom_size = 0x100;  // the bus now has nothing past 0xFF: it reads 0
  EXPECT_EQ(rd16(0xFF), (u16)(rom[0xFF] << 8));
  EXPECT_EQ(rd8(0xFF), rom[0xFF]);
}

TEST_F(M68kMemory, AddressesAreCutTo24Bits) {
  wr16(0x12FF0010, 0xBEEF);
  EXPECT_EQ(m68k_ram[0x10], 0xBE);
  EXPECT_EQ(m68k_ram[0x11], 0xEF);
  EXPECT_EQ(rd16(0xA5FF0010), 0xBEEF);
  EXPECT_EQ(rd8(0x01000003), rom[3]);
}

TEST_F(M68kMemory, WordAtLastRamByteStaysInside) {
  wr16(0xFFFFFF, 0xA1B2);
  EXPECT_EQ(m68k_ram[0xFFFF], 0xA1);
  EXPECT_EQ(m68k_ram[0x0000], 0xB2);
  EXPECT_EQ(rd16(0xFFFFFF), 0xA1B2);
}

TEST_F(M68kMemory, PushPopAndLongOrder) {
  m68k.A[7] = 0xFFFF00;
  PUSH32(0x11223344);
  EXPECT_EQ(m68k.A[7], 0xFFFEFCu);
  EXPECT_EQ(m68k_ram[0xFEFC], 0x11);
  EXPECT_EQ(m68k_ram[0xFEFF], 0x44);
  EXPECT_EQ(POP32(), 0x11223344u);
  EXPECT_EQ(m68k.A[7], 0xFFFF00u);
}

TEST_F(M68kMemory, ResetTakesTheStackFromTheCartridge) {
  rom[0] = 0x00, rom[1] = 0xFF, rom[2] = 0xFE, rom[3] = 0x00;
  m68k.D[3] = 5;
  m68k_reset();
  EXPECT_EQ(m68k.A[7], 0xFFFE00u);
  EXPECT_EQ(m68k.S, 1);
  EXPECT_EQ(m68k.IPL, 7);
  EXPECT_EQ(m68k.D[3], 0u);
  EXPECT_EQ(GET_SR(), 0x2700);
}

TEST(M68kStatus, SupervisorChangeSwapsStacksOnce) {
  m68k = M68kState{};
  m68k.S = 1;
  m68k.A[7] = 0xFFFE00;     // supervisor stack
  m68k.other_sp = 0xFFD000;  // user stack
  m68k_set_sr(0x0015);       // S cleared
  EXPECT_EQ(m68k.S, 0);
  EXPECT_EQ(m68k.A[7], 0xFFD000u);
  EXPECT_EQ(m68k.other_sp, 0xFFFE00u);
  m68k_set_sr(0x0000);  // S stays clear: no second swap
  EXPECT_EQ(m68k.A[7], 0xFFD000u);
  m68k_set_sr(0xA71F);  // back to supervisor, T and all flags set
  EXPECT_EQ(m68k.A[7], 0xFFFE00u);
  EXPECT_EQ(GET_SR(), 0xA71F);
  EXPECT_EQ(m68k.IPL, 7);
}

TEST(M68kStatus, ComposedStatusRoundTripsEveryFlag) {
  for (u32 sr = 0; sr < 0x10000; sr += 0x0101) {
    u16 want = (u16)(sr & 0xA71F);
    m68k_set_sr((u16)sr);
    EXPECT_EQ(GET_SR(), want);
  }
}

}  // namespace
