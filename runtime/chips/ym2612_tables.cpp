// The log-sine and exponent tables of the operator output path.
#include <cmath>
#include <numbers>

#include "runtime/chips/ym2612_internal.h"

namespace {

ym2612_tables make_tables() {
  ym2612_tables t{};
  // Quarter wave: -log2(sin) at the middle of each of 256 steps, 4.8 fixed
  // point. The other quarters mirror it; the second half-wave is negative.
  u16 quarter[256];
  for (int i = 0; i < 256; i++) {
    double s = std::sin((2 * i + 1) * std::numbers::pi / 1024.0);
    quarter[i] = (u16)std::lround(-std::log2(s) * 256.0);
  }
  for (int p = 0; p < 1024; p++) {
    int q = (p & 0x100) ? (~p & 0xFF) : (p & 0xFF);
    t.logsin[p] = (u16)(quarter[q] + ((p & 0x200) ? ym2612_exp_neg : 0));
  }
  // 2^-x: the fraction in the low 8 bits from a table of 2^f (with the
  // implicit leading one, 11 bits), shifted right by the integer part.
  u16 frac[256];
  for (int i = 0; i < 256; i++) frac[i] = (u16)std::lround((std::exp2(i / 256.0) - 1.0) * 1024.0);
  for (u32 a = 0; a < ym2612_exp_neg; a++) {
    u32 m = (u32)(frac[(a & 0xFF) ^ 0xFF] | 0x400) << 2;
    u32 sh = a >> 8;
    s16 v = (s16)(sh < 16 ? m >> sh : 0);
    t.exp14[a] = v;
    if (ym2612_exp_neg + a < ym2612_exp_size) t.exp14[ym2612_exp_neg + a] = (s16)-v;
  }
  return t;
}

}  // namespace

const ym2612_tables ym2612_tab = make_tables();

const u8 ym2612_lfo_divider[8] = {109, 78, 72, 68, 63, 45, 9, 6};
