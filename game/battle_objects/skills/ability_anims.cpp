// The ability animation object (type 0x04C8), the one-shot sprite nearly
// every skill, item and combination attack shows, with its three loaders
// and the small skill steps built on them. A loader takes a free slot, types
// it 0x04C8, hides it and places it; its caller writes the script (+ 8),
// the tile word (+ 0x1E), the Y the loader leaves and the start word
// (+ 0x1C: sound ID x 256 + delay). The object waits out the delay hidden,
// requests its sound, plays its script once and frees itself.
#include "game/battle_objects/ability_objects.h"

namespace {

constexpr u16 kLoadY = 0x0108, kTargetY = 0x00D8, kOwnerY = 0x0100;
constexpr u16 kTiles = 0x9B80;
constexpr u16 kLowerOwner = 7;  // the member placed 16 pixels lower

inline void set_word(u32 off, u16 v) {
  wr16(A1 + off, v);
  flags_move16(v);
}
inline void add_word(u32 off, u16 v) { wr16(A1 + off, (u16)ADD16(rd16(A1 + off), v)); }
inline void sub_word(u32 off, u16 v) { wr16(A1 + off, (u16)SUB16(rd16(A1 + off), v)); }

}  // namespace

// ---- the object ------------------------------------------------------------------
// First run: step 0, hidden. Then its step through its table.
ORBT_ROUTINE(039B82, BattleObj_AbilityAnim) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  }
  OBJ_STEP(AbilityAnim_StepTbl);
  return RTS();
}

// Step 0: the delay byte one down; on the run that finds it already 0 the
// sound (when not 0) is requested and the play step follows from the next
// run.
ORBT_ROUTINE(039BA4, AbilityAnim_Wait) {
  wr8(A4 + AbilityAnim_Delay, (u8)SUB8(rd8(A4 + AbilityAnim_Delay), 1));
  if (!m68k.C) return RTS();
  setb(D0, rd8(A4 + AbilityAnim_Sound));
  flags_move8(D0);
  if (!m68k.Z) wr8(Sound_Queue, (u8)D0);
  wr16(A4 + BattleObj_Step, 1);
  return RTS();
}

// Step 1: the script plays; the object frees itself at the end of its
// first pass.
ORBT_ROUTINE(039BBC, AbilityAnim_Play) {
  JSR(Battle_AnimateSprite, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (!m68k.Z) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// ---- the loaders -----------------------------------------------------------------
// An ability animation object from slot A1 upward at the owner's X. Out:
// A0 = the owner, A1 = the object; N and Z of the X.
ORBT_ROUTINE(03CD66, Battle_LoadAbilityAnim) {
  JSR(Battle_LoadObject, RA_SELF);
  ability_anim_fields();
  A0 = rd32(A4 + BattleObj_Owner);
  u16 x = rd16(A0 + Fighter_X);
  wr16(A1 + BattleObj_X, x);
  flags_move16(x);
  return RTS();
}

// The same from slot 7, at Y 0x0108.
ORBT_ROUTINE(03CD56, Battle_LoadAbilityAnimWithYPos) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  set_word(BattleObj_Y, kLoadY);
  return RTS();
}

// An ability animation object from slot 16 at the fighter A0 (kept), Y
// 0x00D8.
ORBT_ROUTINE(03CD90, Battle_LoadAbilityAnim2) {
  A1 = BattleObj_Slot16;
  JSR(Battle_LoadObject, RA_SELF);
  ability_anim_fields();
  wr16(A1 + BattleObj_X, rd16(A0 + Fighter_X));
  set_word(BattleObj_Y, kTargetY);
  return RTS();
}

// ---- the shared skill steps -------------------------------------------------------
// One object from slot 7 at the owner, Y 0x0100, script 0x25D39C; its
// start word is the caller's.
ORBT_ROUTINE(03CC10, sub_3CC10) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  wr32(A1 + BattleObj_Script, Caster_EffectGlowScript);
  wr16(A1 + BattleObj_Vram, kTiles);
  set_word(BattleObj_Y, kOwnerY);
  return RTS();
}

// Two of those: 16 pixels right of the owner silent, and at the owner's X
// - 16 with sound 0xBD, both after 30 frames.
ORBT_ROUTINE(03CBF2, sub_3CBF2) {
  JSR(F_03CC10, RA_SELF);  // one object at the owner
  wr16(A1 + BattleObj_Countdown, 0x001E);
  add_word(BattleObj_X, 16);
  JSR(F_03CC10, RA_SELF);  // one object at the owner
  wr16(A1 + BattleObj_Countdown, 0xBD1E);
  sub_word(BattleObj_X, 16);
  return RTS();
}

// The closing cast picture at the owner, in front of the planes, with the
// start word D0.w; 16 pixels lower for the member whose word + 0x12 is 7.
ORBT_ROUTINE(03CC2E, sub_3CC2E) {
  JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);
  wr16(A1 + BattleObj_Countdown, (u16)D0);
  wr32(A1 + BattleObj_Script, SweepTakeOver_ShotScript);
  add_word(BattleObj_X, 16);
  sub_word(BattleObj_Y, 8);
  A0 = rd32(A4 + BattleObj_Owner);
  CMP16(rd16(A0 + Fighter_Id), kLowerOwner);
  if (m68k.Z) add_word(BattleObj_Y, 16);
  set_word(BattleObj_Vram, kTiles);
  return RTS();
}

// The cast effect at the owner as a skill-cast object (type 0x0500, 30
// frames), then a sound object: 0xCD after 30 frames. Out: A1 = the sound
// object.
ORBT_ROUTINE(03CC68, sub_3CC68) {
  JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);
  wr16(A1 + BattleObj_Type, ObjType_SkillCast);
  wr16(A1 + BattleObj_Countdown, 0x001E);
  wr32(A1 + BattleObj_Script, TakeOver_AttackSpriteScript);
  add_word(BattleObj_X, 16);
  sub_word(BattleObj_Y, 8);
  set_word(BattleObj_Vram, kTiles);
  CMP16(rd16(A0 + Fighter_Id), kLowerOwner);
  if (m68k.Z) add_word(BattleObj_Y, 16);
  setw(D0, 0xCD1E);
  return Battle_LoadSoundObj();
}

// An object from slot 7 at the owner, Y 0x0100, script 0x25D916, sound 0xCD
// after 16 frames; the caller sets its tiles.
ORBT_ROUTINE(03CCAA, sub_3CCAA) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  wr32(A1 + BattleObj_Script, 0x25D916);
  wr16(A1 + BattleObj_Y, kOwnerY);
  set_word(BattleObj_Countdown, 0xCD10);
  return RTS();
}

// The same with script 0x25B62E and sound 0xBB after 30 frames.
ORBT_ROUTINE(03CCC8, sub_3CCC8) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  wr32(A1 + BattleObj_Script, RedLine_ShotScript);
  wr16(A1 + BattleObj_Y, kOwnerY);
  set_word(BattleObj_Countdown, 0xBB1E);
  return RTS();
}

// Two cast pictures 16 pixels left and right of the owner at Y 0x0100:
// the left one silent, the right one with sound 0xBB, both after 30
// frames. Out: A1 = the right one.
ORBT_ROUTINE(03CCE6, sub_3CCE6) {
  JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
  wr16(A1 + BattleObj_Countdown, 0x001E);
  wr32(A1 + BattleObj_Script, RedLine_ShotScript);
  sub_word(BattleObj_X, 16);
  sub_word(BattleObj_Y, 8);
  wr16(A1 + BattleObj_Vram, kTiles);
  JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
  wr32(A1 + BattleObj_Script, RedLine_ShotScript);
  add_word(BattleObj_X, 16);
  sub_word(BattleObj_Y, 8);
  wr16(A1 + BattleObj_Vram, kTiles);
  set_word(BattleObj_Countdown, 0xBB1E);
  return RTS();
}

// The cast step: the owner's pose map at byte offset D0.w of its graphics
// record into its map buffer, the ability's effect applied and the name
// window closed, each with A4 = the owner.
ORBT_ROUTINE(03CD2C, sub_3CD2C) {
  A0 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A0 + Fighter_ArtRecord);
  A2 = rd32(A1 + sx16(D0));
  setw(D1, rd16(A0 + Fighter_Vram));
  movem_push_l(1u << 12);
  A4 = A0;
  JSR(F_00A5A2, RA_SELF);  // the pose map into the map buffer
  JSR(F_009970, RA_SELF);  // the ability's effect
  JSR(F_004BA4, RA_SELF);  // the name window closed
  movem_pop_l(1u << 12);
  return RTS();
}
