// The last attacks of bank 1792: two with a shot over every member
// standing and their flinch, and the knock-out of the linked member. All
// three open with the same list played three times, then hide.
#include "game/battle_objects/bank1792/bank1792_target_steps.h"

namespace {

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }

// The first frame: placed on the owner, the opening list three times,
// sound 0xCD; hidden when `hide`.
#define OPENING_SETUP(hide)                                       \
  do {                                                            \
    JSR(F_026FD8, RA_SELF); /* placed on the owner */             \
    JSR(F_026FFE, RA_SELF); /* script state cleared */            \
    wr32(A4 + BattleObj_Script, PartyShots_OpeningList);          \
    wr8(A4 + BattleObj_Loops, 3);                                 \
    wr8(Sound_Queue, 0xCD);                                       \
    if (hide) show(false);                                        \
  } while (0)

// The opening list shown until it is over, then hidden: true in every
// frame from the one it ended in (+ 0x11 cleared then).
#define OPENING_LIST_OVER()                                       \
  do {                                                            \
    if (!anim_ended()) {                                          \
      show(true);                                                 \
      JSR(F_0256AE, RA_SELF); /* the list's next picture */       \
      if (!anim_ended()) return RTS();                            \
      show(false);                                                \
      wr8(A4 + BattleObj_FrameTimer, 0);                          \
    }                                                             \
  } while (0)

// The opening list, then eight frames hidden (counting the one it ended
// in), then the next state.
inline u32 opening_step(ORBT_CALLER) {
  OPENING_LIST_OVER();
  if (count_frame() == 8) next_step(4);
  return RTS();
}

// Ten frames before the opening list.
inline u32 opening_pause() {
  if (count_frame() == 10) {
    wr8(A4 + BattleObj_FrameTimer, 0);
    next_step(4);
  }
  return RTS();
}

// A party place takes part when it is in use and its member is not down
// (A3 = its statistics record).
inline bool place_standing(u32 slot) {
  if (rd16(slot + Fighter_Class) == 0) return false;
  A3 = rd32(slot + Fighter_Stats);
  CMP16(rd16(A3 + Stats_Kind), 5);
  return (rd8(A3 + Stats_Status) >> (m68k.Z ? 6 : 2) & 1) == 0;
}

// A shot (type 684 from slot 40 on, in front) over every member standing,
// its X from the table by party place (word + 6 steps by 2 for every
// place), Y `y`, tile word + 0x40, the script `script`.
#define PARTY_SHOTS(x_tbl, y, script)                                        \
  do {                                                                       \
    wr16(A4 + PartyShots_XOffset, 0);                                        \
    for (u32 s = 1; s <= 5; s++) {                                           \
      A2 = fighter_slot(s);                                                  \
      if (place_standing(A2)) {                                              \
        setw(D1, rd16((x_tbl) + rd16(A4 + PartyShots_XOffset)));             \
        NEW_CHILD(40, ObjType_Shot684);                                      \
        wr32(Battle_NextShotScript, (script));                               \
        wr16(A1 + BattleObj_X, (u16)D1);                                     \
        wr16(A1 + BattleObj_Y, (y));                                         \
        wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x40));  \
        bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);             \
      }                                                                      \
      wr16(A4 + PartyShots_XOffset, (u16)(rd16(A4 + PartyShots_XOffset) + 2)); \
    }                                                                        \
  } while (0)

// Every member standing flinches; a down member's countdown is cleared,
// an empty place is left alone (bit 3 of + 4 marks it done).
inline void party_flinch() {
  for (u32 s = 1; s <= 5; s++) {
    A2 = fighter_slot(s);
    if (rd16(A2 + Fighter_Class) == 0) continue;
    wr16(A2 + Fighter_Timer, 0);
    if (place_standing(A2)) bank1792_strike(A2);
  }
  bset_byte(A4 + BattleObj_Progress, 3);
}

}  // namespace

// The shots with the repeated sound. Ten frames, the opening list, eight
// frames hidden; then a repeated sound (type 2280 from slot 32: sound 0xC6
// every 4 frames) and the shots over every member standing, who flinch
// ten frames later. Once the shots' wait byte is 0 the repeated sound
// ends, the party hit handshake runs, and when the flow has cleared it the
// enemy's sprite animates again and the turn goes on.
ORBT_ROUTINE(02C6E2, sub_2C6E2) {
  if (first_run()) OPENING_SETUP(true);
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return opening_pause();
    case 4:
      return opening_step(SELF);
    case 8:
      if (progress_bit(3)) {
        if (rd8(Battle_ChildWait) == 0) {
          next_step(4);
          END_REPEAT_SOUND_2280();
        }
        return RTS();
      }
      if (first_time(4)) {
        REPEAT_SOUND_2280(battle_obj_slot(32), 0xC6, 4);
        PARTY_SHOTS(PartyShotsA_XTbl, 0x0108, AllPartyA_ShotScript);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      if (count_frame() == 11) party_flinch();
      return RTS();
    case 12:
      bank1792_party_result_wait();
      return RTS();
    default:
      return m68k_call(PartyShotsA_StateTbl + (u16)D0);
  }
}

// The shots with their own sound. As above without the repeated sound:
// the opening list's last frame is count 1, the shots come at count 9
// (sound 0xC2), the flinch at 11.
ORBT_ROUTINE(02C98A, sub_2C98A) {
  if (first_run()) OPENING_SETUP(true);
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return opening_pause();
    case 4:
      if (progress_bit(3)) {
        if (rd8(Battle_ChildWait) == 0) next_step(4);
        return RTS();
      }
      OPENING_LIST_OVER();
      switch (count_frame()) {
        case 9:
          wr8(Sound_Queue, 0xC2);
          PARTY_SHOTS(PartyShotsB_XTbl, 0x0110, AllPartyB_ShotScript);
          break;
        case 11:
          party_flinch();
          break;
        default:
          break;
      }
      return RTS();
    case 8:
      bank1792_party_result_wait();
      return RTS();
    default:
      return m68k_call(PartyShotsB_StateTbl + (u16)D0);
  }
}

// The knock-out of the link. Shown from the set-up: the opening list and
// eight frames; then the owner's skill is applied. When it reaches the
// link: the flash (palette routine 27 on line 2, kept in + 8; 0 when no
// palette record was free) and a shot over the link (sound 0xCB); once the
// shot's wait byte is 0 the flash ends, the link is knocked out and the
// turn goes on. When it does not, the turn goes on 15 frames later and
// nobody is touched.
ORBT_ROUTINE(02C854, sub_2C854) {
  if (first_run()) OPENING_SETUP(false);
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return opening_step(SELF);
    case 4:
      if (first_time(0)) {
        JSR(F_0250A2, RA_SELF);  // D0.b = 0 when the skill reaches the link
        if ((u8)D0 == 0) {
          NEW_PALETTE_OBJECT({
            wr16(A0 + PaletteObj_Routine, PaletteObj_KnockOutFlash);
            wr16(A0 + PaletteObj_Line, KnockOutFlash_Line);
          });
          wr32(A4 + BattleObj_Script, palette_obj_ref(A0));
          wr8(Sound_Queue, 0xCB);
          BANK1792_FRONT_SHOT(40, 0x0108, 0x40, KnockOut_ShotScript);
          return RTS();
        }
        bset_byte(A4 + BattleObj_Progress, 1);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      if (progress_bit(1)) {
        if (count_frame() == 15) {
          wr16(Battle_Routine, BattleRoutine_TurnFlow);
          wr16(A4 + BattleObj_Type, 0);
        }
        return RTS();
      }
      if (rd8(Battle_ChildWait) != 0) return RTS();
      palette_obj_clear(rd32(A4 + BattleObj_Script));
      bank1792_knock_out_link();
      end_object();
      return RTS();
    default:
      return m68k_call(LinkKnockOut_StateTbl + (u16)D0);
  }
}
