// The instrument bank: sampled instruments found in the user's image of one
// particular game for another console (its internal title begins "LUFIA "
// or "ESTPOLIS II"), decoded from that console's 4-bit block-compressed
// sample format into floats, with each sample's base pitch, loop, sustain
// and decay taken from its header, and a table naming which sample plays
// which of the synthesizer's instruments and drums.
#pragma once

#include <cstddef>

#include "runtime/core/types.h"

inline constexpr int kBankMaxSamples = 128;
inline constexpr int kBankMaxVoices = 24;

struct bank_sample {
  float* data;       // samples in -1..1, null for an empty entry
  s32 length;        // samples (16 per 9-byte block)
  s32 loop_start;    // where the loop restarts, -1 = plays once
  float base_freq;   // Hz at the sample's natural pitch
  float sustain;     // level the sample's envelope settles to
  float decay;       // s, 0 = none
  float gain;        // normalising gain
};

// Frees any bank, then loads the file at `path` (at most 8 MiB). 1 when a
// bank is loaded; 0 leaves no bank (no samples, name "", no mapping).
int snesbank_load(const char* path);
// The same from an image already in memory (the file's bytes, copier header
// and all).
int snesbank_load_image(const u8* bytes, size_t size);
// The discovery step of a load, on an image without copier header: the
// longest chain of well-formed records (the first of equal length), as its
// record count, with its offset in *start (0 when there is none, and when
// there is no memory for the scan).
int snesbank_find_chain(const u8* img, size_t size, size_t* start);
// Frees the bank and empties the mapping.
void snesbank_free();

const char* snesbank_name();  // "Lufia II" while loaded, else ""
int snesbank_count();
// Sample n, or null when n is out of range or the entry is empty.
const bank_sample* snesbank_sample(int n);

// The mapping by exact name: the sample number when the entry exists and
// names a sample with data (its transpose to *transpose), else -1 (and 0
// when the name is not in the table).
int snesbank_voice(const char* name, float* transpose);
// Updates the entry of that name, or appends one while fewer than 24 exist
// (the name cut to 15 characters).
void snesbank_set_voice(const char* name, int sample, float transpose);

// One Catmull-Rom interpolated value at *pos, which then advances by step.
// Past the end a looping sample wraps into its loop; one that plays once
// gives 0 and stays.
float bank_read(const bank_sample* s, double* pos, double step);
