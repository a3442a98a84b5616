// The user's own music files in place of the game's songs.
#pragma once

#include "runtime/core/types.h"

int music_enabled();
void music_reset();
void music_tick();
int music_active();
u32 music_fx_fm();
u32 music_fx_psg();
void music_render(float* left, float* right);
// The folder of the user's music (empty or null = off); returns the stored
// path's length.
int music_set_folder(const char* folder);
const char* music_get_folder();
