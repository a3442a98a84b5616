// The driver's steps on the music as a whole: tempo, fade-out, the one-shot
// volume shift, pause and resume, and stopping effects, special effects,
// the music or everything, with the channels given back to the tracks that
// own them.
#include "game/kernel/sound_driver.h"
#include "runtime/core/recomp.h"

// The steps below that make calls are macros: used inside a routine, a
// call that does not come back returns from it.

// The FM channels keyed off in the order 2, 6, 1, 5, 0, 4 (bus held).
#define KEY_OFF_ALL_FM()          \
  do {                            \
    for (u32 c_ = 3; c_-- > 0;) { \
      setb(D0, 0x28);             \
      setb(D1, c_);               \
      JSR(WriteFMI, RA_SELF);     \
      setb(D0, 0x28);             \
      setb(D1, c_ + 4);           \
      JSR(WriteFMI, RA_SELF);     \
    }                             \
  } while (0)

// FM3 back to normal mode (and the YM's timers off): register 0x27 = 0.
#define FM3_NORMAL_MODE()     \
  do {                        \
    setb(D0, 0x27);           \
    setb(D1, 0x00);           \
    JSR(WriteFMI_Z, RA_SELF); \
  } while (0)

// Gives a receiving FM track its channel back: it rests until its next
// note, and its voice is loaded from `voices` (A5 is the receiver for the
// load and the ending track again afterwards).
#define HAND_BACK_FM(receiver, voices)              \
  do {                                              \
    u32 receiver_ = (receiver), voices_ = (voices); \
    sound_bclr(receiver_ + Status, ChannelTaken);   \
    sound_bset(receiver_ + Status, Resting);        \
    A4 = A5;                                        \
    A5 = receiver_;                                 \
    A1 = voices_;                                   \
    D0 = rd8(A5 + VoiceIndex);                      \
    JSR(SendFMIns, RA_SELF);                        \
    A5 = A4;                                        \
  } while (0)

// Runs the block given on every playing music track of one kind, FM
// (slots 2-6) or PSG (slots 8-10), with A5 = the track and D7 counting
// down.
#define EACH_PLAYING_MUSIC_TRACK(psg, ...) \
  do {                                     \
    A5 = sound_music_track((psg) ? 8 : 2); \
    D7 = (psg) ? 2 : 4;                    \
    do {                                   \
      if (playing(A5)) __VA_ARGS__         \
      A5 += Sound_Track::Size;             \
    } while (DBF(D7));                     \
  } while (0)

namespace {
using namespace Sound_Track;

void silence_psg() {
  sound_psg(0x9F);
  sound_psg(0xBF);
  sound_psg(0xDF);
  sound_psg(0xFF);
}

bool playing(u32 track) { return sound_bit(track + Status, Playing); }

// Clears `longs` long words of the work area upward, pointer in `ptr`,
// count in D1, D0 = 0.
void clear_work_area(u32& ptr, u32 longs) {
  ptr = A6;
  D0 = 0;
  setw(D1, longs - 1);
  do {
    wr32(ptr, D0);
    ptr += 4;
  } while (DBF(D1));
}
}  // namespace

u32 sound_stop_all(ORBT_CALLER) {
  setb(D0, 0x2B);
  setb(D1, 0x80);
  JSR(WriteFMI_Z, RA_SELF);  // DAC output on
  FM3_NORMAL_MODE();
  // 216 longs: the work area, the music and effect tracks and the first 32
  // bytes of special slot 1.
  clear_work_area(A1, 216);
  wr8(A6 + Sound_Vars::NextSoundID, 0x80);
  JSR(F_0D0B8A, RA_SELF);  // FM silence
  silence_psg();
  return RTS();
}

u32 sound_fade_out_command(ORBT_CALLER) {
  JSR(StopSFX, RA_SELF);
  JSR(StopSpcSFX, RA_SELF);
  wr8(A6 + Sound_Vars::FadeOutDelay, 1);
  wr8(A6 + Sound_Vars::FadeOutLevel, 15);
  wr8(sound_music_track(1) + Status, 0);
  return RTS();
}

u32 sound_pause_step(ORBT_CALLER) {
  JSR(StopZ80, RA_SELF);
  for (u32 reg = 0xB4; reg <= 0xB6; reg++) {
    setb(D0, reg);
    setb(D1, 0);
    JSR(WriteFMI, RA_SELF);
    setb(D0, reg);
    JSR(WriteFMII, RA_SELF);
  }
  KEY_OFF_ALL_FM();
  release_z80_bus();
  silence_psg();
  return RTS();
}

u32 sound_resume_step(ORBT_CALLER) {
  wr8(A6 + Sound_Vars::PauseState, 0);
  JSR(StopZ80, RA_SELF);
  static const u32 tracks[] = {
      sound_music_track(1),  sound_music_track(2),  sound_music_track(3),
      sound_music_track(4),  sound_music_track(5),  sound_music_track(6),
      sound_effect_track(1), sound_effect_track(2), sound_effect_track(3),
      sound_special_track(1),
  };
  for (u32 t : tracks) {
    A5 = t;
    if (!playing(A5) || sound_bit(A5 + Status, ChannelTaken)) continue;
    setb(D0, 0xB4);
    setb(D1, rd8(A5 + PanAmsFms));
    JSR(WriteFMMain, RA_SELF);
  }
  release_z80_bus();
  return RTS();
}

// DoTempo: every Tempo-th tick each playing music track waits one tick.
ORBT_ROUTINE(0D0B2C, DoTempo) {
  if (rd8(A6 + Sound_Vars::Tempo) == 0) return RTS();
  u32 left = SUB8(rd8(A6 + Sound_Vars::TempoTimeout), 1);
  wr8(A6 + Sound_Vars::TempoTimeout, (u8)left);
  if (left != 0) return RTS();
  wr8(A6 + Sound_Vars::TempoTimeout, rd8(A6 + Sound_Vars::Tempo));
  A0 = sound_music_track(1);
  D0 = Sound_Track::Size;
  D1 = 9;
  do {
    if (playing(A0)) wr8(A0 + DurationTimeout, (u8)(rd8(A0 + DurationTimeout) + 1));
    A0 += D0;
  } while (DBF(D1));
  return RTS();
}

// DoFadeOut: one fade step every second tick: the FM and PSG music tracks
// (not the DAC tracks) get one unit more attenuation; a track that passes
// the loudest setting stops. The fifteenth step stops all sound.
ORBT_ROUTINE(0D0ABE, DoFadeOut) {
  if (rd8(A6 + Sound_Vars::FadeOutLevel) == 0) return RTS();
  if (rd8(A6 + Sound_Vars::FadeOutDelay) != 0) {
    wr8(A6 + Sound_Vars::FadeOutDelay, (u8)(rd8(A6 + Sound_Vars::FadeOutDelay) - 1));
    return RTS();
  }
  u32 level = SUB8(rd8(A6 + Sound_Vars::FadeOutLevel), 1);
  wr8(A6 + Sound_Vars::FadeOutLevel, (u8)level);
  if (level == 0) return sound_stop_all(SELF);
  wr8(A6 + Sound_Vars::FadeOutDelay, 1);
  EACH_PLAYING_MUSIC_TRACK(false, {
    u32 vol = ADD8(rd8(A5 + Volume), 1);
    wr8(A5 + Volume, (u8)vol);
    if (vol & 0x80)
      sound_bclr(A5 + Status, Playing);
    else
      JSR(RefreshFMVol, RA_SELF);
  });
  EACH_PLAYING_MUSIC_TRACK(true, {
    u32 vol = ADD8(rd8(A5 + Volume), 1);
    wr8(A5 + Volume, (u8)vol);
    if (vol >= 16) {
      sound_bclr(A5 + Status, Playing);
    } else {
      setb(D6, vol);
      JSR(SendPSGVol, RA_SELF);
    }
  });
  return RTS();
}

// DoFadeIn: the one-shot volume shift of the music. A positive request
// lowers the FM and PSG music tracks by their amounts (and leaves state 2),
// a negative one raises them back (and leaves state 0).
ORBT_ROUTINE(0D0D5E, DoFadeIn) {
  u8 state = rd8(A6 + Sound_Vars::VolumeShiftState);
  if (state == 0 || state == 2) return RTS();
  bool back = state & 0x80;
  EACH_PLAYING_MUSIC_TRACK(false, {
    u8 shift = rd8(A6 + Sound_Vars::FMVolumeShift);
    u32 vol = back ? SUB8(rd8(A5 + Volume), shift) : ADD8(rd8(A5 + Volume), shift);
    wr8(A5 + Volume, (u8)vol);
    if (back || !(vol & 0x80)) JSR(RefreshFMVol, RA_SELF);
  });
  EACH_PLAYING_MUSIC_TRACK(true, {
    u8 shift = rd8(A6 + Sound_Vars::PSGVolumeShift);
    setb(D6, back ? SUB8(rd8(A5 + Volume), shift) : ADD8(rd8(A5 + Volume), shift));
    wr8(A5 + Volume, (u8)D6);
    if (back || (D6 & 0xFF) <= 15) JSR(SendPSGVol, RA_SELF);
  });
  wr8(A6 + Sound_Vars::VolumeShiftState, back ? 0 : 2);
  return RTS();
}

// StopSFX: stops every effect track and gives each channel back: an FM
// channel to the special FM track when it waits for channel 4, else to the
// music track that plays on it (with its voice loaded again); a PSG channel
// to the special PSG track when it waits for tone 3 or noise, else to the
// music track of the channel. EffectPriority = 0.
ORBT_ROUTINE(0D0996, StopSFX) {
  wr8(A6 + Sound_Vars::EffectPriority, 0);
  FM3_NORMAL_MODE();
  A5 = sound_effect_track(1);
  D7 = 5;
  do {
    if (playing(A5)) {
      sound_bclr(A5 + Status, Playing);
      D3 = rd8(A5 + Channel);
      if (!(D3 & 0x80)) {
        JSR(DoFMNoteOff, RA_SELF);
        if (D3 == 4 && playing(sound_special_track(1))) {
          HAND_BACK_FM(sound_special_track(1), rd32(A6 + Sound_Vars::SpecialVoicePtr));
        } else {
          A3 = rd32(Sound_MusicTrackByChannel + sx16((D3 - 2) * 4));
          if (playing(A3)) HAND_BACK_FM(A3, rd32(A6 + Sound_Vars::MusicVoicePtr));
        }
      } else {
        JSR(DoPSGNoteOff, RA_SELF);
        if ((D3 == 0xC0 || D3 == 0xE0) && playing(sound_special_track(2)))
          A3 = sound_special_track(2);
        else
          A3 = rd32(Sound_MusicTrackByChannel + (D3 >> 3));
        sound_bclr(A3 + Status, ChannelTaken);
        sound_bset(A3 + Status, Resting);
        if (rd8(A3 + Channel) == 0xE0) sound_psg(rd8(A3 + NoiseMode));
      }
    }
    A5 += Sound_Track::Size;
  } while (DBF(D7));
  return RTS();
}

// StopSpcSFX: stops the special FM and PSG tracks. Where a special track
// held its channel itself, the channel is silenced and given back to music
// slot 5 (FM, voice loaded again) or music slot 10 (PSG, noise mode sent
// again); where an effect holds it, the effect gives it back when it ends.
ORBT_ROUTINE(0D0A3A, StopSpcSFX) {
  A5 = sound_special_track(1);
  if (playing(A5)) {
    sound_bclr(A5 + Status, Playing);
    if (!sound_bit(A5 + Status, ChannelTaken)) {
      setb(D0, 0x28);
      setb(D1, rd8(A5 + Channel));
      JSR(WriteFMI_Z, RA_SELF);  // key off
      A5 = sound_music_track(5);
      sound_bclr(A5 + Status, ChannelTaken);
      sound_bset(A5 + Status, Resting);
      if (playing(A5)) {
        A1 = rd32(A6 + Sound_Vars::MusicVoicePtr);
        D0 = rd8(A5 + VoiceIndex);
        JSR(SendFMIns, RA_SELF);
      }
    }
  }
  A5 = sound_special_track(2);
  if (!playing(A5)) return RTS();
  sound_bclr(A5 + Status, Playing);
  if (sound_bit(A5 + Status, ChannelTaken)) return RTS();
  JSR(PSGNoteOff, RA_SELF);
  A5 = sound_music_track(10);
  sound_bclr(A5 + Status, ChannelTaken);
  sound_bset(A5 + Status, Resting);
  if (playing(A5) && rd8(A5 + Channel) == 0xE0) sound_psg(rd8(A5 + NoiseMode));
  return RTS();
}

// ClearMusicTrks: clears the work area and the ten music tracks, keeping
// EffectPriority; NextSoundID = 0x80. FM3 goes back to normal mode.
ORBT_ROUTINE(0D0BF6, ClearMusicTrks) {
  FM3_NORMAL_MODE();
  setb(D2, rd8(A6 + Sound_Vars::EffectPriority));
  clear_work_area(A0, 136);
  wr8(A6 + Sound_Vars::EffectPriority, (u8)D2);
  wr8(A6 + Sound_Vars::NextSoundID, 0x80);
  return RTS();
}

// FM silence: every FM channel keyed off (2, 6, 1, 5, 0, 4), then total
// level 0x7F on every operator of all six channels, under one bus hold.
ORBT_ROUTINE(0D0B8A, sub_D0B8A) {
  JSR(StopZ80, RA_SELF);
  KEY_OFF_ALL_FM();
  for (u32 k = 0; k < 3; k++) {
    for (u32 op = 0; op < 4; op++) {
      setb(D0, 0x40 + 4 * op + k);
      setb(D1, 0x7F);
      JSR(WriteFMI, RA_SELF);
      setb(D0, 0x40 + 4 * op + k);
      JSR(WriteFMII, RA_SELF);
    }
  }
  release_z80_bus();
  return RTS();
}
