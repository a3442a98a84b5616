// The set-up entries that change map objects: which slots each kind of
// condition empties (one flag, "or", "and", "otherwise", "then", chains,
// runs of slots, the labelled routines), the words and bytes written into
// slots, and entry 25's placing of the party.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/maps/map_setup_fixture.h"

namespace {

using ms::set_flag;

struct SlotCase {
  std::vector<u32> entries;  // run in this order
  std::vector<u32> events, temps;
  std::vector<u32> emptied;
};

std::vector<u32> range(u32 first, u32 last) {
  std::vector<u32> out;
  for (u32 n = first; n <= last; n++) out.push_back(n);
  return out;
}

std::vector<u32> join(std::vector<u32> a, const std::vector<u32>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const SlotCase kSlotCases[] = {
    // one flag, set or clear; temporary flags
    {{1}, {8}, {}, {19}},
    {{1}, {}, {}, {}},
    {{12}, {}, {}, {16}},
    {{12}, {42}, {}, {}},
    {{3}, {}, {19}, {12}},
    {{3}, {19}, {}, {}},
    // "A, or B": B tested only when A does not decide
    {{30}, {218, 99}, {}, {14}},
    {{30}, {99}, {}, {}},
    {{30}, {}, {}, {14}},
    // "A and B"
    {{31}, {66}, {}, {12}},
    {{31}, {66, 99}, {}, {}},
    // "A, or (B and C)"
    {{34}, {217, 101}, {}, {14}},
    {{34}, {48}, {}, {14}},
    {{34}, {48, 101}, {}, {}},
    {{50}, {}, {}, {13, 14}},
    {{50}, {70}, {}, {}},
    {{50}, {125, 70}, {}, {13, 14}},
    // runs of slots
    {{17}, {52}, {}, range(12, 17)},
    {{35}, {101}, {}, join(range(12, 15), range(17, 20))},
    {{35}, {}, {}, {}},
    {{79}, {}, {}, range(37, 42)},
    {{79}, {158}, {}, {}},
    {{93}, {47}, {}, {12, 13, 15}},
    // otherwise
    {{58}, {}, {}, {16, 19}},
    {{58}, {101}, {}, {21}},
    {{111}, {218}, {}, {12, 13}},
    {{111}, {}, {}, {14, 15}},
    {{86}, {151}, {}, {12}},
    {{86}, {215, 151}, {}, {}},
    {{125}, {}, {}, {17}},
    {{125}, {170}, {}, {14, 15, 16}},
    {{117}, {}, {}, {15}},
    // then
    {{130}, {}, {}, range(12, 20)},
    {{130}, {}, {28}, range(16, 20)},
    {{130}, {}, {28, 29}, {}},
    // steps tested whatever the others did
    {{100}, {226, 212}, {}, {17, 18}},
    {{100}, {229}, {}, join(range(12, 16), {19, 20, 21})},
    {{101}, {}, {}, {19, 20}},
    {{101}, {227, 230, 210}, {}, range(12, 18)},
    {{103}, {217, 218}, {}, range(12, 16)},
    {{103}, {217, 218, 220, 219}, {}, range(12, 18)},
    {{103}, {}, {}, range(12, 21)},
    {{103}, {217}, {}, range(17, 21)},
    {{103}, {217, 218, 223}, {}, {12, 13, 14, 15, 16, 21}},
    // the chains of entries 114 (slot 23), 115 (19) and 116 (21)
    {{114, 115, 116}, {31}, {}, {21, 23}},
    {{114, 115, 116}, {31, 32}, {}, {19, 23}},
    {{114, 115, 116}, {31, 32, 33}, {}, {19, 21}},
    {{114, 115, 116}, {31, 32, 33, 34}, {}, {21, 23}},
    {{114, 115, 116}, {31, 32, 33, 34, 35}, {}, {19, 23}},
    {{114, 115, 116}, {36}, {}, {19, 21, 23}},
    {{114, 115, 116}, {}, {}, {19, 21}},
    // the labelled routines, through their entries
    {{49}, {66}, {}, {15, 16}},
    {{49}, {}, {}, {}},
    {{53}, {98}, {}, {12}},
    {{66}, {100}, {}, range(16, 23)},
    {{92}, {158}, {}, {12}},
    {{56}, {72, 65}, {}, {12}},
    // an entry that names its slots one by one
    {{124}, {182}, {}, range(14, 19)},
    {{85}, {217}, {}, {12, 13, 14}},
    {{85}, {216}, {}, {}},
    {{32}, {103}, {}, range(12, 15)},
    {{32}, {66}, {}, {}},
};

class SetupSlots : public ms::MapSetupTest {
 protected:
  void SetUp() override {
    ms::MapSetupTest::SetUp();
    m68k_set_double(0x041740, [] { return RTS(); });  // NemDecomp (entry 35)
  }
};

TEST_F(SetupSlots, EachConditionEmptiesExactlyItsSlots) {
  for (const SlotCase& c : kSlotCases) {
    SetUp();
    ::testing::Message what;
    for (u32 e : c.entries) what << "entry " << e << " ";
    what << "events";
    for (u32 f : c.events) what << " " << f;
    what << " temps";
    for (u32 f : c.temps) what << " " << f;
    SCOPED_TRACE(what);
    for (u32 f : c.events) set_flag(EventFlags, f);
    for (u32 f : c.temps) set_flag(TempEveFlags, f);
    for (u32 e : c.entries) run_entry(e);
    EXPECT_EQ(ms::emptied(), c.emptied);
  }
}

TEST_F(SetupSlots, EmptyingWritesOnlyTheTypeWord) {
  set_flag(EventFlags, 100);
  const kit::RamSnapshot before;
  run_entry(66);  // ZevadPalettes_End: slots 16-23
  for (u32 a : before.changed()) {
    if (a >= 0xFF4000 && a < 0xFF5000) continue;  // the stack
    const u32 n = (a - Field_ObjectTable) / FieldObj_Size;
    EXPECT_TRUE(n >= 16 && n <= 23 && (a - Field_ObjectTable) % FieldObj_Size < 2) << std::hex << a;
  }
}

// A word or byte written into a slot: the slot, its offset and size.
struct Write {
  u32 slot, offset, size, value;
};
struct WriteCase {
  u32 entry;
  std::vector<u32> events;
  std::vector<Write> writes;
};

const WriteCase kWriteCases[] = {
    {74,
     {144},
     {{12, 0x00, 2, 0x022C},
      {12, 0x30, 2, 0x0100},
      {12, 0x34, 2, 0x0150},
      {12, 0x14, 1, 0x1D},
      {13, 0x00, 2, 0x022C},
      {13, 0x30, 2, 0x0110},
      {13, 0x34, 2, 0x0150},
      {13, 0x14, 1, 0x1D}}},
    {84, {150}, {{15, 0x00, 2, 0x0104}, {15, 0x30, 2, 0x02E0}, {16, 0x00, 2, 0x0104}, {16, 0x30, 2, 0x0310}}},
    {112, {26}, {{12, 0x00, 2, 0x0038}, {12, 0x30, 2, 0x0110}, {12, 0x34, 2, 0x02D0}, {20, 0, 2, 0}, {21, 0, 2, 0}}},
    {125,
     {170},
     {{13, 0x00, 2, 0x0038}, {13, 0x30, 2, 0x01B0}, {13, 0x34, 2, 0x01A0}, {14, 0, 2, 0}, {15, 0, 2, 0}, {16, 0, 2, 0}}},
    {90, {158}, {{36, 0x00, 2, 0x003C}}},
    {117, {36}, {{14, 0x00, 2, 0x0330}}},
    {96, {148}, {{14, 0x14, 1, 0x59}}},
    {86, {215}, {{12, 0x14, 1, 0x26}}},
    {13, {}, {{12, 0x30, 2, 0x0210}, {12, 0x34, 2, 0x0160}, {13, 0x30, 2, 0x0220}, {13, 0x34, 2, 0x0170}, {14, 0, 2, 0}, {15, 0, 2, 0}}},
};

// The fixture's slots are kept objects (bit 15 set): a type word written
// restarts the object's own set-up, and nothing else of the slot changes.
TEST_F(SetupSlots, SlotWritesTouchOnlyTheNamedFieldsOfKeptObjects) {
  for (const WriteCase& c : kWriteCases) {
    SetUp();
    SCOPED_TRACE(::testing::Message() << "entry " << c.entry);
    for (u32 f : c.events) set_flag(EventFlags, f);
    run_entry(c.entry);
    for (u32 n = ms::kFirstSlot; n <= ms::kLastSlot; n++) {
      for (u32 i = 0; i < FieldObj_Size; i++) {
        u32 want = i < 2 ? (u32)(ms::filled_type(n) >> (i ? 0 : 8) & 0xFF) : n;
        for (const Write& w : c.writes)
          if (w.slot == n && i >= w.offset && i < w.offset + w.size)
            want = w.size == 1 ? w.value : (i == w.offset ? w.value >> 8 : w.value & 0xFF);
        EXPECT_EQ(rd8(ms::slot(n) + i), want) << "slot " << n << " +" << i;
      }
    }
  }
}

// Entry 128 clears slot 14's hidden bit after emptying it, so the freed
// slot's flags byte changes; with event 175 only slots 12 and 13 go.
TEST_F(SetupSlots, Entry128ClearsTheHiddenBitOfSlot14EvenWhenFreed) {
  struct Case {
    std::vector<u32> events;
    std::vector<u32> emptied;
    bool cleared;
  };
  const Case cases[] = {{{186}, {12, 13, 14}, true}, {{175}, {12, 13}, true}, {{}, {}, false}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(::testing::Message() << "events " << (c.events.empty() ? 0 : c.events[0]));
    for (u32 f : c.events) set_flag(EventFlags, f);
    wr8(ms::slot(14) + FieldObj_Flags, 0xFF);
    run_entry(128);
    EXPECT_EQ(ms::emptied(), c.emptied);
    EXPECT_EQ(rd8(ms::slot(14) + FieldObj_Flags), c.cleared ? 0xFD : 0xFF);
  }
}

// ---- entry 25 -------------------------------------------------------------------
u16 centre_x, centre_y;
int centred;
u32 centre_double() {
  centre_x = (u16)D0;
  centre_y = (u16)D1;
  centred++;
  return RTS();
}

class SetupParty : public ms::MapSetupTest {
 protected:
  void SetUp() override {
    ms::MapSetupTest::SetUp();
    m68k_set_double(0x053860, centre_double);
    centred = 0;
    for (u32 n = 0; n < 3; n++)
      for (u32 i = 0; i < FieldObj_Size; i++) wr8(ms::slot(n) + i, 0x77);
  }
  // Slot n placed from the record of character id.
  static void expect_placed(u32 n, u32 id) {
    const u32 rec = MapSetup25_Places + kMapSetupPlaceBytes * id;
    SCOPED_TRACE(::testing::Message() << "slot " << n << ", id " << id);
    EXPECT_EQ(rd16(ms::slot(n) + FieldObj_PosX), ms::word_at(rec));
    EXPECT_EQ(rd16(ms::slot(n) + FieldObj_TargetX), ms::word_at(rec));
    EXPECT_EQ(rd16(ms::slot(n) + FieldObj_PosY), ms::word_at(rec + 2));
    EXPECT_EQ(rd16(ms::slot(n) + FieldObj_TargetY), ms::word_at(rec + 2));
    EXPECT_EQ(rd16(ms::slot(n) + FieldObj_AnimOffset), ms::word_at(rec + 4));
    EXPECT_EQ(rd16(ms::slot(n) + FieldObj_PosX + 2), 0x7777) << "fraction kept";
  }
};

TEST_F(SetupParty, Entry25PlacesTheFirstThreeMembersAndCentresTheScroll) {
  set_flag(EventFlags, 11);
  const u8 members[] = {2, 0, 7, 4, 0xFF};
  for (u32 i = 0; i < 5; i++) wr8(Party_Members + i, members[i]);
  run_entry(25);
  expect_placed(0, 2);
  expect_placed(1, 0);
  expect_placed(2, 7);
  EXPECT_EQ(rd8(ms::slot(3)), 0x00) << "slot 3 untouched";
  EXPECT_EQ(centred, 1);
  EXPECT_EQ(centre_x, 0x0100);
  EXPECT_EQ(centre_y, 0x00D0);
}

TEST_F(SetupParty, Entry25WithTwoMembersReadsRecord255) {
  set_flag(EventFlags, 11);
  const u8 members[] = {3, 1, 0xFF};
  for (u32 i = 0; i < 3; i++) wr8(Party_Members + i, members[i]);
  run_entry(25);
  expect_placed(0, 3);
  expect_placed(1, 1);
  expect_placed(2, 255);
}

TEST_F(SetupParty, Entry25NeedsEvent11BeforeEvent15) {
  for (bool e11_e15 : {false, true}) {
    SetUp();
    if (e11_e15) {
      set_flag(EventFlags, 11);
      set_flag(EventFlags, 15);
    }
    run_entry(25);
    EXPECT_EQ(centred, 0);
    EXPECT_EQ(rd16(ms::slot(0) + FieldObj_PosX), 0x7777);
  }
}

// F_052320's flags: N and Z of the facing word.
TEST_F(SetupParty, PlaceRoutineAnswersTheFacingWord) {
  A1 = ms::slot(5) | 0xFFFF0000u;
  A2 = 0x1F8000;
  cart.words(0x1F8000 + 6, {0x0010, 0x0020, 0x8004});
  D0 = 1;
  kit::call_routine(F_052320);
  EXPECT_TRUE(m68k.N);
  EXPECT_FALSE(m68k.Z);
  EXPECT_EQ(D0 & 0xFFFF, 6u);
  EXPECT_EQ(D5 & 0xFFFF, 2u);
  D6 = 9;
  kit::call_routine(F_052312);
  EXPECT_EQ(A1, 0xFFFFC240u);
}

}  // namespace
