// The sign attacks of the 10 x 10-cell boss: a fixed sign near the boss
// blinks seven times, then bursts at it release effect children, the
// party (or one target) is struck, and the attack ends with the party's or
// the target's result wait.
#include "game/battle_objects/bank1792/bank1792_sign_steps.h"

namespace {

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }

// The set-up of the two sign attacks on the party: the sign shown moved by
// (dx, dy), Battle_ShotVramAdd 0x0440 for the party state's children.
#define SIGN_PARTY_SETUP(dx, dy)                 \
  do {                                           \
    SIGN_SETUP(BlinkSign_Mapping);               \
    sign_move((dx), (dy));                       \
    wr16(Battle_ShotVramAdd, 0x0440);            \
    wr8(Sound_Queue, 0xCD);                      \
  } while (0)

// State 4 of the two: back in place (moved by (dx, dy)) in its first
// frame, a burst from slot `slot` on moved by (bx, by) with sound 0xBB;
// the party state from the 13th frame on.
inline u32 sign_party_burst(ORBT_CALLER, int dx, int dy, u32 slot, int bx, int by) {
  if (first_time(1)) sign_move(dx, dy);
  switch (count_frame()) {
    case 1:
      wr8(Sound_Queue, 0xBB);
      SIGN_BURST(slot, 0x80);
      child_move(bx, by);
      break;
    case 13:
      set_step(8);
      wr8(A4 + BattleObj_FrameTimer, 0);
      break;
    default:
      break;
  }
  return RTS();
}

}  // namespace

// The sign with a partner: four bursts around the sign in its first frame
// after the blink, a type-1848 partner two frames later; once the partner
// has brought Battle_AttackPhase back to 0, the party result wait. It
// strikes nobody itself.
ORBT_ROUTINE(0297D0, sub_297D0) {
  if (first_run()) {
    SIGN_SETUP(BlinkSign_PartnerMapping);
    wr8(Sound_Queue, 0xCD);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return sign_blink_phase(SELF);
    case 4:
      if (progress_bit(1)) {
        if (rd8(Battle_AttackPhase) == 0) {
          set_step(8);
          wr8(A4 + BattleObj_FrameTimer, 0);
        }
        return RTS();
      }
      switch (count_frame()) {
        case 1: {
          wr8(Sound_Queue, 0xBB);
          static constexpr int kAround[4][2] = {{-40, 0}, {40, 0}, {-32, -48}, {32, -48}};
          for (const auto& d : kAround) {
            SIGN_BURST(52, 0x80);
            child_move(d[0], d[1]);
          }
          return RTS();
        }
        case 3:
          NEW_CHILD(50, ObjType_SignPartner);
          wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0440));
          bset_byte(A4 + BattleObj_Progress, 1);
          return RTS();
        default:
          return RTS();
      }
    case 8:
      bank1792_party_result_wait();
      return RTS();
    default:
      return m68k_call(SignPartner_StateTbl + (u16)D0);
  }
}

// The sign 48 pixels left of and 8 above its place blinks; back in place,
// a burst 40 pixels left of it; twelve frames later the two waves on the
// party, then its result wait.
ORBT_ROUTINE(029910, sub_29910) {
  if (first_run()) SIGN_PARTY_SETUP(-48, -8);
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return sign_blink_phase(SELF);
    case 4:
      return sign_party_burst(SELF, 48, 8, 52, -40, 0);
    case 8:
      return party_two_waves_step(SELF);
    case 12:
      bank1792_party_result_wait();
      return RTS();
    default:
      return m68k_call(SignWaves_StateTbl + (u16)D0);
  }
}

// The sign 24 pixels right of and 56 above its place blinks; back in
// place, a burst up and right of it; twelve frames later the volley on the
// party, then its result wait.
ORBT_ROUTINE(0299BE, sub_299BE) {
  if (first_run()) SIGN_PARTY_SETUP(24, -56);
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return sign_blink_phase(SELF);
    case 4:
      return sign_party_burst(SELF, -24, 56, 32, 32, -48);
    case 8:
      return party_volley_step(SELF);
    case 12:
      bank1792_party_result_wait();
      return RTS();
    default:
      return m68k_call(SignVolley_StateTbl + (u16)D0);
  }
}

// The sign on one target: 40 pixels left of and 56 above its place it
// blinks; back in place, a burst up and left of it, a type-832 strike at
// the 12th frame, at the 26th the hit (its effect kept in + 8, high
// priority) with the target struck, at the 33rd the after-effect; once the
// hit's effect has ended, the target's result wait.
ORBT_ROUTINE(029A76, sub_29A76) {
  if (first_run()) {
    SIGN_SETUP(BlinkSign_Mapping);
    sign_move(-40, -56);
    wr8(Sound_Queue, 0xCD);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return sign_blink_phase(SELF);
    case 4:
      if (first_time(4)) sign_move(40, 56);
      if (progress_bit(1)) {
        A1 = rd32(A4 + BattleObj_Script);
        if (rd8(A1 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) set_step(8);
        return RTS();
      }
      switch (count_frame()) {
        case 1:
          wr8(Sound_Queue, 0xBB);
          SIGN_BURST(52, 0x940);
          child_move(-32, -48);
          break;
        case 12:
          NEW_CHILD(48, ObjType_BodyEffect832);
          wr32(A1 + BattleObj_Script, SignTarget_StrikeScript);
          wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x80));
          break;
        case 26:
          TARGET_HIT_CHILD(0x440, child_move(0, 48));
          break;
        case 33:
          TARGET_AFTER_CHILD(0x740, child_move(0, 48));
          break;
        default:
          break;
      }
      return RTS();
    case 8:
      bank1792_target_result_wait();
      return RTS();
    default:
      return m68k_call(SignTarget_StateTbl + (u16)D0);
  }
}
