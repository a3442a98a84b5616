// Three buildings rise out of the ground: the Machine Center and the Vark
// and Ilva spaceports. One scene with other constants: the camera travels
// to the site, 369 frames of rumbling in which rubble appears from a table
// and drifts off, the building's two objects appear at one frame and a
// background chunk changes at another, then the camera comes back to the
// leader and the event's flag is set. The scene's counter is D7.w, from
// 0x0170 down to 0; each frame's three pieces test it.
#include "game/battle/memory_map.h"  // PlaneScroll_Saved
#include "game/story/event_steps.h"

namespace {

struct Building {
  u32 art[3];  // Nemesis blocks to RAM 0xFF0000, 0xFF0800, 0xFF1000
  u16 site_x, site_y;
  u32 rubble;             // the rubble table
  u32 rubble_vx, rubble_vy;  // 16.16 pixels a frame
  u8 rubble_tile_bits;
  u16 building_x, building_y;
  u8 building_tile_bits;  // of the type 0x0078 object
  u16 bg_column, bg_row;
  u8 bg_chunk;
  int dialogue;  // -1: none
  u8 flag;
};

constexpr u32 kQuarterLeft = u32(-0x4000), kQuarterRight = 0x00004000u;
constexpr u16 kSceneFrames = 0x0170;
constexpr u16 kBuildingFrame = 0xF8, kBackgroundFrame = 0x3D;
constexpr u32 kFirstFigureSlot = story::obj_slot(12);

constexpr Building kMachineCenter{{0x1D3710, 0x1D2ABC, 0x1D2F4E}, 0x0730, 0x0B40,
                                  MachineCenter_RubbleTbl, kQuarterLeft, kQuarterRight, 0x20,
                                  0x0720, 0x0B40, 0x20, 0x39, 0x5A, 0xD3, 0x0B, 0x43};
constexpr Building kVarkSpaceport{{0x1D3182, 0x1D2ABC, 0x1D2F4E}, 0x0340, 0x0590,
                                  VarkSpaceport_RubbleTbl, kQuarterLeft, kQuarterLeft, 0x20,
                                  0x0340, 0x05A0, 0x20, 0x1A, 0x2D, 0x3F, -1, 0x66};
constexpr Building kIlvaSpaceport{{0x1D3C1E, 0x1D4234, 0x1D46C6}, 0x00C0, 0x0480,
                                  IlvaSpaceport_RubbleTbl, kQuarterLeft, kQuarterRight, 0x00,
                                  0x00C0, 0x0480, 0x00, 0x06, 0x24, 0x2C, -1, 0x82};

// At most one piece of rubble a frame: the first record whose counter
// value is this frame's. Without a free slot it is left out.
u32 rubble_piece(ORBT_CALLER, const Building& b) {
  A0 = b.rubble;
  setw(D6, kRubbleRecords - 1);
  do {
    if (rd16(A0) == (D7 & 0xFFFF)) {
      NEW_EVENT_OBJECT(kFirstFigureSlot, {
        JSR(F_05B0C0, RA_SELF);  // the slot cleared
        wr16(A4 + FieldObj_Type, 0x007C);
        wr16(A4 + FieldObj_PosX, rd16(A0 + 2));
        wr16(A4 + FieldObj_PosY, rd16(A0 + 4));
        wr32(A4 + FieldObj_VelX, b.rubble_vx);
        wr32(A4 + FieldObj_VelY, b.rubble_vy);
        wr16(A4 + FieldObj_VramTile, rd16(A0 + 6));
        wr8(A4 + FieldObj_TileBits, b.rubble_tile_bits);
      });
      return RTS();
    }
    A0 += kRubbleRecordSize;
  } while (DBF(D6));
  return RTS();
}

// The building's two objects, on their frame.
u32 building_piece(ORBT_CALLER, const Building& b) {
  if ((D7 & 0xFFFF) != kBuildingFrame) return RTS();
  NEW_EVENT_OBJECT(kFirstFigureSlot, {
    JSR(F_05B0C0, RA_SELF);
    wr16(A4 + FieldObj_Type, 0x0078);
    wr16(A4 + FieldObj_PosX, b.building_x);
    wr16(A4 + FieldObj_PosY, b.building_y);
    wr8(A4 + FieldObj_TileBits, b.building_tile_bits);
  });
  NEW_EVENT_OBJECT(kFirstFigureSlot, {
    JSR(F_05B0C0, RA_SELF);
    wr16(A4 + FieldObj_Type, 0x0084);
    wr16(A4 + FieldObj_PosX, b.building_x);
    wr16(A4 + FieldObj_PosY, b.building_y);
  });
  return RTS();
}

// The background chunk that changes under the building, on its frame.
u32 background_piece(ORBT_CALLER, const Building& b) {
  if ((D7 & 0xFFFF) != kBackgroundFrame) return RTS();
  setw(D0, b.bg_column);
  setw(D1, b.bg_row);
  JSR(GetMapLayoutChunkBG, RA_SELF);
  wr8(A1, b.bg_chunk);
  JSR(RefreshPlaneBG, RA_SELF);
  return RTS();
}

u32 building_appears(ORBT_CALLER, const Building& b, m68k_func* rubble, m68k_func* building,
                     m68k_func* background) {
  const u32 buffers[3] = {Scratch_RAM, Scratch_RAM + 0x800, Scratch_RAM + 0x1000};
  for (int i = 0; i < 3; i++) {
    A0 = b.art[i];
    A4 = buffers[i];
    JSR(NemDecomp_ToRAM, RA_SELF);
  }
  for (u32 i = 0; i < 16; i += 4) wr32(PlaneScroll_Saved + i, rd32(PlaneScroll + i));
  setw(D0, b.site_x);
  setw(D1, b.site_y);
  D2 = 1;
  JSR(Event_MoveCamera, RA_SELF);

  setw(D7, kSceneFrames);
  do {
    PUSH32(D7);
    wr16(Joypad_Held, 0);
    if ((D7 & 7) == 0) wr8(Sound_Queue, 0xDD);  // the rumble
    JSR(RunMapUpdates, RA_SELF);
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(DMAPlane_B_VInt, RA_SELF);
    D7 = POP32();
    JSR(rubble, RA_SELF);
    JSR(building, RA_SELF);
    JSR(background, RA_SELF);
  } while (DBF(D7));

  A4 = story::obj_slot(0);
  setw(D0, rd16(A4 + FieldObj_PosX));
  setw(D1, rd16(A4 + FieldObj_PosY));
  D2 = 2;
  JSR(Event_MoveCamera, RA_SELF);
  if (b.dialogue >= 0) {
    D0 = (u32)b.dialogue;
    JSR(Event_GetAndRunDialogue, RA_SELF);
  }
  D0 = b.flag;
  return EventFlags_Set();
}

}  // namespace

ORBT_ROUTINE(06B4B2, Event_MachineCenterAppearing) {
  return building_appears(SELF, kMachineCenter, F_06B5E0, F_06B572, F_06B5C0);
}
ORBT_ROUTINE(06B5E0, sub_6B5E0) { return rubble_piece(SELF, kMachineCenter); }
ORBT_ROUTINE(06B572, sub_6B572) { return building_piece(SELF, kMachineCenter); }
ORBT_ROUTINE(06B5C0, sub_6B5C0) { return background_piece(SELF, kMachineCenter); }

// Also called from inside a cutscene, with the same effect.
ORBT_ROUTINE(06B6F4, Event_VarkSpaceportAppearing) {
  return building_appears(SELF, kVarkSpaceport, F_06B81A, F_06B7AC, F_06B7FA);
}
ORBT_ROUTINE(06B81A, sub_6B81A) { return rubble_piece(SELF, kVarkSpaceport); }
ORBT_ROUTINE(06B7AC, sub_6B7AC) { return building_piece(SELF, kVarkSpaceport); }
ORBT_ROUTINE(06B7FA, sub_6B7FA) { return background_piece(SELF, kVarkSpaceport); }

// Also called from inside a cutscene, with the same effect.
ORBT_ROUTINE(06C040, Event_IlvaSpaceportAppearing) {
  return building_appears(SELF, kIlvaSpaceport, F_06C168, F_06C0FA, F_06C148);
}
ORBT_ROUTINE(06C168, sub_6C168) { return rubble_piece(SELF, kIlvaSpaceport); }
ORBT_ROUTINE(06C0FA, sub_6C0FA) { return building_piece(SELF, kIlvaSpaceport); }
ORBT_ROUTINE(06C148, sub_6C148) { return background_piece(SELF, kIlvaSpaceport); }
