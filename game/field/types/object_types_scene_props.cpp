// Props of the later maps and scenes: plain and on-screen props, a
// one-shot prop that ends itself on its animation's frame 3, a prop that
// drifts up and left for as long as it lives, a prop that switches its
// animation (and so its dialogue) every 256 runs, and two fixed frames
// that are never animated.
#include "game/field/types/object_shapes.h"

using namespace objtype;

namespace {

// Moved only while on screen; animated everywhere (a jump) or only while
// the off-screen byte is 0 (a call).
constexpr Prop kMovesOnScreen{false, Moves::WhenOnScreen, Animates::Always, true};
constexpr Prop kOnScreenOnly{false, Moves::WhenOnScreen, Animates::WhenOnScreen, false};

constexpr InitBlock on_screen_prop(u32 anim_table, u32 map, u32 tile_bits, bool solid) {
  return {{anim(anim_table), mapping(map), attr(tile_bits), timer(4), d0_zero(), no_step(),
           solid ? bset(FieldObjFlag_Solid) : bclr(FieldObjFlag_Solid)}};
}
constexpr InitBlock animated(u32 anim_table, u32 map, u32 tile_bits, u32 frame_timer) {
  return {{anim(anim_table), mapping(map), attr(tile_bits), timer(frame_timer), d0_zero(),
           word(FieldObj_AnimOffset, 0), bclr(FieldObjFlag_Solid)}};
}
constexpr InitBlock fixed_frame(u32 map) {
  return {{mapping(map), attr(0x60), timer(4), d0_zero(), no_step(), box(0), place(0),
           bset(FieldObjFlag_Solid)}};
}

}  // namespace

ORBT_ROUTINE(04AD6C, loc_4AD6C) { return prop(SELF, animated(0x0502CE, 0x0512F2, 0x00, 0), kAnimates); }

ORBT_ROUTINE(04AD70, loc_4AD70) {
  return prop(SELF, on_screen_prop(0x04C338, 0x04CE8A, 0x20, false), kMovesOnScreen);
}
ORBT_ROUTINE(04AD74, loc_4AD74) {
  return prop(SELF, on_screen_prop(0x04C33C, 0x04CE82, 0x40, false), kMovesOnScreen);
}
ORBT_ROUTINE(04AD78, loc_4AD78) {
  return prop(SELF, on_screen_prop(0x04C340, 0x04CE92, 0x00, false), kMovesOnScreen);
}
ORBT_ROUTINE(04AD7C, loc_4AD7C) {
  return prop(SELF, on_screen_prop(0x04C344, 0x04CEA0, 0x40, true), kMovesOnScreen);
}

ORBT_ROUTINE(04AD80, loc_4AD80) {
  return prop(SELF, on_screen_prop(0x04C348, 0x04CEA8, 0x60, false), kOnScreenOnly);
}
ORBT_ROUTINE(04AD84, loc_4AD84) {
  return prop(SELF, on_screen_prop(0x04C358, 0x04CEB0, 0x60, false), kOnScreenOnly);
}
ORBT_ROUTINE(04AD88, loc_4AD88) {
  return prop(SELF, on_screen_prop(0x04C368, 0x04CEB8, 0x60, false), kOnScreenOnly);
}
ORBT_ROUTINE(04AD8C, loc_4AD8C) {
  return prop(SELF, on_screen_prop(0x04C348, 0x04CEA8, 0x40, false), kOnScreenOnly);
}
ORBT_ROUTINE(04AD90, loc_4AD90) {
  return prop(SELF, on_screen_prop(0x04C378, 0x04CED8, 0x60, false), kOnScreenOnly);
}
ORBT_ROUTINE(04AD94, loc_4AD94) {
  return prop(SELF, on_screen_prop(0x04C388, 0x04CEF4, 0x60, true), kOnScreenOnly);
}

// Plays its animation once: the run that finds frame 3 with its timer run
// out frees the slot and runs no worker (the first run, when created so).
ORBT_ROUTINE(04ADA4, loc_4ADA4) {
  static constexpr InitBlock kInit = {
      {anim(0x0502C2), mapping(0x05132A), attr(0x00), bclr(FieldObjFlag_Solid)}};
  init_once(kInit);
  if (rd8(A4 + FieldObj_Frame) == 3 && rd8(A4 + FieldObj_FrameTimer) == 0) {
    free_slot();
    return RTS();
  }
  return prop_chain(SELF, kAnimates);
}

ORBT_ROUTINE(04ADA8, loc_4ADA8) { return prop(SELF, animated(0x050362, 0x05134A, 0x60, 0x07), kAnimates); }
ORBT_ROUTINE(04ADAC, loc_4ADAC) { return prop(SELF, animated(0x0502D6, 0x051358, 0x40, 0x13), kAnimates); }

// Drifts 2 pixels left and 1 up a run: only the whole-pixel words of the
// velocities are written, so fractions others put there stay. It never
// stops and never ends itself.
ORBT_ROUTINE(04ADB4, loc_4ADB4) {
  static constexpr InitBlock kInit = {{anim(0x04C3C0), mapping(0x04D034), attr(0x60), timer(4),
                                       word(FieldObj_VramTile, 0x03BA),
                                       bclr(FieldObjFlag_Solid)}};
  init_once(kInit);
  wr16(A4 + FieldObj_VelX, 0xFFFE);
  wr16(A4 + FieldObj_VelY, 0xFFFF);
  return prop_chain(SELF, kAnimates);
}

// Every 256 runs, the first included, it switches between animations 0
// and 4, and the dialogue number +14 goes with them (0x38 with 0, 0x39
// with 4): talking to it gives one text or the other by the time.
ORBT_ROUTINE(04ADB8, loc_4ADB8) {
  static constexpr InitBlock kInit = {{anim(0x04C3C4), mapping(0x04D110), attr(0x60), timer(4),
                                       word(FieldObj_AnimOffset, 0),
                                       word(FieldObj_VramTile, 0x0372), bset(FieldObjFlag_Solid),
                                       work(0)}};
  init_once(kInit);
  if ((rd16(A4 + FieldObj_Work) & 0x00FF) == 0) {
    if (rd16(A4 + FieldObj_AnimOffset) != 0) {
      wr16(A4 + FieldObj_AnimOffset, 0x0000);
      wr8(A4 + FieldObj_Dialogue, 0x38);
    } else {
      wr16(A4 + FieldObj_AnimOffset, 0x0004);
      wr8(A4 + FieldObj_Dialogue, 0x39);
    }
  }
  work_up();
  return prop_chain(SELF, kAnimates);
}

ORBT_ROUTINE(04ADBC, loc_4ADBC) { return prop(SELF, fixed_frame(0x04AA5C), kStands); }
ORBT_ROUTINE(04ADC0, loc_4ADC0) { return prop(SELF, fixed_frame(0x04AA64), kStands); }
