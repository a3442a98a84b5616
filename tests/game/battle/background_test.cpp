// The battle's colours and background on a fake cartridge: the party's and
// the fixed colours, the background's number by battle, map or terrain
// (and event flag 0x9E), its art, map and colours, and its palette objects,
// also when the palette object table is full.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace {

using bkit::Unpack;

u16 colour(u32 line, u32 c) { return rd16(Palette_Buf + 32 * line + 2 * c); }

class Background : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Unpack::install();
    m68k_set_double(bkit::kLoadPaletteObj, bkit::load_palette_obj);
    // Background b: art 0x200000 + 16 b, map 0x210000 + 16 b, colours at
    // 0x220000 + 32 b (colour i = 0x100 b + i + 1).
    for (u32 b = 0; b < 32; b++) {
      u32 r = Battle_BgDataTbl + BgData_Size * b;
      cart.l(r, 0x200000 + 16 * b).l(r + 4, 0x210000 + 16 * b).l(r + 8, 0x220000 + 32 * b);
      for (u32 i = 0; i < 13; i++) cart.w(0x220000 + 32 * b + 2 * i, (u16)(0x100 * b + i + 1));
    }
    // Fixed battle 3 and map 9 choose backgrounds 7 and 4.
    cart.b(Battle_BgByBattleTbl + 3, {7}).b(Battle_BgByMapTbl + 9, {4});
    // The palette routines' offsets, and kinds 1-3 for backgrounds 1, 2, 4.
    cart.words(Battle_BgPalObjRoutineTbl, {0x0006, 0x0048, 0x005A});
    cart.b(Battle_BgPalObjKindTbl + 1, {1}).b(Battle_BgPalObjKindTbl + 2, {2});
    cart.b(Battle_BgPalObjKindTbl + 4, {3});
  }
};

TEST_F(Background, PartyAndFixedColours) {
  for (u32 v = 0; v < 4; v++)
    for (u32 i = 0; i < 15; i++) cart.w(Battle_PartyPalTbl + 30 * v + 2 * i, (u16)(0x10 * v + i));
  for (u16 vehicle : {0, 2}) {
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0EEE);
    wr16(Vehicle_Mode, vehicle);
    kit::call_routine(F_007634);
    for (u32 i = 1; i < 16; i++) EXPECT_EQ(colour(3, i), 0x10 * vehicle + i - 1) << i;
    EXPECT_EQ(colour(3, 0), 0x0EEE);
    EXPECT_EQ(colour(0, 14), 0x0600);
    EXPECT_EQ(colour(0, 15), 0x02CE);
    for (u32 line : {1u, 2u}) {
      EXPECT_EQ(colour(line, 9), 0x0EEE);
      EXPECT_EQ(colour(line, 10), 0x0000);
      EXPECT_EQ(colour(line, 8), 0x0EEE);
      EXPECT_EQ(colour(line, 11), 0x0EEE);
    }
    EXPECT_EQ(colour(1, 14), 0x0600);
    EXPECT_EQ(colour(1, 15), 0x0CC4);
    EXPECT_EQ(colour(2, 14), vehicle ? 0x0460 : 0x0600);
    EXPECT_EQ(colour(2, 15), vehicle ? 0x08A0 : 0x062E);
    EXPECT_EQ(colour(0, 13), 0x0EEE);
  }
}

TEST_F(Background, ChosenByBattleMapOrTerrain) {
  struct Case {
    const char* what;
    u8 request;
    u16 map;
    u8 terrain;
    bool flag;
    u32 b;
  } cases[] = {
      {"a fixed battle, even on map 0", 3, 0, 6, false, 7},
      {"a random battle off map 0", 0xFF, 9, 6, false, 4},
      {"a random battle on map 0: the terrain", 0x80, 0, 6, false, 6},
      {"background 4 after flag 0x9E", 0xFF, 9, 6, true, 5},
      {"background 5 chosen directly", 0xFF, 0, 5, true, 5},
      {"flag 0x9E leaves others alone", 3, 0, 6, true, 7},
  };
  for (const Case& c : cases) {
    Unpack::calls.clear();
    wr8(Field_BattleRequest, c.request);
    wr16(Field_MapNumber, c.map);
    wr8(Field_BattleTerrain, c.terrain);
    wr8(EventFlags + (Battle_BgEventFlag >> 3), c.flag ? 0x80 >> (Battle_BgEventFlag & 7) : 0);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0EEE);
    D2 = 0xABCD0000;
    A0 = 0x00EEEEEE;  // a kind 0 background makes no palette objects
    kit::call_routine(F_006BFC);
    EXPECT_EQ(D2 & 0xFFFF, c.b) << c.what;
    std::vector<Unpack::Call> want = {{Unpack::Nem, 0x200000 + 16 * c.b, 0x0000, 0},
                                      {Unpack::Eni, 0x210000 + 16 * c.b, PlaneBBuf, 0}};
    EXPECT_EQ(Unpack::calls, want) << c.what;
    EXPECT_EQ(colour(0, 0), 0x0000);
    for (u32 i = 1; i <= 13; i++) EXPECT_EQ(colour(0, i), 0x100 * c.b + i) << c.what;
    EXPECT_EQ(colour(0, 14), 0x0EEE);
    EXPECT_EQ(colour(1, 0), 0x0EEE);
  }
}

TEST_F(Background, PaletteAnimationsAsPaletteObjects) {
  struct Case {
    u32 b;
    std::vector<u16> routines;
  } cases[] = {{1, {0x11, 0x12, 0x13, 0x14}}, {2, {0x2D}}, {4, {0x2E}}, {0, {}}};
  for (const Case& c : cases) {
    for (u32 i = 0; i < PaletteObj_Count * PaletteObj_Size; i++) wr8(Battle_PaletteObjSlots + i, 0);
    for (u32 k = 0; k < PaletteObj_Count; k++) wr16(Battle_PaletteObjSlots + 16 * k + 4, 0x7777);
    wr16(Battle_PaletteObjSlots, 0x0005);  // object 0 in use
    wr8(Field_BattleRequest, 0x80);
    wr16(Field_MapNumber, 0);
    wr8(Field_BattleTerrain, (u8)c.b);
    kit::call_routine(F_006BFC);
    for (u32 k = 0; k < c.routines.size(); k++) {
      EXPECT_EQ(rd16(Battle_PaletteObjSlots + 16 * (k + 1)), c.routines[k]) << c.b;
      EXPECT_EQ(rd16(Battle_PaletteObjSlots + 16 * (k + 1) + 4), 0);
    }
    EXPECT_EQ(rd16(Battle_PaletteObjSlots + 16 * (c.routines.size() + 1)), 0);
    if (!c.routines.empty()) {
      EXPECT_EQ(A0, Battle_PaletteObjSlots + 16 * c.routines.size());
    }
  }
}

TEST_F(Background, AFullPaletteObjectTableGetsNothingWrittenBehindIt) {
  for (u32 k = 0; k < PaletteObj_Count; k++) wr16(Battle_PaletteObjSlots + 16 * k, 0x0001);
  wr16(Battle_PaletteObjSlots + 16 * 30, 0);  // two free: 30 and 31 (31 kept in use below)
  wr16(Battle_PaletteObjSlots + 16 * 31, 0x0001);
  wr32(Battle_PaletteObjSpare, 0xC0FFEE00);
  wr32(Battle_PaletteObjSpare + 4, 0xC0FFEE04);
  kit::call_routine(F_006E6E);
  EXPECT_EQ(rd16(Battle_PaletteObjSlots + 16 * 30), 0x11);
  EXPECT_EQ(rd32(Battle_PaletteObjSpare), 0xC0FFEE00u);
  EXPECT_EQ(rd32(Battle_PaletteObjSpare + 4), 0xC0FFEE04u);
  EXPECT_EQ(A0, Battle_PaletteObjSpare);
}

}  // namespace
