// The wrap-around world maps (maps 0 and 1) keep four pieces of 8 layout
// rows per layer in RAM, a ring around the layer's Y scroll. When the
// camera reports a 256-pixel crossing, the piece that enters the view is
// copied into its ring slot. Every copied piece runs its patch routine,
// which writes the story's changes into the copy, so they survive any
// number of reloads.
#include "game/field/field.h"

namespace {

// Reloads the piece entering a layer's view when the camera asked for it
// (bit 1 of the layer's Y request byte): the piece 3 below the one holding
// the Y scroll while the view moves down (or stands), the scroll's own
// piece while it moves up.
u32 reload_piece(u32 request, u32 scroll_y, u32 step_y, u32 base, const u32 (&pieces)[2],
                 m68k_func* copy) {
  u8 r = rd8(request);
  wr8(request, (u8)(r & ~2u));
  if (!(r & 2)) return RTS();
  setw(D1, rd16(scroll_y) >> 8);
  if ((s32)rd32(step_y) >= 0) setw(D1, D1 + 3);
  setw(D1, D1 & 15);
  setw(D0, D1 << 2);
  A0 = rd32(pieces[rd16(Field_MapNumber) & 1] + (D0 & 0xFFFF));
  A1 = (0xFFFF0000u | base) + (D1 & 3) * kPieceBytes;
  return copy();
}

// A patch: when story flag `flag` is set, chunk rows written from the cell
// (column, row) of one layer, each row 128 bytes below the last (a row of
// a world-map layout), and on BG patches the FG cells at the given offsets
// from the BG cell cleared to chunk 0.
struct PatchRow {
  u8 count;
  u8 chunks[9];
};
struct PatchBlock {
  u8 flag;
  bool bg;
  u8 column, row;
  u8 rows;
  PatchRow row_chunks[5];
  s16 fg_clear[2];  // 0 = none
};

constexpr s16 kFgSame = -0x1000;     // the FG cell of the same place
constexpr s16 kFgRowUp = -0x1080;    // one row up
constexpr s16 kFgTwoRowsUp = -0x1100;

template <size_t N>
u32 apply_patches(ORBT_CALLER, const PatchBlock (&blocks)[N]) {
  for (const PatchBlock& b : blocks) {
    D0 = b.flag;
    JSR(EventFlags_Test, RA_SELF);
    if (m68k.Z) continue;
    setw(D0, b.column);
    setw(D1, b.row);
    if (b.bg) {
      JSR(GetMapLayoutChunkBG, RA_SELF);
    } else {
      JSR(GetMapLayoutChunkFG, RA_SELF);
    }
    for (u32 r = 0; r < b.rows; r++)
      for (u32 c = 0; c < b.row_chunks[r].count; c++)
        wr8(A1 + r * 128 + c, b.row_chunks[r].chunks[c]);
    for (s16 off : b.fg_clear)
      if (off != 0) wr8(A1 + (u32)(s32)off, 0);
  }
  return RTS();
}

constexpr PatchRow kNine0{9, {}};
constexpr PatchRow kEight0{8, {}};

constexpr PatchBlock kFG_053C1E[] = {
    {218, false, 24, 53, 3, {{9, {0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C}}, kNine0, kNine0}, {}},
};
constexpr PatchBlock kFG_053C62[] = {
    {218, false, 24, 56, 5,
     {kEight0, kEight0, kEight0, {8, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAB, 0x00}},
      {8, {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00}}},
     {}},
};
constexpr PatchBlock kBG_053D16[] = {
    {53, true, 42, 33, 1, {{1, {0x48}}}, {kFgSame, 0}},
};
constexpr PatchBlock kBG_053D3A[] = {
    {102, true, 26, 45, 1, {{1, {0x3F}}}, {}},
    {52, true, 49, 40, 1, {{1, {0x1A}}}, {}},
    {101, true, 28, 47, 1, {{1, {0x44}}}, {kFgRowUp, 0}},
};
constexpr PatchBlock kBG_053D96[] = {
    {218, true, 24, 53, 3,
     {{8, {0x22, 0x23, 0x1B, 0x1C, 0xA7, 0xA6, 0xA7, 0x05}},
      {8, {0x29, 0x0B, 0xA7, 0x9E, 0x9A, 0x9D, 0xA6, 0xA5}},
      {9, {0x33, 0xA7, 0x9E, 0x96, 0x96, 0x96, 0x9D, 0xA6, 0xA5}}},
     {}},
};
constexpr PatchBlock kBG_053DE4[] = {
    {218, true, 24, 56, 5,
     {{8, {0x34, 0x9E, 0x96, 0x9F, 0xA0, 0x96, 0x98, 0xA6}},
      {8, {0xA7, 0x97, 0x96, 0xA1, 0xA2, 0x96, 0x9C, 0xA5}},
      {8, {0xA4, 0x9B, 0x96, 0x96, 0x96, 0x9C, 0xA5, 0x1D}},
      {8, {0xA5, 0xA4, 0x9B, 0x99, 0x9C, 0xA5, 0xAC, 0x1A}},
      {8, {0x05, 0xB9, 0xBA, 0xA4, 0xA5, 0x05, 0x1D, 0x1E}}},
     {}},
};
constexpr PatchBlock kBG_053E4E[] = {
    {67, true, 57, 90, 1, {{1, {0xD3}}}, {}},
};
constexpr PatchBlock kBG_053E6E[] = {
    {158, true, 93, 3, 1, {{1, {0x08}}}, {kFgTwoRowsUp, kFgRowUp}},
};
constexpr PatchBlock kBG_053E98[] = {
    {130, true, 6, 36, 1, {{1, {0x2C}}}, {}},
    {158, true, 62, 34, 2, {{2, {0x6F, 0x70}}, {2, {0x71, 0x72}}}, {}},
};

}  // namespace

// Each frame on maps 0 and 1: the FG piece, then the BG piece, that the
// camera asked for. Nothing on other maps.
ORBT_ROUTINE(053AF6, RefreshMapLayout) {
  if (!field_map_wraps()) return RTS();
  JSR(F_053B0A, RA_SELF);  // the FG piece
  return F_053B60();       // the BG piece
}

ORBT_ROUTINE(053B0A, sub_53B0A) {
  return reload_piece(Map_RefreshFGY, PlaneA_ScrollY, Field_CameraDeltaFGY, Map_LayoutFG,
                      Overworld_FGPieceTbl, F_053BB6);
}

ORBT_ROUTINE(053B60, sub_53B60) {
  return reload_piece(Map_RefreshBGY, PlaneB_ScrollY, Field_CameraDeltaBGY, Map_LayoutBG,
                      Overworld_BGPieceTbl, F_053CAE);
}

// The patch routines, reached through the patch tables by address. Those
// with nothing to change return at once.
ORBT_ROUTINE(053C1C, loc_53C1C) { return RTS(); }
ORBT_ROUTINE(053CAC, loc_53CAC) { return RTS(); }
ORBT_ROUTINE(053D14, loc_53D14) { return RTS(); }
ORBT_ROUTINE(053E4C, loc_53E4C) { return RTS(); }
ORBT_ROUTINE(053E6C, loc_53E6C) { return RTS(); }
ORBT_ROUTINE(053E96, loc_53E96) { return RTS(); }
ORBT_ROUTINE(053EE4, loc_53EE4) { return RTS(); }

ORBT_ROUTINE(053C1E, loc_53C1E) { return apply_patches(SELF, kFG_053C1E); }
ORBT_ROUTINE(053C62, loc_53C62) { return apply_patches(SELF, kFG_053C62); }
ORBT_ROUTINE(053D16, loc_53D16) { return apply_patches(SELF, kBG_053D16); }
ORBT_ROUTINE(053D3A, loc_53D3A) { return apply_patches(SELF, kBG_053D3A); }
ORBT_ROUTINE(053D96, loc_53D96) { return apply_patches(SELF, kBG_053D96); }
ORBT_ROUTINE(053DE4, loc_53DE4) { return apply_patches(SELF, kBG_053DE4); }
ORBT_ROUTINE(053E4E, loc_53E4E) { return apply_patches(SELF, kBG_053E4E); }
ORBT_ROUTINE(053E6E, loc_53E6E) { return apply_patches(SELF, kBG_053E6E); }
ORBT_ROUTINE(053E98, loc_53E98) { return apply_patches(SELF, kBG_053E98); }
