// The PSG side of the synthesizer's ear: the latched register, tone periods
// and attenuations, and the notes they make on voices 6-8 (the "chip"
// class) and the noise voice 9.
#include <cmath>

#include "runtime/audio/corvane_internal.h"

namespace {

constexpr float kPan[3] = {0.3f, 0.7f, 0.5f};
constexpr float kNoiseLeft = 0.9184582f, kNoiseRight = 1.0753764f;

void tone(int ch, float gain, bool audible) {
  int index = 6 + ch;
  cv_voice& v = cv.voices[index];
  int period = cv.psg_period[ch];
  float note = 0.0f;
  if (period >= 2) {
    float f = 3579545.0f / (32.0f * (float)period);
    note = 69.0f + 12.0f * std::log2(f / 440.0f);
  }
  if (period < 2 || !audible || note <= 0.0f || note > 108.0f) {
    cv_release(index);
    return;
  }
  if (v.gate && std::fabs(note - v.target_pitch) <= 0.6f) {
    v.target_pitch = note;
  } else if (v.gate && v.active) {
    v.pitch = v.target_pitch = note;
    v.stage = 0;
    v.age = 0.0f;
    v.fenv = 1.0f;
  } else {
    cv_voice_on(index, kChip, note, gain, kPan[ch]);
  }
  v.target_gain = gain;
}

void noise(float gain, bool audible) {
  cv_voice& v = cv.voices[9];
  if (!audible) {
    v.gate = 0;
    return;
  }
  v.target_gain = gain;
  if (!v.gate) {
    v.gate = v.active = 1;
    v.left = kNoiseLeft;
    v.right = kNoiseRight;
  }
}

}  // namespace

void corvane_psg_write(int value) {
  value &= 0xFF;
  if (value & 0x80) cv.psg_latch = (value >> 4) & 7;
  int r = cv.psg_latch, ch = r >> 1;
  if (r & 1) {
    cv.psg_atten[ch] = (u8)(value & 15);
  } else if (r < 6) {
    u16& p = cv.psg_period[ch];
    if (value & 0x80)
      p = (u16)((p & 0x3F0) | (value & 15));
    else
      p = (u16)((p & 0x00F) | ((value << 4) & 0x3F0));
  }
  if (!cv.enabled) return;
  bool audible = cv.psg_atten[ch] < 15 && !((cv.psg_fx >> ch) & 1);
  float gain = std::pow(10.0f, -2.0f * (float)cv.psg_atten[ch] / 20.0f) * 2.2f;
  if (r < 6)
    tone(ch, gain, audible);
  else
    noise(gain, audible);
}
