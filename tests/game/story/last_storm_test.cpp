// The last storm and the hand-over to the final battle: the flashes'
// timing under scripted random words, the colours a flash steps, the
// column-scroll mode around the storm on a recording bus, and what the
// event routine finds when the scene returns.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/story/cutscene_kit.h"
#include "tests/kit/recording_bus.h"

namespace {

inline constexpr u32 kColourCycle = 0x055CDA, kPlaneMovement = 0x055D78, kRandom = 0x04239E,
                     kFadeToBlack = 0x05B168, kFadeFromBlack = 0x05B1B8,
                     kPalIncreaseTone = 0x058608;
inline constexpr u32 kLastBattleCutscene = 0x21;

class LastStorm : public ck::CutsceneTest {
 protected:
  std::vector<u16> backdrop;     // the backdrop colour at each frame's wait
  std::vector<u16> line1_first;  // colour 0 of line 1 at each frame's wait
  std::vector<u16> line1_last;   // colour 15 of line 1
  std::vector<int> flash_sound_frames;
  std::vector<u32> words;        // random words handed out in order
  size_t next_word = 0;
  int draws = 0;

  void SetUp() override {
    ck::CutsceneTest::SetUp();
    // The map's per-frame steps trash the counters the storm keeps.
    rec.on(kColourCycle, "colour cycle", "", [] { D6 = 0xDEAD0001; D7 = 0xBEEF0002; })
        .on(kPlaneMovement, "plane movement", "", [] { D5 = D6 = D7 = 0x12345678; })
        .on(kRandom, "UpdateRNGSeed2", "", [this] {
          draws++;
          D0 = next_word < words.size() ? words[next_word++] : 0xFFFFFF00u;
        })
        .frame_wait(st::at::VInt_Prepare, "VInt_Prepare", [this] {
          backdrop.push_back(rd16(Palette_Buf));
          line1_first.push_back(rd16(Palette_Buf + 0x20));
          line1_last.push_back(rd16(Palette_Buf + 0x3E));
          if (rd8(Sound_Queue) == 0xCE) flash_sound_frames.push_back((int)backdrop.size());
          take_sound();
        });
  }

  // The frames (counted from 1) whose wait found the backdrop brighter
  // than the frame before: a flash's frames.
  std::vector<int> flash_frames() const {
    std::vector<int> out;
    u16 last = 0;
    for (size_t i = 0; i < backdrop.size(); i++) {
      if (backdrop[i] != last) out.push_back((int)i + 1);
      last = backdrop[i];
    }
    return out;
  }
  // The first frame of each flash.
  std::vector<int> flash_starts() const {
    std::vector<int> out;
    int prev = -1;
    for (int f : flash_frames()) {
      if (f != prev + 1) out.push_back(f);
      prev = f;
    }
    return out;
  }
};

TEST_F(LastStorm, FlashesFollowTheRandomPauses) {
  struct Case {
    std::vector<u32> words;
    std::vector<int> first_starts;
  };
  // Low seven bits 0x7F give the longest pause (128 frames), 0 the
  // shortest (one frame); the bits above them do not count.
  const Case cases[] = {
      {{0x0000FF7F, 0x00000000, 0xFFFF1234}, {9, 145, 154, 215}},
      {{0x00000080, 0x0000007F}, {9, 18, 154}},
  };
  for (const Case& c : cases) {
    backdrop.clear();
    line1_first.clear();
    flash_sound_frames.clear();
    words = c.words;
    next_word = 0;
    draws = 0;
    wr16(Palette_Buf, 0);
    run(F_078ECE);
    ASSERT_EQ(backdrop.size(), 600u) << "the storm lasts 600 frames";
    const std::vector<int> starts = flash_starts();
    ASSERT_GE(starts.size(), c.first_starts.size());
    EXPECT_EQ(std::vector<int>(starts.begin(), starts.begin() + c.first_starts.size()),
              c.first_starts);
    EXPECT_EQ(flash_sound_frames, starts) << "one thunder on each flash's first frame";
    EXPECT_EQ(rec.count("colour cycle"), 600);
    EXPECT_EQ(rec.count("plane movement"), 600);
    rec.clear();
  }
}

TEST_F(LastStorm, AFlashStepsTheBackdropAndLineOneWithoutAndWithAMask) {
  words = {0x7F};
  wr16(Palette_Buf, 0);
  wr16(Palette_Buf + 0x20, 0x0E0C);
  for (u32 i = 1; i < 16; i++) wr16(Palette_Buf + 0x20 + 2 * i, 0x0246);
  run(F_078ECE);
  const std::vector<u16> first(backdrop.begin() + 8, backdrop.begin() + 16);
  EXPECT_EQ(first, (std::vector<u16>{0x0222, 0x0444, 0x0666, 0x0888, 0x0AAA, 0x0CCC, 0x0EEE, 0x1110}))
      << "the backdrop climbs to white and carries over on the eighth frame";
  EXPECT_EQ(backdrop[7], 0x0000) << "no flash before frame 9";
  EXPECT_EQ(line1_first[8], 0x002E) << "a component at 0xE wraps to 0";
  EXPECT_EQ(line1_last[7], 0x0246);
  EXPECT_EQ(line1_last[8], 0x0468) << "the last colour of line 1 steps too";
}

TEST_F(LastStorm, SceneScrollsByColumnsDuringTheStormAndHandsOverToTheLastBattle) {
  kit::RecordingBus bus;
  A6 = VDP_Control;
  std::vector<std::vector<u32>> mode_at_storm;
  auto reg11 = [&bus] {
    std::vector<u32> out;
    for (const kit::BusEvent& e : bus.writes(VDP_Control, VDP_Control + 1))
      if ((e.value & 0xFF00) == 0x8B00) out.push_back(e.value);
    return out;
  };
  rec.on(kColourCycle, "colour cycle", "", [&] { mode_at_storm.push_back(reg11()); })
      .on(kFadeToBlack, "FadeToBlack", "", [] {
        EXPECT_EQ(rd8(Palette_StepDelay), 1) << "two frames a step to black";
        for (u32 i = 0; i < 0x80; i += 2) wr16(Palette_Target + i, (u16)(0x0100 + i));
        for (u32 i = 0; i < 0x80; i += 2) wr16(Palette_Buf + i, 0);
      })
      .on(kFadeFromBlack, "FadeFromBlack", "", [] {
        EXPECT_EQ(rd8(Palette_StepDelay), 7) << "eight frames a step up";
        for (u32 i = 0; i < 0x80; i += 2)
          EXPECT_EQ(rd16(Palette_Buf + i), 0x0100 + i) << "the saved palette back before the fade up";
      })
      .on(kPalIncreaseTone, "Pal_IncreaseTone");
  for (u32 i = 0; i < 16; i += 4) wr32(PlaneScroll + i, 0x01020304);
  for (u32 n = 0; n < 5; n++) object(n, 0x8004, 0x0300, 0x0300);
  party({0, 3, 5, 7, 10});
  wr8(Map_LoadOptions, 0);
  wr8(Field_RequestFlags, 0);

  run_cutscene(kLastBattleCutscene, 0x078D30, 3000);

  ASSERT_EQ(mode_at_storm.size(), 600u);
  EXPECT_EQ(mode_at_storm.front(), std::vector<u32>{0x8B04});
  EXPECT_EQ(mode_at_storm.back(), std::vector<u32>{0x8B04});
  EXPECT_EQ(reg11(), (std::vector<u32>{0x8B04, 0x8B00})) << "full-screen scrolling after the storm";
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(rd32(PlaneScroll + i), 0u) << i;

  const u16 row[5][2] = {{0xA0, 0xA0}, {0x90, 0xB0}, {0xB0, 0xB0}, {0x80, 0xC0}, {0xC0, 0xC0}};
  for (u32 n = 0; n < 5; n++) {
    EXPECT_EQ(x_of(n), row[n][0]) << n;
    EXPECT_EQ(y_of(n), row[n][1]) << n;
    EXPECT_EQ(rd16(ck::slot(n) + FieldObj_TargetX), row[n][0]) << n;
    EXPECT_EQ(rd16(ck::slot(n) + FieldObj_TargetY), row[n][1]) << n;
    EXPECT_EQ(rd16(ck::slot(n) + FieldObj_AnimOffset), 4) << "facing up";
  }
  EXPECT_EQ(rec.regs_of("PlaneMapToRAM"), std::vector<std::string>{"a0=FF0000 a1=FF8198 d1=00000010 d2=00000010"});
  EXPECT_EQ(rec.regs_of("EniDecomp"), std::vector<std::string>{"a0=1DE03A a1=FF0000 d0=620E"});
  EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue2"), std::vector<std::string>{"d0=03"});
  EXPECT_TRUE(flag_set(EventFlags, 0xE8));
  EXPECT_EQ(rd8(Field_MusicID), 0xFE);

  // The hand-over: battle 0x1A with its song, the fade to white (40 tone
  // steps, no wipe) and the battle mode.
  EXPECT_EQ(rd8(Field_BattleRequest), 0x1A);
  EXPECT_EQ(rd8(Field_RequestFlags) & 0x08, 0) << "the request taken";
  EXPECT_EQ(rd8(Field_BattleTransition), 0);
  EXPECT_EQ(rec.count("Pal_IncreaseTone"), 40);
  EXPECT_EQ(rec.count("DMAPlane_A_VInt"), 0) << "no band wipe";
  EXPECT_EQ(rd8(Map_LoadOptions) & 0x8D, 0x8D) << "bits 7 and 3 from the scene, 2 and 0 from the event routine";
  EXPECT_EQ(rd16(Game_Mode), 0x10);
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(std::vector<u8>(sounds.end() - 2, sounds.end()), (std::vector<u8>{0xFE, 0xA0 + 0x1A}));
}

}  // namespace
