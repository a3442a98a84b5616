// The event engine's camera scrolls: the camera taken to a map point at a
// fixed speed while the field runs, across first and then up or down, or
// the vertical pass alone, which Start cuts short.
//
// The point ends 152 pixels from the screen's left edge and 88 from its
// top. Scroll positions wrap at 4,096 pixels, and a pass goes the shorter
// way round. Both planes move by the step written into the high words of
// their Field_CameraDelta longs each frame; the low words are left alone.
//
// A pass counts the distance down by the speed once a frame. A distance
// that is not a multiple of the speed would never reach 0, so the last
// frame of a pass moves by what is left when that is not more than the
// speed; moves whose distance is a multiple of the speed are unchanged by
// this. A speed of 0 moves 1 pixel a frame: the plane streaming draws at
// most one chunk column or row a frame and cannot follow a jump.
#include "game/field/field.h"

namespace {

constexpr u32 kAnchorX = 152;
constexpr u32 kAnchorY = 88;
constexpr u32 kWrap = 0x0FFF;
constexpr u8 kStart = 0x80;
constexpr u16 kSaveD1D2D3 = 0x000E;
constexpr u16 kSaveD0D2D3 = 0x000D;

// The pass towards `target` from the FG scroll word at `scroll`, D2.w =
// the negated speed: `d` = the distance (0 when there), D3.w = the speed
// and D2.w = the signed step.
void plan_pass(u32& d, u32 scroll, u32 target) {
  if ((D2 & 0xFFFF) == 0) setw(D2, 0xFFFF);  // a speed of 0 goes 1 a frame
  setw(d, rd16(scroll) - target);
  if ((d & 0xFFFF) == 0) return;
  if (d & 0x8000) {
    setw(d, -d);
    setw(D2, -D2);
  }
  setw(D3, D2);
  if (D3 & 0x8000) setw(D3, -D3);
  if ((d & 0xFFFF) > 2047) {  // the shorter way, across the wrap
    setw(d, 4096 - d);
    setw(D2, -D2);
  }
}

// Before a frame of the pass: a distance left that is not more than the
// speed is the last step.
void last_step(u32& d) {
  if ((d & 0xFFFF) >= (D3 & 0xFFFF)) return;
  setw(D3, d);
  setw(D2, (D2 & 0x8000) ? -d : d);
}

// The camera steps of one axis' pass.
void write_steps(u32 fg, u32 bg) {
  wr16(fg, (u16)D2);
  wr16(bg, (u16)D2);
}

// A frame of the vertical pass, D1.w the distance left: the steps written,
// the map updates, the camera moved, the layout refreshed, the plane
// streaming, the objects and the frame wait, with D1-D3 pushed around them;
// then the distance counted down by the speed.
#define VERTICAL_PASS_FRAME()                                          \
  do {                                                                 \
    movem_push_l(kSaveD1D2D3);                                         \
    write_steps(Field_CameraDeltaFGY, Field_CameraDeltaBGY);           \
    JSR(RunMapUpdates, RA_SELF);                                       \
    JSR(UpdateCameraYPosFG, RA_SELF);                                  \
    JSR(UpdateCameraYPosBG, RA_SELF);                                  \
    JSR(RefreshMapLayout, RA_SELF);                                    \
    JSR(RefreshTilesAsYouMoveFG, RA_SELF);                             \
    JSR(RefreshTilesAsYouMoveBG, RA_SELF);                             \
    JSR(Field_UpdateObjects, RA_SELF);                                 \
    JSR(VInt_Prepare, RA_SELF);                                        \
    movem_pop_l(kSaveD1D2D3);                                          \
    setw(D1, D1 - D3);                                                 \
  } while (0)

}  // namespace

// D0.w, D1.w = the map point to show, D2.w = the speed in pixels a frame:
// the camera goes across, then up or down, with the map updates, the plane
// streaming and the objects running in every frame. The step words keep
// the last step of each pass. Changes D0-D3 and D7.
ORBT_ROUTINE(05AAEE, Event_MoveCamera) {
  setw(D2, -D2);
  setw(D0, (D0 - kAnchorX) & kWrap);
  setw(D1, (D1 - kAnchorY) & kWrap);
  movem_push_l(0x0006);  // the Y target and the negated speed
  plan_pass(D0, PlaneA_ScrollX, D0 & 0xFFFF);
  while ((D0 & 0xFFFF) != 0) {
    last_step(D0);
    wr16(Joypad_Held, 0);
    movem_push_l(kSaveD0D2D3);
    write_steps(Field_CameraDeltaFGX, Field_CameraDeltaBGX);
    JSR(RunMapUpdates, RA_SELF);
    JSR(UpdateCameraXPosFG, RA_SELF);
    JSR(UpdateCameraXPosBG, RA_SELF);
    JSR(RefreshTilesAsYouMoveFG, RA_SELF);
    JSR(RefreshTilesAsYouMoveBG, RA_SELF);
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    movem_pop_l(kSaveD0D2D3);
    setw(D0, D0 - D3);
  }
  movem_pop_l(0x0006);
  plan_pass(D1, PlaneA_ScrollY, D1 & 0xFFFF);
  while ((D1 & 0xFFFF) != 0) {
    last_step(D1);
    wr16(Joypad_Held, 0);
    VERTICAL_PASS_FRAME();
  }
  return RTS();
}

// D1.w = the Y of the map point, D2.w = the speed: the vertical pass of
// Event_MoveCamera alone. The pad is left as read, and Start newly pressed
// before a frame stops the camera where it is: D0 = 1, Z clear. Arrived
// (or there already, when Start is not looked at): D0 = 0, Z set.
ORBT_ROUTINE(05ABDC, sub_5ABDC) {
  setw(D2, -D2);
  setw(D1, (D1 - kAnchorY) & kWrap);
  plan_pass(D1, PlaneA_ScrollY, D1 & 0xFFFF);
  while ((D1 & 0xFFFF) != 0) {
    if (rd8(Joypad_Pressed) & kStart) {
      D0 = 1;
      flags_move32(D0);
      return RTS();
    }
    last_step(D1);
    VERTICAL_PASS_FRAME();
  }
  D0 = 0;
  flags_move32(D0);
  return RTS();
}
