// The steps the attacks of the 8 x 10-cell enemy share. To move its body,
// which is drawn in plane A, an attack takes its place: it holds the
// enemy's three sprite records, erases an 8 x 9-cell block of the body and
// shows itself in two poses; at the end it draws the body back and lets
// the sprites go. Between, the party's hit handshake with the turn flow.
// Also the two party states the sign attacks of the 10 x 10-cell boss run
// in the same code: the volley over every member standing, and the two
// waves of type-788 children.
#pragma once

#include "game/battle_objects/bank1792/bank1792_attack_steps.h"

namespace party_takeover {

// The owner's three enemy sprite records (each 32 bytes after the first)
// held, so that their routine skips its poses, or let go. A1 = the first.
inline void hold_sprites(bool on) {
  A1 = body_attack::owner_sprite();
  for (u32 k = 0; k < 3; k++) {
    if (on)
      bset_byte(A1 + AnimSlot_Size * k + AnimSlot_Flags, AnimSlotFlag_Hold);
    else
      bclr_byte(A1 + AnimSlot_Size * k + AnimSlot_Flags, AnimSlotFlag_Hold);
  }
}

}  // namespace party_takeover

// The take-over's first half, while bit 0 of + 4 is clear: the frame ends
// until the enemy's first sprite record shows its frame 0; then the three
// records are held and bit 0 set.
#define PARTY_TAKE_OVER_HOLD()                                          \
  do {                                                                  \
    if (!body_attack::progress_bit(0)) {                                \
      A1 = body_attack::owner_sprite();                                 \
      if (rd8(A1 + AnimSlot_Frame) != 0) return RTS();                  \
      party_takeover::hold_sprites(true);                               \
      bset_byte(A4 + BattleObj_Progress, 0);                            \
    }                                                                   \
  } while (0)

// The take-over's second half: the object shown in the body's place, the
// 8 x 9 cells of the body standing on Y 0xF0 under the owner's X erased,
// the first pose, sound 0xD5.
#define PARTY_TAKE_OVER_SHOW()                                          \
  do {                                                                  \
    body_attack::show(true);                                            \
    setw(D4, 0x00F0);                                                   \
    D1 = 8;                                                             \
    D2 = 9;                                                             \
    JSR(F_0251F4, RA_SELF); /* the block erased */                      \
    body_attack::set_mapping(PartyTakeOver_FirstPose);                  \
    wr8(Sound_Queue, 0xD5);                                             \
  } while (0)

// The whole take-over in one frame: hold, then show.
#define PARTY_TAKE_OVER()                                               \
  do {                                                                  \
    if (!body_attack::progress_bit(0)) {                                \
      PARTY_TAKE_OVER_HOLD();                                           \
      PARTY_TAKE_OVER_SHOW();                                           \
    }                                                                   \
  } while (0)

// The second pose with its opening shot (type 684 from slot 40, or
// `slot`, the sign burst's script, 20 pixels right and 29 up, tile word +
// 0x0AA0, or + `tile_add`), sound 0xBB. Ends the frame.
inline u32 party_second_pose(ORBT_CALLER, u32 slot = 40, u16 tile_add = 0x0AA0) {
  body_attack::set_mapping(PartyTakeOver_SecondPose);
  wr8(Sound_Queue, 0xBB);
  NEW_CHILD(slot, ObjType_Shot684);
  wr32(Battle_NextShotScript, RedLine_ShotScript);
  wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + tile_add));
  wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + 20));
  wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) - 29));
  return RTS();
}

// The slow take-over, one frame of it (state 0 of the volley and the
// spark waves, one piece of code): the sprite records held at the first
// frame they show frame 0; ten frames from there the body's block erased
// and the first pose (bit 5 of + 4); two frames later the second pose with
// its opening shot; twelve frames after that state 4.
inline u32 party_slow_take_over(ORBT_CALLER) {
  using namespace body_attack;
  PARTY_TAKE_OVER_HOLD();
  if (!progress_bit(5)) {
    if (count_frame() != 10) return RTS();
    wr8(A4 + BattleObj_FrameTimer, 0);
    PARTY_TAKE_OVER_SHOW();
    bset_byte(A4 + BattleObj_Progress, 5);
  }
  switch (count_frame()) {
    case 3:
      return party_second_pose(SELF);
    case 15:
      set_step(4);
      wr8(A4 + BattleObj_FrameTimer, 0);
      return RTS();
    default:
      return RTS();
  }
}

// The body given back: the slot freed, the turn flow's routine, the body
// map drawn back (8 x 10 cells standing on the floor under the owner's X),
// the enemy's sprite records let go.
inline u32 party_give_back_body(ORBT_CALLER) {
  body_attack::end_object();
  A0 = Bank1792_BodyMapC;
  D1 = 8;
  D2 = 10;
  JSR(F_0254F4, RA_SELF);  // the body map drawn
  party_takeover::hold_sprites(false);
  return RTS();
}

// The party's hit handshake, one frame of it: once every place's countdown
// has run out (empty places count as done) all five places get routine 12
// and Battle_DamageFlags is raised (bit 6 of + 4); once the flow has
// cleared it the first pose shows again (bit 7) and the fifth frame from
// there gives the body back. With `link_only` the same with the linked
// fighter alone (A3): its countdown waited for, routine 12 for it.
inline u32 party_hit_handshake(ORBT_CALLER, bool link_only = false) {
  using namespace body_attack;
  if (!progress_bit(7)) {
    if (!progress_bit(6)) {
      if (link_only) {
        A3 = rd32(A4 + BattleObj_Link);
        if (rd16(A3 + Fighter_Class) != 0 && rd16(A3 + Fighter_Timer) != 0) return RTS();
        wr16(A3 + Fighter_Routine, 12);
      } else {
        if (!party_countdowns_done()) return RTS();
        for (u32 s = 1; s <= 5; s++) wr16(fighter_slot(s) + Fighter_Routine, 12);
      }
      wr8(Battle_DamageFlags, 0xFF);
      bset_byte(A4 + BattleObj_Progress, 6);
    }
    if (rd8(Battle_DamageFlags) != 0) return RTS();
    set_mapping(PartyTakeOver_FirstPose);
    wr8(A4 + BattleObj_FrameTimer, 0);
    bset_byte(A4 + BattleObj_Progress, 7);
  }
  if (count_frame() == 5) return party_give_back_body(SELF);
  return RTS();
}

// The attacks that take the body over slowly: hidden at the first frame
// with Battle_ShotVramAdd at 0x0E60; state 0 the slow take-over, state 4
// the party strike `strike_step` (a tail step taking the routine), state 8 the
// hit handshake; any other state through `table`.
#define PARTY_SLOW_ATTACK(strike_step, table)                  \
  do {                                                         \
    if (first_run()) {                                         \
      TAKEOVER_INIT();                                         \
      wr16(Battle_ShotVramAdd, 0x0E60);                        \
    }                                                          \
    setw(D0, rd16(A4 + BattleObj_State));                      \
    switch ((u16)D0) {                                         \
      case 0:                                                  \
        return party_slow_take_over(SELF);                     \
      case 4:                                                  \
        return strike_step(SELF);                              \
      case 8:                                                  \
        return party_hit_handshake(SELF);                      \
      default:                                                 \
        return m68k_call((table) + (u16)D0);                   \
    }                                                          \
  } while (0)

// The volley on the party, one frame of it. In its first frame (bit 4 of
// + 4) the body goes behind the sprites and a shot (type 684 from slot 48)
// stands over every member standing, its tile word raised by
// Battle_ShotVramAdd; a follower sound (type 2288 from slot 52: sound 0xC6
// every 4 frames) follows the last shot. With no member standing there is
// no shot to follow and no follower is made. In its 11th frame the
// members standing are struck and every other place's countdown cleared
// (bit 3). From then on, once Battle_ChildWait reads 0, the next state and
// the body in front again.
inline u32 party_volley_step(ORBT_CALLER) {
  using namespace body_attack;
  if (progress_bit(3)) {
    if (rd8(Battle_ChildWait) != 0) return RTS();
    next_step(4);
    return F_025232();  // the body in front
  }
  if (first_time(4)) {
    JSR(F_02520C, RA_SELF);  // the body behind the sprites
    bool shot_made = false;
    BANK1792_PARTY_WALK({
      NEW_CHILD(48, ObjType_Shot684);
      wr32(Battle_NextShotScript, AllPartyA_ShotScript);
      wr16(A1 + BattleObj_X, (u16)D1);
      wr16(A1 + BattleObj_Y, 0x0108);
      wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + rd16(Battle_ShotVramAdd)));
      shot_made = true;
    });
    A3 = A1;  // the last shot
    if (shot_made) {
      A1 = battle_obj_slot(52);
      JSR(Battle_LoadObject, RA_SELF);
      wr16(A1 + BattleObj_Type, ObjType_FollowSound);
      wr8(A1 + RepeatSound_Interval, 4);
      wr8(A1 + RepeatSound_Id, 0xC6);
      wr32(A1 + RepeatSound_Followed, A3);
    }
    wr8(A4 + BattleObj_FrameTimer, 0);
  }
  if (count_frame() != 11) return RTS();
  BANK1792_PARTY_WALK_EITHER(bank1792_strike(A2), wr16(A2 + Fighter_Timer, 0));
  bset_byte(A4 + BattleObj_Progress, 3);
  return RTS();
}

// The two waves on the party, one frame of it. In its first frame (bit 2
// of + 4) the body goes behind the sprites and a type-788 child (slot 32
// on, Y 0x80) stands over every member standing, sound 0xCE; + 8 keeps the
// last of them, and stays 0 when there is none. Four frames later a second
// child (slot 40 on, Y 0xD0) over every member standing, who is struck for
// 0x22 frames; every other place's countdown is cleared (bit 3). From then
// on, once the last first-wave child has ended (or none was made), the
// next state and the body in front again. The children's tile words are
// raised by Battle_ShotVramAdd.
inline u32 party_two_waves_step(ORBT_CALLER) {
  using namespace body_attack;
  if (progress_bit(3)) {
    A1 = rd32(A4 + BattleObj_Script);
    if (A1 != 0 && !(rd8(A1 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1)) return RTS();
    next_step(4);
    return F_025232();  // the body in front
  }
  if (first_time(2)) {
    wr8(A4 + BattleObj_FrameTimer, 0);
    JSR(F_02520C, RA_SELF);  // the body behind the sprites
    wr32(A4 + BattleObj_Script, 0);
    BANK1792_PARTY_WALK({
      NEW_CHILD(32, ObjType_PhaseChild);
      wr32(A4 + BattleObj_Script, A1);
      wr16(A1 + BattleObj_X, (u16)D1);
      wr16(A1 + BattleObj_Y, 0x0080);
      wr32(A1 + BattleObj_Script, PartyWaves_FirstScript);
      wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + rd16(Battle_ShotVramAdd)));
    });
    wr8(Sound_Queue, 0xCE);
  }
  if (count_frame() != 5) return RTS();
  BANK1792_PARTY_WALK_EITHER(
      {
        wr16(A2 + Fighter_Routine, 5);
        wr16(A2 + Fighter_Timer, 0x22);
        NEW_CHILD(40, ObjType_PhaseChild);
        wr16(A1 + BattleObj_Y, 0x00D0);
        wr16(A1 + BattleObj_X, (u16)D1);
        wr32(A1 + BattleObj_Script, PartyWaves_SecondScript);
        wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + rd16(Battle_ShotVramAdd)));
      },
      wr16(A2 + Fighter_Timer, 0));
  bset_byte(A4 + BattleObj_Progress, 3);
  return RTS();
}
