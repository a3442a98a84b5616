// The map update entries that build scroll tables in Map_WorkBuf every
// frame: tunnels whose background scrolls in two speeds by 8-line strips,
// two line waves of plane B, and a column wave of plane A that goes to the
// vertical scroll memory at once. The map set-up routines that go with
// them run the first three once at load and set the VDP's scroll mode.
#include "game/field/maps/map_updates.h"

namespace {

// The horizontal scroll table: 256 pairs of words (plane A, plane B), one
// per line, 1 KB, sent to VRAM 0xF400 by the next vertical interrupt. A
// plane at X position x scrolls by -x.
constexpr u32 kHScrollVram = 0xF400;
constexpr u32 kHScrollWords = 0x0200;
constexpr u32 kWorkBufHalf = 0x7FFF8000;  // the sign-extended Map_WorkBuf / 2
// In 8-line strip mode only every eighth pair is read: strip s at + 32 s.
constexpr u32 kStripBytes = 32;

// The two line waves differ in their phase counter, in how plane B's value
// comes from the sine and in how far the angle moves from line to line.
enum class Wave { Tower, Water };

// Line n: plane A at -(FG X), plane B at a value from the sine of the
// angle a_n = phase + step x n (phase: the counter after its + 1).
u32 line_wave(ORBT_CALLER, u32 phase, u8 step, Wave wave) {
  PUSH32(A0);
  A0 = 0xFFFF0000u | Map_WorkBuf;
  wr8(phase, (u8)(rd8(phase) + 1));
  D1 = rd8(phase);
  setw(D2, 0u - rd16(PlaneA_ScrollX));
  setw(D7, 255);
  do {
    setw(D0, D1);
    JSR(F_0423B4, RA_SELF);  // sine of D0.b, in the high byte
    if (wave == Wave::Tower) {
      // The top five bits of the sine byte, unsigned: 0-31.
      setw(D0, (D0 & 0xFFFF) >> 8);
      setw(D0, (D0 & 0xFFFF) >> 3);
    } else {
      // The signed sine byte / 16 (rounded down), less 16.
      setw(D0, (D0 & 0xFFFF) >> 8);
      setw(D0, sx8(D0));
      setw(D0, (u32)((s32)(s16)D0 >> 4));
      setw(D0, D0 - 16);
    }
    wr16(A0, (u16)D2);
    wr16(A0 + 2, (u16)D0);
    A0 += 4;
    setb(D1, D1 + step);
  } while (DBF(D7));
  D0 = kWorkBufHalf;
  setw(D1, kHScrollVram);
  setw(D2, kHScrollWords);
  JSR(QueueDMACommands, RA_SELF);
  A0 = POP32();
  return map_update_end();
}

// The vertical scroll table of the column wave: 20 pairs of words (plane
// A, plane B), one per two-cell column.
constexpr u32 kVScrollColumns = 20;
constexpr u8 kColumnWaveStep = 44;

}  // namespace

// Entry 6 runs the tunnels' strips.
ORBT_ROUTINE(05498A, loc_5498A) { return MapUpdate_ZuvFortTunnels(); }

// Plane A at -(FG X) on every strip; plane B at -(BG X) on the upper 16
// strips and twice that on the lower 16; the background's step of this
// frame quartered (the camera applies it after the walk, so the table
// shows the positions of the frame before). A BG chunk column is redrawn
// every frame.
ORBT_ROUTINE(054BEC, MapUpdate_ZuvFortTunnels) {
  PUSH32(A0);
  A0 = 0xFFFF0000u | Map_WorkBuf;
  setw(D1, 0u - rd16(PlaneA_ScrollX));
  setw(D7, 31);
  do {
    wr16(A0, (u16)D1);
    A0 += kStripBytes;
  } while (DBF(D7));
  wr32(Field_CameraDeltaBGX, m68k_asr(rd32(Field_CameraDeltaBGX), 2, 32));
  A0 = 0xFFFF0000u | (Map_WorkBuf + 2);
  setw(D1, 0u - rd16(PlaneB_ScrollX));
  setw(D7, 15);
  do {
    wr16(A0, (u16)D1);
    A0 += kStripBytes;
  } while (DBF(D7));
  setw(D1, 0u - 2u * rd16(PlaneB_ScrollX));
  setw(D7, 15);
  do {
    wr16(A0, (u16)D1);
    A0 += kStripBytes;
  } while (DBF(D7));
  wr8(Map_RefreshBGX, rd8(Map_RefreshBGX) | 1);
  D0 = kWorkBufHalf;
  setw(D1, kHScrollVram);
  setw(D2, kHScrollWords);
  JSR(QueueDMACommands, RA_SELF);
  A0 = POP32();
  return map_update_end();
}

// Entry 38 runs the tower's wave.
ORBT_ROUTINE(054A0A, loc_54A0A) { return MapUpdate_VarudekTower(); }

// Plane B waves by 0-31 pixels (the BG position is not added); the phase
// is counter A, the angle 0x60 further on each line.
ORBT_ROUTINE(05598A, MapUpdate_VarudekTower) {
  return line_wave(SELF, Map_AnimCounterA, 0x60, Wave::Tower);
}

// Entry 49 runs the water's wave.
ORBT_ROUTINE(054A36, loc_54A36) { return F_055D1E(); }  // the line wave of plane B

// Plane B waves by -24 to -9 pixels; the phase is Map_WaveTimer, the angle
// 4 further on each line.
ORBT_ROUTINE(055D1E, sub_55D1E) { return line_wave(SELF, Map_WaveTimer, 4, Wave::Water); }

// Entry 50 runs the column wave.
ORBT_ROUTINE(054A3A, loc_54A3A) { return F_055D78(); }  // the column wave of plane A

// Column c of plane A at the signed sine byte / 32 (-4 to 3) of the angle
// Map_WaveTimer + 44 c (the timer after its + 1), plane B at BG Y; FG Y
// takes column 0's value. The table goes to vertical scroll memory at once
// by DMA, with both interrupts masked and the Z80 off the bus while the
// VDP's DMA registers are set; word 0 is then written twice more by hand,
// once still masked and once after the status register is back. Writes
// through A5 and A6; changes D4.
ORBT_ROUTINE(055D78, sub_55D78) {
  PUSH32(A0);
  A0 = 0xFFFF0000u | Map_WorkBuf;
  wr8(Map_WaveTimer, (u8)(rd8(Map_WaveTimer) + 1));
  D1 = rd8(Map_WaveTimer);
  setw(D2, rd16(PlaneB_ScrollY));
  setw(D7, kVScrollColumns - 1);
  do {
    setw(D0, D1);
    JSR(F_0423B4, RA_SELF);  // sine of D0.b, in the high byte
    setw(D0, (D0 & 0xFFFF) >> 8);
    setw(D0, sx8(D0));
    setw(D0, (u32)((s32)(s16)D0 >> 5));
    wr16(A0, (u16)D0);
    wr16(A0 + 2, (u16)D2);
    A0 += 4;
    setb(D1, D1 + kColumnWaveStep);
  } while (DBF(D7));
  wr16(PlaneA_ScrollY, rd16(Map_WorkBuf));

  setw(D4, rd16(VDP_Reg1_Mirror) | 0x10);  // DMA enable
  wr16(A6, (u16)D4);
  A7 -= 2;
  wr16(A7, GET_SR());
  m68k_set_sr(GET_SR() | 0x0700);
  wr16(Z80_BusRequest, 0x0100);
  wr32(A6, 0x94009328);  // length 0x0028 words
  wr32(A6, 0x96809500);  // source 0xFF0000 / 2
  wr32(A6, 0x977F4000);  // and the first word of a VSRAM write at 0 by DMA
  A7 -= 2;
  wr16(A7, 0x0090);
  wait_z80_bus();
  wr16(A6, rd16(A7));  // the second word: the transfer runs
  A7 += 2;
  wr16(Z80_BusRequest, 0x0000);
  wr16(A6, rd16(VDP_Reg1_Mirror));
  wr32(A6, 0x40000010);  // VSRAM write at 0
  wr16(A6 - 4, rd16(Map_WorkBuf));
  m68k_set_sr(rd16(A7));
  A7 += 2;
  wr32(A6, 0x40000010);
  wr16(A5, rd16(Map_WorkBuf));
  A0 = POP32();
  return map_update_end();
}
