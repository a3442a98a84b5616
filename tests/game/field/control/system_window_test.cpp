// The system window's routine: its frames and exits, the four options and
// the windows they open, the refusal to save in dungeons and on some maps,
// and the message window that says so.
#include <gtest/gtest.h>

#include "tests/game/field/control/system_window_kit.h"

namespace {

using namespace swk;

using Log = std::vector<std::string>;

TEST_F(SystemWindowTest, StartOrBCloseTheWindowAndTheFieldResumes) {
  for (u8 button : {kStart, kB}) {
    SCOPED_TRACE(button);
    log.clear();
    wr8(Window_SetUp, 0);
    wr32(Window_Choice1, 0x00030405);  // left from the windows of this run's options
    const int frames = run_settings(presses({0, button}));
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(log, (Log{
                       "red removed",
                       "frame",
                       "open 0 animated",
                       "print 2AA48A at 21,3 page 0 once",
                       "print 2AA4B2 at 24,11 page 0 once",
                       "frame A",  // nothing pressed
                       "close 0 animated",
                       "frame A",
                       "chunks 123456",
                       "frame",
                   }));
    EXPECT_EQ(rd8(Window_Count), 0);
    EXPECT_EQ(rd32(Window_Choice1), 0u);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), 0);
    EXPECT_EQ(rd16(Window_Cursor_Obj), 0) << "the cursor removed";
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
  }
}

TEST_F(SystemWindowTest, EachOptionOpensItsWindowWhoseHandlerStartsAfresh) {
  // Option k opens window k + 1 at double speed; the settings windows close
  // everything here, as a confirmed setting does.
  struct Case {
    std::vector<kit::PadFrame> pad;
    const char* opened;
    const char* handled;
  } cases[] = {
      {presses({kDown, kC}), "open 2 fast", "settings 2 first"},
      {presses({kDown, kDown, kA}), "open 3 fast", "settings 3 first"},
      {presses({kUp, kA}), "open 4 fast", "settings 4 first"},
      {presses({kDown, kDown, kDown, kDown, kDown, kA}), "open 2 fast", "settings 2 first"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened);
    log.clear();
    wr8(Window_SetUp, 0);
    run_settings(c.pad);
    EXPECT_EQ(lines("open"), (Log{"open 0 animated", c.opened}));
    EXPECT_EQ(lines("settings"), (Log{c.handled}));
    EXPECT_EQ(rd8(Sound_Queue), 0xF3);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), 0);
    EXPECT_EQ(lines("chunks"), (Log{"chunks 123456"}));
  }
}

TEST_F(SystemWindowTest, OpeningTwiceStartsOnOptionZeroBothTimes) {
  // The first time the cursor goes to option 2 and confirms it.
  run_settings(presses({kDown, kDown, kA}));
  ASSERT_EQ(lines("settings"), (Log{"settings 3 first"}));
  EXPECT_EQ(rd8(Window_Choice1), 0);

  // The second time the cursor stands on option 0, and A opens the save
  // window; B leaves it, and B closes the system window once it is drawn.
  log.clear();
  kit::FrameStepper stepper;
  u16 cursor_y = 0;
  stepper.pad_script(presses({kA, kB, kB, kB})).budget(50);
  stepper.run(F_05918E, [&](int n) {
    if (n == 2) cursor_y = rd16(Window_Cursor_Obj + FieldObj_SpriteY);
    return true;
  });
  EXPECT_TRUE(stepper.finished());
  EXPECT_EQ(cursor_y, 0x0098);
  EXPECT_EQ(lines("open"), (Log{"open 0 animated", "open 1 fast", "open 6 fast"}));
  EXPECT_EQ(rd8(Window_Count), 0);
  EXPECT_EQ(rd8(Window_Choice1), 0);
}

TEST_F(SystemWindowTest, SavingIsRefusedInDungeonsAndOnSomeMaps) {
  struct Case {
    u16 map;
    u8 dungeon;
    bool refused;
  } cases[] = {
      {0x0015, 0, true}, {0x0016, 0, true}, {0x0017, 0, true}, {0x00FE, 0, true},
      {0x016F, 0, true}, {0x0018, 3, true}, {0x0018, 0, false}, {0x0014, 0, false},
      {0x006F, 0, false},  // 0x016F's low byte alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    log.clear();
    wr8(Window_SetUp, 0);
    wr16(Field_MapNumber, c.map);
    wr8(Field_DungeonNumber, c.dungeon);
    bus_sram_dirty = 0;
    kit::RecordingBus bus;
    // A confirms saving; in the refusal Start and the directions do not end
    // the message, B does; then B closes the system window (or the save
    // window and the system window).
    run_settings(presses({kA, kStart, kDown, kB, kB, kB}));
    if (c.refused) {
      EXPECT_EQ(lines("open"), (Log{"open 0 animated", "open 6 fast"}));
      EXPECT_EQ(lines("print 2AA522"), (Log{"print 2AA522 at 8,22 page 6 typed"}));
      EXPECT_EQ(bus.writes(SRAM_Control, SRAM_Control).size(), 0u) << "save memory untouched";
      // The system window draws itself again, its cursor on option 0.
      EXPECT_EQ(lines("print 2AA48A").size(), 2u);
      EXPECT_EQ(rd8(Window_Choice1), 0);
    } else {
      EXPECT_EQ(lines("open")[1], "open 1 fast");
      EXPECT_TRUE(lines("print 2AA522").empty());
      // Start in the slot window did nothing; B closed it and the message
      // window, and B the redrawn system window.
      EXPECT_EQ(lines("close"), (Log{"close 6 fast", "close 1 fast", "close 0 animated"}));
    }
    EXPECT_FALSE(bus_sram_dirty);
    EXPECT_EQ(rd8(Window_Count), 0);
  }
}

TEST_F(SystemWindowTest, TheRefusalWaitsForABOrCOnly) {
  wr16(Field_MapNumber, 0x016F);
  run_settings(presses({kA, kStart, kUp, kLeft, 0, kC, 0, kB}));
  EXPECT_EQ(log, (Log{
                     "red removed", "frame", "open 0 animated",
                     "print 2AA48A at 21,3 page 0 once", "print 2AA4B2 at 24,11 page 0 once",
                     "open 6 fast", "frame A",
                     "print 2AA522 at 8,22 page 6 typed",
                     "frame A", "frame A", "frame A",  // Up, Left, nothing
                     "close 6 fast",                   // C
                     "frame A",
                     "print 2AA48A at 21,3 page 0 once", "print 2AA4B2 at 24,11 page 0 once",
                     "frame A", "close 0 animated", "frame A", "chunks 123456", "frame",
                 }));
  EXPECT_EQ(rd16(Window_Cursor_Obj + FieldObj_SpriteY), 0x0098) << "the cursor back on option 0";
}

}  // namespace
