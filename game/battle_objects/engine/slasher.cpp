// The slasher: for each hand that throws one, two swing images that play
// where they were put, and the thrown slasher, which flies out along a
// fixed path and then sweeps across the enemy row 16 pixels a frame. Where
// its X meets an enemy's hit point that enemy flinches with the hit sound,
// or the miss sound plays. Past the far edge it becomes the close-range
// damage object, which ends the attack.
#include <cstdio>

#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u8 kSwingSound = 0xB7, kHitSound = 0xF5, kMissSound = 0xB8;
constexpr u16 kSweepCue = 0x00C3;
constexpr u16 kSweepY = 0x00D8, kSweepStartX = 0x0320, kSweepStartXMirrored = 0xFF20;
constexpr u16 kSweepStep = 16;
constexpr u16 kSweepWait = 20, kSweepFirstY = 0x00F8;
constexpr u8 kTrailPaletteLine3 = 0x60, kTrailPaletteLine2 = 0x40;
constexpr u16 kFlinchRoutine = 5, kFlinchTime = 15;

// The hit check of the sweeping slasher at A4 against the hit-point list
// at A0: the first pair whose X is the slasher's; an occupied enemy there
// flinches with the hit sound, or the miss sound plays when its result was
// a miss. D0, D1, A0, A1 and A2 changed.
u32 slasher_hit_check() {
  for (;;) {
    setw(D0, rd16(A0));
    A0 += 2;
    flags_move16(D0);
    if (m68k.N) return RTS();
    CMP16(D0, rd16(A4 + BattleObj_X));
    if (m68k.Z) break;
    A0 += 2;
  }
  setw(D0, rd16(A0));
  A0 += 2;
  A1 = Battle_EnemySlots + sx16(D0);
  flags_move16(rd16(A1 + Fighter_Class));
  if (m68k.Z) return RTS();
  setw(D1, D0);
  setw(D0, m68k_lsr(D0 & 0xFFFF, 6, 16));
  setw(D0, ADD16(D0, 5));
  A2 = Battle_TargetResults;
  flags_move8(rd8(A2 + sx16(D0)));
  if (m68k.N) {
    wr8(Sound_Queue, kMissSound);
    return RTS();
  }
  wr16(A1 + Fighter_Routine, kFlinchRoutine);
  wr16(A1 + Fighter_Timer, kFlinchTime);
  wr8(Sound_Queue, kHitSound);
  return RTS();
}

}  // namespace

// A swing image: the swing sound on its first run, then its frames; it
// ends with its script.
ORBT_ROUTINE(036CE4, BattleObj_SlasherTrace) {
  if (first_run()) wr8(Sound_Queue, kSwingSound);
  JSR(F_036C18, RA_SELF);  // the script's next frame
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (!m68k.Z) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// One step of the outward flight of the object at A4: its position from
// the throw path's point for its frame index (the mirrored path for a
// mirrored object), then the script's next frame; the object ends with
// its script. D0 and A0 changed.
ORBT_ROUTINE(036D1C, Battle_ThrowSlasher) {
  A0 = Slasher_ThrowPath;
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_Flip);
  if (!m68k.Z) A0 = Slasher_ThrowPathMirrored;
  setw(D0, rd16(A4 + BattleObj_AnimFrame));
  setw(D0, D0 << 2);
  A0 += sx16(D0);
  wr16(A4 + BattleObj_X, rd16(A0));
  wr16(A4 + BattleObj_Y, rd16(A0 + 2));
  JSR(F_036C18, RA_SELF);  // the script's next frame
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (!m68k.Z) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// The thrown slasher's flight; when the path ends the same slot becomes
// the sweeping slasher (set up on its next run).
ORBT_ROUTINE(036CF6, BattleObj_SlasherAttack1) {
  JSR(Battle_ThrowSlasher, RA_SELF);
  if (rd16(A4 + BattleObj_Type) != 0) return RTS();
  wr16(A4 + BattleObj_Countdown, kSweepWait);
  wr16(A4 + BattleObj_Type, ObjType_SlasherAttack2);
  wr16(A4 + BattleObj_Y, kSweepFirstY);
  wr8(A4 + BattleObj_TileHigh, kTrailPaletteLine3);
  wr8(A4 + BattleObj_FrameTimer, 0);
  wr16(A4 + BattleObj_AnimFrame, 0);
  flags_move16(0);
  return RTS();
}

// The sweep. First run: the sweep art queued, the trail started (the
// slasher trail, following this object, in the palette of the throwing
// hand's weapon), the sweep script and the start beyond the right edge
// (the left one when mirrored). Each run: a frame of the script, 16 pixels
// on, and the hit check of the formation's enemy count; past the far edge
// the object becomes the damage object with its countdown run out.
//
// The enemy count selects one of four hit checks; the cartridge's
// formations hold 1-4, and any other count stops through the fatal path
// rather than jumping through a word past the table.
ORBT_ROUTINE(036DAA, BattleObj_SlasherAttack2) {
  if (first_run()) {
    setw(D0, kSweepCue);
    setw(D1, WeaponArt_Vram);
    JSR(LoadPLC1, RA_SELF);
    JSR(LoadCloseRangeAttackObj, RA_SELF);
    A0 = rd32(rd32(A4 + BattleObj_Owner) + Fighter_Stats);
    flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_Flip);
    setb(D0, rd8(A0 + Stats_Equipment + (m68k.Z ? 0 : 1)));
    u8 weapon = (u8)D0;
    wr8(A1 + BattleObj_TileHigh,
        weapon == 3 || weapon == 35 || weapon == 93 ? kTrailPaletteLine3 : kTrailPaletteLine2);
    wr32(A4 + BattleObj_Script, Slasher_SweepScript);
    wr16(A4 + BattleObj_Y, kSweepY);
    flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_Flip);
    wr16(A4 + BattleObj_X, m68k.Z ? kSweepStartX : kSweepStartXMirrored);
    wr16(A1 + BattleObj_Type, ObjType_SlasherTrail);
    wr32(A1 + BattleObj_Owner, A4);
    wr16(A1 + BattleObj_Countdown, 0);
    if (rd32(A1 + BattleObj_Script) == Slasher_FlippedTrailScript)
      wr8(A1 + BattleObj_Flags, rd8(A1 + BattleObj_Flags) ^ 1u << BattleObjFlag_Flip);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  bool done;
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_Flip);
  if (!m68k.Z) {
    wr16(A4 + BattleObj_X, (u16)ADD16(rd16(A4 + BattleObj_X), kSweepStep));
    CMP16(rd16(A4 + BattleObj_X), kSweepStartX);
    done = cc_ge();
  } else {
    wr16(A4 + BattleObj_X, (u16)SUB16(rd16(A4 + BattleObj_X), kSweepStep));
    CMP16(rd16(A4 + BattleObj_X), kSweepStartXMirrored);
    done = cc_le();
  }
  if (done) {
    wr16(A4 + BattleObj_Countdown, 0);
    wr16(A4 + BattleObj_Type, ObjType_CloseRangeDamage2);
    return RTS();
  }
  D0 = 0;
  setb(D0, rd8(Battle_EnemyCount));
  setw(D0, SUB16(D0, 1));
  if ((D0 & 0xFFFF) > 3) {
    char msg[96];
    std::snprintf(msg, sizeof msg,
                  "slasher sweep: the formation's enemy count %u is not 1-4 (its hit points)",
                  (unsigned)rd8(Battle_EnemyCount));
    m68k_fatal(msg, SELF, rd8(Battle_EnemyCount));
  }
  A0 = Slasher_HitCheckTbl;
  TRAP(2, RA_SELF);
  return RTS();
}

// The hit checks for one to four enemies, entries of Slasher_HitCheckTbl.
ORBT_ROUTINE(036E8A, Slasher_LoadHitPointXPos_1Target) {
  A0 = Slasher_HitPoints1;
  return slasher_hit_check();
}
ORBT_ROUTINE(036E90, Slasher_LoadHitPointXPos_2Targets) {
  A0 = Slasher_HitPoints2;
  return slasher_hit_check();
}
ORBT_ROUTINE(036E96, Slasher_LoadHitPointXPos_3Targets) {
  A0 = Slasher_HitPoints3;
  return slasher_hit_check();
}
ORBT_ROUTINE(036E9C, Slasher_LoadHitPointXPos_4Targets) {
  A0 = Slasher_HitPoints4;
  return slasher_hit_check();
}
