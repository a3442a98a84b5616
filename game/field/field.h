// What the field's routines are written with: the field's memory map, the
// kernel's cells and routines they share, and the field's names for memory
// the kernel names first.
#pragma once

#include "game/field/memory_map.h"
#include "game/kernel/kernel.h"
#include "game/kernel/portrait_panels.h"
#include "game/kernel/save_memory.h"
#include "game/kernel/text_engine.h"
#include "game/kernel/window_stack.h"
#include "runtime/core/recomp.h"

// ---- field names for memory the kernel names first ----------------------------
inline constexpr u32 FieldObjectsJmpTbl = kObjectTypes;
inline constexpr u32 EventFlags = Save_Block;  // the flag arrays open the save block
inline constexpr u32 Party_Members = kPartyMembers;
inline constexpr u32 Message_Speed = kMessageSpeed;
inline constexpr u32 Event_Request = kEventRequest;
inline constexpr u32 Menu_TextBuffer = kTextNumberBuffer;
inline constexpr u32 MenuList_State = DMA_Queue_End;
inline constexpr u32 MenuList_Page = MenuList_State + 6;  // u16: the page shown
inline constexpr u32 Map_ChunkDefs = Raster_Line_Table;
inline constexpr u32 Map_WorkBuf = kPanelBackup;
inline constexpr u32 RNG_Byte = RNG_Seed + 1;
// The sprite builder's state between objects lives in the first four bytes
// of Palette_Sent, so the frame wait after every build finds the palette
// changed and sends it again. The builder sets both with one long store.
inline constexpr u32 Field_SpriteNextLink = Palette_Sent;      // u16: low byte = next link
inline constexpr u32 Field_SpriteWritePtr = Palette_Sent + 2;  // u16: low word of the next entry
inline constexpr u32 kSpriteBuildStart = 0x0001FC00;           // link 1, entry 0

// ---- the wrap-around maps -------------------------------------------------------
// Maps 0 and 1 (the two world maps) wrap around in both directions; every
// routine that wraps tests the map number with bit 0 cleared against 0.
inline bool field_map_wraps() { return (rd16(Field_MapNumber) & 0xFFFE) == 0; }
