// The combination attacks LethalImg and Destruct. LethalImg shows the
// Illusion image in the tiles of the member with character word 6 (the
// owner swapped to that member for the call), then puts the other
// member's panel in its third pose, makes three children at its X and
// later loads art for two more objects; its sliding child waits, then
// crosses the screen from the right while it animates. Destruct keeps the
// palette, places one object in the middle, pauses the palette objects,
// and its steps put the four members' panels back, brighten the palette,
// flash it white and pale and step it back.
#include "game/battle_objects/combos/combo_objects.h"

namespace {

constexpr u16 kChildTiles = 0x9F40;
constexpr u16 kChildY = 0x0128;
constexpr u16 kSlideStartX = 0x01C0, kSlideY = 0x00E8, kSlideStep = 16, kSlideEndX = 64;
constexpr u16 kDestructColours[] = {0x0EC6, 0x0EA4, 0x0E82, 0x0EEE};
constexpr u16 kWhite = 0x0EEE, kPale = 0x0EC6;

// Colours 1-13 of palette lines 0 and 1 and colours 1-9 of line 2 all
// D0.w.
void flash_fill() {
  A0 = 0xFFFF0000u | Palette_Line0Colour1;
  D7 = 12;
  do {
    wr16(A0, (u16)D0);
    A0 += 2;
  } while (DBF(D7));
  A0 = 0xFFFF0000u | (Palette_Buf + 0x20 + 2);
  D7 = 12;
  do {
    wr16(A0, (u16)D0);
    A0 += 2;
  } while (DBF(D7));
  A0 = 0xFFFF0000u | (Palette_Line2 + 2);
  D7 = 8;
  do {
    wr16(A0, (u16)D0);
    A0 += 2;
  } while (DBF(D7));
}

}  // namespace

// The palette step `step` on lines 0, 1 and 2, then Destruct's four
// colours over line 2's colours 10-13.
#define DESTRUCT_PALETTE_STEP(step)                                                        \
  do {                                                                                     \
    D0 = 0;                                                                                \
    JSR(step, RA_SELF);                                                                    \
    COMBO_LINES12_STEP(step);                                                              \
    combo_colours({kDestructColours[0], kDestructColours[1], kDestructColours[2],          \
                   kDestructColours[3]});                                                  \
  } while (0)

// ---- LethalImg -----------------------------------------------------------------------------
ORBT_ROUTINE(03FA7C, BattleObj_LethalImg) {
  if (first_run()) {
    skill_cast_start(70);
    // The image in the tiles of the member with character word 6: that
    // member is the owner for the call only.
    COMBO_PICK_MEMBER(LethalImg_ImageMember, true);
    PUSH32(rd32(A4 + BattleObj_Owner));
    wr32(A4 + BattleObj_Owner, A0);
    JSR(BattleObj_LoadIllusionAnim, RA_SELF);
    wr32(A4 + BattleObj_Owner, POP32());
  }
  OBJ_STEP(LethalImg_StepTbl);
  return RTS();
}

// The cast is done; a wait of 2.
ORBT_ROUTINE(03FAE2, sub_3FAE2) {
  if (!countdown_below_zero()) return RTS();
  wr8(Battle_CastDone, 0xFF);
  wr16(A4 + BattleObj_Countdown, 2);
  NEXT_STEP();
  return RTS();
}

// The other member's panel and the three children; a wait of 14.
ORBT_ROUTINE(03FAFA, sub_3FAFA) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 14);
  NEXT_STEP();
  JSR(F_03FB10, RA_SELF);
  return RTS();
}

// The member without the image in its third pose; then three children at
// the controller: two slashes and the last of type 0x06BC.
ORBT_ROUTINE(03FB10, sub_3FB10) {
  COMBO_PICK_MEMBER(LethalImg_ImageMember, false);
  COMBO_MAP_AS_PANEL(FigureArt_Pose2);
  JSR(F_03FB72, RA_SELF);  // a child at the controller
  wr16(A1 + BattleObj_Type, 0x0024);
  wr32(A1 + BattleObj_Script, SlasherScript_A);
  JSR(F_03FB72, RA_SELF);  // a child at the controller
  wr16(A1 + BattleObj_Type, 0x0024);
  wr32(A1 + BattleObj_Script, SlasherScript_B);
  JSR(F_03FB72, RA_SELF);  // a child at the controller
  wr16(A1 + BattleObj_Type, 0x06BC);
  wr32(A1 + BattleObj_Script, SlasherScript_C);
  return RTS();
}

// One child from slot 2 at the controller's X, Y 0x128, owned by the
// controller, tiles 0x9F40 on palette line 3, its script from the start.
// Out: A1 = the child.
ORBT_ROUTINE(03FB72, sub_3FB72) {
  A1 = BattleObj_Slot2;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Y, kChildY);
  wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
  wr32(A1 + BattleObj_Owner, A4);
  wr16(A1 + BattleObj_Vram, kChildTiles);
  wr8(A1 + BattleObj_TileHigh, 0x60);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
  return RTS();
}

// Art cue 0xC3 of the first table at 0xA000, then two hidden sliding
// objects waiting 20 frames; a wait of 40. The loader takes the objects'
// X from A0 as the step dispatch left it (this routine's own code), which
// the slide replaces before they show.
ORBT_ROUTINE(03FBA2, sub_3FBA2) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 40);
  NEXT_STEP();
  setw(D0, 0xC3);
  setw(D1, 0xA000);
  JSR(LoadPLC1, RA_SELF);
  JSR(Battle_LoadAbilityAnim2, RA_SELF);
  wr16(A1 + BattleObj_Type, 0x06B8);
  wr16(A1 + BattleObj_Countdown, 20);
  wr16(A1 + BattleObj_Vram, 0xA000);
  wr32(A1 + BattleObj_Script, 0x25F14E);
  JSR(Battle_LoadAbilityAnim2, RA_SELF);
  wr16(A1 + BattleObj_Type, 0x06B8);
  wr16(A1 + BattleObj_Countdown, 20);
  wr16(A1 + BattleObj_Vram, 0x9B80);
  wr32(A1 + BattleObj_Script, 0x25F1FE);
  return RTS();
}

ORBT_ROUTINE(03FBFA, BattleObj_LethalImgChild) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  OBJ_STEP(LethalImgChild_StepTbl);
  return RTS();
}

// After its wait: at the right edge, X 0x1C0, Y 0xE8.
ORBT_ROUTINE(03FC16, sub_3FC16) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Y, kSlideY);
  wr16(A4 + BattleObj_X, kSlideStartX);
  return RTS();
}

// Animated, 16 pixels further left each run; freed at X 64 or less.
ORBT_ROUTINE(03FC2E, sub_3FC2E) {
  JSR(Battle_AnimateSprite, RA_SELF);
  wr16(A4 + BattleObj_X, (u16)SUB16(rd16(A4 + BattleObj_X), kSlideStep));
  CMP16(rd16(A4 + BattleObj_X), kSlideEndX);
  if (cc_le()) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// ---- Destruct ------------------------------------------------------------------------------
ORBT_ROUTINE(03FC46, BattleObj_Destruct) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 30);
    COMBO_SAVE_PALETTE();
    // One object in the middle (the loader's X, read past the copied
    // palette, replaced): sound 0xCD after 30 frames.
    JSR(Battle_LoadAbilityAnim2, RA_SELF);
    wr16(A1 + BattleObj_Vram, 0x9B80);
    wr32(A1 + BattleObj_Script, 0x25EE8C);
    wr16(A1 + BattleObj_Countdown, 0xCD1E);
    wr16(A1 + BattleObj_Y, 0x00D0);
    wr16(A1 + BattleObj_X, 0x0120);
    JSR(F_03FEFE, RA_SELF);  // every palette object paused
  }
  OBJ_STEP(Destruct_StepTbl);
  return RTS();
}

// Hand-over: the four members' panels and the owner's name window again;
// a wait of 2.
ORBT_ROUTINE(03FCF8, sub_3FCF8) {
  if (!countdown_below_zero()) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 2);
  A0 = rd32(A4 + BattleObj_Owner);
  JSR(F_03FD38, RA_SELF);  // the owner's panel
  JSR(F_03FE9A, RA_SELF);  // A0 = member 2
  JSR(F_03FD38, RA_SELF);
  JSR(F_03FEA6, RA_SELF);  // A0 = member 3
  JSR(F_03FD38, RA_SELF);
  JSR(F_03FEB2, RA_SELF);  // A0 = member 4
  JSR(F_03FD38, RA_SELF);
  COMBO_OWNER_NAME_WINDOW();
  return RTS();
}

// The member A0's panel from its normal pose map, or its second pose's
// for the member with character word 8, with A4 = the member for the two
// calls.
ORBT_ROUTINE(03FD38, sub_3FD38) {
  A1 = rd32(A0 + Fighter_ArtRecord);
  A2 = rd32(A1 + ArtRecord_NormalMap);
  CMP16(rd16(A0 + Fighter_Id), Destruct_PoseMember);
  if (m68k.Z) A2 = rd32(A1 + ArtRecord_PoseMap);
  movem_push_l(1u << 12);
  MEMBER_PANEL_BACK();
  movem_pop_l(1u << 12);
  return RTS();
}

// Lines 0-2 one level brighter; a wait of 2.
ORBT_ROUTINE(03FD64, sub_3FD64) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 2);
  NEXT_STEP();
  DESTRUCT_PALETTE_STEP(F_27E198);
  return RTS();
}

// A white flash with sound 0xC0; a wait of 2.
ORBT_ROUTINE(03FD9E, sub_3FD9E) {
  if (!countdown_below_zero()) return RTS();
  wr8(Sound_Queue, 0xC0);
  wr16(A4 + BattleObj_Countdown, 2);
  NEXT_STEP();
  setw(D0, kWhite);
  flash_fill();
  return RTS();
}

// A pale flash; a wait of 2.
ORBT_ROUTINE(03FDE2, sub_3FDE2) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 2);
  NEXT_STEP();
  setw(D0, kPale);
  flash_fill();
  return RTS();
}

// Lines 0-2 one level back toward Palette_Target; a wait of 4.
ORBT_ROUTINE(03FDF0, sub_3FDF0) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Countdown, 4);
  NEXT_STEP();
  DESTRUCT_PALETTE_STEP(F_27E27C);
  return RTS();
}
