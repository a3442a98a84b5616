// The scroll a map load starts with: each plane that follows the leader is
// centred on the leader's position (152 pixels from the left edge, 88 from
// the top), wrapped around on the world maps and kept from going below 0
// elsewhere. A plane that does not follow keeps the scroll 0.
#include "game/field/field.h"

namespace {

// D0 = the 16.16 scroll for a point at pixel `point` shown `offset` pixels
// into the screen, against the layout size in D2 (16.16): wrapped once on
// the world maps, else clamped to 0..D2 (the whole layout, not the layout
// less the screen: for points inside the layout only the floor applies).
void centre(u32 point, u32 offset, bool wraps) {
  D0 = ((point & 0xFFFF) << 16) - (offset << 16);
  if (wraps) {
    if ((s32)D0 < 0)
      D0 += D2;
    else if (D0 >= D2)
      D0 -= D2;
  } else {
    if ((s32)D0 < 0)
      D0 = 0;
    else if (D0 >= D2)
      D0 = D2;
  }
}

}  // namespace

// The scroll around slot 0 (the leader): A4 = slot 0, D0.w/D1.w its pixel
// position, then as F_053860.
ORBT_ROUTINE(053854, sub_53854) {
  A4 = sx16(Field_ObjectTable);
  setw(D0, rd16(A4 + FieldObj_PosX));
  setw(D1, rd16(A4 + FieldObj_PosY));
  return F_053860();
}

// Both planes' scroll centred on the point D0.w, D1.w (pixels). All four
// PlaneScroll longs are cleared first.
ORBT_ROUTINE(053860, sub_53860) {
  D2 = 0;
  for (u32 i = 0; i < 4; i++) wr32(PlaneScroll + 4 * i, 0);
  const bool wraps = field_map_wraps();
  if (rd8(Field_FollowModeFG) != 0) {
    movem_push_l(0x0003);  // D0, D1
    JSR(F_045758, RA_SELF);  // the FG X limit
    D2 += 320u << 16;
    centre(D0, 152, wraps);
    wr32(PlaneA_ScrollX, D0);
    JSR(F_045780, RA_SELF);  // the FG Y limit
    D2 += 224u << 16;
    centre(D1, 88, wraps);
    wr32(PlaneA_ScrollY, D0);
    movem_pop_l(0x0003);
  }
  if (rd8(Field_FollowModeBG) != 0) {
    JSR(F_04576C, RA_SELF);  // the BG X limit
    D2 += 320u << 16;
    centre(D0, 152, wraps);
    wr32(PlaneB_ScrollX, D0);
    JSR(F_045794, RA_SELF);  // the BG Y limit
    D2 += 224u << 16;
    centre(D1, 88, wraps);
    wr32(PlaneB_ScrollY, D0);
  }
  return RTS();
}
