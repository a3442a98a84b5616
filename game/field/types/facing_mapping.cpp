// The mapping an object of type 0x358 shows: the record its facing word
// selects in the cartridge's table.
#include "game/field/field.h"

// A4 = the slot: its mapping pointer = the long at + 2 of the record whose
// address is the long at Obj358_FacingTbl + the facing word (+0x06); N and
// Z from that long. D0.w = the facing word, A3 = the record.
ORBT_ROUTINE(0464EA, sub_464EA) {
  setw(D0, rd16(A4 + FieldObj_AnimOffset));
  A3 = rd32(Obj358_FacingTbl + sx16(D0));
  const u32 mapping = rd32(A3 + 2);
  wr32(A4 + FieldObj_Mapping, mapping);
  flags_move32(mapping);
  return RTS();
}
