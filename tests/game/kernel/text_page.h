// Reading the message text back: the 64 bytes a fixture glyph becomes in a
// text slot, and the page the text tiles in VRAM show. Scripts as bytes,
// and a fixture with the message window open for the printers that use it.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/vdp.h"
#include "tests/game/kernel/window_fixture.h"

namespace wf {

// The 64 bytes glyph g of the fixture's font becomes in its slot.
inline std::vector<u8> expanded(u32 g) {
  std::vector<u8> out;
  for (u32 r = 0; r < 16; r++) {
    u8 row = glyph_row(g, r);
    for (int b = 7; b >= 1; b -= 2) {
      u8 hi = (row >> b) & 1 ? 0xF : 0xE, lo = (row >> (b - 1)) & 1 ? 0xF : 0xE;
      out.push_back((u8)(hi << 4 | lo));
    }
  }
  return out;
}

inline std::vector<u8> bytes(const std::string& s) { return std::vector<u8>(s.begin(), s.end()); }
inline std::vector<u8> operator+(std::vector<u8> a, const std::vector<u8>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The page in the text tiles: two lines of 32, ' ' for a blank slot, the
// character of the glyph, '?' for anything else; trailing blanks dropped,
// '|' between the lines.
inline std::string text_page() {
  std::string out;
  for (u32 line = 0; line < 2; line++) {
    for (u32 col = 0; col < 32; col++) {
      const u8* slot = &vdp.vram[kTextTilesVram + 2048 * line + 64 * col];
      char ch = '?';
      if (std::all_of(slot, slot + 64, [](u8 b) { return b == 0xEE; })) ch = ' ';
      for (u32 g = 0x20; g < 0x80 && ch == '?'; g++)
        if (std::equal(slot, slot + 64, expanded(g).begin())) ch = (char)g;
      out += ch;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (line == 0) out += '|';
  }
  return out;
}

// The machine of the window fixture with the message window open over a
// patterned plane A.
class MessageWindow : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    fill_plane();
    open_at_once(1);  // the message window
    wr8(Window_DrawMode, 0);
  }

  // Runs printer `fn` on a script from RAM with D4 = mode; D3 and D4 come
  // back. Returns the frames.
  int print_text(m68k_func* fn, const std::vector<u8>& script, u16 mode,
                 std::function<u8(int)> pad = nullptr,
                 std::function<void(int)> at_frame = nullptr) {
    for (size_t i = 0; i < script.size(); i++) wr8(kScript + (u32)i, script[i]);
    m68k.A[0] = kScript;
    m68k.D[3] = 0x33333333;
    m68k.D[4] = 0x44440000u | mode;
    int frames = run(fn, pad, at_frame);
    EXPECT_EQ(m68k.D[3], 0x33333333u);
    EXPECT_EQ(m68k.D[4], 0x44440000u | mode);
    return frames;
  }
};

}  // namespace wf
