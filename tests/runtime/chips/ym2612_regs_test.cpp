// Register side: timers and status, CSM, key-on channel codes, the DAC,
// the mix, and the state as bytes.
#include <cstring>
#include <string>
#include <vector>

#include "tests/runtime/chips/ym2612_fixture.h"

namespace {

// Silence of six channels on the 16-bit scale: each adds the 4 of a zero.
constexpr s32 silent_mix = 24 * 8192 / 390;

TEST(Ym2612Regs, TimersReportTheirPeriodInClocks) {
  // Timer A counts (1024 - value) samples, timer B 16 times (256 - value).
  struct Case {
    u8 r24, r25, r26;
    s32 a, b;
  };
  const Case cases[] = {
      {0xFF, 0x02, 0xFF, 2 * 144, 16 * 144},
      {0x00, 0x00, 0x00, 1024 * 144, 256 * 16 * 144},
      {0xC8, 0x01, 0xC8, (1024 - 801) * 144, (256 - 200) * 16 * 144},
  };
  for (const Case& c : cases) {
    ChipFixture f;
    f.reg(0, 0x24, c.r24);
    f.reg(0, 0x25, c.r25);
    f.reg(0, 0x26, c.r26);
    EXPECT_EQ(f.timer[0], -1);
    f.reg(0, 0x27, 0x03);
    EXPECT_EQ(f.timer[0], c.a);
    EXPECT_EQ(f.timer[1], c.b);
    // Load bits staying set do not restart; clearing them stops.
    f.timer[0] = f.timer[1] = 7;
    f.reg(0, 0x27, 0x03);
    EXPECT_EQ(f.timer[0], 7);
    f.reg(0, 0x27, 0x00);
    EXPECT_EQ(f.timer[0], -1);
    EXPECT_EQ(f.timer[1], -1);
  }
}

TEST(Ym2612Regs, TimerBsFirstPeriodIsShortByTheDividersPosition) {
  // Timer B counts 16-sample units from a divider that runs from reset:
  // started after n samples, its first period is short by n & 15 samples.
  // After an overflow the periods are whole.
  for (int n : {0, 5, 16, 21, 47}) {
    ChipFixture f;
    f.reg(0, 0x26, 0xFE);
    for (int i = 0; i < n; i++) ym2612_clock(f.chip);
    f.reg(0, 0x27, 0x02);
    EXPECT_EQ(f.timer[1], (32 - (n & 15)) * 144) << n << " samples";
    ym2612_timer_expired(f.chip, 1);
    EXPECT_EQ(f.timer[1], 32 * 144) << n << " samples";
  }
}

TEST(Ym2612Regs, FrequencyHighBytesWaitInTheirOwnLatch) {
  // A high byte waits for a low byte of its own port and group (the
  // channels' 0xA0-0xA6, channel 3's special 0xA8-0xAE); the low byte
  // takes it, sets frequency and block, and empties the latch. A low byte
  // with none waiting is dropped: the chip stays as it was, except that
  // like any write it has the keys taken again at the next sample. Port 1
  // has no special frequencies: its 0xA8-0xAA only empty its latch.
  struct W {
    u8 port, reg, value;
  };
  struct Case {
    const char* what;
    std::vector<W> writes;  // the last is the low byte looked at
    int target;             // channel 0-5, or 6-8: channel 3's special 0xA8-0xAA
    u16 fnum;
    u8 block;
    bool unchanged;  // the last write leaves the state as it was, but for its emptied latch
  };
  const Case cases[] = {
      {"pair", {{0, 0xA5, 0x23}, {0, 0xA1, 0x45}}, 1, 0x345, 4, false},
      {"low byte alone", {{0, 0xA1, 0x45}}, 1, 0, 0, true},
      {"low byte alone after a pair", {{0, 0xA5, 0x23}, {0, 0xA1, 0x45}, {0, 0xA1, 0x67}}, 1, 0x345, 4, true},
      {"last high byte counts", {{0, 0xA6, 0x23}, {0, 0xA4, 0x11}, {0, 0xA2, 0x45}}, 2, 0x145, 2, false},
      {"latch of the other group", {{0, 0xAD, 0x23}, {0, 0xA1, 0x45}}, 1, 0, 0, true},
      {"port 1 pair", {{1, 0xA6, 0x1A}, {1, 0xA2, 0x45}}, 5, 0x245, 3, false},
      {"port 1 low byte alone after a pair", {{1, 0xA6, 0x1A}, {1, 0xA2, 0x45}, {1, 0xA2, 0x67}}, 5, 0x245, 3, true},
      {"latch of the other port", {{0, 0xA5, 0x23}, {1, 0xA1, 0x45}}, 4, 0, 0, true},
      {"own port after the other's", {{0, 0xA5, 0x23}, {1, 0xA5, 0x1A}, {1, 0xA1, 0x45}, {0, 0xA1, 0x67}}, 1, 0x367, 4, false},
      {"special pair", {{0, 0xAD, 0x23}, {0, 0xA9, 0x45}}, 7, 0x345, 4, false},
      {"special low byte alone", {{0, 0xAA, 0x45}}, 8, 0, 0, true},
      {"special low byte alone after a pair", {{0, 0xAC, 0x23}, {0, 0xA8, 0x45}, {0, 0xA8, 0x67}}, 6, 0x345, 4, true},
      {"special after the channels' latch", {{0, 0xA4, 0x23}, {0, 0xA9, 0x45}}, 7, 0, 0, true},
      {"special after port 1's latch", {{1, 0xAD, 0x23}, {0, 0xA9, 0x45}}, 7, 0, 0, true},
      {"port 1's special pair", {{1, 0xAD, 0x23}, {1, 0xA9, 0x45}}, 7, 0, 0, true},
  };
  for (const Case& c : cases) {
    ChipFixture f;
    f.reg(0, 0x27, 0x40);  // channel 3's special mode
    for (size_t i = 0; i + 1 < c.writes.size(); i++) f.reg(c.writes[i].port, c.writes[i].reg, c.writes[i].value);
    ym2612_clock(f.chip);  // takes the keys
    ASSERT_EQ(f.chip.st.keys_dirty, 0) << c.what;
    const W& last = c.writes.back();
    ym2612_write(f.chip, last.port * 2u, last.reg);
    ym2612_state before;
    std::memcpy(&before, &f.chip.st, sizeof before);
    ym2612_write(f.chip, last.port * 2u + 1, last.value);

    const ym2612_state& st = f.chip.st;
    bool special = c.target >= 6;
    EXPECT_EQ(special ? st.ch3_fnum[c.target - 6] : st.ch[c.target].fnum, c.fnum) << c.what;
    EXPECT_EQ(special ? st.ch3_block[c.target - 6] : st.ch[c.target].block, c.block) << c.what;
    EXPECT_EQ(st.keys_dirty, 1) << c.what;
    int group = (last.reg >> 3) & 1;
    EXPECT_EQ(st.fnum_latch[last.port][group], 0) << c.what << ": the latch is not empty";
    if (c.unchanged) {
      before.keys_dirty = 1;
      before.fnum_latch[last.port][group] = 0;
      EXPECT_EQ(std::memcmp(&before, &st, sizeof st), 0) << c.what << ": the state changed";
    }
  }
}

TEST(Ym2612Regs, StatusFlagsFollowRegister27) {
  struct Case {
    u8 mode;      // written before the overflow
    int timer;    // which overflows
    u8 status;    // status after the overflow
    bool reload;  // the timer restarted
  };
  const Case cases[] = {
      {0x05, 0, 0x01, true},   // A loaded and enabled
      {0x01, 0, 0x00, true},   // A loaded, flag disabled: runs without flagging
      {0x0A, 1, 0x02, true},   // B loaded and enabled
      {0x02, 1, 0x00, true},   // B without its flag
      {0x0F, 1, 0x02, true},   // both enabled, only B overflowed
      {0x04, 0, 0x00, false},  // A enabled but not loaded: nothing runs
  };
  for (const Case& c : cases) {
    ChipFixture f;
    f.reg(0, 0x27, c.mode);
    f.timer_calls = 0;
    ym2612_timer_expired(f.chip, c.timer);
    EXPECT_EQ(ym2612_read_status(f.chip), c.status) << "mode " << (int)c.mode;
    EXPECT_EQ(f.timer_calls, c.reload ? 1 : 0) << "mode " << (int)c.mode;
  }
}

TEST(Ym2612Regs, ResetBitsClearFlagsOneByOne) {
  ChipFixture f;
  f.reg(0, 0x27, 0x0F);
  ym2612_timer_expired(f.chip, 0);
  ym2612_timer_expired(f.chip, 1);
  EXPECT_EQ(ym2612_read_status(f.chip), 0x03);
  f.reg(0, 0x27, 0x1F);  // reset A, keep running
  EXPECT_EQ(ym2612_read_status(f.chip), 0x02);
  f.reg(0, 0x27, 0x2F);
  EXPECT_EQ(ym2612_read_status(f.chip), 0x00);
  ym2612_timer_expired(f.chip, 0);
  EXPECT_EQ(ym2612_read_status(f.chip), 0x01);
  // Disabling the flag does not clear one already set.
  f.reg(0, 0x27, 0x0B);
  EXPECT_EQ(ym2612_read_status(f.chip), 0x01);
}

// State of channel 3's four operators, one per character: A D S R.
std::string ch3_states(const ChipFixture& f) {
  std::string s;
  for (int n = 0; n < 4; n++) s += "ADSR"[f.chip.st.op[8 + n].state];
  return s;
}

TEST(Ym2612Regs, CsmKeyOnLastsUntilTheChipNextTakesItsKeys) {
  // The key-on reaches the envelopes with the next sample; the key is let
  // go when the keys are next taken: after the next register write, or
  // 4,097 samples on without one.
  for (bool write : {true, false}) {
    ChipFixture f;
    f.plain_patch(2, 7);
    f.freq(2, 1083, 4);
    f.reg(0, 0x27, 0x80 | 0x05);
    f.step(2);
    ym2612_timer_expired(f.chip, 0);
    EXPECT_EQ(ch3_states(f), "RRRR");
    f.step(2);
    EXPECT_EQ(ch3_states(f), "AAAA");
    f.run(2, 100);
    EXPECT_EQ(ch3_states(f), "SSSS");
    if (write) {
      f.reg(0, 0x30, 0x01);  // any register but the DAC's
      f.step(2);
    } else {
      f.run(2, 4096 - 100);
      EXPECT_EQ(ch3_states(f), "SSSS");
      f.step(2);
    }
    EXPECT_EQ(ch3_states(f), "RRRR") << (write ? "after a write" : "after 4,097 samples");
  }
  // Operators keyed by register 0x28 stay on through the CSM key-off.
  ChipFixture f;
  f.plain_patch(2, 7);
  f.reg(0, 0x27, 0x80 | 0x05);
  f.key(2, 0x3);
  ym2612_timer_expired(f.chip, 0);
  f.step(2);
  EXPECT_EQ(ch3_states(f), "AAAA");
  f.reg(0, 0x30, 0x01);
  f.run(2, 10);
  EXPECT_EQ(ch3_states(f), "SSRR");
  // Without CSM mode an overflow keys nothing.
  ChipFixture g;
  g.reg(0, 0x27, 0x40 | 0x05);
  ym2612_timer_expired(g.chip, 0);
  g.step(2);
  EXPECT_EQ(ch3_states(g), "RRRR");
}

TEST(Ym2612Regs, KeysReachTheEnvelopesWithTheNextSample) {
  // Only the key state at the sample counts: off and on again between
  // two samples does not restart the attack, on and off does not start it.
  ChipFixture f;
  f.plain_patch(0, 7);
  f.op_reg(0, 1, 0x50, 0x0C);  // a slow attack
  f.key(0, 0x1);
  EXPECT_EQ(f.chip.st.op[0].state, ym2612_eg_release);
  f.run(0, 300);
  ASSERT_EQ(f.chip.st.op[0].state, ym2612_eg_attack);
  u16 level = f.chip.st.op[0].level;
  ASSERT_LT(level, 0x3FF);
  f.key(0, 0x0);
  f.key(0, 0x1);
  f.step(0);
  EXPECT_EQ(f.chip.st.op[0].state, ym2612_eg_attack);
  EXPECT_LE(f.chip.st.op[0].level, level);
  f.key(0, 0x0);
  f.step(0);
  EXPECT_EQ(f.chip.st.op[0].state, ym2612_eg_release);
  f.key(0, 0x1);
  f.key(0, 0x0);
  f.step(0);
  EXPECT_EQ(f.chip.st.op[0].state, ym2612_eg_release);
}

TEST(Ym2612Regs, KeyOnChannelCodesAndPort1Globals) {
  // 0x28's low bits: 0-2 channels 1-3, 4-6 channels 4-6; 3 and 7 name none.
  const int codes[8] = {0, 1, 2, -1, 3, 4, 5, -1};
  for (int code = 0; code < 8; code++) {
    ChipFixture f;
    f.reg(0, 0x28, (u8)(0x10 | code));
    ym2612_clock(f.chip);
    for (int ch = 0; ch < 6; ch++)
      EXPECT_EQ(f.chip.st.op[ch * 4].state != ym2612_eg_release, ch == codes[code]) << "code " << code;
  }
  // The global registers exist on port 0 only.
  ChipFixture f;
  f.reg(1, 0x28, 0xF0);
  f.reg(1, 0x27, 0x03);
  f.reg(1, 0x2B, 0x80);
  ym2612_clock(f.chip);
  EXPECT_EQ(f.chip.st.op[0].state, ym2612_eg_release);
  EXPECT_EQ(f.timer[0], -1);
  EXPECT_FALSE(ym2612_dac_enabled(f.chip));
}

TEST(Ym2612Regs, DacReplacesChannel6AndObeysPan) {
  struct Case {
    u8 data, pan;
    s32 left, right;
  };
  // The DAC byte is unsigned around 0x80, doubled to 9 bits; the output
  // stage adds 4 at zero and above, takes 3 below zero.
  const Case cases[] = {
      {0x80, 0xC0, silent_mix, silent_mix},
      {0xFF, 0xC0, (20 + 254 + 4) * 8192 / 390, (20 + 254 + 4) * 8192 / 390},
      {0x00, 0xC0, (20 - 256 - 3) * 8192 / 390, (20 - 256 - 3) * 8192 / 390},
      {0xFF, 0x80, (20 + 258) * 8192 / 390, silent_mix},
      {0xFF, 0x40, silent_mix, (20 + 258) * 8192 / 390},
      {0xFF, 0x00, silent_mix, silent_mix},
  };
  for (const Case& c : cases) {
    ChipFixture f;
    // Channel 6 plays a loud tone that the DAC must hide.
    f.plain_patch(5, 7);
    f.freq(5, 1083, 4);
    f.key(5, 0xF);
    f.reg(1, 0xB6, c.pan);
    f.reg(0, 0x2A, c.data);
    f.reg(0, 0x2B, 0x80);
    for (int i = 0; i < 50; i++) {
      s32 l, r;
      ym2612_generate(f.chip, &l, &r);
      ASSERT_EQ(l, c.left) << "data " << (int)c.data << " pan " << (int)c.pan;
      ASSERT_EQ(r, c.right) << "data " << (int)c.data << " pan " << (int)c.pan;
    }
    // With the DAC off the tone is back.
    f.reg(0, 0x2B, 0x00);
    bool heard = false;
    for (int i = 0; i < 50; i++) {
      s32 l, r;
      ym2612_generate(f.chip, &l, &r);
      heard |= l != silent_mix || r != silent_mix;
    }
    EXPECT_EQ(heard, c.pan != 0);
  }
}

TEST(Ym2612Regs, SilentChipAndPannedChannels) {
  ChipFixture f;
  s32 l, r;
  ym2612_generate(f.chip, &l, &r);
  EXPECT_EQ(l, 504);
  EXPECT_EQ(r, 504);
  // A channel panned hard left reaches only the left output.
  f.plain_patch(1, 7);
  f.ch_reg(1, 0xB4, 0x80);
  f.freq(1, 1083, 4);
  f.key(1, 0x1);
  bool left_moved = false;
  for (int i = 0; i < 200; i++) {
    ym2612_generate(f.chip, &l, &r);
    left_moved |= l != 504;
    ASSERT_EQ(r, 504);
  }
  EXPECT_TRUE(left_moved);
}

void busy_patch(ChipFixture& f) {
  f.reg(0, 0x22, 0x08 | 5);
  for (int ch = 0; ch < 6; ch++) {
    f.plain_patch(ch, (u8)(ch + 1));
    f.ch_reg(ch, 0xB0, (u8)((4 << 3) | (ch + 1)));
    f.ch_reg(ch, 0xB4, (u8)(0xC0 | 0x30 | 0x04));
    f.op_reg(ch, 2, 0x60, 0x85);
    f.op_reg(ch, 3, 0x90, 0x0A);
    f.freq(ch, (u16)(600 + 97 * ch), (u8)(2 + ch % 4));
    f.key(ch, 0xF);
  }
}

TEST(Ym2612Regs, SaveAndLoadRoundTripToIdenticalOutput) {
  ChipFixture f;
  busy_patch(f);
  for (int i = 0; i < 5000; i++) ym2612_clock(f.chip);
  // Saved with frequency high bytes waiting on both ports, the timers'
  // values written but not running, timer A's flag set, and the divider
  // of timer B's first period at 8.
  f.reg(0, 0x24, 0x9A);
  f.reg(0, 0x25, 0x01);
  f.reg(0, 0x27, 0x05);
  ym2612_timer_expired(f.chip, 0);
  f.reg(0, 0x27, 0x04);
  f.reg(0, 0x26, 0xF0);
  f.reg(0, 0xA5, 0x1C);
  f.reg(1, 0xA4, 0x13);

  std::vector<u8> bytes(ym2612_save(f.chip, nullptr));
  ASSERT_EQ(ym2612_save(f.chip, bytes.data()), bytes.size());
  // The status, samples, the waiting high bytes taken by their low bytes,
  // the timers' first periods, and the status again.
  auto play = [](ChipFixture& c) {
    std::vector<s32> out{ym2612_read_status(c.chip)};
    for (int i = 0; i < 3000; i++) {
      s32 l, r;
      ym2612_generate(c.chip, &l, &r);
      out.push_back(l);
      out.push_back(r);
      if (i == 3) {
        c.reg(0, 0xA1, 0x80);
        c.reg(1, 0xA0, 0x40);
      }
      if (i == 7) {
        c.reg(0, 0x27, 0x0B);
        out.push_back(c.timer[0]);
        out.push_back(c.timer[1]);
        ym2612_timer_expired(c.chip, 1);
      }
      if (i == 1000) c.key(0, 0);
    }
    out.push_back(ym2612_read_status(c.chip));
    return out;
  };
  std::vector<s32> first = play(f);

  // Into the same chip and into a fresh one; the fresh one saves the
  // same bytes again.
  ASSERT_TRUE(ym2612_load(f.chip, bytes.data(), (u32)bytes.size()));
  EXPECT_EQ(play(f), first);
  ChipFixture g;
  ASSERT_TRUE(ym2612_load(g.chip, bytes.data(), (u32)bytes.size()));
  std::vector<u8> again(bytes.size());
  ym2612_save(g.chip, again.data());
  EXPECT_EQ(again, bytes);
  EXPECT_EQ(play(g), first);

  // A buffer of another size is refused and changes nothing.
  ChipFixture h;
  std::vector<u8> before(ym2612_save(h.chip, nullptr));
  ym2612_save(h.chip, before.data());
  EXPECT_FALSE(ym2612_load(h.chip, bytes.data(), (u32)bytes.size() - 1));
  std::vector<u8> after(before.size());
  ym2612_save(h.chip, after.data());
  EXPECT_EQ(before, after);
}

}  // namespace
