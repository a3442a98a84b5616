// Reading a bank sample at a fractional position: Catmull-Rom interpolation
// over four neighbours, wrapping into the loop or holding the last sample.
#include <cmath>

#include "runtime/audio/snesbank.h"

namespace {

// Sample i, for i from -1 up: before the start the first sample, past the
// end wrapped into the loop or, without one, the last sample.
inline float at(const bank_sample* s, s64 i) {
  if (i < 0) return s->data[0];
  if (i >= s->length) {
    if (s->loop_start < 0) return s->data[s->length - 1];
    s64 loop = s->length - s->loop_start;
    i = s->loop_start + (i - s->length) % loop;
  }
  return s->data[i];
}

}  // namespace

float bank_read(const bank_sample* s, double* pos, double step) {
  double p = *pos;
  if (p >= (double)(s->length - 1)) {
    if (s->loop_start < 0) return 0.0f;
    double ls = (double)s->loop_start;
    p = ls + std::fmod(p - ls, (double)(s->length - s->loop_start));
  }
  s64 i = (s64)p;
  float h = (float)(p - (double)i);
  float a = at(s, i - 1), b = at(s, i), c = at(s, i + 1), d = at(s, i + 2);
  *pos = p + step;
  return b + 0.5f * h * (c - a + h * (2.0f * a - 5.0f * b + 4.0f * c - d + h * (3.0f * (b - c) + d - a)));
}
