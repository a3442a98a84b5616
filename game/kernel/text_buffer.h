// The text buffer layer under the message printers: RAM Text_Buffer
// (FF7000-FF7FFF) mirrored in VRAM tiles 0x580-0x5FF, two lines of 32
// glyph slots of 8 x 16 pixels, shown by the text area of 32 x 4 cells at
// screen column 4, row 21. Each routine is called as a subroutine (JSR,
// then its own RTS) with the registers named at its definition.
#pragma once

#include "game/kernel/memory_map.h"
#include "runtime/core/types.h"

inline constexpr u32 kTextTilesVram = 0xB000;

u32 FillTextBackground();
u32 TextBufferToPlane();
u32 ParseText();
u32 TextCharacterToVRAM();
u32 TextToVRAM();
