// Side panels: who is shown (the game's party or the debugging list), the
// money and experience texts, the bag's lines, and the panels' layout in
// the two margins on synthetic RAM and cartridge images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/kernel/memory_map.h"
#include "runtime/enhance/panels.h"
#include "runtime/enhance/panels_internal.h"
#include "runtime/ui/ui_data.h"
#include "tests/runtime/ui/forget_names.h"
#include "tests/kit/cart.h"
#include "tests/kit/machine.h"
#include "tests/runtime/ui/test_font.h"

namespace {

u32 rec(int id) { return CharStats + CHAR_RECORD * (u32)id; }

class Panels : public ::testing::Test {
 protected:
  kit::FakeCart cart{0x20000};
  void SetUp() override {
    unsetenv("ORBT_PANELS_PARTY");
    kit::reset_machine();
  }
  void TearDown() override {
    unsetenv("ORBT_PANELS_PARTY");
    bus_init(nullptr, 0);
  }
  static std::vector<int> members() {
    u8 ids[PANELS_MAX_MEMBERS];
    const int n = panels_members(ids);
    return std::vector<int>(ids, ids + n);
  }
};

TEST(PanelsPartyList, DebugListIsTakenModuloElevenAndSkipsWhatIsNoNumber) {
  struct Case {
    const char* text;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {"0,10,3", {0, 10, 3}},
      {"11,14,21", {0, 3, 10}},
      {"-1,-11,-23", {10, 0, 10}},
      {"+7, 2 ", {7, 2}},
      {"abc,4,1.5,,0x2,5x,9", {4, 9}},
      {"1,2,3,4,5,6,7", {1, 2, 3, 4, 5}},
      {"x,y,1,2,3,4,5", {1, 2, 3, 4, 5}},
      {"99999999999999999999999,-99999999999999999999999,8", {8}},
      {"-9223372036854775808", {3}},  // -2^63 = -8 (mod 11)
      {",", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    u8 out[PANELS_MAX_MEMBERS + 1];
    std::memset(out, 0xEE, sizeof out);
    const int n = panels_parse_party(c.text, out);
    EXPECT_EQ(std::vector<int>(out, out + n), c.ids);
    EXPECT_EQ(out[PANELS_MAX_MEMBERS], 0xEE);
  }
}

TEST_F(Panels, MembersFollowThePartyOrderUntilTheEndMark) {
  struct Case {
    std::vector<u8> bytes;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {{2, 0, 0xFF, 4, 5}, {2, 0}},
      {{10, 11, 0x40, 3, 1}, {10, 3, 1}},  // ids above 10 are skipped
      {{0xFF, 1, 2, 3, 4}, {}},
      {{0x80, 1, 2, 3, 4}, {}},
      {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    for (size_t i = 0; i < c.bytes.size(); i++) m68k_ram[(Party_Members + i) & 0xFFFF] = c.bytes[i];
    EXPECT_EQ(members(), c.ids);
  }
  // The debugging list replaces the party; an empty one does not.
  kit::ram_bytes(Party_Members, {1, 2, 0xFF});
  setenv("ORBT_PANELS_PARTY", "", 1);
  EXPECT_EQ(members(), (std::vector<int>{1, 2}));
  setenv("ORBT_PANELS_PARTY", "9,-2", 1);
  EXPECT_EQ(members(), (std::vector<int>{9, 9}));
  setenv("ORBT_PANELS_PARTY", "none", 1);
  EXPECT_EQ(members(), std::vector<int>{});
}

TEST(PanelsText, MoneyHasACommaBetweenGroupsOfThree) {
  const std::pair<u32, const char*> cases[] = {
      {0, "0"},           {7, "7"},           {999, "999"},
      {1000, "1,000"},    {65536, "65,536"},  {1234567, "1,234,567"},
      {100000, "100,000"}, {4294967295u, "4,294,967,295"},
  };
  for (const auto& [money, text] : cases) {
    char buf[24];
    panels_money_text(money, buf, sizeof buf);
    EXPECT_STREQ(buf, text);
  }
}

TEST_F(Panels, ExperienceToTheNextLevelFromTheLevelTable) {
  // Character 2's records start at level 3; each record's first long is
  // the experience total that ends its level. Character 4 has none.
  cart.w(LEVEL_TABLE + 6 * 2, 3).l(LEVEL_TABLE + 2 + 6 * 2, 0x10000);
  const u32 totals[] = {100, 250, 250, 400};
  for (u32 k = 0; k < 4; k++) cart.l(0x10000 + LEVEL_RECORD_BYTES * k, totals[k]);
  cart.w(LEVEL_TABLE + 6 * 4, 1).l(LEVEL_TABLE + 2 + 6 * 4, 0);
  cart.attach();
  struct Case {
    int id, level;
    u32 exp;
    int max;
    u32 to_go;
    float fraction;
  };
  const Case cases[] = {
      {2, 3, 0, 0, 100, 0.0f},      // first level: from 0
      {2, 3, 25, 0, 75, 0.25f},
      {2, 4, 175, 0, 75, 0.5f},     // 100 .. 250
      {2, 4, 50, 0, 200, 0.0f},     // below the level's start
      {2, 4, 300, 0, 0, 4.0f / 3},  // past the total: nothing to go
      {2, 5, 250, 0, 0, 1.0f},      // an empty span counts as full
      {2, 6, 300, 0, 100, 1.0f / 3},
      {2, 2, 0, 1, 0, 1.0f},        // below the first level
      {2, 99, 0, 1, 0, 1.0f},
      {4, 5, 10, 1, 0, 1.0f},       // no records
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    kit::ram_words(rec(c.id) + CHAR_LEVEL, {(u16)c.level});
    kit::ram_longs(rec(c.id) + CHAR_EXP, {c.exp});
    const panels_exp e = panels_exp_of(c.id);
    EXPECT_EQ(e.max, c.max);
    EXPECT_EQ(e.to_go, c.to_go);
    EXPECT_NEAR(e.fraction, c.fraction, 1e-6);
  }
}

TEST_F(Panels, BagLinesEndInAMoreLineOnlyWhenTwoOrMoreDoNotFit) {
  kit::FakeCart named(Item_MessageNames);
  // Item names 1-5: "A", "B", "C", "D", "E".
  u32 a = Item_Names;
  for (u8 k = 1; k <= 5; k++) named.b(a, {k, 0xFE}), a += 2;
  forget_game_names();
  named.attach();
  struct Case {
    std::vector<u8> bag;
    int lines;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {{1, 0, 2, 3}, 3, {"A", "B", "C"}},
      {{1, 2, 0, 0, 3, 4}, 3, {"A", "B", "+2 more"}},
      {{5, 4, 3, 2, 1}, 3, {"E", "D", "+3 more"}},
      {{1, 9}, 3, {"A", "?"}},
      {{1, 2}, 1, {"+2 more"}},
      {{1}, 1, {"A"}},
      {{}, 3, {}},
  };
  for (const Case& c : cases) {
    std::memset(&m68k_ram[Inventory & 0xFFFF], 0, PANELS_BAG_SIZE);
    for (size_t i = 0; i < c.bag.size(); i++) m68k_ram[(Inventory + i) & 0xFFFF] = c.bag[i];
    char texts[PANELS_BAG_SIZE][32];
    int more = -1;
    const int n = panels_bag_texts(c.lines, texts, &more);
    EXPECT_EQ(std::vector<std::string>(texts, texts + n), c.texts);
    EXPECT_EQ(more, n > 0 && c.texts.back()[0] == '+');
  }
  forget_game_names();
}

TEST_F(Panels, OnlyFieldModesAreFieldScreens) {
  const std::pair<u16, bool> cases[] = {{0, false}, {7, false}, {8, true},  {12, true},
                                        {15, true}, {16, false}, {0x14, false}};
  for (const auto& [mode, field] : cases) {
    kit::ram_words(Game_Mode, {mode});
    EXPECT_EQ(panels_field(), field) << mode;
  }
}

// The panels drawn at scale 2 beside a 16 x 24 picture with 40-pixel
// margins: 80 device pixels a margin, 48 rows.
class PanelsDraw : public Panels {
 protected:
  static constexpr int kE = 2, kM = 40, kW = 16, kH = 24;
  static constexpr int kF = kM * kE, kOutW = (kW + 2 * kM) * kE, kRows = kH * kE;
  static constexpr u32 kPicture = 0xFF123456u;
  std::vector<u32> out = std::vector<u32>((size_t)kOutW * kRows, kPicture);
  void SetUp() override {
    Panels::SetUp();
    load_test_font();
  }
  u32 at(int x, int y) const { return out[(size_t)y * kOutW + x]; }
  static u32 backdrop(int y) {
    const float c = (float)y / (float)kRows;
    return 0xFF000000u | (u32)(14 - 7 * c) << 16 | (u32)(22 - 11 * c) << 8 | (u32)(48 - 24 * c);
  }
  void draw() { panels_draw(out.data(), kOutW, kE, kM, kW, kH); }
};

TEST_F(PanelsDraw, AnEmptyPartyLeavesTheLeftMarginBareAndThePictureUntouched) {
  kit::ram_bytes(Party_Members, {0xFF});
  kit::ram_bytes(Inventory, {1, 2});
  draw();
  int drawn_right = 0;
  for (int y = 0; y < kRows; y++) {
    for (int x = 0; x < kF - 1; x++) ASSERT_EQ(at(x, y), backdrop(y)) << x << "," << y;
    // The edge column next to the picture is lighter.
    EXPECT_GT(at(kF - 1, y) & 0xFF, backdrop(y) & 0xFF);
    for (int x = kF; x < kF + kW * kE; x++) ASSERT_EQ(at(x, y), kPicture);
    for (int x = kF + kW * kE + 1; x < kOutW; x++) drawn_right += at(x, y) != backdrop(y);
  }
  EXPECT_GT(drawn_right, 0);
}

TEST_F(PanelsDraw, CardsAreCentredOneUnderTheOther) {
  // Column 7 lies inside every card, left of its portrait.
  const float g = 0.07f * kF, a = 0.6f * g, J = (kRows - 2 * g - 4 * a) / 5;
  for (int n = 1; n <= 5; n++) {
    SCOPED_TRACE(n);
    std::fill(out.begin(), out.end(), kPicture);
    std::vector<u8> party(5, 0xFF);
    for (int i = 0; i < n; i++) party[(size_t)i] = (u8)i;
    for (int i = 0; i < 5; i++) m68k_ram[(Party_Members + (u32)i) & 0xFFFF] = party[(size_t)i];
    draw();
    std::vector<int> tops;
    bool inside = false;
    for (int y = 0; y < kRows; y++) {
      const bool card = at(7, y) != backdrop(y);
      if (card && !inside) tops.push_back(y);
      inside = card;
    }
    ASSERT_EQ((int)tops.size(), n);
    const float first = (kRows - (n * J + (n - 1) * a)) / 2;
    for (int i = 0; i < n; i++) EXPECT_NEAR(tops[(size_t)i], first + i * (J + a), 1.0) << i;
  }
}

}  // namespace
