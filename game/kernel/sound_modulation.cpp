// Per-note effects of the FM and PSG tracks: the modulation (a triangular
// pitch wobble after a start delay), the modulation envelope (a per-tick
// table of pitch offsets that also forms every output frequency word), and
// the FM tracks' pan animation.
//
// Modulation envelope bytes: 0x00-0x7F and 0x85-0xFF are signed values
// (times ModEnvScale); 0x80 restarts, 0x81 repeats the previous value,
// 0x82 t jumps to t, 0x83 stops the note, 0x84 n adds n to ModEnvScale.
#include "game/kernel/sound_driver.h"
#include "runtime/core/recomp.h"

namespace {
using namespace Sound_Track;

// One step of the pan animation: advance to the next table entry when the
// counter has reached the delay (mode 2 stops past the last entry, the
// others start over), then write the entry with the track's AMS and FMS
// bits to register 0xB4.
u32 pan_step(ORBT_CALLER) {
  if (rd8(A5 + PanAnimCounter) == rd8(A5 + PanAnimDelay)) {
    SUB8(rd8(A5 + PanAnimLast), rd8(A5 + PanAnimPos));
    if (m68k.N) {
      if (rd8(A5 + PanAnimMode) == 2) return RTS();
      wr8(A5 + PanAnimPos, 0);
    }
    wr8(A5 + PanAnimCounter, 0);
    wr8(A5 + PanAnimPos, (u8)(rd8(A5 + PanAnimPos) + 1));
  }
  D0 = rd8(A5 + PanAnimTable);
  setw(D0, (D0 - 1) * 4);
  A0 = rd32(PanAnimTables + sx16(D0));
  D0 = rd8(A5 + PanAnimPos);
  setb(D1, rd8(A0 + D0 - 1) | (rd8(A5 + PanAmsFms) & 0x37));
  setb(D0, 0xB4);
  JSR(WriteFMMain_Z, RA_SELF);
  wr8(A5 + PanAnimCounter, (u8)(rd8(A5 + PanAnimCounter) + 1));
  return RTS();
}
}  // namespace

// DoModulation: one tick of track A5's modulation, while a note continues.
// After ModWait ticks, every ModSpeed ticks the offset moves by ModDelta;
// when ModSteps runs out the delta turns and the full step count is loaded.
// A0 = ModDataPtr when a step is due.
ORBT_ROUTINE(0D0304, DoModulation) {
  if (!sound_bit(A5 + ModControl, 7)) return RTS();
  if (rd8(A5 + ModWait) != 0) {
    wr8(A5 + ModWait, (u8)(rd8(A5 + ModWait) - 1));
    return RTS();
  }
  u32 speed = SUB8(rd8(A5 + ModSpeed), 1);
  wr8(A5 + ModSpeed, (u8)speed);
  if (speed != 0) return RTS();
  A0 = rd32(A5 + ModDataPtr);
  wr8(A5 + ModSpeed, rd8(A0 + 1));
  if (rd8(A5 + ModSteps) == 0) {
    wr8(A5 + ModSteps, rd8(A0 + 3));
    wr8(A5 + ModDelta, (u8)NEG8(rd8(A5 + ModDelta)));
    return RTS();
  }
  wr8(A5 + ModSteps, (u8)(rd8(A5 + ModSteps) - 1));
  D0 = sx8(rd8(A5 + ModDelta));
  wr16(A5 + ModOffset, (u16)ADD16(rd16(A5 + ModOffset), D0));
  return RTS();
}

// DoModulationEnv: D6.w = the output frequency word of track A5: the
// envelope's next value times ModEnvScale, plus Detune and Freq, plus
// ModOffset while the modulation is on (16-bit sums). The stop code rests
// the track, stops its note, and leaves D6 = 0x0083.
ORBT_ROUTINE(0D03B0, DoModulationEnv) {
  D6 = 0;
  setb(D0, rd8(A5 + ModControl) & 0x7F);
  if ((D0 & 0xFF) != 0) {
    D0 = (D0 & 0xFF) - 1;
    A0 = rd32(ModEnvTable + 4 * D0);
    for (;;) {
      D0 = rd8(A5 + ModEnvIndex);
      setb(D6, rd8(A0 + D0));
      wr8(A5 + ModEnvIndex, (u8)(D0 + 1));
      u8 b = (u8)D6;
      if (b == 0x80) {
        wr8(A5 + ModEnvIndex, 0);
      } else if (b == 0x81) {
        wr8(A5 + ModEnvIndex, (u8)(rd8(A5 + ModEnvIndex) - 2));
      } else if (b == 0x82) {
        wr8(A5 + ModEnvIndex, rd8(A0 + rd8(A5 + ModEnvIndex)));
      } else if (b == 0x84) {
        u8 idx = rd8(A5 + ModEnvIndex);
        wr8(A5 + ModEnvScale, (u8)(rd8(A5 + ModEnvScale) + rd8(A0 + idx)));
        wr8(A5 + ModEnvIndex, (u8)(idx + 1));
      } else if (b == 0x83) {
        sound_bset(A5 + Status, Resting);
        if (rd8(A5 + Channel) & 0x80)
          JSR(DoPSGNoteOff, RA_SELF);
        else
          JSR(DoFMNoteOff, RA_SELF);
        return RTS();
      } else {
        break;
      }
      D6 = 0;
    }
    D6 = m68k_muls(sx8(D6) & 0xFFFF, sx8(rd8(A5 + ModEnvScale)) & 0xFFFF);
  }
  setw(D6, ADD16(D6, sx8(rd8(A5 + Detune))));
  setw(D6, ADD16(D6, rd16(A5 + Freq)));
  if (sound_bit(A5 + ModControl, 7)) setw(D6, ADD16(D6, rd16(A5 + ModOffset)));
  return RTS();
}

// StartPanAnim: the pan animation at a new item of FM track A5 (not on a
// rest). Mode 1 takes one step per note; modes 2 and 3 start the table
// again at entry 0. Modes beyond 3 are outside the data and do nothing.
ORBT_ROUTINE(0D0498, StartPanAnim) {
  if (sound_bit(A5 + Status, Resting)) return RTS();
  switch (rd8(A5 + PanAnimMode)) {
    case 1:
      return pan_step(SELF);
    case 2:
    case 3:
      wr8(A5 + PanAnimCounter, rd8(A5 + PanAnimDelay));
      wr8(A5 + PanAnimPos, 0);
      return pan_step(SELF);
    default:
      return RTS();
  }
}

// DoPanAnim: the pan animation on each tick while an item of FM track A5
// sounds; only modes 2 and 3 move then.
ORBT_ROUTINE(0D04B2, DoPanAnim) {
  if (sound_bit(A5 + Status, Resting)) return RTS();
  switch (rd8(A5 + PanAnimMode)) {
    case 2:
    case 3:
      return pan_step(SELF);
    default:
      return RTS();
  }
}
