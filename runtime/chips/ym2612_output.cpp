// The per-sample engine: LFO, operators through the log-sine and exponent
// tables, the eight algorithms with operator 1's feedback, the channel
// accumulator's 9-bit output stage, and the final mix.
#include <cstddef>
#include <cstring>

#include "runtime/chips/ym2612_internal.h"

namespace {

// Operators side by side: four phases or eight attenuations at a time.
using u32x4 = u32 __attribute__((vector_size(16)));
using s16x8 = s16 __attribute__((vector_size(16)));
template <typename V, typename T>
inline V load(const T* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <typename V, typename T>
inline void store(T* p, const V& v) {
  std::memcpy(p, &v, sizeof v);
}

// One operator: phase (10 bits, modulation already added) and total
// attenuation (envelope << 2) to a 14-bit signed output.
// Indices are kept pointer-wide so that no zero-extension lengthens the
// chain of look-ups from one operator to the next.
inline s32 op_out(u32 phase, std::size_t att4) {
  return ym2612_tab.exp14[(std::size_t)ym2612_tab.logsin[phase & 1023] + att4];
}

// The accumulator starts from operator 4's top nine bits and adds each
// other carrier's, saturating at every addition.
inline s32 acc(s32 sum, s32 out) {
  s32 v = sum + (out >> 5);
  return v < -257 ? -257 : (v > 256 ? 256 : v);
}

// One channel's operators, given each one's phase (top 10 bits) and
// attenuation (envelope << 2) for this sample. The operators are worked
// out in the order 1, 2, 3, 4, each modulator feeding its target with this
// sample's output, shifted right by one.
[[gnu::always_inline]] inline void channel_clock(ym2612_channel& c, const u32* ph, const u16* att) {
  // Operator 1 hears the sum of its own last two outputs.
  s32 fb = c.fb ? (c.fb_hist[0] + c.fb_hist[1]) >> (10 - c.fb) : 0;
  s32 o1 = op_out(ph[0] + (u32)fb, att[0]);
  c.fb_in = (s16)o1;

  s32 o2, o3, o4, out;
  switch (c.alg) {
    case 0:  // 1 > 2 > 3 > 4
      o2 = op_out(ph[1] + (u32)(o1 >> 1), att[1]);
      o3 = op_out(ph[2] + (u32)(o2 >> 1), att[2]);
      o4 = op_out(ph[3] + (u32)(o3 >> 1), att[3]);
      out = o4 >> 5;
      break;
    case 1:  // (1 + 2) > 3 > 4
      o2 = op_out(ph[1], att[1]);
      o3 = op_out(ph[2] + (u32)((o1 + o2) >> 1), att[2]);
      o4 = op_out(ph[3] + (u32)(o3 >> 1), att[3]);
      out = o4 >> 5;
      break;
    case 2:  // (1 + (2 > 3)) > 4
      o2 = op_out(ph[1], att[1]);
      o3 = op_out(ph[2] + (u32)(o2 >> 1), att[2]);
      o4 = op_out(ph[3] + (u32)((o1 + o3) >> 1), att[3]);
      out = o4 >> 5;
      break;
    case 3:  // ((1 > 2) + 3) > 4
      o2 = op_out(ph[1] + (u32)(o1 >> 1), att[1]);
      o3 = op_out(ph[2], att[2]);
      o4 = op_out(ph[3] + (u32)((o2 + o3) >> 1), att[3]);
      out = o4 >> 5;
      break;
    case 4:  // (1 > 2) + (3 > 4)
      o2 = op_out(ph[1] + (u32)(o1 >> 1), att[1]);
      o3 = op_out(ph[2], att[2]);
      o4 = op_out(ph[3] + (u32)(o3 >> 1), att[3]);
      out = acc(o4 >> 5, o2);
      break;
    case 5:  // 1 > (2, 3, 4)
      o2 = op_out(ph[1] + (u32)(o1 >> 1), att[1]);
      o3 = op_out(ph[2] + (u32)(o1 >> 1), att[2]);
      o4 = op_out(ph[3] + (u32)(o1 >> 1), att[3]);
      out = acc(acc(o4 >> 5, o2), o3);
      break;
    case 6:  // (1 > 2) + 3 + 4
      o2 = op_out(ph[1] + (u32)(o1 >> 1), att[1]);
      o3 = op_out(ph[2], att[2]);
      o4 = op_out(ph[3], att[3]);
      out = acc(acc(o4 >> 5, o2), o3);
      break;
    default:  // 1 + 2 + 3 + 4
      o2 = op_out(ph[1], att[1]);
      o3 = op_out(ph[2], att[2]);
      o4 = op_out(ph[3], att[3]);
      out = acc(acc(acc(o4 >> 5, o1), o2), o3);
      break;
  }
  c.out = (s16)out;
}

// The LFO: a sub-counter counts samples, and on the sample where it
// stands at or above the rate's divider the 7-bit position steps and the
// sub-counter restarts from 2. A stopped LFO rests at 0. Returns the
// amplitude modulation in envelope units (0..126): a triangle that starts
// at its top, where a stopped LFO also holds it.
[[gnu::always_inline]] inline u32 lfo_clock(ym2612_state& st) {
  if (!st.lfo_on) {
    st.lfo_sub = 0;
    st.lfo_count = 0;
  } else if (st.lfo_sub++ >= ym2612_lfo_divider[st.lfo_rate]) {
    st.lfo_sub = 2;
    st.lfo_count = (st.lfo_count + 1) & 127;
  }
  u32 lc = st.lfo_count;
  u32 am = (lc & 0x40) ? (lc & 0x3F) : (lc & 0x3F) ^ 0x3F;
  return am << 1;
}

// One sample of the whole engine; ym2612_clock and ym2612_generate share
// it without a call in between.
[[gnu::always_inline]] inline void engine_clock(ym2612_state& st) {
  st.samples++;
  if (st.keys_dirty || st.keys_age++ >= 4096) ym2612_take_keys(st);

  // The envelope clock runs every third sample.
  bool eg_tick = ++st.eg_div >= 3;
  if (eg_tick) st.eg_div = 0;

  // The LFO. Its phase modulation comes in 32 steps (lfo_count >> 2) of a
  // sine-like wave applied to the frequency number; the phase steps of the
  // sensitive channels follow each step.
  u32 am_raw = lfo_clock(st);
  u8 pm = (u8)(st.lfo_count >> 2);
  if (pm != st.pm_step) {
    st.pm_step = pm;
    for (int ch = 0; ch < 6; ch++) {
      const ym2612_channel& c = st.ch[ch];
      if (c.fms)
        for (int i = ch * 4; i < ch * 4 + 4; i++) st.inc[i] = ym2612_phase_step(st.op[i], c.fms, pm);
    }
  }

  // Each operator: SSG-EG, the envelope, then the phase moves on; the
  // sample is worked out from the moved phase.
  if (st.ssg_active) ym2612_ssg_clock(st);
  if (eg_tick) ym2612_eg_clock(st);

  // Every operator's phase moves on and the sample is worked out from the
  // moved phase, with each operator's attenuation: the LFO's amplitude
  // added where enabled, the sum limited to 10 bits. All of it fits 15
  // bits, so the lanes can be signed.
  alignas(16) u32 ph[24];
  alignas(16) u16 att[24];
  for (int i = 0; i < 24; i += 4) {
    u32x4 phase = load<u32x4>(&st.phase[i]) + load<u32x4>(&st.inc[i]);
    store(&st.phase[i], phase);
    store(&ph[i], phase >> 22);
  }
  const s16 am16 = (s16)am_raw;
  for (int i = 0; i < 24; i += 8) {
    s16x8 a = load<s16x8>(&st.att_base[i]) + ((load<s16x8>(&st.am_mul[i]) * am16) >> 3);
    a = a > 0x3FF ? 0x3FF : a;
    store(&att[i], a << 2);
  }

  // Operator 1's feedback memory moves on in every channel, but takes a
  // new output only from a channel that is worked out: not channel 6
  // while the DAC stands in for it. A silent channel's output and
  // operator 1's are 0, as working it out would give. After three silent
  // samples nothing of it changes any more, and it is left alone until it
  // sounds again. (A counted loop with a test runs faster here than one
  // over the bits of a mask.)
  const int dac_ch = st.dac_on ? 5 : 6;
  for (int ch = 0; ch < 6; ch++) {
    if ((st.ch_idle >> ch) & 1) continue;
    ym2612_channel& c = st.ch[ch];
    c.fb_hist[0] = c.fb_hist[1];
    c.fb_hist[1] = c.fb_in;
    if ((st.ch_silent >> ch) & 1) {
      if (ch != dac_ch) {
        c.fb_in = 0;
        c.out = 0;
      }
      if (++c.quiet >= 3) st.ch_idle |= (u8)(1 << ch);
      continue;
    }
    if (ch == dac_ch) continue;
    channel_clock(c, &ph[ch * 4], &att[ch * 4]);
  }
}

// The output stage's DAC is offset: a channel at 0 or above comes out 4
// higher, a negative one 3 lower, and a silent, masked or panned-away
// channel still contributes the 4 of a zero. The DAC replaces channel 6.
[[gnu::always_inline]] inline void mix(const ym2612& chip, u32 mask, s32* left, s32* right) {
  const ym2612_state& st = chip.st;
  // Six zeros, then what each kept channel adds to its sides beyond that.
  s32 l = 24, r = 24;
  auto add = [&](s32 v, u8 pan) {
    s32 extra = v < 0 ? v - 7 : v;
    l += (pan & 0x80) ? extra : 0;
    r += (pan & 0x40) ? extra : 0;
  };
  // An idle channel's output is 0 (but for channel 6 under the DAC).
  const u32 kept = ~st.ch_idle & (st.dac_on ? 0x1F : 0x3F) & mask;
  for (int ch = 0; ch < 6; ch++)
    if ((kept >> ch) & 1) add(st.ch[ch].out, st.ch[ch].pan);
  if (st.dac_on && (mask & 0x20)) add(ym2612_dac_value(chip), st.ch[5].pan);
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
