// The combination attacks CircuitBrk and Dadeduzida. Both place nearly
// all their objects on the first run and let the scene play by itself.
// CircuitBrk gives the member with character word 8 the Hizammer skill's
// eight objects (the owner swapped to that member for the call), the other
// member the cast pair, every enemy present a strike and every enemy hit
// three flashes; its steps put both members' panels back in their poses
// and load the attack's art. Dadeduzida gives the member with character
// word 9 a pair of its own and the other the cast pair, lights every enemy
// present and every enemy hit; its steps put the panels back, flash
// palette lines 1 and 2 toward blue, run a palette object and step the
// blue back.
#include "game/battle_objects/combos/combo_objects.h"
#include "game/battle_objects/skill_walks.h"

namespace {

constexpr u16 kLightTiles = 0xA900, kStrikeTiles = 0xA540, kFlashTiles = 0xA2E0;
// The three flashes at each enemy hit: Y and start word (sound 0xD3).
constexpr u16 kFlashes[][2] = {{0x00E0, 0xD372}, {0x00D8, 0xD38A}, {0x00C8, 0xD396}};
constexpr u16 kDadeLightTiles = 0x9F40, kPairTiles = 0x9B80, kDadeHitTiles = 0xA4C0;
constexpr u16 kBlueColours[] = {0x0EC6, 0x0E80, 0x0E60, 0x0C00};

}  // namespace

// CircuitBrk's first-run test of one member (slot word at `slot`): the
// member whose character word is 8 becomes the owner, the owner before it
// kept in `saved`; any other gets the 0xCD light (tiles 0xA900) and the
// cast picture (tiles 0xA540) by `light` and `cast`.
#define CIRCUIT_MEMBER(slot, light, cast)                       \
  do {                                                          \
    setw(D0, rd16(slot));                                       \
    JSR(Battle_GetFighterAddr, RA_SELF);                        \
    CMP16(rd16(A0 + Fighter_Id), CircuitBrk_HizammerMember);    \
    if (m68k.Z) {                                               \
      saved = rd32(A4 + BattleObj_Owner);                       \
      swapped = true;                                           \
      wr32(A4 + BattleObj_Owner, A0);                           \
    } else {                                                    \
      JSR(light, RA_SELF);                                      \
      wr16(A1 + BattleObj_Vram, kLightTiles);                   \
      JSR(cast, RA_SELF);                                       \
      wr16(A1 + BattleObj_Vram, kStrikeTiles);                  \
    }                                                           \
  } while (0)

// ---- CircuitBrk ----------------------------------------------------------------------------
ORBT_ROUTINE(03F646, BattleObj_CircuitBrk) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    // The owner put back after the Hizammer objects; with no member of
    // character word 8 nothing was swapped and nothing is put back.
    u32 saved = 0;
    bool swapped = false;
    CIRCUIT_MEMBER(Combo_Member1Slot, F_03FEC4, F_03FEDE);
    CIRCUIT_MEMBER(Combo_Member2Slot, F_03FEBE, F_03FED8);
    A0 = rd32(A4 + BattleObj_Owner);
    JSR(F_03C168, RA_SELF);  // the Hizammer objects at the owner
    if (swapped) wr32(A4 + BattleObj_Owner, saved);
    // A strike at every enemy present, sound 0xCE after 65 frames.
    A0 = Battle_EnemySlots;
    D7 = Battle_EnemySlotCount - 1;
    do {
      flags_move16(rd16(A0 + Fighter_Class));
      if (!m68k.Z) {
        JSR(Battle_LoadAbilityAnim2, RA_SELF);
        wr16(A1 + BattleObj_Vram, kStrikeTiles);
        wr32(A1 + BattleObj_Script, 0x25DD1C);
        wr16(A1 + BattleObj_Countdown, 0xCE41);
      }
      A0 += Fighter_Size;
    } while (DBF(D7));
    // Three flashes at every enemy hit.
    HIT_ENEMY_WALK(A2, {
      for (const auto& f : kFlashes) {
        JSR(Battle_LoadAbilityAnim2, RA_SELF);
        place_anim(kFlashTiles, SkillEffect_Script, f[0], f[1]);
      }
    });
  }
  OBJ_STEP(CircuitBrk_StepTbl);
  return RTS();
}

// Hand-over: the member without the Hizammer part in its normal pose, the
// other in its second pose, and the owner's name window again; a wait of
// 24.
ORBT_ROUTINE(03F780, sub_3F780) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 24);
  COMBO_PICK_MEMBER(CircuitBrk_HizammerMember, false);
  COMBO_MAP_AS_PANEL(ArtRecord_NormalMap);
  COMBO_PICK_MEMBER(CircuitBrk_HizammerMember, true);
  COMBO_MAP_AS_PANEL(ArtRecord_PoseMap);
  COMBO_OWNER_NAME_WINDOW();
  return RTS();
}

// The strikes' art (cue 0x30 of the second table at 0xA540); a wait of 80.
ORBT_ROUTINE(03F7F8, sub_3F7F8) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 80);
  setw(D0, 0x30);
  setw(D1, kStrikeTiles);
  JSR(LoadPLC2, RA_SELF);
  return RTS();
}

// ---- Dadeduzida ----------------------------------------------------------------------------
// Dadeduzida's first-run test of one member (slot word at `slot`): the
// member whose character word is 9 gets its own pair, any other the 0xCD
// light (tiles 0x9F40) by `light` and the cast picture by `cast`.
#define DADE_MEMBER(slot, light, cast)                           \
  do {                                                           \
    setw(D0, rd16(slot));                                        \
    JSR(Battle_GetFighterAddr, RA_SELF);                         \
    CMP16(rd16(A0 + Fighter_Id), Dadeduzida_PairMember);         \
    if (m68k.Z) {                                                \
      JSR(F_03F8FC, RA_SELF); /* its own pair */                 \
    } else {                                                     \
      JSR(light, RA_SELF);                                       \
      wr16(A1 + BattleObj_Vram, kDadeLightTiles);                \
      JSR(cast, RA_SELF);                                        \
    }                                                            \
  } while (0)

ORBT_ROUTINE(03F818, BattleObj_Dadeduzida) {
  if (first_run()) {
    skill_cast_start(30);
    DADE_MEMBER(Combo_Member1Slot, F_03FEC4, F_03FEDE);
    DADE_MEMBER(Combo_Member2Slot, F_03FEBE, F_03FED8);
    JSR(F_03A02C, RA_SELF);  // three lights at every enemy present
    // One 0xCB object at every enemy both hit and present.
    HIT_ENEMY_WALK(A2, {
      flags_move16(rd16(A0 + Fighter_Class));
      if (!m68k.Z) {
        JSR(Battle_LoadAbilityAnim2, RA_SELF);
        wr16(A1 + BattleObj_Countdown, 0xCB46);
        wr32(A1 + BattleObj_Script, KnockOut_ShotScript);
        wr16(A1 + BattleObj_Vram, kDadeHitTiles);
      }
    });
    wr8(Battle_LargeAnimRunning, 0xFF);
  }
  OBJ_STEP(Dadeduzida_StepTbl);
  return RTS();
}

// The pair at the fighter A0 (kept), 16 pixels left and right of it and 8
// up: the left one silent, the right one sound 0xBB, both after 64
// frames. Out: A1 = the right one.
ORBT_ROUTINE(03F8FC, sub_3F8FC) {
  JSR(F_03FE6A, RA_SELF);  // one at the fighter A0
  wr16(A1 + BattleObj_Countdown, 0x0040);
  wr32(A1 + BattleObj_Script, RedLine_ShotScript);
  wr16(A1 + BattleObj_Vram, kPairTiles);
  wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) - 16));
  wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) - 8));
  JSR(F_03FE6A, RA_SELF);  // one at the fighter A0
  wr16(A1 + BattleObj_Countdown, 0xBB40);
  wr32(A1 + BattleObj_Script, RedLine_ShotScript);
  wr16(A1 + BattleObj_Vram, kPairTiles);
  wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + 16));
  wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) - 8));
  return RTS();
}

// Hand-over: the member without the pair in its normal pose and the
// owner's name window again; the palette kept as the blue's target; a wait
// of 2.
ORBT_ROUTINE(03F942, sub_3F942) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 2);
  COMBO_PICK_MEMBER(Dadeduzida_PairMember, false);
  COMBO_MAP_AS_PANEL(ArtRecord_NormalMap);
  COMBO_OWNER_NAME_WINDOW();
  COMBO_SAVE_PALETTE();
  return RTS();
}

// Lines 1 and 2 one level bluer, the attack's colours written again; a
// wait of 2.
ORBT_ROUTINE(03F99A, sub_3F99A) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 2);
  COMBO_LINES12_STEP(F_27E1A4);  // lines 1 and 2 bluer
  combo_colours({kBlueColours[0], kBlueColours[1], kBlueColours[2], kBlueColours[3]});
  return RTS();
}

// A wait of 2.
ORBT_ROUTINE(03F9CC, sub_3F9CC) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 2);
  return RTS();
}

// The cast is done; palette routine 26 on line 2, kept in the owner (0
// with none free); the member with the pair in its third pose and the
// owner's name window again; a wait of 58.
ORBT_ROUTINE(03F9DE, sub_3F9DE) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 58);
  wr8(Battle_CastDone, 0xFF);
  NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, 26); wr16(A0 + PaletteObj_Line, 0x0040););
  A1 = rd32(A4 + BattleObj_Owner);
  wr32(A1 + Fighter_CastPaletteObj, palette_obj_ref(A0));
  COMBO_PICK_MEMBER(Dadeduzida_PairMember, true);
  COMBO_MAP_AS_PANEL(FigureArt_Pose2);
  COMBO_OWNER_NAME_WINDOW();
  return RTS();
}

// The palette object ends, and the first step back is taken in the same
// run (the countdown is already below 0).
ORBT_ROUTINE(03FA48, sub_3FA48) {
  if (!countdown_below_zero()) return RTS();
  A0 = rd32(A4 + BattleObj_Owner);
  palette_obj_clear(rd32(A0 + Fighter_CastPaletteObj));
  return F_03FA5A();  // one step back toward Palette_Target
}

// Lines 1 and 2 one level less blue, not past Palette_Target; a wait of 2.
ORBT_ROUTINE(03FA5A, sub_3FA5A) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 2);
  COMBO_LINES12_STEP(F_27E288);  // lines 1 and 2 back
  return RTS();
}
