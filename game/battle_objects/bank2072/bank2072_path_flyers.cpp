// Bank 2072's path flyers and its list-animated object. A flyer follows a
// path record whose points hold an X offset and a Y; the offset is taken
// to the right or the left of the picture's middle by a side chosen at
// random at its start, and the flyer lives as long as its script. One
// flyer is led by its creator (script and path left by the swarm), the
// other picks one of eight paths, visits its six points at set frame
// counts and may knock a party member back at the last.
#include "game/battle_objects/bank2072/bank2072_flyer_steps.h"

namespace {

// Byte + 0x1C: the led flyer's frame toggle, the random flyer's frame
// count.
constexpr u32 kFrames = 0x1C;
// The random flyer's path record: six X offset words, then six Y words.
constexpr u32 kPathYs = 2 * PathFlyer_Points;
// The led flyer's path record: its Y words 14 bytes after its X words.
constexpr u32 kLedPathYs = 14;
constexpr u16 kListObjectY = 0x00E0;

// A flyer's frame opens with its script; at the script's end it ends.
inline bool flyer_ended() {
  if (!body_attack::anim_ended()) return false;
  wr16(A4 + BattleObj_Type, 0);
  return true;
}

// The random flyer's knock-back on the party slot A2: its countdown
// cleared; a member there who is not down (status bit 6 when the record's
// kind word is 5, else bit 2) runs routine 5 for 14 frames. A3 = the
// member's record when the slot is in use.
void knock_back() {
  wr16(A2 + Fighter_Timer, 0);
  if (rd16(A2 + Fighter_Class) == 0) return;
  A3 = rd32(A2 + Fighter_Stats);
  const u32 down_bit = rd16(A3 + Stats_Kind) == 5 ? 6 : 2;
  if (rd8(A3 + Stats_Status) >> down_bit & 1) return;
  wr16(A2 + Fighter_Routine, 5);
  wr16(A2 + Fighter_Timer, 14);
}

// The party slot the random flyer strikes at its last point, by its
// choice (0-7) and side: 0 slot 1; 1 slot 2 or 3; 2 slot 4 or 5; 0 for
// none.
u32 struck_slot(u8 choice, bool side) {
  switch (choice) {
    case 0: return fighter_slot(1);
    case 1: return fighter_slot(side ? 3 : 2);
    case 2: return fighter_slot(side ? 5 : 4);
    default: return 0;
  }
}

}  // namespace

// The flyer led by its creator (A4): its script from Battle_NextShotScript,
// its path record in + 0x34. One point every other frame from its first
// frame on (the record must hold as many as the script lasts).
ORBT_ROUTINE(02E260, sub_2E260) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);
    wr32(A4 + BattleObj_Script, rd32(Battle_NextShotScript));
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr8(A4 + kFrames, 0xFF);
    wr8(A4 + BattleObj_Progress, 0);
    body_attack::show(true);
    FLYER_RANDOM_SIDE();
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (flyer_ended()) return RTS();
  u8 t = (u8)((rd8(A4 + kFrames) + 1) & 1);
  wr8(A4 + kFrames, t);
  if (t == 1) return RTS();
  A2 = rd32(A4 + PathFlyer_Path);
  u32 j = rd8(A4 + PathFlyer_Point);
  flyer_to_point(A2 + j, A2 + j + kLedPathYs);
  wr8(A4 + PathFlyer_Point, (u8)(j + 2));
  return RTS();
}

// The random flyer (A4): one of the eight paths of PathFlyer_PathTbl, its
// six points reached at the frame counts of PathFlyer_PointFrames; at the
// sixth it may knock one party member back, chosen by the same draw.
ORBT_ROUTINE(02DD5E, sub_2DD5E) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);
    body_attack::show(true);
    wr8(A4 + BattleObj_Progress, 0);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr8(A4 + kFrames, 0);
    wr32(A4 + BattleObj_Script, Battle_BurstScript);
    FLYER_RANDOM_SIDE();
    JSR(UpdateRNGSeed2, RA_SELF);
    setw(D0, D0 & 7);
    wr16(A4 + PathFlyer_Choice, (u16)D0);
    setw(D0, D0 + D0);
    wr32(A4 + PathFlyer_Path, PathFlyer_PathTbl + sx16(rd16(PathFlyer_PathTbl + (D0 & 0xFFFF))));
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (flyer_ended()) return RTS();
  u32 k = rd8(A4 + PathFlyer_Point);
  if (k == PathFlyer_Points) return RTS();
  u8 f = (u8)(rd8(A4 + kFrames) + 1);
  wr8(A4 + kFrames, f);
  if (rd8(PathFlyer_PointFrames + k) != f) return RTS();
  A2 = rd32(A4 + PathFlyer_Path);
  flyer_to_point(A2 + 2 * k, A2 + 2 * k + kPathYs);
  wr8(A4 + PathFlyer_Point, (u8)(k + 1));
  if (k + 1 != PathFlyer_Points) return RTS();
  A2 = struck_slot(rd8(A4 + PathFlyer_Choice + 1), body_attack::progress_bit(0));
  if (A2 != 0) knock_back();
  return RTS();
}

// A frame list (FallingHit_List) played once by the list stepper at Y
// 0xE0, FallingHit_Mapping shown until its first picture; the object ends
// with the list. The list's loop count (+ 5) is the slot's earlier value.
ORBT_ROUTINE(02DA72, sub_2DA72) {
  if (first_run()) {
    wr16(A4 + BattleObj_State, 0);
    JSR(F_02DA62, RA_SELF);
    body_attack::show(true);
    wr32(A4 + BattleObj_Mapping, FallingHit_Mapping);
    wr16(A4 + BattleObj_Y, kListObjectY);
    wr8(A4 + BattleObj_Progress, 0);
  }
  if (rd16(A4 + BattleObj_State) != 0)
    return m68k_call(ListObject_JumpTbl + rd16(A4 + BattleObj_State));
  if (!bset_byte(A4 + BattleObj_Progress, 1)) wr32(A4 + BattleObj_Script, FallingHit_List);
  JSR(F_0256AE, RA_SELF);
  if (body_attack::anim_ended()) wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
