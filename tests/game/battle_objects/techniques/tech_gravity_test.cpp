// The gravity techniques: the raster handler built in RAM and run line by
// line through the interpreter, the controller's 51-frame course with the
// vertical interrupt's part in it, the state put back at the end, and the
// fragment spawners and fragments.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/vdp.h"
#include "tests/game/battle_objects/techniques/tech_kit.h"

namespace {

using okit::Obj;
using tkit::HandBack;
using tkit::kCaster;

constexpr u32 kHandlerBytes = 3394;

// The cartridge's per-line template: move.l #$40000010,($C00004);
// move.w #0,($C00000); addi.w #28,($FFECB4); rte.
void write_template(kit::FakeCart& cart) {
  cart.words(Grov_RasterTemplate, {0x23FC, 0x4000, 0x0010, 0x00C0, 0x0004, 0x33FC, 0x0000, 0x00C0,
                                   0x0000, 0x0679, 0x001C, 0x00FF, 0xECB4, 0x4E73});
}

// A wave table whose words differ from line to line and from table to
// table.
u16 wave_word(u32 table, u32 k) { return (u16)((table & 0xFFF) + 7 * k); }
void write_wave(kit::FakeCart& cart, u32 table) {
  for (u32 k = 0; k < Grov_RasterLines; k++) cart.w(table + 2 * k, wave_word(table, k));
}

// One frame's horizontal interrupts as the frame loop raises them while the
// interrupt is on: the plane A vertical scroll each of the first 121 left,
// and whether the 122nd switched the interrupt off.
struct Lines {
  std::vector<u16> scroll;
  bool switched_off = false;
};
Lines run_lines() {
  Lines out;
  for (u32 n = 0; n < Grov_RasterLines + 1 && (vdp.reg[0] & 0x10); n++) {
    m68k.IPL = 0;
    m68k_interrupt(4, ktest::kWaitPc);
    if (n < Grov_RasterLines) out.scroll.push_back(vdp.vsram[0]);
  }
  out.switched_off = (vdp.reg[0] & 0x10) == 0;
  return out;
}
std::vector<u16> wave(u32 table) {
  std::vector<u16> w;
  for (u32 k = 0; k < Grov_RasterLines; k++) w.push_back(wave_word(table, k));
  return w;
}

class TechGravity : public tkit::TechTest {
 protected:
  void SetUp() override {
    TechTest::SetUp();
    write_template(cart);
    for (u32 t : {Grov_WaveTbl, Vegrov_WaveTbl, Zogrov_WaveTbl}) write_wave(cart, t);
    skit::anim_script(cart, 0x25CCC0, {1});  // the fragments
    wr16(HInt_Jump, 0x4EF9);
    wr32(HInt_Target, 0x000758);
    wr16(HInt_Mode, 0);
    vdp.reg[0] = 0x04;
    wr16(Battle_EnemySlots + Fighter_Id, 0x20);
    A6 = VDP_Control;
  }
};

// The handler: 121 copies of the template with the table's words, the
// tail, the jump target written last; 122 interrupts through the
// interpreter set the 121 lines' scroll and switch the interrupt off.
TEST_F(TechGravity, HandlerBuiltInRamRunsEveryLine) {
  A2 = Vegrov_WaveTbl;
  kit::call_routine(F_038C04);
  EXPECT_EQ(rd16(HInt_Mode), 0x003C);
  EXPECT_EQ(rd32(HInt_Target), 0xFFFF0000u);
  for (u32 k = 0; k < Grov_RasterLines; k++) {
    u32 copy = Battle_GrovRasterCode + 28 * k;
    for (u32 w = 0; w < 14; w++) {
      u16 want = w == 6 ? wave_word(Vegrov_WaveTbl, k) : rd16(Grov_RasterTemplate + 2 * w);
      ASSERT_EQ(rd16(copy + 2 * w), want) << "copy " << k << " word " << w;
    }
  }
  EXPECT_EQ(rd16(Battle_GrovRasterCode + 0xD3C), 0x3CBC);
  EXPECT_EQ(rd16(Battle_GrovRasterCode + 0xD3E), 0x8004);
  EXPECT_EQ(rd16(Battle_GrovRasterCode + 0xD40), 0x4E73);

  vdp.reg[0] = 0x14;
  vdp.vsram[0] = 0xABCD;
  Lines l = run_lines();
  EXPECT_EQ(l.scroll, wave(Vegrov_WaveTbl));
  EXPECT_TRUE(l.switched_off);
  EXPECT_EQ(rd32(HInt_Target), 0xFFFF0000u + 121 * 28);

  // A bare RTE in the first word: every interrupt of the frame returns at
  // once and the target stays.
  wr16(Battle_GrovRasterCode, 0x4E73);
  wr32(HInt_Target, 0xFFFF0000u);
  vdp.reg[0] = 0x14;
  vdp.vsram[0] = 0x1234;
  l = run_lines();
  EXPECT_EQ(l.scroll, std::vector<u16>(121, 0x1234));
  EXPECT_FALSE(l.switched_off);
  EXPECT_EQ(rd32(HInt_Target), 0xFFFF0000u);
}

// With enemy 0x85-0x87 in fighter slot 6 nothing is built: the interrupt
// is switched off and the raster flag cleared, the RAM left as it was.
TEST_F(TechGravity, NoHandlerForTheNoWaveEnemies) {
  for (u16 id : {0x84, 0x85, 0x86, 0x87, 0x88}) {
    SCOPED_TRACE(id);
    const bool built = id < 0x85 || id > 0x87;
    wr16(Battle_EnemySlots + Fighter_Id, id);
    for (u32 a = 0; a < kHandlerBytes; a++) wr8(Battle_GrovRasterCode + a, 0x5A);
    wr8(Battle_RasterActive, 0xFF);
    wr16(HInt_Mode, 0x0044);
    wr32(HInt_Target, 0x000758);
    vdp.reg[0] = 0x14;
    A2 = Grov_WaveTbl;
    kit::call_routine(F_038C04);
    u32 changed = 0;
    for (u32 a = 0; a < kHandlerBytes; a++) changed += rd8(Battle_GrovRasterCode + a) != 0x5A;
    EXPECT_EQ(changed != 0, built);
    EXPECT_EQ(rd16(HInt_Mode), built ? 0x003C : 0x0044);
    EXPECT_EQ(rd32(HInt_Target), built ? 0xFFFF0000u : 0x000758u);
    EXPECT_EQ(vdp.reg[0], built ? 0x14 : 0x04);
    EXPECT_EQ(rd8(Battle_RasterActive), built ? 0xFF : 0x00);
  }
}

// The template as a routine: one line, the target 28 on.
TEST_F(TechGravity, TemplateRoutineSetsOneLine) {
  cart.w(Grov_RasterTemplate + 12, 0x0123);
  wr32(HInt_Target, 0xFFFF0000u + 28 * 5);
  m68k.A[7] -= 6;  // the interrupt's frame: SR and return address
  wr16(m68k.A[7], 0x2000);
  wr32(m68k.A[7] + 2, ktest::kWaitPc);
  u32 sp = m68k.A[7];
  F_038C74();
  EXPECT_EQ(m68k.A[7], sp + 6);
  EXPECT_EQ(vdp.vsram[0], 0x0123);
  EXPECT_EQ(rd32(HInt_Target), 0xFFFF0000u + 28 * 6);
}

u32 g_b6a2_a4 = 0, g_b6a2_a0 = 0;
int g_b6a2_calls = 0;
u32 target_list() {
  g_b6a2_calls++;
  g_b6a2_a4 = A4;
  g_b6a2_a0 = A0;
  A0 = 0xDEAD;
  return RTS();
}

// What a play of the controller (with spawners from slot 8) saw, frame by
// frame: the lines of each frame, then the vertical interrupt's raster
// step, as the frame loop orders them.
struct Course {
  std::vector<HandBack> hand_backs;
  std::vector<int> shown;   // frames whose lines carried the wave
  std::vector<int> raster;  // frames ending with Battle_RasterActive set
  std::vector<int> spawner_end;
  std::vector<u16> colour1;  // palette line 0's colour 1 after each frame
  int frames = 0;
  bool shown_frames_switched_off = true;
};

Course play_course(u32 table, u32 spawners) {
  Course c;
  c.spawner_end.assign(spawners, 0);
  tkit::Show show = tkit::play(80, [&](int f) {
    if (rd8(Battle_RasterActive) == 0xFF) c.raster.push_back(f);
    c.colour1.push_back(rd16(Palette_Buf + 2));
    for (u32 k = 0; k < spawners; k++)
      if (c.spawner_end[k] == 0 && Obj(8 + k).type() == 0) c.spawner_end[k] = f;
    if (vdp.reg[0] & 0x10) {
      Lines l = run_lines();
      if (l.scroll == wave(table)) {
        c.shown.push_back(f);
        c.shown_frames_switched_off &= l.switched_off;
      }
    }
    A6 = VDP_Control;
    kit::call_routine(F_00063E);
  });
  c.hand_backs = show.hand_backs;
  c.frames = (int)show.frames.size();
  return c;
}

// The course, for each technique: built and darkened in frame 1, second
// step darker with the interrupt on in frame 5, the wave shown four frames
// of eight from frame 7 (the vertical interrupt after each wave frame
// chooses the next frame's lines), sound 0xC7 every 8th frame, the wave
// over in frame 45 (the spawners end with it), the colours back in frames
// 46 and 50, the caster's step 7 in frame 51 with its target list made
// again. Afterwards the interrupt set-up, the scroll and the colours are
// as before.
TEST_F(TechGravity, ControllerCourse) {
  struct Case {
    u16 type;
    u32 table;
    u32 spawners;
  } cases[] = {{0x0438, Grov_WaveTbl, 2}, {0x0458, Vegrov_WaveTbl, 0}, {0x045C, Zogrov_WaveTbl, 4}};
  m68k_set_double(0x00B6A2, &target_list);
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.type);
    okit::clear_slots(0xAA);
    g_b6a2_calls = 0;
    for (u32 k = 0; k < 16; k++) {
      wr16(Palette_Buf + 2 * k, (u16)(0x0246 + 0x0202 * (k % 4)));
      wr16(Palette_Target + 2 * k, 0x0EEE);
    }
    u16 before[16];
    for (u32 k = 0; k < 16; k++) before[k] = rd16(Palette_Buf + 2 * k);
    launch(7, cs.type, 0x150, 216);
    for (u32 k = 0; k < cs.spawners; k++) {
      launch(8 + k, 0x0454, (u16)(0x110 + 0x30 * k), 216).owner(battle_obj_slot(7));
    }
    vdp.vsram[0] = 0x0077;
    Course c = play_course(cs.table, cs.spawners);
    EXPECT_EQ(c.hand_backs, (std::vector<HandBack>{{51, 7, 0}}));
    EXPECT_EQ(c.frames, 51);
    ASSERT_EQ(c.colour1.size(), 51u);  // 0x0448 two steps darker and back
    EXPECT_EQ(c.colour1[0], 0x0226);
    EXPECT_EQ(c.colour1[3], 0x0226);
    EXPECT_EQ(c.colour1[4], 0x0004);
    EXPECT_EQ(c.colour1[44], 0x0004);
    EXPECT_EQ(c.colour1[45], 0x0226);
    EXPECT_EQ(c.colour1[48], 0x0226);
    EXPECT_EQ(c.colour1[49], 0x0448);
    std::vector<int> shown;
    for (int first : {7, 15, 23, 31, 39})
      for (int f = first; f < first + 4; f++) shown.push_back(f);
    EXPECT_EQ(c.shown, shown);
    EXPECT_TRUE(c.shown_frames_switched_off);
    std::vector<int> raster;
    for (int f = 6; f <= 44; f++) raster.push_back(f);
    EXPECT_EQ(c.raster, raster);
    for (u32 k = 0; k < cs.spawners; k++) EXPECT_EQ(c.spawner_end[k], 45) << k;
    // The end state.
    EXPECT_EQ(rd32(HInt_Target), 0x000758u);
    EXPECT_EQ(vdp.reg[0] & 0x10, 0);
    EXPECT_EQ(vdp.vsram[0], 0);
    EXPECT_EQ(rd8(Battle_RasterActive), 0);
    for (u32 k = 0; k < 16; k++) EXPECT_EQ(rd16(Palette_Buf + 2 * k), before[k]) << k;
    for (u32 k = 1; k <= 13; k++) EXPECT_EQ(rd16(Palette_Target + 2 * k), before[k]) << k;
    EXPECT_EQ(g_b6a2_calls, 1);
    EXPECT_EQ(g_b6a2_a4, kCaster);
    EXPECT_EQ(g_b6a2_a0, battle_obj_slot(7));
  }
}

// The gravity sound in the wave frames whose countdown left is a multiple
// of 8.
TEST_F(TechGravity, GravitySoundEvery8thWaveFrame) {
  launch(7, 0x0438, 0x150, 216);
  tkit::Show s = tkit::play(80, [](int) {
    A6 = VDP_Control;
    kit::call_routine(F_00063E);
  });
  EXPECT_EQ(s.sound(0xC7), (std::vector<int>{13, 21, 29, 37}));
}

// With enemy 0x85 in slot 6 the handler is never built or started, the
// scratch RAM stays as it was, and the rest of the course is unchanged.
TEST_F(TechGravity, NoWaveEnemyCourseLeavesTheRamAlone) {
  m68k_set_double(0x00B6A2, &target_list);
  wr16(Battle_EnemySlots + Fighter_Id, 0x85);
  for (u32 a = 0; a < kHandlerBytes; a++) wr8(Battle_GrovRasterCode + a, 0x5A);
  launch(7, 0x0438, 0x150, 216);
  Course c = play_course(Grov_WaveTbl, 0);
  EXPECT_EQ(c.hand_backs, (std::vector<HandBack>{{51, 7, 0}}));
  EXPECT_TRUE(c.shown.empty());
  for (u32 a = 0; a < kHandlerBytes; a++) ASSERT_EQ(rd8(Battle_GrovRasterCode + a), 0x5A) << a;
  EXPECT_EQ(rd32(HInt_Target), 0x000758u);
  EXPECT_EQ(vdp.reg[0] & 0x10, 0);
  EXPECT_EQ(rd8(Battle_RasterActive), 0);
}

// A spawner makes a fragment at its first run, then each time its delay
// (4 + the draw's low 4 bits) runs out, mirrored for odd delays; it ends
// without one once the controller's countdown is 0 or below.
TEST_F(TechGravity, SpawnerDelaysAndMirroring) {
  struct Case {
    u16 draw;
    u16 delay;
    bool mirrored;
  } cases[] = {{0x0000, 4, false}, {0x0001, 5, true}, {0xFFFF, 19, true}, {0x002E, 18, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    okit::clear_slots(0xAA);
    Obj(7).type(0x8438).w(BattleObj_Countdown, 30);
    Obj(9).type(0x0454).flags(0).owner(battle_obj_slot(7)).x(0x120).y(216);
    bkit::Draws::use({c.draw, c.draw});
    std::vector<int> made;
    for (int run = 1; run <= c.delay + 1; run++) {
      A4 = battle_obj_slot(9);
      kit::call_routine(V_BattleObj_GrovChild);
      for (u32 n = 2; n < 9; n++)
        if (Obj(n).type() == ObjType_GrovFragment) {
          made.push_back(run);
          EXPECT_EQ(rd32(battle_obj_slot(n) + BattleObj_Owner), battle_obj_slot(9));
          EXPECT_EQ((Obj(n).flags() & 0x80) != 0, c.mirrored);
          Obj(n).type(0);
        }
    }
    EXPECT_EQ(made, (std::vector<int>{1, c.delay + 1}));
    EXPECT_EQ(Obj(9).flags() & 0x02, 0x02);  // never drawn
    // The controller's wave is over: the spawner ends, making nothing.
    Obj(7).w(BattleObj_Countdown, 0);
    Obj(9).w(TechObj_SpawnDelay, 1);
    A4 = battle_obj_slot(9);
    kit::call_routine(V_BattleObj_GrovChild);
    EXPECT_EQ(Obj(9).type(), 0);
    for (u32 n = 2; n < 9; n++) EXPECT_NE(Obj(n).type(), ObjType_GrovFragment);
  }
}

// A fragment starts at its spawner's X, from 27 lines above to 4 below
// its Y, and ends with its script.
TEST_F(TechGravity, FragmentPlacedNearItsSpawner) {
  struct Case {
    u16 draw;
    u16 y;
  } cases[] = {{0x0000, 216 + 4}, {0x001F, 216 - 27}, {0xFFE4, 216}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    okit::clear_slots(0xAA);
    Obj(9).type(0x8454).x(0x120).y(216);
    Obj(2).type(ObjType_GrovFragment).flags(0x80).owner(battle_obj_slot(9));
    bkit::Draws::use({c.draw});
    A4 = battle_obj_slot(2);
    kit::call_routine(V_BattleObj_GrovChild2);
    u32 f = battle_obj_slot(2);
    EXPECT_EQ(rd16(f + BattleObj_X), 0x120);
    EXPECT_EQ(rd16(f + BattleObj_Y), c.y);
    EXPECT_EQ(rd16(f + BattleObj_Vram), 0x9F40);
    EXPECT_EQ(Obj(2).flags() & 0x80, 0x80);
    A4 = f;
    kit::call_routine(V_BattleObj_GrovChild2);
    EXPECT_EQ(Obj(2).type(), 0);
  }
}

}  // namespace
