// The four arrays of 256 one-bit flags that open the save block (story
// events, opened chests, temporary events, towns reached): test, set, clear
// and toggle of one flag. Flag n (the low byte of D0) is bit 7 - (n mod 8)
// of byte n div 8 of its array; saved games and the host side read this
// layout. Every entry answers Z set when the flag was clear, clears X, N, V
// and C, keeps D0-D2 and A0 (saved on the stack) and writes only the
// flag's byte. Each entry names its array and goes on in its group's body.
#include "game/field/field.h"

namespace {

enum class FlagOp { Test, Set, Clear, Toggle };

// The group bodies: D0.w = n >> 3 (the byte), D1.w = 7 - (n & 7) (the
// bit, a subtraction that leaves X, N, V and C clear), then the bit
// operation with Z = the old bit inverted, and the saved registers back.
u32 flag_body(FlagOp op) {
  setw(D0, D0 & 0xFF);
  setw(D2, D0);
  setw(D0, (D0 & 0xFFFF) >> 3);
  setw(D2, D2 & 7);
  setw(D1, 7);
  setw(D1, SUB16(D1, D2));
  u32 at = A0 + (D0 & 0xFFFF);
  u8 byte = rd8(at);
  u8 mask = (u8)(1u << (D1 & 7));
  flags_btst(byte, D1 & 7);
  if (op == FlagOp::Set) wr8(at, byte | mask);
  if (op == FlagOp::Clear) wr8(at, byte & ~mask);
  if (op == FlagOp::Toggle) wr8(at, byte ^ mask);
  movem_pop_l(0x0107);
  return RTS();
}

// An entry: D0-D2 and A0 saved, A0 = the array.
void flag_entry(u32 array) {
  movem_push_l(0x0107);
  A0 = array;
}

}  // namespace

ORBT_ROUTINE(057624, EventFlags_Test) {
  flag_entry(EventFlags);
  return flag_body(FlagOp::Test);
}

ORBT_ROUTINE(05762E, ChestFlags_Test) {
  flag_entry(ChestFlags);
  return flag_body(FlagOp::Test);
}

ORBT_ROUTINE(057638, TempEveFlags_Test) {
  flag_entry(TempEveFlags);
  return flag_body(FlagOp::Test);
}

// Reached only through computed calls.
ORBT_ROUTINE(057642, sub_57642) {  // TownFlags test
  flag_entry(TownFlags);
  return flag_body(FlagOp::Test);
}

ORBT_ROUTINE(057666, EventFlags_Set) {
  flag_entry(EventFlags);
  return flag_body(FlagOp::Set);
}

ORBT_ROUTINE(057670, ChestFlags_Set) {
  flag_entry(ChestFlags);
  return flag_body(FlagOp::Set);
}

ORBT_ROUTINE(05767A, TempEveFlags_Set) {
  flag_entry(TempEveFlags);
  return flag_body(FlagOp::Set);
}

ORBT_ROUTINE(057684, TownFlags_Set) {
  flag_entry(TownFlags);
  return flag_body(FlagOp::Set);
}

ORBT_ROUTINE(0576A8, EventFlags_Clear) {
  flag_entry(EventFlags);
  return flag_body(FlagOp::Clear);
}

ORBT_ROUTINE(0576B2, ChestFlags_Clear) {
  flag_entry(ChestFlags);
  return flag_body(FlagOp::Clear);
}

ORBT_ROUTINE(0576BC, TempEveFlags_Clear) {
  flag_entry(TempEveFlags);
  return flag_body(FlagOp::Clear);
}

// Reached only through computed calls.
ORBT_ROUTINE(0576E0, sub_576E0) {  // EventFlags toggle
  flag_entry(EventFlags);
  return flag_body(FlagOp::Toggle);
}

ORBT_ROUTINE(0576EA, TempEveFlags_Toggle) {
  flag_entry(TempEveFlags);
  return flag_body(FlagOp::Toggle);
}
