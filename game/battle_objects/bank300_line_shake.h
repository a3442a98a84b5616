// The steps of the 300 range's party-wide shaking attacks: one frame of
// the line shake (a band of 48 plane A scroll lines rocked along the
// line-shake table), the party sent into its hit reaction or its damage
// step, and a chained child made above the creator's slot. They are the
// band shake's and the range's shared steps under the names these
// attacks use.
#pragma once

#include "game/battle_objects/band_shake.h"
#include "game/battle_objects/bank300.h"
#include "game/battle_objects/bank64_attack_steps.h"

namespace bank300 {

// VDP register commands: horizontal scroll by line (register 11), and the
// auto-increment at 4 (one word per line's long in the scroll table) and
// back at 2.
inline constexpr u16 kScrollByLine = VdpCmd_ScrollByLine, kIncrement4 = VdpCmd_Increment4,
                     kIncrement2 = VdpCmd_Increment2;
// The progress bit (+ 4) that marks the shake begun.
inline constexpr u32 kShakeStarted = 7;

// The routine word and its + 0x1C of the party's five places, empty ones
// included (party_routine, for the routine word alone, is bank300.h's).
inline void party_reaction(u16 routine, u16 countdown) { strike_party(routine, countdown); }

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
    BAND_SHAKE_FRAME(LineShake_ScrollTbl);            \
  } while (0)

// A child of type `type` in the first free slot from the creator's own
// (it runs later in this frame), with the creator's owner.
#define BANK300_CHAINED_CHILD(type) BANK300_CHILD_WITH_OWNER(type)
