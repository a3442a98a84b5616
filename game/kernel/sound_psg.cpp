// PSG track stepping and volume envelopes. A PSG track reads the same data
// as an FM track; a note is its tone period and is started and stopped by
// its attenuation, which the track's volume envelope shapes tick by tick.
// The noise track (channel 0xE0) takes its period from tone channel 3.
//
// Volume envelope bytes: a value is added to Volume (sent as 15 when the
// sum passes 15); 0x80 restarts, 0x81 holds (nothing sent), 0x82 t jumps
// to t, 0x83 stops the note.
#include "game/kernel/sound_driver.h"
#include "runtime/core/recomp.h"

namespace {
using namespace Sound_Track;

bool resting_or_taken() { return rd8(A5 + Status) & (1u << Resting | 1u << ChannelTaken); }

// The tone period write from the output word on: (latch | low 4 bits),
// then bits 4-9. The noise track writes tone channel 3's period.
u32 send_psg_freq_output(ORBT_CALLER) {
  JSR(DoModulationEnv, RA_SELF);
  setb(D1, rd8(A5 + Channel));
  if ((D1 & 0xFF) == 0xE0) setb(D1, 0xC0);
  setb(D0, (D6 & 0x0F) | (D1 & 0xFF));
  sound_psg((u8)D0);
  setb(D1, ((D6 & 0xFFFF) >> 4) & 0x3F);
  sound_psg((u8)D1);
  return RTS();
}

// DoVolumeEnv from the envelope lookup on, with D6.b = Volume: one step of
// the envelope and the attenuation write.
u32 volume_env_step() {
  D0 = rd8(A5 + VolEnv);
  A0 = rd32(PSGVolEnvTable + 4 * (D0 - 1));
  for (;;) {
    D0 = rd8(A5 + VolEnvIndex);
    setb(D0, rd8(A0 + D0));
    wr8(A5 + VolEnvIndex, (u8)(rd8(A5 + VolEnvIndex) + 1));
    u8 b = (u8)D0;
    if (b == 0x83) {
      wr8(A5 + VolEnvIndex, (u8)(rd8(A5 + VolEnvIndex) - 2));
      sound_bset(A5 + Status, Resting);
      return DoPSGNoteOff();
    }
    if (b == 0x81) {
      wr8(A5 + VolEnvIndex, (u8)(rd8(A5 + VolEnvIndex) - 2));
      return RTS();
    }
    if (b == 0x82) {
      wr8(A5 + VolEnvIndex, rd8(A0 + rd8(A5 + VolEnvIndex)));
      continue;
    }
    if (b == 0x80) {
      wr8(A5 + VolEnvIndex, 0);
      continue;
    }
    break;
  }
  setb(D6, ADD8(D6, D0));
  if ((D6 & 0xFF) > 15) D6 = 15;
  return SendPSGVol();
}
}  // namespace

// UpdatePSGTrack: one tick of PSG track A5. At a new item: read it, write
// its period, then its attenuation (Volume, or the envelope's first step).
// While it sounds: note fill, envelope, modulation, and a modulated note's
// period again. D7, A5 and A6 come back unchanged.
ORBT_ROUTINE(0D0DFA, UpdatePSGTrack) {
  u32 left = SUB8(rd8(A5 + DurationTimeout), 1);
  wr8(A5 + DurationTimeout, (u8)left);
  if (left == 0) {
    sound_bclr(A5 + Status, NoAttack);
    JSR(ProcessPSGTrack, RA_SELF);
    JSR(SendPSGFreq, RA_SELF);
    setb(D6, rd8(A5 + Volume));
    if (rd8(A5 + VolEnv) == 0) return SendPSGVol();
    return volume_env_step();
  }
  JSR(DoNoteStop, RA_SELF);  // DoNoteStop (a cut ends the tick)
  JSR(DoVolumeEnv, RA_SELF);
  JSR(DoModulation, RA_SELF);
  if (rd8(A5 + ModControl) == 0) return RTS();
  if (resting_or_taken()) return RTS();
  return send_psg_freq_output(SELF);
}

// ProcessPSGTrack: reads the next item of track A5, as the FM reader does
// but without a key-off. Leaves A4 = the new data position.
ORBT_ROUTINE(0D0E20, ProcessPSGTrack) {
  sound_bclr(A5 + Status, Resting);
  A4 = rd32(A5 + DataPtr);
  for (;;) {
    D5 = rd8(A4++);
    if (D5 < 0xE0) break;
    JSR(cfHandler, RA_SELF);
  }
  if (D5 & 0x80) {
    JSR(GetPSGFreq, RA_SELF);
    setb(D5, rd8(A4++));
    if (D5 & 0x80) {
      A4 -= 1;
      return FinishTrkUpdate();
    }
  }
  JSR(TickMultiplier, RA_SELF);
  return FinishTrkUpdate();
}

// GetPSGFreq: D5.b = note byte. A note's period is PSGFreqTable entry
// (byte - 0x81 + Transpose) AND 0x7F. The rest byte sets Freq = 0xFFFF and
// silences the channel at once.
ORBT_ROUTINE(0D0E54, GetPSGFreq) {
  setb(D5, SUB8(D5, 0x81));
  if (m68k.C) {
    sound_bset(A5 + Status, Resting);
    wr16(A5 + Freq, 0xFFFF);
    JSR(FinishTrkUpdate, RA_SELF);
    return DoPSGNoteOff();
  }
  setb(D5, ADD8(D5, rd8(A5 + Transpose)));
  setw(D5, (D5 & 0x7F) * 2);
  A0 = PSGFreqTable;
  wr16(A5 + Freq, rd16(A0 + D5));
  return FinishTrkUpdate();
}

// SendPSGFreq: the tone period of a new item; a rest (bit 15) rests, and a
// resting track or one whose channel an effect holds writes nothing.
ORBT_ROUTINE(0D0E84, SendPSGFreq) {
  setw(D6, rd16(A5 + Freq));
  if (D6 & 0x8000) {
    sound_bset(A5 + Status, Resting);
    return RTS();
  }
  if (resting_or_taken()) return RTS();
  return send_psg_freq_output(SELF);
}

// DoVolumeEnv: one step of track A5's volume envelope (none when VolEnv is
// 0). The envelope advances whether or not the track rests; only the write
// is left out then.
ORBT_ROUTINE(0D0ED0, DoVolumeEnv) {
  if (rd8(A5 + VolEnv) == 0) return RTS();
  setb(D6, rd8(A5 + Volume));
  return volume_env_step();
}

// SendPSGVol: D6.b = attenuation 0-15. Writes (Channel | D6) + 0x10 to the
// PSG, except while the track rests or an effect holds its channel, or for
// a tied note whose note fill has run out. D6.b = the byte written.
ORBT_ROUTINE(0D0F22, SendPSGVol) {
  if (resting_or_taken()) return RTS();
  u8 st = rd8(A5 + Status);
  if ((st >> NoAttack) & 1) {
    if (rd8(A5 + NoteFill) != 0 && rd8(A5 + NoteFillTimeout) == 0) return RTS();
  }
  setb(D6, D6 | rd8(A5 + Channel));
  setb(D6, ADD8(D6, 0x10));
  sound_psg((u8)D6);
  return RTS();
}

// DoPSGNoteOff: silences track A5's channel unless an effect holds it.
ORBT_ROUTINE(0D0F74, DoPSGNoteOff) {
  if (sound_bit(A5 + Status, ChannelTaken)) return RTS();
  return PSGNoteOff();
}

// PSGNoteOff: silences track A5's channel (attenuation 15). D0.b = the byte.
ORBT_ROUTINE(0D0F7A, PSGNoteOff) {
  setb(D0, rd8(A5 + Channel) | 0x1F);
  sound_psg((u8)D0);
  return RTS();
}
