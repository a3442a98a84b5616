// The Corvane synthesizer's state and the steps its parts share: the
// instrument classes, the ten voices, the register shadows and patch
// recognition, the drum slots, the song tracking with its arrangement, and
// the effects and output stage. One call of corvane_render is one sample at
// 53,267 Hz; every rate here is per such sample.
#pragma once

#include "runtime/audio/corvane.h"
#include "runtime/core/types.h"
#include "runtime/core/xorshift.h"

inline constexpr double kCvRate = 53267.0;
inline constexpr float kCvDt = 1.0f / 53267.0f;
inline constexpr float kCvPi = 3.14159265358979f;
inline constexpr float kCvSqrt2 = 1.41421356f;
// Bank samples are made at 32,000 Hz.
inline constexpr double kCvBankRatio = 32000.0 / 53267.0;

inline constexpr int kCvVoices = 10;
inline constexpr int kCvClasses = 10;
inline constexpr int kCvDrumSlots = 24;
inline constexpr int kCvKitIds = 18;
inline constexpr int kCvSongs = 52;
inline constexpr int kCvPatchCache = 256;
inline constexpr int kCvUserPatches = 256;
inline constexpr int kCvBankLines = 24;

enum cv_class { kBass, kLead, kBrass, kStrings, kPluck, kGuitar, kBell, kOrgan, kKeys, kChip };
enum cv_wave { kSaw, kSquare, kSine, kFm, kOrganWave };
enum cv_drum_type { kKick, kSnare, kHat, kRide, kTom, kCrash, kGameSample, kBankSample };

// An instrument class.
struct cv_inst {
  const char* name;
  int wave;
  int unison;
  float detune;  // cents between the outermost oscillators
  float spread;  // stereo spread of the unison
  float sine;    // level of the added sine layer
  float attack, decay, sustain, release;  // s, s, level, s
  float cutoff, key_track, resonance, high_pass;  // Hz, exponent, Q, Hz
  float fenv_amount, fenv_decay, fenv_sustain;    // octaves, s, level
  float vib_depth, vib_rate, vib_delay;           // semitones, Hz, s
  float fm_ratio, fm_index, fm_index_decay;
  float drive, level, reverb, delay, chorus, glide;
};
extern const cv_inst kCvInst[kCvClasses];

// Per-class coefficients and unison tables, made once.
struct cv_class_tables {
  float decay_c, release_c, fenv_c;
  int n;  // oscillators, 1..8
  float ratio[8], left[8], right[8];
};

struct cv_voice {
  int cls;
  int gate;
  int active;
  int stage;  // 0 attack, 1 decay/sustain, 2 release
  float pitch, target_pitch;  // note numbers, 69 = 440 Hz
  float gain, target_gain;
  float left, right;  // pan gains
  float age;          // s since the note began
  float env;
  float fenv;
  float vib_phase;
  float phase[8];
  float sine_phase;
  float mod_phase;
  float ic1[2], ic2[2];  // filter integrators, left and right
  float g, k;            // filter coefficients
  float hp[2];
  int countdown;  // samples until the filter coefficients are made again
  u32 seed;
  u32 hash;  // the FM patch that started the note
  float noise_lp;
  int bank_sample;  // -1 = synthesize
  double pos[2];
};

struct cv_drum {
  int active;
  int type;
  int rock;
  int arranged;
  float age;
  float pitch;  // Hz
  float decay;  // s
  float gain;
  float left, right;
  float phase;
  float room;
  float metal[6];  // cycles per sample
  float lp[4];
  u32 seed;
  const u8* game;     // 8-bit unsigned samples in the cartridge image
  const float* bank;  // decoded bank sample
  s32 length;
  double pos;
  double step;
};

struct cv_patch {
  u32 hash;
  int cls;
  int uses;
};

struct cv_bank_line {
  char name[16];
  int sample;
  float transpose;
};

// The sums of one sample: the voices' (left, right and the three sends) and
// the drum bus (left, right and the room send).
struct cv_bus {
  float left, right, reverb, delay, chorus;
  float drum_left, drum_right, drum_room;
};

struct cv_ride_map {
  u16 song, loop_start, loop_end;
  struct {
    u16 from, to, crash;
  } sections[6];
};

struct cv_ride {
  float a, b, c, d;  // levels: wash, body, stick, bell
  float phase[9];    // six square oscillators, three sines
  float na, nb, ml, f1, f2, f3;
  u32 seed;
};

struct cv_fx {
  float room[4][683];
  int room_pos[4];
  float room_damp[4];
  float room_gain[4];
  float comp_level;
  float predelay[860];
  int predelay_pos;
  float reverb_hp;
  float reverb[8][2803];
  int reverb_pos[8];
  float reverb_damp[8];
  float reverb_gain[8];
  float chorus[2048];
  int chorus_pos;
  float chorus_phase;
  float delay_left[24000], delay_right[24000];
  int delay_pos;
  float delay_hp, delay_sl, delay_sr;
  float presence[2];
};

struct corvane_state {
  int enabled;
  bool tables_built;
  cv_class_tables cls[kCvClasses];
  cv_voice voices[kCvVoices];
  double clock;  // samples rendered
  bool mask_read;
  u32 channel_mask = 0xFFF;
  u32 fm_fx, psg_fx;

  // The bank's samples for the classes and the drums ("kick" to "crash").
  bool bank_loaded;
  int class_sample[kCvClasses];
  float class_transpose[kCvClasses];
  int drum_sample[6];

  // Register shadows.
  u8 ym[2][256];
  u8 key[6];
  float pitch_mul[6];
  bool dac;
  int psg_latch;
  u16 psg_period[3];
  u8 psg_atten[4];

  // Patch recognition and corvane.ini.
  cv_patch cache[kCvPatchCache];
  int cache_count;
  cv_patch user[kCvUserPatches];
  int user_count;
  cv_bank_line bank_lines[kCvBankLines];
  int bank_line_count;
  bool ini_read;
  int log_level;
  bool log_read;

  // Drums.
  cv_drum drums[kCvDrumSlots];
  double last_hit[kCvKitIds];
  double last_drum;

  // Song tracking and the arrangement.
  bool table_built;
  u32 song_ptr[kCvSongs];
  u8 style[kCvSongs];  // 1 = rock
  int song;
  int song_style;
  int song_tick;
  bool was_playing;
  bool first_tick_done;
  const cv_ride_map* map;
  bool ride_active, crash_pending;
  bool locked;
  double eighth, origin;
  int counter;
  double last_snare;
  double intervals[12];
  int interval_count;
  double last_stroke;
  cv_ride ride;

  cv_fx fx;
};
extern corvane_state cv;

// White noise in -1..1 from the low 24 bits of a draw.
inline float cv_noise(u32& x) { return (float)(xorshift32(x) & 0xFFFFFF) / 8388608.0f - 1.0f; }

// ---- voices -----------------------------------------------------------------
void cv_build_tables();
// Clears voices, drums, effect lines and the song state (see corvane_reset).
void cv_silence();
void cv_voice_on(int v, int cls, float note, float gain, float pan);
void cv_release(int v);  // gate off, release stage, when gated
void cv_set_pan(cv_voice& voice, float pan);
// One sample of voices 0-9 into the bus sums.
void cv_render_voices(cv_bus& bus);
int cv_log();  // ORBT_CORVANE_LOG, read once

// ---- patch recognition and corvane.ini ----------------------------------
u32 cv_patch_hash(int channel);
int cv_classify(int channel, float note);
float cv_fm_gain_of(int channel);
void cv_load_user_map();
// One line of corvane.ini (without the reading loop's limits).
void cv_ini_line(const char* line);
void cv_bank_resolve();

// ---- drums ---------------------------------------------------------------------
// Frequencies of the six square oscillators of the metallic drums, in
// cycles per sample: the standard set, the rock hi-hat's and the crash's.
extern const float kCvMetalDefault[6];
extern const float kCvMetalRockHat[6];
extern const float kCvMetalCrash[6];
int cv_drum_new();
void cv_render_drums(cv_bus& bus);

// ---- song tracking and arrangement ---------------------------------------
void cv_build_song_table();
void cv_song_start(int id, int tick);
void cv_hat_follow_snare();
void cv_rock_hat(float accent);
void cv_strokes();
void cv_render_ride(cv_bus& bus);

// ---- effects and output stage ----------------------------------------------
void cv_fx_clear();
float cv_soft_clip(float x);
// The effects and output stage: the final sample in 16-bit scale.
void cv_output(const cv_bus& bus, float* left, float* right);
