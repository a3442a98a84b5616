// Boarding the three vehicles and getting off again. Boarding gathers the
// party on the leader, turns the leader's object into the vehicle and
// takes the other members off the field, puts the vehicle on the 32-pixel
// grid with the camera after it, and sets Vehicle_Mode; getting off puts
// every member's object back where the vehicle stands, or refuses with a
// message on ground where that is not allowed.
#include "game/story/event_steps.h"
#include "game/story/memory_map.h"
#include "runtime/core/recomp.h"

namespace {

constexpr u8 kGridBit = 4;

// The boarding shared by the three vehicles: their colours, the leader's
// object type and the mode differ.
u32 board_vehicle(ORBT_CALLER, u32 colours, u16 vehicle_type, u16 mode) {
  JSR(Event_OverlapCharacters, RA_SELF);
  JSR(Field_BuildSprites, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);
  if (rd8(Field_MusicID) != kVehicleSong) story::change_music(kVehicleSong);
  A0 = Vehicle_BoardingArt;
  A4 = Scratch_RAM;
  JSR(NemDecomp_ToRAM, RA_SELF);
  A0 = colours;
  A1 = 0xFFFF0000u | Palette_Line3;
  setw(D7, 15);
  TRAP(1, RA_SELF);
  A0 = kLeader;
  wr16(A0 + FieldObj_Type, vehicle_type);
  for (u32 n = 1; n < Party_Places; n++) wr16(A0 + FieldObj_Size * n + FieldObj_Type, 0);

  // Onto the grid: X down and Y up to a multiple of 32 (for positions on
  // the 16-pixel grid).
  D7 = 0;
  setw(D0, rd16(A0 + FieldObj_PosX));
  if (D0 & (1u << kGridBit)) D7 = 1;
  setw(D0, D0 & ~(1u << kGridBit));
  wr16(A0 + FieldObj_PosX, (u16)D0);
  wr16(A0 + FieldObj_TargetX, (u16)D0);
  const u16 old_y = rd16(A0 + FieldObj_PosY);
  setw(D1, (u16)(old_y + 0x10) & ~(1u << kGridBit));
  if (old_y & (1u << kGridBit)) D7 = 1;
  wr16(A0 + FieldObj_PosY, (u16)D1);
  wr16(A0 + FieldObj_TargetY, (u16)D1);
  if (D7 == 1) {
    movem_push_l(0x0103);  // d0, d1, a0
    wr16(Joypad_Held, 0);
    JSR(Field_UpdateObjects, RA_SELF);
    SHOW_OBJECTS_FRAME();
    movem_pop_l(0x0103);
    D2 = 2;
    JSR(Event_MoveCamera, RA_SELF);
  }
  wr16(Vehicle_Mode, mode);
  return RTS();
}

}  // namespace

ORBT_ROUTINE(06B9AE, Event_BoardingLandCrawler) {
  return board_vehicle(SELF, Vehicle_LandCrawlerColours, 0x00B0, 1);
}
ORBT_ROUTINE(06BA86, Event_BoardingIceDigger) {
  return board_vehicle(SELF, Vehicle_IceDiggerColours, 0x00B4, 2);
}
ORBT_ROUTINE(06BB5E, Event_BoardingZoriruvoz) {
  return board_vehicle(SELF, Vehicle_ZoriruvozColours, 0x00B8, 3);
}

// On ground whose collision byte is 0 (D7.w, the map number's high byte
// above it) the members' objects come back at the vehicle's place and
// facing, with the party's colours and the map's own song; elsewhere the
// refusal message waits for a button and nothing changes.
ORBT_ROUTINE(06BEF8, Event_GettingOffVehicle) {
  JSR(F_04587A, RA_SELF);  // D7.b: the collision byte under the leader
  if ((D7 & 0xFFFF) == 0) {
    JSR(Field_BuildSprites, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    PARTY_COLOURS_TO_LINE2();
    A3 = kLeader;
    A0 = 0xFFFF0000u | Party_Members;
    A1 = Vehicle_MemberTypeTbl;
    A2 = kLeader;
    for (u32 n = 0; n < Party_Places; n++) {
      D0 = 0;
      setb(D0, rd8(A0++));
      if (D0 & 0x80) break;
      story::member_walker_at_a2();
    }
    wr16(Vehicle_Mode, 0);
    setw(D0, rd16(Field_MapNumber) << 2);
    A0 = rd32(MapHeaderPtrTbl + sx16(D0));
    setb(D0, rd8(A0 + 1));  // the map's song
    JSR(AdjustMusicIDs, RA_SELF);
    wr8(Field_MusicID, (u8)D0);
    wr8(Sound_Queue, (u8)D0);
    return RTS();
  }

  PUSH32(A3);
  PUSH32(A0);
  setw(D0, 0);
  wr8(Window_DrawMode, rd8(Window_DrawMode) | 2);
  JSR(Window_Create, RA_SELF);
  A0 = POP32();
  A3 = POP32();
  A0 = rd32(Window_GroupBase) + 8 * rd16(Window_Top);
  setw(D0, rd8(A0 + 2) + 1);  // inside the frame
  setb(D1, rd8(A0 + 3));
  setw(D1, D1 + 1);
  setw(D2, 0xC000);
  D4 = 0;
  A0 = Vehicle_GetOffRefusalText;
  JSR(LoadWindowTiles, RA_SELF);
  wr8(Joypad_Pressed, 0);
  setw(D0, 0);
  do {
    JSR(DMAPlane_A_VInt, RA_SELF);
  } while ((rd8(Joypad_Pressed) & 0x7F) == 0);
  wr8(Window_DrawMode, rd8(Window_DrawMode) | 2);
  JSR(Window_Destroy, RA_SELF);
  A0 = rd32(MapSection_ChunkList);
  return Map_LoadChunks();
}
