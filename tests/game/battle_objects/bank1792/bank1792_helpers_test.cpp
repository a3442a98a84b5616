// The helpers of bank 1792: the strike on a party slot and the three runs
// of entries that strike one or two slots, the call protocol of a
// two-slot entry, the palette runs that fall into each other, the body
// erasers (blocks and pieces), the body-map loader, and the placing on
// the owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Fighter;
using bkit::Stats;
using okit::Obj;

class Bank1792Helpers : public okit::ObjectTest {};

constexpr u32 kRet = 0x00ABCD00;

// ---- the strike and its entries ---------------------------------------------------------

TEST_F(Bank1792Helpers, StrikeSparesEmptyAndDownSlots) {
  struct Case {
    const char* what;
    u16 cls;
    u16 kind;  // the record's word + 6
    u8 status;
    bool struck;
  } cases[] = {
      {"standing member", 1, 0, 0x00, true},
      {"empty slot", 0, 0, 0x00, false},
      {"down (bit 2)", 1, 0, Status_Down, false},
      {"bit 6 does not count for another kind", 1, 0, Status_Down2, true},
      {"kind 5 down (bit 6)", 1, 5, Status_Down2, false},
      {"bit 2 does not count for kind 5", 1, 5, Status_Down, true},
      {"asleep is not down", 1, 0, Status_Asleep, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stats s = Stats::character(2);
    s.w(Stats_Kind, c.kind);
    s.status(c.status);
    Fighter(3).cls(c.cls).stats(s.addr()).routine(1).timer(33);
    A2 = fighter_slot(3);
    A3 = 0x123456;
    kit::call_routine(F_02B598);
    EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), c.struck ? 5 : 1);
    EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Timer), c.struck ? 14 : 0);
    EXPECT_EQ(A3, c.cls ? s.addr() : 0x123456u);
  }
}

// Records the party slot each strike is given, by slot number.
std::vector<u32> struck;
u32 record_strike() {
  struck.push_back((A2 - Battle_Fighters) / Fighter_Size + 1);
  return RTS();
}

TEST_F(Bank1792Helpers, EachEntryStrikesItsSlotsInOrder) {
  struct Case {
    m68k_func* fn;
    std::vector<u32> slots;
  } cases[] = {
      {F_027E4E, {1}},    {F_027E58, {1, 2}}, {F_027E6C, {2, 3}}, {F_027E80, {2}},
      {F_027E8A, {2, 4}}, {F_027E9E, {3}},    {F_027EA8, {3, 5}}, {F_027EBC, {4}},
      {F_027EC6, {5}},    {F_0286F4, {1}},    {F_0286FE, {4}},    {F_028708, {3}},
      {F_028712, {5}},    {F_02871C, {2, 4}}, {F_028730, {3, 5}}, {F_028744, {2, 4}},
      {F_028758, {1, 3}}, {F_02876C, {1, 2}}, {F_02B50C, {1}},    {F_02B516, {4}},
      {F_02B520, {3}},    {F_02B52A, {5}},    {F_02B534, {2, 4}}, {F_02B548, {3, 5}},
      {F_02B55C, {2, 4}}, {F_02B570, {1, 3}}, {F_02B584, {1, 2}},
  };
  m68k_set_double(0x02B598, &record_strike);
  for (size_t i = 0; i < std::size(cases); i++) {
    struck.clear();
    kit::call_routine(cases[i].fn);
    EXPECT_EQ(struck, cases[i].slots) << "entry " << i;
  }
}

TEST_F(Bank1792Helpers, TwoSlotEntryStrikesBothMembersTogether) {
  Stats a = Stats::character(0), b = Stats::character(1);
  a.w(Stats_Kind, 0);
  a.status(0);
  b.w(Stats_Kind, 5);
  b.status(Status_Down2);
  Fighter(1).cls(1).stats(a.addr()).routine(1).timer(0);
  Fighter(2).cls(1).stats(b.addr()).routine(1).timer(7);
  kit::call_routine(F_02B584);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 5);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Timer), 14);
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Routine), 1);  // down: kept
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Timer), 0);
}

// The strike's double for the protocol: the first strike leaves as
// `first_leave` says, later ones return normally.
enum class Leave { Normal, DropFrame, ToRoutine, ToNowhere };
Leave first_leave;
u32 leaving_strike() {
  struck.push_back((A2 - Battle_Fighters) / Fighter_Size + 1);
  if (struck.size() > 1 || first_leave == Leave::Normal) return RTS();
  if (first_leave == Leave::DropFrame) {
    A7 += 8;  // its own return address and the entry's caller's
    m68k_last_ret = kRet;
    return 0;
  }
  POP32();
  m68k_last_ret = first_leave == Leave::ToRoutine ? 0x02B50C : 0x000100;
  return 0;
}

TEST_F(Bank1792Helpers, TwoSlotEntryFollowsTheCallProtocol) {
  struct Case {
    const char* what;
    Leave leave;
    std::vector<u32> slots;
  } cases[] = {
      {"normal return: both slots", Leave::Normal, {2, 3}},
      {"the frame dropped: the entry returns at once", Leave::DropFrame, {2}},
      {"returned to another routine: it runs instead", Leave::ToRoutine, {2, 1}},
      {"returned to no routine: the entry goes on", Leave::ToNowhere, {2, 3}},
  };
  m68k_set_double(0x02B598, &leaving_strike);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struck.clear();
    first_leave = c.leave;
    u32 sp = A7;
    PUSH32(kRet);
    F_027E6C();
    EXPECT_EQ(struck, c.slots);
    A7 = sp;
  }
}

// ---- the palette runs ---------------------------------------------------------------------

struct Step {
  u32 d0, ret;
  bool operator==(const Step&) const = default;
};
std::vector<Step> steps;
u32 record_step() {
  steps.push_back({D0, rd32(A7)});
  return RTS();
}

TEST_F(Bank1792Helpers, PaletteRunEntriesFallThroughToTheLast) {
  struct Case {
    m68k_func* fn;
    u32 at;
    u32 step_routine;
    int steps;
  } cases[] = {
      {F_027954, 0x027954, 0x27E238, 4}, {F_02795C, 0x02795C, 0x27E238, 3},
      {F_027964, 0x027964, 0x27E238, 2}, {F_02796C, 0x02796C, 0x27E238, 1},
      {F_027974, 0x027974, 0x27E1E0, 4}, {F_02797C, 0x02797C, 0x27E1E0, 3},
      {F_027984, 0x027984, 0x27E1E0, 2}, {F_02798C, 0x02798C, 0x27E1E0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    m68k_clear_doubles();
    m68k_set_double(c.step_routine, &record_step);
    steps.clear();
    D0 = 0x12345678;
    kit::call_routine(c.fn, kRet);
    // Each step on line 1; each but the last returns into the next entry.
    std::vector<Step> want;
    for (int i = 1; i < c.steps; i++) want.push_back({32, c.at + 8 * i});
    want.push_back({32, kRet});
    EXPECT_EQ(steps.size(), want.size());
    EXPECT_TRUE(steps == want);
  }
}

TEST_F(Bank1792Helpers, DarkeningRunLowersLine1FourTimes) {
  for (u32 i = 0; i < 16; i++) wr16(Palette_Buf + 32 + 2 * i, 0x0ECA);
  wr16(Palette_Buf + 2, 0x0EEE);
  kit::call_routine(F_027954);
  EXPECT_EQ(rd16(Palette_Buf + 32 + 2), 0x0642);  // colours 1-13 eight lower
  EXPECT_EQ(rd16(Palette_Buf + 32 + 26), 0x0642);
  EXPECT_EQ(rd16(Palette_Buf + 32 + 28), 0x0ECA);  // colour 14 left
  EXPECT_EQ(rd16(Palette_Buf + 2), 0x0EEE);       // line 0 left
}

// ---- body erasers --------------------------------------------------------------------------

// The cell of PlaneABuf at column c, row r.
u32 cell(u32 c, u32 r) { return PlaneABuf + 128 * (r & 31) + 2 * (c & 63); }

TEST_F(Bank1792Helpers, BodyBlocksErasedUnderTheOwner) {
  struct Case {
    m68k_func* fn;
    // The erased block: its first column relative to the owner's cell
    // column, its top row, its size.
    int col;
    u32 row, w, h;
  } cases[] = {
      {F_028494, -6, 0xF0 / 8 - 16 - 8, 4, 8},   // 12 x 8 on 0xF0: left 4 columns
      {F_028468, 2, 0xF8 / 8 - 16 - 12, 4, 12},  // starts 2 cells right
      {F_02960E, -5, 0xF8 / 8 - 16 - 7, 4, 7},   // 10 x 7: left 4 columns
      {F_02A4C0, -3, 0xF8 / 8 - 16 - 5, 6, 5},   // the whole 6 x 5
      {F_02B210, -3, 0xF8 / 8 - 16 - 5, 3, 5},   // 6 x 5: left half
      {F_02C2D4, -4, 0xF0 / 8 - 16 - 9, 8, 9},   // the whole 8 x 9 on 0xF0
  };
  const u16 x = 0x80 + 8 * 20 + 3;  // the owner in column 20
  Fighter(6).x(x);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0x1111);
    Obj(40).owner(fighter_slot(6));
    A4 = battle_obj_slot(40);
    kit::call_routine(c.fn);
    for (u32 r = 0; r < 32; r++) {
      for (u32 col = 0; col < 64; col++) {
        bool in = (int)col >= 20 + c.col && (int)col < 20 + c.col + (int)c.w && r >= c.row &&
                  r < c.row + c.h;
        EXPECT_EQ(rd16(cell(col, r)), in ? 0 : 0x1111) << "column " << col << " row " << r;
      }
    }
  }
}

struct PieceCall {
  u32 d6, a3;
  bool operator==(const PieceCall&) const = default;
};
std::vector<PieceCall> pieces;
u32 record_piece() {
  pieces.push_back({D6 & 0xFFFF, A3});
  A3 += 8;
  return RTS();
}

TEST_F(Bank1792Helpers, BodyPiecesErasedLastFirst) {
  struct Case {
    m68k_func* fn;
    u32 records;
    u32 n;
  } cases[] = {{F_02753A, Bank1792_FourPieces, 4}, {F_0294A2, Bank1792_TwoPieces, 2}};
  m68k_set_double(0x025246, &record_piece);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    pieces.clear();
    kit::call_routine(c.fn);
    std::vector<PieceCall> want;
    for (u32 k = c.n; k-- > 0;) want.push_back({k, c.records});
    EXPECT_TRUE(pieces == want);
  }
}

TEST_F(Bank1792Helpers, BodyPieceRecordsClearTheirCells) {
  // Record 1: a 4 x 2 block placed, its left 2 x 2 erased; record 0: 2 x 1.
  cart.words(Bank1792_TwoPieces, {2, 1, 2, 1, 4, 2, 2, 2});
  for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0x2222);
  Fighter(6).x(0x80 + 8 * 10);
  Obj(40).owner(fighter_slot(6));
  A4 = battle_obj_slot(40);
  kit::call_routine(F_0294A2);
  // Record 1 places 4 x 2 from column 8 (rows 13-14) and erases its left
  // 2 x 2; record 0 places 2 x 1 from column 9 (row 14) and erases 2 x 1.
  const std::vector<std::pair<u32, u32>> erased = {{8, 13}, {9, 13}, {8, 14}, {9, 14}, {10, 14}};
  for (u32 r = 0; r < 32; r++) {
    for (u32 col = 0; col < 64; col++) {
      bool in = std::find(erased.begin(), erased.end(), std::make_pair(col, r)) != erased.end();
      EXPECT_EQ(rd16(cell(col, r)), in ? 0 : 0x2222) << "column " << col << " row " << r;
    }
  }
}

struct MapCall {
  u32 a0, d1, d2;
};
MapCall map_call;
u32 record_map() {
  map_call = {A0, D1, D2};
  return RTS();
}

TEST_F(Bank1792Helpers, BodyMapLoaderDrawsItsMap) {
  m68k_set_double(0x0254F4, &record_map);
  map_call = {};
  kit::call_routine(F_02C2C0);
  EXPECT_EQ(map_call.a0, Bank1792_BodyMapC);
  EXPECT_EQ(map_call.d1, 8u);
  EXPECT_EQ(map_call.d2, 10u);
}

// ---- placing and the stepper reset -------------------------------------------------------

TEST_F(Bank1792Helpers, PlacedOnTheOwnerWithStateCleared) {
  Fighter(7).x(0x0123).w(Fighter_KindVram, 0x4560).b(Fighter_PaletteByte, 0x20);
  Obj(41).owner(fighter_slot(7)).y(0x0077).w(BattleObj_State, 8).b(0x04, 0xFF);
  A4 = battle_obj_slot(41);
  kit::call_routine(F_026FD8);
  const u32 o = battle_obj_slot(41);
  EXPECT_EQ(rd16(o + BattleObj_X), 0x0123);
  EXPECT_EQ(rd16(o + BattleObj_Y), 0x00D8);
  EXPECT_EQ(rd16(o + BattleObj_Vram), 0x4560);
  EXPECT_EQ(rd8(o + BattleObj_TileHigh), 0x20);
  EXPECT_EQ(rd8(o + 0x04), 0);
  EXPECT_EQ(rd16(o + BattleObj_State), 0);
  EXPECT_EQ(A1, fighter_slot(7));

  Obj(41).b(BattleObj_ListFrame, 3).b(BattleObj_FrameTimer, 4).flags(0x86);
  kit::call_routine(F_026FFE);
  EXPECT_EQ(rd8(o + BattleObj_ListFrame), 0);
  EXPECT_EQ(rd8(o + BattleObj_FrameTimer), 0);
  EXPECT_EQ(rd8(o + BattleObj_Flags), 0x82);
  EXPECT_FALSE(m68k.Z);  // the animation-ended flag was set
}

}  // namespace
