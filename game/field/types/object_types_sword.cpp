// The sword of the dying boy's scene: placed at its own spot, it plays its
// animation and marks +1C with 0xFFFF on the run in which frame 9 ends;
// the mark never changes again. The scene's event runs it directly, once a
// frame, and waits on the mark; as a field object it is type 0x0334.
#include "game/field/types/object_shapes.h"

using namespace objtype;

ORBT_ROUTINE(04ADA0, loc_4ADA0) { return FieldObj_DadaZavaSword(); }

// A4 = the slot. One frame of the object: the move, the sprite position
// and one animation step; it writes nothing outside its slot, and keeps
// A4. The first run (bit 15 of the type word clear) also sets it up,
// keeping the animation number, frame and timer the slot holds.
ORBT_ROUTINE(04C000, FieldObj_DadaZavaSword) {
  static constexpr InitBlock kInit = {
      {anim(0x0004C39C), mapping(0x0004CF5A), attr(0x40), work(0), word(FieldObj_PosX, 0x01D0),
       word(FieldObj_PosY, 0x01B8), word(FieldObj_VramTile, 0x043C), bclr(FieldObjFlag_Solid)}};
  constexpr u16 kMark = 0xFFFF;
  init_once(kInit);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  JSR(FieldObj_Animate2, RA_SELF);
  if (rd8(A4 + FieldObj_Frame) == 9 && rd8(A4 + FieldObj_FrameTimer) == 1)
    wr16(A4 + FieldObj_Work, kMark);
  return RTS();
}
