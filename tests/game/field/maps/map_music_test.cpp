// The music of a map change: the fade-out the transition requests when
// the next map names another song, and the song the map load then takes
// from the header as the story and a ridden vehicle adjust it.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/field_fixture.h"

namespace {

constexpr u32 kPrevHeader = 0x120000, kNextHeader = 0x120010;
constexpr u8 kKeep = 0;  // AdjustMusicIDs keeps the current music

class MapMusic : public ft::FieldTest {};

TEST_F(MapMusic, TheFadeAndTheSongOfTheNextMap) {
  struct Case {
    const char* what;
    u16 prev_map, map;
    u8 prev_byte, byte;  // the headers' music bytes
    u8 playing;          // Field_MusicID before the change
    u16 vehicle;
    std::vector<u32> flags;
    bool fade;     // 0xFB requested
    bool asks;     // the load asks AdjustMusicIDs (the byte is not 0 and not playing)
    u8 song;       // its answer
  } cases[] = {
      {"byte 0 keeps the music", 5, 6, 0x85, 0x00, 0x85, 0, {}, false, false, 0},
      {"the same song", 5, 6, 0x85, 0x85, 0x85, 0, {}, false, false, 0},
      {"another song", 5, 6, 0x85, 0x90, 0x85, 0, {}, true, true, 0x90},
      {"another song, 0xFB already pending", 5, 6, 0x85, 0x90, 0xFB, 0, {}, false, true, 0x90},
      {"a vehicle", 5, 6, 0x85, 0x90, 0x85, 2, {}, true, true, 0x8D},
      {"a vehicle with its song playing", 5, 6, 0x90, 0x90, 0x8D, 3, {}, false, true, 0x8D},
      {"map 1 with flag 158", 5, 1, 0x85, 0x88, 0x85, 0, {158}, true, true, 0x9D},
      {"map 1 with flag 158 and its song playing", 5, 1, 0x88, 0x88, 0x9D, 0, {158}, false,
       true, kKeep},
      {"map 1 without flag 158 in a vehicle", 5, 1, 0x85, 0x88, 0x85, 1, {}, true, true, 0x8D},
      {"map 1 with flag 158 in a vehicle", 5, 1, 0x85, 0x88, 0x85, 1, {158}, true, true, 0x9D},
      {"map 0x25 with flag 51", 5, 0x25, 0x85, 0x88, 0x85, 0, {51}, true, true, 0x84},
      {"map 0x29 with flag 51 and its song playing", 5, 0x29, 0x88, 0x88, 0x84, 0, {51}, false,
       true, kKeep},
      {"map 0x24 without flag 51", 5, 0x24, 0x85, 0x88, 0x85, 0, {}, true, true, 0x88},
      {"map 0x26 with flag 51", 5, 0x26, 0x85, 0x88, 0x85, 0, {51}, true, true, 0x88},
      {"map 0x3F with flag 66", 5, 0x3F, 0x85, 0x88, 0x85, 0, {66}, true, true, 0xA5},
      {"map 0x3F with flags 66 and 103", 5, 0x3F, 0x85, 0x88, 0x85, 0, {66, 103}, true, true,
       0x88},
      {"map 0x8C", 5, 0x8C, 0x85, 0x88, 0x85, 0, {}, true, true, 0xB1},
      {"map 0x171", 5, 0x171, 0x85, 0x88, 0x85, 0, {}, true, true, 0xB1},
      {"map 0x171 with its song playing", 5, 0x171, 0x88, 0x88, 0xB1, 0, {}, false, true, 0xB1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::reset_machine();
    cart.l(MapHeaderPtrTbl + 4 * c.prev_map, kPrevHeader);
    cart.l(MapHeaderPtrTbl + 4 * c.map, kNextHeader);
    cart.b(kPrevHeader, {0x07, c.prev_byte}).b(kNextHeader, {0x07, c.byte});
    wr16(Field_PrevMapNumber, c.prev_map);
    wr16(Field_MapNumber, c.map);
    wr8(Field_MusicID, c.playing);
    wr16(Vehicle_Mode, c.vehicle);
    for (u32 f : c.flags) wr8(EventFlags + f / 8, rd8(EventFlags + f / 8) | 0x80 >> (f % 8));

    kit::call_routine(F_0461D8);
    EXPECT_EQ(rd8(Sound_Queue), c.fade ? 0xFB : 0);
    EXPECT_EQ(rd8(Field_MusicID), c.fade ? 0xFB : c.playing);
    EXPECT_EQ(c.asks, c.byte != 0 && c.byte != rd8(Field_MusicID)) << "the row's own premise";

    if (!c.asks) continue;
    D0 = 0x12345600u | c.byte;
    kit::call_routine(F_0545F0);
    if (c.song == kKeep) {
      EXPECT_FALSE(m68k.Z);
      EXPECT_EQ(D1, 1u);
      EXPECT_EQ(D0, 0x12345600u | c.byte) << "D0 as given";
    } else {
      EXPECT_TRUE(m68k.Z);
      EXPECT_EQ(D1, 0u);
      EXPECT_EQ(D0 & 0xFF, c.song);
    }
  }
}

TEST_F(MapMusic, APreviousMapOf0xFFFFReadsTheLongBeforeTheTable) {
  // Events write 0xFFFF as the previous map: its header pointer is the long
  // just before MapHeaderPtrTbl.
  cart.l(MapHeaderPtrTbl - 4, kPrevHeader).l(MapHeaderPtrTbl + 4 * 6, kNextHeader);
  cart.b(kPrevHeader, {0x07, 0x90}).b(kNextHeader, {0x07, 0x90});
  wr16(Field_PrevMapNumber, 0xFFFF);
  wr16(Field_MapNumber, 6);
  wr8(Field_MusicID, 0x85);
  kit::call_routine(F_0461D8);
  EXPECT_EQ(rd8(Sound_Queue), 0) << "the same song as that header's";
}

}  // namespace
