// MapDataManager: the walk over a set-up list, the entry convention (A0 on
// the stack around the call, the return address, D0, the registers handed
// from one entry to the next), the end of the walk by a Z-clear entry and
// entries 133-159, and words outside the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/maps/map_setup_fixture.h"

namespace {

// What each double saw when called.
struct Seen {
  u32 entry, a0, a1, d0, stacked_a0, ret;
};
std::vector<Seen> seen;

template <u32 K>
u32 probe() {
  seen.push_back({K, A0, A1, D0, rd32(A7 + 4), rd32(A7)});
  A0 = 0xDEAD0000;  // an entry may change A0 freely
  D0 = 0x55550000 | (D0 & 0xFFFF);
  D7 = 0;
  flags_move32(D7);
  return RTS();
}

class SetupWalk : public ms::MapSetupTest {
 protected:
  void SetUp() override {
    ms::MapSetupTest::SetUp();
    seen.clear();
    m68k_set_double(MapDataManagerJmpTbl + 4 * 5, probe<5>);
    m68k_set_double(MapDataManagerJmpTbl + 4 * 6, probe<6>);
  }
};

TEST_F(SetupWalk, AnEmptyListRunsNothingAndEndsTwoBytesOn) {
  walk({0xFFFF});
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(A0, ms::kList + 2);
}

TEST_F(SetupWalk, EachWordRunsItsEntryWithTheConvention) {
  const u32 sp = A7;
  walk({0x0005, 0x4005, 0x8006, 0xC005, 0xFFFF});
  ASSERT_EQ(seen.size(), 4u);
  const u32 want[] = {5, 5, 6, 5};
  for (u32 i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].entry, want[i]);
    EXPECT_EQ(seen[i].a0, ms::kList + 2 * i) << "A0 at the entry's own word";
    EXPECT_EQ(seen[i].stacked_a0, ms::kList + 2 * i) << "A0 saved on the stack";
    EXPECT_EQ(seen[i].a1, MapDataManagerJmpTbl);
    EXPECT_EQ(seen[i].ret, kMapSetupReturn);
    EXPECT_EQ(seen[i].d0, (i == 0 ? 0u : 0x55550000u) | 4 * want[i]) << "the high word carried on";
  }
  EXPECT_EQ(A0, ms::kList + 10);
  EXPECT_EQ(A7, sp);
}

// The real entries: 109 leaves D1 from its cell lookup, and entry 10 stores
// the D1 it finds in the BG camera steps.
TEST_F(SetupWalk, RegistersPassFromOneEntryToTheNext) {
  m68k_set_double(0x054BEC, [] { return RTS(); });
  D1 = 0x12340000;
  walk({109, 10, 0xFFFF});
  const u32 d1 = 0x12340000u | (9 + 6 * 64);
  EXPECT_EQ(rd32(Field_CameraDeltaBGX), d1);
  EXPECT_EQ(rd32(Field_CameraDeltaBGY), d1);
  EXPECT_EQ(rd8(ms::cell(0, 9, 6)), 0xB5);
}

u32 stop() {
  seen.push_back({99, A0, A1, D0, 0, 0});
  D7 = 1;
  flags_move32(D7);
  return RTS();
}

TEST_F(SetupWalk, AZClearEntryEndsTheWalkPastTheEndWord) {
  m68k_set_double(MapDataManagerJmpTbl + 4 * 7, stop);
  walk({0x0005, 0x0007, 0x0006, 0x0005, 0xFFFF, 0x0006});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].entry, 99u);
  EXPECT_EQ(A0, ms::kList + 10);
}

// Entries 133-159 are GetMapLayoutOffset on the leftover D1-D3: the walk
// ends unless the offset is 0.
TEST_F(SetupWalk, LayoutOffsetEntriesEndTheWalkUnlessTheOffsetIsZero) {
  struct Case {
    u16 word;
    u32 d1, d2, d3;
    bool goes_on;
  };
  const Case cases[] = {{133, 3, 2, 0, false}, {159, 0, 0, 1, true}, {140, 0x10000, 0, 0, true},
                        {150, 0xFFC0, 1, 1, true}, {145, 1, 0, 0, false}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(::testing::Message() << "entry " << c.word);
    D1 = c.d1;
    D2 = c.d2;
    D3 = c.d3;
    D7 = 0x77;
    walk({c.word, 0x0005, 0xFFFF});
    EXPECT_EQ(seen.size(), c.goes_on ? 1u : 0u);
    EXPECT_EQ(A0, ms::kList + 6);
  }
}

// Nothing is checked: a word above 159 calls past the table, and bit 13
// makes the offset negative; where no routine begins, the fatal report
// names the address.
TEST_F(SetupWalk, WordsOutsideTheTableReachTheFatalReport) {
  struct Case {
    u16 word;
    const char* where;
  };
  const Case cases[] = {{160, "051DE4"}, {0x2005, "049B78"}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(c.where);
    static std::string report;
    report.clear();
    struct Stop {};
    const u32 sp = m68k.A[7];
    m68k_set_fatal_handler([](const char* r) {
      report = r;
      throw Stop{};
    });
    try {
      walk({c.word, 0xFFFF});
    } catch (const Stop&) {
    }
    m68k_set_fatal_handler(nullptr);
    m68k.A[7] = sp;
    EXPECT_NE(report.find(c.where), std::string::npos) << report;
    EXPECT_TRUE(seen.empty());
  }
}

// Every entry of the table is a routine of its own.
TEST_F(SetupWalk, EveryEntryIsARoutine) {
  m68k_clear_doubles();
  for (u32 k = 0; k < kMapSetupEntries; k++) EXPECT_NE(entry(k), nullptr) << "entry " << k;
}

}  // namespace
