// The map's event triggers: RunEvents walks the current map's trigger list
// and stops at the first entry that fires, and run_trigger carries out the
// entries that are one rule of flag tests and position compares.
#include "game/field/control/event_triggers.h"

using namespace trigger;

namespace {

inline constexpr u8 kListEnd = 0xFF;

// One compare as the entry makes it. The compares set only N, Z, V and C,
// which the entry's end rewrites, so only the answer counts here.
bool holds(const Pos& p, u16 v) {
  switch (p.cmp) {
    case Cmp::Eq: return v == p.lo;
    case Cmp::AtLeast: return v >= p.lo;
    case Cmp::AtMost: return v <= p.hi;
    case Cmp::Range: return v >= p.lo && v <= p.hi;
  }
  return false;
}

}  // namespace

// Tries the entries the list at MapSection_EventTriggers names, in list
// order, while the leader is between steps. The first that fires selects
// the event routine: GameMode_RoutineIndex = 0x0C, D7 = 1, Z clear, A0 at
// its byte. None (or the leader stepping): D7 = 0, Z set. Every call starts
// again at the list's first byte. A byte 0x80-0xFE, which no map holds,
// would index past the table; it counts as an entry without a rule.
ORBT_ROUTINE(0560A2, RunEvents) {
  A0 = rd32(MapSection_EventTriggers);
  A1 = kLeader;
  if (rd16(A1 + FieldObj_StepX) != 0 || rd16(A1 + FieldObj_StepY) != 0) return not_fired();
  for (;;) {
    const u8 b = rd8(A0);
    if (b == kListEnd) return not_fired();
    D0 = b;
    setw(D0, ADD16(D0, D0));
    setw(D0, ADD16(D0, D0));
    A2 = RunEventsJmpTbl;
    if (b < kEventTriggerCount) {
      JSR_TO(A2 + sx16(D0), RA_SELF);
    } else {
      D7 = 0;
      flags_move32(D7);
    }
    if (!m68k.Z) {
      wr16(GameMode_RoutineIndex, kFieldRoutine_Event);
      D7 = 1;
      flags_move32(D7);
      return RTS();
    }
    A0 += 1;
  }
}

namespace trigger {

// The flags in order (the first that is not as wanted ends the entry), then
// the ground, then the compares in order with A4 = the leader's slot and
// the registers the rule's load names.
u32 run_trigger(ORBT_CALLER, const Rule& r) {
  for (u32 i = 0; i < r.flags; i++) {
    const Flag f = r.flag[i];
    if (r.whole_d0) {
      D0 = f.number;
    } else {
      setw(D0, f.number);
    }
    switch (f.array) {
      case Array::Event: JSR(EventFlags_Test, RA_SELF); break;
      case Array::Chest: JSR(ChestFlags_Test, RA_SELF); break;
      case Array::Temp: JSR(TempEveFlags_Test, RA_SELF); break;
    }
    if ((!m68k.Z) != f.set) return not_fired();
  }
  if (r.ground != 0) {
    if (rd8(Field_CollisionBytes) != r.ground) return not_fired();
    if (rd8(Field_PrevStandType) == r.ground) return not_fired();
  }
  if (r.positions != 0) {
    A4 = kLeader;
    if (r.load == Load::XInD0YInD1) {
      setw(D0, rd16(A4 + FieldObj_PosX));
      setw(D1, rd16(A4 + FieldObj_PosY));
    } else if (r.load == Load::YInD1) {
      setw(D1, rd16(A4 + FieldObj_PosY));
    }
    for (u32 i = 0; i < r.positions; i++) {
      const Pos& p = r.pos[i];
      const u16 v = rd16(A4 + (p.axis == Axis::X ? FieldObj_PosX : FieldObj_PosY));
      if (r.load == Load::EachInD0) setw(D0, v);
      if (!holds(p, v)) return not_fired();
    }
  }
  return fire(r.request);
}

}  // namespace trigger
