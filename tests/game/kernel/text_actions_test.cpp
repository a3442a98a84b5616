// The text actions: each one's effect, frames, parameter bytes (at even and
// odd addresses) and kept registers; the three palette effects frame by
// frame; scripts with actions run through the message printer and the
// window contents printer with the real panels; action numbers past the
// table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/kernel/portrait_panels.h"
#include "game/kernel/sound_driver.h"
#include "game/kernel/text_actions.h"
#include "runtime/core/log.h"
#include "tests/game/kernel/kernel_fixture.h"
#include "tests/game/kernel/panel_cart.h"
#include "tests/game/kernel/text_page.h"
#include "tests/game/kernel/window_fixture.h"

namespace {

using namespace wf;

constexpr u32 kPause = Sound_Vars::Address + Sound_Vars::PauseState;
// The event engine's flags, as the test's EventFlags_Set keeps them.
constexpr u32 kFlags = 0xFFF100;

// Action numbers of the fixture's table, which lists them in address order.
enum : u8 {
  kLoadPanel, kDestroyLast, kDestroyAll, kLoadSound, kLoadSound2, kNull, kUpdatePalette,
  kZuvEyesRed, kPauseMusic, kResumeMusic, kAlarm, kSetFlag, kFlash
};

std::string hex(u32 v, int digits) {
  char b[16];
  std::snprintf(b, sizeof b, "%0*X", digits, v);
  return b;
}

// What the neighbours' doubles saw, in order.
std::vector<std::string> calls;
// The sound request found at each alarm half, and the frame it came in.
struct Request {
  int frame;
  u8 sound;
};
std::vector<Request> alarm_halves;

u16 palette(u32 i) { return rd16(Palette_Buf + 2 * i); }
std::vector<u16> palette_now() {
  std::vector<u16> v(64);
  for (u32 i = 0; i < 64; i++) v[i] = palette(i);
  return v;
}
void set_palette(const std::vector<u16>& v) {
  for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, v[i]);
}
// Colours of every kind: black, white, each component alone, mixes.
std::vector<u16> test_palette() {
  std::vector<u16> v(64);
  for (u32 i = 0; i < 64; i++) v[i] = (u16)((i * 0x0246 + (i >> 2) * 0x0420) & 0x0EEE);
  v[0] = 0x0000;
  v[1] = 0x0EEE;
  v[2] = 0x0E00;
  v[3] = 0x00E0;
  v[4] = 0x000E;
  v[5] = 0x0C42;
  return v;
}

// A frame as the game's wait gives it; the vertical interrupt counts it.
void frame() {
  wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
  kd::frame_wait();
}
void clobber(const char* regs) {
  for (const char* r = regs; *r; r += 3) {
    u32 i = (u32)(r[1] - '0');
    (r[0] == 'd' ? m68k.D[i] : m68k.A[i]) = 0xBAD00000u | i << 8 | (u32)r[0];
  }
}

u32 vint_prepare() {
  frame();
  return RTS();
}

// Panel_Create and Panel_Destroy, for the actions alone: they log, keep
// the count and change what the real ones may change (Panel_Destroy's D0
// answer included).
u32 panel_create() {
  calls.push_back("create " + hex(D0, 8));
  wr8(Panel_Count, (u8)(rd8(Panel_Count) + 1));
  clobber("d0 d1 d2 d3 d4 d5 d6 d7 a0 a1 a2 ");
  return RTS();
}
u32 panel_destroy() {
  calls.push_back("destroy");
  wr8(Panel_Count, (u8)(rd8(Panel_Count) - 1));
  clobber("d0 d1 d3 d4 d5 d6 a0 a1 a3 ");
  return RTS();
}

// F_053F14: the map palette through the long at A0.
u32 map_palette() {
  calls.push_back("map palette " + hex(A0, 8));
  wr16(Palette_Buf, 0x0ABC);
  A0 += 4;
  clobber("d0 a1 a2 a3 ");
  return RTS();
}

// EventFlags_Set: flag D0.b; D0-D2 and A0 kept.
u32 event_flags_set() {
  u32 n = D0 & 0xFF;
  calls.push_back("set flag " + hex(n, 2));
  u32 cell = kFlags + (n >> 3);
  u8 bit = (u8)(0x80 >> (n & 7));
  m68k.Z = (rd8(cell) & bit) == 0;
  wr8(cell, rd8(cell) | bit);
  clobber("d3 d4 d5 d6 d7 ");
  return RTS();
}

// Pal_IncreaseTone and F_058666, in frames whose counter's low two bits
// are 0: one level up for every component (white stays), or one level
// down towards Palette_Target.
bool tone_frame() { return (rd8(VInt_Counter + 1) & 3) == 0; }
u32 increase_tone() {
  if (tone_frame())
    for (u32 i = 0; i < 64; i++) {
      u16 c = palette(i);
      if (c == 0x0EEE) continue;
      for (u32 s = 0; s < 12; s += 4)
        if (((c >> s) & 0xE) != 0xE) c = (u16)(c + (2 << s));
      wr16(Palette_Buf + 2 * i, c);
    }
  clobber("d4 d5 d6 d7 a0 ");
  return RTS();
}
u32 tone_back() {
  if (tone_frame())
    for (u32 i = 0; i < 64; i++) {
      u16 c = palette(i), t = rd16(Palette_Target + 2 * i);
      for (u32 s = 0; s < 12; s += 4)
        if (((c ^ t) >> s) & 0xE) c = (u16)(c - (2 << s));
      wr16(Palette_Buf + 2 * i, c);
    }
  clobber("d3 d4 d5 d6 d7 a0 ");
  return RTS();
}

// F_05B2BE and F_05B30E: blue and green down by a level where not 0, or
// up where they differ from Palette_Target; 8 steps, each followed by
// (0xFFED52) + 1 frames. The request that came with each is taken, as the
// driver would.
void alarm_half(bool back) {
  alarm_halves.push_back(Request{kd::seen.frames, rd8(Sound_Queue)});
  wr8(Sound_Queue, 0);
  if (!back)
    for (u32 i = 0; i < 64; i++) wr16(Palette_Target + 2 * i, palette(i));
  for (int step = 0; step < 8; step++) {
    for (u32 i = 0; i < 64; i++) {
      u16 c = palette(i), t = rd16(Palette_Target + 2 * i);
      for (u16 field : {0x0E00, 0x00E0}) {
        u16 unit = field == 0x0E00 ? 0x200 : 0x20;
        if (!back && (c & field)) c = (u16)(c - unit);
        if (back && ((c ^ t) & field)) c = (u16)(c + unit);
      }
      wr16(Palette_Buf + 2 * i, c);
    }
    for (u32 f = 0; f <= rd8(Palette_StepDelay); f++) frame();
  }
}
u32 alarm_tint() {
  alarm_half(false);
  clobber("d0 d1 d2 d7 a0 a1 ");
  return RTS();
}
u32 alarm_back() {
  alarm_half(true);
  clobber("d0 d1 d2 d3 a1 a2 ");
  return RTS();
}

class TextActions : public Fixture {
 protected:
  void SetUp() override {
    ktest::kernel_vectors(cart);
    pc::put_panels(cart);
    Fixture::SetUp();
    // The real actions, not the window tests' doubles.
    m68k_set_double(0x06A5F2, nullptr);
    m68k_set_double(0x06A5CE, nullptr);
    m68k_set_double(0x04204C, vint_prepare);
    m68k_set_double(0x053F14, map_palette);
    m68k_set_double(0x057666, event_flags_set);
    m68k_set_double(0x058608, increase_tone);
    m68k_set_double(0x058666, tone_back);
    m68k_set_double(0x05B2BE, alarm_tint);
    m68k_set_double(0x05B30E, alarm_back);
    calls.clear();
    alarm_halves.clear();
  }

  void isolate_panels() {
    m68k_set_double(0x06AF9C, panel_create);
    m68k_set_double(0x06B168, panel_destroy);
  }

  // Runs action n as the printers call it, its parameter bytes at `at`:
  // A0 past n, A1 = the routine, D0 = 2n, the other registers marked.
  // Checks A0 past the parameters and the registers the action may not
  // change. Returns the frames.
  int act(u8 n, const std::vector<u8>& params, u32 at, const char* changes = "",
          std::function<void(int)> at_frame = nullptr) {
    for (size_t i = 0; i < params.size(); i++) wr8(at + (u32)i, params[i]);
    u32 routine = TextAction_Table + sx16(rd16(TextAction_Table + 2u * n));
    for (int i = 1; i < 8; i++) m68k.D[i] = 0x01010101u * (u32)i;
    for (int i = 2; i < 5; i++) m68k.A[i] = 0x00A0A0A0u + (u32)i;
    m68k.D[0] = 2u * n;
    m68k.A[0] = at;
    m68k.A[1] = routine;
    M68kState before = m68k;
    int frames = run(m68k_lookup(routine), nullptr, at_frame);
    EXPECT_EQ(m68k.A[0], at + params.size()) << "A0 past the parameters";
    kit::expect_regs_kept(before, std::string("a0 ") + changes);
    return frames;
  }
};

TEST_F(TextActions, EachActionsEffectAndFrames) {
  isolate_panels();
  auto planes_sent = [] {
    return std::count(kd::seen.performed.begin(), kd::seen.performed.end(),
                      kd::Transfer{0xFF8000, 0xC000, 0x800, 1}) == 1 &&
           std::count(kd::seen.performed.begin(), kd::seen.performed.end(),
                      kd::Transfer{0xFF9000, 0xE000, 0x800, 1}) == 1;
  };
  struct Case {
    const char* what;
    u8 n;
    std::vector<u8> params;
    u8 panels, sound;  // open panels, the queue byte before
    int frames;
    std::vector<std::string> calls;
    std::function<void()> check;
  } cases[] = {
      {"panel id high byte first", kLoadPanel, {0x01, 0x0D}, 0, 0, 1, {"create 0000010D"},
       [&] { EXPECT_TRUE(planes_sent()); }},
      {"close the top panel", kDestroyLast, {}, 2, 0, 1, {"destroy"},
       [&] { EXPECT_TRUE(planes_sent()); EXPECT_EQ(rd8(Panel_Count), 1); }},
      {"close the top panel, none open", kDestroyLast, {}, 0, 0, 0, {}, nullptr},
      {"close all three", kDestroyAll, {}, 3, 0, 1, {"destroy", "destroy", "destroy"},
       [&] { EXPECT_TRUE(planes_sent()); EXPECT_EQ(rd8(Panel_Count), 0); }},
      {"close all, none open", kDestroyAll, {}, 0, 0, 0, {}, nullptr},
      {"sound", kLoadSound, {0xC9}, 0, 0x81, 1, {}, [] { EXPECT_EQ(rd8(Sound_Queue), 0xC9); }},
      {"sound 0 asks for nothing", kLoadSound, {0x00}, 0, 0x81, 1, {},
       [] { EXPECT_EQ(rd8(Sound_Queue), 0x81); }},
      {"second sound", kLoadSound2, {0xB5}, 0, 0x81, 1, {}, [] { EXPECT_EQ(rd8(Sound_Queue), 0xB5); }},
      {"second sound 0 empties the request", kLoadSound2, {0x00}, 0, 0x81, 1, {},
       [] { EXPECT_EQ(rd8(Sound_Queue), 0x00); }},
      {"nothing", kNull, {}, 0, 0, 0, {}, nullptr},
      {"map palette again", kUpdatePalette, {}, 0, 0, 1, {"map palette 00FFD120"},
       [] { EXPECT_EQ(palette(0), 0x0ABC); }},
      {"pause the music", kPauseMusic, {}, 0, 0, 1, {}, [] { EXPECT_EQ(rd8(kPause), 0x01); }},
      {"resume the music", kResumeMusic, {}, 0, 0, 1, {}, [] { EXPECT_EQ(rd8(kPause), 0x80); }},
      {"flag 255", kSetFlag, {0xFF}, 0, 0, 0, {"set flag FF"},
       [] { EXPECT_EQ(rd8(kFlags + 31), 0x01); EXPECT_EQ(rd8(kFlags), 0x00); }},
      {"flag 0", kSetFlag, {0x00}, 0, 0, 0, {"set flag 00"},
       [] { EXPECT_EQ(rd8(kFlags), 0x80); EXPECT_EQ(rd8(kFlags + 31), 0x00); }},
  };
  for (u32 at : {kScript, kScript + 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (at & 1 ? ", odd address" : ""));
      calls.clear();
      kd::seen = kd::Log{};
      for (u32 i = 0; i < 32; i++) wr8(kFlags + i, 0);
      wr8(Panel_Count, c.panels);
      wr8(Sound_Queue, c.sound);
      wr8(kPause, 0);
      wr32(Map_SectionPtrs, 0x00FFD120);
      kit::RamSnapshot before;
      EXPECT_EQ(act(c.n, c.params, at), c.frames);
      EXPECT_EQ(calls, c.calls);
      if (c.check) c.check();
      if (c.n == kNull) {
        EXPECT_TRUE(changed_only(before, 0, 0));
      }
    }
  }
}

TEST_F(TextActions, ZuvEyesRedStepsColours12To15) {
  // Step k's colours: 0x0k02, 0x0k04, ...; holds of 1, 3 and 128 frames.
  for (u32 k = 0; k < 6; k++)
    for (u32 i = 0; i < 4; i++) cart.w(ZuvEyesRed_ColourSteps + 8 * k + 2 * i, (u16)(0x0100 * k + 2 * i + 2));
  cart.b(ZuvEyesRed_HoldFrames, {0, 2, 127, 0x80, 5});
  std::vector<u16> start = test_palette();
  set_palette(start);
  std::vector<u32> step_seen;  // the step whose colours show at each frame
  int frames = act(kZuvEyesRed, {}, kScript, "a1", [&](int) {
    u32 k = (palette(12) >> 8) & 0xF;
    for (u32 i = 0; i < 4; i++) EXPECT_EQ(palette(12 + i), 0x0100 * k + 2 * i + 2);
    step_seen.push_back(k);
  });
  EXPECT_EQ(frames, 1 + 3 + 128);
  ASSERT_EQ(step_seen.size(), 132u);
  EXPECT_EQ(step_seen[0], 0u);
  EXPECT_EQ(step_seen[1], 1u);
  EXPECT_EQ(step_seen[3], 1u);
  EXPECT_EQ(step_seen[4], 2u);
  EXPECT_EQ(step_seen[131], 2u);
  EXPECT_EQ(rd8(Sound_Queue), 0xCB);
  EXPECT_EQ(rd8(Map_AnimCounterA), 3);
  EXPECT_EQ(m68k.A[1], 0xFFFFFB00u);
  // The last step's colours stay; nothing else changed.
  for (u32 i = 0; i < 64; i++)
    if (i < 12 || i > 15) {
      EXPECT_EQ(palette(i), start[i]);
    }
  EXPECT_EQ(palette(12), 0x0202);

  // A list that ends at once: the sound only.
  cart.b(ZuvEyesRed_HoldFrames, {0x80});
  set_palette(start);
  wr8(Sound_Queue, 0);
  wr8(Map_AnimCounterA, 9);
  EXPECT_EQ(act(kZuvEyesRed, {}, kScript), 0);
  EXPECT_EQ(rd8(Sound_Queue), 0xCB);
  EXPECT_EQ(rd8(Map_AnimCounterA), 0);
  EXPECT_EQ(palette_now(), start);
}

TEST_F(TextActions, AlarmPulsesThreeTimes) {
  std::vector<u16> start = test_palette();
  set_palette(start);
  wr8(Palette_StepDelay, 5);  // cleared before every half
  std::vector<u16> at_8;
  int frames = act(kAlarm, {}, kScript, "a1 a2", [&](int n) {
    if (n == 8) at_8 = palette_now();
  });
  EXPECT_EQ(frames, 48);
  ASSERT_EQ(alarm_halves.size(), 6u);
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(alarm_halves[i].frame, 8 * i);
    EXPECT_EQ(alarm_halves[i].sound, 0xDB);
  }
  ASSERT_EQ(at_8.size(), 64u);
  EXPECT_EQ(at_8[1], 0x000E) << "white turns red";
  EXPECT_EQ(at_8[5], 0x0002);
  EXPECT_EQ(palette_now(), start);
  EXPECT_EQ(rd8(Palette_StepDelay), 0);
}

TEST_F(TextActions, WhiteFlashTakes40FramesInAnyPhase) {
  for (u16 phase = 0; phase < 4; phase++) {
    SCOPED_TRACE(phase);
    std::vector<u16> start = test_palette();
    set_palette(start);
    wr16(VInt_Counter, phase);
    std::vector<u16> at_20;
    int frames = act(kFlash, {}, kScript, "a1", [&](int n) {
      if (n == 20) at_20 = palette_now();
    });
    EXPECT_EQ(frames, 40);
    ASSERT_EQ(at_20.size(), 64u);
    EXPECT_EQ(at_20[0], 0x0AAA) << "five levels up";
    EXPECT_EQ(at_20[1], 0x0EEE);
    EXPECT_EQ(at_20[5], 0x0EEC);
    EXPECT_EQ(palette_now(), start);
    for (u32 i = 0; i < 64; i++) EXPECT_EQ(rd16(Palette_Target + 2 * i), start[i]);
  }
}

// A script with actions, run through a printer with the real panels.
class ActionScripts : public TextActions {
 protected:
  void SetUp() override {
    TextActions::SetUp();
    fill_plane(PlaneABuf);
    pc::fill(PlaneBBuf, 0x2900);
    wr16(Message_Speed, 0);
  }
  // The cells of kWide's backup extent, plane A then plane B.
  static std::vector<u16> under_wide() {
    std::vector<u16> v;
    for (u32 base : {PlaneABuf, PlaneBBuf})
      for (u32 r = 2; r <= 6; r++)
        for (u32 c = 60; c <= 66; c++) v.push_back(at(c, r, base));
    return v;
  }
};

// 'A', open kWide, 'B', sound 0xC9, flag 5, close the panel, 'C' 'D'.
std::vector<u8> action_script(u8 end) {
  return {'A', 0xF2, kLoadPanel, 0x00, 0x41, 'B', 0xF2, kLoadSound, 0xC9,
          0xF2, kSetFlag, 0x05, 0xF2, kDestroyLast, 'C', 'D', end};
}

TEST_F(ActionScripts, ThroughTheMessagePrinter) {
  open_at_once(1);
  wr8(Window_DrawMode, 0);
  std::vector<u16> under = under_wide();
  std::vector<u8> script = action_script(0xFF);
  for (size_t i = 0; i < script.size(); i++) wr8(kScript + (u32)i, script[i]);
  A0 = kScript;
  D4 = 0;
  bool panel_shown = false;
  int frames = run(F_06A090, nullptr, [&](int n) {
    if (n == 2) panel_shown = at(60, 2) == pc::map_word(pc::kWide.a, 0) && rd8(Panel_Count) == 1;
  });
  // A character a frame, a frame each for the panel, the sound and the
  // closing, one at the end.
  EXPECT_EQ(frames, 4 + 3 + 1);
  EXPECT_TRUE(panel_shown);
  EXPECT_EQ(under_wide(), under);
  EXPECT_EQ(rd8(Panel_Count), 0);
  EXPECT_EQ(rd8(Sound_Queue), 0xC9);
  EXPECT_EQ(rd8(kFlags), 0x04);
  EXPECT_EQ(text_page(), "ABCD|");
  EXPECT_EQ(m68k.A[0], kScript + script.size());
}

TEST_F(ActionScripts, ThroughTheWindowContentsPrinter) {
  std::vector<u16> under = under_wide();
  std::vector<u8> script = action_script(0xFE);
  for (size_t i = 0; i < script.size(); i++) wr8(kScript + (u32)i, script[i]);
  D0 = 3;
  D1 = 10;
  D2 = 0xC000;
  D3 = 0;
  D4 = 1;
  A0 = kScript;
  M68kState before = m68k;
  EXPECT_EQ(run(F_069A64), 3);
  kit::expect_regs_kept(before, "");
  // The output cell is kept across the actions.
  EXPECT_EQ(at(3, 10), 0xC6C1);
  EXPECT_EQ(at(4, 10), 0xC6C2);
  EXPECT_EQ(at(5, 10), 0xC6C3);
  EXPECT_EQ(at(6, 10), 0xC6C4);
  EXPECT_EQ(under_wide(), under);
  EXPECT_EQ(rd8(Sound_Queue), 0xC9);
  EXPECT_EQ(rd8(kFlags), 0x04);
}

std::vector<std::string> log_lines;
void capture(const char* line) { log_lines.push_back(line); }

TEST_F(ActionScripts, NumbersPastTheTableDoNothing) {
  text_action_unknown_logged = false;
  log_lines.clear();
  orbt_set_log_sink(capture);
  // 'A', action 13, 'B', action 255, 'C'.
  std::vector<u8> body = {'A', 0xF2, 13, 'B', 0xF2, 0xFF, 'C'};
  auto load = [&](u8 end) {
    std::vector<u8> s = body;
    s.push_back(end);
    for (size_t i = 0; i < s.size(); i++) wr8(kScript + (u32)i, s[i]);
    A0 = kScript;
  };

  open_at_once(1);
  wr8(Window_DrawMode, 0);
  load(0xFF);
  D4 = 1;
  EXPECT_EQ(run(F_06A090), 1);
  EXPECT_EQ(text_page(), "ABC|");
  EXPECT_EQ(m68k.A[0], kScript + 8);

  load(0xFF);
  D4 = 0;
  EXPECT_EQ(run(F_06AD00), 3 + 9 * 3 + 1);
  EXPECT_EQ(text_page(), "ABC|");

  load(0xFE);
  D0 = 3;
  D1 = 10;
  D2 = 0xC000;
  D4 = 1;
  EXPECT_EQ(run(F_069A64), 0);
  EXPECT_EQ(at(5, 10), 0xC6C3);

  orbt_set_log_sink(nullptr);
  ASSERT_EQ(log_lines.size(), 1u) << "logged once";
  EXPECT_EQ(log_lines[0], "text: text action 13 has no entry; nothing done");
}

}  // namespace
