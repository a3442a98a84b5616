// Ziri and Vido joining through the event dispatcher: the party list, the
// objects that take the party's slots, the macros called after the party
// changed, the money, the map's colours and the walks before they speak.
#include <gtest/gtest.h>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

class Joins : public st::StoryTest {
 protected:
  std::vector<std::string> party_at_macro;  // Party_Members when the macros were called
  u8 walk_flags_at_vido = 0;                 // Event_ObjControl when his object first ran

  void SetUp() override {
    // The map's palette section: a long naming the long of its colours.
    for (u32 i = 0; i < 48; i++) cart.w(0x0B0000 + 2 * i, (u16)(0x0200 + i));
    cart.l(0x0A1000, 0x0B0000);
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    wr32(Map_SectionPtrs, 0x0A1000);
    rec.on(st::at::Event_AddMacro, "Event_AddMacro", "d0.b", [this] {
      char b[16];
      std::snprintf(b, sizeof b, "%02X%02X%02X", rd8(Party_Members), rd8(Party_Members + 1),
                    rd8(Party_Members + 2));
      party_at_macro.push_back(b);
    });
    rec.on(0x04672A, "FieldObj_Ziri", "a4").on(0x046884, "FieldObj_Vido", "a4", [this] {
      walk_flags_at_vido = rd8(Field_PartyWalkFlags);
    });
  }
};

// Ziri steps (direction 2 first) until her step counters are 0, when she
// is not level with the leader; then she speaks, leads, and the leader
// becomes the second.
TEST_F(Joins, ZiriTakesTheLead) {
  struct Case {
    u16 her_y;
    int steps;  // frames her step takes
  };
  const Case cases[] = {{0x0100, 0}, {0x00E0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    rec.clear();
    party_at_macro.clear();
    party({0});
    for (u32 i = 0; i < 0x40 * 20; i++) wr8(Field_ObjectTable + i, 0);
    object(0, 0x8004, 0x0100, 0x0100);
    for (u32 i = 0x02; i < 0x30; i++) wr8(slot(0) + i, (u8)(0x40 + i));
    object(19, 0x8180, 0x0140, c.her_y);
    wr8(slot(19) + FieldObj_Dialogue, 0x27);
    std::vector<u32> directions;
    int left = c.steps;
    rec.on(0x0467B4, "FieldObj_NPCZiriVivod", "a4", [&] {
      directions.push_back(D0 & 0xFFFF);
      wr16(slot(19) + FieldObj_StepY, --left > 0 ? 0x0800 : 0);
    });
    const M68kState regs = m68k;
    EXPECT_EQ(run_event(0x05, 0x06B2D8), c.steps + 1);
    if (c.steps) {
      EXPECT_EQ(directions.front(), 2u);
      EXPECT_EQ(directions.size(), (size_t)c.steps);
    } else {
      EXPECT_TRUE(directions.empty());
    }
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{"a4=FFC4C0 d0=0008"});
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=27"});
    EXPECT_EQ(rd16(Party_Members), 0x0100);
    EXPECT_EQ(rd8(Party_Members + 2), 0xFF) << "the rest of the list kept";
    // Slot 0: Ziri's party object where she stood.
    EXPECT_EQ(rd16(slot(0) + FieldObj_Type), 0x0008);
    EXPECT_EQ(rd16(slot(0) + FieldObj_AnimOffset), 0x000C);
    EXPECT_EQ(rd16(slot(0) + FieldObj_VramTile), 0x0534);
    EXPECT_EQ(x_of(0), 0x0140);
    EXPECT_EQ(y_of(0), c.her_y);
    EXPECT_EQ(rd16(slot(0) + FieldObj_TargetX), 0x0140);
    EXPECT_EQ(rd16(slot(0) + FieldObj_TargetY), c.her_y);
    // Slot 1: the old leader, whole, with the second art.
    EXPECT_EQ(rd16(slot(1) + FieldObj_Type), 0x8004);
    EXPECT_EQ(x_of(1), 0x0100);
    EXPECT_EQ(rd8(slot(1) + 0x2C), 0x6C);
    EXPECT_EQ(rd16(slot(1) + FieldObj_VramTile), 0x053C);
    for (u32 i = 0; i < 0x40; i++) EXPECT_EQ(rd8(slot(19) + i), 0) << i;
    EXPECT_EQ(rec.regs_of("FieldObj_Ziri"), std::vector<std::string>{"a4=FFC000"});
    EXPECT_EQ(rec.regs_of("Event_AddMacro"), std::vector<std::string>{"d0=01"});
    EXPECT_EQ(party_at_macro, std::vector<std::string>{"0100FF"});
    char cam[40];
    std::snprintf(cam, sizeof cam, "d0=0140 d1=%04X d2=0002", c.her_y);
    EXPECT_EQ(rec.regs_of("Event_MoveCamera"), std::vector<std::string>{cam});
    EXPECT_TRUE(flag_set(EventFlags, 8));
    kit::expect_regs_kept(regs, "d0 a0");
  }
}

// Vido walks until his step ends, once more when he is not in the
// leader's column; he joins third and the money grows by 100.
TEST_F(Joins, VidoJoinsThirdWithMoney) {
  struct Case {
    u16 leader_x;
    u32 money_before, money_after;
    int walks;
  };
  const Case cases[] = {
      {0x0180, 255, 355, 2},           // in his column: one walk of 2 frames
      {0x0100, 65500, 65600, 2 + 2},   // elsewhere: a second walk
      {0x0180, 0xFFFFFFC0u, 0x24, 2},  // the sum wraps, uncapped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money_before);
    rec.clear();
    party_at_macro.clear();
    party({1, 0});
    for (u32 i = 0; i < 0x40 * 20; i++) wr8(Field_ObjectTable + i, 0);
    object(0, 0x8008, c.leader_x, 0x0100);
    object(1, 0x8004, c.leader_x, 0x00F0);
    object(12, 0x8184, 0x0180, 0x00C0);
    object(13, 0x8190, 0x0200, 0x0100);
    object(14, 0x8190, 0x0210, 0x0100);
    object(15, 0x8190, 0x0220, 0x0100);
    wr32(Party_Money, c.money_before);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0EEE);
    int frame_of_walk = 0;
    rec.on(0x04690E, "FieldObj_NPCVidoNearBasement", "a4", [&] {
      // A step of two frames: the counter runs on the first, ends on the second.
      wr16(slot(12) + FieldObj_StepX, ++frame_of_walk % 2 ? 0x0400 : 0);
    });
    EXPECT_EQ(run_event(0x06, 0x06B3BA), c.walks + 1);
    EXPECT_EQ(rec.count("FieldObj_NPCVidoNearBasement"), c.walks);
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{"a4=FFC300 d0=0000"});
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=11"});
    EXPECT_EQ(rd8(Party_Members + 2), 2);
    EXPECT_EQ(rd16(Party_Members), 0x0100);
    EXPECT_EQ(rd16(slot(2) + FieldObj_Type), 0x000C);
    EXPECT_EQ(rd16(slot(2) + FieldObj_AnimOffset), 0);
    EXPECT_EQ(rd16(slot(2) + FieldObj_VramTile), 0x0544);
    EXPECT_EQ(x_of(2), 0x0180);
    EXPECT_EQ(y_of(2), 0x00C0);
    EXPECT_EQ(rec.regs_of("FieldObj_Vido"), std::vector<std::string>{"a4=FFC080"});
    EXPECT_EQ(walk_flags_at_vido, 1u << PartyWalk_VerticalFirst)
        << "the followers walk Y first while he joins";
    EXPECT_EQ(party_at_macro, std::vector<std::string>{"010002"});
    EXPECT_EQ(rec.regs_of("Event_AddMacro"), std::vector<std::string>{"d0=02"});
    for (u32 i = 0; i < 3 * 0x40; i++) EXPECT_EQ(rd8(slot(12) + i), 0) << i;
    EXPECT_EQ(rd16(slot(15) + FieldObj_Type), 0x8190) << "slot 15 kept";
    EXPECT_EQ(rd32(Party_Money), c.money_after);
    for (u32 i = 0; i < 14; i++) {
      EXPECT_EQ(rd16(Palette_Buf + 2 * i), 0x0200 + i);
      EXPECT_EQ(rd16(Palette_Buf + 0x20 + 2 * i), 0x0210 + i);
      EXPECT_EQ(rd16(Palette_Buf + 0x40 + 2 * i), 0x0EEE) << "the party's line stays";
      EXPECT_EQ(rd16(Palette_Buf + 0x60 + 2 * i), 0x0220 + i);
    }
    EXPECT_TRUE(flag_set(EventFlags, 0x0A));
    EXPECT_EQ(rd8(Field_PartyWalkFlags), 0) << "the vertical-first walk lasts only the event";
  }
}

}  // namespace
