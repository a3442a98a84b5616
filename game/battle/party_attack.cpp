// The Attack command of a party member: the weapon check, the hit results
// of the targets, the weapon's art, palette and weapon bytes, then each
// frame the character's own attack routine. A member without a weapon
// shows its figure for 30 frames and hits nothing. Also the end of a party
// action that the ability uses share: the target marked, the figure home.
#include "game/battle/ability_use.h"

// Fighter routine of the Attack command.
ORBT_ROUTINE(008760, Character_Attack) {
  u8 b = rd8(A4 + Fighter_Routine);
  wr8(A4 + Fighter_Routine, b | Fighter_EntryFlag);
  if (!(b & Fighter_EntryFlag)) {
    wr16(A4 + Fighter_AbilityId, 0);
    wr16(A4 + Fighter_Step, 0);
    u8 right = rd8(rd32(A4 + Fighter_Stats) + Stats_Equipment);
    u8 left = rd8(rd32(A4 + Fighter_Stats) + Stats_Equipment + 1);
    setb(D0, right);
    JSR(Battle_GetItemType, RA_SELF);
    bool right_ok = (u8)(D0 - 1) <= 3;
    bool left_ok = false;
    if (left != 0) {
      setb(D0, left);
      JSR(Battle_GetItemType, RA_SELF);
      left_ok = (u8)(D0 - 1) <= 3;
    }
    if (!right_ok && !left_ok) {
      wr16(A4 + Fighter_Step, AbilityStep_Refused);
    } else {
      JSR(F_00B6A2, RA_SELF);  // the hit results
      wr16(Battle_ActionIds2, 0);
      wr8(Battle_DamageFlags, 0);
      if (left_ok) {
        D2 = left;
        JSR(Battle_LoadWeaponPLC, RA_SELF);
        JSR(Battle_LoadWeaponPalette, RA_SELF);
        JSR(F_008832, RA_SELF);
      }
      if (right_ok) {
        D2 = right;
        JSR(Battle_LoadWeaponPLC, RA_SELF);
        JSR(Battle_LoadWeaponPalette, RA_SELF);
        JSR(F_00882A, RA_SELF);
      }
    }
  }
  // Unarmed: the refused ability's frames.
  if ((s16)rd16(A4 + Fighter_Step) < 0) return refused_ability_frame(SELF);
  setw(D0, (u16)(rd16(A4 + Fighter_Id) - 1));
  A0 = Battle_CharAttackTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// Queues the art of weapon D2.w (its cue; cue 0x77 goes to its own place).
ORBT_ROUTINE(008AF4, Battle_LoadWeaponPLC) {
  D0 = rd8(Battle_WeaponCueTbl + (u16)D2);
  setw(D1, WeaponArt_Vram);
  if ((u8)D0 == 0x77) setw(D1, WeaponArt_VramCue77);
  return LoadPLC1();
}

// The palette of weapon D2.w: the fighter's weapon palette word (line 2 or
// 3) and, for a palette index, its four colours into line 2, colours 10-13.
ORBT_ROUTINE(0088CA, Battle_LoadWeaponPalette) {
  wr16(A4 + Fighter_Palette, 0x0040);
  D0 = rd8(Battle_WeaponPaletteTbl + (u16)D2);
  if ((u8)D0 == 0) return RTS();
  if (D0 & 0x80) {
    wr16(A4 + Fighter_Palette, 0x0060);
    return RTS();
  }
  A0 = Battle_WeaponColours + 8 * D0;
  A1 = Palette_Buf + 0x54;
  setw(D7, 3);
  TRAP(1, RA_SELF);
  return RTS();
}

// The right hand's weapon byte of weapon D2.w.
ORBT_ROUTINE(00882A, sub_882A) {
  wr8(A4 + Fighter_WeaponByteR, rd8(Battle_WeaponByteTbl + (u16)D2));
  return RTS();
}

// The left hand's weapon byte of weapon D2.w.
ORBT_ROUTINE(008832, sub_8832) {
  wr8(A4 + Fighter_WeaponByteL, rd8(Battle_WeaponByteTbl + (u16)D2));
  return RTS();
}

// The end of a party action: with the step word 0 the target (when not the
// actor itself) is marked with routine 2, except for abilities 0x24 and,
// on a target already down, 0x25; the figure goes back home and is drawn.
ORBT_ROUTINE(0099B6, sub_99B6) {
  if (rd16(A4 + Fighter_Step) == 0) {
    setw(D0, rd16(Battle_Target));
    JSR(Battle_GetFighterAddr, RA_SELF);
    if ((A0 & 0xFFFFFF) != (A4 & 0xFFFFFF)) {
      u16 w = rd16(A4 + Fighter_AbilityId);
      bool spared = w == 0x24 ||
                    (w == 0x25 && (rd8(rd32(A0 + Fighter_Stats) + Stats_Status) & Status_Down));
      if (!spared) wr16(A0 + Fighter_Routine, 0x0002);
    }
  }
  wr16(A4 + Fighter_X, rd16(Party_HomeXTbl + 2 * rd16(A4 + Fighter_Class)));
  return F_008612();
}
