// The recovery spot's flash and healing, the two town conversations, the
// fainting priest's wait, the party scene after Rozudirar and the inn's
// night scene, each against the story fixture's recording doubles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u16 kResumeWord = 0x2100;
constexpr u32 kPalFadeIn = 0x0421D4, kPalFadeOut = 0x04223E, kRecoverStats = 0x0662DA,
              kFaintedPriest = 0x049582, kInvisibleBlock = 0x0488D8, kPlaneMapToRAM = 0x041CBA;

class RecoveryAndTown : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    wr32(MapSection_ChunkList, 0x123456);
    wr16(Text_Resume_Ptr, kResumeWord);
    // The frame counter advances once a waited frame, as the vertical
    // interrupt does.
    count_frames();
  }

  static std::string hex(const char* reg, u32 v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s=%0*X", reg, digits, v);
    return buf;
  }
};

// ---- the flash ----------------------------------------------------------------

// Colours of palette line 0 through one flash up and back: red and green
// rise a level on each fourth frame (4 of 16) up to 7, blue never moves,
// and the way back stops at the copy in Palette_Target.
TEST_F(RecoveryAndTown, FlashRaisesRedAndGreenOnlyAndComesBack) {
  struct Case {
    const char* name;
    u16 colour, up;
  };
  const Case cases[] = {
      {"black", 0x0000, 0x0088},
      {"white stays", 0x0EEE, 0x0EEE},
      {"red near the top", 0x000C, 0x008E},
      {"green at the top", 0x00E2, 0x00EA},
      {"blue untouched", 0x0A00, 0x0A88},
      {"red 7 green 7 blue 0", 0x00EE, 0x00EE},
  };
  for (u32 start : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(start);
    wr16(VInt_Counter, (u16)start);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0246);
    for (u32 i = 0; i < std::size(cases); i++) wr16(Palette_Buf + 2 * i, cases[i].colour);
    for (u32 i = 0; i < 32; i++) wr16(Palette_Target + 2 * i, rd16(Palette_Buf + 2 * i));
    int changes = 0;
    u16 last = rd16(Palette_Buf);
    rec.frame_wait(st::at::VInt_Prepare, "VInt_Prepare", [&] {
      wr16(VInt_Counter, rd16(VInt_Counter) + 1);
      if (rd16(Palette_Buf) != last) changes++, last = rd16(Palette_Buf);
    });
    EXPECT_EQ(run(F_06D3BA), 16);
    EXPECT_EQ(changes, 4) << "a step on each fourth frame";
    for (u32 i = 0; i < std::size(cases); i++)
      EXPECT_EQ(rd16(Palette_Buf + 2 * i), cases[i].up) << cases[i].name;
    EXPECT_EQ(rd16(Palette_Buf + 2 * 31), 0x02CE) << "line 1's last colour flashed too";
    EXPECT_EQ(rd16(Palette_Buf + 2 * 32), 0x0246) << "line 2 untouched";
    changes = 0;
    EXPECT_EQ(run(F_06D40A), 16);
    EXPECT_EQ(changes, 4);
    for (u32 i = 0; i < std::size(cases); i++)
      EXPECT_EQ(rd16(Palette_Buf + 2 * i), cases[i].colour) << cases[i].name << " back";
  }
}

// The way back lowers red and green only where they differ from the copy;
// blue keeps whatever it has now.
TEST_F(RecoveryAndTown, FlashBackKeepsTheCurrentBlue) {
  wr16(VInt_Counter, 0);
  wr16(Palette_Buf, 0x0C88);
  wr16(Palette_Target, 0x0200);
  EXPECT_EQ(run(F_06D40A), 16);
  EXPECT_EQ(rd16(Palette_Buf), 0x0C00);
}

// Through the dispatcher: lines 0 and 1 kept in Palette_Target, three
// flashes (96 frames) between the two sounds, then the party healed.
TEST_F(RecoveryAndTown, RecoveryFlashesThreeTimesThenHeals) {
  party({2});
  const u32 member = CharStats + 2 * 0x80;
  wr16(member + 0x0E, 3);
  wr16(member + 0x10, 90);
  wr8(member + 0x16, 0x04);
  for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, (u16)(0x0200 + i));
  for (u32 i = 0; i < 64; i++) wr16(Palette_Target + 2 * i, 0x0EEE);
  int frames_at_heal = -1;
  rec.on(kRecoverStats, "RecoverStats", "", [&] {
    frames_at_heal = rec.frames();
    wr16(member + 0x0E, rd16(member + 0x10));
    wr8(member + 0x16, 0);
  });
  EXPECT_EQ(run_event(0x40, 0x06D37C), 96 + 1);
  EXPECT_EQ(frames_at_heal, 96);
  EXPECT_EQ(rd16(member + 0x0E), 90);
  EXPECT_EQ(sounds, (std::vector<u8>{0xCD, 0xCC}));
  for (u32 i = 0; i < 64; i++) {
    // The dispatcher's window colours (14 and 15 of each line) aside.
    if (i % 16 >= 14) continue;
    EXPECT_EQ(rd16(Palette_Target + 2 * i), i < 32 ? 0x0200 + i : 0x0EEE) << i;
    EXPECT_EQ(rd16(Palette_Buf + 2 * i), 0x0200 + i) << "back after the flashes " << i;
  }
  for (u32 i = 0; i < 32; i++) EXPECT_EQ(rd8(EventFlags + i), 0);
}

// ---- the conversations --------------------------------------------------------

// The man of Ruvedo: the person of slot 12 turns to the party between the
// two parts of his text; no flag, no money.
TEST_F(RecoveryAndTown, RuvedoManTurnsBetweenHisTwoTexts) {
  object(0, 0x8008, 0x100, 0x100);
  wr16(slot(0) + FieldObj_AnimOffset, 0x08);
  object(12, 0x822C, 0x120, 0x100);
  wr32(Party_Money, 1234);
  EXPECT_EQ(run_event(0x41, 0x06D468), 1);
  EXPECT_EQ(rec.names_of({"Event_GetAndRunDialogue", "Event_UpdateObjFacing", "Event_RunDialogue",
                          "Map_LoadChunks"}),
            (std::vector<std::string>{"Event_GetAndRunDialogue", "Event_UpdateObjFacing",
                                      "Event_RunDialogue", "Map_LoadChunks"}));
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=3D"});
  EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{"a4=FFC300 d0=000C"});
  EXPECT_EQ(rec.regs_of("Event_RunDialogue"), std::vector<std::string>{"a0=FF2100"});
  EXPECT_EQ(rec.regs_of("Map_LoadChunks"), std::vector<std::string>{"a0=123456"});
  EXPECT_EQ(rd32(Party_Money), 1234u);
  for (u32 i = 0; i < 32; i++) EXPECT_EQ(rd8(EventFlags + i), 0);
}

// The principal turns, confesses and pays 300 with no cap; his song comes
// first and the field's song after the text; flag 0x0C.
TEST_F(RecoveryAndTown, PrincipalPaysThreeHundredWithoutACap) {
  struct Case {
    u32 before, after;
  };
  const Case cases[] = {{0, 300}, {9999699, 9999999}, {9999800, 10000100}};
  rec.on(st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b",
         [this] {
           take_sound();
           rec.wait_frame();
         });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    rec.clear();
    sounds.clear();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    object(0, 0x8008, 0x100, 0x100);
    wr16(slot(0) + FieldObj_AnimOffset, 0x04);
    wr32(Party_Money, c.before);
    run_event(0x42, 0x06D784);
    EXPECT_EQ(rd32(Party_Money), c.after);
    EXPECT_TRUE(flag_set(EventFlags, 0x0C));
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{"a4=FFC300 d0=0000"});
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=13"});
    EXPECT_EQ(sounds, (std::vector<u8>{0x9F, 0x84}));
  }
}

// ---- the fainting priest ------------------------------------------------------

// His fall plays until frame 5 meets timer 1 in the same frame; neither
// alone ends it. Then the block takes its place and both say line 0x38.
TEST_F(RecoveryAndTown, PriestFallsUntilFrameFiveWithTimerOne) {
  struct Case {
    const char* name;
    std::vector<std::pair<u8, u8>> falls;  // frame and timer after each run
  };
  const Case cases[] = {
      {"at once", {{5, 1}}},
      {"frame 5 first with another timer", {{4, 1}, {5, 2}, {5, 0}, {6, 1}, {5, 1}}},
      {"timer 1 on other frames", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    object(0, 0x8008, 0x100, 0x100);
    wr16(slot(0) + FieldObj_AnimOffset, 0x0C);
    object(21, 0x822C, 0x1F0, 0x140);
    wr16(slot(21) + FieldObj_AnimOffset, 0x08);
    wr8(slot(21) + FieldObj_Dialogue, 0x20);
    for (u32 i = 0; i < 0x40; i++) wr8(slot(22) + i, 0);
    size_t run_no = 0;
    std::vector<std::pair<u16, u16>> first_seen;
    rec.on(kFaintedPriest, "FieldObj_FaintedPriest", "a4", [&] {
      if (run_no == 0)
        first_seen.push_back({rd16(slot(21) + FieldObj_Type), rd16(slot(21) + FieldObj_AnimOffset)});
      const auto [frame, timer] = c.falls.at(std::min(run_no, c.falls.size() - 1));
      wr8(slot(21) + FieldObj_Frame, frame);
      wr8(slot(21) + FieldObj_FrameTimer, timer);
      run_no++;
    });
    rec.on(kInvisibleBlock, "FieldObj_InvisibleBlock", "a4", [] {
      EXPECT_EQ(rd16(slot(22) + FieldObj_Type), 0x0074);
      EXPECT_EQ(rd16(slot(22) + FieldObj_PosX), 0x0200);
      EXPECT_EQ(rd16(slot(22) + FieldObj_PosY), 0x0140);
      EXPECT_EQ(rd8(slot(22) + FieldObj_Dialogue), 0x38);
    });
    EXPECT_EQ(run_event(0x43, 0x06D616), (int)c.falls.size() + 1 + 1);
    EXPECT_EQ(run_no, c.falls.size());
    EXPECT_EQ(first_seen, (std::vector<std::pair<u16, u16>>{{0x0180, 0}}))
        << "the priest type, not yet set up, facing 0";
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{"a4=FFC540 d0=0008"});
    EXPECT_EQ(rec.regs_of("FieldObj_InvisibleBlock"), std::vector<std::string>{"a4=FFC580"});
    EXPECT_EQ(rec.names_of({"Event_GetAndRunDialogue", "FieldObj_FaintedPriest",
                            "FieldObj_InvisibleBlock", "Event_RunDialogue"})
                  .back(),
              "Event_RunDialogue");
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=45"});
    EXPECT_EQ(rec.regs_of("Map_LoadChunks"), std::vector<std::string>{"a0=123456"});
    EXPECT_EQ(rd8(slot(21) + FieldObj_Dialogue), 0x38);
  }
}

// ---- after Rozudirar ------------------------------------------------------------

// Characters 0 and 1 turn, character 2 walks off; without character 2 the
// object found before (character 1's) is the one turned and walked.
TEST_F(RecoveryAndTown, AfterRozudirarTurnsAndWalksTheMembers) {
  struct Case {
    const char* name;
    std::initializer_list<u8> party;
    std::vector<std::string> faces;
    std::vector<std::string> moves;
  };
  const Case cases[] = {
      {"whole cast", {0, 1, 2},
       {"a4=FFC000 d0=0008", "a4=FFC000 d0=0004", "a4=FFC040 d0=0004", "a4=FFC080 d0=0000",
        "a4=FFC000 d0=0000"},
       {"a4=FFC080 d0=0100 d1=00C0"}},
      {"character 2 away", {0, 1},
       {"a4=FFC000 d0=0008", "a4=FFC000 d0=0004", "a4=FFC040 d0=0004", "a4=FFC040 d0=0000",
        "a4=FFC000 d0=0000"},
       {"a4=FFC040 d0=0100 d1=00C0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    party(c.party);
    for (u32 n = 0; n < c.party.size(); n++) object(n, 0x8008, (u16)(0x180 + 16 * n), 0x160);
    wr8(Field_MoveSpeed, 2);
    u8 speed_in_scene = 0xFF;
    rec.on(st::at::Event_MoveObject, "Event_MoveObject", "a4 d0.w d1.w", [&] {
      speed_in_scene = rd8(Field_MoveSpeed);
      wr16(A4 + FieldObj_PosX, (u16)D0);
      wr16(A4 + FieldObj_PosY, (u16)D1);
    });
    EXPECT_EQ(run_event(0x44, 0x06D6C8), 30 + 1);
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), c.faces);
    EXPECT_EQ(rec.regs_of("Event_MoveObject"), c.moves);
    EXPECT_EQ(speed_in_scene, 0);
    EXPECT_EQ(rd8(Field_MoveSpeed), 1);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=12"});
    EXPECT_EQ(rec.regs_of("Event_RunDialogue"),
              (std::vector<std::string>{"a0=FF2100", "a0=FF2100"}));
    EXPECT_EQ(rec.regs_of("Event_MoveCamera"), std::vector<std::string>{"d0=0180 d1=0160 d2=0001"})
        << "back to the leader";
    EXPECT_EQ(rec.count("Event_OverlapCharacters"), 1);
    EXPECT_TRUE(flag_set(EventFlags, 0x0F));
  }
}

// ---- the inn's night scene -------------------------------------------------------

class InnNight : public RecoveryAndTown {
 protected:
  static constexpr u32 kGroup = 0x070000;
  void SetUp() override {
    RecoveryAndTown::SetUp();
    cart.b(kGroup, {12, 4, 5, 17});  // window 0: column 5, row 17
    wr32(Window_GroupBase, kGroup);
    wr8(Window_Count, 3);
    wr16(GameMode_RoutineIndex, kFieldRoutine_Shop);
    party({0, 1, 2});
    for (u32 n = 0; n < 5; n++) wr16(slot(n) + FieldObj_SpriteX, (u16)(0x100 + n));
    object(15, 0x81A0, 0x100, 0x100);
    object(16, 0x81A4, 0x110, 0x100);
    rec.on(st::at::Window_Destroy, "Window_Destroy", "", [] {
      EXPECT_EQ(rd8(Window_DrawMode), 1) << "closed at once";
      wr8(Window_Count, rd8(Window_Count) - 1);
    });
    rec.on(st::at::Window_Create, "Window_Create", "d0.w", [] {
      EXPECT_EQ(rd8(Window_DrawMode), 1) << "opened at once";
      wr8(Window_Count, rd8(Window_Count) + 1);
    });
    rec.on(kPalFadeIn, "Pal_FadeIn").on(kPalFadeOut, "PalFadeOut_ClrSpriteTbl");
    rec.on(kPlaneMapToRAM, "PlaneMapToRAM", "a0 a1 d1.w d2.w");
  }
};

TEST_F(InnNight, HidesThePartyTellsTheSceneAndReopensTheInnWindows) {
  std::vector<u16> xs_in_scene;
  u16 routine_in_scene = 0;
  rec.on(st::at::Event_GetAndRunDialogue, "Event_GetAndRunDialogue", "d0.b", [&] {
    for (u32 n = 0; n < 5; n++) xs_in_scene.push_back(rd16(slot(n) + FieldObj_SpriteX));
    routine_in_scene = rd16(GameMode_RoutineIndex);
  });
  D1 = 0;
  EXPECT_EQ(run(F_06D4A6), 31 + 2 + 60 + 1);
  EXPECT_EQ(xs_in_scene, (std::vector<u16>(5, 0x0065)));
  EXPECT_EQ(routine_in_scene, kFieldRoutine_Event);
  for (u32 n = 0; n < 5; n++) EXPECT_EQ(rd16(slot(n) + FieldObj_SpriteX), 0x100 + n);
  EXPECT_EQ(rd16(GameMode_RoutineIndex), kFieldRoutine_Shop);
  EXPECT_EQ(rd16(slot(15) + FieldObj_Type), 0);
  EXPECT_EQ(rd16(slot(16) + FieldObj_Type), 0);
  EXPECT_EQ(rd8(Window_Count), 3);
  EXPECT_EQ(rec.count("Window_Destroy"), 3);
  EXPECT_EQ(rec.regs_of("Window_Create"),
            (std::vector<std::string>{"d0=0000", "d0=0001", "d0=0002"}));
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=3E"});
  EXPECT_EQ(rec.regs_of("LoadWindowTiles"),
            std::vector<std::string>{"a0=2A9FF6 d0=0006 d1=0012 d2=C000 d4=00000001"});
  EXPECT_EQ(rec.regs_of("LoadVRAMAddressFromTileNumber"), std::vector<std::string>{"d0=055C"});
  EXPECT_EQ(rec.regs_of("NemDecomp"), std::vector<std::string>{"a0=29DE1E"});
  // Screen cell (6, 7) with the plane unscrolled.
  EXPECT_EQ(rec.regs_of("PlaneMapToRAM"),
            std::vector<std::string>{"a0=2A2B36 a1=FF838C d1=0006 d2=0006"});
  EXPECT_EQ(rd16(Palette_Buf + 0x44), 0x0AAA);
  EXPECT_EQ(rd16(Palette_Buf + 0x46), 0x0666);
  EXPECT_EQ(rd16(Palette_Buf + 0x5C), 0x0620);
  EXPECT_EQ(rd16(Palette_Buf + 0x5E), 0x0EEE);
  EXPECT_EQ(rd16(Joypad_Held), 0);
  EXPECT_EQ(sounds, std::vector<u8>{0xE2});
  EXPECT_TRUE(flag_set(EventFlags, 0x46));
  EXPECT_EQ(rec.names_of({"Pal_FadeIn", "Event_GetAndRunDialogue", "PalFadeOut_ClrSpriteTbl",
                          "Window_Create"}),
            (std::vector<std::string>{"Pal_FadeIn", "Event_GetAndRunDialogue",
                                      "PalFadeOut_ClrSpriteTbl", "Window_Create", "Window_Create",
                                      "Window_Create"}));
}

}  // namespace
