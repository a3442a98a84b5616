// Taking the game's sound requests and playing their effects on 16 voices:
// the mode, the choice of entry and variant, gaps, voice limits with a
// 30 ms fade, voice stealing, and the mix into the frame's audio.
#include "runtime/audio/sfx.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/audio/sfx_internal.h"
#include "runtime/core/frame.h"
#include "runtime/core/xorshift.h"

sfx_state sfx_st;

namespace {

bool sounding(const sfx_voice& v, u8 id) { return v.buffer && v.id == id && v.step >= 0.0f; }

// The entry that plays a request in the current mode, or null.
sfx_entry* chosen_entry(u8 id) {
  switch (sfx_st.mode) {
    case 1:
      return sfx_st.synth[id].count > 0 ? &sfx_st.synth[id] : nullptr;
    case 2:
      if (sfx_st.custom[id].count > 0) return &sfx_st.custom[id];
      return sfx_st.synth[id].count > 0 ? &sfx_st.synth[id] : nullptr;
    default:
      return nullptr;
  }
}

// A variant other than the last one played, when there is a choice.
s32 choose_variant(sfx_entry* e) {
  s32 v = 0;
  if (e->count > 1) {
    v = (s32)(xorshift32(sfx_st.chooser) % (u32)e->count);
    if (v == e->last) v = v + 1 == e->count ? 0 : v + 1;
  }
  e->last = v;
  return v;
}

// The busy voice that has played longest among those `pick` accepts (the
// lowest number on ties), or -1.
template <typename Pick>
int longest_playing(Pick pick) {
  int best = -1;
  for (int i = 0; i < kSfxVoices; i++) {
    const sfx_voice& v = sfx_st.voices[i];
    if (v.buffer && pick(v) && (best < 0 || v.position > sfx_st.voices[best].position)) best = i;
  }
  return best;
}

}  // namespace

void sfx_entry_append(sfx_entry* e, s16* buffer, s32 frames) {
  if (e->count >= kSfxVariants) return;
  e->buffers[e->count] = buffer;
  e->frames[e->count] = frames;
  e->count++;
}

int sfx_set_mode(int mode) {
  sfx_st.mode = mode;
  return mode;
}

int sfx_get_mode() { return sfx_st.mode; }

int sfx_enabled() {
  if (sfx_st.mode == 1) return sfx_st.synth_count > 0;
  if (sfx_st.mode == 2) return sfx_st.synth_count + sfx_st.custom_count > 0;
  return 0;
}

int sfx_request(u8 id) {
  if (sfx_st.log < 0) {
    const char* env = std::getenv("ORBT_SFX_LOG");
    sfx_st.log = env && env[0] == '1';
  }
  sfx_entry* e = chosen_entry(id);
  if (sfx_st.log)
    std::fprintf(stderr, "frame %llu: sound request %02X%s\n", (unsigned long long)frame_count, id,
                 e ? " (replaced)" : "");
  if (!e) return 0;

  if (e->min_gap > 0.0f) {
    s32 gap = (s32)(e->min_gap * kSfxRate);
    for (const sfx_voice& v : sfx_st.voices)
      if (sounding(v, id) && v.position < gap) return 1;
  }

  s32 variant = choose_variant(e);

  int same = 0;
  for (const sfx_voice& v : sfx_st.voices) same += sounding(v, id);
  int oldest = longest_playing([id](const sfx_voice& v) { return sounding(v, id); });
  if (oldest >= 0 && same >= (e->max_voices > 1 ? e->max_voices : 1))
    sfx_st.voices[oldest].step = kSfxFadeStep;

  int slot = -1;
  for (int i = 0; i < kSfxVoices && slot < 0; i++)
    if (!sfx_st.voices[i].buffer) slot = i;
  if (slot < 0) slot = longest_playing([](const sfx_voice&) { return true; });

  sfx_voice& v = sfx_st.voices[slot];
  v.buffer = e->buffers[variant];
  v.frames = e->frames[variant];
  v.position = 0;
  v.gain = e->gain;
  v.level = 1.0f;
  v.step = 0.0f;
  v.id = id;
  return 1;
}

void sfx_mix(float* block, int frames) {
  for (sfx_voice& v : sfx_st.voices) {
    if (!v.buffer) continue;
    for (int k = 0; k < frames && v.position < v.frames && v.level > 0.0f; k++) {
      const s16* s = v.buffer + 2 * (size_t)v.position;
      block[2 * k] += (float)s[0] * v.gain * v.level;
      block[2 * k + 1] += (float)s[1] * v.gain * v.level;
      v.position++;
      v.level += v.step;
    }
    if (v.position >= v.frames || v.level <= 0.0f) v.buffer = nullptr;
  }
}

void sfx_stop_all() {
  for (sfx_voice& v : sfx_st.voices) v.buffer = nullptr;
}
