// Window_Update's dispatch to the top window's handler, a menu driven by
// handlers through the window stack, and the generic handler.
#include <gtest/gtest.h>

#include "tests/game/kernel/window_fixture.h"

namespace {

using namespace wf;

constexpr u32 kDriver = 0x001100;

std::vector<std::string> events;
bool driver_waiting;  // the frame wait is the driver loop's own
M68kState at_handler;

u32 record_handler() {
  at_handler = m68k;
  return RTS();
}

// Sets bit 0 of FFEC9B; true when it was clear (the handler's set-up).
bool first_call() {
  u8 b = rd8(Window_SetUp);
  wr8(Window_SetUp, b | 1);
  return (b & 1) == 0;
}

// The menu of window 0: three entries one below the other. A opens window
// 5 fast on the choice, B closes the menu.
u32 menu_handler() {
  if (first_call()) {
    setw(D0, 0x98);
    setw(D1, 0xA0);
    A0 = 0xFFFF0000u | Window_Choice1;
    JSR(F_06982C, RA_IN(kHandler0));
    events.push_back("set up menu");
    return RTS();
  }
  setw(D0, 2);
  A0 = 0xFFFF0000u | Window_Choice1;
  JSR(F_0698DA, RA_IN(kHandler0));
  if (rd8(Joypad_Pressed) & 0x60) {
    wr8(Sound_Queue, 0xF3);
    JSR(F_069A32, RA_IN(kHandler0));
    wr16(A4, 0);
    JSR(F_069F6A, RA_IN(kHandler0));
    wr8(Window_DrawMode, 2);
    D0 = 5;
    JSR(F_0685B6, RA_IN(kHandler0));
    wr8(Window_SetUp, rd8(Window_SetUp) & 0xFE);
    events.push_back("open 5 on choice " + std::to_string(rd8(Window_Choice1)));
  } else if (rd8(Joypad_Pressed) & 0x10) {
    wr16(A4, 0);
    JSR(F_069F6A, RA_IN(kHandler0));
    wr8(Window_DrawMode, 0);
    JSR(F_0687CC, RA_IN(kHandler0));
    events.push_back("close menu");
  }
  return RTS();
}

// Window 5 only shows something; B closes it at once and has the menu set
// itself up again.
u32 child_handler() {
  if (first_call()) {
    events.push_back("set up 5");
    return RTS();
  }
  if (rd8(Joypad_Pressed) & 0x10) {
    wr8(Window_DrawMode, 1);
    JSR(F_0687CC, RA_IN(kHandler5));
    wr8(Window_SetUp, rd8(Window_SetUp) & 0xFE);
    events.push_back("close 5");
  }
  return RTS();
}

// A field routine's menu loop: the first window and one update, then an
// update and a plane send a frame while a window is open.
u32 driver() {
  D0 = 0;
  JSR(F_0685B6, RA_IN(kDriver));
  JSR(F_0697D0, RA_IN(kDriver));
  while (rd8(Window_Count) != 0) {
    JSR(F_0697D0, RA_IN(kDriver));
    driver_waiting = true;
    JSR(F_041682, RA_IN(kDriver));
    driver_waiting = false;
  }
  return RTS();
}

class WindowHandlers : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    events.clear();
    driver_waiting = false;
  }
};

TEST_F(WindowHandlers, UpdateJumpsToTheTopWindowsHandler) {
  kit::ScopedTable table{ktest::game_table_plus({{kHandler5, record_handler, "Handler5"}})};
  wr32(Window_GroupBase, Window_DefaultGroup);
  wr16(Window_Top, 5);
  for (int i = 0; i < 8; i++) m68k.D[i] = 0x01010101u * (u32)(i + 1);
  for (int i = 0; i < 5; i++) m68k.A[i] = 0x02020202u * (u32)(i + 1);
  M68kState before = m68k;
  kit::call_routine(F_0697D0);  // the handler's return comes back here
  EXPECT_EQ(at_handler.D[0], 0x01010000u | 0x0028);
  EXPECT_EQ(at_handler.A[0], kHandler5);
  EXPECT_EQ(rd32(Window_DefaultGroup + 0x2C), kHandler5);
  // Everything else reaches the handler as the caller left it.
  for (int i = 1; i < 8; i++) EXPECT_EQ(at_handler.D[i], before.D[i]) << "d" << i;
  for (int i = 1; i < 7; i++) EXPECT_EQ(at_handler.A[i], before.A[i]) << "a" << i;
}

TEST_F(WindowHandlers, MenuRunByHandlers) {
  kit::ScopedTable table{ktest::game_table_plus({{kHandler0, menu_handler, "Menu"},
                                          {kHandler5, child_handler, "Child"},
                                          {kDriver, driver, "Driver"}})};
  fill_plane();
  std::vector<u8> under = plane();
  std::vector<u8> presses = {kDown, kA, 0, kB, kB, kB, 0};
  size_t next_press = 0;
  std::vector<std::string> states;  // top window and count at each driver wait
  auto pad = [&](int) -> u8 {
    if (!driver_waiting) return 0;
    return next_press < presses.size() ? presses[next_press++] : 0;
  };
  auto look = [&](int) {
    if (!driver_waiting) return;
    states.push_back(std::to_string(rd16(Window_Top)) + ":" + std::to_string(rd8(Window_Count)));
    if (rd16(Window_Top) == 5 && rd8(Window_Count) == 2) {
      EXPECT_EQ(at(3, 6), 0xC6E8) << "the chosen entry is marked in the menu";
      EXPECT_EQ(rd16(Window_Cursor_Obj), 0) << "the cursor object is gone";
    }
  };
  int frames = run(driver, pad, look);
  EXPECT_EQ(events, (std::vector<std::string>{"set up menu", "open 5 on choice 1", "set up 5",
                                              "close 5", "set up menu", "close menu"}));
  EXPECT_EQ(states, (std::vector<std::string>{"0:1", "0:1", "5:2", "5:2", "0:1", "0:1", "0:0"}));
  // Opening the menu 5, the driver's 7, window 5 fast 2, its closing at once
  // none, the menu's closing 6.
  EXPECT_EQ(frames, 5 + 7 + 2 + 0 + 6);
  EXPECT_EQ(plane(), under);
  EXPECT_EQ(rd8(Window_Choice1), 1) << "the choice bytes are the caller's to clear";
  EXPECT_EQ(rd16(Window_BackupNext), 0x6040);
}

TEST_F(WindowHandlers, GenericHandlerPrintsEveryCallAndClosesOnB) {
  kit::ScopedTable table{ktest::game_table_plus({{kHandler0, record_handler, "Handler0"}})};
  fill_plane();
  std::vector<u8> under = plane();
  open_at_once(9);
  EXPECT_EQ(rd16(Window_Top), 9);

  // Record 9 at screen (5, 5): its script "AB" goes into the first
  // interior cell, printed at once.
  EXPECT_EQ(run(F_0697D0), 0);
  EXPECT_EQ(at(6, 6), 0xC6C1);
  EXPECT_EQ(at(7, 6), 0xC6C2);
  wr16(cell(6, 6), 0);
  EXPECT_EQ(run(F_0697D0), 0);
  EXPECT_EQ(at(6, 6), 0xC6C1) << "printed again on the next call";

  // B: the window closes (here at once) and record 0 supplies the next
  // handler.
  wr8(Joypad_Pressed, kB);
  wr8(Window_DrawMode, 1);
  EXPECT_EQ(run(F_0697D0), 0);
  EXPECT_EQ(rd8(Window_Count), 0);
  EXPECT_EQ(plane(), under);
  EXPECT_EQ(rd16(Window_Top), 0);
  at_handler = M68kState{};
  EXPECT_EQ(run(F_0697D0), 0);
  EXPECT_EQ(at_handler.A[0], kHandler0);
}

}  // namespace
