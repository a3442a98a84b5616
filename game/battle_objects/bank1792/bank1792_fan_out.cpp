// Bank 1792's entries that strike party members and step palette line 1.
// The party entries come in three runs reached through their tables of
// word offsets (Bank1792_FanOutTbl1-3): each names one or two party slots
// and ends in the strike F_02B598. The palette entries come in two runs of
// four that fall into each other: the first entry of a run takes four
// steps, the last one.
#include "game/battle_objects/bank1792/bank1792.h"
#include "game/battle_objects/party_strike_entries.h"

namespace {

// The party entries: one or two slots, then the strike F_02B598.
u32 fan_out_one(ORBT_CALLER, u32 k) { return party_strike_entry(SELF, F_02B598, k); }
u32 fan_out_two(ORBT_CALLER, u32 first, u32 second) {
  return party_strike_entry2(SELF, F_02B598, first, second);
}

// The palette runs' step on line 1 (D0 = its byte offset in Palette_Buf).
constexpr u32 kLine1 = 32;

// A palette entry that is not its run's last: the step on line 1 (called;
// it returns to the entry's address + 8, where the next entry starts),
// then on into that entry.
u32 palette_entry(ORBT_CALLER, m68k_func* step, m68k_func* next) {
  D0 = kLine1;
  JSR(step, SELF + 8);
  return next();
}

// The run's last entry: the step on line 1 as its last act.
u32 palette_last(m68k_func* step) {
  D0 = kLine1;
  return step();
}

}  // namespace

// Run 1.
ORBT_ROUTINE(027E4E, sub_27E4E) { return fan_out_one(SELF, 1); }
ORBT_ROUTINE(027E58, sub_27E58) { return fan_out_two(SELF, 1, 2); }
ORBT_ROUTINE(027E6C, sub_27E6C) { return fan_out_two(SELF, 2, 3); }
ORBT_ROUTINE(027E80, sub_27E80) { return fan_out_one(SELF, 2); }
ORBT_ROUTINE(027E8A, sub_27E8A) { return fan_out_two(SELF, 2, 4); }
ORBT_ROUTINE(027E9E, sub_27E9E) { return fan_out_one(SELF, 3); }
ORBT_ROUTINE(027EA8, sub_27EA8) { return fan_out_two(SELF, 3, 5); }
ORBT_ROUTINE(027EBC, sub_27EBC) { return fan_out_one(SELF, 4); }
ORBT_ROUTINE(027EC6, sub_27EC6) { return fan_out_one(SELF, 5); }

// Run 2.
ORBT_ROUTINE(0286F4, sub_286F4) { return fan_out_one(SELF, 1); }
ORBT_ROUTINE(0286FE, sub_286FE) { return fan_out_one(SELF, 4); }
ORBT_ROUTINE(028708, sub_28708) { return fan_out_one(SELF, 3); }
ORBT_ROUTINE(028712, sub_28712) { return fan_out_one(SELF, 5); }
ORBT_ROUTINE(02871C, sub_2871C) { return fan_out_two(SELF, 2, 4); }
ORBT_ROUTINE(028730, sub_28730) { return fan_out_two(SELF, 3, 5); }
ORBT_ROUTINE(028744, sub_28744) { return fan_out_two(SELF, 2, 4); }
ORBT_ROUTINE(028758, sub_28758) { return fan_out_two(SELF, 1, 3); }
ORBT_ROUTINE(02876C, sub_2876C) { return fan_out_two(SELF, 1, 2); }

// Run 3: the same slots as run 2, entry by entry.
ORBT_ROUTINE(02B50C, sub_2B50C) { return fan_out_one(SELF, 1); }
ORBT_ROUTINE(02B516, sub_2B516) { return fan_out_one(SELF, 4); }
ORBT_ROUTINE(02B520, sub_2B520) { return fan_out_one(SELF, 3); }
ORBT_ROUTINE(02B52A, sub_2B52A) { return fan_out_one(SELF, 5); }
ORBT_ROUTINE(02B534, sub_2B534) { return fan_out_two(SELF, 2, 4); }
ORBT_ROUTINE(02B548, sub_2B548) { return fan_out_two(SELF, 3, 5); }
ORBT_ROUTINE(02B55C, sub_2B55C) { return fan_out_two(SELF, 2, 4); }
ORBT_ROUTINE(02B570, sub_2B570) { return fan_out_two(SELF, 1, 3); }
ORBT_ROUTINE(02B584, sub_2B584) { return fan_out_two(SELF, 1, 2); }

// The strike on the party slot at A2: its countdown (+ 0x1C) cleared; an
// empty slot is left at that. A member who is not down (status bit 6 when
// the record's kind word is 5, else bit 2) gets routine 5 for 14 frames.
// A3 = the member's record when the slot is in use.
ORBT_ROUTINE(02B598, sub_2B598) {
  wr16(A2 + Fighter_Timer, 0);
  flags_move16(rd16(A2 + Fighter_Class));
  if (m68k.Z) return RTS();
  A3 = rd32(A2 + Fighter_Stats);
  CMP16(rd16(A3 + Stats_Kind), 5);
  const u32 down_bit = m68k.Z ? 6 : 2;
  flags_btst(rd8(A3 + Stats_Status), down_bit);
  if (!m68k.Z) return RTS();
  wr16(A2 + Fighter_Routine, 5);
  wr16(A2 + Fighter_Timer, 14);
  flags_move16(14);
  return RTS();
}

// The darkening run: each entry one step of F_27E238 on line 1, then on
// into the next entry (which starts at its return address).
ORBT_ROUTINE(027954, sub_27954) { return palette_entry(SELF, F_27E238, F_02795C); }
ORBT_ROUTINE(02795C, sub_2795C) { return palette_entry(SELF, F_27E238, F_027964); }
ORBT_ROUTINE(027964, sub_27964) { return palette_entry(SELF, F_27E238, F_02796C); }
ORBT_ROUTINE(02796C, sub_2796C) { return palette_last(F_27E238); }

// The brightening run: the same with F_27E1E0 (line 1 towards its colours
// in Palette_Target).
ORBT_ROUTINE(027974, sub_27974) { return palette_entry(SELF, F_27E1E0, F_02797C); }
ORBT_ROUTINE(02797C, sub_2797C) { return palette_entry(SELF, F_27E1E0, F_027984); }
ORBT_ROUTINE(027984, sub_27984) { return palette_entry(SELF, F_27E1E0, F_02798C); }
ORBT_ROUTINE(02798C, sub_2798C) { return palette_last(F_27E1E0); }
