// Boarding the three vehicles and getting off, through the event
// dispatcher: the objects of slots 0-4, Vehicle_Mode, the colours, the
// song, the grid snap with its camera move, and the refusal message on
// ground where the party may not get off.
#include <gtest/gtest.h>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kHeader = 0x100400;  // map 3's header
constexpr u8 kMapSong = 0x84;
constexpr u32 kGroup = 0x0A0000;   // the window group in force

u16 colour(u32 set, u32 i) { return (u16)(0x0100 * set + i); }
u8 member_type(u8 id) { return (u8)(0x08 + 4 * id); }

class VehicleEvents : public st::StoryTest {
 protected:
  u16 collision = 0;

  void SetUp() override {
    const u32 sets[] = {0x296300, 0x29754E, 0x29756E, 0x29758E};
    for (u32 s = 0; s < 4; s++)
      for (u32 i = 0; i < 16; i++) cart.w(sets[s] + 2 * i, colour(s + 1, i));
    for (u8 id = 0; id <= 10; id++) cart.b(0x06C034 + id, {member_type(id)});
    cart.l(MapHeaderPtrTbl + 4 * 3, kHeader).b(kHeader + 1, {kMapSong});
    cart.b(kGroup + 8 * 0, {20, 4, 6, 20});  // window 0: width, height, column, row
    st::StoryTest::SetUp();
    // The look-up leaves D1 as it found it in its work; only its low byte is
    // the message row's.
    rec.on(0x04587A, "sub_4587A", "", [this] {
      setw(D7, collision);
      D1 = 0x3300;
    });
    // The song for this map and the story flags: one further than the
    // header's, so that the test sees it went through.
    rec.on(st::at::AdjustMusicIDs, "AdjustMusicIDs", "d0.b", [] { setb(D0, D0 + 1); });
    wr16(Field_MapNumber, 3);
    wr32(MapSection_ChunkList, 0x123456);
    wr32(Window_GroupBase, kGroup);
    wr16(Window_Top, 0);
    wr16(Game_Mode, 0x0C);
  }

  void party_on_foot(u16 x, u16 y) {
    party({1, 0, 2});
    for (u32 n = 0; n < 3; n++) object(n, (u16)(0x8000 | member_type(rd8(Party_Members + n))), x, (u16)(y + 16 * n));
    wr16(slot(0) + FieldObj_AnimOffset, 8);
  }
};

TEST_F(VehicleEvents, BoardingPutsTheLeaderIntoTheVehicleOnTheGrid) {
  struct Case {
    u32 event, routine;
    u16 type, mode;
    u32 colours;  // set number of the cartridge's colours
    u16 x, y;     // the leader before
    u16 to_x, to_y;
    u8 song_before;
  };
  const Case cases[] = {
      {0x09, 0x06B9AE, 0x00B0, 1, 2, 0x0130, 0x0090, 0x0120, 0x00A0, 0x84},
      {0x0A, 0x06BA86, 0x00B4, 2, 3, 0x0120, 0x00A0, 0x0120, 0x00A0, 0x84},
      {0x0B, 0x06BB5E, 0x00B8, 3, 4, 0x0100, 0x0070, 0x0100, 0x0080, 0x8D},
      {0x09, 0x06B9AE, 0x00B0, 1, 2, 0x0110, 0x0080, 0x0100, 0x0080, 0x8D},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.routine << " at " << c.x << "," << c.y);
    rec.clear();
    party_on_foot(c.x, c.y);
    wr8(Field_MusicID, c.song_before);
    sounds.clear();
    wr16(Vehicle_Mode, 0);
    const bool moved = c.x != c.to_x || c.y != c.to_y;
    const int frames = run_event(c.event, c.routine);
    EXPECT_EQ(type_of(0), c.type) << "the vehicle's object, to be set up";
    for (u32 n = 1; n < 5; n++) EXPECT_EQ(type_of(n), 0) << "slot " << n;
    EXPECT_EQ(x_of(0), c.to_x);
    EXPECT_EQ(y_of(0), c.to_y);
    EXPECT_EQ(rd16(slot(0) + FieldObj_TargetX), c.to_x);
    EXPECT_EQ(rd16(slot(0) + FieldObj_TargetY), c.to_y);
    EXPECT_EQ(rd16(Vehicle_Mode), c.mode);
    EXPECT_EQ(rd8(Field_MusicID), 0x8D);
    EXPECT_EQ(sounds, c.song_before == 0x8D ? std::vector<u8>{} : std::vector<u8>{0x8D})
        << "no request while it plays";
    for (u32 i = 0; i < 14; i++)  // 14 and 15 are the window colours again
      EXPECT_EQ(rd16(Palette_Buf + 0x60 + 2 * i), colour(c.colours, i));
    EXPECT_EQ(rec.regs_of("NemDecomp_ToRAM"), std::vector<std::string>{"a0=296320 a4=FF0000"});
    EXPECT_EQ(rec.count("Event_OverlapCharacters"), 1);
    // A leader off the grid: one frame of the field, then the camera after
    // it at 2 pixels a frame; on the grid neither.
    EXPECT_EQ(frames, (moved ? 2 : 1) + 1);
    EXPECT_EQ(rec.count("Field_UpdateObjects"), moved ? 1 : 0);
    if (moved) {
      char want[40];
      std::snprintf(want, sizeof want, "d0=%04X d1=%04X d2=0002", c.to_x, c.to_y);
      EXPECT_EQ(rec.regs_of("Event_MoveCamera"), std::vector<std::string>{want});
    } else {
      EXPECT_EQ(rec.count("Event_MoveCamera"), 0);
    }
  }
}

TEST_F(VehicleEvents, GettingOffPutsTheMembersBackWhereTheVehicleStands) {
  party({1, 0, 2});
  object(0, 0x80B4, 0x0120, 0x00A0);
  wr16(slot(0) + FieldObj_AnimOffset, 0x0C);
  wr16(Vehicle_Mode, 2);
  wr8(Field_MusicID, 0x8D);
  collision = 0;
  run_event(0x10, 0x06BEF8);
  const u8 ids[] = {1, 0, 2};
  for (u32 n = 0; n < 3; n++) {
    SCOPED_TRACE(n);
    EXPECT_EQ(type_of(n), member_type(ids[n]));
    EXPECT_EQ(x_of(n), 0x0120);
    EXPECT_EQ(y_of(n), 0x00A0);
    EXPECT_EQ(rd16(slot(n) + FieldObj_TargetX), 0x0120);
    EXPECT_EQ(rd16(slot(n) + FieldObj_TargetY), 0x00A0);
    EXPECT_EQ(rd16(slot(n) + FieldObj_AnimOffset), 0x0C);
  }
  EXPECT_EQ(type_of(3), 0);
  EXPECT_EQ(type_of(4), 0);
  EXPECT_EQ(rd16(Vehicle_Mode), 0);
  EXPECT_EQ(rec.regs_of("AdjustMusicIDs"), std::vector<std::string>{"d0=84"});
  EXPECT_EQ(rd8(Field_MusicID), kMapSong + 1);
  EXPECT_EQ(sounds, std::vector<u8>{kMapSong + 1});
  for (u32 i = 0; i < 14; i++) EXPECT_EQ(rd16(Palette_Buf + 0x40 + 2 * i), colour(1, i));
  EXPECT_EQ(rec.count("Window_Create"), 0);
}

// A full party of five comes back in all five slots.
TEST_F(VehicleEvents, GettingOffWithFiveMembersFillsEveryPartySlot) {
  party({3, 4, 0, 1, 2});
  object(0, 0x80B0, 0x0200, 0x0180);
  wr16(Vehicle_Mode, 1);
  run_event(0x10, 0x06BEF8);
  const u8 ids[] = {3, 4, 0, 1, 2};
  for (u32 n = 0; n < 5; n++) EXPECT_EQ(type_of(n), member_type(ids[n])) << n;
  EXPECT_EQ(x_of(4), 0x0200);
  EXPECT_EQ(type_of(5), 0);
}

TEST_F(VehicleEvents, GroundThatForbidsLeavingShowsTheMessageUntilAButton) {
  party({1, 0});
  object(0, 0x80B8, 0x0120, 0x00A0);
  wr16(Vehicle_Mode, 3);
  wr8(Field_MusicID, 0x8D);
  wr8(Sound_Queue, 0);
  wr16(Joypad_Held, 0x0040);  // a stale press
  collision = 0x0102;
  stepper.pad_script({{0, 0x80}, {0, 0x80}, {0, 0x10}});
  const int frames = run_event(0x10, 0x06BEF8);
  EXPECT_EQ(rec.count("DMAPlane_A_VInt"), 3) << "Start does not end it, B does";
  EXPECT_EQ(frames, 3 + 1);
  EXPECT_EQ(rec.names_of({"Window_Create", "LoadWindowTiles", "DMAPlane_A_VInt", "Window_Destroy",
                          "Map_LoadChunks"}),
            (std::vector<std::string>{"Window_Create", "LoadWindowTiles", "DMAPlane_A_VInt",
                                      "DMAPlane_A_VInt", "DMAPlane_A_VInt", "Window_Destroy",
                                      "Map_LoadChunks"}));
  EXPECT_EQ(rec.regs_of("Window_Create"), std::vector<std::string>{"d0=0000"});
  EXPECT_EQ(rec.regs_of("LoadWindowTiles"),
            std::vector<std::string>{"a0=06C024 d0=0007 d1=3315 d2=C000 d4=00000000"})
      << "column 6 + 1, row 20 + 1 under the byte D1 held";
  EXPECT_EQ(rec.regs_of("Map_LoadChunks"), std::vector<std::string>{"a0=123456"});
  EXPECT_EQ(rd16(Vehicle_Mode), 3);
  EXPECT_EQ(type_of(0), 0x80B8);
  EXPECT_EQ(type_of(1), 0);
  EXPECT_EQ(rd8(Field_MusicID), 0x8D);
  EXPECT_TRUE(sounds.empty());
}

}  // namespace
