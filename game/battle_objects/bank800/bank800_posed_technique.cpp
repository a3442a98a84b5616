// The posed enemy's Duvo attack (and its twin) and the objects that show
// its effect. The attack object holds the enemy's sprite animation, copies
// the rest pose into the body tiles, then shows the casting pose (the
// attack pose over part of the body and a sprite of its own at the
// enemy's feet), makes a type-832 child halfway through the cast, makes
// one effect object and waits for the attack's effect objects to count
// Battle_ChildWait up. It gives the body back and ends with the hit
// hand-over.
//   - the spawner puts three effect objects of type 908 around itself;
//   - the emitter loads four blue colours, then makes three effect
//     objects of type 700 one after another and starts the target's hit
//     reaction between the second and the third.
#include "game/battle_objects/bank800/bank800.h"
#include "game/battle_objects/bank800/bank800_pose_art.h"

namespace {
using namespace body_attack;
// The frame (step-4 count) in which the attack gives the body back.
constexpr u8 kBodyRestoreFrame = 34;
}  // namespace

// Set-up of the attack and its twin: placed on the owner, hidden, the
// enemy held with its rest pose, the phase raised and the count cleared.
#define DUVO_SETUP()                                  \
  do {                                                \
    JSR(F_020670, RA_SELF); /* placed on the owner */ \
    JSR(F_020692, RA_SELF); /* animation reset */     \
    set_step(0);                                      \
    show(false);                                      \
    JSR(F_022BA2, RA_SELF); /* hold, rest pose */     \
    wr16(A4 + BattleObj_Y, 0xF8);                     \
    wr8(Battle_AttackPhase, 0xFF);                    \
    wr8(Battle_ChildWait, 0);                         \
  } while (0)

namespace {

// Step 4 of the attack and its twin: one effect object of type `effect`
// once the phase is 0, then the wait for the count `awaited`; in the 34th
// frame the body is given back instead.
u32 duvo_effect_step(ORBT_CALLER, u16 effect, u8 awaited) {
  if (count_frame() == kBodyRestoreFrame) {
    POSE_RESTORE_BODY(true, );
    return RTS();
  }
  if (rd8(Battle_AttackPhase) == 0) {
    wr8(Battle_AttackPhase, 4);
    wr8(Battle_ChildWait, 0);
    BANK800_CHILD(BattleObj_Slot32, effect);
    wr16(A1 + BattleObj_Y, 0x118);
    wr32(A1 + Emitter_TileTbl, Duvo_EffectTileOffsets);
  }
  if (rd8(Battle_ChildWait) == awaited) set_step(8);
  return RTS();
}

// Step 0, which the twin shares: five frames of the rest pose, then the casting pose with the
// attack pose copied over body tiles 19-36; the cast's mappings, the
// type-832 child at count 14, and step 4 at count 27.
u32 duvo_cast(ORBT_CALLER) {
  if (!progress_bit(0)) {
    if (count_frame() != 6) return RTS();
    wr8(Sound_Queue, 0xD5);
    bset_byte(A4 + BattleObj_Progress, 0);
    show(true);
    wr8(A4 + BattleObj_FrameTimer, 0);
    set_mapping(Duvo_CastMapping1);
    return pose_attack_art(SELF);  // the attack pose over body tiles 19-36
  }
  u8 t = count_frame();
  if (t == 4) set_mapping(Duvo_CastMapping2);
  if (t == 14) {
    wr8(Sound_Queue, 0xBB);
    BANK800_CHILD(BattleObj_Slot32, ObjType_BodyEffect832);
    wr32(A1 + BattleObj_Script, Duvo_ChildScript);
    return RTS();
  }
  if (t == 27) {
    set_mapping(Duvo_CastMapping3);
    set_step(4);
    wr8(A4 + BattleObj_FrameTimer, 0);
  }
  return RTS();
}

// The attack and its twin differ only in the effect object's type and
// the count awaited.
u32 duvo_attack(ORBT_CALLER, u16 effect, u8 awaited) {
  if (first_run()) DUVO_SETUP();
  switch (rd16(A4 + BattleObj_Step)) {
    case 0: return duvo_cast(SELF);
    case 4: return duvo_effect_step(SELF, effect, awaited);
    case 8: POSE_HAND_OVER_AND_END();
    default: BAD_STEP();
  }
}

}  // namespace

ORBT_ROUTINE(022734, BattleObj_EnemyDuvo) { return duvo_attack(SELF, ObjType_Cast908, 3); }

// The twin: the effect object of type 916, and a count of 9 awaited.
ORBT_ROUTINE(022670, sub_22670) { return duvo_attack(SELF, ObjType_Cast916, 9); }

// The spawner: three effect objects of type 908 around its own place, at
// (X - 8, 0x120) in its first frame, (X + 16, 0x110) in its eighth and
// (X, 0x108) in its sixteenth, where it ends. Each takes the spawner's
// table of tile offsets (+ 0x0C).
ORBT_ROUTINE(0228CA, sub_228CA) {
  if (first_run()) {
    wr8(Battle_ChildWait, 0);
    JSR(F_020692, RA_SELF);  // animation reset
    show(false);
    wr16(A4 + BattleObj_Y, 0x118);
    BANK800_CHILD(BattleObj_Slot32, ObjType_Cast908);
    bank800::add_word(BattleObj_Y, 8);
    bank800::add_word(BattleObj_X, (u16)-8);
    wr32(A1 + Emitter_TileTbl, rd32(A4 + Emitter_TileTbl));
  }
  u8 t = count_frame();
  if (t == 8) {
    BANK800_CHILD(BattleObj_Slot32, ObjType_Cast908);
    bank800::add_word(BattleObj_Y, (u16)-8);
    bank800::add_word(BattleObj_X, 16);
    wr32(A1 + Emitter_TileTbl, rd32(A4 + Emitter_TileTbl));
  } else if (t == 16) {
    BANK800_CHILD(BattleObj_Slot32, ObjType_Cast908);
    bank800::add_word(BattleObj_Y, (u16)-16);
    wr32(A1 + Emitter_TileTbl, rd32(A4 + Emitter_TileTbl));
    wr16(A4 + BattleObj_Type, 0);
  }
  return RTS();
}

// An effect object of type 700 from slot `slot` with the script `script`,
// its tiles moved by the word of the emitter's table (+ 0x0C) that the
// index (+ 6) names.
#define DUVO_IMPACT(slot, script)                                \
  do {                                                           \
    BANK800_CHILD((slot), ObjType_Impact);                       \
    setw(D0, (u16)(rd16(A4 + Emitter_TileIndex) * 2));           \
    A0 = rd32(A4 + Emitter_TileTbl);                             \
    bank800::add_word(BattleObj_Vram, rd16(A0 + (u16)D0));       \
    wr32(A1 + BattleObj_Script, (script));                       \
  } while (0)

// The emitter: four blue colours into palette line 2 and sound 0xC4, the
// first effect object at once; once that one's script has ended, the
// second 7 frames later, the target's hit reaction 9 frames later and the
// third 17 frames later, when the emitter ends.
ORBT_ROUTINE(022966, BattleObj_EnemyDuvoChild) {
  if (first_run()) {
    JSR(F_020692, RA_SELF);  // animation reset
    show(false);
    wr8(A4 + BattleObj_Progress, 0);
    wr16(A4 + Emitter_TileIndex, 0);
    wr8(Battle_ChildWait, 0);
    wr16(Palette_Line2 + 2 * 10, 0x0EE6);
    wr16(Palette_Line2 + 2 * 11, 0x0EA2);
    wr16(Palette_Line2 + 2 * 12, 0x0C60);
    wr16(Palette_Line2 + 2 * 13, 0x0C22);
    wr8(Sound_Queue, 0xC4);
  }
  if (first_time(0)) {
    DUVO_IMPACT(BattleObj_Slot32, SweepTakeOver_ShotScript);
    wr32(A4 + Emitter_FirstChild, A1);  // watched for its script's end
    return RTS();
  }
  if (!progress_bit(1)) {
    A0 = rd32(A4 + Emitter_FirstChild);
    if (!(rd8(A0 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1)) return RTS();
    bset_byte(A4 + BattleObj_Progress, 1);
  }
  u8 t = count_frame();
  if (t == 8) {
    wr16(A4 + Emitter_TileIndex, (u16)(rd16(A4 + Emitter_TileIndex) + 1));
    DUVO_IMPACT(BattleObj_Slot48, FallingPiece_LandScript);
    return RTS();
  }
  if (t == 10) strike_link(5, 14);
  if (t == 18) {
    wr16(A4 + Emitter_TileIndex, (u16)(rd16(A4 + Emitter_TileIndex) + 1));
    DUVO_IMPACT(BattleObj_Slot32, DuvoEffect_Script3);
    wr16(A4 + BattleObj_Type, 0);
  }
  return RTS();
}
