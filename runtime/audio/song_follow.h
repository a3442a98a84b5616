// Following the game's sound driver from the outside: which song plays
// (its data pointer matched against the cartridge's song table), whether
// any music track plays, and which chip channels the sound effects hold.
#pragma once

#include "runtime/core/types.h"

inline constexpr int kSongCount = 52;  // ids 0x81-0xB4

// Reads the song table of the attached cartridge into ptr (entry i for id
// 0x81 + i: the song header's address plus the header's first word; 0 when
// the header lies outside the image). Reading stops at the first entry
// whose own long lies outside the image; returns the entries read (52 when
// the whole table was there, 0 without a cartridge).
int song_table_read(u32 ptr[kSongCount]);

// The id whose pointer equals the driver's song data pointer, else 0.
int song_current_id(const u32 ptr[kSongCount]);

// Any of the ten music tracks playing.
bool song_music_playing();

// The channels the playing sound-effect tracks hold: FM bits 0-5 (channels
// 1-6), PSG bits 0-2 (tones 1-3) and 3 (noise).
void song_effect_masks(u32* fm, u32* psg);

// The driver's fade level (15 down to 1 while fading, else 0) and pause.
int song_fade_level();
bool song_paused();
