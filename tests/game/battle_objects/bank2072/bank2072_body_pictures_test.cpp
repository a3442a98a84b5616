// Bank 2072's body picture routines: the two lists of body pieces run
// last record first with the list set again for each record, the cells a
// record blanks (left-edge wrap, row wrap, a box above line 0), and the
// whole body map laid with only the low words of D1 and D2 set.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/game/battle_objects/bank2072/bank2072_body_kit.h"

namespace {

using body2072::Log;
using body2072::PieceCall;

class B2072BodyPictures : public body2072::Stage {};

TEST_F(B2072BodyPictures, PieceListsRunLastRecordFirst) {
  struct Case {
    m68k_func* fn;
    u32 records, n;
  } cases[] = {{F_030D40, Bank2072_FivePieces, 5}, {F_031CA4, Bank2072_TwoPieces, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    Log::pieces.clear();
    A4 = body2072::obj();
    D6 = 0x12340000;
    kit::call_routine(c.fn);
    std::vector<PieceCall> want;
    for (u32 k = c.n; k-- > 0;) want.push_back({k, c.records, 0});
    EXPECT_EQ(Log::pieces, want);
    EXPECT_EQ(D6, 0x1234FFFFu) << "the dbf count ends at -1 in the low word";
    EXPECT_EQ(A4, body2072::obj());
  }
}

// The records through the game's own F_025246 and F_025518 (Y 0xF8 is
// screen line 120, the bottom of cell row 14): record 1 a 4 x 3 box at the
// screen's left edge (its left edge wraps to column 38, its top is row 12)
// with 2 x 1 cells blanked; record 0 a box 33 rows high, whose top above
// line 0 wraps 256 lines down to row 14, blanking 70 cells from column 39
// of that row, which wrap to the row's start: the whole row.
TEST_F(B2072BodyPictures, RecordsBlankTheirCellsWithWraps) {
  m68k_clear_doubles();
  cart.words(Bank2072_TwoPieces, {2, 33, 70, 1, 4, 3, 2, 1});
  for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0x2222);
  bkit::Fighter(body2072::kOwner).x(0x0080);
  okit::Obj(body2072::kSlot).owner(fighter_slot(body2072::kOwner));
  A4 = body2072::obj();
  kit::call_routine(F_031CA4);
  for (u32 r = 0; r < 32; r++) {
    for (u32 col = 0; col < 64; col++) {
      bool blanked = (r == 12 && (col == 38 || col == 39)) || r == 14;
      EXPECT_EQ(rd16(plane_cell(PlaneABuf, col, r)), blanked ? 0 : 0x2222)
          << "column " << col << " row " << r;
    }
  }
}

TEST_F(B2072BodyPictures, BodyMapLaidWithLowWordsSet) {
  A4 = body2072::obj();
  D1 = 0x12345678;
  D2 = 0xABCD9999;
  kit::call_routine(F_030D2C);
  ASSERT_EQ(Log::maps.size(), 1u);
  EXPECT_EQ(Log::maps[0], (body2072::MapCall{Bank2072_BodyMap, 0x12340024, 0xABCD000F, 0}));
}

}  // namespace
