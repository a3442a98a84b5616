// The combination attacks SilentWave and ShootinStr. SilentWave makes all
// of its objects on its first run (a palette object, a body pose in a
// member's tiles, a cast picture, six pairs at the owner, twelve strikes
// along the enemy row and a hidden object that puts a member's panel
// back); its one step signals the cast done. ShootinStr marks its two
// members, runs the star burst, puts their panels back, loads art and
// tints the palette red and back; its falling stars burst on the enemy row.
#include "game/battle_objects/combos/combo_objects.h"
#include "game/battle_objects/enemy_flinch.h"

namespace {

constexpr u16 kRowY = 0xD8;
constexpr u16 kBodyCharacter = 1, kPanelCharacter = 7;
constexpr u16 kStarColours[4] = {0x06CE, 0x008E, 0x004C, 0x0008};
constexpr u16 kNoMarkCharacter = 8;  // a member whose skill needs no mark

void star_colours() { combo_colours({kStarColours[0], kStarColours[1], kStarColours[2], kStarColours[3]}); }

// Z set when the fighter A0 is the member that takes no marks.
void test_no_mark_member() { CMP16(rd16(A0 + Fighter_Id), kNoMarkCharacter); }

}  // namespace

// ---- SilentWave ------------------------------------------------------------------------
ORBT_ROUTINE(03E706, BattleObj_SilentWave) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 135);
    // Palette routine 21 on line 2; the owner keeps it (0 with none free).
    NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, 21); wr16(A0 + PaletteObj_Line, 64););
    wr32(rd32(A4 + BattleObj_Owner) + Fighter_CastPaletteObj, palette_obj_ref(A0));
    // The body pose in the tiles of the member with character 1.
    A1 = BattleObj_Slot32;
    JSR(Battle_LoadObject, RA_SELF);
    wr32(A1 + BattleObj_Script, 0x25F76A);
    wr16(A1 + BattleObj_Type, 0x067C);
    wr16(A1 + BattleObj_Countdown, 45);
    wr16(A1 + BattleObj_Y, 257);
    setw(D0, rd16(A4 + BattleObj_X));
    setw(D0, ADD16(D0, 18));
    setw(D0, D0 & 0x7FFF);
    wr16(A1 + BattleObj_X, (u16)D0);
    combo_in_member_tiles(SELF, kBodyCharacter);
    // The cast picture in front of the planes.
    JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
    wr16(A1 + BattleObj_Countdown, 38);
    wr32(A1 + BattleObj_Script, 0x25E072);
    wr16(A1 + BattleObj_Vram, 0xA2E0);
    wr16(A1 + BattleObj_Type, 0x0504);
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);
    // Six pairs at the owner, 15 frames apart: right silent, left with
    // sound 0xC1.
    setw(D1, 38);
    D7 = 5;
    do {
      JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
      wr16(A1 + BattleObj_Countdown, (u16)D1);
      wr32(A1 + BattleObj_Script, BandShake_DustScript);
      wr16(A1 + BattleObj_Vram, 0x9B80);
      wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + 16));
      wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + 16));
      JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
      wr16(A1 + BattleObj_Countdown, (u16)(0xC100 + D1));
      wr32(A1 + BattleObj_Script, BandShake_DustScript);
      wr16(A1 + BattleObj_Vram, 0x9B80);
      wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) - 16));
      wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + 16));
      setw(D1, D1 + 15);
    } while (DBF(D7));
    // Twelve strikes along the enemy row, 4 frames and 24 pixels apart.
    setw(D1, 53);
    setw(D2, 160);
    D7 = 11;
    do {
      JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
      wr16(A1 + BattleObj_Type, 0x0684);
      wr16(A1 + BattleObj_Countdown, (u16)D1);
      wr32(A1 + BattleObj_Script, KingRerurAtk_ShotScript);
      wr16(A1 + BattleObj_Vram, 0xA360);
      wr16(A1 + BattleObj_X, (u16)D2);
      wr16(A1 + BattleObj_Y, kRowY);
      setw(D1, D1 + 4);
      setw(D2, D2 + 24);
    } while (DBF(D7));
    // The hidden object that puts the panel of character 7 back.
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadObject, RA_SELF);
    wr16(A1 + BattleObj_Type, 0x0680);
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
    combo_find_member(SELF, kPanelCharacter);
    wr32(A1 + BattleObj_Owner, A0);
    wr16(A1 + BattleObj_Countdown, 30);
  }
  OBJ_STEP(SilentWave_StepTbl);
  return RTS();
}

// The cast is done and the palette object kept in the owner ends; a wait
// of 8.
ORBT_ROUTINE(03E886, sub_3E886) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 8);
  NEXT_STEP();
  wr8(Battle_CastDone, 0xFF);
  A0 = rd32(A4 + BattleObj_Owner);
  palette_obj_clear(rd32(A0 + Fighter_CastPaletteObj));
  return RTS();
}

// The body pose: its first art frame into the member's tiles at once.
ORBT_ROUTINE(03E8A8, BattleObj_SilentWaveChild) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    JSR(CloseRangeObjs_AnimateSprite, RA_SELF);
  }
  OBJ_STEP(SilentWaveChild_StepTbl);
  return RTS();
}

// Held, then animated to the script's end; it frees itself there.
ORBT_ROUTINE(03E8C8, sub_3E8C8) {
  if (!countdown_below_zero()) return RTS();
  JSR(CloseRangeObjs_AnimateSprite, RA_SELF);
  free_at_script_end();
  return RTS();
}

// After its wait: the second pose map (+ 14 of the graphics record) of
// its owner expanded and drawn as the owner's panel; then it frees itself.
ORBT_ROUTINE(03E8E0, BattleObj_SilentWaveChild2) {
  if (!countdown_below_zero()) return RTS();
  A0 = rd32(A4 + BattleObj_Owner);
  COMBO_PANEL_BACK(ArtRecord_PoseMap, {});
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

ORBT_ROUTINE(03E91A, BattleObj_SilentWaveChild3) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  OBJ_STEP(SilentWaveChild3_StepTbl);
  return RTS();
}

// After its wait: every enemy within 40 pixels takes the hit reaction for
// 12 frames, and the script starts in the same frame.
ORBT_ROUTINE(03E936, sub_3E936) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  A0 = Battle_EnemySlots;
  D7 = Battle_EnemySlotCount - 1;
  do {
    setw(D0, rd16(A0 + Fighter_X));
    setw(D0, ADD16(D0, 40));
    setw(D0, SUB16(D0, rd16(A4 + BattleObj_X)));
    CMP16(D0, 80);
    if (!cc_hi()) {
      wr16(A0 + Fighter_Routine, 5);
      wr16(A0 + Fighter_Timer, 12);
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  return F_03E972();
}

// The script plays; the object frees itself at its end.
ORBT_ROUTINE(03E972, sub_3E972) {
  JSR(Battle_AnimateSprite, RA_SELF);
  free_at_script_end();
  return RTS();
}

// ---- ShootinStr ------------------------------------------------------------------------
// The marks of one member (the owner through `skill_mark` and `cast_mark`,
// member 2 through the others): the skill mark (sound 0xCD after 64) when
// its command is a skill, then the cast mark (sound 0xBB after 78); a
// member with character 8 on a skill gets neither.
#define STAR_MEMBER_MARKS(command, slot, skill_mark, cast_mark)  \
  do {                                                         \
    if (combo_member_used_skill(command)) {                    \
      setw(D0, rd16(slot));                                    \
      JSR(Battle_GetFighterAddr, RA_SELF);                     \
      test_no_mark_member();                                   \
      if (m68k.Z) break;                                       \
      JSR(skill_mark, RA_SELF);                                \
      wr16(A1 + BattleObj_Vram, 0x9F40);                       \
      wr8(A1 + AbilityAnim_Delay, 0x40);                       \
    }                                                          \
    JSR(cast_mark, RA_SELF);                                   \
    wr8(A1 + AbilityAnim_Delay, 78);                           \
  } while (0)

ORBT_ROUTINE(03E984, BattleObj_ShootinStr) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    COMBO_SAVE_PALETTE();
    STAR_MEMBER_MARKS(Combo_Member1Command, Combo_Member1Slot, F_03FEC4, F_03FEDE);
    STAR_MEMBER_MARKS(Combo_Member2Command, Combo_Member2Slot, F_03FEBE, F_03FED8);
    JSR(F_03A43A, RA_SELF);  // the star burst
    wr8(Battle_LargeAnimRunning, 0xFF);
  }
  OBJ_STEP(ShootinStr_StepTbl);
  return RTS();
}

// The owner's second pose map drawn as its panel and its name window
// again; a wait of 48.
ORBT_ROUTINE(03EA40, sub_3EA40) {
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 48);
  A0 = rd32(A4 + BattleObj_Owner);
  COMBO_PANEL_BACK(ArtRecord_PoseMap, JSR(F_004BA4, RA_SELF));
  return RTS();
}

// Member 1's normal panel back (member 2's when member 1 has character 8)
// and the owner's name window again; a wait of 24.
ORBT_ROUTINE(03EA7A, sub_3EA7A) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 24);
  setw(D0, rd16(Combo_Member1Slot));
  JSR(Battle_GetFighterAddr, RA_SELF);
  test_no_mark_member();
  if (m68k.Z) {
    setw(D0, rd16(Combo_Member2Slot));
    JSR(Battle_GetFighterAddr, RA_SELF);
  }
  COMBO_PANEL_BACK(ArtRecord_NormalMap, {});
  COMBO_OWNER_NAME_WINDOW();
  return RTS();
}

// After its wait: the stars' art (cue 0x2F at 0x9B80), then the tint step
// in the same run.
ORBT_ROUTINE(03EAD8, sub_3EAD8) {
  if (!countdown_below_zero()) return RTS();
  setw(D0, 0x2F);
  setw(D1, 0x9B80);
  JSR(LoadPLC2, RA_SELF);
  return F_03EAEE();
}

// Tint: blue and green of line 0 down, red of lines 1 and 2 up, then the
// attack's colours.
ORBT_ROUTINE(03EAEE, sub_3EAEE) {
  COMBO_TINT(F_27E244, F_27E240, F_27E19C);
  star_colours();
  return RTS();
}

// Hold the tint for 80 frames.
ORBT_ROUTINE(03EB30, sub_3EB30) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 80);
  return RTS();
}

// Untint: the same components back toward Palette_Target, then the
// attack's colours again.
ORBT_ROUTINE(03EB42, sub_3EB42) {
  COMBO_TINT(F_27E1EC, F_27E1E8, F_27E280);
  star_colours();
  return RTS();
}

// A falling star: after its wait it drops 24 pixels a frame; at Y 208 it
// becomes a burst on the enemy row (an ability animation object from the
// next frame on), sounds 0xC0 and every enemy within 64 pixels takes the
// hit reaction for 18 frames.
ORBT_ROUTINE(03EB84, BattleObj_ShootinStrChild) {
  if (!countdown_below_zero()) return RTS();
  u16 y = (u16)ADD16(rd16(A4 + BattleObj_Y), 24);
  wr16(A4 + BattleObj_Y, y);
  CMP16(y, 208);
  if (!cc_lt()) {
    wr16(A4 + BattleObj_Type, ObjType_AbilityAnim);
    wr16(A4 + BattleObj_Countdown, 0);
    wr16(A4 + BattleObj_Y, kRowY);
    wr8(A4 + BattleObj_FrameTimer, 0);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr16(A4 + BattleObj_Vram, 0x9B80);
    wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) & ~(1u << BattleObjFlag_AnimEnded));
    wr32(A4 + BattleObj_Script, Battle_BurstScript);
    wr8(Sound_Queue, 0xC0);
    D7 = Battle_EnemySlotCount - 1;
    flinch_enemies_near(64);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  return RTS();
}
