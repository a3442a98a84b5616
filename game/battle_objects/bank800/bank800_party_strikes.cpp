// The technique caster's strike on the whole party and the sweep that
// carries it. The two talk through Battle_AttackPhase:
//   - the strike lets sprites pass in front of the party panels from its
//     first frame, stays hidden for three frames, then blanks two pieces
//     of the caster's body and plays its list there; at the list's end it
//     sets the phase to 2 and makes the sweep (type 872) and, a frame
//     later, a type-788 child. Once the phase is back at 0 and every
//     member's reaction has run out, the five places take the hit; once
//     that has been shown, a closing frame, the body drawn back, the
//     panels in front again and the turn handed on;
//   - the sweep crosses the panels' height from X 128 to 384, 64 pixels a
//     frame, starting the reaction of one fighter of its list at each
//     step; then it waits for the phase to read 3, sets it to 0xFE, makes
//     two type-788 children and ends.
#include "game/battle_objects/bank800/bank800_caster_steps.h"

using namespace bank800;

namespace {

// Progress bits of the strike (bit 0, shown with the body blanked, is
// CASTER_SHOW_OVER_PIECES's; bit 7, the party handed over, the shared
// party hand-over's): the type-788 child made; closing begun.
constexpr u32 kMarkChildMade = 1, kMarkClosing = 6;
// Of the sweep: it has reached its last place.
constexpr u32 kMarkSwept = 0;

constexpr u8 kHiddenFrames = 3, kClosingFrames = 4;
constexpr u16 kPanelsY = 0x118;
constexpr u16 kSweepStart = 0x40, kSweepStep = 64, kSweepEnd = 0x180;
// w: the sweep's index (0-4) of the fighter struck in this frame.
constexpr u32 kSweepIndex = 0x06;

}  // namespace

// A type-788 child from the first free slot after `from`, placed by
// F_024A20 at `x` on the panels' line with the script `script`.
#define PHASE_CHILD(from, x, script)                                \
  do {                                                              \
    BANK800_CHILD((from), ObjType_PhaseChild);                      \
    wr16(A1 + BattleObj_X, (x));                                    \
    wr16(A1 + BattleObj_Y, kPanelsY);                               \
    wr32(A1 + BattleObj_Script, (script));                          \
  } while (0)

// The strike on the whole party.
ORBT_ROUTINE(0237AA, sub_237AA) {
  if (first_run()) {
    JSR(F_020670, RA_SELF);  // placed on the owner
    JSR(F_020692, RA_SELF);  // list state cleared
    set_step(0);
    show(false);
    wr32(A4 + BattleObj_Script, CasterPartyStrike_List);
    panels_behind();
    JSR(F_0255C2, RA_SELF);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      CASTER_SHOW_OVER_PIECES(kHiddenFrames, CasterPartyStrike_Pieces);
      JSR(F_0256F4, RA_SELF);
      if (anim_ended()) {
        set_step(4);
        set_mapping(CasterPartyStrike_WaitMapping);
        wr8(Battle_AttackPhase, 2);
        BANK800_NEW_CHILD(BattleObj_Slot44, ObjType_PartySweep872);
        wr32(A1 + BattleObj_Mapping, PartyBodyStrike_FlashMapping);
        JSR(F_024A20, RA_SELF);
      }
      return RTS();
    case 4:
      if (first_time(kMarkChildMade)) {
        wr8(A4 + BattleObj_FrameTimer, 0);
        wr8(Sound_Queue, 0xC3);
        PHASE_CHILD(BattleObj_Slot40, 0x100, PartyBodyStrike_PhaseScript);
      }
      if (rd8(Battle_AttackPhase) == 0) set_step(8);
      return RTS();
    case 8:
      if (!progress_bit(kMarkClosing)) {
        // Empty places count as done in the wait; all five take routine 12.
        if (!party_damage_handed_and_cleared()) return RTS();
        bset_byte(A4 + BattleObj_Progress, kMarkClosing);
        wr8(A4 + BattleObj_FrameTimer, 0);
        set_mapping(CasterPartyStrike_ClosingMapping);
      }
      if (count_frame() == kClosingFrames) {
        wr16(A4 + BattleObj_Type, 0);
        REDRAW_CASTER_BODY();
        JSR(F_025232, RA_SELF);  // the panels in front of the sprites again
        wr16(Battle_Routine, BattleRoutine_TurnFlow);
      }
      return RTS();
    default:
      BAD_STEP();
  }
}

// The sweep, placed and given its mapping by its creator; it has no step
// word.
ORBT_ROUTINE(0236B6, sub_236B6) {
  if (first_run()) {
    JSR(F_020692, RA_SELF);  // list state cleared
    wr8(A4 + BattleObj_Progress, 0);
    wr16(A4 + BattleObj_X, kSweepStart);
    wr16(A4 + BattleObj_Y, kPanelsY);
    wr16(A4 + kSweepIndex, 0xFFFF);
  }
  if (!progress_bit(kMarkSwept)) {
    u16 x = (u16)(rd16(A4 + BattleObj_X) + kSweepStep);
    wr16(A4 + BattleObj_X, x);
    u16 k = (u16)(rd16(A4 + kSweepIndex) + 1);
    wr16(A4 + kSweepIndex, k);
    A2 = rd32(Sweep_Fighters + 4u * k);
    wr16(A2 + Fighter_Routine, Fighter_RoutineHitReaction);
    wr16(A2 + Fighter_Timer, 14);
    if (x != kSweepEnd) return RTS();
    bset_byte(A4 + BattleObj_Progress, kMarkSwept);
  }
  if (rd8(Battle_AttackPhase) == 3) {
    wr8(Battle_AttackPhase, 0xFE);
    PHASE_CHILD(A4, 0xE0, Sweep_ChildScript1);
    PHASE_CHILD(A4, kSweepEnd, Sweep_ChildScript2);
    wr16(A4 + BattleObj_Type, 0);
  }
  return RTS();
}
