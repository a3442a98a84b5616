// The 300 range's attacks on an enemy whose body is drawn in plane A: two
// body objects that play lists of body pictures over the enemy's upper
// rows, a closing pose and the body at rest again, and the hit flashes
// that blink at the enemy when the blow lands. They pace each other
// through Battle_AttackPhase: a body object writes 1 while its first
// list shows its picture 2; the flashes start on 1; the single flash
// writes 2 when it ends, which the one-list body object waits for.
#include "game/battle_objects/bank64/bank64_attack_steps.h"

using namespace bank64;

namespace {

// The body pictures: 10 x 8 cells over the upper rows of the body at rest
// (10 x 10).
constexpr u16 kPictureCells = 10, kPictureRows = 8, kRestRows = 10;
// The line the pictures stand on: two cell rows above the body's floor.
constexpr u16 kPictureFloorY = 0x00E8;
// Frames the closing pose stays before the body at rest replaces it.
constexpr u8 kClosingFrames = 5;
constexpr u8 kListSound = 0xD6, kFlashSound = 0xBA;
// The target's hit reaction at each flash.
constexpr u16 kReactionRoutine = 5, kReactionFrames = 12;

// Phase values of these attacks.
constexpr u8 kPhaseStrike = 1, kPhaseFlashDone = 2;

// Progress bits (+ 4). The body objects: the first list started; the
// one-list object's closing pose and hand-over; the two-list object's
// second list, closing pose and hand-over.
constexpr u32 kListStarted = 0, kOneClosing = 1, kOneHandOver = 2;
constexpr u32 kTwoSecondList = 2, kTwoClosing = 4, kTwoHandOver = 5;
// The flashes: the first and the second flash started.
constexpr u32 kFlashStarted = 0, kSecondFlash = 1;

// The picture at A0 drawn (the run's last act).
u32 draw_picture(ORBT_CALLER) {
  setw(D1, kPictureCells);
  setw(D2, kPictureRows);
  return F_01706E();
}

// The blink of a flash by its count (+ 0x11, one up): hidden at 3, shown
// at 5, hidden from 7 on. The new count.
u8 blink() {
  const u8 count = count_frame();
  if (count == 3 || count == 7) show(false);
  if (count == 5) show(true);
  return count;
}

// A flash appears: its picture shown, the target into its hit reaction.
void flash_on(u32 mapping) {
  strike_link(kReactionRoutine, kReactionFrames);
  show(true);
  set_mapping(mapping);
}

}  // namespace

// The set-up of a body object: placed on the owner, its lists reset,
// hidden for good (it draws in the plane only), state 0 and the phase 0.
#define BODY_SETUP()                                                     \
  do {                                                                   \
    JSR(F_012618, RA_SELF); /* placed on the owner */                    \
    JSR(F_015E1C, RA_SELF); /* list stepper cleared */                   \
    show(false);                                                         \
    set_step(0);                                                         \
    wr8(Battle_AttackPhase, 0);                                          \
  } while (0)

// The first list of a body object: it waits for the enemy's sprite to
// show its first frame, holds it and starts `list` with its sound; then
// the list one step on (A0 = the picture now due), the strike signalled
// while picture 2 shows.
#define BODY_FIRST_LIST(list)                                            \
  do {                                                                   \
    if (!progress_bit(kListStarted)) {                                   \
      if (owner_sprite_frame() != 0) return RTS();                       \
      hold_owner_sprite(true);                                           \
      bset_byte(A4 + BattleObj_Progress, kListStarted);                  \
      set_script(list);                                                  \
      wr8(Sound_Queue, kListSound);                                      \
    }                                                                    \
    JSR(F_025480, RA_SELF); /* A0 = the picture due */                   \
    if (list_frame() == 2) wr8(Battle_AttackPhase, kPhaseStrike);        \
  } while (0)

// The closing pose `map` drawn over the body.
#define CLOSING_POSE(map)                                                \
  do {                                                                   \
    A0 = (map);                                                          \
    setw(D1, kPictureCells);                                             \
    setw(D2, kPictureRows);                                              \
    JSR(F_01706E, RA_SELF);                                              \
  } while (0)

// The closing pose's count one on; at its fifth frame the enemy's sprite
// let go and the body at rest drawn back, and state `next`; otherwise the
// run ends here.
#define BODY_REST_AFTER_CLOSING(next)                                    \
  do {                                                                   \
    if (count_frame() != kClosingFrames) return RTS();                   \
    hold_owner_sprite(false);                                            \
    A0 = BodyMapAtk_RestMap;                                             \
    setw(D1, kPictureCells);                                             \
    setw(D2, kRestRows);                                                 \
    JSR(F_0254F4, RA_SELF); /* the body at rest on its floor */          \
    set_step(next);                                                      \
  } while (0)

// The hand-over: once the target's reaction has run out it gets routine
// 12 and the engine is told (progress bit `bit`); once the engine has
// cleared Battle_DamageFlags the object ends and the turn flow goes on.
namespace {
u32 body_hand_over(ORBT_CALLER, u32 bit) {
  if (damage_step_over(bit)) end_object();
  return RTS();
}
}  // namespace

// A4 = a body object, A0 = an Enigma-compressed body map of D1.w x D2.w
// cells: unpacked with the owner's first tile and palette added, and
// copied into PlaneABuf centred on the owner's X, standing on Y 0xE8 (two
// rows above the body's floor, so a 10 x 8 picture replaces the upper
// rows of the 10 x 10 body).
ORBT_ROUTINE(01706E, sub_1706E) {
  JSR(F_0254D6, RA_SELF);  // the map unpacked into Battle_UnpackBuf
  A1 = rd32(A4 + BattleObj_Owner);
  setw(D3, rd16(A1 + Fighter_X));
  setw(D4, kPictureFloorY);
  A0 = PlaneABuf;
  JSR(F_025518, RA_SELF);  // A1 = the block's top-left cell
  A0 = Battle_UnpackBuf;
  return PlaneMapToRAM();
}

// The one-list body object. State 0: the list over the body (nothing
// drawn in the step that reports its end). State 4: the last picture
// stays until the flash writes 2, then the closing pose for four frames
// and the body at rest. State 8: the target's damage handed over.
ORBT_ROUTINE(016FC8, sub_16FC8) {
  if (first_run()) BODY_SETUP();
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      BODY_FIRST_LIST(BodyMapAtk_List);
      if (anim_ended()) {
        set_step(4);
        return RTS();
      }
      return draw_picture(SELF);
    case 4:
      if (!progress_bit(kOneClosing)) {
        if (rd8(Battle_AttackPhase) != kPhaseFlashDone) return RTS();
        bset_byte(A4 + BattleObj_Progress, kOneClosing);
        JSR(F_015E1C, RA_SELF);  // the count (+ 0x11) from 0
        CLOSING_POSE(BodyMapAtk_ClosingMap);
      }
      BODY_REST_AFTER_CLOSING(8);
      [[fallthrough]];
    case 8:
      return body_hand_over(SELF, kOneHandOver);
    default:
      return m68k_call(BodyMapAtk_StateTbl + (u16)D0);
  }
}

// The two-list body object: its lists, the closing pose and the body at
// rest run straight through (states 0, 4 and 8, each going on with the
// next in the step it ends), then the hand-over (state 12).
ORBT_ROUTINE(016D1C, sub_16D1C) {
  if (first_run()) BODY_SETUP();
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      BODY_FIRST_LIST(BodyMapAtk2_List1);
      if (!anim_ended()) return draw_picture(SELF);
      set_step(4);
      [[fallthrough]];
    case 4:
      if (first_time(kTwoSecondList)) {
        JSR(F_015E1C, RA_SELF);  // list stepper cleared
        set_script(BodyMapAtk2_List2);
        wr8(Sound_Queue, kListSound);
      }
      JSR(F_025480, RA_SELF);  // A0 = the picture due
      if (!anim_ended()) return draw_picture(SELF);
      set_step(8);
      [[fallthrough]];
    case 8:
      if (first_time(kTwoClosing)) {
        set_timer(0);
        CLOSING_POSE(BodyMapAtk2_ClosingMap);
      }
      BODY_REST_AFTER_CLOSING(12);
      [[fallthrough]];
    case 12:
      return body_hand_over(SELF, kTwoHandOver);
    default:
      return m68k_call(BodyMapAtk2_StateTbl + (u16)D0);
  }
}

// The single flash: hidden until the phase reads 1; then the common hit
// effect (once per attack), the target's hit reaction and the picture
// blinking at the enemy; after 24 steps the phase at 2 and the end.
ORBT_ROUTINE(017134, sub_17134) {
  if (first_run()) {
    JSR(F_012618, RA_SELF);  // placed on the owner
    JSR(F_015E1C, RA_SELF);  // the count (+ 0x11) from 0
    show(false);
    set_step(0);
    wr8(Battle_AttackPhase, 0);
    wr8(Battle_HitShown, 0);
  }
  if (!progress_bit(kFlashStarted)) {
    if (rd8(Battle_AttackPhase) != kPhaseStrike) return RTS();
    bset_byte(A4 + BattleObj_Progress, kFlashStarted);
    JSR(F_03582C, RA_SELF);  // the hit's effect or sound, once per attack
    flash_on(HitFlash_Mapping1);
  }
  if (blink() == 24) {
    wr8(Battle_AttackPhase, kPhaseFlashDone);
    wr16(A4 + BattleObj_Type, 0);
  }
  return RTS();
}

// The double flash: on phase 1 a flash with its sound and the target's
// hit reaction (state 0, 16 steps); 20 steps later a second picture with
// the sound and the reaction again (state 4), which ends 24 steps on. It
// leaves the phase alone.
ORBT_ROUTINE(016E9E, sub_16E9E) {
  if (first_run()) {
    JSR(F_012618, RA_SELF);  // placed on the owner
    JSR(F_015E1C, RA_SELF);  // the count (+ 0x11) from 0
    show(false);
    set_step(0);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      if (!progress_bit(kFlashStarted)) {
        if (rd8(Battle_AttackPhase) != kPhaseStrike) return RTS();
        bset_byte(A4 + BattleObj_Progress, kFlashStarted);
        wr8(Sound_Queue, kFlashSound);
        flash_on(HitFlash_Mapping1);
      }
      if (blink() == 16) {
        set_step(4);
        set_timer(0);
      }
      return RTS();
    case 4:
      if (!progress_bit(kSecondFlash)) {
        if (count_frame() != 21) return RTS();
        bset_byte(A4 + BattleObj_Progress, kSecondFlash);
        set_mapping(HitFlash_Mapping2);
        set_timer(0);
        show(true);
        wr8(Sound_Queue, kFlashSound);
        strike_link(kReactionRoutine, kReactionFrames);
      }
      if (blink() == 24) wr16(A4 + BattleObj_Type, 0);
      return RTS();
    default:
      return m68k_call(DoubleFlash_StateTbl + (u16)D0);
  }
}
