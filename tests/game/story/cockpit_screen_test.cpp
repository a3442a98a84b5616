// The cockpit screen: which pieces cover destinations 2, 4 and 5 by the
// mask and the third planet's flag, and the markers' colours each frame of
// the menu with the one under the cursor blinking white.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/space_kit.h"

namespace {

u16 loaded(u32 i) { return (u16)(0x0200 + 0x10 * i); }
constexpr u16 kDim = 0x0400, kWhite = 0x0EEE;

class CockpitScreen : public sk::SpaceTest {
 protected:
  void SetUp() override {
    sk::SpaceTest::SetUp();
    for (u32 i = 0; i < 32; i++) cart.w(Cockpit_Colours + 2 * i, loaded(i));
    rec.on(sk::at::EniDecomp, "EniDecomp", "a0 d0.w")
        .on(sk::at::PlaneMapToRAM, "PlaneMapToRAM", "a1 d1.w d2.w");
    wr32(PlaneA_ScrollX, 0);
    wr32(PlaneA_ScrollY, 0);
  }
  void story(bool third_planet_seen, u8 mask) {
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    if (third_planet_seen) set_flag(0xD0);
    wr8(Flight_DestMask, mask);
  }
  static u16 cell(u32 x, u32 y) { return rd16(PlaneABuf + 128 * y + 2 * x); }
};

TEST_F(CockpitScreen, PiecesOverDestinationsNotOnOffer) {
  const std::vector<std::string> planes{"a0=1DDB88 d0=0100", "a0=1DDC2A d0=2100"};
  const std::vector<std::string> dest2{"a0=1DDBFE d0=0100", "a0=1DDC06 d0=0100", "a0=1DDC20 d0=0100"};
  struct Case {
    const char* name;
    bool seen;
    u8 mask;
    bool d2, d4, d5;
  };
  const Case cases[] = {
      {"all offered, third planet seen", true, 0xFC, false, false, false},
      {"all offered, third planet not seen", false, 0xFC, true, false, false},
      {"2 not offered", true, 0xDC, true, false, false},
      {"4 and 5 not offered", true, 0xF0, false, true, true},
      {"only 0, 1 and 3 offered", true, 0xD0, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    for (u32 i = 0; i < 0x1000; i += 2) wr16(PlaneABuf + i, 0);
    story(c.seen, c.mask);
    run(F_063F2C);
    std::vector<std::string> want = planes;
    if (c.d2) want.insert(want.end(), dest2.begin(), dest2.end());
    if (c.d4) want.push_back("a0=1DDC12 d0=0100");
    if (c.d5) want.push_back("a0=1DDBF2 d0=0100");
    EXPECT_EQ(rec.regs_of("EniDecomp"), want);
    // Plane B takes the second map; every piece goes to plane A.
    const auto placed = rec.regs_of("PlaneMapToRAM");
    ASSERT_EQ(placed.size(), want.size());
    EXPECT_EQ(placed[0], "a1=FF8104 d1=001A d2=0015");
    EXPECT_EQ(placed[1], "a1=FF9104 d1=001A d2=0015");
    EXPECT_EQ(cell(0x0D, 4), c.d2 ? 0x21EB : 0);
    EXPECT_EQ(cell(0x16, 0x0B), c.d2 ? 0x21EC : 0);
    EXPECT_EQ(rd16(Palette_Buf + 0x1C), c.d2 ? kDim : loaded(14));
    EXPECT_EQ(rd16(Palette_Buf + 0x1E), c.d2 ? kDim : loaded(15));
    EXPECT_EQ(rd16(Palette_Buf + 0x3E), loaded(31));
    EXPECT_EQ(rec.names().back(), "DMAPlanes_VInt");
  }
}

// On the white half of each 16 frames colour 7 + n of line 0 turns white
// for the destination n under the cursor (its id's low three bits); the
// rest show their loaded colours, 14 and 15 dark while destination 2 is
// covered.
TEST_F(CockpitScreen, BlinkUnderTheCursor) {
  struct Case {
    u8 id;
    u8 counter;
    bool seen;
    u8 mask;
    int white;  // the colour index turned white, or -1
    bool dim;
  };
  std::vector<Case> cases;
  for (u8 n = 0; n < 8; n++) cases.push_back({n, 0x08, true, 0xFC, 7 + n, false});
  cases.push_back({0x0B, 0x1F, true, 0xFC, 10, false});
  cases.push_back({3, 0x17, true, 0xFC, -1, false});
  cases.push_back({3, 0x0F, false, 0xFC, 10, true});
  cases.push_back({3, 0x10, true, 0xDC, -1, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << (int)c.id << " counter " << (int)c.counter);
    story(c.seen, c.mask);
    for (u32 i = 0; i < 32; i++) wr16(Palette_Buf + 2 * i, 0x0E0E);
    wr8(Window_Choice1, 2);
    wr8(Flight_DestList + 2, c.id);
    wr16(VInt_Counter, (u16)(0x4400 | c.counter));
    run(F_064144);
    for (u32 i = 0; i < 32; i++) {
      u16 want = loaded(i);
      if ((int)i == c.white) want = kWhite;
      if (c.dim && (i == 14 || i == 15)) want = kDim;
      EXPECT_EQ(rd16(Palette_Buf + 2 * i), want) << i;
    }
  }
}

}  // namespace
