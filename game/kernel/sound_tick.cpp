// The sound driver's front door: the per-frame tick that the vertical
// interrupt runs, the request queue with its priorities, the start of
// songs, effects, special effects and commands, and the initialisation
// that loads the Z80's sample player.
//
// Within a tick the music tracks step before the effect tracks and those
// before the special tracks, so where an effect holds a music track's
// channel the effect's chip writes come last.
#include "game/kernel/sound_driver.h"
#include "runtime/core/recomp.h"
#include "runtime/core/sound.h"

namespace {
using namespace Sound_Track;

bool playing(u32 track) { return sound_bit(track + Status, Playing); }

// Index into the channel tables for an effect's channel byte: (ch - 2) x 4
// for an FM channel, ch / 8 for a PSG channel.
u32 channel_table_offset(u32 ch) { return ch & 0x80 ? ch >> 3 : sx16((ch - 2) * 4); }

// Fills an effect or special track from a 6-byte header entry at A2:
// Status, Channel, data offset from the header A3, Transpose, Volume.
void fill_effect_track(u32 track, u32 divider) {
  for (u32 i = 0; i < Sound_Track::Size; i += 4) wr32(track + i, 0);
  wr8(track + Status, rd8(A2));
  wr8(track + Channel, rd8(A2 + 1));
  wr8(track + TempoDivider, (u8)divider);
  wr32(track + DataPtr, A3 + rd16(A2 + 2));
  wr16(track + Transpose, rd16(A2 + 4));
  wr8(track + DurationTimeout, 1);
  wr8(track + ReturnStackPointer, 0x30);
  if (!(rd8(A2 + 1) & 0x80)) wr8(track + PanAmsFms, 0xC0);
}

// Fills `count` music slots from `first` with the song's entries at A2
// (header A3, divider D2.b): 4-byte FM/DAC entries with their pan, or
// 6-byte PSG entries with ModControl and VolEnv.
void fill_song_tracks(u32 first, u32 channels, u32 count, bool psg) {
  A1 = first;
  A0 = channels;
  for (; count > 0; count--) {
    wr8(A1 + Status, 0x80);
    wr8(A1 + Channel, rd8(A0++));
    wr8(A1 + TempoDivider, (u8)D2);
    wr8(A1 + ReturnStackPointer, 0x30);
    if (!psg) wr8(A1 + PanAmsFms, 0xC0);
    wr8(A1 + DurationTimeout, 1);
    wr32(A1 + DataPtr, A3 + rd16(A2));
    wr16(A1 + Transpose, rd16(A2 + 2));
    if (psg) wr16(A1 + ModControl, rd16(A2 + 4));
    A2 += psg ? 6 : 4;
    A1 += Sound_Track::Size;
  }
}

// Song start: effects stopped, the music cleared, then one music slot per
// header entry; every FM and PSG music channel keyed off.
u32 start_song(ORBT_CALLER, u32 id) {
  JSR(StopSFX, RA_SELF);
  JSR(StopSpcSFX, RA_SELF);
  JSR(ClearMusicTrks, RA_SELF);
  A3 = rd32(Song_Table + 4 * (id - 0x81));
  wr32(A6 + Sound_Vars::MusicVoicePtr, A3 + rd16(A3));
  setb(D0, rd8(A3 + 5));
  wr8(A6 + Sound_Vars::Tempo, (u8)D0);
  wr8(A6 + Sound_Vars::TempoTimeout, (u8)D0);
  setb(D2, rd8(A3 + 4));
  A2 = A3 + 6;

  fill_song_tracks(sound_music_track(1), Sound_FMChannelTable, rd8(A3 + 2), false);
  fill_song_tracks(sound_music_track(8), Sound_PSGChannelTable, rd8(A3 + 3), true);

  A5 = sound_music_track(2);
  D7 = 4;
  do {
    JSR(DoFMNoteOff, RA_SELF);
    A5 += Sound_Track::Size;
  } while (DBF(D7));
  A5 = sound_music_track(8);
  D7 = 2;
  do {
    JSR(DoPSGNoteOff, RA_SELF);
    A5 += Sound_Track::Size;
  } while (DBF(D7));
  sound_psg(0xFF);
  return RTS();
}

// Effect start: each entry takes its channel from the music track that
// plays on it and restarts the effect track of that channel.
u32 start_effect(u32 id) {
  A3 = rd32(Sound_EffectTable + 4 * (id - 0xB5));
  A1 = A3 + rd16(A3);
  setb(D2, rd8(A3 + 2));
  A2 = A3 + 4;
  for (u32 n = rd8(A3 + 3); n > 0; n--) {
    D0 = rd8(A2 + 1);
    u32 offset = channel_table_offset(D0);
    sound_bset(rd32(Sound_MusicTrackByChannel + offset) + Status, ChannelTaken);
    if (D0 == 0xC0) {
      sound_psg(0xDF);
      sound_psg(0xFF);
    }
    A0 = rd32(Sound_EffectTrackByChannel + offset);
    fill_effect_track(A0, D2 & 0xFF);
    wr32(A0 + EffectVoicePtr, A1);
    A2 += 6;
  }
  if (playing(sound_effect_track(2))) sound_bset(sound_special_track(1) + Status, ChannelTaken);
  if (playing(sound_effect_track(6))) sound_bset(sound_special_track(2) + Status, ChannelTaken);
  return RTS();
}

// Special start: an FM entry takes music slot 5's channel into special
// slot 1, a PSG entry music slot 10's into special slot 2. Where an
// ordinary effect already holds that channel, the special track waits.
u32 start_special(u32 id) {
  A3 = rd32(Sound_SpecialTable + 4 * (id - 0xF8));
  wr32(A6 + Sound_Vars::SpecialVoicePtr, A3 + rd16(A3));
  setb(D2, rd8(A3 + 2));
  A2 = A3 + 4;
  D0 = 0;
  for (u32 n = rd8(A3 + 3); n > 0; n--) {
    D0 = rd8(A2 + 1);
    if (!(D0 & 0x80)) {
      sound_bset(sound_music_track(5) + Status, ChannelTaken);
      A0 = sound_special_track(1);
    } else {
      sound_bset(sound_music_track(10) + Status, ChannelTaken);
      A0 = sound_special_track(2);
    }
    fill_effect_track(A0, D2 & 0xFF);
    A2 += 6;
  }
  if (playing(sound_effect_track(2))) sound_bset(sound_special_track(1) + Status, ChannelTaken);
  if (playing(sound_effect_track(6))) {
    sound_bset(sound_special_track(2) + Status, ChannelTaken);
    setb(D0, (D0 & 0xE0) | 0x1F);
    sound_psg((u8)D0);
    setb(D0, D0 ^ 0x20);
    sound_psg((u8)D0);
  }
  return RTS();
}
}  // namespace

// JumpTo_UpdateSound: the vertical interrupt's entry: one driver tick.
ORBT_ROUTINE(0D0000, JumpTo_UpdateSound) { return UpdateSound(); }

// JumpTo_InitSoundDriver: the full initialisation. Takes the Z80 bus,
// copies the sample player into Z80 RAM, pulses the Z80's reset so that it
// starts the new program, gives the bus back, then stops all sound (which
// clears the work area). Leaves A6 = Sound_Vars; changes D0, D1, A0, A1.
ORBT_ROUTINE(0D0004, JumpTo_InitSoundDriver) {
  A6 = Sound_Vars::Address;
  request_z80_bus();
  A0 = Sound_Z80Program;
  A1 = Z80_RAM;
  setw(D1, Sound_Z80ProgramSize - 1);
  do {
    wr8(A1++, rd8(A0++));
  } while (DBF(D1));
  wr16(Z80_ResetLine, 0x0000);
  wr16(Z80_ResetLine, 0x0100);
  release_z80_bus();
  return sound_stop_all(SELF);
}

// UpdateSound: one driver tick. The host side looks at the work area first;
// a pause silences everything and ends the tick, a resume request writes
// the pans again and ends it. Otherwise: volume shift, tempo, fade, the
// queue, the start of the chosen request, then every playing track.
ORBT_ROUTINE(0D0008, UpdateSound) {
  orbt_sound_tick();
  A6 = Sound_Vars::Address;
  wr8(A6 + Sound_Vars::UpdatePhase, 0);
  u8 pause = rd8(A6 + Sound_Vars::PauseState);
  if (pause != 0) {
    if (pause & 0x80) return sound_resume_step(SELF);
    return sound_pause_step(SELF);
  }
  JSR(DoFadeIn, RA_SELF);
  JSR(DoTempo, RA_SELF);
  JSR(DoFadeOut, RA_SELF);
  if (rd32(A6 + Sound_Vars::Sound_Queue) != 0) JSR(DoSoundQueue, RA_SELF);
  JSR(PlaySoundID, RA_SELF);

  A5 = sound_music_track(1);
  if (playing(A5)) JSR(UpdateDACTrack, RA_SELF);
  wr8(A6 + Sound_Vars::DACTrackMarker, 0);
  D7 = 4;
  do {
    A5 += Sound_Track::Size;
    if (playing(A5)) JSR(UpdateFMTrack, RA_SELF);
  } while (DBF(D7));
  A5 += Sound_Track::Size;
  if (playing(A5)) JSR(UpdateDACTrack, RA_SELF);
  wr8(A6 + Sound_Vars::DACTrackMarker, 0);
  D7 = 2;
  do {
    A5 += Sound_Track::Size;
    if (playing(A5)) JSR(UpdatePSGTrack, RA_SELF);
  } while (DBF(D7));

  wr8(A6 + Sound_Vars::UpdatePhase, 0x80);
  D7 = 2;
  do {
    A5 += Sound_Track::Size;
    if (playing(A5)) JSR(UpdateFMTrack, RA_SELF);
  } while (DBF(D7));
  D7 = 2;
  do {
    A5 += Sound_Track::Size;
    if (playing(A5)) JSR(UpdatePSGTrack, RA_SELF);
  } while (DBF(D7));

  wr8(A6 + Sound_Vars::UpdatePhase, 0x40);
  D7 = 2;
  do {
    A5 += Sound_Track::Size;
    if (!playing(A5)) continue;
    if (rd8(A5 + Channel) & 0x80)
      JSR(UpdatePSGTrack, RA_SELF);
    else
      JSR(UpdateFMTrack, RA_SELF);
  } while (DBF(D7));
  return RTS();
}

// DoSoundQueue: takes all four queue bytes (each is cleared) and keeps the
// request of the highest priority in NextSoundID; ties go to the later
// byte, requests below EffectPriority are dropped. A priority below 0x80
// becomes the new EffectPriority.
ORBT_ROUTINE(0D05FA, DoSoundQueue) {
  A0 = Sound_PriorityTable;
  A1 = A6 + Sound_Vars::Sound_Queue;
  setb(D3, rd8(A6 + Sound_Vars::EffectPriority));
  D4 = 3;
  do {
    D0 = rd8(A1);
    wr8(A1++, 0);
    if (D0 < 0x81) continue;
    setb(D1, rd8(A0 + D0 - 0x81));
    CMP8(D1, D3);
    if (m68k.C) continue;
    setb(D3, D1);
    wr8(A6 + Sound_Vars::NextSoundID, (u8)D0);
  } while (DBF(D4));
  if (D3 & 0x80) return RTS();
  wr8(A6 + Sound_Vars::EffectPriority, (u8)D3);
  return RTS();
}

// PlaySoundID: starts NextSoundID: 0 initialises the driver again, 0x01-0x7F
// stop all, 0x81-0xB4 songs, 0xB5-0xF7 effects, 0xF8-0xFA special effects,
// 0xFB-0xFE the commands of Sound_CommandTable; 0x80 and 0xFF do nothing.
ORBT_ROUTINE(0D0634, PlaySoundID) {
  D7 = rd8(A6 + Sound_Vars::NextSoundID);
  if (D7 == 0) return JumpTo_InitSoundDriver();
  wr8(A6 + Sound_Vars::NextSoundID, 0x80);
  if (D7 == 0x80) return RTS();
  if (D7 < 0x80) return sound_stop_all(SELF);
  if (D7 <= 0xB4) return start_song(SELF, D7);
  if (D7 <= 0xF7) return start_effect(D7);
  if (D7 <= 0xFA) return start_special(D7);
  switch (D7 - 0xFB) {  // Sound_CommandTable
    case 0: return sound_fade_out_command(SELF);
    case 1: return StopSFX();
    case 2: return StopSpcSFX();
    case 3: return sound_stop_all(SELF);
    default: return RTS();
  }
}
