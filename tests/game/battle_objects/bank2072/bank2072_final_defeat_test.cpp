// The final defeat: its start (the owner's art cue, the companion, the
// palette objects stopped, the one running object of type 2152 removed),
// then the whole sequence played frame by frame: line 0 red and line 1
// black while the screen shakes, line 1's colours red one by one with the
// bursts, the palette white, the wait, the fade and the game mode 8.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runtime/core/vdp.h"
#include "tests/game/battle_objects/bank2072/transform_kit.h"

namespace {

using namespace xkit;

constexpr u16 kCode = 2100;
constexpr u32 kObj = 2;

int g_state_runs = 0;
u32 state_probe() {
  g_state_runs++;
  return RTS();
}

class Bank2072FinalDefeat : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    okit::clear_slots(0);
    for (u32 s = 1; s <= 12; s++) Fighter(s).cls(0).routine(0);
    Fighter(kOwner).cls(0).id(140).x(0x0150).w(Fighter_KindVram, kOwnerKindVram);
    wr16(Field_MapNumber, 0);
  }
};

TEST_F(Bank2072FinalDefeat, StartSetsUpThenRunsState0) {
  struct Case {
    const char* what;
    std::vector<u32> running2152;  // slots holding 0x8868
    u32 removed;                   // the one removed (0: none)
  } cases[] = {
      {"one running below others", {9, 12}, 9},
      {"below slot 7 only", {5}, 0},
      {"in the last slot", {63}, 63},
      {"none", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okit::Types types(cart);
    types.routine(FinalDefeat_StateTbl + 0x200, &state_probe, "state 0");
    types.install();
    cart.w(FinalDefeat_StateTbl, 0x200);
    wkit::Plc::install();
    okit::clear_slots(0);
    Obj(kObj).type(kCode).flags(0).owner(fighter_slot(kOwner)).w(BattleObj_State, 0x0606);
    Obj(8).type(2152);  // not running yet: kept
    for (u32 s : c.running2152) Obj(s).type(0x8868);
    for (u32 k = 0; k < PaletteObj_Count; k++) {
      wr16(palette_obj_slot(k), 0x0022);
      wr16(palette_obj_slot(k) + PaletteObj_Line, 0x0040);
    }
    wr16(Battle_PaletteObjSpare, 0x1234);
    wr8(Sound_Queue, 0);
    g_state_runs = 0;
    A4 = 0xFFFF0000u | battle_obj_slot(kObj);
    kit::call_routine(F_02DAC6);
    u32 o = battle_obj_slot(kObj);
    EXPECT_EQ(g_state_runs, 1);
    EXPECT_EQ(rd8(Sound_Queue), 0xFE);
    EXPECT_EQ(Obj(32).type(), ObjType_RepeatSound2280);
    EXPECT_EQ(rd8(battle_obj_slot(32) + BattleObj_Countdown), 4);
    EXPECT_EQ(rd8(battle_obj_slot(32) + BattleObj_ListFrame), 0xDD);
    EXPECT_EQ(rd16(Palette_Buf + 0x54), 0x0CAE);
    EXPECT_EQ(rd16(Palette_Buf + 0x56), 0x0A6E);
    EXPECT_EQ(rd16(Palette_Buf + 0x58), 0x062E);
    EXPECT_EQ(rd8(o + BattleObj_Flags) & 2, 2);
    EXPECT_EQ(rd16(o + BattleObj_State), 0);
    EXPECT_EQ(rd8(o + BattleObj_Countdown), 0xFF);
    EXPECT_EQ(rd8(o + BattleObj_FrameTimer), 0xFF);
    EXPECT_EQ(rd16(o + BattleObj_X), 0x0150);
    ASSERT_EQ(wkit::Plc::calls.size(), 1u);
    EXPECT_EQ(wkit::Plc::calls[0].cue, 226);
    EXPECT_EQ(wkit::Plc::calls[0].vram, kOwnerKindVram);
    EXPECT_EQ(A4 & 0xFFFFFF, o);
    EXPECT_EQ(Obj(8).type(), 2152);
    for (u32 s : c.running2152) EXPECT_EQ(Obj(s).type(), s == c.removed ? 0 : 0x8868) << s;
    for (u32 k = 0; k < PaletteObj_Count; k++) {
      EXPECT_EQ(rd16(palette_obj_slot(k)), 0) << k;
      EXPECT_EQ(rd16(palette_obj_slot(k) + PaletteObj_Line), 0x0040) << k;
    }
    EXPECT_EQ(rd16(Battle_PaletteObjSpare), 0x1234);
    m68k_clear_doubles();
  }
}

// The random numbers the shake and the bursts draw, in turn.
std::vector<u32> g_rng;
size_t g_rng_next = 0;
u32 rng() {
  D0 = g_rng.at(g_rng_next++);
  return RTS();
}

// One shake frame of state 0 (not a step frame): strip scrolling, and on
// the frames the toggle makes even the buffer's 120 plane A lines and 72
// plane B lines moved by the random amount, plane A's scroll word the
// other way, and the buffer sent.
TEST_F(Bank2072FinalDefeat, ShakeFillsTheScrollBufferAndSendsIt) {
  struct Case {
    const char* what;
    u8 toggle;  // +0x1C before the frame
    u32 random;
    s16 v;  // 0: no shake this frame
  } cases[] = {
      {"bit 7 and bit 0 set", 1, 0x0181, 2},  {"bit 7 set, bit 0 clear", 1, 0x0080, 1},
      {"bit 7 clear, bit 0 set", 1, 0x7F01, -2}, {"both clear", 1, 0xFF7E, -1},
      {"odd frame", 0, 0x0081, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_rng = {c.random};
    g_rng_next = 0;
    m68k_set_double(0x04239E, &rng);
    wkit::Dma::install();
    Obj(kObj).type(0x8000 | kCode).owner(fighter_slot(kOwner)).w(BattleObj_State, 0)
        .b(BattleObj_FrameTimer, 3).b(BattleObj_ListFrame, 2).b(BattleObj_Countdown, c.toggle);
    for (u32 a = FinalDefeat_ShakeBuf; a < FinalDefeat_ShakeBuf + 0x310; a += 2) wr16(a, 0x5555);
    wr16(PlaneA_ScrollX, 0x5555);
    vdp.reg[11] = 0;
    A6 = VDP_Control;
    A4 = 0xFFFF0000u | battle_obj_slot(kObj);
    kit::call_routine(F_02DB7C);
    EXPECT_EQ(vdp.reg[11], 0x02);
    EXPECT_EQ(rd8(battle_obj_slot(kObj) + BattleObj_ListFrame), 2) << "no step";
    if (c.v == 0) {
      EXPECT_TRUE(wkit::Dma::queued.empty());
      EXPECT_EQ(rd16(PlaneA_ScrollX), 0x5555);
      EXPECT_EQ(g_rng_next, 0u);
      m68k_clear_doubles();
      continue;
    }
    for (u32 line = 0; line < 196; line++) {
      u32 at = FinalDefeat_ShakeBuf + 4 * line;
      u16 a = line < 120 ? (u16)c.v : line < 192 ? 0 : 0x5555;
      u16 b = line < 120 ? 0 : line < 192 ? (u16)c.v : 0x5555;
      ASSERT_EQ(rd16(at), a) << "plane A, line " << line;
      ASSERT_EQ(rd16(at + 2), b) << "plane B, line " << line;
    }
    EXPECT_EQ(rd16(PlaneA_ScrollX), (u16)-c.v);
    EXPECT_EQ(wkit::Dma::queued,
              (std::vector<bkit::Transfer>{{FinalDefeat_ShakeBuf, Battle_HScrollVram, 0x0180}}));
    m68k_clear_doubles();
  }
}

// A burst of state 2: from slot 40 on, placed as the object with its tile
// word 0x0440 lower, its X base drawn again while it repeats the last one,
// and a random 0-63 added.
TEST_F(Bank2072FinalDefeat, BurstTakesANewBaseAndItsTiles) {
  const u16 bases[] = {0x0100, 0x0140, 0x0180, 0x01C0};
  for (u32 k = 0; k < 4; k++) cart.w(FinalDefeat_BurstXTbl + 2 * k, bases[k]);
  cart.data(FinalDefeat_RedOrder, {3});
  g_rng = {0x12, 0x06, 0x0D, 0x7F};  // base 2 (the last one's), again 2, then 1; then 0x3F
  g_rng_next = 0;
  m68k_set_double(0x04239E, &rng);
  wkit::Dma::install();
  Obj(40).type(0x8004);  // taken: the burst goes to the next free slot
  Obj(kObj).type(0x8000 | kCode).owner(fighter_slot(kOwner)).w(BattleObj_State, 2)
      .b(BattleObj_FrameTimer, 7).b(BattleObj_ListFrame, 0).b(BattleObj_Countdown, 0)
      .w(BattleObj_AnimFrame, 0x0180).vram(0x2500).x(0x0120).y(0x00D8);
  wr16(Palette_Buf + 0x20 + 2 * 3, 0x0002);
  A6 = VDP_Control;
  A4 = 0xFFFF0000u | battle_obj_slot(kObj);
  kit::call_routine(F_02DBC6);
  u32 b = battle_obj_slot(41);
  EXPECT_EQ(Obj(41).type(), ObjType_DefeatBurst);
  EXPECT_EQ(rd16(b + BattleObj_Vram), 0x2500 - 0x0440);
  EXPECT_EQ(rd16(b + BattleObj_X), 0x0140 + 0x3F);
  EXPECT_EQ(rd16(b + BattleObj_Y), 0x00D8);
  EXPECT_EQ(rd16(battle_obj_slot(kObj) + BattleObj_AnimFrame), 0x0140);
  EXPECT_EQ(rd16(Palette_Buf + 0x20 + 2 * 3), 0x0004) << "the colour one step redder";
  EXPECT_EQ(g_rng_next, 4u);
  m68k_clear_doubles();
}

// The whole sequence in battle frames.
struct Seen {
  std::vector<u32> line0_steps;           // frames in which line 0's colour 1 changed
  std::vector<u32> red_done;              // frame in which each colour of line 1 reached 0x000E
  std::vector<u32> red_order;             // the colours in that order
  std::vector<u32> shakes;                // frames with a shake transfer
  std::vector<u32> white_steps;           // frames in which line 3's colour 0 brightened
  std::vector<u16> burst_x;               // X of each burst
  u32 scroll_whole = 0;                   // the frame that put register 11 back to 0
  u32 mode8 = 0;                          // the frame that set Game_Mode 8
  int fade_waits = 0;                     // frame waits inside the object runs
};
Seen g_seen;
u32 g_frame = 0;

u32 record_dma() {
  if (D1 == Battle_HScrollVram && (D0 << 1 & 0xFFFFFF) == FinalDefeat_ShakeBuf &&
      (D2 & 0xFFFF) == 0x0180)
    g_seen.shakes.push_back(g_frame);
  return RTS();
}
u32 burst() {
  g_seen.burst_x.push_back(rd16(A4 + BattleObj_X));
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}
u32 companion() { return RTS(); }

TEST_F(Bank2072FinalDefeat, WholeSequenceEndsInGameMode8) {
  okit::Types types(cart);
  types.game(kCode, 0x02DAC6).add(ObjType_DefeatBurst, &burst, "burst")
      .add(ObjType_RepeatSound2280, &companion, "companion");
  types.install();
  const u32 states[] = {0x02DB7C, 0x02DBC6, 0x02DC98, 0x02DCDA};
  for (u32 k = 0; k < 4; k++) cart.w(FinalDefeat_StateTbl + 2 * k, (u16)(states[k] - FinalDefeat_StateTbl));
  const u16 bases[] = {0x0100, 0x0140, 0x0180, 0x01C0};
  for (u32 k = 0; k < 4; k++) cart.w(FinalDefeat_BurstXTbl + 2 * k, bases[k]);
  const std::vector<u8> order = {5, 1, 2, 3, 4, 13, 6, 7, 8, 9, 10, 11, 12};
  cart.data(FinalDefeat_RedOrder, order);
  m68k_set_double(0x00B78E, &companion);  // the art cue
  m68k_set_double(0x042120, &record_dma);
  for (u32 c = 0; c < 64; c++) wr16(Palette_Buf + 2 * c, 0x0444);
  for (u32 c = 17; c <= 29; c++) wr16(Palette_Buf + 2 * c, 0x0666);
  wr16(Palette_Buf + 0x60, 0);  // line 3's colour 0: seven steps to white
  Obj(kObj).type(kCode).flags(0).owner(fighter_slot(kOwner));
  wr16(Game_Mode, 0x001C);
  g_seen = Seen{};
  g_frame = 1;
  u16 line0 = rd16(Palette_Buf + 2), line3 = rd16(Palette_Buf + 0x60);
  std::vector<bool> red(16, false);
  int last_frame_seen = 0;
  okit::Frames frames;
  frames.budget(3000).run(1200, [&](const okit::Frames::Wait& w) {
    if (rd16(Game_Mode) == 0x0008) {
      g_seen.mode8 = (u32)w.frame;
      g_seen.fade_waits = w.wait - w.frame;
      return false;
    }
    if (w.frame == last_frame_seen) return true;  // a wait inside the frame's object run
    last_frame_seen = w.frame;
    u32 f = (u32)w.frame;
    if (rd16(Palette_Buf + 2) != line0) g_seen.line0_steps.push_back(f), line0 = rd16(Palette_Buf + 2);
    if (rd16(Palette_Buf + 0x60) != line3) g_seen.white_steps.push_back(f), line3 = rd16(Palette_Buf + 0x60);
    for (u32 c = 1; c <= 13; c++) {
      if (!red[c] && rd16(Palette_Buf + 0x20 + 2 * c) == 0x000E) {
        red[c] = true;
        g_seen.red_done.push_back(f);
        g_seen.red_order.push_back(c);
      }
    }
    if (!g_seen.scroll_whole && vdp.reg[11] == 0x00 && g_seen.shakes.size()) g_seen.scroll_whole = f;
    if (vdp.reg[11] == 0x02 && g_seen.scroll_whole) ADD_FAILURE() << "shake after frame " << g_seen.scroll_whole;
    g_frame = f + 1;
    return true;
  });
  // State 0: seven steps from the first frame; line 0 red, line 1 black.
  // (red 4 to E in five steps, green and blue to 0 in two; then no change)
  std::vector<u32> line0_steps;
  for (u32 f : g_seen.line0_steps)
    if (f < 50) line0_steps.push_back(f);
  EXPECT_EQ(line0_steps, (std::vector<u32>{1, 9, 17, 25, 33}));
  // State 2 from frame 50, right after state 0's seventh step: each colour
  // seven steps of eight frames.
  ASSERT_EQ(g_seen.red_order.size(), 13u);
  EXPECT_EQ(g_seen.red_order, std::vector<u32>(order.begin(), order.end()));
  for (u32 k = 0; k < 13; k++) EXPECT_EQ(g_seen.red_done[k], 50 + 8 * (7 * k + 6)) << k;
  u32 last_red = g_seen.red_done.back();
  EXPECT_EQ(g_seen.scroll_whole, last_red);
  EXPECT_EQ(rd16(PlaneA_ScrollX), 0);
  EXPECT_EQ(rd16(PlaneB_ScrollX), 0);
  // The shake: every other frame from the first, none in the last frame
  // of state 2.
  std::vector<u32> want_shakes;
  for (u32 f = 1; f < last_red; f += 2) want_shakes.push_back(f);
  EXPECT_EQ(g_seen.shakes, want_shakes);
  // Bursts every eight frames while the first twelve colours turn, each
  // base different from the one before, never 0x0180 first.
  EXPECT_EQ(g_seen.burst_x.size(), 12u * 7u);
  u16 prev = 0x0180;
  for (u16 x : g_seen.burst_x) {
    u16 base = x & 0xFFC0;
    EXPECT_NE(std::find(std::begin(bases), std::end(bases), base), std::end(bases)) << x;
    EXPECT_NE(base, prev) << x;
    prev = base;
  }
  // State 4: seven brightening steps, then 200 frames, then the fade.
  std::vector<u32> want_white;
  for (u32 k = 0; k < 7; k++) want_white.push_back(last_red + 1 + 8 * k);
  ASSERT_GE(g_seen.white_steps.size(), 7u);
  EXPECT_EQ(std::vector<u32>(g_seen.white_steps.begin(), g_seen.white_steps.begin() + 7), want_white);
  EXPECT_EQ(g_seen.mode8, want_white.back() + 1 + 200);
  EXPECT_GT(g_seen.fade_waits, 0) << "the fade waits its own frames";
  for (u32 c = 0; c < 64; c++) ASSERT_EQ(rd16(Palette_Buf + 2 * c), 0) << c;
  EXPECT_NE(Obj(kObj).type(), 0) << "the object never ends itself";
  m68k_clear_doubles();
}

}  // namespace
