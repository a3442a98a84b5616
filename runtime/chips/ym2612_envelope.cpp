// Envelope generator: attack, decay, sustain and release with key scaling,
// the envelope clock's rate counter, key-on and key-off, and the SSG-EG
// modes.
#include <bit>

#include "runtime/chips/ym2612_internal.h"

namespace {

// Steps of one envelope clock by rate. The envelope clock runs at a third
// of the sample rate; a rate below 48 acts on every 2^(11 - rate/4)-th
// count and then follows an eight-count pattern, rates 48 and up act on
// every count with steps of 1 to 8. Rates 0 and 1 never step.
const u8 eg_pattern[5][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},  // rates 0, 1
    {0, 1, 0, 1, 0, 1, 0, 1},  // rates 2-5 and (rate & 3) == 0 from 8
    {0, 1, 0, 1, 1, 1, 0, 1},  // (rate & 3) == 1 from 8
    {0, 1, 1, 1, 0, 1, 1, 1},  // rates 6, 7 and (rate & 3) == 2 from 8
    {0, 1, 1, 1, 1, 1, 1, 1},  // (rate & 3) == 3 from 8
};
const u8 eg_pattern_by_rate[12] = {0, 0, 1, 1, 1, 1, 3, 3, 1, 2, 3, 4};
const u8 eg_pattern_fast[16][8] = {
    {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 2, 1, 1, 1, 2}, {1, 2, 1, 2, 1, 2, 1, 2}, {1, 2, 2, 2, 1, 2, 2, 2},
    {2, 2, 2, 2, 2, 2, 2, 2}, {2, 2, 2, 4, 2, 2, 2, 4}, {2, 4, 2, 4, 2, 4, 2, 4}, {2, 4, 4, 4, 2, 4, 4, 4},
    {4, 4, 4, 4, 4, 4, 4, 4}, {4, 4, 4, 8, 4, 4, 4, 8}, {4, 8, 4, 8, 4, 8, 4, 8}, {4, 8, 8, 8, 4, 8, 8, 8},
    {8, 8, 8, 8, 8, 8, 8, 8}, {8, 8, 8, 8, 8, 8, 8, 8}, {8, 8, 8, 8, 8, 8, 8, 8}, {8, 8, 8, 8, 8, 8, 8, 8},
};

u32 eg_step(u32 rate, u32 count) {
  if (rate >= 48) return eg_pattern_fast[rate - 48][count & 7];
  u32 shift = 11 - (rate >> 2);
  if (count & ((1u << shift) - 1)) return 0;
  u32 p = rate < 12 ? eg_pattern_by_rate[rate] : 1 + (rate & 3);
  return eg_pattern[p][(count >> shift) & 7];
}

u8 eff_rate(u32 r, u32 ks) {
  if (r == 0) return 0;
  u32 e = 2 * r + ks;
  return (u8)(e > 63 ? 63 : e);
}

// Above this raw level an operator puts out nothing, whatever SSG-EG's
// inversion would make of it.
constexpr u32 quiet_level = 0x380;

// Attack from the current level. A key-on also restarts the phase and
// sets SSG-EG's inversion to the mode's start; a restart by SSG-EG leaves
// both to the SSG-EG check. Rates 62 and 63 jump to full volume here and
// only here.
void start_attack(ym2612_state& st, int i, bool restart) {
  ym2612_operator& op = st.op[i];
  if (op.state == ym2612_eg_attack) return;
  op.state = ym2612_eg_attack;
  if (!restart) {
    op.ssg_inv = (op.ssg & 8) ? (op.ssg >> 2) & 1 : 0;
    st.phase[i] = 0;
  }
  if (op.rate[ym2612_eg_attack] >= 62) op.level = 0;
}

// Release starts from what the listener heard, so an inverted SSG-EG
// output is turned into the plain level first.
void start_release(ym2612_operator& op) {
  if (op.state == ym2612_eg_release) return;
  op.state = ym2612_eg_release;
  if (op.ssg_inv) {
    op.level = (u16)((0x200 - op.level) & 0x3FF);
    op.ssg_inv = 0;
  }
}

// SSG-EG, checked every sample for an operator with it on: nothing
// happens until the level reaches the upper half (0x200). Then holding
// modes stay at the end of their shape (full volume when the output ends
// inverted, silence otherwise; the level is only forced outside the
// attack), and repeating modes flip the output (alternating ones) or
// restart the phase (the others) and restart the attack from decay or
// sustain. A released operator falls silent.
void ssg_check(ym2612_state& st, int i) {
  ym2612_operator& op = st.op[i];
  if (!(op.ssg & 8)) {
    op.ssg_inv = 0;
    return;
  }
  if (!(op.level & 0x200)) return;
  u32 mode = op.ssg & 7;
  if (mode & 1) {
    op.ssg_inv = (u8)(((mode >> 2) ^ (mode >> 1)) & 1);
    if (op.state != ym2612_eg_attack) op.level = op.ssg_inv ? 0x200 : 0x3FF;
  } else {
    op.ssg_inv ^= (u8)((mode >> 1) & 1);
    if (op.state == ym2612_eg_decay || op.state == ym2612_eg_sustain) start_attack(st, i, true);
    if (!(mode & 2)) st.phase[i] = 0;
  }
  if (op.state == ym2612_eg_release) op.level = 0x3FF;
}

// Which envelope clocks operator op needs: 64 (every one) while a phase
// change is due, 0 (none) when its envelope cannot move without a
// register write, a key event or SSG-EG, else its phase's rate, which
// decides the clocks it acts on.
u8 eg_gate(const ym2612_operator& op) {
  u32 rate = op.rate[op.state];
  switch (op.state) {
    case ym2612_eg_attack:
      if (op.level == 0) return 64;
      return rate >= 2 && rate < 62 ? (u8)rate : 0;
    case ym2612_eg_decay:
      if (op.level >= op.sl) return 64;  // about to enter sustain
      [[fallthrough]];
    default: {
      bool moves = (op.ssg & 8) ? op.level < 0x200 : op.level < 0x3FF;
      return moves && rate >= 2 ? (u8)rate : 0;
    }
  }
}

void op_eg_clock(ym2612_state& st, int i, u32 count) {
  ym2612_operator& op = st.op[i];
  u8 state = op.state;
  if (op.state == ym2612_eg_attack && op.level == 0) op.state = ym2612_eg_decay;
  if (op.state == ym2612_eg_decay && op.level >= op.sl) op.state = ym2612_eg_sustain;

  u32 rate = op.rate[op.state];
  u32 inc = eg_step(rate, count);
  u32 level = op.level;
  if (inc) {
    if (op.state == ym2612_eg_attack) {
      // Exponential approach to 0: each step removes a sixteenth of the
      // distance per unit of increment. Rates 62 and 63 do not step here.
      if (rate < 62) level = (u32)((s32)level + ((~(s32)level * (s32)inc) >> 4));
    } else if (!(op.ssg & 8)) {
      level += inc;
    } else if (level < 0x200) {
      // SSG-EG runs four times as fast and stops at the upper half.
      level += 4 * inc;
    }
    if (level > 0x3FF) level = 0x3FF;
  }
  if (level != op.level) {
    op.level = (u16)level;
    ym2612_op_update_output(st, i);
  } else if (state != op.state) {
    ym2612_op_update_output(st, i);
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
  u32 bit = 1u << i;
  u32 out = op.level;
  if (out > quiet_level) {
    out = 0x3FF;
  } else {
    if (op.ssg_inv) out = (0x200 - out) & 0x3FF;
    out += op.tl8;
  }
  st.att_base[i] = (u16)out;
  // Released at or past the quiet level, the operator stays inaudible
  // until its next key-on (which also restarts its phase): the level only
  // rises, and SSG-EG forces a released level in the upper half to 0x3FF.
  u32 silent = op.state == ym2612_eg_release && op.level >= quiet_level ? bit : 0;
  if ((st.silent & bit) != silent) {
    st.silent ^= bit;
    const int ch = i >> 2;
    if (((st.silent >> (ch * 4)) & 15) == 15) {
      st.ch_silent |= (u8)(1 << ch);
    } else {
      st.ch_silent &= (u8)~(1 << ch);
      st.ch_idle &= (u8)~(1 << ch);
      st.ch[ch].quiet = 0;
    }
  }
  if ((op.ssg & 8) || op.ssg_inv)
    st.ssg_active |= bit;
  else
    st.ssg_active &= ~bit;
  // A rate r below 48 acts when the envelope clock's count is a multiple
  // of 2^(11 - r/4); the class is r/4, limited to 11 (every clock).
  u8 g = eg_gate(op);
  u8 cls = g ? (u8)(1 + (g >= 44 ? 11 : g >> 2)) : 0;
  if (cls != st.eg_class_of[i]) {
    if (st.eg_class_of[i]) st.eg_class[st.eg_class_of[i] - 1] &= ~bit;
    if (cls) st.eg_class[cls - 1] |= bit;
    st.eg_class_of[i] = cls;
  }
}

void ym2612_take_keys(ym2612_state& st) {
  for (int i = 0; i < 24; i++) {
    ym2612_operator& op = st.op[i];
    u8 on = op.key_live != 0;
    op.key_live &= (u8)~ym2612_key_csm;
    if (on == op.key_on) continue;
    op.key_on = on;
    if (on)
      start_attack(st, i, false);
    else
      start_release(op);
    ym2612_op_update_output(st, i);
  }
  st.keys_dirty = 0;
  st.keys_age = 0;
}

void ym2612_ssg_clock(ym2612_state& st) {
  for (u32 m = st.ssg_active; m; m &= m - 1) {
    int i = std::countr_zero(m);
    ssg_check(st, i);
    ym2612_op_update_output(st, i);
  }
}

void ym2612_eg_clock(ym2612_state& st) {
  // The counter runs on over 30 bits; 0 comes only when it wraps.
  u32 count = (st.eg_count + 1) & 0x3FFFFFFF;
  st.eg_count = count;
  // At a count with tz trailing zeros, classes 11 - tz and up act.
  u32 tz = (u32)std::countr_zero(count);
  u32 act = 0;
  for (int k = tz >= 11 ? 0 : 11 - (int)tz; k < 12; k++) act |= st.eg_class[k];
  for (; act; act &= act - 1) op_eg_clock(st, std::countr_zero(act), count);
}
