// What the plane drawing and streaming routines of the two layers differ
// in: the FG layout on plane A, the BG layout on plane B.
#pragma once

#include "game/field/field.h"

struct MapPlane {
  u32 scroll_x, scroll_y;      // the plane's scroll words (PlaneScroll)
  u32 width, height;           // its Map_LayoutSizes bytes
  u32 layout;                  // Map_LayoutFG / Map_LayoutBG
  u32 buffer;                  // PlaneABuf / PlaneBBuf
  u32 name_table;              // its name table in VRAM
  u32 request_x, request_y;    // its Map_RefreshRequests bytes
  u32 step_x, step_y;          // its Field_CameraDelta longs
};

inline constexpr MapPlane kPlaneFG{PlaneA_ScrollX, PlaneA_ScrollY, Map_WidthFG,  Map_HeightFG,
                                   Map_LayoutFG,   PlaneABuf,      0xC000,       Map_RefreshFGX,
                                   Map_RefreshFGY, Field_CameraDeltaFGX, Field_CameraDeltaFGY};
inline constexpr MapPlane kPlaneBG{PlaneB_ScrollX, PlaneB_ScrollY, Map_WidthBG,  Map_HeightBG,
                                   Map_LayoutBG,   PlaneBBuf,      0xE000,       Map_RefreshBGX,
                                   Map_RefreshBGY, Field_CameraDeltaBGX, Field_CameraDeltaBGY};

// The wrap limits of the layout about to be drawn: its last chunk column
// and row, or 127 and 31 on the wrap-around maps (128 columns, the 32 rows
// of the layout ring).
inline void set_wrap_limits(const MapPlane& p) {
  wr8(Map_WrapLimits + 1, rd8(p.width));
  wr8(Map_WrapLimitRow + 1, rd8(p.height));
  if (field_map_wraps()) wr32(Map_WrapLimits, 0x007F001F);
}

// The plane buffer address of the top-left cell of plane chunk (D5 & 15,
// D6 & 7): 8 chunk rows of 512 bytes, 16 chunk columns of 8 bytes.
inline u32 plane_chunk_offset() { return (D6 & 7) * 512 + (D5 & 15) * 8; }
