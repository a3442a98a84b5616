// The cast glow of the techniques with its priority clear, and the healing
// techniques: Rez's sparkle, the status cures (a hidden parent with three
// delayed sparkles; the cure lands when the parent's countdown runs out)
// and Revod, which brings a fallen member back at the end of its
// animation. Each is one routine, without a step table; all hand the turn
// back through the caster's action step.
#include "game/battle_objects/techniques/tech_objects.h"

namespace {

constexpr u8 kTileHigh = 0x40;  // palette line 2
// The caster's action steps these objects hand back.
constexpr u16 kStepCured = 11, kStepCuredAll = 12, kStepRezDone = 13;
// Technique ids the cure and the revival tell apart.
constexpr u16 kTechWakeAll = 38, kTechCurePoison = 34, kTechQuarterRevival = 36;
// The priority block: rows 15-20, columns 5-34 of plane A; a cell keeps its
// priority from this tile index on.
constexpr u32 kPriorityRows = 6, kPriorityColumns = 30;
constexpr u16 kFirstKeptTile = 0x0500;
// The character records the waking cure goes through, members outside the
// party included.
constexpr u32 kCharacters = 11;
// The plane A row of the ability name window (its place in the row is the
// caster's Fighter_WindowX).
constexpr u32 kNameWindowRow = plane_cell(PlaneABuf, 0, 18);

// The fields of a technique sprite that shows its script from frame 0.
inline void sprite(u32 obj, u16 tile, u32 script) {
  wr16(obj + BattleObj_Vram, tile);
  wr8(obj + BattleObj_TileHigh, kTileHigh);
  wr8(obj + BattleObj_FrameTimer, 0);
  wr16(obj + BattleObj_AnimFrame, 0);
  wr32(obj + BattleObj_Script, script);
}

inline void caster_step(u16 step) {
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, step);
}

}  // namespace

// The cast glow at the caster, 16 pixels to its right: the caster waits 38
// frames; at the end of the script the glow frees itself and the plane
// block under the party panels loses its priority.
ORBT_ROUTINE(039330, BattleObj_TechCast) {
  if (first_run()) {
    wr16(A4 + BattleObj_Y, 0x0100);
    A0 = rd32(A4 + BattleObj_Owner);
    wr16(A4 + BattleObj_X, (u16)(rd16(A0 + Fighter_X) + 16));
    sprite(A4, 0x9B80, Caster_EffectGlowScript);
    wr16(A0 + Fighter_Timer, 38);
    wr8(Sound_Queue, 0xBD);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (m68k.Z) return RTS();
  tech_free();
  return F_03938A();
}

// Clears the priority bit of every cell of rows 15-20, columns 5-34 of the
// plane A buffer whose tile index is below 0x500; palette, flips and the
// higher tiles (the panels' own) stay as they are.
ORBT_ROUTINE(03938A, sub_3938A) {
  A0 = 0xFFFF0000u | plane_cell(PlaneABuf, 5, 15);
  D1 = kPriorityRows - 1;
  do {
    A1 = A0;
    D0 = kPriorityColumns - 1;
    do {
      setw(D2, rd16(A1) & 0x07FF);
      CMP16(D2, kFirstKeptTile);
      if (m68k.C) wr16(A1, rd16(A1) & 0x7FFF);
      A1 += 2;
    } while (DBF(D0));
    A0 += 128;
  } while (DBF(D1));
  return RTS();
}

// Rez's sparkle at its target: plays once, then the caster goes on at its
// step 13.
ORBT_ROUTINE(0393B4, BattleObj_Rez) {
  if (first_run()) {
    sprite(A4, 0xA1C0, Caster_EffectChildScript);
    wr8(Sound_Queue, 0xCC);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (m68k.Z) return RTS();
  tech_free();
  caster_step(kStepRezDone);
  return RTS();
}

// The status cure: hidden itself, three sparkles starting after 0, 8 and
// 16 frames around its place with a sound each; on its 45th run it frees
// itself and cures the target (every record's sleep for the waking
// technique, poison for the antidote, paralysis for the others).
ORBT_ROUTINE(0393F8, BattleObj_StatusHeal) {
  if (first_run()) {
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    JSR(F_0394B4, RA_SELF);  // a sparkle
    wr16(A1 + BattleObj_Countdown, 0);
    wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) - 8));
    wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + 20));
    JSR(F_0394B4, RA_SELF);  // a sparkle
    wr16(A1 + BattleObj_Countdown, 8);
    wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + 8));
    wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + 8));
    JSR(F_0394B4, RA_SELF);  // a sparkle
    wr16(A1 + BattleObj_Countdown, 16);
    wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) - 4));
    wr16(A4 + BattleObj_Countdown, 44);
    setw(D0, 0xC400);
    JSR(Battle_LoadSoundObj, RA_SELF);
    setw(D0, 0xC408);
    JSR(Battle_LoadSoundObj, RA_SELF);
    setw(D0, 0xC410);
    JSR(Battle_LoadSoundObj, RA_SELF);
  }
  if (!countdown_below_zero()) return RTS();
  tech_free();
  A1 = rd32(A4 + BattleObj_Owner);
  wr16(A1 + Fighter_Step, kStepCured);
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterStatsAddr, RA_SELF);
  CMP16(rd16(A1 + Fighter_AbilityId), kTechWakeAll);
  if (m68k.Z) {
    wr16(A1 + Fighter_Step, kStepCuredAll);
    A0 = CharStats;
    D7 = kCharacters - 1;
    do {
      wr8(A0 + Stats_Status, rd8(A0 + Stats_Status) & ~Status_Asleep);
      A0 += Stats_Size;
    } while (DBF(D7));
    return RTS();
  }
  CMP16(rd16(A1 + Fighter_AbilityId), kTechCurePoison);
  const u8 cured = m68k.Z ? Status_Poisoned : Status_Paralysed;
  wr8(A0 + Stats_Status, rd8(A0 + Stats_Status) & ~cured);
  return RTS();
}

// One sparkle of the status cure at its parent's place, from slot 7,
// hidden until its countdown (the parent sets it) runs out. Out: A1 = it.
ORBT_ROUTINE(0394B4, sub_394B4) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_StatusHealChild);
  sprite(A1, 0xA1C0, 0x25D6C0);
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
  wr16(A1 + BattleObj_Y, rd16(A4 + BattleObj_Y));
  return RTS();
}

// A sparkle: waits its countdown out (a countdown of n starts it on run
// n + 1), then plays its script once and frees itself.
ORBT_ROUTINE(0394F2, BattleObj_StatusHealChild) {
  if (!countdown_below_zero()) return RTS();
  JSR(Battle_AnimateSprite, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (!m68k.Z) tech_free();
  return RTS();
}

// The revival: the fallen member is put back at its home place and drawn
// again; while the animation plays its panel blinks against the
// animation's blank frames and the ability name window is restored every
// frame; at the end the member is up again (status down, paralysed,
// asleep and poisoned cleared) with its full hit points, or a quarter of
// them for the lesser revival.
ORBT_ROUTINE(039508, BattleObj_Revod) {
  if (first_run()) {
    wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + BattleObj_Y) - 8));
    sprite(A4, 0xA1C0, 0x25D708);
    setw(D0, rd16(Battle_Target));
    JSR(Battle_GetFighterAddr, RA_SELF);
    setw(D0, m68k_lsr(D0, 5, 16));
    setw(D1, rd16(Battle_PartyHomeXTbl + sx16(D0)));
    wr16(A0 + Fighter_X, (u16)D1);
    wr16(A4 + BattleObj_X, (u16)D1);
    movem_push_l(1u << 12);
    A4 = A0;
    JSR(F_00822C, RA_SELF);  // the member's battle picture drawn again
    movem_pop_l(1u << 12);
    wr8(Sound_Queue, 0xCD);
    setw(D0, 0xC424);
    JSR(Battle_LoadSoundObj, RA_SELF);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (!m68k.Z) {
    tech_free();
    A1 = rd32(A4 + BattleObj_Owner);
    wr16(A1 + Fighter_Step, kStepCured);
    setw(D0, rd16(Battle_Target));
    JSR(Battle_GetFighterStatsAddr, RA_SELF);
    wr8(A0 + Stats_Status, rd8(A0 + Stats_Status) & (Status_WokeUp | Status_Sealed));
    setw(D1, rd16(A0 + Stats_MaxHP));
    CMP16(rd16(A1 + Fighter_AbilityId), kTechQuarterRevival);
    if (m68k.Z) setw(D1, m68k_lsr(D1, 2, 16));
    wr16(A0 + Stats_HP, (u16)D1);
    return RTS();
  }
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterAddr, RA_SELF);
  A1 = rd32(A0 + Fighter_Stats);
  flags_btst(rd8(A1 + Stats_Status), 2);
  if (m68k.Z) return RTS();
  wr8(A1 + Stats_Status, rd8(A1 + Stats_Status) | Status_WokeUp);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_Hidden);
  if (!m68k.Z) {
    movem_push_l(1u << 12);
    A4 = A0;
    JSR(F_008612, RA_SELF);  // the party panels drawn again
    movem_pop_l(1u << 12);
  } else {
    setw(D0, SUB16(rd16(A0 + Fighter_X), 152));
    setw(D0, m68k_lsr(D0, 3, 16));
    setw(D0, D0 + D0);
    A1 = (0xFFFF0000u | Battle_FigureBand) + sx16(D0);
    D1 = 6 - 1;
    do {
      A2 = A1;
      D2 = 6 - 1;
      do {
        wr16(A2, 0);
        A2 += 2;
      } while (DBF(D2));
      A1 += 128;
    } while (DBF(D1));
  }
  A0 = Battle_MainWindowImage;
  A1 = rd32(A4 + BattleObj_Owner);
  A1 = (0xFFFF0000u | kNameWindowRow) + sx16(rd16(A1 + Fighter_WindowX));
  setw(D1, 12);
  setw(D2, 3);
  JSR(PlaneMapToRAM, RA_SELF);
  return RTS();
}
