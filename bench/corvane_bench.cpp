// Speed of the Corvane synthesizer: one output sample (corvane_render) with
// all ten voices sounding, and with the 24 drum slots and the ride busy on
// top. The "x_realtime" counter is how many times faster than the
// machine's 53,267 samples a second the sample loop runs. Each benchmark
// gives the synthesizer back as it found it (off, unless it was on), so
// the benchmarks after it do not render Corvane on every sample.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "runtime/audio/corvane_internal.h"

namespace {

// The synthesizer's whole state, kept while a benchmark runs and put back
// when it ends.
class kept_synthesizer {
 public:
  kept_synthesizer() : saved_(new corvane_state(cv)) {}
  ~kept_synthesizer() { cv = *saved_; }
  kept_synthesizer(const kept_synthesizer&) = delete;
  kept_synthesizer& operator=(const kept_synthesizer&) = delete;

 private:
  std::unique_ptr<corvane_state> saved_;
};

void start_synthesizer() {
  std::memset((void*)&cv, 0, sizeof cv);
  cv.channel_mask = 0xFFF;
  cv.mask_read = cv.ini_read = cv.log_read = true;
  corvane_reset();
  // Synthesized instruments and drums, whatever bank is loaded (the bank
  // itself stays as it is).
  for (int& n : cv.class_sample) n = -1;
  for (int& n : cv.drum_sample) n = -1;
  corvane_set_enabled(1);
  // Sustaining classes on the FM voices (so none falls silent), the widest
  // unison among them; "chip" on the PSG tones; the noise channel open.
  const int fm_classes[6] = {kStrings, kLead, kBrass, kOrgan, kKeys, kBass};
  for (int v = 0; v < 6; v++) cv_voice_on(v, fm_classes[v], 48.0f + 5.0f * (float)v, 1.0f, 0.2f * (float)v);
  for (int v = 6; v < 9; v++) cv_voice_on(v, kChip, 72.0f + 3.0f * (float)v, 1.0f, 0.5f);
  cv_voice& noise = cv.voices[9];
  noise.gate = noise.active = 1;
  noise.target_gain = 1.0f;
  noise.left = 0.9184582f;
  noise.right = 1.0753764f;
}

// Fills every free drum slot with a long crash; the rock style puts the
// drum-bus compressor to work.
void fill_drums() {
  for (cv_drum& d : cv.drums) {
    if (d.active) continue;
    d = cv_drum{};
    d.active = 1;
    d.type = kCrash;
    d.rock = 1;
    d.decay = 1.4f;
    d.gain = 0.5f;
    d.left = d.right = 1.0f;
    d.room = 0.15f;
    d.seed = 0x01234567u;
    for (int i = 0; i < 6; i++) d.metal[i] = kCvMetalCrash[i];
  }
}

void report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations());
  state.counters["x_realtime"] =
      benchmark::Counter((double)state.iterations() / 53267.0, benchmark::Counter::kIsRate);
}

void BM_CorvaneRenderAllVoices(benchmark::State& state) {
  kept_synthesizer kept;
  start_synthesizer();
  float l, r;
  for (auto _ : state) {
    corvane_render(&l, &r);
    benchmark::DoNotOptimize(l);
    benchmark::DoNotOptimize(r);
  }
  report(state);
}
BENCHMARK(BM_CorvaneRenderAllVoices);

void BM_CorvaneRenderVoicesDrumsAndRide(benchmark::State& state) {
  kept_synthesizer kept;
  start_synthesizer();
  cv.song_style = 1;
  fill_drums();
  float l, r;
  u32 n = 0;
  for (auto _ : state) {
    if ((++n & 4095) == 0) {
      fill_drums();
      cv.ride.a = cv.ride.b = cv.ride.c = cv.ride.d = 1.0f;
    }
    corvane_render(&l, &r);
    benchmark::DoNotOptimize(l);
    benchmark::DoNotOptimize(r);
  }
  report(state);
}
BENCHMARK(BM_CorvaneRenderVoicesDrumsAndRide);

}  // namespace
