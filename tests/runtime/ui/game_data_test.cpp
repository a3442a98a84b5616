// The game data readers: RAM and cartridge reads with their bounds, name
// decoding and the three name tables, portraits decoded from a synthetic
// cartridge, and the host-side Nemesis decoder on good and broken streams.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/core/bus.h"
#include "runtime/core/m68k.h"
#include "runtime/ui/ui_data.h"
#include "tests/runtime/ui/forget_names.h"
#include "tests/kit/cart.h"
#include "tests/kit/streams.h"

namespace {

// ---- RAM and cartridge readers ---------------------------------------------------

TEST(UiRam, BigEndianWithEveryByteWrappingOnItsOwn) {
  std::memset(m68k_ram, 0, sizeof m68k_ram);
  m68k_ram[0xFFFE] = 0x12;
  m68k_ram[0xFFFF] = 0xAB;
  m68k_ram[0x0000] = 0xCD;
  m68k_ram[0x0001] = 0xEF;
  m68k_ram[0x4000] = 0x77;
  EXPECT_EQ(ui_ram8(0xFFFF), 0xAB);
  EXPECT_EQ(ui_ram16(0xFFFF), 0xABCD);
  EXPECT_EQ(ui_ram32(0xFFFE), 0x12ABCDEFu);
  EXPECT_EQ(ui_ram32(0xFFFF), 0xABCDEF00u);
  // Only the low 16 bits of the offset count: a 68000 address works too.
  EXPECT_EQ(ui_ram8(0xFF4000), 0x77);
  EXPECT_EQ(ui_ram16(0xFFFFFFFF), 0xABCD);
}

TEST(UiRom, ReadsZeroAtAndBeyondTheImageEnd) {
  kit::FakeCart cart(0x100);
  cart.b(0, {0x11, 0x22}).b(0xFC, {0xA1, 0xA2, 0xA3, 0xA4});
  cart.attach();
  EXPECT_EQ(ui_rom8(0xFF), 0xA4);
  EXPECT_EQ(ui_rom16(0xFC), 0xA1A2);
  EXPECT_EQ(ui_rom32(0xFC), 0xA1A2A3A4u);
  EXPECT_EQ(ui_rom32(0xFE), 0xA3A40000u);
  EXPECT_EQ(ui_rom16(0xFF), 0xA400);
  EXPECT_EQ(ui_rom8(0x100), 0);
  EXPECT_EQ(ui_rom32(0x12345678), 0u);
  // Reads at the top of the address space do not wrap round to byte 0.
  EXPECT_EQ(ui_rom16(0xFFFFFFFF), 0);
  EXPECT_EQ(ui_rom32(0xFFFFFFFE), 0u);

  bus_init(nullptr, 0);
  EXPECT_EQ(ui_rom8(0), 0);
  EXPECT_EQ(ui_rom32(0), 0u);
}

// ---- names ----------------------------------------------------------------------

std::string decode(const std::vector<u8>& codes, int size = 24, int length = -1) {
  std::vector<char> buf((size_t)size, '#');
  char* r = ui_decode_name(codes.data(), length < 0 ? (int)codes.size() : length, buf.data(), size);
  EXPECT_EQ(r, buf.data());
  return std::string(buf.data());
}

struct NameCase {
  const char* name;
  std::vector<u8> codes;
  int size;
  int length; // -1: all of codes
  const char* expect;
};

// 22 letters, a blank, then 7 more letters: 30 characters.
std::vector<u8> thirty_characters() {
  std::vector<u8> v;
  for (int i = 0; i < 22; ++i) v.push_back((u8)(1 + i));
  v.push_back(0);
  for (int i = 0; i < 7; ++i) v.push_back((u8)(1 + i));
  return v;
}

const NameCase kNames[] = {
    {"capital only at the start", {0x1A, 0x15, 0x16, 0x15, 0xFE}, 24, -1, "Zuvu"},
    {"capital after a hyphen stays", {0x1D, 0x31, 0x08}, 24, -1, "2-H"},
    {"capital after a full stop and a blank", {19, 20, 83, 12, 0, 1, 2}, 24, -1, "St.L Ab"},
    {"unknown code is a blank that starts a word", {1, 2, 47, 3, 4}, 24, -1, "Ab Cd"},
    {"lower case and punctuation; no word start after them",
     {57, 82, 84, 1, 85, 50, 51, 52, 2},
     24, -1, "az'a,!?:b"},
    {"both sets of digits", {27, 36, 37, 46}, 24, -1, "0909"},
    {"0xFF ends the name", {1, 0xFF, 2}, 24, -1, "A"},
    {"at most length bytes", {1, 2, 3}, 24, 2, "Ab"},
    {"no bytes", {1}, 24, 0, ""},
    {"blanks at both ends dropped", {0, 0, 1, 0, 2, 0, 0}, 24, -1, "A B"},
    {"all blanks", {0, 47, 0}, 24, -1, ""},
    {"30 characters into 24 bytes: 23 kept, then the trailing blank trimmed",
     thirty_characters(), 24, -1, "Abcdefghijklmnopqrstuv"},
    {"buffer of one byte", {1, 2}, 1, -1, ""},
};

TEST(UiDecodeName, ByTheLetterTable) {
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decode(c.codes, c.size, c.length), c.expect);
  }
}

// The name tables as the cartridge lays them out.
class NameTables : public ::testing::Test {
 protected:
  kit::FakeCart cart{Item_MessageNames};

  void SetUp() override {
    forget_game_names();
  }
  void TearDown() override { bus_init(nullptr, 0); }

  // Writes names one after another from addr, each ended by 0xFE.
  u32 names(u32 addr, const std::vector<std::vector<u8>>& list) {
    for (const std::vector<u8>& n : list) {
      cart.data(addr, n);
      addr += (u32)n.size();
      cart.b(addr++, {0xFE});
    }
    return addr;
  }
};

TEST_F(NameTables, ItemsTechniquesAndSkillsById) {
  std::vector<std::vector<u8>> items = {{0x1A, 0x15, 0x16, 0x15}, {}, {1, 0, 2}};
  for (int id = 4; id <= 255; ++id) items.push_back({(u8)(1 + id % 26)});
  names(Item_Names, items);
  // Techniques: two names, then a third with no end mark before the
  // skills, which runs to the table's limit and takes no skill bytes.
  u32 a = names(Technique_Names, {{20, 9, 14}, {3, 15, 12, 4}});
  cart.b(a, {5});
  std::vector<std::vector<u8>> skills;
  for (int id = 1; id <= 54; ++id) skills.push_back({(u8)(1 + id % 26), 60});
  skills.back() = {19, 11, 9, 12, 12};
  names(Skill_Names, skills);
  cart.attach();

  EXPECT_STREQ(ui_item_name(1), "Zuvu");
  EXPECT_STREQ(ui_item_name(2), "");
  EXPECT_STREQ(ui_item_name(3), "A B");
  EXPECT_STREQ(ui_item_name(255), "V");
  EXPECT_STREQ(ui_item_name(0), "");
  EXPECT_STREQ(ui_item_name(256), "");
  EXPECT_STREQ(ui_item_name(-1), "");
  EXPECT_STREQ(ui_tech_name(1), "Tin");
  EXPECT_STREQ(ui_tech_name(2), "Cold");
  EXPECT_STREQ(ui_tech_name(3), "E");
  EXPECT_STREQ(ui_tech_name(4), "");
  EXPECT_STREQ(ui_tech_name(41), "");
  EXPECT_STREQ(ui_skill_name(1), "Bd");
  EXPECT_STREQ(ui_skill_name(54), "Skill");
  EXPECT_STREQ(ui_skill_name(55), "");
  EXPECT_EQ(ui_data.names_loaded, 1);

  // Read once: a later change of the image does not show.
  cart.b(Item_Names, {2});
  EXPECT_STREQ(ui_item_name(1), "Zuvu");
}

TEST_F(NameTables, ShortImageGivesEmptyNamesAndTriesAgainLater) {
  names(Item_Names, {{1, 2}});
  kit::FakeCart short_cart(Item_MessageNames - 1);
  short_cart.attach();
  EXPECT_STREQ(ui_item_name(1), "");
  EXPECT_EQ(ui_data.names_loaded, 0);
  bus_init(nullptr, 0);
  EXPECT_STREQ(ui_skill_name(1), "");
  EXPECT_EQ(ui_data.names_loaded, 0);

  cart.attach();
  EXPECT_STREQ(ui_item_name(1), "Ab");
  EXPECT_EQ(ui_data.names_loaded, 1);
}

// ---- Nemesis ------------------------------------------------------------------------

u32 nemesis(const std::vector<u8>& stream, std::vector<u8>& out, u32 avail = ~0u) {
  return romart_nemesis(stream.data(), std::min<u32>(avail, (u32)stream.size()), out.data(),
                        (u32)out.size());
}

TEST(RomartNemesis, RoundTrips) {
  for (const kit::NemesisEncoding& c : kit::kNemesisEncodings) {
    SCOPED_TRACE(c.name);
    std::vector<u8> tiles = kit::nemesis_sample_tiles(14, 5);
    std::vector<u8> stream = kit::nemesis_encode(tiles, c.opt);
    std::vector<u8> out(tiles.size());
    EXPECT_EQ(nemesis(stream, out), tiles.size());
    EXPECT_EQ(out, tiles);
  }
}

TEST(RomartNemesis, StopsAtTheCapacity) {
  std::vector<u8> tiles = kit::nemesis_sample_tiles(4, 11);
  std::vector<u8> stream = kit::nemesis_encode(tiles);
  // The header asks for 4 tiles; the output holds 2 tiles and 3 rows.
  std::vector<u8> out(64 + 12 + 16, 0xEE);
  u32 n = romart_nemesis(stream.data(), (u32)stream.size(), out.data(), 64 + 12);
  EXPECT_EQ(n, 76u);
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 76, tiles.begin()));
  EXPECT_EQ(std::vector<u8>(out.begin() + 76, out.end()), std::vector<u8>(16, 0xEE));

  // A header of 0 tiles produces nothing.
  std::vector<u8> empty = {0x00, 0x00, 0x81, 0x01, 0x00, 0xFF, 0x00, 0x00};
  EXPECT_EQ(nemesis(empty, out), 0u);
}

TEST(RomartNemesis, CutStreamKeepsWholeRowsAndReadsNothingBeyond) {
  std::vector<u8> tiles = kit::nemesis_sample_tiles(6, 3);
  std::vector<u8> stream = kit::nemesis_encode(tiles, {.max_codes = 4});
  u32 last = 0;
  for (u32 avail = 0; avail <= stream.size(); ++avail) {
    SCOPED_TRACE(avail);
    // What follows the bytes available must not matter.
    std::vector<u8> a(stream.begin(), stream.begin() + avail), b = a;
    a.resize(stream.size() + 4, 0x00);
    b.resize(stream.size() + 4, 0xFF);
    std::vector<u8> out_a(tiles.size()), out_b(tiles.size());
    u32 na = romart_nemesis(a.data(), avail, out_a.data(), (u32)out_a.size());
    u32 nb = romart_nemesis(b.data(), avail, out_b.data(), (u32)out_b.size());
    EXPECT_EQ(na, nb);
    EXPECT_EQ(out_a, out_b);
    EXPECT_EQ(na % 4, 0u);
    EXPECT_GE(na, last);
    EXPECT_TRUE(std::equal(out_a.begin(), out_a.begin() + na, tiles.begin()));
    last = na;
  }
  EXPECT_EQ(last, tiles.size());
}

// A table with one code: "0" is a run of 8 pixels of colour 1.
kit::NemesisWriter one_code_stream(u16 header) {
  kit::NemesisWriter w(header);
  w.add_code({1, 8, 1, 0});
  return w;
}

TEST(RomartNemesis, UndefinedCodeStopsAfterTheRowsSoFar) {
  kit::NemesisWriter w = one_code_stream(0x0001);
  w.run(1, 8);
  w.run(1, 8);
  w.bits(0x80, 8); // 10000000: not an escape, and no code starts with 1
  for (int i = 0; i < 6; ++i) w.run(1, 8);
  std::vector<u8> out(32, 0);
  EXPECT_EQ(nemesis(w.finish(), out), 8u);
  EXPECT_EQ(out[0], 0x11);
  EXPECT_EQ(out[7], 0x11);
  EXPECT_EQ(out[8], 0x00);
}

TEST(RomartNemesis, ShortCodesInTheLastBitsOfTheStream) {
  // Eight one-bit codes: the whole bit stream is one byte, and the last
  // five codes start with fewer than six bits left.
  kit::NemesisWriter w = one_code_stream(0x0001);
  for (int i = 0; i < 8; ++i) w.run(1, 8);
  std::vector<u8> stream = w.finish();
  std::vector<u8> out(32, 0);
  EXPECT_EQ(nemesis(stream, out), 32u);
  EXPECT_EQ(out, std::vector<u8>(32, 0x11));
}

TEST(RomartNemesis, CodeWiderThanItsLengthIsIgnored) {
  kit::NemesisWriter w = one_code_stream(0x0001);
  // Two bits cannot hold 4; taken as a code it would land on top of "0".
  w.add_code({7, 1, 2, 0x04});
  for (int i = 0; i < 8; ++i) w.run(1, 8);
  std::vector<u8> out(32, 0);
  EXPECT_EQ(nemesis(w.finish(), out), 32u);
  EXPECT_EQ(out, std::vector<u8>(32, 0x11));
}

struct BadTable {
  const char* name;
  std::vector<u8> bytes;
};
const BadTable kBadTables[] = {
    {"fewer than 3 bytes", {0x00, 0x01}},
    {"code length 0", {0x00, 0x01, 0x81, 0x70, 0x00, 0xFF, 0x00, 0x00}},
    {"code length 9", {0x00, 0x01, 0x81, 0x79, 0x00, 0xFF, 0x00, 0x00}},
    {"table without its end", {0x00, 0x01, 0x81, 0x71, 0x00, 0x82, 0x72, 0x01}},
    {"item without its code", {0x00, 0x01, 0x81, 0x71}},
};

TEST(RomartNemesis, MalformedTableGivesNothing) {
  for (const BadTable& c : kBadTables) {
    SCOPED_TRACE(c.name);
    std::vector<u8> out(32, 0xEE);
    EXPECT_EQ(nemesis(c.bytes, out), 0u);
  }
}

// ---- portraits ------------------------------------------------------------------------

// Portrait n's art sits here in the synthetic image.
constexpr u32 art_at(int n) { return 0x100000 + (u32)n * 0x1000; }

// Tile map entry k: the tiles in reverse order, with every flip, and with
// priority and palette bits that must not matter.
u16 map_entry(int k) {
  static const u16 flips[4] = {0x0000, 0x0800, 0x1000, 0x1800};
  u16 other = (k % 3 == 0) ? 0xE000 : 0;
  return (u16)(0x55C + (35 - k)) | flips[k % 4] | other;
}

// The console colour words of the shared palette, and the channel levels
// each 3-bit value stands for.
constexpr u8 kLevel[8] = {0, 36, 72, 109, 145, 182, 218, 255};
u16 palette_word(int i) { return (u16)(((i & 7) << 1) | (((i + 3) & 7) << 5) | (((i * 5) & 7) << 9)); }

class Portraits : public ::testing::Test {
 protected:
  kit::FakeCart cart;
  std::vector<u8> tiles[ui_portrait_count];

  void SetUp() override {
    free_portraits();
    for (int i = 0; i < 16; ++i) cart.w(Portrait_Palette + 2 * i, palette_word(i));
    for (int k = 0; k < 36; ++k) cart.w(Text_SpeakerMap + 2 * k, map_entry(k));
  }
  void TearDown() override {
    free_portraits();
    bus_init(nullptr, 0);
  }
  static void free_portraits() {
    for (ui_bitmap& p : ui_data.portraits) {
      std::free((void*)p.pixels);
      p = ui_bitmap{};
    }
  }
  void give_art(int n, u32 tile_count = 36) {
    tiles[n] = kit::nemesis_sample_tiles(tile_count, 100 + (u32)n);
    cart.l(Portrait_ArtTable + 4 * n, art_at(n));
    cart.data(art_at(n), kit::nemesis_encode(tiles[n], {.xor_mode = n % 2 == 1}));
  }
  // The picture portrait n should give, pixel by pixel from its tiles.
  std::vector<u8> expected(int n) const {
    std::vector<u8> out(ui_portrait_bytes);
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 48; ++x) {
        u16 e = map_entry(y / 8 * 6 + x / 8);
        int fy = e & 0x1000 ? 7 - y % 8 : y % 8;
        int fx = e & 0x0800 ? 7 - x % 8 : x % 8;
        u8 b = tiles[n][((e & 0x7FF) - 0x55C) * 32 + fy * 4 + fx / 2];
        int c = fx % 2 ? b & 0xF : b >> 4;
        u16 w = palette_word(c);
        u8* p = &out[(size_t)(y * 48 + x) * 4];
        p[0] = kLevel[(w >> 1) & 7];
        p[1] = kLevel[(w >> 5) & 7];
        p[2] = kLevel[(w >> 9) & 7];
        p[3] = c == 0 ? 0 : 255;
      }
    }
    return out;
  }
};

TEST_F(Portraits, DecodesThroughTheSharedMapAndPalette) {
  give_art(0);
  give_art(7);
  cart.attach();
  for (int n : {0, 7}) {
    SCOPED_TRACE(n);
    std::vector<u8> out(ui_portrait_bytes, 0xEE);
    ASSERT_EQ(romart_portrait(n, out.data()), 1);
    EXPECT_EQ(out, expected(n));
  }
  // Spot check of the mirroring: map entry 1 (top row, second cell) is
  // tile 34 flipped left to right, so its top-left pixel is the tile's
  // top-right one.
  std::vector<u8> out(ui_portrait_bytes);
  romart_portrait(0, out.data());
  int c = tiles[0][34 * 32 + 3] & 0xF;
  EXPECT_EQ(out[(size_t)8 * 4 + 3], c == 0 ? 0 : 255);
  EXPECT_EQ(out[(size_t)8 * 4 + 0], kLevel[(palette_word(c) >> 1) & 7]);
}

struct PortraitFailure {
  const char* name;
  void (*spoil)(kit::FakeCart&);
  int n;
};
const PortraitFailure kFailures[] = {
    {"number 11", [](kit::FakeCart&) {}, 11},
    {"number -1", [](kit::FakeCart&) {}, -1},
    {"art offset 0", [](kit::FakeCart& c) { c.l(Portrait_ArtTable, 0); }, 0},
    {"art offset at the image end", [](kit::FakeCart& c) { c.l(Portrait_ArtTable, 0x300000); }, 0},
    {"art offset past the image", [](kit::FakeCart& c) { c.l(Portrait_ArtTable, 0x7FFFF000); }, 0},
    {"art of 35 tiles", [](kit::FakeCart& c) { c.w(art_at(0), 35); }, 0},
    {"map entry below the art's tiles", [](kit::FakeCart& c) { c.w(Text_SpeakerMap + 70, 0x55B); }, 0},
    {"map entry above the art's tiles", [](kit::FakeCart& c) { c.w(Text_SpeakerMap, 0x580); }, 0},
};

TEST_F(Portraits, BadArtOrMapGivesNoPortrait) {
  give_art(0);
  std::vector<u8> good = cart.bytes();
  for (const PortraitFailure& f : kFailures) {
    SCOPED_TRACE(f.name);
    cart.bytes() = good;
    f.spoil(cart);
    cart.attach();
    std::vector<u8> out(ui_portrait_bytes);
    EXPECT_EQ(romart_portrait(f.n, out.data()), 0);
  }
}

TEST_F(Portraits, NoImageOrTooShortForTheMap) {
  give_art(0);
  bus_init(nullptr, 0);
  std::vector<u8> out(ui_portrait_bytes);
  EXPECT_EQ(romart_portrait(0, out.data()), 0);
  bus_init(cart.bytes().data(), PORTRAIT_TILE_MAP_END - 1);
  EXPECT_EQ(romart_portrait(0, out.data()), 0);
  EXPECT_EQ(ui_portraits_init(), 0);
  EXPECT_EQ(ui_portrait(0), nullptr);
}

TEST_F(Portraits, SetKeepsWhatWasDecodedAndAddsTheRestLater) {
  give_art(0);
  give_art(3);
  give_art(5, 20); // too few tiles
  cart.attach();
  EXPECT_EQ(ui_portraits_init(), 2);
  const ui_bitmap* p0 = ui_portrait(0);
  ASSERT_NE(p0, nullptr);
  EXPECT_EQ(p0->width, 48);
  EXPECT_EQ(p0->height, 48);
  EXPECT_EQ(std::vector<u8>(p0->pixels, p0->pixels + ui_portrait_bytes), expected(0));
  ASSERT_NE(ui_portrait(3), nullptr);
  EXPECT_EQ(ui_portrait(5), nullptr);
  EXPECT_EQ(ui_portrait(1), nullptr);
  EXPECT_EQ(ui_portrait(11), nullptr);
  EXPECT_EQ(ui_portrait(-1), nullptr);

  const u8* kept = p0->pixels;
  give_art(5);
  cart.attach();
  EXPECT_EQ(ui_portraits_init(), 3);
  EXPECT_EQ(ui_portrait(0)->pixels, kept);
  ASSERT_NE(ui_portrait(5), nullptr);
  EXPECT_EQ(std::vector<u8>(ui_portrait(5)->pixels, ui_portrait(5)->pixels + ui_portrait_bytes),
            expected(5));
}

}  // namespace
