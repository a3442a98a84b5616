// FM track stepping: the per-tick countdown of a note, the reading of the
// track's data (durations, rests, notes, coordination flags), the note to
// YM2612 frequency conversion, key on and off, and the note fill that cuts
// a note early. TickMultiplier, FinishTrkUpdate and DoNoteStop serve the
// PSG and DAC tracks too.
//
// Track data: 0x00-0x7F duration (times TempoDivider ticks), 0x80 rest,
// 0x81-0xDF note, 0xE0-0xFF coordination flag. A note or rest without a
// duration after it keeps the last one; a duration alone attacks the
// current frequency again.
#include "game/kernel/sound_driver.h"
#include "runtime/core/recomp.h"

namespace {
using namespace Sound_Track;

// The frequency write of an item, from the output word on: SendFMFreq's
// tail, also run on every tick of a sounding note that has a modulation
// or a modulation envelope. D6 = the word written.
u32 send_fm_freq_output(ORBT_CALLER) {
  JSR(DoModulationEnv, RA_SELF);
  if (rd8(A6 + Sound_Vars::FM3SpecialMode) != 0 && rd8(A5 + Channel) == 2) {
    // FM3 in per-operator mode: each operator gets its own offset.
    JSR(StopZ80, RA_SELF);
    A1 = A6 + (rd8(A6 + Sound_Vars::UpdatePhase) ? Sound_Vars::FM3EffectOffsets
                                                  : Sound_Vars::FM3MusicOffsets);
    A2 = FM3OpRegTable;
    D3 = 3;
    do {
      setw(D4, rd16(A1) + D6);
      A1 += 2;
      setb(D0, rd8(A2++));
      setb(D1, (D4 & 0xFFFF) >> 8);
      JSR(WriteFMI, RA_SELF);
      setb(D0, rd8(A2++));
      setb(D1, D4);
      JSR(WriteFMI, RA_SELF);
    } while (DBF(D3));
    release_z80_bus();
    return RTS();
  }
  JSR(StopZ80, RA_SELF);
  setb(D1, (D6 & 0xFFFF) >> 8);
  setb(D0, 0xA4);
  JSR(WriteFMMain, RA_SELF);
  setb(D1, D6);
  setb(D0, 0xA0);
  JSR(WriteFMMain, RA_SELF);
  release_z80_bus();
  return RTS();
}

bool resting_or_taken() { return rd8(A5 + Status) & (1u << Resting | 1u << ChannelTaken); }
}  // namespace

// UpdateFMTrack: one tick of FM track A5. When the item's time is up the
// next item is read, its frequency written and the channel keyed on (also
// after a tie); otherwise the note fill, the pan animation and the
// modulation run, and a modulated note gets its frequency again. D7, A5
// and A6 come back unchanged.
ORBT_ROUTINE(0D01B8, UpdateFMTrack) {
  u32 left = SUB8(rd8(A5 + DurationTimeout), 1);
  wr8(A5 + DurationTimeout, (u8)left);
  if (left == 0) {
    sound_bclr(A5 + Status, NoAttack);
    JSR(ProcessFMTrack, RA_SELF);
    JSR(SendFMFreq, RA_SELF);
    JSR(StartPanAnim, RA_SELF);
    if (resting_or_taken()) return RTS();
    setb(D0, 0x28);
    setb(D1, rd8(A5 + Channel) | 0xF0);
    return WriteFMI_Z();  // key on, all four operators
  }
  JSR(DoNoteStop, RA_SELF);  // DoNoteStop (a cut ends the tick)
  JSR(DoPanAnim, RA_SELF);
  JSR(DoModulation, RA_SELF);
  if (rd8(A5 + ModControl) == 0) return RTS();
  if (resting_or_taken()) return RTS();
  return send_fm_freq_output(SELF);
}

// ProcessFMTrack: reads the next item of track A5. Flags go to cfHandler
// (a flag that stops the track does not come back); the channel is keyed
// off before the note, rest or duration. Leaves A4 = the new data position.
ORBT_ROUTINE(0D01E2, ProcessFMTrack) {
  A4 = rd32(A5 + DataPtr);
  sound_bclr(A5 + Status, Resting);
  for (;;) {
    D5 = rd8(A4++);
    if (D5 < 0xE0) break;
    JSR(cfHandler, RA_SELF);
  }
  JSR(DoFMNoteOff, RA_SELF);
  if (D5 & 0x80) {
    JSR(GetFMFreq, RA_SELF);
    setb(D5, rd8(A4++));
    if (D5 & 0x80) {
      A4 -= 1;  // not a duration: it starts the next item
      return FinishTrkUpdate();
    }
  }
  JSR(TickMultiplier, RA_SELF);
  return FinishTrkUpdate();
}

// GetFMFreq: D5.b = note byte 0x80-0xDF. A note's index is (byte - 0x80 +
// Transpose) AND 0x7F; its octave (mod 8) becomes the block above the
// semitone's F-number: Freq = D6.w. The rest byte rests: Freq = 0.
ORBT_ROUTINE(0D0218, GetFMFreq) {
  setb(D5, SUB8(D5, 0x80));
  if (m68k.Z) {
    sound_bset(A5 + Status, Resting);
    wr16(A5 + Freq, 0);
    return FinishTrkUpdate();
  }
  setb(D5, ADD8(D5, rd8(A5 + Transpose)));
  D5 &= 0x7F;
  u32 octave = D5 / 12, semitone = D5 % 12;
  D5 = semitone << 16 | octave;  // divu.w #12: remainder above the quotient
  A0 = FMFreqTable;
  setw(D6, rd16(A0 + 2 * semitone) | (octave & 7) << 11);
  wr16(A5 + Freq, (u16)D6);
  return RTS();
}

// TickMultiplier: D5.b = duration byte. The length in ticks is the byte
// added up TempoDivider times, modulo 256 (a divider of 0 gives 0, which
// lasts 256 ticks). SavedDuration = DurationTimeout = D0.b; D1.b = 0.
ORBT_ROUTINE(0D024A, TickMultiplier) {
  setb(D0, D5);
  setb(D1, SUB8(rd8(A5 + TempoDivider), 1));
  while ((D1 & 0xFF) != 0) {
    setb(D0, ADD8(D0, D5));
    setb(D1, SUB8(D1, 1));
  }
  wr8(A5 + SavedDuration, (u8)D0);
  wr8(A5 + DurationTimeout, (u8)D0);
  return RTS();
}

// FinishTrkUpdate: A4 = data position. Stores it and restarts the item's
// count; an attacked note (no tie) also restarts its note fill, envelope
// positions and modulation.
ORBT_ROUTINE(0D027A, FinishTrkUpdate) {
  wr32(A5 + DataPtr, A4);
  wr8(A5 + DurationTimeout, rd8(A5 + SavedDuration));
  if (sound_bit(A5 + Status, NoAttack)) return RTS();
  wr8(A5 + NoteFillTimeout, rd8(A5 + NoteFill));
  wr8(A5 + VolEnvIndex, 0);
  wr8(A5 + ModEnvIndex, 0);
  wr8(A5 + ModEnvScale, 0);
  if (!sound_bit(A5 + ModControl, 7)) return RTS();
  A0 = rd32(A5 + ModDataPtr);
  wr8(A5 + ModWait, rd8(A0++));
  wr8(A5 + ModSpeed, rd8(A0++));
  wr8(A5 + ModDelta, rd8(A0++));
  setb(D0, rd8(A0++) >> 1);
  wr8(A5 + ModSteps, (u8)D0);
  wr16(A5 + ModOffset, 0);
  return RTS();
}

// DoNoteStop: counts the note fill down; when it runs out the track rests,
// its channel is keyed off or silenced, and the rest of this track's tick
// is skipped: the routine drops its own return address and returns to the
// caller of the track's update routine.
ORBT_ROUTINE(0D02C2, DoNoteStop) {
  if (rd8(A5 + NoteFillTimeout) == 0) return RTS();
  u32 left = SUB8(rd8(A5 + NoteFillTimeout), 1);
  wr8(A5 + NoteFillTimeout, (u8)left);
  if (left != 0) return RTS();
  sound_bset(A5 + Status, Resting);
  if (rd8(A5 + Channel) & 0x80)
    JSR(DoPSGNoteOff, RA_SELF);
  else
    JSR(DoFMNoteOff, RA_SELF);
  A7 += 4;
  return RTS();
}

// SendFMFreq: the frequency of a new item. A zero Freq rests; a resting
// track or one whose channel an effect holds writes nothing. D6 = the word.
ORBT_ROUTINE(0D0354, SendFMFreq) {
  setw(D6, rd16(A5 + Freq));
  if ((D6 & 0xFFFF) == 0) {
    sound_bset(A5 + Status, Resting);
    return RTS();
  }
  if (resting_or_taken()) return RTS();
  return send_fm_freq_output(SELF);
}

// DoFMNoteOff: keys track A5's channel off, except on a tie or while an
// effect holds the channel.
ORBT_ROUTINE(0D0C9A, DoFMNoteOff) {
  if (sound_bit(A5 + Status, NoAttack)) return RTS();
  if (sound_bit(A5 + Status, ChannelTaken)) return RTS();
  return FMNoteOff();
}

// FMNoteOff: keys track A5's channel off (all four operators).
ORBT_ROUTINE(0D0CA6, FMNoteOff) {
  setb(D0, 0x28);
  setb(D1, rd8(A5 + Channel));
  JSR(WriteFMI_Z, RA_SELF);
  return RTS();
}

// Bare returns that nothing calls.
ORBT_ROUTINE(0D00C4, loc_D00C4) { return RTS(); }
ORBT_ROUTINE(0D041A, loc_D041A) { return RTS(); }
