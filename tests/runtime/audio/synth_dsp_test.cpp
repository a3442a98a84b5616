// The synthesizer's building blocks on small inputs: work buffers, the
// generator and its seeds, envelopes, the filter's gains, panning, pulse
// gates, bell partials, primitives with late delays, the reverb's first
// echoes and the finishing step.
#include "runtime/audio/synth_dsp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "runtime/audio/sfxsynth.h"
#include "tests/runtime/audio/signal_probe.h"

namespace {

std::vector<float> channel(const synth_buffer& b, bool left) {
  const float* p = left ? b.left : b.right;
  return std::vector<float>(p, p + b.frames);
}

TEST(SynthBlocks, GeneratorAndSeeds) {
  // xorshift32 from 1: 270,369, 67,634,689, 2,647,435,461, 307,599,695.
  xorshift g = {1};
  EXPECT_EQ(xs_next(&g), 270369u);
  EXPECT_EQ(xs_next(&g), 67634689u);
  EXPECT_EQ(xs_next(&g), 2647435461u);
  EXPECT_EQ(xs_next(&g), 307599695u);
  // A seed that mixes to 0 starts from 1, then throws four draws away.
  EXPECT_EQ(xs_variant(0x7F4A7C15u, 0).x, 307599695u);
  // Variant v adds v x 0x9E3779B9 (modulo 2^32) before the mixing.
  EXPECT_EQ(xs_variant(0x7F4A7C15u + 0x9E3779B9u, 1).x, 307599695u);
  EXPECT_NE(xs_variant(5, 0).x, xs_variant(5, 1).x);

  EXPECT_EQ(xs_signed_of(0x80000000u), -1.0f);
  EXPECT_EQ(xs_signed_of(0), 0.0f);
  EXPECT_EQ(xs_signed_of(0x40000000u), 0.5f);
  EXPECT_EQ(xs_unit_of(0x80000000u), 0.0f);
  EXPECT_EQ(xs_unit_of(0), 0.5f);
  EXPECT_EQ(xs_unit_of(0xC0000000u), 0.25f);
}

TEST(SynthBlocks, WorkBuffersComeZeroedWithChannelsOfTheirOwn) {
  // A freed buffer's memory goes to the next buffer that fits: it must come
  // back zeroed, and no two live buffers or channels may share a sample.
  auto fill = [](synth_buffer* b, float v) {
    for (s32 i = 0; i < b->frames; i++) b->left[i] = b->right[i] = v;
  };
  auto silent = [](const synth_buffer& b) {
    for (s32 i = 0; i < b.frames; i++)
      if (b.left[i] != 0.0f || b.right[i] != 0.0f) return false;
    return true;
  };
  for (float first : {0.3f, 0.1f}) {
    SCOPED_TRACE(first);
    synth_buffer a = synth_new(first);
    fill(&a, 7.0f);
    synth_free(&a);
    EXPECT_EQ(a.left, nullptr);
    synth_buffer b = synth_new(0.2f), c = synth_new(0.25f);
    ASSERT_EQ(b.frames, 10653);
    ASSERT_EQ(c.frames, 13316);
    EXPECT_TRUE(silent(b));
    EXPECT_TRUE(silent(c));
    for (s32 i = 0; i < b.frames; i++) b.left[i] = 1.0f, b.right[i] = 2.0f;
    fill(&c, 3.0f);
    for (s32 i = 0; i < b.frames; i++) {
      ASSERT_EQ(b.left[i], 1.0f) << i;
      ASSERT_EQ(b.right[i], 2.0f) << i;
    }
    synth_free(&b);
    synth_free(&c);
  }
  sfxsynth_release_work();
  synth_buffer after = synth_new(0.05f);
  EXPECT_TRUE(silent(after));
  synth_free(&after);
  sfxsynth_release_work();
}

TEST(SynthBlocks, AttackDecayEnvelope) {
  EXPECT_EQ(env_ad(-0.001f, 0.01f, 0.1f), 0.0f);
  EXPECT_EQ(env_ad(0.0f, 0.01f, 0.1f), 0.0f);
  EXPECT_NEAR(env_ad(0.005f, 0.01f, 0.1f), std::sqrt(0.5f), 1e-6);
  EXPECT_NEAR(env_ad(0.01f, 0.01f, 0.1f), 1.0f, 1e-6);
  EXPECT_NEAR(env_ad(0.11f, 0.01f, 0.1f), std::exp(-1.0f), 1e-6);
}

// The steady amplitude of a filter output for a sine of frequency f.
double svf_gain(float centre, float q, float f, int output) {
  svf s = svf_make(centre, q);
  double peak = 0.0;
  for (int i = 0; i < 40000; i++) {
    svf_step(&s, std::sin(kTwoPi * f * (float)i / kSynthRate));
    float out = output == 0 ? svf_band(&s) : output == 1 ? s.low : s.high;
    if (i > 30000) peak = std::fmax(peak, std::fabs(out));
  }
  return peak;
}

TEST(SynthBlocks, StateVariableFilterGains) {
  // The normalised band-pass has gain 1 at its centre, whatever its Q.
  EXPECT_NEAR(svf_gain(1000.0f, 0.7f, 1000.0f, 0), 1.0, 0.01);
  EXPECT_NEAR(svf_gain(3000.0f, 4.0f, 3000.0f, 0), 1.0, 0.01);
  EXPECT_LT(svf_gain(3000.0f, 4.0f, 1500.0f, 0), 0.2);
  // Low-pass passes below, high-pass above.
  EXPECT_NEAR(svf_gain(2000.0f, 0.7f, 100.0f, 1), 1.0, 0.02);
  EXPECT_LT(svf_gain(2000.0f, 0.7f, 100.0f, 2), 0.01);
  EXPECT_NEAR(svf_gain(200.0f, 0.7f, 8000.0f, 2), 1.0, 0.02);
  EXPECT_LT(svf_gain(200.0f, 0.7f, 8000.0f, 1), 0.01);
  // Frequencies are held between 20 Hz and 0.45 x the rate.
  svf high = svf_make(1e6f, 1.0f), top = svf_make(23970.148f, 1.0f);
  EXPECT_EQ(high.a1, top.a1);
  svf low = svf_make(-5.0f, 1.0f), bottom = svf_make(20.0f, 1.0f);
  EXPECT_EQ(low.a1, bottom.a1);
}

TEST(SynthBlocks, EqualPowerPan) {
  struct Case {
    float p, l, r;
  };
  const Case cases[] = {{-1, 1, 0}, {1, 0, 1}, {0, 0.70710677f, 0.70710677f},
                        {-3, 1, 0}, {2, 0, 1}, {-0.12f, 0.77051324f, 0.63742405f}};
  for (const Case& c : cases) {
    float l, r;
    pan_gains(c.p, &l, &r);
    EXPECT_NEAR(l, c.l, 1e-6) << c.p;
    EXPECT_NEAR(r, c.r, 1e-6) << c.p;
    EXPECT_NEAR(l * l + r * r, 1.0f, 1e-6) << c.p;
  }
}

TEST(SynthBlocks, PulseGate) {
  synth_buffer b = synth_new(0.1f);
  for (s32 i = 0; i < b.frames; i++) b.left[i] = b.right[i] = 1.0f;
  pulse_gate(&b, 10.0f, 0.5f, 100);
  for (s32 i = 0; i < 100; i++) ASSERT_EQ(b.left[i], 1.0f) << i;
  // With p = 0.5 the gain is |sin(pi e)|, and the first gated frame already
  // has e = rate / 53,267.
  for (s32 i = 100; i < b.frames; i += 97) {
    double e = 10.0 * (i - 99) / 53267.0;
    EXPECT_NEAR(b.left[i], std::fabs(std::sin(M_PI * e)), 1e-3) << i;
    EXPECT_EQ(b.left[i], b.right[i]);
  }
  synth_free(&b);
}

TEST(SynthBlocks, BellPartialsAboveTheLimitAreLeftOut) {
  // 5,000 Hz keeps partials 0-3 (4.07 x 5,000 = 20,350 Hz) and drops
  // partial 4 (27,000 Hz, which would fold back to 26,267 Hz).
  synth_buffer b = synth_new(0.2f);
  bell(&b, 0.0f, 5000.0f, 0.5f, 1.0f, 0.0f);
  std::vector<float> l = channel(b, true);
  s32 n = b.frames;
  double p3 = probe::tone_power(l, 200, n, 20350.0);
  double p4 = probe::tone_power(l, 200, n, 26267.0);
  EXPECT_GT(p3, 1000.0 * p4);
  // Partials 1 and 3 are a little softer on the right.
  std::vector<float> r = channel(b, false);
  EXPECT_NEAR(probe::tone_power(r, 200, n, 10000.0) / probe::tone_power(l, 200, n, 10000.0),
              0.92 * 0.92, 0.01);
  EXPECT_NEAR(probe::tone_power(r, 200, n, 5000.0) / probe::tone_power(l, 200, n, 5000.0), 1.0,
              0.01);
  synth_free(&b);

  // A bell above the limit adds nothing at all.
  synth_buffer quiet = synth_new(0.05f);
  bell(&quiet, 0.0f, 22400.0f, 0.5f, 1.0f, 0.0f);
  EXPECT_EQ(synth_peak(&quiet), 0.0f);
  // Nor does one that starts after the buffer ends.
  bell(&quiet, 0.06f, 1000.0f, 0.5f, 1.0f, 0.0f);
  EXPECT_EQ(synth_peak(&quiet), 0.0f);
  synth_free(&quiet);
}

TEST(SynthBlocks, PrimitivesStartAtTheirDelayAndAreNormalised) {
  struct Case {
    const char* what;
    synth_buffer b;
    s32 first;  // first frame that may sound
  };
  Case cases[] = {
      {"noise_sweep",
       noise_sweep(1, 0, 0.1f, 0.02f, 0.001f, 0.01f, 1000, 2000, 0.05f, 1, -1, 1, 0.5f), 1065},
      {"thump", thump(0.1f, 0.03f, 200, 50, 0.02f, 0.02f, 2.0f), 1598},
      {"tone_glide", tone_glide(0.1f, 0.01f, 0.002f, 0.02f, 500, 1000, 0.01f, 0.5f, 0.01f, 0.3f),
       532},
      {"crackle", crackle(2, 0, 0.1f, 0.005f, 0.05f, 2000, 3000, 0.5f, 2), 266},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.b.frames, 5326);
    for (s32 i = 0; i < c.first; i++) ASSERT_TRUE(c.b.left[i] == 0.0f && c.b.right[i] == 0.0f) << i;
    EXPECT_FLOAT_EQ(synth_peak(&c.b), 1.0f);
    synth_free(&c.b);
  }

  // A delay beyond the length leaves the layer silent (and nothing divided
  // by a zero peak).
  synth_buffer late[] = {
      noise_sweep(1, 0, 0.05f, 0.2f, 0.001f, 0.01f, 1000, 2000, 0.05f, 1, 0, 0, 0),
      thump(0.05f, 0.2f, 200, 50, 0.02f, 0.02f, 2.0f),
      tone_glide(0.05f, 0.2f, 0.002f, 0.02f, 500, 1000, 0.01f, 0.5f, 0, 0),
      crackle(2, 0, 0.05f, 0.2f, 0.05f, 2000, 3000, 0.5f, 2),
  };
  for (synth_buffer& b : late) {
    for (s32 i = 0; i < b.frames; i++) ASSERT_TRUE(b.left[i] == 0.0f && b.right[i] == 0.0f);
    synth_free(&b);
  }

  // A short sound stops early and leaves the rest of its layer at 0.
  synth_buffer click =
      noise_sweep(3, 0, 0.5f, 0.0f, 0.0003f, 0.002f, 4000, 3000, 0.01f, 1, 0, 0, 0);
  s32 last = 0;
  for (s32 i = 0; i < click.frames; i++)
    if (click.left[i] != 0.0f) last = i;
  EXPECT_LT(last, 1200);  // 1e-4 is reached after 0.0003 + 0.002 x ln(10^4) s
  synth_free(&click);
}

TEST(SynthBlocks, ReverbFirstEchoesComeAfterTheCombDelays) {
  synth_buffer b = synth_new(0.2f);
  b.left[0] = b.right[0] = 1.0f;
  reverb(&b, 0.5f, 0.5f, 0.3f, 100.0f);
  EXPECT_EQ(b.frames, 10653);
  for (s32 i = 1; i < 1347; i++) ASSERT_EQ(b.left[i], 0.0f) << i;
  EXPECT_NE(b.left[1347], 0.0f);
  for (s32 i = 1; i < 1375; i++) ASSERT_EQ(b.right[i], 0.0f) << i;
  EXPECT_NE(b.right[1375], 0.0f);
  EXPECT_EQ(b.left[0], 1.0f);
  // The tail goes on to the end.
  EXPECT_GT(probe::rms(channel(b, true), 0.15, 0.2), 0.0);
  synth_free(&b);

  // An empty buffer is left alone.
  synth_buffer empty = {nullptr, nullptr, 0};
  reverb(&empty, 0.5f, 0.5f, 0.3f, 100.0f);
  EXPECT_EQ(empty.frames, 0);
}

struct Finished {
  std::vector<s16> pcm;
  s32 frames = -1;
};

Finished finish(synth_buffer b, float level, float drive) {
  Finished f;
  s16* out = synth_finish(&b, &f.frames, level, drive);
  EXPECT_EQ(b.left, nullptr);  // always released
  if (out) f.pcm.assign(out, out + 2 * (size_t)f.frames);
  std::free(out);
  return f;
}

bool dither_only(const std::vector<s16>& pcm, size_t from, size_t to) {
  for (size_t i = from; i < to; i++)
    if (pcm[i] < -1 || pcm[i] > 1) return false;
  return true;
}

TEST(SynthBlocks, FinishTrimsFadesAndDithers) {
  // A click at frame 50 in a second of silence. Through the DC blocker it
  // leaves a small tail, -(1 - a) a^n; the sound is kept to the last frame
  // at 3e-4 of the peak or above, plus 214 frames.
  synth_buffer click = synth_new(1.0f);
  click.left[50] = 1.0f;
  Finished f = finish(click, -6.0f, 0.0f);
  const double a = 0.99764085;
  int last = 51;
  for (double tail = 1.0 - a; tail * a >= 3e-4; tail *= a) last++;
  EXPECT_NEAR(f.frames, last + 214, 1);
  EXPECT_LT(f.frames, 1200);

  // A steady alternating tone: the peak lands at the level, the first 21
  // frames fade in, the last 3,196 fade out (squared), the ends are dither.
  synth_buffer tone = synth_new(0.5f);
  for (s32 i = 0; i < tone.frames; i++) tone.left[i] = tone.right[i] = (i & 1) ? 0.5f : -0.5f;
  Finished t = finish(tone, 0.0f, 0.0f);
  ASSERT_EQ(t.frames, 26633);
  int peak = 0;
  for (s16 s : t.pcm) peak = std::max(peak, std::abs((int)s));
  EXPECT_NEAR(peak, 32767, 1);
  EXPECT_TRUE(dither_only(t.pcm, 0, 2));
  EXPECT_TRUE(dither_only(t.pcm, t.pcm.size() - 2, t.pcm.size()));
  // (Within 0.5 % of full scale: the DC blocker leaves the steady tone a
  // little below its first peak.)
  for (int j : {5, 10, 20}) EXPECT_NEAR(std::abs(t.pcm[2 * j]), 32767.0 * j / 21, 165) << j;
  for (int k : {100, 1598, 3000}) {
    int i = t.frames - 1 - k;
    double g = (double)k / 3196;
    EXPECT_NEAR(std::abs(t.pcm[2 * i]), 32767.0 * g * g, 165) << k;
  }
  EXPECT_NEAR(std::abs(t.pcm[2 * 5000]), 32767.0, 165);

  // Silence keeps its length and comes out as dither alone, with or
  // without drive; the dither restarts with every rendering.
  Finished quiet = finish(synth_new(0.1f), -3.0f, 1.5f);
  EXPECT_EQ(quiet.frames, 5326);
  EXPECT_TRUE(dither_only(quiet.pcm, 0, quiet.pcm.size()));
  Finished again = finish(synth_new(0.1f), -3.0f, 0.0f);
  EXPECT_EQ(quiet.pcm, again.pcm);
  int nonzero = 0;
  for (s16 s : quiet.pcm) nonzero += s != 0;
  EXPECT_GT(nonzero, 1000);

  // Drive maps the peak to the level and squeezes what lies below it.
  synth_buffer soft = synth_new(0.5f), hard = synth_new(0.5f);
  for (s32 i = 0; i < soft.frames; i++) {
    float v = ((i / 2000) % 2 ? 0.2f : 1.0f) * ((i & 1) ? 1.0f : -1.0f);
    soft.left[i] = soft.right[i] = hard.left[i] = hard.right[i] = v;
  }
  Finished plain = finish(soft, 0.0f, 0.0f), driven = finish(hard, 0.0f, 2.0f);
  int i_quiet = 2 * 3001;  // inside a stretch at 0.2 of the peak
  EXPECT_NEAR(std::abs(plain.pcm[i_quiet]) / 32767.0, 0.2, 0.01);
  EXPECT_NEAR(std::abs(driven.pcm[i_quiet]) / 32767.0, std::tanh(0.4) / std::tanh(2.0), 0.01);

  // An empty buffer gives nothing.
  Finished none = finish({nullptr, nullptr, 0}, 0.0f, 0.0f);
  EXPECT_EQ(none.frames, -1);
  EXPECT_TRUE(none.pcm.empty());
}

TEST(SynthBlocks, LayersAddAtTheirGainInDecibels) {
  synth_buffer main = synth_new(0.01f), layer = synth_new(0.02f);
  for (s32 i = 0; i < layer.frames; i++) layer.left[i] = layer.right[i] = 1.0f;
  synth_add(&main, &layer, -6.0f);
  EXPECT_EQ(layer.left, nullptr);
  EXPECT_NEAR(main.left[0], 0.5012, 1e-4);
  EXPECT_EQ(main.left[main.frames - 1], main.right[0]);
  synth_free(&main);
}

}  // namespace
