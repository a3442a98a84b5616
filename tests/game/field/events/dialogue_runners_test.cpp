// The dialogue runners over doubles of the windows, printers, frames and
// panels: what each one closes and in which order, the frames it spends
// (stepped through the frame wait, the button pressed after the third),
// the Get-and-run entries' lookup, runner 2's forgotten bookkeeping, and
// Panel_DestroyAll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/dialogue_kit.h"

namespace {

using Log = std::vector<std::string>;

inline constexpr u32 kScript = 0x0A1234;

class DialogueRunners : public ft::FieldTest {
 protected:
  void SetUp() override {
    ft::FieldTest::SetUp();
    dlg::install();
    wr32(MapSection_ChunkList, dlg::kChunkList);
  }

  // Runs `fn` on the script at kScript; the button comes after 3 frames.
  int run(m68k_func* fn, int press_after = 3) {
    A0 = kScript;
    A3 = 0x00A3A3A3;
    kit::FrameStepper s;
    s.budget(50).pad_script(dlg::press_a_after(press_after));
    int frames = s.run(fn);
    EXPECT_TRUE(s.finished());
    EXPECT_EQ(A3, 0x00A3A3A3u) << "A3 comes back as it came";
    return frames;
  }
};

struct Case {
  const char* name;
  m68k_func* runner;
  bool speaker;
  u8 panels;
  int frames;
  u8 sound;             // Sound_Queue after
  Log log;              // after the print and its frames
  u8 panels_left;
};

const std::string kText = "text A1234 d3=1 d4=0";

TEST_F(DialogueRunners, EachClosesWhatItShouldInOrder) {
  const std::string chunks = "chunks 123456";
  const Log wait3 = {"frame A", "frame A", "frame A"};
  auto with_wait = [&](const std::string& printer, Log tail) {
    Log l = {"open 1 fast", printer};
    l.insert(l.end(), wait3.begin(), wait3.end());
    l.insert(l.end(), tail.begin(), tail.end());
    return l;
  };
  const std::vector<Case> cases = {
      {"runner 1, speaker and two panels", F_05AC6C, true, 2, 5, 0xF3,
       with_wait(kText, {"panel 2", "frame AB", "panel 1", "frame AB", "close at once",
                         "close fast", chunks}),
       0},
      {"runner 1, message window alone", F_05AC6C, false, 0, 3, 0xF3,
       with_wait(kText, {"close fast", chunks}), 0},
      {"runner 3 keeps the panels", F_05AD38, true, 2, 3, 0xF3,
       with_wait(kText, {"close at once", "close fast", chunks}), 2},
      {"runner 4: no sound, no wait, the panels kept", F_05ADA8, true, 1, 1, 0x00,
       {"open 1 fast", "text3 A1234 d3=1 d4=0", "frame A", "close at once", "close fast", chunks},
       1},
      {"runner 5: panels closed after the fade", F_05ADFE, true, 2, 5, 0xF3,
       with_wait(kText, {"close at once", "close fast", "fade", "panel 2", "frame AB", "panel 1",
                         "frame AB", chunks}),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    dlg::leaves_speaker = c.speaker;
    dlg::leaves_panels = c.panels;
    EXPECT_EQ(run(c.runner), c.frames);
    EXPECT_EQ(dlg::log, c.log);
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    EXPECT_EQ(rd8(Panel_Count), c.panels_left);
    EXPECT_EQ(rd8(Text_SpeakerOpen), 0);
    EXPECT_EQ(rd8(Window_Count), 0) << "the window stack is as it was";
    TearDown();
  }
}

TEST_F(DialogueRunners, StartDoesNotEndTheWaitButBAndCDo) {
  for (u8 button : {0x10, 0x20, 0x40}) {
    SetUp();
    std::vector<kit::PadFrame> pad = {{0, 0x80}, {0, 0x80}, {0, 0x80}, {0, button}};
    A0 = kScript;
    kit::FrameStepper s;
    s.budget(50).pad_script(pad);
    EXPECT_EQ(s.run(F_05AC6C), 4) << "button " << (int)button;
    TearDown();
  }
}

TEST_F(DialogueRunners, RunnerThreeThenRunnerOneClosesTheKeptPanels) {
  dlg::leaves_panels = 2;
  run(F_05AD38);
  EXPECT_EQ(rd8(Panel_Count), 2);
  dlg::log.clear();
  dlg::leaves_panels = 1;
  EXPECT_EQ(run(F_05AC6C), 6);
  EXPECT_EQ(dlg::log, (Log{"open 1 fast", kText, "frame A", "frame A", "frame A", "panel 3",
                           "frame AB", "panel 2", "frame AB", "panel 1", "frame AB",
                           "close fast", "chunks 123456"}));
}

// Runner 2 closes nothing: the message window, the speaker window and the
// panels stay drawn while their counts read 0; the chunks are not unpacked.
TEST_F(DialogueRunners, RunnerTwoForgetsTheWindowsAndPanels) {
  dlg::leaves_speaker = true;
  dlg::leaves_panels = 2;
  wr8(Window_Count, 1);  // a window already open beneath
  m68k.Z = false;
  EXPECT_EQ(run(F_05ACE2), 3);
  EXPECT_EQ(dlg::log, (Log{"open 1 fast", kText, "frame A", "frame A", "frame A"}));
  EXPECT_EQ(rd8(Window_Count), 0);
  EXPECT_EQ(rd8(Panel_Count), 0);
  EXPECT_EQ(rd8(Text_SpeakerOpen), 0);
  EXPECT_EQ(rd8(Sound_Queue), 0xF3);
  EXPECT_EQ(D0, 0u);
  EXPECT_TRUE(m68k.Z);
}

// The Get-and-run entries print string D0.b of Dialogue_Bank with their
// runner (D0's high byte of the low word does not count).
TEST_F(DialogueRunners, GetAndRunEntriesLookTheStringUp) {
  const u8 bank[] = {'a', 0xFF, 'b', 0xFF, 'c', 0xFF, 'd', 0xFF, 'e', 0xFF, 'f', 0xFF};
  struct Twin {
    m68k_func* entry;
    const char* printer;
  };
  for (const Twin& t : {Twin{F_05AC66, "text"}, Twin{F_05ACDC, "text"}, Twin{F_05AD32, "text"},
                        Twin{F_05ADA2, "text3"}, Twin{F_05ADF8, "text"}}) {
    SetUp();
    for (u32 i = 0; i < sizeof bank; i++) wr8(Dialogue_Bank + i, bank[i]);
    D0 = 0x0105;
    kit::FrameStepper s;
    s.budget(50).pad_script(dlg::press_a_after(1));
    s.run(t.entry);
    ASSERT_GE(dlg::log.size(), 2u);
    EXPECT_EQ(dlg::log[1], std::string(t.printer) + " FF300A d3=1 d4=0");
    TearDown();
  }
}

// All open panels closed, the last opened first, one frame each with both
// planes sent; the registers other than D0 kept.
TEST_F(DialogueRunners, PanelDestroyAllOneFrameAPanel) {
  struct PanelCase {
    u8 open;
    int frames;
    u32 d0;
    Log log;
  };
  const std::vector<PanelCase> cases = {
      {0, 0, 0, {}},
      {1, 1, 0x0000FFFF, {"panel 1", "frame AB"}},
      {3, 3, 0x0000FFFF, {"panel 3", "frame AB", "panel 2", "frame AB", "panel 1", "frame AB"}},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.open) + " open");
    SetUp();
    wr8(Panel_Count, c.open);
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x11110000u * (u32)(i + 1) + 0x1234;
    for (int i = 0; i < 5; i++) m68k.A[i] = 0x00A00000u + 0x1000u * (u32)i;
    const M68kState before = m68k;
    kit::FrameStepper s;
    s.budget(20);
    EXPECT_EQ(s.run(F_05AE74), c.frames);
    EXPECT_EQ(dlg::log, c.log);
    EXPECT_EQ(rd8(Panel_Count), 0);
    EXPECT_EQ(D0, c.d0);
    for (int i = 1; i < 8; i++) EXPECT_EQ(m68k.D[i], before.D[i]) << "D" << i;
    for (int i = 0; i < 7; i++) EXPECT_EQ(m68k.A[i], before.A[i]) << "A" << i;
    TearDown();
  }
}

}  // namespace
