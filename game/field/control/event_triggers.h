// What the entries of RunEventsJmpTbl share. RunEvents calls entry k with
// A0 = its byte in the map's trigger list, D0.w = 4 k, A1 = the leader's
// slot and A2 = the table; an entry answers fired (Event_Request written,
// D7 = 1, Z clear) or not fired (D7 = 0, Z set), N, V and C clear either
// way, X as the last routine it called left it, and A0 as it came.
//
// Most entries are one rule: flag tests in order, then compares of the
// leader's position, then the request word; each is a TriggerRule carried
// out by run_trigger. The others are written out with the steps below.
#pragma once

#include <initializer_list>

#include "game/field/field.h"

namespace trigger {

// One flag test: the array, the flag number and the state the rule wants.
enum class Array : u8 { Event, Chest, Temp };
struct Flag {
  Array array;
  u8 number;
  bool set;
};
constexpr Flag e_set(u8 n) { return {Array::Event, n, true}; }
constexpr Flag e_clear(u8 n) { return {Array::Event, n, false}; }
constexpr Flag c_set(u8 n) { return {Array::Chest, n, true}; }
constexpr Flag c_clear(u8 n) { return {Array::Chest, n, false}; }
constexpr Flag t_set(u8 n) { return {Array::Temp, n, true}; }
constexpr Flag t_clear(u8 n) { return {Array::Temp, n, false}; }

// One compare of the leader's X or Y word, unsigned: equal to lo, at least
// lo, at most hi, or lo <= value <= hi (the low bound compared first).
enum class Axis : u8 { X, Y };
enum class Cmp : u8 { Eq, AtLeast, AtMost, Range };
struct Pos {
  Axis axis;
  Cmp cmp;
  u16 lo, hi;
};
constexpr Pos x_eq(u16 v) { return {Axis::X, Cmp::Eq, v, v}; }
constexpr Pos y_eq(u16 v) { return {Axis::Y, Cmp::Eq, v, v}; }
constexpr Pos x_min(u16 v) { return {Axis::X, Cmp::AtLeast, v, 0xFFFF}; }
constexpr Pos y_min(u16 v) { return {Axis::Y, Cmp::AtLeast, v, 0xFFFF}; }
constexpr Pos x_max(u16 v) { return {Axis::X, Cmp::AtMost, 0, v}; }
constexpr Pos y_max(u16 v) { return {Axis::Y, Cmp::AtMost, 0, v}; }
constexpr Pos x_in(u16 lo, u16 hi) { return {Axis::X, Cmp::Range, lo, hi}; }
constexpr Pos y_in(u16 lo, u16 hi) { return {Axis::Y, Cmp::Range, lo, hi}; }

// Where the compares take the position from, which decides what the
// registers hold afterwards: the slot's words themselves (A4 = the slot),
// D0.w loaded with each axis's word before its compares, X into D0.w and Y
// into D1.w both before the first compare, or Y into D1.w.
enum class Load : u8 { Slot, EachInD0, XInD0YInD1, YInD1 };

// A rule. `whole_d0`: the flag number is loaded into all of D0 (moveq), not
// its low word. `ground`: not 0 asks that the leader has just arrived on
// ground of that type (the type under it now, not the one before).
struct Rule {
  u8 flags = 0;
  Flag flag[3] = {};
  u8 positions = 0;
  Pos pos[2] = {};
  Load load = Load::Slot;
  u16 request = 0;
  bool whole_d0 = false;
  u8 ground = 0;
};

// A rule of flag tests alone.
constexpr Rule flags_only(std::initializer_list<Flag> f, u16 request) {
  Rule r;
  for (Flag x : f) r.flag[r.flags++] = x;
  r.request = request;
  return r;
}
// Flag tests, then position compares.
constexpr Rule placed(std::initializer_list<Flag> f, std::initializer_list<Pos> p, u16 request,
                      Load load = Load::Slot) {
  Rule r = flags_only(f, request);
  for (Pos x : p) r.pos[r.positions++] = x;
  r.load = load;
  return r;
}

// Carries out a rule and ends the entry.
u32 run_trigger(ORBT_CALLER, const Rule& r);

// ---- the steps of the written-out entries ------------------------------------------
// Fired: the request word, then D7 = 1 by moveq (Z, N, V and C clear).
inline u32 fire(u16 request) {
  wr16(Event_Request, request);
  D7 = 1;
  flags_move32(D7);
  return RTS();
}

// Fired with the request already written.
inline u32 fired() {
  D7 = 1;
  flags_move32(D7);
  return RTS();
}

// Not fired: D7 = 0 by moveq (Z set, N, V and C clear).
inline u32 not_fired() {
  D7 = 0;
  flags_move32(D7);
  return RTS();
}

// The leader's position words.
inline u16 leader_x() { return rd16(kLeader + FieldObj_PosX); }
inline u16 leader_y() { return rd16(kLeader + FieldObj_PosY); }

}  // namespace trigger

// A flag test: D0.w = n, then the array's test routine (Z clear: set).
#define TRIGGER_TEST_E(n)            \
  do {                               \
    setw(D0, (n));                   \
    JSR(EventFlags_Test, RA_SELF);   \
  } while (0)
#define TRIGGER_TEST_T(n)              \
  do {                                 \
    setw(D0, (n));                     \
    JSR(TempEveFlags_Test, RA_SELF);   \
  } while (0)

// A box test of XYRangeJmpTbl: D0.w = left, D1.w = top, then the test at
// A1 + D4.w on D2.w = X and D3.w = Y (Z clear: inside). Only D6 and D7 change.
#define TRIGGER_BOX(left, top)                \
  do {                                        \
    setw(D0, (left));                         \
    setw(D1, (top));                          \
    JSR_TO(A1 + sx16(D4), RA_SELF);           \
  } while (0)

// A layout chunk test's lookup: D1.w = X >> 5, D2.w = (Y + dy) >> 5, D3 =
// Field_ObjPlane, and GetMapLayoutOffset with A0 saved on the stack; A1 =
// the chunk byte at that column and row of the objects' layout.
#define TRIGGER_CHUNK_AT(dy)                                         \
  do {                                                               \
    setw(D1, (u16)(trigger::leader_x() >> 5));                       \
    setw(D2, (u16)((u16)(trigger::leader_y() + (dy)) >> 5));         \
    D3 = rd8(Field_ObjPlane);                                        \
    PUSH32(A0);                                                      \
    JSR(GetMapLayoutOffset, RA_SELF);                                \
    A0 = POP32();                                                    \
  } while (0)
