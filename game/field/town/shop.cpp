// The town counter's field routine (0x18): the counter's windows run a
// frame at a time until the last one closes, then the map's chunks come
// back and the field takes over again. And the lookup of the counter that
// stands at a talked-to object's place.
#include "game/field/town/shop.h"

// D0.w = X, D1.w = Y of the object talked to: the first TownService_Table
// record of Field_MapNumber at exactly that place. Found: Field_ShopNumber
// := its service word, D0 = 1, N Z V C clear. None: D0 = 0, Z set. D2.w is
// left holding the map, A0 the record matched or the end record.
ORBT_ROUTINE(065D12, sub_65D12) {
  setw(D2, rd16(Field_MapNumber));
  A0 = TownService_Table;
  for (;; A0 += TownService_RecordSize) {
    const u16 map = rd16(A0);
    if (map == 0xFFFF) {
      D0 = 0;
      flags_move32(D0);
      return RTS();
    }
    if (map == (u16)D2 && rd16(A0 + 2) == (u16)D0 && rd16(A0 + 4) == (u16)D1) {
      wr16(Field_ShopNumber, rd16(A0 + 6));
      D0 = 1;
      flags_move32(D0);
      return RTS();
    }
  }
}

// The counter visit: its message buffer cleared, window 0 opened and run
// at once, then a frame per window step while any window is open; the
// cursor bytes cleared, the chunk definitions (which the window backups
// overwrote) unpacked again and the field's controls back a frame later.
ORBT_ROUTINE(065D44, FieldRoutine_Shop) {
  A0 = 0xFFFF0000u | Shop_TextBuffer;
  D7 = 7;
  TRAP(0, RA_SELF);  // the 32 bytes of the message buffer cleared
  RUN_WINDOW_GROUP();
  D0 = 0;
  wr32(Window_Choice1, D0);
  A0 = rd32(MapSection_ChunkList);
  JSR(Map_LoadChunks, RA_SELF);
  wr16(GameMode_RoutineIndex, 0);
  return VInt_Prepare();
}
