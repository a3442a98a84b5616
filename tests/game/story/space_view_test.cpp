// The screen in space: the ship's picture panning to rest in the 191st
// frame, the view's 300 frames and C ending it, the jump to the third
// planet's arrival by destination and flags, the palette cycles, the
// destination's sprite and the two ships' pictures.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/story/space_kit.h"

namespace {

using sk::slot;

constexpr u8 kC = 0x20;
constexpr u32 kStationCycle = 0x055B80, kViewBack = 0x0643B8, kViewSprite = 0x0644AE;

class SpaceView : public sk::SpaceTest {
 protected:
  struct Frame {
    u32 scroll;
    u16 star;
  };
  std::vector<Frame> frames;
  int c_at = -2;  // loop frame after which C is pressed (-1: before the first)

  void SetUp() override {
    sk::SpaceTest::SetUp();
    frames.clear();
    pad = [this](int) -> u8 { return (int)frames.size() - 1 == c_at ? kC : 0; };
    rec.on(st::at::Field_UpdateObjects, "Field_UpdateObjects", "",
           [this] { frames.push_back({rd32(PlaneA_ScrollX), rd16(Palette_Buf + 0x5E)}); })
        .on(kStationCycle, "StationCycle")
        .on(sk::at::RunText2, "RunText2", "a0 a1 d3.w d4")
        .on(sk::at::Sothen, "Sothen", "", [] {
          D0 = 0;
          flags_move32(D0);
        });
    for (u32 d = 0; d < 6; d++) cart.l(Flight_CaptionTbl + 4 * d, 0x2B0000 + 0x100 * d);
  }

  void view(u8 dest) {
    rec.on(kViewBack, "ViewBack").on(kViewSprite, "ViewSprite");
    frames.clear();
    rec.clear();
    wr8(Flight_Destination, dest);
    wr32(PlaneA_ScrollY, 0);
    wr32(PlaneA_ScrollX, 0x00005678);  // the pan keeps the fraction
    wr16(Palette_Buf + 0x5E, 0x0123);
    run(F_064C1E);
  }
};

TEST_F(SpaceView, PanStopsInThe191stFrame) {
  view(1);
  ASSERT_EQ(frames.size(), 300u);
  EXPECT_EQ(frames[0].scroll, 0x00605678u);
  EXPECT_EQ(frames[1].scroll, 0x005F5678u);
  EXPECT_EQ(frames[2].scroll, 0x005E57E8u);
  EXPECT_EQ(frames[190].star, 0x0000);
  EXPECT_NE(frames[190].scroll, frames[191].scroll);
  EXPECT_EQ(frames[191].scroll, 0x000739E8u);  // 191 steps, each 0x170 slower
  EXPECT_EQ(frames[191].star, 0x0EEE);
  EXPECT_EQ(frames[299].scroll, frames[191].scroll);
  EXPECT_EQ(rec.regs_of("RunText2"), std::vector<std::string>{"a0=2B0100 a1=FF8B88 d3=C580 d4=00000001"});
  EXPECT_EQ(rec.names().back(), "PalFadeOut_ClrSpriteTbl");
  EXPECT_EQ(rec.count("StationCycle"), 0);
}

TEST_F(SpaceView, CEndsTheView) {
  struct Case {
    int c_at;
    size_t frames;
  };
  for (const Case& c : {Case{-1, 0}, Case{0, 1}, Case{150, 151}, Case{298, 299}}) {
    SCOPED_TRACE(c.c_at);
    c_at = c.c_at;
    view(0);
    EXPECT_EQ(frames.size(), c.frames);
    EXPECT_EQ(rec.names().back(), "PalFadeOut_ClrSpriteTbl");
  }
}

// The arrival plays for destination 2 with flag 0xD0 clear and 0xC6 set,
// and returns to the flight in the view's place.
TEST_F(SpaceView, ThirdPlanetArrivalCondition) {
  struct Case {
    u8 dest;
    bool seen, reached, arrival;
  };
  const Case cases[] = {
      {2, false, true, true},  {2, true, true, false}, {2, false, false, false},
      {2, true, false, false}, {1, false, true, false}, {3, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (int)c.dest << c.seen << c.reached);
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    if (c.seen) set_flag(0xD0);
    if (c.reached) set_flag(0xC6);
    c_at = 0;
    view(c.dest);
    EXPECT_EQ(rec.count("Sothen"), c.arrival ? 1 : 0);
    EXPECT_EQ(rec.count("ViewBack"), c.arrival ? 0 : 1);
    if (c.arrival) {
      EXPECT_EQ(rec.names(), std::vector<std::string>{"Sothen"});
      EXPECT_EQ(D0, 0u);
      EXPECT_TRUE(m68k.Z);
    }
  }
}

TEST_F(SpaceView, StationLightsForDestinations3And4) {
  for (u8 dest = 0; dest < 6; dest++) {
    SCOPED_TRACE((int)dest);
    c_at = 9;
    view(dest);
    EXPECT_EQ(rec.count("StationCycle"), dest == 3 || dest == 4 ? 10 : 0);
  }
}

// Every eighth frame colours 9-12 of line 3 take the next column of the
// four rows; colours 12 and 13 of line 1 alternate each frame.
TEST_F(SpaceView, PaletteCycle) {
  for (u32 i = 0; i < 32; i++) cart.w(Flight_PalCycleTbl + 2 * i, (u16)(0x0100 + i));
  struct Case {
    u8 counter;
    bool cycles;
    u16 line3[4];
    u16 line1[2];
  };
  const Case cases[] = {
      {0x00, false, {0x7777, 0x7777, 0x7777, 0x7777}, {0x0EEE, 0x0EE0}},
      {0x07, true, {0x0101, 0x0109, 0x0111, 0x0119}, {0x0EE0, 0x0660}},
      {0x37, true, {0x0107, 0x010F, 0x0117, 0x011F}, {0x0EE0, 0x0660}},
      {0x3F, true, {0x0100, 0x0108, 0x0110, 0x0118}, {0x0EE0, 0x0660}},
      {0xFF, true, {0x0100, 0x0108, 0x0110, 0x0118}, {0x0EE0, 0x0660}},
      {0x0A, false, {0x7777, 0x7777, 0x7777, 0x7777}, {0x0EEE, 0x0EE0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((int)c.counter);
    for (u32 i = 0; i < 16; i++) wr16(Palette_Buf + 0x60 + 2 * i, 0x7777);
    wr8(Map_AnimCounterB, c.counter);
    run(F_064B7E);
    EXPECT_EQ(rd8(Map_AnimCounterB), (u8)(c.counter + 1));
    for (u32 k = 0; k < 4; k++) EXPECT_EQ(rd16(Palette_Buf + 0x72 + 2 * k), c.line3[k]) << k;
    EXPECT_EQ(rd16(Palette_Buf + 0x70), 0x7777);
    EXPECT_EQ(rd16(Palette_Buf + 0x7A), 0x7777);
    EXPECT_EQ(rd16(Palette_Buf + 0x38), c.line1[0]);
    EXPECT_EQ(rd16(Palette_Buf + 0x3A), c.line1[1]);
    EXPECT_EQ(A0 & 0xFFFFFF, Palette_Buf + 0x20);
  }
}

// The destination's sprite: its place, drift and animation, art and colours.
TEST_F(SpaceView, DestinationSprite) {
  rec.on(st::at::RunSingleObject, "RunSingleObject", "a4");
  for (u32 d = 0; d < 6; d++) {
    cart.l(Flight_DestArtTbl + 4 * d, 0x2C0000 + 0x100 * d);
    cart.l(Flight_DestPalTbl + 4 * d, 0x2D0000 + 0x100 * d);
  }
  for (u32 i = 0; i < 16; i++) cart.w(0x2D0400 + 2 * i, (u16)(0x0400 + i));
  for (u32 i = 0; i < FieldObj_Size; i++) wr8(slot(12) + i, 0x55);
  wr8(Flight_Destination, 4);
  run(F_0644AE);
  const u32 o = slot(12);
  EXPECT_EQ(rd16(o + FieldObj_Type), 0x0210);
  EXPECT_EQ(rd16(o + FieldObj_PosX), 0x0160);
  EXPECT_EQ(rd16(o + FieldObj_PosY), 0x0030);
  EXPECT_EQ(rd32(o + FieldObj_VelX), (u32)-0xE000);
  EXPECT_EQ(rd32(o + FieldObj_VelY), 0u);
  EXPECT_EQ(rd16(o + FieldObj_AnimOffset), 0x0010);
  EXPECT_EQ(rd16(o + FieldObj_VramTile), 0x0200);
  EXPECT_EQ(rd8(Field_ObjPlane), 1);
  EXPECT_EQ(rec.regs_of("RunSingleObject"), std::vector<std::string>{"a4=FFC300"});
  EXPECT_EQ(rec.regs_of("NemDecomp"), std::vector<std::string>{"a0=2C0400"});
  EXPECT_EQ(rec.regs_of("LoadVRAMAddressFromTileNumber"), std::vector<std::string>{"d0=0200"});
  for (u32 i = 0; i < 16; i++) EXPECT_EQ(rd16(Palette_Buf + 2 * i), 0x0400 + i);
}

// The background on plane B, and the first or the second ship's picture
// on plane A where it stands.
TEST_F(SpaceView, BackgroundAndShipPicture) {
  rec.on(sk::at::EniDecomp, "EniDecomp", "a0 a1 d0.w").on(sk::at::PlaneMapToRAM, "PlaneMapToRAM", "a0 a1 d1.w d2.w");
  for (u32 i = 0; i < 16; i++) {
    cart.w(SpaceView_Line1Colours + 2 * i, (u16)(0x0110 + i));
    cart.w(SpaceView_Line3Colours + 2 * i, (u16)(0x0330 + i));
  }
  wr32(PlaneA_ScrollX, 0);
  wr32(PlaneA_ScrollY, 0);
  struct Case {
    bool second;
    const char* art;
    const char* map;
  };
  for (const Case& c : {Case{false, "a0=1D900C", "a0=1DD8AA a1=FF870C d1=000C d2=0005"},
                        Case{true, "a0=1D8A1E", "a0=1DD76A a1=FF850C d1=0010 d2=000A"}}) {
    SCOPED_TRACE(c.second);
    rec.clear();
    wr8(EventFlags + 0x10, c.second ? 0x80 : 0);
    run(F_0643B8);
    EXPECT_EQ(rec.regs_of("NemDecomp"), (std::vector<std::string>{"a0=1D932C", c.art}));
    EXPECT_EQ(rec.regs_of("EniDecomp"), std::vector<std::string>{"a0=1DD922 a1=FF0000 d0=6400"});
    EXPECT_EQ(rec.regs_of("PlaneMapToRAM"),
              (std::vector<std::string>{"a0=FF0000 a1=FF9280 d1=0028 d2=0012", c.map}));
    EXPECT_EQ(rd16(Palette_Buf + 0x20), 0x0110);
    EXPECT_EQ(rd16(Palette_Buf + 0x3E), 0x011F);
    EXPECT_EQ(rd16(Palette_Buf + 0x60), 0x0330);
    EXPECT_EQ(rd16(Palette_Buf + 0x7E), 0x033F);
    EXPECT_EQ(rec.names().back(), "DMAPlanes_VInt");
  }
}

}  // namespace
