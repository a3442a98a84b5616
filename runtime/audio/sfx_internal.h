// The state of the replacement sound effects: the two tables of effects
// (the built-in synthesized ones and the user's from sfx.ini), the 16
// voices that play them, the mode and the variant chooser.
#pragma once

#include <string>

#include "runtime/core/types.h"

inline constexpr int kSfxVariants = 16;
inline constexpr int kSfxVoices = 16;
inline constexpr float kSfxRate = 53267.0f;
// Added to a voice's level every frame while it fades out: 30 ms to silence.
inline constexpr float kSfxFadeStep = -0.0006257783f;
inline constexpr u32 kSfxChooserSeed = 0x2545F491u;

// The effect of one request byte: up to 16 variants (interleaved 16-bit
// stereo at 53,267 Hz, kept until the program ends) and how it plays.
struct sfx_entry {
  s32 count;  // variants held; 0 = this table does not replace the id
  s32 last;   // the variant played last, -1 after loading
  s16* buffers[kSfxVariants];
  s32 frames[kSfxVariants];
  float gain;      // linear
  s32 max_voices;  // below 1 counts as 1
  float min_gap;   // s; 0 = none
};

struct sfx_voice {
  const s16* buffer;  // null = free
  s32 frames;
  s32 position;  // next frame, = frames played
  float gain;
  float level;  // 1.0, falling while the voice fades out
  float step;   // 0, or kSfxFadeStep once fading
  u8 id;
};

struct sfx_state {
  sfx_entry custom[256];
  sfx_entry synth[256];
  int synth_count = 0;   // entries of `synth` with a variant
  int custom_count = 0;  // lines of sfx.ini that left their entry with a variant
  sfx_voice voices[kSfxVoices];
  int mode = 0;  // 0 the game's own effects, 1 synthesized, 2 the user's first
  u32 chooser = kSfxChooserSeed;
  int log = -1;  // the request log: -1 until the first request reads ORBT_SFX_LOG
};

extern sfx_state sfx_st;

// Appends a variant to an entry (ignored when it holds 16 already).
void sfx_entry_append(sfx_entry* e, s16* buffer, s32 frames);

// Renders every variant of the named recipe into the entry (as room allows)
// and takes the recipe's voice limit and gap; an unknown name is reported
// ("sfx: no synth recipe ...") and changes nothing.
void sfx_entry_add_recipe(sfx_entry* e, const char* name);

// Reads a WAV file, converts it to 53,267 Hz stereo and appends it to the
// entry; on failure reports "sfx: cannot read ..." and leaves the entry.
// Does nothing when the entry is full.
void add_file(sfx_entry* e, const char* path);

// Whether a folder entry of that name is one of the folder's samples: a
// name of more than 4 characters ending in ".wav" or ".WAV", at most 259
// long (a longer one is reported and skipped).
bool sfx_folder_takes(const std::string& name, const std::string& dir);

// One piece of sfx.ini as read (at most 1,023 characters, with its line
// end), applied to the custom table; `folder` is the folder of sfx.ini, to
// which the paths it names are relative.
void sfx_ini_line(const char* piece, const char* folder);
