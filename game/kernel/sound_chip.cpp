// The sound driver's access to the YM2612: taking the Z80's bus, writing
// registers of part I and part II and of a track's channel, loading an FM
// voice with the track's volume, re-applying the volume, muting a channel.
//
// The YM2612 is shared with the Z80's sample player, so every group of
// writes is made while the 68000 holds the Z80 bus. The waits below have no
// limit: the machine core settles the YM's busy bit and lets the Z80 run a
// few cycles at each release of its bus, which clears the player's busy flag.
#include "game/kernel/sound_driver.h"
#include "runtime/core/recomp.h"

namespace {
using namespace Sound_Track;

// Waits until the YM2612 is ready for the next byte (status bit 7 clear).
void ym_wait_ready() {
  while (rd8(A0) & 0x80) {
  }
  m68k.Z = 1;
}

// A1 from the start of a voice table to voice D0.w (voice 0 is the first
// record); D0.w ends as 0xFFFF.
void step_to_voice() {
  setw(D0, SUB16(D0, 1));
  if (!m68k.N) {
    do {
      A1 += FMVoiceSize;
    } while (DBF(D0));
  }
}

// The carriers of the algorithm loaded last into track A5 (mask in D4, bit
// 0 for the first total level) and the track's Volume in D3.
void load_carriers() {
  D0 = rd8(A5 + FeedbackAlgorithm) & 7;
  setb(D4, rd8(FMCarrierMasks + D0));
  setb(D3, rd8(A5 + Volume));
}

// The next total level: D0 = its register (from A2), D1 = the record's
// level (from A1); true when the mask says it is a carrier's.
bool next_total_level() {
  setb(D0, rd8(A2++));
  setb(D1, rd8(A1++));
  bool carrier = D4 & 1;
  setb(D4, (D4 & 0xFF) >> 1);
  return carrier;
}
}  // namespace

// StopZ80: takes the Z80 bus. Requests it, waits for the grant, and backs
// off (gives the bus back and tries again) while the sample player's busy
// flag is set. No register is changed.
ORBT_ROUTINE(0D0D2C, StopZ80) {
  for (;;) {
    request_z80_bus();
    u8 busy = rd8(Z80_BusyFlag);
    flags_btst(busy, 7);
    if (!(busy & 0x80)) return RTS();
    release_z80_bus();
  }
}

// WriteFMI: D0.b = register, D1.b = value, YM part I; the bus is held by
// the caller. A0 = the YM's address.
ORBT_ROUTINE(0D0CE8, WriteFMI) {
  A0 = YM_Port;
  ym_wait_ready();
  wr8(A0, (u8)D0);
  ym_wait_ready();
  wr8(A0 + 1, (u8)D1);
  return RTS();
}

// WriteFMII: the same for part II; the status is read at part I's address.
ORBT_ROUTINE(0D0D0E, WriteFMII) {
  A0 = YM_Port;
  ym_wait_ready();
  wr8(A0 + 2, (u8)D0);
  ym_wait_ready();
  wr8(A0 + 3, (u8)D1);
  return RTS();
}

// WriteFMMain: D0.b = register base, D1.b = value; writes the register of
// the channel of track A5 (bus held by the caller). Channels 4-6 are part II
// (D2.b = the channel without bit 2); D0.b ends as the register written.
ORBT_ROUTINE(0D0CDC, WriteFMMain) {
  u8 ch = rd8(A5 + Channel);
  flags_btst(ch, 2);
  if (ch & 4) {
    setb(D2, ch & 0xFB);
    setb(D0, ADD8(D0, D2));
    return WriteFMII();
  }
  setb(D0, ADD8(D0, ch));
  return WriteFMI();
}

// WriteFMI_Z: one part I register write under a bus hold of its own.
ORBT_ROUTINE(0D0CCA, WriteFMI_Z) {
  JSR(StopZ80, RA_SELF);
  JSR(WriteFMI, RA_SELF);
  release_z80_bus();
  return RTS();
}

// WriteFMMain_Z: a channel register write under a bus hold of its own; a
// track whose channel an effect holds writes nothing at all.
ORBT_ROUTINE(0D0CB2, WriteFMMain_Z) {
  flags_btst(rd8(A5 + Status), ChannelTaken);
  if (!m68k.Z) return RTS();
  JSR(StopZ80, RA_SELF);
  JSR(WriteFMMain, RA_SELF);
  release_z80_bus();
  return RTS();
}

// SendFMIns: D0.w = voice number, A1 = voice table, A5 = track. Loads the
// 25-byte voice into the track's channel: feedback/algorithm, 20 operator
// registers in FMVoiceRegOrder's order, the four total levels with the
// track's Volume added to the carriers (modulo 256), then the pan. 26
// writes under one bus hold. A1 is left past the record.
ORBT_ROUTINE(0D1226, SendFMIns) {
  step_to_voice();
  JSR(StopZ80, RA_SELF);
  setb(D1, rd8(A1++));
  wr8(A5 + FeedbackAlgorithm, (u8)D1);
  setb(D0, 0xB0);
  JSR(WriteFMMain, RA_SELF);

  A2 = FMVoiceRegOrder;
  D3 = 19;
  do {
    setb(D0, rd8(A2++));
    setb(D1, rd8(A1++));
    JSR(WriteFMMain, RA_SELF);
  } while (DBF(D3));

  load_carriers();
  D5 = 3;
  do {
    if (next_total_level()) setb(D1, ADD8(D1, D3));
    JSR(WriteFMMain, RA_SELF);
  } while (DBF(D5));

  setb(D0, 0xB4);
  setb(D1, rd8(A5 + PanAmsFms));
  JSR(WriteFMMain, RA_SELF);
  release_z80_bus();
  return RTS();
}

// RefreshFMVol: writes the carrier total levels of track A5 again from its
// voice and Volume. The voice table is chosen by UpdatePhase; the carriers
// by the algorithm of the voice loaded last (FeedbackAlgorithm). A level
// whose sum passes 255 is left as it was; a Volume with bit 7 set writes
// nothing. A track whose channel an effect holds writes nothing either.
ORBT_ROUTINE(0D1298, RefreshFMVol) {
  if (sound_bit(A5 + Status, ChannelTaken)) return RTS();
  A1 = sound_voice_table(A5);
  D0 = rd8(A5 + VoiceIndex);
  step_to_voice();
  A1 += 21;
  A2 = FMVoiceRegOrder + 20;
  load_carriers();
  flags_move8(D3);
  if (m68k.N) return RTS();
  JSR(StopZ80, RA_SELF);
  D5 = 3;
  do {
    if (next_total_level()) {
      setb(D1, ADD8(D1, D3));
      if (!m68k.C) JSR(WriteFMMain, RA_SELF);
    }
  } while (DBF(D5));
  release_z80_bus();
  return RTS();
}

// SilenceFMChn's loop: value D1 to the four operators' registers of one
// kind (base, base + 4, + 8, + 12) on track A5's channel. A macro: a call
// that does not come back returns from the routine.
#define WRITE_FOUR_OPERATORS(base) \
  do {                             \
    setb(D3, (base));              \
    D4 = 3;                        \
    do {                           \
      setb(D0, D3);                \
      JSR(WriteFMMain, RA_SELF);   \
      setb(D3, D3 + 4);            \
    } while (DBF(D4));             \
  } while (0)

// SilenceFMChn: total level 0x7F on the four operators of track A5's
// channel, then sustain level 0 and release rate 15. No key-off.
ORBT_ROUTINE(0D0B56, SilenceFMChn) {
  JSR(StopZ80, RA_SELF);
  setb(D1, 0x7F);
  WRITE_FOUR_OPERATORS(0x40);
  setb(D1, 0x0F);
  WRITE_FOUR_OPERATORS(0x80);
  release_z80_bus();
  return RTS();
}
