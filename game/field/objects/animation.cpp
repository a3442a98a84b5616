// Field object animation: one step of the object's animation script per
// call, which picks the mapping the sprite builder draws.
#include "game/field/field.h"

namespace {

inline void set_flag(u32 bit) {
  wr8(A4 + FieldObj_Flags, (u8)(rd8(A4 + FieldObj_Flags) | 1u << bit));
}

}  // namespace

// Marks the object as dynamic art (its tiles are uploaded piece by piece
// from its art source), then steps it as FieldObj_Animate2.
ORBT_ROUTINE(044728, FieldObj_Animate) {
  flags_btst(rd8(A4 + FieldObj_Flags), FieldObjFlag_DynamicArt);
  set_flag(FieldObjFlag_DynamicArt);
  return FieldObj_Animate2();
}

// Steps the script named by the animation table (+0x08) at offset +0x06
// and stores the current frame's mapping. A script whose first byte has bit
// 7 set gives each of its n frames a duration, with the mapping list at the
// first even offset after the durations; otherwise one duration (byte 1)
// serves all n frames, mappings from byte 2. A frame lasts duration + 1
// calls; a new frame sets flag bit 6, a wrap to frame 0 flag bit 2. Changes
// D0, D1 and A1.
ORBT_ROUTINE(04472E, FieldObj_Animate2) {
  A1 = rd32(rd32(A4 + FieldObj_AnimTable) + sx16(rd16(A4 + FieldObj_AnimOffset)));
  D0 = rd8(A1);
  const u32 timer = A4 + FieldObj_FrameTimer;
  const u32 frame = A4 + FieldObj_Frame;

  if (D0 & 0x80) {
    D0 &= 0x7F;
    u8 t = (u8)(rd8(timer) - 1);
    wr8(timer, t);
    if ((s8)t < 0) {
      wr8(frame, (u8)(rd8(frame) + 1));
      if (rd8(frame) >= D0) {
        wr8(frame, 0);
        set_flag(FieldObjFlag_Wrapped);
      }
      wr8(timer, rd8(A1 + 1 + rd8(frame)));
      set_flag(FieldObjFlag_NewFrame);
    }
    // The mapping list starts at the first even offset after the n
    // durations.
    D1 = rd8(frame) * 4 + D0 + ((D0 & 1) ? 0 : 1);
    wr32(A4 + FieldObj_Mapping, rd32(A1 + 1 + D1));
    return RTS();
  }

  u8 t = (u8)(rd8(timer) - 1);
  wr8(timer, t);
  if ((s8)t < 0) {
    wr8(timer, rd8(A1 + 1));
    set_flag(FieldObjFlag_NewFrame);
    wr8(frame, (u8)(rd8(frame) + 1));
  }
  // Checked on every call, so a shorter script takes effect at once.
  if (rd8(frame) >= D0) {
    wr8(frame, 0);
    set_flag(FieldObjFlag_Wrapped);
  }
  D1 = rd8(frame) * 4;
  wr32(A4 + FieldObj_Mapping, rd32(A1 + 2 + D1));
  return RTS();
}
