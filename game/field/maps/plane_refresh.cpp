// Drawing the layouts on the scroll planes. A plane holds 16 x 8 chunks;
// layout chunk (c, r) is always drawn at plane chunk (c & 15, r & 7), and
// the hardware scroll shows the right part. A whole plane is drawn into
// its RAM buffer at a map load and after big changes; single chunks go
// into the buffer or straight into VRAM for the streaming. Also the wrap
// of chunk numbers and the redraw of the animated chunks 168-175.
#include "game/field/maps/map_planes.h"

namespace {

// A1 = the definition of the layout chunk at column D5.w, row D6.w (both
// within the wrap limits): Map_ChunkDefs + 32 x the layout's byte at
// row x (width + 1) + column. Changes D2.
void find_chunk(const MapPlane& p) {
  setw(D2, rd8(p.width) + 1);
  D2 = m68k_mulu(D2, D6);
  setw(D2, D2 + D5);
  A1 = (0xFFFF0000u | p.layout) + (D2 & 0xFFFF);
  D2 = rd8(A1);
  setw(D2, D2 << 5);
  A1 = (0xFFFF0000u | Map_ChunkDefs) + (D2 & 0xFFFF);
}

// What is drawn of a chunk cell: the collision bit off; on plane B under
// the palette split, also priority and both palette bits.
u16 cell_mask(const MapPlane& p) {
  return &p == &kPlaneBG && rd8(Map_LayerPaletteSplit) != 0 ? kChunkCellSplitMask : kChunkCellMask;
}

// The chunk at column D5.w, row D6.w into the plane's RAM buffer. Changes
// D0-D2, A1 and A2; keeps D3-D7.
u32 setup_chunk(const MapPlane& p) {
  A2 = (0xFFFF0000u | p.buffer) + plane_chunk_offset();
  find_chunk(p);
  const u16 mask = cell_mask(p);
  setw(D0, 3);
  do {
    setw(D1, 3);
    do {
      wr16(A2, rd16(A1) & mask);
      A1 += 2;
      A2 += 2;
    } while (DBF(D1));
    A2 += 128 - 8;
  } while (DBF(D0));
  return RTS();
}

// The same chunk straight into the plane's name table in VRAM, a row of
// four cells per VRAM address. Changes D0-D2 and A1; keeps D3-D7.
u32 draw_chunk(ORBT_CALLER, const MapPlane& p) {
  setw(D0, p.name_table + plane_chunk_offset());
  JSR(LoadVRAMAddress, RA_SELF);
  D0 = D1;
  find_chunk(p);
  const u16 mask = cell_mask(p);
  setw(D1, 3);
  do {
    wr32(A6, D0);
    setw(D2, 3);
    do {
      wr16(A5, rd16(A1) & mask);
      A1 += 2;
    } while (DBF(D2));
    D0 += 0x00800000;  // the command for 128 bytes further
  } while (DBF(D1));
  return RTS();
}

// The whole plane from the layout at the plane's scroll: 8 rows of 16
// chunks from the chunk under the top-left corner, wrapped by the layout's
// limits. Only the RAM buffer; the caller sends it.
u32 refresh_plane(ORBT_CALLER, const MapPlane& p, m68k_func* setup) {
  set_wrap_limits(p);
  setw(D5, rd16(p.scroll_x) >> 5);
  JSR(AdjustRowChunkNum, RA_SELF);
  setw(D2, D5);
  setw(D6, rd16(p.scroll_y) >> 5);
  JSR(AdjustChunkColumn, RA_SELF);
  setw(D0, 7);
  do {
    setw(D1, 15);
    do {
      movem_push_l(0x0007);  // D0-D2
      JSR(setup, RA_SELF);
      movem_pop_l(0x0007);
      setw(D5, D5 + 1);
      JSR(AdjustRowChunkNum, RA_SELF);
    } while (DBF(D1));
    setw(D5, D2);
    setw(D6, D6 + 1);
    JSR(AdjustChunkColumn, RA_SELF);
  } while (DBF(D0));
  return RTS();
}

// D.w wrapped into 0..limit by subtracting limit + 1 as often as needed.
u32 wrap_chunk(u32& reg, u32 limit) {
  setw(D4, rd16(limit));
  for (;;) {
    CMP16(reg, D4);
    if (!cc_hi()) break;
    setw(reg, reg - D4 - 1);
  }
  return RTS();
}

}  // namespace

ORBT_ROUTINE(054098, RefreshPlaneFG) { return refresh_plane(SELF, kPlaneFG, F_0543DA); }

ORBT_ROUTINE(0540FA, RefreshPlaneBG) { return refresh_plane(SELF, kPlaneBG, F_05442A); }

ORBT_ROUTINE(0543DA, SetupChunksFG) { return setup_chunk(kPlaneFG); }

ORBT_ROUTINE(05442A, SetupChunksBG) { return setup_chunk(kPlaneBG); }

// Writes through A5/A6, the VDP ports.
ORBT_ROUTINE(054330, DrawChunksFG) { return draw_chunk(SELF, kPlaneFG); }

ORBT_ROUTINE(054380, DrawChunksBG) { return draw_chunk(SELF, kPlaneBG); }

// D5.w (a chunk column) into 0..Map_WrapLimits; D4.w = the limit.
ORBT_ROUTINE(054508, AdjustRowChunkNum) { return wrap_chunk(D5, Map_WrapLimits); }

// D6.w (a chunk row) into 0..Map_WrapLimitRow; D4.w = the limit.
ORBT_ROUTINE(054518, AdjustChunkColumn) { return wrap_chunk(D6, Map_WrapLimitRow); }

// Redraws into PlaneABuf the animated chunks (168-175) in view on a map
// whose FG layout is 48 chunks wide: 8 rows of 16 layout bytes from the
// chunk under the top-left corner (wrapped once at 48, columns not wrapped
// along a row), each drawn only when it is one of those chunks. Nothing is
// sent to VRAM. Changes A4.
ORBT_ROUTINE(054528, sub_54528) {
  setw(D5, rd16(PlaneA_ScrollX) >> 5);
  if ((D5 & 0xFFFF) > 47) setw(D5, D5 - 48);
  setw(D6, rd16(PlaneA_ScrollY) >> 5);
  if ((D6 & 0xFFFF) > 47) setw(D6, D6 - 48);
  A4 = (0xFFFF0000u | PlaneABuf) + plane_chunk_offset();
  A2 = A4;
  A3 = (0xFFFF0000u | Map_LayoutFG) + (D6 & 0xFFFF) * 48 + (D5 & 0xFFFF);
  setw(D0, 7);
  do {
    A1 = A3;
    A2 = A4;
    setw(D1, 15);
    do {
      movem_push_l(0x1E03);  // D0, D1, A1-A4
      JSR(F_0545CA, RA_SELF);
      movem_pop_l(0x1E03);
      A1 += 1;
      A2 += 8;
      if ((A2 & 0x7F) == 0) A2 -= 128;  // back to the start of the cell row
    } while (DBF(D1));
    A3 += 48;
    const u32 old = A4;
    A4 += 512;
    if (((old - PlaneABuf) & 0xFFF) >= 0xE00) A4 -= 0x1000;  // from the last chunk row to the top
  } while (DBF(D0));
  return RTS();
}

// A1 = a layout cell, A2 = a PlaneABuf address: draws the chunk there when
// its number is 168-175, else nothing.
ORBT_ROUTINE(0545CA, sub_545CA) {
  setb(D3, rd8(A1));
  if ((D3 & 0xFF) < kAnimChunkFirst || (D3 & 0xFF) > kAnimChunkLast) return RTS();
  A1 = (0xFFFF0000u | Map_ChunkDefs) + (D3 & 0xFF) * ChunkDef_Size;
  setw(D0, 3);
  do {
    setw(D1, 3);
    do {
      wr16(A2, rd16(A1) & kChunkCellMask);
      A1 += 2;
      A2 += 2;
    } while (DBF(D1));
    A2 += 128 - 8;
  } while (DBF(D0));
  return RTS();
}
