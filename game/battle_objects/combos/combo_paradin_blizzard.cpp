// ParadinBlw and Blizzard, two combination attacks.
//
// ParadinBlw draws an animation into the tiles of the member whose id is 1,
// marks the owner twice, gives the member whose id is 3 an object of its
// own, sets two colours and the owner's attack pose, and ends.
//
// Blizzard marks the members, puts a blinking blaze in the middle of the
// enemies and a maker that scatters 62 snowflakes in pairs; each flake
// moves on its own circle through the common start point (0x120, 0xD8),
// stepping along the path table. Its own steps tint the palette toward
// blue, run a palette object and tint back; the rest of its show comes from
// steps its table names elsewhere.
#include "game/battle_objects/combos/combo_objects.h"

namespace {

// ---- ParadinBlw --------------------------------------------------------------------------------
constexpr u16 kArtMemberId = 1, kSecondMemberId = 3;
constexpr u16 kArtXOffset = 18, kArtY = 0x0101;
constexpr u8 kLine3 = 0x60;
constexpr u16 kParadinPose = 16, kParadinPoseWait = 20;

// ---- Blizzard -----------------------------------------------------------------------------------
constexpr u16 kIceLightTiles = 0xACC0;
constexpr u16 kIcePalette = 0x0026;
constexpr u16 kStartX = 0x120, kStartY = 0xD8;
constexpr u8 kPairAngle = 91;

}  // namespace

// The point of angle D3.b on a flake's circle, from its centre: D1.w = 5 x
// the high word of (cosine, sign-extended) x 32, D2.w = 5 x the high word
// of (sine, sign-extended) x 16.
#define CIRCLE_OFFSETS()                                                  \
  do {                                                                    \
    setb(D0, D3);                                                         \
    JSR(F_0423B0, RA_SELF); /* cosine */                                  \
    setw(D1, (u16)(5 * (u16)((u32)((s32)sx16(D0) * 32) >> 16)));         \
    setb(D0, D3);                                                         \
    JSR(F_0423B4, RA_SELF); /* sine */                                    \
    setw(D2, (u16)(5 * (u16)((u32)((s32)sx16(D0) * 16) >> 16)));         \
  } while (0)

// ---- ParadinBlw ---------------------------------------------------------------------------------
ORBT_ROUTINE(03DB1C, BattleObj_ParadinBlw) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 73);
    // The animation drawn into the first member's own tiles.
    A1 = BattleObj_Slot32;
    JSR(Battle_LoadObject, RA_SELF);
    wr32(A1 + BattleObj_Script, 0x25F7C8);
    wr16(A1 + BattleObj_Type, ObjType_ParadinBlwArt);
    wr16(A1 + BattleObj_Y, kArtY);
    wr16(A1 + BattleObj_X, (u16)((rd16(A4 + BattleObj_X) + kArtXOffset) & 0x7FFF));
    combo_in_member_tiles(SELF, kArtMemberId);
    setw(D0, 0xF558);  // sound 0xF5 after 88 frames,
    setw(D1, 13);      // for 13 frames
    JSR(Battle_LoadSoundExtendedObj, RA_SELF);
    JSR(F_03FE2A, RA_SELF);  // an object at the owner
    place_anim(0xA420, 0x25F23C, 0x00F8, 0x0049);
    setw(D0, 0xF530);  // sound 0xF5 after 48 frames,
    setw(D1, 15);      // for 15 frames
    JSR(Battle_LoadSoundExtendedObj, RA_SELF);
    JSR(F_03FE2A, RA_SELF);  // an object at the owner
    place_anim(0x9B80, 0x25DB0A, 0x0108, 0xC532);
    // The second member's object.
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadObject, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_AstralChild);
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
    combo_find_member(SELF, kSecondMemberId);
    wr32(A1 + BattleObj_Owner, A0);
    wr16(A1 + BattleObj_Countdown, 30);
  }
  OBJ_STEP(ParadinBlw_StepTbl);
  return RTS();
}

// Two of the attack's colours.
ORBT_ROUTINE(03DC22, sub_3DC22) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  combo_colours({0x0EC4, 0x0E80});
  wr16(A4 + BattleObj_Countdown, 17);
  return RTS();
}

// The owner's attack pose.
ORBT_ROUTINE(03DC3C, sub_3DC3C) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  combo_owner_pose(kParadinPose);
  wr16(A4 + BattleObj_Countdown, kParadinPoseWait);
  return RTS();
}

// The end: the controller free, the owner on to its next state.
ORBT_ROUTINE(03DC5E, sub_3DC5E) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  combo_owner_after_show();
  wr8(Battle_LargeAnimRunning, 0);
  return RTS();
}

// The animation in the member's own tiles, freed at the end of its script.
ORBT_ROUTINE(03DC76, BattleObj_ParadinBlwChild) {
  JSR(CloseRangeObjs_AnimateSprite, RA_SELF);
  free_at_script_end();
  return RTS();
}

// ---- Blizzard ------------------------------------------------------------------------------------
ORBT_ROUTINE(03DFC6, BattleObj_Blizzard) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    COMBO_MEMBER_MARKS(kIceLightTiles);
    // The blaze in the middle of the enemies, from slot 62.
    A1 = BattleObj_Slot62;
    JSR(Battle_LoadObject, RA_SELF);
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A1 + BattleObj_TileHigh, 0x40);
    wr8(A1 + BattleObj_FrameTimer, 0);
    wr16(A1 + BattleObj_AnimFrame, 0);
    wr16(A1 + BattleObj_Type, ObjType_FireStormBlink);
    wr16(A1 + BattleObj_Vram, 0x9F40);
    wr32(A1 + BattleObj_Script, 0x25C762);
    wr16(A1 + BattleObj_Countdown, 42);
    wr16(A1 + BattleObj_Y, kStartY);
    wr16(A1 + BattleObj_X, kStartX);
    setw(D0, 0xC62A);  // sound 0xC6 after 42 frames,
    setw(D1, 100);     // every 4th frame for 100 frames
    JSR(Battle_LoadSoundExtendedObj, RA_SELF);
    // The flakes' maker.
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadObject, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_BlizzardMaker);
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A1 + BattleObj_Countdown, 60);
    COMBO_KEEP_PALETTE();
  }
  OBJ_STEP(Blizzard_StepTbl);
  return RTS();
}

// The tint: line 0's red and green down, lines 1-2's blue up, and the four
// ice colours.
ORBT_ROUTINE(03E0A0, sub_3E0A0) {
  COMBO_TINT(F_27E23C, F_27E240, F_27E1A4);
  combo_colours({0x0EC6, 0x0EA4, 0x0E82, 0x0E60});
  return RTS();
}

// The palette object of the ice on line 2.
ORBT_ROUTINE(03E0E2, sub_3E0E2) {
  COMBO_PALETTE_OBJECT(kIcePalette);
  return RTS();
}

// The untint toward the kept palette, and the four ice colours again.
ORBT_ROUTINE(03E10C, sub_3E10C) {
  COMBO_TINT(F_27E1E4, F_27E1E8, F_27E288);
  combo_colours({0x0EC6, 0x0EA4, 0x0E82, 0x0E60});
  return RTS();
}

// ---- the flakes' maker ---------------------------------------------------------------------------
ORBT_ROUTINE(03E14E, BattleObj_BlizzardChild) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  }
  OBJ_STEP(BlizzardMaker_StepTbl);
  return RTS();
}

// Waits out its countdown, then scatters for 64 frames.
ORBT_ROUTINE(03E170, sub_3E170) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 64);
  return RTS();
}

// On every even count a pair of flakes (the second one a frame later) and
// the angle sum turned on by 91; free at 0.
ORBT_ROUTINE(03E182, sub_3E182) {
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  if (m68k.Z) {
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  flags_btst(rd8(A4 + BattleObj_Countdown + 1), 0);
  if (!m68k.Z) return RTS();
  JSR(F_03E1AC, RA_SELF);  // one flake
  wr16(A1 + BattleObj_Countdown, 0);
  JSR(F_03E1AC, RA_SELF);  // one flake
  wr16(A1 + BattleObj_Countdown, 2);
  wr8(A4 + Flake_Angle, (u8)ADD8(rd8(A4 + Flake_Angle), kPairAngle));
  return RTS();
}

// One flake from slot 2 at the start point, with a random angle of 64-127
// added to the maker's sum; the centre of its circle is the point whose
// circle point at that angle is the start point. Out: A1 = the flake.
ORBT_ROUTINE(03E1AC, sub_3E1AC) {
  A1 = BattleObj_Slot2;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_BlizzardFlake);
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
  wr8(A1 + BattleObj_TileHigh, kLine3);
  wr16(A1 + BattleObj_X, kStartX);
  wr16(A1 + BattleObj_Y, kStartY);
  JSR(UpdateRNGSeed2, RA_SELF);
  setb(D0, (D0 & 0x3F) | 0x40);
  wr8(A4 + Flake_Angle, (u8)ADD8(rd8(A4 + Flake_Angle), (u8)D0));
  wr8(A1 + Flake_Angle, rd8(A4 + Flake_Angle));
  wr16(A1 + BattleObj_Vram, 0xA940);
  wr32(A1 + BattleObj_Script, 0x25EC78);
  wr16(A1 + Flake_PathStep, 0);
  setb(D3, rd8(A1 + Flake_Angle));
  CIRCLE_OFFSETS();
  wr16(A1 + Flake_CentreX, (u16)(kStartX - D1));
  wr16(A1 + Flake_CentreY, (u16)(kStartY - D2));
  return RTS();
}

// ---- a flake ---------------------------------------------------------------------------------------
// Hidden until its countdown runs out; then each frame one step along the
// path: its angle plus the path byte gives its place on its circle. A path
// byte of 0x80 or more ends it.
ORBT_ROUTINE(03E24A, BattleObj_BlizzardChild2) {
  if (!countdown_to_zero()) return RTS();
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr16(A4 + Flake_PathStep, (u16)(rd16(A4 + Flake_PathStep) + 1));
  setb(D3, rd8(Blizzard_PathTbl + rd16(A4 + Flake_PathStep)));
  flags_move8(D3);
  if (m68k.N) {
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  setb(D3, (u8)(D3 + rd8(A4 + Flake_Angle)));
  CIRCLE_OFFSETS();
  wr16(A4 + BattleObj_X, (u16)(rd16(A4 + Flake_CentreX) + D1));
  wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + Flake_CentreY) + D2));
  return Battle_AnimateSprite();
}
