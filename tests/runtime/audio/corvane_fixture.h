// What the synthesizer's tests share: the synthesizer brought back to its
// start state (no corvane.ini, no log, every channel heard), FM patches and
// notes written as register sequences, PSG bytes, and rendering.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "runtime/audio/corvane_internal.h"
#include "runtime/audio/snesbank.h"

namespace cvt {

// A clean synthesizer, switched on. corvane.ini counts as read (empty) and
// the log as off unless a test says otherwise.
inline void fresh(bool on = true) {
  snesbank_free();
  std::memset((void*)&cv, 0, sizeof cv);
  cv.channel_mask = 0xFFF;
  cv.mask_read = cv.ini_read = cv.log_read = true;
  corvane_reset();
  cv_bank_resolve();
  corvane_set_enabled(on);
}

struct op {
  u8 dtmul = 0x01, tl = 0x00, ar = 0x1F, d1r = 0x00, d2r = 0x00, slrr = 0x0F, ssg = 0x00;
};
struct patch {
  u8 fb_alg = 0x07;
  op ops[4];  // operators 1-4
};

constexpr int kSlot[4] = {0, 8, 4, 12};

inline void ym(int c, int reg, int value) { corvane_ym_write(c / 3, reg + c % 3, value); }

inline void write_patch(int c, const patch& p) {
  ym(c, 0xB0, p.fb_alg);
  for (int o = 0; o < 4; o++) {
    const op& x = p.ops[o];
    int s = kSlot[o];
    ym(c, 0x30 + s, x.dtmul);
    ym(c, 0x40 + s, x.tl);
    ym(c, 0x50 + s, x.ar);
    ym(c, 0x60 + s, x.d1r);
    ym(c, 0x70 + s, x.d2r);
    ym(c, 0x80 + s, x.slrr);
    ym(c, 0x90 + s, x.ssg);
  }
  ym(c, 0xB4, 0xC0);
}

// The F-number in `block` that sounds `hz` with a pitch-operator multiple.
inline int fnum_for(double hz, int block, double mul = 1.0) {
  return (int)std::lround(hz * 2097152.0 / (53267.0 * mul * (1 << block)));
}
inline void set_freq(int c, int fnum, int block) {
  ym(c, 0xA4, (block << 3) | (fnum >> 8));
  ym(c, 0xA0, fnum & 0xFF);
}
inline int key_code(int c) { return c < 3 ? c : c + 1; }
inline void key_on(int c) { corvane_ym_write(0, 0x28, 0xF0 | key_code(c)); }
inline void key_off(int c) { corvane_ym_write(0, 0x28, key_code(c)); }

// A patch, a frequency (in the lowest block whose F-number fits, unless
// given) and a key-on.
inline void note(int c, const patch& p, double hz, double mul = 1.0, int block = -1) {
  if (block < 0)
    for (block = 0; block < 7 && fnum_for(hz, block, mul) > 2047;) block++;
  write_patch(c, p);
  set_freq(c, fnum_for(hz, block, mul), block);
  key_on(c);
}

// PSG tone channel ch: its period and attenuation.
inline void psg_tone(int ch, int period, int atten) {
  corvane_psg_write(0x80 | ch << 5 | (period & 15));
  corvane_psg_write((period >> 4) & 0x3F);
  corvane_psg_write(0x90 | ch << 5 | (atten & 15));
}

inline float note_of(double hz) { return (float)(69.0 + 12.0 * std::log2(hz / 440.0)); }

// n samples; the left and right sides interleaved.
inline std::vector<float> render(int n) {
  std::vector<float> out((size_t)n * 2);
  for (int i = 0; i < n; i++) corvane_render(&out[2 * (size_t)i], &out[2 * (size_t)i + 1]);
  return out;
}

inline double rms(const std::vector<float>& v) {
  double s = 0.0;
  for (float x : v) s += (double)x * x;
  return v.empty() ? 0.0 : std::sqrt(s / (double)v.size());
}

}  // namespace cvt
