// The set-up list's walker, and the entries of MapDataManagerJmpTbl that
// only branch elsewhere: entry 0, the entries that run a labelled set-up
// routine, and entries 133-159, which are GetMapLayoutOffset itself.
#include "game/field/maps/map_setup.h"

// Runs the routine words of the set-up list at A0 in list order up to the
// end word 0xFFFF and returns with A0 past it. Each word's entry (bits 0-13,
// shifted into the low word of D0; the high word is kept) is called through
// the routine table with A0 saved on the stack; one that returns Z clear
// ends the walk, which then skips to the end word. Nothing is checked: a
// word above 159, or with bit 13 set (a negative offset), calls whatever
// routine lies at that address, and no routine there is the fatal report.
ORBT_ROUTINE(051B38, MapDataManager) {
  while (rd16(A0) != 0xFFFF) {
    A1 = MapDataManagerJmpTbl;
    setw(D0, rd16(A0));
    setw(D0, D0 + D0);
    setw(D0, D0 + D0);
    PUSH32(A0);
    JSR_TO(A1 + sx16(D0), kMapSetupReturn);
    A0 = POP32();
    if (!m68k.Z) return GoPast_FFFF_Terminator();
    A0 += 2;
  }
  A0 += 2;
  return RTS();
}

// Entry 0, the table's head: nothing.
ORBT_ROUTINE(051B64, loc_51B64) { return RTS(); }

// Entries that branch to the labelled set-up routines.
ORBT_ROUTINE(051C08, loc_51C08) { return WreckageF1Pal_End(); }
ORBT_ROUTINE(051C0C, loc_51C0C) { return WreckageEnginePal_End(); }
ORBT_ROUTINE(051C10, loc_51C10) { return MachCenterPal_End(); }
ORBT_ROUTINE(051C14, loc_51C14) { return MachCenterB1Pal_End(); }
ORBT_ROUTINE(051C18, loc_51C18) { return WeaponPlantPal_End(); }
ORBT_ROUTINE(051C1C, loc_51C1C) { return VahFortPal_End(); }
ORBT_ROUTINE(051C20, loc_51C20) { return VahFortF2Pal_End(); }
ORBT_ROUTINE(051C28, loc_51C28) { return DuvrusTunnelPal_End(); }
ORBT_ROUTINE(051C38, loc_51C38) { return VivodBasementB2_Palettes_End(); }
ORBT_ROUTINE(051C44, loc_51C44) { return KovarPalettes_End(); }
ORBT_ROUTINE(051C68, loc_51C68) { return PlateSysPal_End(); }
ORBT_ROUTINE(051C6C, loc_51C6C) { return ZevadPalettes_End(); }
ORBT_ROUTINE(051CD4, loc_51CD4) { return MorvadCavePal_End(); }

// Entries 133-159: GetMapLayoutOffset on whatever D1-D3 hold. It returns
// with the flags of its last addition, so the walk ends unless the offset
// it computes is 0.
ORBT_ROUTINE(051D78, loc_51D78) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051D7C, loc_51D7C) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051D80, loc_51D80) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051D84, loc_51D84) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051D88, loc_51D88) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051D8C, loc_51D8C) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051D90, loc_51D90) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051D94, loc_51D94) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051D98, loc_51D98) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051D9C, loc_51D9C) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DA0, loc_51DA0) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DA4, loc_51DA4) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DA8, loc_51DA8) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DAC, loc_51DAC) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DB0, loc_51DB0) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DB4, loc_51DB4) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DB8, loc_51DB8) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DBC, loc_51DBC) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DC0, loc_51DC0) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DC4, loc_51DC4) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DC8, loc_51DC8) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DCC, loc_51DCC) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DD0, loc_51DD0) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DD4, loc_51DD4) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DD8, loc_51DD8) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DDC, loc_51DDC) { return GetMapLayoutOffset(); }
ORBT_ROUTINE(051DE0, loc_51DE0) { return GetMapLayoutOffset(); }
