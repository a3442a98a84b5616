// The camp menu in the field's frames: a press in the controls loop selects
// the menu through the button table, the next field frame runs the whole
// menu, and the frame after it runs what the menu's request chose (doubles
// stand for the event and world-map routines; a teleport hands the map load
// to the main loop).
#include <algorithm>

#include "tests/game/field/menu_fixture.h"

namespace {

using mf::st;
using Lines = std::vector<std::string>;

constexpr u8 kA = 0x40, kDown = 0x02;
constexpr u32 kControls = 0x05770E, kMenu = 0x057B32, kEvent = 0x05A264, kWorldMap = 0x066658;

class MenuScene : public mf::MenuTest {
 protected:
  void SetUp() override {
    // Field routines 0x00 controls, 0x04 menu, 0x0C event, 0x20 world map.
    for (u32 i = 0; i < 10; i++) cart.l(FieldRoutineTbl + 4 * i, kControls);
    cart.l(FieldRoutineTbl + 0x04, kMenu).l(FieldRoutineTbl + 0x0C, kEvent);
    cart.l(FieldRoutineTbl + 0x20, kWorldMap);
    // On foot, A alone (command 4) selects the menu; nothing else does.
    for (u32 i = 0; i < 16; i++) cart.b(Field_ButtonTable + i, {(u8)(i == 4 ? 0x04 : 0x00)});
    mf::MenuTest::SetUp();
    // The controls loop's neighbours: nothing starts, nothing moves.
    for (u32 a : {0x0457A8u, 0x04588Au, 0x0578CCu, 0x0560A2u, 0x045B36u, 0x05784Eu, 0x0447D8u,
                  0x0452D6u, 0x054938u, 0x0454C0u, 0x045520u, 0x045580u, 0x0455E0u, 0x053AF6u,
                  0x05415Cu, 0x054246u, 0x0416A6u})
      m68k_set_double(a, [] {
        m68k.Z = 1;
        return RTS();
      });
    m68k_set_double(kEvent, [] { return mf::note("event routine"); });
    m68k_set_double(kWorldMap, [] { return mf::note("world map routine"); });
    wr16(GameMode_RoutineIndex, 0);
    wr16(Vehicle_Mode, 0);
  }
  // One field frame as the main loop calls the field mode.
  void field_frame() { kit::call_routine(F_05199A); }
};

TEST_F(MenuScene, APressOpensTheMenuAndTheFieldCarriesOutItsRequest) {
  struct Case {
    const char* name;
    u8 request;
    const char* next;  // what the frame after the menu runs
    u16 mode;
  };
  const Case cases[] = {
      {"no request: the controls again", 0x00, nullptr, 0x0C},
      {"event", 0x02, "event routine", 0x0C},
      {"world map", 0x04, "world map routine", 0x0C},
      {"teleport: the map is loaded anew", 0x01, nullptr, 0x08},
  };
  static u8 request;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st = mf::State{};
    request = c.request;
    st.choice = [] {
      wr8(Field_RequestFlags, (u8)(rd8(Field_RequestFlags) | request));
      PUSH32(0x00ABCD01);
      F_05800E();  // DestroyAllWindows, as a choice's window ends the menu
      return RTS();
    };
    wr16(Game_Mode, 0x0C);
    wr16(GameMode_RoutineIndex, 0);
    wr8(Field_PendingCommand, 0);
    wr8(Field_RequestFlags, 0);
    wr8(Window_Count, 0);
    wr8(Window_SetUp, 0);

    // The frame of the press: the controls select the menu.
    wr8(Joypad_Pressed, kA);
    field_frame();
    ASSERT_EQ(rd16(GameMode_RoutineIndex), 0x0004);
    EXPECT_EQ(rd8(Sound_Queue), 0xF3);

    // The next frame runs the whole menu: Down moves to the technique line,
    // A opens its window, which ends the menu with the request.
    st.log.clear();
    st.pad = {kDown, kA};
    st.frame = 0;
    wr8(Joypad_Pressed, 0);
    field_frame();
    EXPECT_NE(std::find(st.log.begin(), st.log.end(), "choice window 23"), st.log.end())
        << "the technique line's character choice for two members";
    EXPECT_EQ(st.log.back(), "frame");
    EXPECT_EQ(rd8(Window_Count), 0);
    EXPECT_EQ(rd16(Game_Mode), c.mode);
    EXPECT_EQ(rd8(Field_RequestFlags), 0);

    // The frame after the menu.
    if (c.mode != 0x0C) continue;  // the main loop now loads the map
    st.log.clear();
    st.pad.clear();
    wr8(Joypad_Pressed, 0);
    field_frame();
    if (c.next) {
      EXPECT_EQ(st.log, Lines({c.next}));
    } else {
      EXPECT_EQ(rd16(GameMode_RoutineIndex), 0);
      EXPECT_EQ(st.log, Lines({"frame"})) << "a controls frame, ended by its frame wait";
    }
  }
}

}  // namespace
