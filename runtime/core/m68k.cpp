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

// A shift or rotate by a count of 1 or more: the result and C, the last
// bit moved out.
struct moved {
  u32 r;
  u32 c;
};

// Every shift and rotate has one shape, shift_or_rotate below; an operation
// is a policy that says how a count of 1 or more moves the bits (`move`, on
// a value cut to the size, count below 64), what V becomes (`overflow`),
// whether X follows C (`sets_x`) and whether X rotates with the bits
// (`through_x`). Unless an operation says otherwise X follows C, X stays
// out of the bits and V is 0.
struct op_defaults {
  static constexpr bool sets_x = true, through_x = false;
  static u8 overflow(u32, u32, int, u32) { return 0; }
};

struct lsl_op : op_defaults {
  static moved move(u32 v, u32 n, int size, u32 mask) {
    if (n < (u32)size) return {(u32)(((u64)v << n) & mask), (v >> (size - n)) & 1};
    return {0, n == (u32)size ? v & 1 : 0};
  }
};

// The same result, C and X as a logical shift; V is set when the sign
// changes at any step.
struct asl_op : lsl_op {
  static u8 overflow(u32 v, u32 n, int size, u32 mask) {
    if (n >= (u32)size) return v != 0;
    // The top n + 1 bits must be all equal for the sign to survive.
    u32 top_mask = (u32)((((u64)1 << (n + 1)) - 1) << (size - n - 1)) & mask;
    u32 top = v & top_mask;
    return top != 0 && top != top_mask;
  }
};

struct lsr_op : op_defaults {
  static moved move(u32 v, u32 n, int size, u32) {
    if (n < (u32)size) return {v >> n, (v >> (n - 1)) & 1};
    return {0, n == (u32)size ? top_bit(v, size) : 0};
  }
};

struct asr_op : op_defaults {
  static moved move(u32 v, u32 n, int size, u32 mask) {
    u32 sign = top_bit(v, size);
    if (n >= (u32)size) return {sign ? mask : 0, sign};
    // Sign-extend to 64 bits so bits beyond the size read as the sign.
    s64 sv = sign ? (s64)((u64)v | ~(u64)mask) : (s64)v;
    return {(u32)(sv >> n) & mask, (u32)((sv >> (n - 1)) & 1)};
  }
};

struct rol_op : op_defaults {
  static constexpr bool sets_x = false;
  static moved move(u32 v, u32 n, int size, u32 mask) {
    u32 k = n % (u32)size;
    u32 r = k ? (u32)((((u64)v << k) | (v >> (size - k))) & mask) : v;
    return {r, r & 1};
  }
};

struct ror_op : op_defaults {
  static constexpr bool sets_x = false;
  static moved move(u32 v, u32 n, int size, u32 mask) {
    u32 k = n % (u32)size;
    u32 r = k ? (u32)(((v >> k) | ((u64)v << (size - k))) & mask) : v;
    return {r, top_bit(r, size)};
  }
};

// The bits and X turn as one ring of size + 1 bits.
struct roxl_op : op_defaults {
  static constexpr bool through_x = true;
  static moved move(u32 v, u32 n, int size, u32 mask) {
    u32 x = m68k.X;
    for (u32 i = 0; i < n; i++) {
      u32 out = top_bit(v, size);
      v = ((v << 1) | x) & mask;
      x = out;
    }
    return {v, x};
  }
};

// The value is cut to the size and the count taken modulo 64. A count of 0
// leaves the value and X, clears V and sets C to 0, or to X where X rotates
// with the bits. N and Z always come from the result.
template <typename Op>
u32 shift_or_rotate(u32 value, u32 count, int size) {
  u32 mask = size_mask(size);
  u32 v = value & mask;
  u32 n = count & 63;
  u32 r = v;
  if (n == 0) {
    m68k.C = Op::through_x ? m68k.X : 0;
    m68k.V = 0;
  } else {
    moved m = Op::move(v, n, size, mask);
    r = m.r;
    m68k.C = (u8)m.c;
    if constexpr (Op::sets_x) m68k.X = m68k.C;
    m68k.V = Op::overflow(v, n, size, mask);
  }
  set_nz(r, size);
  return r;
}

}  // namespace

u32 m68k_asl(u32 value, u32 count, int size) { return shift_or_rotate<asl_op>(value, count, size); }
u32 m68k_asr(u32 value, u32 count, int size) { return shift_or_rotate<asr_op>(value, count, size); }
u32 m68k_lsl(u32 value, u32 count, int size) { return shift_or_rotate<lsl_op>(value, count, size); }
u32 m68k_lsr(u32 value, u32 count, int size) { return shift_or_rotate<lsr_op>(value, count, size); }
u32 m68k_rol(u32 value, u32 count, int size) { return shift_or_rotate<rol_op>(value, count, size); }
u32 m68k_ror(u32 value, u32 count, int size) { return shift_or_rotate<ror_op>(value, count, size); }
u32 m68k_roxl(u32 value, u32 count, int size) { return shift_or_rotate<roxl_op>(value, count, size); }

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
