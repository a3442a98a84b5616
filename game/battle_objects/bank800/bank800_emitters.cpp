// The technique effect emitters of bank 800: never drawn themselves, they
// put four fire colours into palette line 2 and make three effect objects
// one after another, each with its own script and its own part of the art
// (offsets from the creator's three-word table). The second and third wait
// until the first has played its script; the target's hit reaction starts
// between them, and the emitter ends as it makes the third. The moving
// emitter carries a 16.16 position that it advances every frame and hands
// to each effect object as it stands then.
#include "game/battle_objects/bank800/bank800.h"

namespace {

// Pale yellow, orange, red-orange, dark red.
constexpr u16 kFireColours[4] = {0x06CE, 0x028E, 0x024C, 0x0008};

// Marks (+ 0x04): the first effect object has ended.
constexpr u32 kFirstEnded = 0;

// The moving emitter's position and velocity handed to its child (A1).
inline void hand_motion() {
  for (u32 off : {TechObj_VelX, TechObj_VelY, TechObj_PosX, TechObj_PosY})
    wr32(A1 + off, rd32(A4 + off));
}

// An effect object from `slot` with its script, its tiles moved by the
// table word at + 0x06 (and the motion, when moving).
#define EFFECT_OBJECT(slot, type, script, moving)                           \
  do {                                                                      \
    BANK800_CHILD((slot), (type));                                          \
    setw(D0, rd16(A4 + Emitter_TileIndex));                                 \
    A0 = rd32(A4 + Emitter_TileTbl);                                        \
    bank800::add_word(BattleObj_Vram, rd16(A0 + sx16(D0)));                 \
    wr32(A1 + BattleObj_Script, (script));                                  \
    if (moving) hand_motion();                                              \
  } while (0)

u32 emitter(ORBT_CALLER, u16 type, bool moving) {
  if (first_run()) {
    wr8(Battle_ChildWait, 0);
    JSR(F_020692, RA_SELF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + BattleObj_Progress, 0);
    if (moving) {
      wr32(A4 + TechObj_PosX, 0);
      wr32(A4 + TechObj_PosY, 0);
      wr16(A4 + TechObj_PosX, rd16(A4 + BattleObj_X));
      wr16(A4 + TechObj_PosY, rd16(A4 + BattleObj_Y));
    }
    for (u32 i = 0; i < 4; i++) wr16(Palette_AbilityColours + 2 * i, kFireColours[i]);
    A1 = BattleObj_Slot40;
    JSR(Battle_LoadObject, RA_SELF);
    wr32(A4 + Emitter_FirstChild, A1);
    wr16(A1 + BattleObj_Type, type);
    JSR(F_024A20, RA_SELF);
    A0 = rd32(A4 + Emitter_TileTbl);
    bank800::add_word(BattleObj_Vram, rd16(A0));
    wr32(A1 + BattleObj_Script, SweepTakeOver_ShotScript);
    wr16(A4 + Emitter_TileIndex, 2);
    if (moving) hand_motion();
    return RTS();
  }
  if (moving) {
    wr32(A4 + TechObj_PosX, rd32(A4 + TechObj_PosX) + rd32(A4 + TechObj_VelX));
    wr32(A4 + TechObj_PosY, rd32(A4 + TechObj_PosY) + rd32(A4 + TechObj_VelY));
  }
  if (!(rd8(A4 + BattleObj_Progress) >> kFirstEnded & 1)) {
    A0 = rd32(A4 + Emitter_FirstChild);
    if (!(rd8(A0 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1)) return RTS();
    bset_byte(A4 + BattleObj_Progress, kFirstEnded);
  }
  u8 t = body_attack::count_frame();
  if (t == 7) {
    wr8(Sound_Queue, 0xBE);
    EFFECT_OBJECT(battle_obj_slot(48), type, FallingPiece_LandScript, moving);
    wr16(A4 + Emitter_TileIndex, 4);
    return RTS();
  }
  if (t == 9) body_attack::strike_link(Fighter_RoutineHitReaction, 14);
  if (t == 15) {
    EFFECT_OBJECT(BattleObj_Slot40, type, Emitter_ThirdScript, moving);
    wr16(A4 + BattleObj_Type, 0);
  }
  return RTS();
}

}  // namespace

// The moving emitter (effect objects of type 940).
ORBT_ROUTINE(021A64, sub_21A64) { return emitter(SELF, ObjType_MovingEffect, true); }

// The still emitter (effect objects of type 700).
ORBT_ROUTINE(021DB2, sub_21DB2) { return emitter(SELF, ObjType_EmitterEffect, false); }
