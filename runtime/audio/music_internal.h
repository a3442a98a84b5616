// Custom music's state: the three cached songs, playback, the song
// followed, and the reading of music.ini and of the song files.
#pragma once

#include "runtime/audio/music.h"
#include "runtime/audio/song_follow.h"
#include "runtime/core/types.h"

inline constexpr int kMusicPath = 600;  // bytes of a folder or a song's full path
inline constexpr int kMusicSlots = 3;

struct music_song {
  char path[kMusicPath];  // "" = a free slot
  s16* data;              // interleaved left, right
  s32 frames;
  s32 rate;        // the file's own, Hz
  s32 loop_start;  // frames; loop_end 0 = no loop
  s32 loop_end;
  s32 start;
  float gain;
  s32 stamp;  // larger = used more recently
};

// A song's lines of music.ini; negative numbers are unset.
struct music_settings {
  char file[700];
  double loop_start, loop_end, start;
  double gain_db;
};

struct music_state {
  char folder[kMusicPath];
  music_song slots[kMusicSlots];
  s32 counter;
  music_song* current;
  bool ended;  // the current song played to its end
  double pos;  // source frames
  float ramp, ramp_target;
  float fade;
  bool paused;
  bool table_built;
  u32 song_ptr[kSongCount];
  int id;
  bool was_playing;
  bool first_tick_done;
  int log_level;
  bool log_read;
  u32 fx_fm, fx_psg;
};
extern music_state mus;

int music_log();  // ORBT_MUSIC_LOG, read once

// The defaults for id ("%02X.wav", no loop, start or gain) and one line of
// music.ini applied to them.
void music_settings_default(int id, music_settings* s);
void music_ini_line(const char* line, int id, music_settings* s);
// The linear factor of a gain in dB, 10^(dB/20), as the song uses it.
float music_gain_factor(double db);

// The song for id from the folder (through the cache), with its settings
// applied; null when there is none or its file cannot be read.
music_song* music_select(int id);
void music_free_slot(music_song* s);
