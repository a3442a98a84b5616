// The YM2612 wrapper: timer countdowns driven by the sample clock, plain and
// channel-masked generation (the chip leaves out the masked channels), and
// snapshots.
#include "runtime/core/ym.h"

#include <cstring>

#include "runtime/chips/ym2612.h"
#include "runtime/core/log.h"

namespace {

// Receives the chip's timer periods. countdown[0] is timer A, [1] timer B,
// in chip clocks; -1 = stopped.
struct Interface final : ym2612_interface {
  s32 countdown[2] = {-1, -1};
  void set_timer(int index, s32 clocks) override { countdown[index] = clocks; }
};

Interface ym_interface;
ym2612 ym_chip;

// After every sample: each running countdown loses one sample's clocks;
// when it runs out the chip is told, which sets its flag and restarts it.
void ym_timer_step() {
  for (int i = 0; i < 2; i++) {
    s32 t = ym_interface.countdown[i];
    if (t < 0) continue;
    ym_interface.countdown[i] = t - (s32)ym2612_clocks_per_sample;
    if (t <= (s32)ym2612_clocks_per_sample) {
      ym_interface.countdown[i] = -1;
      ym2612_timer_expired(ym_chip, i);
    }
  }
}

}  // namespace

void ym_init() {
  ym_chip.intf = &ym_interface;
  ym2612_reset(ym_chip);
}

void ym_write(u32 offset, u8 value) { ym2612_write(ym_chip, offset & 3, value); }

u8 ym_read_status() { return ym2612_read_status(ym_chip) & 0x7F; }

void ym_generate(s32& left, s32& right) {
  ym2612_generate(ym_chip, &left, &right);
  ym_timer_step();
}

void ym_generate_mask(s32& left, s32& right, u32 mask) {
  ym2612_generate_mask(ym_chip, &left, &right, mask);
  ym_timer_step();
}

u32 ym_state_save(u8* buffer) {
  u32 n = ym2612_save(ym_chip, buffer);
  if (buffer) std::memcpy(buffer + n, ym_interface.countdown, sizeof ym_interface.countdown);
  return n + (u32)sizeof ym_interface.countdown;
}

void ym_state_load(const u8* buffer, u32 size) {
  if (size < sizeof ym_interface.countdown) return;
  u32 n = size - (u32)sizeof ym_interface.countdown;
  if (!ym2612_load(ym_chip, buffer, n)) {
    orbt_log("audio: ym2612 state of %u bytes does not fit this chip, not restored", n);
    return;
  }
  std::memcpy(ym_interface.countdown, buffer + n, sizeof ym_interface.countdown);
}
