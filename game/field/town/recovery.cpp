// Full recovery after a night at an inn and in the events that heal the
// party: every member's HP, TP and skill uses back to their maximum and
// their conditions cleared, and the three vehicles' use counters refilled.
// Nothing else of the records changes; the vehicles' HP stays as it is.
#include "game/battle/memory_map.h"
#include "game/field/field.h"
#include "runtime/core/recomp.h"

namespace {

constexpr u32 kVehicleCount = 3, kVehicleRecordSize = 0x20;
constexpr u32 Vehicle_Counters = 0x06;  // 8 pairs {left, maximum}
constexpr u32 kSkillSlots = 8, kCounterPairs = 8;

}  // namespace

// Every party member (up to the 0xFF that ends the list, at most five),
// then the vehicles. Keeps every register.
ORBT_ROUTINE(0662DA, RecoverStats) {
  movem_push_l(0x0703);  // d0-d1/a0-a2
  A1 = CharStats;
  A2 = Party_Members;
  setw(D1, Party_Places - 1);
  do {
    D0 = rd8(A2++);
    if (D0 == 0xFF) break;
    setw(D0, D0 << 7);
    A0 = A1 + D0;
    JSR(DoCharRecovery, RA_SELF);
  } while (DBF(D1));
  JSR(DoVehicleRecovery, RA_SELF);
  movem_pop_l(0x0703);
  return RTS();
}

// The record at A0: HP and TP from their maximums, status cleared, each
// skill slot's uses left from its maximum. No register changes.
ORBT_ROUTINE(066306, DoCharRecovery) {
  wr16(A0 + Stats_HP, rd16(A0 + Stats_MaxHP));
  wr16(A0 + Stats_TP, rd16(A0 + Stats_MaxTP));
  wr8(A0 + Stats_Status, 0);
  for (u32 n = 0; n < kSkillSlots; n++)
    wr8(A0 + Stats_SkillUses + 2 * n, rd8(A0 + Stats_SkillUses + 2 * n + 1));
  return RTS();
}

// The three vehicle records: each counter's uses left from its maximum.
// Leaves A0 past the last record and D0.w = 0xFFFF.
ORBT_ROUTINE(06634A, DoVehicleRecovery) {
  A0 = Vehicle_Stats;
  setw(D0, kVehicleCount - 1);
  do {
    for (u32 n = 0; n < kCounterPairs; n++)
      wr8(A0 + Vehicle_Counters + 2 * n, rd8(A0 + Vehicle_Counters + 2 * n + 1));
    A0 += kVehicleRecordSize;
  } while (DBF(D0));
  return RTS();
}
