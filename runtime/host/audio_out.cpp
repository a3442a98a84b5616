#include "runtime/host/audio_out.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runtime/core/frame.h"
#include "runtime/core/log.h"
#include "runtime/core/rewind.h"
#include "runtime/host/host_frame.h"
#include "runtime/host/platform.h"
#include "runtime/host/settings.h"

int audio_target = 10653;
float audio_ratio = 1.0f;

namespace {

constexpr int kFadeMax = 8192;
constexpr u64 kStopGapMs = 250;

// Shared with the stream's callback on the audio thread.
std::atomic<s64> audio_last_push{0};
std::atomic<int> audio_underruns{0};
std::atomic<int> audio_missing{0};
std::atomic<int> audio_ran_dry{0};

struct AudioOut {
  const AudioStreamOps* ops = nullptr;
  u64 (*clock)() = nullptr;
  double smoothed = -1;
  s64 ff_until = 0;
  // Report period.
  bool started = false;
  u64 start = 0;
  int pushes = 0, dropped = 0, refills = 0;
  int least = 0, most = 0;
  double sum = 0;
  float least_ratio = 1, most_ratio = 1;
  // ORBT_AUDIO_LOG, read once.
  bool env_read = false;
  u64 period = 30000;
  bool log_refills = false;
  s16 faded[kFadeMax * 2];
};
AudioOut ao;

u64 sdl_clock() { return SDL_GetTicks(); }
u64 now_ms() { return ao.clock ? ao.clock() : SDL_GetTicks(); }

// Queued bytes as milliseconds of sound (213.068 bytes a millisecond).
double bytes_ms(double bytes) { return bytes * 1000 / 213068; }

void read_env() {
  if (ao.env_read) return;
  ao.env_read = true;
  const char* v = std::getenv("ORBT_AUDIO_LOG");
  if (!v) return;
  ao.period = 5000;
  ao.log_refills = std::atoi(v) > 1;
}

void set_ratio(float r) {
  audio_ratio = r;
  ao.ops->set_ratio(ao.ops->ctx, r);
}

void refill(int q, const char* reason) {
  if (ao.log_refills)
    orbt_log("audio: refill at %d ms queued (frame %llu, %s)", (int)bytes_ms(q),
             (unsigned long long)frame_count, reason);
  static const u8 silence[4096] = {};
  int left = std::max(audio_target - q, 0) & ~3;
  while (left > 0) {
    int n = std::min(left, (int)sizeof silence);
    ao.ops->put(ao.ops->ctx, silence, n);
    left -= n;
  }
  ao.smoothed = audio_target;
  set_ratio(1.0f);
  ao.refills++;
}

// The SDL stream behind the operations.
SDL_AudioStream* sdl_stream;
int sdl_queued(void* s) { return SDL_GetAudioStreamQueued(static_cast<SDL_AudioStream*>(s)); }
void sdl_put(void* s, const void* d, int n) {
  SDL_PutAudioStreamData(static_cast<SDL_AudioStream*>(s), d, n);
}
void sdl_clear(void* s) { SDL_ClearAudioStream(static_cast<SDL_AudioStream*>(s)); }
void sdl_ratio(void* s, float r) {
  SDL_SetAudioStreamFrequencyRatio(static_cast<SDL_AudioStream*>(s), r);
}
AudioStreamOps sdl_ops;

}  // namespace

void audio_out_reset(u64 (*clock_ms)()) {
  ao = AudioOut{};
  ao.clock = clock_ms ? clock_ms : sdl_clock;
  audio_target = 10653;
  audio_ratio = 1.0f;
  audio_last_push = 0;
  audio_underruns = 0;
  audio_missing = 0;
  audio_ran_dry = 0;
}

void audio_out_attach(const AudioStreamOps* ops) { ao.ops = ops; }

double audio_target_for_buffer(int frames, int rate) {
  double buffer_ms = rate > 0 ? frames * 1000.0 / rate : 10.0;
  double target = std::max(2 * buffer_ms + 17, 50.0);
  audio_target = (int)(target / 1000 * AUDIO_RATE) * 4;
  return target;
}

float audio_volume_gain(int volume) { return std::clamp(volume, 0, 200) / 100.0f; }

void audio_out_apply_volume() {
  if (!sdl_stream) return;
  SDL_SetAudioStreamGain(sdl_stream, audio_volume_gain(setting_int("audio.volume")));
}

void audio_out_open() {
  SDL_AudioSpec spec{SDL_AUDIO_S16LE, 2, AUDIO_RATE};
  sdl_stream = SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &spec,
                                         audio_requested, nullptr);
  if (!sdl_stream) {
    orbt_log("no audio: %s", SDL_GetError());
    return;
  }
  audio_out_apply_volume();
  sdl_ops = AudioStreamOps{sdl_stream, sdl_queued, sdl_put, sdl_clear, sdl_ratio};
  audio_out_attach(&sdl_ops);
  SDL_AudioDeviceID dev = SDL_GetAudioStreamDevice(sdl_stream);
  SDL_AudioSpec have;
  int frames = 0;
  if (SDL_GetAudioDeviceFormat(dev, &have, &frames)) {
    double buffer_ms = have.freq > 0 ? frames * 1000.0 / have.freq : 10.0;
    double target = audio_target_for_buffer(frames, have.freq);
    const char* name = SDL_GetAudioDeviceName(dev);
    orbt_log("audio: %s, %d Hz, %d channels, %d-frame buffer (%.1f ms); %.0f ms kept queued",
             name ? name : "?", have.freq, have.channels, frames, buffer_ms, target);
  }
  SDL_ResumeAudioStreamDevice(sdl_stream);
}

void audio_fade(const s16* in, s16* out, int count, float g) {
  for (int i = 0; i < count; i++) out[i] = (s16)std::trunc(g * (float)in[i]);
}

void platform_audio(const s16* samples, int frames) {
  if (frames < 1 || !ao.ops || paused.load()) return;
  read_env();
  float g = rewind_volume();
  if (frames <= kFadeMax && g < 0.999f) {
    audio_fade(samples, ao.faded, frames * 2, g);
    samples = ao.faded;
  }
  int bytes = frames * 4;
  int q = ao.ops->queued(ao.ops->ctx);
  s64 now = (s64)now_ms();
  s64 last = audio_last_push.load();

  if (ao.pushes == 0) {
    ao.least = ao.most = q;
    ao.least_ratio = ao.most_ratio = audio_ratio;
  }
  ao.least = std::min(ao.least, q);
  ao.most = std::max(ao.most, q);
  ao.sum += q;
  ao.least_ratio = std::min(ao.least_ratio, audio_ratio);
  ao.most_ratio = std::max(ao.most_ratio, audio_ratio);
  ao.pushes++;
  audio_last_push = now;

  if (host_fast_forward) {
    ao.ff_until = now + 500;
    if (q > 2 * audio_target)
      ao.dropped++;
    else
      ao.ops->put(ao.ops->ctx, samples, bytes);
    audio_report();
    return;
  }

  if (now < ao.ff_until && q > 3 * audio_target / 2) {
    if (ao.log_refills)
      orbt_log("audio: cleared at %d ms queued (frame %llu)", (int)bytes_ms(q),
               (unsigned long long)frame_count);
    ao.ops->clear(ao.ops->ctx);
    ao.ff_until = 0;
    audio_ran_dry = 0;
    q = 0;
    refill(q, "idle");
    q = audio_target;
  } else if (q > 4 * audio_target) {
    ao.dropped++;
    audio_report();
    return;
  } else {
    int dry = audio_ran_dry.exchange(0);
    const char* reason = nullptr;
    if (now - last > (s64)kStopGapMs)
      reason = "idle";
    else if (dry && q < bytes)
      reason = "ran dry";
    if (reason) {
      refill(q, reason);
      q = audio_target;
    }
  }
  ao.ops->put(ao.ops->ctx, samples, bytes);

  ao.smoothed = ao.smoothed < 0 ? q : ao.smoothed + (q - ao.smoothed) * 0.02;
  double e = std::clamp((ao.smoothed - audio_target) / audio_target, -1.0, 1.0);
  float r = (float)(1 + 0.005 * e);
  if (r != audio_ratio) set_ratio(r);
  audio_report();
}

void audio_requested(void*, SDL_AudioStream*, int additional, int) {
  if (additional <= 0) return;
  if ((s64)now_ms() - audio_last_push.load() > (s64)kStopGapMs) return;
  audio_underruns++;
  audio_missing += additional;
  audio_ran_dry = 1;
}

void audio_report() {
  u64 now = now_ms();
  if (!ao.started) {
    ao.started = true;
    ao.start = now;
    return;
  }
  if (now - ao.start < ao.period) return;
  int underruns = audio_underruns.exchange(0);
  int missing = audio_missing.exchange(0);
  if (underruns || ao.dropped || ao.refills > 1 || ao.period == 5000) {
    orbt_log("audio: %d underruns (%.0f ms of sound missing), %d frames dropped, %d refills; "
             "queue %.0f / %.0f / %.0f ms (least / average / most; target %.0f); speed %+.3f%% "
             "to %+.3f%%; over %.0f s",
             underruns, bytes_ms(missing), ao.dropped, ao.refills, bytes_ms(ao.least),
             ao.pushes ? bytes_ms(ao.sum / ao.pushes) : 0.0, bytes_ms(ao.most),
             bytes_ms(audio_target),
             (ao.least_ratio - 1) * 100.0, (ao.most_ratio - 1) * 100.0,
             (double)(now - ao.start) / 1000);
  }
  ao.pushes = ao.dropped = ao.refills = 0;
  ao.sum = 0;
  ao.start = now;
}

AudioCounters audio_counters() { return AudioCounters{ao.pushes, ao.dropped, ao.refills}; }
