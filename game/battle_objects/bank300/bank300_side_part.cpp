// The side-part party attack of the 300 range: an enemy drawn in plane A
// with two side parts in fighter slots 6 and 8 attacks the whole party.
// Its objects pace one another through Battle_AttackPhase, the start cue
// (Battle_AttackCue = 1) and Battle_DamageFlags.
//   - The owner object catches the owner's sprite at its first frame and
//     holds it (the cue), counts fourteen frames, blinks through its first
//     list, starts the parts (phase 1, sound 0xC5), blinks through eight
//     loops of its second list and flickers out over twenty frames.
//   - Each side part, on the cue, takes its 6 x 8-cell block out of the
//     plane and stands in its place as a sprite: it rises six pixels after
//     its first list, plays its second list once the parts are started,
//     its third twelve times (phase 2), sends the party into its reaction
//     (routine 5 for 58 frames, sound 0xC3) and plays its fourth eight
//     times and its fifth once. It then hands the party's damage step
//     over place by place in slot order (phase 3), and once the engine is
//     done sinks back to the rest line, waits six frames and puts its
//     body back into the plane.
//   - The body swap, on the cue, swaps the owner's body in plane A for its
//     attack map (sound 0xD6) and plays its list; once the party's damage
//     step is over it shows the overlay for seven frames, lets the sprite
//     go, puts the body back at rest and hands the battle on.
#include "game/battle_objects/bank300/bank300.h"
#include "game/battle_objects/bank64/bank64_attack_steps.h"

namespace {

using namespace bank300;
using namespace bank64;

// Battle_AttackPhase in this attack: the parts started; a part past its
// third list; the party's damage step handed over.
constexpr u8 kPartsStarted = 1, kPartLooped = 2, kPartyHandedOver = 3;
// The cue's value once the owner's sprite is held.
constexpr u8 kCue = 1;
// The side part's lifted and resting heights.
constexpr u16 kLiftedY = 0x00D2, kRestY = 0x00D8;

// The cue taken (progress bit 7 set), or false while it has not come.
inline bool take_cue() {
  if (rd8(Battle_AttackCue) != kCue) return false;
  bset_byte(A4 + BattleObj_Progress, 7);
  return true;
}

// The party's damage step handed over in slot order: a place whose
// reaction still runs holds back the later ones (the earlier ones are
// written again on the next pass). A place with no member counts as done.
inline bool party_handed_over() {
  for (u32 s = 1; s <= 5; s++) {
    if (!party_countdown_done(s)) return false;
    wr16(fighter_slot(s) + Fighter_Routine, 12);
  }
  return true;
}

// The owner object shown only while its list's frame timer is 1 or 2.
inline void blink() { show(rd8(A4 + BattleObj_FrameTimer) <= 2); }

// The side part's states, the same for both parts.
u32 side_part_steps(ORBT_CALLER) {
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0:  // the first list, then six pixels up
      if (!anim_ended()) {
        show(true);
        JSR(F_0256F4, RA_SELF);
        if (!anim_ended()) return RTS();
      }
      set_y((u16)(y() - 1));
      if (y() == kLiftedY) {
        bclr_byte(A4 + BattleObj_Progress, 0);
        set_step(4);
      }
      return RTS();
    case 4:  // the second list once the parts are started
      if (!progress_bit(0)) {
        if (rd8(Battle_AttackPhase) != kPartsStarted) return RTS();
        JSR(F_015E1C, RA_SELF);
        set_script(SidePart_List2);
        wr32(A4 + BattleObj_AuxTable, SidePart_List2Mappings);
        bset_byte(A4 + BattleObj_Progress, 0);
      }
      JSR(F_025270, RA_SELF);
      if (!anim_ended()) return RTS();
      set_step(8);
      [[fallthrough]];
    case 8:  // the third list twelve times
      if (first_time(1)) {
        wr8(A4 + BattleObj_Loops, 12);
        set_script(SidePart_List3);
        JSR(F_015E1C, RA_SELF);
      }
      JSR(F_0256AE, RA_SELF);
      if (!anim_ended()) return RTS();
      set_step(12);
      wr8(Battle_AttackPhase, kPartLooped);
      [[fallthrough]];
    case 12:  // the party into its reaction; the fourth list eight times
      if (first_time(2)) {
        strike_party(5, 58);
        wr8(Sound_Queue, 0xC3);
        wr8(A4 + BattleObj_Loops, 8);
        set_script(SidePart_List4);
        JSR(F_015E1C, RA_SELF);
      }
      JSR(F_0256AE, RA_SELF);
      if (!anim_ended()) return RTS();
      set_step(16);
      [[fallthrough]];
    case 16:  // the fifth list
      if (first_time(3)) {
        JSR(F_015E1C, RA_SELF);
        set_script(SidePart_List5);
        wr32(A4 + BattleObj_AuxTable, SidePart_List5Mappings);
      }
      JSR(F_025270, RA_SELF);
      if (anim_ended()) {
        set_step(20);
        set_mapping(BodySkill_AfterMapping);
      }
      return RTS();
    case 20:  // the party's damage step, the descent, the body back
      if (!progress_bit(4)) {
        if (!party_handed_over()) return RTS();
        wr8(Battle_DamageFlags, 0xFF);
        bset_byte(A4 + BattleObj_Progress, 4);
        wr8(Battle_AttackPhase, kPartyHandedOver);
      }
      if (!progress_bit(5)) {
        if (rd8(Battle_DamageFlags) != 0) return RTS();
        bset_byte(A4 + BattleObj_Progress, 5);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      if (!progress_bit(6)) {
        set_y((u16)(y() + 1));
        if (y() == kRestY) bset_byte(A4 + BattleObj_Progress, 6);
        return RTS();
      }
      set_mapping(EnemyBody_RestMapping);
      if (count_frame() != 7) return RTS();
      wr16(A4 + BattleObj_Type, 0);
      A0 = EnemyBody_BodyMap;
      JSR(F_0254D6, RA_SELF);  // unpacked into Battle_UnpackBuf
      D1 = SidePart_BodyWidth;
      D2 = SidePart_BodyHeight;
      A1 = owner();
      setw(D3, rd16(A1 + Fighter_X));
      setw(D4, 0x00F8);
      A0 = PlaneABuf;
      JSR(F_025518, RA_SELF);  // A1 = the block's top-left cell
      A0 = Battle_UnpackBuf;
      return PlaneMapToRAM();
    default:
      BAD_STEP();
  }
}

// A side part standing for the enemy in fighter slot `slot` (its owner,
// written as the sign-extended short address): set up, then from the cue
// on its block of the plane erased and its states run.
u32 side_part(ORBT_CALLER, u32 slot) {
  if (first_run()) {
    wr32(A4 + BattleObj_Owner, 0xFFFF0000u | fighter_slot(slot));
    BANK300_SETUP();
    set_step(0);
    show(false);
    set_script(SidePart_RiseList);
    wr8(A4 + BattleObj_TileHigh, 0x40);
  }
  if (!progress_bit(7)) {
    if (!take_cue()) return RTS();
    D1 = SidePart_BodyWidth;
    D2 = SidePart_BodyHeight;
    JSR(F_0255FA, RA_SELF);  // the part's block of the plane erased
  }
  return side_part_steps(SELF);
}

}  // namespace

// The side parts of fighter slots 6 and 8.
ORBT_ROUTINE(018D7C, sub_18D7C) { return side_part(SELF, 6); }
ORBT_ROUTINE(018D06, sub_18D06) { return side_part(SELF, 8); }

// The owner object. State 0: the owner's sprite caught and held (the cue),
// fourteen frames, the first list blinking. State 4: the parts started,
// the second list blinking eight times. State 8: shown on its 1st, 4th,
// 8th, 13th and 19th frames; it ends on the 20th.
ORBT_ROUTINE(019064, sub_19064) {
  if (first_run()) {
    BANK300_SETUP();
    show(false);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    set_step(0);
    wr16(Battle_AttackPhase, 0);  // the phase and the cue
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0:
      if (!progress_bit(7)) {
        if (!catch_owner_sprite(7)) return RTS();
        wr8(Battle_AttackCue, kCue);
      }
      if (!progress_bit(0)) {
        if (count_frame() != 14) return RTS();
        bset_byte(A4 + BattleObj_Progress, 0);
        set_script(SideOwner_BlinkList1);
        return F_015E1C();
      }
      JSR(F_0256AE, RA_SELF);
      if (!anim_ended()) {
        blink();
        return RTS();
      }
      set_step(4);
      [[fallthrough]];
    case 4:
      if (first_time(1)) {
        wr8(Battle_AttackPhase, kPartsStarted);
        wr8(A4 + BattleObj_Loops, 8);
        set_script(SideOwner_BlinkList2);
        JSR(F_015E1C, RA_SELF);
        wr8(Sound_Queue, 0xC5);
      }
      JSR(F_0256AE, RA_SELF);
      if (!anim_ended()) {
        blink();
        return RTS();
      }
      set_step(8);
      [[fallthrough]];
    case 8: {
      if (first_time(2)) wr8(A4 + BattleObj_FrameTimer, 0);
      show(false);
      const u8 count = count_frame();
      if (count == 1 || count == 4 || count == 8 || count == 13 || count == 19) show(true);
      if (count == 20) wr16(A4 + BattleObj_Type, 0);
      return RTS();
    }
    default:
      BAD_STEP();
  }
}

// The body swap. From the cue: the owner's body swapped for its attack
// map. State 0: sound 0xD6 and its list. State 4: once the party's damage
// step is over, the overlay for seven frames; then the sprite let go, the
// body back at rest and the battle handed on.
ORBT_ROUTINE(0191FE, sub_191FE) {
  if (first_run()) {
    BANK300_SETUP();
    set_step(0);
    set_script(BodySwap_List);
    show(false);
  }
  if (!progress_bit(7)) {
    if (!take_cue()) return RTS();
    show(true);
    body_swap_args(BodySwap_AttackMap);
    JSR(F_0254F4, RA_SELF);
  }
  setw(D0, rd16(A4 + BattleObj_State));
  switch (D0 & 0xFFFF) {
    case 0:
      if (first_time(2)) wr8(Sound_Queue, 0xD6);
      JSR(F_0256F4, RA_SELF);
      if (anim_ended()) set_step(4);
      return RTS();
    case 4:
      if (!progress_bit(0)) {
        if (rd8(Battle_AttackPhase) != kPartyHandedOver || rd8(Battle_DamageFlags) != 0) return RTS();
        bset_byte(A4 + BattleObj_Progress, 0);
        JSR(F_015E1C, RA_SELF);
        set_mapping(BodySwap_OverlayMapping);
      }
      if (count_frame() != 7) return RTS();
      end_object();
      hold_owner_sprite(false);
      body_swap_args(BodySwap_RestMap);
      return F_0254F4();
    default:
      BAD_STEP();
  }
}
