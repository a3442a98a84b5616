// The technique caster's strike on one fighter and the falling hit that
// carries its blow. The two talk through Battle_AttackPhase:
//   - the strike stays hidden for five frames, then blanks two pieces of
//     the caster's body and plays its list there; at the list's end it
//     lets sprites pass in front of the party panels, sets the phase to
//     0xFF and makes the blow's child (type 880). Once the phase is back
//     at 0 and the target's reaction has run out, the target takes the
//     hit; once that has been shown, a closing frame, the panels in front
//     again, the body drawn back and the turn handed on;
//   - the falling hit drops from line 0x20 to 0xE0 at its creator's X,
//     plays its list, starts the target's reaction at the list's second
//     frame and at the list's end frees itself and adds 1 to the phase.
#include "game/battle_objects/bank800/bank800_caster_steps.h"

using namespace bank800;

namespace {

// Progress bits of the strike (bit 0, shown with the body blanked, is
// CASTER_SHOW_OVER_PIECES's): closing begun; the target handed over.
constexpr u32 kMarkClosing = 6, kMarkHandedOver = 7;
// Of the falling hit: its list started; the target's reaction started.
constexpr u32 kMarkListStarted = 1, kMarkReacting = 2;

constexpr u8 kHiddenFrames = 5, kClosingFrames = 4;
constexpr u16 kFallTop = 0x20, kFallStep = 64, kFallBottom = 0xE0;

}  // namespace

// The strike on the link target.
ORBT_ROUTINE(023544, sub_23544) {
  if (first_run()) {
    JSR(F_020670, RA_SELF);  // placed on the owner
    JSR(F_020692, RA_SELF);  // list state cleared
    set_step(0);
    show(false);
    wr32(A4 + BattleObj_Script, CasterStrike_List);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      CASTER_SHOW_OVER_PIECES(kHiddenFrames, CasterStrike_Pieces);
      JSR(F_0256F4, RA_SELF);
      if (anim_ended()) {
        wr8(A4 + BattleObj_FrameTimer, 0);
        set_step(4);
        set_mapping(CasterStrike_WaitMapping);
        panels_behind();
        JSR(F_0255C2, RA_SELF);
        wr8(Battle_AttackPhase, 0xFF);
        BANK800_CHILD(BattleObj_Slot40, ObjType_PartyBurst880);
      }
      return RTS();
    case 4:
      if (rd8(Battle_AttackPhase) != 0) return RTS();
      if (!link_handed_over(kMarkHandedOver)) return RTS();
      if (!progress_bit(kMarkClosing)) {
        if (rd8(Battle_DamageFlags) != 0) return RTS();
        bset_byte(A4 + BattleObj_Progress, kMarkClosing);
        wr8(A4 + BattleObj_FrameTimer, 0);
        set_mapping(CasterStrike_ClosingMapping);
      }
      if (count_frame() == kClosingFrames) {
        panels_in_front();
        JSR(F_02558A, RA_SELF);
        REDRAW_CASTER_BODY();
        end_object();
      }
      return RTS();
    default:
      BAD_STEP();
  }
}

// The falling hit, placed by its creator.
ORBT_ROUTINE(023498, sub_23498) {
  if (first_run()) {
    set_step(0);
    JSR(F_020692, RA_SELF);  // list state cleared
    show(true);
    set_mapping(FallingHit_Mapping);
    wr16(A4 + BattleObj_Y, kFallTop);
    wr8(A4 + BattleObj_Progress, 0);
    wr8(Sound_Queue, 0xC3);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0: {
      u16 y = (u16)(rd16(A4 + BattleObj_Y) + kFallStep);
      wr16(A4 + BattleObj_Y, y);
      if (y == kFallBottom) set_step(4);
      return RTS();
    }
    case 4:
      if (first_time(kMarkListStarted)) wr32(A4 + BattleObj_Script, FallingHit_List);
      JSR(F_0256AE, RA_SELF);
      if (rd8(A4 + BattleObj_ListFrame) == 1 && first_time(kMarkReacting))
        strike_link(Fighter_RoutineHitReaction, 14);
      end_with_script();
      return RTS();
    default:
      BAD_STEP();
  }
}
