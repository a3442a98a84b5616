// The steps of the 300 range's party-wide shaking attacks: one frame of
// the line shake (a band of 48 plane A scroll lines rocked along the
// line-shake table), built on the band shake's steps. The party's hit
// reaction (strike_party) and the chained child
// (BANK300_CHILD_WITH_OWNER) are bank300.h's.
#pragma once

#include "game/battle_objects/band_shake.h"
#include "game/battle_objects/bank300/bank300.h"
#include "game/battle_objects/bank64/bank64_attack_steps.h"

namespace bank300 {

// VDP register commands: horizontal scroll by line (register 11), and the
// auto-increment at 4 (one word per line's long in the scroll table) and
// back at 2.
inline constexpr u16 kScrollByLine = VdpCmd_ScrollByLine, kIncrement4 = VdpCmd_Increment4,
                     kIncrement2 = VdpCmd_Increment2;
// The progress bit (+ 4) that marks the shake begun.
inline constexpr u32 kShakeStarted = 7;

}  // namespace bank300

// One frame of the line shake, A5/A6 = the VDP ports: at the object's first
// (progress bit 7 set now) the shared phase at 0 and line scrolling on.
// The plane A scroll words of the band's 48 lines written with the
// auto-increment at 4: the even lines the table's word for the phase, the
// odd ones the word half a table on. The phase one on (modulo 16), the
// auto-increment back at 2. D0, D1 and D6 changed.
#define BANK300_LINE_SHAKE()                          \
  do {                                                \
    BAND_SHAKE_START(bank300::kShakeStarted);         \
    BAND_SHAKE_FRAME(PartyShake_Wave);                \
  } while (0)
