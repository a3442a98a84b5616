// The map header read as one stream, A0 its read pointer: every section
// reader leaves A0 just past its own section, so the next one starts there.
// The map load and the field reload after a scene read the same sections in
// the same order.
#pragma once

#include "game/field/field.h"

// When `clear`: the object table, the tile-animation and enemy-sprite
// slots and the vehicle cleared. Then the layer palette split off and the
// collision bytes on.
#define RESET_FIELD_STATE(clear)         \
  do {                                   \
    if (clear) {                         \
      A0 = sx16(Field_ObjectTable);      \
      setw(D7, 0x3FF);                   \
      TRAP(0, RA_SELF);                  \
      A0 = sx16(TileAnim_Slot);          \
      setw(D7, 0xFF);                    \
      TRAP(0, RA_SELF);                  \
      wr16(Vehicle_Mode, 0);             \
    }                                    \
    wr8(Map_LayerPaletteSplit, 0);       \
    wr8(Field_CollisionBytes, 1);        \
  } while (0)

// Points a section pointer at the stream and skips the section: a list of
// bytes or words up to its end marker.
#define MAP_SECTION_BYTES(ptr)             \
  do {                                     \
    wr32((ptr), A0);                       \
    JSR(GoPast_FF_Terminator, RA_SELF);    \
  } while (0)
#define MAP_SECTION_WORDS(ptr)             \
  do {                                     \
    wr32((ptr), A0);                       \
    JSR(GoPast_FFFF_Terminator, RA_SELF);  \
  } while (0)

// The header from its art blocks (A0 past the chunk set and music bytes) to
// the per-map bytes: art, layout sizes, scroll block, chunks, the lists, the
// party, objects, chests and tile animations, both layouts, dialogue,
// interaction areas, triggers, palette, then poison, encounters, teleport
// and the dungeon number (kept when the byte is 0x80 or above). A0 ends at
// the set-up list.
#define READ_MAP_HEADER_SECTIONS()                                            \
  do {                                                                        \
    JSR(F_0519D2, RA_SELF);  /* Kosinski art to VRAM */                       \
    JSR(F_051A1A, RA_SELF);  /* Nemesis art to VRAM or RAM */                 \
    JSR(F_051A5C, RA_SELF);  /* Kosinski data to RAM */                       \
    JSR(F_051A7A, RA_SELF);  /* the vehicle's art */                          \
    for (u32 i = 0; i < 4; i++) {                                               \
      wr8(Map_LayoutSizes + i, rd8(A0));                                        \
      A0 += 1;                                                                  \
    }                                                                           \
    JSR(F_051AB2, RA_SELF);  /* the scroll block */                           \
                                                                                \
    wr32(MapSection_ChunkList, A0);                                             \
    JSR(Map_LoadChunks, RA_SELF);                                               \
    MAP_SECTION_BYTES(MapSection_UpdateList);                                   \
    MAP_SECTION_WORDS(MapSection_TransitionList);                               \
    MAP_SECTION_WORDS(MapSection_TileTransitionList);                           \
                                                                                \
    JSR(F_053546, RA_SELF);  /* the party */                                  \
    JSR(LoadMapObjects, RA_SELF);                                               \
    JSR(LoadTreasureChests, RA_SELF);                                           \
    JSR(LoadTileAnimations, RA_SELF);                                           \
    JSR(F_053854, RA_SELF);  /* the initial scroll around the leader */       \
                                                                                \
    JSR(F_0539E2, RA_SELF);  /* the FG layout */                              \
    JSR(F_053A04, RA_SELF);  /* the BG layout */                              \
    wr32(MapSection_Dialogue, A0);                                              \
    JSR(Map_DialogueTreesToRAM, RA_SELF);                                       \
    MAP_SECTION_WORDS(MapSection_InteractionAreas);                             \
    MAP_SECTION_BYTES(MapSection_EventTriggers);                                \
    wr32(Map_SectionPtrs, A0);                                                  \
    JSR(F_053F14, RA_SELF);  /* the palette */                                \
                                                                                \
    wr8(Field_PoisonActive, rd8(A0));                                           \
    wr8(Field_EncounterEnable, rd8(A0 + 1));                                    \
    wr8(Field_TeleportBlock, rd8(A0 + 2));                                      \
    setb(D0, rd8(A0 + 3));                                                      \
    A0 += 4;                                                                    \
    if (!(D0 & 0x80)) wr8(Field_DungeonNumber, (u8)D0);                         \
  } while (0)
