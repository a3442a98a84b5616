// The font the text tests use: DejaVu Sans from fonts-dejavu-core.
#pragma once

#include <gtest/gtest.h>

#include "runtime/ui/hdtext.h"

inline const char* const dejavu_sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* const dejavu_sans_bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Loads DejaVu Sans, whatever an earlier test left loaded. (A kept pointer
// cannot tell: a later font's bytes may be allocated at the same address.)
inline void load_test_font() { ASSERT_EQ(try_font(dejavu_sans), 1) << dejavu_sans; }

// Advance and kerning in font units, straight from the font library.
inline int font_advance(int c) {
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&hdtext.info, c, &adv, &lsb);
  return adv;
}
inline int font_kern(int a, int b) { return stbtt_GetCodepointKernAdvance(&hdtext.info, a, b); }
