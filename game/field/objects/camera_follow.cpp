// The camera following the leader: the leader's type routine calls these
// four before moving, each setting one plane's step for this frame to the
// leader's velocity once the leader's sprite has reached the point where
// the camera takes over (screen pixel 152 across, 88 down) in the
// direction it moves. On bounded maps they also stop the leader at the
// layout's edges.
#include "game/field/field.h"

namespace {

struct Follow {
  u32 mode;      // the plane's follow-mode byte
  u32 step;      // the step long written
  u32 velocity;  // slot offsets of the axis
  u32 counter;
  u32 position;
  u32 sprite;
  u16 threshold;               // sprite coordinate where the camera takes over
  u32 size;                    // layout size byte of the plane and axis
  bool near_stop;              // stops the object at pixel 0 when moving back
  bool clear_long_at_counter;  // the stop clears the counter as a long
};

u32 follow(const Follow& f) {
  if (rd8(f.mode) == 0) return RTS();
  wr32(f.step, 0);
  if (!field_map_wraps()) {
    D0 = rd32(A4 + f.velocity);
    setw(D1, rd16(A4 + f.position));
    bool stop = false;
    if ((s32)D0 < 0)
      stop = f.near_stop && (D1 & 0xFFFF) == 0;
    else if (D0 != 0)
      stop = (((D1 & 0xFFFF) >> 5) & 0xFF) > rd8(f.size);  // at or past the far edge
    if (stop) {
      wr32(A4 + f.velocity, 0);
      if (f.clear_long_at_counter)
        wr32(A4 + f.counter, 0);  // the sprite X after the counter goes too
      else
        wr16(A4 + f.counter, 0);
    }
  }
  D0 = rd32(A4 + f.velocity);
  setw(D1, rd16(A4 + f.sprite));
  if ((s32)D0 < 0) {
    if ((s16)D1 <= (s16)f.threshold) wr32(f.step, D0);
  } else if ((D1 & 0xFFFF) >= f.threshold) {
    wr32(f.step, D0);
  }
  return RTS();
}

}  // namespace

// Foreground X. It never stops the object at the layout's left edge.
ORBT_ROUTINE(044D98, FieldObj_CameraXPos_FG) {
  return follow({Field_FollowModeFG, Field_CameraDeltaFGX, FieldObj_VelX, FieldObj_StepX,
                 FieldObj_PosX, FieldObj_SpriteX, 280, Map_WidthFG, false, false});
}

ORBT_ROUTINE(044E06, FieldObj_CameraYPos_FG) {
  return follow({Field_FollowModeFG, Field_CameraDeltaFGY, FieldObj_VelY, FieldObj_StepY,
                 FieldObj_PosY, FieldObj_SpriteY, 216, Map_HeightFG, true, true});
}

ORBT_ROUTINE(044E70, FieldObj_CameraXPos_BG) {
  return follow({Field_FollowModeBG, Field_CameraDeltaBGX, FieldObj_VelX, FieldObj_StepX,
                 FieldObj_PosX, FieldObj_SpriteX, 280, Map_WidthBG, true, false});
}

ORBT_ROUTINE(044EDE, FieldObj_CameraYPos_BG) {
  return follow({Field_FollowModeBG, Field_CameraDeltaBGY, FieldObj_VelY, FieldObj_StepY,
                 FieldObj_PosY, FieldObj_SpriteY, 216, Map_HeightBG, true, false});
}
