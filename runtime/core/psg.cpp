#include "runtime/core/psg.h"

namespace {

const s16 kVolume[16] = {2600, 2065, 1640, 1303, 1035, 822, 653, 518,
                         412,  327,  260,  206,  164,  130, 103, 0};

}  // namespace

void psg_reset(PsgState& psg) {
  psg = PsgState{};
  for (s16& c : psg.counter) c = 1;
  for (u8& a : psg.atten) a = 15;
  psg.shift = 0x8000;
}

void psg_write(PsgState& psg, u8 value) {
  // A byte with bit 7 set latches the register (channel in bits 6-5,
  // attenuation in bit 4) and carries its low bits; a byte with bit 7
  // clear writes the latched register, the high six bits of a tone period.
  if (value & 0x80) psg.latch = (value >> 4) & 7;
  int ch = psg.latch >> 1;
  if (psg.latch & 1) {
    psg.atten[ch] = value & 0x0F;
  } else if (ch == 3) {
    psg.noise = value & 7;
    psg.shift = 0x8000;
  } else if (value & 0x80) {
    psg.period[ch] = (u16)((psg.period[ch] & 0x3F0) | (value & 0x0F));
  } else {
    psg.period[ch] = (u16)(((value & 0x3F) << 4) | (psg.period[ch] & 0x0F));
  }
}

int psg_step(PsgState& psg, u32 mask) {
  for (int k = 0; k < 3; k++) {
    int p = psg.period[k];
    if (--psg.counter[k] <= 0) {
      psg.flip[k] = p < 2 ? 1 : psg.flip[k] ^ 1;
      psg.counter[k] = (s16)(p > 1 ? p : 1);
    }
  }
  if (--psg.counter[3] <= 0) {
    int rate = psg.noise & 3;
    psg.counter[3] = rate == 3 ? (s16)(psg.period[2] > 1 ? psg.period[2] : 1) : (s16)(16 << rate);
    u8 before = psg.flip[3];
    psg.flip[3] ^= 1;
    if (!before && psg.flip[3]) {
      u16 tap = (psg.noise & 4) ? (u16)((psg.shift >> 3) & 1) : 0;
      u16 bit = (u16)((psg.shift & 1) ^ tap);
      psg.shift = (u16)((psg.shift >> 1) | (bit << 15));
    }
  }
  int sum = 0;
  for (int k = 0; k < 3; k++) {
    if (!(mask & (1u << k))) continue;
    int v = kVolume[psg.atten[k]];
    sum += psg.flip[k] ? v : -v;
  }
  if (mask & 8) {
    int v = kVolume[psg.atten[3]];
    sum += (psg.shift & 1) ? v : -v;
  }
  return sum;
}
