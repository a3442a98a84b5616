// The three-place selector that Left and Right move: each accepted press
// moves the shared cursor byte by one within 0-2, turns to the next or
// previous animation, asks for the cursor sound and jumps 0x30 pixels,
// then glides a further 47.5 pixels the same way over 19 runs. Presses
// while it glides are lost. The cursor byte is whatever its user left
// there: the selector never sets it.
#include "game/field/types/object_shapes.h"

using namespace objtype;

namespace {

constexpr u32 kGlide = 0x00050000;  // 5 pixels a run at a press
constexpr u32 kBrake = 0x00004000;  // a quarter pixel less every run
constexpr u16 kJump = 0x0030;
constexpr u8 kLastPlace = 2;
constexpr u8 kCursorSound = 0xF2;
constexpr u8 kPadLeft = 0x04, kPadRight = 0x08;

// One accepted press: the cursor, the animation, the sound and the jump.
void move_by(s8 place, s16 animation, s16 jump) {
  wr8(Window_Choice2, (u8)(rd8(Window_Choice2) + place));
  wr16(A4 + FieldObj_AnimOffset, (u16)(rd16(A4 + FieldObj_AnimOffset) + animation));
  wr8(Sound_Queue, kCursorSound);
  wr16(A4 + FieldObj_PosX, (u16)(rd16(A4 + FieldObj_PosX) + jump));
}

}  // namespace

// Set up with the mapping of the animation its creator chose, drawn in
// front with priority and palette line 0.
ORBT_ROUTINE(04ADC4, loc_4ADC4) {
  static constexpr InitBlock kLooks = {{anim(Obj358_FacingTbl)}};
  static constexpr InitBlock kInit = {{d0_zero(), bset(FieldObjFlag_Priority), attr(0x00),
                                       bclr(FieldObjFlag_Hidden), byte(FieldObj_Front, 1)}};
  if (walker_first_run()) {
    apply(kLooks);
    JSR(F_0464EA, RA_SELF);  // the mapping of the animation +06
    apply(kInit);
  }
  const u32 vel = A4 + FieldObj_VelX;
  if ((s32)rd32(vel) < 0) {
    wr32(vel, rd32(vel) + kBrake);
  } else if ((s32)rd32(vel) > 0) {
    wr32(vel, rd32(vel) - kBrake);
  } else {
    const u8 pressed = rd8(Joypad_Pressed);
    if ((pressed & kPadRight) && rd8(Window_Choice2) != kLastPlace) {
      move_by(1, 4, kJump);
      wr32(vel, kGlide - kBrake);
    } else if ((pressed & kPadLeft) && rd8(Window_Choice2) != 0) {
      move_by(-1, -4, -kJump);
      wr32(vel, 0u - kGlide + kBrake);
    } else {
      wr32(vel, 0);
    }
  }
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  JSR(FieldObj_Animate2, RA_SELF);
  return RTS();
}
