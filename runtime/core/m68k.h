// The emulated 68000: register file, work RAM, the memory access rules and
// the helpers for the operations whose flag effects are intricate.
//
// Every cartridge routine is native code working on this state; nothing
// here decodes instructions.
#pragma once

#include <type_traits>

#include "runtime/core/bus.h"
#include "runtime/core/types.h"

struct M68kState {
  u32 D[8];      // data registers
  u32 A[8];      // address registers; A[7] is always the active stack
  u32 other_sp;  // USP while S = 1, SSP while S = 0
  u8 X, N, Z, V, C;
  u8 S;    // supervisor state
  u8 T;    // trace bit, kept but never acted on
  u8 IPL;  // interrupt mask 0-7
};

extern M68kState m68k;
extern u32 m68k_last_ret;
extern u8 m68k_ram[0x10000];

// Sets the reset state: all zero except S = 1, IPL = 7 and A7 = the long at
// cartridge address 0.
void m68k_reset();

// ---- memory rules -------------------------------------------------------
// Addresses are cut to 24 bits. At or above 0xFF0000 is work RAM; a read
// below m68k_rom_fast comes from the image; everything else is the bus.

inline constexpr u32 M68K_ADDR_MASK = 0xFFFFFF;
// Work RAM fills the top 64 KB of the address space.
inline constexpr u32 M68K_RAM_BASE = M68K_ADDR_MASK + 1 - (u32)sizeof m68k_ram;

inline bool m68k_is_ram(u32 addr) { return (addr & M68K_ADDR_MASK) >= M68K_RAM_BASE; }

inline u8 rd8(u32 addr) {
  addr &= M68K_ADDR_MASK;
  if (addr >= M68K_RAM_BASE) return m68k_ram[addr & 0xFFFF];
  if (addr < m68k_rom_fast) return m68k_rom[addr];
  return bus_rd8(addr);
}

inline u16 rd16(u32 addr) {
  addr &= M68K_ADDR_MASK;
  if (addr >= M68K_RAM_BASE) {
    u32 i = addr & 0xFFFF;
    // A word at RAM index 0xFFFF (an odd access the game never makes)
    // takes its second byte from index 0 so it stays inside the array.
    return (u16)(m68k_ram[i] << 8 | m68k_ram[(i + 1) & 0xFFFF]);
  }
  if (addr + 1 < m68k_rom_fast) return (u16)(m68k_rom[addr] << 8 | m68k_rom[addr + 1]);
  return bus_rd16(addr);
}

inline u32 rd32(u32 addr) {
  return (u32)rd16(addr) << 16 | rd16((addr + 2) & M68K_ADDR_MASK);
}

inline void wr8(u32 addr, u8 value) {
  addr &= M68K_ADDR_MASK;
  if (addr >= M68K_RAM_BASE)
    m68k_ram[addr & 0xFFFF] = value;
  else
    bus_wr8(addr, value);
}

inline void wr16(u32 addr, u16 value) {
  addr &= M68K_ADDR_MASK;
  if (addr >= M68K_RAM_BASE) {
    u32 i = addr & 0xFFFF;
    m68k_ram[i] = (u8)(value >> 8);
    m68k_ram[(i + 1) & 0xFFFF] = (u8)value;
  } else {
    bus_wr16(addr, value);
  }
}

inline void wr32(u32 addr, u32 value) {
  wr16(addr, (u16)(value >> 16));
  wr16((addr + 2) & M68K_ADDR_MASK, (u16)value);
}

inline void PUSH32(u32 value) {
  m68k.A[7] -= 4;
  wr32(m68k.A[7], value);
}

inline u32 POP32() {
  u32 v = rd32(m68k.A[7]);
  m68k.A[7] += 4;
  return v;
}

// The returns: RTS pops the return address, RTE the status word and then
// the return address (the status applied last, so a stack switch happens
// after the frame is off the stack). Both store the address in
// m68k_last_ret and give it back: `return RTS();`.
inline u32 RTS() {
  m68k_last_ret = POP32();
  return m68k_last_ret;
}


void m68k_set_sr(u16 sr);

inline u32 RTE() {
  u16 sr = rd16(m68k.A[7]);
  m68k.A[7] += 2;
  u32 ret = POP32();
  m68k_last_ret = ret;
  m68k_set_sr(sr);
  return ret;
}

// ---- arithmetic helpers ---------------------------------------------------
// a is the destination operand, b the source: SUB16(a, b) is SUB.W b,a.
// Each operation is written once for the three sizes (8, 16, 32 bits); the
// sized names below are what routines call.

template <int Bits>
inline constexpr u32 m68k_size_mask = Bits == 32 ? 0xFFFFFFFFu : (1u << Bits) - 1;

template <int Bits>
inline u32 m68k_add(u32 a, u32 b) {
  constexpr u32 mask = m68k_size_mask<Bits>;
  a &= mask, b &= mask;
  // The carry is the bit above the size: a long sum needs 33 bits.
  using Sum = std::conditional_t<Bits == 32, u64, u32>;
  Sum s = (Sum)a + b;
  u32 r = (u32)s & mask;
  m68k.C = m68k.X = (u8)(s >> Bits);
  m68k.N = (u8)(r >> (Bits - 1));
  m68k.Z = r == 0;
  m68k.V = (u8)((((a ^ r) & (b ^ r)) >> (Bits - 1)) & 1);
  return r;
}

// CMP: the flags of SUB but for X, which stays.
template <int Bits>
inline u32 m68k_cmp(u32 a, u32 b) {
  constexpr u32 mask = m68k_size_mask<Bits>;
  a &= mask, b &= mask;
  u32 r = (a - b) & mask;
  m68k.C = a < b;
  m68k.N = (u8)(r >> (Bits - 1));
  m68k.Z = a == b;
  m68k.V = (u8)((((a ^ b) & (a ^ r)) >> (Bits - 1)) & 1);
  return r;
}

template <int Bits>
inline u32 m68k_sub(u32 a, u32 b) {
  u32 r = m68k_cmp<Bits>(a, b);
  m68k.X = m68k.C;
  return r;
}

template <int Bits>
inline u32 m68k_neg(u32 a) {
  return m68k_sub<Bits>(0, a);
}

inline u32 ADD8(u32 a, u32 b) { return m68k_add<8>(a, b); }
inline u32 ADD16(u32 a, u32 b) { return m68k_add<16>(a, b); }
inline u32 ADD32(u32 a, u32 b) { return m68k_add<32>(a, b); }
inline u32 SUB8(u32 a, u32 b) { return m68k_sub<8>(a, b); }
inline u32 SUB16(u32 a, u32 b) { return m68k_sub<16>(a, b); }
inline u32 SUB32(u32 a, u32 b) { return m68k_sub<32>(a, b); }
inline void CMP8(u32 a, u32 b) { m68k_cmp<8>(a, b); }
inline void CMP16(u32 a, u32 b) { m68k_cmp<16>(a, b); }
inline void CMP32(u32 a, u32 b) { m68k_cmp<32>(a, b); }
inline u32 NEG8(u32 a) { return m68k_neg<8>(a); }
inline u32 NEG16(u32 a) { return m68k_neg<16>(a); }
inline u32 NEG32(u32 a) { return m68k_neg<32>(a); }

// MOVE, MOVEQ, TST, CLR, AND, OR, EOR, NOT, EXT, SWAP: N and Z from the
// result, V = C = 0, X unchanged.
template <int Bits>
inline void m68k_flags_move(u32 v) {
  v &= m68k_size_mask<Bits>;
  m68k.N = (u8)(v >> (Bits - 1));
  m68k.Z = v == 0;
  m68k.V = m68k.C = 0;
}
inline void flags_move8(u32 v) { m68k_flags_move<8>(v); }
inline void flags_move16(u32 v) { m68k_flags_move<16>(v); }
inline void flags_move32(u32 v) { m68k_flags_move<32>(v); }

// ---- shifts and rotates: (value, count, size 8/16/32) -> result ----------
u32 m68k_asl(u32 value, u32 count, int size);
u32 m68k_asr(u32 value, u32 count, int size);
u32 m68k_lsl(u32 value, u32 count, int size);
u32 m68k_lsr(u32 value, u32 count, int size);
u32 m68k_rol(u32 value, u32 count, int size);
u32 m68k_ror(u32 value, u32 count, int size);
u32 m68k_roxl(u32 value, u32 count, int size);

// ---- multiply and divide --------------------------------------------------
u32 m68k_mulu(u32 a, u32 b);
u32 m68k_muls(u32 a, u32 b);
// DIVU.W of the 32-bit *reg by the low word of divisor. Returns 0 (and
// changes nothing) on a zero divisor: the caller raises vector 5.
int m68k_divu(u32* reg, u32 divisor);

// ---- status register (m68k_set_sr is declared above, with RTE) -------------
inline u16 GET_SR() {
  return (u16)(m68k.T << 15 | m68k.S << 13 | m68k.IPL << 8 | m68k.X << 4 | m68k.N << 3 |
               m68k.Z << 2 | m68k.V << 1 | m68k.C);
}

