// The modern text: the game's characters recognised in synthetic frame
// lines and VRAM tiles, runs and segments, the paper under them, the number
// and text layouts with right alignment and squeeze, sprites in front, the
// frame's right edge, and the upscale.
//
// (This file sorts after hdtext_test.cpp, whose first test needs to run
// before any font is loaded.)
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "runtime/core/bus.h"
#include "runtime/core/vdp.h"
#include "runtime/ui/hdtext.h"
#include "runtime/ui/hdtext_game.h"
#include "tests/kit/cart.h"
#include "tests/runtime/ui/test_font.h"

namespace {

frame_line lines[240];

constexpr u32 kSentinel = 0xFF102030u;

// ---- building frames ---------------------------------------------------------------

// Game text codes.
int letter(char c) { return c - 'A' + 1; }
int lower(char c) { return c - 'a' + 57; }
int digit(char c) { return c - '0' + 27; }
// A plane A entry of the 8 x 8 font: priority, palette, tile 0x680 + code.
u16 small_entry(int code, int pal = 0) { return (u16)(0x8000 | pal << 13 | (0x680 + code)); }
// A plane A entry with priority and palette for any tile.
u16 entry_for(int tile, int pal = 0) { return (u16)(0x8000 | pal << 13 | tile); }

// Writes VRAM tile t: colour 15 where sig has a 1 bit, 14 elsewhere.
void put_tile(int t, const u8* sig) {
  u8* p = vdp.vram + t * 32;
  for (int r = 0; r < 8; ++r)
    for (int i = 0; i < 4; ++i) {
      int hi = sig[r] >> (7 - 2 * i) & 1, lo = sig[r] >> (6 - 2 * i) & 1;
      p[r * 4 + i] = (u8)((0xE | hi) << 4 | (0xE | lo));
    }
}

// An 8 x 8 font tile; its pattern does not matter, only its colours.
void put_small_tile(int t) {
  u8 sig[8];
  for (int r = 0; r < 8; ++r) sig[r] = (u8)(t * 31 + r * 17);
  put_tile(t, sig);
}

// Glyph g of the synthetic 8 x 16 font: row 0 is g itself, so no two
// glyphs are alike; glyph 0 is the blank.
std::vector<u8> glyph_rows(int g) {
  std::vector<u8> rows(16, 0);
  if (g == 0) return rows;
  rows[0] = (u8)g;
  for (int r = 1; r < 16; ++r) rows[r] = (u8)(g * 29 + r * 57);
  return rows;
}

// Glyph g in the tile pair t, t + 1.
void put_tall_tiles(int t, int g) {
  std::vector<u8> rows = glyph_rows(g);
  put_tile(t, rows.data());
  put_tile(t + 1, rows.data() + 8);
}

// Glyph numbers of the 8 x 16 font.
int tall_letter(char c) { return c - 'A' + 1; }
int tall_digit(char c) { return c - '0' + 64; }

// Plane A as a grid of 8 x 8 cells aligned on the frame, all showing
// entry 0.
void clear_lines() {
  std::memset(lines, 0, sizeof lines);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 448; ++x) lines[y].a_fine[x] = (u8)((y & 7) << 3 | (x & 7));
}

// Frame pixels x..x+7, y..y+h-1 show the cell entry (its lower half, for
// a 16-high cell, the next tile).
void place(int x, int y, u16 entry, int h = 8) {
  for (int fy = 0; fy < h; ++fy)
    for (int fx = 0; fx < 8; ++fx) {
      int ly = y + fy, lx = x + fx;
      if (ly >= 240 || lx >= 448) continue;
      lines[ly].a_entry[lx] = (u16)(entry + (fy >= 8 ? 1 : 0));
      lines[ly].a_fine[lx] = (u8)((fy & 7) << 3 | fx);
    }
}

// A row of 8 x 8 characters from x, given as game text codes.
void place_small(int x, int y, std::initializer_list<int> codes, int pal = 0) {
  for (int code : codes) {
    put_small_tile(0x680 + code);
    place(x, y, small_entry(code, pal));
    x += 8;
  }
}

// A row of 8 x 16 characters from x, given as glyph numbers; glyph g sits
// at tiles 0x580 + 2(g mod 64) and the next (a test uses glyphs that do not
// share tiles).
void place_tall(int x, int y, std::initializer_list<int> glyphs, int pal = 0) {
  for (int g : glyphs) {
    int t = 0x580 + 2 * (g & 63);
    put_tall_tiles(t, g);
    place(x, y, entry_for(t, pal), 16);
    x += 8;
  }
}

// A cartridge image holding the synthetic 8 x 16 font.
kit::FakeCart& font_cart() {
  static kit::FakeCart cart = [] {
    kit::FakeCart c;
    for (int g = 0; g < 128; ++g) c.data(Text_Font + 16 * g, glyph_rows(g));
    return c;
  }();
  return cart;
}

class ModernText : public ::testing::Test {
 protected:
  void SetUp() override {
    load_test_font();
    font_cart().attach();
    hdgame.rom_font_ready = 0;
    clear_lines();
    // White text on black unless a test says otherwise.
    for (int pal = 0; pal < 4; ++pal) {
      vdp.cram[pal * 16 + 14] = 0x0000;
      vdp.cram[pal * 16 + 15] = 0x0EEE;
    }
    hdtext_set_enabled(1);
    ASSERT_EQ(hdtext_enabled(), 1);
  }
  void TearDown() override {
    hdtext_set_enabled(0);
    bus_init(nullptr, 0);
    hdgame.rom_font_ready = 0;
  }
};

// ---- tables ---------------------------------------------------------------------------

TEST(ModernTextTables, WindowFontCharacters) {
  const struct {
    int code;
    s32 cp;
  } cases[] = {{0, 0x20},   {1, 'A'},    {26, 'Z'},     {27, '0'},  {37, '0'},  {46, '9'},
               {47, 0},     {48, 0},     {49, '-'},     {52, ':'},  {53, 0},    {57, 'a'},
               {82, 'z'},   {83, '.'},   {84, 0x2019},  {85, ','},  {86, 0xB7}, {87, 0},
               {118, 0},    {119, '/'},  {120, 'H'},    {121, 'P'}, {122, 'T'}, {123, 0},
               {127, 0},    {128, 0},    {200, 0},      {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(hdtext_win_char(c.code), c.cp) << c.code;
}

TEST(ModernTextTables, BuiltByAFontLoadEvenARefusedOne) {
  std::memset(hdgame.win_font_map, 0, sizeof hdgame.win_font_map);
  std::memset(hdgame.rom_font_map, 0, sizeof hdgame.rom_font_map);
  EXPECT_EQ(hdtext_init_mem(nullptr, 0), 0);
  EXPECT_EQ(hdgame.win_font_map[1], 'A');
  EXPECT_EQ(hdgame.rom_font_map[0], 0x20);
  EXPECT_EQ(hdgame.rom_font_map[27], 'a');
  EXPECT_EQ(hdgame.rom_font_map[57], ':');
  EXPECT_EQ(hdgame.rom_font_map[61], 0x201C);
  EXPECT_EQ(hdgame.rom_font_map[63], '%');
  EXPECT_EQ(hdgame.rom_font_map[73], '9');
  EXPECT_EQ(hdgame.rom_font_map[74], 0);
}

// ---- recognition ------------------------------------------------------------------------

constexpr int kW = 320, kH = 224;

struct CellCase {
  const char* name;
  void (*prep)();
  bool found;
  text_cell expect;
};

const CellCase kCells[] = {
    {"8x8 letter at 0x680 + code",
     [] { place_small(16, 24, {letter('A')}); }, true, {16, 24, 8, 'A', 0}},
    {"palette from bits 13-14",
     [] { place_small(16, 24, {letter('Z')}, 3); }, true, {16, 24, 8, 'Z', 3}},
    {"blank", [] { place_small(16, 24, {0}); }, true, {16, 24, 8, 0x20, 0}},
    {"apostrophe", [] { place_small(16, 24, {84}); }, true, {16, 24, 8, 0x2019, 0}},
    {"code 120", [] { place_small(16, 24, {120}); }, true, {16, 24, 8, 'H', 0}},
    {"second range, code 1 at 0x7C0",
     [] { put_small_tile(0x7C0); place(16, 24, entry_for(0x7C0, 1)); }, true, {16, 24, 8, 'A', 1}},
    {"second range, code 64 at 0x7FF",
     [] { put_small_tile(0x7FF); place(16, 24, entry_for(0x7FF)); }, true, {16, 24, 8, 'h', 0}},
    {"a cell off the 8-pixel grid",
     [] { place_small(13, 21, {digit('7')}); }, true, {13, 21, 8, '7', 0}},
    {"code without a character", [] { place_small(16, 24, {47}); }, false, {}},
    {"low priority",
     [] { put_small_tile(0x681); place(16, 24, 0x0681); }, false, {}},
    {"flipped left to right",
     [] { put_small_tile(0x681); place(16, 24, 0x8E81); }, false, {}},
    {"flipped upside down",
     [] { put_small_tile(0x681); place(16, 24, 0x9681); }, false, {}},
    {"tile before the fonts",
     [] { put_small_tile(0x67F); place(16, 24, entry_for(0x67F)); }, false, {}},
    {"tile between the two ranges",
     [] { put_small_tile(0x7BF); place(16, 24, entry_for(0x7BF)); }, false, {}},
    {"tile with a pixel of another colour",
     [] { place_small(16, 24, {letter('A')}); vdp.vram[0x681 * 32 + 13] = 0xE3; }, false, {}},
    {"window over the cell",
     [] { place_small(16, 24, {letter('A')}); lines[24].win_flag[16] = 1; }, false, {}},
    {"8x8 without a cartridge",
     [] { bus_init(nullptr, 0); place_small(16, 24, {letter('A')}); }, true, {16, 24, 8, 'A', 0}},
    {"8x16 glyph", [] { place_tall(16, 24, {tall_letter('Q')}, 2); }, true, {16, 24, 16, 'Q', 2}},
    {"8x16 digit", [] { place_tall(16, 24, {tall_digit('5')}); }, true, {16, 24, 16, '5', 0}},
    {"8x16 odd top tile",
     [] { put_tall_tiles(0x5A1, 1); place(16, 24, entry_for(0x5A1), 16); }, false, {}},
    {"8x16 glyph without a character", [] { place_tall(16, 24, {100}); }, false, {}},
    {"8x16 pixels of no glyph",
     [] { place_tall(16, 24, {1}); vdp.vram[0x582 * 32 + 30] ^= 0x01; }, false, {}},
    {"8x16 on the 16th line from the bottom",
     [] { place_tall(16, kH - 16, {1}); }, true, {16, kH - 16, 16, 'A', 0}},
    {"8x16 on one of the last 15 lines", [] { place_tall(16, kH - 15, {1}); }, false, {}},
    {"8x16 without a cartridge",
     [] { bus_init(nullptr, 0); place_tall(16, 24, {1}); }, false, {}},
    {"8x16 with a cartridge too short for the font",
     [] {
       bus_init(font_cart().bytes().data(), FONT16_GLYPHS_END - 1);
       place_tall(16, 24, {1});
     },
     false, {}},
};

TEST_F(ModernText, RecognisesSingleCells) {
  for (const CellCase& c : kCells) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.prep();
    find_cells(lines, kW, kH);
    if (!c.found) {
      EXPECT_EQ(hdgame.cell_count, 0);
      continue;
    }
    ASSERT_EQ(hdgame.cell_count, 1);
    const text_cell& got = hdgame.cells[0];
    EXPECT_EQ(got.x, c.expect.x);
    EXPECT_EQ(got.y, c.expect.y);
    EXPECT_EQ(got.height, c.expect.height);
    EXPECT_EQ(got.code_point, c.expect.code_point);
    EXPECT_EQ(got.palette, c.expect.palette);
  }
}

TEST_F(ModernText, FontRowSignatures) {
  const u8 sig[8] = {0x81, 0x42, 0x24, 0x18, 0xFF, 0x00, 0xF0, 0x0F};
  put_tile(0x123, sig);
  u8 out[8] = {};
  // Only the low 11 bits of the tile number count.
  ASSERT_EQ(font_rows(0x923, out), 1);
  EXPECT_EQ(std::vector<u8>(out, out + 8), std::vector<u8>(sig, sig + 8));
  vdp.vram[0x123 * 32 + 31] = 0xEC;
  u8 kept[8] = {7, 7, 7, 7, 7, 7, 7, 7};
  EXPECT_EQ(font_rows(0x123, kept), 0);
}

TEST_F(ModernText, OneCellPerTileInScanOrder) {
  place_tall(40, 16, {tall_letter('B')});
  place_small(8, 16, {letter('S')});
  place_small(0, 40, {letter('D')});
  place_small(100, 8, {letter('F')});
  find_cells(lines, kW, kH);
  ASSERT_EQ(hdgame.cell_count, 4);
  const int expect[4][3] = {{100, 8, 'F'}, {8, 16, 'S'}, {40, 16, 'B'}, {0, 40, 'D'}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(hdgame.cells[i].x, expect[i][0]);
    EXPECT_EQ(hdgame.cells[i].y, expect[i][1]);
    EXPECT_EQ(hdgame.cells[i].code_point, expect[i][2]);
  }
}

TEST_F(ModernText, KeepsTheFirst2048Cells) {
  // Every pixel a tile origin showing A: far more candidates than cells.
  put_small_tile(0x681);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      lines[y].a_fine[x] = 0;
      lines[y].a_entry[x] = small_entry(1);
    }
  find_cells(lines, kW, kH);
  ASSERT_EQ(hdgame.cell_count, 2048);
  EXPECT_EQ(hdgame.cells[2047].x, 2047 % kW);
  EXPECT_EQ(hdgame.cells[2047].y, 2047 / kW);
}

TEST_F(ModernText, HasTextNeedsACharacterAndTheSwitch) {
  place_small(8, 8, {0, 0});
  EXPECT_EQ(hdtext_has_text(lines, kW, kH), 0);
  EXPECT_EQ(hdgame.cell_count, 2);
  place_small(24, 8, {letter('A')});
  EXPECT_EQ(hdtext_has_text(lines, kW, kH), 1);

  hdtext_set_enabled(0);
  EXPECT_EQ(hdtext_has_text(lines, kW, kH), 0);
  std::vector<u32> out((size_t)kW * kH, kSentinel);
  hdtext_draw(lines, kW, kH, out.data(), kW, 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), kSentinel), (long)out.size());
}

TEST_F(ModernText, SwitchStaysOffWithoutAFont) {
  hdtext_set_enabled(0);
  u8 was = hdtext.font_loaded;
  hdtext.font_loaded = 0;
  hdtext_set_enabled(1);
  EXPECT_EQ(hdtext_enabled(), 0);
  hdtext.font_loaded = was;
  hdtext_set_enabled(1);
  EXPECT_EQ(hdtext_enabled(), 1);
}

// ---- drawing ----------------------------------------------------------------------------

// The upscaled frame: S output pixels per frame pixel, and guard pixels
// after the last row that nothing may touch.
struct Output {
  int S, w, h;
  std::vector<u32> px;
  static constexpr int guard = 64;

  Output(int frame_w, int frame_h, int scale)
      : S(scale), w(frame_w * scale), h(frame_h * scale),
        px((size_t)w * h + guard, kSentinel) {}
  u32* data() { return px.data(); }
  u32 at(int x, int y) const { return px[(size_t)y * w + x]; }
  bool guard_intact() const {
    return std::all_of(px.end() - guard, px.end(), [](u32 p) { return p == kSentinel; });
  }
  // Output pixels in [x0, x1) x [y0, y1) equal to v.
  int count(int x0, int x1, int y0, int y1, u32 v) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += at(x, y) == v;
    return n;
  }
  // Leftmost and rightmost columns in [x0, x1) x [y0, y1) holding ink,
  // that is neither paper nor untouched.
  std::pair<int, int> ink(int x0, int x1, int y0, int y1, u32 paper) const {
    int lo = INT_MAX, hi = -1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        u32 p = at(x, y);
        if (p == paper || p == kSentinel) continue;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    return {lo, hi};
  }
};

void draw(Output& o, int frame_w, int frame_h) {
  hdtext_draw(lines, frame_w, frame_h, o.data(), o.w, o.S);
}

float small_u(int S) { return 6.6f * (float)S / hdtext.cap_height; }
float tall_u(int S) { return 10.0f * (float)S / hdtext.cap_height; }
float advance(s32 c, float u) { return (float)font_advance(c) * u; }
// First inked column of a glyph drawn at pen x.
int left_ink(s32 c, float u, float pen) { return (int)std::nearbyint(pen) + glyph(c, u)->x_offset; }
// Column just right of the ink of a glyph whose pen ends at x (the right
// side bearing is left blank).
float right_ink_end(s32 c, float u, float pen_end) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBox(&hdtext.info, c, &x0, &y0, &x1, &y1);
  return pen_end - advance(c, u) + (float)x1 * u;
}

void set_palette(int pal, u16 paper, u16 ink) {
  vdp.cram[pal * 16 + 14] = paper;
  vdp.cram[pal * 16 + 15] = ink;
}

TEST_F(ModernText, LabelAndValueAreTwoSegments) {
  // "HP 123" in 8 x 8 cells: the letters from the left, the digits
  // right-aligned to the last cell.
  constexpr int W = 96, H = 32, S = 3;
  set_palette(2, 0x0222, 0x0EEE);
  place_small(8, 8, {letter('H'), letter('P'), 0, digit('1'), digit('2'), digit('3')}, 2);
  Output o(W, H, S);
  draw(o, W, H);
  u32 paper = vdp_color(2 * 16 + 14), ink = vdp_color(2 * 16 + 15);
  EXPECT_EQ(paper, 0xFF242424u);
  EXPECT_EQ(ink, 0xFFFFFFFFu);

  // Paper under all six cells; 8-high text may reach one frame pixel
  // below; nothing else is touched.
  EXPECT_EQ(o.count(8 * S, 56 * S, 8 * S, 16 * S, kSentinel), 0);
  int outside = o.w * o.h - 48 * S * 9 * S;
  EXPECT_EQ(o.count(0, o.w, 0, o.h, kSentinel) - o.count(8 * S, 56 * S, 8 * S, 17 * S, kSentinel),
            outside);
  EXPECT_GT(o.count(8 * S, 56 * S, 8 * S, 17 * S, ink), 0);
  EXPECT_TRUE(o.guard_intact());

  float u = small_u(S);
  auto label = o.ink(8 * S, 32 * S, 8 * S, 17 * S, paper);
  EXPECT_NEAR(label.first, left_ink('H', u, 8 * S + 0.5f * S), 1);
  // The blank cell between them stays bare.
  EXPECT_EQ(o.count(24 * S, 32 * S, 8 * S, 16 * S, paper), 8 * S * 8 * S);
  auto value = o.ink(32 * S, 56 * S, 8 * S, 17 * S, paper);
  EXPECT_NEAR(value.second + 1, right_ink_end('3', u, 56 * S - 0.5f * S), 1.5);
}

TEST_F(ModernText, PresentationsOneSearchDrawsWhatTheFullRedrawDraws) {
  // hdtext_has_text leaves the frame's cells; drawing them is the redraw.
  constexpr int W = 96, H = 40, S = 2;
  place_small(8, 8, {letter('H'), letter('P'), 0, digit('4'), digit('2')});
  place_tall(16, 20, {tall_letter('I'), tall_digit('7')});
  Output full(W, H, S), found(W, H, S);
  draw(full, W, H);
  ASSERT_EQ(hdtext_has_text(lines, W, H), 1);
  hdtext_draw_cells(lines, W, H, found.data(), found.w, found.S);
  EXPECT_GT(found.count(0, found.w, 0, found.h, vdp_color(15)), 0);
  EXPECT_EQ(found.px, full.px);
}

TEST_F(ModernText, TallTextStartsInsideItsFirstCellAndBlanksDrawNothing) {
  constexpr int W = 64, H = 40, S = 2;
  set_palette(1, 0x0024, 0x0EE0);
  place_tall(16, 8, {tall_letter('I'), 0, 0}, 1);
  Output o(W, H, S);
  draw(o, W, H);
  u32 paper = vdp_color(16 + 14);
  EXPECT_EQ(o.count(16 * S, 40 * S, 8 * S, 24 * S, kSentinel), 0);
  auto ink = o.ink(16 * S, 40 * S, 8 * S, 24 * S, paper);
  EXPECT_NEAR(ink.first, left_ink('I', tall_u(S), 16 * S + 0.5f * S), 1);
  EXPECT_LT(ink.second, 24 * S);
  EXPECT_EQ(o.count(0, o.w, 0, o.h, kSentinel), o.w * o.h - 24 * S * 16 * S);
}

TEST_F(ModernText, TallDigitsAreANumber) {
  // A blank, 1 2 : 3 4, all 16 high: right-aligned as one number.
  constexpr int W = 80, H = 32, S = 2;
  set_palette(0, 0x0000, 0x0EEE);
  place_tall(8, 8, {0, tall_digit('1'), tall_digit('2'), 57, tall_digit('3'), tall_digit('4')});
  Output o(W, H, S);
  draw(o, W, H);
  u32 paper = vdp_color(14);
  float u = tall_u(S);
  float right = 56 * S - 0.5f * S;
  float w = 0;
  for (s32 c : {'1', '2', ':', '3', '4'}) w += advance(c, u);
  auto ink = o.ink(8 * S, 56 * S, 8 * S, 24 * S, paper);
  EXPECT_NEAR(ink.first, left_ink('1', u, right - w), 1);
  EXPECT_NEAR(ink.second + 1, right_ink_end('4', u, right), 1.5);
}

TEST_F(ModernText, OverlongTextIsSqueezedToItsCells) {
  // W, W, a blank and l in 16-high cells: wider than the four cells, so
  // every pen step is narrowed by the same factor; the l, which would
  // otherwise fall past the clip, lands inside the last cell.
  constexpr int W = 64, H = 32, S = 2;
  place_tall(8, 8, {tall_letter('W'), tall_letter('W'), 0, 27 + 11});
  Output o(W, H, S);
  draw(o, W, H);
  float u = tall_u(S);
  auto step = [&](s32 a, s32 b) { return advance(a, u) + (float)font_kern(a, b) * u; };
  float natural = step('W', 'W') + step('W', ' ') + step(' ', 'l') + advance('l', u);
  float avail = 32 * S - 0.5f * S;
  ASSERT_GT(natural, avail) << "the test needs text wider than its cells";
  float k = avail / natural;
  float l_pen = 8 * S + 0.5f * S + k * (step('W', 'W') + step('W', ' ') + step(' ', 'l'));
  // The second W's ink ends well before the l's begins.
  const glyph_slot* w = glyph('W', u);
  int w_end = (int)std::nearbyint(8 * S + 0.5f * S + k * step('W', 'W')) + w->x_offset + w->width;
  auto ink = o.ink(w_end + 1, 41 * S, 8 * S, 24 * S, vdp_color(14));
  EXPECT_NEAR(ink.first, left_ink('l', u, l_pen), 1);
}

TEST_F(ModernText, TextThatFitsIsNotStretched) {
  constexpr int W = 64, H = 24, S = 4;
  place_small(8, 8, {lower('i'), lower('l')});
  Output o(W, H, S);
  draw(o, W, H);
  float u = small_u(S);
  float pen = 8 * S + 0.5f * S + advance('i', u) + (float)font_kern('i', 'l') * u;
  const glyph_slot* g = glyph('l', u);
  auto ink = o.ink(8 * S, 25 * S, 8 * S, 17 * S, vdp_color(14));
  EXPECT_NEAR(ink.second, std::nearbyint(pen) + g->x_offset + g->width - 1, 1);
}

TEST_F(ModernText, RunsBreakAtGapsAndPaletteChanges) {
  constexpr int W = 64, H = 24, S = 2;
  set_palette(0, 0x0200, 0x0EEE);
  set_palette(1, 0x0020, 0x0EEE);
  place_small(8, 8, {letter('A')}, 0);
  place_small(16, 8, {letter('B')}, 1);
  place_small(32, 8, {letter('C')}, 1);
  Output o(W, H, S);
  draw(o, W, H);
  u32 paper0 = vdp_color(14), paper1 = vdp_color(30);
  EXPECT_EQ(o.at(8 * S, 8 * S), paper0);
  EXPECT_EQ(o.at(16 * S, 8 * S), paper1);
  EXPECT_EQ(o.count(24 * S, 32 * S, 8 * S, 16 * S, kSentinel), 8 * S * 8 * S);
  EXPECT_EQ(o.at(32 * S, 8 * S), paper1);
  float u = small_u(S);
  EXPECT_NEAR(o.ink(16 * S, 24 * S, 8 * S, 17 * S, paper1).first,
              left_ink('B', u, 16 * S + 0.5f * S), 1);
  EXPECT_NEAR(o.ink(32 * S, 40 * S, 8 * S, 17 * S, paper1).first,
              left_ink('C', u, 32 * S + 0.5f * S), 1);
}

TEST_F(ModernText, PrioritySpriteKeepsItsPixels) {
  constexpr int W = 32, H = 24, S = 3;
  place_small(8, 8, {letter('H')});
  // A high-priority sprite over the columns of the H's left stem, and a
  // low-priority one further right.
  for (int y = 8; y < 16; ++y) {
    for (int x = 9; x < 12; ++x) lines[y].spr_pixel[x] = 0x8F;
    lines[y].spr_pixel[14] = 0x0F;
  }
  Output o(W, H, S);
  draw(o, W, H);
  EXPECT_EQ(o.count(9 * S, 12 * S, 8 * S, 16 * S, kSentinel), 3 * S * 8 * S);
  EXPECT_EQ(o.count(14 * S, 15 * S, 8 * S, 16 * S, kSentinel), 0);
  EXPECT_EQ(o.count(8 * S, 9 * S, 8 * S, 16 * S, kSentinel), 0);
}

TEST_F(ModernText, NothingIsDrawnPastTheFrameRightEdge) {
  // Wide glyphs in the last cell of the frame, and a cell whose tile
  // starts three pixels before the edge; the output has no margin, so a
  // pixel past the edge would land at the start of the next row.
  constexpr int W = 64, H = 40, S = 2;
  place_tall(W - 8, 8, {tall_letter('W')});
  place_small(W - 3, 24, {letter('M')});
  Output o(W, H, S);
  draw(o, W, H);
  EXPECT_EQ(o.count(0, (W - 8) * S, 0, o.h, kSentinel), (W - 8) * S * o.h);
  EXPECT_TRUE(o.guard_intact());
  // The partly visible cell is papered up to the edge.
  EXPECT_EQ(o.count((W - 3) * S, W * S, 24 * S, 32 * S, kSentinel), 0);
}

TEST(ModernTextUpscale, EverySourcePixelBecomesABlock) {
  constexpr int W = 320, H = 224, S = 3, guard = 16;
  std::vector<u32> src(448 * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < 448; ++x) src[(size_t)y * 448 + x] = 0xFF000000u | (u32)(y << 12 | x);
  std::vector<u32> out((size_t)W * S * H * S + guard, kSentinel);
  hdtext_upscale(src.data(), 448, W, H, out.data(), W * S, S);
  int wrong = 0;
  for (int y = 0; y < H * S; ++y)
    for (int x = 0; x < W * S; ++x) wrong += out[(size_t)y * W * S + x] != src[(size_t)(y / S) * 448 + x / S];
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(std::all_of(out.end() - guard, out.end(), [](u32 p) { return p == kSentinel; }));

  std::vector<u32> untouched(64, kSentinel);
  hdtext_upscale(src.data(), 448, 4, 4, untouched.data(), 8, 0);
  hdtext_upscale(src.data(), 448, 0, 4, untouched.data(), 8, 2);
  hdtext_upscale(src.data(), 448, 4, 0, untouched.data(), 8, 2);
  EXPECT_EQ(std::count(untouched.begin(), untouched.end(), kSentinel), 64);
}

}  // namespace
