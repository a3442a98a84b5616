// 68000 register file, work RAM and the flag-exact helpers.
#include "runtime/core/m68k.h"

M68kState m68k;
u32 m68k_last_ret;
u8 m68k_ram[0x10000];

void m68k_reset() {
  m68k = M68kState{};
  m68k.S = 1;
  m68k.IPL = 7;
  m68k.A[7] = m68k_rom_size >= 4 ? rd32(0) : 0;
  m68k_last_ret = 0;
}

namespace {

inline u32 size_mask(int size) { return size == 32 ? 0xFFFFFFFFu : (1u << size) - 1; }

inline u32 top_bit(u32 v, int size) { return (v >> (size - 1)) & 1; }

// Sets N and Z from a result already cut to the size.
inline void set_nz(u32 r, int size) {
  m68k.N = (u8)top_bit(r, size);
  m68k.Z = r == 0;
}

// The shared count-0 rule: value unchanged, V = C = 0, X unchanged.
inline u32 shift_zero(u32 v, int size) {
  set_nz(v, size);
  m68k.V = 0;
  m68k.C = 0;
  return v;
}

}  // namespace

u32 m68k_asl(u32 value, u32 count, int size) {
  // The same result, C and X as a logical shift; only V differs.
  u32 r = m68k_lsl(value, count, size);
  u32 mask = size_mask(size);
  u32 v = value & mask;
  u32 n = count & 63;
  if (n == 0) {
    m68k.V = 0;
  } else if (n < (u32)size) {
    // The top n + 1 bits must be all equal for the sign to survive.
    u32 top_mask = (u32)((((u64)1 << (n + 1)) - 1) << (size - n - 1)) & mask;
    u32 top = v & top_mask;
    m68k.V = top != 0 && top != top_mask;
  } else {
    m68k.V = v != 0;
  }
  return r;
}

u32 m68k_asr(u32 value, u32 count, int size) {
  u32 mask = size_mask(size);
  u32 v = value & mask;
  u32 n = count & 63;
  if (n == 0) return shift_zero(v, size);
  u32 sign = top_bit(v, size);
  // Sign-extend to 64 bits so bits beyond the size read as the sign.
  s64 sv = sign ? (s64)((u64)v | ~(u64)mask) : (s64)v;
  u32 r;
  if (n < (u32)size) {
    r = (u32)(sv >> n) & mask;
    m68k.C = (u8)((sv >> (n - 1)) & 1);
  } else {
    r = sign ? mask : 0;
    m68k.C = (u8)sign;
  }
  m68k.X = m68k.C;
  m68k.V = 0;
  set_nz(r, size);
  return r;
}

u32 m68k_lsl(u32 value, u32 count, int size) {
  u32 mask = size_mask(size);
  u32 v = value & mask;
  u32 n = count & 63;
  if (n == 0) return shift_zero(v, size);
  u32 r;
  if (n < (u32)size) {
    r = (u32)(((u64)v << n) & mask);
    m68k.C = (u8)((v >> (size - n)) & 1);
  } else {
    r = 0;
    m68k.C = n == (u32)size ? (u8)(v & 1) : 0;
  }
  m68k.X = m68k.C;
  m68k.V = 0;
  set_nz(r, size);
  return r;
}

u32 m68k_lsr(u32 value, u32 count, int size) {
  u32 mask = size_mask(size);
  u32 v = value & mask;
  u32 n = count & 63;
  if (n == 0) return shift_zero(v, size);
  u32 r;
  if (n < (u32)size) {
    r = v >> n;
    m68k.C = (u8)((v >> (n - 1)) & 1);
  } else {
    r = 0;
    m68k.C = n == (u32)size ? (u8)top_bit(v, size) : 0;
  }
  m68k.X = m68k.C;
  m68k.V = 0;
  set_nz(r, size);
  return r;
}

u32 m68k_rol(u32 value, u32 count, int size) {
  u32 mask = size_mask(size);
  u32 v = value & mask;
  u32 n = count & 63;
  if (n == 0) return shift_zero(v, size);
  u32 k = n % (u32)size;
  u32 r = k ? (u32)((((u64)v << k) | (v >> (size - k))) & mask) : v;
  m68k.C = (u8)(r & 1);
  m68k.V = 0;
  set_nz(r, size);
  return r;
}

u32 m68k_ror(u32 value, u32 count, int size) {
  u32 mask = size_mask(size);
  u32 v = value & mask;
  u32 n = count & 63;
  if (n == 0) return shift_zero(v, size);
  u32 k = n % (u32)size;
  u32 r = k ? (u32)(((v >> k) | ((u64)v << (size - k))) & mask) : v;
  m68k.C = (u8)top_bit(r, size);
  m68k.V = 0;
  set_nz(r, size);
  return r;
}

u32 m68k_roxl(u32 value, u32 count, int size) {
  u32 mask = size_mask(size);
  u32 v = value & mask;
  u32 n = count & 63;
  u32 x = m68k.X;
  for (u32 i = 0; i < n; i++) {
    u32 out = top_bit(v, size);
    v = ((v << 1) | x) & mask;
    x = out;
  }
  m68k.X = (u8)x;
  m68k.C = (u8)x;
  m68k.V = 0;
  set_nz(v, size);
  return v;
}

u32 m68k_mulu(u32 a, u32 b) {
  u32 r = (a & 0xFFFF) * (b & 0xFFFF);
  m68k.N = (u8)(r >> 31);
  m68k.Z = r == 0;
  m68k.V = m68k.C = 0;
  return r;
}

u32 m68k_muls(u32 a, u32 b) {
  u32 r = (u32)((s32)(s16)a * (s32)(s16)b);
  m68k.N = (u8)(r >> 31);
  m68k.Z = r == 0;
  m68k.V = m68k.C = 0;
  return r;
}

int m68k_divu(u32* reg, u32 divisor) {
  u32 d = divisor & 0xFFFF;
  if (d == 0) return 0;
  u32 q = *reg / d;
  m68k.C = 0;
  if (q > 0xFFFF) {
    m68k.V = 1;
    m68k.N = 1;
    return 1;
  }
  *reg = (*reg % d) << 16 | q;
  m68k.V = 0;
  m68k.N = (u8)((q >> 15) & 1);
  m68k.Z = q == 0;
  return 1;
}

void m68k_set_sr(u16 sr) {
  u8 s = (sr >> 13) & 1;
  if (s != m68k.S) {
    u32 t = m68k.A[7];
    m68k.A[7] = m68k.other_sp;
    m68k.other_sp = t;
    m68k.S = s;
  }
  m68k.T = (sr >> 15) & 1;
  m68k.IPL = (sr >> 8) & 7;
  m68k.X = (sr >> 4) & 1;
  m68k.N = (sr >> 3) & 1;
  m68k.Z = (sr >> 2) & 1;
  m68k.V = (sr >> 1) & 1;
  m68k.C = sr & 1;
}
