// Tables and helpers shared by the YM2612's source files; not for use
// outside the chip.
#pragma once

#include "runtime/chips/ym2612.h"

// The operator's waveform and volume path, as on the chip: a sine table in
// the log domain and an exponent table, so that applying the envelope is an
// addition. logsin[p] for the 10-bit phase p holds -log2|sin| in 4.8 fixed
// point (at most 0x859), plus 0x2000 on the negative half-wave. Adding the
// envelope's attenuation << 2 (at most 0xFFC) gives an index into exp14,
// which holds the operator's 14-bit signed output: 2^-x as an 11-bit
// mantissa shifted by the integer part, negated above 0x2000.
constexpr u32 ym2612_exp_neg = 0x2000;
constexpr u32 ym2612_exp_size = ym2612_exp_neg + 0x1860;  // 0x1860 > 0x859 + 0xFFC

struct ym2612_tables {
  u16 logsin[1024];
  s16 exp14[ym2612_exp_size];
};

extern const ym2612_tables ym2612_tab;

// Frequency side (ym2612_phase.cpp).
u8 ym2612_keycode(u16 fnum, u8 block);
u32 ym2612_phase_step(const ym2612_operator& op, u8 fms, u8 pm_step);
// Recomputes the frequency of every operator of a channel (and, through
// the key code, its envelope rates) after a frequency, mode or operator
// register changed.
void ym2612_channel_refresh(ym2612_state& st, int ch);

// Envelope side (ym2612_envelope.cpp), for operator i.
void ym2612_op_rates(ym2612_operator& op);
// Takes every operator's key as it is held now (attack on a new key-on,
// release on a key-off) and lets go of the CSM key-ons.
void ym2612_take_keys(ym2612_state& st);
// Recomputes what operator i's envelope puts out and whether the envelope
// clock has work for it; called after anything that changes either.
void ym2612_op_update_output(ym2612_state& st, int i);
// The per-sample SSG-EG check of the operators in st.ssg_active.
void ym2612_ssg_clock(ym2612_state& st);
void ym2612_eg_clock(ym2612_state& st);

// LFO step dividers in samples, by register 0x22 bits 2-0.
extern const u8 ym2612_lfo_divider[8];
