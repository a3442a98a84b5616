// The darkened-screen controller: played through the object runner with
// the stand-ins of its type-776 pair, from the darkening to the end (the
// palette object and what the pair is handed, the panels' priority, the
// party's reaction, the two brightening steps four frames apart), with
// the palette objects free or all in use; and called alone for its wait
// on a count of exactly 10.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle_objects/engine/palette_objects.h"
#include "tests/game/battle_objects/bank800/bank800_kit.h"
#include "tests/game/battle_objects/bank800/bank800_script_kit.h"

namespace {

using bkit::Fighter;
using okit::Obj;

constexpr u32 kSlot = 40;
constexpr u16 kCode = 900;
constexpr u32 kUnbuilt = 0x2F0000;  // what the cartridge names for type 776
constexpr u16 kBright = 0x0EEE;

class Bank800DarkScreen : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    cart.l(okit::type_entry(kCode), 0x0211F4);
    cart.l(okit::type_entry(ObjType_PairedBurst), kUnbuilt);
    b800::anim_script(cart, DarkScreen_PairScript, 8, 3);
    reset();
  }
  static void reset() {
    okit::clear_slots(0xAA);
    for (u32 s = 1; s <= 12; s++) Fighter(s).cls(0).routine(0).timer(0);
    bkit::party_fighter(2, 1).routine(1);
    bkit::enemy_fighter(6).routine(3);
    for (u32 n = 0; n < PaletteObj_Count; n++) wr16(palette_obj_slot(n), 0);
    for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + PaletteObj_Size; a++) wr8(a, 0x5A);
    wr16(Field_MapNumber, 0);
    for (u32 i = 0; i < 16; i++) {
      wr16(Palette_Buf + 2 * i, kBright);
      wr16(Palette_Target + 2 * i, kBright);
    }
    for (u32 r = 15; r <= 20; r++)
      for (u32 c = 0; c < 40; c++) wr16(plane_cell(PlaneABuf, c, r), 0x8123);
    wr8(Battle_ChildWait, 0x33);
    wr8(Battle_AttackPhase, 0xFF);
    Obj(kSlot).type(kCode).flags(0).x(0x150).y(0xD8).vram(0x6000).owner(fighter_slot(6));
  }
  // Line 0's colour 1 (all 13 move together) and colour 14 (never moves).
  static u16 colour1() { return rd16(Palette_Buf + 2); }
};

// The whole attack through the runner, with a palette object free and
// with all 32 in use. Set-up: line 0 a step darker, the palette object
// (routine 9, line 2) handed to the pair, the pair at (0xE8, 0x110) and
// (0x158, 0x110) with the script, the panels behind the sprites. Frame 5:
// a second step darker; frame 10: every party place in its reaction for
// 38 frames. The pair ends and counts to 10; the next frame the panels
// come in front and the line a step back; four frames later the second
// step back, the phase let go and the controller ends. The pair frees the
// palette object; with none free nothing is written past the table.
TEST_F(Bank800DarkScreen, PlaysThroughTheRunnerWithItsPair) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "palette objects all in use" : "a palette object free");
    reset();
    if (full)
      for (u32 n = 0; n < PaletteObj_Count; n++) wr16(palette_obj_slot(n), 0x8001);
    std::vector<u16> colours;
    std::vector<int> priority;
    int counted = 0, reacting = 0, ended = 0;
    for (int f = 1; f <= 80 && !ended; f++) {
      kit::call_routine(F_036676);  // Battle_RunObjects
      colours.push_back(colour1());
      priority.push_back(b800::panel_strip_priority());
      if (f == 1) {
        EXPECT_TRUE(Obj(kSlot).flags() >> BattleObjFlag_Hidden & 1);
        for (u32 n : {41u, 42u}) {
          SCOPED_TRACE(n);
          u32 c = battle_obj_slot(n);
          EXPECT_EQ(Obj(n).type() & 0x7FFC, ObjType_PairedBurst);
          EXPECT_EQ(rd16(c + BattleObj_X), n == 41 ? 0xE8 : 0x158);
          EXPECT_EQ(rd16(c + BattleObj_Y), 0x110);
          EXPECT_EQ(rd8(c + BattleObj_TileHigh), 0x40);
          EXPECT_EQ(rd16(c + BattleObj_Vram), 0x6000);
          EXPECT_EQ(rd32(c + BattleObj_Owner), fighter_slot(6));
          EXPECT_EQ(rd32(c + BattleObj_Script), DarkScreen_PairScript);
          EXPECT_EQ(rd32(c + BattleObj_PairPalette), full ? 0u : palette_obj_slot(0));
        }
        if (!full) {
          EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Routine), 9);
          EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Line), 0x40);
        }
      }
      if (!reacting && rd16(fighter_slot(1) + Fighter_Routine) == 5) reacting = f;
      if (!counted && rd8(Battle_ChildWait) == 10) counted = f;
      if (Obj(kSlot).type() == 0) ended = f;
    }
    EXPECT_EQ(reacting, 10);
    for (u32 s = 1; s <= 5; s++) {
      EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 5) << s;
      EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), 38) << s;
    }
    EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Routine), 3);
    ASSERT_GT(counted, 10);
    ASSERT_EQ(ended, counted + 5);
    std::vector<u16> want(ended, 0x0CCC);
    for (int f = 5; f <= counted; f++) want[f - 1] = 0x0AAA;
    want[ended - 1] = kBright;
    EXPECT_EQ(colours, want);
    EXPECT_EQ(rd16(Palette_Buf + 2 * 14), kBright) << "colour 14 is left";
    std::vector<int> want_priority(ended, 0);
    for (int f = counted + 1; f <= ended; f++) want_priority[f - 1] = 1;
    EXPECT_EQ(priority, want_priority);
    EXPECT_EQ(rd8(Battle_AttackPhase), 0);
    EXPECT_EQ(Obj(41).type(), 0);
    EXPECT_EQ(Obj(42).type(), 0);
    if (full) {
      for (u32 n = 0; n < PaletteObj_Count; n++) EXPECT_EQ(rd16(palette_obj_slot(n)), 0x8001) << n;
      for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + PaletteObj_Size; a++)
        EXPECT_EQ(rd8(a), a == Battle_PaletteObjSpare + 6 ? 0 : 0x5A) << "spare byte " << a - Battle_PaletteObjSpare;
    } else {
      EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Routine), 0) << "freed by the pair";
    }
  }
}

// The controller alone, its pair not run: the count must be exactly 10 to
// move on; the closing tests its counter only in frames with the count at
// 10, so a count that leaves 10 early delays the end until the byte
// counter comes round to 4 again.
TEST_F(Bank800DarkScreen, WaitsForACountOfExactlyTen) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, u8>> counts;  // (frame, Battle_ChildWait before it)
    int ended;
  };
  const std::vector<Case> cases{
      {"9, then 11: never", {{20, 9}, {30, 11}}, 0},
      {"10 at frame 20", {{20, 10}}, 24},
      {"10 at 20, 9 at 22, 10 again at 30", {{20, 10}, {22, 9}, {30, 10}}, 24 + 256},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    reset();
    int ended = 0, brightened = 0;
    u32 slot = battle_obj_slot(kSlot);
    for (int f = 1; f <= 400 && !ended; f++) {
      for (auto [at, v] : k.counts)
        if (at == f) wr8(Battle_ChildWait, v);
      A4 = slot;
      kit::call_routine(F_0211F4);
      if (!brightened && colour1() == 0x0CCC && f > 5) brightened = f;
      if (rd16(slot) == 0) ended = f;
    }
    EXPECT_EQ(ended, k.ended);
    if (k.ended) {
      EXPECT_EQ(brightened, 20);
      EXPECT_EQ(colour1(), kBright);
      EXPECT_EQ(rd8(Battle_AttackPhase), 0);
    } else {
      EXPECT_EQ(colour1(), 0x0AAA);
      EXPECT_EQ(rd8(Battle_AttackPhase), 0xFF);
    }
  }
}

}  // namespace
