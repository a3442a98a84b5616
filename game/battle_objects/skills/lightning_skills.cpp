// Ruded and Rezuvo: lightning over the whole enemy group. Each is a hidden
// controller that makes its cast pictures and strikes at once, tints the
// palette (lines 1 and 2 bluer, and for Ruded line 0 less red) while the
// strikes land, and steps the colours back toward the copy it took in
// Palette_Target. Both hold the palette steps off with Battle_LargeAnimRunning,
// which the end step of their table clears. Ruded's hit objects (three per
// enemy) play six frames and then blink until Battle_CastDone.
#include "game/battle_objects/ability_objects.h"
#include "game/battle_objects/skills/skill_owner.h"

namespace {

constexpr u16 kBlue = 0x0C00;          // the colour forced on line 2, colour 13
constexpr u16 kTintWait = 2;           // the tint moves a step every third run
constexpr u16 kItemHitTiles = 0xA2C0;  // a hit object made for a combination
constexpr u8 kCombination = 8;
constexpr u16 kHeldFrame = 6;          // the hit objects hold their sixth frame

// Palette_Buf copied to Palette_Target (TRAP #1, 64 words).
#define KEEP_PALETTE_AS_TARGET()              \
  do {                                        \
    A0 = 0xFFFF0000u | Palette_Buf;           \
    A1 = 0xFFFF0000u | Palette_Target;        \
    setw(D7, 63);                             \
    TRAP(1, RA_SELF);                         \
  } while (0)

// One palette step on line `line` (byte offset 0, 32 or 64).
#define PALETTE_STEP(step, line) \
  do {                           \
    D0 = (line);                 \
    JSR(step, RA_SELF);          \
  } while (0)

inline void tint_wait_and_next() {
  wr16(A4 + BattleObj_Countdown, kTintWait);
  NEXT_STEP();
}

}  // namespace

// ---- Ruded ---------------------------------------------------------------------------
ORBT_ROUTINE(039FC2, BattleObj_Ruded) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    wr8(Battle_CastDone, 0);
    JSR(F_03CCAA, RA_SELF);  // cast picture, sound 0xCD after 16
    wr16(A1 + BattleObj_Vram, 0xA300);
    JSR(F_03CCC8, RA_SELF);  // cast picture, sound 0xBB after 30
    wr16(A1 + BattleObj_Vram, 0x9F40);
    JSR(F_03A02C, RA_SELF);  // the hit objects and sound 0xCD after 50
    wr8(Battle_LargeAnimRunning, 0xFF);
  }
  OBJ_STEP(Ruded_StepTbl);
  return RTS();
}

// Three hit objects at every present enemy (starting after 48, 40 and 32
// runs, at X, X + 16 and X - 24), then sound 0xCD after 50 frames. Out:
// A1 = the sound object.
ORBT_ROUTINE(03A02C, sub_3A02C) {
  A0 = Battle_EnemySlots;
  setw(D7, Battle_EnemySlotCount - 1);
  do {
    flags_move16(rd16(A0 + Fighter_Class));
    if (!m68k.Z) {
      JSR(F_03A074, RA_SELF);  // one hit object
      wr16(A1 + BattleObj_Countdown, 48);
      JSR(F_03A074, RA_SELF);
      wr16(A1 + BattleObj_Countdown, 40);
      wr16(A1 + BattleObj_X, (u16)ADD16(rd16(A1 + BattleObj_X), 16));
      JSR(F_03A074, RA_SELF);
      wr16(A1 + BattleObj_Countdown, 32);
      wr16(A1 + BattleObj_X, (u16)SUB16(rd16(A1 + BattleObj_X), 24));
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  setw(D0, 0xCD32);
  return Battle_LoadSoundObj();
}

// One hit object at the fighter A0 (kept), from slot 16; its countdown is
// the caller's. Out: A1 = it.
ORBT_ROUTINE(03A074, sub_3A074) {
  JSR(Battle_LoadAbilityAnim2, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_RudedChild);
  wr32(A1 + BattleObj_Script, 0x25DE64);
  wr16(A1 + BattleObj_Vram, 0xA680);
  CMP8(rd8(Battle_ActionCommand), kCombination);
  if (m68k.Z) wr16(A1 + BattleObj_Vram, kItemHitTiles);
  return RTS();
}

// Step 0: the owner's pose and the skill's effect; once they are done the
// palette is kept as the target of the steps back.
ORBT_ROUTINE(03A09C, sub_3A09C) {
  JSR(F_039ECC, RA_SELF);  // the pose, the effect, the name window
  flags_move16(rd16(A4 + BattleObj_Step));
  if (m68k.Z) return RTS();
  wr16(A4 + BattleObj_Countdown, kTintWait);
  KEEP_PALETTE_AS_TARGET();
  return RTS();
}

// Line 0 less red, then the blue step.
ORBT_ROUTINE(03A0BA, sub_3A0BA) {
  if (!countdown_below_zero()) return RTS();
  PALETTE_STEP(F_27E23C, 0x00);  // red of line 0 down
  return F_03A0CA();
}

// Lines 1 and 2 bluer, colour 13 of line 2 pure blue; the next step after 2.
ORBT_ROUTINE(03A0CA, sub_3A0CA) {
  PALETTE_STEP(F_27E1A4, 0x20);  // blue up
  PALETTE_STEP(F_27E1A4, 0x40);
  wr16(Palette_Line2Colour13, kBlue);
  tint_wait_and_next();
  return RTS();
}

ORBT_ROUTINE(03A0EC, sub_3A0EC) {
  if (!countdown_below_zero()) return RTS();
  return F_03A0CA();
}

// The last blue step, held for 25 runs.
ORBT_ROUTINE(03A0F6, sub_3A0F6) {
  if (!countdown_below_zero()) return RTS();
  JSR(F_03A0CA, RA_SELF);  // the blue step
  wr16(A4 + BattleObj_Countdown, 24);
  return RTS();
}

// The strikes land: the end signal (the hit objects free themselves), and
// a strike picture with sound 0xC3 at every present enemy.
ORBT_ROUTINE(03A106, sub_3A106) {
  if (!countdown_below_zero()) return RTS();
  wr8(Battle_CastDone, 0xFF);
  tint_wait_and_next();
  A0 = Battle_EnemySlots;
  setw(D7, Battle_EnemySlotCount - 1);
  do {
    flags_move16(rd16(A0 + Fighter_Class));
    if (!m68k.Z) {
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_Vram, 0x9B80);
      wr32(A1 + BattleObj_Script, 0x25B2B4);
      wr8(Sound_Queue, 0xC3);
      wr16(A1 + BattleObj_Countdown, 0);
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}

// The effect stage.
ORBT_ROUTINE(03A150, sub_3A150) { return F_039F12(); }

// Back toward the target: line 0's red and lines 1-2's blue.
ORBT_ROUTINE(03A156, sub_3A156) {
  if (!countdown_below_zero()) return RTS();
  PALETTE_STEP(F_27E1E4, 0x00);  // red toward the target
  PALETTE_STEP(F_27E288, 0x20);  // blue toward the target
  PALETTE_STEP(F_27E288, 0x40);
  wr16(Palette_Line2Colour13, kBlue);
  tint_wait_and_next();
  return RTS();
}

// Lines 1-2's blue back toward the target.
ORBT_ROUTINE(03A188, sub_3A188) {
  if (!countdown_below_zero()) return RTS();
  PALETTE_STEP(F_27E288, 0x20);
  PALETTE_STEP(F_27E288, 0x40);
  wr16(Palette_Line2Colour13, kBlue);
  tint_wait_and_next();
  return RTS();
}

ORBT_ROUTINE(03A190, sub_3A190) {
  wr16(A4 + BattleObj_Countdown, kTintWait);
  return RTS();
}

// ---- Ruded's hit object (type 0x04EC) ------------------------------------------------
// Hidden until its countdown reaches 0; then its first six frames once;
// then the sixth frame blinks (two runs shown, two hidden) until the end
// signal frees it.
ORBT_ROUTINE(03A198, BattleObj_RudedChild) {
  if (!countdown_to_zero()) return RTS();
  CMP16(rd16(A4 + BattleObj_AnimFrame), kHeldFrame);
  if (cc_lt()) return Battle_AnimateSprite();
  flags_move8(rd8(Battle_CastDone));
  if (!m68k.Z) {
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  flags_btst(rd8(A4 + BattleObj_Countdown + 1), 1);
  if (!m68k.Z) bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  return RTS();
}

// ---- Rezuvo --------------------------------------------------------------------------
// The palette kept as the target, two cast pictures and eight strikes at
// random places (Y 160-223, X 168-423), sound 0xBF 46, 54, ... 102 frames on.
ORBT_ROUTINE(03A1CA, BattleObj_Rezuvo) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    KEEP_PALETTE_AS_TARGET();
    JSR(F_03CCAA, RA_SELF);  // cast picture, sound 0xCD after 16
    wr16(A1 + BattleObj_Vram, 0xA560);
    JSR(F_03CCC8, RA_SELF);  // cast picture, sound 0xBB after 30
    wr16(A1 + BattleObj_Vram, 0x9B80);
    setw(D1, 0xBF2E);
    setw(D6, 7);
    do {
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_Vram, 0x9F40);
      wr32(A1 + BattleObj_Script, PlaceStrike_ImpactScript);
      wr16(A1 + BattleObj_Countdown, (u16)D1);
      JSR(UpdateRNGSeed2, RA_SELF);
      wr16(A1 + BattleObj_Y, (u16)((D0 & 0x3F) + 160));
      JSR(UpdateRNGSeed2, RA_SELF);
      wr16(A1 + BattleObj_X, (u16)((D0 & 0xFF) + 168));
      setw(D1, D1 + 8);
    } while (DBF(D6));
    wr8(Battle_LargeAnimRunning, 0xFF);
  }
  OBJ_STEP(Rezuvo_StepTbl);
  return RTS();
}

// Step 0: the owner's pose and the skill's effect.
ORBT_ROUTINE(03A27C, sub_3A27C) {
  JSR(F_039ECC, RA_SELF);  // the pose, the effect, the name window
  flags_move16(rd16(A4 + BattleObj_Countdown));
  if (m68k.N) wr16(A4 + BattleObj_Countdown, kTintWait);
  return RTS();
}

// Lines 1 and 2 bluer with colour 13 pure blue, then line 0 too.
ORBT_ROUTINE(03A28E, sub_3A28E) {
  if (!countdown_below_zero()) return RTS();
  PALETTE_STEP(F_27E1A4, 0x20);
  PALETTE_STEP(F_27E1A4, 0x40);
  wr16(Palette_Line2Colour13, kBlue);
  wr16(A4 + BattleObj_Countdown, kTintWait);
  return F_03A2B2();
}

// The next step, and line 0 bluer.
ORBT_ROUTINE(03A2B2, sub_3A2B2) {
  NEXT_STEP();
  D0 = 0;
  return F_27E1A4();
}

// Line 0 bluer once more; the countdown stays below 0.
ORBT_ROUTINE(03A2BE, sub_3A2BE) {
  if (!countdown_below_zero()) return RTS();
  return F_03A2B2();
}

// Line 0 bluer; the owner at its effect step for 60 frames, and a wait of 60.
ORBT_ROUTINE(03A2C8, sub_3A2C8) {
  if (!countdown_below_zero()) return RTS();
  JSR(F_03A2B2, RA_SELF);  // next step, line 0 bluer
  owner_to_effect_step(60);
  wr16(A4 + BattleObj_Countdown, 60);
  return RTS();
}

// Lines 1 and 2, then line 0, bluish back toward the target.
ORBT_ROUTINE(03A2EE, sub_3A2EE) {
  if (!countdown_below_zero()) return RTS();
  PALETTE_STEP(F_27E288, 0x20);
  PALETTE_STEP(F_27E288, 0x40);
  wr16(Palette_Line2Colour13, kBlue);
  tint_wait_and_next();
  D0 = 0;
  return F_27E288();
}

// Line 0 alone back toward the target.
ORBT_ROUTINE(03A31E, sub_3A31E) {
  if (!countdown_below_zero()) return RTS();
  tint_wait_and_next();
  D0 = 0;
  return F_27E288();
}

ORBT_ROUTINE(03A326, sub_3A326) {
  wr16(A4 + BattleObj_Countdown, kTintWait);
  return RTS();
}
