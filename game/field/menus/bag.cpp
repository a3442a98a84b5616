// The bag: 40 item bytes kept packed (every item before every empty
// byte). Looking an item up, finding the first empty byte, the byte under
// the item list's cursor, and closing the gap a removed item leaves.
// Callers rely on the exact registers and flags each routine leaves.
#include "game/field/field.h"

// D0.b = an item id (bits 8-15 of D0 are cleared). Searches only as many
// bytes from the bag's start as the bag holds items. Carried: D0 = 0, Z
// set, A0 = its first byte. Not carried: D0 = 1, Z clear (A0 past the
// bytes searched; as it was when the bag is empty). Leaves D2.w = 0xFFFF
// and A1 just past the bag.
ORBT_ROUTINE(05B100, GetItem) {
  setw(D0, D0 & 0x00FF);
  D1 = 0;
  A1 = Inventory;
  setw(D2, Inventory_Size - 1);
  do {
    if (rd8(A1) != 0) setw(D1, D1 + 1);
    A1 += 1;
  } while (DBF(D2));
  flags_move16(D1);
  if (!m68k.Z) {
    A0 = Inventory;
    setw(D1, D1 - 1);
    do {
      CMP8(D0, rd8(A0));
      A0 += 1;
      if (m68k.Z) {
        A0 -= 1;
        D0 = 0;
        flags_move32(D0);
        return RTS();
      }
    } while (DBF(D1));
  }
  D0 = 1;
  flags_move32(D0);
  return RTS();
}

// The first empty bag byte: D0 = 0, Z set, A0 = its address. A full bag:
// D0 = 1, Z clear, A0 just past the bag. Leaves D1 = 0.
ORBT_ROUTINE(05B138, GetFreeInventorySlot) {
  D1 = 0;
  A0 = Inventory;
  setw(D2, Inventory_Size - 1);
  do {
    if (rd8(A0) == 0) {
      D0 = 0;
      flags_move32(D0);
      return RTS();
    }
    A0 += 1;
  } while (DBF(D2));
  D0 = 1;
  flags_move32(D0);
  return RTS();
}

// The bag byte under the item list's cursor: D0.w = page x 8 + row (the
// row added as a byte), A0 = its address.
ORBT_ROUTINE(05B898, GetInventoryOffset) {
  setw(D0, rd16(MenuList_Page) << 3);
  setb(D0, D0 + rd8(Window_Choice2));
  A0 = Inventory + sx16(D0);
  return RTS();
}

// Closes the first empty byte of the bag: every later byte moves one place
// towards the start and the last byte becomes empty. A full bag is left as
// it is. Closes one gap only; callers empty one byte at a time.
ORBT_ROUTINE(05CB72, ReorderInventory) {
  A0 = Inventory;
  A2 = Inventory + Inventory_Size;
  D0 = Inventory_Size - 1;
  do {
    if (rd8(A0) == 0) {
      A1 = A0 + 1;
      while (A1 < A2) {
        wr8(A0, rd8(A1));
        A0 += 1;
        A1 += 1;
      }
      wr8(A0, 0);
      return RTS();
    }
    A0 += 1;
  } while (DBF(D0));
  return RTS();
}
