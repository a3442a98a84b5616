// The map update entries that cycle colours of Palette_Buf from cartridge
// tables (water, lights, machinery): four-phase cycles on VInt_Counter, and
// step lists on the map's two step counters, some of them only while story
// flags allow. VInt_Prepare sends the changed palette at the frame's wait.
#include "game/field/maps/map_updates.h"

namespace {

// ---- four-phase cycles -----------------------------------------------------------
// On frames where VInt_Counter is a multiple of `gate` (a power of two),
// phase k = (VInt_Counter / gate) & 3; colour i := the word at table +
// row[i] + 2k. The colours change every `gate` frames and repeat every
// 4 x gate.
struct PhaseCycle {
  u16 gate;
  u32 table;
  u8 colours;
  u8 dest[4];  // byte offsets in Palette_Buf
  u8 row[4];   // byte offsets in the table
};

u32 phase_cycle(const PhaseCycle& c) {
  setw(D0, rd16(VInt_Counter));
  if ((D0 & (c.gate - 1u)) != 0) return map_update_end();
  setw(D0, ((D0 & 0xFFFF) / c.gate & 3) << 1);
  A1 = c.table;
  for (u32 i = 0; i < c.colours; i++)
    wr16(map_colour(c.dest[i]), rd16(A1 + c.row[i] + (D0 & 0xFFFF)));
  return map_update_end();
}

constexpr PhaseCycle kEntry1{16, MapUpd01_Colours, 4, {0x32, 0x34, 0x36, 0x38}, {0, 8, 16, 24}};
constexpr PhaseCycle kEntry2{8, MapUpd02_Colours, 4, {0x34, 0x36, 0x38, 0x3A}, {0, 8, 16, 24}};
constexpr PhaseCycle kEntry3{16, MapUpd03_Colours, 3, {0x32, 0x34, 0x36}, {0, 8, 16}};
constexpr PhaseCycle kEntry4{8, MapUpd04_Colours, 4, {0x14, 0x16, 0x18, 0x1A}, {0, 8, 16, 24}};
constexpr PhaseCycle kEntry8{8, MapUpd08_Colours, 4, {0x14, 0x16, 0x18, 0x1A}, {0, 8, 16, 24}};
constexpr PhaseCycle kEntry9{8, MapUpd09_Colours, 4, {0x34, 0x36, 0x38, 0x3A}, {0, 8, 16, 24}};
constexpr PhaseCycle kEntry10{8, MapUpd10_Colours, 4, {0x14, 0x16, 0x18, 0x1A}, {0, 8, 16, 24}};
constexpr PhaseCycle kEntry12{8, MapUpd12_Colours, 4, {0x26, 0x28, 0x2A, 0x2C}, {0, 8, 16, 24}};
constexpr PhaseCycle kEntry35{4, MapUpd35_Colours, 3, {0x14, 0x16, 0x18}, {0, 8, 16}};
// The fourth row starts 20 bytes in, overlapping the third.
constexpr PhaseCycle kEntry36{8, MapUpd36_Colours, 4, {0x22, 0x24, 0x26, 0x28}, {0, 8, 16, 20}};

// ---- step lists ------------------------------------------------------------------
// One step: i := the counter, 0 when it is `steps` or more (a counter other
// code left high restarts); colour j := the word at table + offset[j] +
// 2i; the counter + 1. Several entries of one map that use the same
// counter advance it in turn.
struct StepList {
  u32 counter;  // Map_AnimCounterA or Map_AnimCounterB
  u8 steps;
  u32 table;
  u8 colours;
  u8 dest[4];    // byte offsets in Palette_Buf
  u8 offset[4];  // byte offsets of the lists in the table
};

void step_list(const StepList& l) {
  D1 = rd8(l.counter);
  if ((D1 & 0xFF) >= l.steps) {
    wr8(l.counter, 0);
    D1 = 0;
  }
  setw(D1, D1 << 1);
  A1 = l.table;
  for (u32 j = 0; j < l.colours; j++)
    wr16(map_colour(l.dest[j]), rd16(A1 + l.offset[j] + (D1 & 0xFFFF)));
  wr8(l.counter, (u8)(rd8(l.counter) + 1));
}

// The story conditions of the step-list entries (E n = event flag n).
enum class Cond : u8 {
  Always,
  NoE101NoE97,    // E 101 and E 97 both clear
  E218OrNone,     // E 218 set, or E 218, E 101 and E 97 all clear
  NoE102,         // E 102 clear
  E64,            // E 64 set
  NoE101,         // E 101 clear
  NoE187ButE179,  // E 187 clear and E 179 set
};

// A step-list entry: while its condition holds, one step every 8 frames
// (VInt_Counter & 7 = 0) of its list and then of `then`; while it fails,
// the fixed colours (when it has them) on every frame, into the list's
// first two colours. The condition is tested on every frame, before the
// frame gate.
struct StepCycle {
  Cond cond;
  StepList list;
  const StepList* then = nullptr;
  bool has_fixed = false;
  u16 fixed[2] = {0, 0};
};

// Z clear after the test when event flag n is set.
#define EVENT_FLAG_TEST(n)           \
  do {                               \
    D0 = (n);                        \
    JSR(EventFlags_Test, RA_SELF);   \
  } while (0)

u32 step_cycle(ORBT_CALLER, const StepCycle& e) {
  bool holds = true;
  switch (e.cond) {
    case Cond::Always:
      break;
    case Cond::NoE101NoE97:
      EVENT_FLAG_TEST(101);
      if (m68k.Z) EVENT_FLAG_TEST(97);
      holds = m68k.Z;
      break;
    case Cond::E218OrNone:
      EVENT_FLAG_TEST(218);
      if (!m68k.Z) break;
      EVENT_FLAG_TEST(101);
      if (m68k.Z) EVENT_FLAG_TEST(97);
      holds = m68k.Z;
      break;
    case Cond::NoE102:
      EVENT_FLAG_TEST(102);
      holds = m68k.Z;
      break;
    case Cond::E64:
      EVENT_FLAG_TEST(64);
      holds = !m68k.Z;
      break;
    case Cond::NoE101:
      EVENT_FLAG_TEST(101);
      holds = m68k.Z;
      break;
    case Cond::NoE187ButE179:
      EVENT_FLAG_TEST(187);
      if (m68k.Z) {
        EVENT_FLAG_TEST(179);
        holds = !m68k.Z;
      } else {
        holds = false;
      }
      break;
  }
  if (!holds) {
    if (e.has_fixed) {
      wr16(map_colour(e.list.dest[0]), e.fixed[0]);
      wr16(map_colour(e.list.dest[1]), e.fixed[1]);
    }
    return map_update_end();
  }
  if ((rd16(VInt_Counter) & 7) != 0) return map_update_end();
  step_list(e.list);
  if (e.then) step_list(*e.then);
  return map_update_end();
}

// Two colours whose lists start 12 bytes apart (so the lists of eight steps
// share two words).
constexpr StepList pair(u32 counter, u8 steps, u32 table, u8 first, u8 second) {
  return {counter, steps, table, 2, {first, second}, {0, 12}};
}

constexpr StepList kEntry11{Map_AnimCounterB, 6, MapUpd11_Colours, 1, {0x34}, {0}};
constexpr StepList kEntry14Then{Map_AnimCounterB, 8, MapUpd14_ColoursB, 2, {0x38, 0x3A}, {0, 16}};
constexpr StepCycle kEntry14{Cond::Always, pair(Map_AnimCounterA, 6, MapUpd14_ColoursA, 0x18, 0x1A), &kEntry14Then};
constexpr StepCycle kEntry19{Cond::Always, pair(Map_AnimCounterA, 6, MapUpd19_Colours, 0x18, 0x1A)};
constexpr StepCycle kEntry20{Cond::Always, pair(Map_AnimCounterB, 8, MapUpd20_Colours, 0x38, 0x3A)};
constexpr StepCycle kEntry21{Cond::Always, pair(Map_AnimCounterA, 6, MapUpd21_Colours, 0x18, 0x1A)};
constexpr StepCycle kEntry22{Cond::NoE101NoE97, pair(Map_AnimCounterA, 6, MapUpd22_Colours, 0x18, 0x1A)};
constexpr StepCycle kEntry23{Cond::E218OrNone, pair(Map_AnimCounterA, 6, MapUpd23_Colours, 0x38, 0x3A), nullptr,
                             true, {0x0860, 0x0068}};
constexpr StepCycle kEntry24{Cond::E218OrNone, pair(Map_AnimCounterB, 6, MapUpd24_Colours, 0x18, 0x1A)};
constexpr StepCycle kEntry25{Cond::NoE101NoE97, pair(Map_AnimCounterB, 8, MapUpd25_Colours, 0x18, 0x1A), nullptr,
                             true, {0x0024, 0x0240}};
constexpr StepCycle kEntry26{
    Cond::Always, {Map_AnimCounterA, 6, MapUpd26_Colours, 4, {0x38, 0x3A, 0x18, 0x1A}, {0, 12, 24, 36}}};
constexpr StepCycle kEntry27{Cond::Always, pair(Map_AnimCounterB, 8, MapUpd27_Colours, 0x38, 0x3A)};
constexpr StepCycle kEntry28{Cond::NoE102, pair(Map_AnimCounterB, 8, MapUpd28_Colours, 0x18, 0x1A)};
constexpr StepCycle kEntry29{Cond::NoE102, pair(Map_AnimCounterA, 6, MapUpd29_Colours, 0x38, 0x3A)};
constexpr StepCycle kEntry30{Cond::Always, {Map_AnimCounterB, 14, MapUpd30_Colours, 2, {0x34, 0x38}, {0, 28}}};
constexpr StepCycle kEntry32{Cond::E64, pair(Map_AnimCounterA, 6, MapUpd32_Colours, 0x38, 0x3A)};
constexpr StepCycle kEntry33{Cond::Always, pair(Map_AnimCounterA, 6, MapUpd33_Colours, 0x38, 0x3A)};
constexpr StepCycle kEntry39{Cond::E218OrNone, pair(Map_AnimCounterA, 6, MapUpd39_Colours, 0x18, 0x1A)};
constexpr StepCycle kEntry40{Cond::NoE101, pair(Map_AnimCounterB, 8, MapUpd40_Colours, 0x38, 0x3A)};
constexpr StepCycle kEntry41{Cond::NoE101, pair(Map_AnimCounterA, 6, MapUpd41_Colours, 0x18, 0x1A)};
constexpr StepCycle kEntry43{Cond::Always, pair(Map_AnimCounterA, 6, MapUpd43_Colours, 0x18, 0x1A)};
constexpr StepCycle kEntry53{Cond::NoE187ButE179, pair(Map_AnimCounterA, 6, MapUpd53_Colours, 0x18, 0x1A)};
constexpr StepCycle kEntry54{Cond::NoE187ButE179, pair(Map_AnimCounterB, 8, MapUpd54_Colours, 0x38, 0x3A)};

// Entry 44: a list of 14 bytes, each the low byte of colour 13 of line 0.
constexpr u8 kEntry44Steps = 14;

}  // namespace

ORBT_ROUTINE(054976, loc_54976) { return phase_cycle(kEntry1); }
ORBT_ROUTINE(05497A, loc_5497A) { return phase_cycle(kEntry2); }
ORBT_ROUTINE(05497E, loc_5497E) { return phase_cycle(kEntry3); }
ORBT_ROUTINE(054982, loc_54982) { return phase_cycle(kEntry4); }
ORBT_ROUTINE(054992, loc_54992) { return phase_cycle(kEntry8); }
ORBT_ROUTINE(054996, loc_54996) { return phase_cycle(kEntry9); }
ORBT_ROUTINE(05499A, loc_5499A) { return phase_cycle(kEntry10); }
ORBT_ROUTINE(0549A2, loc_549A2) { return phase_cycle(kEntry12); }
ORBT_ROUTINE(0549FE, loc_549FE) { return phase_cycle(kEntry35); }
ORBT_ROUTINE(054A02, loc_54A02) { return phase_cycle(kEntry36); }

// Entry 11 keeps its own frame count in counter A (+1 a call) and takes a
// step of its list on counter B whenever that count reaches a multiple of 8.
ORBT_ROUTINE(05499E, loc_5499E) {
  wr8(Map_AnimCounterA, (u8)(rd8(Map_AnimCounterA) + 1));
  if ((rd8(Map_AnimCounterA) & 7) == 0) step_list(kEntry11);
  return map_update_end();
}

ORBT_ROUTINE(0549AA, loc_549AA) { return step_cycle(SELF, kEntry14); }
ORBT_ROUTINE(0549BE, loc_549BE) { return step_cycle(SELF, kEntry19); }
ORBT_ROUTINE(0549C2, loc_549C2) { return step_cycle(SELF, kEntry20); }
ORBT_ROUTINE(0549C6, loc_549C6) { return step_cycle(SELF, kEntry21); }
ORBT_ROUTINE(0549CA, loc_549CA) { return step_cycle(SELF, kEntry22); }
ORBT_ROUTINE(0549CE, loc_549CE) { return step_cycle(SELF, kEntry23); }
ORBT_ROUTINE(0549D2, loc_549D2) { return step_cycle(SELF, kEntry24); }
ORBT_ROUTINE(0549D6, loc_549D6) { return step_cycle(SELF, kEntry25); }
ORBT_ROUTINE(0549DA, loc_549DA) { return step_cycle(SELF, kEntry26); }
ORBT_ROUTINE(0549DE, loc_549DE) { return step_cycle(SELF, kEntry27); }
ORBT_ROUTINE(0549E2, loc_549E2) { return step_cycle(SELF, kEntry28); }
ORBT_ROUTINE(0549E6, loc_549E6) { return step_cycle(SELF, kEntry29); }
ORBT_ROUTINE(0549EA, loc_549EA) { return step_cycle(SELF, kEntry30); }

// Entry 31: on frames where VInt_Counter & 7 = 0, colours 11 and 13 of
// line 1 from two lists 32 bytes apart. The step is formed from the same
// three bits of VInt_Counter that gate the entry, so it is always the
// lists' first word.
ORBT_ROUTINE(0549EE, loc_549EE) {
  setw(D0, rd16(VInt_Counter) & 7);
  if ((D0 & 0xFFFF) != 0) return map_update_end();
  A1 = MapUpd31_Colours + ((D0 & 0xFFFF) << 1);
  wr16(map_colour(0x36), rd16(A1));
  wr16(map_colour(0x3A), rd16(A1 + 32));
  return map_update_end();
}

ORBT_ROUTINE(0549F2, loc_549F2) { return step_cycle(SELF, kEntry32); }
ORBT_ROUTINE(0549F6, loc_549F6) { return step_cycle(SELF, kEntry33); }
ORBT_ROUTINE(054A0E, loc_54A0E) { return step_cycle(SELF, kEntry39); }
ORBT_ROUTINE(054A12, loc_54A12) { return step_cycle(SELF, kEntry40); }
ORBT_ROUTINE(054A16, loc_54A16) { return step_cycle(SELF, kEntry41); }

// Entry 43 runs the space colours, which a cutscene also calls directly.
ORBT_ROUTINE(054A1E, loc_54A1E) { return MapUpdate_ZevadKovarSpacePal(); }
ORBT_ROUTINE(055B80, MapUpdate_ZevadKovarSpacePal) { return step_cycle(SELF, kEntry43); }

// Entry 44: every 8 frames colour 13 of line 0 := the next byte of its
// list (counter A, 14 steps), zero-extended.
ORBT_ROUTINE(054A22, loc_54A22) {
  if ((rd16(VInt_Counter) & 7) != 0) return map_update_end();
  D1 = rd8(Map_AnimCounterA);
  if ((D1 & 0xFF) >= kEntry44Steps) {
    wr8(Map_AnimCounterA, 0);
    D1 = 0;
  }
  wr16(map_colour(0x1A), rd8(MapUpd44_Colours + D1));
  wr8(Map_AnimCounterA, (u8)(rd8(Map_AnimCounterA) + 1));
  return map_update_end();
}

ORBT_ROUTINE(054A46, loc_54A46) { return step_cycle(SELF, kEntry53); }
ORBT_ROUTINE(054A4A, loc_54A4A) { return step_cycle(SELF, kEntry54); }
