// Custom music is not built yet: the folder is kept, but no song is ever
// loaded from it.
#include "runtime/audio/music.h"

#include <cstdio>
#include <cstring>

namespace {
char folder_path[1100];
}

int music_enabled() { return 0; }
void music_reset() {}
void music_tick() {}
int music_active() { return 0; }
u32 music_fx_fm() { return 0; }
u32 music_fx_psg() { return 0; }
void music_render(float* left, float* right) { *left = *right = 0.0f; }

int music_set_folder(const char* folder) {
  std::snprintf(folder_path, sizeof folder_path, "%s", folder ? folder : "");
  return (int)std::strlen(folder_path);
}

const char* music_get_folder() { return folder_path; }
