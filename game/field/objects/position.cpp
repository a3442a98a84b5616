// An object's position: moving it by its velocity, and its sprite position
// on the screen from its place on the object plane, that plane's scroll and
// this frame's camera step (the sprite shows where the plane will be when
// the frame is shown). On the wrap-around maps positions wrap at the
// layout's size.
#include "game/field/field.h"

namespace {

// One axis of the object plane: its scroll and step longs and its layout
// size byte, and the object's position and sprite words.
struct Axis {
  u32 scroll, step, size, pos, sprite;
};

Axis axis_x() {
  if (rd8(Field_ObjPlane) == 0)
    return {PlaneA_ScrollX, Field_CameraDeltaFGX, Map_WidthFG, FieldObj_PosX, FieldObj_SpriteX};
  return {PlaneB_ScrollX, Field_CameraDeltaBGX, Map_WidthBG, FieldObj_PosX, FieldObj_SpriteX};
}

Axis axis_y() {
  if (rd8(Field_ObjPlane) == 0)
    return {PlaneA_ScrollY, Field_CameraDeltaFGY, Map_HeightFG, FieldObj_PosY, FieldObj_SpriteY};
  return {PlaneB_ScrollY, Field_CameraDeltaBGY, Map_HeightBG, FieldObj_PosY, FieldObj_SpriteY};
}

// The layout's size in pixels on one axis, 16-bit.
u16 layout_pixels(u32 size_byte) { return (u16)((rd8(size_byte) + 1) << 5); }

bool screen_fixed() { return rd8(A4 + FieldObj_Flags) & (1u << FieldObjFlag_ScreenFixed); }

// Bounded maps: the 16.16 position plus 128 pixels, less the scroll and the
// step unless the object is screen-fixed.
void sprite_bounded(const Axis& a) {
  D0 = rd32(A4 + a.pos) + 0x00800000;
  if (!screen_fixed()) {
    D0 -= rd32(a.scroll);
    D0 -= rd32(a.step);
  }
  wr16(A4 + a.sprite, (u16)(D0 >> 16));
}

// Wrap-around maps, after the position was wrapped: an object left of the
// camera and in the first half of the camera's position lies across the
// seam and is drawn a whole layout further on.
void sprite_wrapped(const Axis& a) {
  D1 = rd16(A4 + a.pos);
  setw(D2, D1 + 128);
  setw(D3, (rd32(a.scroll) + rd32(a.step)) >> 16);
  setw(D0, layout_pixels(a.size));
  if (!screen_fixed()) {
    if ((s16)D1 < (s16)D3 && (s16)D1 < (s16)((D3 & 0xFFFF) >> 1))
      setw(D2, D2 + D0 - D3);
    else
      setw(D2, D2 - D3);
  }
  wr16(A4 + a.sprite, (u16)D2);
}

// Brings the pixel word into 0 .. size - 1 with one correction.
u32 wrap_position(const Axis& a) {
  setw(D0, layout_pixels(a.size));
  setw(D1, rd16(A4 + a.pos));
  if ((s16)D1 >= (s16)D0)
    wr16(A4 + a.pos, (u16)(D1 - D0));
  else if ((s16)D1 < 0)
    wr16(A4 + a.pos, (u16)(D1 + D0));
  return RTS();
}

}  // namespace

// Position += velocity, X then Y (16.16 adds); leaves D1 = the Y velocity.
ORBT_ROUTINE(04501C, FieldObj_UpdatePosition) {
  D1 = rd32(A4 + FieldObj_VelX);
  wr32(A4 + FieldObj_PosX, ADD32(rd32(A4 + FieldObj_PosX), D1));
  D1 = rd32(A4 + FieldObj_VelY);
  wr32(A4 + FieldObj_PosY, ADD32(rd32(A4 + FieldObj_PosY), D1));
  return RTS();
}

// The sprite X and Y of the object at A4. Changes D0-D3.
ORBT_ROUTINE(04502E, FieldObj_CalcSpritePos) {
  if (!field_map_wraps()) {
    sprite_bounded(axis_x());
    sprite_bounded(axis_y());
    return RTS();
  }
  JSR(F_04516E, RA_SELF);  // wrap the X position
  sprite_wrapped(axis_x());
  JSR(F_04519E, RA_SELF);  // wrap the Y position
  sprite_wrapped(axis_y());
  return RTS();
}

// The X pixel word into 0 .. W - 1 of the object plane.
ORBT_ROUTINE(04516E, sub_4516E) { return wrap_position(axis_x()); }

// The Y pixel word into 0 .. H - 1 of the object plane.
ORBT_ROUTINE(04519E, sub_4519E) { return wrap_position(axis_y()); }
