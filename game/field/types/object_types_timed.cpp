// Props that run on a count of their own runs (the word +1C) or on the
// moment their animation reaches: they blink, hide, show, freeze, restart
// or end themselves after a fixed number of runs, which the story events
// that place them wait on.
#include "game/field/types/object_shapes.h"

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

// ---- entries 129-137 and 151 ----------------------------------------------------------------
// Counts its runs in +1C: on its 223rd and 227th run (and again after each
// wrap of the count) it goes on to the next animation from its first frame.
ORBT_ROUTINE(04AC70, loc_4AC70) {
  static constexpr InitBlock kInit = {{anim(0x04DE80), mapping(0x04F678), attr(0x40), timer(0x03),
                                       word(FieldObj_AnimOffset, 0x0004), bclr(FieldObjFlag_Solid),
                                       bset(FieldObjFlag_Priority), work(0x0000)}};
  constexpr u16 kFirstChange = 0x00DF, kSecondChange = 0x00E3;
  init_once(kInit);
  const u16 count = work_up();
  if (count == kFirstChange || count == kSecondChange) {
    wr16(A4 + FieldObj_AnimOffset, (u16)(rd16(A4 + FieldObj_AnimOffset) + 4));
    wr8(A4 + FieldObj_FrameTimer, 0x04);
    wr8(A4 + FieldObj_Frame, 0x00);
  }
  return prop_chain(SELF, kAnimates);
}

// Starts hidden and blinks by the durations of Obj20C_BlinkTbl (the count
// in +1C, the index in +1D) until a duration with bit 7; then it is shown
// on animation 4, and each time its animation wraps it goes on: to
// animation 8 with sound 0xC2, then to animation 12, which stays.
ORBT_ROUTINE(04AC78, loc_4AC78) {
  static constexpr InitBlock kInit = {
      {anim(0x04DEF4), mapping(0x04F4D6), attr(0x60), timer(0x00),
       word(FieldObj_AnimOffset, 0x0000), byte(FieldObj_Frame, 0x0A), bclr(FieldObjFlag_Solid),
       byte(FieldObj_Front, 1), byte(FieldObj_Work, 0x14), byte(FieldObj_Work + 1, 0x00),
       bset(FieldObjFlag_Hidden)}};
  constexpr u8 kSound = 0xC2;
  init_once(kInit);
  const u16 animation = rd16(A4 + FieldObj_AnimOffset);
  const auto next_on_wrap = [](u16 next) {
    if (!flag_is_set(FieldObjFlag_Wrapped)) return false;
    wr16(A4 + FieldObj_AnimOffset, next);
    wr8(A4 + FieldObj_FrameTimer, 0x05);
    flag_clear(FieldObjFlag_Wrapped);
    flag_clear(FieldObjFlag_Hidden);
    return true;
  };
  if (animation == 0x000C) {
    // the last animation
  } else if (animation == 0x0008) {
    next_on_wrap(0x000C);
  } else if (animation != 0x0000) {
    if (next_on_wrap(0x0008)) wr8(Sound_Queue, kSound);
  } else {
    const u32 count = A4 + FieldObj_Work, index = A4 + FieldObj_Work + 1;
    wr8(count, (u8)(rd8(count) - 1));
    if (rd8(count) == 0) {
      flag_change(FieldObjFlag_Hidden);
      wr8(index, (u8)(rd8(index) + 1));
      const u8 duration = rd8(Obj20C_BlinkTbl + rd8(index));
      wr8(count, duration);
      if (duration & 0x80) {
        wr16(A4 + FieldObj_AnimOffset, 0x0004);
        wr8(A4 + FieldObj_Frame, 0x00);
        wr8(A4 + FieldObj_FrameTimer, 0x03);
        flag_clear(FieldObjFlag_Wrapped);
        flag_clear(FieldObjFlag_Hidden);
      }
    }
  }
  return prop_chain(SELF, kAnimates);
}

// The scene of 133 and 134. 133 runs 72 runs; on its 70th it asks for
// sound 0xBB and places 134 into slot 13 (type, whole-pixel position and
// tile base); from its 73rd run on it does nothing, its count held at 1,
// and keeps its slot. 134 sets Map_AnimCounterA to 1 on its 27th run and
// frees its slot on its 50th.
ORBT_ROUTINE(04AC80, loc_4AC80) {
  static constexpr InitBlock kInit = {{anim(0x04DF04), mapping(0x04F6D2), attr(0x40), timer(0x3C),
                                       byte(FieldObj_Frame, 0x00), bclr(FieldObjFlag_Solid),
                                       byte(FieldObj_Front, 0x00), work(0x0049)}};
  constexpr u8 kSound = 0xBB;
  constexpr u32 kPlaced = Field_ObjectTable + 13 * FieldObj_Size;
  constexpr u16 kPlacedType = 0x0218, kPlacedX = 0x01F0, kPlacedY = 0x0240, kPlacedTile = 0x0191;
  init_once(kInit);
  if (work_down() == 0) {
    work_up();
    return RTS();
  }
  if (rd16(A4 + FieldObj_Work) == 0x0003) {
    wr8(Sound_Queue, kSound);
    A3 = 0xFFFF0000u | kPlaced;
    wr16(A3 + FieldObj_Type, kPlacedType);
    wr16(A3 + FieldObj_PosX, kPlacedX);
    wr16(A3 + FieldObj_PosY, kPlacedY);
    wr16(A3 + FieldObj_VramTile, kPlacedTile);
  }
  return prop_chain(SELF, kAnimates);
}
ORBT_ROUTINE(04AC84, loc_4AC84) {
  static constexpr InitBlock kInit = {{anim(0x04DF04), mapping(0x04F6EA), attr(0x60), timer(0x05),
                                       byte(FieldObj_Frame, 0x00),
                                       word(FieldObj_AnimOffset, 0x0004), bclr(FieldObjFlag_Solid),
                                       byte(FieldObj_Front, 0x00), work(0x0032)}};
  init_once(kInit);
  if (work_down() == 0) {
    free_slot();
    return RTS();
  }
  if (rd16(A4 + FieldObj_Work) == 0x0017) wr8(Map_AnimCounterA, 0x01);
  return prop_chain(SELF, kAnimates);
}

// Falls ever faster (the Y velocity grows by 0x800 a run), blinks on its
// runs 51-69 and frees its slot on its 70th.
ORBT_ROUTINE(04AC88, loc_4AC88) {
  static constexpr InitBlock kInit = {{anim(0x04DF04), mapping(0x04F6EA), attr(0x00), timer(0x05),
                                       byte(FieldObj_Frame, 0x00), bclr(FieldObjFlag_Solid),
                                       byte(FieldObj_Front, 0x00), work(0x0046),
                                       bclr(FieldObjFlag_Hidden)}};
  constexpr u32 kFallFaster = 0x00000800;
  constexpr u16 kBlinkBelow = 0x0014;
  init_once(kInit);
  wr32(A4 + FieldObj_VelY, rd32(A4 + FieldObj_VelY) + kFallFaster);
  const u16 count = work_down();
  if (count == 0) {
    free_slot();
    return RTS();
  }
  if (count < kBlinkBelow) flag_change(FieldObjFlag_Hidden);
  return prop_chain(SELF, kAnimates);
}

// Frees its slot on its 19th run.
ORBT_ROUTINE(04AC8C, loc_4AC8C) {
  static constexpr InitBlock kInit = {{anim(0x04DF04), mapping(0x04F6EA), attr(0x00), timer(0x05),
                                       byte(FieldObj_Frame, 0x00),
                                       word(FieldObj_AnimOffset, 0x0014), bclr(FieldObjFlag_Solid),
                                       byte(FieldObj_Front, 0x00), work(0x0013)}};
  init_once(kInit);
  if (work_down() == 0) {
    free_slot();
    return RTS();
  }
  return prop_chain(SELF, kAnimates);
}

// Plays the animation its loader gave it; its tile base follows the frame
// (Obj224_TileTbl), except on animations 8 and 12, which show tile 0x029B.
ORBT_ROUTINE(04AC90, loc_4AC90) {
  static constexpr InitBlock kInit = {{anim(0x04DF1C), mapping(0x04F844), attr(0x20), timer(0x05),
                                       byte(FieldObj_Frame, 0x00), bset(FieldObjFlag_Solid),
                                       byte(FieldObj_Front, 0x00)}};
  constexpr u16 kFixedTile = 0x029B;
  init_once(kInit);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  JSR(FieldObj_Animate2, RA_SELF);
  wr16(A4 + FieldObj_VramTile, rd16(Obj224_TileTbl + 2 * rd8(A4 + FieldObj_Frame)));
  const u16 animation = rd16(A4 + FieldObj_AnimOffset);
  if (animation == 0x0008 || animation == 0x000C) wr16(A4 + FieldObj_VramTile, kFixedTile);
  return RTS();
}

// Never animated: it shows its init mapping and blinks, bit 1 changing on
// every second run from its third.
ORBT_ROUTINE(04ACC8, loc_4ACC8) {
  static constexpr InitBlock kInit = {{anim(0x04C334), mapping(0x04CE68), attr(0x40), timer(4),
                                       d0_zero(), no_step(), bclr(FieldObjFlag_Solid), work(0)}};
  init_once(kInit);
  if (rd16(A4 + FieldObj_Work) >= 2) {
    flag_change(FieldObjFlag_Hidden);
    wr16(A4 + FieldObj_Work, 0);
  }
  work_up();
  return prop_chain(SELF, kStands);
}
