// The synthesizer's life cycle and its sample loop: switching on and off,
// silencing and resetting, the channel mask and the order of one sample.
#include "runtime/audio/corvane.h"

#include <cstdlib>
#include <cstring>

#include "runtime/audio/corvane_internal.h"

corvane_state cv;

int cv_log() {
  if (!cv.log_read) {
    cv.log_read = true;
    const char* env = std::getenv("ORBT_CORVANE_LOG");
    cv.log_level = env ? std::atoi(env) : 0;
  }
  return cv.log_level;
}

void cv_silence() {
  if (!cv.tables_built) cv_build_tables();
  for (int i = 0; i < kCvVoices; i++) {
    cv.voices[i] = cv_voice{};
    cv.voices[i].seed = (u32)(i + 1) * 0x9E3779B9u;
    cv.voices[i].bank_sample = -1;
  }
  for (cv_drum& d : cv.drums) d = cv_drum{};
  for (double& t : cv.last_hit) t = 0.0;
  cv_fx_clear();
  cv.locked = false;
  cv.interval_count = 0;
  cv.last_snare = -1e9;
  cv.ride = cv_ride{};
  cv.ride_active = cv.crash_pending = false;
  cv.first_tick_done = false;
}

int corvane_enabled() { return cv.enabled; }

void corvane_set_enabled(int on) {
  if (on && !cv.enabled) cv_silence();
  cv.enabled = on ? 1 : 0;
}

void corvane_reset() {
  cv_silence();
  std::memset(cv.ym, 0, sizeof cv.ym);
  std::memset(cv.key, 0, sizeof cv.key);
  cv.dac = false;
  cv.psg_latch = 0;
  for (u16& p : cv.psg_period) p = 0;
  for (u8& a : cv.psg_atten) a = 15;
  cv.fm_fx = cv.psg_fx = 0;
}

u32 corvane_fm_effects() { return cv.fm_fx; }
u32 corvane_psg_effects() { return cv.psg_fx; }

void corvane_render(float* left, float* right) {
  if (!cv.tables_built) cv_silence();
  if (!cv.mask_read) {
    cv.mask_read = true;
    const char* env = std::getenv("ORBT_CHANNELS");
    if (env && *env) cv.channel_mask = (u32)std::strtoul(env, nullptr, 16);
  }
  cv_bus bus{};
  cv_render_voices(bus);
  cv_strokes();
  cv.clock += 1.0;
  cv_render_drums(bus);
  cv_render_ride(bus);
  cv_output(bus, left, right);
}
