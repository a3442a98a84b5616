// Envelope generator: attack, decay, sustain and release with key scaling,
// the envelope clock's rate counter, and the SSG-EG modes.
#include <bit>

#include "runtime/chips/ym2612_internal.h"

namespace {

// Steps of one envelope clock by rate. The rate counter runs at a third of
// the sample rate; a rate below 48 acts on every 2^(11 - rate/4)-th count
// and then follows one of four eight-count patterns by rate & 3. Rates 48
// and up act on every count with steps of 1 to 8.
const u8 eg_pattern[4][8] = {
    {0, 1, 0, 1, 0, 1, 0, 1},
    {0, 1, 0, 1, 1, 1, 0, 1},
    {0, 1, 1, 1, 0, 1, 1, 1},
    {0, 1, 1, 1, 1, 1, 1, 1},
};
const u8 eg_pattern_fast[16][8] = {
    {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 2, 1, 1, 1, 2}, {1, 2, 1, 2, 1, 2, 1, 2}, {1, 2, 2, 2, 1, 2, 2, 2},
    {2, 2, 2, 2, 2, 2, 2, 2}, {2, 2, 2, 4, 2, 2, 2, 4}, {2, 4, 2, 4, 2, 4, 2, 4}, {2, 4, 4, 4, 2, 4, 4, 4},
    {4, 4, 4, 4, 4, 4, 4, 4}, {4, 4, 4, 8, 4, 4, 4, 8}, {4, 8, 4, 8, 4, 8, 4, 8}, {4, 8, 8, 8, 4, 8, 8, 8},
    {8, 8, 8, 8, 8, 8, 8, 8}, {8, 8, 8, 8, 8, 8, 8, 8}, {8, 8, 8, 8, 8, 8, 8, 8}, {8, 8, 8, 8, 8, 8, 8, 8},
};

u32 eg_step(u32 rate, u32 count) {
  if (rate == 0) return 0;
  if (rate >= 48) return eg_pattern_fast[rate - 48][count & 7];
  u32 shift = 11 - (rate >> 2);
  if (count & ((1u << shift) - 1)) return 0;
  return eg_pattern[rate & 3][(count >> shift) & 7];
}

u8 eff_rate(u32 r, u32 ks) {
  if (r == 0) return 0;
  u32 e = 2 * r + ks;
  return (u8)(e > 63 ? 63 : e);
}

// Attack from the current level; rates 62 and 63 jump to full volume.
void start_attack(ym2612_operator& op) {
  op.state = ym2612_eg_attack;
  if (op.rate[ym2612_eg_attack] >= 62) op.level = 0;
}

// SSG-EG: the envelope has run down to 0x200 (half of the range) in decay
// or sustain. Repeating modes restart the attack (alternating ones flip
// the output, the others restart the phase); holding modes stay at the
// end of their shape: full volume when the output ends inverted, silence
// otherwise.
void ssg_event(ym2612_state& st, int i) {
  ym2612_operator& op = st.op[i];
  if (op.ssg & 1) {
    if (op.ssg & 2) op.ssg_inv = 1;
    op.ssg_out_inv = op.ssg_inv ^ ((op.ssg >> 2) & 1);
    op.level = op.ssg_out_inv ? 0x200 : 0x3FF;
    return;
  }
  if (op.ssg & 2)
    op.ssg_inv ^= 1;
  else
    st.phase[i] = 0;
  op.ssg_out_inv = op.ssg_inv ^ ((op.ssg >> 2) & 1);
  start_attack(op);
}

// The lowest rate that can step at an envelope clock: the clock's count
// must be a multiple of 2^(11 - rate/4), so at a count with tz trailing
// zeros only rates of 4 * (11 - tz) and up act.
u32 eg_min_rate(u32 count) {
  u32 tz = (u32)std::countr_zero(count);
  return tz >= 11 ? 0 : 4 * (11 - tz);
}

// Which envelope clocks operator op needs: 64 (every one) while a phase
// change is due or SSG-EG is on, 0 (none) when its envelope cannot move
// without a register write or key event, else its phase's rate, which
// tells eg_min_rate's clocks apart from the others.
u8 eg_gate(const ym2612_operator& op) {
  if (op.ssg & 8) return 64;
  switch (op.state) {
    case ym2612_eg_attack: return op.level == 0 ? 64 : op.rate[ym2612_eg_attack];
    case ym2612_eg_decay:
      if (op.level >= op.sl) return 64;  // about to enter sustain
      [[fallthrough]];
    default: return op.level < 0x3FF ? op.rate[op.state] : 0;
  }
}

void set_gate(ym2612_state& st, int i) {
  u8 g = eg_gate(st.op[i]);
  st.eg_gate[i] = g;
  if (g)
    st.eg_active |= 1u << i;
  else
    st.eg_active &= ~(1u << i);
}

void op_eg_clock(ym2612_state& st, int i, u32 count) {
  ym2612_operator& op = st.op[i];
  u32 level = op.level;
  u8 state = op.state;
  bool ssg = (op.ssg & 8) != 0;
  if (ssg && (level & 0x200) && (op.state == ym2612_eg_decay || op.state == ym2612_eg_sustain)) {
    ssg_event(st, i);
    level = op.level;
  }
  if (op.state == ym2612_eg_attack && level == 0) op.state = ym2612_eg_decay;
  if (op.state == ym2612_eg_decay && level >= op.sl) op.state = ym2612_eg_sustain;

  u32 rate = op.rate[op.state];
  u32 inc = eg_step(rate, count);
  if (inc) {
    if (op.state == ym2612_eg_attack) {
      // Exponential approach to 0: each step removes a sixteenth of the
      // distance per unit of increment.
      if (rate >= 62)
        level = 0;
      else
        level = (u32)((s32)level + ((~(s32)level * (s32)inc) >> 4));
    } else if (ssg) {
      // SSG-EG runs four times as fast over the upper half of the range
      // and stops there; a release that gets there falls silent.
      if (level < 0x200)
        level += 4 * inc;
      else if (op.state == ym2612_eg_release)
        level = 0x3FF;
    } else {
      level += inc;
    }
    if (level > 0x3FF) level = 0x3FF;
  }
  if (level != op.level || ssg) {
    op.level = (u16)level;
    ym2612_op_update_output(st, i);
  } else if (state != op.state) {
    set_gate(st, i);
  }
}

}  // namespace

void ym2612_op_rates(ym2612_operator& op) {
  u32 ks = op.kc >> (3 - op.rs);
  op.rate[ym2612_eg_attack] = eff_rate(op.ar, ks);
  op.rate[ym2612_eg_decay] = eff_rate(op.d1r, ks);
  op.rate[ym2612_eg_sustain] = eff_rate(op.d2r, ks);
  op.rate[ym2612_eg_release] = eff_rate(op.rr * 2 + 1, ks);
}

void ym2612_op_update_output(ym2612_state& st, int i) {
  const ym2612_operator& op = st.op[i];
  u32 out = op.level;
  if (op.ssg_out_inv) out = (0x200 - out) & 0x3FF;
  st.att_base[i] = (u16)(out + op.tl8);
  set_gate(st, i);
}

void ym2612_op_set_key(ym2612_state& st, int i, bool on) {
  ym2612_operator& op = st.op[i];
  bool was = op.state != ym2612_eg_release;
  if (on == was) return;
  if (on) {
    st.phase[i] = 0;
    op.ssg_inv = 0;
    op.ssg_out_inv = (op.ssg & 8) ? (op.ssg >> 2) & 1 : 0;
    start_attack(op);
  } else {
    // Release starts from what the listener heard, so an inverted SSG-EG
    // output is turned into the plain level first.
    if (op.ssg_out_inv) op.level = (u16)((0x200 - op.level) & 0x3FF);
    op.ssg_inv = 0;
    op.ssg_out_inv = 0;
    op.state = ym2612_eg_release;
  }
  ym2612_op_update_output(st, i);
}

void ym2612_eg_clock(ym2612_state& st) {
  // The counter is 12 bits wide and skips 0.
  u32 count = st.eg_count + 1;
  if (count >= 4096) count = 1;
  st.eg_count = (u16)count;
  u32 min_rate = eg_min_rate(count);
  for (u32 act = st.eg_active; act; act &= act - 1) {
    int i = std::countr_zero(act);
    if (st.eg_gate[i] >= min_rate) op_eg_clock(st, i, count);
  }
}
