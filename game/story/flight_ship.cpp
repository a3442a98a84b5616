// The spaceship put on the field map as ordinary objects for a take-off
// or a landing scene: the party's objects hidden, the ship's art and
// colours, then its objects placed at the leader (take-off) or above the
// map's entry point (landing). Story flag 0x80 chooses the ship: clear,
// the first ship of two objects; set, the second of twelve.
#include "game/story/cockpit.h"

namespace {

constexpr u8 kFlagSecondShip = 0x80;
constexpr u16 kShipTile = 0x0580;

// A ship object in slot n: its type word (set up on its first run), its
// place and the first tile of the ship's art.
void ship_object(u32 n, u16 type, u16 x, u16 y) {
  const u32 o = story::obj_slot(n);
  wr16(o + FieldObj_Type, type);
  wr16(o + FieldObj_PosX, x);
  wr16(o + FieldObj_PosY, y);
  wr16(o + FieldObj_VramTile, kShipTile);
}

}  // namespace

ORBT_ROUTINE(0641A2, sub_641A2) {
  for (u32 n = 0; n < 5; n++) {
    const u32 flags = story::obj_slot(n) + FieldObj_Flags;
    wr8(flags, rd8(flags) | (1u << FieldObjFlag_Hidden));
  }
  A4 = story::obj_slot(4);
  setw(D0, kFlagSecondShip);
  JSR(EventFlags_Test, RA_SELF);
  const bool second = !m68k.Z;
  A0 = second ? FlightShip_Art2 : FlightShip_Art1;
  setw(D0, kShipTile);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  JSR(NemDecomp, RA_SELF);
  A0 = second ? FlightShip_Colours2 : FlightShip_Colours1;
  A1 = 0xFFFF0000u | (Palette_Buf + 0x40);
  setw(D7, 15);
  TRAP(1, RA_SELF);
  return RTS();
}

// The take-off: the ship standing where the leader stands.
ORBT_ROUTINE(064230, sub_64230) {
  setw(D0, kFlagSecondShip);
  JSR(EventFlags_Test, RA_SELF);
  A3 = kLeader;
  setw(D0, rd16(A3 + FieldObj_PosX));
  setw(D1, rd16(A3 + FieldObj_PosY));
  setw(D2, kShipTile);
  const u16 x = (u16)D0, y = (u16)D1;
  if (m68k.Z) {
    ship_object(12, 0x0200, x, y);
    ship_object(13, 0x0204, (u16)(x + 12), (u16)(y + 0x1C));
  } else {
    ship_object(12, 0x01C0, (u16)(x + 4), (u16)(y + 0x30));
    ship_object(13, 0x01B8, x, y);
    ship_object(14, 0x01BC, (u16)(x - 4), (u16)(y + 0x20));
    ship_object(15, 0x01C4, x, (u16)(y + 0x30));
    D7 = 7;
    setw(D6, 0x40);
    for (u32 i = 0; i < 8; i++) ship_object(16 + i, 0x01C8, x, (u16)(y + 0x40 + 0x20 * i));
    setw(D7, 0xFFFF);  // the count run down
  }
  JSR(Field_UpdateObjects, RA_SELF);
  return VInt_Prepare();
}

// The landing: the ship 0x100 pixels (the second ship's first object
// 0x120) above the map's entry point.
ORBT_ROUTINE(064332, sub_64332) {
  setw(D0, kFlagSecondShip);
  JSR(EventFlags_Test, RA_SELF);
  setw(D0, rd16(MapEntry_X) << 3);
  setw(D1, rd16(MapEntry_Y) << 3);
  setw(D2, kShipTile);
  if (m68k.Z) {
    setw(D1, D1 - 0x100);
    ship_object(12, 0x0208, (u16)D0, (u16)D1);
    A4 = story::obj_slot(12);
  } else {
    setw(D1, D1 - 0x120);
    ship_object(12, 0x01CC, (u16)D0, (u16)D1);
    A4 = story::obj_slot(13);
    ship_object(13, 0x01D0, (u16)D0, (u16)(D1 + 0x20));
  }
  JSR(Field_UpdateObjects, RA_SELF);
  return VInt_Prepare();
}
