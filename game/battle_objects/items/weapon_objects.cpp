// The weapon objects used as items in battle: hidden controllers that make
// their pictures on the first run, then hold the owner's routine at step 13
// for a while (its countdown given) and end. FlameSword ends by itself with
// the owner at step 15; DreamRod has no hold and puts every hit enemy to
// sleep at its end; the others go on at steps their tables name.
#include "game/battle_objects/ability_objects.h"
#include "game/battle_objects/skill_walks.h"

namespace {

struct Piece {
  u16 vram;
  u32 script;
  u16 y, start;
};

// The fields of the picture at A1 that the weapon objects place.
void place(const Piece& p) {
  wr16(A1 + BattleObj_Vram, p.vram);
  wr32(A1 + BattleObj_Script, p.script);
  wr16(A1 + BattleObj_Y, p.y);
  wr16(A1 + BattleObj_Countdown, p.start);
}

// The hold step: once the countdown has gone below 0, the next step, the
// owner held at step 13 for `hold` frames, and the next countdown.
void weapon_hold(u16 hold, u16 next) {
  if (!countdown_below_zero()) return;
  NEXT_STEP();
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, ItemStep_Hold);
  wr16(A0 + Fighter_Timer, hold);
  wr16(A4 + BattleObj_Countdown, next);
}

// The swing picture from slot 7 at the owner that ThundrClaw and TorndDaggr
// open with (sound 0xBB at once). Leaves A0 = the owner.
constexpr Piece kClawSwing = {0x9B80, RedLine_ShotScript, 0x0100, 0xBB00};

}  // namespace

// ---- FlameSword --------------------------------------------------------------------------
ORBT_ROUTINE(03CF94, BattleObj_FlameSword) {
  if (first_run()) {
    controller_start(21);
    static constexpr Piece kPieces[4] = {{0xA080, RedLine_ShotScript, 0x0100, 0xBB00},
                                         {0xA7C0, 0x25D9B6, 0x00D8, 0x000A},
                                         {0x9E80, Emitter_ThirdScript, 0x00D8, 0x001D},
                                         {0x9B80, FallingPiece_LandScript, 0x00D8, 0xBE15}};
    for (u32 k = 0; k < 4; k++) {
      A1 = k == 0 ? BattleObj_Slot7 : BattleObj_Slot16;
      JSR(Battle_LoadAbilityAnim, RA_SELF);
      place(kPieces[k]);
    }
  }
  OBJ_STEP(FlameSword_StepTbl);
  return RTS();
}

// The hold: the owner at step 13 for 20 frames; 21 runs to the end.
ORBT_ROUTINE(03D044, sub_3D044) {
  weapon_hold(20, 20);
  return RTS();
}

// The end: the slot freed, the owner at step 15.
ORBT_ROUTINE(03D066, sub_3D066) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, ItemStep_WeaponEnd);
  return RTS();
}

// ---- ThundrClaw and TorndDaggr -------------------------------------------------------------
// Their shared first run: a countdown of 12, the swing picture from slot 7,
// then a second picture at the owner with its script and start word.
#define CLAW_SWING_OPEN(script, start)                  \
  do {                                                  \
    controller_start(12);                               \
    A1 = BattleObj_Slot7;                               \
    JSR(Battle_LoadAbilityAnim, RA_SELF);               \
    place(kClawSwing);                                  \
    JSR(Battle_LoadAbilityAnim2, RA_SELF);              \
    wr16(A1 + BattleObj_Vram, 0xA2C0);                  \
    wr32(A1 + BattleObj_Script, (script));              \
    wr16(A1 + BattleObj_Countdown, (start));            \
  } while (0)

ORBT_ROUTINE(03D07A, BattleObj_ThundrClaw) {
  if (first_run()) {
    CLAW_SWING_OPEN(0x25DD1C, 0xCE02);
  }
  OBJ_STEP(ThundrClaw_StepTbl);
  return RTS();
}

ORBT_ROUTINE(03D0DC, sub_3D0DC) {
  weapon_hold(38, 38);
  return RTS();
}

// The dagger's whirl repeats sound 0xCD every fourth frame for 48 frames.
ORBT_ROUTINE(03D0FE, BattleObj_TorndDaggr) {
  if (first_run()) {
    CLAW_SWING_OPEN(AllPartyA_ShotScript, 0x0002);
    setw(D0, 0xCD02);
    JSR(Battle_LoadSoundObj, RA_SELF);
    wr16(A1 + BattleObj_Type, ObjType_SoundExtended);
    wr16(A1 + BattleObj_Duration, 48);
  }
  OBJ_STEP(TorndDaggr_StepTbl);
  return RTS();
}

ORBT_ROUTINE(03D172, sub_3D172) {
  weapon_hold(30, 30);
  return RTS();
}

// ---- DreamRod ---------------------------------------------------------------------------
// A picture at the owner and one on every hit enemy; after 51 runs every
// hit enemy falls asleep.
ORBT_ROUTINE(03D194, BattleObj_DreamRod) {
  if (first_run()) {
    controller_start(50);
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place({0x9B80, FallingPiece_LandScript, 0x0100, 0xBE00});
    HIT_ENEMY_WALK(A2, {
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_Vram, 0x9E80);
      wr32(A1 + BattleObj_Script, SleepHold_ShotScript);
      wr16(A1 + BattleObj_Countdown, 0xCB02);
    });
  }
  OBJ_STEP(DreamRod_StepTbl);
  return RTS();
}

ORBT_ROUTINE(03D212, sub_3D212) {
  if (!countdown_below_zero()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, ItemStep_End);
  A2 = Battle_EnemyResultWords;
  setw(D6, 6);
  setw(D7, 3);
  do {
    flags_move16(rd16(A2));
    A2 += 2;
    if (!m68k.Z) {
      setw(D0, D6);
      JSR(Battle_GetFighterStatsAddr, RA_SELF);
      wr8(A0 + Stats_Status, rd8(A0 + Stats_Status) | Status_Asleep);
    }
    setw(D6, D6 + 1);
  } while (DBF(D7));
  return RTS();
}

// ---- LumoRod ----------------------------------------------------------------------------
// First run only: the palette saved as the target, three hit objects on
// every enemy present (waits 18, 10 and 2; the second 16 pixels right, the
// third 24 left), sound 0xCD after 2. Its steps run from the second run.
ORBT_ROUTINE(03D24A, BattleObj_LumoRod) {
  if (first_run()) {
    controller_start(14);
    wr8(Battle_CastDone, 0);
    A0 = Palette_Buf;
    A1 = Palette_Target;
    setw(D7, 63);
    TRAP(1, RA_SELF);
    A2 = Battle_EnemySlots;
    setw(D6, 3);
    do {
      if (rd16(A2 + Fighter_Class) != 0) {
        A0 = A2;
        JSR(F_03A074, RA_SELF);  // a hit object at the enemy
        wr16(A1 + BattleObj_Countdown, 18);
        JSR(F_03A074, RA_SELF);
        wr16(A1 + BattleObj_Countdown, 10);
        wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + 16));
        JSR(F_03A074, RA_SELF);
        wr16(A1 + BattleObj_Countdown, 2);
        wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) - 24));
      }
      A2 += Fighter_Size;
    } while (DBF(D6));
    setw(D0, 0xCD02);
    JSR(Battle_LoadSoundObj, RA_SELF);
    return RTS();
  }
  OBJ_STEP(LumoRod_StepTbl);
  return RTS();
}

ORBT_ROUTINE(03D2EA, sub_3D2EA) {
  weapon_hold(24, 25);
  return RTS();
}

// ---- MoonSlashr -------------------------------------------------------------------------
// Three crescents on every hit enemy, sound 0xC4 after 24, 32 and 40.
ORBT_ROUTINE(03D378, BattleObj_MoonSlashr) {
  if (first_run()) {
    controller_start(50);
    struct Crescent {
      u32 script;
      s16 dx;
      u16 y, start;
    };
    static constexpr Crescent kCrescents[3] = {
        {0x25E35E, -8, 0x00E0, 0xC418}, {0x25E368, 8, 0x00D8, 0xC420}, {0x25E35E, 0, 0x00D0, 0xC428}};
    HIT_ENEMY_WALK(A2, {
      for (const Crescent& c : kCrescents) {
        JSR(Battle_LoadAbilityAnim2, RA_SELF);
        wr16(A1 + BattleObj_Vram, 0xA260);
        wr32(A1 + BattleObj_Script, c.script);
        wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + c.dx));
        wr16(A1 + BattleObj_Y, c.y);
        wr16(A1 + BattleObj_Countdown, c.start);
      }
    });
  }
  OBJ_STEP(MoonSlashr_StepTbl);
  return RTS();
}

// ---- Dynamite ---------------------------------------------------------------------------
ORBT_ROUTINE(03D7E2, BattleObj_Dynamite) {
  if (first_run()) {
    controller_start(6);
    A1 = BattleObj_Slot16;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place({0x9B80, Battle_BurstScript, 0x00D8, 0xC002});
  }
  OBJ_STEP(Dynamite_StepTbl);
  return RTS();
}

ORBT_ROUTINE(03D82C, sub_3D82C) {
  weapon_hold(20, 20);
  return RTS();
}

// ---- DuskTorch --------------------------------------------------------------------------
// 21 fires in a grid of seven columns and three rows, each sound 0xC2
// after 12 frames plus 10 for every column away from the middle and every
// row upward.
ORBT_ROUTINE(03D84E, BattleObj_DuskTorch) {
  if (first_run()) {
    controller_start(18);
    struct Fire {
      u16 delay, x, y;
    };
    static constexpr Fire kFires[21] = {
        {12, 0x120, 0xE0}, {22, 0x0F0, 0xE0}, {22, 0x150, 0xE0}, {32, 0x0C0, 0xE0}, {32, 0x180, 0xE0},
        {42, 0x090, 0xE0}, {42, 0x1B0, 0xE0}, {22, 0x120, 0xC0}, {32, 0x0F0, 0xC0}, {32, 0x150, 0xC0},
        {42, 0x0C0, 0xC0}, {42, 0x180, 0xC0}, {52, 0x090, 0xC0}, {52, 0x1B0, 0xC0}, {32, 0x120, 0xA0},
        {42, 0x0F0, 0xA0}, {42, 0x150, 0xA0}, {52, 0x0C0, 0xA0}, {52, 0x180, 0xA0}, {62, 0x090, 0xA0},
        {62, 0x1B0, 0xA0}};
    for (const Fire& f : kFires) {
      setw(D0, f.delay);
      setw(D1, f.x);
      setw(D2, f.y);
      JSR(F_03AAE2, RA_SELF);  // one fire
    }
  }
  OBJ_STEP(DuskTorch_StepTbl);
  return RTS();
}

ORBT_ROUTINE(03D99C, sub_3D99C) {
  weapon_hold(58, 58);
  return RTS();
}
