// The map's palette and dialogue: the palette section fills the whole of
// Palette_Buf (lines 0, 1 and 3 from the map's record, line 2 common to
// every map, line 3 the ridden vehicle's on maps 0-15), and the dialogue
// section's Kosinski block replaces Dialogue_Bank.
#include "game/field/field.h"

namespace {

// D0.w + 1 longs from A1 (advancing) to A2 (advancing).
void copy_longs(u32& from, u32 count) {
  setw(D0, count - 1);
  do {
    wr32(A2, rd32(from));
    from += 4;
    A2 += 4;
  } while (DBF(D0));
}

}  // namespace

// A0 = the palette section (a long: the map's 48-colour record). A0 ends
// past it; D0, A1-A3 change; the flags end N, Z, V, C clear.
ORBT_ROUTINE(053F14, loc_53F14) {
  A1 = rd32(A0);
  A0 += 4;
  A2 = 0xFFFF0000u | Palette_Buf;
  copy_longs(A1, 16);  // lines 0 and 1
  A3 = PressStart_Line2Colours;
  copy_longs(A3, 8);   // line 2
  copy_longs(A1, 8);   // line 3
  if ((rd16(Field_MapNumber) & 0xFFF0) == 0 && rd16(Vehicle_Mode) != 0) {
    // Vehicle_Mode above 3 reads its colours' address from the bytes after
    // the three-entry table, as the cartridge does.
    setw(D0, (rd16(Vehicle_Mode) - 1) << 2);
    A1 = rd32(Map_VehiclePaletteTbl + (D0 & 0xFFFF));
    A2 = 0xFFFF0000u | (Palette_Buf + 3 * 32);
    copy_longs(A1, 8);
  }
  wr8(Palette_DMA_Flag, 1);
  flags_move8(1);
  return RTS();
}

// A0 = the dialogue section (a long): D0 = the block, A0 past the long;
// then as DialogueTreesToRAM.
ORBT_ROUTINE(053EFE, Map_DialogueTreesToRAM) {
  D0 = rd32(A0);
  A0 += 4;
  return DialogueTreesToRAM();
}

// D0 = a Kosinski dialogue block: unpacked over Dialogue_Bank (0xFF3000),
// as long as it is. A0 is kept; A1 ends past the output.
ORBT_ROUTINE(053F00, DialogueTreesToRAM) {
  movem_push_l(0x0100);
  A0 = D0;
  A1 = 0xFFFF0000u | Dialogue_Bank;
  JSR(KosDecomp, RA_SELF);
  movem_pop_l(0x0100);
  return RTS();
}
