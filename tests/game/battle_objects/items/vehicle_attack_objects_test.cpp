// The vehicles' attack controllers: the pictures each makes on its first
// run (from slot 7 upward, past a slot in use), the owner paced to its
// strike step and then its end step with the controller freed, and the Ice
// Digger's palette object living exactly as long as its controller (none
// taken when all 32 are in use).
#include <gtest/gtest.h>

#include <vector>

#include "game/battle_objects/engine/palette_objects.h"
#include "tests/game/battle_objects/items/vehicle_attack_kit.h"

namespace {

using okit::Obj;
using skit::owner;
using vkit::Child;

class VehicleAttacks : public vkit::VehicleTest {};

TEST_F(VehicleAttacks, FirstRunPlacesThePicturesFromSlot7Upward) {
  struct Case {
    const char* name;
    u16 type;
    m68k_func* head;
    std::vector<Child> children;
  } cases[] = {
      {"Land Crawler", vkit::kLandCrawler, &F_03FF2E,
       {{7, 0xA600, 0x25F404, 0x120, 0xDA, 0xB600, false}, {9, 0x9B80, 0x25CD36, 0x120, 0xD8, 0xC00A, false}}},
      {"Ice Digger", vkit::kIceDigger, &F_03FFDC,
       {{7, 0x9B80, 0x25F46A, 0x120, 0xD8, 0xC500, false},
        {9, 0x9B80, 0x25F470, 0xC0, 0xF0, 0x0000, false},
        {10, 0x9B80, 0x25F46A, 0x120, 0xD8, 0x0000, true},
        {11, 0x9B80, 0x25F470, 0x180, 0xF0, 0x0000, true}}},
      {"Zoriruvoz", vkit::kZoriruvoz, &F_0400FC,
       {{7, 0xA1A0, 0x25F538, 0xE8, 0xBC, 0xB600, false},
        {9, 0xA1A0, 0x25F538, 0x158, 0xBC, 0x0000, true},
        {10, 0x9B80, 0x25BF14, 0x120, 0xD8, 0xBF0A, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    okit::clear_slots(0xAA);
    Obj(8).type(0x0123);  // in use: the children go past it
    start(c.type);
    A4 = battle_obj_slot(2);
    kit::call_routine(c.head);
    EXPECT_EQ(vkit::children(3, 63), c.children);
    EXPECT_EQ(Obj(2).flags() & 0x02, 0x02) << "the controller is hidden";
    EXPECT_EQ(A4, battle_obj_slot(2));
  }
}

// The owner's strike step (5, with its countdown) and end step (7), and
// the run the controller's slot is free; the Zoriruvoz's second step is
// the routine its table names, entered on run 14 with 23 to count.
TEST_F(VehicleAttacks, OwnerPacedToStrikeThenEnd) {
  struct Case {
    const char* name;
    u16 type;
    int strike_run;
    u16 owner_timer;
    int end_run;  // 0: the controller does not end by itself
    int last_step_run;
  } cases[] = {
      {"Land Crawler", vkit::kLandCrawler, 13, 23, 39, 0},
      {"Ice Digger", vkit::kIceDigger, 1, 12, 17, 0},
      {"Zoriruvoz", vkit::kZoriruvoz, 13, 20, 0, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    okit::clear_slots(0xAA);
    skit::acting_member();
    vkit::LastStep::first_run = 0;
    start(c.type);
    int strike = 0, end_step = 0, freed = 0;
    u16 timer = 0;
    play(60, [&](int n) {
      u16 step = rd16(owner() + Fighter_Step);
      if (strike == 0 && step == VehicleStep_Strike) {
        strike = n;
        timer = rd16(owner() + Fighter_Timer);
      }
      if (end_step == 0 && step == VehicleStep_End) end_step = n;
      if (freed == 0 && Obj(2).type() == 0) freed = n;
      return true;
    });
    EXPECT_EQ(strike, c.strike_run);
    EXPECT_EQ(timer, c.owner_timer);
    EXPECT_EQ(end_step, c.end_run);
    EXPECT_EQ(freed, c.end_run);
    EXPECT_EQ(vkit::LastStep::first_run, c.last_step_run);
    if (c.last_step_run != 0) {
      EXPECT_EQ(vkit::LastStep::countdown, 23);
    }
  }
}

// Children with a sound request it after their delay and then play; those
// without request nothing.
TEST_F(VehicleAttacks, LandCrawlerSounds) {
  start(vkit::kLandCrawler);
  std::vector<skit::Sound> sounds = play(20);
  EXPECT_EQ(sounds, (std::vector<skit::Sound>{{1, 0xB6}, {11, 0xC0}}));
}

TEST_F(VehicleAttacks, IceDiggerPaletteObjectLivesWithTheController) {
  for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0);
  wr16(palette_obj_slot(0), 0x0011);
  wr16(palette_obj_slot(1), 0x0012);
  start(vkit::kIceDigger);
  play(1);
  EXPECT_EQ(rd16(palette_obj_slot(2) + PaletteObj_Routine), 0x002B);
  EXPECT_EQ(rd16(palette_obj_slot(2) + PaletteObj_Line), 0x0040);
  EXPECT_EQ(rd32(owner() + Fighter_CastPaletteObj), palette_obj_slot(2));
  int ended = skit::first_run_where(40, [] { return rd16(palette_obj_slot(2)) == 0; });
  EXPECT_EQ(ended, 16) << "run 17 counting the first";
  EXPECT_EQ(Obj(2).type(), 0);
  EXPECT_EQ(rd16(palette_obj_slot(0)), 0x0011);
  EXPECT_EQ(rd16(palette_obj_slot(1)), 0x0012);
}

TEST_F(VehicleAttacks, IceDiggerWithEveryPaletteObjectInUse) {
  for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), (u16)(0x0100 + n));
  for (u32 k = 0; k < 16; k += 2) wr16(Battle_PaletteObjSpare + k, 0x5A5A);
  wr32(owner() + Fighter_CastPaletteObj, 0xDEADBEEF);
  start(vkit::kIceDigger);
  play(20);
  EXPECT_EQ(rd32(owner() + Fighter_CastPaletteObj), 0u) << "nothing kept";
  EXPECT_EQ(rd16(Battle_PaletteObjSpare + PaletteObj_Routine), 0x5A5A) << "nothing written past the table";
  EXPECT_EQ(rd16(Battle_PaletteObjSpare + PaletteObj_Line), 0x5A5A);
  for (u32 n = 0; n < 32; n++) EXPECT_EQ(rd16(palette_obj_slot(n)), 0x0100 + n);
  EXPECT_EQ(Obj(2).type(), 0);
  EXPECT_EQ(rd16(owner() + Fighter_Step), VehicleStep_End);
}

}  // namespace
