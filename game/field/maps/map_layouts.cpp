// The map's chunk definitions and its two layouts: the chunk loader, the
// layout sections of the header (one Kosinski block per layer, or on the
// wrap-around world maps the ring of four pieces around each layer's Y
// scroll), and the helpers that find a layout cell.
#include "game/field/field.h"

namespace {

// A layout section: an ordinary map's Kosinski block, or on maps 0 and 1
// the four pieces from the one holding the layer's Y scroll, each into its
// ring slot and patched. A0 ends past the long, or unchanged on maps 0
// and 1, whose headers hold no layout long.
u32 load_layout(ORBT_CALLER, u32 base, u32 scroll_y, const u32 (&pieces)[2], m68k_func* copy) {
  movem_push_l(0x0100);  // A0
  if (!field_map_wraps()) {
    A0 = rd32(A0);
    A1 = 0xFFFF0000u | base;
    JSR(KosDecomp, RA_SELF);
    movem_pop_l(0x0100);
    A0 += 4;
    return RTS();
  }
  setw(D1, (rd16(scroll_y) >> 8) & 15);         // the piece
  setw(D2, (D1 & 3) * kPieceBytes);             // its ring slot
  A2 = pieces[rd16(Field_MapNumber) & 1];
  setw(D7, 3);
  do {
    movem_push_l(0x0487);  // D0-D2, D7, A2
    setw(D0, D1 << 2);
    A0 = rd32(A2 + (D0 & 0xFFFF));
    A1 = (0xFFFF0000u | base) + (D2 & 0xFFFF);
    JSR(copy, RA_SELF);
    movem_pop_l(0x0487);
    setw(D1, (D1 + 1) & 15);
    setw(D2, (D2 + kPieceBytes) & 0xFFF);
  } while (DBF(D7));
  movem_pop_l(0x0100);
  return RTS();
}

// Copies a piece (1 KB from A0 to A1), then jumps to the patch routine of
// piece D1.w from the map's patch table; the patch returns to our caller.
u32 copy_piece(const u32 (&patches)[2]) {
  setw(D7, 0xFF);
  do {
    wr32(A1, rd32(A0));
    A0 += 4;
    A1 += 4;
  } while (DBF(D7));
  A0 = patches[rd16(Field_MapNumber) & 1];
  setw(D1, D1 << 1);
  setw(D1, rd16(A0 + sx16(D1)));
  return m68k_call(A0 + sx16(D1));
}

// A1 = the layout cell of column D0.w, row D1.w (ring row, row & 31) of a
// world-map layer.
u32 world_cell(u32 base) {
  setw(D1, (D1 & 0x1F) << 7);
  setw(D0, D0 + D1);
  A1 = (0xFFFF0000u | base) + sx16(D0);
  return RTS();
}

}  // namespace

// Unpacks the chunk list at A0 (Kosinski blocks one after another from
// 0xFF6000, up to the word 0xFFFF) into Map_ChunkDefs; forces palette bit
// 13 into every cell when Map_LayerPaletteSplit is set; on map 1 runs the
// set-up routine that changes chunks by story flags. A0 ends past the end
// word.
ORBT_ROUTINE(051ADC, Map_LoadChunks) {
  A1 = 0xFFFF0000u | Map_ChunkDefs;
  while (rd16(A0) != 0xFFFF) {
    movem_push_l(0x0100);
    A0 = rd32(A0);
    JSR(KosDecomp, RA_SELF);
    movem_pop_l(0x0100);
    A0 += 4;
  }
  if (rd8(Map_LayerPaletteSplit) != 0) {
    A1 = 0xFFFF0000u | Map_ChunkDefs;
    setw(D7, 0x0FFF);
    do {
      wr8(A1, rd8(A1) | 0x20);
      A1 += 2;
    } while (DBF(D7));
  }
  A0 += 2;
  if (rd16(Field_MapNumber) == 1) {
    movem_push_l(0x0100);
    D0 = 152;
    JSR(F_051BFC, RA_SELF);  // map 1's chunk changes (set-up entry 38)
    movem_pop_l(0x0100);
  }
  return RTS();
}

// The FG layout section.
ORBT_ROUTINE(0539E2, sub_539E2) {
  return load_layout(SELF, Map_LayoutFG, PlaneA_ScrollY, Overworld_FGPieceTbl, F_053BB6);
}

// The BG layout section.
ORBT_ROUTINE(053A04, sub_53A04) {
  return load_layout(SELF, Map_LayoutBG, PlaneB_ScrollY, Overworld_BGPieceTbl, F_053CAE);
}

// A world-map FG piece: A0 = source, A1 = ring slot, D1.w = piece 0-15.
ORBT_ROUTINE(053BB6, sub_53BB6) { return copy_piece(Overworld_FGPatchTbl); }

// A world-map BG piece.
ORBT_ROUTINE(053CAE, sub_53CAE) { return copy_piece(Overworld_BGPatchTbl); }

// A1 = the cell of column D1.w, row D2.w of the FG layout (D3.w = 0) or the
// BG layout (else), with the layout's plain row stride: D3.w = the stride,
// D2 = row x stride, D1.w = the cell's offset. No wrapping, no bounds.
ORBT_ROUTINE(053514, GetMapLayoutOffset) {
  if ((D3 & 0xFFFF) == 0) {
    A1 = 0xFFFF0000u | Map_LayoutFG;
    setb(D3, rd8(Map_WidthFG));
  } else {
    A1 = 0xFFFF0000u | Map_LayoutBG;
    setb(D3, rd8(Map_WidthBG));
  }
  setw(D3, sx8(D3) + 1);
  D2 = m68k_mulu(D2 & 0xFFFF, D3 & 0xFFFF);
  setw(D1, ADD16(D1, D2));
  A1 += sx16(D1);
  return RTS();
}

// A world-map FG cell: column D0.w, row D1.w.
ORBT_ROUTINE(053EE6, GetMapLayoutChunkFG) { return world_cell(Map_LayoutFG); }

// A world-map BG cell.
ORBT_ROUTINE(053EEC, GetMapLayoutChunkBG) { return world_cell(Map_LayoutBG); }
