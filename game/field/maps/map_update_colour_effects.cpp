// The map update entries whose colours do more than cycle: lightning with
// random rests, a band of colours moving along line 0, and the long colour
// animations of line 1 kept in the map's own palette section.
#include "game/field/maps/map_updates.h"

namespace {

// Lightning: the colour of both flashing colours between flashes.
constexpr u16 kLightningRest = 0x0CEC;
constexpr u8 kLightningFlashSteps = 4;

// The moving band: colours 1-13 of line 0 carry it; the rest of the first
// 14 colours is black.
constexpr u8 kBandPositions = 13;
constexpr u32 kBandWords = 5;
constexpr u32 kBandFirst = 0x02, kBandEnd = 0x1C;  // byte offsets in Palette_Buf

// The line-1 animations: the frames begin 96 bytes into the map's palette
// section; each step writes 14 words to colours 0-13 of line 1 and its
// first word to colour 0 of line 0 too.
constexpr u32 kEdgeFramesAt = 96;
constexpr u32 kEdgeLine1 = 0x20;

// On frames where VInt_Counter & 3 = 0: the frame at (palette section) +
// 96 + stride x counter B, then counter B + 1, 0 once it reaches `wrap`.
// The counter is used before that test, so one left at `wrap` or more
// reads past the frames once.
u32 edge_frame(u32 stride, u8 wrap) {
  if ((rd16(VInt_Counter) & 3) != 0) return map_update_end();
  D1 = rd8(Map_AnimCounterB);
  A1 = rd32(Map_SectionPtrs) + kEdgeFramesAt + stride * (D1 & 0xFF);
  wr16(map_colour(0), rd16(A1));
  A2 = 0xFFFF0000u | map_colour(kEdgeLine1);
  setw(D7, 13);
  do {
    wr16(A2, rd16(A1));
    A1 += 2;
    A2 += 2;
  } while (DBF(D7));
  u8 next = (u8)(rd8(Map_AnimCounterB) + 1);
  if (next >= wrap) next = 0;
  wr8(Map_AnimCounterB, next);
  return map_update_end();
}

}  // namespace

// Entry 42, lightning on colour 2 of lines 0 and 1. Counter A counts the
// frames down: while it has not reached 0 both colours rest. At 0, a
// frame with VInt_Counter & 3 = 0 shows the next of the four flash words
// (counter B) and waits one frame more; after the fourth it draws a random
// byte r into counter A instead (the last flash stays up that frame), so
// the colours rest for the next r - 1 frames (255 for r = 0). Frames in
// between with VInt_Counter & 3 not 0 set counter A to 1 and try again.
ORBT_ROUTINE(054A1A, loc_54A1A) {
  wr8(Map_AnimCounterA, (u8)(rd8(Map_AnimCounterA) - 1));
  if (rd8(Map_AnimCounterA) != 0) {
    wr16(map_colour(0x04), kLightningRest);
    wr16(map_colour(0x24), kLightningRest);
    return map_update_end();
  }
  if ((rd16(VInt_Counter) & 3) != 0) {
    wr8(Map_AnimCounterA, 1);
    return map_update_end();
  }
  D1 = rd8(Map_AnimCounterB);
  if ((D1 & 0xFF) == kLightningFlashSteps) {
    JSR(UpdateRNGSeed2, RA_SELF);
    wr8(Map_AnimCounterA, (u8)D0);
    wr8(Map_AnimCounterB, 0);
    return map_update_end();
  }
  A1 = MapUpd42_Flash + ((D1 & 0xFF) << 1);
  wr16(map_colour(0x04), rd16(A1));
  wr16(map_colour(0x24), rd16(A1));
  wr8(Map_AnimCounterB, (u8)(rd8(Map_AnimCounterB) + 1));
  wr8(Map_AnimCounterA, 1);
  return map_update_end();
}

// Entry 46, a band moving along line 0. Every frame the first 14 colours
// of line 0 are cleared; on frames with VInt_Counter bit 0 clear the five
// band words go to colours 1 + m onward (counter A, 13 positions), a
// colour past 13 wrapping to colour 1, and m advances. So the band shows
// on even frames only.
ORBT_ROUTINE(054A2A, loc_54A2A) {
  PUSH32(A0);
  A0 = 0xFFFF0000u | Palette_Buf;
  setw(D7, 6);  // seven longs
  TRAP(0, RA_SELF);
  A0 = POP32();
  if ((rd16(VInt_Counter) & 1) != 0) return map_update_end();
  D1 = rd8(Map_AnimCounterA);
  if ((D1 & 0xFF) >= kBandPositions) {
    wr8(Map_AnimCounterA, 0);
    D1 = 0;
  }
  A1 = (0xFFFF0000u | map_colour(kBandFirst)) + ((D1 & 0xFF) << 1);
  A2 = MapUpd46_Band;
  setw(D7, kBandWords - 1);
  do {
    wr16(A1, rd16(A2));
    A2 += 2;
    A1 += 2;
    if ((A1 & 0xFFFFFF) == map_colour(kBandEnd)) A1 = 0xFFFF0000u | map_colour(kBandFirst);
  } while (DBF(D7));
  wr8(Map_AnimCounterA, (u8)(rd8(Map_AnimCounterA) + 1));
  return map_update_end();
}

// Entry 47: 28 frames of 14 colours, one every 4 frames.
ORBT_ROUTINE(054A2E, loc_54A2E) { return TheEdgeCyclingPal_End(); }
ORBT_ROUTINE(055C94, TheEdgeCyclingPal_End) { return edge_frame(28, 28); }

// Entry 48: a window of 14 colours that slides one word a step over 27
// words, 14 positions. A cutscene calls it directly too.
ORBT_ROUTINE(054A32, loc_54A32) { return MapUpdate_TheEdgePart2_PalLine2(); }
ORBT_ROUTINE(055CDA, MapUpdate_TheEdgePart2_PalLine2) { return edge_frame(2, 14); }
