// A YM2612 with its timer hand-off recorded, register helpers and a
// single-channel tone set-up for the chip's tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "runtime/chips/ym2612.h"

struct ChipFixture : ym2612_interface {
  ym2612 chip{};
  s32 timer[2] = {-1, -1};
  int timer_calls = 0;

  ChipFixture() {
    chip.intf = this;
    ym2612_reset(chip);
  }

  void set_timer(int index, s32 clocks) override {
    timer[index] = clocks;
    timer_calls++;
  }

  void reg(int port, u8 r, u8 v) {
    ym2612_write(chip, (u32)port * 2, r);
    ym2612_write(chip, (u32)port * 2 + 1, v);
  }

  // Operator register base (0x30..0x90) of operator opn (1-4) of channel
  // ch (0-5). The register slots run OP1, OP3, OP2, OP4.
  void op_reg(int ch, int opn, u8 base, u8 v) {
    static const int slot[5] = {0, 0, 2, 1, 3};
    reg(ch / 3, (u8)(base + slot[opn] * 4 + ch % 3), v);
  }
  void ch_reg(int ch, u8 base, u8 v) { reg(ch / 3, (u8)(base + ch % 3), v); }

  void freq(int ch, u16 fnum, u8 block) {
    ch_reg(ch, 0xA4, (u8)((block << 3) | (fnum >> 8)));
    ch_reg(ch, 0xA0, (u8)fnum);
  }

  // Keys operators of channel ch by the mask bit 0 = OP1 .. bit 3 = OP4.
  void key(int ch, u8 ops) { reg(0, 0x28, (u8)((ops << 4) | (ch < 3 ? ch : ch + 1))); }

  // Every operator of ch: full level, instant attack, no decay, fast
  // release, multiple 1; algorithm alg without feedback; both sides.
  void plain_patch(int ch, u8 alg) {
    for (int n = 1; n <= 4; n++) {
      op_reg(ch, n, 0x30, 0x01);
      op_reg(ch, n, 0x40, 0x00);
      op_reg(ch, n, 0x50, 0x1F);
      op_reg(ch, n, 0x60, 0x00);
      op_reg(ch, n, 0x70, 0x00);
      op_reg(ch, n, 0x80, 0x0F);
      op_reg(ch, n, 0x90, 0x00);
    }
    ch_reg(ch, 0xB0, alg);
    ch_reg(ch, 0xB4, 0xC0);
  }

  // Clocks the engine and returns channel ch's output (9 bits).
  s32 step(int ch) {
    ym2612_clock(chip);
    s32 l, r;
    ym2612_channel_output(chip, ch, &l, &r);
    return l;
  }

  std::vector<s32> run(int ch, int samples) {
    std::vector<s32> v(samples);
    for (int i = 0; i < samples; i++) v[i] = step(ch);
    return v;
  }
};

// Frequency of a signal from its rising zero crossings: whole cycles
// between the first and the last, over the samples between them.
inline double measured_hz(const std::vector<s32>& v) {
  int first = -1, last = -1, cycles = -1;
  for (size_t i = 1; i < v.size(); i++) {
    if (v[i - 1] < 0 && v[i] >= 0) {
      if (first < 0) first = (int)i;
      last = (int)i;
      cycles++;
    }
  }
  if (cycles < 1) return 0;
  return cycles * 53267.0 / (last - first);
}
