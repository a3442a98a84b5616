// The menu sounds: "cursor" (a soft tick) and "select" (a two-note chime),
// oscillators written straight into the main buffer.
#include <cmath>

#include "runtime/audio/synth_recipes.h"

namespace {

struct chime_note {
  float freq;
  s32 first_frame;
  float delay;  // the note's time 0
  float attack, decay;
  float scale;
  float left, right;  // pan gains
};

// A bright FM note with two decaying overtones, added into `m`.
void chime(synth_buffer* m, const chime_note& n) {
  float pc = 0.0f, pm = 0.0f;
  float step = kTwoPi * n.freq / kSynthRate;
  for (s32 i = n.first_frame; i < m->frames; i++) {
    float t = synth_time(i) - n.delay;
    float e = env_ad(t, n.attack, n.decay);
    if (e < 1e-4f && t > 0.01f) break;
    pc += step;
    pm += 3.5f * step;
    float value = (std::sin(pc + 0.8f * std::exp(-t / 0.012f) * std::sin(pm)) +
                   0.22f * std::exp(-t / 0.04f) * std::sin(2.0f * pc) +
                   0.08f * std::exp(-t / 0.025f) * std::sin(3.01f * pc)) *
                  e * n.scale;
    m->left[i] += value * n.left;
    m->right[i] += value * n.right;
  }
}

}  // namespace

synth_take render_cursor(u32 v) {
  float pitch = v == 1 ? 2387.6f : v == 2 ? 2312.4f : 2350.0f;
  xorshift noise = xs_variant(0xC0C0, v);
  svf click = svf_make(4500.0f, 0.7f);
  synth_buffer m = synth_new(0.2f);
  float p1 = 0.0f, p2 = 0.0f;
  for (s32 i = 0; i < m.frames; i++) {
    float t = synth_time(i);
    float step = kTwoPi * pitch * (1.0f + 0.22f * std::exp(-t / 0.006f)) / kSynthRate;
    p1 += step;
    p2 += 0.5f * step;
    svf_step(&click, xs_signed(&noise));
    float s = std::sin(p1) * env_ad(t, 0.0005f, 0.021f) +
              0.4f * std::sin(p2) * env_ad(t, 0.0008f, 0.032f) +
              0.6f * click.high * env_ad(t, 0.0002f, 0.0012f);
    m.left[i] = s;
    m.right[i] = s;
  }
  reverb(&m, 0.2f, 0.6f, 0.05f, 400.0f);
  return {m, -8.0f, 0.0f};
}

synth_take render_select(u32 v) {
  float b = v != 0 ? 1.007f : 1.0f;
  synth_buffer m = synth_new(0.6f);
  // Pans -0.12 and +0.12.
  chime(&m, {1318.5f * b, 0, 0.0f, 0.0012f, 0.085f, 0.75f, 0.77051324f, 0.63742405f});
  chime(&m, {1975.5f * b, 2556, 0.048f, 0.0012f, 0.13f, 1.0f, 0.637424f, 0.77051324f});
  reverb(&m, 0.45f, 0.5f, 0.16f, 400.0f);
  return {m, -10.0f, 0.0f};
}
