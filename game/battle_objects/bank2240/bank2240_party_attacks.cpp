// The attacks of the 12 x 15-cell body-map enemy on the party: two on the
// whole party (twins that share most of their steps) and one on a single
// member, with the body erase and redraw helpers they share, and the
// one-shot effect sprite of the same range.
//
// The sequences hand the hit to the battle engine: the struck members go
// to routine 5 with a countdown, then every member to routine 12 with
// Battle_DamageFlags at 0xFF; once the engine has dealt the damage (the
// byte back at 0) the object ends and the battle goes on to routine 0x16.
#include "game/battle_objects/battle_objects.h"
#include "game/battle_objects/bank1792/bank1792_party_steps.h"
#include "game/battle_objects/body_attack_steps.h"

namespace {

// Byte + 4 of these objects: once-only bits, each tested and set together.
constexpr u32 kProgress = 0x04;
// Byte + 0x1C of the all-party twins: frames since their opening step began.
constexpr u32 kOpenFrames = 0x1C;
// Long + 0x34 of the twins: their type-2348 child.
constexpr u32 kBlastChild = 0x34;
// The frame (counted from the opening step) the twins redraw the body in.
constexpr u8 kRedrawFrame = 88;
constexpr u32 kBodyFloorY = 0xF8;
// The first party fighter slot less one: the party walk starts from here.

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }
inline void set_state(u16 s) { wr16(A4 + BattleObj_State, s); }
inline u32 mapping(u32 n) { return OneMember_Mappings + 0x20 * n; }

// The set-up the twins share: placed on the owner, hidden, palette line 2,
// standing on the floor.
#define TWIN_INIT()                                      \
  do {                                                   \
    JSR(F_0334D0, RA_SELF); /* place on the owner */     \
    JSR(F_0334F6, RA_SELF); /* clear the list state */   \
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden); \
    wr8(A4 + BattleObj_TileHigh, 0x40);                  \
    wr16(A4 + BattleObj_Y, kBodyFloorY);                 \
    wr8(A4 + kOpenFrames, 0);                            \
  } while (0)

// Every frame from the opening step on: in its 88th frame the whole body is
// drawn back and plane A's first 15 rows queued to VRAM.
#define TWIN_REDRAW_CLOCK()                                           \
  do {                                                                \
    if (state() >= 4) {                                               \
      u8 f = (u8)(rd8(A4 + kOpenFrames) + 1);                         \
      wr8(A4 + kOpenFrames, f);                                       \
      if (f == kRedrawFrame) {                                        \
        JSR(F_033FA6, RA_SELF); /* the body back */                   \
        D0 = 0x7FFF0000u | ((PlaneABuf >> 1) & 0xFFFF);               \
        setw(D1, 0xC000);                                             \
        setw(D2, 0x03C0);                                             \
        JSR(QueueDMACommands, RA_SELF);                               \
      }                                                               \
    }                                                                 \
  } while (0)

// Five steps of the party walk from the slot before the first.
#define PARTY_WALK_START()     \
  do {                         \
    setw(D7, 4);               \
    D0 = 0;                    \
    A2 = Bank1792_BeforeParty; \
  } while (0)

// State 0: ten frames.
u32 twin_wait(ORBT_CALLER) {
  if (count_frame() == 10) {
    wr8(A4 + BattleObj_FrameTimer, 0);
    set_state(4);
  }
  return RTS();
}

// State 4: in its first frame the type-832 effect and the lower body
// erased; in its 12th the type-2348 child, whose end the next state waits
// for.
u32 twin_open(ORBT_CALLER) {
  if (!bset_byte(A4 + kProgress, 0)) {
    A1 = battle_obj_slot(44);
    JSR(Battle_LoadObject, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_BodyEffect832);
    JSR(F_024A20, RA_SELF);  // the child takes our place
    wr32(A1 + BattleObj_Script, AllParty_Effect832Script);
    JSR(F_0340FC, RA_SELF);  // erase the lower body
  }
  if (rd8(A4 + kOpenFrames) != 12) return RTS();
  A1 = battle_obj_slot(32);
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_Blast2348);
  JSR(F_024A20, RA_SELF);
  wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x1000));
  wr32(A4 + kBlastChild, A1);
  set_state(8);
  wr8(A4 + BattleObj_FrameTimer, 0);
  return RTS();
}

// State 8: the 10th frame in which the type-2348 child's slot reads free.
u32 twin_blast_wait(ORBT_CALLER) {
  if (rd16(rd32(A4 + kBlastChild) + BattleObj_Type) != 0) return RTS();
  if (count_frame() == 10) {
    set_state(12);
    wr8(A4 + BattleObj_FrameTimer, 0);
  }
  return RTS();
}

// State 16: once every party countdown has run out, all five party slots
// to routine 12 and the damage flags up; when the engine has cleared them
// the enemy's sprite is given back and the object ends.
u32 twin_close(ORBT_CALLER) {
  if (!party_damage_handed_and_cleared()) return RTS();
  A1 = rd32(rd32(A4 + BattleObj_Owner) + Fighter_FirstSprite);
  bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
  wr16(A4 + BattleObj_Type, 0);
  wr16(Battle_Routine, 0x0016);
  bclr_byte(A4 + BattleObj_Flags, 7);
  bclr_byte(A4 + BattleObj_Flags, 4);
  return RTS();
}

// The twin's own hit step: sound 0xC2, a shot (type 684) over every
// standing member and line 2 tinted in its first frame; the standing
// members struck in its third; it can leave in that same frame once the
// shots' wait byte reads 0.
u32 hit_all_standing_b(ORBT_CALLER) {
  if (!bset_byte(A4 + kProgress, 1)) {
    wr8(Sound_Queue, 0xC2);
    JSR(F_02520C, RA_SELF);
    PARTY_WALK_START();
    do {
      JSR(F_02515C, RA_SELF);
      if ((u8)D2 != 0) {
        A1 = battle_obj_slot(32);
        JSR(Battle_LoadObject, RA_SELF);
        wr16(A1 + BattleObj_Type, ObjType_Shot684);
        JSR(F_024A20, RA_SELF);
        wr32(Battle_NextShotScript, AllPartyB_ShotScript);
        wr16(A1 + BattleObj_X, (u16)D1);
        wr16(A1 + BattleObj_Y, 0x0110);
        wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x14A0));
      }
    } while (DBF(D7));
    wr32(Palette_Buf + 0x54, 0x02460468);  // line 2 colours 10 and 11
    wr16(Palette_Buf + 0x5A, 0x0024);      // colour 13
  }
  if (!progress_bit(2) && count_frame() == 3) {
    PARTY_WALK_START();
    do {
      JSR(F_02515C, RA_SELF);
      if ((u8)D2 != 0) {
        wr16(A2 + Fighter_Routine, 5);
        wr16(A2 + Fighter_Timer, 14);
      }
    } while (DBF(D7));
    bset_byte(A4 + kProgress, 2);
  }
  if (!progress_bit(2) || rd8(Battle_ChildWait) != 0) return RTS();
  set_state(16);
  return F_025232();
}

// The single-member attack's steps.
u32 one_member_open(ORBT_CALLER);
u32 one_member_close(ORBT_CALLER);

// A type-788 child from slot 32 playing the three-hit script, with sound
// 0xD0. A1 = the child.
#define ONE_MEMBER_HIT_CHILD()                                               \
  do {                                                                       \
    wr8(Sound_Queue, 0xD0);                                                  \
    A1 = battle_obj_slot(32);                                                \
    JSR(Battle_LoadObject, RA_SELF);                                         \
    wr16(A1 + BattleObj_Type, ObjType_PhaseChild);                           \
    JSR(F_024A20, RA_SELF);                                                  \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x1000));    \
    wr32(A1 + BattleObj_Script, OneMember_ChildScript);                      \
  } while (0)

}  // namespace

// Erases the lower 12 x 7 cells of the owner's body (standing on the
// floor). Out as F_0251F4: D1.w = 12, D2.w = 7, D3 = 0, D4.w = 0xF8, A0 =
// PlaneABuf, A1 = the block's top-left cell.
ORBT_ROUTINE(0340FC, sub_340FC) {
  setw(D4, kBodyFloorY);
  setw(D1, 12);
  setw(D2, 7);
  return F_0251F4();
}

// Erases the one body piece of its record. Out: D6.w = 0xFFFF, A3 past the
// record, and what F_025246 leaves.
ORBT_ROUTINE(033B14, sub_33B14) {
  D6 = 0;
  do {
    A3 = Body2240_PieceRect;
    JSR(F_025246, RA_SELF);  // erase piece D6
  } while (DBF(D6));
  return RTS();
}

// Draws the whole body back under the object's X and moves its lower
// 12 x 7 cells one palette line up. Out: D1.w = 12, D2.w = 7, D3.w =
// 0x2000, D4.w = 0xF8, A0 = PlaneABuf, A1 = the block's top-left cell.
ORBT_ROUTINE(033FA6, sub_33FA6) {
  A0 = Zuv_FullBodyMap;
  setw(D1, 12);
  setw(D2, 15);
  JSR(F_0254F4, RA_SELF);  // the body map into plane A
  setw(D1, 12);
  setw(D2, 7);
  A0 = PlaneABuf;
  setw(D3, rd16(A4 + BattleObj_X));
  setw(D4, kBodyFloorY);
  JSR(F_025518, RA_SELF);  // the lower block's corner
  setw(D3, 0x2000);
  return F_025552();
}

// Attack on the whole party (owner + 0x3C: the enemy). Hidden; the
// player sees its children, the body erased and drawn back, and line 2
// greyed while it strikes.
ORBT_ROUTINE(0335A6, sub_335A6) {
  if (first_run()) {
    TWIN_INIT();
    wr16(Battle_ShotVramAdd, 0x14A0);
  }
  TWIN_REDRAW_CLOCK();
  if (state() == 12 && !bset_byte(A4 + kProgress, 2)) {
    wr16(Palette_Buf + 0x54, 0x0AAA);
    wr16(Palette_Buf + 0x56, 0x0888);
    wr16(Palette_Buf + 0x58, 0x0666);
    wr16(Palette_Buf + 0x5A, 0x0444);
  }
  switch (state()) {
    case 0: return twin_wait(SELF);
    case 4: return twin_open(SELF);
    case 8: return twin_blast_wait(SELF);
    case 12: return party_volley_step(SELF);  // bank 1792's code
    case 16: return twin_close(SELF);
    default: return m68k_call(AllPartyA_StepTbl + state());
  }
}

// Its twin: the same opening and close, a hit step of its own with sound
// 0xC2, and no follower sound.
ORBT_ROUTINE(033646, sub_33646) {
  if (first_run()) TWIN_INIT();
  TWIN_REDRAW_CLOCK();
  switch (state()) {
    case 0: return twin_wait(SELF);
    case 4: return twin_open(SELF);
    case 8: return twin_blast_wait(SELF);
    case 12: return hit_all_standing_b(SELF);
    case 16: return twin_close(SELF);
    default: return m68k_call(AllPartyB_StepTbl + state());
  }
}

// One-shot effect sprite (its X and tiles from its creator): sound 0xCD, a
// fixed-rate list three times, then a timed list once, and it ends.
ORBT_ROUTINE(03380E, sub_3380E) {
  if (first_run()) {
    set_state(0);
    JSR(F_0334F6, RA_SELF);
    wr8(A4 + kProgress, 0);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    wr16(A4 + BattleObj_Y, 0x0100);
  }
  switch (state()) {
    case 0: return F_03383C();
    case 2: return F_03387C();
    default: return m68k_call(OneShot_StepTbl + sx16(rd16(OneShot_StepTbl + state())));
  }
}

ORBT_ROUTINE(03383C, sub_3383C) {
  if (!bset_byte(A4 + kProgress, 1)) {
    wr8(A4 + BattleObj_Loops, 3);
    wr32(A4 + BattleObj_Script, OneShot_LoopList);
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(Sound_Queue, 0xCD);
  }
  JSR(F_0256AE, RA_SELF);  // step the list
  if (!(rd8(A4 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1)) return RTS();
  set_state(2);
  wr8(A4 + BattleObj_Loops, 0);
  return F_03387C();
}

ORBT_ROUTINE(03387C, sub_3387C) {
  if (!bset_byte(A4 + kProgress, 2)) {
    wr32(A4 + BattleObj_Script, OneShot_TimedList);
    JSR(F_0334F6, RA_SELF);
  }
  JSR(F_0256F4, RA_SELF);  // step the timed list
  if (rd8(A4 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// Attack on one party member (+ 0x38): the enemy shows a sprite of its own
// over an erased body piece, three hits (type-788 children, sound 0xD0),
// an effect (type 864, sound 0xCE), the damage handed to the engine, and
// the body drawn back.
ORBT_ROUTINE(0338E0, sub_338E0) {
  if (first_run()) {
    JSR(F_0334D0, RA_SELF);
    JSR(F_0334F6, RA_SELF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    wr16(A4 + BattleObj_Y, kBodyFloorY);
  }
  switch (state()) {
    case 0:
      if (count_frame() == 10) {
        wr8(A4 + BattleObj_FrameTimer, 0);
        set_state(4);
      }
      return RTS();
    case 4: return one_member_open(SELF);
    case 8:
      if (rd16(rd32(A4 + BattleObj_Script) + BattleObj_Type) != 0) return RTS();
      wr8(Sound_Queue, 0xCE);
      A1 = battle_obj_slot(32);
      JSR(Battle_LoadObject, RA_SELF);
      wr16(A1 + BattleObj_Type, ObjType_BodyEffect864);
      JSR(F_024A20, RA_SELF);
      wr8(A1 + 0x06, 7);
      wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x1000));
      wr16(A1 + BattleObj_Y, 0x00C0);
      wr16(A1 + BattleObj_X, 0x0120);
      wr32(A1 + BattleObj_Script, OneMember_Effect864Script);
      wr32(A4 + BattleObj_Script, A1);
      set_state(12);
      return RTS();
    case 12:
      if (rd16(rd32(A4 + BattleObj_Script) + BattleObj_Type) != 0) return RTS();
      set_state(16);
      wr8(A4 + BattleObj_FrameTimer, 0);
      return RTS();
    case 16:
      if (member_damage_handed_and_cleared()) set_state(22);
      return RTS();
    case 22: return one_member_close(SELF);
    default: return m68k_call(OneMember_StepTbl + state());
  }
}

namespace {

// State 4 of the single-member attack: the body piece erased in its first
// frame, the enemy's pose shown, and the three hits at frames 9, 17, 25.
u32 one_member_open(ORBT_CALLER) {
  if (!bset_byte(A4 + kProgress, 0)) {
    JSR(F_02520C, RA_SELF);  // the party row behind the effect
    JSR(F_033B14, RA_SELF);  // erase the body piece
  }
  switch (count_frame()) {
    case 1:
      wr32(A4 + BattleObj_Mapping, mapping(0));
      bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
      return RTS();
    case 5:
      wr32(A4 + BattleObj_Mapping, mapping(1));
      return RTS();
    case 9:
      wr32(A4 + BattleObj_Mapping, mapping(2));
      ONE_MEMBER_HIT_CHILD();
      return RTS();
    case 17:
      ONE_MEMBER_HIT_CHILD();
      wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + 4));
      wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) - 2));
      return RTS();
    case 25:
      ONE_MEMBER_HIT_CHILD();
      wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + 2));
      wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + 4));
      wr32(A4 + BattleObj_Script, A1);
      set_state(8);
      return RTS();
    default: return RTS();
  }
}

// State 22: the pose back in three pictures, then the body drawn back and
// the object ends (frame 13).
u32 one_member_close(ORBT_CALLER) {
  switch (count_frame()) {
    case 1: wr32(A4 + BattleObj_Mapping, mapping(1)); return RTS();
    case 5: wr32(A4 + BattleObj_Mapping, mapping(3)); return RTS();
    case 9: wr32(A4 + BattleObj_Mapping, mapping(4)); return RTS();
    case 13:
      JSR(F_025232, RA_SELF);  // priority back on the party row
      JSR(F_033FA6, RA_SELF);  // the body back
      wr16(A4 + BattleObj_Type, 0);
      wr16(Battle_Routine, 0x0016);
      return RTS();
    default: return RTS();
  }
}

}  // namespace
