// The window contents printer: cells of the window font, wraps, line codes,
// marks, the typewriter delay, waits, flag branches, text actions, the
// speaker window, the page wait, the yes/no choice and the end codes.
#include <gtest/gtest.h>

#include "tests/game/kernel/window_fixture.h"

namespace {

using namespace wf;


class Contents : public Fixture {
 protected:
  struct Print {
    std::vector<u8> script;
    u16 col = 3, row = 4;  // screen cell of the first character
    u16 base = 0xC000;
    u16 window = 0;
    u16 mode = 1;  // D4: 0 typed
    m68k_func* fn = F_069A64;
  };

  // Prints a script from RAM; every register comes back. Returns the frames.
  int print(const Print& p, std::function<u8(int)> pad = nullptr,
            std::function<void(int)> at_frame = nullptr) {
    for (size_t i = 0; i < p.script.size(); i++) wr8(kScript + (u32)i, p.script[i]);
    m68k.D[0] = 0xAB000000u | p.col;
    m68k.D[1] = 0xCD000000u | p.row;
    m68k.D[2] = 0x12340000u | p.base;
    m68k.D[3] = 0x56780000u | p.window;
    m68k.D[4] = 0x9ABC0000u | p.mode;
    m68k.D[5] = 0x55555555;
    m68k.D[6] = 0x66666666;
    m68k.D[7] = 0x77777777;
    m68k.A[0] = kScript;
    m68k.A[1] = 0x11111111;
    m68k.A[2] = 0x22222222;
    m68k.A[3] = 0x33333333;
    m68k.A[4] = 0x44444444;
    M68kState before = m68k;
    int frames = run(p.fn, pad, at_frame);
    kit::expect_regs_kept(before, "");
    return frames;
  }
};

TEST_F(Contents, CellsOfCharacters) {
  struct Case {
    const char* what;
    std::vector<u8> script;
    u16 base;
    std::vector<u16> cells;  // from the first cell on, left to right
  } cases[] = {
      {"characters", {0x41, 0x80, 0xBF, 0xE5, 0xFE}, 0xC000, {0xC6C1, 0xC7C0, 0xC7FF, 0xC825}},
      {"mirrored", {0xF8, 0x41, 0xF8, 0x80, 0xFE}, 0xC000, {0xCEC1, 0xCFC0}},
      {"palette 1, no priority", {0x41, 0x42, 0xFE}, 0x2000, {0x26C1, 0x26C2}},
      {"skip a byte", {0x41, 0xF6, 0x42, 0x43, 0xFE}, 0xC000, {0xC6C1, 0xC6C3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill_plane();
    Print p;
    p.script = c.script;
    p.base = c.base;
    EXPECT_EQ(print(p), 0);
    for (size_t i = 0; i < c.cells.size(); i++) EXPECT_EQ(at(3 + (u32)i, 4), c.cells[i]) << i;
    EXPECT_EQ(at(3 + (u32)c.cells.size(), 4), 0x0100 + 4 * 64 + 3 + c.cells.size());
  }
}

TEST_F(Contents, WrapsWithinThePlane) {
  // Column 63 is followed by column 0 of the same row.
  wr16(PlaneA_ScrollX, 60 * 8);
  fill_plane();
  Print p;
  p.script = {0x41, 0x42, 0x43, 0xFE};
  p.col = 2;
  p.row = 5;
  print(p);
  EXPECT_EQ(at(62, 5), 0xC6C1);
  EXPECT_EQ(at(63, 5), 0xC6C2);
  EXPECT_EQ(at(0, 5), 0xC6C3);
  EXPECT_EQ(at(0, 6), 0x0100 + 6 * 64);

  // FB on row 31 goes to row 0; FC counts two rows from the line start,
  // which it leaves; the next FB counts from the same start.
  wr16(PlaneA_ScrollX, 0);
  fill_plane();
  p.script = {0x41, 0xFB, 0x42, 0xFC, 0x43, 0xFB, 0x44, 0xFE};
  p.col = 7;
  p.row = 31;
  print(p);
  EXPECT_EQ(at(7, 31), 0xC6C1);
  EXPECT_EQ(at(7, 0), 0xC6C2);
  EXPECT_EQ(at(7, 2), 0xC6C3);
  EXPECT_EQ(at(7, 1), 0xC6C4);
}

TEST_F(Contents, MarksAboveTheOutputCell) {
  struct Case {
    u8 code;
    u16 base;
    u16 below;  // the cell above the output cell holds this
    u16 want;
  } cases[] = {
      {0xF0, 0xC000, 0xC6EA, 0xC6F1}, {0xF0, 0x8000, 0xC6EA, 0xC6ED},
      {0xF1, 0xC000, 0x06F2, 0xC6F2}, {0xF0, 0xC000, 0x06F2, 0xC7EE},
      {0xF1, 0xC000, 0x1234, 0xC7EF}, {0xF0, 0x2000, 0xC6EA, 0x46EF},
      {0xF1, 0x6000, 0xC6EA, 0x46EC}, {0xF0, 0xE800, 0x06F1, 0xCEEB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << (int)c.code << " " << c.base);
    fill_plane();
    wr16(cell(5, 0), c.below);
    Print p;
    p.script = {0x41, c.code, 0x42, 0xFE};
    p.base = c.base;
    p.col = 4;
    p.row = 1;
    print(p);
    EXPECT_EQ(at(5, 0), c.want) << "the mark goes over the cell above the output cell";
    EXPECT_EQ(at(5, 1), (u16)(c.base + 0x680 + 0x42)) << "and the output does not move";
    // On row 0 the cell above is on row 31.
    wr16(cell(5, 31), c.below);
    p.script = {c.code, 0xFE};
    p.col = 5;
    p.row = 0;
    print(p);
    EXPECT_EQ(at(5, 31), c.want);
  }
}

TEST_F(Contents, TypewriterAndWaits) {
  struct Case {
    const char* what;
    std::vector<u8> script;
    u16 mode, speed;
    u8 held;
    int frames;
    u32 printed;  // characters printed from (3, 4) on
  } cases[] = {
      {"speed 2", {0x41, 0x42, 0x43, 0xFE}, 0, 2, 0, 9, 3},
      {"a button held", {0x41, 0x42, 0x43, 0xFE}, 0, 2, kA, 3, 3},
      {"start held", {0x41, 0xFE}, 0, 4, kStart, 1, 1},
      {"a direction held does not hurry", {0x41, 0xFE}, 0, 4, kUp, 5, 1},
      {"mirrored characters wait too", {0xF8, 0x41, 0xFE}, 0, 1, 0, 2, 1},
      {"instant", {0x41, 0x42, 0x43, 0xFE}, 1, 2, 0, 0, 3},
      {"F9 1", {0xF9, 0x01, 0xFE}, 1, 2, 0, 1, 0},
      {"F9 0", {0xF9, 0x00, 0xFE}, 1, 2, 0, 256, 0},
      {"FF shows the plane", {0x41, 0xFF, 0x42}, 1, 2, 0, 1, 1},
      {"F7 ends", {0x41, 0xF7, 0x42, 0xFF}, 1, 2, 0, 0, 1},
      {"FE ends", {0x41, 0xFE, 0x42, 0xFF}, 1, 2, 0, 0, 1},
      {"F3 ends", {0x41, 0xF3, 0x42, 0xFF}, 1, 2, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill_plane();
    wr16(Message_Speed, c.speed);
    wr8(Joypad_Held, c.held);
    wr8(Text_CutsceneMode, 1);
    Print p;
    p.script = c.script;
    p.mode = c.mode;
    kd::seen = kd::Log{};
    EXPECT_EQ(print(p), c.frames);
    EXPECT_EQ(kd::seen.plane_sends, c.frames);
    EXPECT_EQ(rd8(Text_CutsceneMode), 0) << "every end clears the cutscene text mode";
    for (u32 i = 0; i < 4; i++)
      EXPECT_EQ(at(3 + i, 4) >> 12, i < c.printed ? 0xCu : 0x0u) << "cell " << i;
  }
  EXPECT_EQ(rd16(Text_Resume_Ptr), 0) << "the printer keeps no resume position";
}

TEST_F(Contents, FlagBranches) {
  struct Case {
    bool set;
    u8 t;
    std::vector<u16> cells;
  } cases[] = {
      {false, 2, {0xC6C1, 0xC6C2}},  // t is skipped, "B" printed
      {true, 2, {0xC6C1, 0xC6C4}},   // on after the second 0xFF from t
      {true, 1, {0xC6C1, 0xC6C3}},   // on after the 0xFF that ends the string
      {true, 0, {0xC6C1, 0xC680}},   // t itself, a character 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.set << " " << (int)c.t);
    fill_plane();
    wr8(0xFFF100 + 0x25 / 8, c.set ? 0x80 >> (0x25 % 8) : 0);
    Print p;
    p.script = {0x41, 0xFA, 0x25, c.t, 0x42, 0xFE, 0xFF, 0x43, 0xFE, 0xFF, 0x44, 0xFE};
    nd::calls.clear();
    print(p);
    EXPECT_EQ(at(3, 4), c.cells[0]);
    EXPECT_EQ(at(4, 4), c.cells[1]);
    EXPECT_EQ(nd::calls[0], "flag 25");
  }
}

TEST_F(Contents, TextActionsKeepTheOutputPosition) {
  fill_plane();
  Print p;
  // Action 3 (the table's fourth entry) takes a sound byte and waits a
  // frame; action 5 does nothing.
  p.script = {0x41, 0xF2, 0x03, 0xC4, 0x42, 0xF2, 0x05, 0x43, 0xFB, 0x44, 0xFE};
  EXPECT_EQ(print(p), 1);
  EXPECT_EQ(nd::calls, (std::vector<std::string>{"action sound C4", "action null"}));
  EXPECT_EQ(rd8(Sound_Queue), 0xC4);
  EXPECT_EQ(at(3, 4), 0xC6C1);
  EXPECT_EQ(at(4, 4), 0xC6C2);
  EXPECT_EQ(at(5, 4), 0xC6C3);
  EXPECT_EQ(at(3, 5), 0xC6C4);
}

TEST_F(Contents, SpeakerWindow) {
  fill_plane();
  std::vector<u8> under = plane();
  // F4 0 with no speaker window: nothing at all.
  Print p;
  p.script = {0xF4, 0x00, 0x41, 0xFE};
  EXPECT_EQ(print(p), 0);
  EXPECT_EQ(rd8(Window_Count), 0);

  // F4 3: the portrait art to tile 0x55C, window 2 at once, the portrait's
  // 6 x 6 cells at screen (5, 13); the printing goes on where it was.
  wr16(Window_Top, 0x44);
  p.script = {0x41, 0xF4, 0x03, 0x42, 0xFE};
  EXPECT_EQ(print(p), 0);
  ASSERT_EQ(kd::seen.nem.size(), 1u);
  EXPECT_EQ(kd::seen.nem[0].art, 0x120300u);
  EXPECT_EQ(kd::seen.nem[0].vram, 0xAB80u);
  EXPECT_EQ(rd8(Text_SpeakerOpen), 1);
  EXPECT_EQ(rd8(Window_Count), 1);
  EXPECT_EQ(rd16(Window_Top), 2) << "the speaker window is the top window";
  EXPECT_EQ(rd16(Window_Previous), 0x44);
  EXPECT_EQ(at(4, 12), 0xC6E9);
  for (u32 i = 0; i < 36; i++) EXPECT_EQ(at(5 + i % 6, 13 + i / 6), 0x255C + i) << i;
  EXPECT_EQ(at(3, 4), 0xC6C1);
  EXPECT_EQ(at(4, 4), 0xC6C2);

  // F4 4 while it is open: closed, a frame, opened again with speaker 4.
  // A speaker beyond the art table's 39 is ignored.
  p.script = {0xF4, 0x04, 0xF4, 40, 0xFE};
  EXPECT_EQ(print(p), 1);
  EXPECT_EQ(kd::seen.nem.back().art, 0x120400u);
  EXPECT_EQ(kd::seen.nem.size(), 2u);
  EXPECT_EQ(rd8(Window_Count), 1);
  EXPECT_EQ(rd8(Text_SpeakerOpen), 1);

  // F4 0 closes it at once; the closer does nothing with none open.
  p.script = {0xF4, 0x00, 0xFE};
  EXPECT_EQ(print(p), 0);
  EXPECT_EQ(rd8(Window_Count), 0);
  EXPECT_EQ(rd8(Text_SpeakerOpen), 0);
  M68kState before = m68k;
  kit::call_routine(F_069D2C);
  kit::expect_regs_kept(before, "");

  // In the field menu the window and the portrait move with the speaker's
  // slot; in cutscene text mode they take the cutscene layout.
  wr16(Game_Mode, 0x0C);
  wr16(GameMode_RoutineIndex, 4);
  wr8(Text_SpeakerSlot, 2);
  p.script = {0xF4, 0x01, 0xFE};
  print(p);
  EXPECT_EQ(rd16(Window_Top), 0xDF);
  EXPECT_EQ(at(5 + 24, 13), 0x255C);
  p.script = {0xF4, 0x00, 0xFE};
  print(p);

  wr16(GameMode_RoutineIndex, 0x0C);
  wr16(Event_Request, 0x8001);
  wr8(Text_CutsceneMode, 1);
  p.script = {0xF4, 0x01, 0xFE};
  print(p);
  EXPECT_EQ(rd16(Window_Top), 4);
  EXPECT_EQ(at(3, 14), 0x255C);
}

TEST_F(Contents, PageWait) {
  open_at_once(0);
  for (bool cutscene : {false, true}) {
    SCOPED_TRACE(cutscene);
    wr16(GameMode_RoutineIndex, 0x0C);
    wr16(Event_Request, 0x8000);
    wr8(Text_CutsceneMode, cutscene);
    nd::calls.clear();
    std::vector<u16> arrow;
    Print p;
    p.script = {0x41, 0xFB, 0x42, 0xFD, 0x43, 0xFE};
    p.col = 3;
    p.row = 4;
    auto look = [&](int n) {
      if (n == 1) {
        arrow = {rd16(Window_Arrow_Obj), rd16(Window_Arrow_Obj + 0x2C), rd16(Window_Arrow_Obj + 0x2E)};
        EXPECT_EQ(at(3, 5), 0xC6C2) << "the page is on screen during the wait";
      }
    };
    // The button comes after the third frame; then one more frame.
    int frames = print(p, [](int n) -> u8 { return n == 3 ? kC : 0; }, look);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ((arrow[0] & 0x7FFF), 0x0030);
    EXPECT_EQ(arrow[1], 0x0170);
    EXPECT_EQ(arrow[2], 0x014A);
    EXPECT_EQ(rd16(Window_Arrow_Obj), 0) << "the arrow is gone";
    // Window 0 was blanked at once; the new page starts at the line start.
    EXPECT_EQ(at(3, 4), 0xC680);
    EXPECT_EQ(at(3, 5), 0xC6C3);
    std::vector<std::string> want =
        cutscene ? std::vector<std::string>{"arrow", "build", "arrow", "build", "arrow", "build",
                                            "build"}
                 : std::vector<std::string>{"arrow", "load", "build", "arrow", "load", "build",
                                            "arrow", "load", "build", "load", "build"};
    EXPECT_EQ(nd::calls, want);
  }

  // A button already pressed when the page ends: no wait at all.
  wr8(Joypad_Pressed, kB);
  Print p;
  p.script = {0x41, 0xFD, 0xFE};
  EXPECT_EQ(print(p), 1);
}

TEST_F(Contents, YesNoChoice) {
  struct Case {
    const char* what;
    std::vector<u8> presses;  // at the choice's frames
    u8 answer;
    u8 sound;
    u16 next;  // the cell printed after the choice
  } cases[] = {
      {"B answers no", {0, kB}, 1, 0, 0xC6C3},
      {"A on the first choice", {0, kA}, 0, 0xF3, 0xC6C2},
      {"C after moving down", {0, kDown, kC}, 1, 0xF3, 0xC6C3},
      {"start does nothing", {0, kStart, kUp, kUp, kA}, 0, 0xF3, 0xC6C2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::reset_machine();
    SetUp();
    fill_plane();
    open_at_once(0);
    wr8(Window_SetUp, 0x81);
    wr8(Window_Choice1, 0);
    Print p;
    // "Q", the choice, then yes: skip one string, no: skip two.
    p.script = {0x51, 0xF5, 0x01, 0x02, 0x41, 0xFF, 0x42, 0xFE, 0xFF, 0x43, 0xFE};
    int opened = 0;
    bool window_seen = false;
    auto pad = [&](int n) -> u8 {
      // Window 3 (6 wide) takes three frames to open; the presses count
      // from the first choice frame on.
      if (n < 3) return 0;
      size_t i = (size_t)(n - 3);
      return i < c.presses.size() ? c.presses[i] : 0;
    };
    auto look = [&](int n) {
      if (n == 4) {
        window_seen = rd8(Window_Count) == 2 && at(27, 15) == 0xC6D9 && at(27, 16) == 0xC6CE;
        opened = rd16(Window_Cursor_Obj) & 0x7FFF;
      }
    };
    int frames = print(p, pad, look);
    EXPECT_TRUE(window_seen) << "window 3 with the yes/no script";
    EXPECT_EQ(opened, 0x0034) << "the cursor is up";
    EXPECT_EQ(rd8(Text_YesNoResult), c.answer);
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    EXPECT_EQ(rd8(Window_Choice1), 0);
    EXPECT_EQ(rd8(Window_SetUp), 0x80) << "the top window's handler sets up again";
    EXPECT_EQ(rd16(Window_Cursor_Obj), 0);
    EXPECT_EQ(rd8(Window_Count), 1);
    EXPECT_EQ(frames, 3 + (int)c.presses.size() - 1 + 4);
    // Window 0 is drawn again, blank, and the printing goes on where it was.
    EXPECT_EQ(at(3, 4), 0xC680);
    EXPECT_EQ(at(4, 4), c.next);
  }
}

TEST_F(Contents, PlaneBEntry) {
  wr16(PlaneB_ScrollX, 10 * 8);
  wr16(PlaneB_ScrollY, 3 * 8 + 5);
  fill_plane(PlaneBBuf);
  fill_plane(PlaneABuf);
  std::vector<u8> plane_a = plane(PlaneABuf);
  Print p;
  p.fn = F_069A76;
  p.script = {0x41, 0xFB, 0x42, 0xFE};
  print(p);
  EXPECT_EQ(at(13, 7, PlaneBBuf), 0xC6C1);
  EXPECT_EQ(at(13, 8, PlaneBBuf), 0xC6C2);
  EXPECT_EQ(plane(PlaneABuf), plane_a);
}

}  // namespace
