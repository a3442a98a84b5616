// Props that run on a count of their own runs (the word +1C) or on the
// moment their animation reaches: they blink, hide, show, freeze, restart
// or end themselves after a fixed number of runs, which the story events
// that place them wait on.
#include "game/field/object_shapes.h"

using namespace objtype;

namespace {

// ---- the blinking figure --------------------------------------------------------------------
// Shown for its first 25 runs, then hidden for 26 and shown for 16 in turn.
constexpr u16 kBlinkShown = 15, kBlinkHiddenExtra = 10;

u32 blink() {
  if ((s16)work_down() >= 0) return FieldObj_Animate2();
  wr16(A4 + FieldObj_Work, kBlinkShown);
  const bool was_hidden = flag_is_set(FieldObjFlag_Hidden);
  flag_change(FieldObjFlag_Hidden);
  if (!was_hidden) wr16(A4 + FieldObj_Work, (u16)(rd16(A4 + FieldObj_Work) + kBlinkHiddenExtra));
  return FieldObj_Animate2();
}

// ---- the pieces of a timed effect -----------------------------------------------------------
// Frees its slot on the run that counts +1C down to 0, and is still drawn
// on that run.
u32 timed_piece(ORBT_CALLER) {
  if (work_down() == 0) free_slot();
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate();
}

// ---- the drifting props ---------------------------------------------------------------------
// Y grows by the Y velocity while the X velocity swings between 0 and one
// pixel a frame by the amount in +38.l, which turns at both ends; the prop
// frees its slot when its lifetime runs out or when it is off screen.
u32 drift(ORBT_CALLER) {
  constexpr u32 kSwingTop = 0x00010000;
  if (work_down() == 0) {
    free_slot();
    return RTS();
  }
  D0 = rd32(A4 + FieldObj_TargetX);
  D1 = rd32(A4 + FieldObj_VelX) - D0;
  if (D1 == 0 || D1 == kSwingTop) {
    D0 = 0u - D0;
    wr32(A4 + FieldObj_TargetX, D0);
  }
  wr32(A4 + FieldObj_VelX, D1);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  JSR(FieldObj_OnScreenTest, RA_SELF);
  if (m68k.Z) return FieldObj_Animate2();
  free_slot();
  return RTS();
}
constexpr InitBlock drift_init(u32 swing) {
  return {{anim(0x04C2A0), mapping(0x04CAC4), attr(0x20), timer(4), d0_zero(), no_step(),
           bclr(FieldObjFlag_Solid), byte(FieldObj_Front, 0), lng(FieldObj_VelX, 0x00010000),
           lng(FieldObj_VelY, 0x00004000), lng(FieldObj_TargetX, swing), work(0x0258),
           byte(FieldObj_Front, 1)}};
}

// ---- freezing on a count --------------------------------------------------------------------
// Once +1C has counted down to 0 the frame timer is put back to 0x7F before
// every animation step (the count stays at 1, so this repeats on every
// later run): the animation stands on its current frame.
u32 freeze_after_count(ORBT_CALLER) {
  if (work_down() == 0) {
    wr16(A4 + FieldObj_Work, 1);
    wr8(A4 + FieldObj_FrameTimer, 0x7F);
  }
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}

// A frame of the animation is ending: it stands on `frame` with its timer
// at 1.
bool at_frame_end(u8 frame) {
  return rd8(A4 + FieldObj_Frame) == frame && rd8(A4 + FieldObj_FrameTimer) == 1;
}

// The props of entries 111-116 share their animation table, drawn in front
// and not solid.
constexpr u32 kFlickerAnim = 0x04DE60;

}  // namespace

ORBT_ROUTINE(04AA9C, loc_4AA9C) {
  static constexpr InitBlock kInit = {{anim(0x046500), mapping(0x046532), attr(0x40),
                                       word(FieldObj_VramTile, 0x07F6), bset(FieldObjFlag_Priority),
                                       work(0x0019), bclr(FieldObjFlag_Hidden)}};
  init_once(kInit);
  return blink();
}
ORBT_ROUTINE(04AAA0, loc_4AAA0) {
  static constexpr InitBlock kInit = {{anim(0x046504), mapping(0x04653A),
                                       word(FieldObj_AnimOffset, 0), bset(FieldObjFlag_Priority),
                                       attr(0x40), word(FieldObj_VramTile, 0x06E8), work(0x0019),
                                       bclr(FieldObjFlag_Hidden)}};
  init_once(kInit);
  return blink();
}

// Four pieces of one effect, living 59, 31, 188 and 188 runs.
ORBT_ROUTINE(04AAE4, loc_4AAE4) {
  static constexpr InitBlock kInit = {
      {anim(0x04DE24), mapping(0x04E5FC), word(FieldObj_AnimOffset, 0x0000),
       byte(FieldObj_Frame, 0), timer(0x0F), word(FieldObj_VramTile, 0x04AE),
       art(ram_art(0x0800)), work(0x003B), bset(FieldObjFlag_NewFrame)}};
  init_once(kInit);
  return timed_piece(SELF);
}
ORBT_ROUTINE(04AAE8, loc_4AAE8) {
  static constexpr InitBlock kInit = {
      {anim(0x04DE24), mapping(0x04E61C), word(FieldObj_AnimOffset, 0x0004),
       byte(FieldObj_Frame, 0), timer(0x08), art(ram_art(0x1000)), bset(FieldObjFlag_Priority),
       work(0x001F), bset(FieldObjFlag_NewFrame), byte(FieldObj_Front, 1)}};
  init_once(kInit);
  return timed_piece(SELF);
}
ORBT_ROUTINE(04AAEC, loc_4AAEC) {
  static constexpr InitBlock kInit = {
      {anim(0x04DE24), mapping(0x04E63C), word(FieldObj_AnimOffset, 0x0008), timer(0x18),
       attr(0x00), word(FieldObj_VramTile, 0x049E), art(ram_art(0)), work(0x00BC),
       bset(FieldObjFlag_NewFrame)}};
  init_once(kInit);
  return timed_piece(SELF);
}
ORBT_ROUTINE(04AAF0, loc_4AAF0) {
  static constexpr InitBlock kInit = {
      {anim(0x04DE24), mapping(0x04E65C), word(FieldObj_AnimOffset, 0x000C), timer(0x18),
       attr(0x00), word(FieldObj_VramTile, 0x049E), art(ram_art(0)), work(0x00BC),
       bset(FieldObjFlag_NewFrame)}};
  init_once(kInit);
  return timed_piece(SELF);
}

// The drifting props: the X speed swings over 128 and 64 runs; they live
// 600 runs at most.
ORBT_ROUTINE(04AB14, loc_4AB14) {
  init_once(drift_init(0x00000400));
  return drift(SELF);
}
ORBT_ROUTINE(04AB18, loc_4AB18) {
  init_once(drift_init(0x00000800));
  return drift(SELF);
}

// Lives as many runs as its placer put into +1C (0 counts as 65,536); it
// stops while its animation stands at frame 4.
ORBT_ROUTINE(04ABBC, loc_4ABBC) {
  static constexpr InitBlock kInit = {{anim(0x04DE40), mapping(0x04E7CC), attr(0x00), d0_zero(),
                                       byte(FieldObj_Frame, 0), word(FieldObj_VramTile, 0x039B),
                                       bclr(FieldObjFlag_Solid), byte(FieldObj_Front, 1)}};
  constexpr u8 kStopFrame = 4;
  init_once(kInit);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  JSR(FieldObj_Animate2, RA_SELF);
  if (rd8(A4 + FieldObj_Frame) == kStopFrame) {
    wr32(A4 + FieldObj_VelX, 0);
    wr32(A4 + FieldObj_VelY, 0);
  }
  if (work_down() == 0) free_slot();
  return RTS();
}

// At its own place; drawn and animated on its 35 runs, then ended.
ORBT_ROUTINE(04AC0C, loc_4AC0C) {
  static constexpr InitBlock kInit = {
      {anim(0x04DE48), mapping(0x04E7F4), attr(0x60), timer(0x05), d0_zero(),
       byte(FieldObj_Frame, 0), word(FieldObj_VramTile, 0x0580), bclr(FieldObjFlag_Solid),
       byte(FieldObj_Front, 1), word(FieldObj_AnimOffset, 0), word(FieldObj_PosX, 0x01A8),
       word(FieldObj_PosY, 0x01FA), lng(FieldObj_VelX, 0), work(0x0023)}};
  init_once(kInit);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  JSR(FieldObj_Animate2, RA_SELF);
  if (work_down() == 0) free_slot();
  return RTS();
}

// Freeze from the 127th and the 159th run on.
ORBT_ROUTINE(04AC28, loc_4AC28) {
  static constexpr InitBlock kInit = {
      {anim(kFlickerAnim), mapping(0x04E8C6), attr(0x40), timer(0x10), d0_zero(),
       byte(FieldObj_Frame, 0), word(FieldObj_AnimOffset, 0x0004), bclr(FieldObjFlag_Solid),
       byte(FieldObj_Front, 0), bset(FieldObjFlag_Priority), work(0x007F)}};
  init_once(kInit);
  return freeze_after_count(SELF);
}
ORBT_ROUTINE(04AC2C, loc_4AC2C) {
  static constexpr InitBlock kInit = {
      {anim(kFlickerAnim), mapping(0x04E8FE), attr(0x40), timer(0x10), d0_zero(),
       byte(FieldObj_Frame, 0), word(FieldObj_AnimOffset, 0x0008), bclr(FieldObjFlag_Solid),
       byte(FieldObj_Front, 1), bset(FieldObjFlag_Priority), work(0x009F)}};
  init_once(kInit);
  return freeze_after_count(SELF);
}

// On its 223rd run it restarts on animation 0x0010 (the count then goes on
// from 0x7FFF); it hides for good when its animation stands at frame 6
// with timer 1.
ORBT_ROUTINE(04AC30, loc_4AC30) {
  static constexpr InitBlock kInit = {
      {anim(kFlickerAnim), mapping(0x04E936), attr(0x40), timer(0x02), d0_zero(),
       byte(FieldObj_Frame, 0), word(FieldObj_AnimOffset, 0x000C), bclr(FieldObjFlag_Solid),
       byte(FieldObj_Front, 0), bset(FieldObjFlag_Priority), work(0x00DF)}};
  init_once(kInit);
  if (work_down() == 0) {
    wr16(A4 + FieldObj_Work, 0x7FFF);
    D0 = 0;
    wr8(A4 + FieldObj_FrameTimer, 0x08);
    wr8(A4 + FieldObj_Frame, 0);
    wr16(A4 + FieldObj_AnimOffset, 0x0010);
  }
  if (at_frame_end(6)) flag_set(FieldObjFlag_Hidden);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}

// Hidden and still until its 227th run; then shown and animated until its
// animation stands at frame 8 with timer 1, where it hides and, no longer
// animated, stays.
ORBT_ROUTINE(04AC34, loc_4AC34) {
  static constexpr InitBlock kInit = {
      {anim(kFlickerAnim), mapping(0x04E97A), attr(0x40), timer(0x04), d0_zero(),
       byte(FieldObj_Frame, 0), word(FieldObj_AnimOffset, 0x0014), bclr(FieldObjFlag_Solid),
       byte(FieldObj_Front, 0), bset(FieldObjFlag_Priority), work(0), bset(FieldObjFlag_Hidden)}};
  constexpr u16 kShowAt = 0x00E3;
  init_once(kInit);
  if (work_up() == kShowAt) flag_clear(FieldObjFlag_Hidden);
  if (at_frame_end(8)) flag_set(FieldObjFlag_Hidden);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  if (!flag_is_set(FieldObjFlag_Hidden)) JSR(FieldObj_Animate2, RA_SELF);
  return RTS();
}

// Shows and hides in turn, 24 runs each, starting shown.
ORBT_ROUTINE(04AC3C, loc_4AC3C) {
  static constexpr InitBlock kInit = {
      {anim(kFlickerAnim), mapping(0x04EA06), attr(0x40), timer(0x00), d0_zero(),
       word(FieldObj_AnimOffset, 0x001C), bclr(FieldObjFlag_Solid), byte(FieldObj_Front, 0),
       bset(FieldObjFlag_Priority), work(0x0018)}};
  constexpr u16 kHalfPeriod = 0x0018;
  init_once(kInit);
  if (work_down() == 0) {
    wr16(A4 + FieldObj_Work, kHalfPeriod);
    flag_change(FieldObjFlag_Hidden);
  }
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}

// Never animated; shows itself on its 65th run (and on every later one).
ORBT_ROUTINE(04AC54, loc_4AC54) {
  static constexpr InitBlock kInit = {{anim(SceneNPC_AnimTbl), mapping(SceneNPC_Mapping),
                                       attr(0x40), timer(4), d0_zero(), no_step(),
                                       bclr(FieldObjFlag_Solid), work(0x0041)}};
  init_once(kInit);
  if (work_down() == 0) {
    wr16(A4 + FieldObj_Work, 1);
    flag_clear(FieldObjFlag_Hidden);
  }
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return RTS();
}

// Hides itself on its 125th run (and on every later one).
ORBT_ROUTINE(04AC58, loc_4AC58) {
  static constexpr InitBlock kInit = {
      {anim(0x04DE94), mapping(0x04EA22), attr(0x40), timer(0), d0_zero(),
       word(FieldObj_AnimOffset, 0), bclr(FieldObjFlag_Solid), byte(FieldObj_Front, 1),
       bset(FieldObjFlag_Priority), work(0x007D)}};
  init_once(kInit);
  if (work_down() == 0) {
    wr16(A4 + FieldObj_Work, 1);
    flag_set(FieldObjFlag_Hidden);
  }
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}

// The first two times its animation stands at frame 4 with timer 1 it
// asks for sound 0xBE, moves 0x40 pixels right and takes Y 0x0180; the
// third time it ends (after the rest of that run).
ORBT_ROUTINE(04AC60, loc_4AC60) {
  static constexpr InitBlock kInit = {{anim(0x04DE98), mapping(0x04F048), attr(0x00), timer(0x08),
                                       byte(FieldObj_Frame, 0), bset(FieldObjFlag_Priority),
                                       work(0x0003)}};
  constexpr u8 kSound = 0xBE;
  constexpr u16 kStepRight = 0x0040, kY = 0x0180;
  init_once(kInit);
  if (at_frame_end(4)) {
    if (work_down() == 0) {
      free_slot();
    } else {
      wr8(Sound_Queue, kSound);
      wr16(A4 + FieldObj_PosX, (u16)(rd16(A4 + FieldObj_PosX) + kStepRight));
      wr16(A4 + FieldObj_PosY, kY);
    }
  }
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}

// Starts at frame 10; shown on two runs and hidden on two in turn (by bit
// 1 of its count); on its 39th run it ends at once.
ORBT_ROUTINE(04AC68, loc_4AC68) {
  static constexpr InitBlock kInit = {
      {anim(0x04DEAC), mapping(0x04F1AA), attr(0x60), timer(0), d0_zero(),
       byte(FieldObj_Frame, 0x0A), bclr(FieldObjFlag_Solid), byte(FieldObj_Front, 1),
       work(0x0027)}};
  init_once(kInit);
  flag_clear(FieldObjFlag_Hidden);
  if (work_down() == 0) {
    free_slot();
    return RTS();
  }
  if (rd8(A4 + FieldObj_Work + 1) & 0x02) flag_set(FieldObjFlag_Hidden);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}
