// Measurements on rendered sound for the synthesizer's tests: the strongest
// frequency in a window, loudness over a window, the rate at which a sound
// pulses, and where it is loudest.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/core/types.h"

namespace probe {

inline constexpr double kRate = 53267.0;

inline s32 frame_at(double t) { return (s32)(t * kRate); }

// Power at `freq` over frames [a, b) through a Hann window (Goertzel).
inline double tone_power(const std::vector<float>& x, s32 a, s32 b, double freq) {
  double w = 2.0 * M_PI * freq / kRate, c = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  s32 n = b - a;
  for (s32 i = 0; i < n; i++) {
    double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / (n - 1));
    double s0 = x[a + i] * hann + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// The frequency between lo and hi with the most power in [t0, t1).
inline double peak_frequency(const std::vector<float>& x, double t0, double t1, double lo,
                             double hi) {
  s32 a = frame_at(t0), b = frame_at(t1);
  double best = lo, best_power = -1.0;
  double step = (hi - lo) / 400.0;
  for (double f = lo; f <= hi; f += step) {
    double p = tone_power(x, a, b, f);
    if (p > best_power) best_power = p, best = f;
  }
  double centre = best;
  for (double f = centre - step; f <= centre + step; f += step / 50.0) {
    double p = tone_power(x, a, b, f);
    if (p > best_power) best_power = p, best = f;
  }
  return best;
}

inline double rms(const std::vector<float>& x, double t0, double t1) {
  s32 a = frame_at(t0), b = frame_at(t1);
  double sum = 0.0;
  for (s32 i = a; i < b; i++) sum += (double)x[i] * x[i];
  return std::sqrt(sum / (b > a ? b - a : 1));
}

// The centre of the loudest window of `width` s in [t0, t1), in 1 ms steps.
inline double loudest(const std::vector<float>& x, double t0, double t1, double width) {
  double best = t0, best_rms = -1.0;
  for (double t = t0; t + width <= t1; t += 0.001) {
    double r = rms(x, t, t + width);
    if (r > best_rms) best_rms = r, best = t + width / 2;
  }
  return best;
}

// The rate (Hz, between lo and hi) at which the loudness of [t0, t1)
// repeats: the envelope (rectified, smoothed twice over 2 ms, taken every
// 8 frames) correlated with itself.
inline double pulse_rate(const std::vector<float>& x, double t0, double t1, double lo, double hi) {
  const int kDecimate = 8;
  double c = 1.0 - std::exp(-1.0 / (0.002 * kRate));
  double e1 = 0.0, e2 = 0.0;
  std::vector<double> env;
  for (s32 i = frame_at(t0); i < frame_at(t1); i++) {
    e1 += (std::fabs(x[i]) - e1) * c;
    e2 += (e1 - e2) * c;
    if (i % kDecimate == 0) env.push_back(e2);
  }
  double rate = kRate / kDecimate;
  // Divided by its average over 0.2 s around each point, the envelope's
  // overall rise and decay go and the pulses remain.
  int half = (int)(0.1 * rate);
  std::vector<double> flat(env.size());
  for (size_t i = 0; i < env.size(); i++) {
    size_t a = i > (size_t)half ? i - half : 0, b = std::min(env.size(), i + half + 1);
    double sum = 0.0;
    for (size_t j = a; j < b; j++) sum += env[j];
    double avg = sum / (double)(b - a);
    flat[i] = avg > 0.0 ? env[i] / avg - 1.0 : 0.0;
  }
  env.swap(flat);
  int lag_lo = (int)(rate / hi), lag_hi = (int)(rate / lo) + 1;
  auto corr = [&](int lag) {
    double s = 0.0;
    for (size_t i = 0; i + lag < env.size(); i++) s += env[i] * env[i + lag];
    return s / (double)(env.size() - lag);
  };
  int best = lag_lo;
  double best_c = corr(lag_lo);
  for (int lag = lag_lo + 1; lag <= lag_hi; lag++) {
    double v = corr(lag);
    if (v > best_c) best_c = v, best = lag;
  }
  // Parabolic refinement around the best lag.
  double l = corr(best - 1), r = corr(best + 1);
  double d = l - 2 * best_c + r;
  double shift = d < 0.0 ? 0.5 * (l - r) / d : 0.0;
  shift = std::fmax(-0.5, std::fmin(0.5, shift));
  return rate / (best + shift);
}

}  // namespace probe
