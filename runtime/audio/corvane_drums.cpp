// The drums: the game's drum triggers mapped through a fixed kit onto six
// synthesized drum types (standard or rock variants), the game's own
// sample or a bank sample, in 24 slots rendered into the drum bus.
#include <cmath>
#include <cstdio>

#include "runtime/audio/corvane_internal.h"
#include "runtime/audio/snesbank.h"
#include "runtime/core/bus.h"

namespace {

constexpr float kTwoPi = 2.0f * kCvPi;
constexpr float kRate = (float)kCvRate;

struct kit_entry {
  int type;
  float pitch, decay, gain;
};
// By the game's drum sample id.
constexpr kit_entry kKit[kCvKitIds] = {
    {kGameSample, 0, 0, 0},     {kSnare, 190, 0.17f, 0.95f}, {kKick, 52, 0.3f, 1.2f},
    {kRide, 0, 0.45f, 0.45f},   {kHat, 0, 0.05f, 0.55f},     {kTom, 95, 0.4f, 1},
    {kCrash, 0, 1.4f, 0.55f},   {kGameSample, 0, 0, 0.9f},   {kGameSample, 0, 0, 0.9f},
    {kHat, 0, 0.32f, 0.45f},    {kCrash, 0, 1.2f, 0.5f},     {kSnare, 175, 0.2f, 0.95f},
    {kSnare, 160, 0.24f, 0.9f}, {kKick, 46, 0.34f, 1.25f},   {kKick, 58, 0.24f, 1.15f},
    {kGameSample, 0, 0, 0.9f},  {kGameSample, 0, 0, 0.9f},   {kGameSample, 0, 0, 0.9f},
};

// The game's sample banks in the cartridge and, per id 1-17, the bank and
// directory entry of its sample.
constexpr u32 kBase[4] = {0x0E0000, 0x0E8000, 0x0F0000, 0x0F8000};
constexpr u8 kBankTable[17][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5},
                                  {1, 0}, {0, 7}, {2, 0}, {1, 1}, {0, 8}, {2, 1},
                                  {0, 9}, {2, 2}, {0, 6}, {3, 0}, {2, 3}};

inline void lowpass(float& state, float in, float c) { state += (in - state) * c; }

// The game's own sample for id, into the slot; false when the cartridge
// does not hold it.
bool game_sample(cv_drum& d, int id, int pitch) {
  if (!m68k_rom || id < 1 || id > 17) return false;
  u64 base = kBase[kBankTable[id - 1][0]];
  u64 entry = base + 8u * kBankTable[id - 1][1];
  if (entry + 4 > m68k_rom_size) return false;
  const u8* e = m68k_rom + entry;
  if (!(e[1] & 0x80)) return false;
  u64 start = base + ((u64)e[1] << 8 | e[0]) - 0x8000;
  u64 length = (u64)e[3] << 8 | e[2];
  if (start + length > m68k_rom_size) return false;
  d.game = m68k_rom + start;
  d.length = (s32)length;
  d.step = std::pow(5.15, (pitch - 129) / 28.0) * 2000.0 / kCvRate;
  return true;
}

void set_metal(cv_drum& d, const float (&set)[6]) {
  for (int i = 0; i < 6; i++) d.metal[i] = set[i];
}

// One sample of a slot; sets *done when the slot ends after this sample.
float drum_sample(cv_drum& d, bool& done) {
  d.age += kCvDt;
  float t = d.age;
  switch (d.type) {
    case kKick: {
      float body;
      if (!d.rock) {
        d.phase += (d.pitch + 120.0f * std::exp(-t / 0.032f)) / kRate;
        d.phase -= std::floor(d.phase);
        body = std::sin(kTwoPi * d.phase) * std::exp(-t / d.decay);
        lowpass(d.lp[0], cv_noise(d.seed) * std::exp(-t / 0.0025f) * 0.5f, 0.25f);
        done = t > 5.0f * d.decay;
        return 0.85f * std::tanh((body + d.lp[0]) * 1.8f);
      }
      d.phase += (d.pitch + 150.0f * std::exp(-t / 0.024f)) / kRate;
      d.phase -= std::floor(d.phase);
      body = std::sin(kTwoPi * d.phase) * std::exp(-t / d.decay);
      float beater = std::sin(10681.415f * t) * std::exp(-t / 0.004f) * 0.35f;
      float w = cv_noise(d.seed);
      lowpass(d.lp[0], w, 0.4f);
      float h = w - d.lp[0];
      done = t > 5.0f * d.decay;
      return 0.8f * std::tanh((beater + body + std::exp(-t / 0.0016f) * h * 0.7f) * 2.6f);
    }
    case kSnare: {
      float a = d.rock ? 0.95f : 0.85f, n = d.rock ? 0.07f : 0.055f, k = d.rock ? 0.09f : 0.06f;
      float p = d.rock ? d.pitch * (1.0f + 0.3f * std::exp(-t / 0.008f)) : d.pitch;
      // No wrap here: the second partial runs at 1.78 times this phase.
      d.phase += p / kRate;
      float tone = (std::sin(kTwoPi * d.phase) + 0.45f * std::sin(kTwoPi * d.phase * 1.78f)) *
                   std::exp(-t / k);
      float w = cv_noise(d.seed);
      lowpass(d.lp[0], w, 0.13f);
      float h = w - d.lp[0];
      lowpass(d.lp[1], h, 0.55f);
      float noise = (a * std::exp(-t / n) + 0.25f * std::exp(-t / (0.85f * d.decay))) * d.lp[1];
      done = t > 4.5f * d.decay;
      if (!d.rock) return 0.55f * tone + noise;
      return 0.85f * std::tanh((std::exp(-t / 0.0035f) * h + 0.8f * tone + 1.2f * noise) * 1.7f);
    }
    case kHat:
    case kRide:
    case kCrash: {
      float m = 0.0f;
      double cycles = (double)t * kCvRate;
      for (float f : d.metal) {
        double x = cycles * f;
        m += x - std::floor(x) < 0.5 ? 1.0f : -1.0f;
      }
      m /= 6.0f;
      float w = cv_noise(d.seed), x, c;
      if (d.type == kHat)
        x = (m + w) * 0.5f, c = d.rock ? 0.6f : 0.5f;
      else if (d.type == kRide)
        x = 0.6f * m + 0.4f * w, c = 0.3f;
      else
        x = 0.45f * m + 0.55f * w, c = d.rock ? 0.42f : 0.35f;
      lowpass(d.lp[0], x, c);
      float h1 = x - d.lp[0];
      lowpass(d.lp[1], h1, c);
      float h2 = h1 - d.lp[1];
      float attack = d.type == kCrash && t < 0.002f ? t / 0.002f : 1.0f;
      float tone = 1.0f;
      if (d.type == kRide)
        tone = d.rock ? 0.65f + 0.35f * std::sin(19792.035f * t) * std::exp(-t / 0.4f)
                      : 0.8f + 0.2f * std::sin(20106.193f * t);
      done = t > 5.8f * d.decay;
      return tone * attack * h2 * std::exp(-t / d.decay);
    }
    case kTom: {
      float drop = d.rock ? 0.9f : 0.6f, drop_t = d.rock ? 0.06f : 0.045f;
      float level = d.rock ? 0.35f : 0.25f, drive = d.rock ? 2.0f : 1.4f;
      d.phase += d.pitch * (1.0f + drop * std::exp(-t / drop_t)) / kRate;
      d.phase -= std::floor(d.phase);
      float noise = cv_noise(d.seed) * std::exp(-t / 0.02f) * level;
      done = t > 6.0f * d.decay;
      return 0.9f * std::tanh(drive * (std::sin(kTwoPi * d.phase) * std::exp(-t / d.decay) + noise));
    }
    case kGameSample: {
      s64 i = (s64)d.pos;
      if (i + 1 >= d.length) {
        done = true;
        return 0.0f;
      }
      float f = (float)(d.pos - (double)i);
      float a = ((float)d.game[i] - 128.0f) / 128.0f, b = ((float)d.game[i + 1] - 128.0f) / 128.0f;
      float c = (float)(d.step * 2.4);
      if (c > 1.0f) c = 1.0f;
      lowpass(d.lp[0], a + (b - a) * f, c);
      lowpass(d.lp[1], d.lp[0], c);
      d.pos += d.step;
      return d.lp[1];
    }
    default: {  // bank sample
      s64 i = (s64)d.pos;
      if (i + 1 >= d.length) {
        done = true;
        return 0.0f;
      }
      float f = (float)(d.pos - (double)i);
      d.pos += d.step;
      return d.bank[i] + (d.bank[i + 1] - d.bank[i]) * f;
    }
  }
}

}  // namespace

const float kCvMetalDefault[6] = {0.010020838f, 0.014857980f, 0.018040437f,
                                  0.025513358f, 0.026357783f, 0.039048567f};
const float kCvMetalRockHat[6] = {0.011177090f, 0.016572362f, 0.020122029f,
                                  0.028457208f, 0.029399065f, 0.043554172f};
const float kCvMetalCrash[6] = {0.0088645881f, 0.013143597f, 0.015958849f,
                                0.022569507f,  0.023316501f, 0.034542963f};

int cv_drum_new() {
  int pick = -1;
  for (int i = 0; i < kCvDrumSlots && pick < 0; i++)
    if (!cv.drums[i].active) pick = i;
  if (pick < 0) {
    pick = 0;
    for (int i = 1; i < kCvDrumSlots; i++)
      if (cv.drums[i].age > cv.drums[pick].age) pick = i;
  }
  u32 seed = cv.drums[pick].seed;
  cv.drums[pick] = cv_drum{};
  cv.drums[pick].seed = seed ? seed : 0x01234567u + (u32)pick;
  cv.drums[pick].active = 1;
  return pick;
}

void corvane_dac_hit(int id, int pitch, int volume, int pan) {
  if (id < 1 || id >= kCvKitIds || !cv.enabled || (cv.fm_fx & 0x20)) return;
  double now = cv.clock;
  if (cv.last_hit[id] > 0.0 && now - cv.last_hit[id] < 213.068) return;
  cv.last_hit[id] = cv.last_drum = now;
  if (cv_log() > 1)
    std::printf("corvane: drum %d at %.3f s, song tick %d\n", id, now / kCvRate, cv.song_tick);

  const kit_entry& k = kKit[id];
  cv_drum& d = cv.drums[cv_drum_new()];
  d.type = k.type;
  d.rock = cv.song_style == 1 && k.type != kGameSample;
  float s = (float)(pitch - 154) * 0.9523809f;
  d.pitch = std::exp2(s / 12.0f) * k.pitch;
  d.decay = k.decay;
  d.gain = (volume >= 1 && volume <= 16 ? (float)volume / 16.0f : 1.0f) * k.gain;
  float u = (pan & 0xC0) == 0x80 ? 0.25f : (pan & 0xC0) == 0x40 ? 0.75f : 0.5f;
  if (k.type == kHat || k.type == kRide) u += 0.14f;
  if (k.type == kTom && d.rock) u -= 0.12f;
  if (k.type == kCrash) u -= 0.18f;
  d.left = kCvSqrt2 * std::cos(u * kCvPi * 0.5f);
  d.right = kCvSqrt2 * std::sin(u * kCvPi * 0.5f);
  d.room = 0.15f;
  set_metal(d, kCvMetalDefault);
  if (d.rock) {
    switch (k.type) {
      case kKick: d.pitch *= 1.05f, d.decay *= 0.8f, d.gain *= 1.15f, d.room = 0.1f; break;
      case kSnare:
        d.decay *= 1.15f, d.gain *= 1.1f, d.room = 0.45f;
        cv_hat_follow_snare();
        break;
      case kHat: d.decay *= 0.8f, d.room = 0.05f, set_metal(d, kCvMetalRockHat); break;
      case kRide: d.decay *= 1.5f, d.room = 0.12f; break;
      case kTom: d.pitch *= 0.9f, d.decay *= 1.35f, d.room = 0.4f; break;
      case kCrash: d.decay *= 1.25f, d.gain *= 1.1f, set_metal(d, kCvMetalCrash); break;
    }
  }
  if (cv.bank_loaded && k.type <= kCrash) {
    const bank_sample* b = snesbank_sample(cv.drum_sample[k.type]);
    if (b) {
      d.type = kBankSample;
      d.rock = 0;
      d.bank = b->data;
      d.length = b->length;
      d.step = std::exp2(s / 12.0) * kCvBankRatio;
      d.gain *= b->gain * 2.7f;
      return;
    }
  }
  if (k.type == kGameSample && !game_sample(d, id, pitch)) d.active = 0;
}

void cv_render_drums(cv_bus& bus) {
  for (cv_drum& d : cv.drums) {
    if (!d.active) continue;
    bool done = false;
    float out = drum_sample(d, done);
    if (done) d.active = 0;
    if (!((cv.channel_mask >> (d.arranged ? 11 : 10)) & 1)) continue;
    float g = out * d.gain * 0.2f;
    bus.drum_left += g * d.left;
    bus.drum_right += g * d.right;
    bus.drum_room += g * d.room;
  }
}
