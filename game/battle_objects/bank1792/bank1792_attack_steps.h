// The steps the attack objects of the 1792 bank share: a child made in
// their place, and for the take-over attacks of the 12 x 12-cell boss,
// taking the boss's body over (its sprite shown in the body's place, a
// block of the body erased, a child that stands in for the rest), the
// party result wait and the end that gives the body back.
#pragma once

#include "game/battle_objects/bank1792/bank1792.h"
#include "game/battle_objects/body_attack_steps.h"

// A child of type `type` from the first free slot from `slot` on, set up
// in the object's place (link, owner, X, Y, tile word; + 0x13 := 0x40).
#define NEW_CHILD(slot, type)                                \
  do {                                                       \
    A1 = battle_obj_slot(slot);                              \
    JSR(Battle_LoadObject, RA_SELF);                         \
    wr16(A1 + BattleObj_Type, (type));                       \
    JSR(F_024A20, RA_SELF);                                  \
  } while (0)

// The same set up by F_024A46, which copies + 0x13 from the object too.
#define NEW_CHILD_KEEP_13(slot, type)                        \
  do {                                                       \
    A1 = battle_obj_slot(slot);                              \
    JSR(Battle_LoadObject, RA_SELF);                         \
    wr16(A1 + BattleObj_Type, (type));                       \
    JSR(F_024A46, RA_SELF);                                  \
  } while (0)

// The hit of the attacks on one target: its effect (type 684 from slot 44,
// tile word + `vram`, sound 0xBE) placed by the statement `place`, kept in
// + 8 with high priority, and the target struck.
#define TARGET_HIT_CHILD(vram, place)                                    \
  do {                                                                   \
    wr8(Sound_Queue, 0xBE);                                              \
    NEW_CHILD(44, ObjType_Shot684);                                      \
    wr32(Battle_NextShotScript, FallingPiece_LandScript);                \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + (vram))); \
    place;                                                               \
    wr32(A4 + BattleObj_Script, A1);                                     \
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);             \
    body_attack::strike_link(5, 14);                                     \
  } while (0)

// Their after-effect (type 684 from slot 40, tile word + `vram`) placed
// by `place`, with high priority; progress bit 1 notes it.
#define TARGET_AFTER_CHILD(vram, place)                                  \
  do {                                                                   \
    NEW_CHILD(40, ObjType_Shot684);                                      \
    wr32(Battle_NextShotScript, Emitter_ThirdScript);                    \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + (vram))); \
    place;                                                               \
    bset_byte(A4 + BattleObj_Progress, 1);                               \
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);             \
  } while (0)

// One shot of the bank's nine-shot volleys: sound `sound`, a shot (type
// 684 from slot `slot` on) playing `script` at the place the word tables
// `x_tbl` and `y_tbl` give for the shot index (the word at + `index`, a
// byte offset), and at once the party strike entry that the word-offset
// table `fan_tbl` names for it. The index steps by 2; the ninth shot sets
// bit 7 of + 4.
#define BANK1792_VOLLEY_SHOT(sound, slot, script, index, x_tbl, y_tbl, fan_tbl)  \
  do {                                                                         \
    wr8(Sound_Queue, (sound));                                                 \
    NEW_CHILD((slot), ObjType_Shot684);                                        \
    wr32(Battle_NextShotScript, (script));                                     \
    const u16 shot_ = rd16(A4 + (index));                                      \
    wr16(A1 + BattleObj_X, rd16((x_tbl) + shot_));                             \
    wr16(A1 + BattleObj_Y, rd16((y_tbl) + shot_));                             \
    setw(D0, rd16((fan_tbl) + shot_));                                         \
    JSR_TO((fan_tbl) + sx16(D0), RA_SELF); /* the shot's members struck */     \
    const u16 next_ = (u16)(rd16(A4 + (index)) + 2);                           \
    wr16(A4 + (index), next_);                                                 \
    if (next_ == 18) bset_byte(A4 + BattleObj_Progress, 7);                    \
  } while (0)

// Hidden from the first frame, placed on the owner with its script state
// cleared.
#define TAKEOVER_INIT()                                  \
  do {                                                   \
    JSR(F_026FD8, RA_SELF); /* placed on the owner */    \
    JSR(F_026FFE, RA_SELF); /* script state cleared */   \
    body_attack::show(false);                            \
  } while (0)

namespace takeover {

// What a take-over shows: its pose, the eraser of its body block, and the
// child that stands in for the body with that child's script.
struct Body {
  u32 pose;
  m68k_func* eraser;
  u16 child_type;
  u32 child_script;
  bool child_loops;  // the child's passes set to 0x7F
};

// The state word moved on by the party result wait.
inline void after_party_wait() {
  if (party_damage_handed_and_cleared()) body_attack::next_step(6);
}

}  // namespace takeover

// The take-over, in the 12th frame the state runs: the pose shown, the
// body block erased, the stand-in child from slot 57 kept in + 8, the tile
// word raised by 0x0960, state 0 from the next frame, sound 0xD5.
inline u32 take_over_step(ORBT_CALLER, const takeover::Body& b) {
  using namespace body_attack;
  if (count_frame() != 12) return RTS();
  show(true);
  set_mapping(b.pose);
  JSR(b.eraser, RA_SELF);
  wr8(Sound_Queue, 0xD5);
  A1 = battle_obj_slot(57);
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, b.child_type);
  JSR(F_024A46, RA_SELF);  // the child takes our place
  wr32(A1 + BattleObj_Script, b.child_script);
  wr32(A4 + TakeOver_Child, A1);
  if (b.child_loops) wr8(A1 + BattleObj_Loops, 0x7F);
  wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + 0x0960));
  set_step(0);
  wr8(A4 + BattleObj_FrameTimer, 0);
  return RTS();
}

// The end: the take-over pose from the first frame; in the fifth (whole-
// screen scrolling back first when `scroll_back`) the stand-in child and
// the object freed, the battle back to the turn flow and the whole body
// written back into plane A.
inline u32 give_back_step(u32 pose, bool scroll_back) {
  using namespace body_attack;
  if (first_time(2)) set_mapping(pose);
  if (count_frame() != 5) return RTS();
  if (scroll_back) wr16(A6, 0x8B00);  // whole-screen scrolling
  A3 = rd32(A4 + TakeOver_Child);
  wr16(A3 + BattleObj_Type, 0);
  end_object();
  A0 = TakeOverBoss_BodyMap;
  D1 = 12;
  D2 = 12;
  return F_0254F4();
}
