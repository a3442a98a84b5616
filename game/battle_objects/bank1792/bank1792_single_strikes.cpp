// Two strikes of bank 1792 on the one fighter their link names: the one
// that animates the enemy's own tiles before it shows its strike, and the
// plain strike sprite beside the enemy. Each makes the target flinch at a
// fixed frame, hands its result to the turn flow and gives the turn back.
#include "game/battle_objects/bank1792/bank1792_target_steps.h"

namespace {

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }

// The linked target flinches; the hit effect (once per attack) first.
#define LINK_HIT_AND_FLINCH()                                 \
  do {                                                        \
    JSR(F_03587A, RA_SELF); /* the hit effect, once */        \
    A3 = rd32(A4 + BattleObj_Link);                           \
    bank1792_strike(A3);                                      \
  } while (0)

}  // namespace

// The strike that animates the enemy's tiles. Hidden and in front from the
// set-up; the enemy's tiles re-sent frame by frame until its frame script
// has run once; then a type-788 child (slot 44 on, sound 0xD8), twelve
// frames later the hit effect and the link's flinch while the object shows
// its strike list. Once the list is over (hidden again) the hit handshake
// with the link; when the flow has cleared it the enemy's sprite animates
// again, the slot is freed and the turn goes on.
ORBT_ROUTINE(02C574, sub_2C574) {
  if (first_run()) {
    JSR(F_026FD8, RA_SELF);  // placed on the owner
    JSR(F_026FFE, RA_SELF);  // script state cleared
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    wr8(Battle_HitShown, 0);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return enemy_tile_frames(SELF);
    case 4:
      if (!progress_bit(2)) {
        if (first_time(1)) {
          wr8(A4 + BattleObj_FrameTimer, 0);
          wr8(Sound_Queue, 0xD8);
          NEW_CHILD(44, ObjType_PhaseChild);
          wr32(A1 + BattleObj_Script, TileStrike_ChildScript);
          return RTS();
        }
        if (count_frame() != 12) return RTS();
        LINK_HIT_AND_FLINCH();
        JSR(F_026FFE, RA_SELF);  // script state cleared
        show(true);
        wr32(A4 + BattleObj_Script, TileStrike_List);
        bset_byte(A4 + BattleObj_Progress, 2);
      }
      JSR(F_0256AE, RA_SELF);  // the strike list's next picture
      if (anim_ended()) {
        show(false);
        set_step(8);
      }
      return RTS();
    case 8:
      if (!member_damage_handed_and_cleared()) return RTS();
      A1 = owner_sprite();
      bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
      end_object();
      bank1792_clear_sprite_bits();
      return RTS();
    default:
      return m68k_call(TileStrike_StateTbl + (u16)D0);
  }
}

// The plain strike sprite, 26 pixels left of and 14 above the enemy's
// place: hidden for five frames, then shown with its list (sound 0xC5);
// in the first frame its third picture shows, the hit effect and the
// link's flinch. Once the list is over, hidden, the hit handshake with the
// link and the end.
ORBT_ROUTINE(02C2E6, sub_2C2E6) {
  if (first_run()) {
    JSR(F_026FD8, RA_SELF);  // placed on the owner
    JSR(F_026FFE, RA_SELF);  // script state cleared
    wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + BattleObj_Y) - 14));
    wr16(A4 + BattleObj_X, (u16)(rd16(A4 + BattleObj_X) - 26));
    show(false);
    wr32(A4 + BattleObj_Script, StrikeSprite_List);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    wr8(Battle_HitShown, 0);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      if (!progress_bit(0)) {
        if (count_frame() != 5) return RTS();
        wr8(A4 + BattleObj_FrameTimer, 0);
        bset_byte(A4 + BattleObj_Progress, 0);
        show(true);
        wr8(Sound_Queue, 0xC5);
      }
      JSR(F_0256F4, RA_SELF);  // the list's next picture
      if (rd8(A4 + BattleObj_ListFrame) == 2 && first_time(1)) LINK_HIT_AND_FLINCH();
      if (anim_ended()) {
        show(false);
        set_step(4);
      }
      return RTS();
    case 4:
      bank1792_target_result_wait();
      return RTS();
    default:
      return m68k_call(StrikeSprite_StateTbl + (u16)D0);
  }
}
