// Props: object types that pick no moves of their own. They stand where
// their loader (or, for some, their type) puts them, move only by a
// velocity others set, and show one fixed frame or animate, some of them
// only while on screen.
#include "game/field/types/object_shapes.h"

using namespace objtype;

namespace {

// Moved only while on screen; animated everywhere (a jump).
constexpr Prop kMovesOnScreen{false, Moves::WhenOnScreen, Animates::Always, true};
// Never moved; animated only while the test finds it on screen.
constexpr Prop kStillOnScreenAnimated{false, Moves::Never, Animates::WhenOnScreen, true};
constexpr Prop kStillOnScreenAnimatedCalled{false, Moves::Never, Animates::WhenOnScreen, false};

// The drawn-in-front props of entries 36-38.
constexpr InitBlock front(u32 anim_table, u32 map) {
  return {{anim(anim_table), mapping(map), attr(0x20), timer(4), d0_zero(), no_step(),
           bclr(FieldObjFlag_Solid), byte(FieldObj_Front, 1)}};
}
// The fixed frames of entries 52-58 and 63: solid, never animated.
constexpr InitBlock fixed_frame(u32 map) {
  return {{mapping(map), timer(4), attr(0x60), d0_zero(), no_step(), box(0), place(0),
           bset(FieldObjFlag_Solid)}};
}
// No step and an empty wander box, solid or not.
constexpr InitBlock boxed(u32 anim_table, u32 map, bool solid) {
  return {{anim(anim_table), mapping(map), attr(0x60), timer(4), d0_zero(), no_step(), box(0),
           place(0), solid ? bset(FieldObjFlag_Solid) : bclr(FieldObjFlag_Solid)}};
}
// Not solid, drawn in front: the props of entries 110 and 115, which
// differ in their animation number.
constexpr InitBlock in_front_with(u32 map, u32 animation) {
  return {{anim(0x04DE60), mapping(map), attr(0x40), timer(0), d0_zero(),
           word(FieldObj_AnimOffset, animation), bclr(FieldObjFlag_Solid),
           byte(FieldObj_Front, 1), bset(FieldObjFlag_Priority)}};
}

// The palette line 1 form of entry 40's prop on maps of chunk set 0x32.
constexpr u8 kChunkSetLine1 = 0x32;

}  // namespace

ORBT_ROUTINE(04AAE0, loc_4AAE0) { return FieldObj_InvisibleBlock(); }

// Animation 0 every frame; moved and animated on screen only.
ORBT_ROUTINE(04AAF8, loc_4AAF8) {
  return prop(SELF, boxed(0x04A544, SceneNPC_Mapping, true),
              {true, Moves::WhenOnScreen, Animates::WhenOnScreen, false});
}

ORBT_ROUTINE(04AAFC, loc_4AAFC) { return prop(SELF, front(0x04C27C, 0x04CAA6), kMovesOnScreen); }
ORBT_ROUTINE(04AB00, loc_4AB00) { return prop(SELF, front(0x04C280, 0x04CAB4), kMovesOnScreen); }
ORBT_ROUTINE(04AB04, loc_4AB04) { return prop(SELF, front(0x04C280, 0x04CABC), kMovesOnScreen); }

// Takes palette line 1 instead of 2 on the maps of chunk set 0x32 (read
// once, when it is set up).
ORBT_ROUTINE(04AB0C, loc_4AB0C) {
  static constexpr InitBlock kInit = {{anim(0x05143A), mapping(0x051462), timer(1), attr(0x40)}};
  if (walker_first_run()) {
    apply(kInit);
    if (rd8(Field_ChunkSet) == kChunkSetLine1) wr8(A4 + FieldObj_TileBits, 0x20);
    flag_set(FieldObjFlag_Solid);
  }
  return prop_chain(SELF, kMovesOnScreen);
}

ORBT_ROUTINE(04AB10, loc_4AB10) {
  static constexpr InitBlock kInit = {{anim(0x04C288), mapping(0x04CAC4), attr(0x20), timer(4),
                                       d0_zero(), no_step(), bclr(FieldObjFlag_Solid),
                                       byte(FieldObj_Front, 0)}};
  return prop(SELF, kInit, kStillOnScreenAnimated);
}

ORBT_ROUTINE(04AB3C, loc_4AB3C) { return prop(SELF, fixed_frame(0x04A908), kStands); }
ORBT_ROUTINE(04AB40, loc_4AB40) { return prop(SELF, fixed_frame(0x04A910), kStands); }
ORBT_ROUTINE(04AB44, loc_4AB44) { return prop(SELF, fixed_frame(0x04A918), kStands); }
ORBT_ROUTINE(04AB48, loc_4AB48) { return prop(SELF, fixed_frame(0x04A920), kStands); }
ORBT_ROUTINE(04AB4C, loc_4AB4C) { return prop(SELF, fixed_frame(0x04A928), kStands); }
ORBT_ROUTINE(04AB50, loc_4AB50) { return prop(SELF, fixed_frame(0x04A930), kStands); }
ORBT_ROUTINE(04AB54, loc_4AB54) { return prop(SELF, fixed_frame(0x04A938), kStands); }
ORBT_ROUTINE(04AB68, loc_4AB68) { return prop(SELF, fixed_frame(0x04A940), kStands); }

// Animation 0 every frame, whatever others set.
ORBT_ROUTINE(04AB74, loc_4AB74) {
  return prop(SELF, boxed(0x04A558, 0x04A948, true),
              {true, Moves::Always, Animates::Always, false});
}

ORBT_ROUTINE(04AB90, loc_4AB90) {
  static constexpr InitBlock kInit = {{anim(0x04DE3C), mapping(0x04E788), attr(0x20), timer(0),
                                       d0_zero(), word(FieldObj_AnimOffset, 0),
                                       bclr(FieldObjFlag_Solid)}};
  return prop(SELF, kInit, kAnimates);
}

ORBT_ROUTINE(04ABAC, loc_4ABAC) { return prop(SELF, boxed(0x04A558, 0x04A948, false), kStands); }
ORBT_ROUTINE(04ABB4, loc_4ABB4) { return F_049212(); }  // animation 0, moved by others
ORBT_ROUTINE(04ABB8, loc_4ABB8) { return prop(SELF, boxed(0x04A5A8, 0x04A818, true), kStands); }

ORBT_ROUTINE(04ABC0, loc_4ABC0) {
  static constexpr InitBlock kInit = {{anim(0x04C294), mapping(0x04CAE4), attr(0x20), timer(4),
                                       d0_zero(), no_step(), bclr(FieldObjFlag_Solid),
                                       byte(FieldObj_Front, 0)}};
  return prop(SELF, kInit, kStillOnScreenAnimatedCalled);
}
ORBT_ROUTINE(04ABC4, loc_4ABC4) {
  static constexpr InitBlock kInit = {{anim(0x04C298), mapping(0x04CB04), attr(0x20), timer(4),
                                       d0_zero(), no_step(), bclr(FieldObjFlag_Solid),
                                       byte(FieldObj_Front, 0)}};
  return prop(SELF, kInit, kStillOnScreenAnimatedCalled);
}
ORBT_ROUTINE(04ABC8, loc_4ABC8) {
  static constexpr InitBlock kInit = {{anim(0x04C29C), mapping(0x04CB24), attr(0x40), timer(4),
                                       d0_zero(), no_step(), byte(FieldObj_Front, 0),
                                       bset(FieldObjFlag_Solid)}};
  return prop(SELF, kInit, kAnimates);
}

ORBT_ROUTINE(04ABEC, loc_4ABEC) { return FieldObj_FaintedPriest(); }

ORBT_ROUTINE(04ABF4, loc_4ABF4) {
  static constexpr InitBlock kInit = {{anim(0x04C25C), mapping(0x04CCCC), attr(0x60), timer(4),
                                       d0_zero(), no_step(), bclr(FieldObjFlag_Solid)}};
  return prop(SELF, kInit, kAnimates);
}
ORBT_ROUTINE(04ABF8, loc_4ABF8) {
  static constexpr InitBlock kInit = {{anim(0x04A5CC), mapping(0x04AA3C), attr(0x60), timer(4),
                                       d0_zero(), no_step(), bset(FieldObjFlag_Solid)}};
  return prop(SELF, kInit, kStands);
}

// Entries 105-107 stand at places of their own, whatever their loader
// stored; 108 has the looks of 107 at its loader's place.
ORBT_ROUTINE(04AC10, loc_4AC10) {
  static constexpr InitBlock kInit = {
      {anim(0x04DE4C), mapping(0x04E842), attr(0x40), d0_zero(), byte(FieldObj_Frame, 0),
       word(FieldObj_VramTile, 0x04A5), bclr(FieldObjFlag_Solid), word(FieldObj_AnimOffset, 0),
       word(FieldObj_PosX, 0x01F0), word(FieldObj_PosY, 0x01E0), work(0x00CD)}};
  return prop(SELF, kInit, kAnimates);
}
ORBT_ROUTINE(04AC14, loc_4AC14) {
  static constexpr InitBlock kInit = {
      {anim(0x04DE4C), mapping(0x04E890), attr(0x40), d0_zero(), byte(FieldObj_Frame, 0),
       word(FieldObj_VramTile, 0x04A5), bclr(FieldObjFlag_Solid), byte(FieldObj_Front, 1),
       word(FieldObj_AnimOffset, 0x0004), word(FieldObj_PosX, 0x01F3),
       word(FieldObj_PosY, 0x01D8)}};
  return prop(SELF, kInit, kAnimates);
}
ORBT_ROUTINE(04AC18, loc_4AC18) {
  static constexpr InitBlock kInit = {
      {anim(0x04DE4C), mapping(0x04E8A0), attr(0x60), d0_zero(), byte(FieldObj_Frame, 0),
       word(FieldObj_VramTile, 0x048F), bclr(FieldObjFlag_Solid),
       word(FieldObj_AnimOffset, 0x000C), word(FieldObj_PosX, 0x01D0),
       word(FieldObj_PosY, 0x01E8)}};
  return prop(SELF, kInit, kAnimates);
}
ORBT_ROUTINE(04AC1C, loc_4AC1C) {
  static constexpr InitBlock kInit = {{anim(0x04DE4C), mapping(0x04E8A0), attr(0x60), d0_zero(),
                                       byte(FieldObj_Frame, 0), word(FieldObj_VramTile, 0x048F),
                                       bclr(FieldObjFlag_Solid), byte(FieldObj_Front, 0)}};
  return prop(SELF, kInit, kAnimates);
}

ORBT_ROUTINE(04AC24, loc_4AC24) { return prop(SELF, in_front_with(0x04E8B8, 0x0000), kAnimates); }
ORBT_ROUTINE(04AC38, loc_4AC38) { return prop(SELF, in_front_with(0x04E9E0, 0x0018), kAnimates); }

ORBT_ROUTINE(04AC40, loc_4AC40) {
  static constexpr InitBlock kInit = {
      {anim(0x051442), mapping(0x051472), attr(0x40), timer(1), bset(FieldObjFlag_Solid)}};
  return prop(SELF, kInit, kMovesOnScreen);
}

// ---- entries 128-142 ------------------------------------------------------------------------
// Drawn in front with high priority, not solid; 128 and 130 differ in their
// looks and animation number.
ORBT_ROUTINE(04AC6C, loc_4AC6C) {
  static constexpr InitBlock kInit = {{anim(0x04DE80), mapping(0x04F65E), attr(0x40), timer(0x00),
                                       word(FieldObj_AnimOffset, 0x0000), bclr(FieldObjFlag_Solid),
                                       byte(FieldObj_Front, 1), bset(FieldObjFlag_Priority)}};
  return prop(SELF, kInit, kAnimates);
}
ORBT_ROUTINE(04AC74, loc_4AC74) {
  static constexpr InitBlock kInit = {{anim(0x04DE80), mapping(0x04F6B8), attr(0x40), timer(0x03),
                                       word(FieldObj_AnimOffset, 0x0010), bclr(FieldObjFlag_Solid),
                                       byte(FieldObj_Front, 1), bset(FieldObjFlag_Priority)}};
  return prop(SELF, kInit, kAnimates);
}

// Speeds up to the right by 0xC0 (16.16) a run from the X velocity its
// loader gave it.
ORBT_ROUTINE(04AC7C, loc_4AC7C) {
  static constexpr InitBlock kInit = {
      {anim(0x0514D0), mapping(0x051506), attr(0x00), timer(0x01)}};
  constexpr u32 kSpeedUp = 0x000000C0;
  init_once(kInit);
  wr32(A4 + FieldObj_VelX, rd32(A4 + FieldObj_VelX) + kSpeedUp);
  return prop_chain(SELF, kAnimates);
}

// Moved only on screen; 140 is solid, 141 and 142 are not.
ORBT_ROUTINE(04AC9C, loc_4AC9C) {
  static constexpr InitBlock kInit = {{anim(0x04C328), mapping(0x04CE0C), attr(0x60), timer(4),
                                       d0_zero(), no_step(), box(0x1010), place(0x0808),
                                       bset(FieldObjFlag_Solid)}};
  return prop(SELF, kInit, kMovesOnScreen);
}
ORBT_ROUTINE(04ACA0, loc_4ACA0) {
  static constexpr InitBlock kInit = {{anim(0x04C32C), mapping(0x04CE34), attr(0x60), timer(4),
                                       d0_zero(), no_step(), box(0x1010), place(0x0808),
                                       bclr(FieldObjFlag_Solid)}};
  return prop(SELF, kInit, kMovesOnScreen);
}
ORBT_ROUTINE(04ACA4, loc_4ACA4) {
  static constexpr InitBlock kInit = {{anim(0x04C330), mapping(0x04CE4E), attr(0x60), timer(4),
                                       d0_zero(), no_step(), box(0x1010), place(0x0808),
                                       bclr(FieldObjFlag_Solid)}};
  return prop(SELF, kInit, kMovesOnScreen);
}

// ---- entries 215-221 ------------------------------------------------------------------------
namespace {
// Not solid, tile 0x03BA, animation 0 set once: three looks.
constexpr InitBlock tile_3ba(u32 anim_table) {
  return {{anim(anim_table), mapping(0x04D04C), attr(0x60), timer(4), d0_zero(), no_step(),
           word(FieldObj_AnimOffset, 0), work(0), word(FieldObj_VramTile, 0x03BA),
           bclr(FieldObjFlag_Solid)}};
}
}  // namespace
ORBT_ROUTINE(04ADC8, loc_4ADC8) { return prop(SELF, tile_3ba(0x04C3B4), kAnimates); }
ORBT_ROUTINE(04ADCC, loc_4ADCC) { return prop(SELF, tile_3ba(0x04C3B8), kAnimates); }
ORBT_ROUTINE(04ADD0, loc_4ADD0) { return prop(SELF, tile_3ba(0x04C3BC), kAnimates); }

namespace {
// Frame timer 0 (the first run already moves on a frame); +02 as loaded.
constexpr InitBlock timer_0(u32 anim_table, u32 map, u32 tile_bits, u32 animation) {
  return {{anim(anim_table), mapping(map), timer(0), d0_zero(),
           word(FieldObj_AnimOffset, animation), attr(tile_bits)}};
}
}  // namespace
ORBT_ROUTINE(04ADD8, loc_4ADD8) {
  return prop(SELF, timer_0(0x050286, 0x051390, 0x60, 0), kAnimates);
}
ORBT_ROUTINE(04ADDC, loc_4ADDC) {
  return prop(SELF, timer_0(0x050286, 0x051398, 0x60, 4), kAnimates);
}
ORBT_ROUTINE(04ADE0, loc_4ADE0) {
  return prop(SELF, timer_0(0x0502A2, 0x0513A0, 0x40, 0), kAnimates);
}
