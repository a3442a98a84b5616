// The event engine's party line-up: every member's object placed a fixed
// step from the one before it, starting at the leader, standing there
// (its target its position) and facing the same way.
#include "game/field/field.h"

// D0.w = the Party_LineOffsetTbl record, D1.w = the facing (animation)
// word for every member. Member k ends at the leader's position plus k
// times the record's step; the position fractions are kept. On return
// D6.w = the facing, A4 = the leader's slot, A2 = A3 = the last member's,
// A1 = the record; D0 and D1 hold the step after the last member. An empty
// party (a saved game can hold one) writes nothing: the last member's slot
// would lie below the table, where the walk never stops.
ORBT_ROUTINE(05A80C, sub_5A80C) {
  movem_push_l(0x0003);  // d0-d1
  JSR(CalcPartyNumber, RA_SELF);
  if ((D0 & 0xFFFF) == 0) {
    D0 = POP32();
    D6 = POP32();
    return RTS();
  }
  setw(D0, (D0 - 1) << 6);
  A3 = sx16(Field_ObjectTable) + sx16(D0);
  A4 = sx16(Field_ObjectTable);
  D0 = POP32();
  D6 = POP32();
  A1 = Party_LineOffsetTbl + sx16((u16)((D0 & 0xFFFF) * LineOffset_Size));
  A2 = A4;
  setw(D0, rd16(A2 + FieldObj_PosX));
  setw(D1, rd16(A2 + FieldObj_PosY));
  for (;;) {
    wr16(A2 + FieldObj_PosX, (u16)D0);
    wr16(A2 + FieldObj_TargetX, (u16)D0);
    wr16(A2 + FieldObj_PosY, (u16)D1);
    wr16(A2 + FieldObj_TargetY, (u16)D1);
    setw(D0, D0 + rd16(A1));
    setw(D1, D1 + rd16(A1 + 2));
    wr16(A2 + FieldObj_AnimOffset, (u16)D6);
    if (A2 == A3) return RTS();
    A2 += FieldObj_Size;
  }
}
