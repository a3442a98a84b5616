// The frame every story event runs in, with real events through the field's
// event dispatcher: what the dispatcher gives back after an event that sets
// nothing, and the battle an event asks for through its cells.
#include <gtest/gtest.h>

#include "tests/game/story/story_fixture.h"

namespace {

class EventFrame : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0ABC);
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x01010101u * (u32)(i + 1);
    for (int i = 0; i < 5; i++) m68k.A[i] = 0x00FF2000u + 0x10u * (u32)i;
  }
};

// An empty event: one further frame, the field controls again, the window
// colours back, the control cells cleared, the registers restored and no
// other byte of RAM changed.
TEST_F(EventFrame, EventThatSetsNothingHandsTheFieldBackAfterOneFrame) {
  struct Case {
    u32 number;
    u32 routine;
  };
  const Case cases[] = {{0x00, 0x06B2D2}, {0x01, 0x06B2D4}, {0x02, 0x06B2D6},
                        {0x15, 0x06B4B0}, {0x13, 0x06BE76}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    rec.clear();
    wr8(Field_PendingCommand, 0x40);
    wr8(Field_PartyWalkFlags, 0x07);
    wr16(Joypad_Held, 0x1020);
    const M68kState before = m68k;
    event_entry(c.number, c.routine);
    wr16(Event_Request, (u16)c.number);
    wr16(GameMode_RoutineIndex, kFieldRoutine_Event);
    kit::RamSnapshot requested;
    EXPECT_EQ(run(F_05A264), 1);
    EXPECT_EQ(rec.names(), std::vector<std::string>{"VInt_Prepare"});
    EXPECT_EQ(rd16(GameMode_RoutineIndex), kFieldRoutine_Controls);
    EXPECT_EQ(rd8(Field_PendingCommand), 0);
    EXPECT_EQ(rd8(Field_PartyWalkFlags), 0);
    EXPECT_EQ(rd16(Joypad_Held), 0x1020) << "the event branch leaves the pad alone";
    EXPECT_EQ(rd16(Palette_Buf + 2 * 14), 0x0620);
    EXPECT_EQ(rd16(Palette_Buf + 2 * 15), 0x0CC4);
    EXPECT_EQ(rd16(Palette_Buf + 2 * 63), 0x02CE);
    EXPECT_EQ(rd16(Palette_Buf + 2 * 13), 0x0ABC);
    // The window colours' step leaves its colour in D0.w and A0 at the
    // palette; the others come back as they were.
    EXPECT_EQ(D0, (before.D[0] & 0xFFFF0000u) | 0x0620);
    EXPECT_EQ(A0 & 0xFFFFFF, Palette_Buf);
    kit::expect_regs_kept(before, "d0 a0");
    for (u32 a : requested.changed()) {
      const bool frame_cell = a == GameMode_RoutineIndex + 1 || a == Field_PendingCommand ||
                              a == Field_PartyWalkFlags ||
                              (a >= Palette_Buf && a < Palette_Buf + 128) ||
                              (a >= kit::kTestStack - 0x100 && a < kit::kTestStack);
      EXPECT_TRUE(frame_cell) << std::hex << a;
    }
  }
}

// A battle asked for through the cells: formation 0x1A flashes to white,
// any other wipes the rows; either way the battle mode is next and the
// request bit is taken.
TEST_F(EventFrame, ForcedBattleGetsItsTransition) {
  struct Case {
    u8 formation;
    u8 kind;
    int frames;  // after the event
    int plane_a;
  };
  const Case cases[] = {{0x1A, 0, 1 + 40 + 1, 0}, {0x05, 1, 1 + 15 + 1, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formation);
    rec.clear();
    wr16(Game_Mode, 0x0C);
    wr8(Field_BattleRequest, c.formation);
    wr8(Field_RequestFlags, 0x08);
    wr8(Field_BattleTransition, 0xEE);
    const M68kState before = m68k;
    EXPECT_EQ(run_event(0x01, 0x06B2D4), c.frames);
    EXPECT_EQ(rd8(Field_BattleTransition), c.kind);
    EXPECT_EQ(rec.count("DMAPlane_A_VInt"), c.plane_a);
    EXPECT_EQ(rd16(Game_Mode), 0x10);
    EXPECT_EQ(rd8(Field_RequestFlags), 0);
    EXPECT_EQ(rd16(Field_PrevMapNumber), 0xFFFF);
    EXPECT_EQ(rd8(Map_LoadOptions) & 1, 1);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), kFieldRoutine_Controls);
    if (c.kind == 0) kit::expect_regs_kept(before, "d0");
  }
}

}  // namespace
