// The system window's settings windows: the speeds change as the cursor
// moves, the layout only on confirm; confirm closes the whole system menu,
// B goes back to the system window, Start does nothing.
#include "tests/game/field/menu_fixture.h"

namespace {

using mf::st;
using Lines = std::vector<std::string>;

constexpr u32 kMessageSpeed = 0x059892, kBattleSpeed = 0x059992, kLayout = 0x059A92;
constexpr u8 kLeft = 0x04, kRight = 0x08, kDown = 0x02, kB = 0x10, kA = 0x40, kC = 0x20,
             kStart = 0x80;

class SettingsWindowsTest : public mf::MenuTest {
 protected:
  // The system window with settings window `id` current above it, its
  // handler `handler`, before its first call.
  void open_settings(u16 id, u32 handler) {
    cart.b(mf::kGroup + 8 * id, {20, 16, mf::kSettingsCol, mf::kSettingsRow});
    cart.l(mf::kGroup + 8 * id + 4, handler);
    st.log.clear();
    st.open = {0, id};
    wr8(Window_Count, 2);
    wr16(Window_Top, id);
    wr16(Window_Previous, 0);
    wr8(Window_SetUp, 0);
    wr16(GameMode_RoutineIndex, 0x0010);
  }
  // Runs the current window's handler once per pad byte.
  void frames(const std::vector<u8>& pads) {
    for (u8 p : pads) {
      wr8(Joypad_Pressed, p);
      update();
    }
  }
};

TEST_F(SettingsWindowsTest, SpeedWindowsEditTheSettingAsTheCursorMoves) {
  struct Case {
    const char* name;
    u32 handler;
    u32 setting;
    u32 prompt;
    u8 start;
    std::vector<u8> pads;
    u8 speed_after;
    u32 closed;  // windows closed at the end
  };
  const Case cases[] = {
      {"message: right twice, then B", kMessageSpeed, Message_Speed, Settings_MessageSpeedPrompt, 2,
       {0, kRight, kRight, kB}, 4, 2},
      {"message: left from 0 wraps to 4", kMessageSpeed, Message_Speed,
       Settings_MessageSpeedPrompt, 0, {0, kLeft, kC}, 4, 3},
      {"battle: right from 4 wraps to 0", kBattleSpeed, Battle_Speed, Settings_BattleSpeedPrompt,
       4, {0, kRight, kA}, 0, 3},
      {"battle: A and B together confirm", kBattleSpeed, Battle_Speed, Settings_BattleSpeedPrompt,
       1, {0, kLeft, kA | kB}, 0, 3},
      {"message: Start is ignored", kMessageSpeed, Message_Speed, Settings_MessageSpeedPrompt, 3,
       {0, kStart, kStart}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_settings(2, c.handler);
    wr16(c.setting, c.start);
    wr8(Sound_Queue, 0);
    frames({c.pads[0]});
    // First call: the contents, the message window over it (the speed
    // window stays current), the prompt, the cursor on the speed.
    EXPECT_EQ(st.log, Lines({mf::fmt("text %06X @%u,%u C000 p0 d1 3E", Settings_SpeedText,
                                     mf::kSettingsCol + 1, mf::kSettingsRow + 1),
                             "create 6 m2",
                             mf::fmt("text %06X @8,22 C000 p6 d1 %02X", c.prompt, c.prompt & 0xFF),
                             mf::fmt("row cursor 100,110 on %u", c.start)}));
    EXPECT_EQ(rd16(Window_Top), 2);
    st.log.clear();
    frames(std::vector<u8>(c.pads.begin() + 1, c.pads.end()));
    EXPECT_EQ(rd16(c.setting), c.speed_after);
    Lines closes;
    const u16 order[3] = {6, 2, 0};
    for (u32 i = 0; i < c.closed; i++) closes.push_back(mf::fmt("destroy %X m2", order[i]));
    Lines want;
    if (c.closed) {
      want.push_back("sprites, cursor type 0");
      want.insert(want.end(), closes.begin(), closes.end());
    }
    EXPECT_EQ(st.log, want);
    EXPECT_EQ(rd8(Window_Count), 3 - c.closed);
    EXPECT_EQ(rd8(Window_SetUp) & 1, c.closed ? 0 : 1);
    EXPECT_EQ(rd8(Sound_Queue), c.closed == 3 ? 0xF3 : 0);
  }
}

TEST_F(SettingsWindowsTest, LayoutWindowStartsOnTheLayoutInUse) {
  open_settings(4, kLayout);
  wr16(Button_Config, 6);  // layout 3
  frames({0});
  EXPECT_EQ(st.log, Lines({mf::fmt("text %06X @%u,%u C000 p0 d1 8A", Settings_LayoutText,
                                   mf::kSettingsCol + 1, mf::kSettingsRow + 1),
                           mf::fmt("text %06X @%u,%u C000 p0 d1 18", Settings_LayoutText2,
                                   mf::kSettingsCol + 7, mf::kSettingsRow + 15),
                           "create 6 m2",
                           mf::fmt("text %06X @8,22 C000 p6 d1 20", Settings_LayoutPrompt),
                           "cursor 100,B8 on 3"}));
  EXPECT_EQ(rd16(Window_Top), 4);
}

TEST_F(SettingsWindowsTest, LayoutConfirmStoresTypesTheMessageAndWaitsForAButton) {
  struct Case {
    const char* name;
    u8 confirm;
    std::vector<u8> wait;  // Joypad_Pressed after each frame of the wait
    u32 frames;
  };
  const Case cases[] = {
      {"A, then B after a frame of nothing", kA, {0x00, kB}, 2},
      {"C, then Start does not end the wait, C does", kC, {kStart, kC}, 2},
      {"A, a button already in the first frame", kA, {kA}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_settings(4, kLayout);
    wr16(Button_Config, 0);
    wr32(Window_Choice1, 0x01020304);
    frames({0});
    st.log.clear();
    st.pad = c.wait;
    st.frame = 0;
    wr8(Joypad_Held, 0x40);
    // The typed message sees Joypad_Pressed 0xF0; the printer's frames
    // change Joypad_Held, which is put back afterwards.
    m68k_set_double(mf::kWindowTiles, [] {
      st.log.push_back(mf::fmt("text %06X d%u pressed %X", A0 & 0xFFFFFF, D4, rd8(Joypad_Pressed)));
      wr8(Joypad_Held, 0x00);
      return RTS();
    });
    const u32 sp = A7;
    frames({(u8)(kDown | c.confirm)});
    EXPECT_EQ(A7, sp);
    EXPECT_EQ(rd16(Button_Config), 2);
    Lines want = {"mark", "sprites, cursor type 0",
                  mf::fmt("text %06X d0 pressed F0", Settings_LayoutChosenText)};
    for (u32 i = 0; i < c.frames; i++) want.push_back("plane A frame");
    for (const char* d : {"destroy 6 m2", "destroy 4 m2", "destroy 0 m2"}) want.push_back(d);
    EXPECT_EQ(st.log, want);
    EXPECT_EQ(rd8(Joypad_Held), 0x40);
    EXPECT_EQ(rd8(Window_Count), 0);
    EXPECT_EQ(rd8(Window_SetUp), 0);
    EXPECT_EQ(rd32(Window_Choice1), 0u);
    mf::install_doubles();
  }
}

TEST_F(SettingsWindowsTest, LayoutCancelKeepsTheLayoutAndStartIsIgnored) {
  open_settings(4, kLayout);
  wr16(Button_Config, 4);
  frames({0, kDown, kStart});
  EXPECT_EQ(rd8(Window_Count), 3);
  st.log.clear();
  frames({kB});
  EXPECT_EQ(st.log, Lines({"sprites, cursor type 0", "destroy 6 m2", "destroy 4 m2"}));
  EXPECT_EQ(rd16(Button_Config), 4);
  EXPECT_EQ(rd16(Window_Top), 0);
  EXPECT_EQ(rd8(Window_Count), 1);
  EXPECT_EQ(rd8(Window_SetUp) & 1, 0);
}

}  // namespace
