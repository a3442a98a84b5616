// The map-number adjustments run before every map load looks up its
// header: one map number leads to different versions of a place as the
// story advances, and two of them also choose where the party enters.
#include "game/field/field.h"

namespace {

void set_entry(u16 facing, u16 line, u16 x, u16 y) {
  wr16(MapEntry_Facing, facing);
  wr16(MapEntry_Line, line);
  wr16(MapEntry_X, x);
  wr16(MapEntry_Y, y);
}

}  // namespace

// Map 333: 335 once flag 198 is set, else 334 once flag 158 is set.
ORBT_ROUTINE(053F78, AdjustRezhadMap) {
  if (rd16(Field_MapNumber) != 333) return RTS();
  D0 = 198;
  JSR(EventFlags_Test, RA_SELF);
  if (!m68k.Z) {
    wr16(Field_MapNumber, 335);
    return RTS();
  }
  D0 = 158;
  JSR(EventFlags_Test, RA_SELF);
  if (!m68k.Z) wr16(Field_MapNumber, 334);
  return RTS();
}

// Once flag 158 is set: map 352 becomes 356 (entered as if from map 1),
// and map 355 entered from 356 leads out to map 1.
ORBT_ROUTINE(053FA4, AdjustDevidivaMap) {
  D0 = 158;
  JSR(EventFlags_Test, RA_SELF);
  if (m68k.Z) return RTS();
  if (rd16(Field_MapNumber) == 352) {
    wr16(Field_MapNumber, 356);
    wr16(Field_PrevMapNumber, 1);
    set_entry(0x000C, 0, 0x003C, 0x0044);
  }
  if (rd16(Field_MapNumber) == 355 && rd16(Field_PrevMapNumber) == 356) {
    wr16(Field_MapNumber, 1);
    set_entry(0, 0, 0x00FA, 0x008A);
  }
  return RTS();
}

// Once flag 101 is set: map 130 entered from map 0 becomes 215, and map
// 130 entered from 215 leads out to map 0.
ORBT_ROUTINE(05400C, AdjustZuvFortDuvrusMaps) {
  D0 = 101;
  JSR(EventFlags_Test, RA_SELF);
  if (m68k.Z) return RTS();
  if (rd16(Field_PrevMapNumber) == 0 && rd16(Field_MapNumber) == 130) {
    wr16(Field_MapNumber, 215);
    wr16(Field_PrevMapNumber, 0);
    set_entry(0x000C, 0, 0x0040, 0x0044);
  }
  if (rd16(Field_PrevMapNumber) == 215 && rd16(Field_MapNumber) == 130) {
    wr16(Field_MapNumber, 0);
    set_entry(0, 0, 0x0070, 0x00BC);
  }
  return RTS();
}

// Map 29 becomes 30 once flag 218 is set.
ORBT_ROUTINE(05407C, AdjustDirvMap) {
  if (rd16(Field_MapNumber) != 29) return RTS();
  D0 = 218;
  JSR(EventFlags_Test, RA_SELF);
  if (!m68k.Z) wr16(Field_MapNumber, 30);
  return RTS();
}
