// The enemies' own initialisers. Enemy_Init ends by jumping into the one
// EnemyInitTbl names for the enemy id, with A4 = the enemy's fighter slot;
// its return ends the set-up. Most do nothing. The others give a boss or a
// special enemy a battle background (art into VRAM from 0, a map into the
// RAM copy of plane B), a flash or blackout of the palette, palette objects
// that animate its colours, the flags the opening roll, the group-name
// window and the attack routines read, or, for an enemy drawn over three
// fighter places, the removal of its two neighbours.
#include "game/battle/battle.h"
#include "game/battle_objects/engine/palette_objects.h"

namespace {

// Palette object routine numbers the initialisers start.
constexpr u16 kPalCycle = 28, kPalBodyPulse = 36;
// The background art goes to VRAM from 0.
constexpr u16 kBgVram = 0x0000;
// Plane B's name table in VRAM, and its size in words.
constexpr u16 kPlaneBVram = 0xE000, kPlaneWords = 0x0800;
// VRAM bytes a removed neighbour's tiles take.
constexpr u16 kNeighbourTileBytes = 0x02E0;
// An enemy's fighter slots and the class words enemies have.
constexpr u32 kFirstEnemySlot = 6, kLastEnemySlot = 9;
constexpr u16 kFirstEnemyClass = 8, kLastEnemyClass = 11;
// The enemy id beside which a Tower stands alone.
constexpr u16 kTowerPartnerId = 44;
constexpr u16 kWhite = 0x0EEE;

// True when the fighter slot at `a` is an enemy's place (slots 6-9) and
// holds an enemy class. The removing enemies expect enemies on both sides;
// a neighbour that is not one (the party's slot 5 beside slot 6, slot 10
// beside slot 9, an empty place) is left untouched.
bool enemy_neighbour(u32 a) {
  a &= 0xFFFFFF;
  if (a < fighter_slot(kFirstEnemySlot) || a > fighter_slot(kLastEnemySlot)) return false;
  if ((a - Battle_Fighters) % Fighter_Size != 0) return false;
  const u16 cls = rd16(a + Fighter_Class);
  return cls >= kFirstEnemyClass && cls <= kLastEnemyClass;
}

// Removes the fighter at A0: the fighter runner no longer visits it (its
// class word 0) and its tiles are cleared by a VDP DMA fill of 0 through
// the ports in A5 and A6. A0 and D3 are kept.
void remove_fighter() {
  wr16(A0 + Fighter_Class, 0);
  const u16 vram = rd16(A0 + Fighter_Vram);
  reg1_mirror_change(0x10, true);
  wr16(A6, 0x8F01);
  wr16(A6, 0x9780);
  wr16(A6, (u16)(0x9300 | (kNeighbourTileBytes & 0xFF)));
  wr16(A6, (u16)(0x9400 | kNeighbourTileBytes >> 8));
  const u32 command = vram_write_command(vram, true);
  wr16(A6, (u16)(command >> 16));
  wr16(A6, (u16)command);
  wr16(A5, 0);
  while (rd8(A6 + 1) & 2) {
  }
  reg1_mirror_change(0x10, false);
  wr16(A6, 0x8F02);
}

// Colours [first, first + count) of Palette_Buf from `line` set to `value`.
void fill_colours(u32 line, u32 first, u32 count, u16 value) {
  for (u32 i = 0; i < count; i++) wr16(Palette_Buf + line + 2 * (first + i), value);
}

}  // namespace

// A palette object of routine `number` on the enemy's own palette line,
// then the further fields given (A0 = the object). Nothing is written when
// all 32 records are in use.
#define ENEMY_PALETTE_OBJECT(number, ...)                            \
  NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, (number));        \
                     wr16(A0 + PaletteObj_Line, rd16(A4 + Fighter_Palette)); __VA_ARGS__)

// The body pulse the Dara Zuraz and Dareduvu forms share: routine 36 on
// the enemy's line, owned by the enemy, step index 3, step timer 11.
#define BODY_PULSE_OBJECT()                            \
  ENEMY_PALETTE_OBJECT(kPalBodyPulse, wr32(A0 + PaletteObj_Owner, A4); \
                       wr8(A0 + PaletteObj_StepIndex, 3); wr8(A0 + PaletteObj_Timer, 11);)

// A colour-cycling object (routine 28) on the enemy's line writing the
// script's colours to colour `colour`.
#define COLOUR_CYCLE_OBJECT(colour, script)                          \
  do {                                                               \
    ENEMY_PALETTE_OBJECT(kPalCycle, );                               \
    wr8(Battle_StepColourIndex, (colour));                           \
    if (palette_obj_taken(A0)) wr32(A0 + PaletteObj_Script, (script)); \
  } while (0)

// Nemesis art unpacked into VRAM from 0.
#define BACKGROUND_ART(art)               \
  do {                                    \
    setw(D0, kBgVram);                    \
    JSR(LoadVRAMAddress, RA_SELF);        \
    A0 = (art);                           \
    JSR(NemDecomp, RA_SELF);              \
  } while (0)

ORBT_ROUTINE(00BA14, EnemyInit_Nothing) { return RTS(); }

// Zuv's battle: a white screen with his own background, his body's lower
// part moved to the next palette line and a pulse on line 2.
ORBT_ROUTINE(00BA16, EnemyInit_Zuv) {
  wr8(Battle_ZuvPhase, 0);
  wr8(Battle_NoGroupNames, 0xFF);
  wr8(Battle_BossOpening, 0xFF);
  BACKGROUND_ART(ZuvBgArt);
  A0 = ZuvBgMap;
  A1 = PlaneBBuf;
  setw(D0, 0);
  JSR(EniDecomp, RA_SELF);
  for (u32 i = 0; i < 32; i += 4) wr32(Battle_ZuvLine3Copy + i, rd32(Palette_Buf + 0x60 + i));
  fill_colours(0, 0, 64, kWhite);
  // A 12 x 8 block centred on X 288 standing on pixel row 192 cleared.
  A0 = PlaneABuf;
  setw(D1, 12);
  setw(D2, 8);
  setw(D3, 0x0120);
  setw(D4, 0x00C0);
  JSR(F_025518, RA_SELF);
  setw(D3, 0);
  JSR(PlaneMapToRAM2, RA_SELF);
  NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, kPalBodyPulse);
                     wr16(A0 + PaletteObj_Line, 0x0040); wr32(A0 + PaletteObj_Owner, A4);
                     wr8(A0 + PaletteObj_StepIndex, 3); wr8(A0 + PaletteObj_Timer, 7););
  // The 12 x 7 block under the body one palette line up.
  A0 = PlaneABuf;
  setw(D1, 12);
  setw(D2, 7);
  setw(D3, rd16(A4 + Fighter_X));
  setw(D4, 0x00F8);
  JSR(F_025518, RA_SELF);
  setw(D3, 0x2000);
  JSR(F_025552, RA_SELF);
  // The window save area takes plane rows 0-14 as they are now.
  A0 = PlaneABuf;
  A1 = Battle_WindowSave;
  setw(D1, 40);
  setw(D2, 15);
  JSR(F_27DD04, RA_SELF);
  return RTS();
}

// The background of enemy ids 130-133 from the two four-entry tables.
ORBT_ROUTINE(00BAEC, sub_BAEC) {
  wr8(Battle_NoGroupNames, 0xFF);
  wr8(Battle_BossOpening, 0xFF);
  setw(D0, kBgVram);
  JSR(LoadVRAMAddress, RA_SELF);
  setw(D0, (u16)((rd16(A4 + Fighter_Id) - EnemyBg_FirstId) * 4));
  A0 = rd32(EnemyBgArtTbl + sx16(D0));
  JSR(NemDecomp, RA_SELF);
  setw(D0, (u16)((rd16(A4 + Fighter_Id) - EnemyBg_FirstId) * 4));
  A0 = rd32(EnemyBgMapTbl + sx16(D0));
  A1 = PlaneBBuf;
  setw(D0, 0);
  JSR(EniDecomp, RA_SELF);
  return RTS();
}

ORBT_ROUTINE(00BB8E, EnemyInit_DareduvuRedivevo2) { return RTS(); }

// A background with a Kosinski-packed map; colours 0-6 of line 1 black.
ORBT_ROUTINE(00BB90, sub_BB90) {
  wr8(Battle_NoGroupNames, 0xFF);
  BACKGROUND_ART(EnemyBgArtB);
  A0 = EnemyBgMapB;
  A1 = PlaneBBuf;
  JSR(KosDecomp, RA_SELF);
  fill_colours(0x20, 0, 7, 0x0000);
  return RTS();
}

ORBT_ROUTINE(00BBCA, EnemyInit_DareduvuRedivevo1) {
  wr8(Battle_NoGroupNames, 0xFF);
  wr8(Battle_BossOpening, 0xFF);
  BACKGROUND_ART(DareduvuBgArt);
  A0 = DareduvuBgMap;
  A1 = PlaneBBuf;
  JSR(KosDecomp, RA_SELF);
  fill_colours(0x00, 0, 14, kWhite);
  fill_colours(0x20, 0, 14, kWhite);
  BODY_PULSE_OBJECT();
  return RTS();
}

// Every running palette object ends before its own starts; line 0 from the
// table.
ORBT_ROUTINE(00BC36, EnemyInit_DaraZuraz3) {
  for (u32 n = 0; n < PaletteObj_Count; n++)
    wr16(Battle_PaletteObjSlots + n * PaletteObj_Size + PaletteObj_Routine, 0);
  wr8(Battle_NoGroupNames, 0xFF);
  BODY_PULSE_OBJECT();
  for (u32 i = 0; i < 32; i += 2) wr16(Palette_Buf + i, rd16(DaraZuraz3PalTbl + i));
  return RTS();
}

// Both planes cleared and plane B sent to the VDP; colours 0-13 of lines 0
// and 1 black.
ORBT_ROUTINE(00BCA2, EnemyInit_DaraZuraz2) {
  BODY_PULSE_OBJECT();
  wr8(Battle_NoGroupNames, 0xFF);
  wr8(Battle_BossOpening, 0xFF);
  A0 = Palette_Buf;
  setw(D7, 6);
  TRAP(0, RA_SELF);
  A0 = Palette_Buf + 0x20;
  setw(D7, 6);
  TRAP(0, RA_SELF);
  A0 = PlaneABuf;
  setw(D7, 0x03FF);
  TRAP(0, RA_SELF);
  A0 = PlaneBBuf;
  setw(D7, 0x03FF);
  TRAP(0, RA_SELF);
  D0 = PlaneBBuf >> 1;
  setw(D1, kPlaneBVram);
  setw(D2, kPlaneWords);
  JSR(QueueDMACommands, RA_SELF);
  return RTS();
}

// The background by enemy id, then lines 0-2 black and plane A rows 15-27
// cleared.
ORBT_ROUTINE(00BD06, EnemyInit_DaraZuraz1) {
  JSR(F_00BAEC, RA_SELF);
  BODY_PULSE_OBJECT();
  for (u32 i = 0; i < 24 * 4; i += 4) wr32(Palette_Buf + i, 0);
  for (u32 i = 0; i < 416 * 4; i += 4) wr32(plane_cell(PlaneABuf, 0, 15) + i, 0);
  return RTS();
}

// Plane A rows 4-14 cleared; the first tree of the battle alone raises the
// flags (the group names hidden, the enemies open, the opening attack).
ORBT_ROUTINE(00BD3E, EnemyInit_CarnivorousTree) {
  JSR(F_025220, RA_SELF);
  if (rd8(Battle_NoGroupNames) != 0) return RTS();
  wr8(Battle_NoGroupNames, 0xFF);
  wr8(Battle_OpeningSide, 0xFF);
  wr8(Battle_BossOpening, 0xFF);
  return RTS();
}

ORBT_ROUTINE(00BD72, EnemyInit_Zuzerez) {
  wr8(Battle_LowHPLatch, 0);
  COLOUR_CYCLE_OBJECT(9, ZuzerezPalScript);
  return RTS();
}

ORBT_ROUTINE(00BDA4, EnemyInit_ReFaze) {
  ENEMY_PALETTE_OBJECT(35, wr32(A0 + PaletteObj_Owner, A4););
  ENEMY_PALETTE_OBJECT(34, wr32(A0 + PaletteObj_Script, ReFazePalScript);
                       wr32(A0 + PaletteObj_ColourList, ReFazeColourList););
  return RTS();
}

ORBT_ROUTINE(00BDFA, EnemyInit_Ryre) {
  wr8(Battle_NoGroupNames, 0xFF);
  return RTS();
}

ORBT_ROUTINE(00BE02, EnemyInit_SaLevz) {
  ENEMY_PALETTE_OBJECT(33, wr32(A0 + PaletteObj_Owner, A4););
  COLOUR_CYCLE_OBJECT(11, SaLevzPalScript);
  return RTS();
}

ORBT_ROUTINE(00BE44, EnemyInit_DeVars) {
  ENEMY_PALETTE_OBJECT(32, wr32(A0 + PaletteObj_Owner, A4););
  ENEMY_PALETTE_OBJECT(31, );
  return RTS();
}

ORBT_ROUTINE(00BE6A, EnemyInit_Radvin) {
  COLOUR_CYCLE_OBJECT(13, RadvinPalScript);
  return RTS();
}

ORBT_ROUTINE(00BE9E, EnemyInit_Grevedis) {
  COLOUR_CYCLE_OBJECT(13, GrevedisPalScript);
  return RTS();
}

ORBT_ROUTINE(00BED2, EnemyInit_Vuza) {
  COLOUR_CYCLE_OBJECT(13, VuzaPalScript);
  return RTS();
}

ORBT_ROUTINE(00BF06, EnemyInit_Acacia) {
  ENEMY_PALETTE_OBJECT(24, );
  return RTS();
}

ORBT_ROUTINE(00BF18, EnemyInit_ShadMirage) {
  ENEMY_PALETTE_OBJECT(25, );
  return RTS();
}

ORBT_ROUTINE(00BF2A, EnemyInit_BloodSaber) {
  ENEMY_PALETTE_OBJECT(16, );
  return RTS();
}

ORBT_ROUTINE(00BF3C, EnemyInit_FrostSaber) {
  ENEMY_PALETTE_OBJECT(15, );
  return RTS();
}

ORBT_ROUTINE(00BF4E, EnemyInit_ShadowSabr) {
  ENEMY_PALETTE_OBJECT(14, );
  return RTS();
}

// A Tower drawn over three places: unless the next enemy is its partner
// (id 44), the next and the previous fighters are removed (the previous
// one's sprite freed first) and the second group emptied.
ORBT_ROUTINE(00BF60, EnemyInit_Tower) {
  if (rd16(A4 + Fighter_Size + Fighter_Id) == kTowerPartnerId) return RTS();
  A0 = A4 + Fighter_Size;
  JSR(F_00BF82, RA_SELF);
  A0 = A4 - Fighter_Size;
  JSR(F_00BF7C, RA_SELF);
  wr8(Battle_SecondGroupMask, 0);
  return RTS();
}

// The fighter at A0 loses its first sprite record, then is removed.
ORBT_ROUTINE(00BF7C, sub_BF7C) {
  if (!enemy_neighbour(A0)) return RTS();
  wr16(rd32(A0 + Fighter_FirstSprite), 0);
  remove_fighter();
  return RTS();
}

// The fighter at A0 removed (an enemy's place only).
ORBT_ROUTINE(00BF82, sub_BF82) {
  if (enemy_neighbour(A0)) remove_fighter();
  return RTS();
}

ORBT_ROUTINE(00BF96, EnemyInit_VadeZurido) {
  ENEMY_PALETTE_OBJECT(8, );
  return RTS();
}

ORBT_ROUTINE(00BFA8, EnemyInit_Slave) {
  ENEMY_PALETTE_OBJECT(7, );
  return RTS();
}

// Rozudirar drawn over three places: both neighbours removed (the previous
// one's two sprite records freed first), the second group emptied.
ORBT_ROUTINE(00BFBA, EnemyInit_Rozudirar) {
  A0 = A4 + Fighter_Size;
  JSR(F_00BFE8, RA_SELF);
  A0 = A4 - Fighter_Size;
  JSR(F_00BFDE, RA_SELF);
  wr8(Battle_SecondGroupMask, 0);
  ENEMY_PALETTE_OBJECT(6, );
  return RTS();
}

// The fighter at A0 loses its first two sprite records, then is removed.
ORBT_ROUTINE(00BFDE, sub_BFDE) {
  if (!enemy_neighbour(A0)) return RTS();
  A1 = rd32(A0 + Fighter_FirstSprite);
  wr16(A1, 0);
  wr16(A1 + AnimSlot_Size, 0);
  remove_fighter();
  return RTS();
}

// The fighter at A0 removed (an enemy's place only).
ORBT_ROUTINE(00BFE8, sub_BFE8) {
  if (enemy_neighbour(A0)) remove_fighter();
  return RTS();
}

ORBT_ROUTINE(00BFFC, EnemyInit_GunnerBit) {
  ENEMY_PALETTE_OBJECT(3, );
  return RTS();
}

ORBT_ROUTINE(00C00E, EnemyInit_ProtectBit) {
  ENEMY_PALETTE_OBJECT(4, );
  return RTS();
}

ORBT_ROUTINE(00C020, EnemyInit_NeoWhistle) {
  ENEMY_PALETTE_OBJECT(5, );
  return RTS();
}
