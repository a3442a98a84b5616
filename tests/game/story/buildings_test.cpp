// The three rising buildings through the event dispatcher: the art, the
// camera's trips, the rumble, the rubble from the table, the building's
// objects and the background chunk on their frames, the flag, and a table
// with no free slot from slot 12 on.
#include <gtest/gtest.h>

#include "game/battle/memory_map.h"
#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

struct Member {
  const char* name;
  u32 routine;
  u32 art0;
  u32 art1, art2;
  const char* camera;  // the trip to the site
  u32 rubble;
  u32 vx, vy;
  u8 rubble_bits;
  u16 bx, by;
  u8 building_bits;
  u32 bg_cell;
  u8 bg_chunk;
  int dialogue;
  u8 flag;
};
const Member kMembers[] = {
    {"machine center", 0x06B4B2, 0x1D3710, 0x1D2ABC, 0x1D2F4E, "d0=0730 d1=0B40 d2=0001", 0x06B634,
     0xFFFFC000, 0x4000, 0x20, 0x0720, 0x0B40, 0x20, 0xFFB000 + 26 * 128 + 0x39, 0xD3, 0x0B, 0x43},
    {"vark", 0x06B6F4, 0x1D3182, 0x1D2ABC, 0x1D2F4E, "d0=0340 d1=0590 d2=0001", 0x06B86E, 0xFFFFC000,
     0xFFFFC000, 0x20, 0x0340, 0x05A0, 0x20, 0xFFB000 + 13 * 128 + 0x1A, 0x3F, -1, 0x66},
    {"ilva", 0x06C040, 0x1D3C1E, 0x1D4234, 0x1D46C6, "d0=00C0 d1=0480 d2=0001", 0x06C1BC, 0xFFFFC000,
     0x4000, 0x00, 0x00C0, 0x0480, 0x00, 0xFFB000 + 4 * 128 + 0x06, 0x2C, -1, 0x82},
};

// Rubble records: the counter value, X, Y, tile word. Two with 0x0100 (only
// the first fires), one above the scene's first value (never fires), the
// rest never met.
struct Rubble {
  u16 at, x, y, tile;
};
const Rubble kRubble[] = {{0x0170, 0x0101, 0x0201, 0x0301}, {0x0100, 0x0102, 0x0202, 0x0302},
                          {0x0100, 0x0103, 0x0203, 0x0303}, {0x0200, 0x0104, 0x0204, 0x0304},
                          {0x0000, 0x0105, 0x0205, 0x0305}};

// The frame (1 = the scene's first) whose pieces see counter value v.
int frame_of(u16 v) { return 0x0170 - v + 1; }

class Buildings : public st::StoryTest {
 protected:
  void SetUp() override {
    for (const Member& m : kMembers) {
      for (u32 r = 0; r < 24; r++) cart.words(m.rubble + 8 * r, {0x7FFF, 0, 0, 0});
      for (u32 r = 0; r < 5; r++)
        cart.words(m.rubble + 8 * r, {kRubble[r].at, kRubble[r].x, kRubble[r].y, kRubble[r].tile});
    }
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    rec.on(0x05B0C0, "sub_5B0C0", "a4", [] {
      for (u32 i = 0; i < 0x40; i++) wr8(A4 + i, 0);
    });
    rec.on(st::at::RefreshPlaneBG, "RefreshPlaneBG", "", [] {
      for (int i = 0; i < 7; i++) m68k.D[i] = 0xDEAD, m68k.A[i] = 0xBAD;  // D7 is the counter
    });
    party({0});
    object(0, 0x8004, 0x0300, 0x0280);
    for (u32 i = 0; i < 16; i++) wr8(PlaneScroll + i, (u8)(0x30 + i));
  }
};

TEST_F(Buildings, TheSceneRunsItsPiecesOnTheirFrames) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    rec.clear();
    sounds.clear();
    for (u32 n = 12; n < 64; n++)
      for (u32 i = 0; i < 0x40; i++) wr8(slot(n) + i, 0x00);
    wr16(slot(14) + FieldObj_Type, 0x8190);  // taken: skipped by the search
    for (u32 i = 0; i < 0x1000; i++) wr8(Map_LayoutBG + i, 0x01);
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    for (u32 i = 0; i < 16; i++) wr8(PlaneScroll_Saved + i, 0);

    EXPECT_EQ(run_event(0x0C, m.routine), 369 + 1);

    char art[3][32];
    std::snprintf(art[0], 32, "a0=%06X a4=FF0000", m.art0);
    std::snprintf(art[1], 32, "a0=%06X a4=FF0800", m.art1);
    std::snprintf(art[2], 32, "a0=%06X a4=FF1000", m.art2);
    EXPECT_EQ(rec.regs_of("NemDecomp_ToRAM"), (std::vector<std::string>{art[0], art[1], art[2]}));
    for (u32 i = 0; i < 16; i++) EXPECT_EQ(rd8(PlaneScroll_Saved + i), 0x30 + i);
    EXPECT_EQ(rec.regs_of("Event_MoveCamera"),
              (std::vector<std::string>{m.camera, "d0=0300 d1=0280 d2=0002"}));
    EXPECT_EQ(sounds, std::vector<u8>(47, 0xDD)) << "the rumble every 8 frames";
    EXPECT_EQ(rec.count("DMAPlane_B_VInt"), 369);

    // Objects: rubble on frames 1, 113 and 369, the building on 121.
    std::vector<int> made;
    for (const kit::Call& c : rec.of("sub_5B0C0")) made.push_back(c.frame);
    EXPECT_EQ(made, (std::vector<int>{frame_of(0x170), frame_of(0x100), frame_of(0xF8),
                                      frame_of(0xF8), frame_of(0)}));
    const u32 rubble_slots[] = {12, 13, 17};
    const u32 rubble_rows[] = {0, 1, 4};
    for (int i = 0; i < 3; i++) {
      const u32 o = slot(rubble_slots[i]);
      const Rubble& r = kRubble[rubble_rows[i]];
      EXPECT_EQ(rd16(o + FieldObj_Type), 0x007C);
      EXPECT_EQ(rd16(o + FieldObj_PosX), r.x);
      EXPECT_EQ(rd16(o + FieldObj_PosY), r.y);
      EXPECT_EQ(rd16(o + FieldObj_VramTile), r.tile);
      EXPECT_EQ(rd32(o + FieldObj_VelX), m.vx);
      EXPECT_EQ(rd32(o + FieldObj_VelY), m.vy);
      EXPECT_EQ(rd8(o + FieldObj_TileBits), m.rubble_bits);
    }
    EXPECT_EQ(rd16(slot(15) + FieldObj_Type), 0x0078);
    EXPECT_EQ(rd16(slot(15) + FieldObj_PosX), m.bx);
    EXPECT_EQ(rd16(slot(15) + FieldObj_PosY), m.by);
    EXPECT_EQ(rd8(slot(15) + FieldObj_TileBits), m.building_bits);
    EXPECT_EQ(rd16(slot(16) + FieldObj_Type), 0x0084);
    EXPECT_EQ(rd16(slot(16) + FieldObj_PosX), m.bx);
    EXPECT_EQ(rd8(slot(16) + FieldObj_TileBits), 0);
    EXPECT_EQ(rd16(slot(18) + FieldObj_Type), 0) << "no further rubble";

    // The background chunk on frame 308, 61 frames before the end.
    ASSERT_EQ(rec.count("RefreshPlaneBG"), 1);
    EXPECT_EQ(rec.of("RefreshPlaneBG")[0].frame, frame_of(0x3D));
    for (u32 i = 0; i < 0x1000; i++) {
      const u32 a = Map_LayoutBG + i;
      EXPECT_EQ(rd8(a), a == m.bg_cell ? m.bg_chunk : 0x01) << std::hex << a;
    }
    if (m.dialogue >= 0) {
      EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=0B"});
    } else {
      EXPECT_EQ(rec.count("Event_GetAndRunDialogue"), 0);
    }
    EXPECT_TRUE(flag_set(EventFlags, m.flag));
  }
}

// Every slot from 12 on taken: no object is made and nothing is written
// past the object table; the scene still runs out and sets its flag.
TEST_F(Buildings, FullObjectTableWritesNothingPastIt) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    rec.clear();
    fill_slots_from(12);
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    kit::RamSnapshot before;
    EXPECT_EQ(run_event(0x0C, m.routine), 369 + 1);
    EXPECT_EQ(rec.count("sub_5B0C0"), 0);
    for (u32 a : before.changed()) {
      const bool beyond = a >= Field_ObjectTableEnd && a < Field_ObjectTableEnd + 0x1000;
      EXPECT_FALSE(beyond) << std::hex << a;
      EXPECT_FALSE(a >= Field_ObjectTable + 12 * 0x40 && a < Field_ObjectTableEnd) << std::hex << a;
    }
    EXPECT_TRUE(flag_set(EventFlags, m.flag));
  }
}

}  // namespace
