// The Zuv fort barrier, the fanatic, the meeting with Dovrin, the Tovez
// basement door and the Duvrus figure: their branches, timings and what
// they leave behind.
#include <gtest/gtest.h>

#include "tests/game/story/party_scene_kit.h"

namespace {

using ft::slot;

class ZuvAndTovez : public ps::PartySceneTest {
 protected:
  void SetUp() override {
    std::vector<u16> rows;
    for (u16 r = 1; r <= 3; r++)
      for (u16 k = 0; k < 7; k++) rows.push_back((u16)(r << 8 | k));
    for (u32 i = 0; i < rows.size(); i++) cart.w(ZuvBarrier_Colours + 2 * i, rows[i]);
    ps::PartySceneTest::SetUp();
  }
  void set_flag(u8 f) { wr8(EventFlags + f / 8, rd8(EventFlags + f / 8) | (0x80 >> (f % 8))); }
};

TEST_F(ZuvAndTovez, ClosedBranchesOnlySpeak) {
  struct Case {
    const char* name;
    m68k_func* event;
    const char* dialogue;
  };
  const Case cases[] = {{"fort barrier before its flag", F_06EC62, "d0=4A"},
                        {"basement door before its flag", F_06F1A4, "d0=24"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    party_objects({0, 3, 4, 5, 6});
    rec.clear();
    kit::RamSnapshot before;
    run(c.event);
    EXPECT_EQ(rec.names(), std::vector<std::string>{"Event_GetAndRunDialogue"});
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{c.dialogue});
    expect_changed_only(before, {{kit::kTestStack - 0x200, kit::kTestStack}});
  }
}

TEST_F(ZuvAndTovez, BarrierFadesInSevenStepsAndItsObjectsGoAtOnce) {
  party_objects({0, 3, 4, 5, 6});
  set_flag(0x63);
  for (u32 n = 16; n <= 23; n++) object(n, 0x8120, 0x02F0, 0x0340);
  for (u32 n = 16; n <= 19; n++) wr8(slot(n) + FieldObj_Flags, 0x07);
  std::vector<std::string> fade;
  rec.on(st::at::DoMapUpdateLoop, "DoMapUpdateLoop", "d0.w", [&] {
    char b[32];
    std::snprintf(b, sizeof b, "%04X %04X %04X %d", rd16(Palette_Buf + 0x62),
                  rd16(Palette_Buf + 0x64), rd16(Palette_Buf + 0x66), (int)(D0 & 0xFFFF) + 1);
    fade.push_back(b);
  });
  run(F_06EC62);
  ASSERT_GE(fade.size(), 8u);
  for (u16 k = 0; k < 7; k++) {
    char b[32];
    std::snprintf(b, sizeof b, "%04X %04X %04X 30", 0x100 | k, 0x200 | k, 0x300 | k);
    EXPECT_EQ(fade[k], b);
  }
  for (u32 n = 16; n <= 19; n++) EXPECT_EQ(rd8(slot(n) + FieldObj_Flags), 0x05) << n;
  for (u32 n = 16; n <= 23; n++) EXPECT_EQ(type_of(n), 0) << n;
  EXPECT_EQ(rd16(slot(1) + FieldObj_TargetX), 0x02F0);
  EXPECT_EQ(rd16(slot(1) + FieldObj_TargetY), 0x0370);
  EXPECT_TRUE(flag_set(EventFlags, 0x64));
  EXPECT_EQ(rd8(Field_MoveSpeed), 1);
}

TEST_F(ZuvAndTovez, FanaticBecomesAStillFigureOnTheEightPixelGrid) {
  party_objects({0, 1});
  wr16(slot(0) + FieldObj_AnimOffset, 8);
  object(16, 0x8140, 0x0123, 0x01FF);
  run(F_06EE40);
  EXPECT_EQ(type_of(21), 0x0148);
  EXPECT_EQ(x_of(21), 0x0120);
  EXPECT_EQ(y_of(21), 0x01F8);
  EXPECT_EQ(type_of(16), 0);
  EXPECT_EQ(rec.count("StillFigure"), 31);
  EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{"a4=FFC400 d0=000C"});
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"),
            (std::vector<std::string>{"d0=49", "d0=1F"}));
}

class Dovrin : public ZuvAndTovez {
 protected:
  void SetUp() override {
    ZuvAndTovez::SetUp();
    party_objects({0, 1, 3});
    object(12, 0x8150, 0x0200, 0x01C0);
    wr16(slot(18) + FieldObj_Work, 140);
    rec.on(st::at::RunSingleObject, "RunSingleObject", "a4", [] {
      const u32 o = A4;
      if ((o & 0xFFFFFF) == (slot(19) & 0xFFFFFF) && rd8(o + FieldObj_FrameTimer))
        wr8(o + FieldObj_FrameTimer, rd8(o + FieldObj_FrameTimer) - 1);
    });
  }
};

TEST_F(Dovrin, DialogueRunToItsEndOnlyChangesTheMusic) {
  wr8(ps::kResume - 1, 0xFF);
  run(F_06EEBE);
  EXPECT_EQ(rec.count("NemDecomp"), 0);
  EXPECT_EQ(type_of(18), 0);
  EXPECT_FALSE(flag_set(EventFlags, 0x36));
  EXPECT_EQ(rec.regs_of("DoMapUpdateLoop"), (std::vector<std::string>{"d0=0009", "d0=0009"}));
  EXPECT_EQ(rd8(Sound_Queue), 0x81);
}

// The timed part: each threshold of the first figure's timer acts on the
// frame the decreased timer equals it; the loop ends when it reaches 0.
TEST_F(Dovrin, TimedSceneShowsAndHidesTheFiguresAtItsThresholds) {
  std::vector<std::string> seen;  // timer: Dovrin's, B's and C's display bits
  on_objects = [&] {
    const u16 t = rd16(slot(18) + FieldObj_Work);
    if (t == 131 || t == 130 || t == 80 || t == 60 || t == 1) {
      char b[32];
      std::snprintf(b, sizeof b, "%d:%d%d%d", t, rd8(slot(12) + FieldObj_Flags) >> 1 & 1,
                    rd8(slot(21) + FieldObj_Flags) >> 1 & 1, rd8(slot(19) + FieldObj_Flags) >> 1 & 1);
      seen.push_back(b);
    }
  };
  run(F_06EEBE);
  EXPECT_EQ(seen, (std::vector<std::string>{"131:011", "130:110", "80:100", "60:001", "1:001"}));
  EXPECT_EQ(rd16(slot(18) + FieldObj_Work), 0);
  EXPECT_EQ(type_of(18), 0);
  EXPECT_EQ(type_of(21), 0);
  EXPECT_EQ(rd8(slot(1) + FieldObj_Flags) & 2, 0) << "character 1 shown again";
  EXPECT_TRUE(flag_set(EventFlags, 0x36));
}

TEST_F(Dovrin, TurnsTowardsCharacterThree) {
  struct Case {
    u16 x, y;
    const char* facing;
  };
  const Case cases[] = {{0x0200, 0x0100, "d0=0004"}, {0x0200, 0x0300, "d0=0000"},
                        {0x0100, 0x01C0, "d0=000C"}, {0x0300, 0x01C0, "d0=0008"}};
  for (const Case& c : cases) {
    party_objects({0, 1, 3});
    object(2, kMemberType, c.x, c.y);
    wr16(slot(18) + FieldObj_Work, 140);
    rec.clear();
    run(F_06EEBE);
    const auto facings = rec.regs_of("Event_UpdateObjFacing");
    ASSERT_GE(facings.size(), 4u);
    EXPECT_EQ(facings[3], std::string("a4=FFC300 ") + c.facing) << c.x << "," << c.y;
  }
}

TEST_F(ZuvAndTovez, BasementDoorChangesPlacesAndBackUnlessCharacterFourLeads) {
  struct Case {
    std::initializer_list<u8> party;
    int walks;
    u8 walk_bits;  // left for the dispatcher to clear
  };
  const Case cases[] = {{{0, 4, 1}, 2, 0}, {{4, 0, 1}, 1, 0x05}};
  for (const Case& c : cases) {
    party_objects(c.party);
    for (u32 i = 0; i < 0x20; i++) wr8(EventFlags + i, 0);
    set_flag(0x30);
    object(12, 0x8160, 0x0220, 0x01E0);
    wr8(Field_PartyWalkFlags, 0);
    rec.clear();
    run(F_06F1A4);
    EXPECT_EQ(rec.count("Event_MoveObjectStatic"), c.walks);
    EXPECT_EQ(rd8(Field_PartyWalkFlags), c.walk_bits);
    EXPECT_EQ(type_of(12), 0) << "the door is gone";
    EXPECT_EQ(rd16(slot(12) + FieldObj_AnimOffset), 4);
    EXPECT_EQ(rd16(slot(12) + FieldObj_Frame), 0x0007);
    EXPECT_EQ(rec.regs_of("DoMainUpdatesLoop"), (std::vector<std::string>{"d0=002E", "d0=0000"}));
    EXPECT_TRUE(flag_set(EventFlags, 0x31));
    EXPECT_EQ(rd8(Field_MoveSpeed), 1);
  }
}

TEST_F(ZuvAndTovez, DuvrusLeavesTheWindowOpenAndAsksForItsBattle) {
  party_objects({0, 3});
  wr8(Map_LoadOptions, 0);
  run(F_06F2EA);
  EXPECT_EQ(type_of(12), 0x01E8);
  EXPECT_EQ(type_of(13), 0x01EC);
  EXPECT_EQ(rd8(slot(12) + FieldObj_Flags) & 2, 2);
  EXPECT_EQ(rec.regs_of("MoveByVelocity"),
            std::vector<std::string>{"a4=FFC300 d0=00000000 d1=00004000 d2=0020"});
  EXPECT_EQ(rd32(slot(12) + FieldObj_PosY), 0x01AA0000u + 33 * 0x4000u);
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue2"), std::vector<std::string>{"d0=0B"});
  EXPECT_EQ(rec.count("Window_Destroy"), 0);
  EXPECT_EQ(rd8(Field_MusicID), 0xFE);
  EXPECT_EQ(rd8(Map_LoadOptions), 0x88);
  EXPECT_EQ(rd8(Field_BattleRequest), 6);
  EXPECT_EQ(rd8(Field_RequestFlags) & 0x08, 0x08);
  EXPECT_TRUE(flag_set(EventFlags, 0x65));
  EXPECT_EQ(rec.count("Field_UpdateObjects"), 126);
}

}  // namespace

namespace {

// Through the field's event dispatcher, the battle Duvrus asks for starts
// on the frame after the scene, with the row wipe.
TEST_F(ZuvAndTovez, DuvrusBattleStartsThroughTheDispatcher) {
  party_objects({0, 3});
  wr16(Game_Mode, 0x0C);
  run_event(0x3B, 0x06F2EA);
  EXPECT_EQ(rd16(Game_Mode), 0x10);
  EXPECT_EQ(rd8(Field_BattleTransition), 1);
  EXPECT_EQ(rd8(Field_RequestFlags) & 0x08, 0);
  EXPECT_EQ(rd16(GameMode_RoutineIndex), kFieldRoutine_Controls);
  EXPECT_EQ(rd8(Field_PartyWalkFlags), 0);
}

}  // namespace
