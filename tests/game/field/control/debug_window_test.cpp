// The debug window: its labels and switch marks, the hexadecimal values at
// fixed screen cells with their colours, and the keys that switch random
// encounters, poison damage and debug walking (with the screen's
// shadow/highlight mode), set the movement speed and close the window.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/core/vdp.h"
#include "tests/game/field/control/system_window_kit.h"

namespace {

using namespace swk;

using Log = std::vector<std::string>;

constexpr u32 kDebugWindow = 7;
constexpr u8 kChunk = 0x3C;

// Plane A scrolled by 2 cells right and 1 down: the values follow the
// screen, not the plane.
constexpr u16 kScrollX = 0x0010, kScrollY = 0x0008;

// GetChunkAndCollision: the chunk under the leader in D7.b.
u32 chunk_under_leader() {
  D7 = 0x00AB0000u | 0x1200 | kChunk;
  return RTS();
}

// The digits shown from screen cell (col, row) on, and the colour bits of
// the first.
struct Shown {
  std::string digits;
  u16 attr;
  bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Shown& s) {
  return os << s.digits << " attr " << std::hex << s.attr;
}
Shown shown(u32 col, u32 row, u32 n) {
  Shown s{"", 0};
  for (u32 i = 0; i < n; i++) {
    const u32 a = PlaneABuf + ((row + kScrollY / 8) & 31) * 128 + ((col + i + kScrollX / 8) & 63) * 2;
    const u16 t = rd16(a);
    if (i == 0) s.attr = t & 0xE000;
    s.digits += "0123456789ABCDEF?"[std::min<u32>((t & 0x1FFF) - 0x7D0, 16)];
  }
  return s;
}

class DebugWindow : public SystemWindowTest {
 protected:
  void SetUp() override {
    for (u32 d = 0; d < 16; d++) cart.b(HexDigitTbl + d, {(u8)(0x10 + d)});
    SystemWindowTest::SetUp();
    m68k_set_double(0x045A52, chunk_under_leader);
    stack = {{kDebugWindow, 0}};
    wr32(Window_GroupBase, kGroup);
    wr16(Window_Top, kDebugWindow);
    wr8(Window_Count, 1);
    wr16(PlaneA_ScrollX, kScrollX);
    wr16(PlaneA_ScrollY, kScrollY);
    wr16(PlaneB_ScrollX, 0x0ABC);
    wr16(PlaneB_ScrollY, 0x0DEF);
    wr32(Field_ObjectTable + FieldObj_PosX, 0x0123FFFF);
    wr32(Field_ObjectTable + FieldObj_PosY, 0x04560000);
    wr16(Field_MapNumber, 0x0018);
    wr16(Field_PrevMapNumber, 0x0103);
    wr8(Field_DungeonNumber, 0);
    wr8(Field_EncounterEnable, 2);
    wr8(Field_PoisonActive, 0);
    wr8(Field_DebugWalk, 0x02);
    wr8(Field_TeleportBlock, 1);
    wr8(Field_MoveSpeed, 1);
    const u8 types[13] = {7, 0, 0, 0, 0, 1, 2, 0xFF, 3, 4, 5, 8, 6};
    for (u32 i = 0; i < 13; i++) wr8(Field_CollisionBytes + i, types[i]);
  }

  void call(u8 pressed) {
    wr8(Joypad_Pressed, pressed);
    kit::call_routine(F_059C26);
  }
};

TEST_F(DebugWindow, FirstDrawPrintsLabelsMarksAndValues) {
  call(0);
  EXPECT_EQ(log, (Log{
                     "print 2AA65C at 12,1 page 0 once",
                     "print 2AA66A at 2,3 page 0 once",
                     "print 2AA6C0 at 18,3 page 0 once",
                     "print 2AA6CE at 15,5 page 0 once",
                     "print 2AA6E2 at 26,5 page 0 once",
                     "print 2AA6E8 at 33,5 page 0 once",  // encounters on (2)
                     "print 2AA6EC at 26,7 page 0 once",
                     "print 2AA6EA at 33,7 page 0 once",  // poison off
                     "print 2AA6F4 at 26,9 page 0 once",
                     "print 2AA6EA at 33,9 page 0 once",  // bit 0 of 0x02 clear
                     "print 2AA6FA at 24,13 page 0 once",
                     "print 2AA702 at 24,15 page 0 once",
                     "print 2AA6E8 at 33,15 page 0 once",  // teleport blocked
                 }));
  struct Cell {
    u32 col, row, n;
    Shown want;
  } cells[] = {
      {7, 15, 4, {"0123", 0xC000}},  {7, 17, 4, {"0456", 0xC000}},
      {7, 21, 4, {"0010", 0xC000}},  {14, 21, 4, {"0008", 0xC000}},
      {7, 23, 4, {"0ABC", 0xC000}},  {14, 23, 4, {"0DEF", 0xC000}},
      {27, 5, 4, {"0018", 0xC000}},  {32, 5, 4, {"0103", 0xE000}},
      {30, 13, 2, {"3C", 0xE000}},   {34, 15, 2, {"00", 0xC000}},
      {21, 17, 2, {"07", 0xC000}},   // the type under the leader
      {15, 12, 2, {"08", 0xE000}},   {23, 12, 2, {"FF", 0xE000}},
      {19, 9, 2, {"01", 0xC000}},    {19, 15, 2, {"04", 0xC000}},
      {15, 9, 2, {"06", 0xC000}},    {23, 9, 2, {"02", 0xC000}},
      {15, 15, 2, {"05", 0xC000}},   {23, 15, 2, {"03", 0xC000}},
  };
  for (const Cell& c : cells) {
    SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
    EXPECT_EQ(shown(c.col, c.row, c.n), c.want);
  }
  // The cursor is made on the speed's row and the leader's bit 4 says so.
  EXPECT_EQ(rd16(Window_Cursor_Obj) & 0x7FFF, 0x0034);
  EXPECT_EQ(rd16(Window_Cursor_Obj + FieldObj_SpriteY), 0x00B8 + 16);
  EXPECT_TRUE(rd8(Field_ObjectTable + FieldObj_Flags) & 0x10);
  EXPECT_EQ(rd8(Window_SetUp) & 1, 1);
}

TEST_F(DebugWindow, ADungeonNumberStandsOut) {
  wr8(Field_DungeonNumber, 0x2A);
  call(0);
  EXPECT_EQ(shown(34, 15, 2), (Shown{"2A", 0xE000}));
}

TEST_F(DebugWindow, KeysSwitchOneThingEach) {
  struct Case {
    const char* what;
    u8 pressed;
    u8 encounters, poison, walk, speed;
    std::vector<u32> vdp;  // register words written to the control port
    bool redraw;           // the first-call byte cleared
  } cases[] = {
      {"C", kC, 3, 0, 0x02, 1, {}, true},
      {"B", kB, 2, 1, 0x02, 1, {}, true},
      {"C and B", kC | kB, 3, 0, 0x02, 1, {}, true},
      {"A on", kA, 2, 0, 0x03, 1, {0x8C81, 0x8C89}, true},
      {"A and C", kA | kC, 3, 0, 0x02, 1, {}, true},
      {"Up from 1", kUp, 2, 0, 0x02, 0, {}, false},
      {"Down from 1", kDown, 2, 0, 0x02, 2, {}, false},
      {"nothing", 0, 2, 0, 0x02, 1, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    call(0);
    wr8(Sound_Queue, 0);
    kit::RecordingBus bus;
    call(c.pressed);
    EXPECT_EQ(rd8(Field_EncounterEnable), c.encounters);
    EXPECT_EQ(rd8(Field_PoisonActive), c.poison);
    EXPECT_EQ(rd8(Field_DebugWalk), c.walk);
    EXPECT_EQ(rd8(Field_MoveSpeed), c.speed);
    std::vector<u32> vdp;
    for (const kit::BusEvent& e : bus.writes(VDP_Control, VDP_Control + 1)) vdp.push_back(e.value);
    EXPECT_EQ(vdp, c.vdp);
    EXPECT_EQ(rd8(Window_SetUp) == 0, c.redraw);
    if (c.redraw) {
      EXPECT_EQ(rd8(Sound_Queue), 0xF3);
    }
    EXPECT_EQ(rd8(Window_Count), 1) << "the window stays open";
  }
}

TEST_F(DebugWindow, ATwiceTurnsDebugWalkAndShadowOffAgain) {
  // Only bit 0 of the walking byte changes; the VDP's register 12 ends as
  // it was, shadow/highlight off.
  wr8(Field_DebugWalk, 0x80);
  call(0);
  kit::RecordingBus bus;
  call(kA);
  EXPECT_EQ(vdp.reg[12], 0x89);
  call(0);  // the redraw
  call(kA);
  EXPECT_EQ(rd8(Field_DebugWalk), 0x80);
  std::vector<u32> writes;
  for (const kit::BusEvent& e : bus.writes(VDP_Control, VDP_Control + 1)) writes.push_back(e.value);
  EXPECT_EQ(writes, (std::vector<u32>{0x8C81, 0x8C89, 0x8C81}));
  EXPECT_EQ(vdp.reg[12], 0x81);
}

TEST_F(DebugWindow, ARedrawKeepsTheCursorAndShowsTheNewMarks) {
  call(0);
  call(kC);  // encounters 2 -> 3, still on
  call(kB);  // poison 0 -> 1: the redraw of this call shows encounters
  wr16(Window_Cursor_Obj + FieldObj_SpriteY, 0x0123);
  log.clear();
  call(0);
  EXPECT_EQ(rd16(Window_Cursor_Obj + FieldObj_SpriteY), 0x0123) << "the cursor not made again";
  EXPECT_EQ(lines("print 2AA6E8 at 33,5"), (Log{"print 2AA6E8 at 33,5 page 0 once"}));
  EXPECT_EQ(lines("print 2AA6E8 at 33,7"), (Log{"print 2AA6E8 at 33,7 page 0 once"}));
}

TEST_F(DebugWindow, StartClosesTheWindowAtOnce) {
  call(0);
  call(kStart);
  EXPECT_EQ(log.back(), "close 7 at once");
  EXPECT_EQ(rd8(Window_Count), 0);
  EXPECT_EQ(rd16(Window_Cursor_Obj), 0) << "the cursor removed";
  EXPECT_FALSE(rd8(Field_ObjectTable + FieldObj_Flags) & 0x10);
  EXPECT_EQ(rd8(Window_SetUp) & 1, 0);

  // The next opening makes the cursor again.
  stack = {{kDebugWindow, 0}};
  wr8(Window_Count, 1);
  wr16(Window_Top, kDebugWindow);
  wr16(Window_Cursor_Obj + FieldObj_SpriteY, 0);
  call(0);
  EXPECT_EQ(rd16(Window_Cursor_Obj + FieldObj_SpriteY), 0x00B8 + 16);
}

}  // namespace
