// Zuv's attacks played frame by frame: the Black Waves' palette steps,
// blink and three endings (the battle left for the field, the hit handed
// to the engine, the knock-down), the Nightmare's body swap and return with
// its fade, and the Magic Barrier's palette and white flash inside its
// first run, its children and the body it leaves. The script steppers,
// the body map drawing and the range's head helpers are doubles that note
// what they were asked; the plane, palette and slot work is the game's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/battle_objects/head_helper_doubles.h"
#include "tests/game/battle_objects/object_kit.h"
#include "tests/game/kernel/kernel_fixture.h"

namespace {

using bkit::Fighter;
using okit::Obj;

constexpr u32 kSlot = 20;  // the attack object
constexpr u32 kOwnerX = 0x120;
constexpr u16 kFullMark = 0x0111, kNightmareMark = 0x0222, kOld = 0x0333;
constexpr int kScriptFrames = 6;  // the scripts' length in the stepper doubles

int g_frame = 0;
std::vector<std::string> g_log;
void note(const std::string& s) { g_log.push_back(std::to_string(g_frame) + " " + s); }

// ---- doubles --------------------------------------------------------------------
u32 full_body_twin() {
  note("full body");
  return F_0342FE();
}
// A plane map drawn: its block (centred on the owner, bottom row 0xF8)
// filled with a mark of the map.
u32 draw_map() {
  u32 map = A0;
  note(map == Zuv_FullBodyMap ? "draw full" : map == Zuv_NightmareBodyMap ? "draw nightmare" : "draw ?");
  u32 w = D1 & 0xFFFF, h = D2 & 0xFFFF;
  A0 = PlaneABuf;
  D3 = rd16(rd32(A4 + BattleObj_Owner) + Fighter_X);
  D4 = 0xF8;
  kit::call_routine(F_025518);
  for (u32 r = 0; r < h; r++)
    for (u32 c = 0; c < w; c++)
      wr16(A1 + 128 * r + 2 * c, map == Zuv_FullBodyMap ? kFullMark : kNightmareMark);
  return RTS();
}
// Script steppers: frame index + 0x10 counts the calls; flag bit 2 once
// the script has had kScriptFrames frames.
u32 step_script() {
  u8 n = (u8)(rd8(A4 + BattleObj_ListFrame) + 1);
  wr8(A4 + BattleObj_ListFrame, n);
  if (n >= kScriptFrames) wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) | 1u << BattleObjFlag_AnimEnded);
  return RTS();
}
u32 line_up() {
  note("line " + std::to_string((D0 & 0xFFFF) / 32) + " up");
  return RTS();
}
u32 line_down() {
  note("line " + std::to_string((D0 & 0xFFFF) / 32) + " down");
  return RTS();
}
u32 child_routine() { return RTS(); }

// The cell word of plane A at (column, row).
u16 cell(u32 col, u32 row) { return rd16(PlaneABuf + 128 * row + 2 * col); }
// The body's columns with the owner at 0x120: 14-25.
constexpr u32 kCol0 = 14;

class ZuvAttacks : public okit::ObjectTest {
 protected:
  void SetUp() override {
    okit::ObjectTest::SetUp();
    hkit::install_head_helpers();
    m68k_set_double(0x033FA6, &full_body_twin);
    m68k_set_double(0x0254F4, &draw_map);
    m68k_set_double(0x0256AE, &step_script);
    m68k_set_double(0x0256F4, &step_script);
    m68k_set_double(0x27E1E0, &line_up);
    m68k_set_double(0x27E27C, &line_down);
    g_log.clear();
    g_frame = 0;
    okit::clear_slots();
    for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, kOld);
    for (u32 a = Battle_WindowSave; a < Battle_WindowSave + 0x690; a += 2) wr16(a, 0x7777);
    Fighter(7).cls(9).x(kOwnerX).w(Fighter_KindVram, 0x2000).b(Fighter_PaletteByte, 0x60);
    bkit::party_fighter(1, 0).routine(2).timer(0);
    bkit::Stats::character(0).hp(50, 50).status(0);
    wr16(CharStats + Stats_Kind, 0);
    wr16(Battle_Routine, 0x0024);
    wr8(Battle_DamageFlags, 0);
    wr8(Sound_Queue, 0);
  }
  void TearDown() override {
    m68k_clear_doubles();
    okit::ObjectTest::TearDown();
  }
  // A new attack object in slot kSlot of the given owner and link.
  Obj object(u16 type = 0x08C0) {
    return Obj(kSlot).type(type).flags(0).owner(fighter_slot(7)).link(fighter_slot(1)).b(0x04, 0x5A)
        .w(BattleObj_Step, 0x3333);
  }
  // Runs the object once per frame until it frees its slot or `max` frames
  // have passed; notes each frame's sound request; `each` runs after each
  // frame (the engine's side). Returns the frame of the end (0: none).
  int play(m68k_func* fn, int max, const std::function<void(int)>& each = nullptr) {
    for (int f = 1; f <= max; f++) {
      g_frame = f;
      A4 = battle_obj_slot(kSlot);
      kit::call_routine(fn);
      EXPECT_EQ(A4, battle_obj_slot(kSlot)) << "A4 kept";
      if (u8 s = rd8(Sound_Queue)) {
        char buf[16];
        snprintf(buf, sizeof buf, "sound %02X", s);
        note(buf);
        wr8(Sound_Queue, 0);
      }
      if (each) each(f);
      if (rd16(battle_obj_slot(kSlot)) == 0) return f;
    }
    return 0;
  }
};

// ---- the Black Waves ----------------------------------------------------------------------

TEST_F(ZuvAttacks, BlackWaveStepsAndBlinkAreTheSameInAllThree) {
  m68k_func* waves[] = {F_033CE8, F_033B88, F_033B30};
  for (m68k_func* fn : waves) {
    g_log.clear();
    object();
    wr8(VDP_Reg1_Mirror + 1, 0x74);
    std::vector<int> blank, shown;
    std::vector<u32> mappings;
    play(fn, 70, [&](int f) {
      bool on = rd8(VDP_Reg1_Mirror + 1) >> 6 & 1;
      if (!on) blank.push_back(f);
      if (!(Obj(kSlot).flags() >> 1 & 1)) shown.push_back(f);
      mappings.push_back(rd32(battle_obj_slot(kSlot) + BattleObj_Mapping));
    });
    Obj o(kSlot);
    EXPECT_EQ(rd8(o.addr() + BattleObj_TileHigh), 0x20);
    EXPECT_EQ(rd16(o.addr() + BattleObj_Y), 0x00A0);
    EXPECT_EQ(rd16(o.addr() + BattleObj_Vram), 0x3000) << "the owner's tiles + 0x1000";
    EXPECT_EQ(rd16(o.addr() + BattleObj_X), kOwnerX);
    // Ten frames of wait, then the palette steps on the step's frames 1
    // and 5, the sprite from frame 5 (frame 15 of the object).
    ASSERT_GE(g_log.size(), 3u);
    EXPECT_EQ(g_log[0], "11 line 0 down");
    EXPECT_EQ(g_log[1], "15 line 0 down");
    EXPECT_EQ(g_log[2], "29 sound EA") << "the blink begins after 18 frames";
    EXPECT_EQ(shown.front(), 15);
    EXPECT_EQ(mappings[14], BlackWave_Mapping1);
    EXPECT_EQ(mappings[18], BlackWave_Mapping2);
    // Seven cycles of 6 frames from frame 29: blank on the first, second,
    // fourth and fifth frame of each.
    std::vector<int> want;
    for (int k = 0; k < 7; k++)
      for (int d : {0, 1, 3, 4}) want.push_back(29 + 6 * k + d);
    std::vector<int> in_blink;
    for (int f : blank)
      if (f < 29 + 42) in_blink.push_back(f);
    EXPECT_EQ(in_blink, want);
    EXPECT_EQ(mappings[29 + 2 - 1], BlackWave_Mapping3);
    EXPECT_EQ(mappings[29 + 5 - 1], BlackWave_Mapping4);
  }
}

TEST_F(ZuvAttacks, BlackWave1LeavesTheBattleForTheField) {
  object();
  wr16(Game_Mode, 0x14);
  wr8(Battle_EndState68, 0x55);
  wr8(Field_MusicID, 0x87);
  for (u32 i = 0; i < 16; i++) {
    wr8(PlaneScroll_Saved + i, (u8)(0xA0 + i));
    wr8(PlaneScroll + i, 0x11);
  }
  wr8(VDP_Reg1_Mirror + 1, 0x74);
  // The leaving frame is frame 71; the slot is never freed.
  EXPECT_EQ(play(F_033CE8, 71), 0);
  EXPECT_EQ(rd16(Game_Mode), 8);
  EXPECT_EQ(rd8(Battle_EndState68), 0);
  for (u32 i = 0; i < 16; i++) EXPECT_EQ(rd8(PlaneScroll + i), 0xA0 + i) << i;
  EXPECT_EQ(g_log.back(), "71 sound 87") << "the field's music";
  EXPECT_EQ(rd8(VDP_Reg1_Mirror + 1), 0x34) << "the display off at once";
  EXPECT_NE(rd16(battle_obj_slot(kSlot)), 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x0024) << "the turn is not handed back";
}

TEST_F(ZuvAttacks, BlackWave2HandsTheHitToTheEngine) {
  struct Case {
    int countdown;  // frames the target's reaction lasts
    int engine;     // frames the engine keeps Battle_DamageFlags set
  } cases[] = {{20, 1}, {20, 3}, {25, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countdown * 100 + c.engine);
    g_log.clear();
    object();
    Fighter(1).routine(2).timer(0);
    int struck = 0, routine12 = 0, flags_set = 0, damage_left = -1;
    int end = play(F_033B88, 200, [&](int f) {
      u32 link = fighter_slot(1);
      if (rd16(link + Fighter_Routine) == 5 && !struck) {
        struck = f;
        EXPECT_EQ(rd16(link + Fighter_Timer), 20);
        wr16(link + Fighter_Timer, (u16)c.countdown);
      }
      if (rd16(link + Fighter_Routine) == 5 && f > struck) {
        u16 t = rd16(link + Fighter_Timer);
        if (t) wr16(link + Fighter_Timer, (u16)(t - 1));
      }
      if (rd16(link + Fighter_Routine) == 12 && !routine12) routine12 = f;
      if (rd8(Battle_DamageFlags) && !flags_set) {
        flags_set = f;
        damage_left = c.engine;
      }
      if (damage_left == 0) wr8(Battle_DamageFlags, 0);
      if (damage_left >= 0) damage_left--;
    });
    EXPECT_EQ(struck, 71);
    // The reaction counts down after the object's run from frame 72 on.
    EXPECT_EQ(routine12, 72 + c.countdown) << "routine 12 once the countdown reads 0";
    EXPECT_EQ(flags_set, routine12);
    // It advances (+6, to 22) in the first run after the engine has
    // cleared the byte, never in the run that set it; then four frames.
    EXPECT_EQ(end, flags_set + c.engine + 1 + 4);
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
    EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Mapping), BlackWave_Mapping1);
  }
}

TEST_F(ZuvAttacks, BlackWave3KnocksTheTargetDown) {
  struct Case {
    u16 kind;
    u8 status_bit;
  } cases[] = {{0, 0x04}, {5, 0x40}};
  for (const Case& c : cases) {
    object();
    Fighter(1).routine(2);
    wr16(CharStats + Stats_Kind, c.kind);
    bkit::Stats::character(0).hp(50, 50).status(0);
    int knocked = 0;
    int end = play(F_033B30, 100, [&](int f) {
      if (!knocked && rd16(fighter_slot(1) + Fighter_Routine) == 7) knocked = f;
    });
    EXPECT_EQ(knocked, 71);
    EXPECT_EQ(end, 75) << "four closing frames";
    EXPECT_EQ(rd16(CharStats + Stats_HP), 0);
    EXPECT_EQ(rd8(CharStats + Stats_Status), c.status_bit);
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  }
}

// ---- the Nightmare -------------------------------------------------------------------------

// The body's rows 0-7 and 8-14 (columns 14-25) as one mark each, or 0
// when they differ.
std::pair<u16, u16> body() {
  auto rows = [](u32 r0, u32 r1) -> u16 {
    u16 v = cell(kCol0, r0);
    for (u32 r = r0; r <= r1; r++)
      for (u32 c = kCol0; c < kCol0 + 12; c++)
        if (cell(c, r) != v) return 0xFFFF;
    return v;
  };
  return {rows(0, 7), rows(8, 14)};
}

TEST_F(ZuvAttacks, NightmareSwapsTheBodyAndReturns) {
  object();
  for (u32 i = 0; i < 64; i++) wr16(Palette_Target + 2 * i, 0x0222);
  for (u32 i = 0; i < 16; i++) cart.w(Zuv_NightmareLine1 + 2 * i, (u16)(0x0E00 + i));
  std::vector<std::pair<int, std::pair<u16, u16>>> bodies;
  std::pair<u16, u16> last{kOld, kOld};
  int end = play(F_033C16, 400, [&](int f) {
    if (body() != last) bodies.push_back({f, last = body()});
  });
  // Wait 10; the turn (lower body erased at 11, the script's 6 frames),
  // the Nightmare body on 16 one palette line up, waits of 10 and 10,
  // the attack from frame 37: lower body erased, the full body back on
  // its frame 53 with the lower rows one line up, the end on frame 88.
  const int attack = 36;
  std::vector<std::pair<int, std::pair<u16, u16>>> want = {
      {11, {kOld, 0}},
      {16, {kOld, kNightmareMark + 0x2000}},
      {attack + 1, {kOld, 0}},
      {attack + 53, {kFullMark, kFullMark + 0x2000}},
  };
  EXPECT_EQ(bodies, want);
  EXPECT_EQ(end, attack + 88);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  std::vector<std::string> sounds, steps;
  for (const std::string& s : g_log)
    (s.find("sound") != std::string::npos ? sounds : steps).push_back(s);
  EXPECT_EQ(sounds, (std::vector<std::string>{"16 sound C2", "37 sound C6", "76 sound CB"}));
  std::vector<int> fades;
  for (const std::string& s : steps)
    if (s.find("line 1 up") != std::string::npos) fades.push_back(std::stoi(s));
  EXPECT_EQ(fades, (std::vector<int>{82, 88, 94, 100, 106, 112, 118}));
  // The fade's target: line 1 of Palette_Target from the cartridge.
  for (u32 i = 0; i < 16; i++) EXPECT_EQ(rd16(Palette_Target + 0x20 + 2 * i), 0x0E00 + i);
  EXPECT_EQ(rd16(Palette_Target), 0x0222) << "line 0 untouched";
  // The palette object of the seventh step.
  EXPECT_EQ(rd16(palette_obj_slot(0)), 0x0022);
  EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Line), 0x0020);
  EXPECT_EQ(rd32(palette_obj_slot(0) + 0x08), Nightmare_PalObjData2);
  EXPECT_EQ(rd32(palette_obj_slot(0) + 0x0C), Nightmare_PalObjData1);
  // The child of the attack.
  u32 child = BattleObj_Slot32;
  EXPECT_EQ(rd16(child) & 0x7FFF, ObjType_Bank800Effect);
  EXPECT_EQ(rd16(child + BattleObj_Vram), 0x3000);
  EXPECT_EQ(rd32(child + BattleObj_Script), Zuv_NightmareChildScript);
  EXPECT_EQ(rd32(child + BattleObj_Owner), fighter_slot(7));
}

// The fade-and-end step alone: nothing until progress bit 1 is set; then
// 0xCB once, a palette step after 7 frames and every 6 after, and from the
// eighth cycle on the end, but only once the object is hidden.
TEST_F(ZuvAttacks, NightmareFadeEndsOnlyWhenHidden) {
  struct Case {
    const char* name;
    u8 progress;
    u8 flags;
    int hide_at;  // frame after which the object is hidden (0: never)
    std::vector<int> steps;
    int end;
  } cases[] = {
      {"fade not started", 0x00, 0x02, 0, {}, 0},
      {"hidden", 0x02, 0x02, 0, {7, 13, 19, 25, 31, 37, 43}, 49},
      {"shown, hidden later", 0x02, 0x00, 57, {7, 13, 19, 25, 31, 37, 43}, 61},
      {"shown throughout", 0x02, 0x00, 0, {7, 13, 19, 25, 31, 37, 43}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_log.clear();
    for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0);
    object().w(BattleObj_Step, 16).flags(c.flags).b(BattleObj_Progress, c.progress)
        .b(BattleObj_Countdown, 0xFF).b(BattleObj_ListFrame, 0);
    int end = play(F_033F06, 100, [&](int f) {
      if (f == c.hide_at) Obj(kSlot).flags(0x02);
    });
    EXPECT_EQ(end, c.end);
    std::vector<int> steps;
    bool sound = false;
    for (const std::string& s : g_log) {
      if (s.find("line 1 up") != std::string::npos) steps.push_back(std::stoi(s));
      if (s == "1 sound CB") sound = true;
    }
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(sound, c.progress != 0);
    EXPECT_EQ(rd16(palette_obj_slot(0)), c.progress ? 0x0022 : 0) << "the seventh step's palette object";
    if (c.end) {
      EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
    }
  }
}

TEST_F(ZuvAttacks, NightmareHalves) {
  // The first half: the Nightmare body stays, the upper body goes.
  object();
  int end = play(F_03402A, 100);
  EXPECT_EQ(end, 16);
  EXPECT_EQ(body(), (std::pair<u16, u16>{0, kNightmareMark + 0x2000}));
  EXPECT_EQ(g_log.back(), "16 sound C2");
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  // Its rows 8-14 are in the windows' save, nothing above them.
  EXPECT_EQ(rd16(Battle_WindowSave + 8 * 80 + 2 * kCol0), kNightmareMark + 0x2000);
  EXPECT_EQ(rd16(Battle_WindowSave + 7 * 80 + 2 * kCol0), 0x7777);

  // The second half: the attack (the same 88 frames) and the full body.
  g_log.clear();
  for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0);
  okit::clear_slots();
  object();
  end = play(F_033E16, 200);
  EXPECT_EQ(end, 10 + 88);
  EXPECT_EQ(body(), (std::pair<u16, u16>{kFullMark, kFullMark + 0x2000}));
  EXPECT_EQ(rd16(palette_obj_slot(0)), 0x0022);
}

TEST_F(ZuvAttacks, WindowSaveRefreshClearsTheWindowsCells) {
  object();
  // Plane rows 0-14 all 0x0444 except the body; after the full Nightmare
  // the save holds the plane with the windows' cells cleared.
  for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, 0x0444);
  play(F_033C16, 400);
  for (u32 r = 0; r < 15; r++)
    for (u32 c = 0; c < 40; c++) {
      u16 want = rd16(PlaneABuf + 128 * r + 2 * c);
      if ((r == 0 && c < 14) || (r >= 1 && r <= 3 && c >= 2 && c < 14)) want = 0;
      ASSERT_EQ(rd16(Battle_WindowSave + 80 * r + 2 * c), want) << r << "," << c;
    }
  EXPECT_EQ(rd16(Battle_WindowSave + 80 * 15), 0x7777) << "row 15 not copied";
}

TEST_F(ZuvAttacks, ALowerCellOnLine3CarriesIntoPriority) {
  object();
  Obj(kSlot).x(kOwnerX);
  for (u32 r = 8; r < 15; r++)
    for (u32 c = kCol0; c < kCol0 + 12; c++) wr16(PlaneABuf + 128 * r + 2 * c, 0x6001);
  m68k_set_double(0x0254F4, &child_routine);  // the map leaves the cells as they are
  A4 = battle_obj_slot(kSlot);
  kit::call_routine(F_0342FE);
  EXPECT_EQ(cell(kCol0, 8), 0x8001);
  EXPECT_EQ(cell(kCol0 + 11, 14), 0x8001);
  EXPECT_EQ(cell(kCol0 - 1, 8), kOld);
}

// ---- the Magic Barrier ------------------------------------------------------------------------

TEST_F(ZuvAttacks, MagicBarrierFlashesItsPaletteInsideItsFirstRun) {
  object();
  for (u32 i = 0; i < 16; i++) {
    cart.w(Zuv_BarrierLine0 + 2 * i, (u16)(0x0200 + i));
    wr16(Battle_ZuvLine3Copy + 2 * i, (u16)(0x0800 + i));
  }
  for (u32 i = 0; i < 32; i++) cart.w(Zuv_BarrierLines12 + 2 * i, (u16)(0x0400 + i));
  for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0);
  A4 = battle_obj_slot(kSlot);
  kit::FrameStepper stepper;
  stepper.budget(100);
  std::vector<u16> seen;
  int waits = stepper.run(F_03410E, [&](int) {
    seen.push_back(rd16(Palette_Buf + 2));
    EXPECT_EQ(rd16(battle_obj_slot(kSlot) + BattleObj_Step), 0) << "no step during the flash";
    ktest::vblank();
    return true;
  });
  EXPECT_TRUE(stepper.finished());
  // From white (0x0FFF) down one level a frame: colour 0 of line 0
  // (0x0200) needs 15 steps, then a frame without.
  EXPECT_EQ(waits, 16);
  EXPECT_EQ(seen.front(), 0x0EEE);
  for (u32 i = 0; i < 64; i++) {
    u16 want = i < 16 ? 0x0200 + i : i < 48 ? 0x0400 + (i - 16) : 0x0800 + (i - 48);
    EXPECT_EQ(rd16(Palette_Buf + 2 * i), want) << i;
  }
  EXPECT_EQ(rd16(palette_obj_slot(0)), 0x002C);
  EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Line), 0x0040);
  EXPECT_EQ(rd8(palette_obj_slot(0) + 0x0C), 8);
  EXPECT_EQ(rd32(palette_obj_slot(0) + 0x08), Barrier_PalObjData);
  EXPECT_EQ(rd8(battle_obj_slot(kSlot) + BattleObj_FrameTimer), 1) << "the first run counts";
}

TEST_F(ZuvAttacks, MagicBarrierChildrenAndTheBodyItLeaves) {
  object();
  // The piece record: a 4 x 2 block placing it, 2 x 1 cells erased.
  cart.w(Zuv_BarrierPiece + 0, 4).w(Zuv_BarrierPiece + 2, 2).w(Zuv_BarrierPiece + 4, 2).w(Zuv_BarrierPiece + 6, 1);
  // Long enough a script to outlast frame 38 of the step.
  m68k_set_double(0x0256F4, +[]() -> u32 {
    u8 n = (u8)(rd8(A4 + BattleObj_ListFrame) + 1);
    wr8(A4 + BattleObj_ListFrame, n);
    if (n >= 50) wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) | 4);
    return RTS();
  });
  m68k_set_double(0x02540E, &child_routine);  // no flash here
  std::vector<std::pair<int, u16>> children;
  bool seen[4] = {};
  int end = play(F_03410E, 200, [&](int f) {
    for (u32 s = 32; s < 36; s++) {
      u32 a = battle_obj_slot(s);
      if (rd16(a) && !seen[s - 32]) {
        seen[s - 32] = true;
        children.push_back({f, rd16(a)});
      }
    }
    if (f == 11) {
      // The piece: the 4 x 2 block on the owner places it at column 18,
      // row 13; its 2 x 1 cells from there are erased.
      EXPECT_EQ(cell(18, 13), 0);
      EXPECT_EQ(cell(19, 13), 0);
      EXPECT_EQ(cell(20, 13), kOld);
      EXPECT_EQ(cell(18, 14), kOld);
      EXPECT_FALSE(Obj(kSlot).flags() >> 1 & 1) << "shown";
    }
    if (f == 100) wr16(rd32(battle_obj_slot(kSlot) + BattleObj_WaitChild), 0);  // the second ends
  });
  EXPECT_EQ(children, (std::vector<std::pair<int, u16>>{{14, ObjType_PhaseChild}, {48, ObjType_PhaseChild}}));
  std::vector<std::string> sounds;
  for (const std::string& s : g_log)
    if (s.find("sound") != std::string::npos) sounds.push_back(s);
  EXPECT_EQ(sounds, (std::vector<std::string>{"14 sound C4", "48 sound CD"}));
  u32 c1 = battle_obj_slot(32), c2 = battle_obj_slot(33);
  EXPECT_EQ(rd32(c1 + BattleObj_Script), Zuv_BarrierChildScript1);
  EXPECT_EQ(rd32(c2 + BattleObj_Script), Zuv_BarrierChildScript2);
  EXPECT_EQ(rd8(c2 + BattleObj_Loops), 2);
  EXPECT_EQ(rd16(c1 + BattleObj_Y), 0x00F8);
  EXPECT_EQ(rd16(c2 + BattleObj_Vram), 0x3000);
  EXPECT_EQ(end, 100 + 1) << "ends in the frame after its second child";
  // The body: full body drawn, upper rows erased, the lower one line up.
  EXPECT_EQ(body(), (std::pair<u16, u16>{0, kFullMark + 0x2000}));
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

TEST_F(ZuvAttacks, UpperBodyErasureKeepsToTheScreensMiddle) {
  // The owner off the middle: the full body follows it, the erased upper
  // block does not.
  object();
  Fighter(7).x(kOwnerX + 0x40);  // 8 columns right
  m68k_set_double(0x02540E, &child_routine);
  m68k_set_double(0x034336, &child_routine);
  play(F_03410E, 100);
  EXPECT_EQ(cell(kCol0, 0), 0) << "the middle's upper block erased";
  EXPECT_EQ(cell(kCol0 + 8, 0), 0);
  EXPECT_EQ(cell(kCol0 + 12, 0), kFullMark) << "the body's right part above stays";
  EXPECT_EQ(cell(kCol0 + 8 + 11, 14), kFullMark + 0x2000);
}

}  // namespace

namespace {

// With all 32 palette objects in use the attacks start none: the record
// past the table (the critical-hit flash's save area) is left as it is,
// and the Nightmare's fade still steps and ends.
TEST_F(ZuvAttacks, NoFreePaletteObjectLeavesTheSpareRecordAlone) {
  struct Case {
    const char* name;
    m68k_func* fn;
    int end;  // -1: not looked at
    int frames;
  } cases[] = {{"Magic Barrier", F_03410E, -1, 12}, {"Nightmare, second half", F_033E16, 98, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    okit::clear_slots();
    for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0x0005);
    for (u32 i = 0; i < 16; i++) wr8(Battle_PaletteObjSpare + i, (u8)(0xC0 + i));
    m68k_set_double(0x02540E, &child_routine);
    m68k_set_double(0x034336, &child_routine);  // no piece record in this cartridge
    object();
    int end = play(c.fn, c.frames);
    if (c.end >= 0) {
      EXPECT_EQ(end, c.end);
    }
    // The allocator clears the spare's flag byte (+ 6) as it does every
    // record's; nothing else of it is written.
    for (u32 i = 0; i < 16; i++)
      if (i != PaletteObj_Flags) {
        EXPECT_EQ(rd8(Battle_PaletteObjSpare + i), 0xC0 + i) << i;
      }
    for (u32 n = 0; n < 32; n++) EXPECT_EQ(rd16(palette_obj_slot(n)), 0x0005) << n;
  }
}

}  // namespace
