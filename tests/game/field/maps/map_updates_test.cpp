// The map update walker and what every entry of its table keeps: the list
// walked in order to its 0xFF, the registers the walker and the entries
// leave alone, the entries that do nothing, the camera damping, and the
// flag rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/maps/map_update_fixture.h"
#include "tests/kit/recording_bus.h"

namespace {

using mu::flag;
using mu::set_flag;

class MapUpdates : public mu::MapUpdateTest {};

// The entries each walk called, in order: doubles in place of entries 1-3
// that note their number and answer the Z flag they are given. Like entry
// 50 they change D4, which the walker gives back.
std::vector<u32> called;
bool answer_z_clear_at_2;
template <u32 K>
u32 noting_entry() {
  called.push_back(K);
  D4 = 0x0BAD0000u | K;
  D0 = 0;
  m68k.Z = !(K == 2 && answer_z_clear_at_2);
  return RTS();
}

TEST_F(MapUpdates, TheWalkRunsTheListInOrderToItsEndKeepingD4AndA0) {
  m68k_set_double(MapUpdateJmpTbl + 4, noting_entry<1>);
  m68k_set_double(MapUpdateJmpTbl + 8, noting_entry<2>);
  m68k_set_double(MapUpdateJmpTbl + 12, noting_entry<3>);
  struct Case {
    const char* what;
    std::vector<u8> bytes;
    bool z_clear_at_2;
    std::vector<u32> calls;
  } cases[] = {
      {"an empty list", {0xFF}, false, {}},
      {"in list order, twice where listed twice", {3, 1, 2, 1, 0xFF}, false, {3, 1, 2, 1}},
      {"entries 0 and 58-63 in between do nothing",
       {0, 1, 58, 59, 60, 61, 62, 63, 3, 0xFF},
       false,
       {1, 3}},
      {"a Z-clear answer ends the walk", {1, 2, 3, 0xFF}, true, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cart.data(mu::kList, c.bytes);
    wr32(MapSection_UpdateList, mu::kList);
    called.clear();
    answer_z_clear_at_2 = c.z_clear_at_2;
    for (int i = 0; i < 8; i++) m68k.D[i] = 0xD0D0D000u + (u32)i;
    for (int i = 0; i < 5; i++) m68k.A[i] = 0xA0A0A000u + (u32)i;
    const M68kState before = m68k;
    kit::RamSnapshot ram;
    kit::call_routine(F_054938);
    EXPECT_EQ(called, c.calls);
    kit::expect_regs_kept(before, "d0 d1 d2 d3 d5 d6 d7 a1 a2 a3 a4");
    // The walk itself writes nothing but its stack.
    EXPECT_TRUE(ram.changed_only_within(0xFF4F00, 0xFF5000));
  }
}

TEST_F(MapUpdates, AListByteOfSixtyFourCallsPastTheTableIntoTheFatalPath) {
  list({64, 0xFF});
  static std::string report;
  report.clear();
  struct Stop {};
  const u32 sp = m68k.A[7];
  m68k_set_fatal_handler([](const char* r) {
    report = r;
    throw Stop{};
  });
  try {
    walk(0);
  } catch (const Stop&) {
  }
  m68k_set_fatal_handler(nullptr);
  m68k.A[7] = sp;
  EXPECT_NE(report.find("054A72"), std::string::npos) << report;
}

// Every entry returns D0 = 0 with Z set and keeps A0, D3, D5, D6, A5 and
// A6 (and D4, but for entry 50, whose D4 the walker restores), on a frame
// where every gate is open.
TEST_F(MapUpdates, EveryEntryEndsWithZSetAndKeepsTheRegistersItMust) {
  kit::RecordingBus bus;
  bus.answer(Z80_BusRequest, 0);  // entry 50 finds the Z80's bus granted
  for (u32 k = 0; k < kMapUpdateEntries; k++) {
    SCOPED_TRACE(::testing::Message() << "entry " << k);
    ASSERT_NE(entry(k), nullptr) << "no routine at the entry's address";
    wr16(VInt_Counter, 0);
    wr16(DMA_Queue_Count, 0);
    for (int i = 0; i < 8; i++) m68k.D[i] = 0xD0D0D000u + (u32)i;
    for (int i = 0; i < 5; i++) m68k.A[i] = 0xA0A0A000u + (u32)i;
    m68k.Z = 0, m68k.N = 1, m68k.C = 1;
    const M68kState before = m68k;
    kit::call_routine(entry(k));
    EXPECT_EQ(D0, 0u);
    EXPECT_EQ(kit::flags_str().substr(1), "nZvc");
    kit::expect_regs_kept(before, k == 50 ? "d0 d1 d2 d4 d7 a1 a2 a3 a4" : "d0 d1 d2 d7 a1 a2 a3 a4");
  }
}

TEST_F(MapUpdates, TheDoNothingEntriesChangeNoRam) {
  for (u32 k : {0u, 58u, 59u, 60u, 61u, 62u, 63u}) {
    SCOPED_TRACE(::testing::Message() << "entry " << k);
    kit::RamSnapshot ram;
    run_entry(k);
    EXPECT_TRUE(ram.changed_only_within(0xFF4F00, 0xFF5000));
  }
}

// Two camera steps become step - (step >> n), the shift arithmetic.
TEST_F(MapUpdates, CameraDampingTakesTheFloorOfTheShift) {
  struct Entry {
    u32 k;
    u32 x, y;  // the steps it changes
    u32 nx, ny;
  } entries[] = {
      {5, Field_CameraDeltaBGX, Field_CameraDeltaBGY, 4, 4},
      {7, Field_CameraDeltaBGX, Field_CameraDeltaBGY, 4, 2},
      {13, Field_CameraDeltaBGX, Field_CameraDeltaBGY, 2, 2},
      {15, Field_CameraDeltaBGX, Field_CameraDeltaBGY, 3, 3},
      {16, Field_CameraDeltaBGX, Field_CameraDeltaBGY, 1, 1},
      {37, Field_CameraDeltaFGX, Field_CameraDeltaFGY, 3, 3},
  };
  // A step and what it becomes under each shift 1-4.
  struct Step {
    s32 in;
    s32 out[5];
  } steps[] = {
      {-0x10000, {0, -0x8000, -0xC000, -0xE000, -0xF000}},
      {0xF, {0, 8, 12, 14, 0xF}},
      {-1, {0, 0, 0, 0, 0}},
      {0x30000, {0, 0x18000, 0x24000, 0x2A000, 0x2D000}},
  };
  for (const Entry& e : entries) {
    for (const Step& s : steps) {
      SCOPED_TRACE(::testing::Message() << "entry " << e.k << ", step " << s.in);
      for (u32 i = 0; i < 4; i++) wr32(Field_CameraDelta + 4 * i, 0x11111111u * (i + 1));
      wr32(e.x, (u32)s.in);
      wr32(e.y, (u32)s.in);
      kit::RamSnapshot ram;
      run_entry(e.k);
      EXPECT_EQ((s32)rd32(e.x), s.out[e.nx]);
      EXPECT_EQ((s32)rd32(e.y), s.out[e.ny]);
      for (u32 a : ram.changed()) {
        const bool step = (a >= e.x && a < e.x + 4) || (a >= e.y && a < e.y + 4);
        EXPECT_TRUE(step || (a >= 0xFF4F00 && a < 0xFF5000)) << std::hex << a;
      }
    }
  }
}

TEST_F(MapUpdates, ChestsOpenedSetTheirEventFlag) {
  struct Case {
    u32 k;
    std::vector<u32> opened;
    u32 event;
    bool sets;
  } cases[] = {
      {45, {}, 114, false},
      {45, {11}, 114, true},
      {51, {161, 162}, 213, false},
      {51, {162, 163}, 213, false},
      {51, {161, 162, 163}, 213, true},
      {52, {164}, 211, false},
      {52, {165}, 211, false},
      {52, {164, 165}, 211, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "entry " << c.k << ", " << c.opened.size() << " open");
    for (u32 a = EventFlags; a < EventFlags + 0x40; a++) wr8(a, 0);
    for (u32 n : c.opened) set_flag(ChestFlags, n);
    run_entry(c.k);
    EXPECT_EQ(flag(EventFlags, c.event), c.sets);
    for (u32 n = 0; n < 256; n++) {
      if (n != c.event) {
        EXPECT_FALSE(flag(EventFlags, n)) << n;
      }
    }
  }
}

TEST_F(MapUpdates, Entry55HoldsTheSongAndForgetsThePreviousMap) {
  wr16(Field_PrevMapNumber, 12);
  wr8(Field_MusicID, 0x81);
  run_entry(55);
  EXPECT_EQ(rd16(Field_PrevMapNumber), 0xFFFF);
  EXPECT_EQ(rd8(Field_MusicID), 0xA7);
}

TEST_F(MapUpdates, Entry56ClosesChest169Again) {
  for (u32 a = ChestFlags; a < ChestFlags + 0x20; a++) wr8(a, 0xFF);
  run_entry(56);
  for (u32 n = 0; n < 256; n++) EXPECT_EQ(flag(ChestFlags, n), n != 169) << n;
}

TEST_F(MapUpdates, Entry57AllowsEncountersOnlyBelowTheLine) {
  struct Case {
    u16 y;
    u8 before, after;
  } cases[] = {{0x0000, 1, 0}, {0x0160, 1, 0}, {0x0161, 0, 1}, {0xFFFF, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "y 0x" << std::hex << c.y);
    wr16(ft::slot(0) + FieldObj_PosY, c.y);
    wr8(Field_EncounterEnable, c.before);
    A4 = 0;
    run_entry(57);
    EXPECT_EQ(rd8(Field_EncounterEnable), c.after);
    EXPECT_EQ(A4, ft::slot(0));
  }
}

}  // namespace
