// The sound side: Z80 programs in Z80 RAM driving the YM2612, the PSG and
// the bank window; bus request and reset; frame timing; the channel mask.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "runtime/core/m68k.h"
#include "runtime/core/psg.h"
#include "runtime/core/sound.h"
#include "tests/kit/cart.h"

namespace {

class SoundSide : public ::testing::Test {
 protected:
  kit::FakeCart cart;
  void SetUp() override { cart.attach(); }  // bus_init resets the sound side

  // Copies a Z80 program to Z80 address 0 through the 68000's window and
  // lets the Z80 run it.
  void load_and_start(const std::vector<u8>& code) {
    for (size_t i = 0; i < code.size(); i++) wr8(0xA00000 + (u32)i, code[i]);
    wr16(0xA11200, 0x100);  // out of reset
  }
  std::vector<float> frame() {
    const float* s;
    int n = sound_end_frame(&s);
    return std::vector<float>(s, s + 2 * n);
  }
  static bool silent(const std::vector<float>& v) {
    for (float x : v)
      if (x != 0.0f) return false;
    return true;
  }
};

TEST_F(SoundSide, FramesYield888Or889SamplesAtTheRightAverage) {
  long total = 0;
  for (int f = 0; f < 1000; f++) {
    const float* s;
    int n = sound_end_frame(&s);
    ASSERT_TRUE(n == 888 || n == 889) << n;
    total += n;
  }
  // 59,735.99 cycles a frame at 67.2 cycles a sample: 888.927 a frame.
  EXPECT_NEAR(total, 888927, 1);
}

TEST_F(SoundSide, Z80ProgramWritesTheYm2612AndThePsg) {
  load_and_start({
      0x3E, 0x90, 0x32, 0x11, 0x7F,  // PSG tone 0 loudest
      0x3E, 0x8F, 0x32, 0x11, 0x7F,  // tone 0 period low bits
      0x3E, 0x3F, 0x32, 0x11, 0x7F,  // period high bits: 0x3FF
      0x3E, 0x24, 0x32, 0x00, 0x40,  // YM timer A high
      0x3E, 0xFF, 0x32, 0x01, 0x40,
      0x3E, 0x25, 0x32, 0x00, 0x40,  // timer A low
      0x3E, 0x03, 0x32, 0x01, 0x40,
      0x3E, 0x27, 0x32, 0x00, 0x40,  // load and flag timer A
      0x3E, 0x05, 0x32, 0x01, 0x40,
      0x3A, 0x00, 0x40,              // loop: status
      0x32, 0x00, 0x10,              // into Z80 RAM 0x1000
      0x18, 0xF8,                    // jr loop
  });
  frame();
  std::vector<float> out = frame();
  EXPECT_EQ(sound_z80_ram()[0x1000] & 1, 1) << "timer A flag seen by the Z80";
  EXPECT_EQ(rd8(0xA04000) & 1, 1) << "and by the 68000";
  EXPECT_FALSE(silent(out)) << "the PSG tone is heard";
}

TEST_F(SoundSide, BankWindowReachesThe68000Memory) {
  m68k_ram[0x8000] = 0x5A;
  cart.b(0x0123, {0xC3});
  std::vector<u8> code;
  for (int i = 0; i < 9; i++) code.insert(code.end(), {0x3E, 0x01, 0x32, 0x00, 0x60});
  code.insert(code.end(), {0x3A, 0x00, 0x80, 0x32, 0x01, 0x10,   // 0xFF8000 -> 0x1001
                           0x3E, 0x00});
  // Nine zero bits: bank 0, the cartridge's first 32 KB.
  for (int i = 0; i < 9; i++) code.insert(code.end(), {0x32, 0x00, 0x60});
  code.insert(code.end(), {0x3A, 0x23, 0x81, 0x32, 0x02, 0x10, 0x76});  // 0x8123 -> 0x1002; halt
  load_and_start(code);
  frame();
  EXPECT_EQ(sound_z80_ram()[0x1001], 0x5A);
  EXPECT_EQ(sound_z80_ram()[0x1002], 0xC3);
}

// A Z80 loop that counts in its RAM at 0x1002 (16 bits), 50 cycles a pass.
const std::vector<u8> kCounter = {0x2A, 0x02, 0x10, 0x23, 0x22, 0x02, 0x10, 0x18, 0xF7};

u16 counter() { return (u16)(sound_z80_ram()[0x1002] | sound_z80_ram()[0x1003] << 8); }

TEST_F(SoundSide, BusRequestAndResetStopTheZ80) {
  load_and_start(kCounter);
  frame();
  u16 c1 = counter();
  EXPECT_GT(c1, 1000);

  wr16(0xA11100, 0x100);  // the 68000 takes the bus
  EXPECT_EQ(rd8(0xA11100) & 1, 0) << "granted at once";
  const float* s;
  int n = sound_end_frame(&s);
  EXPECT_TRUE(n == 888 || n == 889) << "samples are made while the Z80 stops";
  EXPECT_EQ(counter(), c1);

  wr16(0xA11100, 0);  // given back: 32 cycles run at once
  frame();
  u16 c2 = counter();
  EXPECT_GT(c2, c1 + 1000);

  // Timer A running, then the Z80 held in reset: it stops, the YM2612 is
  // not reset with it.
  wr8(0xA04000, 0x27);
  wr8(0xA04001, 0x05);
  wr16(0xA11200, 0);
  frame();
  EXPECT_EQ(counter(), c2);
  EXPECT_EQ(rd8(0xA11100) & 1, 1) << "no grant while the Z80 is held in reset";
  wr16(0xA11200, 0x100);  // released: starts again at address 0
  wr8(0xA01002, 0);
  wr8(0xA01003, 0);
  frame();
  EXPECT_GT(counter(), 1000);
  EXPECT_EQ(rd8(0xA04000) & 1, 1);
}

TEST_F(SoundSide, SnapshotRestoresTheWholeSoundSide) {
  load_and_start(kCounter);
  sound_psg_write(0x90);
  sound_psg_write(0x85);
  frame();
  std::vector<u8> snap(sound_state_save(nullptr));
  EXPECT_EQ(sound_state_save(snap.data()), snap.size());
  std::vector<float> a = frame();
  u16 ca = counter();
  EXPECT_EQ(sound_state_load(snap.data()), snap.size());
  std::vector<float> b = frame();
  EXPECT_EQ(a, b);
  EXPECT_EQ(counter(), ca);
}

// ---- the PSG on its own ---------------------------------------------------------

TEST(Psg, PeriodZeroOrOneHoldsTheOutputHigh) {
  for (u8 period_low : {0x80, 0x81}) {
    PsgState psg;
    psg_reset(psg);
    psg_write(psg, 0x90);  // tone 0 loudest
    psg_write(psg, period_low);
    psg_write(psg, 0x00);
    for (int i = 0; i < 40; i++) ASSERT_EQ(psg_step(psg, 1), 2600) << i;
  }
}

TEST(Psg, VolumeTableAndSilentAttenuation) {
  const int want[16] = {2600, 2065, 1640, 1303, 1035, 822, 653, 518,
                        412,  327,  260,  206,  164,  130, 103, 0};
  for (int a = 0; a < 16; a++) {
    PsgState psg;
    psg_reset(psg);
    psg_write(psg, (u8)(0xB0 | a));  // tone 1 attenuation
    psg_write(psg, 0xA1);            // tone 1 period 1: held high
    EXPECT_EQ(psg_step(psg, 2), want[a]) << a;
  }
}

TEST(Psg, DataBytesWriteTheLatchedRegister) {
  PsgState psg;
  psg_reset(psg);
  // Attenuation: the latch byte's low bits, then a data byte's.
  psg_write(psg, 0xB5);
  EXPECT_EQ(psg.atten[1], 5);
  psg_write(psg, 0x0A);
  EXPECT_EQ(psg.atten[1], 0x0A);
  // Noise control: a data byte also restarts the shift register.
  psg_write(psg, 0xE5);
  EXPECT_EQ(psg.noise, 5);
  psg.shift = 0x1234;
  psg_write(psg, 0x03);
  EXPECT_EQ(psg.noise, 3);
  EXPECT_EQ(psg.shift, 0x8000);
  // Tone: the latch byte sets the low four bits, a data byte the high six,
  // each keeping the other part.
  psg_write(psg, 0xC7);
  EXPECT_EQ(psg.period[2], 0x007);
  psg_write(psg, 0x7F);
  EXPECT_EQ(psg.period[2], 0x3F7);
  psg_write(psg, 0xC2);
  EXPECT_EQ(psg.period[2], 0x3F2);
  psg_write(psg, 0x45);
  EXPECT_EQ(psg.period[2], 0x052);
  EXPECT_EQ(psg.latch, 4);
}

TEST(Psg, WhiteNoiseRateZero) {
  PsgState psg;
  psg_reset(psg);
  psg.shift = 0x1234;
  psg_write(psg, 0xE4);  // noise: white, rate 0
  EXPECT_EQ(psg.shift, 0x8000);
  // The divider toggles every 16 steps; the register shifts on each change
  // from 0 to 1, every 32 steps.
  int shifts = 0;
  u16 last = psg.shift;
  for (int i = 1; i <= 128; i++) {
    psg_step(psg, 0);
    if (psg.shift != last) {
      EXPECT_EQ(i % 32, 1) << "shift at step " << i;  // counters start at 1
      shifts++;
      last = psg.shift;
    }
  }
  EXPECT_EQ(shifts, 4);
}

TEST(Psg, ToneTogglesEveryPeriodSteps) {
  PsgState psg;
  psg_reset(psg);
  psg_write(psg, 0x90);
  psg_write(psg, 0x85);  // period 5
  psg_write(psg, 0x00);
  std::vector<int> v;
  for (int i = 0; i < 16; i++) v.push_back(psg_step(psg, 1) > 0);
  // First toggle on the first step (the counter starts at 1), then every 5.
  EXPECT_EQ(v, (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0}));
}

TEST(Psg, RunGivesWhatItsStepsGive) {
  struct RunCase {
    const char* what;
    std::vector<u8> writes;
    u32 mask;
  };
  const RunCase cases[] = {
      {"three tones, white noise at rate 0",
       {0x90, 0x85, 0x00, 0xA3, 0x01, 0xC2, 0x00, 0xB4, 0xD6, 0xE4, 0xF2}, 0xF},
      {"periods 0 and 1 held high, periodic noise at rate 2",
       {0x90, 0x80, 0x00, 0xA1, 0x00, 0xB0, 0xC2, 0x00, 0xE2, 0xF0}, 0xF},
      {"noise clocked by tone 2's period, white",
       {0xC7, 0x00, 0xD3, 0xE7, 0xF1}, 0xC},
      {"noise clocked by a tone 2 period of 1",
       {0xC1, 0x00, 0xE7, 0xF0}, 0x8},
      {"long periods, some channels masked",
       {0x8F, 0x3F, 0x92, 0xAA, 0x2A, 0xB7, 0xE5, 0xF3}, 0x5},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.what);
    PsgState stepped, run;
    psg_reset(stepped);
    for (u8 b : c.writes) psg_write(stepped, b);
    run = stepped;
    // 4 or 5 steps as per output sample, and now and then other counts.
    for (int sample = 0; sample < 5000; sample++) {
      int steps = sample % 97 == 0 ? sample % 13 : 4 + (sample % 5 == 0);
      int sum = 0;
      for (int i = 0; i < steps; i++) sum += psg_step(stepped, c.mask);
      ASSERT_EQ(psg_run(run, steps, c.mask), sum) << "sample " << sample;
      for (int k = 0; k < 4; k++) {
        ASSERT_EQ(run.counter[k], stepped.counter[k]) << k;
        ASSERT_EQ(run.flip[k], stepped.flip[k]) << k;
      }
      ASSERT_EQ(run.shift, stepped.shift);
    }
  }
}

// ---- the channel mask (read once per process, so each case runs in a fresh
// process) --------------------------------------------------------------------------

struct MaskCase {
  const char* mask;
  bool psg_on;    // a loud PSG tone playing
  bool dac_on;    // the DAC playing a constant
  bool audible;
};

// Audible means the output differs from that of the same frame with the
// source off (silent channels still give a constant level).
void run_mask_case(const MaskCase& c) {
  setenv("ORBT_CHANNELS", c.mask, 1);
  std::vector<u8> image(0x1000);
  bus_init(image.data(), (u32)image.size());
  const float* s;
  int n = sound_end_frame(&s);
  std::vector<float> quiet(s, s + 2 * n);
  if (c.psg_on) {
    sound_psg_write(0x90);
    sound_psg_write(0x8F);  // period 0x01F: a tone
    sound_psg_write(0x01);
  }
  if (c.dac_on) {
    wr8(0xA04000, 0x2B), wr8(0xA04001, 0x80);
    wr8(0xA04000, 0x2A), wr8(0xA04001, 0xFF);
  }
  n = sound_end_frame(&s);
  bool differs = false;
  for (int i = 0; i < 2 * n && i < (int)quiet.size(); i++) differs |= s[i] != quiet[i];
  std::exit(differs == c.audible ? 0 : 1);
}

TEST(SoundChannelMask, EnvironmentMasksChannels) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const MaskCase cases[] = {
      {"3F", true, false, false},   // FM only: the PSG is silenced
      {"FFF", true, false, true},
      {"41F", false, true, true},   // FM 6 off but the DAC kept
      {"01F", false, true, false},  // FM 6 and the DAC off
      {"", true, false, true},      // empty: the default, everything on
  };
  for (const MaskCase& c : cases) {
    EXPECT_EXIT(run_mask_case(c), ::testing::ExitedWithCode(0), "") << "mask " << c.mask;
  }
}

}  // namespace
