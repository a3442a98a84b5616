// The text engine: scripts printed page by page into the text tiles, typed
// and instant, with their frame counts; line wraps, page ends with the
// arrow, yes/no choices, flag branches, waits, stops and the resume
// pointer, the speaker window, and the limits of the text buffer.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/kernel/text_buffer.h"
#include "tests/game/kernel/text_page.h"
#include "tests/game/kernel/window_fixture.h"

namespace {

using namespace wf;

class TextEngine : public MessageWindow {
 protected:
  int text(const std::vector<u8>& script, u16 mode, std::function<u8(int)> pad = nullptr,
           std::function<void(int)> at_frame = nullptr) {
    return print_text(F_06A090, script, mode, pad, at_frame);
  }

  std::string page() { return text_page(); }
};

// Joypad_Pressed: the button after frame wait `frame` (none for 0).
std::function<u8(int)> press_at(int frame, u8 button = kC) {
  return [=](int n) -> u8 { return n == frame ? button : 0; };
}

TEST_F(TextEngine, TypedTextWithTheMessageSpeed) {
  struct Case {
    u16 speed;
    u8 held;
    int frames;
  } cases[] = {{2, 0, 5 * 3 + 1}, {2, kA, 5 + 1}, {0, 0, 5 + 1}, {4, kLeft, 5 * 5 + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    wr16(Message_Speed, c.speed);
    wr8(Joypad_Held, c.held);
    wr8(Text_CutsceneMode, 1);
    kd::seen = kd::Log{};
    EXPECT_EQ(text(bytes("HELLO") + std::vector<u8>{0xFF, 0x41}, 0), c.frames);
    EXPECT_EQ(page(), "HELLO|");
    // One 32-word transfer per character into its slot, each done at the
    // frame wait after it.
    ASSERT_EQ(kd::seen.performed.size(), 5u);
    int per = c.frames == 6 ? 1 : (c.frames - 1) / 5;
    for (u32 i = 0; i < 5; i++)
      EXPECT_EQ(kd::seen.performed[i], (kd::Transfer{0xFF7000, 0xB000 + 64 * i, 32, 1 + per * (int)i}));
    EXPECT_EQ(rd16(Text_Resume_Ptr), (kScript + 6) & 0xFFFF);
    EXPECT_EQ(rd8(Text_CutsceneMode), 0);
    EXPECT_EQ(m68k.D[1] & 0xFFFF, 5u);
    EXPECT_EQ(m68k.D[2] & 0xFFFF, 0u);
  }
  // The text area's cells are in plane A for the next plane send.
  for (u32 c = 0; c < 32; c++) EXPECT_EQ(at(4 + c, 24), area_cell(3, c));
}

TEST_F(TextEngine, InstantPagesAndPageEnds) {
  std::vector<u8> full;
  for (int i = 0; i < 64; i++) full.push_back((u8)('A' + i % 26));
  std::string full_page =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF|GHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL";
  struct Case {
    const char* what;
    std::vector<u8> tail;
    int press;               // page wait frame of the button, 0: none
    int frames;
    std::string last_page;
    u32 end;                 // bytes of the script consumed
  } cases[] = {
      {"ends at the page end", {0xFF}, 0, 1, full_page, 65},
      {"F7 at the page end", {0xF7}, 0, 1, full_page, 65},
      {"one wait for FD at the page end", {0xFD, 0x5A, 0xFE}, 2, 3, "|", 67},
      {"then a new page", {0xFD, 0xFF}, 3, 3 + 1 + 1, "|", 66},
      {"a page end needs a button", {0x5A, 0xFF}, 1, 1 + 1 + 1, "Z|", 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nd::calls.clear();
    kd::seen = kd::Log{};
    std::string at_wait;
    int frames = text(full + c.tail, 1, press_at(c.press),
                      [&](int n) { if (n == 1) at_wait = page(); });
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(at_wait, full_page) << "the full page is sent at the first frame";
    EXPECT_EQ(page(), c.last_page);
    EXPECT_EQ(m68k.A[0], kScript + c.end);
    EXPECT_EQ(nd::calls.empty(), c.press == 0) << "the arrow only in a page wait";
    EXPECT_EQ(rd16(Text_Resume_Ptr), (kScript + c.end) & 0xFFFF);
  }
}

TEST_F(TextEngine, LinesWrapWithoutEmptyLines) {
  std::vector<u8> line;
  for (int i = 0; i < 32; i++) line.push_back('a' + i % 26);
  std::string first = "abcdefghijklmnopqrstuvwxyzabcdef";
  struct Case {
    std::vector<u8> script;
    std::string page;
  } cases[] = {
      {line + std::vector<u8>{0xFC, 'B', 0xFF}, first + "|B"},
      {line + std::vector<u8>{'B', 0xFF}, first + "|B"},
      {std::vector<u8>{'A', 0xFC, 'B', 0xFF}, "A|B"},
      {std::vector<u8>{'A', 0xFC, 0xFC, 0xFF}, "A|"},
      // Prefixes: the next byte is a character whatever it is.
      {std::vector<u8>{0xE3, 0xF5, 0xE0, 0xFF, 0xE0, 'K', 0xFF}, "u\x7FK|"},
  };
  for (const Case& c : cases) {
    text(c.script, 1);
    EXPECT_EQ(page(), c.page);
  }
}

TEST_F(TextEngine, ACharacterForAThirdLineStartsANewPage) {
  kit::RamSnapshot ram;
  int frames = text({'A', 0xFC, 0xFC, 'B', 'C', 0xFF}, 1, press_at(2));
  // The page end's wait (two frames, then one), and FF's frame.
  EXPECT_EQ(frames, 2 + 1 + 1);
  EXPECT_EQ(page(), "BC|");
  // Nothing outside the text buffer, the text area, the work cells and the
  // stack.
  for (u32 a : ram.changed())
    EXPECT_TRUE((a >= 0xFF7000 && a < 0xFF8000) || (a >= 0xFF8000 + 21 * 128 && a < 0xFF8000 + 25 * 128) ||
                a >= 0xFFC000 || (a >= kit::kTestStack - 0x100 && a < kit::kTestStack))
        << std::hex << a;
}

TEST_F(TextEngine, StopsAndTheResumePointer) {
  // F7 stops and keeps the place; calling again from it goes on with a new
  // page.
  wr8(Text_CutsceneMode, 1);
  EXPECT_EQ(text(bytes("AB") + std::vector<u8>{0xF7} + bytes("CD") + std::vector<u8>{0xFE}, 0), 6);
  EXPECT_EQ(rd16(Text_Resume_Ptr), (kScript + 3) & 0xFFFF);
  EXPECT_EQ(rd8(Text_CutsceneMode), 0);
  EXPECT_EQ(page(), "AB|");
  m68k.A[0] = 0xFFFF0000u | rd16(Text_Resume_Ptr);
  m68k.D[4] = 0;
  EXPECT_EQ(run(F_06A090), 6);
  EXPECT_EQ(page(), "CD|");
  EXPECT_EQ(rd16(Text_Resume_Ptr), (kScript + 6) & 0xFFFF);

  // The codes without a use in the text engine stop it storing nothing; an
  // instant page is then not sent.
  for (u8 code : {0xF0, 0xF1, 0xF3, 0xF8, 0xFB}) {
    SCOPED_TRACE(code);
    wr16(Text_Resume_Ptr, 0x1234);
    wr8(Text_CutsceneMode, 1);
    kd::seen = kd::Log{};
    EXPECT_EQ(text({'A', code, 'B', 0xFF}, 1), 0);
    EXPECT_EQ(m68k.A[0], kScript + 2);
    EXPECT_EQ(rd16(Text_Resume_Ptr), 0x1234);
    EXPECT_EQ(rd8(Text_CutsceneMode), 1);
    EXPECT_TRUE(kd::seen.performed.empty());
  }
}

TEST_F(TextEngine, WaitsFlagsAndActions) {
  struct Case {
    const char* what;
    std::vector<u8> script;
    u8 flags;  // EventFlags byte 0
    int frames;
    std::string page;
  } cases[] = {
      {"F9 1", {'A', 0xF9, 1, 'B', 0xFE}, 0, 1, "AB|"},
      {"F9 0", {'A', 0xF9, 0, 'B', 0xFE}, 0, 256, "AB|"},
      {"F6 skips a byte", {'A', 0xF6, 'X', 'B', 0xFE}, 0, 0, "AB|"},
      {"flag clear", {'A', 0xFA, 3, 1, 'B', 0xFF, 'C', 0xFE}, 0x00, 1, "AB|"},
      {"flag set", {'A', 0xFA, 3, 1, 'B', 0xFF, 'C', 0xFE}, 0x10, 0, "AC|"},
      {"flag set, two strings", {'A', 0xFA, 3, 2, 'B', 0xFF, 'C', 0xFF, 'D', 0xFE}, 0x10, 0, "AD|"},
      {"flag set, none", {'A', 0xFA, 3, 0, 'B', 0xFE}, 0x10, 0, "A?B|"},
      {"action with a byte", {'A', 0xF2, 3, 0xC9, 'B', 0xFE}, 0, 1, "AB|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr8(0xFFF100, c.flags);
    EXPECT_EQ(text(c.script, 1), c.frames);
    // Instant text stopped by FE is not sent: look at the buffer itself.
    kit::call_routine(TextToVRAM);
    kd::vertical_interrupt();
    EXPECT_EQ(page(), c.page);
  }
  EXPECT_EQ(rd8(Sound_Queue), 0xC9);
}

TEST_F(TextEngine, YesNoChoice) {
  struct Case {
    const char* what;
    std::vector<u8> presses;  // while the cursor is up
    u8 answer, sound;
    std::string page;
  } cases[] = {
      {"B answers no", {kB}, 1, 0x00, "c|"},
      {"A on the first choice", {kA}, 0, 0xF3, "a|"},
      {"C after moving down", {kDown, kC}, 1, 0xF3, "c|"},
      {"start does nothing", {kStart, kA}, 0, 0xF3, "a|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr16(Message_Speed, 0);
    wr8(Sound_Queue, 0);
    wr8(Window_SetUp, 0x41);
    u32 top = rd16(Window_Top), prev = rd16(Window_Previous), group = rd32(Window_GroupBase);
    size_t next = 0;
    bool window_up = false;
    auto pad = [&](int) -> u8 {
      if ((rd16(Window_Cursor_Obj) & 0x7FFF) != 0x0034) return 0;
      window_up = window_up || (rd8(Window_Count) == 2 && at(27, 15) == 0xC6D9);
      return next < c.presses.size() ? c.presses[next++] : 0;
    };
    // "Q", the choice: yes goes on at once, no skips two strings.
    int frames = text({'Q', 0xF5, 0x00, 0x02, 'a', 0xFF, 'b', 0xFF, 'c', 0xFE}, 0, pad);
    EXPECT_TRUE(window_up) << "window 3 with the yes/no script, the cursor on it";
    EXPECT_EQ(page(), c.page) << "the chosen text starts a new page";
    EXPECT_EQ(rd8(Text_YesNoResult), c.answer);
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    EXPECT_EQ(rd8(Window_Choice1), 0);
    EXPECT_EQ(rd8(Window_SetUp), 0x40);
    EXPECT_EQ(rd16(Window_Cursor_Obj), 0);
    EXPECT_EQ(rd8(Window_Count), 1);
    EXPECT_EQ(rd16(Window_Top), top);
    EXPECT_EQ(rd16(Window_Previous), prev);
    EXPECT_EQ(rd32(Window_GroupBase), group);
    // "Q", window 3 opening, one frame before the first press is seen and
    // one per press, its closing, then the chosen text ("a" and FF's frame,
    // or "c" and FE).
    EXPECT_EQ(frames, 1 + 3 + (int)c.presses.size() + 4 + (c.answer == 0 ? 2 : 1));
  }
}

TEST_F(TextEngine, YesNoRightAfterAFullLineOrPage) {
  std::vector<u8> line(32, 'x');
  for (int lines : {1, 2}) {
    SCOPED_TRACE(lines);
    nd::calls.clear();
    std::vector<u8> script = line;
    if (lines == 2) script = script + line;
    script = script + std::vector<u8>{0xF5, 0x00, 0x00, 'a', 0xFF};
    auto pad = [](int) -> u8 { return (rd16(Window_Cursor_Obj) & 0x7FFF) == 0x0034 ? kA : 0; };
    // No delay, no line advance and no page wait before the choice.
    EXPECT_EQ(text(script, 1, pad), 3 + 1 + 4 + 1);
    EXPECT_EQ(std::count(nd::calls.begin(), nd::calls.end(), "arrow"), 0);
    EXPECT_EQ(page(), "a|");
  }
}

TEST_F(TextEngine, PageWaitArrow) {
  wr16(PlaneA_ScrollX, 0x0105);
  wr16(PlaneA_ScrollY, 0x0023);
  for (bool cutscene : {false, true}) {
    SCOPED_TRACE(cutscene);
    wr16(GameMode_RoutineIndex, 0x0C);
    wr16(Event_Request, 0x8000);
    wr8(Text_CutsceneMode, cutscene);
    nd::calls.clear();
    std::vector<u16> arrow;
    int frames = text({'A', 0xFD, 'B', 0xFF}, 1, press_at(2, kStart), [&](int n) {
      if (n == 1) arrow = {rd16(Window_Arrow_Obj), rd16(Window_Arrow_Obj + 0x2C), rd16(Window_Arrow_Obj + 0x2E)};
    });
    EXPECT_EQ(frames, 2 + 1 + 1);
    EXPECT_EQ(arrow, (std::vector<u16>{0x8030, 0x0183, 0x0147}));
    EXPECT_EQ(rd16(Window_Arrow_Obj), 0);
    EXPECT_EQ(page(), "B|");
    std::vector<std::string> want =
        cutscene ? std::vector<std::string>{"arrow", "build", "arrow", "build", "build"}
                 : std::vector<std::string>{"arrow", "load", "build", "arrow", "load", "build",
                                            "load", "build"};
    EXPECT_EQ(nd::calls, want);
  }
}

TEST_F(TextEngine, ButtonAlreadyPressedSkipsThePageWait) {
  std::vector<u8> full(64, 'x');
  wr8(Joypad_Pressed, kB);
  kd::seen = kd::Log{};
  EXPECT_EQ(text(full + std::vector<u8>{'Z', 0xFF}, 1), 2);
  // The full page was never sent; the next one was, at FF's frame.
  EXPECT_EQ(kd::seen.performed, (std::vector<kd::Transfer>{{0xFF7000, 0xB000, 0x800, 2}}));
  EXPECT_EQ(page(), "Z|");
}

TEST_F(TextEngine, SpeakerWindow) {
  u32 top = rd16(Window_Top), prev = rd16(Window_Previous), group = rd32(Window_GroupBase);
  EXPECT_EQ(text({'A', 0xF4, 0x05, 'B', 0xFF}, 1), 1);
  EXPECT_EQ(page(), "AB|");
  ASSERT_EQ(kd::seen.nem.size(), 1u);
  EXPECT_EQ(kd::seen.nem[0].art, 0x120500u);
  EXPECT_EQ(kd::seen.nem[0].vram, 0xAB80u);
  EXPECT_EQ(rd8(Text_SpeakerOpen), 1);
  EXPECT_EQ(rd8(Window_Count), 2);
  EXPECT_EQ(rd16(0xFFFF0000u | rd16(Window_Stack + 2)), 2) << "window 2 on the stack";
  // The message window stays the current one.
  EXPECT_EQ(rd16(Window_Top), top);
  EXPECT_EQ(rd16(Window_Previous), prev);
  EXPECT_EQ(rd32(Window_GroupBase), group);
  EXPECT_EQ(at(4, 12), 0xC6E9);
  for (u32 i = 0; i < 36; i++) EXPECT_EQ(at(5 + i % 6, 13 + i / 6), 0x255C + i) << i;

  // Another speaker: the open window is closed, a frame, the new one. A
  // speaker beyond the art table is ignored.
  EXPECT_EQ(text({0xF4, 0x07, 0xF4, 40, 'C', 0xFF}, 1), 2);
  EXPECT_EQ(kd::seen.nem.size(), 2u);
  EXPECT_EQ(kd::seen.nem[1].art, 0x120700u);
  EXPECT_EQ(rd8(Window_Count), 2);
  EXPECT_EQ(page(), "C|");

  // F4 0 closes it at once; the text's caller closes the message window.
  EXPECT_EQ(text({0xF4, 0x00, 'D', 0xFF}, 1), 1);
  EXPECT_EQ(rd8(Window_Count), 1);
  EXPECT_EQ(rd8(Text_SpeakerOpen), 0);
  M68kState before = m68k;
  kit::call_routine(F_06A29C);
  kit::expect_regs_kept(before, "");
  EXPECT_EQ(rd8(Window_Count), 1);
}

TEST_F(TextEngine, SpeakerInTheFieldMenuAndInCutscenes) {
  wr16(Game_Mode, 0x0C);
  wr16(GameMode_RoutineIndex, 4);
  // In the field menu F4 reads the speaker's slot too, also for 0.
  EXPECT_EQ(text({0xF4, 0x00, 0x02, 'A', 0xFF}, 1), 1);
  EXPECT_EQ(rd8(Text_SpeakerSlot), 2);
  EXPECT_EQ(page(), "A|");
  EXPECT_EQ(rd8(Window_Count), 1);
  EXPECT_EQ(text({0xF4, 0x03, 0x01, 'B', 0xFF}, 1), 1);
  EXPECT_EQ(rd16(0xFFFF0000u | rd16(Window_Stack + 2)), 0xDE);
  EXPECT_EQ(at(5 + 12, 13), 0x255C);
  EXPECT_EQ(page(), "B|");
  EXPECT_EQ(text({0xF4, 0x00, 0x00, 0xFF}, 1), 1);
  EXPECT_EQ(rd8(Window_Count), 1);

  wr16(GameMode_RoutineIndex, 0x0C);
  wr16(Event_Request, 0x80FF);
  wr8(Text_CutsceneMode, 1);
  EXPECT_EQ(text({0xF4, 0x01, 'C', 0xFF}, 1), 1);
  EXPECT_EQ(rd16(0xFFFF0000u | rd16(Window_Stack + 2)), 4);
  EXPECT_EQ(at(3, 14), 0x255C);
  EXPECT_EQ(rd8(Text_CutsceneMode), 0);
}

TEST_F(TextEngine, TextBufferMustBeClearOfTheBackups) {
  // Windows whose backups end at 0x6FF4, just below the text buffer.
  for (u32 id : {8u, 1u, 1u, 2u, 2u, 2u}) open_at_once(id);
  ASSERT_EQ(rd16(Window_BackupNext), 0x6FF4);
  EXPECT_EQ(text({'A', 0xFF}, 1), 1);
  struct Case {
    std::vector<u8> script;
  } cases[] = {{{'A', 0xF4, 0x01, 0xFF}}, {{'A', 0xF5, 0x00, 0x00, 0xFF}}};
  for (const Case& c : cases) {
    std::string report = fatal_report([&] { text(c.script, 1); });
    EXPECT_NE(report.find("a window backup would run into the text buffer"), std::string::npos)
        << report;
    EXPECT_EQ(rd16(Window_BackupNext), 0x6FF4);
  }
  open_at_once(5);
  std::string report = fatal_report([&] { text({'A', 0xFF}, 1); });
  EXPECT_NE(report.find("the window backups run into the text buffer"), std::string::npos)
      << report;
}

}  // namespace
