// The Reruvez attack: one child per enemy present with the X speed its
// enemy's X keys in the speed table (nine records, no end: a missing key
// stops the game), the fraction words left as the slot held them; the
// controller's course (tint, raster handler built, the RTE stub with the
// interrupt on and the repeated sound, the raster frames, the last step);
// and a child's wait, flight, impact with sparks and end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/items/vehicle_attack_kit.h"

namespace {

using okit::Obj;

class ReruvezAttack : public vkit::VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    // Keys 0x0B0, 0x0C0, ... 0x130 with speeds 0x10000 * (k + 1) - k.
    for (u32 k = 0; k < 10; k++) {
      cart.w(Reruvez_XSpeedTbl + 6 * k, (u16)(0x0B0 + 0x10 * k));
      cart.l(Reruvez_XSpeedTbl + 6 * k + 2, 0x10000u * (k + 1) - k);
    }
    build_calls.clear();
    m68k_set_double(0x038C04, [] {
      build_calls.push_back({vkit::current_run, A2});
      return RTS();
    });
  }
  struct Build {
    int run;
    u32 a2;
  };
  static inline std::vector<Build> build_calls;
  // Runs the controller's first run alone (slot 2).
  static void first_run_alone() {
    A4 = battle_obj_slot(2);
    kit::call_routine(F_040384);
  }
};

TEST_F(ReruvezAttack, ChildPerEnemyWithTheSpeedOfItsX) {
  wkit::enemies({0x0B0, 0, 0x120, 0x0F0});
  start(vkit::kReruvez);
  first_run_alone();
  ASSERT_EQ(vkit::children(3, 63).size(), 1u) << "the launch flash only";
  EXPECT_EQ(vkit::children(3, 63)[0].slot, 7u);
  struct Want {
    u32 slot;
    u32 speed;
  } wants[] = {{16, 0x10000}, {17, 0x80000 - 7}, {18, 0x50000 - 4}};
  for (const Want& w : wants) {
    SCOPED_TRACE(w.slot);
    EXPECT_EQ(Obj(w.slot).type(), ObjType_ReruvezChild) << "to be initialised on its first run";
    EXPECT_EQ(word(w.slot, BattleObj_Vram), 0xA000);
    EXPECT_EQ(longword(w.slot, BattleObj_Script), 0x25B0C8u);
    EXPECT_EQ(word(w.slot, BattleObj_X), 0x120);
    EXPECT_EQ(word(w.slot, BattleObj_Y), 0x98);
    EXPECT_EQ(longword(w.slot, BattleObj_FixedX), 0x0120AAAAu) << "the fraction as the slot held it";
    EXPECT_EQ(longword(w.slot, BattleObj_FixedY), 0x0098AAAAu);
    EXPECT_EQ(longword(w.slot, BattleObj_SpeedX), w.speed);
    EXPECT_EQ(longword(w.slot, BattleObj_SpeedY), 0x35555u);
    EXPECT_EQ(word(w.slot, BattleObj_Countdown), 16);
    EXPECT_EQ(Obj(w.slot).flags() & 0x02, 0x02) << "hidden";
  }
  EXPECT_EQ(Obj(19).type(), 0);
  EXPECT_EQ(A4, battle_obj_slot(2));
}

// The ninth record is the last one read: its key is found, a key only in
// the record after it stops the game.
TEST_F(ReruvezAttack, SpeedTableEndsAfterNineRecords) {
  struct Case {
    u16 x;
    bool found;
  } cases[] = {{0x0B0, true}, {0x130, true}, {0x140, false}, {0x0B8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    okit::clear_slots(0xAA);
    wkit::enemies({0, 0, c.x, 0});
    start(vkit::kReruvez);
    std::string report = okit::fatal_report([] { first_run_alone(); });
    if (c.found) {
      EXPECT_EQ(report, "");
      EXPECT_EQ(Obj(16).type(), ObjType_ReruvezChild);
    } else {
      EXPECT_NE(report.find("Reruvez"), std::string::npos) << report;
    }
  }
}

// With no enemy only the flash: tint on run 17, the handler built on run 48
// from the Reruvez wave, on run 49 the RTE stub, the interrupt pointed at
// it and switched on, the repeated sound; the raster frames to run 109 and
// the default interrupt state back; the last step from run 111 with 25.
TEST_F(ReruvezAttack, ControllerCourse) {
  start(vkit::kReruvez);
  for (u32 c = 10; c <= 13; c++) wr16(Palette_Buf + 0x40 + 2 * c, 0x0222);
  wr16(Battle_GrovRasterCode, 0x1234);
  int tinted = 0, stub = 0;
  std::vector<u8> reg0_at_49;
  int raster_off = 0;
  A5 = VDP_Data;
  A6 = VDP_Control;
  play(115, [&](int n) {
    if (tinted == 0 && rd16(Palette_Buf + 0x40 + 2 * 10) == 0x0EE6) tinted = n;
    if (n == 49) {
      stub = rd16(Battle_GrovRasterCode) == 0x4E73 ? 49 : 0;
      EXPECT_EQ(rd32(HInt_Target), 0xFFFF0000u);
      EXPECT_EQ(vdp.reg[0], 0x14);
      EXPECT_EQ(Obj(40).type() & 0x7FFF, ObjType_SoundExtended);
      EXPECT_EQ(rd8(battle_obj_slot(40) + BattleObj_SoundId), 0xC7);
      EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Duration), 60);
    }
    if (raster_off == 0 && n > 49 && vdp.reg[0] == 0x04) raster_off = n;
    A5 = VDP_Data;
    A6 = VDP_Control;
    return true;
  });
  EXPECT_EQ(tinted, 17);
  EXPECT_EQ(rd16(Palette_Buf + 0x40 + 2 * 11), 0x0EA0);
  EXPECT_EQ(rd16(Palette_Buf + 0x40 + 2 * 12), 0x0C40);
  EXPECT_EQ(rd16(Palette_Buf + 0x40 + 2 * 13), 0x0000);
  ASSERT_EQ(build_calls.size(), 1u);
  EXPECT_EQ(build_calls[0].run, 48);
  EXPECT_EQ(build_calls[0].a2, Reruvez_WaveTbl);
  EXPECT_EQ(stub, 49);
  EXPECT_EQ(raster_off, 109);
  EXPECT_EQ(rd8(Battle_RasterActive), 0);
  EXPECT_EQ(vkit::LastStep::first_run, 111);
  EXPECT_EQ(vkit::LastStep::countdown, 25);
}

// A child alone (its controller gone): 16 runs hidden in place, the flight
// from run 17 (3 1/3 pixels down a run, the slot's old fraction carrying
// on run 18), sound 0xCD and hidden when the flight's script ends, the
// impact 3 runs later with three sparks, its second script 11 runs on, the
// last script 57 runs on with its first mapping set at once, and the end
// with that script.
TEST_F(ReruvezAttack, ChildWaitsFliesAndStrikes) {
  wkit::enemies({0x0C0, 0, 0, 0});
  start(vkit::kReruvez);
  first_run_alone();
  Obj(2).type(0);
  Obj(7).type(0);
  struct Seen {
    u16 x, y;
    bool hidden;
  };
  std::vector<Seen> seen;
  int impact = 0, second = 0, last = 0, ended = 0;
  std::vector<u16> sparks;
  std::vector<skit::Sound> sounds = play(120, [&](int n) {
    seen.push_back({word(16, BattleObj_X), word(16, BattleObj_Y), (Obj(16).flags() & 0x02) != 0});
    if (impact == 0 && word(16, BattleObj_Vram) == 0xA4C0) {
      impact = n;
      for (u32 s = 7; s <= 9; s++) {
        sparks.push_back(word(s, BattleObj_Countdown));
        EXPECT_EQ(Obj(s).type(), ObjType_AbilityAnim);
        EXPECT_EQ(word(s, BattleObj_Vram), 0xA260);
        EXPECT_EQ(longword(s, BattleObj_Script), 0x25CCC0u);
        EXPECT_EQ(word(s, BattleObj_X), word(16, BattleObj_X));
        EXPECT_EQ(word(s, BattleObj_Y), word(16, BattleObj_Y));
      }
    }
    if (second == 0 && longword(16, BattleObj_Script) == 0x25E2EE) second = n;
    if (last == 0 && longword(16, BattleObj_Script) == 0x25B008) {
      last = n;
      EXPECT_EQ(longword(16, BattleObj_Mapping), 0x25B025u);
      EXPECT_EQ(word(16, BattleObj_Vram), 0xA000);
    }
    if (ended == 0 && Obj(16).type() == 0) ended = n;
    return ended == 0;
  });
  ASSERT_GE(seen.size(), 19u);
  for (int r = 0; r < 16; r++) {
    EXPECT_EQ(seen[r].x, 0x120) << r + 1;
    EXPECT_EQ(seen[r].y, 0x98) << r + 1;
    EXPECT_TRUE(seen[r].hidden) << r + 1;
  }
  EXPECT_EQ(seen[16].x, 0x122) << "speed 0x1FFFF on a fraction of 0xAAAA";
  EXPECT_EQ(seen[16].y, 0x9B);
  EXPECT_EQ(seen[17].y, 0x9F) << "the fraction carries";
  // The flight script (one frame of 2) ends on its third call: run 19.
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds[0].run, 19);
  EXPECT_EQ(sounds[0].id, 0xCD);
  EXPECT_TRUE(seen[18].hidden);
  EXPECT_EQ(impact, 22);
  EXPECT_EQ(sparks, (std::vector<u16>{0xD310, 0xD328, 0xD338}));
  EXPECT_EQ(second, 33);
  EXPECT_EQ(last, 90);
  EXPECT_GT(ended, last);
}

}  // namespace
