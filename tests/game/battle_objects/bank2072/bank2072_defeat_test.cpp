// Bank 2072's defeat with the band shake, frame by frame: the palette
// object of routine 34 stopped at the start (never in the record after the
// table), the type-2280 child, the shaking band's scroll buffer and its
// transfers, the colour stages, the body erased, the new target line 0 and
// background palette objects for the one enemy, and the owner booked at
// the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/battle_objects/object_kit.h"
#include "tests/kit/recording_doubles.h"

namespace {

using bkit::Fighter;
using okit::Obj;

constexpr u32 kSlot = 20, kOwner = 8;
constexpr u32 kStateRoutines[] = {0x03211C, 0x032160, 0x0321C4, 0x0321F6, 0x032264};
constexpr u8 kRedOrder[12] = {13, 1, 12, 2, 11, 3, 10, 4, 9, 5, 8, 6};
constexpr u32 kBooking = 0x02D960, kBackgroundPalettes = 0x006E6E;
// The shake's draws: v = -1, 2, -2, 1 in turn.
const std::vector<u16> kDraws = {0x0000, 0x0081, 0x0001, 0x0080};
const int kShake[] = {-1, 2, -2, 1};

u16 line(u32 l, u32 n) { return rd16(Palette_Buf + 0x20 * l + 2 * n); }

class Bank2072Defeat : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    prepare(0x0086);
  }
  void prepare(u16 enemy_id) {
    rec.clear();
    rec.on(kBooking, "booking", "a4");
    rec.on(kBackgroundPalettes, "background palettes");
    okit::clear_slots(0xAA);
    for (u32 i = 0; i < 5; i++)
      cart.w(DefeatShake_StateTbl + 2 * i, (u16)(kStateRoutines[i] - DefeatShake_StateTbl));
    for (u32 i = 0; i < 12; i++) cart.b(DefeatShake_RedOrder + i, {kRedOrder[i]});
    for (u32 i = 0; i < 16; i++) cart.w(DefeatShake_Line0 + 2 * i, (u16)(0x0200 + 2 * (i % 8)));
    bkit::enemy_fighter(kOwner).id(enemy_id).x(0x120);
    for (u32 n = 0; n < 16; n++) {
      wr16(Palette_Buf + 2 * n, 0x0444);
      wr16(Palette_Buf + 0x20 + 2 * n, 0x0ECA);
      wr16(Palette_Target + 2 * n, 0x0222);
    }
    for (u32 a = Battle_PaletteObjSlots; a < Battle_PaletteObjSpare + 0x20; a++) wr8(a, 0);
    for (u32 a = PlaneABuf; a < PlaneABuf + 16 * 128; a += 2) wr16(a, 0x0555);
    for (u32 a = Battle_WindowSave; a < Battle_WindowSave + 1200; a += 2) wr16(a, 0x0555);
    wr16(PlaneA_ScrollX, 0x1234);
    wr16(PlaneB_ScrollX, 0x1234);
    wr16(Battle_Routine, 0x0010);
    wr8(Battle_LargeAnimRunning, 0);  // the palette steps are made
    std::vector<u16> draws;
    for (int i = 0; i < 200; i++) draws.push_back(kDraws[i % 4]);
    bkit::Draws::use(draws);
  }
  kit::Recorder rec;

  static void start() { Obj(kSlot).type(0x08C8).flags(0).owner(fighter_slot(kOwner)); }
  static void run() {
    A4 = battle_obj_slot(kSlot);
    A5 = VDP_Data;
    A6 = VDP_Control;
    wr16(DMA_Queue_Count, 0);
    kit::call_routine(F_0320C2);
    EXPECT_EQ(A4, battle_obj_slot(kSlot));
  }
  static u16 state() { return rd16(battle_obj_slot(kSlot) + BattleObj_State); }
};

// The search for a palette object by its routine number: the first match
// among the 32 records and the one after them, with Z; none leaves A0 past
// them with Z clear.
TEST_F(Bank2072Defeat, PaletteObjectSearch) {
  struct Case {
    const char* what;
    std::vector<u32> with34;  // records (0-32) whose number byte is 34
    u32 found;                // the record A0 gives, 33 = past them
  } cases[] = {
      {"first of two", {3, 9}, 3},
      {"the last record of the table", {31}, 31},
      {"the record after the table", {32}, 32},
      {"none", {}, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 a = Battle_PaletteObjSlots; a < Battle_PaletteObjSpare + 0x20; a++) wr8(a, 0);
    wr16(palette_obj_slot(5), 0x8021);
    for (u32 r : c.with34) wr16(palette_obj_slot(r), 0x8022);
    D0 = 0x12345622;
    M68kState before = m68k;
    kit::call_routine(F_0322D2);
    EXPECT_EQ(A0 & 0xFFFFFF, palette_obj_slot(c.found));
    EXPECT_EQ(m68k.Z, c.found < 33);
    EXPECT_EQ(D0, before.D[0]);
  }
}

// The start: the palette object of routine 34 stopped, unless the only
// match is the record after the table (no object lives there; its bytes
// are the critical-hit flash's save area); the child in the first free
// slot from slot 7; hidden; and the first state's step and shake at once.
TEST_F(Bank2072Defeat, Start) {
  struct Case {
    const char* what;
    std::vector<u32> with34;
    std::vector<u32> cleared;
  } cases[] = {
      {"running palette object", {4, 12}, {4}},
      {"none", {}, {}},
      {"a match only in the save area", {32}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(0x0086);
    for (u32 r : c.with34) wr16(palette_obj_slot(r), 0x8022);
    Obj(7).type(0x0123);
    start();
    run();
    for (u32 r : c.with34) {
      bool cleared = std::find(c.cleared.begin(), c.cleared.end(), r) != c.cleared.end();
      EXPECT_EQ(rd16(palette_obj_slot(r)), cleared ? 0 : 0x8022) << r;
    }
    u32 child = battle_obj_slot(8);
    EXPECT_EQ(rd16(child + BattleObj_Type), ObjType_RepeatSound2280);
    EXPECT_EQ(rd8(child + 0x1C), 4);
    EXPECT_EQ(rd8(child + 0x10), 0xDD);
    EXPECT_TRUE(Obj(kSlot).flags() & 0x02);
    EXPECT_EQ(line(0, 1), 0x0226) << "red up, green and blue down";
    EXPECT_EQ(line(1, 1), 0x0CA8);
    EXPECT_EQ(bkit::queued(), (std::vector<bkit::Transfer>{{0xFF0000, 0xF400, 0xF0}}));
  }
}

// The whole defeat frame by frame.
TEST_F(Bank2072Defeat, WholeCourse) {
  struct Case {
    const char* what;
    u16 enemy;
    bool new_line0;
  } cases[] = {{"enemy 132", 132, true}, {"another enemy", 131, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare(c.enemy);
    start();
    std::vector<int> state_frames;  // the frame each state was entered in
    int shakes = 0, end = 0, child_gone = 0, erased = 0;
    u16 last_state = 0;
    for (int f = 1; f <= 700 && !end; f++) {
      SCOPED_TRACE(f);
      run();
      if (state() != last_state) state_frames.push_back(f), last_state = state();
      std::vector<bkit::Transfer> q = bkit::queued();
      if (f <= 382) {
        // The band moves on every other frame, the first included.
        if (f % 2 == 1) {
          int v = kShake[shakes % 4];
          ASSERT_EQ(q, (std::vector<bkit::Transfer>{{0xFF0000, 0xF400, 0xF0}}));
          for (u32 l : {0u, 1u, 60u, 119u}) EXPECT_EQ(rd32(DefeatShake_ScrollBuf + 4 * l), (u32)(u16)v << 16);
          EXPECT_EQ(rd16(PlaneA_ScrollX), (u16)-v);
          shakes++;
        } else {
          EXPECT_TRUE(q.empty());
        }
        EXPECT_EQ(vdp.reg[11], f == 382 ? 0x00 : 0x02);
      } else {
        EXPECT_TRUE(q.empty());
      }
      if (f == 49) {
        EXPECT_EQ(line(0, 1), 0x000E);
        EXPECT_EQ(line(1, 1), 0x0000);
        EXPECT_EQ(line(0, 0), 0x0444) << "colour 0 is not stepped";
      }
      if (f == 382) {
        for (u32 n = 1; n <= 13; n++) EXPECT_EQ(line(1, n), n == 7 ? 0 : 0x000E) << n;
        EXPECT_EQ(rd16(PlaneA_ScrollX), 0);
        EXPECT_EQ(rd16(PlaneB_ScrollX), 0);
      }
      if (f == 431) {
        EXPECT_EQ(line(1, 1), 0x0EEE);
      }
      if (!erased && rd16(plane_cell(PlaneABuf, 39, 14)) == 0) erased = f;
      if (!child_gone && Obj(7).type() == 0) child_gone = f;
      if (Obj(kSlot).type() == 0) end = f;
      if (f == 461) {
        EXPECT_EQ(rd16(Palette_Target + 2), 0x0222);
      }
      if (f == 462) {
        EXPECT_EQ(rd16(Palette_Target + 2), c.new_line0 ? 0x0202 : 0x0222);
      }
      if (!end) {
        EXPECT_TRUE(rec.calls().empty());
      }
    }
    EXPECT_EQ(state_frames, (std::vector<int>{49, 382, 431, 462}));
    EXPECT_EQ(shakes, 191);
    EXPECT_EQ(erased, 432);
    EXPECT_EQ(child_gone, 462);
    EXPECT_EQ(end, 519);
    for (u32 col : {0u, 20u, 39u}) EXPECT_EQ(rd16(plane_cell(PlaneABuf, col, 0)), 0);
    EXPECT_EQ(rd16(plane_cell(PlaneABuf, 0, 15)), 0x0555) << "row 15 kept";
    EXPECT_EQ(rd16(Battle_WindowSave), 0);
    EXPECT_EQ(rd16(Battle_WindowSave + 2 * 599), 0);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
    std::vector<std::string> names;
    for (const kit::Call& call : rec.calls()) names.push_back(call.name);
    if (c.new_line0) {
      EXPECT_EQ(names, (std::vector<std::string>{"background palettes", "booking"}));
    } else {
      EXPECT_EQ(names, (std::vector<std::string>{"booking"}));
    }
    ASSERT_FALSE(rec.calls().empty());
    EXPECT_EQ(rec.calls().back().regs, "a4=FF45C0") << "the owner";
    for (u32 n = 1; n <= 13; n++)
      EXPECT_EQ(line(0, n), c.new_line0 ? 0x0200 + 2 * (n % 8) : 0x0222) << "faded to the target";
  }
}

}  // namespace
