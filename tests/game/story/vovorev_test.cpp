// Vovorev's spaceport and the first Dara Zuraz defeated through the
// dispatcher: the maps they load, the flight started on an empty object
// table, the light show frame by frame from its table, and the bag
// exchange with the stone carried, carried twice, missing and in a full bag.
#include <gtest/gtest.h>

#include "tests/game/story/cutscene_kit.h"

namespace {

using ck::MapLoad;

constexpr u32 kSpaceView = 0x064C1E, kSpaceportAppearing = 0x06C040;
constexpr u32 kVovorev = 0x077150, kDaraZuraz = 0x0771D2;
constexpr u32 kLine1 = Palette_Buf + 0x20;

class Vovorev : public ck::CutsceneTest {
 protected:
  std::vector<std::string> flight;  // at the space view: destination, objects left

  void SetUp() override {
    ck::CutsceneTest::SetUp();
    flight.clear();
    rec.on(kSpaceView, "F_064C1E", "", [this] {
      int used = 0;
      for (u32 i = 0; i < FieldObj_Count * FieldObj_Size; i++) used += rd8(Field_ObjectTable + i) != 0;
      flight.push_back("dest " + std::to_string(rd8(Flight_Destination)) + " bytes " + std::to_string(used));
    }, 1);
    rec.on(kSpaceportAppearing, "Event_IlvaSpaceportAppearing", "", [] {
      wr8(EventFlags + 0x82 / 8, rd8(EventFlags + 0x82 / 8) | (0x80 >> (0x82 % 8)));
    }, 1);
    light_show({});
  }

  // The light show's records {frames - 1, offset, colour}, ended by 0xFF.
  struct Light {
    u8 hold, offset;
    u16 colour;
  };
  void light_show(std::vector<Light> records) {
    u32 a = DaraZuraz_LightShowTbl;
    for (const Light& l : records) {
      cart.b(a, {l.hold, l.offset});
      cart.w(a + 2, l.colour);
      a += 4;
    }
    cart.b(a, {0xFF});
  }

  void bag(std::vector<u8> items) {
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < items.size() ? items[i] : 0);
  }
  static std::vector<u8> bag_now() {
    std::vector<u8> out;
    for (u32 i = 0; i < Inventory_Size && rd8(Inventory + i); i++) out.push_back(rd8(Inventory + i));
    return out;
  }
};

TEST_F(Vovorev, SpaceportComesIntoViewOnTheOverworld) {
  party({0, 1});
  run_cutscene(0x1A, kVovorev);
  EXPECT_EQ(loads, (std::vector<MapLoad>{{0x0001015F, {0x0008, 0x000C, 0x0012, 0x0092}, false, "0001FFFFFF"}}));
  EXPECT_EQ(rd8(Field_MusicID), 0x99);
  EXPECT_EQ(sounds, std::vector<u8>{0x99});
  EXPECT_EQ(rec.regs_of("Panel_Create"), std::vector<std::string>{"d0=008B"});
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue5"), std::vector<std::string>{"d0=24"});
  // The spaceport shows after the map faded in.
  EXPECT_EQ(rec.names_of({"RefreshMap", "Pal_FadeIn", "Event_IlvaSpaceportAppearing"}),
            (std::vector<std::string>{"Pal_FadeIn", "RefreshMap", "Pal_FadeIn", "Event_IlvaSpaceportAppearing"}));
  EXPECT_TRUE(flag_set(EventFlags, 0x82));
  EXPECT_FALSE(answered_reload());
  EXPECT_EQ(rec.regs_of("VInt_PrepareLoop"), std::vector<std::string>{"d0=001D"});
}

TEST_F(Vovorev, DaraZurazFlightMapAndPanels) {
  party({0, 1, 2});
  bag({0x9A});
  light_show({{0, 0x00, 0x0E00}});
  for (u32 n = 0; n < 40; n++) object(n, 0x8010, 0x100, 0x100);
  run_cutscene(0x1B, kDaraZuraz);
  EXPECT_EQ(flight, std::vector<std::string>{"dest 3 bytes 0"});
  EXPECT_EQ(loads, (std::vector<MapLoad>{{0x018EFFFF, {0, 8, 0x3E, 0x20}, false, "000102FFFF"}}));
  EXPECT_EQ(rec.regs_of("Panel_Create"), (std::vector<std::string>{"d0=008E", "d0=0092", "d0=0093"}));
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue5"), (std::vector<std::string>{"d0=07", "d0=08"}));
  EXPECT_EQ(sounds, (std::vector<u8>{0x9B, 0x89, 0xF8, 0xFD}));
  EXPECT_EQ(rd8(Field_MusicID), 0x89);
  EXPECT_TRUE(flag_set(EventFlags, 0x89));
  EXPECT_TRUE(answered_reload());
}

// The bag afterwards, and nothing written past it (Party_Money follows).
TEST_F(Vovorev, StoneExchangedForAnother) {
  std::vector<u8> full, full_with_stone, full_after;
  for (u32 i = 0; i < Inventory_Size; i++) full.push_back((u8)(0x10 + i));
  full_with_stone = full;
  full_with_stone[5] = 0x9A;
  full_after = full_with_stone;
  full_after.erase(full_after.begin() + 5);
  full_after.push_back(0x97);
  struct Case {
    const char* what;
    std::vector<u8> before, after;
  };
  const Case cases[] = {
      {"carried", {0x10, 0x9A, 0x20}, {0x10, 0x20, 0x97}},
      {"carried twice", {0x9A, 0x30, 0x9A}, {0x30, 0x9A, 0x97}},
      {"missing", {0x10, 0x20}, {0x10, 0x20, 0x97}},
      {"empty bag", {}, {0x97}},
      {"full bag with it", full_with_stone, full_after},
      {"full bag without it", full, full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec.clear();
    party({0});
    bag(c.before);
    wr32(Party_Money, 0x00123456);
    wr32(Party_Money + 4, 0xA5A5A5A5);
    run_cutscene(0x1B, kDaraZuraz);
    EXPECT_EQ(bag_now(), c.after);
    EXPECT_EQ(rd32(Party_Money), 0x00123456u);
    EXPECT_EQ(rd32(Party_Money + 4), 0xA5A5A5A5u);
  }
}

// Each record sets its colour, then the state holds for its count + 1
// frames; a hold of 0 is one frame; an empty table takes no frame.
TEST_F(Vovorev, LightShowStepsThroughItsTable) {
  struct Case {
    const char* what;
    std::vector<Light> records;
    std::vector<std::string> frames;  // colours 0, 1 and 15 of line 1 at each frame
  };
  const Case cases[] = {
      {"empty", {}, {}},
      {"one frame", {{0, 0x00, 0x0E00}}, {"0E00 0111 0111"}},
      {"held and later colours",
       {{1, 0x02, 0x00E0}, {0, 0x1E, 0x000E}, {2, 0x00, 0x0EEE}},
       {"0111 00E0 0111", "0111 00E0 0111", "0111 00E0 000E", "0EEE 00E0 000E", "0EEE 00E0 000E",
        "0EEE 00E0 000E"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec.clear();
    light_show(c.records);
    for (u32 i = 0; i < 16; i++) wr16(kLine1 + 2 * i, 0x0111);
    wr16(Palette_Buf, 0x0ABC);
    wr16(kLine1 + 0x20, 0x0CDE);
    std::vector<std::string> seen;
    rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare", [&] {
      char b[32];
      std::snprintf(b, sizeof b, "%04X %04X %04X", rd16(kLine1), rd16(kLine1 + 2), rd16(kLine1 + 0x1E));
      seen.push_back(b);
    });
    D1 = 0x12340040;  // the high byte of D1.w joins the offset: 0 here
    run(F_077300);
    EXPECT_EQ(seen, c.frames);
    EXPECT_EQ(rd16(Palette_Buf), 0x0ABC);
    EXPECT_EQ(rd16(kLine1 + 0x20), 0x0CDE);
  }
}

// The record's offset replaces only the low byte of D1.w, and the word is
// a signed index: a high byte of 0xFF puts the colour 0x100 bytes below
// palette line 1.
TEST_F(Vovorev, LightShowOffsetKeepsTheHighByteOfD1) {
  light_show({{0, 0x02, 0x0EEE}});
  for (u32 i = 0; i < 16; i++) wr16(kLine1 + 2 * i, 0x0111);
  wr16(kLine1 - 0x100 + 2, 0x0222);
  D1 = 0x0000FF40;
  run(F_077300);
  EXPECT_EQ(rd16(kLine1 - 0x100 + 2), 0x0EEE);
  EXPECT_EQ(rd16(kLine1 + 2), 0x0111);
}

}  // namespace
