// The three body substitutes of a plane-drawn enemy. Each waits a few
// hidden frames and then for the enemy's sprite to show its first frame,
// holds both sprite records, blanks a 6 x 7-cell block of the body and
// plays its own list there:
//   - the first strikes the target at list frame 3 itself, and at the
//     list's end hides, draws the body back and hands the target over;
//   - the second leaves the blow to a type-848 child made at the list's
//     end (phase 0xFF), waits for it and for the target, hands it over,
//     plays a second list and draws the body back;
//   - the third makes three effect children at the take-over, shows
//     itself a frame later, strikes at list frame 2 and closes as the
//     first.
#include "game/battle_objects/bank800/bank800_piece_steps.h"

using namespace bank800;

namespace {
// Progress bits of the third substitute: shown; of the first and third:
// the strike made.
constexpr u32 kMarkShown = 1, kMarkStruck = 2;
}  // namespace

// The set-up the three share: placed on the owner, hidden, the list
// `list`; with `clear_hit`, the hit effect made ready for this attack.
#define SUBSTITUTE_SETUP(list, clear_hit)                 \
  do {                                                    \
    if (first_run()) {                                    \
      JSR(F_020670, RA_SELF); /* placed on the owner */   \
      JSR(F_020692, RA_SELF); /* list state cleared */    \
      set_step(0);                                        \
      show(false);                                        \
      wr32(A4 + BattleObj_Script, (list));                \
      if (clear_hit) wr8(Battle_HitShown, 0);             \
    }                                                     \
  } while (0)

// At the first list's end: hidden, the body `map` drawn back, the owner's
// records let go, and the hand-over step.
#define SUBSTITUTE_LIST_END(map)                          \
  do {                                                    \
    if (anim_ended()) {                                   \
      show(false);                                        \
      BANK800_GIVE_BACK_BODY((map), PieceBody_Width, PieceBody_Height); \
      set_step(4);                                        \
    }                                                     \
  } while (0)

// The hand-over step: the target takes the hit once its reaction has run
// out; once that has been shown the object ends.
#define SUBSTITUTE_HAND_OVER()                            \
  do {                                                    \
    if (!link_handed_over(kPieceHandedOver)) return RTS(); \
    if (rd8(Battle_DamageFlags) == 0) end_object();       \
    return RTS();                                         \
  } while (0)

// The first substitute: ten frames' delay, the strike at list frame 3.
ORBT_ROUTINE(023B58, sub_23B58) {
  SUBSTITUTE_SETUP(SubstituteA_List, true);
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      PIECE_DELAY(10);
      PIECE_TAKE_OVER();
      JSR(F_0256F4, RA_SELF);
      if (rd8(A4 + BattleObj_ListFrame) == 3 && first_time(kMarkStruck)) {
        strike_link(Fighter_RoutineHitReaction, 14);
        JSR(F_03582C, RA_SELF);  // the hit effect
      }
      SUBSTITUTE_LIST_END(PieceBody_MapA);
      return RTS();
    case 4:
      SUBSTITUTE_HAND_OVER();
    default:
      BAD_STEP();
  }
}

// The second substitute: five frames' delay; its child carries the blow.
ORBT_ROUTINE(023D0A, sub_23D0A) {
  SUBSTITUTE_SETUP(SubstituteB_List, false);
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      PIECE_DELAY(5);
      PIECE_TAKE_OVER();
      JSR(F_0256F4, RA_SELF);
      if (anim_ended()) {
        set_step(4);
        wr8(Battle_AttackPhase, 0xFF);
        BANK800_NEW_CHILD(BattleObj_Slot40, ObjType_PieceChild848);
        wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));
        wr8(A1 + BattleObj_TileHigh, 0x40);
        wr32(A1 + BattleObj_Link, rd32(A4 + BattleObj_Link));
        wr16(A1 + BattleObj_X, (u16)(rd16(A4 + BattleObj_X) - 3));
        wr16(A1 + BattleObj_Y, rd16(A4 + BattleObj_Y));
        wr16(A1 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + 0x0D60));
        wr32(A1 + BattleObj_Script, SubstituteB_ChildScript);
        wr8(A1 + Child_HitFrame, 2);
        wr8(Sound_Queue, 0xC2);
      }
      return RTS();
    case 4:
      PIECE_SECOND_LIST_STEP(SubstituteB_SecondList, PieceBody_MapB);
    default:
      BAD_STEP();
  }
}

// The third substitute: five frames' delay; three effect children at the
// take-over, itself shown a frame later; the strike at list frame 2.
ORBT_ROUTINE(023EE8, sub_23EE8) {
  SUBSTITUTE_SETUP(SubstituteC_List, true);
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      PIECE_DELAY(5);
      if (!progress_bit(kPieceTaken)) {
        A1 = owner_sprite();
        flags_move8(rd8(A1 + AnimSlot_Frame));
        if (!m68k.Z) return RTS();
        hold_owner_records(true, true);
        bset_byte(A4 + BattleObj_Progress, kPieceTaken);
        wr8(Sound_Queue, 0xD5);
        BANK800_CHILD(BattleObj_Slot40, ObjType_BodyStrikeChild836);
        wr32(A1 + BattleObj_Script, SubstituteC_ChildScript836);
        wr8(A1 + BattleObj_Countdown, 23);
        BANK800_NEW_CHILD(BattleObj_Slot40, ObjType_BodyEffect832);
        JSR(F_024A46, RA_SELF);
        wr32(A1 + BattleObj_Script, SubstituteC_ChildScript832A);
        BANK800_NEW_CHILD(BattleObj_Slot40, ObjType_BodyEffect832);
        JSR(F_024A46, RA_SELF);
        wr32(A1 + BattleObj_Script, SubstituteC_ChildScript832B);
        return RTS();
      }
      if (first_time(kMarkShown)) {
        show(true);
        PIECE_BLANK();
      }
      JSR(F_0256F4, RA_SELF);
      if (rd8(A4 + BattleObj_ListFrame) == 2 && first_time(kMarkStruck)) {
        JSR(F_03582C, RA_SELF);  // the hit effect
        strike_link(Fighter_RoutineHitReaction, 14);
      }
      SUBSTITUTE_LIST_END(PieceBody_MapB);
      return RTS();
    case 4:
      SUBSTITUTE_HAND_OVER();
    default:
      BAD_STEP();
  }
}
