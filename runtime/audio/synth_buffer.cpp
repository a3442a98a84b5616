// The synthesizer's work buffers. A rendering makes its main buffer and
// then one layer after another, each as long as the whole sound, and frees
// each layer once it is mixed in. Memory fresh from the system costs a
// page fault for every page first touched, up to a third of the time of
// rendering the start-up set; so freed blocks are kept (the few largest)
// and handed out again, zeroed, to the next buffers that fit, until the
// caller that renders a batch gives them back.
#include <cstdlib>
#include <cstring>

#include "runtime/audio/sfxsynth.h"
#include "runtime/audio/synth_dsp.h"

namespace {

// A block holds both channels behind this head: left, then right.
struct block_head {
  size_t capacity;  // floats, both channels together
  size_t unused;    // keeps the samples 16-byte aligned
};

constexpr int kKept = 4;
block_head* kept[kKept];

block_head* head_of(float* left) { return reinterpret_cast<block_head*>(left) - 1; }
float* left_of(block_head* h) { return reinterpret_cast<float*>(h + 1); }

// The smallest kept block of at least n floats, taken out of
// the kept ones; null when none fits.
block_head* take_kept(size_t n) {
  int best = -1;
  for (int i = 0; i < kKept; i++)
    if (kept[i] && kept[i]->capacity >= n && (best < 0 || kept[i]->capacity < kept[best]->capacity))
      best = i;
  if (best < 0) return nullptr;
  block_head* h = kept[best];
  kept[best] = nullptr;
  return h;
}

// Keeps a freed block in place of an empty slot or of a smaller kept one;
// whatever is left over goes back to the system.
void keep(block_head* h) {
  int slot = -1;
  for (int i = 0; i < kKept; i++) {
    if (!kept[i]) {
      slot = i;
      break;
    }
    if (kept[i]->capacity < h->capacity && (slot < 0 || kept[i]->capacity < kept[slot]->capacity))
      slot = i;
  }
  if (slot < 0) {
    std::free(h);
    return;
  }
  std::free(kept[slot]);
  kept[slot] = h;
}

}  // namespace

synth_buffer synth_new(float seconds) {
  s32 frames = (s32)(seconds * kSynthRate);
  if (frames < 0) frames = 0;
  size_t n = frames > 0 ? (size_t)frames : 1;
  block_head* h = take_kept(2 * n);
  if (h) {
    std::memset(left_of(h), 0, 2 * n * sizeof(float));
  } else {
    h = static_cast<block_head*>(std::calloc(1, sizeof(block_head) + 2 * n * sizeof(float)));
    if (!h) return {nullptr, nullptr, 0};
    h->capacity = 2 * n;
  }
  float* left = left_of(h);
  return {left, left + n, frames};
}

void synth_free(synth_buffer* b) {
  if (b->left) keep(head_of(b->left));
  *b = {nullptr, nullptr, 0};
}

void sfxsynth_release_work() {
  for (block_head*& h : kept) {
    std::free(h);
    h = nullptr;
  }
}
