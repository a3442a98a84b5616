// Key items used from the item menu: the chosen item's handler, found in
// KeyItem_ActionTbl, tests where the party stands and leaves a request that
// the camp menu's field routine carries out once the menu has closed (a
// story event, or the world map). Each handler answers D0 = 1 with Z clear
// when the item acted, D0 = 0 with Z set when it did not.
#include "game/field/field.h"

namespace {

// Field_RequestFlags bits the handlers leave.
constexpr u32 kRequestEvent = 1, kRequestWorldMap = 2;
// Field_VehicleTerrain bits: where each vehicle may come out.
constexpr u32 kVehicleLandCrawler = 0, kVehicleIceDigger = 1, kVehicleZorirUvoz = 2;
// The map of the pennant and the wood carving.
constexpr u16 kShrineMap = 0x005E;

u32 acted() {
  D0 = 1;
  flags_move32(D0);
  return RTS();
}
u32 declined() {
  D0 = 0;
  flags_move32(D0);
  return RTS();
}

void set_request(u32 bit) {
  wr8(Field_RequestFlags, (u8)(rd8(Field_RequestFlags) | (1u << bit)));
}

// A vehicle comes out on the maps below 16 where the terrain allows it,
// by the story event `event`.
u32 vehicle(u32 terrain_bit, u16 event) {
  if ((rd16(Field_MapNumber) & 0xFFF0) != 0) return declined();
  if (!(rd8(Field_VehicleTerrain) & (1u << terrain_bit))) return declined();
  set_request(kRequestEvent);
  wr16(Event_Request, event);
  return acted();
}

// An event on the shrine's map only.
u32 shrine_event(u16 event) {
  if (rd16(Field_MapNumber) != kShrineMap) return declined();
  set_request(kRequestEvent);
  wr16(Event_Request, event);
  return acted();
}

}  // namespace

// Finds the record of the item Menu_SelectedId and jumps to its handler,
// whose answer goes back to this routine's caller. No record: Z set, D0 =
// the item, A0 at the end word.
ORBT_ROUTINE(05C0B0, sub_5C0B0) {
  A0 = KeyItem_ActionTbl;
  D0 = rd8(Menu_SelectedId);
  for (;;) {
    CMP16(rd16(A0), 0xFFFF);
    if (m68k.Z) return RTS();
    if (rd8(A0) == (u8)D0) {
      A1 = rd32(A0 + 2);
      return m68k_call(A1);
    }
    A0 += ItemTable_RecordSize;
  }
}

// The world map, from either world map.
ORBT_ROUTINE(05C118, ItemAction_Map) {
  if (!field_map_wraps()) return declined();
  set_request(kRequestWorldMap);
  return acted();
}

ORBT_ROUTINE(05C132, ItemAction_LandCrawler) { return vehicle(kVehicleLandCrawler, 0x0009); }
ORBT_ROUTINE(05C158, ItemAction_IceDigger) { return vehicle(kVehicleIceDigger, 0x000A); }
ORBT_ROUTINE(05C17E, ItemAction_ZorirUvoz) { return vehicle(kVehicleZorirUvoz, 0x000B); }
ORBT_ROUTINE(05C1A4, ItemAction_Pennant) { return shrine_event(0x0097); }
ORBT_ROUTINE(05C1C0, ItemAction_WoodCarvin) { return shrine_event(0x0098); }
ORBT_ROUTINE(05C1DC, ItemAction_Nothing) { return declined(); }
