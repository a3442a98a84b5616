// The state of a new game: the save memory's header read into Save_Header
// (so a later store keeps the other slots' checksums and the clear flag),
// slot 0, the default speeds, the first two characters in the party, every
// character named from the cartridge's list and given its starting values,
// the money, an empty bag, the vehicles, the first battle macros and the
// story, chest and town flags a new game begins with.
#include "game/field/memory_map.h"
#include "game/kernel/save_memory.h"
#include "runtime/core/recomp.h"

namespace {

constexpr u32 kCharacterNames = 0x02A8DA;   // 11 names, each ended by 0xFF
constexpr u32 kFirstMacros = 0x044592;      // 160 bytes
constexpr u32 kFirstChestFlags = 0x044632;  // 32 bytes

constexpr u32 kSaveSlotWord = 0xFFF012;  // 0, then the slot number byte
constexpr u32 kVehicleStats = 0xFFFA80;  // three records of 0x20 bytes

struct Vehicle {
  u16 hp;
  u8 byte4;
  u8 bytes6[4];
};
constexpr Vehicle kVehicles[3] = {
    {740, 3, {8, 8, 8, 8}},
    {960, 80, {8, 8, 4, 4}},
    {680, 12, {8, 8, 2, 2}},
};

}  // namespace

// Builds the new game's state in RAM. Maps the save memory itself to read
// the header and leaves it unmapped. No register is kept.
ORBT_ROUTINE(064EAC, sub_64EAC) {
  sram_map(true);
  A0 = SaveMem_Base;
  A1 = Save_Header;
  D7 = 0x3F;
  save_read_longs();
  sram_map(false);

  wr16(kSaveSlotWord, 0);
  wr16(kMessageSpeed, 2);
  wr16(Battle_Speed, 2);
  wr16(Field_PlanetNumber, 0);
  wr8(Field_CollisionBytes, 2);
  wr32(kPartyMembers, 0x0001FFFF);
  wr16(kPartyMembers + 4, 0xFFFF);

  A0 = CharStats;
  D7 = 0x15F;  // 352 longs
  TRAP(0, RA_SELF);

  // Each name up to its 0xFF, then 0xFE, at the start of its record.
  A0 = kCharacterNames;
  A1 = CharStats;
  D7 = 10;
  do {
    A2 = A1;
    for (;;) {
      setb(D0, rd8(A0++));
      if ((D0 & 0xFF) == 0xFF) break;
      wr8(A2++, (u8)D0);
    }
    wr8(A2, 0xFE);
    A1 += 0x80;
  } while (DBF(D7));

  wr32(Party_Money, 500);
  A0 = Inventory;
  D7 = 9;
  do {
    wr32(A0, 0);
    A0 += 4;
  } while (DBF(D7));

  JSR(InitializeCharStats, RA_SELF);

  for (u32 v = 0; v < 3; v++) {
    u32 rec = kVehicleStats + 0x20 * v;
    wr16(rec, kVehicles[v].hp);
    wr16(rec + 2, kVehicles[v].hp);
    wr8(rec + 4, kVehicles[v].byte4);
    for (u32 i = 0; i < 4; i++) wr8(rec + 6 + i, kVehicles[v].bytes6[i]);
  }

  A0 = kFirstMacros;
  A1 = Macro_Table;
  D7 = 79;
  TRAP(1, RA_SELF);

  // The four flag arrays and what follows them, then the chest flags a new
  // game starts with and the first town flags (0, 16, 25).
  A0 = Save_Block;
  D7 = 0x7F;
  do {
    wr32(A0, 0);
    A0 += 4;
  } while (DBF(D7));
  A0 = kFirstChestFlags;
  A1 = ChestFlags;
  D7 = 7;
  do {
    wr32(A1, rd32(A0));
    A0 += 4;
    A1 += 4;
  } while (DBF(D7));
  wr32(TownFlags, 0x80008040);
  return RTS();
}
