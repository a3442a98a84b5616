// Phase generator: frequency number and block, detune, multiple, and the
// LFO's phase modulation.
#include "runtime/chips/ym2612_internal.h"

namespace {

// Detune in steps of the 17-bit phase step, by key code and detune 0-3
// (detune 4-7 subtract the same amounts).
const u8 detune_table[32][4] = {
    {0, 0, 1, 2},  {0, 0, 1, 2},  {0, 0, 1, 2},  {0, 0, 1, 2},  {0, 1, 2, 2},  {0, 1, 2, 3},
    {0, 1, 2, 3},  {0, 1, 2, 3},  {0, 1, 2, 4},  {0, 1, 3, 4},  {0, 1, 3, 4},  {0, 1, 3, 5},
    {0, 2, 4, 5},  {0, 2, 4, 6},  {0, 2, 4, 6},  {0, 2, 5, 7},  {0, 2, 5, 8},  {0, 3, 6, 8},
    {0, 3, 6, 9},  {0, 3, 7, 10}, {0, 4, 8, 11}, {0, 4, 8, 12}, {0, 4, 9, 13}, {0, 5, 10, 14},
    {0, 5, 11, 16}, {0, 6, 12, 17}, {0, 6, 13, 19}, {0, 7, 14, 20}, {0, 8, 16, 22}, {0, 8, 16, 22},
    {0, 8, 16, 22}, {0, 8, 16, 22},
};

// Phase modulation: up to two right-shifted copies of the top seven bits
// of the frequency number, chosen by the sensitivity and the step within
// the LFO's quarter wave. The copies are taken at four times their final
// scale and added before the sum drops its two extra bits, so the rounding
// is that of the sum; 7 shifts a copy away entirely. Sensitivities 6 and 7
// double and quadruple sensitivity 5's sum before that last shift.
const u8 pm_shifts[6][8][2] = {
    {{7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}, {7, 7}},
    {{7, 7}, {7, 7}, {7, 7}, {7, 7}, {2, 7}, {2, 7}, {2, 7}, {2, 7}},
    {{7, 7}, {7, 7}, {7, 7}, {2, 7}, {2, 7}, {2, 7}, {1, 7}, {1, 7}},
    {{7, 7}, {7, 7}, {2, 7}, {2, 7}, {1, 7}, {1, 7}, {1, 2}, {1, 2}},
    {{7, 7}, {7, 7}, {2, 7}, {1, 7}, {1, 7}, {1, 7}, {1, 2}, {0, 7}},
    {{7, 7}, {7, 7}, {1, 7}, {1, 2}, {0, 7}, {0, 7}, {0, 2}, {0, 1}},
};

// Offset to the frequency number in half steps for LFO step 0-31.
s32 pm_offset(u16 fnum, u8 fms, u8 step) {
  u32 q = step & 7;
  if (step & 8) q ^= 7;  // second and fourth quarters run backwards
  u32 top = fnum >> 4;
  const u8* sh = pm_shifts[fms > 5 ? 5 : fms][q];
  s32 off = (s32)((top >> sh[0]) + (top >> sh[1]));
  if (fms > 5) off <<= fms - 5;
  off >>= 2;
  return (step & 16) ? -off : off;
}

}  // namespace

// Key code: block in bits 4-2, then fnum bit 10 and a rounding bit from
// fnum bits 9-7.
u8 ym2612_keycode(u16 fnum, u8 block) {
  u32 f11 = (fnum >> 10) & 1, f10 = (fnum >> 9) & 1, f9 = (fnum >> 8) & 1, f8 = (fnum >> 7) & 1;
  u32 n3 = (f11 & (f10 | f9 | f8)) | ((f11 ^ 1) & f10 & f9 & f8);
  return (u8)((block << 2) | (f11 << 1) | n3);
}

u32 ym2612_phase_step(const ym2612_operator& op, u8 fms, u8 pm_step) {
  // The frequency number gains a fraction bit for the modulation, then the
  // block shifts it to a 17-bit step.
  u32 f = (u32)op.fnum << 1;
  if (fms) f = (u32)((s32)f + pm_offset(op.fnum, fms, pm_step)) & 0xFFF;
  u32 step = (f << op.block) >> 2;
  s32 d = detune_table[op.kc][op.dt & 3];
  if (op.dt & 4) d = -d;
  // A negative detune below the smallest step wraps around within 17 bits,
  // as on the chip.
  step = (u32)((s32)step + d) & 0x1FFFF;
  step = op.mul ? step * op.mul : step >> 1;
  return (step & 0xFFFFF) << 12;
}

void ym2612_channel_refresh(ym2612_state& st, int ch) {
  ym2612_channel& c = st.ch[ch];
  // Channel 3 in its special mode runs operators 1-3 at their own
  // frequencies: OP1 from 0xA9/0xAD, OP2 from 0xAA/0xAE, OP3 from
  // 0xA8/0xAC. OP4 keeps the channel's.
  bool special = ch == 2 && (st.mode & 0xC0) != 0;
  static const int ch3_index[3] = {1, 2, 0};
  for (int n = 0; n < 4; n++) {
    int i = ch * 4 + n;
    ym2612_operator& op = st.op[i];
    u16 fnum = c.fnum;
    u8 block = c.block;
    if (special && n < 3) {
      fnum = st.ch3_fnum[ch3_index[n]];
      block = st.ch3_block[ch3_index[n]];
    }
    u8 kc = ym2612_keycode(fnum, block);
    op.fnum = fnum;
    op.block = block;
    if (kc != op.kc) {
      op.kc = kc;
      ym2612_op_rates(op);
      ym2612_op_update_output(st, i);
    }
    st.inc[i] = ym2612_phase_step(op, c.fms, st.pm_step);
  }
}
