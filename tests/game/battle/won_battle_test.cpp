// A won battle played through from the victory window to the field map:
// input routines 30, 31, 32, 45, 46 and 47 as RunBattleRoutines2 runs them,
// with a press every other frame, until game mode 8. The end-of-battle
// timer object stands as a double that runs out when the item drop begins;
// the wait for the next frame, the fade and the plane clear are doubled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle/victory_kit.h"

namespace {

using bkit::Stats;

constexpr u32 kRecords = 0x100000;  // character n's level records at + 0x400 n
constexpr u32 kVIntPrepare = 0x04204C;
constexpr u32 kFade = 0x04223E, kClearPlanes = 0x0415DC;
constexpr u8 kFieldMusic = 0x21;

int frame_waits;
u32 wait_for_frame() {
  frame_waits++;
  return RTS();
}

class WonBattle : public vkit::VictoryTest {
 protected:
  void SetUp() override {
    VictoryTest::SetUp();
    // The real results this time, not the victory kit's double.
    m68k_clear_doubles();
    bkit::Draws::install();
    frame_waits = 0;
    m68k_set_double(kVIntPrepare, &wait_for_frame);
    bkit::trace<kFade, kClearPlanes>();
    ikit::offsets(cart, BattleResults_StepTbl, {0x003FD2u, 0x0040B6u, 0x004104u, 0x003F42u});
    ikit::offsets(cart, BattleResults_StatLineTbl,
                  {0x004166u, 0x0041A4u, 0x0041C6u, 0x0041E8u, 0x00420Cu, 0x004240u, 0x004290u,
                   0x004330u});
    for (u32 t : {Text_LevelUp, Text_Recovered, Text_Stat1, Text_Stat2, Text_Stat3, Text_Stat4,
                  Text_MaxHP, Text_MaxTP, Text_NewTechnique, Text_NewSkill, Text_LearntLine2})
      cart.text(t, "T").b(t + 1, {0xFF});
    cart.text(Technique_Names, "VEP\xFENUV\xFEKIV\xFE");
    // Every character: level 1 of 40 HP, 10 TP and stats 5, whose records
    // change nothing and are never reached, except level 1 of characters
    // 0 and 4, which ends at 100 and teaches technique 2 or 3.
    for (u32 n = 0; n < Char_Count; n++) {
      cart.w(Char_LevelTable + LevelTable_Size * n + LevelTable_Base, 1);
      cart.l(Char_LevelTable + LevelTable_Size * n + LevelTable_Records, kRecords + 0x400 * n);
      for (u32 l = 0; l < 3; l++) {
        u32 at = kRecords + 0x400 * n + LevelRecord_Size * l;
        bool learns = l == 0 && (n == 0 || n == 4);
        cart.l(at + LevelRecord_Exp, learns ? 100 : 0x7FFFFFFF)
            .w(at + LevelRecord_MaxHP, 40)
            .w(at + LevelRecord_MaxTP, 10)
            .b(at + LevelRecord_Stats, {5, 5, 5, 5})
            .b(at + LevelRecord_Technique, {(u8)(learns ? (n == 0 ? 2 : 3) : 0), 0});
      }
      Stats::character(n).name("C" + std::to_string(n)).hp(40, 40).tp(10, 10).status(0);
      u32 at = Stats::character(n).addr();
      wr16(at + Stats_Level, 1);
      wr32(at + Stats_Exp, 0);
      wr8(at + Stats_PartyMark, 0);
      for (u32 s : {Stats_Stat1, Stats_Power, Stats_Agility, Stats_Dexterity}) wr8(at + s, 5);
      for (u32 k = 0; k < Stats_TechniquePlaces; k++) wr8(at + Stats_Techniques + k, 0);
    }
    wr8(Field_MusicID, kFieldMusic);
  }
  static u32 stats(u32 n) { return Stats::character(n).addr(); }
};

// Two won battles: on foot, with a member down, a marked reserve, the caps
// and a drop into the last bag place; and in a vehicle, everyone standing,
// flag 218 set and no drop.
TEST_F(WonBattle, FromTheVictoryWindowToTheFieldMap) {
  struct Case {
    const char* what;
    bool vehicle, flag218;
    u8 drop_chance;
    u32 share;                       // what each standing member gains
    u32 reserve_exp;                 // character 4's experience afterwards
    u16 reserve_level;
    u16 member1_hp;                  // member 1 (character 1): HP after
    u8 last_bag_place;
  } cases[] = {
      {"on foot: 101 shared by two, a drop with room", false, false, 0x20, 50, 140, 2, 1, 2},
      {"vehicle: 101 halved to 50, shared by three, no drop", true, true, 0x00, 16, 90, 1, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    wr16(Vehicle_Mode, c.vehicle ? 1 : 0);
    wr8(EventFlags + 27, c.flag218 ? 0x20 : 0xDF);  // flag 218 alone
    // Member 1 lies down with the androids' bit on foot: no share, and
    // input routine 46 gets it up with 1 HP.
    if (!c.vehicle) Stats::character(1).status(Status_Down2);
    wr32(stats(0) + Stats_Exp, 60);
    wr32(stats(1) + Stats_Exp, 7);
    wr16(stats(2) + Stats_Level, Level_Highest);
    wr32(stats(2) + Stats_Exp, 9999990);
    wr32(stats(4) + Stats_Exp, 90);
    wr8(stats(4) + Stats_PartyMark, 0xFF);  // stood in an earlier won party
    wr8(stats(0) + Stats_Techniques, 1);    // technique 2 goes behind it
    wr32(Party_Money, 9999000);
    wr16(Battle_Rewards, 101);
    wr16(Battle_Rewards + 2, 5000);
    bag(39);
    wr8(Battle_Formation + Formation_DropChance, c.drop_chance);
    wr8(Battle_Formation + Formation_DropItem, vkit::kElixir);
    bkit::Draws::use({0x9F});  // r = 0x1F
    wr8(Battle_EndState64, 0);
    wr16(Game_Mode, 0x14);
    wr16(Battle_InputRoutine, 30);

    std::vector<u16> routines;
    bool timer_seen = false;
    for (int i = 0; i < 80 && rd16(Game_Mode) != 8; i++) {
      u16 r = rd16(Battle_InputRoutine) & 0x7FFF;
      if (routines.empty() || routines.back() != r) routines.push_back(r);
      if (r == 32 && !timer_seen) {
        // The timer object started when the window opened; it runs out now.
        timer_seen = rd16(battle_obj_slot(40)) == ObjType_BattleEnd;
        wr8(Battle_EndState64, 0xFF);
      }
      frame(i % 2 ? ktest::kA : 0);
    }
    EXPECT_EQ(rd16(Game_Mode), 8);
    EXPECT_EQ(routines, (std::vector<u16>{30, 31, 32, 45, 46, 47}));
    EXPECT_TRUE(timer_seen);
    EXPECT_EQ(frame_waits, 1) << "the map's music is requested once";
    EXPECT_EQ(rd8(Battle_EndState64), 1);
    EXPECT_EQ(rd8(Battle_EndState68), 0);

    // Experience: the share to the members standing, capped at 9,999,999.
    EXPECT_EQ(rd32(stats(0) + Stats_Exp), 60 + c.share);
    EXPECT_EQ(rd32(stats(1) + Stats_Exp), c.vehicle ? 7 + c.share : 7u);
    EXPECT_EQ(rd32(stats(2) + Stats_Exp), 9999999u);
    EXPECT_EQ(rd32(Party_Money), 9999999u);
    for (u32 n : {0u, 1u, 2u}) EXPECT_EQ(rd8(stats(n) + Stats_PartyMark), 0xFF) << n;
    // Reserves: character 4 (marked) while flag 218 is clear, character 5
    // (never in a won party) never.
    EXPECT_EQ(rd32(stats(4) + Stats_Exp), c.reserve_exp);
    EXPECT_EQ(rd32(stats(5) + Stats_Exp), 0u);
    // Levels and techniques: character 0 through its pages, character 4
    // silently.
    u16 lvl0 = 60 + c.share >= 100 ? 2 : 1;
    EXPECT_EQ(rd16(stats(0) + Stats_Level), lvl0);
    EXPECT_EQ(rd8(stats(0) + Stats_Techniques + 1), lvl0 == 2 ? 2 : 0);
    EXPECT_EQ(rd16(stats(4) + Stats_Level), c.reserve_level);
    EXPECT_EQ(rd8(stats(4) + Stats_Techniques), c.reserve_level == 2 ? 3 : 0);
    EXPECT_EQ(rd16(stats(2) + Stats_Level), Level_Highest);
    // The recovery, and the bag.
    EXPECT_EQ(rd16(stats(1) + Stats_HP), c.member1_hp);
    EXPECT_EQ(rd8(stats(1) + Stats_Status) & Status_Down2, 0);
    for (u32 i = 0; i < 39; i++) EXPECT_EQ(rd8(Inventory + i), vkit::kPotion) << i;
    EXPECT_EQ(rd8(Inventory + 39), c.last_bag_place);
    EXPECT_EQ(bkit::Trace::calls, (std::vector<u32>{kFade, kClearPlanes}));
  }
}

}  // namespace
