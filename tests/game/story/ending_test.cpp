// The ending from its entry to the restarted game: the road with and
// without A held, the epilogue's colour loops, the final screen that only
// Start ends, the completion mark in the save memory, and the machine as
// the restart leaves it for the maker's logo.
#include <gtest/gtest.h>

#include "game/kernel/save_memory.h"
#include "tests/game/story/ending_kit.h"

namespace {

class Ending : public et::EndingTest {
 protected:
  void SetUp() override {
    et::EndingTest::SetUp();
    bus_sram[0x1A] = 0;
    bus_sram_dirty = 0;
  }
};

// With A held the dialogue block is loaded and the credits start at once;
// otherwise the story, its vignettes and the epilogue come first.
TEST_F(Ending, AHeldAtEntryGoesStraightToTheCredits) {
  struct Case {
    u8 held;
    std::vector<u8> sounds;
    int panels_opened, panels_closed;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {et::kButtonA, {}, 0, 0, {}},
      {0x00, {0xAD, 0xAF, 0xB2, 0xFB, 0xAE}, 43 + 7, 38 + 13, {"d0=0A", "d0=0B", "d0=0C"}},
      // Every other button held: the story all the same.
      {0xBF, {0xAD, 0xAF, 0xB2, 0xFB, 0xAE}, 43 + 7, 38 + 13, {"d0=0A", "d0=0B", "d0=0C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    restart = {};
    rec.clear();
    sounds.clear();
    A7 = 0xFFFF0000u | Stack_Top;
    wr8(Joypad_Held, c.held);
    press_start_always();
    run_ending(40000);
    ASSERT_TRUE(restart.reached);
    EXPECT_EQ(rec.regs_of("DialogueTreesToRAM").at(0), "d0=001FC920");
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(rec.count("Panel_Create"), c.panels_opened);
    EXPECT_EQ(rec.count("Panel_Destroy"), c.panels_closed);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue4"), c.says);
    // The credits' set-up is the first screen on the A road.
    const auto names = rec.names_of({"InitVRAMAndCRAM", "KosDecomp"});
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[1] == "KosDecomp", c.held == et::kButtonA);
  }
}

// Scene 3 forgets scene 2's panels instead of closing them, and the
// opening message's screen forgets what was counted before the ending.
TEST_F(Ending, NewScreensForgetThePanelsOfTheLastOne) {
  wr8(Joypad_Held, 0);
  wr8(Panel_Count, 3);
  press_start_always();
  std::vector<u8> counts_at_init;
  rec.on(et::at::InitVRAMAndCRAM, "InitVRAMAndCRAM",
         "", [&] { counts_at_init.push_back(rd8(Panel_Count)); });
  u8 at_first_close = 0xEE;
  rec.on(et::at::Panel_Destroy, "Panel_Destroy", "", [&] {
    if (at_first_close == 0xEE) at_first_close = rd8(Panel_Count);
    wr8(Panel_Count, (u8)(rd8(Panel_Count) - 1));
  });
  run_ending(40000);
  ASSERT_TRUE(restart.reached);
  ASSERT_GE(counts_at_init.size(), 3u);
  EXPECT_EQ(counts_at_init[1], 0) << "the opening message's screen forgot them";
  EXPECT_EQ(counts_at_init[2], 5) << "scene 2's five panels, still counted";
  // Scene 3 opens 0x14C-0x150 and 0x187 before its first close.
  EXPECT_EQ(at_first_close, 6);
}

// The epilogue's lines darken out of white one step every 8 frames and
// stop at 0x0222; after the song they lighten back to 0x0EEE and stop
// there. The vignettes fade by their own paces.
TEST_F(Ending, EpilogueColourStopsOneStepShortOfBlackAndOfPastWhite) {
  wr8(Joypad_Held, 0);
  press_start_always();
  struct Seen {
    int frame;
    u16 colour;
  };
  std::vector<Seen> seen;
  stepper.budget(40000).run(F_078F3E, [&](int) {
    wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
    seen.push_back({rec.frames(), rd16(Palette_Buf + 0x5E)});
    return !restart.reached;
  });
  ASSERT_TRUE(restart.reached);
  const auto lines = rec.of("RunText2");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].regs, "a0=FF3012 a1=FF8406 d3=C100 d4=00000001");
  EXPECT_EQ(lines[3].regs, "a0=FF3015 a1=FF8886 d3=C280 d4=00000001");
  // The two 180-frame pauses around the staff song.
  std::vector<int> pauses;
  for (const kit::Call& c : rec.of("VInt_PrepareLoop"))
    if (c.regs == "d0=00B3" && c.frame > lines[3].frame) pauses.push_back(c.frame);
  ASSERT_EQ(pauses.size(), 2u);
  const int start = lines[3].frame + 1, dark_end = pauses[0], light_start = pauses[1] + 180;
  // The lightening ends with the planes cleared and sent.
  int light_end = 0;
  for (const kit::Call& c : rec.of("DMAPlanes_VInt"))
    if (c.frame >= light_start) {
      light_end = c.frame;
      break;
    }
  ASSERT_GT(light_end, light_start);

  auto changes = [&](int from, int to) {
    std::vector<Seen> out;
    u16 last = 0xFFFF;
    for (const Seen& s : seen)
      if (s.frame >= from && s.frame <= to) {
        if (last != 0xFFFF && s.colour != last) out.push_back(s);
        last = s.colour;
      }
    return out;
  };
  const auto dark = changes(start, dark_end);
  const std::vector<u16> want_dark = {0x0CCC, 0x0AAA, 0x0888, 0x0666, 0x0444, 0x0222};
  ASSERT_EQ(dark.size(), want_dark.size());
  for (size_t i = 0; i < dark.size(); i++) {
    EXPECT_EQ(dark[i].colour, want_dark[i]);
    if (i) { EXPECT_EQ(dark[i].frame - dark[i - 1].frame, 8); }
  }
  const auto light = changes(light_start - 1, light_end);
  const std::vector<u16> want_light = {0x0444, 0x0666, 0x0888, 0x0AAA, 0x0CCC, 0x0EEE};
  ASSERT_EQ(light.size(), want_light.size());
  for (size_t i = 0; i < light.size(); i++) {
    EXPECT_EQ(light[i].colour, want_light[i]);
    if (i) { EXPECT_EQ(light[i].frame - light[i - 1].frame, 8); }
  }
  // To black at 8 frames a step before the vignettes, each vignette's own
  // paces, then the final screen's 4 frames a step.
  EXPECT_EQ(to_black, (std::vector<u8>{7, 1, 1, 1, 1, 1, 1, 15, 3}));
  EXPECT_EQ(from_black, (std::vector<u8>{1, 1, 1, 1, 1, 1, 5}));
}

// Only Start ends the final screen; the mark is in the save memory, which
// the bus marks changed, before the fade begins.
TEST_F(Ending, StartEndsTheFinalScreenAndTheMarkPrecedesTheFade) {
  wr8(Joypad_Held, et::kButtonA);
  int final_from = 0;
  stepper.budget(12000).run(F_078F3E, [&](int n) {
    wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
    u8 pressed = 0;
    if (rec.count("RefreshMap") > 0) {
      if (!final_from) final_from = n;
      const int k = n - final_from;  // frames of the final screen so far
      static const u8 others[] = {0x40, 0x10, 0x20, 0x01, 0x02, 0x04, 0x08, 0x7F};
      pressed = k < 60 ? others[k % 8] : 0x80;
    }
    wr8(Joypad_Pressed, pressed);
    wr8(Joypad_Held, pressed);
    return !restart.reached;
  });
  ASSERT_TRUE(restart.reached);
  ASSERT_EQ(rec.count("RefreshMap"), 1);
  const int map_at = rec.of("RefreshMap")[0].frame;
  const int fade_at = rec.of("FadeToBlack").back().frame;
  // The planes sent, the whitened screen's 40 frames back to its colours,
  // then 19 frames of other buttons and the one with Start.
  EXPECT_EQ(fade_at - map_at, 1 + 40 + 20);
  EXPECT_EQ(mark_at_fade, 1);
  EXPECT_EQ(bus_sram[0x1A], 1);
  EXPECT_NE(bus_sram_dirty, 0);
  EXPECT_EQ(sram_mapped, 0) << "the save memory is unmapped again";
  EXPECT_EQ(rec.regs_of("FadeToBlack").size(), 1u);
}

// The final screen loads map 0x7B afresh, then empties the party's slots
// and slots 12-18 and 21 of what the map placed; the rest stay.
TEST_F(Ending, FinalScreenLoadsItsMapAndEmptiesTheSceneSlots) {
  wr8(Joypad_Held, et::kButtonA);
  press_start_always();
  wr8(Map_LoadOptions, 0xFF);
  u32 map_long = 0;
  u16 entry[4] = {};
  u8 options = 0;
  rec.on(st::at::RefreshMap, "RefreshMap", "", [&] {
    map_long = rd32(Field_MapNumber);
    for (u32 i = 0; i < 4; i++) entry[i] = rd16(Field_MapEntry + 2 * i);
    options = rd8(Map_LoadOptions);
    for (u32 n = 0; n < 32; n++)
      for (u32 i = 0; i < FieldObj_Size; i += 2) wr16(st::slot(n) + i, (u16)(0x8000 | n));
  });
  std::vector<u16> types;
  rec.on(st::at::Field_UpdateObjects, "Field_UpdateObjects", "", [&] {
    if (!types.empty()) return;
    for (u32 n = 0; n < 32; n++) {
      bool whole = true;
      for (u32 i = 0; i < FieldObj_Size; i += 2) whole &= rd16(st::slot(n) + i) == rd16(st::slot(n));
      EXPECT_TRUE(whole) << "slot " << n << " partly cleared";
      types.push_back(rd16(st::slot(n)));
    }
  });
  run_ending(12000);
  ASSERT_TRUE(restart.reached);
  EXPECT_EQ(map_long, 0x007BFFFFu);
  EXPECT_EQ(entry[0], 0);
  EXPECT_EQ(entry[1], 0);
  EXPECT_EQ(entry[2], 0x0036);
  EXPECT_EQ(entry[3], 0x0028);
  EXPECT_EQ(options, 0xF7) << "a fresh object table";
  ASSERT_EQ(types.size(), 32u);
  for (u32 n = 0; n < 32; n++) {
    const bool cleared = n <= 4 || (n >= 12 && n <= 18) || n == 21;
    EXPECT_EQ(types[n], cleared ? 0 : 0x8000 | n) << "slot " << n;
  }
}

// The restart: a fresh stack, RAM cleared below 0xFFFF00 and kept above,
// the horizontal interrupt's jump, interrupt mask 1, game mode 0.
TEST_F(Ending, TheRestartLeavesTheWarmStartState) {
  wr8(Joypad_Held, et::kButtonA);
  press_start_always();
  for (u32 i = 0; i < 0x100; i++) wr8(WarmStart_RAM + i, (u8)(0x80 + i));
  wr16(Game_Mode, 0x000C);
  wr8(Startup_ClearedByte, 0x55);
  wr32(Party_Members, 0x00010203);
  wr32(Save_Header + 0x1A, 0x01020304);
  wr16(HInt_Jump, 0);
  u32 sound_inits = 0;
  rec.on(et::at::InitSoundDriver, "InitSoundDriver", "", [&] { sound_inits++; });
  run_ending(12000);
  ASSERT_TRUE(restart.reached);
  EXPECT_EQ(restart.sp, 0xFFFF4FF0u - 4) << "the mode loop's call on a fresh stack";
  EXPECT_EQ(restart.sr & 0xFF00, 0x2100) << "supervisor, interrupt mask 1";
  EXPECT_EQ(sound_inits, 1u);
  EXPECT_EQ(rd16(Game_Mode), 0);
  EXPECT_EQ(rd8(Startup_ClearedByte), 0);
  EXPECT_EQ(rd32(Party_Members), 0u);
  EXPECT_EQ(rd32(Save_Header + 0x1A), 0u);
  EXPECT_EQ(rd16(Credits_ScrollCount), 0);
  const u8 jump_to_hint[6] = {0x4E, 0xF9, 0x00, 0x00, 0x07, 0x58};
  for (u32 i = 0; i < 6; i++) EXPECT_EQ(rd8(HInt_Jump + i), jump_to_hint[i]) << i;
  for (u32 i = 0; i < 0x100; i++) EXPECT_EQ(rd8(WarmStart_RAM + i), (u8)(0x80 + i)) << i;
}

}  // namespace
