// The tile type of a 16 x 16-pixel block and the collision bytes around
// the leader. Every block of a chunk definition carries a 4-bit type in bit
// 14 of its four cell words (top-left bit 0, top-right 1, bottom-left 2,
// bottom-right 3); the layout the objects live on says which chunk lies
// where. The refreshes store the type under the leader or vehicle and the
// ring of types around it, which the tile checks read.
#include "game/field/field.h"

namespace {

// One block of the object's surroundings: GetChunkAndCollision at the
// offset (dx, dy) from the object at A4; the type comes back in D4.
#define PROBE(dx, dy)                   \
  do {                                  \
    D0 = (u32)(dx);                     \
    D1 = (u32)(dy);                     \
    JSR(GetChunkAndCollision, RA_SELF); \
  } while (0)

// A probe whose type replaces the byte at `cell` only when greater
// (unsigned): the highest type of an area wins.
#define PROBE_MAX(dx, dy, cell)                       \
  do {                                                \
    PROBE(dx, dy);                                    \
    if ((D4 & 0xFF) > rd8(cell)) wr8((cell), (u8)D4); \
  } while (0)

// The highest type of a vehicle's side area: four blocks, the first stored
// plainly.
#define VEHICLE_AREA(cell, x0, y0, x1, y1, x2, y2, x3, y3) \
  do {                                                     \
    PROBE(x0, y0);                                         \
    wr8((cell), (u8)D4);                                   \
    PROBE_MAX(x1, y1, cell);                               \
    PROBE_MAX(x2, y2, cell);                               \
    PROBE_MAX(x3, y3, cell);                               \
  } while (0)

constexpr u32 ring(u32 cell) { return Field_AroundTypes + cell; }

// The types of a chunk block's four cells: bit 6 of each cell word's high
// byte, in the order top-left, top-right, bottom-left, bottom-right.
u32 block_type(u32 block) {
  u32 t = 0;
  if (rd8(block) & 0x40) t += 1;
  if (rd8(block + 2) & 0x40) t += 2;
  if (rd8(block + 8) & 0x40) t += 4;
  if (rd8(block + 10) & 0x40) t += 8;
  return t;
}

}  // namespace

// The block at the offset (D0.w, D1.w) from the object at A4 (its pixel
// words +0x30 and +0x34; Y is taken 16 pixels lower, at the object's feet),
// on the layout Field_ObjPlane names. The point wraps once at each edge of
// the layout on every map; on the world maps 0 and 1 the chunk row is also
// taken modulo the 32 rows kept in RAM. The layout row is read with the
// width of the other layout as its stride, which only agrees with the
// layout read where both layers are equally wide; the game's maps are
// built that way, so the stride stays as it is.
// Returns D4 = the type 0-15; D7.b = the chunk number (D7 bits 8-15 = those
// of the map number); D5.w, D6.w = chunk column and row; D2.w = the layout
// width in pixels; D3 = the block's offset in Map_ChunkDefs; D0.w, D1.w =
// the block's half bits (0 or 2); A1 = its top-left cell word.
ORBT_ROUTINE(045A52, GetChunkAndCollision) {
  u32 layout, stride_byte;
  if (rd8(Field_ObjPlane) == 0) {
    layout = Map_LayoutFG;
    setw(D2, (rd8(Map_WidthFG) + 1) << 5);
    setw(D3, (rd8(Map_HeightFG) + 1) << 5);
    stride_byte = Map_WidthBG;
  } else {
    layout = Map_LayoutBG;
    setw(D2, (rd8(Map_WidthBG) + 1) << 5);
    setw(D3, (rd8(Map_HeightBG) + 1) << 5);
    stride_byte = Map_WidthFG;
  }

  setw(D0, rd16(A4 + FieldObj_PosX) + D0);
  if ((s16)D0 < 0) setw(D0, D0 + D2);
  if ((D0 & 0xFFFF) >= (D2 & 0xFFFF)) setw(D0, D0 - D2);
  setw(D1, rd16(A4 + FieldObj_PosY) + D1 + 16);
  if ((s16)D1 < 0) setw(D1, D1 + D3);
  if ((D1 & 0xFFFF) >= (D3 & 0xFFFF)) setw(D1, D1 - D3);

  setw(D5, (D0 & 0xFFFF) >> 5);
  setw(D6, (D1 & 0xFFFF) >> 5);
  setw(D0, (D0 & 0xFFFF) >> 3);
  setw(D1, (D1 & 0xFFFF) >> 3);

  setw(D7, rd16(Field_MapNumber) & 0xFFFE);
  if ((D7 & 0xFFFF) == 0) setw(D6, D6 & 0x1F);

  D3 = m68k_mulu(D6 & 0xFFFF, (rd8(stride_byte) + 1) & 0xFFFF);
  setw(D3, D3 + D5);
  A1 = (0xFFFF0000u | layout) + sx16(D3);
  setb(D7, rd8(A1));

  D3 = (D7 & 0xFF) << 5;
  setw(D0, D0 & 2);
  if (D0 & 2) D3 += 4;
  setw(D1, D1 & 2);
  if (D1 & 2) D3 += 16;
  A1 = (0xFFFF0000u | Map_ChunkDefs) + D3;
  D4 = block_type(A1);
  return RTS();
}

// The type the leader stands on, after keeping the last one.
// N and Z from the stored type.
ORBT_ROUTINE(0457A8, UpdateCharacterStandCollision) {
  wr8(Field_PrevStandType, rd8(Field_CollisionBytes));
  PROBE(0, 0);
  wr8(Field_CollisionBytes, (u8)D4);
  flags_move8(D4);
  return RTS();
}

// The highest type of the vehicle's 2 x 2 blocks, after keeping the last.
ORBT_ROUTINE(0457BC, UpdateVehicleStandCollision) {
  wr8(Field_PrevStandType, rd8(Field_CollisionBytes));
  PROBE(0, -16);
  wr8(Field_CollisionBytes, (u8)D4);
  PROBE_MAX(16, -16, Field_CollisionBytes);
  PROBE_MAX(0, 0, Field_CollisionBytes);
  PROBE_MAX(16, 0, Field_CollisionBytes);
  return RTS();
}

// The highest type of the vehicle's footprint at the leader's place
// snapped to the vehicle grid (X bit 4 cleared; Y 16 up unless its bit 4
// is set), in D7 (bits 8-31 clear). The leader's position is put back.
ORBT_ROUTINE(045806, sub_45806) {
  A4 = 0xFFFF0000u | Field_ObjectTable;
  PUSH32(rd32(A4 + FieldObj_PosX));
  PUSH32(rd32(A4 + FieldObj_PosY));
  wr16(A4 + FieldObj_PosX, rd16(A4 + FieldObj_PosX) & 0xFFEF);
  if (!(rd16(A4 + FieldObj_PosY) & 0x10)) wr16(A4 + FieldObj_PosY, rd16(A4 + FieldObj_PosY) - 16);
  PROBE(0, 0);
  u8 highest = (u8)D4;
  PROBE(16, 0);
  if ((u8)D4 > highest) highest = (u8)D4;
  PROBE(0, 16);
  if ((u8)D4 > highest) highest = (u8)D4;
  PROBE(16, 16);
  if ((u8)D4 > highest) highest = (u8)D4;
  D7 = highest;
  wr32(A4 + FieldObj_PosY, POP32());
  wr32(A4 + FieldObj_PosX, POP32());
  return RTS();
}

// The type of the leader's own block in D7.b, with N and Z from it;
// A4 = slot 0.
ORBT_ROUTINE(04587A, sub_4587A) {
  A4 = 0xFFFF0000u | Field_ObjectTable;
  PROBE(0, 0);
  setb(D7, D4);
  flags_move8(D7);
  return RTS();
}

// The ring around the walking leader; D4 ends as the south-west type.
ORBT_ROUTINE(04588A, UpdateCharacterCollision) {
  PROBE(16, 0);
  wr8(ring(Around_East), (u8)D4);
  PROBE(-16, 0);
  wr8(ring(Around_West2), (u8)D4);
  wr8(ring(Around_West), (u8)D4);
  PROBE(0, 16);
  wr8(ring(Around_South), (u8)D4);
  PROBE(0, -16);
  wr8(ring(Around_North), (u8)D4);
  wr8(ring(Around_North2), (u8)D4);
  PROBE(16, -16);
  wr8(ring(Around_NorthEast), (u8)D4);
  wr8(ring(Around_NorthEast2), (u8)D4);
  PROBE(16, 16);
  wr8(ring(Around_SouthEast), (u8)D4);
  PROBE(-16, -16);
  wr8(ring(Around_NorthWest2), (u8)D4);
  wr8(ring(Around_NorthWest), (u8)D4);
  PROBE(-16, 16);
  wr8(ring(Around_SouthWest), (u8)D4);
  return RTS();
}

// The ring around a vehicle (2 x 2 blocks): each side cell the highest
// type of the area its next step covers, the diagonals 0xFF; D4 = -1.
ORBT_ROUTINE(04590C, UpdateVehicleCollision) {
  VEHICLE_AREA(ring(Around_East), 32, -16, 48, -16, 32, 0, 48, 0);
  VEHICLE_AREA(ring(Around_West2), -32, -16, -16, -16, -32, 0, -16, 0);
  wr8(ring(Around_West), rd8(ring(Around_West2)));
  VEHICLE_AREA(ring(Around_South), 0, 16, 16, 16, 0, 32, 16, 32);
  VEHICLE_AREA(ring(Around_North), 0, -48, 16, -48, 0, -32, 16, -32);
  wr8(ring(Around_North2), rd8(ring(Around_North)));
  D4 = 0xFFFFFFFFu;
  static constexpr u32 kDiagonals[] = {Around_NorthEast,  Around_NorthEast2, Around_SouthEast,
                                       Around_NorthWest2, Around_NorthWest,  Around_SouthWest};
  for (u32 cell : kDiagonals) wr8(ring(cell), (u8)D4);
  return RTS();
}
