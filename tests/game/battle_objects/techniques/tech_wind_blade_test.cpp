// The whirlwinds with their gusts, the flickering blades (one per enemy for
// Razi, Verazi's two rising ones) with the caster's palette object, and
// Verazi's palette darkener.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/techniques/tech_kit.h"

namespace {

using okit::Obj;
using tkit::HandBack;
using tkit::kCaster;
using tkit::kCasterX;

class TechWindBlade : public tkit::TechTest {
 protected:
  void SetUp() override {
    TechTest::SetUp();
    for (u32 at : {0x25B8A0u, 0x25B968u, 0x25B982u}) skit::anim_script(cart, at, {3});  // whirlwinds
    for (u32 at : {0x25B8ACu, 0x25B8C8u}) skit::anim_script(cart, at, {2});            // gusts
  }
  // The caster's palette object (routine 9 in palette slot 0).
  static u32 caster_palette() {
    u32 p = palette_obj_slot(0);
    wr16(p + PaletteObj_Routine, 9);
    wr32(kCaster + Fighter_CastPaletteObj, p);
    return p;
  }
};

// Vuzu is visible at once; Vevuzu and Zovuzu hide their first frame while
// their gust plays; all sound 0xC5 at once and end with the animation.
TEST_F(TechWindBlade, WhirlwindsRunToTheirEnds) {
  struct Case {
    const char* what;
    u16 type;
    bool gust;
    std::vector<HandBack> hand_backs;
  } cases[] = {
      {"Vuzu", 0x0420, false, {{2, 5, 10}, {4, 7, 0}}},
      {"Vevuzu", 0x0424, true, {{2, 5, 30}, {5, 7, 0}}},
      {"Zovuzu", 0x0434, true, {{2, 5, 34}, {5, 7, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okit::clear_slots(0xAA);
    launch(7, c.type, kCasterX, 0xD8);
    std::vector<bool> hidden;
    bool gust_seen = false;
    tkit::Show s = tkit::play(40, [&](int f) {
      hidden.push_back((Obj(7).flags() & 0x02) != 0);
      if (f == 1 && Obj(8).type() == ObjType_DelayedOneShot) {
        gust_seen = true;
        u32 g = battle_obj_slot(8);
        EXPECT_EQ(Obj(8).flags(), 0x00);  // shown from its first run
        EXPECT_EQ(rd16(g + BattleObj_X), kCasterX);
        EXPECT_EQ(rd16(g + BattleObj_Y), 0xD8);
        EXPECT_EQ(rd16(g + BattleObj_Vram), 0x9F40);
        EXPECT_EQ(rd8(g + BattleObj_TileHigh), 0x40);
      }
    });
    EXPECT_EQ(gust_seen, c.gust);
    EXPECT_EQ(hidden[0], c.gust);
    EXPECT_FALSE(hidden[1]);
    EXPECT_EQ(s.sound(0xC5), (std::vector<int>{1}));
    EXPECT_EQ(s.hand_backs, c.hand_backs);
    EXPECT_EQ((int)s.frames.size(), c.hand_backs.back().frame);
  }
}

// Shown when the frame timer is odd on entry, hidden when even; a frame the
// animator starts takes the animator's own choice.
TEST_F(TechWindBlade, RaziAnimateFlickersOnTheTimer) {
  skit::anim_script(cart, 0x2E0000, {5, 5});
  struct Case {
    u8 timer;
    bool hidden;
  } cases[] = {{5, false}, {4, true}, {2, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    Obj(10).type(0x8440).flags(0x00).script(0x2E0000).frame(0).timer(c.timer);
    A4 = battle_obj_slot(10);
    kit::call_routine(F_0386F6);
    EXPECT_EQ((Obj(10).flags() & 0x02) != 0, c.hidden);
  }
}

// Every blade runs the same course: each asks for the slashing sound and
// hands back, and the end frees the caster's palette object.
TEST_F(TechWindBlade, RaziBladesOnEveryEnemy) {
  skit::anim_script(cart, 0x25BFBE, {4, 4, 4, 4});
  for (u32 blades : {1u, 4u}) {
    SCOPED_TRACE(blades);
    okit::clear_slots(0xAA);
    u32 pal = caster_palette();
    for (u32 k = 0; k < blades; k++) launch(7 + k, 0x043C, (u16)(0x100 + 0x30 * k), 0xD8);
    int repeaters = 0;
    u16 pal_before_end = 0;
    tkit::Show s = tkit::play(60, [&](int f) {
      if (f == 1)
        for (u32 n = 40; n < 64; n++) repeaters += Obj(n).type() == (0x8000 | ObjType_SoundExtended);
      if (f == 16) pal_before_end = rd16(pal);
    });
    EXPECT_EQ(repeaters, (int)blades);
    EXPECT_FALSE(s.sound(0xC6).empty());
    EXPECT_EQ(s.hand_backs, (std::vector<HandBack>{{12, 5, 34}, {17, 7, 0}}));
    EXPECT_EQ(pal_before_end, 9);
    EXPECT_EQ(rd16(pal), 0);
  }
}

// The palette steps, noted with their frame and D0.
struct PaletteCall {
  int frame;
  char kind;  // 'd' darker, 'b' back toward the target
  u32 d0;
  bool operator==(const PaletteCall& o) const { return frame == o.frame && kind == o.kind && d0 == o.d0; }
};
std::ostream& operator<<(std::ostream& os, const PaletteCall& c) {
  return os << "{" << c.frame << ", " << c.kind << ", " << c.d0 << "}";
}
int g_frame = 0;
std::vector<PaletteCall> g_palette_calls;
u32 darker() {
  g_palette_calls.push_back({g_frame, 'd', D0});
  return RTS();
}
u32 back() {
  g_palette_calls.push_back({g_frame, 'b', D0});
  return RTS();
}

// Two blades that hand back once they land, count 30 frames past their
// ninth animation frame and rise 8 lines a frame until the script wraps;
// the darkener steps twice down, holds and steps twice back.
TEST_F(TechWindBlade, VeraziBladesAndDarkener) {
  skit::anim_script(cart, 0x25C240, {1, 1, 1, 1, 1, 1, 1, 1, 1, 40});
  m68k_set_double(0x27E238, &darker);
  m68k_set_double(0x27E1E0, &back);
  g_palette_calls.clear();
  g_frame = 1;
  u32 pal = caster_palette();
  for (u32 k = 0; k < 16; k++) {
    wr16(Palette_Buf + 2 * k, (u16)(0x0EEE - k));
    wr16(Palette_Target + 2 * k, 0);
  }
  launch(7, 0x0440, 0xE0, 0xE0);
  launch(8, 0x0440, 0x160, 0xE0);
  launch(9, 0x0444, 0, 0).flags(0x02);
  tkit::Show s = tkit::play(120, [&](int f) { g_frame = f + 1; });
  EXPECT_EQ(s.hand_backs, (std::vector<HandBack>{{10, 5, 50}, {50, 7, 0}}));
  EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_Y), 0xE0 - 9 * 8);
  EXPECT_EQ(rd16(battle_obj_slot(8) + BattleObj_Y), 0xE0 - 9 * 8);
  EXPECT_EQ(rd16(pal), 0);
  EXPECT_EQ(g_palette_calls,
            (std::vector<PaletteCall>{{1, 'd', 0}, {5, 'd', 0}, {72, 'b', 0}, {77, 'b', 0}}));
  for (u32 k = 1; k <= 13; k++) EXPECT_EQ(rd16(Palette_Target + 2 * k), 0x0EEE - k) << k;
  EXPECT_EQ(rd16(Palette_Target), 0);
  EXPECT_EQ(rd16(Palette_Target + 28), 0);
  EXPECT_EQ((int)s.frames.size(), 77);
}

}  // namespace

namespace {

// The blade's last step rises before it looks at the animation's end, and
// that end may have come during the earlier steps: the blade then goes in
// the first frame of its rise.
TEST_F(TechWindBlade, VeraziRisesUntilItsScriptHasWrapped) {
  struct Case {
    const char* what;
    std::initializer_list<u8> durations;
    int end;
    u16 y;
  } cases[] = {
      {"the last frame lasts past the wait", {1, 1, 1, 1, 1, 1, 1, 1, 1, 40}, 50, 0xE0 - 9 * 8},
      {"wrapped during the wait", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 42, 0xE0 - 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okit::clear_slots(0xAA);
    skit::anim_script(cart, 0x25C240, c.durations);
    caster_palette();
    launch(7, 0x0440, 0xE0, 0xE0);
    tkit::Show s = tkit::play(120);
    EXPECT_EQ(s.hand_backs, (std::vector<HandBack>{{10, 5, 50}, {c.end, 7, 0}}));
    EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_Y), c.y);
  }
}

}  // namespace
