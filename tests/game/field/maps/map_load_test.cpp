// The map load (game mode 0x08) run as the main loop runs it, frame by
// frame with the real vertical interrupt, on a fixture map that has every
// header section: small Kosinski layouts and chunks, one Nemesis art block,
// two objects, a chest whose flag is set, a tile animation, a palette, a
// dialogue block and empty update and set-up lists. The neighbours' object
// types, the field routine it ends in and the set-up walker are doubles;
// spies note where A0 stands as each section's reader starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/game/field/maps/map_load_fixture.h"
#include "tests/kit/recording_bus.h"

namespace {

using namespace mlf;

TEST_F(MapLoad, AFixtureMapLoadsThroughGameMode8) {
  kit::RecordingBus bus;
  run();

  // The map number as adjusted, and every section in turn.
  EXPECT_EQ(rd16(Field_MapNumber), kMap);
  EXPECT_EQ(rd8(Field_ChunkSet), 0x07) << "the adjusted map's header";
  expect_every_section_read();
  for (u32 k = 3; k <= 22; k++) EXPECT_LT(section(k - 1), section(k));

  // The cells the load sets.
  EXPECT_EQ(rd32(Map_LayoutSizes), 0x130F0907u);
  EXPECT_EQ(rd8(Field_ObjPlane), 0);
  EXPECT_EQ(rd8(Field_FollowModeFG), 1);
  EXPECT_EQ(rd8(Field_FollowModeBG), 0);
  EXPECT_EQ(rd32(Field_CameraDeltaBGX), 0x00008000u);
  EXPECT_EQ(rd32(Field_CameraDeltaBGY), 0x00004000u);
  EXPECT_EQ(rd8(Map_LayerPaletteSplit), 0);
  EXPECT_EQ(rd8(Field_CollisionBytes), 1);
  EXPECT_EQ(rd8(Field_DungeonNumber), 0x04);
  EXPECT_EQ(rd32(Field_StepPhase), 0x00000A00u);
  EXPECT_EQ(rd8(Field_BattleTransition), 2);
  EXPECT_EQ(rd16(Map_AnimCounterA), 0);
  EXPECT_EQ(rd8(Field_BattleRequest), 0xFF);
  EXPECT_EQ(rd8(Map_LoadOptions), 0);
  EXPECT_EQ(seen.setup_options, 0);
  EXPECT_EQ(rd8(Field_MusicChange), 0);
  EXPECT_EQ(rd8(Field_MusicID), 0x85) << "music byte 0 keeps the music";
  EXPECT_EQ(seen.music_calls, 0);
  EXPECT_EQ(rd16(Vehicle_Mode), 0);

  // The header's art and data, over tiles 0-15 in solid colours 0-15.
  EXPECT_EQ(std::vector<u8>(vdp.vram + 32, vdp.vram + 64), std::vector<u8>(32, 0x11));
  EXPECT_EQ(std::vector<u8>(vdp.vram + 480, vdp.vram + 512), std::vector<u8>(32, 0xFF));
  EXPECT_EQ(std::vector<u8>(vdp.vram + 0x2000, vdp.vram + 0x2040), kos_art);
  EXPECT_EQ(std::vector<u8>(vdp.vram + 0x3000, vdp.vram + 0x3020), nem_art);
  EXPECT_EQ(kit::ram_read(0xFF2000, 32), kos_data);
  EXPECT_EQ(vdp.vram[0x4DC * 32], 0x11) << "the chest art";
  EXPECT_EQ(kit::ram_read(Map_ChunkDefs, (u32)chunks.size()), chunks);
  EXPECT_EQ(kit::ram_read(Map_LayoutFG, (u32)fg.size()), fg);
  EXPECT_EQ(kit::ram_read(Map_LayoutBG, (u32)bg.size()), bg);
  EXPECT_EQ(kit::ram_read(Dialogue_Bank, (u32)dialogue.size()), dialogue);
  for (u32 i = 0; i < 64; i++) {
    u16 want = i < 32 ? record_colour(i) : i < 48 ? line2_colour(i - 32) : record_colour(i - 16);
    EXPECT_EQ(rd16(Palette_Buf + 2 * i), want) << "colour " << i << ", faded in";
  }

  // The party in slots 0-2 along line 4 from (320, 240), slot 3's target
  // from the last step; the two objects from slot 12, the open chest after
  // them; the last map's objects and slots gone.
  for (u32 i = 0; i < 3; i++) {
    u32 s = slot_at(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(rd16(s + FieldObj_Type), 0x8000 | (i + 1) * 4);
    EXPECT_EQ(rd16(s + FieldObj_PosX), 320);
    EXPECT_EQ(rd16(s + FieldObj_PosY), 240 + 16 * i);
    EXPECT_EQ(rd16(s + FieldObj_TargetX), 320);
    EXPECT_EQ(rd16(s + FieldObj_TargetY), 240 + 16 * i);
    EXPECT_EQ(rd16(s + FieldObj_VramTile), 0x0534 + 8 * i);
    EXPECT_EQ(rd16(s + FieldObj_AnimOffset), 4);
  }
  EXPECT_EQ(rd16(slot_at(3) + FieldObj_Type), 0);
  EXPECT_EQ(rd16(slot_at(3) + FieldObj_TargetY), 288);
  EXPECT_EQ(rd16(slot_at(12) + FieldObj_Type), 0x8038);
  EXPECT_EQ(rd8(slot_at(12) + FieldObj_Dialogue), 0x10);
  EXPECT_EQ(rd16(slot_at(12) + FieldObj_PosX), 160);
  EXPECT_EQ(rd16(slot_at(13) + FieldObj_Type), 0x803C);
  EXPECT_EQ(rd16(slot_at(13) + FieldObj_PosX), 176);
  EXPECT_EQ(rd16(slot_at(14) + FieldObj_Type), 0x80A0);
  EXPECT_EQ(rd16(slot_at(14) + FieldObj_AnimOffset), 4) << "its flag is set";
  EXPECT_EQ(rd16(slot_at(14) + FieldObj_PosX), 400);
  EXPECT_EQ(rd16(slot_at(15) + FieldObj_Type), 0);
  EXPECT_EQ(rd16(slot_at(20) + FieldObj_Type), 0);
  EXPECT_EQ(rd16(TileAnim_Slot), 0x8004);
  EXPECT_EQ(rd16(TileAnim_Slot + AnimSlot_Word), 0x33);
  EXPECT_EQ(rd16(TileAnim_Slot + 5 * AnimSlot_Size), 0);
  EXPECT_EQ(rd32(kLastObjectLong), 0u) << "the whole object table cleared";
  EXPECT_EQ(rd32(kLastSlotLong), 0u) << "and the enemy-sprite slots after the tile slots";
  EXPECT_EQ(seen.set_up, (std::vector<u32>{slot_at(0), slot_at(1), slot_at(2), slot_at(12),
                                           slot_at(13), slot_at(14), TileAnim_Slot}))
      << "the objects and the tile animation ran once within the load";

  // Both planes drawn at the initial scroll: FG centred on the leader, BG
  // not following (scroll 0).
  EXPECT_EQ(rd32(PlaneA_ScrollX), 168u << 16);
  EXPECT_EQ(rd32(PlaneA_ScrollY), 152u << 16);
  EXPECT_EQ(rd32(PlaneB_ScrollX), 0u);
  EXPECT_TRUE(mt::plane_shows(PlaneABuf, Map_LayoutFG, 0x13, 0x0F, 168, 152, 0xBFFF, 0));
  EXPECT_TRUE(mt::plane_shows(PlaneBBuf, Map_LayoutBG, 0x09, 0x07, 0, 0, 0xBFFF, 0));

  // The frames: the planes sent with the backdrop black, then the fade.
  ASSERT_GE(waits.size(), 3u);
  EXPECT_EQ(waits[0].colour0, 0);
  EXPECT_EQ(waits[0].queued_to, (std::vector<u32>{0xC000, 0xE000}));
  for (const Wait& w : waits) EXPECT_NE(w.sound, 0xFE) << "no music change";
  EXPECT_EQ(seen.fade_ins, 1);

  // The scroll written straight to the VDP: both Y words to VSRAM, then
  // -X of both planes to the horizontal scroll table at VRAM 0xF400.
  const std::vector<kit::BusEvent> want = {
      {'w', 0xC00004, 2, 0x4000}, {'w', 0xC00006, 2, 0x0010}, {'w', 0xC00000, 2, 152},
      {'w', 0xC00000, 2, 0},      {'w', 0xC00004, 2, 0x7400}, {'w', 0xC00006, 2, 0x0003},
      {'w', 0xC00000, 2, 0xFF58}, {'w', 0xC00002, 2, 0x0000}};
  std::vector<kit::BusEvent> vdp_writes = bus.writes(0xC00000, 0xC00007);
  ASSERT_FALSE(vdp_writes.empty());
  EXPECT_EQ(vdp_writes[0], (kit::BusEvent{'w', 0xC00004, 2, 0x8B00}))
      << "full-screen scrolling first";
  auto at = std::search(vdp_writes.begin(), vdp_writes.end(), want.begin(), want.end());
  EXPECT_NE(at, vdp_writes.end()) << "the scroll writes";

  // The field mode with the place-name routine, run at once after one
  // random step.
  EXPECT_EQ(rd16(Game_Mode), 0x0C);
  EXPECT_EQ(rd16(GameMode_RoutineIndex), 0x1C);
  EXPECT_EQ(seen.place_name, 1);
  EXPECT_EQ(seen.mode_then, 0x0C);
  EXPECT_EQ(seen.routine_then, 0x1C);
  u32 now = rd32(RNG_Seed);
  wr32(RNG_Seed, seen.seed_then);
  EXPECT_EQ(ktest::rng_steps_from(last_seed), 1);
  wr32(RNG_Seed, now);
}

// The load options, each row with what it keeps, skips and places.
TEST_F(MapLoad, LoadOptionsKeepSkipAndPlaceAsEachBitSays) {
  struct Case {
    const char* what;
    u8 options;
    MapSpec spec;
    std::function<void(MapLoad&)> check;
  } cases[] = {
      {"0x01: objects, slots and vehicle kept, followers gathered, music kept", 0x01,
       MapSpec{.music = 0x90},
       [](MapLoad& t) {
         EXPECT_EQ(rd16(slot_at(20)), 0x8038);
         EXPECT_EQ(rd16(TileAnim_Slot + 5 * AnimSlot_Size), 0x8004);
         EXPECT_EQ(rd32(kLastObjectLong), 0x12345678u);
         EXPECT_EQ(rd32(kLastSlotLong), 0x9ABCDEF0u);
         EXPECT_EQ(rd16(Vehicle_Mode), 2);
         EXPECT_EQ(kit::ram_read(Scratch_RAM, 64), std::vector<u8>(64, 0x77)) << "its art";
         for (u32 k = 1; k <= 3; k++) EXPECT_EQ(rd16(slot_at(k) + FieldObj_PosX), 100) << k;
         EXPECT_EQ(rd16(slot_at(12)), 0) << "no objects";
         EXPECT_EQ(rd16(slot_at(13)), 0) << "no chest";
         EXPECT_EQ(rd16(TileAnim_Slot), 0x8004) << "tile animations still load";
         EXPECT_EQ(seen.music_calls, 0);
         EXPECT_EQ(rd8(Field_MusicID), 0x85);
         for (const Wait& w : t.waits) EXPECT_NE(w.sound, 0xFE);
         EXPECT_EQ(seen.fade_ins, 1);
       }},
      {"0x88: no object list, no fade-in, 0x80 shown to the set-up list", 0x88, MapSpec{},
       [](MapLoad&) {
         EXPECT_EQ(rd16(slot_at(0)), 0) << "the party is not placed";
         EXPECT_EQ(rd16(slot_at(12)), 0x80A0) << "the chest comes first";
         EXPECT_EQ(rd16(slot_at(13)), 0);
         EXPECT_EQ(rd16(slot_at(20)), 0) << "the table was cleared";
         EXPECT_EQ(seen.fade_ins, 0);
         EXPECT_EQ(seen.setup_options, 0x80);
       }},
      {"0x06: bits 1 and 2 together, bit 1 places the party", 0x06, MapSpec{},
       [](MapLoad&) {
         EXPECT_EQ(rd16(slot_at(0)), 0x8004);
         EXPECT_EQ(rd16(slot_at(0) + FieldObj_PosX), 0x0120);
         EXPECT_EQ(rd16(slot_at(2) + FieldObj_PosY), 0x0450) << "all on one point";
         EXPECT_EQ(rd16(slot_at(20)), 0x8038) << "the objects were kept";
         EXPECT_EQ(rd16(slot_at(12)), 0);
         EXPECT_EQ(rd16(slot_at(13)), 0);
       }},
      {"0x08: objects skipped, chests created, party not placed", 0x08, MapSpec{},
       [](MapLoad&) {
         EXPECT_EQ(rd16(slot_at(0)), 0);
         EXPECT_EQ(rd16(slot_at(12)), 0x80A0);
         EXPECT_EQ(seen.fade_ins, 1);
       }},
      {"a full object table: the last records and the chest find no slot", 0x00,
       MapSpec{.objects = 53},
       [](MapLoad&) {
         EXPECT_EQ(rd16(slot_at(63)), 0x803C);
         EXPECT_EQ(rd8(slot_at(63) + FieldObj_Dialogue), 0x10 + 51);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(c.spec);
    wr8(Map_LoadOptions, c.options);
    kit::ram_words(Save_LeaderPos, {0x0123, 0x0456});
    wr16(slot_at(0) + FieldObj_PosX, 100);
    run();
    expect_every_section_read();
    c.check(*this);
    EXPECT_EQ(rd8(Map_LoadOptions), 0);
    EXPECT_EQ(rd16(Game_Mode), 0x0C);
  }
}

TEST_F(MapLoad, AHeaderSongDifferentFromTheFieldsIsAdjustedAndSentAfterAFrameOfSilence) {
  struct Case {
    const char* what;
    u8 music;
    u8 options;
    bool plays;
    u8 song;  // what AdjustMusicIDs makes of it (0 = the byte)
    int calls;
    u8 id_after;
  } cases[] = {
      {"byte 0 keeps the music", 0x00, 0, true, 0, 0, 0x85},
      {"the field's own song", 0x85, 0, true, 0, 0, 0x85},
      {"another song", 0x90, 0, true, 0, 1, 0x90},
      {"another song, adjusted", 0x90, 0, true, 0x93, 1, 0x93},
      {"another song the adjustment keeps out", 0x90, 0, false, 0, 1, 0x85},
      {"another song after a battle", 0x90, 0x01, true, 0, 0, 0x85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(MapSpec{.music = c.music});
    music_plays = c.plays;
    music_song = c.song;
    wr8(Map_LoadOptions, c.options);
    run();
    EXPECT_EQ(seen.music_calls, c.calls);
    if (c.calls) {
      EXPECT_EQ(seen.music_in, c.music);
    }
    EXPECT_EQ(rd8(Field_MusicID), c.id_after);
    EXPECT_EQ(rd8(Field_MusicChange), 0);
    int silent = 0;
    for (size_t i = 0; i < waits.size(); i++)
      if (waits[i].sound == 0xFE) {
        silent++;
        EXPECT_EQ(i, 1u) << "the frame after the planes'";
        EXPECT_EQ(waits[i].colour0, 0) << "with the backdrop black";
      }
    bool changes = c.id_after != 0x85;
    EXPECT_EQ(silent, changes ? 1 : 0);
    EXPECT_EQ(rd8(Sound_Queue), changes ? c.id_after : 0);
  }
}

TEST_F(MapLoad, ADungeonByteOf0x80OrMoreLeavesTheCell) {
  build(MapSpec{.dungeon = 0x80});
  run();
  EXPECT_EQ(rd8(Field_DungeonNumber), 0x77);
}

}  // namespace
