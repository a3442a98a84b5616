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

namespace {

// Tone k over `steps` steps; gives how many of them leave its flip-flop
// at 1.
inline int tone_high(PsgState& psg, int k, int steps) {
  const int p = psg.period[k];
  int counter = psg.counter[k], flip = psg.flip[k], high = 0;
  for (int left = steps; left > 0;) {
    if (counter < 1) counter = 1;  // a step at 0 or below toggles at once
    if (counter > left) {
      counter -= left;
      high += flip ? left : 0;
      break;
    }
    high += flip ? counter - 1 : 0;
    left -= counter;
    flip = p < 2 ? 1 : flip ^ 1;
    counter = p > 1 ? p : 1;
    high += flip;
  }
  psg.counter[k] = (s16)counter;
  psg.flip[k] = (u8)flip;
  return high;
}

}  // namespace

int psg_run(PsgState& psg, int steps, u32 mask) {
  int sum = 0;
  // Tones: of the steps, `high` leave the flip-flop at 1. Written out per
  // tone, so each one's mask bit and registers are fixed places.
  int high0 = tone_high(psg, 0, steps);
  int high1 = tone_high(psg, 1, steps);
  int high2 = tone_high(psg, 2, steps);
  if (mask & 1) sum += kVolume[psg.atten[0]] * (2 * high0 - steps);
  if (mask & 2) sum += kVolume[psg.atten[1]] * (2 * high1 - steps);
  if (mask & 4) sum += kVolume[psg.atten[2]] * (2 * high2 - steps);
  // Noise: the divider toggles on each reload, the register shifts when it
  // goes to 1; `high` steps leave bit 0 of the register at 1.
  const int rate = psg.noise & 3;
  const int reload = rate == 3 ? (psg.period[2] > 1 ? psg.period[2] : 1) : 16 << rate;
  const bool white = psg.noise & 4;
  int counter = psg.counter[3], divider = psg.flip[3], high = 0;
  u16 shift = psg.shift;
  for (int left = steps; left > 0;) {
    if (counter < 1) counter = 1;
    if (counter > left) {
      counter -= left;
      high += (shift & 1) ? left : 0;
      break;
    }
    high += (shift & 1) ? counter - 1 : 0;
    left -= counter;
    counter = reload;
    divider ^= 1;
    if (divider) {
      u16 tap = white ? (u16)((shift >> 3) & 1) : 0;
      shift = (u16)((shift >> 1) | (((shift & 1) ^ tap) << 15));
    }
    high += shift & 1;
  }
  psg.counter[3] = (s16)counter;
  psg.flip[3] = (u8)divider;
  psg.shift = shift;
  if (mask & 8) sum += kVolume[psg.atten[3]] * (2 * high - steps);
  return sum;
}
