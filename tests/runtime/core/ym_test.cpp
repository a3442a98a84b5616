// The YM2612 wrapper: timer countdowns on the sample clock, the
// channel-masked generation and snapshots.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/ym.h"

namespace {

void reg(int port, u8 r, u8 v) {
  ym_write((u32)port * 2, r);
  ym_write((u32)port * 2 + 1, v);
}

// Channel ch (0-5) plays a four-operator patch of algorithm alg with the
// given pan; channel 6's DAC is set when dac >= 0.
void play(int ch, u8 alg, u8 pan) {
  int port = ch / 3, c = ch % 3;
  for (int s = 0; s < 4; s++) {
    u8 off = (u8)(s * 4 + c);
    reg(port, 0x30 + off, (u8)(1 + s));
    reg(port, 0x40 + off, (u8)(s == 3 ? 0 : 0x18));
    reg(port, 0x50 + off, 0x1F);
    reg(port, 0x60 + off, 0x06);
    reg(port, 0x70 + off, 0x02);
    reg(port, 0x80 + off, 0x37);
  }
  reg(port, 0xB0 + c, (u8)(0x20 | alg));
  reg(port, 0xB4 + c, pan);
  reg(port, 0xA4 + c, (u8)((3 + ch % 3) << 3 | 2));
  reg(port, 0xA0 + c, (u8)(0x40 + 13 * ch));
  reg(0, 0x28, (u8)(0xF0 | (port * 4 + c)));
}

void all_channels() {
  reg(0, 0x22, 0x0B);
  for (int ch = 0; ch < 6; ch++) play(ch, (u8)ch, (u8)(0xC0 | 0x11));
}

std::vector<u8> save() {
  std::vector<u8> b(ym_state_save(nullptr));
  ym_state_save(b.data());
  return b;
}

// n samples of plain (mask < 0) or masked generation, left and right.
std::vector<s32> run(int n, s32 mask = -1) {
  std::vector<s32> v;
  for (int i = 0; i < n; i++) {
    s32 l, r;
    if (mask < 0)
      ym_generate(l, r);
    else
      ym_generate_mask(l, r, (u32)mask);
    v.push_back(l);
    v.push_back(r);
  }
  return v;
}

TEST(Ym, FullMaskEqualsPlainGeneration) {
  // With and without the DAC, the DAC panned to one side.
  for (int dac = 0; dac < 2; dac++) {
    ym_init();
    all_channels();
    if (dac) {
      reg(0, 0x2B, 0x80);
      reg(1, 0xB6, 0x40);
    }
    run(300);
    std::vector<u8> snap = save();
    std::vector<s32> plain;
    for (int i = 0; i < 40; i++) {
      if (dac) reg(0, 0x2A, (u8)(i * 37));
      std::vector<s32> part = run(50);
      plain.insert(plain.end(), part.begin(), part.end());
    }
    ym_state_load(snap.data(), (u32)snap.size());
    std::vector<s32> masked;
    for (int i = 0; i < 40; i++) {
      if (dac) reg(0, 0x2A, (u8)(i * 37));
      std::vector<s32> part = run(50, 0x3F);
      masked.insert(masked.end(), part.begin(), part.end());
    }
    EXPECT_EQ(masked, plain) << "dac " << dac;
  }
}

TEST(Ym, ClearedBitsSoundLikeSilentChannels) {
  // Mask 0 with the DAC off: six silent channels, trunc(24 * 8,192 / 390).
  ym_init();
  all_channels();
  std::vector<s32> none = run(200, 0);
  for (s32 v : none) ASSERT_EQ(v, 504);

  // Leaving out channel 2 gives what the chip gives when channel 2 was
  // never keyed.
  ym_init();
  for (int ch = 0; ch < 6; ch++)
    if (ch != 1) play(ch, 4, 0xC0);
  std::vector<s32> without = run(500);
  ym_init();
  for (int ch = 0; ch < 6; ch++) play(ch, 4, 0xC0);
  EXPECT_EQ(run(500, 0x3D), without);

  // Bit 5 also takes the DAC out.
  ym_init();
  reg(0, 0x2B, 0x80);
  reg(0, 0x2A, 0xF0);
  for (s32 v : run(10, 0x1F)) ASSERT_EQ(v, 504);
  for (s32 v : run(10, 0x3F)) ASSERT_EQ(v, (20 + 224 + 4) * 8192 / 390);
}

TEST(Ym, HardLeftChannelReachesOnlyTheLeft) {
  for (int masked = 0; masked < 2; masked++) {
    ym_init();
    play(2, 7, 0x80);
    std::vector<s32> v = run(400, masked ? 0x3F : -1);
    bool left_moved = false;
    for (size_t i = 0; i < v.size(); i += 2) {
      left_moved |= v[i] != 504;
      ASSERT_EQ(v[i + 1], 504);
    }
    EXPECT_TRUE(left_moved);
  }
}

TEST(Ym, TimersRunOnTheSampleClock) {
  for (int masked = 0; masked < 2; masked++) {
    ym_init();
    // Timer A of 288 clocks (value 1022) expires on the second sample.
    reg(0, 0x24, 0xFF);
    reg(0, 0x25, 0x02);
    reg(0, 0x27, 0x05);
    run(1, masked ? 0x3F : -1);
    EXPECT_EQ(ym_read_status(), 0x00);
    run(1, masked ? 0x3F : -1);
    EXPECT_EQ(ym_read_status(), 0x01);
    // It restarts: after a reset of the flag, two samples again.
    reg(0, 0x27, 0x15);
    EXPECT_EQ(ym_read_status(), 0x00);
    run(1);
    EXPECT_EQ(ym_read_status(), 0x00);
    run(1);
    EXPECT_EQ(ym_read_status(), 0x01);
  }
  // Timer B of value 0xFF: 16 samples.
  ym_init();
  reg(0, 0x26, 0xFF);
  reg(0, 0x27, 0x0A);
  run(15);
  EXPECT_EQ(ym_read_status(), 0x00);
  run(1);
  EXPECT_EQ(ym_read_status(), 0x02);
  // A stopped timer never flags; ym_init stops running ones.
  reg(0, 0x27, 0x2A);
  ym_init();
  run(100);
  EXPECT_EQ(ym_read_status(), 0x00);
}

TEST(Ym, StatusNeverShowsBusy) {
  ym_init();
  all_channels();
  reg(0, 0x24, 0xFF);
  reg(0, 0x25, 0x03);
  reg(0, 0x26, 0xFF);
  reg(0, 0x27, 0x0F);
  for (int i = 0; i < 100; i++) {
    run(1);
    EXPECT_EQ(ym_read_status() & 0x80, 0);
  }
}

TEST(Ym, SnapshotHoldsChipAndCountdowns) {
  ym_init();
  all_channels();
  reg(0, 0x24, 0x00);
  reg(0, 0x27, 0x05);  // timer A: 1,024 samples
  run(700);
  std::vector<u8> snap = save();
  ASSERT_GT(snap.size(), 8u);
  std::vector<s32> first = run(400);
  u8 status = ym_read_status();
  ASSERT_EQ(status, 0x01);

  ym_init();  // something else entirely in between
  play(0, 0, 0x40);
  run(50);
  ym_state_load(snap.data(), (u32)snap.size());
  EXPECT_EQ(ym_read_status(), 0x00);
  EXPECT_EQ(run(323), std::vector<s32>(first.begin(), first.begin() + 646));
  EXPECT_EQ(ym_read_status(), 0x00);
  run(1);  // the 324th sample ends the countdown, as before
  EXPECT_EQ(ym_read_status(), 0x01);

  // Fewer than 8 bytes, or chip bytes of another size: nothing happens.
  std::vector<u8> now = save();
  ym_state_load(snap.data(), 7);
  EXPECT_EQ(save(), now);
  ym_state_load(snap.data(), (u32)snap.size() - 1);
  EXPECT_EQ(save(), now);
}

}  // namespace
