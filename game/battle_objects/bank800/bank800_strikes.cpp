// Single strikes and the arc spawner of bank 800.
//   - the strike from the enemy's place: its frame list played three
//     times, then an impact child on the target's line, the hit, and the
//     target handed over; no body is drawn;
//   - the strike of the enemy whose body is BodyStrike_BodyMap: it takes
//     the body over (its first sprite record only), blanks two pieces of
//     it, plays its list with the hit on the list's fourth frame, and
//     draws the body again once the hit has been dealt with;
//   - the arc spawner: an invisible child that lays eight children in an
//     arc around itself, one every six frames, and frees itself.
#include "game/battle_objects/bank800/bank800_attack_steps.h"

using namespace bank800;

namespace {

// Progress bits: the strike from the enemy's place has hit; the body
// strike's hit has landed; the target has been handed over.
constexpr u32 kMarkStruck = 1, kMarkLanded = 2, kMarkHandedOver = 7;

// The arc: at each frame count a child from its start slot, its offsets
// from the spawner; the last is a type-684 shot that takes its script from
// Battle_NextShotScript.
struct ArcChild {
  u8 frame;
  u32 start;
  u16 type;
  s16 dx, dy;
};
constexpr ArcChild kArc[] = {
    {1, BattleObj_Slot18, ObjType_Impact, -25, -3},  {6, BattleObj_Slot13, ObjType_Impact, -19, -2},
    {12, BattleObj_Slot8, ObjType_Impact, -12, -1},  {18, BattleObj_Slot2, ObjType_Impact, -4, -1},
    {24, BattleObj_Slot2, ObjType_Impact, 4, -1},    {30, BattleObj_Slot18, ObjType_Impact, 12, -1},
    {36, BattleObj_Slot13, ObjType_Impact, 19, -2},  {42, BattleObj_Slot46, ObjType_Shot684, 25, -3},
};

}  // namespace

// The closing hand-over: the target at routine 12 once its reaction has
// run out, then the wait for the engine to clear Battle_DamageFlags.
#define STRIKE_HANDED_OVER_OR_RETURN()                                      \
  do {                                                                      \
    if (!link_handed_over(kMarkHandedOver)) return RTS();                   \
    if (rd8(Battle_DamageFlags) != 0) return RTS();                         \
  } while (0)

// The strike from the enemy's place.
ORBT_ROUTINE(0206A2, sub_206A2) {
  if (first_run()) {
    JSR(F_020670, RA_SELF);  // placed on the owner
    JSR(F_020692, RA_SELF);  // animation state cleared
    set_step(0);
    wr32(A4 + BattleObj_Script, PlaceStrike_List);
    wr8(A4 + BattleObj_Loops, 3);
    wr8(Sound_Queue, 0xCD);
    wr8(Battle_HitShown, 0);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      if (!progress_bit(kMarkStruck)) {
        if (!anim_ended()) {
          JSR(F_0256AE, RA_SELF);
          if (!anim_ended()) return RTS();
          // The list's last pass has ended: the counter starts.
          wr8(A4 + BattleObj_FrameTimer, 0);
          show(false);
        }
        u8 t = count_frame();
        if (t == 9) {
          wr8(Sound_Queue, 0xBF);
          BANK800_CHILD(BattleObj_Slot32, ObjType_Impact);
          wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0040));
          wr32(A1 + BattleObj_Script, PlaceStrike_ImpactScript);
          wr16(A1 + BattleObj_Y, 0x0110);
          bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);
          wr8(Battle_ChildWait, 0xFF);
          return RTS();
        }
        if (t != 11) return RTS();
        JSR(F_03587A, RA_SELF);  // the hit effect
        strike_link(5, 14);
        bset_byte(A4 + BattleObj_Progress, kMarkStruck);
      }
      if (rd8(Battle_ChildWait) == 0) set_step(4);
      return RTS();
    case 4:
      STRIKE_HANDED_OVER_OR_RETURN();
      end_object();
      return RTS();
    default:
      BAD_STEP();
  }
}

// The strike of the body-drawn enemy.
ORBT_ROUTINE(021044, sub_21044) {
  if (first_run()) {
    JSR(F_020670, RA_SELF);  // placed on the owner
    JSR(F_020692, RA_SELF);  // animation state cleared
    set_step(0);
    show(false);
    wr32(A4 + BattleObj_Script, BodyStrike_List);
    wr8(Battle_HitShown, 0);
  }
  // Once the hit has been dealt with, the body is drawn again.
  if (progress_bit(kMarkHandedOver) && rd8(Battle_DamageFlags) == 0) {
    A0 = BodyStrike_BodyMap;
    setw(D1, BodyStrike_BodyWidth);
    setw(D2, BodyStrike_BodyHeight);
    JSR(F_0254F4, RA_SELF);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      if (!progress_bit(0)) {
        BANK800_TAKE_OVER_BODY(false);
        BANK800_CHILD(BattleObj_Slot40, ObjType_BodyStrikeChild836);
        wr32(A1 + BattleObj_Script, BodyStrike_ChildScript);
        wr8(A1 + BattleObj_Countdown, 22);
        wr8(Sound_Queue, 0xD5);
        for (u32 piece = 2; piece-- > 0;) {
          A3 = BodyStrike_Pieces;
          setw(D6, piece);
          JSR(F_025246, RA_SELF);  // the piece's cells blanked
        }
      }
      JSR(F_0256F4, RA_SELF);
      if (rd8(A4 + BattleObj_ListFrame) == 3 && first_time(kMarkLanded)) {
        JSR(F_03582C, RA_SELF);  // the hit effect
        strike_link(5, 14);
      }
      if (anim_ended()) set_step(4);
      return RTS();
    case 4:
      STRIKE_HANDED_OVER_OR_RETURN();
      hold_owner_records(false, false);
      end_object();
      return RTS();
    default:
      BAD_STEP();
  }
}

// The arc spawner: placed by its creator; the first child at its set-up,
// the others at the frame counts of the arc, and the slot freed with the
// last.
ORBT_ROUTINE(020A0C, sub_20A0C) {
  const ArcChild* next = nullptr;
  if (first_run()) {
    JSR(F_02520C, RA_SELF);  // sprites in front of the panels
    JSR(F_020692, RA_SELF);  // animation state cleared
    show(false);
    next = &kArc[0];
  } else {
    u8 t = (u8)(rd8(A4 + BattleObj_FrameTimer) + 1);
    for (const ArcChild& c : kArc)
      if (c.frame != 1 && c.frame == t) next = &c;
  }
  if (next) {
    BANK800_CHILD(next->start, next->type);
    wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + next->dx));
    wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + next->dy));
    if (next->type == ObjType_Impact)
      wr32(A1 + BattleObj_Script, ArcSpawner_ChildScript);
    else
      wr32(Battle_NextShotScript, ArcSpawner_ChildScript);
    if (next == &kArc[0]) wr8(Sound_Queue, 0xCA);
  }
  if (count_frame() == 42) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
