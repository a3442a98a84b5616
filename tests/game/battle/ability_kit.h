// The ability engine's cartridge tables written into a fake cartridge (the
// range, effect, source and target-rule tables, the statistic offsets),
// a recording double of the chance roll, and a recorder that stands for an
// effect routine.
#pragma once

#include <utility>
#include <vector>

#include "tests/game/battle/battle_kit.h"

namespace akit {

// The routines the tables name.
inline constexpr u32 kVaried = 0x0060FA, kSingle = 0x00611A, kSelf = 0x006124,
                     kMultiEnemies = 0x00612E, kMultiChars = 0x006134;
inline constexpr u32 kRuleNone = 0x0063C8, kRuleHumans = 0x0063CC, kRuleAndroids = 0x0063DA,
                     kRuleAll = 0x0063E8;
inline constexpr u32 kCalculateChances = 0x00B5A6;

// Range code -> routine: 0 and 8 vary, 1 and 9 single, 2 self, 3, 5, 7 the
// enemies, 4 and 6 the party.
inline constexpr u32 kRangeRoutines[10] = {kVaried,       kSingle,     kSelf,         kMultiEnemies,
                                           kMultiChars,   kMultiEnemies, kMultiChars, kMultiEnemies,
                                           kVaried,       kSingle};
// Range code -> target rule: 1 none, 2 humans, 3 androids, the rest all.
inline constexpr u32 kRangeRules[10] = {kRuleAll, kRuleNone, kRuleHumans, kRuleAndroids, kRuleAll,
                                        kRuleAll, kRuleAll,  kRuleAll,    kRuleAll,      kRuleAll};
// Selector -> statistic offset: bytes below 0x26, words from there.
inline constexpr u16 kStatOffsets[8] = {0x18, 0x1A, 0x1D, 0x20, 0x23, 0x26, 0x2A, 0x2E};

inline void offset_entry(kit::FakeCart& cart, u32 table, u32 index, u32 target) {
  cart.w(table + 2 * index, (u16)(target - table));
}

// Writes every table but the effect routines'.
inline void install_tables(kit::FakeCart& cart) {
  for (u32 i = 0; i < 10; i++) {
    offset_entry(cart, AbilityRangeTbl, i, kRangeRoutines[i]);
    offset_entry(cart, EffectTargetTbl, i, kRangeRules[i]);
  }
  const u32 executors[5] = {0x0065E2, 0x00656E, 0x00654C, 0x006544, 0x00652A};
  for (u32 i = 0; i < 5; i++) offset_entry(cart, Battle_EffectSourceTbl, i, executors[i]);
  for (u32 i = 0; i < 8; i++) cart.w(Ability_StatOffsetTbl + 2 * i, kStatOffsets[i]);
}

// Effect code -> effect routine.
inline void effect(kit::FakeCart& cart, u32 code, u32 routine) {
  offset_entry(cart, AbilityEffectTbl, code, routine);
}

// An 8-byte ability record.
inline void record(kit::FakeCart& cart, u32 table, u32 id, std::vector<u8> bytes) {
  for (u32 i = 0; i < bytes.size(); i++) cart.b(table + 8 * id + i, {bytes[i]});
}
// A 22-byte item record's first bytes.
inline void item(kit::FakeCart& cart, u32 id, std::vector<u8> bytes) {
  for (u32 i = 0; i < bytes.size(); i++) cart.b(ItemData + ItemData_Size * (id - 1) + i, {bytes[i]});
}

// A double of Battle_CalculateChances: records its inputs and gives the
// scripted results (D0.l -1, 0 or 1) in order, changing D1.w as the real
// roll does.
struct Chances {
  struct In {
    u16 d1, d2, d3, d4, d5;
  };
  static inline std::vector<In> calls;
  static inline std::vector<u32> results;
  static void install(std::vector<u32> r = {}) {
    calls.clear();
    results = std::move(r);
    m68k_set_double(kCalculateChances, &run);
  }
  static u32 run() {
    calls.push_back({(u16)D1, (u16)D2, (u16)D3, (u16)D4, (u16)D5});
    size_t n = calls.size() - 1;
    if (n < results.size()) {
      D0 = results[n];
    } else {
      ADD_FAILURE() << "a chance roll past the script";
      D0 = 0xFFFFFFFF;
    }
    setw(D1, D1 - D2);
    flags_move32(D0);
    return RTS();
  }
};

// Stands for an effect routine: records the registers of the contract and
// clobbers D2's low word (which the engine restores) and D0.
struct Visits {
  struct Visit {
    u32 d6, d7, d2, d0, d3, a0, a1, a2, a3, a4;
  };
  static inline std::vector<Visit> seen;
  // When set, the visit also records its effect code in the target's pair
  // as an executor records a success (the first byte, else the second).
  static inline bool record = false;
  // Bytes the first visit writes into Battle_EffectTargets: {index, code}.
  static inline std::vector<std::pair<u32, u8>> first_writes;
  static void install(u32 routine_addr) {
    seen.clear();
    record = false;
    first_writes.clear();
    m68k_set_double(routine_addr, &run);
  }
  static u32 run() {
    if (seen.empty())
      for (auto [i, code] : first_writes) wr8(Battle_EffectTargets + i, code);
    seen.push_back({D6, D7, D2, D0, D3, A0, A1, A2, A3, A4});
    if (record) {
      u32 at = A3 + 2 * ((D6 & 0xFFFF) - 1);
      wr8(rd8(at) ? at + 1 : at, (u8)D2);
    }
    D2 = 0xBAD0BAD0;
    D0 = 0xBAD1BAD1;
    return RTS();
  }
  static std::vector<u32> slots() {
    std::vector<u32> out;
    for (const Visit& v : seen) out.push_back(v.d6 & 0xFFFF);
    return out;
  }
};

}  // namespace akit
