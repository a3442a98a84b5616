// The cockpit menu's machine on top of the space kit: a window group whose
// window w stands at column w, row 0x10 + w, the destination names and the
// message's tail in the cartridge, a mask table of seven story flags, and
// doubles of the cockpit screen (noting the mask it is drawn with), the
// blink (which hands the menu the test's next button), the cursor (Down
// moves it within the list), the windows and the two flights (noting the
// destination they fly to). Both cockpit cutscenes run on it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/story/space_kit.h"

namespace sk {

inline constexpr u32 kGroup = 0x2F0000;  // the window group: window w at column w, row 0x10 + w
inline constexpr u8 kA = 0x40, kB = 0x10, kC = 0x20, kDown = 0x02;
inline constexpr u32 kWinUpdateCursorUpDown = 0x0698DA;

class CockpitTest : public sk::SpaceTest {
 protected:
  std::vector<u8> presses;  // the buttons newly pressed in each frame of the menu
  size_t menu_frame = 0;
  u8 pending = 0;
  std::vector<u8> mask_at_screen, destination_at_flight, sound_at_message;

  void SetUp() override {
    sk::SpaceTest::SetUp();
    presses.clear();
    menu_frame = 0;
    pending = 0;
    mask_at_screen.clear();
    destination_at_flight.clear();
    sound_at_message.clear();
    for (u32 w = 0; w < 16; w++) cart.b(kGroup + 8 * w + 2, {(u8)w, (u8)(0x10 + w)});
    wr32(Window_GroupBase, kGroup);
    u32 a = Flight_DestNames;
    for (u32 id = 0; id < 6; id++) {
      cart.text(a, "NAME" + std::to_string(id));
      cart.b(a + 5, {0xFE});
      a += 6;
    }
    cart.text(Cockpit_MessageTail, " OK?");
    cart.b(Cockpit_MessageTail + 4, {0xFF});
    // The mask table: seven pairs, the last the default, then the end.
    cart.b(Flight_DestFlagTbl, {0x20, 0xC0, 0x21, 0xE0, 0x22, 0xF4, 0x23, 0x87, 0x24, 0xFC,
                                0x25, 0x40, 0x26, 0x80, 0xFF, 0xFF});
    pad = [this](int) { return std::exchange(pending, 0); };
    rec.on(st::at::Window_Create, "Window_Create", "d0.w", [] { wr16(Window_Top, (u16)D0); })
        .on(st::at::LoadWindowTiles, "LoadWindowTiles", "a0 d0.w d1.w",
            [this] {
              if ((A0 & 0xFFFFFF) == Cockpit_MessageBuf) sound_at_message.push_back(rd8(Sound_Queue));
            })
        .on(sk::at::CockpitArt, "CockpitArt")
        .on(sk::at::CockpitScreen, "CockpitScreen", "",
            [this] { mask_at_screen.push_back(rd8(Flight_DestMask)); })
        .on(sk::at::CockpitBlink, "CockpitBlink", "",
            [this] {
              pending = menu_frame < presses.size() ? presses[menu_frame] : 0;
              menu_frame++;
            })
        .on(kWinUpdateCursorUpDown, "Win_UpdateCursorUpDown", "d0.w",
            [] {
              if ((rd8(Joypad_Pressed) & kDown) && rd8(Window_Choice1) < (u8)D0)
                wr8(Window_Choice1, (u8)(rd8(Window_Choice1) + 1));
            })
        .on(sk::at::LongFlight, "LongFlight", "",
            [this] { destination_at_flight.push_back(rd8(Flight_Destination)); })
        .on(sk::at::ShortFlight, "ShortFlight", "",
            [this] { destination_at_flight.push_back(rd8(Flight_Destination)); });
  }

  // Runs a cockpit cutscene from map `map` (the previous map 0x0077) with
  // the ship at `present`; the menu sees `buttons`, one a frame.
  void run_menu(m68k_func* cutscene, u16 map, u8 present, std::vector<u8> buttons) {
    presses = std::move(buttons);
    menu_frame = 0;
    pending = 0;
    wr32(Field_MapNumber, (u32)map << 16 | 0x0077);
    wr8(Flight_Destination, present);
    D1 = 0;
    wr8(Sound_Queue, 0);
    run(cutscene);
  }
  // The ordinary cockpit, which always answers "reload the map".
  void run_cockpit(u16 map, u8 present, std::vector<u8> buttons) {
    run_menu(F_07606C, map, present, std::move(buttons));
    EXPECT_EQ(D0, 0u);
    EXPECT_TRUE(m68k.Z);
  }

  std::vector<u8> listed() const {
    std::vector<u8> out;
    for (u32 i = 0; i < rd16(Flight_DestCount); i++) out.push_back(rd8(Flight_DestList + i));
    return out;
  }

  static std::string regs(u32 a0, u16 d0, u16 d1) {
    char b[48];
    std::snprintf(b, sizeof b, "a0=%06X d0=%04X d1=%04X", a0, d0, d1);
    return b;
  }
};

}  // namespace sk
