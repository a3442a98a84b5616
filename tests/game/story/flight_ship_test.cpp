// The ship put on the field for a flight's take-off and landing: the party
// hidden, the first or the second ship's art and colours by story flag
// 0x80, and the ship's objects placed at the leader or above the map's
// entry point.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/story/space_kit.h"

namespace {

using sk::slot;

struct Obj {
  u32 n;
  u16 type, x, y;
  bool operator==(const Obj& o) const { return n == o.n && type == o.type && x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const Obj& o) {
  char b[64];
  std::snprintf(b, sizeof b, "slot %u type %04X at %04X,%04X", o.n, o.type, o.x, o.y);
  return os << b;
}

constexpr u16 kUntouched = 0x7E7E;

class FlightShip : public sk::SpaceTest {
 protected:
  void SetUp() override {
    sk::SpaceTest::SetUp();
    fill_slots();
  }
  static void fill_slots() {
    for (u32 n = 0; n < 64; n++)
      for (u32 i = 0; i < FieldObj_Size; i += 2) wr16(slot(n) + i, kUntouched);
  }
  // The objects of slots 12-23 that the routine wrote (with the ship's
  // first tile), in slot order.
  std::vector<Obj> ship() const {
    std::vector<Obj> out;
    for (u32 n = 12; n < 24; n++) {
      const u32 o = slot(n);
      if (rd16(o) == kUntouched) continue;
      EXPECT_EQ(rd16(o + FieldObj_VramTile), 0x0580) << n;
      out.push_back({n, rd16(o), rd16(o + FieldObj_PosX), rd16(o + FieldObj_PosY)});
    }
    return out;
  }
};

TEST_F(FlightShip, PartyHiddenAndTheShipsArt) {
  for (u32 i = 0; i < 16; i++) {
    cart.w(FlightShip_Colours1 + 2 * i, (u16)(0x0100 + i));
    cart.w(FlightShip_Colours2 + 2 * i, (u16)(0x0200 + i));
  }
  for (bool second : {false, true}) {
    SCOPED_TRACE(second);
    rec.clear();
    wr8(EventFlags + 0x10, second ? 0x80 : 0x00);
    for (u32 n = 0; n < 6; n++) wr8(slot(n) + FieldObj_Flags, 0x41);
    run(F_0641A2);
    for (u32 n = 0; n < 5; n++) EXPECT_EQ(rd8(slot(n) + FieldObj_Flags), 0x43) << n;
    EXPECT_EQ(rd8(slot(5) + FieldObj_Flags), 0x41);
    EXPECT_EQ(A4 & 0xFFFFFF, 0xFFC100u);
    EXPECT_EQ(rec.regs_of("LoadVRAMAddressFromTileNumber"), std::vector<std::string>{"d0=0580"});
    char art[16];
    std::snprintf(art, sizeof art, "a0=%06X", second ? FlightShip_Art2 : FlightShip_Art1);
    EXPECT_EQ(rec.regs_of("NemDecomp"), std::vector<std::string>{art});
    for (u32 i = 0; i < 16; i++)
      EXPECT_EQ(rd16(Palette_Buf + 0x40 + 2 * i), (second ? 0x0200 : 0x0100) + i) << i;
  }
}

TEST_F(FlightShip, TakeoffAtTheLeader) {
  wr16(slot(0) + FieldObj_PosX, 0x0180);
  wr16(slot(0) + FieldObj_PosY, 0x0210);
  wr8(EventFlags + 0x10, 0x00);
  run(F_064230);
  EXPECT_EQ(ship(), (std::vector<Obj>{{12, 0x0200, 0x0180, 0x0210}, {13, 0x0204, 0x018C, 0x022C}}));

  fill_slots();
  rec.clear();
  wr16(slot(0) + FieldObj_PosX, 0x0180);
  wr16(slot(0) + FieldObj_PosY, 0x0210);
  wr8(EventFlags + 0x10, 0x80);
  run(F_064230);
  std::vector<Obj> twelve{{12, 0x01C0, 0x0184, 0x0240}, {13, 0x01B8, 0x0180, 0x0210},
                          {14, 0x01BC, 0x017C, 0x0230}, {15, 0x01C4, 0x0180, 0x0240}};
  for (u16 i = 0; i < 8; i++) twelve.push_back({16u + i, 0x01C8, 0x0180, (u16)(0x0250 + 0x20 * i)});
  EXPECT_EQ(ship(), twelve);
  EXPECT_EQ(rec.names_of({"Field_UpdateObjects", "VInt_Prepare"}),
            (std::vector<std::string>{"Field_UpdateObjects", "VInt_Prepare"}));
}

TEST_F(FlightShip, LandingAboveTheEntryPoint) {
  struct Case {
    bool second;
    std::vector<Obj> objects;
    u32 a4;
  };
  const Case cases[] = {
      {false, {{12, 0x0208, 0x0180, 0x0110}}, 0xFFC300},
      {true, {{12, 0x01CC, 0x0180, 0x00F0}, {13, 0x01D0, 0x0180, 0x0110}}, 0xFFC340},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    fill_slots();
    wr8(EventFlags + 0x10, c.second ? 0x80 : 0x00);
    wr16(MapEntry_X, 0x0030);
    wr16(MapEntry_Y, 0x0042);
    run(F_064332);
    EXPECT_EQ(ship(), c.objects);
    EXPECT_EQ(A4 & 0xFFFFFF, c.a4);
  }
}

}  // namespace
