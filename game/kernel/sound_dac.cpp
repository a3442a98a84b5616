// The DAC tracks: songs play their drums as samples through the Z80's
// sample player. The 68000 side decides when a drum sounds and which one,
// and hands each request over through the mailbox in Z80 RAM 0x1F00-0x1F06
// (0x1F00 sample number, 0x1F02 pitch). Every mailbox byte is written under
// a bus hold of its own; the order and the repeated writes are what the
// player, and the host's synthesizer that watches the mailbox, go by.
//
// In note mode 1 (DACNoteMode) a note byte is a sample number (byte -
// 0x80); otherwise it is a pitch for the sample held in DACSample.
#include "game/kernel/sound_driver.h"
#include "runtime/core/recomp.h"

namespace {
using namespace Sound_Track;

constexpr u32 kMailboxPitch = Z80_Mailbox + 2;
}  // namespace

// UpdateDACTrack: one tick of DAC track A5. When the item's time is up the
// next item is read and, unless it rests, its note is sent again and then
// DACSample is requested at 0x1F00. D7, A5 and A6 come back unchanged.
ORBT_ROUTINE(0D00CC, UpdateDACTrack) {
  wr8(A6 + Sound_Vars::DACTrackMarker, 0x80);
  u32 left = SUB8(rd8(A5 + DurationTimeout), 1);
  wr8(A5 + DurationTimeout, (u8)left);
  if (left != 0) {
    JSR(DoDACNoteStop, RA_SELF);  // DoDACNoteStop (a cut ends the tick)
    return RTS();
  }
  sound_bclr(A5 + Status, NoAttack);
  JSR(ProcessDACTrack, RA_SELF);
  if (sound_bit(A5 + Status, Resting)) return RTS();
  JSR(DoDACNote, RA_SELF);
  setb(D1, rd8(A6 + Sound_Vars::DACSample));
  JSR(StopZ80, RA_SELF);
  wr8(Z80_Mailbox, (u8)D1);
  release_z80_bus();
  return RTS();
}

// ProcessDACTrack: reads the next item of DAC track A5. A note or rest is
// kept in LastNote and sent at once; a duration may follow it. Leaves A4 =
// the new data position.
ORBT_ROUTINE(0D00F6, ProcessDACTrack) {
  A4 = rd32(A5 + DataPtr);
  sound_bclr(A5 + Status, Resting);
  for (;;) {
    D5 = rd8(A4++);
    if (D5 < 0xE0) break;
    JSR(cfHandler, RA_SELF);
  }
  if (D5 & 0x80) {
    wr8(A5 + LastNote, (u8)D5);
    JSR(DoDACNote, RA_SELF);
    setb(D5, rd8(A4++));
    if (D5 & 0x80) {
      A4 -= 1;
      return FinishTrkUpdate();
    }
  }
  JSR(TickMultiplier, RA_SELF);
  return FinishTrkUpdate();
}

// DoDACNote: sends LastNote. Mode 1: sample number LastNote - 0x80 to
// DACSample and 0x1F00 (a rest writes 0). Other modes: the note byte as
// pitch to 0x1F02 (a rest first stops the sample). A rest also ends the
// step as resting.
ORBT_ROUTINE(0D012C, DoDACNote) {
  D5 = rd8(A5 + LastNote);
  if (rd8(A6 + Sound_Vars::DACNoteMode) == 1) {
    if ((D5 & 0xFF) == 0x80) JSR(FinishDACTrkUpd, RA_SELF);
    setb(D5, SUB8(D5, 0x80));
    wr8(A6 + Sound_Vars::DACSample, (u8)D5);
    JSR(StopZ80, RA_SELF);
    wr8(Z80_Mailbox, (u8)D5);
    release_z80_bus();
    return RTS();
  }
  if ((D5 & 0xFF) == 0x80) {
    JSR(MuteDAC, RA_SELF);
    JSR(FinishDACTrkUpd, RA_SELF);
  }
  JSR(StopZ80, RA_SELF);
  wr8(kMailboxPitch, (u8)D5);
  release_z80_bus();
  return RTS();
}

// DoDACNoteStop: counts the note fill down; when it runs out the track
// rests, the sample is stopped, and the rest of this track's tick is
// skipped (the routine drops its own return address).
ORBT_ROUTINE(0D02EA, DoDACNoteStop) {
  if (rd8(A5 + NoteFillTimeout) == 0) return RTS();
  u32 left = SUB8(rd8(A5 + NoteFillTimeout), 1);
  wr8(A5 + NoteFillTimeout, (u8)left);
  if (left != 0) return RTS();
  sound_bset(A5 + Status, Resting);
  JSR(MuteDAC, RA_SELF);
  A7 += 4;
  return RTS();
}

// MuteDAC: sample request 0 (no sample) under a bus hold.
ORBT_ROUTINE(0D018A, MuteDAC) {
  JSR(StopZ80, RA_SELF);
  wr8(Z80_Mailbox, 0);
  release_z80_bus();
  return RTS();
}

// FinishDACTrkUpd: ends a step on a rest: the track rests, its data
// position is A4 and its count restarts.
ORBT_ROUTINE(0D0262, FinishDACTrkUpd) {
  sound_bset(A5 + Status, Resting);
  wr32(A5 + DataPtr, A4);
  wr8(A5 + DurationTimeout, rd8(A5 + SavedDuration));
  return RTS();
}

// A bare return that nothing calls.
ORBT_ROUTINE(0D0188, loc_D0188) { return RTS(); }
