// FireStorm, the fire combination of two members: the members marked, three
// flames that rise from the ground and a blinking blaze, the palette tinted
// red with the attack's fire colours, a palette object on line 2, the
// owner's attack pose, the colours back and the members' panels put back
// before the turn is handed back (owner's step 6).
#include "game/battle_objects/combos/combo_objects.h"

namespace {

constexpr u16 kFireLightTiles = 0xAF80;
constexpr u16 kFirePalette = 0x0025;
constexpr u16 kPose = 130, kPoseWait = 140;

// The four children, each at the second member by the ability animation
// loader, then retyped and placed.
struct Child {
  u16 type, vram;
  u32 script;
  u16 wait, y, x;
};
constexpr Child kChildren[] = {
    {ObjType_FireStormRise, 0x9F40, DarkScreen_PairScript, 56, 0xE0, 0x190},
    {ObjType_FireStormRise, 0x9F40, DarkScreen_PairScript, 90, 0xD8, 0xD0},
    {ObjType_FireStormRise, 0x9F40, DarkScreen_PairScript, 120, 0xD0, 0x168},
    {ObjType_FireStormBlink, 0xA580, 0x25C762, 42, 0xD8, 0x120},
};

constexpr u16 kRisenY = 0x70;

// A child's first run: step 0, hidden.
inline void child_start() {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  }
}

// Hidden, and shown again when bit 0 of the byte at `at` is set.
inline void show_when_odd(u32 at) {
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  flags_btst(rd8(at), 0);
  if (!m68k.Z) bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
}

}  // namespace

// ---- the controller ---------------------------------------------------------------------------
ORBT_ROUTINE(03DC88, BattleObj_FireStorm) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    COMBO_MEMBER_MARKS(kFireLightTiles);
    for (const Child& c : kChildren) {
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_Type, c.type);
      wr16(A1 + BattleObj_Vram, c.vram);
      wr32(A1 + BattleObj_Script, c.script);
      wr16(A1 + BattleObj_Countdown, c.wait);
      wr16(A1 + BattleObj_Y, c.y);
      wr16(A1 + BattleObj_X, c.x);
    }
    setw(D0, 0xC62A);  // sound 0xC6 after 42 frames,
    setw(D1, 100);     // every 4th frame for 100 frames
    JSR(Battle_LoadSoundExtendedObj, RA_SELF);
    COMBO_KEEP_PALETTE();
  }
  OBJ_STEP(FireStorm_StepTbl);
  return RTS();
}

// The hand-over: the owner's and the second member's normal panels back on
// plane A and the owner's ability-name window drawn over them.
ORBT_ROUTINE(03DDA6, sub_3DDA6) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 2);
  movem_push_l(1u << 12);
  A0 = rd32(A4 + BattleObj_Owner);
  A1 = rd32(A0 + Fighter_ArtRecord);
  A2 = rd32(A1 + ArtRecord_NormalMap);
  MEMBER_PANEL_BACK();
  JSR(F_03FE9A, RA_SELF);  // A0 = the second member
  A1 = rd32(A0 + Fighter_ArtRecord);
  A2 = rd32(A1 + ArtRecord_NormalMap);
  MEMBER_PANEL_BACK();
  A4 = rd32(A7);
  A4 = rd32(A4 + BattleObj_Owner);
  JSR(F_004BA4, RA_SELF);  // the name window drawn again
  movem_pop_l(1u << 12);
  return RTS();
}

// The tint: line 0's blue and green down, lines 1-2's red up, and three
// fire colours (colour 13 keeps what the steps made it).
ORBT_ROUTINE(03DE02, sub_3DE02) {
  COMBO_TINT(F_27E244, F_27E240, F_27E19C);
  combo_colours({0x06CE, 0x028E, 0x002C});
  return RTS();
}

// The palette object of the fire on line 2.
ORBT_ROUTINE(03DE42, sub_3DE42) {
  COMBO_PALETTE_OBJECT(kFirePalette);
  return RTS();
}

// The owner's attack pose.
ORBT_ROUTINE(03DE6C, sub_3DE6C) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  combo_owner_pose(kPose);
  wr16(A4 + BattleObj_Countdown, kPoseWait);
  return RTS();
}

// The untint toward the kept palette, and all four fire colours.
ORBT_ROUTINE(03DE8E, sub_3DE8E) {
  COMBO_TINT(F_27E1EC, F_27E1E8, F_27E280);
  combo_colours({0x06CE, 0x028E, 0x002C, 0x000A});
  return RTS();
}

// The end: the controller free, the owner on to its next state, the
// palette object ended and the palette steps free again.
ORBT_ROUTINE(03DED0, sub_3DED0) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  combo_owner_after_show();
  A1 = rd32(A0 + Fighter_CastPaletteObj);
  palette_obj_clear(A1);
  wr8(Battle_LargeAnimRunning, 0);
  return RTS();
}

// ---- the rising flame ---------------------------------------------------------------------------
ORBT_ROUTINE(03DEEE, BattleObj_FireStormChild) {
  child_start();
  OBJ_STEP(FireStormRise_StepTbl);
  return RTS();
}

// Waits out its countdown.
ORBT_ROUTINE(03DF12, sub_3DF12) {
  if (countdown_below_zero()) NEXT_STEP();
  return RTS();
}

// Flickers through its script until its 9th frame.
ORBT_ROUTINE(03DF1E, sub_3DF1E) {
  JSR(Razi_Animate, RA_SELF);
  CMP16(rd16(A4 + BattleObj_AnimFrame), 9);
  if (!cc_lt()) NEXT_STEP();
  return RTS();
}

// Rises 8 pixels a frame, shown every other frame, and frees itself at Y
// 0x70 or above.
ORBT_ROUTINE(03DF32, sub_3DF32) {
  wr8(A4 + BattleObj_FrameTimer, (u8)(rd8(A4 + BattleObj_FrameTimer) + 1));
  show_when_odd(A4 + BattleObj_FrameTimer);
  wr16(A4 + BattleObj_Y, (u16)SUB16(rd16(A4 + BattleObj_Y), 8));
  CMP16(rd16(A4 + BattleObj_Y), kRisenY);
  if (cc_le()) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// ---- the blinking blaze -------------------------------------------------------------------------
ORBT_ROUTINE(03DF5A, BattleObj_FireStormChild2) {
  child_start();
  OBJ_STEP(FireStormBlink_StepTbl);
  return RTS();
}

// Waits out its countdown.
ORBT_ROUTINE(03DF80, sub_3DF80) {
  if (countdown_below_zero()) NEXT_STEP();
  return RTS();
}

// Flickers through its script until its 8th frame, then blinks for 100.
ORBT_ROUTINE(03DF8C, sub_3DF8C) {
  JSR(Razi_Animate, RA_SELF);
  CMP16(rd16(A4 + BattleObj_AnimFrame), 8);
  if (cc_lt()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 100);
  return RTS();
}

// Shown on the frames whose countdown is odd; the next step once it has
// run out.
ORBT_ROUTINE(03DFA6, sub_3DFA6) {
  if (countdown_to_zero()) NEXT_STEP();
  show_when_odd(A4 + BattleObj_Countdown + 1);
  return RTS();
}
