// The tile checks over fixture routine and direction tables: the walking
// leader's check with its corner slide, retries and B-button block, the
// vehicle's table choice, the non-player walkers' probe, the per-frame
// transition dispatch, and the table routines that only answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/field_fixture.h"
#include "tests/game/field/objects/block_map.h"

namespace {

using ft::slot;

// The table routines the fixture tables point at.
constexpr u32 kEmpty = 0x045ED8, kSolid = 0x045F16, kShop = 0x0461D4;
constexpr u32 kPass1 = 0x045F1A, kPass2 = 0x045F22, kPass3 = 0x045F26, kPass4 = 0x045F1E;

// Ring cells by name (offsets from Field_AroundTypes).
enum : u32 { W, NW, N, NE, E, SE, S, SW, W2, NW2, N2, NE2 };

// Direction values.
constexpr u16 kUp = 1, kDown = 2, kLeft = 4, kRight = 8, kDownRight = 10;

// A table routine seen: which one, the direction D0.w and the ring cell A0.
struct Call {
  u32 routine;
  u16 dir;
  u32 a0;
  bool operator==(const Call& o) const {
    return routine == o.routine && dir == o.dir && a0 == o.a0;
  }
};
std::vector<Call> calls;
u32 return_seen;  // the return address on the stack when the last one ran

// A table routine's double: notes the call, answers as the routine does
// (0 passable, 1 blocked) and leaves A0 changed, as a routine may.
template <u32 Addr, u32 Answer>
u32 table_routine() {
  calls.push_back({Addr, (u16)D0, A0 & 0xFFFFFF});
  return_seen = rd32(A7);
  A0 = 0x00BAD000;
  D2 = Answer;
  flags_move32(D2);
  return RTS();
}

u32 cell(u32 n) { return Field_AroundTypes + n; }

class TileChecks : public ft::FieldTest {
 protected:
  void SetUp() override {
    //                 dir: 0  1  2  3  4  5  6  7  8  9 10 11
    cart.b(Dir_RingOffsetTbl, {0, 2, 6, 0, 8, 9, 7, 0, 4, 3, 5, 1});
    cart.b(Dir_SlideTbl1, {0, 8, 4, 0, 3, 0, 0, 0, 2, 8, 6, 0});
    cart.b(Dir_SlideTbl2, {0, 4, 8, 0, 2, 0, 0, 0, 1, 1, 2, 0});
    cart.b(Dir_SlideTbl3, {0, 9, 6, 0, 5, 0, 0, 0, 10, 8, 0, 0});
    cart.b(Dir_ProbeOffsetTbl, {0, 0, 0, 0xF0, 0, 16, 0, 0, 0xF0, 0, 0, 0, 0, 0, 0, 0, 16, 0});
    // Walking: 5 refuses without bit 3, 8 passes with it, 9 is a wall.
    for (u32 t = 0; t < 16; t++) {
      cart.l(TileCollTbl + 4 * t, t == 9 ? kSolid : t == 5 ? kShop : kEmpty);
      cart.l(TileCollDebugTbl + 4 * t, kEmpty);
      cart.l(TileCollLandCrawlerTbl + 4 * t, t == 9 ? kSolid : kPass1);
      cart.l(TileCollIceDiggerTbl + 4 * t, kPass2);
      cart.l(TileCollZoriruvozTbl + 4 * t, kPass3);
      cart.l(MapTransTbl + 4 * t, kPass4);
      cart.l(MapTransDebugTbl + 4 * t, kPass1);
    }
    cart.l(MapTransTbl + 4 * 6, kPass2);
    ft::FieldTest::SetUp();
    calls.clear();
    m68k_set_double(kEmpty, table_routine<kEmpty, 0>);
    m68k_set_double(kSolid, table_routine<kSolid, 1>);
    m68k_set_double(kShop, table_routine<kShop, 1>);
    m68k_set_double(kPass1, table_routine<kPass1, 0>);
    m68k_set_double(kPass2, table_routine<kPass2, 0>);
    m68k_set_double(kPass3, table_routine<kPass3, 0>);
    m68k_set_double(kPass4, table_routine<kPass4, 0>);
    A4 = slot(0);
  }
  void set_ring(std::initializer_list<std::pair<u32, u8>> types) {
    for (u32 i = 0; i < 12; i++) wr8(cell(i), 0);
    for (auto [c, t] : types) {
      wr8(cell(c), t);
      if (c < 4) wr8(cell(c + 8), t);
      if (c >= 8) wr8(cell(c - 8), t);
    }
  }
};

TEST_F(TileChecks, TheLeadersCheckSlidesAroundCornersUpToThreeTimes) {
  struct Case {
    const char* what;
    std::initializer_list<std::pair<u32, u8>> ring;
    u16 dir;
    u8 held;
    u8 debug;
    u32 d2;
    u16 dir_out;
    u16 retries;
    std::vector<Call> calls;
  } cases[] = {
      {"open ahead", {{N, 0}}, kUp, 0, 0, 0, kUp, 0, {{kEmpty, kUp, cell(N)}}},
      {"a wall with B held", {{N, 9}}, kUp, 0x10, 0, 1, kUp, 0, {{kSolid, kUp, cell(N)}}},
      {"the clockwise corner open", {{N, 9}}, kUp, 0, 0, 0, kRight, 1,
       {{kSolid, kUp, cell(N)}, {kEmpty, kRight, cell(E)}}},
      {"only the counter-clockwise corner open", {{N, 9}, {NE, 8}}, kUp, 0, 0, 0, kLeft, 1,
       {{kSolid, kUp, cell(N)}, {kEmpty, kLeft, cell(W2)}}},
      {"both corners closed", {{N, 9}, {NE, 12}, {W, 15}}, kUp, 0, 0, 1, kUp, 1,
       {{kSolid, kUp, cell(N)}}},
      {"a slide direction without a ring cell is taken", {{W, 9}}, kLeft, 0, 0, 0, 3, 1,
       {{kSolid, kLeft, cell(W2)}}},
      {"three retries, the fourth refusal ends it (cell after closed)",
       {{N, 9}, {NE, 5}, {E, 5}, {SE, 5}, {S, 9}}, kUp, 0, 0, 1, kDown, 4,
       {{kSolid, kUp, cell(N)}, {kShop, kRight, cell(E)}, {kShop, kDownRight, cell(SE)},
        {kSolid, kDown, cell(S)}}},
      {"three retries, the fourth refusal ends it (cell after open)",
       {{N, 9}, {NE, 5}, {E, 5}, {SE, 5}, {S, 5}, {SW, 9}}, kUp, 0, 0, 1, 6, 4,
       {{kSolid, kUp, cell(N)}, {kShop, kRight, cell(E)}, {kShop, kDownRight, cell(SE)},
        {kSolid, 6, cell(SW)}}},
      {"debug walking uses the debug table", {{N, 9}}, kUp, 0, 1, 0, kUp, 0,
       {{kEmpty, kUp, cell(N)}}},
      {"a cell of 0xFF is a wall no routine checks", {{N, 0xFF}}, kUp, 0, 0, 0, kRight, 1,
       {{kEmpty, kRight, cell(E)}}},
      {"no direction", {{N, 9}}, 0, 0, 0, 0, 0, 0, {}},
      {"a direction value past the tables", {{N, 9}}, 12, 0, 0, 1, 12, 0, {}},
      {"a ring offset outside 2-9", {{NW, 0}}, 11, 0, 0, 1, 11, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_ring(c.ring);
    wr8(Joypad_Held, c.held);
    wr8(Field_DebugWalk, c.debug);
    calls.clear();
    D0 = 0x55550000u | c.dir;
    D7 = 0xFFFFFFFF;
    const u32 a4 = A4;
    kit::call_routine(F_045B5A);
    EXPECT_EQ(D2, c.d2);
    EXPECT_EQ(m68k.Z, c.d2 == 0);
    EXPECT_EQ(D0, 0x55550000u | c.dir_out);
    EXPECT_EQ(D7 & 0xFFFF, c.retries);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(A4, a4);
  }
}

TEST_F(TileChecks, TheVehiclesCheckUsesItsVehiclesTableAndNeverSlides) {
  struct Case {
    const char* what;
    u16 mode;
    u8 debug;
    u16 dir;
    u32 ring_cell;
    u8 type;
    u32 d2;
    u32 routine;  // 0 = none
  } cases[] = {
      {"the land crawler", 1, 0, kRight, E, 4, 0, kPass1},
      {"the ice digger", 2, 0, kRight, E, 4, 0, kPass2},
      {"the Zoriruvoz", 3, 0, kRight, E, 4, 0, kPass3},
      {"a mode past 3", 4, 0, kRight, E, 4, 0, kPass1},
      {"debug walking in the ice digger", 2, 1, kRight, E, 4, 0, kEmpty},
      {"debug walking in the Zoriruvoz", 3, 1, kRight, E, 4, 0, kEmpty},
      {"a wall is not slid around", 1, 0, kUp, N, 9, 1, kSolid},
      {"a diagonal ring cell", 1, 0, 9, NE, 0xFF, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_ring({{c.ring_cell, c.type}});
    wr16(Vehicle_Mode, c.mode);
    wr8(Field_DebugWalk, c.debug);
    calls.clear();
    D0 = c.dir;
    D7 = 0x1234;
    kit::call_routine(F_045C46);
    EXPECT_EQ(D2, c.d2);
    EXPECT_EQ(m68k.Z, c.d2 == 0);
    EXPECT_EQ(D7, 0u);
    EXPECT_EQ(D0, c.dir);
    EXPECT_EQ(A0 & 0xFFFFFF, cell(c.ring_cell)) << "the ring cell, restored after the routine";
    if (c.routine) {
      EXPECT_EQ(calls, (std::vector<Call>{{c.routine, c.dir, cell(c.ring_cell)}}));
    } else {
      EXPECT_TRUE(calls.empty());
    }
  }
}

TEST_F(TileChecks, ANonPlayerWalkerChecksTheBlockAtItsDirectionsProbeOffset) {
  bm::BlockMap map;
  map.build();
  wr16(Field_MapNumber, 5);
  map.set(3, 3, 9);  // above the walker: a wall
  map.set(4, 4, 5);  // to its right: refuses
  const u32 w = slot(20);
  bm::stand(w, 3, 4);
  struct Case {
    u16 dir;
    u32 d2;
    u32 routine;
  } cases[] = {{kUp, 1, kSolid}, {kDown, 0, kEmpty}, {kLeft, 0, kEmpty}, {kRight, 1, kShop}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    calls.clear();
    A4 = w;
    A0 = 0x00FF1234;
    A1 = 0x00C0FFEE;
    D0 = 0x77770000u | c.dir;
    kit::call_routine(F_045CA4);
    EXPECT_EQ(D2, c.d2);
    EXPECT_EQ(m68k.Z, c.d2 == 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].routine, c.routine);
    EXPECT_EQ(calls[0].dir, c.dir) << "the routine sees the direction";
    EXPECT_EQ(A0, 0x00FF1234u);
    EXPECT_EQ(A1, 0x00C0FFEEu);
    EXPECT_EQ(D0 & 0xFFFF, c.dir);
    EXPECT_EQ(A4, w);
  }
}

TEST_F(TileChecks, TheTransitionOfTheTypeUnderTheLeaderRunsAsAJump) {
  struct Case {
    u8 stand, debug;
    u32 routine;
  } cases[] = {{6, 0, kPass2}, {7, 0, kPass4}, {6, 1, kPass1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    wr8(Field_CollisionBytes, c.stand);
    wr8(Field_DebugWalk, c.debug);
    calls.clear();
    kit::call_routine(F_045B36);  // returns straight to the caller
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].routine, c.routine);
    EXPECT_EQ(calls[0].a0, c.routine) << "A0 = the routine";
    EXPECT_EQ(return_seen, 0x00ABCD00u) << "reached by a jump, not a call";
    EXPECT_EQ(D1, 4u * c.stand);
    EXPECT_TRUE(m68k.Z);
  }
}

TEST_F(TileChecks, TheTableRoutinesThatOnlyAnswer) {
  m68k_clear_doubles();
  struct Case {
    m68k_func* fn;
    u32 d2;
  } cases[] = {{F_045ED8, 0}, {F_045F0E, 0}, {F_045F12, 0}, {F_045F16, 1}, {F_045F1A, 0},
               {F_045F1E, 0}, {F_045F22, 0}, {F_045F26, 0}, {F_0461D0, 0}, {F_0461D4, 1}};
  for (const Case& c : cases) {
    D2 = 0x5555;
    m68k.Z = c.d2;
    kit::call_routine(c.fn);
    EXPECT_EQ(D2, c.d2);
    EXPECT_EQ(m68k.Z, c.d2 == 0);
  }
}

}  // namespace
