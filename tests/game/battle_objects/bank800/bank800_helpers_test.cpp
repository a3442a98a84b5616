// Bank 800's helper copies: where the body-frame blankers put their
// rectangles (the 0xFFFE width, the member one line higher, the wrap at
// the left edge), the order of the piece blankers, and placing an object
// on its owner without touching its step.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Fighter;
using okit::Obj;

constexpr u32 kOwnerSlot = 7;

u16 junk(u32 c, u32 r) { return (u16)(0x0100 + 64 * r + c); }

class Bank800Helpers : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    fill();
  }
  static void fill() {
    for (u32 r = 0; r < 32; r++)
      for (u32 c = 0; c < 64; c++) wr16(plane_cell(PlaneABuf, c, r), junk(c, r));
  }
  static void owner_at(u16 x) {
    Fighter(kOwnerSlot).cls(9).x(x).w(Fighter_KindVram, 0x5C00).w(Fighter_Palette, 0x0020);
    Obj(40).owner(fighter_slot(kOwnerSlot));
    A4 = battle_obj_slot(40);
  }
  // The cells that read 0 now.
  static std::set<std::pair<u32, u32>> blanked() {
    std::set<std::pair<u32, u32>> out;
    for (u32 r = 0; r < 32; r++)
      for (u32 c = 0; c < 64; c++)
        if (rd16(plane_cell(PlaneABuf, c, r)) == 0) out.insert({c, r});
    return out;
  }
  static std::set<std::pair<u32, u32>> rect(u32 c0, u32 r0, u32 w, u32 h) {
    std::set<std::pair<u32, u32>> out;
    for (u32 r = 0; r < h; r++)
      for (u32 c = 0; c < w; c++) out.insert({c0 + c, r0 + r});
    return out;
  }
};

TEST_F(Bank800Helpers, BodyFrameBlankersPlaceTheirRectangles) {
  struct Case {
    const char* name;
    m68k_func* fn;
    u16 x;
    u32 c0, r0, w, h;
  };
  // The owner's cell column is 16 at X 0x100 and 1 at X 0x88.
  const Case cases[] = {
      {"width 0xFFFE: one column right of the owner's", F_021018, 0x100, 17, 10, 1, 4},
      {"4 x 8 placement, 1 x 3 blanked", F_022344, 0x100, 14, 7, 1, 3},
      {"8 x 6 placement, 3 x 3 blanked", F_022F74, 0x100, 12, 9, 3, 3},
      {"10 x 7 standing one line higher", F_02447E, 0x100, 11, 7, 10, 7},
      {"left of the screen wraps by 40 columns", F_02447E, 0x88, 36, 7, 10, 7},
      {"0xFFFE at the left edge", F_021018, 0x88, 2, 10, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill();
    owner_at(c.x);
    kit::call_routine(c.fn);
    EXPECT_EQ(blanked(), rect(c.c0, c.r0, c.w, c.h));
  }
}

std::vector<std::pair<u32, u16>> pieces_seen;
u32 piece_double() {
  pieces_seen.push_back({A3, (u16)D6});
  A3 += 8;
  return RTS();
}

TEST_F(Bank800Helpers, PieceBlankersTakeTheirRecordsLastFirst) {
  struct Case {
    m68k_func* fn;
    u32 records;
  };
  for (const Case& c : {Case{F_020E1E, Bank800_BodyPieces}, Case{F_021D86, Caster_BodyPieces}}) {
    pieces_seen.clear();
    m68k_set_double(0x025246, &piece_double);
    owner_at(0x100);
    kit::call_routine(c.fn);
    m68k_clear_doubles();
    EXPECT_EQ(pieces_seen, (std::vector<std::pair<u32, u16>>{{c.records, 2}, {c.records, 1}, {c.records, 0}}));
    EXPECT_EQ(D6 & 0xFFFF, 0xFFFFu);
  }
}

TEST_F(Bank800Helpers, PlacingOnTheOwnerKeepsTheStep) {
  owner_at(0x134);
  Obj(40).w(BattleObj_Step, 8).b(BattleObj_Progress, 0xC2).y(0x40).tile_high(0);
  kit::call_routine(F_020670);
  EXPECT_EQ(rd16(A4 + BattleObj_X), 0x134);
  EXPECT_EQ(rd16(A4 + BattleObj_Y), 0xD8);
  EXPECT_EQ(rd16(A4 + BattleObj_Vram), 0x5C00);
  EXPECT_EQ(rd8(A4 + BattleObj_TileHigh), 0x20);
  EXPECT_EQ(rd8(A4 + BattleObj_Progress), 0);
  EXPECT_EQ(rd16(A4 + BattleObj_Step), 8) << "the callers clear the step themselves";
  EXPECT_EQ(A1, fighter_slot(kOwnerSlot));
}

}  // namespace
