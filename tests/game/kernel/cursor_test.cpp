// Menu cursors: placement under the fine scroll, one frame of choice input
// with its wraps and sound, the cursor mark, and the object steps with the
// sprite rebuilds.
#include <gtest/gtest.h>

#include "tests/game/kernel/window_fixture.h"

namespace {

using namespace wf;

constexpr u32 kChoiceByte = 0xFFE300;

class Cursor : public Fixture {
 protected:
  // A cursor placed at (x, y) on the given choice, as a placement leaves it.
  void place(u16 x, u16 y, u8 choice) {
    wr8(kChoiceByte, choice);
    m68k.D[0] = x;
    m68k.D[1] = y;
    m68k.A[0] = kChoiceByte;
    kit::call_routine(F_06982C);
  }
};

TEST_F(Cursor, Placements) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u8 choice;
    u16 x, y;       // sprite position expected
    u32 d0;         // D0 expected (low word for the 24-step entry)
    bool front;     // front-list bit set
  } cases[] = {
      {"InitWindowCursor", F_06982C, 1, 0x015D, 0x0108, 16, true},
      {"InitWindowCursor, choice 0", F_06982C, 0, 0x015D, 0x00F8, 0, true},
      {"side by side", F_069868, 2, 0x015D + 32, 0x00F8, 32, false},
      {"three cells apart", F_06989E, 2, 0x015D + 48, 0x00F8, 48, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr16(PlaneA_ScrollX, 0x0123);  // fine scroll 3
    wr16(PlaneA_ScrollY, 0x0040);  // fine scroll 0
    for (u32 i = 0; i < 0x40; i++) wr8(Window_Cursor_Obj + i, 0);
    wr8(Window_Cursor_Obj + 2, 0x02);
    wr8(kChoiceByte, c.choice);
    m68k.D[0] = 0xAAAA0160;
    m68k.D[1] = 0xBBBB00F8;
    m68k.D[2] = 0xCCCC0000;
    m68k.A[0] = kChoiceByte;
    M68kState before = m68k;
    kit::call_routine(c.fn);
    EXPECT_EQ(rd16(Window_Cursor_Obj), 0x0034);
    EXPECT_EQ(rd16(Window_Cursor_Obj + 0x2C), c.x);
    EXPECT_EQ(rd16(Window_Cursor_Obj + 0x2E), c.y);
    EXPECT_EQ(rd8(Window_Cursor_Obj + 5) & 1, c.front ? 1 : 0);
    EXPECT_EQ(rd8(Window_Cursor_Obj + 2), 0x02) << "the placement does not touch the blink";
    EXPECT_EQ(m68k.A[4], 0xFFFFC280u);
    EXPECT_EQ(m68k.D[2], 0xCCCC0160u);
    if (c.fn == F_06989E) {
      EXPECT_EQ(m68k.D[0] & 0xFFFF, c.d0);
      EXPECT_EQ(m68k.D[1] & 0xFFFF, 16u);
    } else {
      EXPECT_EQ(m68k.D[0], c.d0);
    }
    kit::expect_regs_kept(before, "d0 d1 d2 a4");
    EXPECT_TRUE(nd::calls.empty()) << "the object is not run";
  }
}

TEST_F(Cursor, OneFrameOfInput) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u32 field;  // sprite field moved
    u16 last;
    u8 choice, pressed;
    u8 want_choice;
    int moved;  // sprite position change
    bool sound;
    u32 d1;
  } cases[] = {
      {"up wraps to the last", F_0698DA, 0x2E, 6, 0, kUp, 6, +96, true, 112},
      {"down wraps to the first", F_0698DA, 0x2E, 6, 6, kDown, 0, -96, true, 112},
      {"down", F_0698DA, 0x2E, 6, 2, kDown, 3, +16, true, 112},
      {"up", F_0698DA, 0x2E, 6, 2, kUp, 1, -16, true, 112},
      {"single entry", F_0698DA, 0x2E, 0, 0, kUp, 0, 0, true, 16},
      {"single entry, down", F_0698DA, 0x2E, 0, 0, kDown, 0, 0, true, 16},
      {"up and down at once", F_0698DA, 0x2E, 3, 0, kUp | kDown, 0, 0, true, 64},
      {"nothing pressed", F_0698DA, 0x2E, 3, 2, kA | kB | kLeft, 2, 0, false, 64},
      {"right", F_06994C, 0x2C, 2, 1, kRight, 2, +16, true, 48},
      {"left wraps", F_06994C, 0x2C, 2, 0, kLeft, 2, +32, true, 48},
      {"three apart, right", F_0699BE, 0x2C, 2, 1, kRight, 2, +24, true, 72},
      {"three apart, right wraps", F_0699BE, 0x2C, 2, 2, kRight, 0, -48, true, 72},
      {"three apart ignores up", F_0699BE, 0x2C, 2, 1, kUp | kDown, 1, 0, false, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    place(0x100, 0x100, c.choice);
    wr16(Window_Cursor_Obj + 0x1C, 3);
    wr8(Window_Cursor_Obj + 2, rd8(Window_Cursor_Obj + 2) | 0x02);  // hidden by the blink
    wr8(Sound_Queue, 0);
    nd::calls.clear();
    u16 pos = rd16(Window_Cursor_Obj + c.field);
    wr8(Joypad_Pressed, c.pressed);
    m68k.D[0] = 0x55550000u | c.last;
    m68k.D[1] = 0x66660000;
    m68k.A[0] = kChoiceByte;
    m68k.A[4] = 0;
    M68kState before = m68k;
    kit::call_routine(c.fn);
    EXPECT_EQ(rd8(kChoiceByte), c.want_choice);
    EXPECT_EQ((s16)(rd16(Window_Cursor_Obj + c.field) - pos), c.moved);
    EXPECT_EQ(rd8(Sound_Queue), c.sound ? 0xF2 : 0);
    EXPECT_EQ(m68k.D[1], 0x66660000u | c.d1);
    EXPECT_EQ(m68k.A[4], 0xFFFFC280u);
    kit::expect_regs_kept(before, "d1 a4");
    // The object ran once and the sprites were rebuilt, before the move.
    EXPECT_EQ(nd::calls, (std::vector<std::string>{"cursor", "load", "build"}));
    if (c.sound) {
      EXPECT_EQ(rd16(Window_Cursor_Obj + 0x1C), 25) << "a move restarts the blink";
      EXPECT_EQ(rd8(Window_Cursor_Obj + 2) & 0x02, 0) << "and shows the cursor";
    } else {
      EXPECT_EQ(rd16(Window_Cursor_Obj + 0x1C), 3);
      EXPECT_EQ(rd8(Window_Cursor_Obj + 2) & 0x02, 0x02);
    }
  }
}

TEST_F(Cursor, MarkGoesIntoTheCellUnderTheCursor) {
  wr16(PlaneA_ScrollX, 0x0003);
  wr16(PlaneA_ScrollY, 0x0000);
  place(0x160, 0xF8, 1);
  EXPECT_EQ(rd16(Window_Cursor_Obj + 0x2C), 0x15D);
  EXPECT_EQ(rd16(Window_Cursor_Obj + 0x2E), 0x108);
  fill_plane();
  kit::RamSnapshot ram;
  kit::call_routine(F_069A32);
  EXPECT_EQ(at(28, 17), 0xC6E8);
  EXPECT_TRUE(changed_only(ram, cell(28, 17), cell(28, 17) + 2));
  EXPECT_EQ(m68k.D[3] & 0xFFFF, 28u);
  EXPECT_EQ(m68k.D[4] & 0xFFFF, 17u);
  EXPECT_EQ(m68k.A[0], 0xFFFF0000u | cell(28, 17));
  EXPECT_EQ(m68k.D[0] & 0xFFFF, 0x108u & 7);

  // Under a coarse scroll the mark follows the plane.
  wr16(PlaneA_ScrollX, 0x0013);
  wr16(PlaneA_ScrollY, 0x0009);
  place(0x160, 0xF8, 0);
  kit::call_routine(F_069A32);
  EXPECT_EQ(at(28 + 2, 15 + 1), 0xC6E8);
}

TEST_F(Cursor, ObjectStepsAndSpriteRebuilds) {
  struct Case {
    const char* what;
    m68k_func* fn;
    u32 slot;
    std::vector<std::string> calls;
  } cases[] = {
      {"step the cursor", F_069F3C, 0xFFFFC280, {"cursor", "load", "build"}},
      {"step the arrow", F_069F3C, 0xFFFFC2C0, {"arrow", "load", "build"}},
      {"rebuild", F_069F6A, 0xFFFFC280, {"load", "build"}},
      {"step the arrow, drawn last", F_069F80, 0xFFFFC2C0, {"arrow", "build"}},
      {"build alone", F_069FB0, 0xFFFFC2C0, {"build"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nd::calls.clear();
    wr16(0xFFC280, 0x8034);  // set up already: bit 15 does not change the entry
    wr16(0xFFC2C0, 0x0030);
    wr8(0xFFE600, 0);
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x01010101u * (u32)(i + 1);
    for (int i = 0; i < 4; i++) m68k.A[i] = 0x02020202u * (u32)(i + 1);
    m68k.A[4] = c.slot;
    M68kState before = m68k;
    kit::call_routine(c.fn);
    EXPECT_EQ(nd::calls, c.calls);
    kit::expect_regs_kept(before, "");
    EXPECT_EQ(rd8(0xFFE600), c.fn == F_069F80 ? 0x40 + 11 : 0);
  }
}

}  // namespace
