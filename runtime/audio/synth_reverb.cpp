// The effect synthesizer's reverberation: a high-passed mono send into 8
// parallel damped combs per channel, then 4 all-passes in series; the tail
// is added to the dry sound in place.
#include <cstdlib>

#include "runtime/audio/synth_dsp.h"

namespace {

constexpr int kCombs = 8;
constexpr int kAllPasses = 4;
constexpr int kLines = 2 * (kCombs + kAllPasses);
constexpr s32 kCombLength[2][kCombs] = {{1347, 1434, 1542, 1637, 1717, 1800, 1880, 1953},
                                        {1375, 1462, 1570, 1665, 1745, 1828, 1908, 1980}};
constexpr s32 kAllPassLength[2][kAllPasses] = {{671, 532, 411, 271}, {699, 560, 439, 299}};

struct delay_line {
  float* data;
  s32 length;
  s32 pos;
  float store;  // the comb's damping state
};

float comb_step(delay_line* c, float in, float damp, float feedback) {
  float out = c->data[c->pos];
  c->store = out * (1.0f - damp) + c->store * damp;
  c->data[c->pos] = in + c->store * feedback;
  if (++c->pos == c->length) c->pos = 0;
  return out;
}

float allpass_step(delay_line* a, float in) {
  float b = a->data[a->pos];
  a->data[a->pos] = in + 0.5f * b;
  if (++a->pos == a->length) a->pos = 0;
  return b - in;
}

}  // namespace

void reverb(synth_buffer* b, float room, float damp, float wet, float highpass) {
  if (b->frames <= 0) return;
  delay_line lines[kLines] = {};
  bool ok = true;
  for (int ch = 0; ch < 2; ch++) {
    for (int i = 0; i < kCombs; i++) lines[ch * kCombs + i].length = kCombLength[ch][i];
    for (int i = 0; i < kAllPasses; i++)
      lines[2 * kCombs + ch * kAllPasses + i].length = kAllPassLength[ch][i];
  }
  for (delay_line& l : lines) {
    l.data = (float*)std::calloc((size_t)l.length, sizeof(float));
    if (!l.data) ok = false;
  }
  if (ok) {
    delay_line* combs[2] = {&lines[0], &lines[kCombs]};
    delay_line* passes[2] = {&lines[2 * kCombs], &lines[2 * kCombs + kAllPasses]};
    float d = 0.4f * damp;
    float feedback = 0.7f + 0.28f * room;
    float level = 3.0f * wet;
    svf send_filter = svf_make(highpass, 0.7f);
    for (s32 i = 0; i < b->frames; i++) {
      svf_step(&send_filter, (b->left[i] + b->right[i]) * 0.015f);
      float send = send_filter.high;
      float tail[2];
      for (int ch = 0; ch < 2; ch++) {
        float sum = 0.0f;
        for (int c = 0; c < kCombs; c++) sum += comb_step(&combs[ch][c], send, d, feedback);
        for (int a = 0; a < kAllPasses; a++) sum = allpass_step(&passes[ch][a], sum);
        tail[ch] = sum;
      }
      b->left[i] += level * tail[0];
      b->right[i] += level * tail[1];
    }
  }
  for (delay_line& l : lines) std::free(l.data);
}
