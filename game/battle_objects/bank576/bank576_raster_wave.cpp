// The raster wave of bank 576: screen lines 120-167 of plane A shifted line
// by line along a cosine, as enemy attacks of another bank run it once a
// frame. Its amplitude step F_01CE8C picks the wave's amplitude from a
// table this build does not know; it has none for any value, so it flags
// the band as left alone and the wave writes no line.
#include "game/battle_objects/battle_objects.h"

// A4 = the caller's object, A5/A6 = the VDP data and control ports. Line
// scrolling and an auto-increment of 4 (one word per line in the
// horizontal scroll table), the write address at the band's first line;
// bit 3 of + 4 cleared and the angle at 15. Then per line, at most 48: the
// cosine of the angle into + 6, the line's offset from F_01CE8C (the loop
// ends there when it set bit 3 of + 4), 2 less while bit 4 of + 4 is set,
// 2 more while it is clear and + 0x1C is at most 20, written as the line's
// plane A scroll word; the angle 10 on. The auto-increment back at 2.
// D0, D1, D7 changed.
ORBT_ROUTINE(01CE1E, sub_1CE1E) {
  wr16(A6, 0x8B03);
  wr16(A6, 0x8F04);
  setw(D0, Battle_WaveScrollVram);
  JSR(LoadVRAMAddress, RA_SELF);
  bclr_byte(A4 + BattleObj_WaveFlags, WaveFlag_NoAmplitude);
  wr8(Battle_WaveAngle, 15);
  setw(D7, Battle_WaveLines - 1);
  do {
    setw(D0, rd8(Battle_WaveAngle));
    JSR(F_0423B0, RA_SELF);  // cosine
    wr16(A4 + BattleObj_WaveCosine, (u16)D0);
    JSR(F_01CE8C, RA_SELF);  // the line's offset by the amplitude step
    u8 flags = rd8(A4 + BattleObj_WaveFlags);
    if (flags >> WaveFlag_NoAmplitude & 1) break;
    if (flags >> WaveFlag_Shrinking & 1)
      setw(D0, D0 - 2);
    else if ((s16)rd16(A4 + BattleObj_WaveStep) <= 20)
      setw(D0, D0 + 2);
    wr16(A5, (u16)D0);
    wr8(Battle_WaveAngle, (u8)(rd8(Battle_WaveAngle) + 10));
  } while (DBF(D7));
  wr16(A6, 0x8F02);
  return RTS();
}

// The wave's amplitude step: D0.w = the line's offset for the cosine in
// + 6 and the step in + 0x1C. Its amplitude table is not known to this
// build, so no step has an amplitude: it sets bit 3 of + 4 and the band is
// left as it is.
ORBT_ROUTINE(01CE8C, sub_1CE8C) {
  bset_byte(A4 + BattleObj_WaveFlags, WaveFlag_NoAmplitude);
  return RTS();
}
