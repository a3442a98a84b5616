// One enemy's body-part attack: the object animates three tiles of the
// enemy's own body (plane A) by sending other tiles of the enemy's art into
// them, shows an effect sprite at the enemy in the enemy's palette line,
// puts the target into its hit reaction, hands the hit to the battle
// engine, waits until the engine has applied it, sends the body's tiles
// back and gives the battle its next routine. Object A shows a plain
// effect; object B a flickering, mirrored one with a long sound. Each runs
// one step of its table a frame at most, when its frame counter (+ 0x1C)
// reaches the step's frame; A3 = the owner (the enemy's fighter slot) in
// every step.
#include "game/battle_objects/battle_objects.h"

// The owner's art tiles k, k + 1, k + 2 into its body tiles 20-22 at the
// next vertical interrupt.
#define BODY_TILES(k) OWNER_ART_TILES(k, 0x280, 0x30)

// The frame routine's body after the set-up: the counter up, then the step
// of the table.
#define BODY_PART_FRAME(table)                                                        \
  do {                                                                                \
    wr16(A4 + BattleObj_Countdown, (u16)(rd16(A4 + BattleObj_Countdown) + 1));        \
    setw(D0, rd16(A4 + BattleObj_Step));                                              \
    A0 = (table);                                                                     \
    TRAP(2, RA_SELF);                                                                 \
    return RTS();                                                                     \
  } while (0)

// The set-up run: hidden, counter and step 0, the body's first tiles.
#define BODY_PART_SETUP()                                      \
  do {                                                         \
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);     \
    wr16(A4 + BattleObj_Countdown, 0);                         \
    wr16(A4 + BattleObj_Step, 0);                              \
    BODY_TILES(36);                                            \
    return RTS();                                              \
  } while (0)

namespace {

inline void set_colours(u32 line, u16 c10, u16 c11, u16 c12) {
  A0 = Palette_Buf + line;
  wr16(A0 + 2 * 10, c10);
  wr16(A0 + 2 * 11, c11);
  wr16(A0 + 2 * 12, c12);
}

// The target's routine and its countdown.
inline void strike_target(u16 routine, u16 countdown) {
  A1 = rd32(A4 + BattleObj_Link);
  wr16(A1 + Fighter_Routine, routine);
  wr16(A1 + Fighter_Timer, countdown);
}

// The hit handed to the engine: hidden, the target's routine 12 and
// Battle_DamageFlags set.
inline void hand_hit_over() {
  bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  A1 = rd32(A4 + BattleObj_Link);
  wr16(A1 + Fighter_Routine, 12);
  wr8(Battle_DamageFlags, 0xFF);
}

inline void set_mapping(u32 m) { wr32(A4 + BattleObj_Mapping, m); }

inline void flip(bool on) {
  if (on)
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
  else
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
}

}  // namespace

// Object A.
ORBT_ROUTINE(0374EA, sub_374EA) {
  A3 = rd32(A4 + BattleObj_Owner);
  if (first_run()) BODY_PART_SETUP();
  BODY_PART_FRAME(BodyPartA_StepTbl);
}

// Object B.
ORBT_ROUTINE(037704, sub_37704) {
  A3 = rd32(A4 + BattleObj_Owner);
  if (first_run()) BODY_PART_SETUP();
  BODY_PART_FRAME(BodyPartB_StepTbl);
}

// Object B's frame step entered with sound 0xD6, without the set-up test
// and with A3 as the caller left it.
ORBT_ROUTINE(037720, sub_37720) {
  wr8(Sound_Queue, 0xD6);
  BODY_PART_FRAME(BodyPartB_StepTbl);
}

// ---- object A's steps --------------------------------------------------------------
ORBT_ROUTINE(037530, sub_37530) {
  STEP_AT(4);
  NEXT_STEP();
  wr8(Sound_Queue, 0xD6);
  BODY_TILES(39);
  return RTS();
}

ORBT_ROUTINE(03754C, sub_3754C) {
  STEP_AT(8);
  NEXT_STEP();
  BODY_TILES(42);
  return RTS();
}

ORBT_ROUTINE(037560, sub_37560) {
  STEP_AT(12);
  NEXT_STEP();
  BODY_TILES(45);
  return RTS();
}

// The effect shown at the owner, in the owner's palette line, three of
// whose colours it sets.
ORBT_ROUTINE(037574, sub_37574) {
  STEP_AT(20);
  NEXT_STEP();
  wr8(Sound_Queue, 0xB6);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  set_mapping(BodyPartA_Mapping1);
  wr16(A4 + BattleObj_X, rd16(A3 + Fighter_X));
  wr16(A4 + BattleObj_Y, 0x00D8);
  wr8(A4 + BattleObj_TileHigh, rd8(A3 + Fighter_PaletteByte));
  wr16(A4 + BattleObj_Vram, rd16(A3 + Fighter_KindVram));
  set_colours(sx16(rd16(A3 + Fighter_Palette)), 0x06CE, 0x026C, 0x002A);
  return RTS();
}

// The target's hit reaction, with a sound by its result: none for a miss,
// 0xBA once for 0, 0xBA repeated for a positive result.
ORBT_ROUTINE(0375D0, sub_375D0) {
  STEP_AT(26);
  NEXT_STEP();
  set_mapping(BodyPartA_Mapping2);
  strike_target(5, 9);
  setw(D0, rd16(Battle_Target));
  u8 r = rd8(Battle_TargetResults - 1 + sx16(D0));
  flags_move8(r);
  if (m68k.N) return RTS();
  if (m68k.Z) {
    wr8(Sound_Queue, 0xBA);
    return RTS();
  }
  setw(D0, 0xBA00);
  D1 = 16;
  JSR(Battle_LoadSoundExtendedObj, RA_SELF);
  return RTS();
}

ORBT_ROUTINE(03761E, sub_3761E) {
  STEP_AT(30);
  NEXT_STEP();
  set_mapping(BodyPartA_Mapping3);
  return RTS();
}

ORBT_ROUTINE(037634, sub_37634) {
  STEP_AT(34);
  NEXT_STEP();
  set_mapping(BodyPartA_Mapping4);
  return RTS();
}

ORBT_ROUTINE(03764A, sub_3764A) {
  STEP_AT(39);
  NEXT_STEP();
  hand_hit_over();
  return RTS();
}

// Waits for the engine to have applied the hit, then counts afresh.
ORBT_ROUTINE(03766E, sub_3766E) {
  flags_move8(rd8(Battle_DamageFlags));
  if (!m68k.Z) return RTS();
  NEXT_STEP();
  wr16(A4 + BattleObj_Countdown, 0);
  BODY_TILES(42);
  return RTS();
}

ORBT_ROUTINE(037684, sub_37684) {
  STEP_AT(4);
  NEXT_STEP();
  BODY_TILES(39);
  return RTS();
}

ORBT_ROUTINE(037696, sub_37696) {
  STEP_AT(8);
  NEXT_STEP();
  BODY_TILES(36);
  return RTS();
}

// The end: the object goes, the battle takes its next routine, and the
// body's last tiles are still sent.
ORBT_ROUTINE(0376A8, sub_376A8) {
  STEP_AT(12);
  wr16(A4 + BattleObj_Type, 0);
  wr16(Battle_Routine, 0x0016);
  BODY_TILES(48);
  return RTS();
}

// ---- object B's own steps --------------------------------------------------------------
// The effect shown on the owner with sound 0xC6 every fourth frame over 40.
ORBT_ROUTINE(03775C, sub_3775C) {
  STEP_AT(20);
  NEXT_STEP();
  setw(D0, 0xC600);
  D1 = 40;
  JSR(Battle_LoadSoundExtendedObj, RA_SELF);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  set_mapping(BodyPartB_Mapping1);
  JSR(F_012618, RA_SELF);
  set_colours(rd8(A4 + BattleObj_TileHigh), 0x06CE, 0x006E, 0x002C);
  return RTS();
}

ORBT_ROUTINE(0377A6, sub_377A6) {
  STEP_AT(22);
  NEXT_STEP();
  set_mapping(BodyPartB_Mapping2);
  return RTS();
}

ORBT_ROUTINE(0377BC, sub_377BC) {
  STEP_AT(24);
  NEXT_STEP();
  set_mapping(BodyPartB_Mapping3);
  return RTS();
}

ORBT_ROUTINE(0377D2, sub_377D2) {
  STEP_AT(29);
  NEXT_STEP();
  flip(true);
  strike_target(5, 29);
  return RTS();
}

ORBT_ROUTINE(0377F6, sub_377F6) {
  STEP_AT(34);
  NEXT_STEP();
  flip(false);
  set_mapping(BodyPartB_Mapping4);
  return RTS();
}

ORBT_ROUTINE(037812, sub_37812) {
  STEP_AT(37);
  NEXT_STEP();
  flip(true);
  return RTS();
}

ORBT_ROUTINE(037826, sub_37826) {
  STEP_AT(40);
  NEXT_STEP();
  flip(false);
  set_mapping(BodyPartB_Mapping3);
  return RTS();
}

ORBT_ROUTINE(037842, sub_37842) {
  STEP_AT(45);
  NEXT_STEP();
  flip(true);
  return RTS();
}

ORBT_ROUTINE(037856, sub_37856) {
  STEP_AT(50);
  NEXT_STEP();
  flip(false);
  set_mapping(BodyPartB_Mapping4);
  return RTS();
}

ORBT_ROUTINE(037872, sub_37872) {
  STEP_AT(54);
  NEXT_STEP();
  flip(true);
  return RTS();
}

ORBT_ROUTINE(037886, sub_37886) {
  STEP_AT(58);
  NEXT_STEP();
  flip(false);
  set_mapping(BodyPartB_Mapping5);
  return RTS();
}

ORBT_ROUTINE(0378A2, sub_378A2) {
  STEP_AT(63);
  NEXT_STEP();
  hand_hit_over();
  return RTS();
}
