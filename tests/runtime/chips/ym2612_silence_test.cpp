// Silent channels are skipped by the sample loop. Random register streams
// through two chips, one of which forgets before every sample which of its
// channels are silent (so it works every channel out in full), must give
// the same samples, also across snapshots taken while channels are
// skipped.
#include <bit>
#include <random>
#include <vector>

#include "tests/runtime/chips/ym2612_fixture.h"

namespace {

struct Pair {
  ChipFixture skip, full;

  void reg(int port, u8 r, u8 v) {
    skip.reg(port, r, v);
    full.reg(port, r, v);
  }
};

// One random register event, weighted towards what starts and ends notes.
void random_event(Pair& p, std::mt19937& rng) {
  auto pick = [&](u32 n) { return (u32)(rng() % n); };
  int ch = (int)pick(6), port = ch / 3, c = ch % 3;
  switch (pick(12)) {
    case 0:
    case 1:
    case 2:  // key off a channel, or on or off some of its operators
      p.reg(0, 0x28, (u8)((pick(2) ? 0 : pick(16) << 4) | (ch < 3 ? ch : ch + 1)));
      break;
    case 3:
    case 4: {  // an operator register; releases mostly fast
      u8 base = (u8)(0x30 + 0x10 * pick(7));
      u8 v = (u8)rng();
      if (base == 0x80) v |= (u8)(pick(4) ? 0x0F : 0);
      if (base == 0x90) v = pick(3) ? 0 : (u8)(0x08 | pick(8));
      p.reg(port, (u8)(base + 4 * pick(4) + c), v);
      break;
    }
    case 5:  // algorithm and feedback, pan and sensitivities
      p.reg(port, (u8)(0xB0 + c), (u8)rng());
      p.reg(port, (u8)(0xB4 + c), (u8)(0xC0 | (rng() & 0x37)));
      break;
    case 6:  // a frequency, or one of channel 3's special ones
      if (pick(4)) {
        p.reg(port, (u8)(0xA4 + c), (u8)(rng() & 0x3F));
        p.reg(port, (u8)(0xA0 + c), (u8)rng());
      } else {
        p.reg(0, (u8)(0xAC + pick(3)), (u8)(rng() & 0x3F));
        p.reg(0, (u8)(0xA8 + pick(3)), (u8)rng());
      }
      break;
    case 7: p.reg(0, 0x22, (u8)(rng() & 0x0F)); break;
    case 8: {  // channel 3's modes, with timer A's load bit for CSM
      static const u8 modes[4] = {0x00, 0x40, 0x85, 0xC0};
      p.reg(0, 0x27, modes[pick(4)]);
      break;
    }
    case 9:  // timer A runs out: CSM keys channel 3 when on
      ym2612_timer_expired(p.skip.chip, 0);
      ym2612_timer_expired(p.full.chip, 0);
      break;
    case 10:  // the DAC in and out of channel 6
      p.reg(0, 0x2B, pick(2) ? 0x80 : 0x00);
      p.reg(0, 0x2A, (u8)rng());
      break;
    default: {  // a whole fast note on a random channel
      for (int s = 0; s < 4; s++) {
        p.reg(port, (u8)(0x30 + 4 * s + c), (u8)rng());
        p.reg(port, (u8)(0x40 + 4 * s + c), (u8)(rng() & 0x3F));
        p.reg(port, (u8)(0x50 + 4 * s + c), (u8)(0x18 | (rng() & 0xC7)));
        p.reg(port, (u8)(0x80 + 4 * s + c), (u8)(rng() | 0x0E));
      }
      p.reg(port, (u8)(0xB0 + c), (u8)rng());
      p.reg(0, 0x28, (u8)(0xF0 | (ch < 3 ? ch : ch + 1)));
      break;
    }
  }
}

TEST(Ym2612Silence, SkippingSilentChannelsChangesNoSample) {
  for (u32 seed = 1; seed <= 4; seed++) {
    std::mt19937 rng(seed);
    Pair p;
    p.skip.chip.intf = p.full.chip.intf = nullptr;
    int samples = 0, wakeups = 0;
    for (int event = 0; event < 2500; event++) {
      if (event % 97 == 96) {
        // A snapshot taken while channels are skipped, restored after the
        // chip played something else.
        std::vector<u8> snap(ym2612_save(p.skip.chip, nullptr));
        ym2612_save(p.skip.chip, snap.data());
        p.skip.reg(0, 0x28, 0xF1);
        for (int n = 0; n < 50; n++) ym2612_clock(p.skip.chip);
        ASSERT_TRUE(ym2612_load(p.skip.chip, snap.data(), (u32)snap.size()));
      }
      u8 idle = p.skip.chip.st.ch_idle;
      random_event(p, rng);
      int run = (int)(rng() % 300);
      for (int n = 0; n < run; n++, samples++) {
        p.full.chip.st.ch_silent = 0;
        p.full.chip.st.ch_idle = 0;
        s32 l1, r1, l2, r2;
        ym2612_generate(p.skip.chip, &l1, &r1);
        ym2612_generate(p.full.chip, &l2, &r2);
        wakeups += std::popcount((u32)(idle & ~p.skip.chip.st.ch_idle));
        idle = p.skip.chip.st.ch_idle;
        ASSERT_EQ(l1, l2) << "seed " << seed << " sample " << samples;
        ASSERT_EQ(r1, r2) << "seed " << seed << " sample " << samples;
      }
    }
    // Channels fall idle and sound again many times.
    EXPECT_GT(wakeups, 150) << "seed " << seed;
  }
}

TEST(Ym2612Silence, Channel6FallingSilentUnderTheDac) {
  // Channel 6 with feedback stops while the DAC stands in; the DAC leaves
  // (a write that does not make the chip take its keys) and a new note
  // starts. Its feedback memory must come through the silence as it does
  // when every channel is worked out, also when the chip took its keys
  // while the channel was silent under the DAC.
  Pair p;
  p.skip.chip.intf = p.full.chip.intf = nullptr;
  for (int n = 1; n <= 4; n++) {
    p.skip.op_reg(5, n, 0x30, 0x01), p.full.op_reg(5, n, 0x30, 0x01);
    p.skip.op_reg(5, n, 0x50, 0x1F), p.full.op_reg(5, n, 0x50, 0x1F);
    p.skip.op_reg(5, n, 0x80, 0x0F), p.full.op_reg(5, n, 0x80, 0x0F);
  }
  p.reg(1, 0xB2, 0x3F);  // feedback 7, algorithm 7
  p.reg(1, 0xA6, 0x22);
  p.reg(1, 0xA2, 0x69);
  auto run = [&](int samples) {
    for (int n = 0; n < samples; n++) {
      p.full.chip.st.ch_silent = 0;
      p.full.chip.st.ch_idle = 0;
      s32 l1, r1, l2, r2;
      ym2612_generate(p.skip.chip, &l1, &r1);
      ym2612_generate(p.full.chip, &l2, &r2);
      ASSERT_EQ(l1, l2);
      ASSERT_EQ(r1, r2);
    }
  };
  for (int round = 0; round < 16; round++) {
    p.reg(0, 0x28, 0xF6);
    run(37 + round / 2);
    p.reg(0, 0x2B, 0x80);
    p.reg(0, 0x28, 0x06);
    run(600);
    if (round & 1) {
      p.reg(0, 0x28, 0x06);  // keys taken again, channel 6 silent by now
      run(3);
    }
    p.reg(0, 0x2B, 0x00);
    run(5);
  }
}

}  // namespace
