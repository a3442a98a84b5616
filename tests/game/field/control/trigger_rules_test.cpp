// Every entry of the trigger table: for the entries that are one rule, the
// flags and leader positions that fire it, the nearest that do not, the
// request word and the registers it leaves; the ground entry; the entries
// that never fire. The compound entries are in trigger_special_test.cpp;
// together the tables cover all 128 entries.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/field/control/trigger_fixture.h"

namespace {

using trig::TriggerTest;

constexpr u16 kAny0 = 0x0000, kAny1 = 0xFFFF;

// What D0.w holds when the entry fires: the last flag number tested, the
// leader's X or Y word, or what it came with (4 k).
enum class D0Is { Flag, X, Y, Entry };

// A rule: flags as "E43- E42+" (array E, C or T, hexadecimal number, -
// clear or + set) in test order; the positions that fire, inclusive; the
// request; D0 afterwards; whether D1.w ends as Y; whether D0 is loaded whole.
struct Row {
  u32 entry;
  const char* flags;
  u16 x_lo, x_hi, y_lo, y_hi;
  u16 request;
  D0Is d0 = D0Is::Flag;
  bool d1_y = false;
};

const Row kRows[] = {
    {3, "E08-", 0x0260, 0x0260, 0x00F0, kAny1, 0x0003, D0Is::X},
    {6, "E43- E42+", 0x0710, 0x0750, 0x0AD0, 0x0AD0, 0x0006, D0Is::X},
    {8, "E0D-", kAny0, kAny1, kAny0, kAny1, 0x000C},
    {9, "E12+", kAny0, kAny1, kAny0, kAny1, 0x000D},
    {10, "E09+ E0E-", kAny0, kAny1, kAny0, kAny1, 0x000F},
    {12, "T08-", kAny0, kAny1, 0x0180, 0x0180, 0x0012, D0Is::Y},
    {19, "E0F- E0B+", kAny0, kAny1, kAny0, kAny1, 0x0025},
    {20, "E30- E36+", kAny0, kAny1, kAny0, kAny1, 0x8004},
    {21, "E33- E32+", kAny0, kAny1, kAny0, kAny1, 0x8005},
    {22, "E12-", kAny0, kAny1, kAny0, 0x0280, 0x000D},
    {23, "E37- E33+", kAny0, kAny1, kAny0, kAny1, 0x8006},
    {24, "E32- C08+", kAny0, kAny1, kAny0, kAny1, 0x0028},
    {25, "E62-", 0x03C0, kAny1, kAny0, kAny1, 0x002E},
    {26, "E34-", kAny0, kAny1, 0x01A0, 0x01A0, 0x8007, D0Is::Y},
    {27, "E44- C0A+", kAny0, kAny1, 0x01C0, kAny1, 0x002B},
    {28, "E42-", kAny0, kAny1, 0x0170, 0x0170, 0x8008, D0Is::Y},
    {29, "E42+ E47-", kAny0, kAny1, kAny0, kAny1, 0x8009},
    {30, "C09+ E67-", kAny0, kAny1, kAny0, kAny1, 0x800A},
    {31, "E65-", kAny0, kAny1, 0x01E0, 0x01E0, 0x0034, D0Is::Y},
    {32, "E68- E65+", kAny0, kAny1, kAny0, kAny1, 0x800B},
    {33, "", 0x01E0, 0x01F0, 0x0120, 0x0120, 0x800D, D0Is::Entry},
    {35, "", kAny0, kAny1, 0x02F0, 0x02F0, 0x800D, D0Is::Entry},
    {36, "", kAny0, kAny1, 0x0370, 0x0370, 0x800D, D0Is::Entry},
    {37, "", kAny0, kAny1, 0x0120, 0x0120, 0x800D, D0Is::Entry},
    {38, "T18-", kAny0, kAny1, kAny0, kAny1, 0x003B},
    {39, "T18+", kAny0, kAny1, kAny0, kAny1, 0x003C},
    {40, "E71- E70+ E72+", kAny0, kAny1, 0x02F0, 0x02F0, 0x800E},
    {41, "E71+", kAny0, kAny1, kAny0, kAny1, 0x800F},
    {42, "E69-", 0x01E0, 0x01F0, 0x01B0, 0x01B0, 0x002F},
    {43, "E84+ E82-", 0x01A0, 0x01B0, 0x0520, 0x0520, 0x8010},
    {44, "E86-", kAny0, kAny1, kAny0, kAny1, 0x003D},
    {45, "E87-", kAny0, kAny1, 0x0200, 0x0200, 0x003E},
    {46, "E83-", kAny0, kAny1, 0x00D0, 0x00D0, 0x003F},
    {47, "E41+ E48-", kAny0, kAny1, kAny0, kAny1, 0x0041},
    {48, "E11+ E13-", kAny0, kAny1, kAny0, kAny1, 0x0027},
    {49, "E80-", kAny0, kAny1, kAny0, kAny1, 0x0043},
    {50, "E89- E83+", kAny0, kAny1, kAny0, kAny1, 0x8011},
    {51, "ED1-", kAny0, kAny1, kAny0, kAny1, 0x0048},
    {52, "ED6- ED5+ ED3+", kAny0, kAny1, kAny0, kAny1, 0x801C},
    {54, "E9C- E9B+", 0x0B80, 0x0BB0, kAny0, 0x00E0, 0x0047},
    {55, "E9E-", kAny0, kAny1, 0x0100, 0x0100, 0x004E},
    {56, "EA1- E9E+", kAny0, kAny1, kAny0, kAny1, 0x8017},
    {57, "E97-", 0x01E0, 0x0210, 0x01D0, 0x01F0, 0x8014},
    {58, "EC1-", 0x0770, 0x0770, 0x09B0, 0x09B0, 0x8019},
    {59, "C0D+ EC5-", kAny0, kAny1, kAny0, kAny1, 0x801A},
    {60, "EC5+ EC6-", kAny0, kAny1, kAny0, kAny1, 0x0050},
    {61, "E8B-", kAny0, kAny1, kAny0, kAny1, 0x0053},
    {62, "E92- E9E-", kAny0, kAny1, kAny0, kAny1, 0x0054},
    {63, "E92+ EA4- E9E-", kAny0, kAny1, kAny0, kAny1, 0x0055},
    {64, "E93- E9E-", kAny0, kAny1, 0x00F0, 0x00F0, 0x0056},
    {65, "E93+ EA5- E9E-", kAny0, kAny1, kAny0, kAny1, 0x0057},
    {66, "E98+ E99-", kAny0, kAny1, kAny0, kAny1, 0x8015},
    {67, "E9F-", kAny0, kAny1, kAny0, kAny1, 0x0058},
    {68, "E9A-", 0x01D0, 0x0220, kAny0, 0x0220, 0x0059},
    {69, "EA6- C0C+", kAny0, kAny1, kAny0, kAny1, 0x005A},
    {70, "E9B- EA6+", kAny0, kAny1, kAny0, kAny1, 0x005D},
    {71, "E9B+", kAny0, kAny1, kAny0, kAny1, 0x8016},
    {72, "E9D-", 0x01E0, 0x01F0, kAny0, 0x0180, 0x8018},
    {73, "EE2-", kAny0, kAny1, kAny0, kAny1, 0x005E},
    {74, "EE3-", kAny0, kAny1, kAny0, kAny1, 0x005F},
    {75, "EE5- ED4+", kAny0, kAny1, kAny0, kAny1, 0x0064},
    {76, "EE6- ED2+", kAny0, kAny1, kAny0, kAny1, 0x0065},
    {78, "EE4+ EE1-", kAny0, kAny1, kAny0, kAny1, 0x0063},
    {79, "ED6+ ED8-", kAny0, kAny1, kAny0, kAny1, 0x801D},
    {80, "ED9+ EDA-", kAny0, kAny1, kAny0, kAny1, 0x801F},
    {81, "EE4-", 0x01C0, 0x01D0, 0x0250, 0x0260, 0x0069, D0Is::X, true},
    {82, "EE7-", 0x01A0, 0x01B0, 0x0260, 0x0260, 0x006A, D0Is::X, true},
    {83, "EE8-", kAny0, kAny1, 0x0160, 0x0160, 0x8020, D0Is::Flag, true},
    {84, "EE8+", kAny0, kAny1, kAny0, kAny1, 0x8021},
    {85, "E70+ E73- C0B-", 0x01E0, 0x01F0, 0x0310, 0x0310, 0x002A, D0Is::X, true},
    {86, "EE0-", kAny0, kAny1, kAny0, kAny1, 0x0099},
    {87, "EC2-", kAny0, kAny1, kAny0, kAny1, 0x009A},
    {88, "EC3-", kAny0, kAny1, kAny0, kAny1, 0x009B},
    {89, "EC4-", kAny0, kAny1, kAny0, kAny1, 0x009C},
    {90, "EC8- C0D+", kAny0, kAny1, kAny0, kAny1, 0x009D},
    {91, "E0C-", kAny0, kAny1, kAny0, kAny1, 0x009E},
    {113, "E2E-", kAny0, kAny1, kAny0, kAny1, 0x007C},
    {114, "E2F+ E3E-", kAny0, kAny1, kAny0, kAny1, 0x007E},
    {115, "EBA- EAF+", kAny0, kAny1, kAny0, kAny1, 0x0089},
    {116, "EB2- EB1+", kAny0, kAny1, kAny0, kAny1, 0x008A},
    {117, "EB4- EB3+", kAny0, kAny1, kAny0, kAny1, 0x008D},
    {118, "EB5- EB4+", kAny0, kAny1, kAny0, kAny1, 0x008E},
    {119, "EBB- EB6+", kAny0, kAny1, kAny0, kAny1, 0x0091},
    {120, "EC7-", kAny0, kAny1, kAny0, kAny1, 0x0092},
    {121, "T1B-", 0x01E0, 0x0270, kAny0, 0x0240, 0x0094},
    {122, "T1B+", kAny0, kAny1, kAny0, kAny1, 0x0095},
    {124, "E15-", kAny0, kAny1, kAny0, kAny1, 0x00A0},
};

// Entries 91 and 124 load the flag number into the whole of D0.
const std::set<u32> kWholeD0 = {91, 124};

const u32 kNever[] = {0, 1, 2, 4, 5, 7, 11, 125, 126, 127};

// The entries trigger_special_test.cpp covers.
const std::set<u32> kSpecial = [] {
  std::set<u32> s = {13, 14, 15, 16, 17, 18, 34, 53, 77, 123};
  for (u32 k = 92; k <= 112; k++) s.insert(k);
  return s;
}();

struct FlagReq {
  u32 array;
  u32 number;
  bool set;
};

std::vector<FlagReq> parse(const char* flags) {
  std::vector<FlagReq> out;
  std::istringstream in(flags);
  std::string f;
  while (in >> f) {
    const u32 array = f[0] == 'E' ? trig::kEventFlags : f[0] == 'C' ? trig::kChestFlags : trig::kTempFlags;
    out.push_back({array, (u32)std::stoul(f.substr(1, 2), nullptr, 16), f[3] == '+'});
  }
  return out;
}

bool placed(const Row& r) { return r.x_lo != kAny0 || r.x_hi != kAny1 || r.y_lo != kAny0 || r.y_hi != kAny1; }

class TriggerRules : public TriggerTest {
 protected:
  // The row's flags as it wants them over a background of every other
  // flag clear or set, the one flag `wrong` (if any) the other way.
  void flags_for(const Row& r, bool background, int wrong = -1) {
    trig::all_flags(background);
    const std::vector<FlagReq> f = parse(r.flags);
    for (size_t i = 0; i < f.size(); i++) trig::set_flag(f[i].array, f[i].number, f[i].set != ((int)i == wrong));
  }
};

TEST_F(TriggerRules, TheTablesCoverEveryEntry) {
  std::set<u32> covered(kSpecial);
  for (const Row& r : kRows) EXPECT_TRUE(covered.insert(r.entry).second) << "entry " << r.entry << " twice";
  for (u32 k : kNever) EXPECT_TRUE(covered.insert(k).second) << "entry " << k << " twice";
  EXPECT_EQ(covered.size(), 128u);
  for (u32 k = 0; k < 128; k++) EXPECT_NE(trig::entry(k), nullptr) << "entry " << k << " missing";
}

TEST_F(TriggerRules, EachRuleFiresWithItsFlagsAtItsPlacesAndLeavesItsRegisters) {
  for (const Row& r : kRows) {
    const std::vector<FlagReq> f = parse(r.flags);
    const struct {
      u16 x, y;
    } spots[] = {{r.x_lo, r.y_lo}, {r.x_hi, r.y_hi}, {r.x_lo, r.y_hi}, {r.x_hi, r.y_lo}};
    for (bool background : {false, true}) {
      for (auto s : spots) {
        SCOPED_TRACE(::testing::Message() << "entry " << r.entry << " at " << std::hex << s.x << ", " << s.y
                                          << (background ? ", other flags set" : ", other flags clear"));
        SetUp();
        flags_for(r, background);
        trig::leader_at(s.x, s.y);
        kit::RamSnapshot ram;
        if (!call_entry(r.entry)) {
          ADD_FAILURE() << "did not fire";
          continue;
        }
        EXPECT_EQ(rd16(Event_Request), r.request);
        for (u32 a : ram.changed())
          EXPECT_TRUE(a == Event_Request || a == Event_Request + 1 || (a >= 0xFF4F00 && a < kit::kTestStack))
              << std::hex << a << " written";
        // X: cleared by the flag routines, kept by an entry that calls none.
        EXPECT_EQ(m68k.X, f.empty() ? 1 : 0);

        u32 d0 = before.D[0];
        if (r.d0 == D0Is::Flag && !f.empty())
          d0 = kWholeD0.count(r.entry) ? f.back().number : (d0 & 0xFFFF0000u) | f.back().number;
        if (r.d0 == D0Is::X) d0 = (d0 & 0xFFFF0000u) | s.x;
        if (r.d0 == D0Is::Y) d0 = (d0 & 0xFFFF0000u) | s.y;
        EXPECT_EQ(D0, d0);
        EXPECT_EQ(D1, r.d1_y ? (before.D[1] & 0xFFFF0000u) | s.y : before.D[1]);
        EXPECT_EQ(A4, placed(r) ? kLeader : before.A[4]);
        kit::expect_regs_kept(before, "d0 d1 d7 a4");
      }
    }
  }
}

TEST_F(TriggerRules, EachRuleFailsWithAnyOneFlagWrongBeforeLookingAtThePlace) {
  for (const Row& r : kRows) {
    const std::vector<FlagReq> f = parse(r.flags);
    for (size_t i = 0; i < f.size(); i++) {
      SCOPED_TRACE(::testing::Message() << "entry " << r.entry << ", flag " << i << " wrong");
      SetUp();
      flags_for(r, false, (int)i);
      trig::leader_at(r.x_lo, r.y_lo);
      EXPECT_FALSE(call_entry(r.entry));
      EXPECT_EQ(rd16(Event_Request), trig::kUntouched);
      EXPECT_EQ(A4, before.A[4]) << "the place was looked at";
      EXPECT_EQ(m68k.X, 0);
    }
  }
}

TEST_F(TriggerRules, EachRuleFailsJustOutsideItsPlaces) {
  for (const Row& r : kRows) {
    struct Spot {
      u16 x, y;
    };
    std::vector<Spot> outside;
    if (r.x_lo != kAny0) outside.push_back({(u16)(r.x_lo - 1), r.y_lo});
    if (r.x_hi != kAny1) outside.push_back({(u16)(r.x_hi + 1), r.y_hi});
    if (r.y_lo != kAny0) outside.push_back({r.x_lo, (u16)(r.y_lo - 1)});
    if (r.y_hi != kAny1) outside.push_back({r.x_hi, (u16)(r.y_hi + 1)});
    for (Spot s : outside) {
      SCOPED_TRACE(::testing::Message() << "entry " << r.entry << " at " << std::hex << s.x << ", " << s.y);
      SetUp();
      flags_for(r, false);
      trig::leader_at(s.x, s.y);
      EXPECT_FALSE(call_entry(r.entry));
      EXPECT_EQ(rd16(Event_Request), trig::kUntouched);
      EXPECT_EQ(A4, kLeader);
    }
  }
}

TEST_F(TriggerRules, TheGroundEntryFiresOnlyOnArrivalOnType2) {
  const struct {
    u8 now, before;
    bool fires;
  } cases[] = {{2, 1, true}, {2, 0, true}, {2, 2, false}, {1, 2, false}, {3, 1, false}, {0, 0, false}};
  for (auto c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << (int)c.now << " after " << (int)c.before);
    SetUp();
    trig::all_flags(true);
    wr8(Field_CollisionBytes, c.now);
    wr8(Field_CollisionBytes + 1, c.before);
    EXPECT_EQ(call_entry(18), c.fires);
    EXPECT_EQ(rd16(Event_Request), c.fires ? 0x0021 : trig::kUntouched);
    EXPECT_EQ(m68k.X, 1) << "calls nothing";
    kit::expect_regs_kept(before, "d7");
  }
}

TEST_F(TriggerRules, TheEntriesWithoutARuleNeverFireAndChangeOnlyD7) {
  for (u32 k : kNever) {
    for (bool background : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "entry " << k);
      SetUp();
      trig::all_flags(background);
      trig::leader_at(0x0260, 0x0260);
      wr8(Field_CollisionBytes, 2);
      kit::RamSnapshot ram;
      EXPECT_FALSE(call_entry(k));
      EXPECT_TRUE(ram.changed_only_within(0xFF4F00, kit::kTestStack));
      EXPECT_EQ(m68k.X, 1);
      kit::expect_regs_kept(before, "d7");
    }
  }
}

}  // namespace
