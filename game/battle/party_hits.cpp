// A party member hit and going down: the hit's palette flashes and the
// figure's flicker between its art and its one-colour copy, the fall that
// blinks the figure out, and the loss of the vehicle that downs the whole
// party and brings the figures back on foot.
#include "game/battle/battle.h"
#include "game/battle/damage_release.h"
#include "game/battle_objects/engine/palette_objects.h"
#include "game/field/memory_map.h"

namespace {

constexpr u16 kStanding = 4;
constexpr u8 kVehicleLostSound = 0xAD;
constexpr u16 kFallFrames = 0x20;
constexpr u16 kCriticalFlash = 2, kVehicleFlash = 0x27;  // palette routines

bool on_foot() { return rd16(Vehicle_Mode) == 0; }

// Sets the routine's entry flag; true when it was already set.
bool entered() {
  u8 b = rd8(A4 + Fighter_Routine);
  wr8(A4 + Fighter_Routine, b | Fighter_EntryFlag);
  return b & Fighter_EntryFlag;
}

// Queues the figure's art from `source` (68000 byte address) to its tiles.
#define QUEUE_FIGURE_ART(source)                                        \
  do {                                                                  \
    A2 = rd32(A4 + Fighter_ArtRecord);                                  \
    setw(D2, (u16)(rd16(A2 + FigureArt_Size) >> 1));                    \
    D0 = (source) >> 1;                                                 \
    setw(D1, rd16(A4 + Fighter_Vram));                                  \
    JSR(QueueDMACommands, RA_SELF);                                     \
  } while (0)

}  // namespace

// A hit on the member: a critical hit flashes the palette; in a vehicle
// the vehicle's palette flashes and the routine ends at once; on foot the
// figure flickers between its art and its one-colour copy (bit 1 of the
// counter's low byte) until the counter runs out, ending on its own art.
ORBT_ROUTINE(0083EC, Character_DamageAnimation) {
  if (!entered()) {
    s8 r = (s8)rd8(Battle_TargetResults - 1 + rd16(A4 + Fighter_Class));
    if (r < 0) {
      wr16(A4 + Fighter_Timer, 0);
      wr16(A4 + Fighter_Routine, kStanding);
      return RTS();
    }
    if (r > 0) {
      NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, kCriticalFlash);
                         wr8(A0 + PaletteObj_Timer, (u8)(rd8(A4 + Fighter_Flash) - 1)););
    }
    if (!on_foot()) {
      NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, kVehicleFlash);
                         wr8(A0 + PaletteObj_Timer, (u8)(rd8(A4 + Fighter_Flash) - 1)););
      wr16(A4 + Fighter_Timer, 0);
      wr16(A4 + Fighter_Routine, kStanding);
      return RTS();
    }
  }
  u16 left = SUB16(rd16(A4 + Fighter_Timer), 1);
  wr16(A4 + Fighter_Timer, left);
  if (cc_le()) {
    wr16(A4 + Fighter_Routine, kStanding);
    QUEUE_FIGURE_ART(rd32(rd32(A4 + Fighter_ArtRecord) + FigureArt_Art));
    return RTS();
  }
  if (rd8(A4 + Fighter_Flash) & 2) {
    QUEUE_FIGURE_ART(Battle_PartyMonoArt +
                     Battle_PartyMonoArtSize * (u32)(rd16(A4 + Fighter_Class) - 1));
  } else {
    QUEUE_FIGURE_ART(rd32(rd32(A4 + Fighter_ArtRecord) + FigureArt_Art));
  }
  return RTS();
}

// The member goes down. On foot its figure blinks for 32 frames and is
// erased, and its record is marked down (0x40 for an android, else 0x04;
// only the sealed bit survives) with 0 HP. In a vehicle, the whole party
// is lost with it: a fade to white, every member down, the on-foot panels,
// a fade back, and slot 1 becomes the first member again. Both end with
// the release test.
ORBT_ROUTINE(00849E, Character_Dead) {
  if (!on_foot()) {
    u32 slot = A4;
    wr8(Sound_Queue, kVehicleLostSound);
    JSR(F_00B7DE, RA_SELF);  // fade to white, display off
    wr16(Vehicle_Mode, 0);
    for (u32 i = 0; i < Party_Places; i++) {
      u8 id = rd8(Party_Members + i);
      if ((s8)id < 0) break;
      u32 stats = CharStats + Stats_Size * id;
      wr16(stats + Stats_HP, 0);
      wr8(stats + Stats_Status, rd8(stats + Stats_Status) | Status_Down);
    }
    A0 = Battle_FigureBand;
    setw(D7, 0x1A0 - 1);
    TRAP(0, RA_SELF);
    JSR(DMA_PlaneA, RA_SELF);
    JSR(F_00737A, RA_SELF);  // the on-foot panels
    JSR(Battle_DrawCommandIcons, RA_SELF);
    wr16(Palette_Target + 0x5C, 0x0600);
    wr16(Palette_Target + 0x5E, 0x062E);
    A0 = Battle_FootPartyColours;
    A1 = Palette_Target + 0x62;
    setw(D7, 14);
    TRAP(1, RA_SELF);
    JSR(F_00B838, RA_SELF);  // display on, fade back
    A4 = slot;
    wr16(A4 + Fighter_Routine, kStanding);
    u8 first = rd8(Party_Members);
    u32 slot1 = fighter_slot(1);
    wr16(slot1 + Fighter_Id, (u16)(first + 1));
    wr32(slot1 + Fighter_Stats, 0xFFFF0000u + (u16)CharStats + sx16((u16)(first * Stats_Size)));
    damage_release_test();
    return RTS();
  }
  if (!entered()) wr16(A4 + Fighter_Timer, kFallFrames);
  A0 = Battle_FigureBand + m68k_lsr((u16)(rd16(A4 + Fighter_X) - 152), 2, 16);
  u16 left = SUB16(rd16(A4 + Fighter_Timer), 1);
  wr16(A4 + Fighter_Timer, left);
  if (cc_gt()) {
    if (rd8(A4 + Fighter_Flash) & 2) {
      A1 = A0;
      JSR(F_009A6C, RA_SELF);
      setw(D1, 6);
      setw(D2, 6);
      JSR(PlaneMapToRAM, RA_SELF);
    } else {
      JSR(F_0084DA, RA_SELF);
    }
    return RTS();
  }
  JSR(F_0084DA, RA_SELF);
  wr16(A4 + Fighter_Routine, kStanding);
  A0 = rd32(A4 + Fighter_Stats);
  u8 status = rd8(A0 + Stats_Status) & Status_Sealed;
  status |= rd16(A0 + Stats_Kind) == 5 ? Status_Down2 : Status_Down;
  wr8(A0 + Stats_Status, status);
  wr16(A0 + Stats_HP, 0);
  damage_release_test();
  return RTS();
}

// Clears the figure's block at A0.
ORBT_ROUTINE(0084DA, sub_84DA) { return F_008704(); }
