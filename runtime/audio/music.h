// The user's own music files in place of the game's songs: a song id
// 0x81-0xB4 plays "%02X.wav" from the music folder (or the file music.ini
// names, with its loop, start and gain), following the driver's fades and
// pauses; the sound effects' channels stay on the emulated chips.
#pragma once

#include "runtime/core/types.h"

// A folder is set.
int music_enabled();
// Forgets the playing song, the masks and the song followed.
void music_reset();
// Once per tick of the game's sound driver.
void music_tick();
// Enabled and a song of the user's is current: the mix takes music_render.
int music_active();
u32 music_fx_fm();   // FM channels (bits 0-5) the game's effects hold
u32 music_fx_psg();  // PSG channels (bits 0-3) the game's effects hold
// One output sample in 16-bit scale.
void music_render(float* left, float* right);
// The folder of the user's music (empty or null = off); returns the stored
// path's length. A folder whose path is too long to keep is refused (off).
int music_set_folder(const char* folder);
const char* music_get_folder();
