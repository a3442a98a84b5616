// A map change from end to end on the map load's two fixture maps: the
// leader stands between steps on an exit of map 30, the field frame's
// collision refresh and transition find it, the music fades and the screen
// goes black, the game mode drops to the map load, and the load builds
// map 29 with the party at the exit's arrival point and the new song.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/maps/map_load_fixture.h"

namespace {

using namespace mlf;

// An exit at the party's arrival point on map 30, pixel (320, 240): test 3
// (that point), to map 29 at 16-pixel cell (0x0A, 0x08), facing 0x0C, line 4.
const std::vector<u8> kExit = {0x14, 0x0F, 0x00, 0x03, 0x00, 0x1D, 0x0A, 0x08, 0x0C, 0x04,
                               0xFF, 0xFF};

class MapChange : public MapLoad {};

TEST_F(MapChange, AnExitUnderTheLeaderTakesThePartyToTheNextMap) {
  build(MapSpec{.music = 0x85, .transitions = kExit, .other_music = 0x92});
  run();
  ASSERT_EQ(rd16(Field_MapNumber), 30);
  ASSERT_EQ(rd16(Game_Mode), 0x0C);
  ASSERT_EQ(rd16(slot_at(0) + FieldObj_PosX), 320);
  ASSERT_EQ(rd16(slot_at(0) + FieldObj_PosY), 240);

  // Map 29 as it is before story flag 218; the real song choice; every
  // type's transition routine the ordinary ground's.
  wr8(EventFlags + 218 / 8, 0);
  m68k_set_double(0x0545F0, nullptr);
  for (u32 t = 0; t < 16; t++) cart.l(MapTransTbl + 4 * t, 0x045EB2);

  // A field frame between steps: the refresh, then the transition.
  A4 = 0xFFFF0000u | Field_ObjectTable;
  kit::call_routine(F_0457A8);
  kit::call_routine(F_04588A);
  EXPECT_EQ(rd8(Field_PrevStandType), 1) << "as the load left it";
  run_frames(F_045B36);
  EXPECT_EQ(D2, 1u);
  EXPECT_FALSE(m68k.Z) << "the field frame ends here";
  EXPECT_EQ(rd16(Field_PrevMapNumber), 30);
  EXPECT_EQ(rd16(Field_MapNumber), 29);
  EXPECT_EQ(rd16(MapEntry_X), 0x14);
  EXPECT_EQ(rd16(MapEntry_Y), 0x10);
  EXPECT_EQ(rd16(MapEntry_Facing), 0x0C);
  EXPECT_EQ(rd16(MapEntry_Line), 0x04);
  EXPECT_EQ(rd16(Game_Mode), 0x08);
  EXPECT_EQ(rd8(Field_MusicID), 0xFB);
  ASSERT_GE(waits.size(), 2u) << "the fade takes frames";
  EXPECT_EQ(waits[0].sound, 0xFB) << "the music fades with the screen";
  for (u32 i = 0; i < 64; i++) EXPECT_EQ(rd16(Palette_Buf + 2 * i), 0) << "colour " << i;
  for (u32 n = 0; n < 64; n++) EXPECT_EQ(rd16(slot_at(n)), 0) << "slot " << n;

  // The next pass of the main loop loads map 29.
  run();
  EXPECT_EQ(rd16(Field_MapNumber), 29);
  EXPECT_EQ(rd8(Field_ChunkSet), 0x08) << "map 29's header";
  EXPECT_EQ(rd16(Game_Mode), 0x0C);
  for (u32 i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rd16(slot_at(i) + FieldObj_Type), 0x8000 | (i + 1) * 4);
    EXPECT_EQ(rd16(slot_at(i) + FieldObj_PosX), 0x00A0) << "pixel (160, 128)";
    EXPECT_EQ(rd16(slot_at(i) + FieldObj_AnimOffset), 0x0C);
  }
  EXPECT_EQ(rd16(slot_at(0) + FieldObj_PosY), 0x0080);
  EXPECT_EQ(rd16(slot_at(1) + FieldObj_PosY), 0x0080 + 16) << "line 4";
  EXPECT_EQ(rd8(Field_MusicID), 0x92);
  EXPECT_EQ(rd8(Sound_Queue), 0x92) << "the new song started";
  EXPECT_EQ(rd8(Field_CollisionBytes), 1);
}

TEST_F(MapChange, NoExitIsTakenWhileTheLeaderSteps) {
  build(MapSpec{.music = 0x85, .transitions = kExit});
  run();
  for (u32 t = 0; t < 16; t++) cart.l(MapTransTbl + 4 * t, 0x045EB2);
  wr16(slot_at(0) + FieldObj_StepY, 0x0400);
  run_frames(F_045B36);
  EXPECT_EQ(D2, 0u);
  EXPECT_TRUE(m68k.Z);
  EXPECT_TRUE(waits.empty());
  EXPECT_EQ(rd16(Field_MapNumber), 30);
  EXPECT_EQ(rd16(Game_Mode), 0x0C);
}

}  // namespace
