// One enemy's falling-piece attack, played by two casters (one mirrored)
// standing on the enemy: each raises its body's priority, slides out,
// releases four bursts at the enemy and drops four pieces into four of
// eight columns. A landing piece puts the two fighters of its column into
// their hit reaction; once eight pieces have landed the casters hand the
// hit over for the whole party, wait for the battle engine, slide back,
// lower the priority and give the battle its next routine.
#include "game/battle_objects/battle_objects.h"

// The owner's (A3) art tiles k to k + 3 into its body tiles 23-26.
#define CASTER_BODY_TILES(k) OWNER_ART_TILES(k, 0x2E0, 0x40)

// The owner's 10 x 8 body cells.
#define CASTER_BODY_SIZE() \
  do {                     \
    D1 = 10;               \
    D2 = 8;                \
  } while (0)

namespace {

inline bool flipped() { return (rd8(A4 + BattleObj_Flags) >> BattleObjFlag_Flip & 1) != 0; }

// X moved by d, or by -d when mirrored.
inline void slide(s16 d) {
  u16 x = rd16(A4 + BattleObj_X);
  wr16(A4 + BattleObj_X, (u16)(flipped() ? x - d : x + d));
}

inline void count_up() {
  wr16(A4 + BattleObj_Countdown, (u16)(rd16(A4 + BattleObj_Countdown) + 1));
}

}  // namespace

// ---- the caster ------------------------------------------------------------------------
ORBT_ROUTINE(0378FC, sub_378FC) {
  A3 = rd32(A4 + BattleObj_Owner);
  if (first_run()) {
    JSR(F_012618, RA_SELF);
    wr8(A3 + Fighter_PiecesLanded, 0);
    wr8(Sound_Queue, 0xD6);
    CASTER_BODY_SIZE();
    JSR(F_025632, RA_SELF);
    wr16(A4 + BattleObj_Countdown, 0);
    wr16(A4 + BattleObj_Step, 0);
    wr32(A4 + BattleObj_Mapping, PieceCaster_Mapping);
    CASTER_BODY_TILES(51);
    return RTS();
  }
  count_up();
  setw(D0, rd16(A4 + BattleObj_Step));
  A0 = PieceCaster_StepTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// Slides out a pixel a frame for 14 frames; the first burst at frame 23.
ORBT_ROUTINE(03795C, sub_3795C) {
  CMP16(rd16(A4 + BattleObj_Countdown), 15);
  if (cc_lt()) {
    slide(-1);
    return RTS();
  }
  STEP_AT(23);
  NEXT_STEP();
  return F_037AC0();
}

// The second burst, beside the enemy.
ORBT_ROUTINE(037986, sub_37986) {
  STEP_AT(33);
  NEXT_STEP();
  JSR(F_037AC0, RA_SELF);
  bset_byte(A1 + 0x04, 0);
  return RTS();
}

ORBT_ROUTINE(037998, sub_37998) {
  STEP_AT(44);
  NEXT_STEP();
  return F_037AC0();
}

ORBT_ROUTINE(0379AA, sub_379AA) {
  STEP_AT(54);
  NEXT_STEP();
  JSR(F_037AC0, RA_SELF);
  bset_byte(A1 + 0x04, 0);
  return RTS();
}

// Four pieces with delays 0, 10, 20, 30 over the columns X = 176, 208, 240,
// 272 (mirrored 400, 368, 336, 304).
ORBT_ROUTINE(0379BC, sub_379BC) {
  STEP_AT(75);
  NEXT_STEP();
  for (u32 i = 0; i < 4; i++) {
    JSR(F_037AF6, RA_SELF);
    wr16(A1 + BattleObj_Countdown, (u16)(10 * i));
    wr16(A1 + BattleObj_X, (u16)(flipped() ? 400 - 32 * i : 176 + 32 * i));
  }
  return RTS();
}

// Once eight pieces have landed (both casters' four): routine 12 for party
// slots 1-5 and the hit handed over.
ORBT_ROUTINE(037A40, sub_37A40) {
  CMP8(rd8(A3 + Fighter_PiecesLanded), 8);
  if (cc_lt()) return RTS();
  NEXT_STEP();
  for (u32 s = 1; s <= 5; s++) wr16(fighter_slot(s) + Fighter_Routine, 12);
  wr8(Battle_DamageFlags, 0xFF);
  return RTS();
}

// Waits for the engine to have applied the hit.
ORBT_ROUTINE(037A6E, sub_37A6E) {
  flags_move8(rd8(Battle_DamageFlags));
  if (!m68k.Z) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 0);
  return RTS();
}

// Slides back for 14 frames; at frame 15 the body's priority is lowered and
// its tiles sent back, the battle takes its next routine and the caster
// ends.
ORBT_ROUTINE(037A80, sub_37A80) {
  CMP16(rd16(A4 + BattleObj_Countdown), 15);
  if (cc_lt()) {
    slide(1);
    return RTS();
  }
  CASTER_BODY_SIZE();
  JSR(F_025616, RA_SELF);
  wr16(Battle_Routine, 0x0016);
  wr16(A4 + BattleObj_Type, 0);
  wr32(A4 + BattleObj_Mapping, PieceCaster_Mapping);
  CASTER_BODY_TILES(55);
  return RTS();
}

// A burst from slot 16 on for the caster at A4 (owner A3), with sound 0xD0.
// A1 = the burst.
ORBT_ROUTINE(037AC0, sub_37AC0) {
  wr8(Sound_Queue, 0xD0);
  A1 = BattleObj_Slot16;
  JSR(Battle_LoadObject, RA_SELF);
  wr32(A1 + BattleObj_Owner, A3);
  wr32(A1 + BattleObj_Mapping, PieceBurst_Mapping0);
  wr16(A1 + BattleObj_Type, ObjType_PieceBurst);
  wr8(A1 + BattleObj_Flags, rd8(A4 + BattleObj_Flags));
  return RTS();
}

// A piece from slot 16 on, starting at Y 0x68 in the caster's tiles and the
// owner's palette line. A1 = the piece.
ORBT_ROUTINE(037AF6, sub_37AF6) {
  A1 = BattleObj_Slot16;
  JSR(Battle_LoadObject, RA_SELF);
  wr32(A1 + BattleObj_Owner, A3);
  wr32(A1 + BattleObj_Mapping, FallingPiece_Mapping);
  wr16(A1 + BattleObj_Type, ObjType_FallingPiece);
  wr8(A1 + BattleObj_Flags, rd8(A4 + BattleObj_Flags));
  wr16(A1 + BattleObj_Vram, rd16(A4 + BattleObj_Vram));
  wr8(A1 + BattleObj_TileHigh, rd8(A3 + Fighter_PaletteByte));
  wr16(A1 + BattleObj_Y, 0x0068);
  wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));
  return RTS();
}

// ---- the burst ---------------------------------------------------------------------------
// Set up on the owner (beside it, 6 pixels out, with bit 0 of + 4), with
// colours 10-13 of its palette line set; then six frames of its table.
ORBT_ROUTINE(037B32, sub_37B32) {
  if (first_run()) {
    flags_btst(rd8(A4 + 0x04), 0);
    if (!m68k.Z) {
      JSR(F_012618, RA_SELF);
      wr16(A4 + BattleObj_X, (u16)(rd16(A4 + BattleObj_X) - 6));
      if (!flipped()) wr16(A4 + BattleObj_X, (u16)(rd16(A4 + BattleObj_X) + 12));
    } else {
      JSR(F_012618, RA_SELF);
    }
    wr16(A4 + BattleObj_Countdown, 0);
    wr16(A4 + BattleObj_Step, 0);
    A0 = Palette_Buf + rd8(A4 + BattleObj_TileHigh);
    wr16(A0 + 2 * 10, 0x06CE);
    wr16(A0 + 2 * 11, 0x028E);
    wr16(A0 + 2 * 12, 0x024C);
    wr16(A0 + 2 * 13, 0x0008);
  }
  count_up();
  setw(D0, rd16(A4 + BattleObj_Step));
  A0 = PieceBurst_StepTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

#define BURST_FRAME(frame, mapping)                         \
  do {                                                      \
    STEP_AT(frame);                                         \
    wr32(A4 + BattleObj_Mapping, (mapping));                \
    NEXT_STEP();                                            \
    return RTS();                                           \
  } while (0)

ORBT_ROUTINE(037BA2, sub_37BA2) { BURST_FRAME(4, PieceBurst_Mapping1); }
ORBT_ROUTINE(037BB8, sub_37BB8) { BURST_FRAME(8, PieceBurst_Mapping2); }
ORBT_ROUTINE(037BCE, sub_37BCE) { BURST_FRAME(10, PieceBurst_Mapping3); }
ORBT_ROUTINE(037BE4, sub_37BE4) { BURST_FRAME(12, PieceBurst_Mapping4); }
ORBT_ROUTINE(037BFA, sub_37BFA) { BURST_FRAME(15, PieceBurst_Mapping5); }

ORBT_ROUTINE(037C10, sub_37C10) {
  STEP_AT(19);
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// ---- the falling piece -----------------------------------------------------------------
ORBT_ROUTINE(037C92, sub_37C92) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    wr8(Sound_Queue, 0xB7);
  }
  setw(D0, rd16(A4 + BattleObj_Step));
  A0 = FallingPiece_StepTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// Waits out its delay (+ 0x1C down), then falls 24 pixels a frame, in
// front of the planes from Y 168 on; at Y 272 it lands: the landing
// animation and sound 0xBE every fourth frame over 16, and the two fighters
// of its column into their hit reaction for 19 frames.
ORBT_ROUTINE(037CB6, sub_37CB6) {
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  if (!m68k.N) return RTS();
  CMP16(rd16(A4 + BattleObj_Y), 0xA8);
  if (!cc_lt()) {
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Priority);
    CMP16(rd16(A4 + BattleObj_Y), 0x110);
    if (!cc_lt()) goto land;
  }
  wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + BattleObj_Y) + 24));
  return RTS();
land:
  NEXT_STEP();
  wr32(A4 + BattleObj_Script, FallingPiece_LandScript);
  wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + 0x7C0));
  setw(D0, 0xBE00);
  D1 = 16;
  JSR(Battle_LoadSoundExtendedObj, RA_SELF);
  wr8(A4 + BattleObj_FrameTimer, 0);
  wr16(A4 + BattleObj_AnimFrame, 0);
  JSR(Battle_AnimateSprite, RA_SELF);
  setw(D1, (u16)(rd16(A4 + BattleObj_X) - 176) >> 4);
  A2 = Battle_DropTargetTbl;
  for (u32 k = 0; k < 2; k++) {
    D0 = rd8(A2 + sx16(D1) + k);
    JSR(Battle_GetFighterAddr, RA_SELF);
    wr16(A0 + Fighter_Routine, 5);
    wr16(A0 + Fighter_Timer, 19);
  }
  return RTS();
}

// The landing animation; at its end the owner's count of landed pieces
// goes up and the piece ends.
ORBT_ROUTINE(037D56, sub_37D56) {
  JSR(Battle_AnimateSprite, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (m68k.Z) return RTS();
  A1 = rd32(A4 + BattleObj_Owner);
  wr8(A1 + Fighter_PiecesLanded, (u8)(rd8(A1 + Fighter_PiecesLanded) + 1));
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
