// The font engine: loading and refusal, UTF-8 decoding, advance and
// kerning, the glyph cache with its flush point, and glyph drawing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/ui/hdtext.h"
#include "runtime/ui/ui_text.h"
#include "tests/kit/temp_folder.h"
#include "tests/runtime/ui/test_canvas.h"
#include "tests/runtime/ui/test_font.h"

namespace {

std::vector<std::string> log_lines;
void capture_log(const char* line) { log_lines.push_back(line); }

u8* copy_bytes(const void* src, size_t n) {
  u8* p = (u8*)std::malloc(n);
  std::memcpy(p, src, n);
  return p;
}

// Writes the bytes to a file of that name in the folder; returns its path.
std::string put_file(const temp_folder& dir, const char* name, const void* bytes, size_t n) {
  std::string at = dir.file(name);
  FILE* f = std::fopen(at.c_str(), "wb");
  std::fwrite(bytes, 1, n, f);
  std::fclose(f);
  return at;
}

// Data the font library refuses: no known tag at the start.
const char not_a_font[64] = "# op\ta\tb\tnot a font at all, just text";

// Puts the engine in its state before any font was loaded, whatever earlier
// tests loaded, and gives the font back afterwards.
class HdtextNoFont : public ::testing::Test {
 protected:
  std::unique_ptr<hdtext_font> kept = std::make_unique<hdtext_font>();
  void SetUp() override {
    hdtext_cache_flush();  // the kept copy must not share glyph bitmaps
    *kept = hdtext;
    hdtext = hdtext_font{};
  }
  void TearDown() override {
    hdtext_cache_flush();
    std::free(hdtext.font_data);
    hdtext = *kept;
  }
};

// Without a font, text measures 0 and draws nothing, and refused loads leave
// it that way.
TEST_F(HdtextNoFont, MeasuresZeroDrawsNothing) {
  ASSERT_EQ(hdtext_font_ready(), 0);
  EXPECT_EQ(hdtext_init_mem(nullptr, 1000), 0);
  u8* small = copy_bytes("\0\1\0\0abcdefg", 11);
  EXPECT_EQ(hdtext_init_mem(small, 11), 0);
  std::free(small);
  u8* junk = copy_bytes(not_a_font, sizeof not_a_font);
  EXPECT_EQ(hdtext_init_mem(junk, sizeof not_a_font), 0);
  std::free(junk);
  EXPECT_EQ(try_font("/nonexistent/font.ttf"), 0);
  temp_folder dir;
  EXPECT_EQ(try_font(put_file(dir, "not_a_font.ttf", not_a_font, sizeof not_a_font).c_str()), 0);
  EXPECT_EQ(hdtext_font_ready(), 0);
  EXPECT_EQ(ui_ready(), 0);

  test_canvas t(40, 20);
  EXPECT_EQ(hdtext_string_width("Hello", 12), 0.0f);
  EXPECT_EQ(hdtext_string(t.px.data(), t.w, 0, 0, t.w, t.h, "Hello", 0xFFFFFFFF, 2, 15, 12), 0.0f);
  EXPECT_EQ(ui_text(t.view(), "Hello", 0xFFFFFF, 255, 2, 15, 12), 0.0f);
  for (u32 p : t.px) ASSERT_EQ(p, 0xFF000000u);
}

TEST(HdtextLoad, TakesFontLogsAndKeepsItOnRefusal) {
  log_lines.clear();
  orbt_set_log_sink(capture_log);
  int ok = try_font(dejavu_sans);
  orbt_set_log_sink(nullptr);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(hdtext_font_ready(), 1);
  ASSERT_EQ(log_lines.size(), 1u);
  EXPECT_EQ(log_lines[0], std::string("modern text: ") + dejavu_sans);
  // DejaVu Sans's H spans font units 0 to 1493.
  EXPECT_EQ(hdtext.cap_height, 1493.0f);
  // At size 1493 the scale is 1: widths are in font units.
  EXPECT_EQ(hdtext_string_width("H", 1493), (float)font_advance('H'));

  // Refusals keep the loaded font and its bytes.
  u8* kept = hdtext.font_data;
  float w = hdtext_string_width("Hello", 20);
  u8* junk = copy_bytes(not_a_font, sizeof not_a_font);
  EXPECT_EQ(hdtext_init_mem(junk, sizeof not_a_font), 0);
  std::free(junk);
  temp_folder dir;
  EXPECT_EQ(try_font(put_file(dir, "not_a_font.ttf", not_a_font, sizeof not_a_font).c_str()), 0);
  EXPECT_EQ(hdtext.font_data, kept);
  EXPECT_EQ(hdtext_string_width("Hello", 20), w);

  // A second font replaces the first and empties the glyph cache, whose
  // glyphs belong to the old font.
  ASSERT_NE(glyph('W', 0.01f), nullptr);
  ASSERT_EQ(try_font(dejavu_sans_bold), 1);
  EXPECT_EQ(hdtext.nglyphs, 0);
  EXPECT_GT(hdtext_string_width("Hello", 20), w);
  load_test_font();
  EXPECT_EQ(hdtext_string_width("Hello", 20), w);
}

// A FIFO (which a plain open would wait on) or a folder named as the font
// is no font, at once: the loaded font stays and nothing is logged, so
// that start-up goes on to the next candidate.
TEST(HdtextLoad, WhatIsNoFileIsNoFontAndNotWaitedOn) {
  temp_folder dir;
  std::string fifo = dir.file("fifo.ttf"), folder = dir.file("folder.ttf");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  load_test_font();
  u8* kept = hdtext.font_data;
  for (const std::string& path : {fifo, folder}) {
    log_lines.clear();
    orbt_set_log_sink(capture_log);
    int ok = try_font(path.c_str());
    orbt_set_log_sink(nullptr);
    EXPECT_EQ(ok, 0) << path;
    EXPECT_TRUE(log_lines.empty()) << path;
    EXPECT_EQ(hdtext.font_data, kept) << path;
  }
}

std::vector<s32> decode(const char* s) {
  std::vector<s32> out;
  while (*s) out.push_back(hdtext_utf8_next(&s));
  return out;
}

TEST(HdtextUtf8, DecodesValidAndMalformed) {
  struct row {
    const char* bytes;
    std::vector<s32> want;
  };
  const row rows[] = {
      {"Az", {0x41, 0x7A}},
      {"\xC3\xA9", {0xE9}},
      {"\xE2\x80\xA6", {0x2026}},
      {"\xDF\xBF", {0x7FF}},
      {"\xEF\xBF\xBD", {0xFFFD}},
      // A lead byte whose next byte does not continue stands for itself.
      {"\xE2\x61", {0xE2, 0x61}},
      {"\xC3", {0xC3}},
      {"\xC3 x", {0xC3, 0x20, 0x78}},
      // A three-byte lead with only one continuation: lead, then the
      // continuation byte on its own.
      {"\xE2\x80\x41", {0xE2, 0x80, 0x41}},
      {"\xE2\x80", {0xE2, 0x80}},
      // Lone continuation bytes are code points of their own value.
      {"\x80\xBF", {0x80, 0xBF}},
      // Overlong forms are not rejected.
      {"\xC0\xAF", {0x2F}},
      // Four-byte forms are not supported: read as a three-byte form,
      // then the leftover continuation byte.
      {"\xF0\x9F\x98\x80", {0x7D8, 0x80}},
  };
  for (const row& r : rows) EXPECT_EQ(decode(r.bytes), r.want) << r.bytes;
}

// Decoding as seen through measuring: a stray E2 measures as U+00E2.
TEST(HdtextUtf8, MalformedTextMeasuresAsItsBytes) {
  load_test_font();
  EXPECT_EQ(hdtext_string_width("\xE2" "a", 16), hdtext_string_width("\xC3\xA2" "a", 16));
  EXPECT_EQ(hdtext_string_width("\x80", 16), hdtext_string_width("\xC2\x80", 16));
}

// Expected width of a string of code points: advances and pairwise kerning,
// all times size / cap height, accumulated as fused multiply-adds.
float expected_width(const std::vector<int>& cps, float size) {
  float scale = size / hdtext.cap_height;
  float pen = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (i > 0) pen = std::fma((float)font_kern(cps[i - 1], cps[i]), scale, pen);
    pen = std::fma((float)font_advance(cps[i]), scale, pen);
  }
  return pen;
}

TEST(HdtextMetrics, AdvanceAndKerning) {
  load_test_font();
  // The pairs kern in DejaVu Sans, so the test sees whether kerning applies.
  EXPECT_LT(font_kern('A', 'V'), 0);
  EXPECT_LT(font_kern('T', 'o'), 0);
  struct row {
    const char* text;
    std::vector<int> cps;
    float size;
  };
  const row rows[] = {
      {"AV", {'A', 'V'}, 20},
      {"To", {'T', 'o'}, 13.5f},
      {"A B", {'A', ' ', 'B'}, 20},
      {"LTAVATo", {'L', 'T', 'A', 'V', 'A', 'T', 'o'}, 31},
      {"caf\xC3\xA9", {'c', 'a', 'f', 0xE9}, 11},
  };
  for (const row& r : rows) {
    EXPECT_EQ(hdtext_string_width(r.text, r.size), expected_width(r.cps, r.size)) << r.text;
    test_canvas t(300, 60);
    EXPECT_EQ(hdtext_string(t.px.data(), t.w, 0, 0, t.w, t.h, r.text, 0xFFFFFFFF, 3.25f, 40, r.size),
              expected_width(r.cps, r.size))
        << r.text;
  }
  EXPECT_LT(hdtext_string_width("AV", 20), hdtext_string_width("A", 20) + hdtext_string_width("V", 20));
  EXPECT_EQ(hdtext_string_width("", 20), 0.0f);
}

int cached_glyphs_of(s32 c) {
  int n = 0;
  for (const glyph_slot& s : hdtext.glyphs) n += s.bitmap && s.code_point == c;
  return n;
}

TEST(HdtextCache, SlotsByCodePointAndRoundedScale) {
  load_test_font();
  float s = 14.0f / hdtext.cap_height;
  glyph_slot* a = glyph('Q', s);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->code_point, 'Q');
  EXPECT_EQ(a->scale_key, (s32)std::lrint(s * 1000000.0f));
  int n = hdtext.nglyphs;
  // A scale one float step away rounds to the same key: the same slot.
  EXPECT_EQ(glyph('Q', std::nextafter(s, 1.0f)), a);
  EXPECT_EQ(hdtext.nglyphs, n);
  // A different key is a new glyph.
  glyph_slot* b = glyph('Q', 15.0f / hdtext.cap_height);
  EXPECT_NE(b, a);
  EXPECT_EQ(hdtext.nglyphs, n + 1);
  EXPECT_GT(b->height, a->height);

  // The blank is never rasterised when drawing.
  test_canvas t(100, 30);
  hdtext_string(t.px.data(), t.w, 0, 0, t.w, t.h, "A B  C", 0xFFFFFFFF, 2, 20, 14);
  EXPECT_EQ(cached_glyphs_of(' '), 0);
  EXPECT_GE(cached_glyphs_of('A'), 1);

  // A code point the font lacks gets the font's glyph 0.
  glyph_slot* missing1 = glyph(0x4E00, s);
  glyph_slot* missing2 = glyph(0x4E01, s);
  ASSERT_GT(missing1->width * missing1->height, 0);
  ASSERT_EQ(missing1->width, missing2->width);
  ASSERT_EQ(missing1->height, missing2->height);
  EXPECT_EQ(std::memcmp(missing1->bitmap, missing2->bitmap, (size_t)missing1->width * missing1->height), 0);
}

TEST(HdtextCache, FlushesOnMissPast1536) {
  load_test_font();
  // Distinct tiny scales of one letter are distinct cheap glyphs.
  int next_key = 1000;
  auto miss = [&] { return glyph('l', (float)next_key++ / 1000000.0f); };
  glyph_slot* first = miss();
  ASSERT_NE(first, nullptr);
  while (hdtext.nglyphs < hdtext_cache_flush_at) {
    int before = hdtext.nglyphs;
    ASSERT_NE(miss(), nullptr);
    ASSERT_EQ(hdtext.nglyphs, before + 1) << "flushed early";
  }
  // At 1,536 the next miss still just adds.
  ASSERT_NE(miss(), nullptr);
  ASSERT_EQ(hdtext.nglyphs, 1537);
  int occupied = 0;
  for (const glyph_slot& s : hdtext.glyphs) occupied += s.bitmap != nullptr;
  EXPECT_EQ(occupied, 1537);
  // A hit does not flush.
  float first_scale = (float)first->scale_key / 1000000.0f;
  EXPECT_EQ(glyph('l', first_scale), first);
  EXPECT_EQ(hdtext.nglyphs, 1537);

  // The next miss flushes first: the new glyph is the only one cached.
  glyph_slot* fresh = glyph('M', 0.02f);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(hdtext.nglyphs, 1);
  occupied = 0;
  for (const glyph_slot& s : hdtext.glyphs) occupied += s.bitmap != nullptr;
  EXPECT_EQ(occupied, 1);
  EXPECT_EQ(fresh->code_point, 'M');
  // What was cached before is a miss again.
  glyph('l', first_scale);
  EXPECT_EQ(hdtext.nglyphs, 2);
}

// A no-break space has no outline: cached as an empty glyph, drawn as
// nothing, still advancing the pen.
TEST(HdtextCache, EmptyGlyphAdvances) {
  load_test_font();
  float s = 20.0f / hdtext.cap_height;
  glyph_slot* g = glyph(0xA0, s);
  ASSERT_NE(g, nullptr);
  EXPECT_NE(g->bitmap, nullptr);
  EXPECT_EQ(g->width, 0);
  EXPECT_EQ(g->height, 0);
  int n = hdtext.nglyphs;
  EXPECT_EQ(glyph(0xA0, s), g);
  EXPECT_EQ(hdtext.nglyphs, n);

  test_canvas t(60, 30);
  float w = hdtext_string(t.px.data(), t.w, 0, 0, t.w, t.h, "\xC2\xA0", 0xFFFFFFFF, 5, 20, 20);
  EXPECT_EQ(w, expected_width({0xA0}, 20));
  EXPECT_GT(w, 0.0f);
  for (u32 p : t.px) ASSERT_EQ(p, 0xFF000000u);
}

// Draws one glyph of 'H' with blit and returns the canvas.
test_canvas draw_h(float x, float y, u32 colour, u32 fill = 0xFF000000) {
  test_canvas t(40, 40, fill);
  hdtext_string(t.px.data(), t.w, 0, 0, t.w, t.h, "H", colour, x, y, 20);
  return t;
}

TEST(HdtextBlit, PositionRoundsHalfToEven) {
  load_test_font();
  struct row {
    float x, y;
    float same_x, same_y;
  };
  const row rows[] = {
      {10.5f, 30.0f, 10.0f, 30.0f}, {11.5f, 30.0f, 12.0f, 30.0f}, {10.7f, 30.0f, 11.0f, 30.0f},
      {10.0f, 29.5f, 10.0f, 30.0f}, {10.0f, 30.5f, 10.0f, 30.0f}, {10.0f, 30.49f, 10.0f, 30.0f},
  };
  for (const row& r : rows) EXPECT_EQ(draw_h(r.x, r.y, 0xFFFFFFFF).px, draw_h(r.same_x, r.same_y, 0xFFFFFFFF).px) << r.x << ", " << r.y;
  EXPECT_NE(draw_h(10, 30, 0xFFFFFFFF).px, draw_h(11, 30, 0xFFFFFFFF).px);
}

TEST(HdtextBlit, CoverageTimesAlphaThreshold) {
  load_test_font();
  const glyph_slot* g = glyph('H', 20.0f / hdtext.cap_height);
  ASSERT_NE(g, nullptr);
  ASSERT_GT(g->width * g->height, 0);
  int left = g->x_offset + 10, top = g->y_offset + 30;
  // A colour alpha byte of 0 draws as opaque.
  EXPECT_EQ(draw_h(10, 30, 0x00FFFFFF).px, draw_h(10, 30, 0xFFFFFFFF).px);
  for (int m : {255, 128, 1}) {
    test_canvas t = draw_h(10, 30, (u32)m << 24 | 0xFFFFFF);
    int drawn = 0;
    for (int i = 0; i < g->height; ++i)
      for (int j = 0; j < g->width; ++j) {
        int b = g->bitmap[i * g->width + j];
        // Drawn only when alpha x coverage exceeds 254, at (m x b) / 255.
        int want = m * b > 254 ? m * b / 255 : 0;
        drawn += want > 0;
        ASSERT_EQ(t.red(left + j, top + i), want) << "alpha " << m << " at " << j << ", " << i;
      }
    EXPECT_GT(drawn, 0) << m;
  }
}

// Straight alpha onto a transparent target leaves the colour with the
// pixel's alpha; pixels where alpha x coverage stays at 254 or below are not
// touched at all (blending them at alpha 0 would still change them).
TEST(HdtextBlit, StraightAlphaOntoTransparent) {
  load_test_font();
  // '@' at this size has pixels of coverage 1 and 2.
  const glyph_slot* g = glyph('@', 33.0f / hdtext.cap_height);
  int ones = 0, twos = 0;
  for (int i = 0; i < g->width * g->height; ++i) ones += g->bitmap[i] == 1, twos += g->bitmap[i] == 2;
  ASSERT_GT(ones, 0);
  ASSERT_GT(twos, 0);
  int left = g->x_offset + 10, top = g->y_offset + 40;
  for (u32 m : {255u, 254u, 127u}) {
    test_canvas t(60, 60, 0x00000000);
    ui_set_straight_alpha(1);
    hdtext_string(t.px.data(), t.w, 0, 0, t.w, t.h, "@", m << 24 | 0x336699, 10, 40, 33);
    ui_set_straight_alpha(0);
    for (int i = 0; i < g->height; ++i)
      for (int j = 0; j < g->width; ++j) {
        u32 p = m * g->bitmap[i * g->width + j];
        ASSERT_EQ(t.at(left + j, top + i), p > 254 ? (p / 255) << 24 | 0x336699 : 0u)
            << "alpha " << m << " at " << j << ", " << i;
      }
  }
}

TEST(HdtextBlit, ClipRectangle) {
  load_test_font();
  test_canvas whole = draw_h(10, 30, 0xFFFFFFFF);
  test_canvas cut(40, 40);
  hdtext_string(cut.px.data(), cut.w, 14, 20, 19, 26, "H", 0xFFFFFFFF, 10, 30, 20);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      bool in = x >= 14 && x < 19 && y >= 20 && y < 26;
      ASSERT_EQ(cut.at(x, y), in ? whole.at(x, y) : 0xFF000000u) << x << ", " << y;
    }
}

// Over the game's frame scaled S times, a sprite pixel with priority covers
// the text, and rows past the last frame line are not drawn.
TEST(HdtextBlit, FrameLinesMaskPrioritySprites) {
  load_test_font();
  const glyph_slot* g = glyph('H', 20.0f / hdtext.cap_height);
  const int S = 2;
  std::vector<frame_line> lines(14);
  std::memset(lines.data(), 0, lines.size() * sizeof(frame_line));
  for (frame_line& l : lines) {
    l.spr_pixel[7] = 0x85;  // priority sprite pixel: target columns 14 and 15
    l.spr_pixel[8] = 0x05;  // sprite pixel without priority: no effect
  }
  test_canvas plain = draw_h(10, 30, 0xFFFFFFFF);
  test_canvas t(40, 40);
  blit(lines.data(), (int)lines.size(), t.px.data(), t.w, S, g, 0xFFFFFFFF, 0, 10, 30, 0, t.w, t.h);
  int masked = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      bool hidden = x / S == 7 || y / S >= 14;
      masked += hidden && plain.at(x, y) != 0xFF000000u;
      ASSERT_EQ(t.at(x, y), hidden ? 0xFF000000u : plain.at(x, y)) << x << ", " << y;
    }
  EXPECT_GT(masked, 0);
}

} // namespace
