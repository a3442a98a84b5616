// The transformation controllers' palette states: the hand-backs (the
// companion removed, the sounds, two palette steps, the controller ended
// with the turn handed back, the first set's three palette objects, also
// with a full palette table) and the second set's darkening.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank2072/transform_kit.h"

namespace {

using namespace xkit;

std::vector<u32> g_steps;  // frames of the palette steps
std::vector<u32> g_d0;
u32 g_frame = 0;
u32 palette_step() {
  g_steps.push_back(g_frame);
  g_d0.push_back(D0);
  return RTS();
}

class Bank2072HandBack : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    g_steps.clear();
    g_d0.clear();
    okit::clear_slots(0);
    for (u32 a = Battle_PaletteObjSlots; a < Battle_PaletteObjSpare + 0x20; a++) wr8(a, 0);
  }
};

TEST_F(Bank2072HandBack, HandBackEndsTheController) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u8 first_bit;
    u8 sound0, sound1;  // Sound_Queue and the byte after it
    bool palette_objects;
  } cases[] = {
      {"first set", F_02EC80, 0x40, 0xB4, 0xED, true},
      {"second set", F_02F824, 0x10, 0xED, 0x77, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m68k_set_double(0x27E1E0, &palette_step);
    g_steps.clear();
    g_d0.clear();
    for (u32 a = Battle_PaletteObjSlots; a < Battle_PaletteObjSpare; a++) wr8(a, 0);
    controller_in(8);
    Obj(33).type(0x8000 | ObjType_RepeatSound2280);
    Obj(40).type(0x8000 | ObjType_RepeatSound2280);  // a second one stays
    wr8(Battle_OnceSounds, 0);
    wr16(Battle_Routine, 0x0010);
    wr16(PLC_Budget, 4);
    wr8(Sound_Queue, 0);
    wr8(Sound_Queue + 1, 0x77);
    u32 ended = 0;
    for (g_frame = 1; g_frame <= 16; g_frame++) {
      run(c.fn);
      if (g_frame == 1) {
        EXPECT_EQ(Obj(33).type(), 0);
        EXPECT_EQ(Obj(40).type(), 0x8000 | ObjType_RepeatSound2280);
        EXPECT_EQ(rd8(Sound_Queue), c.sound0);
        EXPECT_EQ(rd8(Sound_Queue + 1), c.sound1);
        EXPECT_EQ(rd8(Battle_OnceSounds), c.first_bit);
        wr8(Sound_Queue, 0);
      } else {
        EXPECT_EQ(rd8(Sound_Queue), 0) << g_frame;
      }
      if (Obj(kSlot).type() == 0 && !ended) ended = g_frame;
      if (g_frame < 16) {
        EXPECT_EQ(rd16(Battle_Routine), 0x0010) << g_frame;
      }
    }
    EXPECT_EQ(ended, 16u);
    EXPECT_EQ(g_steps, (std::vector<u32>{8, 16}));
    EXPECT_EQ(g_d0, (std::vector<u32>{0x20, 0x20}));
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
    EXPECT_EQ(rd16(PLC_Budget), 8);
    for (u32 k = 0; k < 4; k++) {
      u32 p = palette_obj_slot(k);
      if (c.palette_objects && k < 3) {
        EXPECT_EQ(rd16(p + PaletteObj_Routine), 0x002C) << k;
        EXPECT_EQ(rd16(p + PaletteObj_Line), 0x0020) << k;
        EXPECT_EQ(rd8(p + PaletteObj_ColourIndex), 10 + k) << k;
        EXPECT_EQ(rd32(p + PaletteObj_Script), HandBack_PaletteScripts + 20 * k) << k;
      } else {
        EXPECT_EQ(rd16(p + PaletteObj_Routine), 0) << k;
      }
    }
    m68k_clear_doubles();
  }
}

TEST_F(Bank2072HandBack, CompanionAlreadyGone) {
  m68k_set_double(0x27E1E0, &palette_step);
  controller_in(8);
  Obj(33).type(0x8000 | 2284);
  wr8(Battle_OnceSounds, 0);
  run(F_02EC80);
  EXPECT_EQ(Obj(33).type(), 0x8000 | 2284);
  EXPECT_EQ(rd16(Sound_Queue), 0xB4ED);
}

// With the palette table full or nearly so the hand-back makes the objects
// it finds records for and writes nothing past the table.
TEST_F(Bank2072HandBack, PaletteObjectsWithAFullTable) {
  struct Case {
    u32 free;  // records free (the last ones)
  } cases[] = {{0}, {1}, {2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.free);
    for (u32 k = 0; k < PaletteObj_Count; k++) {
      u32 p = palette_obj_slot(k);
      for (u32 b = 0; b < PaletteObj_Size; b++) wr8(p + b, 0x11);
      wr16(p, k < PaletteObj_Count - c.free ? 0x0022 : 0);
    }
    for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + 0x1A; a++) wr8(a, 0x5A);
    kit::call_routine(F_02ECDA);
    for (u32 k = 0; k < c.free; k++) {
      u32 p = palette_obj_slot(PaletteObj_Count - c.free + k);
      EXPECT_EQ(rd16(p + PaletteObj_Routine), 0x002C);
      EXPECT_EQ(rd8(p + PaletteObj_ColourIndex), 10 + k);
    }
    // (the allocator itself clears the spare record's flag byte)
    for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + 0x1A; a++) {
      if (a == Battle_PaletteObjSpare + PaletteObj_Flags) continue;
      ASSERT_EQ(rd8(a), 0x5A) << "the critical flash's save area at " << std::hex << a;
    }
  }
}

TEST_F(Bank2072HandBack, DarkeningTwoStepsThenTheNextState) {
  m68k_set_double(0x27E238, &palette_step);
  controller_in(0);
  u32 advanced = 0;
  for (g_frame = 1; g_frame <= 24; g_frame++) {
    run(F_02F5FA);
    if (!advanced && rd16(controller() + BattleObj_State) == 2) advanced = g_frame;
    if (advanced) break;
  }
  EXPECT_EQ(advanced, 16u);
  EXPECT_EQ(g_steps, (std::vector<u32>{8, 16}));
  EXPECT_EQ(g_d0, (std::vector<u32>{0x20, 0x20}));
  EXPECT_EQ(rd8(controller() + BattleObj_ListFrame), 2);
  EXPECT_EQ(rd8(controller() + BattleObj_FrameTimer), 0);
  EXPECT_EQ(Obj(kSlot).type(), 0x8000 | 2072);
}

}  // namespace
