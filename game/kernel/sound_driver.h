// The game's sound driver: the layout of its work area and track records
// (their addresses and the cartridge tables it reads are in the kernel's
// memory map), its cells in Z80 RAM and the steps its routines share.
//
// The layout is fixed. The game's code writes the request queue (and one
// cutscene the fade cell), the text actions write the pause cell, and the
// host side reads the fade, the pause, the song's voice table pointer and
// the tracks' status and channel bytes at these addresses. Inside the
// driver A6 holds Sound_Vars and A5 the track being worked on.
#pragma once

#include "game/kernel/kernel.h"
#include "runtime/core/m68k.h"
#include "runtime/core/types.h"

// ---- Sound_Vars: the 64-byte work area at Sound_Vars::Address (offsets
// from A6) ----------------------------------------------------------------------
namespace Sound_Vars {
inline constexpr u32 EffectPriority = 0x00;    // priority of the last accepted request
inline constexpr u32 TempoTimeout = 0x01;
inline constexpr u32 Tempo = 0x02;             // every Tempo-th tick the music waits one tick
inline constexpr u32 CommByte = 0x03;
inline constexpr u32 FadeOutLevel = 0x04;      // 15 down to 1 while fading, 0 = no fade
inline constexpr u32 FadeOutDelay = 0x06;
inline constexpr u32 PauseState = 0x07;        // 0 run, 0x01-0x7F paused, 0x80-0xFF resume
inline constexpr u32 DACTrackMarker = 0x08;    // 0x80 while a DAC track steps
inline constexpr u32 NextSoundID = 0x09;       // 0x80 = nothing to start
inline constexpr u32 Sound_Queue = 0x0A;       // four request bytes, 0 = empty
inline constexpr u32 UpdatePhase = 0x0E;       // 0 music, 0x80 effects, 0x40 special effects
inline constexpr u32 FM3SpecialMode = 0x0F;
inline constexpr u32 FM3MusicOffsets = 0x10;   // four signed words
inline constexpr u32 FM3EffectOffsets = 0x18;  // four signed words
inline constexpr u32 MusicVoicePtr = 0x20;     // long; the host side knows the song by it
inline constexpr u32 SpecialVoicePtr = 0x24;   // long
inline constexpr u32 VolumeShiftState = 0x28;
inline constexpr u32 FMVolumeShift = 0x29;
inline constexpr u32 PSGVolumeShift = 0x2A;
inline constexpr u32 DACSample = 0x2B;
inline constexpr u32 DACNoteMode = 0x2C;
}  // namespace Sound_Vars

// ---- Sound_Track: the 48-byte track record (offsets from A5) ---------------
namespace Sound_Track {
inline constexpr u32 Size = 0x30;
inline constexpr u32 Status = 0x00;
inline constexpr u32 Channel = 0x01;             // FM key-on code 0-2, 4-6; PSG 0x80/0xA0/0xC0/0xE0
inline constexpr u32 TempoDivider = 0x02;
inline constexpr u32 ModEnvScale = 0x03;
inline constexpr u32 DataPtr = 0x04;             // long
inline constexpr u32 Transpose = 0x08;
inline constexpr u32 Volume = 0x09;
inline constexpr u32 ModControl = 0x0A;
inline constexpr u32 VoiceIndex = 0x0B;          // FM voice number
inline constexpr u32 VolEnv = 0x0B;              // PSG volume envelope number
inline constexpr u32 VolEnvIndex = 0x0C;
inline constexpr u32 ReturnStackPointer = 0x0D;
inline constexpr u32 DurationTimeout = 0x0E;
inline constexpr u32 SavedDuration = 0x0F;
inline constexpr u32 Freq = 0x10;                // word
inline constexpr u32 LastNote = 0x10;            // byte, DAC tracks
inline constexpr u32 NoteFillTimeout = 0x12;
inline constexpr u32 NoteFill = 0x13;
inline constexpr u32 ModDataPtr = 0x14;          // long
inline constexpr u32 ModWait = 0x18;
inline constexpr u32 ModSpeed = 0x19;
inline constexpr u32 ModDelta = 0x1A;
inline constexpr u32 ModSteps = 0x1B;
inline constexpr u32 ModOffset = 0x1C;           // word
inline constexpr u32 Detune = 0x1E;
inline constexpr u32 PanAnimMode = 0x1F;
inline constexpr u32 EffectVoicePtr = 0x20;      // long, effect tracks only
inline constexpr u32 PanAnimTable = 0x20;
inline constexpr u32 PanAnimPos = 0x21;
inline constexpr u32 PanAnimLast = 0x22;
inline constexpr u32 PanAnimDelay = 0x23;
inline constexpr u32 PanAnimCounter = 0x24;
inline constexpr u32 FeedbackAlgorithm = 0x25;   // FM tracks
inline constexpr u32 NoiseMode = 0x25;           // PSG noise tracks
inline constexpr u32 ModEnvIndex = 0x26;
inline constexpr u32 PanAmsFms = 0x27;
inline constexpr u32 LoopCounters = 0x28;        // eight bytes; the return stack grows down from 0x30

// Status bits.
inline constexpr u32 Playing = 7;
inline constexpr u32 NoAttack = 4;
inline constexpr u32 ChannelTaken = 2;
inline constexpr u32 Resting = 1;
}  // namespace Sound_Track

// The track slots: music 1-10, effects 1-6, special effects 1-3.
inline constexpr u32 sound_music_track(u32 n) {
  return Sound_MusicTracks + Sound_Track::Size * (n - 1);
}
inline constexpr u32 sound_effect_track(u32 n) {
  return Sound_EffectTracks + Sound_Track::Size * (n - 1);
}
inline constexpr u32 sound_special_track(u32 n) {
  return Sound_SpecialTracks + Sound_Track::Size * (n - 1);
}

// The cartridge's tables the driver reads are in the kernel's memory map.
inline constexpr u32 FMVoiceSize = 25;              // bytes of an FM voice record
inline constexpr u32 Sound_Z80ProgramSize = 1314;  // bytes of Sound_Z80Program

// The DAC sample player's cells in Z80 RAM.
inline constexpr u32 Z80_BusyFlag = Z80_RAM + 0x1FFD;  // bit 7: the sample player must not be stopped
inline constexpr u32 Z80_Mailbox = Z80_RAM + 0x1F00;   // the sample player's request bytes

// One latch or data byte for the PSG; the PSG needs no bus hold.
inline void sound_psg(u8 value) { wr8(PSG_Port, value); }

inline bool sound_bit(u32 addr, u32 bit) { return (rd8(addr) >> bit) & 1; }
inline void sound_bset(u32 addr, u32 bit) { wr8(addr, (u8)(rd8(addr) | (1u << bit))); }
inline void sound_bclr(u32 addr, u32 bit) { wr8(addr, (u8)(rd8(addr) & ~(1u << bit))); }

// The voice table of track `track` as the voice loads choose it by the
// phase of the tick: the song's (music), the effect's own (effects), the
// special effect's (special effects).
inline u32 sound_voice_table(u32 track) {
  s8 phase = (s8)rd8(Sound_Vars::Address + Sound_Vars::UpdatePhase);
  if (phase == 0) return rd32(Sound_Vars::Address + Sound_Vars::MusicVoicePtr);
  if (phase < 0) return rd32(track + Sound_Track::EffectVoicePtr);
  return rd32(Sound_Vars::Address + Sound_Vars::SpecialVoicePtr);
}

// ---- sequences the driver's routines share -------------------------------------
// Each is entered by a jump from inside a routine and returns to that
// routine's caller.

// Stop all: DAC output on, FM3 normal, work area cleared, NextSoundID = 0x80,
// every FM channel keyed off at full attenuation, the PSG silenced.
u32 sound_stop_all(ORBT_CALLER);
// Request 0xFB: effects stopped, a fade of 15 steps started, music slot 1
// stopped at once.
u32 sound_fade_out_command(ORBT_CALLER);
// One paused tick: pans off and keys off on all FM channels, PSG silent.
u32 sound_pause_step(ORBT_CALLER);
// The tick that ends a pause: the FM tracks' pans written again.
u32 sound_resume_step(ORBT_CALLER);
