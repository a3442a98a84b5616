// The FM side of the synthesizer's ear: the YM2612 register shadow, key-on
// and key-off, retuning and loudness while a note sounds, and on each
// key-on the instrument class from the patch's hash (the cache, the user's
// map, two built-in patches, then fixed rules on the envelope, algorithm
// and operator ratios).
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "runtime/audio/corvane_internal.h"

namespace {

// Register offsets of operators 1-4 from the channel's base.
constexpr int kSlotOff[4] = {0, 8, 4, 12};
// Carrier operators per algorithm, bit k = operator k + 1.
constexpr u8 kCarrier[8] = {8, 8, 8, 8, 10, 14, 14, 15};

inline int part_of(int c) { return c / 3; }
inline int base_of(int c) { return c % 3; }
inline u8 reg(int c, int r) { return cv.ym[part_of(c)][r + base_of(c)]; }
inline u8 op_reg(int c, int r, int op) { return reg(c, r + kSlotOff[op]); }
inline int algorithm(int c) { return reg(c, 0xB0) & 7; }
inline bool is_carrier(int c, int op) { return (kCarrier[algorithm(c)] >> op) & 1; }
inline int total_level(int c, int op) { return op_reg(c, 0x40, op) & 0x7F; }
inline float multiple(int c, int op) {
  int m = op_reg(c, 0x30, op) & 15;
  return m ? (float)m : 0.5f;
}

// The loudest carrier (ties: the later of operators 1, 2, 3, then 4).
int pitch_operator(int c) {
  int cand = 3;
  for (int op : {0, 1, 2, 3})
    if (is_carrier(c, op) && total_level(c, op) <= total_level(c, cand)) cand = op;
  return cand;
}

// The channel's frequency for a pitch-operator multiple.
float frequency(int c, float mul) {
  int fnum = ((reg(c, 0xA4) & 7) << 8) | reg(c, 0xA0);
  int block = (reg(c, 0xA4) >> 3) & 7;
  return mul * (float)(fnum << block) * 53267.0f / 2097152.0f;
}

float note_of(float f) { return 69.0f + 12.0f * std::log2(f / 440.0f); }

float pan_of(u8 value) {
  int lr = value & 0xC0;
  return lr == 0x80 ? 0.2f : lr == 0x40 ? 0.8f : 0.5f;
}

void key_on(int c) {
  if ((c == 5 && cv.dac) || ((cv.fm_fx >> c) & 1)) {
    cv_release(c);
    return;
  }
  float mul = multiple(c, pitch_operator(c));
  cv.pitch_mul[c] = mul;
  float f = frequency(c, mul);
  if (f <= 8.0f) {
    cv_release(c);
    return;
  }
  float note = note_of(f);
  if (note <= 0.0f || note > 120.0f) {
    cv_release(c);
    return;
  }
  u32 hash = cv_patch_hash(c);
  int cls = -1;
  for (int i = 0; i < cv.cache_count && cls < 0; i++)
    if (cv.cache[i].hash == hash) cls = cv.cache[i].cls, cv.cache[i].uses++;
  if (cls < 0) {
    if (!cv.ini_read) cv_load_user_map();
    for (int i = 0; i < cv.user_count; i++)
      if (cv.user[i].hash == hash) cls = cv.user[i].cls;
    if (cls < 0 && hash == 0xE6A7D5B2u) cls = kLead;
    if (cls < 0 && hash == 0x10ADE332u) cls = kBrass;
    if (cls < 0) cls = cv_classify(c, note);
    if (cv.cache_count < kCvPatchCache) cv.cache[cv.cache_count++] = {hash, cls, 1};
    if (cv_log() > 0)
      std::printf("corvane: patch %08X -> %s (FM%d, note %.1f, alg %d fb %d)\n", hash,
                  kCvInst[cls].name, c + 1, (double)note, algorithm(c), (reg(c, 0xB0) >> 3) & 7);
  }
  float gain = cv_fm_gain_of(c);
  for (int o = 0; o < 6; o++) {
    const cv_voice& other = cv.voices[o];
    if (o != c && other.gate && other.hash == hash &&
        std::fabs(other.target_pitch - note) < 0.3f) {
      cv_release(c);
      cv.voices[c].hash = hash;
      return;
    }
  }
  cv_voice_on(c, cls, note, gain, pan_of(reg(c, 0xB4)));
  cv.voices[c].hash = hash;
}

// A new frequency for a sounding note.
void retune(int c) {
  cv_voice& v = cv.voices[c];
  float f = frequency(c, cv.pitch_mul[c]);
  if (f <= 8.0f) return;
  float note = note_of(f);
  if (note <= 0.0f) return;
  float change = std::fabs(note - v.target_pitch);
  v.target_pitch = note;
  if (v.cls >= kBrass && v.cls <= kKeys && change < 1.5f) v.pitch = note;
}

}  // namespace

u32 cv_patch_hash(int c) {
  u32 h = 0x811C9DC5u;
  auto mix = [&h](u8 b) { h = (h ^ b) * 16777619u; };
  mix(reg(c, 0xB0) & 0x3F);
  for (int op = 0; op < 4; op++) {
    mix(op_reg(c, 0x30, op));
    mix(is_carrier(c, op) ? 0 : op_reg(c, 0x40, op));
    for (int r : {0x50, 0x60, 0x70, 0x80, 0x90}) mix(op_reg(c, r, op));
  }
  return h;
}

int cv_classify(int c, float note) {
  int op = pitch_operator(c);
  int d1r = op_reg(c, 0x60, op) & 31, d2r = op_reg(c, 0x70, op) & 31;
  int slrr = op_reg(c, 0x80, op);
  bool sustained = d1r < 5 || (slrr < 0x40 && d2r < 10);
  bool percussive = d2r > 23 || (d1r > 19 && slrr > 0x3F);
  int alg = algorithm(c);
  float brightness = (float)((reg(c, 0xB0) >> 3) & 7) / 7.0f * 0.4f;
  bool inharmonic = false, high = false;
  float pitch_mul = multiple(c, op);
  for (int m = 0; m < 4; m++) {
    int tl = total_level(c, m);
    if (is_carrier(c, m) || tl > 49) continue;
    float ratio = multiple(c, m) / pitch_mul;
    if (std::fabs(ratio - std::round(ratio)) > 0.2f) inharmonic = true;
    if (ratio >= 7.0f) high = true;
    if (tl <= 39) brightness += (float)(40 - tl) / 40.0f;
  }
  if (alg == 7) return sustained ? kOrgan : kKeys;
  if (note < 47.0f) return percussive ? kGuitar : kBass;
  if ((op_reg(c, 0x50, op) & 0x1F) <= 17) return sustained ? kStrings : kBrass;
  if (!sustained) {
    if (inharmonic || (high && note >= 72.0f)) return kBell;
    return percussive ? kPluck : kKeys;
  }
  if (alg < 4) return kLead;
  return brightness > 1.2f ? kBrass : kLead;
}

float cv_fm_gain_of(int c) {
  int tl = 127;
  for (int op = 0; op < 4; op++)
    if (is_carrier(c, op) && total_level(c, op) < tl) tl = total_level(c, op);
  float g = std::pow(10.0f, -(float)(tl - 14) * 0.75f / 20.0f);
  return g > 2.0f ? 2.0f : g;
}

void corvane_ym_write(int part, int r, int value) {
  part &= 1;
  r &= 0xFF;
  value &= 0xFF;
  cv.ym[part][r] = (u8)value;
  if (part == 0 && r == 0x2B) cv.dac = value & 0x80;
  if (part == 0 && r == 0x28 && (value & 3) != 3) {
    int c = (value & 3) + (value & 4 ? 3 : 0);
    if (cv.enabled) {
      if (value < 16) {
        if (cv.key[c]) cv_release(c);
      } else {
        key_on(c);
      }
    }
    cv.key[c] = value >= 16;
    return;
  }
  if (!cv.enabled) return;
  if (part == 0 && r == 0x2B) {
    if (cv.dac) cv_release(5);
  } else if (r >= 0xA0 && r <= 0xA2) {
    int c = part * 3 + (r - 0xA0);
    if (cv.key[c] && cv.voices[c].gate) retune(c);
  } else if (r >= 0x40 && r <= 0x4F && (r & 3) != 3) {
    int c = part * 3 + (r & 3);
    if (cv.key[c] && cv.voices[c].gate) cv.voices[c].target_gain = cv_fm_gain_of(c);
  } else if (r >= 0xB4 && r <= 0xB6) {
    cv_set_pan(cv.voices[part * 3 + (r - 0xB4)], pan_of((u8)value));
  }
}
