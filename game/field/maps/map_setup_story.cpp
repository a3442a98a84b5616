// The written-out set-up entries that follow the story with steps of their
// own: layout cells chosen by flags (5, 21, 22, 32, 85, 129), flags kept in
// step with others or with the leader's place (26, 61, 62), and object
// slots emptied by chains of flags (100, 101, 103, 114-116, 128).
#include "game/field/maps/map_setup.h"

namespace {

// The chunk pair the FG gates of entries 21 and 22 show.
constexpr u8 kGateLeft = 0xCC, kGateRight = 0xCD;

// A gate of entries 21 and 22: the pair at (column, row_clear), or at
// (column, row_set) while the temporary flag is set.
struct Gate {
  u8 flag, column, row_clear, row_set;
};
constexpr Gate kEntry21[] = {{9, 22, 17, 22}, {10, 22, 29, 24}};
constexpr Gate kEntry22[] = {{13, 14, 21, 28}, {14, 17, 11, 18}, {15, 28, 11, 18}, {16, 31, 21, 28}};

// One step of entries 100 and 101: the event flag in the state wanted
// empties the slots.
struct SlotStep {
  u8 flag;
  bool set;
  u8 first, count;
};
constexpr SlotStep kEntry100[] = {{226, true, 17, 2}, {229, true, 12, 5}, {212, false, 19, 3}};
constexpr SlotStep kEntry101[] = {{227, true, 17, 2}, {230, true, 12, 5}, {210, false, 19, 2}};

// Entry 103's last steps: each flag set empties its own slot.
struct FlagSlot {
  u8 flag, slot;
};
constexpr FlagSlot kEntry103Own[] = {{220, 17}, {219, 18}, {221, 19}, {222, 20}, {223, 21}};

// Entries 114-116: event flags tested in order up to the first one set,
// which keeps the slot or empties it; none set, the last field decides.
struct FlagChain {
  u8 slot;
  u8 count;
  u8 flag[6];
  u8 keeps;  // bit i: flag[i] keeps the slot
  bool none_empties;
};
constexpr FlagChain kEntry114{23, 6, {36, 35, 34, 33, 32, 31}, 0b001000, false};
constexpr FlagChain kEntry115{19, 6, {36, 35, 34, 33, 32, 31}, 0b100100, true};
constexpr FlagChain kEntry116{21, 5, {36, 35, 34, 33, 32}, 0b10010, true};

void empty_slots(u32 first, u32 count) {
  for (u32 n = first; n < first + count; n++) setup_empty(n);
}

// Entries 61 and 62: the leader's pixel position.
u16 leader_x() { return rd16(Field_ObjectTable + FieldObj_PosX); }
u16 leader_y() { return rd16(Field_ObjectTable + FieldObj_PosY); }

u32 gates(ORBT_CALLER, const Gate* g, u32 count) {
  for (u32 i = 0; i < count; i++) {
    SETUP_TEST_T(g[i].flag);
    const u8 row = m68k.Z ? g[i].row_clear : g[i].row_set;
    SETUP_LOCATE(kSetupFG, g[i].column, row);
    wr8(A1, kGateLeft);
    wr8(A1 + 1, kGateRight);
  }
  return map_setup_end();
}

u32 slot_steps(ORBT_CALLER, const SlotStep* s, u32 count) {
  for (u32 i = 0; i < count; i++) {
    SETUP_TEST_E(s[i].flag);
    if ((!m68k.Z) == s[i].set) empty_slots(s[i].first, s[i].count);
  }
  return map_setup_end();
}

u32 flag_chain(ORBT_CALLER, const FlagChain& c) {
  for (u32 i = 0; i < c.count; i++) {
    SETUP_TEST_E(c.flag[i]);
    if (m68k.Z) continue;
    if (!(c.keeps >> i & 1)) setup_empty(c.slot);
    return map_setup_end();
  }
  if (c.none_empties) setup_empty(c.slot);
  return map_setup_end();
}

// Entries 5 and 129: at each {column, row} byte pair of a cartridge table,
// the BG cell pair := a b. D1 and D2 are cleared whole before the bytes go
// in; D6.w steps the table by 2 and D7.w counts the pairs down.
u32 table_cells(ORBT_CALLER, u32 table, u16 pairs, u8 a, u8 b) {
  A0 = table;
  setw(D6, 0);
  setw(D7, pairs - 1u);
  do {
    D1 = 0;
    D2 = 0;
    setb(D1, rd8(A0 + sx16(D6)));
    setb(D2, rd8(A0 + sx16(D6) + 1));
    D3 = kSetupBG;
    JSR(GetMapLayoutOffset, RA_SELF);
    wr8(A1, a);
    wr8(A1 + 1, b);
    setw(D6, D6 + 2);
  } while (DBF(D7));
  return map_setup_end();
}

}  // namespace

// Entry 5: event 51 gives line 3 other colours (8 longs) and four BG cell
// pairs the chunks 0x59 0x5A.
ORBT_ROUTINE(051B78, loc_51B78) {
  SETUP_TEST_E(51);
  if (m68k.Z) return map_setup_end();
  A0 = MapSetup05_Colours;
  A1 = 0xFFFF0000u | (Palette_Buf + 3 * 32);
  setw(D7, 7);
  do {
    wr32(A1, rd32(A0));
    A0 += 4;
    A1 += 4;
  } while (DBF(D7));
  return table_cells(SELF, MapSetup05_Cells, 4, 0x59, 0x5A);
}

// Entry 21: two FG gates, each in its closed or open row by its flag.
ORBT_ROUTINE(051BB8, loc_51BB8) { return gates(SELF, kEntry21, 2); }

// Entry 22: four FG gates.
ORBT_ROUTINE(051BBC, loc_51BBC) { return gates(SELF, kEntry22, 4); }

// Entry 26: event 20 on while event 51 is off, off once it is on.
ORBT_ROUTINE(051BCC, loc_51BCC) {
  SETUP_TEST_E(51);
  const bool on = m68k.Z;
  setw(D0, 20);
  if (on) {
    JSR(EventFlags_Set, RA_SELF);
  } else {
    JSR(EventFlags_Clear, RA_SELF);
  }
  return map_setup_end();
}

// Entry 32: event 103, or not yet 66, empties slots 12-15; with 66 (so 103
// as well) three cells change too, the FG two by the BG cell's offset.
ORBT_ROUTINE(051BE4, loc_51BE4) {
  SETUP_TEST_E(103);
  if (m68k.Z) {
    SETUP_TEST_E(66);
    if (!m68k.Z) return map_setup_end();
  }
  empty_slots(12, 4);
  SETUP_TEST_E(66);
  if (m68k.Z) return map_setup_end();
  SETUP_LOCATE(kSetupBG, 17, 16);
  wr8(A1, 0xA2);
  wr8(A1 - (Map_LayoutBG - Map_LayoutFG), 0xA4);
  wr8(A1 - (Map_LayoutBG - Map_LayoutFG) - 32, 0xA3);
  return map_setup_end();
}

// Entry 61: temporary flag 21 is set exactly while the leader stands at or
// beyond (0x3C0, 0x3C0).
ORBT_ROUTINE(051C58, loc_51C58) {
  setw(D0, 21);
  JSR(TempEveFlags_Clear, RA_SELF);
  if (leader_x() >= 0x03C0 && leader_y() >= 0x03C0) {
    setw(D0, 21);
    JSR(TempEveFlags_Set, RA_SELF);
  }
  return map_setup_end();
}

// Entry 62: temporary flag 23 is set exactly while the leader stands at X
// 0x3E0 or more and Y 0x180 or less.
ORBT_ROUTINE(051C5C, loc_51C5C) {
  setw(D0, 23);
  JSR(TempEveFlags_Clear, RA_SELF);
  if (leader_x() >= 0x03E0 && leader_y() <= 0x0180) {
    setw(D0, 23);
    JSR(TempEveFlags_Set, RA_SELF);
  }
  return map_setup_end();
}

// Entry 85: event 217, or not yet 216, empties slots 12-14; otherwise two
// cells change. The first is written in the FG layout at the BG cell's
// byte offset, which is FG (15, 11) only when both layouts are as wide.
ORBT_ROUTINE(051CB8, loc_51CB8) {
  SETUP_TEST_E(217);
  if (m68k.Z) {
    SETUP_TEST_E(216);
    if (!m68k.Z) {
      SETUP_LOCATE(kSetupBG, 15, 11);
      wr8(A1 - (Map_LayoutBG - Map_LayoutFG), 0x5C);
      wr8(A1 + 32, 0x07);
      return map_setup_end();
    }
  }
  empty_slots(12, 3);
  return map_setup_end();
}

// Entry 100: three steps, each tested whatever the others did.
ORBT_ROUTINE(051CF4, loc_51CF4) { return slot_steps(SELF, kEntry100, 3); }

// Entry 101: the same with other flags.
ORBT_ROUTINE(051CF8, loc_51CF8) { return slot_steps(SELF, kEntry101, 3); }

// Entry 103: slots 12-16 go unless only event 217 is set; slots 17-21 go
// until event 218; then each of slots 17-21 goes by a flag of its own.
ORBT_ROUTINE(051D00, loc_51D00) {
  SETUP_TEST_E(217);
  bool first = m68k.Z;
  if (!first) {
    SETUP_TEST_E(218);
    first = !m68k.Z;
  }
  if (first) empty_slots(12, 5);
  SETUP_TEST_E(218);
  if (m68k.Z) empty_slots(17, 5);
  for (const FlagSlot& f : kEntry103Own) {
    SETUP_TEST_E(f.flag);
    if (!m68k.Z) setup_empty(f.slot);
  }
  return map_setup_end();
}

// Entries 114-116: the first set one of a run of event flags decides.
ORBT_ROUTINE(051D2C, loc_51D2C) { return flag_chain(SELF, kEntry114); }
ORBT_ROUTINE(051D30, loc_51D30) { return flag_chain(SELF, kEntry115); }
ORBT_ROUTINE(051D34, loc_51D34) { return flag_chain(SELF, kEntry116); }

// Entry 128: event 186 empties slots 12-14, else event 175 slots 12 and 13;
// either way slot 14's hidden bit is then cleared, even in a freed slot.
ORBT_ROUTINE(051D64, loc_51D64) {
  SETUP_TEST_E(186);
  if (!m68k.Z) {
    empty_slots(12, 3);
  } else {
    SETUP_TEST_E(175);
    if (m68k.Z) return map_setup_end();
    empty_slots(12, 2);
    A4 = setup_slot(14);
  }
  wr8(A4 + FieldObj_Flags, rd8(A4 + FieldObj_Flags) & ~(1u << FieldObjFlag_Hidden));
  return map_setup_end();
}

// Entry 129: three BG cell pairs from the cartridge's table := 0x55 0x56.
ORBT_ROUTINE(051D68, loc_51D68) { return table_cells(SELF, MapSetup129_Cells, 3, 0x55, 0x56); }
