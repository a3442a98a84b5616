// The three attacks of the 8 x 10-cell enemy on the whole party. Each
// takes the body's place (its sprite records held, a block of the body
// erased, two poses with an opening shot), strikes the party its own way,
// runs the hit handshake with the turn flow and gives the body back.
#include "game/battle_objects/bank1792/bank1792_party_steps.h"

namespace {

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }

}  // namespace

// The volley on every member standing. The sprite records are held at the
// first frame they show their frame 0; ten frames from there the body's
// block is erased and the first pose shows, two frames later the second
// with its opening shot; 14 frames after the first pose the volley
// (shots' tile word raised by 0x0E60, written at the set-up), the hit
// handshake once the shots are over, and the body given back.
ORBT_ROUTINE(02B6F8, sub_2B6F8) {
  PARTY_SLOW_ATTACK(party_volley_step, PartyTakeOver_VolleyStateTbl);
}

// The attack whose strike is a type-1848 partner: the take-over at the
// first frame the sprite shows its frame 0, the second pose two frames
// later, the partner (tile word + 0x0E60) two frames after that; once the
// partner has brought Battle_AttackPhase back to 0, the hit handshake and
// the body given back. It strikes nobody itself.
ORBT_ROUTINE(02B5FA, sub_2B5FA) {
  if (first_run()) TAKEOVER_INIT();
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      if (progress_bit(1)) {
        if (rd8(Battle_AttackPhase) == 0) set_step(4);
        return RTS();
      }
      PARTY_TAKE_OVER();
      switch (count_frame()) {
        case 3:
          return party_second_pose(SELF);
        case 5:
          wr8(A4 + BattleObj_FrameTimer, 0);
          NEW_CHILD(52, ObjType_SignPartner);
          wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0E60));
          bset_byte(A4 + BattleObj_Progress, 1);
          return RTS();
        default:
          return RTS();
      }
    case 4:
      return party_hit_handshake(SELF);
    default:
      return m68k_call(PartyTakeOver_PartnerStateTbl + (u16)D0);
  }
}

// The shots on every member standing: the take-over and the second pose
// as above; at the 14th frame from the take-over a shot (type 684 from
// slot 40) over each member standing with sound 0xC2, the body behind
// them; at the 16th those members struck (other places left alone); once
// the shots are over the body in front again, the hit handshake and the
// body given back.
ORBT_ROUTINE(02BED2, sub_2BED2) {
  if (first_run()) TAKEOVER_INIT();
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      PARTY_TAKE_OVER();
      if (!progress_bit(1)) {
        switch (count_frame()) {
          case 3:
            return party_second_pose(SELF);
          case 14:
            wr8(Sound_Queue, 0xC2);
            JSR(F_02520C, RA_SELF);  // the body behind the sprites
            BANK1792_PARTY_WALK({
              NEW_CHILD(40, ObjType_Shot684);
              wr32(Battle_NextShotScript, AllPartyB_ShotScript);
              wr16(A1 + BattleObj_X, (u16)D1);
              wr16(A1 + BattleObj_Y, 0x0110);
              wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0E60));
            });
            return RTS();
          case 16:
            BANK1792_PARTY_WALK(bank1792_strike(A2));
            bset_byte(A4 + BattleObj_Progress, 1);
            break;
          default:
            return RTS();
        }
      }
      if (rd8(Battle_ChildWait) != 0) return RTS();
      set_step(4);
      return F_025232();  // the body in front
    case 4:
      return party_hit_handshake(SELF);
    default:
      return m68k_call(PartyTakeOver_ShotsStateTbl + (u16)D0);
  }
}
