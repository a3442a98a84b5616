// The font the text tests use: DejaVu Sans from fonts-dejavu-core.
#pragma once

#include <gtest/gtest.h>

#include "runtime/ui/hdtext.h"

inline const char* const dejavu_sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* const dejavu_sans_bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Loads DejaVu Sans unless it is already the loaded font.
inline void load_test_font() {
  static u8* loaded_data = nullptr;
  if (hdtext_font_ready() && hdtext.font_data == loaded_data) return;
  ASSERT_EQ(try_font(dejavu_sans), 1) << dejavu_sans;
  loaded_data = hdtext.font_data;
}

// Advance and kerning in font units, straight from the font library.
inline int font_advance(int c) {
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&hdtext.info, c, &adv, &lsb);
  return adv;
}
inline int font_kern(int a, int b) { return stbtt_GetCodepointKernAdvance(&hdtext.info, a, b); }
