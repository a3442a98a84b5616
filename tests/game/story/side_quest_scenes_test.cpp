// The side quests' scenes: Tallas set up as a walker and walked out alone,
// King Rerur's victory scene with its palette list copy and the person it
// sets up and removes, the student's look around, the song changed only
// when it differs, and the people who only speak before their step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kTallasRescued = 0x072B52, kRerurDefeated = 0x073018, kStudentFound = 0x0728BE;
constexpr u32 kColourList = 0x0730FC;

class SideQuestScenes : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    for (u32 i = 0; i < 0x40 * 20; i++) wr8(Field_ObjectTable + i, 0);
    object(0, 0x8008, 0x0300, 0x0180);
    wr16(Text_Resume_Ptr, 0x3300);
    rec.frame_wait(0x04223E, "PalFadeOut_ClrSpriteTbl", take_sound)
        .frame_wait(0x0421D4, "Pal_FadeIn", take_sound);
  }
};

// Tallas sets himself up on his first run (type without bit 15), walks
// alone to the hole's exit and is removed; the field notes the song after
// the rescue without requesting it.
TEST_F(SideQuestScenes, TallasWalksOutAlone) {
  object(14, 0x8194, 0x0600, 0x02C0);
  wr8(Field_MusicID, 0x85);
  u16 type_at_first_run = 0;
  u32 a4_at_first_run = 0;
  rec.on(st::at::RunSingleObject, "RunSingleObject", "a4", [&] {
    type_at_first_run = rd16(slot(14) + FieldObj_Type);
    a4_at_first_run = A4 & 0xFFFFFF;
  });
  run_event(0x30, kTallasRescued);
  EXPECT_EQ(type_at_first_run, 0x02FC);
  EXPECT_EQ(a4_at_first_run, 0xFFC380u);
  const std::vector<std::string> walks = rec.regs_of("Event_MoveObject");
  ASSERT_EQ(walks.size(), 7u);
  for (const std::string& w : walks) EXPECT_EQ(w.substr(0, 9), "a4=FFC380");
  EXPECT_EQ(walks.back(), "a4=FFC380 d0=05F0 d1=0390");
  EXPECT_EQ(rd16(slot(14) + FieldObj_Type), 0) << "removed";
  EXPECT_EQ(rd8(Field_MusicID), 0x8A);
  EXPECT_TRUE(sounds.empty()) << "no song requested";
  EXPECT_TRUE(flag_set(EventFlags, 0x3E));
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{"d0=27"});
}

// The colour list is copied into line 3 up to the first 0xFFFF word that
// follows a copied word; the first word is always taken.
TEST_F(SideQuestScenes, RerurVictoryColours) {
  struct Case {
    const char* name;
    std::vector<u16> list;    // in the cartridge, end mark included
    std::vector<u16> copied;  // line 3's first words afterwards
  };
  const Case cases[] = {
      {"three colours", {0x0222, 0x0444, 0x0666, 0xFFFF}, {0x0222, 0x0444, 0x0666}},
      {"a whole line", {0x0E00, 0x0E02, 0x0E04, 0x0E06, 0x0E08, 0x0E0A, 0x0E0C, 0x0E0E, 0x0C00,
                        0x0C02, 0x0C04, 0x0C06, 0x0C08, 0x0C0A, 0x0C0C, 0x0C0E, 0xFFFF},
       {0x0E00, 0x0E02, 0x0E04, 0x0E06, 0x0E08, 0x0E0A, 0x0E0C, 0x0E0E, 0x0C00, 0x0C02, 0x0C04,
        0x0C06, 0x0C08, 0x0C0A, 0x0C0C, 0x0C0E}},
      {"the mark first is copied", {0xFFFF, 0x0246, 0xFFFF}, {0xFFFF, 0x0246}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    for (u32 i = 0; i < c.list.size(); i++) cart.w(kColourList + 2 * i, c.list[i]);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, (u16)(0x0100 + i));
    object(14, 0x8194, 0x0380, 0x01C0);
    run(F_073018);  // alone: the dispatcher rewrites the window colours after it
    for (u32 i = 0; i < 64; i++) {
      const bool in_list = i >= 48 && i - 48 < c.copied.size();
      EXPECT_EQ(rd16(Palette_Buf + 2 * i), in_list ? c.copied[i - 48] : (u16)(0x0100 + i)) << i;
    }
  }
}

// The new person in slot 15 is set up by its first run from the words the
// scene wrote (its target X the leader's X), walks up and back, and is
// removed with the person who walked off first.
TEST_F(SideQuestScenes, RerurVictoryPerson) {
  cart.w(kColourList, 0x0222);
  cart.w(kColourList + 2, 0xFFFF);
  object(14, 0x8194, 0x0380, 0x01C0);
  std::vector<u16> at_first_run;
  rec.on(st::at::RunSingleObject, "RunSingleObject", "a4", [&] {
    const u32 o = slot(15);
    at_first_run = {rd16(o + FieldObj_Type), rd8(o + FieldObj_TileBits),
                    rd16(o + FieldObj_VramTile), rd16(o + FieldObj_PosX),
                    rd16(o + FieldObj_PosY), rd16(o + FieldObj_TargetX),
                    rd16(o + FieldObj_TargetY)};
  });
  run_event(0x30, kRerurDefeated);
  // The leader walked to (0x3E0, 0x110) before the person was set up.
  EXPECT_EQ(at_first_run,
            (std::vector<u16>{0x0194, 0x60, 0x0202, 0x03E0, 0x01C0, 0x03E0, 0x03E0}));
  EXPECT_EQ(rec.regs_of("Event_MoveCharacter"),
            std::vector<std::string>{"a4=FFC000 d0=03E0 d1=0110"});
  EXPECT_EQ(rec.regs_of("Event_MoveObject"),
            (std::vector<std::string>{"a4=FFC380 d0=03C0 d1=01C0", "a4=FFC3C0 d0=03E0 d1=0120",
                                      "a4=FFC3C0 d0=03E0 d1=01C0"}));
  EXPECT_EQ(rd16(slot(14) + FieldObj_Type), 0);
  EXPECT_EQ(rd16(slot(15) + FieldObj_Type), 0);
  EXPECT_EQ(rec.regs_of("Event_RunDialogue"),
            (std::vector<std::string>{"a0=FF3300", "a0=FF3300"}));
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"),
            (std::vector<std::string>{"d0=37", "d0=38"}));
  EXPECT_TRUE(flag_set(EventFlags, 0xBA));
}

// The student looks around on his own slot: seven turns, 90 frames of map
// updates between them, before the fade.
TEST_F(SideQuestScenes, StudentLooksAround) {
  wr8(EventFlags + 0x27 / 8, 0x80 >> (0x27 % 8));
  object(16, 0x8194, 0x0200, 0x0200);
  wr8(Field_MusicID, 0x82);
  run_event(0x30, kStudentFound);
  const std::vector<std::string> turns = rec.regs_of("Event_UpdateObjFacing");
  ASSERT_EQ(turns.size(), 8u);
  for (const std::string& t : turns) EXPECT_EQ(t.substr(0, 9), "a4=FFC400");
  EXPECT_EQ(turns.back(), "a4=FFC400 d0=0000");
  int waited = 0;
  for (const kit::Call& c : rec.of("DoMapUpdateLoop")) waited += std::stoi(c.regs.substr(3), nullptr, 16) + 1;
  EXPECT_EQ(waited, 90 + 15) << "the look around, then the music's fade";
}

// The scenes that end on another map request their song only when the
// field is not already playing it; the music's fade is requested anyway.
TEST_F(SideQuestScenes, SongRequestedOnlyWhenItChanges) {
  struct Row {
    const char* name;
    u32 routine;
    u8 flag;  // the quest step that lets the scene play
    u8 song;
  };
  const Row rows[] = {{"student found", kStudentFound, 0x27, 0x82},
                      {"student in bed", 0x072A26, 0x29, 0x9E}};
  for (const Row& r : rows) {
    for (u8 playing : {(u8)0x80, r.song}) {
      SCOPED_TRACE(std::string(r.name) + (playing == r.song ? ", playing" : ", another song"));
      rec.clear();
      sounds.clear();
      for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
      wr8(EventFlags + r.flag / 8, 0x80 >> (r.flag % 8));
      wr8(Field_MusicID, playing);
      run_event(0x30, r.routine);
      EXPECT_EQ(sounds, playing == r.song ? std::vector<u8>{0xFB} : (std::vector<u8>{0xFB, r.song}));
      EXPECT_EQ(rd8(Field_MusicID), r.song);
    }
  }
}

// Before their quest step the people only speak: no flag, map, song or
// battle.
TEST_F(SideQuestScenes, RefusalsOnlySpeak) {
  struct Row {
    const char* name;
    u32 routine;
    const char* text;
  };
  const Row rows[] = {
      {"student, search not begun", kStudentFound, "d0=52"},
      {"student in bed, item not given", 0x072A26, "d0=50"},
      {"King Rerur, Rizaved not met", 0x072FDC, "d0=35"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    rec.clear();
    sounds.clear();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    wr32(Field_MapNumber, 0x00330022);
    wr8(Field_MusicID, 0x80);
    wr8(Map_LoadOptions, 0);
    run_event(0x30, r.routine);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{r.text});
    EXPECT_EQ(rec.count("Event_GetAndRunDialogue2"), 0);
    for (u32 i = 0; i < 32; i++) EXPECT_EQ(rd8(EventFlags + i), 0) << i;
    EXPECT_EQ(rec.count("RefreshMap"), 0);
    EXPECT_EQ(rd32(Field_MapNumber), 0x00330022u);
    EXPECT_EQ(rd8(Field_MusicID), 0x80);
    EXPECT_EQ(rd8(Map_LoadOptions), 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(rd16(Game_Mode), 0x0C);
  }
}

}  // namespace
