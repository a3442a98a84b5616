// The falling shower of bank 1792: a hidden shower object makes two
// falling objects a frame for 59 frames, each with a random sideways
// acceleration and a random fall curve; a falling object drifts and falls
// until its script ends and, the first time it is low enough inside one of
// eight screen zones, makes that zone's party members flinch.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"

namespace {

// One falling object from slot 2 on: set up from the shower (link, owner,
// X, Y, tiles), its script, Y 200, tiles 0x180 on, and the acceleration
// and curve just drawn.
#define FALLING_OBJECT()                                                      \
  do {                                                                        \
    NEW_CHILD(2, ObjType_FallingObject);                                      \
    wr32(A1 + BattleObj_Script, Shower_FallScript);                           \
    wr16(A1 + BattleObj_Y, 200);                                              \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0180));     \
    wr16(A1 + Fall_Curve, rd16(A4 + Fall_Curve));                             \
    wr16(A1 + Fall_Accel, rd16(A4 + Fall_Accel));                             \
  } while (0)

}  // namespace

// The shower, A4 = its slot. First frame: hidden, the enemy body behind
// the sprites, sound 0xED. Frames 1-59 make two falling objects each (a
// random acceleration, then a random curve 0-7 for each); frames 60-69 do
// nothing; frame 70 frees the slot, raises the phase byte and puts the
// body in front again. It does not wait for the falling objects.
ORBT_ROUTINE(027C80, sub_27C80) {
  if (first_run()) {
    JSR(F_026FFE, RA_SELF);  // counters cleared
    wr8(A4 + BattleObj_Progress, 0);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    JSR(F_02520C, RA_SELF);  // the body behind the sprites
    wr8(Sound_Queue, 0xED);
  }
  const u8 frame = (u8)ADD8(rd8(A4 + BattleObj_FrameTimer), 1);
  wr8(A4 + BattleObj_FrameTimer, frame);
  CMP8(frame, 60);
  if (cc_ge()) {
    if (frame != 70) return RTS();
    wr16(A4 + BattleObj_Type, 0);
    wr8(Battle_AttackPhase, 0xFF);
    return F_025232();  // the body in front again
  }
  for (int i = 0; i < 2; i++) {
    JSR(UpdateRNGSeed2, RA_SELF);
    setw(D0, (D0 & 15) * 2);
    wr16(A4 + Fall_Accel, rd16(Shower_AccelTbl + (u16)D0));
    JSR(UpdateRNGSeed2, RA_SELF);
    setw(D0, D0 & 7);
    wr16(A4 + Fall_Curve, (u16)D0);
    FALLING_OBJECT();
  }
  return RTS();
}

// A falling object, A4 = its slot. First frame: shown, its counters at 0,
// its curve number turned into a start index into the fall steps. Every
// frame: the wait byte raised, Y down by the curve's step of this frame,
// the sideways speed up by the acceleration and X moved by it, the zone
// test, the script stepped; when the script has ended the wait byte goes
// to 0 and the slot is freed.
ORBT_ROUTINE(027D42, sub_27D42) {
  if (first_run()) {
    JSR(F_026FFE, RA_SELF);  // counters cleared
    wr8(A4 + BattleObj_Progress, 0);
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr16(A4 + Fall_Frames, 0);
    wr16(A4 + Fall_SpeedX, 0);
    setw(D0, rd16(A4 + Fall_Curve));
    wr16(A4 + Fall_Curve, rd8(Shower_CurveStarts + (u16)D0));
  }
  wr8(Battle_ChildWait, 0xFF);
  const u16 step = (u16)(rd16(A4 + Fall_Curve) + rd16(A4 + Fall_Frames));
  wr16(A4 + BattleObj_Y, (u16)(rd16(A4 + BattleObj_Y) + rd8(Shower_FallSteps + step)));
  const u16 speed = (u16)(rd16(A4 + Fall_SpeedX) + rd16(A4 + Fall_Accel));
  wr16(A4 + Fall_SpeedX, speed);
  wr16(A4 + BattleObj_X, (u16)(rd16(A4 + BattleObj_X) + speed));
  JSR(F_027DEE, RA_SELF);  // the zone test
  wr16(A4 + Fall_Frames, (u16)(rd16(A4 + Fall_Frames) + 1));
  JSR(Battle_AnimateSprite, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (m68k.Z) return RTS();
  wr8(Battle_ChildWait, 0);
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// The zone test of the falling object at A4, once: nothing once it has
// come down (bit 0 of + 4), for curves starting at index 28 or later, or
// above Y 240. Otherwise the first zone whose right limit lies beyond X
// (signed) marks it down and its party strike entry ends the test; past
// every limit it tries again next frame.
ORBT_ROUTINE(027DEE, sub_27DEE) {
  flags_btst(rd8(A4 + BattleObj_Progress), 0);
  if (!m68k.Z) return RTS();
  CMP16(rd16(A4 + Fall_Curve), 28);
  if (cc_ge()) return RTS();
  CMP16(rd16(A4 + BattleObj_Y), 240);
  if (cc_lt()) return RTS();
  for (u16 k = 0; k < 8; k++) {
    setw(D0, (u16)(2 * k));
    CMP16(rd16(Shower_ZoneLimits + (u16)D0), rd16(A4 + BattleObj_X));
    if (!cc_gt()) continue;
    bset_byte(A4 + BattleObj_Progress, 0);
    setw(D0, rd16(Bank1792_FanOutTbl1 + (u16)D0));
    return m68k_call(Bank1792_FanOutTbl1 + sx16(D0));
  }
  return RTS();
}
