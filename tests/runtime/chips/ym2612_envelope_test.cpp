// Envelope generator: the time each phase takes at given rates, key
// scaling, and the SSG-EG shapes.
#include "tests/runtime/chips/ym2612_fixture.h"

namespace {

// Envelope level of channel 0's operator 1.
u16 level(const ChipFixture& f) { return f.chip.st.op[0].level; }
// What that operator's envelope puts out (SSG-EG inversion applied; total
// level 0 in these tests).
u16 env_out(const ChipFixture& f) { return f.chip.st.att_base[0]; }

// Samples from key-on until done() holds, at most limit.
template <class Done>
int samples_until(ChipFixture& f, Done done, int limit = 1 << 20) {
  for (int n = 1; n <= limit; n++) {
    ym2612_clock(f.chip);
    if (done()) return n;
  }
  return -1;
}

struct PhaseCase {
  const char* what;
  u8 ar, d1r, d2r, sl_rr;  // registers 0x50 (RS 0), 0x60, 0x70, 0x80
  bool key_off;            // release right after key-on
  int target;              // level to reach (0 = attack done)
  int samples;
};

// The envelope moves every third sample. A rate r = 2R + key scale below
// 48 acts on every 2^(11 - r/4)-th envelope clock with one of four
// patterns; rates 48-63 act on every clock by 1, 2, 4 or 8. A decay over
// the full range at rate 48 thus takes 1,023 clocks (3,069 samples), and
// every four rates less double it. Attack shrinks the level by a
// sixteenth of itself per unit step.
const PhaseCase phase_cases[] = {
    {"attack AR 31 is instant", 0x1F, 0, 0, 0x0F, false, 0, 1},
    {"attack AR 30 (rate 60)", 0x1E, 0, 0, 0x0F, false, 0, 30},
    {"attack AR 20 (rate 40)", 0x14, 0, 0, 0x0F, false, 0, 870},
    {"decay D1R 30 to SL 4", 0x1F, 30, 0, 0x4F, false, 128, 48},
    {"decay D1R 20 to SL 1", 0x1F, 20, 0, 0x1F, false, 32, 378},
    {"decay rate 48 full", 0x1F, 24, 24, 0xFF, false, 1023, 3069},
    {"decay rate 44 full", 0x1F, 22, 22, 0xFF, false, 1023, 6135},
    {"decay rate 40 full", 0x1F, 20, 20, 0xFF, false, 1023, 12270},
    {"decay rate 36 full", 0x1F, 18, 18, 0xFF, false, 1023, 24540},
    {"decay rate 32 full", 0x1F, 16, 16, 0xFF, false, 1023, 49080},
    {"release RR 15 (rate 62)", 0x1F, 0, 0, 0x0F, true, 1023, 384},
    {"release RR 7 (rate 30)", 0x1F, 0, 0, 0x07, true, 1023, 65424},
};

TEST(Ym2612Envelope, PhasesTakeTheirTimeAtGivenRates) {
  for (const PhaseCase& pc : phase_cases) {
    ChipFixture f;
    f.plain_patch(0, 7);
    f.op_reg(0, 1, 0x50, pc.ar);
    f.op_reg(0, 1, 0x60, pc.d1r);
    f.op_reg(0, 1, 0x70, pc.d2r);
    f.op_reg(0, 1, 0x80, pc.sl_rr);
    f.freq(0, 0x100, 0);  // key code 0: no key scaling
    f.key(0, 0x1);
    int n = 0;
    if (pc.key_off) {
      // The key-on needs a sample of its own to be taken.
      ym2612_clock(f.chip);
      f.key(0, 0x0);
      n = 1;
    }
    n += samples_until(f, [&] { return pc.target == 0 ? level(f) == 0 : level(f) >= pc.target; });
    EXPECT_EQ(n, pc.samples) << pc.what;
  }
}

TEST(Ym2612Envelope, LowRatesStepOnEveryOtherOrThreeOfFourTurns) {
  // Rates 2-5 step on every other of their turns, rates 6 and 7 on three
  // of four. Rates 2 and 3 take a turn every 2,048 envelope clocks, rates
  // 4-7 every 1,024; the envelope clock comes every third sample.
  struct Case {
    u8 rate, d1r, rs;
    int samples;  // until the level has moved 4 steps
  };
  const Case cases[] = {
      {2, 1, 0, 3 * 7 * 2048},  // turns 1, 3, 5, 7
      {3, 1, 3, 3 * 7 * 2048},
      {5, 2, 3, 3 * 7 * 1024},
      {7, 3, 3, 3 * 5 * 1024},  // turns 1, 2, 3, 5
  };
  for (const Case& c : cases) {
    ChipFixture f;
    f.plain_patch(0, 7);
    f.op_reg(0, 1, 0x50, (u8)((c.rs << 6) | 0x1F));
    f.op_reg(0, 1, 0x60, c.d1r);
    f.op_reg(0, 1, 0x80, 0xFF);
    f.freq(0, 0x380, 0);  // key code 1: RS 3 adds 1 to the rate
    f.key(0, 0x1);
    ym2612_clock(f.chip);
    ASSERT_EQ(f.chip.st.op[0].rate[ym2612_eg_decay], c.rate);
    EXPECT_EQ(1 + samples_until(f, [&] { return level(f) >= 4; }), c.samples) << "rate " << (int)c.rate;
  }
}

TEST(Ym2612Envelope, AttackRates62And63OnlyJumpAtKeyOn) {
  // Raised to 62 or 63 during an attack, the rate holds the level where
  // it is; lowered again, the attack goes on.
  for (u8 r50 : {0x1F, 0xDF}) {  // RS 0: rate 62; RS 3 with key code 1: 63
    ChipFixture f;
    f.plain_patch(0, 7);
    f.op_reg(0, 1, 0x50, 0x0C);  // rate 24
    f.freq(0, 0x380, 0);
    f.key(0, 0x1);
    samples_until(f, [&] { return level(f) < 0x200; });
    u16 held = level(f);
    f.op_reg(0, 1, 0x50, r50);
    f.run(0, 3000);
    EXPECT_EQ(level(f), held) << "0x50 = " << (int)r50;
    EXPECT_EQ(f.chip.st.op[0].state, ym2612_eg_attack);
    f.op_reg(0, 1, 0x50, 0x0C);
    f.run(0, 3000);
    EXPECT_LT(level(f), held);
  }
}

TEST(Ym2612Envelope, DecayStopsAtSustainLevelWithoutSecondRate) {
  ChipFixture f;
  f.plain_patch(0, 7);
  f.op_reg(0, 1, 0x60, 30);
  f.op_reg(0, 1, 0x80, 0x4F);
  f.key(0, 0x1);
  f.run(0, 3000);
  EXPECT_EQ(level(f), 128);
  EXPECT_EQ(f.chip.st.op[0].state, ym2612_eg_sustain);
}

TEST(Ym2612Envelope, KeyScalingSpeedsUpHighNotes) {
  // D1R 15 at key code 28 (block 7): RS 3 adds 28 to the rate (58), RS 0
  // only 28 >> 3 = 3 (rate 33).
  struct Case {
    u8 rs;
    int samples;
  };
  for (const Case& c : {Case{3, 255}, Case{0, 19656}}) {
    ChipFixture f;
    f.plain_patch(0, 7);
    f.op_reg(0, 1, 0x50, (u8)((c.rs << 6) | 0x1F));
    f.op_reg(0, 1, 0x60, 15);
    f.op_reg(0, 1, 0x80, 0xFF);
    f.freq(0, 0x100, 7);
    f.key(0, 0x1);
    EXPECT_EQ(samples_until(f, [&] { return level(f) >= 512; }), c.samples) << "rs " << (int)c.rs;
  }
}

TEST(Ym2612Envelope, SsgEgShapes) {
  // D1R 31 with SSG-EG covers the upper half of the range (0 to 0x200)
  // in 16 envelope clocks, 48 samples; the output at 4 clocks in is 128
  // on a falling segment and 0x200 - 128 on a rising one. Holding modes
  // end at full volume (0) or silence (0x3FF).
  struct Case {
    u8 mode;
    const char* shape;
    u16 at12, at60, at1500;
  };
  const Case cases[] = {
      {0x8, "\\\\\\\\", 128, 128, 128},   {0x9, "\\___", 128, 0x3FF, 0x3FF}, {0xA, "\\/\\/", 128, 384, 384},
      {0xB, "\\^^^", 128, 0, 0},          {0xC, "////", 384, 384, 384},      {0xD, "/^^^", 384, 0, 0},
      {0xE, "/\\/\\", 384, 128, 128},     {0xF, "/___", 384, 0x3FF, 0x3FF},
  };
  for (const Case& c : cases) {
    ChipFixture f;
    f.plain_patch(0, 7);
    f.op_reg(0, 1, 0x60, 31);
    f.op_reg(0, 1, 0x80, 0xFF);
    f.op_reg(0, 1, 0x90, c.mode);
    f.key(0, 0x1);
    f.run(0, 12);
    EXPECT_EQ(env_out(f), c.at12) << c.shape;
    f.run(0, 48);
    EXPECT_EQ(env_out(f), c.at60) << c.shape;
    f.run(0, 1440);
    EXPECT_EQ(env_out(f), c.at1500) << c.shape;
  }
}

TEST(Ym2612Envelope, SsgEgWriteActsThroughItsCheckNotAtOnce) {
  // Switched on during a note held at full volume, an inverting mode
  // changes nothing until the level reaches the upper half; the next
  // key-on starts inverted.
  ChipFixture f;
  f.plain_patch(0, 7);
  f.key(0, 0x1);
  f.run(0, 10);
  ASSERT_EQ(env_out(f), 0);
  f.op_reg(0, 1, 0x90, 0xC);
  f.run(0, 100);
  EXPECT_EQ(env_out(f), 0);
  f.key(0, 0x0);
  f.step(0);
  f.key(0, 0x1);
  f.step(0);
  EXPECT_EQ(env_out(f), 0x200);
}

TEST(Ym2612Envelope, SsgEgReleaseStartsFromWhatWasHeard) {
  // Mode 0xC puts out 0x200 - level; key-off turns that into the level
  // the release continues from, without a jump.
  ChipFixture f;
  f.plain_patch(0, 7);
  f.op_reg(0, 1, 0x60, 31);
  f.op_reg(0, 1, 0x80, 0xF0);  // RR 0: release rate 2, barely moving
  f.op_reg(0, 1, 0x90, 0xC);
  f.key(0, 0x1);
  f.run(0, 12);
  ASSERT_EQ(env_out(f), 384);
  f.key(0, 0x0);
  ym2612_clock(f.chip);
  EXPECT_EQ(env_out(f), 384);
  EXPECT_EQ(f.chip.st.op[0].state, ym2612_eg_release);
}

}  // namespace
