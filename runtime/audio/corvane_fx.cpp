// The effects and output stage: the drum room and, in rock songs, the
// drum-bus compressor; a pre-delayed eight-line reverb, a two-tap chorus and
// a ping-pong delay; then presence, a soft clip and 16-bit scale.
#include <cmath>
#include <cstring>

#include "runtime/audio/corvane_internal.h"

namespace {

constexpr int kRoomLen[4] = {293, 421, 557, 683};
constexpr int kReverbLen[8] = {1103, 1361, 1553, 1801, 2039, 2297, 2551, 2803};
constexpr int kPreDelay = 860;
constexpr int kChorusLen = 2048;
constexpr int kDelayLen = 24000;
constexpr float kInvSqrt8 = 0.35355339f;
constexpr double kTwoPiD = 6.283185307179586;

// Feedback gain for a 60 dB decay in t seconds.
float decay_gain(int length, double t) { return (float)std::pow(0.001, length / (t * kCvRate)); }

// Reads line[pos] and writes x there, advancing pos.
inline float tap(float* line, int& pos, int length, float x) {
  float out = line[pos];
  line[pos] = x;
  if (++pos == length) pos = 0;
  return out;
}

float chorus_read(const cv_fx& fx, double at) {
  while (at < 0.0) at += kChorusLen;
  int i = (int)at;
  float f = (float)(at - i);
  float a = fx.chorus[i % kChorusLen], b = fx.chorus[(i + 1) % kChorusLen];
  return a + (b - a) * f;
}

}  // namespace

void cv_fx_clear() {
  cv_fx& fx = cv.fx;
  std::memset(fx.room, 0, sizeof fx.room);
  std::memset(fx.reverb, 0, sizeof fx.reverb);
  std::memset(fx.predelay, 0, sizeof fx.predelay);
  std::memset(fx.chorus, 0, sizeof fx.chorus);
  std::memset(fx.delay_left, 0, sizeof fx.delay_left);
  std::memset(fx.delay_right, 0, sizeof fx.delay_right);
  for (int k = 0; k < 4; k++) {
    fx.room_pos[k] = 0;
    fx.room_damp[k] = 0.0f;
    fx.room_gain[k] = decay_gain(kRoomLen[k], 0.45);
  }
  for (int k = 0; k < 8; k++) {
    fx.reverb_pos[k] = 0;
    fx.reverb_damp[k] = 0.0f;
    fx.reverb_gain[k] = decay_gain(kReverbLen[k], 1.9);
  }
  fx.comp_level = 0.0f;
}

float cv_soft_clip(float x) {
  if (x > 0.8f) return 0.8f + 0.2f * std::tanh((x - 0.8f) / 0.2f);
  if (x < -0.8f) return -0.8f + 0.2f * std::tanh((x + 0.8f) / 0.2f);
  return x;
}

void cv_output(const cv_bus& bus, float* left, float* right) {
  cv_fx& fx = cv.fx;
  bool rock = cv.song_style == 1;

  // Drum room: four lines mixed through a 4 x 4 Hadamard matrix.
  float d[4];
  for (int k = 0; k < 4; k++) {
    fx.room_damp[k] += (fx.room[k][fx.room_pos[k]] - fx.room_damp[k]) * 0.5f;
    d[k] = fx.room_damp[k];
  }
  float y[4] = {(d[0] + d[1] + d[2] + d[3]) * 0.5f, (d[0] - d[1] + d[2] - d[3]) * 0.5f,
                (d[0] + d[1] - d[2] - d[3]) * 0.5f, (d[0] - d[1] - d[2] + d[3]) * 0.5f};
  for (int k = 0; k < 4; k++)
    tap(fx.room[k], fx.room_pos[k], kRoomLen[k], y[k] * fx.room_gain[k] + bus.drum_room);
  float dl = bus.drum_left + 0.6f * (d[0] - d[2]);
  float dr = bus.drum_right + 0.6f * (d[1] - d[3]);

  if (rock) {
    float e = std::fabs(dl) > std::fabs(dr) ? std::fabs(dl) : std::fabs(dr);
    fx.comp_level += (e - fx.comp_level) * (e > fx.comp_level ? 0.0037f : 0.00019f);
    float g = fx.comp_level > 0.08f ? std::pow(0.08f / fx.comp_level, 0.667f) : 1.0f;
    float drive = 1.0f + 0.528f * g;
    dl = std::tanh(1.6f * drive * dl) / 1.6f;
    dr = std::tanh(1.6f * drive * dr) / 1.6f;
  }

  // Reverb input, high-passed and pre-delayed by 859 samples.
  float r = bus.reverb + (dl + dr) * 0.5f * (rock ? 0.08f : 0.12f);
  fx.reverb_hp += (r - fx.reverb_hp) * 0.03f;
  fx.predelay[fx.predelay_pos] = r - fx.reverb_hp;
  if (++fx.predelay_pos == kPreDelay) fx.predelay_pos = 0;
  float in = fx.predelay[fx.predelay_pos];

  // Reverb: eight lines through the 8 x 8 Hadamard matrix.
  float o[8];
  for (int k = 0; k < 8; k++) {
    fx.reverb_damp[k] += (fx.reverb[k][fx.reverb_pos[k]] - fx.reverb_damp[k]) * 0.42f;
    o[k] = fx.reverb_damp[k];
  }
  float a0 = o[0] + o[1], a1 = o[0] - o[1], a2 = o[2] + o[3], a3 = o[2] - o[3];
  float a4 = o[4] + o[5], a5 = o[4] - o[5], a6 = o[6] + o[7], a7 = o[6] - o[7];
  float b0 = a0 + a2, b1 = a1 + a3, b2 = a0 - a2, b3 = a1 - a3;
  float b4 = a4 + a6, b5 = a5 + a7, b6 = a4 - a6, b7 = a5 - a7;
  float h[8] = {b0 + b4, b1 + b5, b2 + b6, b3 + b7, b0 - b4, b1 - b5, b2 - b6, b3 - b7};
  for (int k = 0; k < 8; k++)
    tap(fx.reverb[k], fx.reverb_pos[k], kReverbLen[k], h[k] * kInvSqrt8 * fx.reverb_gain[k] + in);
  float rl = 0.5f * (o[0] - o[2] + o[4] - o[6]);
  float rr = 0.5f * (o[1] - o[3] + o[5] - o[7]);

  // Chorus: two taps 11-17 ms back, a quarter of an LFO cycle apart.
  int w = fx.chorus_pos;
  fx.chorus[w] = bus.chorus;
  fx.chorus_phase += 0.0000050688045f;
  if (fx.chorus_phase >= 1.0f) fx.chorus_phase -= 1.0f;
  constexpr double kMs = 0.001 * kCvRate;
  double back1 = (14.0 + 3.0 * std::sin(kTwoPiD * fx.chorus_phase)) * kMs;
  double back2 = (14.0 + 3.0 * std::sin(kTwoPiD * (fx.chorus_phase + 0.25))) * kMs;
  float c1 = chorus_read(fx, w - back1), c2 = chorus_read(fx, w - back2);
  fx.chorus_pos = (w + 1) % kChorusLen;

  // Ping-pong delay: 0.36 s on the left, crossing to the right 0.27 s later.
  int i = fx.delay_pos;
  fx.delay_sl += (fx.delay_left[(i + 4824) % kDelayLen] - fx.delay_sl) * 0.35f;
  fx.delay_sr += (fx.delay_right[(i + 9618) % kDelayLen] - fx.delay_sr) * 0.35f;
  fx.delay_hp += (bus.delay - fx.delay_hp) * 0.05f;
  fx.delay_left[i] = bus.delay - fx.delay_hp + 0.38f * fx.delay_sr;
  fx.delay_right[i] = 0.38f * fx.delay_sl;
  fx.delay_pos = (i + 1) % kDelayLen;

  float out[2] = {bus.left + dl + rl + c1 + fx.delay_sl, bus.right + dr + rr + c2 + fx.delay_sr};
  for (int s = 0; s < 2; s++) {
    float x = out[s];
    fx.presence[s] += (x - fx.presence[s]) * 0.3f;
    x = (x + 0.6f * (x - fx.presence[s])) * 0.42f;
    out[s] = cv_soft_clip(x) * 32767.0f;
  }
  *left = out[0];
  *right = out[1];
}
