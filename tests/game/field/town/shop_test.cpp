// The town-service lookup by place, and the counter visit as the shop
// routine runs it: window 0 opened and run in the same frame, a window step
// a frame until the last window closes, the cursors cleared, the chunks
// reloaded and the field handed back.
#include "tests/game/field/town/shop_fixture.h"

namespace {

using shk::Lines;
using shk::st;

class TownServiceLookupTest : public ft::FieldTest {
 protected:
  struct Record {
    u16 map, x, y, service;
  };
  void SetUp() override {
    const Record records[] = {
        {5, 100, 200, 0x0103},
        {5, 100, 200, 0x0007},  // the same place again: never reached
        {0, 10, 20, 0x0201},    // map 0 is an ordinary map
        {5, 101, 200, 0x0104},
        {7, 0xFFFF, 0xFFFF, 0x0002},  // only the map word ends the table
    };
    u32 a = TownService_Table;
    for (const Record& r : records) {
      cart.w(a, r.map).w(a + 2, r.x).w(a + 4, r.y).w(a + 6, r.service);
      a += TownService_RecordSize;
    }
    cart.w(a, 0xFFFF).w(a + 2, 100).w(a + 4, 200).w(a + 6, 0x0909);
    ft::FieldTest::SetUp();
  }
};

TEST_F(TownServiceLookupTest, FindsTheFirstRecordAtTheExactPlace) {
  constexpr u32 kEnd = TownService_Table + 5 * TownService_RecordSize;
  struct Case {
    const char* name;
    u16 map, x, y;
    bool found;
    u16 service;  // Field_ShopNumber afterwards
    u32 record;   // A0 afterwards
  };
  const Case cases[] = {
      {"the first of two records at one place", 5, 100, 200, true, 0x0103, TownService_Table},
      {"one pixel to the right: the next record", 5, 101, 200, true, 0x0104,
       TownService_Table + 24},
      {"one pixel to the left", 5, 99, 200, false, 0xBEEF, kEnd},
      {"one pixel down", 5, 100, 201, false, 0xBEEF, kEnd},
      {"map 0", 0, 10, 20, true, 0x0201, TownService_Table + 16},
      {"the same place on another map", 6, 100, 200, false, 0xBEEF, kEnd},
      {"a record at 0xFFFF, 0xFFFF", 7, 0xFFFF, 0xFFFF, true, 0x0002, TownService_Table + 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wr16(Field_MapNumber, c.map);
    wr16(Field_ShopNumber, 0xBEEF);
    D0 = 0x12340000u | c.x;
    D1 = 0x56780000u | c.y;
    D2 = 0xAAAA0000u;
    m68k.N = m68k.V = m68k.C = true;
    m68k.Z = c.found;
    kit::call_routine(F_065D12);
    EXPECT_EQ(D0, c.found ? 1u : 0u);
    EXPECT_EQ(m68k.Z, !c.found);
    EXPECT_FALSE(m68k.N || m68k.V || m68k.C);
    EXPECT_EQ(rd16(Field_ShopNumber), c.service);
    EXPECT_EQ(D2, 0xAAAA0000u | c.map) << "D2.w holds the map";
    EXPECT_EQ(A0 & 0xFFFFFF, c.record);
  }
}

class ShopVisitTest : public shk::ShopTest {};

// A visit to a shop left with B at the buy or sell choice: window 0 runs
// in the frame it opens, then the greeting, the choice, the goodbye until
// a button, every window closed, the chunks and one last frame.
TEST_F(ShopVisitTest, LeavingWithBEndsTheVisit) {
  shop(1, 0, 2);
  counter(kShopKind_Shop, 1);
  for (u32 i = 0; i < 32; i++) wr8(Shop_TextBuffer + i, 0xA5);
  wr32(Window_Choice1, 0x01010101);
  wr32(Party_Money, 1);
  wr8(Window_DrawMode, 0);
  visit({{}, {}, {0, imk::kB}, {0, imk::kA}});
  EXPECT_EQ(shk::only({"create", "destroy", "say", "chunks", "plane A frame", "frame", "text",
                       "cursor"}),
            (Lines{"create 0 m0",
                   "text 2A9FF6 @25,3 C000 p0 d1 F6",  // window 0 in the frame it opens
                   "text FFE223 @25,3 C000 p0 d1 00000000000011",
                   "create 1 m1", "create 2 m2",
                   "say 48304D025430", "plane A frame",  // the greeting
                   "create 3 m0", "plane A frame",
                   "text 2AE1AE @25,9 C000 p0 d1 43", "cursor B0,F8 on 1", "plane A frame",
                   "destroy 3 m0", "say 6070", "plane A frame",  // B: the goodbye, A
                   "destroy 2 m2", "destroy 1 m2", "destroy 0 m2",
                   "plane A frame",  // the step's frame, then the loop's test
                   "chunks from 130000", "frame"}));
  EXPECT_EQ(rd32(Window_Choice1), 0u) << "the cursors start on their first rows next time";
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0);
  EXPECT_EQ(rd8(Shop_TextBuffer + 6), 0xFF) << "the greeting's end byte";
  for (u32 i = 7; i < 32; i++) EXPECT_EQ(rd8(Shop_TextBuffer + i), 0) << "byte " << i;
  EXPECT_FALSE(imk::frames.over);
}

// An inn greeting waits for a button; a window over it that closes
// everything at once ends the visit all the same, with the chunks
// reloaded.
TEST_F(ShopVisitTest, AVisitEndsWhenTheLastWindowCloses) {
  inn(2, 0, 10);
  counter(kShopKind_Inn, 2);
  mf::party({{0}, {1}, {2}});
  stand_in_neighbours([]() -> u32 {
    JSR(DestroyAllWindows, RA_IN(mf::kChoiceHandler));
    return RTS();
  });
  visit({{}, {}, {}, {0, imk::kC}});
  EXPECT_EQ(shk::only({"create", "say", "choice", "chunks", "frame"}),
            (Lines{"create 0 m0", "create 1 m1", "create 2 m2", "say 4930",
                   "say 33305030", "create 4 m0", "choice window 4", "chunks from 130000",
                   "frame"}));
  EXPECT_EQ(rd8(Window_Count), 0);
  EXPECT_EQ(rd16(ShopMenu_InnPrice), 30);
}

}  // namespace
