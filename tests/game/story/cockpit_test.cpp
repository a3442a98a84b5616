// The cockpit's destination menu, run as the cutscene that opens it: the
// mask from the story flags, the list of destinations without the present
// one, the list's window and lines, the way out with B (the port entry of
// the map the ship stands on) and the flight with A or C (the message, the
// destination kept, the long or the short flight by the map).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/story/cockpit_kit.h"

namespace {

using sk::slot;

class Cockpit : public sk::CockpitTest {};

using sk::kA;
using sk::kB;
using sk::kC;
using sk::kDown;

// The list and its windows from the story's flags and the present
// destination; B leaves at once.
TEST_F(Cockpit, ListFromTheMaskWithoutThePresentDestination) {
  struct Case {
    const char* name;
    std::vector<u8> flags;
    u8 present;
    u8 mask;
    std::vector<u8> list;
  };
  const Case cases[] = {
      {"no flag: the default pair's mask", {}, 5, 0x80, {0}},
      {"the first set flag wins", {0x22, 0x21}, 5, 0xE0, {0, 1, 2}},
      {"the present destination left out", {0x21}, 1, 0xE0, {0, 2}},
      {"six on offer, one of them present", {0x24}, 3, 0xFC, {0, 1, 2, 4, 5}},
      {"bits 1 and 0 name no destination", {0x23}, 4, 0x87, {0, 5}},
      {"a present destination not on offer", {0x22}, 4, 0xF4, {0, 1, 2, 3, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    mask_at_screen.clear();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    for (u8 f : c.flags) set_flag(f);
    run_cockpit(0x0011, c.present, {kB});
    EXPECT_EQ(mask_at_screen, std::vector<u8>{c.mask});
    EXPECT_EQ(listed(), c.list);
    const u16 n = (u16)c.list.size();
    char list_window[16];
    std::snprintf(list_window, sizeof list_window, "d0=%04X", 5 + n);
    EXPECT_EQ(rec.regs_of("Window_Create"), (std::vector<std::string>{"d0=0005", list_window}));
    // The fixed text, a line per destination from the list window's origin
    // two rows apart, then the names three columns in.
    std::vector<std::string> tiles{regs(Cockpit_InfoText, 6, 0x16)};
    for (u16 i = 0; i < n; i++) tiles.push_back(regs(ItemList_RowScript, 6 + n, 0x16 + n + 2 * i));
    for (u16 i = 0; i < n; i++)
      tiles.push_back(regs(Flight_DestNames + 6 * c.list[i], 8 + n, 0x16 + n + 2 * i));
    EXPECT_EQ(rec.regs_of("LoadWindowTiles"), tiles);
    EXPECT_EQ(rd8(Flight_Destination), c.present);
  }
}

// B: the windows closed, the map the ship stands on loaded again with the
// party at its port entry (where the six-record search ends for a map not
// in the table), no previous map, the destination kept.
TEST_F(Cockpit, BLeavesToThePortEntry) {
  cart.words(Flight_PortTbl + 36, {0x0099, 0x0ABC, 0x0DEF});  // past the sixth record
  struct Case {
    u16 map;
    u16 x, y;
  };
  for (const Case& c : {Case{0x00D4, 0x53, 0x63}, Case{0x0011, 0x50, 0x60}, Case{0x0099, 0x0ABC, 0x0DEF}}) {
    SCOPED_TRACE(c.map);
    rec.clear();
    loads.clear();
    sounds.clear();
    wr8(Map_LoadOptions, 0x08);
    wr8(Window_Choice1, 0);
    run_cockpit(c.map, 2, {kDown, kB | kA});
    EXPECT_EQ(loads, (std::vector<sk::Load>{{c.map, 0x0077, c.x, c.y, 0, false}}));
    EXPECT_EQ(rd16(Field_PrevMapNumber), 0xFFFF);
    EXPECT_EQ(rd8(Flight_Destination), 2);
    EXPECT_EQ(rd8(Window_Choice1), 0);
    EXPECT_EQ(rec.count("Window_Destroy"), 2);
    EXPECT_EQ(rec.count("Map_LoadChunks"), 1);
    EXPECT_EQ(destination_at_flight, std::vector<u8>{});
    EXPECT_EQ(sounds, std::vector<u8>{0xF8});
    EXPECT_EQ(rd8(Sound_Queue), 0xFD);
  }
}

// A or C: the message naming the destination under the cursor, 60 frames,
// the destination taken, and the flight chosen by the map the ship stands
// on; afterwards the choice and the sprite window are cleared.
TEST_F(Cockpit, AOrCFlies) {
  struct Case {
    u16 map;
    u8 button;
    bool long_flight;
  };
  const Case cases[] = {{0x00BF, kA, true},  {0x00D4, kC, true}, {0x0040, kA, false},
                        {0x00BE, kC, false}, {0x00D5, kA, false}};
  set_flag(0x24);  // destinations 0-5 on offer
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    rec.clear();
    sounds.clear();
    destination_at_flight.clear();
    sound_at_message.clear();
    wr8(Field_TallSpriteWindow, 1);
    wr8(Map_LoadOptions, 0x08);
    // The ship at 1: the list is 0, 2, 3, 4, 5 and two steps down is 3.
    run_cockpit(c.map, 1, {0, kDown, kDown, c.button});
    EXPECT_EQ(destination_at_flight, std::vector<u8>{3});
    EXPECT_EQ(rec.count("LongFlight"), c.long_flight ? 1 : 0);
    EXPECT_EQ(rec.count("ShortFlight"), c.long_flight ? 0 : 1);
    EXPECT_EQ(rd8(Flight_Destination), 3);
    std::string message;
    for (u32 a = Cockpit_MessageBuf; rd8(a) != 0xFF; a++) message += (char)rd8(a);
    EXPECT_EQ(message, "\xFDNAME3 OK?");
    const auto tiles = rec.regs_of("LoadWindowTiles");
    EXPECT_EQ(tiles.back(), regs(Cockpit_MessageBuf, 8, 0x16));
    // The message holds 60 frames before the windows close.
    const auto calls = rec.calls();
    int shown = -1, closed = -1;
    for (const kit::Call& k : calls) {
      if (k.name == "LoadWindowTiles") shown = k.frame;
      if (k.name == "Window_Destroy" && closed < 0) closed = k.frame;
    }
    EXPECT_EQ(closed - shown, 60);
    EXPECT_EQ(sound_at_message, std::vector<u8>{0xF3});
    EXPECT_EQ(sounds, (std::vector<u8>{0xF8, 0xFD}));
    EXPECT_EQ(rd8(Window_Choice1), 0);
    EXPECT_EQ(rd8(Field_TallSpriteWindow), 0);
    EXPECT_EQ(rd8(Map_LoadOptions) & 0x08, 0);
    EXPECT_EQ(rd16(Field_PrevMapNumber), 0x0077);
  }
}

// Nothing on offer but the present destination: no line is drawn, and A
// or C leaves as B does, since there is nothing to fly to.
TEST_F(Cockpit, EmptyListLeavesOnAnyButton) {
  set_flag(0x25);  // destination 1 only
  for (u8 button : {kA, kC, kB}) {
    SCOPED_TRACE(button);
    rec.clear();
    loads.clear();
    run_cockpit(0x0040, 1, {button});
    EXPECT_EQ(rd16(Flight_DestCount), 0);
    EXPECT_EQ(rec.regs_of("Window_Create"), (std::vector<std::string>{"d0=0005", "d0=0005"}));
    EXPECT_EQ(rec.regs_of("LoadWindowTiles"), std::vector<std::string>{regs(Cockpit_InfoText, 6, 0x16)});
    EXPECT_EQ(destination_at_flight, std::vector<u8>{});
    EXPECT_EQ(loads, (std::vector<sk::Load>{{0x0040, 0x0077, 0x52, 0x62, 0, false}}));
    EXPECT_EQ(rd8(Flight_Destination), 1);
  }
}

// The menu waits for a new press of A, B or C: directions only move the
// cursor, which stays within the list (its last index handed over).
TEST_F(Cockpit, DirectionsMoveTheCursorWithinTheList) {
  set_flag(0x21);  // 0, 1, 2 on offer
  run_cockpit(0x0040, 0, {kDown, kDown, kDown, kDown, kA});
  for (const std::string& r : rec.regs_of("Win_UpdateCursorUpDown")) EXPECT_EQ(r, "d0=0001");
  EXPECT_EQ(rec.count("Win_UpdateCursorUpDown"), 5);
  EXPECT_EQ(destination_at_flight, std::vector<u8>{2});
}

}  // namespace
