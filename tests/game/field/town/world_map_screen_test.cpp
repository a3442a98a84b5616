// The world-map screen over a fake grid, colour tables and scroll table:
// the picture's tiles as sent to VRAM, the two planes it lays out, the
// scrolling by the held directions, the buttons that leave, and the field
// put back as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/memory_map.h"
#include "tests/game/field/field_fixture.h"
#include "tests/kit/recording_doubles.h"

namespace {

namespace at {
constexpr u32 DMAPlane_A_VInt = 0x041682, DMAPlanes_VInt = 0x041678, SendToVram = 0x042082,
              PalFadeOut_ClrSpriteTbl = 0x04223E, Pal_FadeIn = 0x0421D4, MapArt = 0x0519D2,
              Map_LoadChunks = 0x051ADC, RefreshPlaneFG = 0x054098, RefreshPlaneBG = 0x0540FA,
              Field_LoadSprites = 0x044954, Field_BuildSprites = 0x0447FE,
              Window_Create = 0x0685B6, Window_Update = 0x0697D0, Window_Destroy = 0x0687CC,
              LoadWindowTiles = 0x069A64;
}  // namespace at

constexpr u32 kHeader = 0x120000;

class WorldMapScreen : public ft::FieldTest {
 protected:
  kit::Recorder rec;
  kit::FrameStepper stepper;
  // Each VRAM send's 2,048 bytes of tiles.
  std::vector<std::vector<u8>> sends;
  // The planes and palette as the caption window opened over them.
  std::vector<u16> plane_a, plane_b;
  u8 dma_flag_at_fade_in = 0;
  // Plane B's scroll words each frame of the map.
  std::vector<std::pair<u16, u16>> scrolls;

  void SetUp() override {
    ft::FieldTest::SetUp();
    sends.clear();
    scrolls.clear();
    for (u32 i = 0; i < 16; i++)
      cart.b(WorldMap_ScrollSteps + 2 * i, {(u8)(i + 1), (u8)(0x100 - (i + 1))});
    cart.l(MapHeaderPtrTbl + 4 * 6, kHeader).l(MapHeaderPtrTbl + 4 * 7, kHeader + 0x100);
    wr32(MapSection_ChunkList, 0x123456);
    const u16 field_scroll[4] = {0x0011, 0x0222, 0x0033, 0x0444};
    for (u32 i = 0; i < 4; i++) wr16(PlaneScroll + 4 * i, field_scroll[i]);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, (u16)(0x0100 + i));

    rec.frame_wait(at::DMAPlanes_VInt, "DMAPlanes_VInt")
        .frame_wait(at::DMAPlane_A_VInt, "DMAPlane_A_VInt", [this] {
          scrolls.push_back({rd16(PlaneB_ScrollX), rd16(PlaneB_ScrollY)});
        })
        .on(at::SendToVram, "SendToVram", "d0 d1.w d2.w", [this] {
          std::vector<u8> tiles(0x800);
          for (u32 i = 0; i < tiles.size(); i++) tiles[i] = rd8(WorldMap_Tiles + i);
          sends.push_back(tiles);
        })
        .on(at::PalFadeOut_ClrSpriteTbl, "PalFadeOut_ClrSpriteTbl", "",
            [] {
              for (u32 i = 0; i < 64; i++) {
                wr16(Palette_Target + 2 * i, rd16(Palette_Buf + 2 * i));
                wr16(Palette_Buf + 2 * i, 0);
              }
            })
        .on(at::Pal_FadeIn, "Pal_FadeIn", "", [this] { dma_flag_at_fade_in = rd8(Palette_DMA_Flag); })
        .on(at::MapArt, "MapArt", "a0")
        .on(at::Map_LoadChunks, "Map_LoadChunks", "a0")
        .on(at::RefreshPlaneFG, "RefreshPlaneFG")
        .on(at::RefreshPlaneBG, "RefreshPlaneBG")
        .on(at::Field_LoadSprites, "Field_LoadSprites")
        .on(at::Field_BuildSprites, "Field_BuildSprites")
        .on(at::Window_Create, "Window_Create", "d0.w",
            [this] {
              EXPECT_EQ(rd8(Window_DrawMode), 0);
              plane_a.assign(0x800, 0);
              plane_b.assign(0x800, 0);
              for (u32 i = 0; i < 0x800; i++) {
                plane_a[i] = rd16(PlaneABuf + 2 * i);
                plane_b[i] = rd16(PlaneBBuf + 2 * i);
              }
            })
        .on(at::Window_Update, "Window_Update")
        .on(at::Window_Destroy, "Window_Destroy", "", [] { EXPECT_EQ(rd8(Window_DrawMode), 0); });
  }

  void map(u16 number) { wr16(Field_MapNumber, number); }

  // Runs the screen with the pad the script gives after each wait (the
  // first two waits are the build's); the frames it took.
  int run(std::vector<kit::PadFrame> pad, int budget = 400) {
    const u32 sp = A7;
    const int frames = stepper.budget(budget).pad_script(std::move(pad)).run(F_066658);
    EXPECT_TRUE(stepper.finished());
    EXPECT_EQ(A7, sp);
    return frames;
  }

  // The 4-bit pixel (x, y) of the picture from the tiles sent.
  int pixel(u32 x, u32 y) const {
    const u32 tile = (y / 8) * 32 + x / 8;
    const u32 pass = tile / 64, within = tile % 64;
    if (pass >= sends.size()) return -1;
    const u8 b = sends[pass][within * 32 + (y % 8) * 4 + (x % 8) / 2];
    return x % 2 ? b & 15 : b >> 4;
  }
};

constexpr kit::PadFrame kBuild{}, kLeaveA{0, 0x40};

// Each grid byte is a 2 x 2 block of the picture, its colour-table byte's
// left nibble in the left column and its right nibble in the right, on
// both rows; the odd map reads its own grid and colour table.
TEST_F(WorldMapScreen, GridCellsBecomeTwoByTwoPixelBlocks) {
  struct Case {
    const char* name;
    u16 map;
    u32 row, column;
    u8 grid_byte, colours;
  };
  const Case cases[] = {
      {"first cell", 6, 0, 0, 0x01, 0x12},
      {"end of the first row", 6, 0, 127, 0x02, 0x34},
      {"inside the first tile row", 6, 3, 5, 0x03, 0x56},
      {"second tile row of a pass", 6, 4, 9, 0x04, 0x78},
      {"second pass", 6, 8, 64, 0x05, 0x9A},
      {"last cell", 6, 127, 127, 0xFF, 0xBC},
      {"odd map", 7, 70, 33, 0x80, 0xDE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const u32 odd = c.map & 1;
    for (u32 i = 0; i < kWorldMapGridBytes; i++) cart.b(WorldMap_Grid[odd] + i, {0});
    for (u32 i = 0; i < 256; i++) cart.b(WorldMap_ColourTbl[odd] + i, {0});
    cart.b(WorldMap_Grid[odd] + 128 * c.row + c.column, {c.grid_byte});
    cart.b(WorldMap_ColourTbl[odd] + c.grid_byte, {c.colours});
    cart.b(WorldMap_ColourTbl[odd ^ 1] + c.grid_byte, {0xFF});  // the other map's table
    map(c.map);
    sends.clear();
    rec.clear();
    run({kBuild, kLeaveA});
    ASSERT_EQ(sends.size(), 16u);
    std::vector<std::string> want;
    for (u32 p = 0; p < 16; p++) {
      char buf[48];
      std::snprintf(buf, sizeof buf, "d0=7FFFB200 d1=%04X d2=0400", (16 + 64 * p) * 32);
      want.push_back(buf);
    }
    EXPECT_EQ(rec.regs_of("SendToVram"), want);
    const u32 x = 2 * c.column, y = 2 * c.row;
    for (u32 dy = 0; dy < 2; dy++) {
      EXPECT_EQ(pixel(x, y + dy), c.colours >> 4) << dy;
      EXPECT_EQ(pixel(x + 1, y + dy), c.colours & 15) << dy;
    }
    int lit = 0;
    for (u32 py = 0; py < 256; py++)
      for (u32 px = 0; px < 256; px++) lit += pixel(px, py) != 0;
    EXPECT_EQ(lit, 4) << "only the one block";
  }
}

// Plane A is the frame with a 32-column opening from column 3; plane B
// holds the picture's cells twice, from columns 3 and 35, its first row on
// the plane's last row, on palette line 1 for the even map and 0 for the
// odd one.
TEST_F(WorldMapScreen, PlanesHoldTheFrameAndThePictureTwice) {
  for (u16 m : {6, 7}) {
    SCOPED_TRACE(m);
    map(m);
    run({kBuild, kLeaveA});
    ASSERT_EQ(plane_a.size(), 0x800u);
    for (u32 row = 0; row < 32; row++)
      for (u32 col = 0; col < 64; col++) {
        const bool open = col >= 3 && col <= 34;
        ASSERT_EQ(plane_a[row * 64 + col], open ? 0 : 0xA002) << row << "," << col;
      }
    const u16 first = m == 6 ? 0x2010 : 0x0010;
    for (u32 r = 0; r < 32; r++)
      for (u32 c = 0; c < 32; c++) {
        const u16 cell = (u16)(first + 32 * r + c);
        const u32 row = (31 + r) % 32;
        ASSERT_EQ(plane_b[row * 64 + 3 + c], cell) << r << "," << c;
        ASSERT_EQ(plane_b[row * 64 + (35 + c) % 64], cell) << r << "," << c;
      }
  }
}

// Each frame plane B moves by the scroll table's entry for the held
// directions (all four on the even map, left and right only on the odd
// one, whose picture starts 48 pixels up); the words wrap at 16 bits.
TEST_F(WorldMapScreen, HeldDirectionsScrollPlaneB) {
  struct Case {
    const char* name;
    u16 map;
    u8 held;
    u16 start_y;
    u8 index;  // the scroll table entry used
  };
  const Case cases[] = {
      {"even, up and left", 6, 0x05, 0, 5},
      {"even, up and down together", 6, 0x03, 0, 3},
      {"even, nothing held", 6, 0x00, 0, 0},
      {"odd, up and left", 7, 0x05, 0xFFD0, 4},
      {"odd, down alone", 7, 0x02, 0xFFD0, 0},
      {"odd, left and right", 7, 0x0C, 0xFFD0, 12},
      {"buttons held do not count", 6, 0x78, 0, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map(c.map);
    scrolls.clear();
    const kit::PadFrame hold{c.held, 0};
    // The pad after the build's last wait is the first frame's.
    EXPECT_EQ(run({kBuild, hold, hold, hold, hold, kLeaveA}), 2 + 4 + 2);
    const int dx = c.index + 1, dy = -(c.index + 1);
    ASSERT_EQ(scrolls.size(), 4u);
    for (u32 f = 0; f < 4; f++) {
      const int moves = (int)f + 1;
      EXPECT_EQ(scrolls[f].first, (u16)(dx * moves)) << f;
      EXPECT_EQ(scrolls[f].second, (u16)(c.start_y + dy * moves)) << f;
    }
  }
}

// A, B, C and Start leave, even in the first frame after the fade-in;
// directions alone never do. Leaving puts the field's scroll words back
// exactly and rebuilds the field of the current map.
TEST_F(WorldMapScreen, ButtonsLeaveAndTheFieldComesBack) {
  for (u8 button : {0x10, 0x20, 0x40, 0x80}) {
    SCOPED_TRACE(button);
    map(7);
    rec.clear();
    scrolls.clear();
    wr16(GameMode_RoutineIndex, 0x20);
    wr8(Window_SetUp, 0xFF);
    wr8(Palette_DMA_Flag, 0);
    EXPECT_EQ(run({kBuild, {0x0F, button}}), 2 + 2) << "no frame of the map";
    EXPECT_TRUE(scrolls.empty());
    const u16 field_scroll[4] = {0x0011, 0x0222, 0x0033, 0x0444};
    for (u32 i = 0; i < 4; i++) {
      EXPECT_EQ(rd16(PlaneScroll + 4 * i), field_scroll[i]) << i;
      EXPECT_EQ(rd16(PlaneScroll_Saved + 4 * i), field_scroll[i]) << i;
    }
    EXPECT_EQ(rd16(GameMode_RoutineIndex), 0);
    EXPECT_EQ(rd8(Window_SetUp), 0xFE);
    EXPECT_EQ(dma_flag_at_fade_in, 1);
    for (u32 i = 0; i < 64; i++) EXPECT_EQ(rd16(Palette_Buf + 2 * i), 0x0100 + i) << i;
    EXPECT_EQ(rec.regs_of("MapArt"), std::vector<std::string>{"a0=120102"});
    EXPECT_EQ(rec.regs_of("Map_LoadChunks"), std::vector<std::string>{"a0=123456"});
    EXPECT_EQ(rec.regs_of("Window_Create"), std::vector<std::string>{"d0=0000"});
    EXPECT_EQ(rec.names_of({"Window_Create", "Window_Update", "Window_Destroy",
                            "PalFadeOut_ClrSpriteTbl", "MapArt", "Map_LoadChunks",
                            "RefreshPlaneFG", "RefreshPlaneBG", "DMAPlanes_VInt",
                            "Field_LoadSprites", "Field_BuildSprites", "Pal_FadeIn"}),
              (std::vector<std::string>{"PalFadeOut_ClrSpriteTbl", "DMAPlanes_VInt",
                                        "DMAPlanes_VInt", "Pal_FadeIn", "Window_Create",
                                        "Window_Update", "Window_Destroy",
                                        "PalFadeOut_ClrSpriteTbl", "MapArt", "Map_LoadChunks",
                                        "RefreshPlaneFG", "RefreshPlaneBG", "DMAPlanes_VInt",
                                        "Field_LoadSprites", "Field_BuildSprites", "Pal_FadeIn",
                                        "DMAPlanes_VInt"}));
  }
  map(6);
  std::vector<kit::PadFrame> directions(200, kit::PadFrame{0x0F, 0x0F});
  directions[0] = kBuild;
  stepper.budget(1000).pad_script(directions).run(F_066658, [](int n) { return n < 150; });
  EXPECT_FALSE(stepper.finished()) << "directions alone keep the map up";
}

// The caption handler prints the even or odd map's caption into the
// current window, from its second column and row.
TEST_F(WorldMapScreen, CaptionFollowsTheMap) {
  constexpr u32 kGroup = 0x070000;
  cart.b(kGroup + 8 * 2, {20, 3, 9, 24});
  wr32(Window_GroupBase, kGroup);
  wr16(Window_Top, 2);
  rec.on(at::LoadWindowTiles, "LoadWindowTiles", "a0 d0.w d1.w d2.w d3.w d4");
  for (u16 m : {6, 7}) {
    map(m);
    rec.clear();
    kit::call_routine(F_066AC4);
    char want[80];
    std::snprintf(want, sizeof want, "a0=%06X d0=000B d1=0019 d2=C000 d3=0002 d4=00000001",
                  WorldMap_Caption[m & 1]);
    EXPECT_EQ(rec.regs_of("LoadWindowTiles"), std::vector<std::string>{want});
  }
}

}  // namespace
