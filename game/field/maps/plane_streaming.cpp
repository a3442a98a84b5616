// Streaming a plane as the camera moves: when the scroll has crossed a
// chunk boundary (the camera's request bits), the chunk column or row that
// the view has just uncovered is drawn. A column goes into the RAM buffer
// and straight into VRAM through the ports; a row goes into the buffer and
// to VRAM through the DMA queue at the next vertical interrupt.
#include "game/field/maps/map_planes.h"

namespace {

u32 stream_plane(ORBT_CALLER, const MapPlane& p, m68k_func* setup, m68k_func* draw) {
  set_wrap_limits(p);
  setw(D5, rd16(p.scroll_x) >> 5);
  setw(D6, rd16(p.scroll_y) >> 5);
  wr16(Map_RefreshChunkPos, (u16)D5);
  wr16(Map_RefreshChunkRow, (u16)D6);

  // A column: 14 chunks right of the left edge's chunk when moving right,
  // the left edge's own chunk when moving left.
  u8 request = rd8(p.request_x);
  wr8(p.request_x, (u8)(request & ~1u));
  if (request & 1) {
    if ((s32)rd32(p.step_x) >= 0) setw(D5, D5 + 14);
    setw(D3, 7);
    JSR(AdjustRowChunkNum, RA_SELF);
    JSR(AdjustChunkColumn, RA_SELF);
    movem_push_l(0x0068);  // D3, D5, D6
    do {
      JSR(setup, RA_SELF);
      setw(D6, D6 + 1);
      JSR(AdjustChunkColumn, RA_SELF);
    } while (DBF(D3));
    movem_pop_l(0x0068);
    do {
      JSR(draw, RA_SELF);
      setw(D6, D6 + 1);
      JSR(AdjustChunkColumn, RA_SELF);
    } while (DBF(D3));
  }

  // A row: 7 chunks below the top edge's chunk when moving down, the top
  // edge's own chunk when moving up; all 64 cells of its four cell rows
  // are queued.
  setw(D5, rd16(Map_RefreshChunkPos));
  setw(D6, rd16(Map_RefreshChunkRow));
  request = rd8(p.request_y);
  wr8(p.request_y, (u8)(request & ~1u));
  if (request & 1) {
    if ((s32)rd32(p.step_y) >= 0) setw(D6, D6 + 7);
    setw(D3, 15);
    JSR(AdjustRowChunkNum, RA_SELF);
    JSR(AdjustChunkColumn, RA_SELF);
    movem_push_l(0x0068);
    do {
      JSR(setup, RA_SELF);
      setw(D5, D5 + 1);
      JSR(AdjustRowChunkNum, RA_SELF);
    } while (DBF(D3));
    movem_pop_l(0x0068);
    const u32 row = (D6 & 7) * 512;
    D0 = ((0xFFFF0000u | p.buffer) + row) >> 1;
    setw(D1, p.name_table + row);
    setw(D2, 0x100);
    JSR(QueueDMACommands, RA_SELF);
  }
  return RTS();
}

}  // namespace

ORBT_ROUTINE(05415C, RefreshTilesAsYouMoveFG) {
  return stream_plane(SELF, kPlaneFG, F_0543DA, F_054330);
}

ORBT_ROUTINE(054246, RefreshTilesAsYouMoveBG) {
  return stream_plane(SELF, kPlaneBG, F_05442A, F_054380);
}
