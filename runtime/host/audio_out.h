// The audio output: each frame's block goes into the platform's audio
// stream, whose queue is kept near a target. The emulated frame rate and
// the device's clock drift apart, so the stream's playback rate is trimmed
// by up to half a percent, excess is dropped, a starved stream is refilled
// with silence, and a report line tells how it went.
#pragma once

#include <SDL3/SDL_audio.h>

#include "runtime/core/types.h"

// The stream's rate: 53,267 Hz, stereo, 16-bit (213.068 bytes a
// millisecond).
inline constexpr int AUDIO_RATE = 53267;

// The stream as the controller sees it; the SDL stream in the program, a
// fake in tests.
struct AudioStreamOps {
  void* ctx;
  int (*queued)(void* ctx);
  void (*put)(void* ctx, const void* data, int bytes);
  void (*clear)(void* ctx);
  void (*set_ratio)(void* ctx, float ratio);
};

// Starts over: no stream, target 10,653 bytes (50 ms), ratio 1, counters
// cleared; ms is the clock the controller reads (SDL_GetTicks by default).
void audio_out_reset(u64 (*clock_ms)());
// Attaches a stream (null: none, nothing is pushed).
void audio_out_attach(const AudioStreamOps* ops);
// Opens the default playback device at 53,267 Hz, 16-bit stereo, with the
// gain of "audio.volume" and the target from the device's buffer size. On
// failure logs "no audio: %s" and the system runs silently.
void audio_out_open();
// Sets the open stream's gain from "audio.volume" (audio_volume_gain;
// nothing without a stream).
void audio_out_apply_volume();
// The gain of a volume setting in percent: the volume kept to the settings'
// range, 0 to 200, divided by 100 (0 to 2). A hand-edited file may hold
// any number.
float audio_volume_gain(int volume);
// The queue level to hold, in bytes.
extern int audio_target;
// Sets the target from the device's buffer (frames at rate Hz); returns
// the target in milliseconds.
double audio_target_for_buffer(int frames, int rate);
// The frequency ratio last given to the stream.
extern float audio_ratio;

// The frame loop's audio sink: one frame's signed 16-bit stereo block.
void platform_audio(const s16* samples, int frames);
// The stream's get-callback on the audio thread: counts underruns while
// pushes are coming.
void audio_requested(void* userdata, SDL_AudioStream* stream, int additional, int total);
// After every pushed or dropped block: the periodic report line.
void audio_report();

// Every sample times g, truncated towards zero (the rewind fade).
void audio_fade(const s16* in, s16* out, int count, float g);

// Counters of the current report period, for tests.
struct AudioCounters {
  int pushes, dropped, refills;
};
AudioCounters audio_counters();
