// The formation change and the formation exchange of bank 800: the band
// blanked and the frame list played, the enemy side rebuilt from the
// stored formation in one frame with the object attached to the new enemy,
// the body grown one row per arrival of the sprite at frame 4 with its fan
// of sand and the sound companion; and the exchange done within one call
// across the frames of its two flashes.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank800/bank800_rising_kit.h"

namespace {

using okit::Obj;
using rkit::kObj;

constexpr u16 kNewArt = 0x7000;
constexpr u8 kNewTileHigh = 0x40;
constexpr u32 kMapping = 0x2E0000;

// What the rebuild double saw when it was called.
struct Rebuild {
  int calls = 0;
  std::vector<u16> classes;       // fighter slots 6-9
  std::vector<u8> formation;      // Battle_Formation, 16 bytes
  std::vector<u16> band;          // the first cell of plane rows 0, 15, 16
  std::vector<u16> obj_types;     // type words of slots 0-63
  int waits = 0;                  // frame waits before it
};
Rebuild rebuild;
int waits_so_far = 0;

// F_014D46: notes the state, puts a new enemy in slot 6 and scrambles the
// registers as the real rebuild may.
u32 rebuild_double() {
  rebuild.calls++;
  rebuild.classes.clear();
  for (u32 s = 6; s <= 9; s++) rebuild.classes.push_back(rd16(fighter_slot(s) + Fighter_Class));
  rebuild.formation = kit::ram_read(Battle_Formation, 16);
  rebuild.band = {rd16(plane_cell(PlaneABuf, 0, 0)), rd16(plane_cell(PlaneABuf, 0, 15)),
                  rd16(plane_cell(PlaneABuf, 0, 16))};
  rebuild.obj_types.clear();
  for (u32 n = 0; n < BattleObj_Count; n++) rebuild.obj_types.push_back(rd16(battle_obj_slot(n)));
  rebuild.waits = waits_so_far;
  bkit::enemy_fighter(6)
      .routine(1)
      .x(rkit::kOwnerX)
      .w(Fighter_KindVram, kNewArt)
      .b(Fighter_PaletteByte, kNewTileHigh)
      .l(Fighter_FirstSprite, rkit::kSprite);
  wr16(Battle_Routine, 0);
  // The band as the new enemies' set-up leaves it, not blank.
  for (u32 r = 4; r <= 14; r++) wr16(plane_cell(PlaneABuf, 7, r), 0x0202);
  for (int i = 0; i < 8; i++) m68k.D[i] = 0xDEAD0000u + (u32)i;
  for (int i = 0; i < 5; i++) m68k.A[i] = 0x00BAD000u + (u32)i;
  return RTS();
}

std::vector<u32> vram_addresses, art;
u32 load_vram() {
  vram_addresses.push_back(D0 & 0xFFFF);
  return RTS();
}
u32 nem_decomp() {
  art.push_back(A0);
  return RTS();
}

class FormationChange : public rkit::RisingBodyTest {
 protected:
  void SetUp() override {
    RisingBodyTest::SetUp();
    rebuild = Rebuild{};
    waits_so_far = 0;
    vram_addresses.clear();
    art.clear();
    rkit::shared_list(cart, FormationChange_List, 1, {kMapping, kMapping + 8});
    cart.words(FormationChange_Formation, {0xA1A2, 0xA3A4, 0xA5A6, 0xA7A8, 0xA9AA});
    cart.words(FormationSwap_Formation, {0xB1B2, 0xB3B4, 0xB5B6, 0xB7B8, 0xB9BA});
    for (u32 i = 0; i < 16; i++) wr8(Battle_Formation + i, 0xEE);
    m68k_set_double(0x014D46, &rebuild_double);
    m68k_set_double(0x041C8C, &load_vram);
    m68k_set_double(0x041740, &nem_decomp);
  }
  // The object as the enemy's attack start leaves it.
  static Obj object() {
    return Obj(kObj).type(0x0340).flags(0).loops(0).owner(fighter_slot(rkit::kOwner)).link(fighter_slot(1));
  }
  static bool hidden() { return rd8(obj() + BattleObj_Flags) >> BattleObjFlag_Hidden & 1; }
  static bool band_blank() {
    for (u32 r = 4; r <= 14; r++)
      for (u32 c = 0; c < 40; c++)
        if (rd16(plane_cell(PlaneABuf, c, r)) != 0) return false;
    return true;
  }
};

TEST_F(FormationChange, BlanksTheBandPlaysItsListThenRebuildsTheEnemySideInOneFrame) {
  object();
  std::vector<int> shown, sounds;
  int step4 = 0;
  for (int f = 1; f <= 7; f++) {
    wr8(Sound_Queue, 0);
    run(F_0223C0);
    if (!hidden()) shown.push_back(f);
    if (rd8(Sound_Queue)) sounds.push_back(f);
    if (f == 4) {
      EXPECT_FALSE(band_blank()) << "nothing before the fifth frame";
    }
    if (f == 5) {
      EXPECT_TRUE(band_blank());
      EXPECT_EQ(rd16(plane_cell(PlaneABuf, 0, 3)), 0x0101) << "row 3 kept";
      EXPECT_EQ(rd16(plane_cell(PlaneABuf, 0, 15)), 0x0101) << "row 15 kept";
      EXPECT_EQ(rd16(plane_cell(PlaneABuf, 40, 4)), 0x0101) << "column 40 kept";
    }
    if (step() == 4 && !step4) step4 = f;
  }
  EXPECT_EQ(shown, (std::vector<int>{5, 6})) << "shown while its two-frame list plays";
  EXPECT_EQ(sounds, (std::vector<int>{5}));
  ASSERT_EQ(step4, 7) << "the list has ended";
  EXPECT_EQ(rebuild.calls, 0);

  run(F_0223C0);  // step 4
  ASSERT_EQ(rebuild.calls, 1);
  EXPECT_EQ(rebuild.classes, (std::vector<u16>{0, 0, 0, 0}));
  std::vector<u8> want = {0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA};
  want.resize(16, 0xEE);
  EXPECT_EQ(rebuild.formation, want) << "bytes 0-9 from the record, the rest kept";
  EXPECT_EQ(rd32(obj() + BattleObj_Owner), 0xFFFF4540u);
  EXPECT_EQ(vram_addresses, (std::vector<u32>{kNewArt + 0x05A0u}));
  EXPECT_EQ(art, (std::vector<u32>{FormationChange_Art}));
  EXPECT_TRUE(band_blank()) << "blanked again after the rebuild";
  EXPECT_EQ(rd8(obj() + BattleObj_TileHigh), kNewTileHigh) << "placed on the new enemy";
  EXPECT_EQ(rd16(obj() + BattleObj_Vram), kNewArt);
  EXPECT_EQ(rd16(obj() + BattleObj_Y), 0x00D8);
  EXPECT_EQ(step(), 8);
  EXPECT_TRUE(hidden());
  EXPECT_EQ(rd8(obj() + BattleObj_Progress), 0);
  EXPECT_EQ(rd16(obj() + Fan_Count), 0);
  EXPECT_EQ(rd16(obj() + RisingBody_Rows), 0);
  EXPECT_EQ(rd16(Battle_Routine), 0) << "the turn waits for the object";
}

TEST_F(FormationChange, BodyGrowsOneRowPerArrivalOfTheSpriteAtFrame4) {
  // Step 8 after its delay, the fan complete; its last sand still playing.
  Obj(45).type(ObjType_EarthquakeSand).flags(0);
  object().type(0x8340).w(BattleObj_Step, 8).b(BattleObj_Progress, 0x01).b(Fan_Count, 0x80 | 13).l(Fan_LastChild,
      battle_obj_slot(45)).w(RisingBody_Rows, 0).owner(0xFFFF0000u | fighter_slot(6)).x(rkit::kOwnerX);
  Obj(33).type(ObjType_RepeatSound2280);
  Obj(34).type(ObjType_RepeatSound2280);
  const std::string untouched = rkit::body();
  for (u32 n = 1; n <= 7; n++) {
    SCOPED_TRACE(n);
    sprite_frame(3);
    run(F_0223C0);
    EXPECT_EQ(rd16(obj() + RisingBody_Rows), n - 1);
    sprite_frame(4);
    run(F_0223C0);
    run(F_0223C0);  // staying at frame 4 adds nothing
    EXPECT_EQ(rd16(obj() + RisingBody_Rows), n);
    EXPECT_EQ(rkit::body(), rkit::grown(n));
  }
  EXPECT_NE(untouched, rkit::grown(0));
  EXPECT_EQ(rkit::seen.whole, 1) << "the whole body is drawn once, at the first row";
  EXPECT_EQ(rkit::seen.whole_map, RisingBody_Map);
  EXPECT_EQ(rkit::seen.whole_w, 10);
  EXPECT_EQ(rkit::seen.whole_h, 8);
  EXPECT_EQ(rkit::seen.unpacked_map, RisingBody_Map);
  // Complete: more arrivals add nothing; the object waits for its last sand.
  sprite_frame(0);
  run(F_0223C0);
  sprite_frame(4);
  run(F_0223C0);
  EXPECT_EQ(rd16(obj() + RisingBody_Rows), 7);
  EXPECT_EQ(Obj(kObj).type() & 0x7FFF, 0x0340);
  EXPECT_EQ(rd16(Battle_Routine), 0x0010);
  Obj(45).flags(1 << BattleObjFlag_AnimEnded);
  run(F_0223C0);
  EXPECT_EQ(Obj(kObj).type(), 0);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_EQ(Obj(33).type(), 0) << "the first sound companion is stopped";
  EXPECT_EQ(Obj(34).type(), ObjType_RepeatSound2280);
}

TEST_F(FormationChange, FanOfSevenSandAndTheSoundCompanionFollowTheDelay) {
  object().type(0x8340).w(BattleObj_Step, 8).b(BattleObj_Progress, 0).b(Fan_Count, 0).w(RisingBody_Rows, 0).x(0x100).tile_high(
      0x24).vram(0x5000).timer(0);
  sprite_frame(0);
  std::vector<size_t> counts;
  for (int f = 1; f <= 30; f++) {
    run(F_0223C0);
    counts.push_back(sand().size());
    if (f == 14) {
      EXPECT_EQ(Obj(32).type(), 0) << "no companion before the fifteenth frame";
    }
  }
  EXPECT_EQ(Obj(32).type(), ObjType_RepeatSound2280);
  EXPECT_EQ(rd8(battle_obj_slot(32) + RepeatSound_Interval), 4);
  EXPECT_EQ(rd8(battle_obj_slot(32) + RepeatSound_Id), 0xDD);
  EXPECT_EQ(counts[13], 0u);
  EXPECT_EQ(counts[14], 1u) << "frame 15";
  EXPECT_EQ(counts[17], 1u);
  EXPECT_EQ(counts[18], 3u) << "frame 19";
  EXPECT_EQ(counts[22], 5u) << "frame 23";
  EXPECT_EQ(counts[25], 5u);
  EXPECT_EQ(counts[26], 7u) << "frame 27";
  EXPECT_EQ(counts[29], 7u);
  // About X 280 whatever the object's X; in creation order from slot 41.
  EXPECT_EQ(sand(), (std::vector<std::pair<u16, u16>>{
                        {280, 168}, {268, 168}, {292, 168}, {256, 164}, {304, 164}, {248, 160}, {312, 160}}));
  for (u32 n = 41; n <= 47; n++) {
    EXPECT_EQ(rd32(battle_obj_slot(n) + BattleObj_Owner), fighter_slot(rkit::kOwner));
    EXPECT_EQ(rd8(battle_obj_slot(n) + BattleObj_TileHigh), 0x24);
    EXPECT_EQ(rd16(battle_obj_slot(n) + BattleObj_Vram), 0x5000);
  }
  EXPECT_EQ(rd32(obj() + Fan_LastChild), battle_obj_slot(47));
  EXPECT_EQ(rd8(obj() + Fan_Count), 0x80 | 13);
}

// ---- the exchange ------------------------------------------------------------------------

TEST_F(FormationChange, ExchangeRemovesSlots32To63AndRebuildsWithinOneCall) {
  for (u32 c = 0; c < 64; c++) wr16(Palette_Buf + 2 * c, 0);
  for (u32 n = 0; n < BattleObj_Count; n++) Obj(n).type((u16)(0x0400 + 4 * n));
  Obj(kObj).type(0x0344).flags(0).owner(fighter_slot(rkit::kOwner)).link(fighter_slot(1));
  A4 = obj();
  for (int i = 0; i < 8; i++) m68k.D[i] = 0x11110000u + (u32)i;
  for (int i = 0; i < 4; i++) m68k.A[i] = 0x00C0DE00u + (u32)i;
  const M68kState before = m68k;
  u8 sound = 0;
  kit::FrameStepper stepper;
  stepper.budget(200);
  int waits = stepper.run(F_023C84, [&](int n) {
    if (n == 1) sound = rd8(Sound_Queue);
    waits_so_far = n;
    ktest::vblank();
    return true;
  });
  ASSERT_TRUE(stepper.finished());
  EXPECT_EQ(waits, 60 + 16) << "both flashes' frames pass inside the call";
  EXPECT_EQ(sound, 0xC9);
  ASSERT_EQ(rebuild.calls, 1);
  EXPECT_EQ(rebuild.waits, 60) << "between the flashes";
  for (u32 n = 0; n < BattleObj_Count; n++)
    EXPECT_EQ(rebuild.obj_types[n], n < 32 ? 0x0400 + 4 * n : 0u) << "slot " << n;
  EXPECT_EQ(rebuild.classes, (std::vector<u16>{0, 0, 0, 0}));
  std::vector<u8> want = {0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA};
  want.resize(16, 0xEE);
  EXPECT_EQ(rebuild.formation, want);
  EXPECT_EQ(rebuild.band, (std::vector<u16>{0, 0, 0x0101})) << "rows 0-15 cleared, 16-31 kept";
  // The exchange keeps D0-D7 and A0-A4; the set-up before it leaves A1 at
  // the owner.
  for (int i = 0; i < 8; i++) EXPECT_EQ(m68k.D[i], before.D[i]) << "D" << i;
  for (int i : {0, 2, 3, 4}) EXPECT_EQ(m68k.A[i], before.A[i]) << "A" << i;
  EXPECT_EQ(m68k.A[1], fighter_slot(rkit::kOwner));
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_EQ(Obj(kObj).type(), 0);
}

}  // namespace
