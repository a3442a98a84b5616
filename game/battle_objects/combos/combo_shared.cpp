// The small routines every combination-attack controller calls: ability
// animation objects at the owner and at the other members, the members'
// fighter slots, the pause and resume of every palette object, and a
// member's normal panel put back on plane A.
#include "game/battle_objects/combos/combo_objects.h"

namespace {

constexpr u8 kAnimTileHigh = 0x40;  // palette line 2
constexpr u16 kMarkY = 0x0100;
constexpr u32 kLightScript = 0x25D916;
constexpr u16 kLightStart = 0xCD10;  // sound 0xCD after 16 frames
constexpr u16 kCastStart = 0xBB1E;   // sound 0xBB after 30 frames
constexpr u16 kCastTiles = 0x9B80;
constexpr u32 kPausedBit = 2;

// The ability animation object at A1 (just allocated) at the fighter A0:
// typed, hidden, palette line 2, at its X and Y 0x0100.
inline void mark_at_fighter_a0() {
  wr16(A1 + BattleObj_Type, ObjType_AbilityAnim);
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr8(A1 + BattleObj_TileHigh, kAnimTileHigh);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
  wr16(A1 + BattleObj_X, rd16(A0 + Fighter_X));
  wr16(A1 + BattleObj_Y, kMarkY);
  flags_move16(kMarkY);
}

// The 0xCD light's script and start word on the object at A1.
inline void light_fields() {
  wr32(A1 + BattleObj_Script, kLightScript);
  wr16(A1 + BattleObj_Countdown, kLightStart);
  flags_move16(kLightStart);
}

// The 0xBB cast picture's fields on the object at A1: 16 pixels right.
inline void cast_fields() {
  wr16(A1 + BattleObj_X, (u16)ADD16(rd16(A1 + BattleObj_X), 16));
  wr16(A1 + BattleObj_Vram, kCastTiles);
  wr32(A1 + BattleObj_Script, RedLine_ShotScript);
  wr16(A1 + BattleObj_Countdown, kCastStart);
  flags_move16(kCastStart);
}

// Bit `bit`'s change in byte + 6 of all 32 palette objects, free ones
// included. Leaves A0 past the table and D7.w = 0xFFFF.
template <bool set>
void all_palette_objects() {
  A0 = Battle_PaletteObjSlots;
  setw(D7, 31);
  do {
    if (set) {
      bset_byte(A0 + PaletteObj_Flags, kPausedBit);
    } else {
      bclr_byte(A0 + PaletteObj_Flags, kPausedBit);
    }
    A0 += PaletteObj_Size;
  } while (DBF(D7));
}

}  // namespace

// ---- ability animation objects at the members ------------------------------------------------
// One from slot 7 at the controller's owner, Y 0x0100. Out: A1 = the
// object, A0 = the owner.
ORBT_ROUTINE(03FE2A, sub_3FE2A) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadObject, RA_SELF);
  A0 = rd32(A4 + BattleObj_Owner);
  mark_at_fighter_a0();
  return RTS();
}

// One from slot 7 at the fighter A0 (kept), Y 0x0100. Out: A1 = the object.
ORBT_ROUTINE(03FE6A, sub_3FE6A) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadObject, RA_SELF);
  mark_at_fighter_a0();
  return RTS();
}

// One at the second member. Out: A1 = the object, A0 = the member's
// fighter slot, D0.w as Battle_GetFighterAddr leaves it.
ORBT_ROUTINE(03FE5E, sub_3FE5E) {
  setw(D0, rd16(Combo_Member2Slot));
  JSR(Battle_GetFighterAddr, RA_SELF);
  return F_03FE6A();  // one at the fighter A0
}

// One at the third member.
ORBT_ROUTINE(03FE66, sub_3FE66) {
  setw(D0, rd16(Combo_Member3Slot));
  JSR(Battle_GetFighterAddr, RA_SELF);
  return F_03FE6A();  // one at the fighter A0
}

// The 0xCD cast light (sound after 16 frames) at the owner; the caller
// writes its tiles.
ORBT_ROUTINE(03FEC4, sub_3FEC4) {
  JSR(F_03FE2A, RA_SELF);  // one at the owner
  light_fields();
  return RTS();
}

// The same at the second member.
ORBT_ROUTINE(03FEBE, sub_3FEBE) {
  JSR(F_03FE5E, RA_SELF);  // one at the second member
  light_fields();
  return RTS();
}

// The 0xBB cast picture (sound after 30 frames) 16 pixels right of the
// owner.
ORBT_ROUTINE(03FEDE, sub_3FEDE) {
  JSR(F_03FE2A, RA_SELF);  // one at the owner
  cast_fields();
  return RTS();
}

// The same at the second member.
ORBT_ROUTINE(03FED8, sub_3FED8) {
  JSR(F_03FE5E, RA_SELF);  // one at the second member
  cast_fields();
  return RTS();
}

// ---- the members' fighter slots ---------------------------------------------------------------
// A0 = the second member's fighter slot.
ORBT_ROUTINE(03FE9A, sub_3FE9A) {
  setw(D0, rd16(Combo_Member2Slot));
  return Battle_GetFighterAddr();
}

// A0 = the third member's fighter slot.
ORBT_ROUTINE(03FEA6, sub_3FEA6) {
  setw(D0, rd16(Combo_Member3Slot));
  return Battle_GetFighterAddr();
}

// A0 = the fourth member's fighter slot.
ORBT_ROUTINE(03FEB2, sub_3FEB2) {
  setw(D0, rd16(Combo_Member4Slot));
  return Battle_GetFighterAddr();
}

// ---- every palette object paused and resumed ----------------------------------------------------
ORBT_ROUTINE(03FEFE, sub_3FEFE) {
  all_palette_objects<true>();
  return RTS();
}

ORBT_ROUTINE(03FF16, sub_3FF16) {
  all_palette_objects<false>();
  return RTS();
}

// ---- a member's normal panel back on plane A -----------------------------------------------------
// D0.w = a fighter slot number: its normal pose's panel map.
ORBT_ROUTINE(03ED32, sub_3ED32) {
  JSR(Battle_GetFighterAddr, RA_SELF);
  A1 = rd32(A0 + Fighter_ArtRecord);
  A2 = rd32(A1 + ArtRecord_NormalMap);
  return F_03ED40();  // that map as the member's panel
}

// A0 = a party member's fighter slot, A2 = a compressed panel map: the map
// into the member's panel buffer and the panel drawn on plane A, with A4 =
// the member for the two calls.
ORBT_ROUTINE(03ED40, sub_3ED40) {
  movem_push_l(1u << 12);
  MEMBER_PANEL_BACK();
  movem_pop_l(1u << 12);
  return RTS();
}
