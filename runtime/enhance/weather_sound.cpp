// The battle weather's sound: a seamless rain loop whose loudness glides to
// the weather's rain level, and thunder claps that follow each lightning
// strike after its delay, in two players. The sounds are synthesized once
// per run and mixed into each frame's audio by the frame loop.
#include <cstdlib>

#include "runtime/audio/sfxsynth.h"
#include "runtime/enhance/weather_internal.h"

weather_audio wx_audio = {.players = {{-1, 0, 0}, {-1, 0, 0}}};

namespace {

constexpr int kRate = 53267;
constexpr int kCrossfade = 13316;          // the loop's last quarter second fades into its first
constexpr float kMaxGlide = 1.126401e-5f;  // loudness change per frame: 0.6 a second

auto& players = wx_audio.players;

void start_clap() {
  wx_clap_player* p;
  if (players[0].variant < 0)
    p = &players[0];
  else if (players[1].variant < 0)
    p = &players[1];
  else
    p = players[1].pos < players[0].pos ? &players[0] : &players[1];
  *p = {wx_pending, 0, wx.thunder_volume};
  wx_pending = -1;
}

void mix_rain(float* block, int count) {
  const wx_sound_buf& rain = wx_audio.rain;
  double& rain_pos = wx_audio.rain_pos;
  float& rain_loud = wx_audio.rain_loud;
  if (!rain.pcm || rain.frames <= kRate) return;
  float target = wx.rain_target;
  float step = (target - rain_loud) / (float)count;
  if (step > kMaxGlide) step = kMaxGlide;
  if (step < -kMaxGlide) step = -kMaxGlide;
  int f = rain.frames, fade_start = f - kCrossfade;
  for (int i = 0; i < count; i++) {
    rain_loud += step;
    if (rain_loud < 0) rain_loud = 0;
    if (target <= 0 && rain_loud <= 0) break;
    int pos = (int)rain_pos;
    float l = rain.pcm[2 * pos], r = rain.pcm[2 * pos + 1];
    if (pos >= fade_start) {
      int back = pos - fade_start;
      float o = (float)back / (float)kCrossfade;
      l = l * (1 - o) + (float)rain.pcm[2 * back] * o;
      r = r * (1 - o) + (float)rain.pcm[2 * back + 1] * o;
    }
    block[2 * i] += l * rain_loud;
    block[2 * i + 1] += r * rain_loud;
    rain_pos += 1;
    if (rain_pos >= f) rain_pos = kCrossfade;
  }
}

void mix_claps(float* block, int count) {
  for (wx_clap_player& p : players) {
    if (p.variant < 0) continue;
    const wx_sound_buf& b = wx_audio.thunder[p.variant];
    int i = 0;
    for (; b.pcm && i < count && p.pos < b.frames; i++, p.pos++) {
      block[2 * i] += (float)b.pcm[2 * p.pos] * p.volume;
      block[2 * i + 1] += (float)b.pcm[2 * p.pos + 1] * p.volume;
    }
    if (!b.pcm || p.pos >= b.frames) p.variant = -1;
  }
}

}  // namespace

void weather_make_sounds() {
  weather_audio& a = wx_audio;
  if (a.made) return;
  a.made = 1;
  a.rain.pcm = sfxsynth_render("rain", 0, &a.rain.frames);
  if (!a.rain.pcm) a.rain.frames = 0;
  for (u32 v = 0; v < 4; v++) {
    a.thunder[v].pcm = sfxsynth_render("thunder", v, &a.thunder[v].frames);
    if (!a.thunder[v].pcm) a.thunder[v].frames = 0;
  }
  sfxsynth_release_work();  // the synthesizer's kept work buffers are not needed again
}

void weather_forget_sounds() {
  weather_audio& a = wx_audio;
  std::free(a.rain.pcm);
  a.rain = {nullptr, 0};
  for (wx_sound_buf& t : a.thunder) {
    std::free(t.pcm);
    t = {nullptr, 0};
  }
  a.made = 0;
}

int weather_sound_on() {
  if (!wx_sound || !wx_audio.made) return 0;
  return wx_audio.rain_loud > 0.0005f || wx.rain_target > 0 || players[0].variant >= 0 ||
         players[1].variant >= 0 || wx_pending >= 0;
}

void weather_mix(float* block, int count) {
  if (!wx_sound || !wx_audio.made || !block || count <= 0) return;
  if (wx_pending >= 0) {
    wx.thunder_delay -= (float)count / (float)kRate;
    if (wx.thunder_delay <= 0) start_clap();
  }
  mix_rain(block, count);
  mix_claps(block, count);
}
