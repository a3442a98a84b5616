// The trails of a blow and of the sweeping slasher: a sprite of the
// weapon's swing with the weapon's palette and the blow's sounds. The art
// kind of the weapon in the striking hand (the owner's byte + 0x2C, or
// + 0x2D for a mirrored parent, the second hand) picks the trail's script
// and the blow's sound.
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u16 kTrailWait = 15;
constexpr s16 kTrailDx = 18, kTrailDy = 9;
constexpr u8 kMissSound = 0xB8;
constexpr u16 kMissSoundDelay = 4;

}  // namespace

// The trail of the parent at A4 (its owner at + 0x3C, bit 7 of + 2 = the
// second hand): a hidden object from slot 16 at the parent's position less
// (18, 9), with the script and the blow's sound (Battle_CloseRangeSoundID)
// of the hand's art kind and the owner's palette bits. Out: A1 = the trail,
// A0 = the owner; D0 changed.
ORBT_ROUTINE(036F58, LoadCloseRangeAttackObj) {
  A1 = BattleObj_Slot16;
  JSR(Battle_LoadObject, RA_SELF);
  A0 = rd32(A4 + BattleObj_Owner);
  D0 = 0;
  setb(D0, rd8(A0 + Fighter_WeaponByteR));
  bclr_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_Flip);
  if (!m68k.Z) {
    setb(D0, rd8(A0 + Fighter_WeaponByteL));
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
  }
  wr8(Battle_CloseRangeSoundID, rd8(ClsRngAttack_SoundTbl + sx16(D0)));
  setw(D0, D0 << 2);
  wr32(A1 + BattleObj_Script, rd32(ClsRngAttack_ScriptTbl + sx16(D0)));
  wr16(A1 + BattleObj_Type, ObjType_ClsRngAttackTrail);
  wr16(A1 + BattleObj_Countdown, kTrailWait);
  wr16(A1 + BattleObj_Y, rd16(A4 + BattleObj_Y));
  wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
  wr16(A1 + BattleObj_X, (u16)SUB16(rd16(A1 + BattleObj_X), kTrailDx));
  wr16(A1 + BattleObj_Y, (u16)SUB16(rd16(A1 + BattleObj_Y), kTrailDy));
  wr16(A1 + BattleObj_Vram, WeaponArt_Vram);
  wr16(A1 + BattleObj_AnimFrame, 0);
  wr8(A1 + BattleObj_FrameTimer, 0);
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));
  u8 palette = rd8(A0 + Fighter_PaletteHigh);
  wr8(A1 + BattleObj_TileHigh, palette);
  flags_move8(palette);
  return RTS();
}

// D0.w = delay: a delayed sound object from slot 40 with the blow's sound.
// Out: A1 = it; N and Z from D0.w, V = C = 0.
ORBT_ROUTINE(037490, Battle_LoadSoundObj_CloseRangeWpn) {
  A1 = BattleObj_Slot40;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_Sound);
  wr8(A1 + BattleObj_SoundId, rd8(Battle_CloseRangeSoundID));
  wr16(A1 + BattleObj_Countdown, (u16)D0);
  flags_move16(D0);
  return RTS();
}

// The blow's trail: hidden for 14 calls; on the 15th it loads the striking
// hand's weapon palette and requests the blow's sound; on a miss that
// request becomes the miss sound 4 frames later and the trail ends unseen,
// on a critical hit the sound is repeated 4, 8 and 12 frames later. Then it
// plays its script once.
ORBT_ROUTINE(03704A, BattleObj_ClsRngAttackTrail) {
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  if (cc_gt()) return RTS();
  if (first_run()) {
    PUSH32(A4);
    A1 = A4;
    A4 = rd32(A4 + BattleObj_Owner);
    A0 = rd32(A4 + Fighter_Stats);
    D2 = 0;
    flags_btst(rd8(A1 + BattleObj_Flags), BattleObjFlag_Flip);
    setb(D2, rd8(A0 + Stats_Equipment + (m68k.Z ? 0 : 1)));
    JSR(Battle_LoadWeaponPalette, RA_SELF);
    A4 = POP32();
    D0 = 0;
    JSR(Battle_LoadSoundObj_CloseRangeWpn, RA_SELF);
    u8 result = rd8(Battle_TargetResults - 1 + sx16(rd16(Battle_Target)));
    setb(D0, result);
    flags_move8(result);
    if (m68k.N) {
      wr8(A1 + BattleObj_SoundId, kMissSound);
      wr16(A1 + BattleObj_Countdown, kMissSoundDelay);
      wr16(A4 + BattleObj_Type, 0);
      return RTS();
    }
    if (!m68k.Z) {
      for (u32 delay : {4u, 8u, 12u}) {
        D0 = delay;
        JSR(Battle_LoadSoundObj_CloseRangeWpn, RA_SELF);
      }
    }
  }
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  JSR(Battle_AnimateSprite, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (!m68k.Z) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// The sweeping slasher's trail: ends at once on a missed target; else it
// plays its script where its parent (+ 0x3C) is and ends once the parent
// has ended.
ORBT_ROUTINE(0370CE, BattleObj_SlasherTrail) {
  if ((s8)rd8(Battle_TargetResults - 1 + sx16(rd16(Battle_Target))) < 0) {
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  if (cc_gt()) return RTS();
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  JSR(Battle_AnimateSprite, RA_SELF);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A4 + BattleObj_Y, rd16(A0 + BattleObj_Y));
  wr16(A4 + BattleObj_X, rd16(A0 + BattleObj_X));
  u16 parent = rd16(A0 + BattleObj_Type);
  flags_move16(parent);
  if (m68k.Z) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
