// The per-sample engine: LFO, operators through the log-sine and exponent
// tables, the eight algorithms with operator 1's feedback, the channel
// accumulator's 9-bit output stage, and the final mix.
#include "runtime/chips/ym2612_internal.h"

namespace {

// One operator: phase (10 bits, modulation already added) and total
// attenuation (envelope << 2) to a 14-bit signed output.
inline s32 op_out(u32 phase, u32 att4) { return ym2612_tab.exp14[ym2612_tab.logsin[phase & 1023] + att4]; }

// The accumulator adds each carrier's top nine bits and saturates at
// every addition. A lone carrier (out >> 5 alone) cannot leave the range.
inline s32 acc(s32 sum, s32 out) {
  s32 v = sum + (out >> 5);
  return v < -256 ? -256 : (v > 255 ? 255 : v);
}

// One channel's operators, given each one's phase (top 10 bits) and
// attenuation (envelope << 2) for this sample.
[[gnu::always_inline]] inline void channel_clock(ym2612_channel& c, const u32* ph, const u16* att) {
  // Operator 1 hears the sum of its own last two outputs.
  s32 fb = c.fb ? (c.op1_out[0] + c.op1_out[1]) >> (10 - c.fb) : 0;
  s32 o1 = op_out(ph[0] + (u32)fb, att[0]);
  c.op1_out[1] = c.op1_out[0];
  c.op1_out[0] = (s16)o1;

  // The chip works through the slots in the order OP1, OP3, OP2, OP4, so
  // where OP2 modulates OP3 it is OP2's output of the previous sample.
  // A modulator's output enters the phase shifted right by one.
  s32 o2, o3, o4, out;
  s32 p2 = c.op2_prev;
  switch (c.alg) {
    case 0:  // 1 > 2 > 3 > 4
      o3 = op_out(ph[2] + (u32)(p2 >> 1), att[2]);
      o2 = op_out(ph[1] + (u32)(o1 >> 1), att[1]);
      o4 = op_out(ph[3] + (u32)(o3 >> 1), att[3]);
      out = o4 >> 5;
      break;
    case 1:  // (1 + 2) > 3 > 4
      o3 = op_out(ph[2] + (u32)((o1 + p2) >> 1), att[2]);
      o2 = op_out(ph[1], att[1]);
      o4 = op_out(ph[3] + (u32)(o3 >> 1), att[3]);
      out = o4 >> 5;
      break;
    case 2:  // (1 + (2 > 3)) > 4
      o3 = op_out(ph[2] + (u32)(p2 >> 1), att[2]);
      o2 = op_out(ph[1], att[1]);
      o4 = op_out(ph[3] + (u32)((o1 + o3) >> 1), att[3]);
      out = o4 >> 5;
      break;
    case 3:  // ((1 > 2) + 3) > 4
      o3 = op_out(ph[2], att[2]);
      o2 = op_out(ph[1] + (u32)(o1 >> 1), att[1]);
      o4 = op_out(ph[3] + (u32)((o2 + o3) >> 1), att[3]);
      out = o4 >> 5;
      break;
    case 4:  // (1 > 2) + (3 > 4)
      o3 = op_out(ph[2], att[2]);
      o2 = op_out(ph[1] + (u32)(o1 >> 1), att[1]);
      o4 = op_out(ph[3] + (u32)(o3 >> 1), att[3]);
      out = acc(o2 >> 5, o4);
      break;
    case 5:  // 1 > (2, 3, 4)
      o3 = op_out(ph[2] + (u32)(o1 >> 1), att[2]);
      o2 = op_out(ph[1] + (u32)(o1 >> 1), att[1]);
      o4 = op_out(ph[3] + (u32)(o1 >> 1), att[3]);
      out = acc(acc(o3 >> 5, o2), o4);
      break;
    case 6:  // (1 > 2) + 3 + 4
      o3 = op_out(ph[2], att[2]);
      o2 = op_out(ph[1] + (u32)(o1 >> 1), att[1]);
      o4 = op_out(ph[3], att[3]);
      out = acc(acc(o3 >> 5, o2), o4);
      break;
    default:  // 1 + 2 + 3 + 4
      o3 = op_out(ph[2], att[2]);
      o2 = op_out(ph[1], att[1]);
      o4 = op_out(ph[3], att[3]);
      out = acc(acc(acc(o1 >> 5, o3), o2), o4);
      break;
  }
  c.op2_prev = (s16)o2;
  c.out = (s16)out;
}

// One sample of the whole engine; ym2612_clock and ym2612_generate share
// it without a call in between.
[[gnu::always_inline]] inline void engine_clock(ym2612_state& st) {
  // The LFO steps a 7-bit position at its rate; stopped, it rests at 0.
  if (st.lfo_on && ++st.lfo_div >= ym2612_lfo_period[st.lfo_rate]) {
    st.lfo_div = 0;
    st.lfo_count = (st.lfo_count + 1) & 127;
  }
  u32 lc = st.lfo_count;
  // Amplitude: a triangle of 0..126 envelope units. Phase: 32 steps of a
  // sine-like wave (lc >> 2), applied to the frequency number.
  u32 am_raw = ((lc & 0x40) ? (lc & 0x3F) ^ 0x3F : (lc & 0x3F)) << 1;
  u8 pm = (u8)(lc >> 2);
  if (pm != st.pm_step) {
    st.pm_step = pm;
    for (int ch = 0; ch < 6; ch++) {
      const ym2612_channel& c = st.ch[ch];
      if (c.fms)
        for (int i = ch * 4; i < ch * 4 + 4; i++) st.inc[i] = ym2612_phase_step(st.op[i], c.fms, pm);
    }
  }

  // The envelope generators move every third sample.
  if (++st.eg_div >= 3) {
    st.eg_div = 0;
    ym2612_eg_clock(st);
  }

  // Every operator's phase and attenuation for this sample (the LFO's
  // amplitude added where enabled, the sum limited to 10 bits), then the
  // phases move on.
  // All of it fits 16 bits, which lets the attenuations go eight at a time.
  u32 ph[24];
  u16 att[24];
  for (int i = 0; i < 24; i++) {
    ph[i] = st.phase[i] >> 22;
    st.phase[i] += st.inc[i];
  }
  u16 am16 = (u16)am_raw;
  for (int i = 0; i < 24; i++) {
    u16 a = (u16)(st.att_base[i] + (u16)((u16)(am16 * st.am_mul[i]) >> 3));
    att[i] = (u16)((a > 0x3FF ? 0x3FF : a) << 2);
  }

  for (int ch = 0; ch < 6; ch++) channel_clock(st.ch[ch], &ph[ch * 4], &att[ch * 4]);

  if (st.csm_pending) ym2612_csm_release(st);
}

// The output stage's DAC is offset: a channel at 0 or above comes out 4
// higher, a negative one 3 lower, and a silent, masked or panned-away
// channel still contributes the 4 of a zero. The DAC replaces channel 6.
[[gnu::always_inline]] inline void mix(const ym2612& chip, u32 mask, s32* left, s32* right) {
  const ym2612_state& st = chip.st;
  s32 l = 0, r = 0;
  for (int ch = 0; ch < 6; ch++) {
    const ym2612_channel& c = st.ch[ch];
    s32 v = (ch == 5 && st.dac_on) ? ym2612_dac_value(chip) : c.out;
    s32 a = (mask >> ch) & 1 ? v + (v < 0 ? -3 : 4) : 4;
    l += (c.pan & 0x80) ? a : 4;
    r += (c.pan & 0x40) ? a : 4;
  }
  *left = l * 8192 / 390;
  *right = r * 8192 / 390;
}

}  // namespace

void ym2612_clock(ym2612& chip) { engine_clock(chip.st); }

void ym2612_generate(ym2612& chip, s32* left, s32* right) {
  engine_clock(chip.st);
  mix(chip, 0x3F, left, right);
}

void ym2612_generate_mask(ym2612& chip, s32* left, s32* right, u32 mask) {
  ym2612_clock(chip);
  mix(chip, mask, left, right);
}
