// A map's exits: the fifteen range tests, the search of a transition list
// (first match, the cells it writes, nothing while the leader steps), and
// the two transition routines that start a map change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/field_fixture.h"

namespace {

using ft::slot;

constexpr u32 kList = 0x120000;      // a transition list in the cartridge
constexpr u32 kTileList = 0x120100;  // the tile-transition list

// A Map_TransitionRecord.
struct Record {
  u8 x, y;
  u16 test, map;
  u8 entry_x, entry_y, facing, line;
};

void put_list(kit::FakeCart& cart, u32 at, const std::vector<Record>& records) {
  for (const Record& r : records) {
    cart.b(at, {r.x, r.y}).w(at + 2, r.test).w(at + 4, r.map);
    cart.b(at + 6, {r.entry_x, r.entry_y, r.facing, r.line});
    at += MapTrans_Size;
  }
  cart.w(at, 0xFFFF);
}

m68k_func* const kRangeTests[kRangeTestCount] = {
    F_054782, F_054786, F_05478A, F_05478E, F_054792, F_054796, F_05479A, F_05479E,
    F_0547A2, F_0547A6, F_0547AA, F_0547AE, F_0547B2, F_0547B6, F_0547BA};

class MapTransitions : public ft::FieldTest {
 protected:
  void SetUp() override {
    ft::FieldTest::SetUp();
    // Every block of the map is chunk 0xA1 on chunk set 0x0C, a hole: the
    // falling sound shows that the holes check ran.
    wr16(Field_MapNumber, 5);
    wr8(Map_WidthFG, 7), wr8(Map_WidthBG, 7), wr8(Map_HeightFG, 7), wr8(Map_HeightBG, 7);
    for (u32 i = 0; i < 64; i++) wr8(Map_LayoutFG + i, 0xA1);
    wr8(Field_ChunkSet, 0x0C);
  }
  void leader_at(u16 x, u16 y) {
    wr16(slot(0) + FieldObj_PosX, x);
    wr16(slot(0) + FieldObj_PosY, y);
  }
};

TEST_F(MapTransitions, TheRangeTestsAtTheirEdges) {
  struct Case {
    u32 test;
    u16 rx, ry, x, y;
    bool in;
  };
  std::vector<Case> cases = {
      // The examples: the region of bytes (0x10, 0x0F).
      {2, 0x100, 0xF0, 0x100, 0xF0, true},
      {3, 0x100, 0xF0, 0x100, 0xF0, true},
      {2, 0x100, 0xF0, 0x120, 0xF0, false},
      {1, 0x100, 0xF0, 0x120, 0xF0, true},
      // Never.
      {0, 0x100, 0xF0, 0x100, 0xF0, false},
      // The point.
      {3, 0x100, 0xF0, 0x101, 0xF0, false},
      {3, 0x100, 0xF0, 0x100, 0xEF, false},
      // The half-planes.
      {4, 0x100, 0xF0, 0x100, 0, true},
      {4, 0x100, 0xF0, 0x101, 0, false},
      {4, 0x100, 0xF0, 0x000, 0xFFFF, true},
      {5, 0x100, 0xF0, 0x100, 0, true},
      {5, 0x100, 0xF0, 0x0FF, 0, false},
      {5, 0x100, 0xF0, 0xFFFF, 0, true},
      {6, 0x100, 0xF0, 0, 0xF0, true},
      {6, 0x100, 0xF0, 0, 0xF1, false},
      {7, 0x100, 0xF0, 0, 0xF0, true},
      {7, 0x100, 0xF0, 0, 0xEF, false},
      // The band below Y 0x2A0.
      {8, 0x100, 0x300, 0x100, 0x2A1, true},
      {8, 0x100, 0x300, 0x100, 0x2A0, false},
      {8, 0x100, 0x300, 0x000, 0x300, true},
      {8, 0x100, 0x300, 0x100, 0x301, false},
      {8, 0x100, 0x300, 0x101, 0x2B0, false},
      // A region whose far edge passes 0xFFFF holds nothing: the sums wrap.
      {1, 0xFFE0, 0x10, 0xFFF0, 0x20, false},
  };
  // The rectangles: just inside and just outside each edge.
  const struct {
    u32 test;
    u16 w, h;
  } rects[] = {{1, 64, 64}, {2, 32, 32}, {9, 32, 16}, {10, 16, 96},
               {11, 64, 32}, {12, 16, 32}, {13, 96, 16}, {14, 64, 16}};
  for (auto r : rects) {
    const u16 rx = 0x200, ry = 0x180;
    cases.push_back({r.test, rx, ry, rx, ry, true});
    cases.push_back({r.test, rx, ry, (u16)(rx + r.w - 1), (u16)(ry + r.h - 1), true});
    cases.push_back({r.test, rx, ry, (u16)(rx + r.w), ry, false});
    cases.push_back({r.test, rx, ry, rx, (u16)(ry + r.h), false});
    cases.push_back({r.test, rx, ry, (u16)(rx - 1), ry, false});
    cases.push_back({r.test, rx, ry, rx, (u16)(ry - 1), false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE("test " + std::to_string(c.test) + " at " + std::to_string(c.x) + ", " +
                 std::to_string(c.y));
    D0 = 0x11110000u | c.rx;
    D1 = 0x22220000u | c.ry;
    D2 = 0x33330000u | c.x;
    D3 = 0x44440000u | c.y;
    D7 = 0x5555;
    const M68kState before = m68k;
    kit::call_routine(kRangeTests[c.test]);
    EXPECT_EQ(D7, c.in ? 1u : 0u);
    EXPECT_EQ(m68k.Z, !c.in);
    kit::expect_regs_kept(before, "d6 d7");
  }
}

TEST_F(MapTransitions, TheFirstRecordHoldingTheLeaderNamesTheNextMap) {
  const std::vector<Record> records = {
      {0x10, 0x0F, 3, 40, 1, 1, 0, 0},          // another point
      {0x10, 0x0F, 2, 41, 0x14, 0x0B, 0x0C, 8},  // holds the leader
      {0x10, 0x0F, 1, 42, 2, 2, 0, 0},          // would too, but comes later
  };
  put_list(cart, kList, records);
  leader_at(0x108, 0xF4);
  wr16(Field_MapNumber, 5);
  kit::ram_words(Field_MapEntry, {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE});
  A0 = kList;
  kit::call_routine(F_0546EA);
  EXPECT_EQ(D2, 1u);
  EXPECT_FALSE(m68k.Z);
  EXPECT_EQ(A0, kList + MapTrans_Size) << "A0 = the record";
  EXPECT_EQ(rd16(Field_PrevMapNumber), 5);
  EXPECT_EQ(rd16(Field_MapNumber), 41);
  EXPECT_EQ(rd16(MapEntry_X), 0x0028) << "pixel 0x140 in 8-pixel units";
  EXPECT_EQ(rd16(MapEntry_Y), 0x0016);
  EXPECT_EQ(rd16(MapEntry_Facing), 0x000C);
  EXPECT_EQ(rd16(MapEntry_Line), 0x0008);
  EXPECT_EQ(rd8(Sound_Queue), 0xEF) << "the holes were checked";
}

TEST_F(MapTransitions, NothingIsFoundPastTheEndOrWhileTheLeaderSteps) {
  struct Case {
    const char* what;
    std::vector<Record> records;
    u16 step_x, step_y;
    u32 a0_after;  // offset from the list
    bool stepping;
  } cases[] = {
      {"an empty list", {}, 0, 0, 2, false},
      {"no record holds the leader", {{0x20, 0x20, 2, 41, 1, 1, 0, 0}, {0, 0, 0, 42, 1, 1, 0, 0}},
       0, 0, 2 * MapTrans_Size + 2, false},
      {"a step across X", {{0x10, 0x0F, 1, 41, 1, 1, 0, 0}}, 0x0100, 0, 0, true},
      {"a step across Y", {{0x10, 0x0F, 1, 41, 1, 1, 0, 0}}, 0, 0xFF00, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put_list(cart, kList, c.records);
    leader_at(0x108, 0xF4);
    wr16(slot(0) + FieldObj_StepX, c.step_x);
    wr16(slot(0) + FieldObj_StepY, c.step_y);
    wr16(Field_MapNumber, 5);
    kit::RamSnapshot ram;
    A0 = kList;
    D2 = 0x77;
    kit::call_routine(F_0546EA);
    EXPECT_TRUE(m68k.Z);
    EXPECT_EQ(A0, kList + c.a0_after);
    if (c.stepping) {
      EXPECT_EQ(D2, 0u);
    }
    EXPECT_TRUE(ram.changed_only_within(kit::kTestStack - 0x40, kit::kTestStack))
        << "nothing written but the stack";
  }
}

// ---- the transition routines ------------------------------------------------------------
std::vector<std::string> steps;
constexpr char kSearch[] = "search", kHoles[] = "holes", kClear[] = "clear";

// Notes the step, then runs the routine itself.
template <u32 Addr, m68k_func* Fn, const char* Name>
u32 step_spy() {
  steps.push_back(Name);
  m68k_set_double(Addr, nullptr);
  u32 r = Fn();
  m68k_set_double(Addr, step_spy<Addr, Fn, Name>);
  return r;
}

TEST_F(MapTransitions, AMatchFadesClearsAndLowersTheGameModeToTheMapLoad) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u8 prev_stand;
    bool list_holds, tile_list_holds;
    u16 map_after;
    std::vector<std::string> steps;
  } cases[] = {
      {"ordinary ground on an exit", F_045EB2, 3, true, true, 41,
       {"search", "holes", "music", "stairs", "fade", "clear"}},
      {"ordinary ground elsewhere", F_045EB2, 3, false, true, 5, {"search"}},
      {"entering a map-change block", F_045EDC, 3, true, true, 42,
       {"search", "holes", "music", "stairs", "holes", "fade", "clear"}},
      {"a map-change block away from its exit", F_045EDC, 3, true, false, 5, {"search"}},
      {"standing on since the last refresh", F_045EDC, 1, true, true, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put_list(cart, kList, {{0x10, 0x0F, c.list_holds ? (u16)1 : (u16)0, 41, 1, 1, 0, 0}});
    put_list(cart, kTileList, {{0x10, 0x0F, c.tile_list_holds ? (u16)1 : (u16)0, 42, 1, 1, 0, 0}});
    wr32(MapSection_TransitionList, kList);
    wr32(MapSection_TileTransitionList, kTileList);
    leader_at(0x108, 0xF4);
    wr16(Field_MapNumber, 5);
    wr8(Field_PrevStandType, c.prev_stand);
    wr16(Game_Mode, 0x0C);
    wr16(slot(0) + FieldObj_Type, 0x8004);
    steps.clear();
    m68k_clear_doubles();
    m68k_set_double(0x0546EA, step_spy<0x0546EA, F_0546EA, kSearch>);
    m68k_set_double(0x046312, step_spy<0x046312, F_046312, kHoles>);
    m68k_set_double(0x0461D8, [] { steps.push_back("music"); return RTS(); });
    m68k_set_double(0x04622A, [] { steps.push_back("stairs"); return RTS(); });
    m68k_set_double(0x04223E, [] { steps.push_back("fade"); return RTS(); });
    m68k_set_double(0x0451CE, step_spy<0x0451CE, F_0451CE, kClear>);
    kit::call_routine(c.fn);
    const bool changed = c.map_after != 5;
    EXPECT_EQ(D2, changed ? 1u : 0u);
    EXPECT_EQ(m68k.Z, !changed);
    EXPECT_EQ(rd16(Game_Mode), changed ? 0x08 : 0x0C);
    EXPECT_EQ(rd16(Field_MapNumber), c.map_after);
    EXPECT_EQ(rd16(slot(0) + FieldObj_Type), changed ? 0 : 0x8004) << "the objects cleared";
    EXPECT_EQ(steps, c.steps);
  }
}

TEST_F(MapTransitions, TheStairsAndFallingSoundsFollowTheChunkUnderTheLeader) {
  // Stairs lists: chunk set 2 has 0x31 and 0x44, set 0 none.
  cart.w(Stairs_ChunkListTbl + 0, 0x0010).w(Stairs_ChunkListTbl + 4, 0x0012);
  cart.b(Stairs_ChunkListTbl + 0x10, {0x00, 0x00, 0x31, 0x44, 0x00});
  struct Case {
    m68k_func* fn;
    u8 set, chunk, sound;
  } cases[] = {
      {F_04622A, 2, 0x44, 0xDF}, {F_04622A, 2, 0x31, 0xDF}, {F_04622A, 2, 0x45, 0},
      {F_04622A, 0, 0x44, 0},    {F_046312, 0x15, 0x9F, 0xEF}, {F_046312, 0x15, 0xA2, 0xEF},
      {F_046312, 0x15, 0x9E, 0}, {F_046312, 0x15, 0xA3, 0},    {F_046312, 0x14, 0x10, 0xEF},
      {F_046312, 0x14, 0x57, 0xEF}, {F_046312, 0x14, 0x5C, 0xEF}, {F_046312, 0x14, 0x11, 0},
      {F_046312, 0x0C, 0xA1, 0xEF}, {F_046312, 0x0C, 0xA0, 0},    {F_046312, 0x0D, 0xA1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.set) + ", chunk " + std::to_string(c.chunk));
    for (u32 i = 0; i < 64; i++) wr8(Map_LayoutFG + i, 0x01);
    wr8(Map_LayoutFG + 2 * 8 + 3, c.chunk);  // chunk (3, 2)
    leader_at(3 * 32 + 8, 2 * 32 + 4 - 16);
    wr8(Field_ChunkSet, c.set);
    wr8(Sound_Queue, 0);
    A4 = slot(20);
    kit::call_routine(c.fn);
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    const bool probes = c.fn == F_04622A || c.set == 0x15 || c.set == 0x14 || c.set == 0x0C;
    EXPECT_EQ(A4, probes ? slot(0) : slot(20)) << "only the three sets with holes probe";
  }
}

}  // namespace
