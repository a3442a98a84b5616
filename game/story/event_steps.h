// Steps that many story events share. Every event runs as field routine
// 0x0C calls it and may change D0-D7 and A0-A4 freely (the dispatcher
// restores them); A5 and A6 hold the VDP ports and are never written.
#pragma once

#include "game/story/memory_map.h"
#include "runtime/core/recomp.h"

namespace story {

// Slot n of the object table as the events address it (a sign-extended
// short address).
constexpr u32 obj_slot(u32 n) { return 0xFFFF0000u | (Field_ObjectTable + FieldObj_Size * n); }

// The field's song changed: the request and the field's record of it.
inline void change_music(u8 song) {
  wr8(Sound_Queue, song);
  wr8(Field_MusicID, song);
}

// A forced battle with formation `formation`, fought once the event has
// ended: the request and its bit (3) among the field's requests.
inline void request_battle(u8 formation) {
  wr8(Field_BattleRequest, formation);
  wr8(Field_RequestFlags, rd8(Field_RequestFlags) | 0x08);
}

// A party member off the vehicle: member D0.b's walking object (its type
// from the byte table at A1) written at A2 on the place of the object at A3,
// facing as it faces; A2 moves on to the next slot.
inline void member_walker_at_a2() {
  wr16(A2 + FieldObj_Type, rd8(A1 + (D0 & 0xFF)));
  wr16(A2 + FieldObj_PosX, rd16(A3 + FieldObj_PosX));
  wr16(A2 + FieldObj_TargetX, rd16(A3 + FieldObj_PosX));
  wr16(A2 + FieldObj_PosY, rd16(A3 + FieldObj_PosY));
  wr16(A2 + FieldObj_TargetY, rd16(A3 + FieldObj_PosY));
  wr16(A2 + FieldObj_AnimOffset, rd16(A3 + FieldObj_AnimOffset));
  A2 += FieldObj_Size;
}

// The four palette lines at A0 copied long by long into Palette_Buf (A0
// and A1 left past them, D7.w = 0xFFFF) and sent at the next frame.
inline void show_palette_at_a0() {
  A1 = 0xFFFF0000u | Palette_Buf;
  setw(D7, 31);
  do {
    wr32(A1, rd32(A0));
    A0 += 4;
    A1 += 4;
  } while (DBF(D7));
  wr8(Palette_DMA_Flag, 1);
}

}  // namespace story

// The field's objects put into the sprite table and shown for one frame.
#define SHOW_OBJECTS_FRAME()              \
  do {                                    \
    JSR(Field_LoadSprites, RA_SELF);      \
    JSR(Field_BuildSprites, RA_SELF);     \
    JSR(VInt_Prepare, RA_SELF);           \
  } while (0)

// A picture unpacked: its art (Nemesis) into VRAM from tile `tile` on,
// its tile map (Enigma, tile numbers from `base`) into Scratch_RAM.
#define UNPACK_PICTURE(art, tile, map, base)        \
  do {                                              \
    A0 = (art);                                     \
    setw(D0, (tile));                               \
    JSR(LoadVRAMAddressFromTileNumber, RA_SELF);    \
    JSR(NemDecomp, RA_SELF);                        \
    setw(D0, (base));                               \
    A0 = (map);                                     \
    A1 = 0xFFFF0000u | Scratch_RAM;                 \
    JSR(EniDecomp, RA_SELF);                        \
  } while (0)

// A new object in the first free slot from `first_slot` (an address from
// story::obj_slot) on: the statements fill it with A4 = the slot found.
// When every slot from there on is taken Field_LoadObject answers Z clear
// with A4 past the table's end; the object is then not made at all, so
// nothing is written beyond Field_ObjectTable.
#define NEW_EVENT_OBJECT(first_slot, ...)   \
  do {                                      \
    A4 = (first_slot);                      \
    JSR(Field_LoadObject, RA_SELF);         \
    if (m68k.Z) {                           \
      __VA_ARGS__;                          \
    }                                       \
  } while (0)

// The party's colours (PressStart_Line2Colours) into palette line 2: after a
// brightening step, or when the members come off a vehicle.
#define PARTY_COLOURS_TO_LINE2()                               \
  do {                                                         \
    A0 = PressStart_Line2Colours;                              \
    A1 = 0xFFFF0000u | Palette_Line2;                          \
    setw(D7, 0x0F);                                            \
    TRAP(1, RA_SELF);                                          \
  } while (0)

// 40 frames towards white with line 2 kept at the party's colours: each
// step brightens, runs the statements (which may use D7), puts line 2 back
// and waits for the frame; D7 is kept across the step as the frame count.
#define TONE_UP_KEEPING_PARTY_COLOURS(...)                     \
  do {                                                         \
    setw(D7, 0x27);                                            \
    do {                                                       \
      movem_push_l(0x0080);                                    \
      JSR(Pal_IncreaseTone, RA_SELF);                          \
      __VA_ARGS__;                                             \
      PARTY_COLOURS_TO_LINE2();                                   \
      JSR(VInt_Prepare, RA_SELF);                              \
      movem_pop_l(0x0080);                                     \
    } while (DBF(D7));                                         \
  } while (0)

// A figure placed in slot `n`: a scripted walker (type word 0x0194) on
// palette line 3 with its art at `tile`, standing on (x, y) with its target
// there; it initialises at once and the field shows it for one frame.
// A4 = the figure's slot afterwards.
#define PLACE_FIGURE(n, tile, x, y)                              \
  do {                                                           \
    A4 = story::obj_slot(n);                                     \
    wr16(A4 + FieldObj_Type, 0x0194);                            \
    wr8(A4 + FieldObj_TileBits, 0x60);                           \
    wr16(A4 + FieldObj_VramTile, (tile));                        \
    wr16(A4 + FieldObj_PosX, (x));                               \
    wr16(A4 + FieldObj_PosY, (y));                               \
    wr16(A4 + FieldObj_TargetX, (x));                            \
    wr16(A4 + FieldObj_TargetY, (y));                            \
    JSR(RunSingleObject, RA_SELF);                               \
    SHOW_OBJECTS_FRAME();                                        \
  } while (0)

// The door of a layout cell: A1 = the layout byte, A0 = a list of
// {count, chunk} pairs ended by a count byte 0xFF. Each chunk is written
// into the cell, the map updates run and the plane that carries the
// objects is redrawn and sent (one frame); the count is only a busy wait,
// which takes no frame. Ends the routine.
inline u32 door_cell_animation(ORBT_CALLER) {
  for (;;) {
    D0 = 0;
    setb(D0, rd8(A0++));
    if ((D0 & 0xFF) == 0xFF) return RTS();
    setb(D1, rd8(A0++));
    wr8(A1, (u8)D1);
    movem_push_l(0x0301);  // d0, a0, a1
    JSR(RunMapUpdates, RA_SELF);
    if (rd8(Field_ObjPlane) != 0) {
      JSR(RefreshPlaneBG, RA_SELF);
      JSR(DMAPlane_B_VInt, RA_SELF);
    } else {
      JSR(RefreshPlaneFG, RA_SELF);
      JSR(DMAPlane_A_VInt, RA_SELF);
    }
    movem_pop_l(0x0301);
    setw(D0, 0xFFFF);  // the busy wait run down
  }
}

// The camera glides to the leader's position at `speed` pixels a frame.
#define CAMERA_TO_LEADER(speed)                                  \
  do {                                                           \
    setw(D0, rd16(kLeader + FieldObj_PosX));                     \
    setw(D1, rd16(kLeader + FieldObj_PosY));                     \
    D2 = (speed);                                                \
    JSR(Event_MoveCamera, RA_SELF);                              \
  } while (0)

// The colour cycle of F_070638 for the D0.w + 1 frames that D0 (set by
// the caller) counts down, D0 kept across each step; CYCLE_FRAMES sets the
// count itself.
#define CYCLE_FRAMES_OF_D0()                          \
  do {                                                \
    do {                                              \
      PUSH32(D0);                                     \
      JSR(F_070638, RA_SELF);                         \
      D0 = POP32();                                   \
      JSR(VInt_Prepare, RA_SELF);                     \
    } while (DBF(D0));                                \
  } while (0)
#define CYCLE_FRAMES(frames)                          \
  do {                                                \
    setw(D0, (frames) - 1);                           \
    CYCLE_FRAMES_OF_D0();                             \
  } while (0)
