// The shot of a gun: a hidden controller at the muzzle runs four timed
// steps: the muzzle sprites and the shot sound; an impact sprite on the
// target (on every enemy for a group shot) with the impact sound unless it
// was missed; the targets' flinch; and the end, which moves the gun user's
// attack on. The gun kind (the owner's art kind - 22) picks, through two
// step tables, the scripts and tiles of the muzzle and impact sprites and
// whether the gun fires or hits twice.
#include "game/battle_objects/battle_objects.h"

namespace {

constexpr u16 kGunKindBase = 22;
constexpr u16 kShotSound = 0xB600, kImpactSound = 0xBE00;
constexpr u16 kImpactY = 0x00D8;
constexpr u8 kSpritePalette = 0x40;
constexpr u16 kTargetSpacing = 8;
constexpr u16 kFlinchRoutine = 5, kFlinchTime = 15;
constexpr u16 kStepEnd = 3;

// The start of every controller step: the countdown (+ 0x1C) runs; true
// while it has not run out below 0.
bool countdown_running() {
  wr16(A4 + BattleObj_Countdown, (u16)SUB16(rd16(A4 + BattleObj_Countdown), 1));
  return !m68k.N;
}

// The sprite at A1 takes its tiles (+ 0x0A) and script (+ 8).
void sprite_art(u16 vram, u32 script) {
  wr16(A1 + BattleObj_Vram, vram);
  wr32(A1 + BattleObj_Script, script);
}

}  // namespace

// The controller: hidden, 8 calls before the shot; its steps by the step
// word.
ORBT_ROUTINE(037108, BattleObj_Shot) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 8);
  }
  A0 = Shot_StepTbl;
  setw(D0, rd16(A4 + BattleObj_Step));
  TRAP(2, RA_SELF);
  return RTS();
}

// Step 0: one volley at the muzzle, or four staggered volleys (muzzles at
// X + 4, - 4, - 12, - 20 with delays 24, 16, 8 and the kind's own) for a
// group shot; the shot sounds keep the kind's own delay.
ORBT_ROUTINE(037132, sub_37132) {
  if (countdown_running()) return RTS();
  wr16(A4 + BattleObj_Step, (u16)(rd16(A4 + BattleObj_Step) + 1));
  wr16(A4 + BattleObj_Countdown, 4);
  flags_move16(rd16(Battle_Target));
  if (!m68k.N) return LoadShotFiredObj();
  struct Volley {
    bool delay;
    u16 delay_value;
    s16 dx;
  };
  static constexpr Volley kVolleys[4] = {{true, 24, 4}, {true, 16, -4}, {true, 8, -12}, {false, 0, -20}};
  for (const Volley& v : kVolleys) {
    JSR(LoadShotFiredObj, RA_SELF);
    if (v.delay) wr16(A1 + BattleObj_Countdown, v.delay_value);
    u16 x = rd16(A1 + BattleObj_X);
    wr16(A1 + BattleObj_X, (u16)(v.dx >= 0 ? ADD16(x, (u16)v.dx) : SUB16(x, (u16)-v.dx)));
  }
  return RTS();
}

// One volley: a muzzle sprite from slot 2 at the controller, set by the
// gun kind's routine (which may add a second), and the shot sound with the
// volley's last sprite's delay. Out: A1 = that sprite; D0 and A0 changed.
ORBT_ROUTINE(03717A, LoadShotFiredObj) {
  A1 = BattleObj_Slot2;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_ShotFired);
  wr16(A1 + BattleObj_Y, rd16(A4 + BattleObj_Y));
  wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
  wr16(A1 + BattleObj_Vram, WeaponArt_Vram);
  wr8(A1 + BattleObj_TileHigh, kSpritePalette);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
  wr16(A1 + BattleObj_Countdown, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  D0 = 0;
  setb(D0, rd8(A0 + Fighter_WeaponByteR));
  setw(D0, SUB16(D0, kGunKindBase));
  A0 = Shot_FiredKindTbl;
  TRAP(2, RA_SELF);
  A0 = A1;
  setw(D0, ADD16(rd16(A1 + BattleObj_Countdown), kShotSound));
  JSR(Battle_LoadSoundObj, RA_SELF);
  A1 = A0;
  return RTS();
}

// The muzzle sprites by gun kind (the sprite at A1).
ORBT_ROUTINE(0371E0, sub_371E0) {
  wr32(A1 + BattleObj_Script, TwinStrike_Script);
  return RTS();
}
ORBT_ROUTINE(0371EA, sub_371EA) {
  wr32(A1 + BattleObj_Script, 0x25BDC8);
  return RTS();
}
ORBT_ROUTINE(0371F4, sub_371F4) {
  wr32(A1 + BattleObj_Script, RedLine_ShotScript);
  return RTS();
}
// The gun that fires twice: a second muzzle sprite 7 frames later. Out:
// A1 = the second, A0 = the first.
ORBT_ROUTINE(0371FE, sub_371FE) {
  wr32(A1 + BattleObj_Script, 0x25BDC8);
  A0 = A1;
  A1 = BattleObj_Slot2;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_ShotFired);
  wr16(A1 + BattleObj_Y, rd16(A0 + BattleObj_Y));
  wr16(A1 + BattleObj_X, rd16(A0 + BattleObj_X));
  wr8(A1 + BattleObj_TileHigh, kSpritePalette);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
  wr16(A1 + BattleObj_Countdown, 7);
  wr16(A1 + BattleObj_Vram, WeaponArt_Vram);
  wr32(A1 + BattleObj_Script, 0x25BDC8);
  return RTS();
}

// Steps 1 and 2: the impacts, then the hit signals, on the target or on
// enemy slots 6-9 in turn, 8 frames apart (D5).
#define SHOT_ON_TARGETS(each)                       \
  do {                                              \
    D5 = 0;                                         \
    D7 = 0;                                         \
    setw(D6, rd16(Battle_Target));                  \
    flags_move16(D6);                               \
    if (!m68k.N) return each();                     \
    D6 = Slot_FirstEnemy;                           \
    D7 = Battle_EnemySlotCount - 1;                 \
    do {                                            \
      JSR(each, RA_SELF);                           \
      setw(D6, D6 + 1);                             \
    } while (DBF(D7));                              \
  } while (0)

ORBT_ROUTINE(037246, sub_37246) {
  if (countdown_running()) return RTS();
  wr16(A4 + BattleObj_Step, (u16)(rd16(A4 + BattleObj_Step) + 1));
  wr16(A4 + BattleObj_Countdown, 2);
  SHOT_ON_TARGETS(F_037270);
  return RTS();
}

ORBT_ROUTINE(0373E6, sub_373E6) {
  if (countdown_running()) return RTS();
  wr16(A4 + BattleObj_Step, (u16)(rd16(A4 + BattleObj_Step) + 1));
  wr16(A4 + BattleObj_Countdown, 30);
  SHOT_ON_TARGETS(F_037410);
  return RTS();
}

// The impact on fighter slot D6.w with delay D5.w (then D5.w + 8): an
// impact sprite from slot 7 under the fighter, set by the gun kind's
// routine, with the impact sound unless the fighter was missed (four times,
// 4 frames apart, on a critical hit). An empty slot gets nothing. When
// every enemy missed the controller skips to its end instead. D0, A0, A1
// and A2 changed.
ORBT_ROUTINE(037270, sub_37270) {
  if ((s8)rd8(Battle_TargetResults - 1 + 6) < 0 && (s8)rd8(Battle_TargetResults - 1 + 7) < 0 &&
      (s8)rd8(Battle_TargetResults - 1 + 8) < 0 && (s8)rd8(Battle_TargetResults - 1 + 9) < 0) {
    wr16(A4 + BattleObj_Countdown, 30);
    wr16(A4 + BattleObj_Step, kStepEnd);
    return RTS();
  }
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadObject, RA_SELF);
  setw(D0, D6);
  JSR(Battle_GetFighterAddr, RA_SELF);
  flags_move16(rd16(A0 + Fighter_Class));
  if (m68k.Z) return RTS();
  wr16(A1 + BattleObj_Type, ObjType_ShotFired);
  wr16(A1 + BattleObj_Y, kImpactY);
  wr16(A1 + BattleObj_X, rd16(A0 + Fighter_X));
  wr8(A1 + BattleObj_TileHigh, kSpritePalette);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
  wr16(A1 + BattleObj_Countdown, (u16)D5);
  setw(D5, D5 + kTargetSpacing);
  wr32(A1 + BattleObj_Owner, A0);
  A0 = rd32(A4 + BattleObj_Owner);
  D0 = 0;
  setb(D0, rd8(A0 + Fighter_WeaponByteR));
  setw(D0, SUB16(D0, kGunKindBase));
  A0 = Shot_ImpactKindTbl;
  TRAP(2, RA_SELF);
  A0 = Battle_TargetResults;
  flags_move8(rd8(A0 - 1 + sx16(D6)));
  if (m68k.N) return RTS();
  A2 = A1;
  setw(D0, ADD16(rd16(A2 + BattleObj_Countdown), kImpactSound));
  JSR(Battle_LoadSoundObj, RA_SELF);
  flags_move8(rd8(A0 - 1 + sx16(D6)));
  if (!m68k.Z) {
    for (u16 later : {4, 8, 12}) {
      setw(D0, ADD16(rd16(A2 + BattleObj_Countdown), (u16)(kImpactSound + later)));
      JSR(Battle_LoadSoundObj, RA_SELF);
    }
  }
  A1 = A2;
  return RTS();
}

// The impact sprites by gun kind (the sprite at A1).
ORBT_ROUTINE(037344, sub_37344) {
  sprite_art(0x9DA0, FallingPiece_LandScript);
  return RTS();
}
ORBT_ROUTINE(037354, sub_37354) {
  sprite_art(0x9B80, 0x25BB94);
  return RTS();
}
// The gun that hits twice: a second impact sprite from slot 2 on the same
// fighter, with the delay D5 (already 8 past the first). Out: A1 = the
// second.
ORBT_ROUTINE(037364, sub_37364) {
  sprite_art(0x9DA0, FallingPiece_LandScript);
  A1 = BattleObj_Slot2;
  JSR(Battle_LoadObject, RA_SELF);
  setw(D0, D6);
  JSR(Battle_GetFighterAddr, RA_SELF);
  wr16(A1 + BattleObj_Type, ObjType_ShotFired);
  wr16(A1 + BattleObj_Y, kImpactY);
  wr16(A1 + BattleObj_X, rd16(A0 + Fighter_X));
  wr8(A1 + BattleObj_TileHigh, kSpritePalette);
  wr8(A1 + BattleObj_FrameTimer, 0);
  wr16(A1 + BattleObj_AnimFrame, 0);
  wr16(A1 + BattleObj_Countdown, (u16)D5);
  sprite_art(0xA0A0, Emitter_ThirdScript);
  return RTS();
}
ORBT_ROUTINE(0373B6, sub_373B6) {
  sprite_art(0x9DA0, AllPartyB_ShotScript);
  return RTS();
}
ORBT_ROUTINE(0373C6, sub_373C6) {
  sprite_art(0x9F40, PlaceStrike_ImpactScript);
  return RTS();
}
ORBT_ROUTINE(0373D6, sub_373D6) {
  sprite_art(0x9F40, Battle_BurstScript);
  return RTS();
}

// The hit signal on fighter slot D6.w with delay D5.w (then D5.w + 8): a
// hidden object from slot 2; an empty slot gets none. D0, A0 and A1
// changed.
ORBT_ROUTINE(037410, sub_37410) {
  A1 = BattleObj_Slot2;
  JSR(Battle_LoadObject, RA_SELF);
  setw(D0, D6);
  JSR(Battle_GetFighterAddr, RA_SELF);
  flags_move16(rd16(A0 + Fighter_Class));
  if (m68k.Z) return RTS();
  wr16(A1 + BattleObj_Type, ObjType_ShotHitTarget);
  wr16(A1 + BattleObj_Countdown, (u16)D5);
  bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Hidden);
  wr32(A1 + BattleObj_Owner, A0);
  setw(D5, D5 + kTargetSpacing);
  return RTS();
}

// Step 3: the shot is over: the owner's attack step moves on and the
// controller ends.
ORBT_ROUTINE(03743C, sub_3743C) {
  if (countdown_running()) return RTS();
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, (u16)(rd16(A0 + Fighter_Step) + 1));
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// A muzzle or impact sprite: hidden until its delay has run out, then it
// plays its script once.
ORBT_ROUTINE(03744E, BattleObj_ShotFired) {
  if (first_run()) bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  if (countdown_running()) return RTS();
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  JSR(Battle_AnimateSprite, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (!m68k.Z) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// A hit signal: when its delay has run out its fighter flinches (routine
// 5 for 15 frames) and it ends.
ORBT_ROUTINE(037476, BattleObj_ShotHitTarget) {
  if (countdown_running()) return RTS();
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Routine, kFlinchRoutine);
  wr16(A0 + Fighter_Timer, kFlinchTime);
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
