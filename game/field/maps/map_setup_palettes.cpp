// The labelled set-up routines that lie between the cartridge's blocks of
// per-map palette data and that set-up entries branch to: those that copy
// colours take the words directly behind their own code; the others empty
// slots or write cells. WreckageF1Pal_End has steps of its own.
#include "game/field/maps/map_setup.h"

namespace {

// The second row of chunks the wreck's first floor gains with event 64: two
// rows of 17 cells from the pixel point (0xE0, 0x180) and (0xE0, 0x1A0).
constexpr u16 kWreckRowX = 0x00E0;
constexpr u16 kWreckRowY[2] = {0x0180, 0x01A0};
constexpr u8 kWreckChunk = 0xA6;
constexpr u16 kWreckRowCells = 17;
constexpr u8 kWreckEvent = 64;
constexpr u16 kWreckLampOff = 0x0420, kWreckLampOn = 0x0CA0;  // line 0 colour 13

}  // namespace

// Line 1 := line 0; line 0 colours 1-9 from the cartridge; colour 13 lit
// with event 64, when two FG rows of 17 cells also become chunk 0xA6.
ORBT_ROUTINE(052612, WreckageF1Pal_End) {
  A0 = 0xFFFF0000u | Palette_Buf;
  A1 = 0xFFFF0000u | (Palette_Buf + 32);
  setw(D7, 15);
  TRAP(1, RA_SELF);
  A0 = WreckageF1_Colours;
  A1 = 0xFFFF0000u | (Palette_Buf + 2);
  setw(D7, 8);
  do {
    wr16(A1, rd16(A0));
    A0 += 2;
    A1 += 2;
  } while (DBF(D7));
  SETUP_TEST_E(kWreckEvent);
  if (m68k.Z) {
    wr16(Palette_Buf + 2 * 13, kWreckLampOff);
    return map_setup_end();
  }
  wr16(Palette_Buf + 2 * 13, kWreckLampOn);
  for (u16 y : kWreckRowY) {
    setw(D1, kWreckRowX);
    setw(D2, y);
    setw(D1, m68k_lsr(D1 & 0xFFFF, 5, 16));
    setw(D2, m68k_lsr(D2 & 0xFFFF, 5, 16));
    D3 = 0;
    JSR(GetMapLayoutOffset, RA_SELF);
    setw(D7, kWreckRowCells - 1u);
    do {
      wr8(A1, kWreckChunk);
      A1 += 1;
    } while (DBF(D7));
  }
  return map_setup_end();
}

ORBT_ROUTINE(0526A8, WreckageEnginePal_End) {
  return run_setup(SELF, SetupRecord{{always(), {colours(1, 1, WreckageEngine_Colours, 8)}}});
}

ORBT_ROUTINE(0526CE, MachCenterPal_End) {
  return run_setup(SELF, SetupRecord{{always(), {colours(1, 1, MachCenter_Colours, 13)}}});
}

ORBT_ROUTINE(0526FE, MachCenterB1Pal_End) {
  return run_setup(SELF, SetupRecord{{always(), {colours(1, 1, MachCenterB1_Colours, 13)}}});
}

ORBT_ROUTINE(05272E, WeaponPlantPal_End) {
  return run_setup(SELF, SetupRecord{{always(), {colours(1, 1, WeaponPlant_Colours, 5)}}});
}

ORBT_ROUTINE(05274E, VahFortPal_End) {
  return run_setup(SELF, SetupRecord{{always(), {colours(1, 1, VahFort_Colours, 13)}}});
}

ORBT_ROUTINE(05277E, VahFortF2Pal_End) {
  return run_setup(SELF, SetupRecord{{always(), {colours(1, 1, VahFortF2_Colours, 10)}}});
}

// Event 70 or 66: slots 15 and 16 go.
ORBT_ROUTINE(0527CA, DuvrusTunnelPal_End) {
  return run_setup(SELF, SetupRecord{{either(e_set(70), e_set(66)), {empty(15), empty(16)}}});
}

// Event 98: slot 12 goes.
ORBT_ROUTINE(052864, VivodBasementB2_Palettes_End) {
  return run_setup(SELF, SetupRecord{{when(e_set(98)), {empty(12)}}});
}

// Until event 72 four BG cells become chunk 0x16; then, with event 65, slot
// 12 goes.
ORBT_ROUTINE(0528A4, KovarPalettes_End) {
  return run_setup(SELF, SetupRecord{{when(e_clear(72)), {cell(kSetupBG, 12, 9, 0x16, 0x16, 32, 0x16, 33, 0x16)}},
                                     SetupLink::Then,
                                     {when(e_set(65)), {empty(12)}}});
}

ORBT_ROUTINE(052A50, PlateSysPal_End) {
  return run_setup(SELF, SetupRecord{{always(), {colours(1, 1, PlateSys_Colours, 9)}}});
}

// Event 100: slots 16-23 go.
ORBT_ROUTINE(052A78, ZevadPalettes_End) {
  return run_setup(SELF, SetupRecord{{when(e_set(100)), {empty_run(16, 8)}}});
}

// Event 147 or 158: slot 12 goes.
ORBT_ROUTINE(052DEC, MorvadCavePal_End) {
  return run_setup(SELF, SetupRecord{{either(e_set(147), e_set(158)), {empty(12)}}});
}
