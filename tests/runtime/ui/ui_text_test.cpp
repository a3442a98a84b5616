// Text on a canvas: plain, right-aligned and centred text, and greedy word
// wrap with the ellipsis, checked against DejaVu Sans at size 16.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ui/hdtext.h"
#include "runtime/ui/ui_text.h"
#include "tests/runtime/ui/test_canvas.h"
#include "tests/runtime/ui/test_font.h"

namespace {

constexpr float size = 16;

float W(const char* s) { return ui_text_width(s, size); }

// The canvas that drawing the given lines directly would give.
test_canvas drawn_lines(const std::vector<std::pair<std::string, float>>& lines, float x, u32 colour) {
  test_canvas t(220, 80);
  for (const auto& [text, y] : lines)
    hdtext_string(t.px.data(), t.w, 0, 0, t.w, t.h, text.c_str(), colour, x, y, size);
  return t;
}

TEST(UiText, AlphaAndAlignment) {
  load_test_font();
  const char* s = "Menu AV";
  float w = W(s);
  ASSERT_GT(w, 0.0f);
  ASSERT_EQ(ui_ready(), 1);

  test_canvas plain(220, 80);
  EXPECT_EQ(ui_text(plain.view(), s, 0xFFEEDD, 128, 20, 30, size), w);
  EXPECT_EQ(plain.px, drawn_lines({{s, 30}}, 20, 0x80FFEEDD).px);

  // Above 255 draws as 255; bits above 23 of rgb are ignored.
  test_canvas over(220, 80);
  ui_text(over.view(), s, 0x12FFEEDD, 300, 20, 30, size);
  EXPECT_EQ(over.px, drawn_lines({{s, 30}}, 20, 0xFFFFEEDD).px);

  test_canvas right(220, 80), centre(220, 80);
  EXPECT_EQ(ui_text_right(right.view(), s, 0xFFFFFF, 255, 150, 30, size), w);
  EXPECT_EQ(right.px, drawn_lines({{s, 30}}, 150 - w, 0xFFFFFFFF).px);
  EXPECT_EQ(ui_text_center(centre.view(), s, 0xFFFFFF, 255, 100, 30, size), w);
  EXPECT_EQ(centre.px, drawn_lines({{s, 30}}, 100 - w * 0.5f, 0xFFFFFFFF).px);

  // 0 or less only measures.
  for (int alpha : {0, -1}) {
    test_canvas t(220, 80);
    EXPECT_EQ(ui_text(t.view(), s, 0xFFFFFF, alpha, 20, 30, size), w);
    EXPECT_EQ(ui_text_right(t.view(), s, 0xFFFFFF, alpha, 150, 30, size), w);
    EXPECT_EQ(ui_text_center(t.view(), s, 0xFFFFFF, alpha, 100, 30, size), w);
    for (u32 p : t.px) ASSERT_EQ(p, 0xFF000000u) << alpha;
  }
}

TEST(UiText, LineCounts) {
  load_test_font();
  const std::string long_word(300, 'x');
  const std::string short_then_long = "ab " + long_word;
  struct row {
    std::string text;
    float max_width;
    int lines;
  };
  const row rows[] = {
      {"one two three", W("one two"), 2},
      {"one two three", W("one two three"), 1},
      {"one two three", 1, 3},
      {"", 100, 0},
      {"   ", 100, 0},
      {"  one", W("one"), 1},
      // Trailing blanks never make a line of their own.
      {"one two   ", 1000, 1},
      {"one two ", W("one two") + 1, 1},
      // A first word wider than the width still gets its line.
      {"extraordinary word", 10, 2},
      // Blanks in a row are measured one by one.
      {"a  b", 1000, 1},
      {"a  b", 1, 2},
      // A word over 255 bytes cannot be taken, which ends the text.
      {long_word, 1000, 0},
      {short_then_long, 1000, 1},
  };
  for (const row& r : rows) {
    EXPECT_EQ(ui_text_lines(r.text.c_str(), r.max_width, size), r.lines) << r.text << " / " << r.max_width;
    test_canvas t(220, 80);
    EXPECT_EQ(ui_text_wrap(t.view(), 50, r.text.c_str(), 0xFFFFFF, 0, 0, 20, r.max_width, 20, size), r.lines)
        << r.text << " / " << r.max_width;
    for (u32 p : t.px) ASSERT_EQ(p, 0xFF000000u) << "alpha 0 drew: " << r.text;
  }
}

TEST(UiText, WrapDrawsLinesAndEllipsis) {
  load_test_font();
  // "one t…" is the longest cut of "one two…" within the width of "one two".
  ASSERT_GT(W("one tw\xE2\x80\xA6"), W("one two"));
  ASSERT_LE(W("one t\xE2\x80\xA6"), W("one two"));
  struct row {
    const char* name;
    const char* text;
    int max_lines;
    float max_width;
    int want_lines;
    std::vector<std::pair<std::string, float>> want; // lines and baselines
  };
  const row rows[] = {
      {"two lines", "one two three", 3, W("one two"), 2, {{"one two", 20}, {"three", 42}}},
      // Only the first two words fit: ellipsis, cut byte by byte.
      {"one line, cut", "one two three", 1, W("one two"), 1, {{"one t\xE2\x80\xA6", 20}}},
      // The last allowed line's ellipsis fits without cutting.
      {"second line, ellipsis", "one two three four", 2, W("one two"), 2,
       {{"one two", 20}, {"three\xE2\x80\xA6", 42}}},
      {"down to the ellipsis", "one two three", 1, 1, 1, {{"\xE2\x80\xA6", 20}}},
      {"long first word, room", "extraordinary word", 2, 10, 2, {{"extraordinary", 20}, {"word", 42}}},
      {"long first word, last line", "extraordinary word", 1, 10, 1, {{"\xE2\x80\xA6", 20}}},
      {"long first word alone", "extraordinary", 1, 10, 1, {{"extraordinary", 20}}},
      // A blank after the last allowed line counts as following text.
      {"trailing blank, room", "one two ", 2, W("one two") + 1, 1, {{"one two", 20}}},
      {"trailing blank, last line", "one two ", 1, W("one two") + 1, 1, {{"one t\xE2\x80\xA6", 20}}},
      {"all fits", "one two", 1, W("one two"), 1, {{"one two", 20}}},
  };
  for (const row& r : rows) {
    test_canvas t(220, 80);
    EXPECT_EQ(ui_text_wrap(t.view(), r.max_lines, r.text, 0xFFFFFF, 255, 4, 20, r.max_width, 22, size),
              r.want_lines)
        << r.name;
    EXPECT_EQ(t.px, drawn_lines(r.want, 4, 0xFFFFFFFF).px) << r.name;
  }
}

TEST(UiText, WrapWithoutLinesOrText) {
  load_test_font();
  test_canvas t(220, 80);
  EXPECT_EQ(ui_text_wrap(t.view(), 0, "one two", 0xFFFFFF, 255, 4, 20, 100, 22, size), 0);
  EXPECT_EQ(ui_text_wrap(t.view(), -1, "one two", 0xFFFFFF, 255, 4, 20, 100, 22, size), 0);
  EXPECT_EQ(ui_text_wrap(t.view(), 3, "", 0xFFFFFF, 255, 4, 20, 100, 22, size), 0);
  EXPECT_EQ(ui_text_wrap(t.view(), 3, "    ", 0xFFFFFF, 255, 4, 20, 100, 22, size), 0);
  for (u32 p : t.px) ASSERT_EQ(p, 0xFF000000u);
}

} // namespace
