// The FM set-up the sound benchmarks play: one four-operator patch on all
// six channels, pitches spread over the octaves.
#pragma once

#include "runtime/core/types.h"

namespace bench {

// Writes the patch through reg(port, register, value). With lfo every
// operator takes amplitude modulation and every channel is sensitive to
// the LFO (AMS 1, FMS 2); switching the LFO itself on is the caller's.
template <typename Reg>
void fm_patch(Reg reg, bool lfo) {
  for (int ch = 0; ch < 6; ch++) {
    int port = ch / 3, c = ch % 3;
    for (int s = 0; s < 4; s++) {
      u8 off = (u8)(s * 4 + c);
      reg(port, 0x30 + off, (u8)(0x11 * (s + 1)));
      reg(port, 0x40 + off, (u8)(s == 3 ? 0 : 0x1C));
      reg(port, 0x50 + off, 0x1F);
      reg(port, 0x60 + off, (u8)(lfo ? 0x85 : 0x05));
      reg(port, 0x70 + off, 0x03);
      reg(port, 0x80 + off, 0x27);
    }
    reg(port, 0xB0 + c, (u8)(0x28 | (ch % 8)));
    reg(port, 0xB4 + c, (u8)(lfo ? 0xC0 | 0x12 : 0xC0));
    reg(port, 0xA4 + c, (u8)((2 + ch) << 3 | 3));
    reg(port, 0xA0 + c, (u8)(0x30 + 11 * ch));
  }
}

// Keys all four operators of every channel on or off.
template <typename Reg>
void fm_key_all(Reg reg, bool on) {
  for (int ch = 0; ch < 6; ch++) reg(0, 0x28, (u8)((on ? 0xF0 : 0) | (ch / 3 * 4 + ch % 3)));
}

}  // namespace bench
