// SwiftHelm, MavlayDggr and MavlayShld. SwiftHelm and MavlayShld run a
// palette object on line 2 for as long as they live (the owner keeps it in
// Fighter_CastPaletteObj); MavlayDggr is shown at the target: a flickering
// script, a pause, then a second script with sound 0xC3.
#include "game/battle_objects/ability_objects.h"
#include "game/battle_objects/engine/palette_objects.h"

namespace {

constexpr u8 kPaletteLine2 = 0x40;
constexpr u16 kSwiftHelmPalette = 11, kMavlayShldPalette = 12;

// A palette object on line 2 running routine `routine`, kept by the owner
// (0 when none was free).
#define OWNER_PALETTE_OBJECT(routine)                                          \
  do {                                                                         \
    NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, (routine));               \
                       wr16(A0 + PaletteObj_Word4, kPaletteLine2););           \
    A1 = rd32(A4 + BattleObj_Owner);                                           \
    wr32(A1 + Fighter_CastPaletteObj, palette_obj_ref(A0));                    \
  } while (0)

// The end: the slot freed, the owner at step `step`.
void item_end(u16 step) {
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, step);
}

// The owner's palette object freed (A0 = the owner).
void free_owner_palette_object() {
  A1 = rd32(A0 + Fighter_CastPaletteObj);
  palette_obj_clear(A1);
}

// The fields of an object that shows itself: tiles, palette line 2, its
// script from the start.
void show_fields(u16 vram, u32 script) {
  wr16(A4 + BattleObj_Vram, vram);
  wr8(A4 + BattleObj_TileHigh, kPaletteLine2);
  wr8(A4 + BattleObj_FrameTimer, 0);
  wr16(A4 + BattleObj_AnimFrame, 0);
  wr32(A4 + BattleObj_Script, script);
}

}  // namespace

// ---- SwiftHelm --------------------------------------------------------------------------
// A picture at the owner (sound 0xC9 at once) and palette routine 11 on
// line 2; both end with the object on run 37, the owner at step 10.
ORBT_ROUTINE(03D30C, BattleObj_SwiftHelm) {
  if (first_run()) {
    controller_start(36);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    wr16(A1 + BattleObj_Vram, 0xA100);
    wr32(A1 + BattleObj_Script, 0x25D1DE);
    wr16(A1 + BattleObj_Y, 0x0108);
    wr16(A1 + BattleObj_Countdown, 0xC900);
    OWNER_PALETTE_OBJECT(kSwiftHelmPalette);
  }
  if (!countdown_below_zero()) return RTS();
  item_end(ItemStep_End);
  free_owner_palette_object();
  return RTS();
}

// ---- MavlayDggr -------------------------------------------------------------------------
ORBT_ROUTINE(03D414, BattleObj_MavlayDggr) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    setw(D0, rd16(Battle_Target));
    JSR(Battle_GetFighterAddr, RA_SELF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_X, rd16(A0 + Fighter_X));
    wr16(A4 + BattleObj_Y, 0x00D8);
    show_fields(0xA300, 0x25B3D8);
  }
  OBJ_STEP(MavlayDggr_StepTbl);
  return RTS();
}

// The first script, its picture toggled every run; at its end hidden and a
// wait of 8.
ORBT_ROUTINE(03D46C, sub_3D46C) {
  JSR(Battle_AnimateSprite, RA_SELF);
  const u32 flags = A4 + BattleObj_Flags;
  wr8(flags, (u8)(rd8(flags) ^ (1u << BattleObjFlag_Hidden)));
  flags_btst(rd8(flags), BattleObjFlag_AnimEnded);
  if (m68k.Z) return RTS();
  wr8(flags, 0);
  bset_byte(flags, BattleObjFlag_Hidden);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 8);
  return RTS();
}

// After 8 runs: the second script shown from its first frame, sound 0xC3.
ORBT_ROUTINE(03D4A2, sub_3D4A2) {
  if (!countdown_to_zero()) return RTS();
  wr16(A4 + BattleObj_Vram, 0x9F40);
  wr8(A4 + BattleObj_FrameTimer, 0);
  wr16(A4 + BattleObj_AnimFrame, 0);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr32(A4 + BattleObj_Script, 0x25B2B4);
  wr32(A4 + BattleObj_Mapping, 0x25B2CD);
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 2);
  wr8(Sound_Queue, 0xC3);
  return RTS();
}

// On its second run the owner is held at step 13 for 25 frames.
ORBT_ROUTINE(03D4E0, sub_3D4E0) {
  JSR(Battle_AnimateSprite, RA_SELF);
  if (!countdown_to_zero()) return RTS();
  NEXT_STEP();
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, ItemStep_Hold);
  wr16(A0 + Fighter_Timer, 25);
  wr16(A4 + BattleObj_Countdown, 25);
  return RTS();
}

// At the second script's end the slot is freed, the owner at step 15.
ORBT_ROUTINE(03D506, sub_3D506) {
  JSR(Battle_AnimateSprite, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (m68k.Z) return RTS();
  item_end(ItemStep_WeaponEnd);
  return RTS();
}

// ---- MavlayShld -------------------------------------------------------------------------
// Shown at the owner with sound 0xDC; from its tenth frame palette routine
// 12 on line 2 until the script ends.
ORBT_ROUTINE(03D748, BattleObj_MavlayShld) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    show_fields(0xA100, SkillBoss_EnemySideScript);
    A0 = rd32(A4 + BattleObj_Owner);
    wr16(A4 + BattleObj_X, rd16(A0 + Fighter_X));
    wr16(A4 + BattleObj_Y, 0x00F8);
    wr8(Sound_Queue, 0xDC);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  OBJ_STEP(MavlayShld_StepTbl);
  return RTS();
}

ORBT_ROUTINE(03D79A, sub_3D79A) {
  CMP16(rd16(A4 + BattleObj_AnimFrame), 9);
  if (!cc_gt()) return RTS();
  wr16(A4 + BattleObj_Countdown, 8);
  NEXT_STEP();
  OWNER_PALETTE_OBJECT(kMavlayShldPalette);
  return RTS();
}

ORBT_ROUTINE(03D7C6, sub_3D7C6) {
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (m68k.Z) return RTS();
  item_end(ItemStep_End);
  free_owner_palette_object();
  return RTS();
}
