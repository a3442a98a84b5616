// The crash landing's scene pieces, each driven by a table that lies in the
// cartridge just after its code: the warning light that blinks colour 1 of
// palette line 0, the wreckage that flies off on given passes of the crash
// site's scroll, the flash played into the same colour, and the wreck's
// background block rewritten step by step.
#include "game/story/event_steps.h"

namespace {

inline constexpr u8 kLightFrames = 10;
inline constexpr u16 kLightOn = 0x000E, kLightOff = 0x0000;
inline constexpr u16 kWreckageType = 0x01F4;
inline constexpr u8 kWreckageSound = 0xBE;
// The wreck's block: chunk column and row in the plane B layout. Its lower
// row is always 0x40 bytes on, whatever the layout's width.
inline constexpr u16 kWreckColumn = 0x002F, kWreckRow = 0x0009;
inline constexpr u32 kWreckLowerRow = 0x40;

}  // namespace

// The warning light starts dark with its full countdown and takes its first
// step at once.
ORBT_ROUTINE(0770EA, sub_770EA) {
  wr16(CrashLight_Counter, (u16)kLightFrames << 8);  // counter 10, phase 0
  return F_0770F4();
}

// One frame of the warning light: every tenth call it turns on or off.
ORBT_ROUTINE(0770F4, sub_770F4) {
  const u8 left = (u8)(rd8(CrashLight_Counter) - 1);
  wr8(CrashLight_Counter, left);
  if (left != 0) return RTS();
  wr8(CrashLight_Counter, kLightFrames);
  const u8 phase = rd8(CrashLight_Phase);
  wr8(CrashLight_Phase, phase ^ 1);
  wr16(Palette_Line0Colour1, (phase & 1) ? kLightOff : kLightOn);
  return RTS();
}

// Starts the piece of wreckage of scroll pass D4.w, if the table has one:
// the first record of that pass only. With no free object slot from slot
// 15 on the piece is left out (the object search then points past the
// table). D1-D4 are kept.
ORBT_ROUTINE(076E6E, sub_76E6E) {
  setw(D5, D4);
  A0 = CrashLanding_WreckageTbl;
  D6 = kWreckageRecords - 1;
  do {
    if (rd16(A0) == (u16)D5) goto found;
    A0 += kWreckageRecordSize;
  } while (DBF(D6));
  return RTS();

found:
  NEW_EVENT_OBJECT(story::obj_slot(15), {
    JSR(F_05B0C0, RA_SELF);  // the slot cleared
    wr8(Sound_Queue, kWreckageSound);
    wr16(A4 + FieldObj_Type, kWreckageType);
    wr16(A4 + FieldObj_PosX, rd16(A0 + 2));
    wr16(A4 + FieldObj_PosY, rd16(A0 + 4));
    D0 = rd16(A0 + 6);
    wr32(A4 + FieldObj_VelX, D0 << 8);
    D0 = rd16(A0 + 8);
    wr32(A4 + FieldObj_VelY, 0u - (D0 << 8));
    wr16(A4 + FieldObj_AnimOffset, rd16(A0 + 10));
    wr16(A4 + FieldObj_VramTile, kWreckageTile);
  });
  return RTS();
}

// The flash: each record's colour (D1.w's high byte above the record's
// byte) into colour 1 of line 0, held for its frames.
ORBT_ROUTINE(077116, sub_77116) {
  A0 = CrashLanding_FlashTbl;
  A1 = 0xFFFF0000u | Palette_Line0Colour1;
  while (rd8(A0) != 0xFF) {
    D0 = 0;
    setb(D0, rd8(A0++));
    setb(D1, rd8(A0++));
    wr16(A1, (u16)D1);
    do {
      JSR(VInt_Prepare, RA_SELF);
    } while (DBF(D0));
  }
  return RTS();
}

// The wreck's background block changes record by record; each record shows
// for six frames with the map's updates running and plane B sent.
ORBT_ROUTINE(076E00, sub_76E00) {
  setw(D1, kWreckColumn);
  setw(D2, kWreckRow);
  D3 = 1;  // the plane B layout
  JSR(GetMapLayoutOffset, RA_SELF);
  A0 = CrashLanding_WreckChunks;
  D0 = 5;
  while (rd8(A0) != 0xFF) {
    wr8(A1, rd8(A0++));
    wr8(A1 + 1, rd8(A0++));
    wr8(A1 + kWreckLowerRow, rd8(A0++));
    wr8(A1 + kWreckLowerRow + 1, rd8(A0++));
    movem_push_l(0x0701);  // d0, a0-a2
    JSR(RefreshPlaneBG, RA_SELF);
    movem_pop_l(0x0701);
    do {
      movem_push_l(0x0701);
      JSR(RunMapUpdates, RA_SELF);
      movem_pop_l(0x0701);
      JSR(DMAPlane_B_VInt, RA_SELF);
    } while (DBF(D0));
    D0 = 5;
  }
  return RTS();
}
