// The short scenes through the event dispatcher: the events of one shape
// (sounds, a dialogue, a wait, a flag) in one table, the bio-plant door
// with its hold counts, and the Ruvedo man who walks off before his text
// goes on.
#include <gtest/gtest.h>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

class ShortEvents : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    wr32(MapSection_ChunkList, 0x123456);
  }
};

TEST_F(ShortEvents, DialogueAndFlagEvents) {
  struct Case {
    const char* name;
    u32 routine;
    u8 dialogue;
    u32 flags;  // the array its flag is in
    u8 flag;
    std::vector<u8> sounds;
    int frames;  // the event's own
    bool chunks;  // it reloads the chunks itself
  };
  const Case cases[] = {
      {"containers", 0x06BC36, 0x0F, EventFlags, 0x0D, {0xAB, 0x8A}, 1 + 30 + 1, false},
      {"principal", 0x06BEE8, 0x6E, EventFlags, 0x0E, {}, 0, false},
      // The alarm tint and its undoing: 8 steps each, 4 frames a step.
      {"alarm", 0x06C27C, 0x0A, TempEveFlags, 8, {0xDB}, 64, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    sounds.clear();
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0EEE);
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0), wr8(TempEveFlags + i, 0);
    EXPECT_EQ(run_event(0x20, c.routine), c.frames + 1);
    char want[8];
    std::snprintf(want, sizeof want, "d0=%02X", c.dialogue);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{want});
    EXPECT_TRUE(flag_set(c.flags, c.flag));
    u32 set = 0;
    for (u32 i = 0; i < 32; i++)
      for (u32 b = 0; b < 8; b++) set += (rd8(EventFlags + i) >> b & 1) + (rd8(TempEveFlags + i) >> b & 1);
    EXPECT_EQ(set, 1u) << "no other flag";
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(rec.regs_of("Map_LoadChunks"),
              c.chunks ? std::vector<std::string>{"a0=123456"} : std::vector<std::string>{});
    EXPECT_EQ(rd16(GameMode_RoutineIndex), kFieldRoutine_Controls);
    EXPECT_EQ(rd16(Palette_Buf + 2), 0x0EEE) << "the colours back after the tint";
  }
}

// Each step writes the two background cells of the leader's position, the
// plane is redrawn and then held for the step's count + 1 frames.
TEST_F(ShortEvents, BioPlantDoorOpensInItsSteps) {
  cart.b(0x06B9A4, {2, 0x11, 0x21, 0, 0x12, 0x22, 4, 0x13, 0x23, 0xFF});
  wr8(Map_WidthBG, 15);  // 16 chunks a row
  object(0, 0x8008, 0x0050, 0x0068);  // column 2, row 3
  wr16(slot(0) + FieldObj_AnimOffset, 4);
  const u32 upper = Map_LayoutBG + 3 * 16 + 2, lower = upper + 16;
  std::vector<std::pair<u8, u8>> drawn;
  rec.on(st::at::RefreshPlaneBG, "RefreshPlaneBG", "", [&] {
    drawn.push_back({rd8(upper), rd8(lower)});
    for (int i = 0; i < 3; i++) m68k.D[i] = 0xDEAD, m68k.A[i] = 0xBAD;  // not kept
  });
  kit::RamSnapshot before;
  EXPECT_EQ(run_event(0x1C, 0x06B92E), 3 + 1 + 5 + 1);
  EXPECT_EQ(drawn, (std::vector<std::pair<u8, u8>>{{0x11, 0x21}, {0x12, 0x22}, {0x13, 0x23}}));
  EXPECT_EQ(rec.names_of({"RefreshPlaneBG", "DMAPlane_B_VInt"}),
            (std::vector<std::string>{"RefreshPlaneBG", "DMAPlane_B_VInt", "DMAPlane_B_VInt",
                                      "DMAPlane_B_VInt", "RefreshPlaneBG", "DMAPlane_B_VInt",
                                      "RefreshPlaneBG", "DMAPlane_B_VInt", "DMAPlane_B_VInt",
                                      "DMAPlane_B_VInt", "DMAPlane_B_VInt", "DMAPlane_B_VInt"}));
  EXPECT_EQ(sounds, std::vector<u8>{0xE2});
  EXPECT_TRUE(flag_set(TempEveFlags, 0));
  for (u32 a : before.changed()) {
    const bool layout = a >= Map_LayoutBG && a < Map_LayoutBG + 0x1000;
    if (layout) {
      EXPECT_TRUE(a == upper || a == lower) << std::hex << a;
    }
  }
}

// The man walks (his routine runs once a frame) until his object clears
// itself; his slot is then cleared and the text goes on where it stopped.
TEST_F(ShortEvents, RuvedoManWalksOffBeforeTheRestOfHisText) {
  object(0, 0x8008, 0x0100, 0x0100);
  wr16(slot(0) + FieldObj_AnimOffset, 0x08);
  object(17, 0x8194, 0x0120, 0x0100);
  for (u32 i = 0x14; i < 0x40; i++) wr8(slot(17) + i, 0x5A);
  wr16(Text_Resume_Ptr, 0x3456);
  int walks = 0;
  rec.on(0x0489D6, "sub_489D6", "a4", [&] {
    EXPECT_EQ(rd16(slot(17) + FieldObj_Type), 0x00BC) << "his walker type";
    if (++walks == 6) wr16(slot(17) + FieldObj_Type, 0);
  });
  EXPECT_EQ(run_event(0x30, 0x06BE78), 6 + 1);
  EXPECT_EQ(walks, 6);
  EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{"a4=FFC440 d0=000C"})
      << "the man faces the leader";
  EXPECT_EQ(rec.names_of({"Event_GetAndRunDialogue", "sub_489D6", "Event_RunDialogue", "Map_LoadChunks"}).front(),
            "Event_GetAndRunDialogue");
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=3C"});
  EXPECT_EQ(rec.regs_of("Event_RunDialogue"), std::vector<std::string>{"a0=FF3456"});
  EXPECT_EQ(rec.regs_of("Map_LoadChunks"), std::vector<std::string>{"a0=123456"});
  for (u32 i = 0; i < 0x40; i++) EXPECT_EQ(rd8(slot(17) + i), 0) << i;
  for (u32 i = 0; i < 32; i++) EXPECT_EQ(rd8(EventFlags + i), 0);
}

}  // namespace
