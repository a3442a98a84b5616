// Random numbers and the sine of an 8-bit angle.
//
// RNG_Seed is stepped once in every frame by VInt and again wherever the
// game wants a random value; callers read the new seed's bytes from RAM
// afterwards, most often the byte at 0xFFEF0D. The angle unit is 1/256 of a
// turn.
#include "game/kernel/kernel.h"
#include "runtime/core/recomp.h"

// One step of RNG_Seed: s (or 0x2A6D365B while the low word is 0, as in
// cleared RAM) times 41; the new high word is the sum of the product's two
// words, the low word the product's own. Every register is kept; N and Z
// follow the new seed, V and C are clear and X is the carry of that sum.
ORBT_ROUTINE(04236C, sub_4236C) {
  movem_push_l(0x0003);  // d0-d1
  D1 = rd32(RNG_Seed);
  if ((D1 & 0xFFFF) == 0) D1 = 0x2A6D365B;
  D0 = D1;
  D1 = (D1 * 5) * 8 + D0;  // times 41, modulo 2^32
  D0 = D1;
  u32 sum = (D1 >> 16) + (D0 & 0xFFFF);
  setw(D0, sum);
  D1 = (D0 & 0xFFFF) << 16 | (D1 & 0xFFFF);
  m68k.X = sum > 0xFFFF;
  wr32(RNG_Seed, D1);
  flags_move32(D1);
  movem_pop_l(0x0003);
  return RTS();
}

// The battle code's cheaper source of varying values: D0.w = (word at A5 +
// 8) + VInt_Counter - the high word of RNG_Seed, and that high word turns
// right by one bit. D0's upper word and the seed's low word are kept.
ORBT_ROUTINE(04239E, UpdateRNGSeed2) {
  setw(D0, rd16(A5 + 8));
  setw(D0, ADD16(D0, rd16(VInt_Counter)));
  setw(D0, SUB16(D0, rd16(RNG_Seed)));
  wr16(RNG_Seed, (u16)m68k_ror(rd16(RNG_Seed), 1, 16));
  return RTS();
}

// Cosine: the sine of D0.w + 0x40.
ORBT_ROUTINE(0423B0, sub_423B0) {
  setw(D0, ADD16(D0, 0x40));
  return F_0423B4();  // sine of D0.b
}

// Sine of the angle D0.b: D0.w = the table byte (first half turn) or the
// 8-bit negation of the byte of the mirrored angle 0xFF - a (second half
// turn), in the high byte; the low byte is 0. D0's upper word is kept.
ORBT_ROUTINE(0423B4, sub_423B4) {
  u32 a = D0 & 0xFF;
  u32 s = a < 0x80 ? rd8(SineTbl + a) : (0u - rd8(SineTbl + (0xFF - a))) & 0xFF;
  setw(D0, m68k_lsl(s, 8, 16));
  return RTS();
}
