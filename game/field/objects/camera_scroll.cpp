// The scroll of both planes: each frame's camera step applied to the
// plane's scroll, clamped to the layout on bounded maps and wrapped around
// on maps 0 and 1, with the plane streaming's request bits set when the
// scroll crosses a chunk (32 pixels) or, on the wrapping maps, a 256-pixel
// boundary. The limit routines give the largest scroll of a plane and axis.
#include "game/field/field.h"

namespace {

// D2 = (layout size in pixels - screen size) << 16.
u32 scroll_limit(u32 size_byte, u32 screen) {
  D2 = rd8(size_byte);
  setw(D2, ((D2 + 1) << 5) - screen);
  D2 = D2 << 16;
  flags_move32(D2);
  return RTS();
}

u32 update_camera(ORBT_CALLER, u32 scroll, u32 step, m68k_func* limit, u32 screen, u32 request) {
  D0 = rd32(scroll);
  D1 = D0 + rd32(step);
  if (!field_map_wraps()) {
    wr32(scroll, D1);
    if ((s32)D1 < 0) {
      wr32(step, 0);
      wr32(scroll, 0);
      D1 = 0;
    } else {
      JSR(limit, RA_SELF);
      if ((s32)D1 > (s32)D2) {
        wr32(scroll, D2);
        wr32(step, 0);
        D1 = D2;
      }
    }
    if ((D1 ^ D0) & (1u << 21)) wr8(request, rd8(request) ^ 1);
    return RTS();
  }
  u32 crossed = D1 ^ D0;
  if (crossed & (1u << 21)) wr8(request, rd8(request) | 1);
  if (crossed & (1u << 24)) wr8(request, rd8(request) | 2);
  JSR(limit, RA_SELF);
  D2 += screen << 16;  // the layout's whole size
  if ((s32)D1 < 0)
    D1 += D2;
  else if (D1 >= D2)
    D1 -= D2;
  wr32(scroll, D1);
  return RTS();
}

}  // namespace

ORBT_ROUTINE(0454C0, UpdateCameraXPosFG) {
  return update_camera(SELF, PlaneA_ScrollX, Field_CameraDeltaFGX, F_045758, 320, Map_RefreshFGX);
}

ORBT_ROUTINE(045520, UpdateCameraYPosFG) {
  return update_camera(SELF, PlaneA_ScrollY, Field_CameraDeltaFGY, F_045780, 224, Map_RefreshFGY);
}

ORBT_ROUTINE(045580, UpdateCameraXPosBG) {
  return update_camera(SELF, PlaneB_ScrollX, Field_CameraDeltaBGX, F_04576C, 320, Map_RefreshBGX);
}

ORBT_ROUTINE(0455E0, UpdateCameraYPosBG) {
  return update_camera(SELF, PlaneB_ScrollY, Field_CameraDeltaBGY, F_045794, 224, Map_RefreshBGY);
}

// The largest FG X scroll.
ORBT_ROUTINE(045758, sub_45758) { return scroll_limit(Map_WidthFG, 320); }

// The largest BG X scroll.
ORBT_ROUTINE(04576C, sub_4576C) { return scroll_limit(Map_WidthBG, 320); }

// The largest FG Y scroll.
ORBT_ROUTINE(045780, sub_45780) { return scroll_limit(Map_HeightFG, 224); }

// The largest BG Y scroll.
ORBT_ROUTINE(045794, sub_45794) { return scroll_limit(Map_HeightBG, 224); }
