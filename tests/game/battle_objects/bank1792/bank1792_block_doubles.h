// Noting double for the 1792 bank's attacks that hand the target's result
// to F_0357E2 (the sounds it is given: the word at Battle_ResultSoundZero
// and the byte at Battle_ResultSoundMiss). The body block eraser's double
// is b17::erase_block in bank1792_kit.h.
#pragma once

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace b17 {

inline u32 result_effect() {
  note("result %04X %02X", rd16(Battle_ResultSoundZero), rd8(Battle_ResultSoundMiss));
  return RTS();
}

}  // namespace b17
