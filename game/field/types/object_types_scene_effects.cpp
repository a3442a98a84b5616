// The props of the story's staged effects: plain props, props that wait
// hidden and then change into their next type, props that stop or end at
// their home X, props that live a fixed number of runs (some set by their
// creator), props that flicker on the frame counter or on their own count,
// one that leaves the separate sprite list low on the map, and the prop
// that flashes six colours of palette line 3 and later switches its
// animation.
#include "game/field/types/object_shapes.h"

using namespace objtype;

namespace {

// Plain props: their init block's flag write is the only difference.
constexpr InitBlock still(u32 anim_table, u32 map, u32 frame_timer, u32 animation, u32 tile_bits,
                          bool solid) {
  return {{anim(anim_table), mapping(map), d0_zero(), timer(frame_timer),
           word(FieldObj_AnimOffset, animation), attr(tile_bits),
           solid ? bset(FieldObjFlag_Solid) : bclr(FieldObjFlag_Solid)}};
}
// The staged props of entries 160-165 and 167: they start on frame 0 of
// their animation; some take a count in +1C.
constexpr InitBlock staged(u32 map, u32 frame_timer, u32 animation, u32 tile_bits, bool solid) {
  return {{anim(0x0502F6), mapping(map), d0_zero(), byte(FieldObj_Frame, 0), timer(frame_timer),
           word(FieldObj_AnimOffset, animation), attr(tile_bits),
           solid ? bset(FieldObjFlag_Solid) : bclr(FieldObjFlag_Solid)}};
}

// The last frame of the animation's frame 6 has come (frame 6, timer 1).
bool frame6_ending() {
  return rd8(A4 + FieldObj_Frame) == 6 && rd8(A4 + FieldObj_FrameTimer) == 1;
}

// The whole-pixel X stands on the home X +38.
bool at_home_x() {
  setw(D0, rd16(A4 + FieldObj_TargetX));
  return (u16)D0 == rd16(A4 + FieldObj_PosX);
}

// Bit 1 of the frame counter's low byte: two frames set, two clear.
bool counter_bit1() { return rd8(VInt_Counter + 1) & 0x02; }

// The move and the animation step that end most chains here.
inline constexpr Prop kMoves = kAnimates;

// Lives as many runs as +1C holds (0 counts as 65,536): the run that
// counts it down to 0 frees the slot and does nothing more.
u32 lifetime(ORBT_CALLER) {
  if (work_down() == 0) {
    free_slot();
    return RTS();
  }
  return prop_chain(SELF, kMoves);
}

// Hidden while the animation number is `animation` and bit 1 of the frame
// counter is set; under any other number the hidden bit stays as it is.
u32 flicker_in(ORBT_CALLER, u16 animation) {
  if (rd16(A4 + FieldObj_AnimOffset) == animation) {
    flag_clear(FieldObjFlag_Hidden);
    if (counter_bit1()) flag_set(FieldObjFlag_Hidden);
  }
  return prop_chain(SELF, kMoves);
}

// The flash of entry 176: the first run of each flash counts from 0x48,
// the last from 0x17.
constexpr u16 kFlashFirst = 0x0048, kFlashAfterLast = 0x0016;
constexpr u16 kFlashColours[6] = {0x0AC6, 0x0682, 0x0240, 0x0AAC, 0x0668, 0x0224};
constexpr u16 kWhite = 0x0EEE;
// Colours 6-11 of palette line 3.
constexpr u32 kFlashedColours = Palette_Buf + 2 * (3 * 16 + 6);

}  // namespace

ORBT_ROUTINE(04ACDC, loc_4ACDC) {
  return prop(SELF, still(0x0502DA, 0x0506EC, 0x00, 0x0000, 0x60, true), kMoves);
}
ORBT_ROUTINE(04ACE0, loc_4ACE0) {
  return prop(SELF, still(0x0502EA, 0x05070E, 0x00, 0x0000, 0x60, true), kMoves);
}
ORBT_ROUTINE(04ACE4, loc_4ACE4) {
  return prop(SELF, still(0x0502EE, 0x050722, 0x18, 0x0000, 0x60, true), kMoves);
}
ORBT_ROUTINE(04ACE8, loc_4ACE8) {
  return prop(SELF, still(0x0502EE, 0x050722, 0x18, 0x0004, 0x60, true), kMoves);
}

// Hidden for its first 31 runs, then shown and animated in place; on the
// run that finds its frame 6 ending it becomes type 0x0284 (entry 161,
// set up on its next run), after drawing that run as this type.
ORBT_ROUTINE(04ACEC, loc_4ACEC) {
  constexpr u16 kNextType = 0x0284;
  init_once(with(staged(0x05091E, 0x06, 0x0000, 0x60, false), work(0x0020)));
  flag_clear(FieldObjFlag_Hidden);
  if (work_down() != 0) {
    flag_set(FieldObjFlag_Hidden);
    return RTS();
  }
  wr16(A4 + FieldObj_Work, 1);
  if (frame6_ending()) wr16(A4 + FieldObj_Type, kNextType);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}

// Moves by its velocity; the X velocity stops on the run that ends on the
// home X exactly (one that steps over it goes on). Y is never stopped.
ORBT_ROUTINE(04ACF0, loc_4ACF0) {
  init_once(staged(0x050966, 0x06, 0x0008, 0x60, false));
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  JSR(FieldObj_Animate2, RA_SELF);
  if (at_home_x()) wr32(A4 + FieldObj_VelX, 0);
  return RTS();
}

// Runs no worker for its first 30 runs; then animated in place until the
// run that finds its frame 6 ending, which frees the slot.
ORBT_ROUTINE(04ACF4, loc_4ACF4) {
  init_once(with(staged(0x050966, 0x04, 0x000C, 0x60, false), work(0x001F)));
  flag_clear(FieldObjFlag_Hidden);
  if (work_down() != 0) return RTS();
  wr16(A4 + FieldObj_Work, 1);
  if (frame6_ending()) {
    free_slot();
    return RTS();
  }
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate2();
}

// Live 97 and 85 runs.
ORBT_ROUTINE(04ACF8, loc_4ACF8) {
  init_once(with(staged(0x050892, 0x04, 0x0004, 0x40, false), work(0x0061)));
  return lifetime(SELF);
}
ORBT_ROUTINE(04ACFC, loc_4ACFC) {
  init_once(with(staged(0x050892, 0x04, 0x0010, 0x40, false), work(0x0055)));
  return lifetime(SELF);
}

// Drawn every other run; frees its slot on the run that finds it on its
// home X (the first run, when placed there).
ORBT_ROUTINE(04AD00, loc_4AD00) {
  init_once(staged(0x050966, 0x06, 0x0008, 0x60, false));
  flag_change(FieldObjFlag_Hidden);
  if (at_home_x()) {
    free_slot();
    return RTS();
  }
  return prop_chain(SELF, kMoves);
}

ORBT_ROUTINE(04AD04, loc_4AD04) {
  return prop(SELF, still(0x05028E, 0x0506DE, 0x00, 0x0000, 0x40, true), kMoves);
}

// Flickers with the frame counter, except on map 0x0184.
ORBT_ROUTINE(04AD08, loc_4AD08) {
  constexpr u16 kSteadyMap = 0x0184;
  init_once(staged(0x050966, 0x06, 0x0008, 0x60, true));
  flag_clear(FieldObjFlag_Hidden);
  if (rd16(Field_MapNumber) != kSteadyMap && counter_bit1()) flag_set(FieldObjFlag_Hidden);
  return prop_chain(SELF, kMoves);
}

ORBT_ROUTINE(04AD0C, loc_4AD0C) {
  static constexpr InitBlock kInit = {{anim(0x05030A), mapping(0x050B24), d0_zero(), timer(0x05),
                                       word(FieldObj_AnimOffset, 0), attr(0x60),
                                       word(FieldObj_VramTile, 0x0260)}};
  return prop(SELF, kInit, kMoves);
}

// Drawn in front until it reaches Y 0x01E0 (compared unsigned); then
// sorted with the others for good.
ORBT_ROUTINE(04AD10, loc_4AD10) {
  static constexpr InitBlock kInit = {{anim(0x05030A), d0_zero(), timer(0x05), attr(0x60),
                                       word(FieldObj_VramTile, 0x0260), byte(FieldObj_Front, 1)}};
  constexpr u16 kLow = 0x01E0;
  init_once(kInit);
  if (rd16(A4 + FieldObj_PosY) >= kLow) wr8(A4 + FieldObj_Front, 0);
  return prop_chain(SELF, kMoves);
}

ORBT_ROUTINE(04AD14, loc_4AD14) {
  static constexpr InitBlock kInit = {{anim(0x05031E), mapping(0x050BF8), d0_zero(), timer(0x00),
                                       word(FieldObj_AnimOffset, 0), attr(0x40),
                                       word(FieldObj_VramTile, 0x02A9)}};
  init_once(kInit);
  return flicker_in(SELF, 0x000C);
}

// Asks for sound 0xCE when it is set up; lives 24 runs.
ORBT_ROUTINE(04AD18, loc_4AD18) {
  static constexpr InitBlock kInit = {{anim(0x05031E), mapping(0x050C14), d0_zero(), timer(0x01),
                                       attr(0x60), word(FieldObj_VramTile, 0x02A9), work(0x0018),
                                       byte(FieldObj_Front, 1)}};
  constexpr u8 kSound = 0xCE;
  if (walker_first_run()) {
    apply(kInit);
    wr8(Sound_Queue, kSound);
  }
  return lifetime(SELF);
}

ORBT_ROUTINE(04AD1C, loc_4AD1C) {
  static constexpr InitBlock kInit = {{anim(0x05032E), mapping(0x050D1C), d0_zero(), timer(0x05),
                                       word(FieldObj_AnimOffset, 0), attr(0x60),
                                       word(FieldObj_VramTile, 0x0260)}};
  return prop(SELF, kInit, kMoves);
}

// Its creator gives the animation and the lifetime; under animations 4
// and 8 it is hidden on the runs whose remaining count has bit 1 set.
ORBT_ROUTINE(04AD20, loc_4AD20) {
  static constexpr InitBlock kInit = {{anim(0x05032E), d0_zero(), byte(FieldObj_Frame, 0),
                                       timer(0x01), attr(0x60), word(FieldObj_VramTile, 0x0260),
                                       byte(FieldObj_Front, 1)}};
  init_once(kInit);
  const u16 animation = rd16(A4 + FieldObj_AnimOffset);
  if (animation == 0x0004 || animation == 0x0008) {
    flag_clear(FieldObjFlag_Hidden);
    if (rd8(A4 + FieldObj_Work + 1) & 0x02) flag_set(FieldObjFlag_Hidden);
  }
  return lifetime(SELF);
}

ORBT_ROUTINE(04AD24, loc_4AD24) {
  static constexpr InitBlock kInit = {{anim(0x050342), mapping(0x051024), d0_zero(), timer(0x00),
                                       word(FieldObj_AnimOffset, 0), attr(0x60),
                                       word(FieldObj_VramTile, 0x0293)}};
  init_once(kInit);
  return flicker_in(SELF, 0x0004);
}

// Its creator gives the animation and the lifetime.
ORBT_ROUTINE(04AD28, loc_4AD28) {
  static constexpr InitBlock kInit = {{anim(0x050342), d0_zero(), byte(FieldObj_Frame, 0),
                                       timer(0x01), attr(0x60), word(FieldObj_VramTile, 0x0293)}};
  init_once(kInit);
  return lifetime(SELF);
}

// Flashes palette line 3 while its count runs from 0x48 to 0x17; on the
// run that counts to 0 it switches to animation 4 and starts the count
// again from 0x0FFF, so the flash and the switch come back every 4,095
// runs.
ORBT_ROUTINE(04AD2C, loc_4AD2C) {
  static constexpr InitBlock kInit = {{anim(0x05035A), mapping(0x051222), d0_zero(), timer(0x17),
                                       word(FieldObj_AnimOffset, 0), attr(0x60),
                                       word(FieldObj_VramTile, 0x0260), work(kFlashFirst)}};
  init_once(kInit);
  const u16 count = rd16(A4 + FieldObj_Work);
  if (count > kFlashAfterLast && count <= kFlashFirst) JSR(F_050246, RA_SELF);  // the flash
  if (work_down() == 0) {
    wr16(A4 + FieldObj_AnimOffset, 0x0004);
    wr8(A4 + FieldObj_FrameTimer, 5);
    wr8(A4 + FieldObj_Frame, 0);
    wr32(A4 + FieldObj_Mapping, 0x000512BC);
    wr16(A4 + FieldObj_Work, 0x0FFF);
  }
  return prop_chain(SELF, kMoves);
}

ORBT_ROUTINE(04AD30, loc_4AD30) {
  return prop(SELF, still(0x0502B2, 0x0512D8, 0x00, 0x0000, 0x00, false), kMoves);
}

// One frame of the flash of the object at A4: colours 6-11 of palette
// line 3 take their own set when bit 1 of the object's count is set, else
// white.
ORBT_ROUTINE(050246, sub_50246) {
  A0 = 0xFFFF0000u | kFlashedColours;
  const bool colours = rd8(A4 + FieldObj_Work + 1) & 0x02;
  for (u32 i = 0; i < 6; i++) wr16(A0 + 2 * i, colours ? kFlashColours[i] : kWhite);
  return RTS();
}
