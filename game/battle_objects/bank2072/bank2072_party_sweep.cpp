// Bank 2072's party sweep: a drawn object that plays one animation and,
// while it plays, passes over the five party places one after another on
// its frames 4, 6, 8, 10 and 12, knocking back each member who is not down
// (class routine 5 for 14 frames). The order follows its mirroring: not
// mirrored 4, 2, 1, 3, 5; mirrored 5, 3, 1, 2, 4. The object keeps the
// address of its visiting routine in + 0x34 and calls it through the
// routine table every frame. Its creator places it and gives it its tiles
// and palette.
#include "game/battle_objects/bank1792/bank1792.h"

namespace {

constexpr u32 kVisit = BattleObj_WaitChild;  // l, the visiting routine
constexpr u32 kFrame = BattleObj_Countdown;  // b, the object's frame (1 on the first)
constexpr u8 kSweepSound = 0xC5;

// The visiting routines and the return point of the call through + 0x34.
constexpr u32 kVisitForward = 0x02FB68;
constexpr u32 kVisitMirrored = 0x02FBC8;
constexpr u32 kAfterVisit = 0x02FB50;

// One visit: the frame counted on; on frames 4, 6, 8, 10 and 12 the party
// place `order[(frame - 4) / 2]` (1-5, A2 its fighter slot) has its
// countdown cleared and, when it holds a member who is not down (A3 the
// statistics record), routine 5 for 14 frames.
void visit(const u8 (&order)[5]) {
  wr8(A4 + kFrame, (u8)(rd8(A4 + kFrame) + 1));
  setb(D0, rd8(A4 + kFrame));
  u8 f = (u8)D0;
  if (f < 4 || f > 12 || (f & 1)) return;
  A2 = fighter_slot(order[(f - 4) / 2]);
  wr16(A2 + Fighter_Timer, 0);
  if (rd16(A2 + Fighter_Class) == 0) return;
  A3 = rd32(A2 + Fighter_Stats);
  CMP16(rd16(A3 + Stats_Kind), 5);
  if (rd8(A3 + Stats_Status) >> (m68k.Z ? 6 : 2) & 1) return;
  bank1792_strike(A2);
}

}  // namespace

// A4 = the object. First run: list stepper reset, drawn, frame 0, the
// sweep's script; the visiting order by the mirroring, and sound 0xC5 when
// not mirrored. Every frame: the visit, the script a step; at the script's
// end the object ends with its mirroring cleared.
ORBT_ROUTINE(02FB0E, sub_2FB0E) {
  if (first_run()) {
    JSR(F_02DA62, RA_SELF);  // list stepper reset
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(A4 + kFrame, 0);
    wr32(A4 + BattleObj_Script, SweepTakeOver_EffectScript);  // bank 1792's sweep effect's
    wr32(A4 + kVisit, kVisitMirrored);
    if (!(rd8(A4 + BattleObj_Flags) >> BattleObjFlag_Flip & 1)) {
      wr32(A4 + kVisit, kVisitForward);
      wr8(Sound_Queue, kSweepSound);
    }
  }
  A0 = rd32(A4 + kVisit);
  JSR_TO(A0, kAfterVisit);
  JSR(F_0256F4, RA_SELF);  // the script a step
  if (!(rd8(A4 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1)) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
  return RTS();
}

// Visits places 4, 2, 1, 3 and 5.
ORBT_ROUTINE(02FB68, sub_2FB68) {
  static constexpr u8 kOrder[5] = {4, 2, 1, 3, 5};
  visit(kOrder);
  return RTS();
}

// Visits places 5, 3, 1, 2 and 4.
ORBT_ROUTINE(02FBC8, sub_2FBC8) {
  static constexpr u8 kOrder[5] = {5, 3, 1, 2, 4};
  visit(kOrder);
  return RTS();
}
