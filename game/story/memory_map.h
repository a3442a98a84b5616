// The story events' and cutscenes' RAM cells and cartridge tables, each under
// one name at its address. The events run on the field's machinery and use
// its cells under the field's and the kernel's names (this header includes
// both); a cell lives here only when the story code is the first to use it.
#pragma once

#include "game/field/memory_map.h"
#include "runtime/core/types.h"
