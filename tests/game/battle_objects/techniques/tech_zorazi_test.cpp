// Zorazi: the swaying whirlwind with its debris, its rise and the caster's
// palette object, and the palette dimmer on its own schedule.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/techniques/tech_kit.h"

namespace {

using okit::Obj;
using tkit::HandBack;
using tkit::kCaster;

constexpr u32 kWhirlwindScript = 0x25C762;
constexpr u32 kDebrisScript = 0x25CC6E;

class TechZorazi : public tkit::TechTest {
 protected:
  void SetUp() override {
    TechTest::SetUp();
    // Wobble byte i: -1, 0, 1, -1, ...
    for (u32 i = 0; i < 96; i++) cart.b(Zorazi_WobbleTbl + i, {(u8)(s8)((int)(i % 3) - 1)});
    skit::anim_script(cart, kDebrisScript, {1});
    bkit::Draws::use(std::vector<u16>(400, 0));
  }
  // The whirlwind as the launcher makes it, with the caster's palette
  // object (routine 9 in palette slot 0).
  static u32 launch_whirlwind() {
    u32 pal = palette_obj_slot(0);
    wr16(pal + PaletteObj_Routine, 9);
    wr32(kCaster + Fighter_CastPaletteObj, pal);
    launch(7, 0x0448, 288, 224);
    return pal;
  }
};

int wobble_sum() {
  int sum = 0;
  for (u32 i = 1; i <= 95; i++) sum += (int)(i % 3) - 1;
  return sum;
}

// Hit phase after 10 frames; the sway waits for the animation's eighth
// frame (frame 13 here), runs 191 frames of 48 steps left, 96 right and
// 47 left with the wobble, then the whirlwind rises 8 lines a frame until
// its script wraps (frame 215, the rise's 11th): the show is over and the
// palette object stops.
TEST_F(TechZorazi, WhirlwindSwaysAndRises) {
  skit::anim_script(cart, kWhirlwindScript, {2, 2, 2, 2, 2, 2, 2, 100, 100});
  u32 pal = launch_whirlwind();
  std::vector<int> dx;
  u16 last_x = 288;
  u16 y_after_sway = 0;
  bool repeater_ok = false;
  tkit::Show s = tkit::play(260, [&](int f) {
    u32 w = battle_obj_slot(7);
    if (f == 1) {
      u32 snd = BattleObj_Slot40;
      EXPECT_EQ(Obj(40).type(), 0x8000 | ObjType_SoundExtended);
      EXPECT_EQ(rd8(snd + BattleObj_SoundId), 0xC6);
      EXPECT_EQ(rd16(snd + BattleObj_Duration), 227);
      repeater_ok = true;
      EXPECT_EQ(rd16(w + BattleObj_Vram), 0x9F40);
      EXPECT_EQ(rd8(w + BattleObj_TileHigh), 0x40);
    }
    if (f >= 14 && f <= 204) {
      dx.push_back((s16)(rd16(w + BattleObj_X) - last_x));
      if (f == 204) y_after_sway = rd16(w + BattleObj_Y);
    }
    last_x = rd16(w + BattleObj_X);
  });
  EXPECT_TRUE(repeater_ok);
  EXPECT_FALSE(s.sound(0xC6).empty());
  EXPECT_EQ(s.hand_backs, (std::vector<HandBack>{{10, 5, 216}, {215, 7, 0}}));
  std::vector<int> want(48, -1);
  want.insert(want.end(), 96, 1);
  want.insert(want.end(), 47, -1);
  EXPECT_EQ(dx, want);
  EXPECT_EQ(last_x, 289);
  EXPECT_EQ(y_after_sway, 224 + wobble_sum());
  EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_Y), (u16)(y_after_sway - 11 * 8));
  EXPECT_EQ(rd16(pal + PaletteObj_Routine), 0);
}

// A script that has wrapped before the rise ends the whirlwind in the rise's
// first frame, after one rise of 8 lines.
TEST_F(TechZorazi, AWrappedScriptEndsAtTheFirstRise) {
  skit::anim_script(cart, kWhirlwindScript, {1, 1, 1, 1, 1, 1, 1, 1});
  launch_whirlwind();
  u16 y_before = 0;
  tkit::Show s = tkit::play(260, [&](int f) {
    if (f == 206) y_before = rd16(battle_obj_slot(7) + BattleObj_Y);
  });
  // The script wraps in frame 9; the eighth frame comes again in frame 15,
  // so the sway runs in frames 16-206.
  EXPECT_EQ(s.hand_backs, (std::vector<HandBack>{{10, 5, 216}, {207, 7, 0}}));
  EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_Y), (u16)(y_before - 8));
}

// With every delay drawn 0 a piece is made every frame of the sway while
// the countdown at the frame's start is above 16, none after; each starts
// 16 + the draw's low 6 bits above the whirlwind's place of its first run.
TEST_F(TechZorazi, DebrisOnlyWhileMoreThan16FramesLeft) {
  skit::anim_script(cart, kWhirlwindScript, {2, 2, 2, 2, 2, 2, 2, 100, 100});
  launch_whirlwind();
  std::vector<int> made;
  tkit::play(260, [&](int f) {
    for (u32 n = 2; n < 7; n++)
      if (Obj(n).type() == ObjType_ZoraziDebris) {
        made.push_back(f);
        EXPECT_EQ(rd32(battle_obj_slot(n) + BattleObj_Owner), battle_obj_slot(7));
      }
  });
  // The sway's countdown is 191 in frame 14 and 17 in frame 188.
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(made.front(), 14);
  EXPECT_EQ(made.back(), 188);
  EXPECT_EQ((int)made.size(), 188 - 14 + 1);
}

TEST_F(TechZorazi, DebrisStartsAboveTheWhirlwindAndStaysThere) {
  struct Case {
    u16 draw;
    u16 y;
  } cases[] = {{0x0000, 200 - 16}, {0x003F, 200 - 79}, {0xFFC5, 200 - 21}};
  skit::anim_script(cart, kDebrisScript, {3, 3});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    okit::clear_slots(0xAA);
    Obj(7).type(0x8448).x(300).y(200);
    Obj(2).type(ObjType_ZoraziDebris).flags(0).owner(battle_obj_slot(7));
    bkit::Draws::use({c.draw});
    A4 = battle_obj_slot(2);
    kit::call_routine(V_BattleObj_ZoraziChild2);
    u32 d = battle_obj_slot(2);
    EXPECT_EQ(rd16(d + BattleObj_X), 300);
    EXPECT_EQ(rd16(d + BattleObj_Y), c.y);
    EXPECT_EQ(rd16(d + BattleObj_Vram), 0xA940);
    EXPECT_EQ(rd8(d + BattleObj_TileHigh), 0x60);
    // The whirlwind moves or ends: the piece keeps its place and plays on.
    Obj(7).type(0).x(10).y(10);
    for (int run = 0; run < 10 && Obj(2).type() != 0; run++) {
      A4 = d;
      kit::call_routine(V_BattleObj_ZoraziChild2);
      if (Obj(2).type() != 0) {
        EXPECT_EQ(rd16(d + BattleObj_Y), c.y);
      }
    }
    EXPECT_EQ(Obj(2).type(), 0);  // freed once the script has run through
  }
}

// The palette steps, noted with their frame.
int g_frame = 0;
std::vector<std::pair<int, char>> g_steps;
u32 darker() {
  EXPECT_EQ(D0 & 0xFFFF, 0u);
  g_steps.push_back({g_frame, 'd'});
  return RTS();
}
u32 back() {
  EXPECT_EQ(D0 & 0xFFFF, 0u);
  g_steps.push_back({g_frame, 'b'});
  return RTS();
}

// The dimmer keeps colours 1-13 of line 0 as the target, darkens in frames
// 1 and 5 and steps back in frames 230 and 235, while the whirlwind ended
// long before.
TEST_F(TechZorazi, DimmerRunsItsOwnCourse) {
  skit::anim_script(cart, kWhirlwindScript, {1, 1, 1, 1, 1, 1, 1, 1});
  m68k_set_double(0x27E238, &darker);
  m68k_set_double(0x27E1E0, &back);
  g_steps.clear();
  g_frame = 1;
  for (u32 k = 0; k < 16; k++) {
    wr16(Palette_Buf + 2 * k, (u16)(0x0100 + k));
    wr16(Palette_Target + 2 * k, 0);
  }
  launch_whirlwind();
  launch(8, 0x044C, 0, 0).flags(0x02);
  tkit::Show s = tkit::play(300, [&](int f) { g_frame = f + 1; });
  EXPECT_EQ(s.hand_backs.back(), (HandBack{207, 7, 0}));
  EXPECT_EQ(g_steps,
            (std::vector<std::pair<int, char>>{{1, 'd'}, {5, 'd'}, {230, 'b'}, {235, 'b'}}));
  EXPECT_EQ((int)s.frames.size(), 235);
  for (u32 k = 1; k <= 13; k++) EXPECT_EQ(rd16(Palette_Target + 2 * k), 0x0100 + k) << k;
  EXPECT_EQ(rd16(Palette_Target), 0);
  EXPECT_EQ(rd16(Palette_Target + 28), 0);
}

}  // namespace
