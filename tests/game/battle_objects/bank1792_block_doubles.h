// Noting doubles for the 1792 bank's attacks that erase a block of their
// enemy's body (F_0251F4: its size and floor line) and hand the target's
// result to F_0357E2 (the sounds it is given: the word at
// Battle_ResultSoundZero and the byte at Battle_ResultSoundMiss).
#pragma once

#include "tests/game/battle_objects/bank1792_kit.h"

namespace b17 {

inline u32 erase_block() {
  note("erase %ux%u on %02X", D1 & 0xFFFF, D2 & 0xFFFF, D4 & 0xFFFF);
  return RTS();
}
inline u32 result_effect() {
  note("result %04X %02X", rd16(Battle_ResultSoundZero), rd8(Battle_ResultSoundMiss));
  return RTS();
}

}  // namespace b17
