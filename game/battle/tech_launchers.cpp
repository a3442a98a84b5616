// The technique launchers: each creates the battle objects that show one
// technique (its animation objects from object slot 7, owned by the caster,
// and for some a palette object kept in the caster's record). Launchers of
// effect techniques compute the effect first and show their objects at the
// fighters it reached, or the no-effect object at the caster when it
// reached nobody. Most launchers are a row of one table run by one body;
// the rest are written out.
#include "game/battle/ability_use.h"
#include "game/battle_objects/engine/palette_objects.h"

namespace {

constexpr u16 kNoEffect = 0x0480;
constexpr u16 kEnemyY = 216, kMemberY = 264;
constexpr u16 kPaletteWord4 = 0x0040;
constexpr u32 kEnemySlots = fighter_slot(Slot_FirstEnemy);
constexpr u32 kObjCountdown = 0x1C;
constexpr u32 kObjByte4 = 0x04;

// The forms of the launchers of the table.
enum class Form : u8 {
  AtCaster,            // one object at the caster
  EnemiesWithPalette,  // a palette object, one object at every enemy
  MainAndChildren,     // a main object at the caster, a child of it at every enemy
  HitEnemies,          // the effect, one object at every enemy it reached
  HitMembers,          // the effect, one object at every member it reached
};

struct Launcher {
  u32 address;
  Form form;
  u16 type;     // the object type (the children's for MainAndChildren)
  u16 main;     // MainAndChildren: the main object's type
  u16 palette;  // the palette object's routine, 0 for none
};

constexpr Launcher kLaunchers[] = {
    {0x0093E8, Form::AtCaster, 0x040C, 0, 0},            // TechObj_Zofevo
    {0x0093FC, Form::AtCaster, 0x0410, 0, 0},            // TechObj_Duvo
    {0x009404, Form::AtCaster, 0x0428, 0, 0},            // TechObj_Veduvo
    {0x00940C, Form::AtCaster, 0x0418, 0, 0},            // TechObj_Zoduvo
    {0x009414, Form::AtCaster, 0x0420, 0, 0},            // TechObj_Vuzu
    {0x00941C, Form::AtCaster, 0x0424, 0, 0},            // TechObj_Vevuzu
    {0x009424, Form::AtCaster, 0x0434, 0, 0},            // TechObj_Zovuzu
    {0x00942C, Form::EnemiesWithPalette, 0x043C, 0, 9},  // TechObj_Razi
    {0x0094CC, Form::MainAndChildren, 0x0454, 0x0438, 0},  // TechObj_Grov
    {0x0094DE, Form::MainAndChildren, 0x0454, 0x0458, 0},  // TechObj_Vegrov
    {0x0094F0, Form::MainAndChildren, 0x0454, 0x045C, 0},  // TechObj_Zogrov
    {0x009502, Form::AtCaster, 0x046C, 0, 0},            // TechObj_Rurad
    {0x009544, Form::HitEnemies, 0x0468, 0, 0},          // TechObj_Sadov
    {0x009658, Form::HitEnemies, 0x0484, 0, 0},          // TechObj_Seals
    {0x00965E, Form::HitEnemies, 0x0488, 0, 0},          // TechObj_Rizit
    {0x00974E, Form::HitMembers, 0x048C, 0, 11},         // TechObj_Saner
    {0x0097B6, Form::HitMembers, 0x0490, 0, 0},          // TechObj_Devan
    {0x0097F0, Form::HitMembers, 0x049C, 0, 0},          // TechObj_Anti
    {0x0097F6, Form::HitMembers, 0x04A4, 0, 0},          // TechObj_Revod
};

const Launcher& launcher_of(u32 self) {
  for (const Launcher& l : kLaunchers)
    if (l.address == self) return l;
  m68k_fatal("technique launcher missing from its table", self, 0);
  return kLaunchers[0];
}

// A palette object with routine `routine`, kept in the caster's record (0
// when none was free). A macro: its call is the launcher's own.
#define TECH_PALETTE_OBJECT(routine)                              \
  do {                                                            \
    NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, (routine));  \
                       wr16(A0 + PaletteObj_Word4, kPaletteWord4);); \
    wr32(A4 + Fighter_CastPaletteObj, palette_obj_ref(A0));       \
  } while (0)

// The technique's effect on its range. A macro: its call is the launcher's.
#define TECH_EFFECT()                            \
  do {                                           \
    setw(D0, rd16(A4 + Fighter_AbilityId));      \
    JSR(GetTechEffectAndRange, RA_SELF);         \
  } while (0)

bool enemies_reached() { return (rd32(Battle_EnemyResultWords) | rd32(Battle_EnemyResultWords + 4)) != 0; }
bool members_reached() {
  return (rd32(Battle_EffectTargets) | rd32(Battle_EffectTargets + 4) | rd16(Battle_EffectTargets + 8)) != 0;
}

// The object of type `type` at the caster.
u32 at_caster(ORBT_CALLER, u16 type) {
  setw(D0, type);
  return CharTech_LoadBattleObjWithPos();
}

// The per-slot loops: D0.w = the type, A0 = the first fighter slot, D7 =
// slots - 1, A2 = its effect word (the hit loops) or the main object (the
// children). Each object stands at its fighter's X and the given Y.
u32 per_enemy(ORBT_CALLER, bool children) {
  do {
    if (rd16(A0 + Fighter_Class) != 0) {
      JSR(CharTech_LoadBattleObj, RA_SELF);
      wr16(A1 + BattleObj_Y, kEnemyY);
      wr16(A1 + BattleObj_X, rd16(A0 + Fighter_X));
      if (children) wr32(A1 + BattleObj_Owner, A2);
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}

u32 per_hit_enemy(ORBT_CALLER) {
  do {
    if (rd16(A2) != 0 && rd16(A0 + Fighter_Class) != 0) {
      JSR(CharTech_LoadBattleObj, RA_SELF);
      wr16(A1 + BattleObj_Y, kEnemyY);
      wr16(A1 + BattleObj_X, rd16(A0 + Fighter_X));
    }
    A0 += Fighter_Size;
    A2 += 2;
  } while (DBF(D7));
  return RTS();
}

u32 per_hit_member(ORBT_CALLER) {
  do {
    if (rd16(A2) != 0) {
      JSR(CharTech_LoadBattleObj, RA_SELF);
      wr16(A1 + BattleObj_Y, kMemberY);
      wr16(A1 + BattleObj_X, rd16(A0 + Fighter_X));
    }
    A0 += Fighter_Size;
    A2 += 2;
  } while (DBF(D7));
  return RTS();
}

// The launchers of the table.
u32 tech_launch(ORBT_CALLER) {
  const Launcher& l = launcher_of(SELF);
  switch (l.form) {
    case Form::AtCaster:
      return at_caster(SELF, l.type);
    case Form::EnemiesWithPalette:
      TECH_PALETTE_OBJECT(l.palette);
      setw(D0, l.type);
      A0 = kEnemySlots;
      setw(D7, 3);
      return per_enemy(SELF, false);
    case Form::MainAndChildren:
      setw(D0, l.main);
      JSR(CharTech_LoadBattleObjWithPos, RA_SELF);
      A2 = A1;
      setw(D0, l.type);
      A0 = kEnemySlots;
      setw(D7, 3);
      return per_enemy(SELF, true);
    case Form::HitEnemies:
      TECH_EFFECT();
      if (!enemies_reached()) return at_caster(SELF, kNoEffect);
      setw(D0, l.type);
      A0 = kEnemySlots;
      setw(D7, 3);
      A2 = Battle_EnemyResultWords;
      return per_hit_enemy(SELF);
    case Form::HitMembers:
      TECH_EFFECT();
      if (!members_reached()) return at_caster(SELF, kNoEffect);
      if (l.palette != 0) TECH_PALETTE_OBJECT(l.palette);
      setw(D0, l.type);
      A0 = fighter_slot(1);
      setw(D7, 4);
      A2 = Battle_EffectTargets;
      return per_hit_member(SELF);
  }
  return RTS();
}

// The object at A1 at X `x` and Y 224.
void place(u16 x) {
  wr16(A1 + BattleObj_Y, 224);
  wr16(A1 + BattleObj_X, x);
}

void hide() { wr8(A1 + BattleObj_Flags, rd8(A1 + BattleObj_Flags) | 1u << BattleObjFlag_Hidden); }

// A moving object's 16.16 velocities by their words and its position's
// integer parts.
void motion(u16 x, u16 y, u16 vx_hi, u16 vx_lo, u16 vy_hi, u16 vy_lo) {
  wr16(A1 + TechObj_PosY, y);
  wr16(A1 + TechObj_PosX, x);
  wr16(A1 + TechObj_VelX, vx_hi);
  wr16(A1 + TechObj_VelX + 2, vx_lo);
  wr16(A1 + TechObj_VelY, vy_hi);
  wr16(A1 + TechObj_VelY + 2, vy_lo);
}

}  // namespace

// A1 = a free battle object from slot 7 on, of type D0.w, owned by the
// caster. Every other register is kept, which the loops rely on.
ORBT_ROUTINE(0093D6, CharTech_LoadBattleObj) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadObject, RA_SELF);
  wr16(A1 + BattleObj_Type, (u16)D0);
  wr32(A1 + BattleObj_Owner, A4);
  return RTS();
}

// As CharTech_LoadBattleObj, the object standing at the caster.
ORBT_ROUTINE(00937A, CharTech_LoadBattleObjWithPos) {
  JSR(CharTech_LoadBattleObj, RA_SELF);
  wr16(A1 + BattleObj_Y, kEnemyY);
  wr16(A1 + BattleObj_X, rd16(A4 + Fighter_X));
  return RTS();
}

ORBT_ROUTINE(0093E8, TechObj_Zofevo) { return tech_launch(SELF); }
ORBT_ROUTINE(0093FC, TechObj_Duvo) { return tech_launch(SELF); }
ORBT_ROUTINE(009404, TechObj_Veduvo) { return tech_launch(SELF); }
ORBT_ROUTINE(00940C, TechObj_Zoduvo) { return tech_launch(SELF); }
ORBT_ROUTINE(009414, TechObj_Vuzu) { return tech_launch(SELF); }
ORBT_ROUTINE(00941C, TechObj_Vevuzu) { return tech_launch(SELF); }
ORBT_ROUTINE(009424, TechObj_Zovuzu) { return tech_launch(SELF); }
ORBT_ROUTINE(00942C, TechObj_Razi) { return tech_launch(SELF); }
ORBT_ROUTINE(0094CC, TechObj_Grov) { return tech_launch(SELF); }
ORBT_ROUTINE(0094DE, TechObj_Vegrov) { return tech_launch(SELF); }
ORBT_ROUTINE(0094F0, TechObj_Zogrov) { return tech_launch(SELF); }
ORBT_ROUTINE(009502, TechObj_Rurad) { return tech_launch(SELF); }
ORBT_ROUTINE(009544, TechObj_Sadov) { return tech_launch(SELF); }
ORBT_ROUTINE(009658, TechObj_Seals) { return tech_launch(SELF); }
ORBT_ROUTINE(00965E, TechObj_Rizit) { return tech_launch(SELF); }
ORBT_ROUTINE(00974E, TechObj_Saner) { return tech_launch(SELF); }
ORBT_ROUTINE(0097B6, TechObj_Devan) { return tech_launch(SELF); }
ORBT_ROUTINE(0097F0, TechObj_Anti) { return tech_launch(SELF); }
ORBT_ROUTINE(0097F6, TechObj_Revod) { return tech_launch(SELF); }

// One fire object standing at the caster.
ORBT_ROUTINE(0092DA, TechObj_Fevo) {
  setw(D0, 0x0404);
  JSR(CharTech_LoadBattleObj, RA_SELF);
  motion(rd16(A4 + Fighter_X), 216, 0, 0, 0, 0);
  return RTS();
}

// Three fire objects: one rising from below the caster, two closing in
// from either side.
ORBT_ROUTINE(009300, TechObj_Vefevo) {
  setw(D0, 0x0404);
  const u16 x = rd16(A4 + Fighter_X);
  JSR(CharTech_LoadBattleObj, RA_SELF);
  motion(x, 256, 0, 0, 0xFFFF, 0);
  JSR(CharTech_LoadBattleObj, RA_SELF);
  motion((u16)(x - 35), 196, 0, 0xD900, 0, 0x8000);
  JSR(CharTech_LoadBattleObj, RA_SELF);
  motion((u16)(x + 35), 196, 0xFFFF, 0x2700, 0, 0x8000);
  return RTS();
}

ORBT_ROUTINE(009448, TechObj_Verazi) {
  TECH_PALETTE_OBJECT(9);
  setw(D0, 0x0440);
  JSR(CharTech_LoadBattleObj, RA_SELF);
  place(224);
  JSR(CharTech_LoadBattleObj, RA_SELF);
  place(352);
  setw(D0, 0x0444);
  JSR(CharTech_LoadBattleObj, RA_SELF);
  hide();
  return RTS();
}

ORBT_ROUTINE(009494, TechObj_Zorazi) {
  TECH_PALETTE_OBJECT(9);
  setw(D0, 0x0448);
  JSR(CharTech_LoadBattleObj, RA_SELF);
  place(288);
  setw(D0, 0x044C);
  JSR(CharTech_LoadBattleObj, RA_SELF);
  hide();
  return RTS();
}

// The effect, then one object that places itself.
ORBT_ROUTINE(00950A, TechObj_Bruvo) {
  TECH_EFFECT();
  setw(D0, 0x0464);
  JSR(CharTech_LoadBattleObj, RA_SELF);
  return RTS();
}

// The effect, then one object at the caster.
ORBT_ROUTINE(00951C, TechObj_Dov) {
  TECH_EFFECT();
  if (!enemies_reached()) return at_caster(SELF, kNoEffect);
  return at_caster(SELF, 0x0468);
}

// The effect; a main object at the caster and an arc of twelve pieces over
// every enemy reached, each piece's countdown 6 frames after the last.
ORBT_ROUTINE(009598, TechObj_Dolun) {
  static constexpr s16 kArc[12][3] = {{-32, -6, 6},  {-29, -4, 12}, {-25, -3, 18}, {-19, -2, 24},
                                      {-12, -1, 30}, {-4, -1, 36},  {4, -1, 42},   {12, -1, 48},
                                      {19, -2, 54},  {25, -3, 60},  {29, -4, 66},  {32, -6, 72}};
  TECH_EFFECT();
  if (!enemies_reached()) return at_caster(SELF, kNoEffect);
  setw(D0, 0x0478);
  JSR(CharTech_LoadBattleObjWithPos, RA_SELF);
  for (u32 i = 0; i < 12; i++) {
    setw(D0, 0x047C);
    setw(D1, (u16)kArc[i][0]);
    setw(D2, (u16)kArc[i][1]);
    setw(D3, (u16)kArc[i][2]);
    JSR(F_009620, RA_SELF);
    if (i == 0) wr8(A1 + kObjByte4, 0xFF);
  }
  return RTS();
}

// One piece of type D0.w per enemy the effect reached: at its X + D1.w and
// Y 216 + D2.w, acting after D3.w frames.
ORBT_ROUTINE(009620, sub_9620) {
  A0 = kEnemySlots;
  A2 = Battle_EnemyResultWords;
  setw(D7, 3);
  do {
    if (rd16(A2) != 0) {
      JSR(CharTech_LoadBattleObj, RA_SELF);
      wr16(A1 + BattleObj_Y, (u16)(kEnemyY + D2));
      wr16(A1 + BattleObj_X, (u16)(rd16(A0 + Fighter_X) + D1));
      wr16(A1 + kObjCountdown, (u16)D3);
    }
    A0 += Fighter_Size;
    A2 += 2;
  } while (DBF(D7));
  return RTS();
}

// The effect; one object at every member of the target (one, or the whole
// party) it reached; the no-effect object when it reached no member.
ORBT_ROUTINE(009688, TechObj_Rez) {
  TECH_EFFECT();
  setw(D6, rd16(Battle_Target));
  D7 = 0;
  if (D6 & 0x8000) {
    setw(D6, 1);
    setw(D7, 4);
  }
  do {
    if (rd16(Battle_EffectTargets - 2 + 2 * (u16)D6) != 0) {
      setw(D0, 0x0498);
      JSR(CharTech_LoadBattleObj, RA_SELF);
      wr16(A1 + BattleObj_Y, kMemberY);
      setw(D0, (u16)D6);
      JSR(Battle_GetFighterAddr, RA_SELF);
      wr16(A1 + BattleObj_X, rd16(A0 + Fighter_X));
    }
    setw(D6, (u16)(D6 + 1));
  } while (DBF(D7));
  if (!members_reached()) return at_caster(SELF, kNoEffect);
  return RTS();
}

// The effect on its one target; when it took, a palette object and one
// object at the target.
ORBT_ROUTINE(0096F0, TechObj_Shift) {
  TECH_EFFECT();
  if (rd16(Battle_EffectTargets - 2 + 2 * rd16(Battle_Target)) == 0) return at_caster(SELF, kNoEffect);
  TECH_PALETTE_OBJECT(10);
  setw(D0, 0x048C);
  JSR(CharTech_LoadBattleObj, RA_SELF);
  wr16(A1 + BattleObj_Y, kMemberY);
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterAddr, RA_SELF);
  wr16(A1 + BattleObj_X, rd16(A0 + Fighter_X));
  return RTS();
}

// Saner's launch, its palette object then running routine 13.
ORBT_ROUTINE(0097E2, TechObj_Fevde) {
  JSR(TechObj_Saner, RA_SELF);
  if (members_reached()) {
    A0 = rd32(A4 + Fighter_CastPaletteObj);
    if (A0 != 0) wr16(A0 + PaletteObj_Routine, 13);
  }
  return RTS();
}

// The effect, then one object at every member present and standing who
// is not an android, whoever the effect reached.
ORBT_ROUTINE(0097FC, TechObj_Arows) {
  TECH_EFFECT();
  A0 = fighter_slot(1);
  setw(D7, 4);
  do {
    if (rd16(A0 + Fighter_Class) != 0) {
      A2 = rd32(A0 + Fighter_Stats);
      if (!(rd8(A2 + Stats_Status) & StatusMask_Down) && rd16(A2 + Stats_Kind) != 5) {
        setw(D0, 0x049C);
        JSR(CharTech_LoadBattleObj, RA_SELF);
        wr16(A1 + BattleObj_Y, kMemberY);
        wr16(A1 + BattleObj_X, rd16(A0 + Fighter_X));
      }
    }
    A0 += Fighter_Size;
  } while (DBF(D7));
  return RTS();
}
