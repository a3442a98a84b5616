// The title's hidden sound test: opened with B on the main menu only once
// the ending has been seen; its entry wraps, the requests of C, B and A,
// the repeat rule of sound 0xB1, the entry window's contents and the exit
// by a restart of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/core/vdp.h"
#include "tests/game/kernel/title_fixture.h"
#include "tests/kit/recording_bus.h"

namespace {

using namespace tf;

class SoundTest : public Fixture {
 protected:
  void prepare() override {
    Fixture::prepare();
    wr16(Game_Mode, 0x0004);
    wr16(GameMode_RoutineIndex, 0x0010);
    sram_signature();
    put_game(0, Game{});
  }
};

// What the entry window shows for entry `index`: its number (the index + 1,
// two digits with a blank tens), its name and its kind's label.
void expect_entry_shown(u32 index) {
  const u32 c = kRecords[9].col, r = kRecords[9].row;
  u32 number = index + 1;
  u8 tens = number >= 10 ? digit(1, number / 10) : 0x00;
  EXPECT_TRUE(shows(c + 3, r, {tens, digit(1, number % 10)})) << "number " << number;
  EXPECT_TRUE(shows(c + 4, r + 1, {'T', (u8)('0' + index / 10), (u8)('0' + index % 10)}));
  if (index & 1) {
    EXPECT_TRUE(shows(c + 27, r + 2, {'S', 'E'}));
  } else {
    EXPECT_TRUE(shows(c + 27, r + 2, {'M', 'U', 'S'}));
  }
  EXPECT_EQ(at(2, 10), 0xC6E6);
  EXPECT_EQ(at(5, 10), 0xCEE6);
}

TEST_F(SoundTest, OpensWithBOnlyOnceTheEndingWasSeen) {
  for (u8 flag : {0, 1, 2}) {
    SCOPED_TRACE((int)flag);
    prepare();
    bus_sram[0x1A] = flag;
    if (flag == 1) {
      // Up to the end of the first frame, which draws the entry.
      drive(F_043354, {{main_menu, kB}, {sound_test, 0}}, sound_test);
      EXPECT_EQ(rd8(Sound_Queue), 0xFB) << "the music fades";
      EXPECT_EQ(rd16(Window_Cursor_Obj), 0) << "the menu cursor is gone";
      EXPECT_EQ(rd32(0xFFFB3C), 0x06200CC4u);
      EXPECT_EQ(vdp.reg[12], 0x89) << "shadow and highlight on";
      EXPECT_TRUE(shows(2, 2, {'S', 'O', 'U', 'N', 'D'}, 0xA000));
      EXPECT_TRUE(shows(2, 6, {'P', 'R', 'E', 'S', 'S'}, 0xA000));
      EXPECT_EQ(rd8(0xFFE200), 0);
      expect_entry_shown(0);
      // The plane outside the windows was cleared.
      EXPECT_EQ(at(39, 27), 0);
      EXPECT_EQ(at(20, 20), 0);
    } else {
      drive(F_043354, {{main_menu, kB}, {main_menu, 0}}, main_menu);
      EXPECT_EQ(rd16(Window_Top), 3) << "B did nothing";
      EXPECT_EQ(rd8(Window_Count), 1);
      EXPECT_NE(rd8(Sound_Queue), 0xFB);
    }
    EXPECT_EQ(sram_mapped, 0);
  }
}

TEST_F(SoundTest, EntriesWrapAndCRequestsTheirSounds) {
  bus_sram[0x1A] = 1;
  struct Step {
    const char* what;
    u8 buttons;
    u32 index;  // the entry after the press
    u8 sound;   // the request made (0: none)
  } steps[] = {
      {"up on the first entry shows the last", kUp, 47, 0},
      {"down on the last shows the first", kDown, 0, 0},
      {"left wraps too", kLeft, 47, 0},
      {"right wraps too", kRight, 0, 0},
      {"down and up together", kDown | kUp, 0, 0},
      {"right and down count once", kRight | kDown, 1, 0},
      {"C", kC, 1, 0x82},
      {"to entry 5", kDown, 2, 0},
      {"", kDown, 3, 0},
      {"", kDown, 4, 0},
      {"", kDown, 5, 0},
      {"C on sound 0xB1", kC, 5, 0xB1},
      {"C again gives 0xA7", kC, 5, 0xA7},
      {"and again", kC, 5, 0xA7},
      {"another entry", kDown, 6, 0},
      {"C there", kC, 6, 0x87},
      {"back", kUp, 5, 0},
      {"C on 0xB1 once more", kC, 5, 0xB1},
      {"C with B and A: only C", kC | kB | kA, 5, 0xA7},
      {"B fades", kB, 5, 0xFB},
      {"A stops all", kA, 5, 0xFE},
      {"B with A: the fade", kB | kA, 5, 0xFB},
  };
  std::vector<Press> presses = {{main_menu, kB}};
  for (const Step& s : steps) {
    presses.push_back({sound_test, s.buttons, [] { wr8(Sound_Queue, 0); }});
    presses.push_back({sound_test, 0, [&s] {
                         SCOPED_TRACE(s.what);
                         EXPECT_EQ(rd8(0xFFE200), s.index);
                         EXPECT_EQ(rd8(Sound_Queue), s.sound);
                         expect_entry_shown(s.index);
                       }});
  }
  drive(F_043354, presses, sound_test);
  EXPECT_EQ(rd8(0xFFE201), 0xB1) << "the table's id is kept, not 0xA7";
}

TEST_F(SoundTest, StartRestartsTheGame) {
  bus_sram[0x1A] = 1;
  kit::RecordingBus bus;
  u8 sound_at_fade = 0;
  static u8* seen = nullptr;
  seen = &sound_at_fade;
  m68k_set_double(0x04223E, [] {
    *seen = rd8(Sound_Queue);
    return fade_out();
  });
  drive(F_043354, {{main_menu, kB}, {sound_test, kDown}, {sound_test, kStart}},
        [] { return std::find(calls().begin(), calls().end(), "restarted") != calls().end(); });
  EXPECT_EQ(sound_at_fade, 0xFB);
  auto fade = std::find(calls().begin(), calls().end(), "fade out");
  auto restarted = std::find(calls().begin(), calls().end(), "restarted");
  EXPECT_LT(fade, restarted);
  // Register 12 back to 0x81 after the fade, before the start-up's own
  // set-up of the VDP.
  std::vector<u16> reg12;
  for (const kit::BusEvent& e : bus.writes(0xC00004, 0xC00007))
    if ((e.value & 0xFF00) == 0x8C00) reg12.push_back((u16)e.value);
  ASSERT_GE(reg12.size(), 2u);
  EXPECT_EQ(reg12[0], 0x8C89);
  EXPECT_EQ(reg12[1], 0x8C81);
  EXPECT_EQ(rd8(0xFFE200), 0) << "the restart cleared RAM";
  EXPECT_EQ(rd16(Game_Mode), 0);
}

}  // namespace
