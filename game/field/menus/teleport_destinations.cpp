// Where the field menu's teleports may go: the list of visited towns on the
// planet the party is on, and the exit of the dungeon the party is in. Both
// answer the message selector (0 the teleport goes, 1 refused here) and, in
// D6, the offset of the window their caller opens from its first place-list
// window (15: the teleport message instead of a list).
#include "game/field/field.h"

namespace {

constexpr u8 kTeleportGoes = 0, kTeleportRefused = 1;
constexpr u32 kMessageWindowOffset = 15;

// The town flags of each planet, as one word with the first flag in bit 15,
// their number and the planet's town table.
struct PlanetTowns {
  u16 flags;
  u16 count;
  u32 table;
};

PlanetTowns planet_towns(u8 planet) {
  switch (planet) {
    case 0:  // flags 0-15
      return {rd16(TownFlags), 16, TownTeleport_Planet0};
    case 1:  // flags 16-24
      return {(u16)(rd8(TownFlags + 2) << 8 | (rd8(TownFlags + 3) & 0x80)), 9,
              TownTeleport_Planet1};
    default:  // planet 2: flag 25
      return {(u16)(rd8(TownFlags + 3) << 9), 1, TownTeleport_Planet2};
  }
}

// TRAP #0 over the teleport work area and the message selector.
#define CLEAR_TELEPORT_WORK()                            \
  do {                                                   \
    A0 = 0xFFFF0000u | Teleport_WorkArea;                \
    setw(D7, kTeleportWorkLongs - 1);                    \
    TRAP(0, RA_SELF); /* clears the nine longs */        \
  } while (0)

u32 refuse() {
  wr8(Menu_Selection, kTeleportRefused);
  D6 = kMessageWindowOffset;
  return RTS();
}

}  // namespace

// The visited towns of the current planet, five to a page, for the town
// teleport. Refused inside a dungeon, on a map that forbids it, off the
// three planets, and when no town of the planet has been visited (a list
// without places could be neither shown nor chosen from).
ORBT_ROUTINE(06042E, ProcessTownTeleportData) {
  CLEAR_TELEPORT_WORK();
  wr8(Menu_Selection, kTeleportGoes);
  if (rd8(Field_DungeonNumber) != 0) return refuse();
  if (rd8(Field_TeleportBlock) != 0) return refuse();
  const u8 planet = rd8(Flight_Destination);
  if (planet >= 3) return refuse();

  const PlanetTowns towns = planet_towns(planet);
  setw(D4, towns.flags);
  setw(D5, towns.count - 1);
  A1 = towns.table;
  wr32(Teleport_Table, A1);
  D0 = 0;  // places found
  D7 = 0;  // flag (record) index
  do {
    const bool visited = (D4 & 0x8000) != 0;
    setw(D4, D4 << 1);
    if (visited) {
      wr8(Teleport_Records + (D0 & 0xFF), (u8)D7);
      wr8(Teleport_Names + (D0 & 0xFF), rd8(A1 + 8 * (D7 & 0xFFFF)));
      setw(D0, D0 + 1);
    }
    setw(D7, D7 + 1);
  } while (DBF(D5));
  if ((D0 & 0xFFFF) == 0) return refuse();

  wr16(Teleport_Count, (u16)D0);
  wr16(Teleport_Page, 0);
  setw(D0, D0 - 1);
  D0 &= 0xFFFF;
  DIVU(D0, kTeleportPerPage, RA_SELF);
  wr16(Teleport_LastPage, (u16)D0);
  wr16(Teleport_LastIndex, (u16)(D0 >> 16));
  // The first page's window: the full one, or the one sized for the places.
  D6 = (D0 & 0xFFFF) != 0 ? 0 : 4 - (D0 >> 16);
  return RTS();
}

// The current dungeon's exit as the destination of the dungeon escape,
// written at once; refused outside dungeons.
ORBT_ROUTINE(0604F0, ProcessDungeonTeleportData) {
  CLEAR_TELEPORT_WORK();
  D0 = rd8(Field_DungeonNumber);
  if (D0 == 0) return refuse();
  wr8(Menu_Selection, kTeleportGoes);
  A0 = DungeonExit_Tbl + 8 * D0;
  wr16(Field_PrevMapNumber, rd16(Field_MapNumber));
  wr16(Field_MapNumber, rd16(A0));
  wr16(MapEntry_X, rd16(A0 + 2));
  wr16(MapEntry_Y, rd16(A0 + 4));
  wr16(MapEntry_Facing, rd8(A0 + 6));
  wr16(MapEntry_Line, rd8(A0 + 7));
  D6 = kMessageWindowOffset;
  return RTS();
}
