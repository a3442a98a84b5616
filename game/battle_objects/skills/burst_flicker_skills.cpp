// Hewn and Tavdle (two cast pictures at the owner and a burst at every
// enemy present), Astral (a cast, then the owner's own picture flickers
// through its art copies), and two flicker objects whose work is done by
// the routines their tables name. The controllers pace themselves with the
// common skill steps.
#include "game/battle_objects/ability_objects.h"

namespace {

constexpr u16 kBurstTiles = 0xA2C0;
constexpr u16 kBurstStart = 0x0020;  // no sound, 32 frames

// A burst at every enemy slot (6-9) whose class word is set, from slot 16
// on, in slot order; A1 is the last object made (the second cast picture
// when no enemy is present). A macro: the calls are the controller's own.
#define BURST_AT_EVERY_ENEMY(script)                                      \
  do {                                                                    \
    A0 = Battle_EnemySlots;                                               \
    D7 = Battle_EnemySlotCount - 1;                                       \
    do {                                                                  \
      flags_move16(rd16(A0 + Fighter_Class));                             \
      if (!m68k.Z) {                                                      \
        JSR(Battle_LoadAbilityAnim2, RA_SELF);                            \
        wr16(A1 + BattleObj_Vram, kBurstTiles);                           \
        wr32(A1 + BattleObj_Script, (script));                            \
        wr16(A1 + BattleObj_Countdown, kBurstStart);                      \
      }                                                                   \
      A0 += Fighter_Size;                                                 \
    } while (DBF(D7));                                                    \
  } while (0)

// The set-up Hewn and Tavdle share up to their bursts: hidden, step 0,
// a wait of 30, the two cast pictures.
#define BURST_SKILL_START()                    \
  do {                                         \
    wr16(A4 + BattleObj_Step, 0);              \
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden); \
    wr16(A4 + BattleObj_Countdown, 30);        \
    JSR(F_03CCAA, RA_SELF); /* cast picture, sound 0xCD */ \
    wr16(A1 + BattleObj_Vram, 0x9F40);         \
    JSR(F_03CCC8, RA_SELF); /* cast picture, sound 0xBB */ \
    wr16(A1 + BattleObj_Vram, 0x9B80);         \
  } while (0)

// The owner's art as a DMA source: D0 = the 68000 address halved, D1 =
// the owner's tiles, D2 = the art's length in words (A1 = the owner).
inline void owner_art_regs(u32 source) {
  D0 = m68k_lsr(source, 1, 32);
  setw(D1, rd16(A1 + Fighter_Vram));
  A2 = rd32(A1 + Fighter_ArtRecord);
  setw(D2, m68k_lsr(rd16(A2 + FigureArt_Size), 1, 16));
}

}  // namespace

// ---- Hewn and Tavdle ------------------------------------------------------------------
// A burst at every enemy after 32 frames and a sound (0xC6 after 48
// frames, every 4th frame for 42); the common steps then rebuild and apply,
// hand over and end.
ORBT_ROUTINE(039E54, BattleObj_Hewn) {
  if (first_run()) {
    BURST_SKILL_START();
    BURST_AT_EVERY_ENEMY(AllPartyA_ShotScript);
    setw(D0, 0xC630);
    setw(D1, 42);
    JSR(Battle_LoadSoundExtendedObj, RA_SELF);
  }
  OBJ_STEP(Hewn_StepTbl);
  return RTS();
}

// Hewn's twin with its own burst; the last object made carries sound 0xCE
// after 32 frames.
ORBT_ROUTINE(039F4C, BattleObj_Tavdle) {
  if (first_run()) {
    BURST_SKILL_START();
    BURST_AT_EVERY_ENEMY(0x25DD1C);
    wr16(A1 + BattleObj_Countdown, 0xCE20);
  }
  OBJ_STEP(Tavdle_StepTbl);
  return RTS();
}

// Tavdle's step: the effect stage.
ORBT_ROUTINE(039FBC, sub_39FBC) { return F_039F12(); }

// ---- Astral --------------------------------------------------------------------------
// Two objects at the owner and the flicker of the owner's picture; after
// the wait the effect stage.
ORBT_ROUTINE(039C60, BattleObj_Astral) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 55);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_anim(0xA1A0, 0x25DB0A, 0x0108, 0xC532);
    A1 = BattleObj_Slot16;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_anim(0x9B80, PlaceStrike_ImpactScript, 0x00D8, 0xBF37);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadObject, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_AstralChild);
    bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));
    wr16(A1 + BattleObj_Countdown, 30);
  }
  OBJ_STEP(Astral_StepTbl);
  return RTS();
}

// Astral's step: the effect stage.
ORBT_ROUTINE(039CEC, sub_39CEC) { return F_039F12(); }

// The flicker: hidden, it waits 30 frames, requests 0xCD and then takes one
// byte of its script a frame: a step of its table (one transfer of the
// owner's tiles) or, with bit 7 set, its end.
ORBT_ROUTINE(039CF2, BattleObj_AstralChild) {
  flags_btst(rd8(A4 + BattleObj_Type), 7);
  if (m68k.Z) {
    if (!countdown_below_zero()) return RTS();
    bset_byte(A4 + BattleObj_Type, 7);
    wr8(Sound_Queue, 0xCD);
  }
  wr16(A4 + BattleObj_Countdown, (u16)(rd16(A4 + BattleObj_Countdown) + 1));
  setw(D0, rd16(A4 + BattleObj_Countdown));
  setb(D0, rd8(AstralChild_Script + sx16(rd16(A4 + BattleObj_Countdown))));
  flags_move8(D0);
  if (m68k.N) {
    wr16(A4 + BattleObj_Type, 0);
    return RTS();
  }
  A1 = rd32(A4 + BattleObj_Owner);
  A0 = AstralChild_StepTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// The owner's tiles from its RAM copy.
ORBT_ROUTINE(039D6A, sub_39D6A) {
  setw(D0, SUB16(rd16(A1 + Fighter_Class), 1));
  setw(D0, m68k_lsl(D0, 10, 16));
  owner_art_regs((0xFFFF0000u | Battle_PartyMonoArt) + sx16(D0));
  return QueueDMACommands();
}

// The owner's tiles from the alternative art its picture record names.
ORBT_ROUTINE(039D90, sub_39D90) {
  A2 = rd32(A1 + Fighter_ArtRecord);
  owner_art_regs(rd32(A2 + FigureArt_Art));
  return QueueDMACommands();
}

// The owner's tiles cleared: the art's length (and 4 bytes more) of zeros
// from the scratch RAM.
ORBT_ROUTINE(039DAA, sub_39DAA) {
  A2 = rd32(A1 + Fighter_ArtRecord);
  D7 = 0;
  setw(D7, m68k_lsr(rd16(A2 + FigureArt_Size), 2, 16));
  A0 = 0xFFFF0000u | Scratch_RAM;
  TRAP(0, RA_SELF);
  owner_art_regs(0xFFFF0000u | Scratch_RAM);
  return QueueDMACommands();
}

// ---- the flicker objects ---------------------------------------------------------------
// Each runs the routine its table names for its step (+ 0x14), counts its
// counter down and is drawn only when the counter is even.
ORBT_ROUTINE(039E10, BattleObj_Disrupt) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  setw(D0, m68k_lsl(rd16(A4 + BattleObj_Step), 2, 16));
  A0 = rd32(Disrupt_RoutineTbl + sx16(D0));
  JSR_TO(A0, RA_SELF);
  wr8(A4 + BattleObj_Loops, (u8)SUB8(rd8(A4 + BattleObj_Loops), 1));
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  flags_btst(rd8(A4 + BattleObj_Loops), 0);
  if (!m68k.Z) bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  return RTS();
}

ORBT_ROUTINE(039DD4, sub_39DD4) {
  if (first_run()) wr16(A4 + BattleObj_Step, 0);
  setw(D0, m68k_lsl(rd16(A4 + BattleObj_Step), 2, 16));
  A0 = rd32(Flicker_RoutineTbl + sx16(D0));
  JSR_TO(A0, RA_SELF);
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  flags_btst(rd8(A4 + BattleObj_Countdown + 1), 0);
  if (!m68k.Z) bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  return RTS();
}
