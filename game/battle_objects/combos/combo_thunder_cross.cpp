// The combination attacks CondctThnd and GrandCross. CondctThnd marks its
// two members, sends thirteen delayed strikes along the enemy row and
// tints the palette (red and green of line 0 down, blue of lines 1 and 2
// up) and back; GrandCross draws a member's body pose in its own tiles,
// puts a panel back, draws the name window again and sets the owner's
// pose. Controllers are hidden; every run (the first included) runs the
// step their +20 names through their step table.
#include "game/battle_objects/combos/combo_objects.h"
#include "game/battle_objects/enemy_flinch.h"

namespace {

constexpr u16 kFirstWait = 30;
constexpr u16 kThunderColours[4] = {0x0EE6, 0x0EA2, 0x0C60, 0x0C22};
constexpr u16 kMarkTiles = 0x9C40;
constexpr u16 kRowY = 0xD8;
constexpr u16 kCrossBodyCharacter = 1, kCrossPanelCharacter = 4;

// The thirteen strikes: four 0x0638 objects, then nine 0x0634 ones, by
// their wait and X.
struct Strike {
  u16 wait, x;
};
constexpr Strike kBolts[4] = {{42, 192}, {50, 384}, {58, 320}, {66, 256}};
constexpr Strike kSparks[9] = {{93, 256},  {101, 192}, {109, 352}, {117, 416}, {125, 224},
                               {133, 384}, {141, 320}, {149, 160}, {157, 288}};

void thunder_colours() {
  combo_colours({kThunderColours[0], kThunderColours[1], kThunderColours[2], kThunderColours[3]});
}

}  // namespace

// ---- CondctThnd ------------------------------------------------------------------------
ORBT_ROUTINE(03E2CA, BattleObj_CondctThnd) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, kFirstWait);
    JSR(F_03FEDE, RA_SELF);  // the owner marked, sound 0xBB
    wr16(A1 + BattleObj_Vram, kMarkTiles);
    JSR(F_03FED8, RA_SELF);  // the second member marked
    wr16(A1 + BattleObj_Vram, kMarkTiles);
    for (const Strike& s : kBolts) {
      setw(D1, s.wait);
      setw(D2, s.x);
      JSR(F_03E3AA, RA_SELF);
    }
    for (const Strike& s : kSparks) {
      setw(D1, s.wait);
      setw(D2, s.x);
      JSR(F_03E3D0, RA_SELF);
    }
    COMBO_KEEP_PALETTE();
  }
  OBJ_STEP(CondctThnd_StepTbl);
  return RTS();
}

// One bolt on the enemy row: wait D1.w, X D2.w. Out: A1 = it.
ORBT_ROUTINE(03E3AA, sub_3E3AA) {
  JSR(Battle_LoadAbilityAnim2, RA_SELF);
  wr16(A1 + BattleObj_Type, 0x0638);
  wr16(A1 + BattleObj_Vram, 0x9B80);
  wr32(A1 + BattleObj_Script, 0x25B3D8);
  wr16(A1 + BattleObj_Y, kRowY);
  wr16(A1 + BattleObj_Countdown, (u16)D1);
  wr16(A1 + BattleObj_X, (u16)D2);
  return RTS();
}

// One spark on the enemy row with the controller's owner: wait D1.w, X
// D2.w. Out: A1 = it.
ORBT_ROUTINE(03E3D0, sub_3E3D0) {
  JSR(Battle_LoadAbilityAnim2, RA_SELF);
  wr16(A1 + BattleObj_Type, 0x0634);
  wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));
  wr16(A1 + BattleObj_Vram, 0xA380);
  wr32(A1 + BattleObj_Script, 0x25DD1C);
  wr16(A1 + BattleObj_Y, kRowY);
  wr16(A1 + BattleObj_Countdown, (u16)D1);
  wr16(A1 + BattleObj_X, (u16)D2);
  return RTS();
}

// Tint: red and green of line 0 down, blue of lines 1 and 2 up, then the
// attack's colours.
ORBT_ROUTINE(03E3FC, sub_3E3FC) {
  COMBO_TINT(F_27E23C, F_27E240, F_27E1A4);
  thunder_colours();
  return RTS();
}

// Hold the tint for 170 frames.
ORBT_ROUTINE(03E43E, sub_3E43E) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 170);
  NEXT_STEP();
  return RTS();
}

// Untint: the same components back toward Palette_Target, then the
// attack's colours again.
ORBT_ROUTINE(03E450, sub_3E450) {
  COMBO_TINT(F_27E1E4, F_27E1E8, F_27E288);
  thunder_colours();
  return RTS();
}

// The end: the controller frees itself, the owner goes on at its state 6,
// every palette object runs again and the palette hold ends.
ORBT_ROUTINE(03E492, sub_3E492) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  combo_owner_after_show();
  JSR(F_03FF16, RA_SELF);  // palette objects resumed
  wr8(Battle_LargeAnimRunning, 0);
  return RTS();
}

// A strike: once its wait is out it sounds 0xCE and every enemy within 32
// pixels of it takes the hit reaction for 56 frames (on that first frame
// only); it plays its script and frees itself at the end.
ORBT_ROUTINE(03E4AE, BattleObj_CondctThndChild) {
  if (!countdown_to_zero()) return RTS();
  if (first_run()) {
    wr8(Sound_Queue, 0xCE);
    D7 = 3;
    flinch_enemies_near(32, 56);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  free_at_script_end();
  return RTS();
}

// A blinking strike: once its wait is out it plays its script shown every
// other frame and frees itself at the end.
ORBT_ROUTINE(03E504, BattleObj_CondctThndChild2) {
  if (!countdown_to_zero()) return RTS();
  JSR(Battle_AnimateSprite, RA_SELF);
  wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) ^ (1u << BattleObjFlag_Hidden));
  free_at_script_end();
  return RTS();
}

// ---- GrandCross ------------------------------------------------------------------------
ORBT_ROUTINE(03E530, BattleObj_GrandCross) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, kFirstWait);
    // The body pose, drawn into the tiles of the member with character 1.
    A1 = BattleObj_Slot32;
    JSR(Battle_LoadObject, RA_SELF);
    wr32(A1 + BattleObj_Script, 0x25F792);
    wr16(A1 + BattleObj_Type, 0x0640);
    wr16(A1 + BattleObj_Y, 257);
    wr16(A1 + BattleObj_X, 306);
    combo_in_member_tiles(SELF, kCrossBodyCharacter);
    // The cross, sound 0xC3 after 94 frames.
    JSR(Battle_LoadAbilityAnim2, RA_SELF);
    wr16(A1 + BattleObj_Vram, 0xA2C0);
    wr16(A1 + BattleObj_Y, kRowY);
    wr16(A1 + BattleObj_X, 288);
    wr32(A1 + BattleObj_Script, 0x25F30E);
    wr16(A1 + BattleObj_Countdown, 0xC35E);
    JSR(F_03FEDE, RA_SELF);  // the owner marked, sound 0xBB
    JSR(F_03FEC4, RA_SELF);  // the owner's skill mark, sound 0xCD
    wr16(A1 + BattleObj_Vram, 0x9F40);
    wr8(Battle_LargeAnimRunning, 0xFF);
    COMBO_SAVE_PALETTE();
  }
  OBJ_STEP(GrandCross_StepTbl);
  return RTS();
}

// Hand-over: the normal panel map of the member with character 4 expanded
// at its tiles into the owner's panel buffer and drawn, and the owner's
// name window drawn again, all with A4 = the owner.
ORBT_ROUTINE(03E608, sub_3E608) {
  if (!countdown_below_zero()) return RTS();
  combo_find_member(SELF, kCrossPanelCharacter);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 2);
  A1 = rd32(A0 + Fighter_ArtRecord);
  A2 = rd32(A1 + ArtRecord_NormalMap);
  setw(D1, rd16(A0 + Fighter_Vram));
  movem_push_l(1u << 12);
  A4 = rd32(A4 + BattleObj_Owner);
  JSR(F_00A5A2, RA_SELF);  // the map into the owner's panel buffer
  JSR(F_008612, RA_SELF);  // the owner's panel drawn
  JSR(F_004BA4, RA_SELF);  // the name window again
  movem_pop_l(1u << 12);
  return RTS();
}

// Hold: 30 more frames, and the cross's two colours.
ORBT_ROUTINE(03E656, sub_3E656) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 30);
  wr16(Palette_AbilityColours, 0x0EC4);
  wr16(Palette_AbilityColours + 2, 0x0E80);
  return RTS();
}

// Pose: the owner at its attack pose for 20 frames; a wait of 50.
ORBT_ROUTINE(03E670, sub_3E670) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  combo_owner_pose(20);
  wr16(A4 + BattleObj_Countdown, 50);
  return RTS();
}

// The body pose: its first art frame into the member's tiles at once, then
// its steps.
ORBT_ROUTINE(03E692, BattleObj_GrandCrossChild) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    JSR(CloseRangeObjs_AnimateSprite, RA_SELF);
    wr16(A4 + BattleObj_Countdown, 50);
  }
  OBJ_STEP(GrandCrossChild_StepTbl);
  return RTS();
}

// Held for 50 frames, then sound 0xF5 after 15 more and a wait of 40.
ORBT_ROUTINE(03E6BC, sub_3E6BC) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 40);
  setw(D0, 0xF50F);
  JSR(Battle_LoadSoundObj, RA_SELF);
  return RTS();
}

// Animates for 40 frames, then a wait of 40.
ORBT_ROUTINE(03E6D6, sub_3E6D6) {
  JSR(CloseRangeObjs_AnimateSprite, RA_SELF);
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 40);
  return RTS();
}

// Held for 40 frames, then animates to the script's end and frees itself.
ORBT_ROUTINE(03E6EE, sub_3E6EE) {
  if (!countdown_to_zero()) return RTS();
  JSR(CloseRangeObjs_AnimateSprite, RA_SELF);
  free_at_script_end();
  return RTS();
}
