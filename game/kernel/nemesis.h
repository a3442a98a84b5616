// What the Nemesis decoder and the pattern-load queue share besides the code
// table in RAM (Nem_CodeTable): the row writers' addresses, which the queue
// keeps in RAM and so are fixed.
#pragma once

#include "game/kernel/kernel.h"
#include "runtime/core/types.h"

// Each XOR form lies 10 bytes after its writer.
inline constexpr u32 kNemRowToVdp = 0x041802;
inline constexpr u32 kNemRowToVdpXor = 0x04180C;
inline constexpr u32 kNemRowToRam = 0x041818;
inline constexpr u32 kNemRowToRamXor = 0x041822;
