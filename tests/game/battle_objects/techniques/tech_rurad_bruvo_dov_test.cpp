// Rurad's red flash and explosions, Bruvo's line tearing with its hand-over
// to the step the cartridge names, and Dov's kill of the marked enemies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/vdp.h"
#include "tests/game/battle_objects/techniques/tech_kit.h"

namespace {

using okit::Obj;
using tkit::HandBack;
using tkit::kCaster;

// The palette steps, noted with their frame, kind and line.
struct Step {
  int frame;
  char kind;
  u16 line;
  bool operator==(const Step& o) const {
    return frame == o.frame && kind == o.kind && line == o.line;
  }
};
std::ostream& operator<<(std::ostream& os, const Step& s) {
  return os << "{" << s.frame << ", " << s.kind << ", 0x" << std::hex << s.line << std::dec << "}";
}
int g_frame = 0;
std::vector<Step> g_steps;
template <char kind>
u32 palette_step() {
  g_steps.push_back({g_frame, kind, (u16)D0});
  return RTS();
}

class TechRuradBruvoDov : public tkit::TechTest {
 protected:
  void SetUp() override {
    TechTest::SetUp();
    g_steps.clear();
    g_frame = 1;
    m68k_set_double(0x27E19C, &palette_step<'u'>);  // red up
    m68k_set_double(0x27E280, &palette_step<'l'>);  // red down toward the target
    m68k_set_double(0x27E238, &palette_step<'d'>);  // darker
    m68k_set_double(0x27E1E0, &palette_step<'b'>);  // back toward the target
    A6 = VDP_Control;
  }
};

// Rurad: red up on lines 0-2 with the fire colours in frame 1, line 0
// again in frame 3, the caster's hit phase in frame 4, seven explosions
// (each sounding 0xC0 at once), red down in frames 65 and 67, the end in
// frame 68; the palette steps of the large animations are held back
// throughout.
TEST_F(TechRuradBruvoDov, RuradCourse) {
  skit::anim_script(cart, 0x25CD36, {1});
  for (u32 k = 0; k < 48; k++) wr16(Palette_Buf + 2 * k, (u16)(0x0100 + k));
  for (u32 k = 0; k < 64; k++) wr16(Palette_Target + 2 * k, 0x0EEE);
  launch(7, 0x046C, 0x150, 216);
  std::vector<int> explosions, frozen;
  std::vector<u16> fire;
  tkit::Show s = tkit::play(100, [&](int f) {
    g_frame = f + 1;
    for (u32 n = 8; n < 40; n++)
      if (Obj(n).type() == (0x8000 | ObjType_RuradExplosion) &&
          rd16(battle_obj_slot(n) + BattleObj_AnimFrame) == 1 &&
          rd8(battle_obj_slot(n) + BattleObj_FrameTimer) == 1) {
        explosions.push_back(f);
        EXPECT_EQ(rd32(battle_obj_slot(n) + BattleObj_Owner), battle_obj_slot(7));
      }
    if (rd8(Battle_LargeAnimRunning) == 0xFF) frozen.push_back(f);
    if (f == 1)
      for (u32 k = 0; k < 4; k++) fire.push_back(rd16(Palette_AbilityColours + 2 * k));
  });
  EXPECT_EQ(s.hand_backs, (std::vector<HandBack>{{4, 5, 60}, {68, 7, 0}}));
  EXPECT_EQ(g_steps, (std::vector<Step>{{1, 'u', 0x00},
                                        {1, 'u', 0x20},
                                        {1, 'u', 0x40},
                                        {3, 'u', 0x00},
                                        {65, 'l', 0x00},
                                        {65, 'l', 0x20},
                                        {65, 'l', 0x40},
                                        {67, 'l', 0x00}}));
  EXPECT_EQ(fire, (std::vector<u16>{0x06CE, 0x028E, 0x024C, 0x0008}));
  const std::vector<int> seven{8, 16, 24, 32, 40, 48, 56};
  EXPECT_EQ(explosions, seven);
  EXPECT_EQ(s.sound(0xC0), seven);
  std::vector<int> held;
  for (int f = 1; f <= 67; f++) held.push_back(f);
  EXPECT_EQ(frozen, held);
  // 45 words kept as the target: line 0's colour 1 to line 2's colour 13.
  EXPECT_EQ(rd16(Palette_Target), 0x0EEE);
  for (u32 k = 1; k <= 45; k++) EXPECT_EQ(rd16(Palette_Target + 2 * k), 0x0100 + k) << k;
  EXPECT_EQ(rd16(Palette_Target + 2 * 46), 0x0EEE);
}

TEST_F(TechRuradBruvoDov, RuradExplosionPlaces) {
  struct Case {
    u16 draw_y, draw_x;
    u16 y, x;
  } cases[] = {{0x0000, 0x0000, 160, 168}, {0xFFFF, 0xFFFF, 223, 423}, {0x0041, 0x1280, 161, 296}};
  skit::anim_script(cart, 0x25CD36, {1});
  for (const Case& c : cases) {
    okit::clear_slots(0xAA);
    Obj(8).type(ObjType_RuradExplosion).flags(0).owner(battle_obj_slot(7));
    bkit::Draws::use({c.draw_y, c.draw_x});
    wr8(Sound_Queue, 0);
    A4 = battle_obj_slot(8);
    kit::call_routine(V_BattleObj_RuradChild);
    EXPECT_EQ(rd16(A4 + BattleObj_Y), c.y);
    EXPECT_EQ(rd16(A4 + BattleObj_X), c.x);
    EXPECT_EQ(rd8(Sound_Queue), 0xC0);
  }
}

// Bruvo's step 5 as the cartridge's table names it.
int g_step5_runs = 0;
u16 g_step5_countdown = 0xFFFF;
int g_step5_frame = 0;
u32 bruvo_step5() {
  if (g_step5_runs++ == 0) {
    g_step5_frame = g_frame;
    g_step5_countdown = rd16(A4 + BattleObj_Countdown);
  }
  wr16(A4 + BattleObj_Type, 0);
  return RTS();
}

// Bruvo: darker in frames 1 and 5; in frame 5 the per-line scroll, the
// whole table cleared and sent, sound 0xCB; nine frames apart (frames
// 6-14) and nine back (15-23), each sending the first 120 lines; a step
// back in frames 24 and 28 with the whole-screen scroll again; then the
// step the cartridge's table names, in frame 29.
TEST_F(TechRuradBruvoDov, BruvoTearsTheUpperLinesApartAndBack) {
  constexpr u32 kStep5 = 0x038F00;  // a word offset from the table reaches it
  cart.w(Bruvo_StepTbl + 10, (u16)(kStep5 - Bruvo_StepTbl));
  kit::ScopedTable table(ktest::game_table_plus({{kStep5, &bruvo_step5, "step 5"}}));
  g_step5_runs = 0;
  for (u32 a = 0; a < 0x400; a += 2) wr16(Bruvo_HScrollBuf + a, 0x5555);
  vdp.reg[11] = 0;
  launch(7, 0x0464, 0, 0);
  std::vector<u8> reg11;
  std::vector<s16> even_a, odd_a;
  tkit::Show s = tkit::play(60, [&](int f) {
    g_frame = f + 1;
    reg11.push_back(vdp.reg[11]);
    even_a.push_back((s16)rd16(Bruvo_HScrollBuf + 8 * 7));
    odd_a.push_back((s16)rd16(Bruvo_HScrollBuf + 8 * 7 + 4));
  });
  EXPECT_EQ(g_steps, (std::vector<Step>{{1, 'd', 0}, {5, 'd', 0}, {24, 'b', 0}, {28, 'b', 0}}));
  EXPECT_EQ(s.sound(0xCB), (std::vector<int>{5}));
  EXPECT_EQ(g_step5_frame, 29);
  EXPECT_EQ(g_step5_countdown, 0);
  EXPECT_TRUE(s.hand_backs.empty());  // Bruvo's own steps leave the caster alone
  // The transfers: the whole table once, then the first 120 lines.
  std::vector<std::pair<int, bkit::Transfer>> sent;
  for (const akit::FrameLog& l : s.frames)
    for (const bkit::Transfer& t : l.dma) sent.push_back({l.frame, t});
  ASSERT_EQ(sent.size(), 19u);
  EXPECT_EQ(sent[0].first, 5);
  EXPECT_EQ(sent[0].second.source, Bruvo_HScrollBuf);  // the table in RAM itself
  EXPECT_EQ(sent[0].second.dest, Battle_HScrollVram);
  EXPECT_EQ(sent[0].second.words, 0x200u);
  for (size_t i = 1; i < sent.size(); i++) {
    EXPECT_EQ(sent[i].first, (int)(5 + i));
    EXPECT_EQ(sent[i].second.words, 0xF0u);
    EXPECT_EQ(sent[i].second.source, sent[0].second.source);
  }
  EXPECT_EQ(reg11[3], 0x00);
  EXPECT_EQ(reg11[4], 0x03);
  EXPECT_EQ(reg11[26], 0x03);
  EXPECT_EQ(reg11[27], 0x00);
  // Line pair 7: apart by 2 a frame up to 18, and back.
  EXPECT_EQ(even_a[4], 0);
  EXPECT_EQ(even_a[13], -18);
  EXPECT_EQ(odd_a[13], 18);
  EXPECT_EQ(even_a[22], 0);
  EXPECT_EQ(odd_a[22], 0);
  // Every word of the 120 pairs has been written; plane B stays 0; the
  // rest of the cleared 1 KB stays 0.
  for (u32 a = 0; a < 0x400; a += 2) ASSERT_EQ(rd16(Bruvo_HScrollBuf + a), 0) << a;
}

// A step 5 entry naming no routine stops through the fatal path.
TEST_F(TechRuradBruvoDov, BruvoStep5WithoutARoutineStops) {
  cart.w(Bruvo_StepTbl + 10, (u16)(0x038F02 - Bruvo_StepTbl));
  launch(7, 0x0464, 0, 0);
  std::string report = okit::fatal_report([] { tkit::play(60); });
  EXPECT_NE(report, "");
  EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_Step), 5);
}

// The stats blocks the enemies' fighter records point at. The class words
// stay 0 so that no fighter routine runs in these frames (Dov's end reads
// only the result words).
u32 enemy_stats(u32 k) { return 0xFF3000 + 0x80 * k; }
void enemies(std::initializer_list<u16> marks) {
  u32 k = 0;
  for (u16 m : marks) {
    u32 f = Battle_EnemySlots + Fighter_Size * k;
    wr16(f + Fighter_Class, 0);
    wr16(f + Fighter_Routine, 4);
    wr32(f + Fighter_Stats, enemy_stats(k));
    wr16(enemy_stats(k) + Stats_HP, 100);
    wr16(Battle_EnemyResultWords + 2 * k, m);
    k++;
  }
}

// Dov: one pass of its script with sound 0xC8, 16 hidden frames, then the
// caster's step 11 and the marked enemies dead; with Sadov every marked
// enemy has its own Dov object and the first end kills them all.
TEST_F(TechRuradBruvoDov, DovKillsTheMarkedEnemies) {
  skit::anim_script(cart, 0x25CDE0, {2, 2});
  struct Case {
    const char* what;
    std::initializer_list<u16> marks;
    std::vector<u32> objects;  // enemy slots (0-3) with a Dov object
  } cases[] = {
      {"Dov", {0, 1, 0, 0}, {1}},
      {"Sadov", {1, 0, 0x8000, 0}, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okit::clear_slots(0xAA);
    enemies(c.marks);
    for (size_t i = 0; i < c.objects.size(); i++) launch(7 + (u32)i, 0x0468, 0x100, 216);
    std::vector<int> hidden_from;
    std::vector<int> dead_at(4, 0);
    tkit::Show s = tkit::play(60, [&](int f) {
      if (hidden_from.empty() && (Obj(7).flags() & 0x02)) hidden_from.push_back(f);
      for (u32 k = 0; k < 4; k++)
        if (dead_at[k] == 0 && rd16(enemy_stats(k) + Stats_HP) == 0) dead_at[k] = f;
    });
    EXPECT_EQ(s.sound(0xC8), (std::vector<int>{1}));
    EXPECT_EQ(hidden_from, (std::vector<int>{5}));
    std::vector<HandBack> want{{21, 11, 0}};
    EXPECT_EQ(s.hand_backs, want);
    u32 k = 0;
    for (u16 m : c.marks) {
      u32 f = Battle_EnemySlots + Fighter_Size * k;
      EXPECT_EQ(rd16(f + Fighter_Routine), m ? 7 : 4) << k;
      EXPECT_EQ(dead_at[k], m ? 21 : 0) << k;
      k++;
    }
  }
}

}  // namespace
