// The machine the event triggers are tried on: the three flag arrays, the
// leader's slot and collision bytes, a 64 x 32 chunk layout of zeros on
// each plane, and a call of one trigger entry as RunEvents makes it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/game/field/field_fixture.h"

namespace trig {

inline constexpr u32 kEventFlags = 0xFFF100, kChestFlags = 0xFFF120, kTempFlags = 0xFFF140;
inline constexpr u32 kTable = 0x0560E8;
// What the tests put in Event_Request beforehand: no entry writes it.
inline constexpr u16 kUntouched = 0xBEEF;
// A0 as RunEvents passes it: the entry's byte in a list.
inline constexpr u32 kListByte = 0x00123457;

inline void set_flag(u32 array, u32 n, bool on) {
  const u32 at = array + (n >> 3);
  const u8 bit = (u8)(0x80 >> (n & 7));
  wr8(at, on ? rd8(at) | bit : rd8(at) & ~bit);
}

// Every flag of the three arrays the triggers read.
inline void all_flags(bool on) {
  for (u32 a = kEventFlags; a < kTempFlags + 32; a++) wr8(a, on ? 0xFF : 0x00);
}

inline void leader_at(u16 x, u16 y) {
  wr16(0xFFC030, x);
  wr16(0xFFC034, y);
}

// Entry k of the trigger table as the routine table holds it.
inline m68k_func* entry(u32 k) {
  const M68kRoutine* r = m68k_routine_at_or_below(kTable + 4 * k);
  return r && r->address == kTable + 4 * k ? r->routine : nullptr;
}

class TriggerTest : public ft::FieldTest {
 protected:
  void SetUp() override {
    ft::FieldTest::SetUp();
    wr8(Map_WidthFG, 63), wr8(Map_HeightFG, 31);
    wr8(Map_WidthBG, 63), wr8(Map_HeightBG, 31);
    wr16(Event_Request, kUntouched);
  }

  // Calls entry k with the registers RunEvents gives it and junk in the
  // rest; X set beforehand, so that a routine that calls nothing shows it
  // kept. Returns whether it fired, after checking the answer's form.
  bool call_entry(u32 k) {
    EXPECT_NE(entry(k), nullptr) << "entry " << k;
    if (!entry(k)) return false;
    for (int i = 0; i < 8; i++) m68k.D[i] = 0xD0D0D000u + (u32)i;
    for (int i = 0; i < 7; i++) m68k.A[i] = 0xA0A0A000u + (u32)i;
    A5 = VDP_Data;
    A6 = VDP_Control;
    A0 = kListByte;
    D0 = 4 * k;
    A1 = kLeader;
    A2 = kTable;
    m68k.X = 1;
    m68k.N = m68k.V = m68k.C = 1;
    before = m68k;
    kit::call_routine(entry(k));
    EXPECT_EQ(A0, kListByte) << "entry " << k << " moved the list pointer";
    EXPECT_FALSE(m68k.N || m68k.V || m68k.C) << "entry " << k << ": " << kit::flags_str();
    const bool fired = !m68k.Z;
    EXPECT_EQ(D7, fired ? 1u : 0u) << "entry " << k;
    return fired;
  }

  M68kState before{};
};

}  // namespace trig
