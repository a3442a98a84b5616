// The system window's routine with the game's own settings windows in its
// group: the window stack they leave, the system window drawn again after
// B, and the routine's end after a confirmed setting.
#include <gtest/gtest.h>

#include "tests/game/field/control/system_window_kit.h"

namespace {

using namespace swk;

using Log = std::vector<std::string>;

constexpr u32 kMessageSpeed = 0x059892, kBattleSpeed = 0x059992, kLayout = 0x059A92;
constexpr u8 kRight = 0x08;

class SystemSettings : public SystemWindowTest {
 protected:
  void SetUp() override {
    SystemWindowTest::SetUp();
    // Windows 2, 3 and 4 of the group: the game's settings handlers.
    cart.l(kGroup + 8 * 2 + 4, kMessageSpeed);
    cart.l(kGroup + 8 * 3 + 4, kBattleSpeed);
    cart.l(kGroup + 8 * 4 + 4, kLayout);
    wr16(Message_Speed, 2);
    wr16(Battle_Speed, 2);
    wr16(Button_Config, 2 * 3);
    wr8(Window_SetUp, 0);
  }
};

TEST_F(SystemSettings, SettingsWindowsHandBackToTheSystemWindowOrEndTheRoutine) {
  struct Case {
    const char* name;
    std::vector<kit::PadFrame> pad;
    Log opens, closes;
    u16 message_speed, battle_speed, layout;
    size_t system_draws;  // first calls of the system window
  };
  const Case cases[] = {
      {"message speed, B: back to the system window, then B",
       presses({kDown, kA, 0, kRight, kRight, kB, 0, kB}),
       {"open 0 animated", "open 2 fast", "open 6 fast"},
       {"close 6 fast", "close 2 fast", "close 0 animated"},
       4, 2, 6, 2},
      {"battle speed, C: every window closed",
       presses({kDown, kDown, kA, 0, kLeft, kC}),
       {"open 0 animated", "open 3 fast", "open 6 fast"},
       {"close 6 fast", "close 3 fast", "close 0 fast"},
       2, 1, 6, 1},
      {"layout, A: the message waits for B, then every window closed",
       presses({kUp, kA, 0, kDown, kA, 0, 0, kB}),
       {"open 0 animated", "open 4 fast", "open 6 fast"},
       {"close 6 fast", "close 4 fast", "close 0 fast"},
       2, 2, 8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    run_settings(c.pad);
    EXPECT_EQ(lines("open"), c.opens);
    EXPECT_EQ(lines("close"), c.closes);
    EXPECT_EQ(lines("print 2AA48A").size(), c.system_draws);
    EXPECT_EQ(rd16(Message_Speed), c.message_speed);
    EXPECT_EQ(rd16(Battle_Speed), c.battle_speed);
    EXPECT_EQ(rd16(Button_Config), c.layout);
    EXPECT_EQ(rd8(Window_Count), 0);
    EXPECT_EQ(rd32(Window_Choice1), 0u) << "the next opening starts on option 0";
    EXPECT_EQ(rd16(GameMode_RoutineIndex), 0);
    EXPECT_EQ(lines("chunks"), (Log{"chunks 123456"}));
  }
}

}  // namespace
