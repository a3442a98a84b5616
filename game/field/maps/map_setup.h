// What the entries of MapDataManagerJmpTbl share. MapDataManager calls
// each with A0 = its routine word in the set-up list (saved by the walker),
// A1 = the table and D0.w = 4 x the entry number (the high word as the last
// entry left it); every other register is as the previous entry left it,
// so an entry that reads a register it did not set sees that value. An
// entry returns Z set to go on with the list, Z clear to end the walk.
//
// Most entries are one rule (flag tests in a fixed order, then actions),
// sometimes with a second rule run otherwise or after it; those are a
// SetupRecord each, carried out by run_setup. The others are written out.
#pragma once

#include "game/field/field.h"

// The address MapDataManager's call of an entry pushes.
inline constexpr u32 kMapSetupReturn = 0x051B50;

// Slot n of Field_ObjectTable as the entries hold it (sign-extended).
constexpr u32 setup_slot(u32 n) { return 0xFFFF0000u | (Field_ObjectTable + FieldObj_Size * n); }

// The end of every entry but 133-159: D7 = 0 by moveq (Z set, N, V and C
// clear) and return, so the walk goes on.
inline u32 map_setup_end() {
  D7 = 0;
  flags_move32(D7);
  return RTS();
}

// ---- records --------------------------------------------------------------------
// One flag test: an event flag (EventFlags_Test) or a temporary flag
// (TempEveFlags_Test) and the state the rule wants.
struct SetupFlag {
  bool temp;
  u8 number;
  bool set;
};
constexpr SetupFlag e_set(u8 n) { return {false, n, true}; }
constexpr SetupFlag e_clear(u8 n) { return {false, n, false}; }
constexpr SetupFlag t_set(u8 n) { return {true, n, true}; }
constexpr SetupFlag t_clear(u8 n) { return {true, n, false}; }

// A condition as the routine tests it: terms tried in order until one holds,
// each a run of flags tested in order until one fails. No terms: always.
// "A, or B" is two terms of one flag, "A and B" one term of two flags, so
// a flag is tested only when the earlier ones have not decided.
struct SetupCond {
  u8 terms = 0;
  u8 length[2] = {};
  SetupFlag flag[3] = {};
};
constexpr SetupCond always() { return {}; }
constexpr SetupCond when(SetupFlag a) { return {1, {1, 0}, {a}}; }
constexpr SetupCond either(SetupFlag a, SetupFlag b) { return {2, {1, 1}, {a, b}}; }
constexpr SetupCond both(SetupFlag a, SetupFlag b) { return {1, {2, 0}, {a, b}}; }
// A, or (B and C).
constexpr SetupCond either_both(SetupFlag a, SetupFlag b, SetupFlag c) { return {2, {1, 2}, {a, b, c}}; }

enum class SetupAct : u8 {
  None,        // ends a rule's list
  Empty,       // a: slot; A4 = the slot, type word := 0
  EmptyRun,    // a: first slot, b: count; a loop of A4 stepping 64 (A4 ends past)
  SlotWord,    // a: slot, b: offset, c: word
  SlotByte,    // a: slot, b: offset, c: byte
  Cell,        // a: 0 FG / 1 BG, b: column, c: row; n bytes at offsets from the cell
  Colours,     // a: Palette_Buf offset, b: cartridge words, c: count; one word a pass
  ColourWord,  // a: Palette_Buf offset, c: word
  ColourLong,  // a: Palette_Buf offset, b: long
  TempClear,   // a: temporary flag
  Kos,         // a: packed block, b: destination
  Nem,         // a: first tile, b: Nemesis art
  VdpWord,     // c: word to the control port through A6
  RamByte,     // a: address, c: byte
  RamWord,     // a: address, c: word
  VramWords,   // a: tile, b: cartridge words, 16 through the data port
  ClearD0,     // D0 := 0
};

struct SetupAction {
  SetupAct kind = SetupAct::None;
  u32 a = 0, b = 0;
  u16 c = 0;
  u8 n = 0;
  s16 offset[4] = {};
  u8 value[4] = {};
};

inline constexpr u32 kSetupFG = 0, kSetupBG = 1;

constexpr SetupAction empty(u32 slot) { return {SetupAct::Empty, slot}; }
constexpr SetupAction empty_run(u32 first, u32 count) { return {SetupAct::EmptyRun, first, count}; }
constexpr SetupAction set_type(u32 slot, u16 type) { return {SetupAct::SlotWord, slot, FieldObj_Type, type}; }
constexpr SetupAction set_x(u32 slot, u16 x) { return {SetupAct::SlotWord, slot, FieldObj_PosX, x}; }
constexpr SetupAction set_y(u32 slot, u16 y) { return {SetupAct::SlotWord, slot, FieldObj_PosY, y}; }
constexpr SetupAction set_dialogue(u32 slot, u8 d) { return {SetupAct::SlotByte, slot, FieldObj_Dialogue, d}; }
// (column, row) := a; with b, the next column := b.
constexpr SetupAction cell(u32 layer, u32 c, u16 r, u8 a) { return {SetupAct::Cell, layer, c, r, 1, {0}, {a}}; }
constexpr SetupAction cell(u32 layer, u32 c, u16 r, u8 a, u8 b) {
  return {SetupAct::Cell, layer, c, r, 2, {0, 1}, {a, b}};
}
// (column, row) := a b, and two more bytes at offsets from the cell.
constexpr SetupAction cell(u32 layer, u32 c, u16 r, u8 a, u8 b, s16 o3, u8 v3, s16 o4, u8 v4) {
  return {SetupAct::Cell, layer, c, r, 4, {0, 1, o3, o4}, {a, b, v3, v4}};
}
// Line `line` colours first.. := `count` words from the cartridge.
constexpr SetupAction colours(u32 line, u32 first, u32 src, u16 count) {
  return {SetupAct::Colours, 32 * line + 2 * first, src, count};
}
constexpr SetupAction colour(u32 line, u32 c, u16 v) { return {SetupAct::ColourWord, 32 * line + 2 * c, 0, v}; }
// Colours c and c + 1 of a line by one long store.
constexpr SetupAction colour_pair(u32 line, u32 c, u32 v) { return {SetupAct::ColourLong, 32 * line + 2 * c, v}; }
constexpr SetupAction temp_clear(u8 n) { return {SetupAct::TempClear, n}; }
constexpr SetupAction kos(u32 src, u32 dest) { return {SetupAct::Kos, src, dest}; }
constexpr SetupAction nem(u16 tile, u32 src) { return {SetupAct::Nem, tile, src}; }
constexpr SetupAction vdp_word(u16 w) { return {SetupAct::VdpWord, 0, 0, w}; }
constexpr SetupAction ram_byte(u32 at, u8 v) { return {SetupAct::RamByte, at, 0, v}; }
constexpr SetupAction ram_word(u32 at, u16 v) { return {SetupAct::RamWord, at, 0, v}; }
constexpr SetupAction vram_words(u16 tile, u32 src) { return {SetupAct::VramWords, tile, src}; }
constexpr SetupAction clear_d0() { return {SetupAct::ClearD0}; }

inline constexpr u32 kSetupRuleActions = 8;
struct SetupRule {
  SetupCond cond;
  SetupAction act[kSetupRuleActions] = {};
};

// How the second rule follows the first: not at all, only when the first
// rule's condition failed, or in any case after it.
enum class SetupLink : u8 { None, Otherwise, Then };

struct SetupRecord {
  SetupRule first;
  SetupLink link = SetupLink::None;
  SetupRule second = {};
};

// Carries out a record and ends the entry (map_setup_end).
u32 run_setup(ORBT_CALLER, const SetupRecord& r);

// The tests of the written-out entries: D0.w = flag n, then the test
// routine; Z clear when the flag is set.
#define SETUP_TEST_E(n)              \
  do {                               \
    setw(D0, (n));                   \
    JSR(EventFlags_Test, RA_SELF);   \
  } while (0)
#define SETUP_TEST_T(n)                \
  do {                                 \
    setw(D0, (n));                     \
    JSR(TempEveFlags_Test, RA_SELF);   \
  } while (0)

// Empties slot n: A4 = the slot, its type word := 0.
inline void setup_empty(u32 n) {
  A4 = setup_slot(n);
  wr16(A4 + FieldObj_Type, 0);
}

// Locates the cell (column c, row r) of the FG (layer 0) or BG layout:
// D1.w = c, D2.w = r, D3.w = layer, then GetMapLayoutOffset (A1 = the cell).
#define SETUP_LOCATE(layer, c, r)         \
  do {                                    \
    setw(D1, (c));                        \
    setw(D2, (r));                        \
    setw(D3, (layer));                    \
    JSR(GetMapLayoutOffset, RA_SELF);     \
  } while (0)
