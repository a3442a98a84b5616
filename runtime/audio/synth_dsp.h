// Building blocks of the effect synthesizer: the float work buffer, the
// noise generator, envelopes, the state-variable filter, panning, layers
// and their mixing, the layer primitives, the reverb and the finishing step
// to 16-bit stereo. Everything is 32-bit float at 53,267 Hz; results are in
// 16-bit scale.
#pragma once

#include "runtime/core/types.h"
#include "runtime/core/xorshift.h"

inline constexpr float kSynthRate = 53267.0f;
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kPi = 3.1415927f;
// Highest partial or mode frequency a recipe keeps (0.42 x the rate).
inline constexpr float kPartialLimit = 22372.139f;

// Two float channels and their length; {null, null, 0} when empty (every
// operation on an empty buffer does nothing).
struct synth_buffer {
  float* left;
  float* right;
  s32 frames;
};

// A buffer of floor(seconds x rate) zeroed frames, or an empty one when it
// cannot be allocated.
synth_buffer synth_new(float seconds);
void synth_free(synth_buffer* b);

// The time of frame i in seconds.
inline float synth_time(s32 i) { return (float)i / kSynthRate; }
// The first frame of something that starts `delay` seconds in.
inline s32 synth_start_frame(float delay) { return delay > 0.0f ? (s32)(delay * kSynthRate) : 0; }

// A generator of the port's xorshift32. A draw is one step; its value is
// then read as a signed value in [-1, 1] or a unit value in [0, 1].
struct xorshift {
  u32 x;
};
inline u32 xs_next(xorshift* g) { return xorshift32(g->x); }
inline float xs_signed_of(u32 x) { return (float)(s32)x / 2147483648.0f; }
inline float xs_unit_of(u32 x) { return xs_signed_of(x) * 0.5f + 0.5f; }
inline float xs_signed(xorshift* g) { return xs_signed_of(xs_next(g)); }
inline float xs_unit(xorshift* g) { return xs_unit_of(xs_next(g)); }
// The generator of a recipe or layer: its own base mixed with the variant,
// then four draws thrown away.
xorshift xs_variant(u32 base, u32 variant);

// Attack-decay envelope: a quarter sine up over `attack`, then exponential
// decay with time constant `decay`; 0 before t = 0.
float env_ad(float t, float attack, float decay);
// x^2 (3 - 2x).
inline float smooth(float x) { return x * x * (3.0f - 2.0f * x); }
inline float clampf(float x, float lo, float hi) { return x < lo ? lo : x > hi ? hi : x; }

// Trapezoidal state-variable filter.
struct svf {
  float k, a1, a2, a3;
  float s1, s2;
  float band, low, high;  // outputs of the last step
};
// Sets the coefficients for frequency f (clamped to 20 Hz .. 0.45 x rate)
// and quality q; the states are kept.
void svf_tune(svf* f, float freq, float q);
// A filter tuned and with zero states.
svf svf_make(float freq, float q);
// One input sample.
void svf_step(svf* f, float x);
// The band-pass output scaled to gain 1 at the centre.
inline float svf_band(const svf* f) { return f->k * f->band; }

// Equal-power pan, p = -1 left .. +1 right.
void pan_gains(float p, float* left, float* right);

// A two-pole resonator: y = a sin(w) x + 2 r cos(w) y1 - r^2 y2.
struct resonator {
  float b0, c1, c2;
  float y1, y2;
};
resonator resonator_make(float freq, float gain, float tau);
inline float resonator_step(resonator* r, float x) {
  float y = r->b0 * x + r->c1 * r->y1 - r->c2 * r->y2;
  r->y2 = r->y1;
  r->y1 = y;
  return y;
}

// Divides both channels by the largest absolute sample, when it is above 0.
void synth_normalise(synth_buffer* b);
// The largest absolute sample over both channels.
float synth_peak(const synth_buffer* b);
// Adds `layer` into `main` at a gain in dB (over the frames both have) and
// releases the layer.
void synth_add(synth_buffer* main, synth_buffer* layer, float db);
inline void synth_mix(synth_buffer* main, synth_buffer layer, float db) {
  synth_add(main, &layer, db);
}
// Multiplies the frames from `from` on by (0.5 - 0.5 cos(2 pi e))^p, e
// advancing by rate / 53,267 before each frame.
void pulse_gate(synth_buffer* b, float rate, float p, s32 from);

// The layer primitives. Each makes a new buffer of `length` seconds whose
// sound starts `delay` seconds in, and peak-normalises it.
synth_buffer noise_sweep(u32 seed, u32 variant, float length, float delay, float attack,
                         float decay, float f_start, float f_end, float sweep_time, float q,
                         float pan_start, float pan_end, float highpass_mix);
synth_buffer thump(float length, float delay, float f_start, float f_end, float pitch_time,
                   float decay, float drive);
synth_buffer tone_glide(float length, float delay, float attack, float decay, float f_start,
                        float f_end, float glide_time, float fm_index, float detune, float pan);
synth_buffer crackle(u32 seed, u32 variant, float length, float delay, float duration,
                     float density, float freq, float spread, float q);
// Adds a struck bell of five partials into `b` (not normalised).
void bell(synth_buffer* b, float delay, float freq, float decay, float amplitude, float pan);

// A stereo reverberation tail added in place (8 combs and 4 all-passes per
// channel); the buffer keeps its length. Leaves the buffer as it is when
// its delay lines cannot be allocated.
void reverb(synth_buffer* b, float room, float damp, float wet, float highpass);

// A recipe's main buffer with the loudness and drive its finishing takes.
struct synth_take {
  synth_buffer buf;
  float level;  // dB below full scale of the peak
  float drive;  // 0 = no saturation
};

// DC blocker, saturation, trim, fades, gain and dithered conversion:
// interleaved 16-bit stereo (malloc'd), or null when it cannot be allocated.
// Writes the frame count only with a result. Always releases the floats.
s16* synth_finish(synth_buffer* b, s32* frames, float level, float drive);
