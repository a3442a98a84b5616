// The last attacks of bank 1792, played frame by frame on the bank's
// stage: member 2 down, place 5 empty with a countdown left over, the
// opening list a three-frame script of the stepper double.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::kSlot;
using b17::log;

class PartyKnockOuts : public b17::Bank1792Test {
 protected:
  void SetUp() override {
    b17::Bank1792Test::SetUp();
    m68k_set_double(0x0256AE, &b17::stepper);
    setup();
  }
  void setup() {
    reset();
    wr8(b17::kSprites + AnimSlot_Flags, 0);
    cart.words(PartyShotsA_XTbl, {0x111, 0x122, 0x133, 0x144, 0x155});
    cart.words(PartyShotsB_XTbl, {0x211, 0x222, 0x233, 0x244, 0x255});
    wr8(CharStats + Stats_Size * 1 + Stats_Status, Status_Down);
    bkit::Fighter(5).cls(0).timer(9);
    for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0);
  }
  bool hidden() { return rd8(battle_obj_slot(kSlot) + BattleObj_Flags) >> BattleObjFlag_Hidden & 1; }
};

struct ShotsPlay {
  const char* name;
  m68k_func* fn;
  u32 x_tbl;
  u16 y;
  u32 script;
  int shots, flinch;   // frames
  bool repeat_sound;  // the type-2280 child
  std::vector<std::string> sounds;
};

const ShotsPlay kShots[] = {
    {"A", F_02C6E2, PartyShotsA_XTbl, 0x0108, AllPartyA_ShotScript, 21, 31, true, {"1 sound CD"}},
    {"B", F_02C98A, PartyShotsB_XTbl, 0x0110, AllPartyB_ShotScript, 21, 23, false, {"1 sound CD", "21 sound C2"}},
};

class PartyShots : public PartyKnockOuts, public ::testing::WithParamInterface<ShotsPlay> {};

// A whole play: hidden through the pause, shown for the opening list;
// the shots over the members standing with the X of their own place; the
// flinch of those members, the down member's countdown cleared, the empty
// place's left as it was (it is not waited for); the repeated sound ended
// once the shots are over; the party handshake and the end with the
// enemy's sprite let go.
TEST_P(PartyShots, PlaysToItsEnd) {
  const ShotsPlay& p = GetParam();
  wr8(b17::kSprites + AnimSlot_Flags, 1u << AnimSlotFlag_Hold);
  attack(0x0800);
  bset_byte(battle_obj_slot(kSlot) + BattleObj_Flags, BattleObjFlag_Flip);  // left by an earlier use
  bset_byte(battle_obj_slot(kSlot) + BattleObj_Flags, BattleObjFlag_Priority);
  std::vector<int> shown;
  std::vector<std::vector<u16>> at_flinch;
  bool repeat_until_wait = true;
  const int freed = play(p.fn, 200, [&](int f) {
    wr8(Battle_ChildWait, f < 40 ? 0xFF : 0);
    wr16(fighter_slot(5) + Fighter_Timer, 9);  // a leftover count on the empty place
    if (f + 1 == p.flinch) wr16(fighter_slot(2) + Fighter_Timer, 9);  // stale, member down
    if (!hidden()) shown.push_back(f);
    if (f == p.flinch)
      for (u32 s = 1; s <= 5; s++)
        at_flinch.push_back({rd16(fighter_slot(s) + Fighter_Routine), rd16(fighter_slot(s) + Fighter_Timer)});
    if (p.repeat_sound && f > p.shots && f < 41 && rd16(battle_obj_slot(32)) != ObjType_RepeatSound2280)
      repeat_until_wait = false;
  });
  EXPECT_EQ(shown, (std::vector<int>{11, 12}));
  EXPECT_EQ(b17::only("sound"), p.sounds);
  const u32 places[] = {1, 3, 4};
  for (u32 i = 0; i < 3; i++) {
    const u32 a = battle_obj_slot(40 + i);
    SCOPED_TRACE(i);
    EXPECT_EQ(rd16(a), ObjType_Shot684);
    EXPECT_EQ(rd16(a + BattleObj_X), rd16(p.x_tbl + 2 * (places[i] - 1)));
    EXPECT_EQ(rd16(a + BattleObj_Y), p.y);
    EXPECT_EQ(rd16(a + BattleObj_Vram), b17::kBossVram + 0x40);
    EXPECT_EQ(rd8(a + BattleObj_Flags) >> BattleObjFlag_Priority & 1, 1);
  }
  EXPECT_EQ(rd16(battle_obj_slot(43)), 0);
  EXPECT_EQ(rd32(Battle_NextShotScript), p.script);
  EXPECT_EQ(at_flinch, (std::vector<std::vector<u16>>{{5, 14}, {1, 0}, {5, 14}, {5, 14}, {1, 9}}));
  if (p.repeat_sound) {
    EXPECT_TRUE(repeat_until_wait);
    EXPECT_EQ(rd8(battle_obj_slot(32) + RepeatSound_Interval), 4);
    EXPECT_EQ(rd8(battle_obj_slot(32) + RepeatSound_Id), 0xC6);
  }
  EXPECT_EQ(rd16(battle_obj_slot(32)), 0) << "no repeated sound left";
  ASSERT_NE(freed, 0) << "the empty place's countdown is not waited for";
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_EQ(rd8(b17::kSprites + AnimSlot_Flags), 0);
  EXPECT_EQ(rd8(battle_obj_slot(kSlot) + BattleObj_Flags) & 0x90, 0) << "mirror and priority cleared";
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// The handshake waits on a member whose flinch still runs.
TEST_P(PartyShots, WaitsForEveryFlinch) {
  const ShotsPlay& p = GetParam();
  attack(0x0800);
  EXPECT_EQ(play(p.fn, 120,
                 [&](int f) {
                   wr8(Battle_ChildWait, 0);
                   if (f > p.flinch) wr16(fighter_slot(3) + Fighter_Timer, 3);
                 }),
            0);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 5);
}

INSTANTIATE_TEST_SUITE_P(Bank1792, PartyShots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

struct KnockOutCase {
  const char* name;
  bool reached;
  u16 kind;
  bool table_full;
  u8 down_bit;  // 0: nobody touched
  int freed;
};

// The knock-out of the link: shown from its first frame; when the skill
// reaches the link, the flash and the shot, and once the wait byte is 0
// the flash ended and the link knocked out (bit 6 for kind 5, else bit 2;
// hit points 0). Without a free palette record no flash is written or
// ended. When the skill misses, nothing is made and the turn goes on 15
// frames later.
TEST_F(PartyKnockOuts, KnockOutOfTheLink) {
  const KnockOutCase cases[] = {
      {"reached", true, 0, false, 2, 21},
      {"reached kind 5", true, 5, false, 6, 21},
      {"reached, palette table full", true, 0, true, 2, 21},
      {"missed", false, 0, false, 0, 25},
  };
  const u32 link = fighter_slot(3), stats = CharStats + Stats_Size * 2;
  for (const KnockOutCase& c : cases) {
    SCOPED_TRACE(c.name);
    setup();
    for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), c.table_full ? 5 : 0);
    std::vector<u8> spare(16);
    for (u32 i = 0; i < 16; i++) spare[i] = rd8(Battle_PaletteObjSpare + i);
    wr16(stats + Stats_Kind, c.kind);
    wr16(stats + Stats_HP, 55);
    log.skill_reaches = c.reached ? 0 : 0xFF;
    attack(0x0800, link);
    std::vector<int> shown;
    u16 flash = 0, line = 0;
    const int freed = play(F_02C854, 100, [&](int f) {
      wr8(Battle_ChildWait, f < 20 ? 0xFF : 0);
      if (!hidden()) shown.push_back(f);
      if (f == 15) {
        flash = rd16(palette_obj_slot(0));
        line = rd16(palette_obj_slot(0) + PaletteObj_Line);
      }
    });
    EXPECT_EQ(freed, c.freed);
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
    EXPECT_EQ(b17::only("sound"), c.reached ? (std::vector<std::string>{"1 sound CD", "11 sound CB"})
                                            : (std::vector<std::string>{"1 sound CD"}));
    if (c.down_bit != 0) {
      EXPECT_EQ(rd16(link + Fighter_Routine), 7);
      EXPECT_EQ(rd16(stats + Stats_HP), 0);
      EXPECT_EQ(rd8(stats + Stats_Status), 1u << c.down_bit);
      EXPECT_EQ(rd16(battle_obj_slot(40)), ObjType_Shot684);
      EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Y), 0x0108);
      EXPECT_EQ(rd32(Battle_NextShotScript), KnockOut_ShotScript);
    } else {
      EXPECT_EQ(rd16(link + Fighter_Routine), 1);
      EXPECT_EQ(rd16(stats + Stats_HP), 55);
      EXPECT_EQ(rd8(stats + Stats_Status), 0);
      EXPECT_EQ(rd16(battle_obj_slot(40)), 0);
    }
    if (c.reached && !c.table_full) {
      EXPECT_EQ(flash, PaletteObj_KnockOutFlash);
      EXPECT_EQ(line, 0x40);
    }
    EXPECT_EQ(rd16(palette_obj_slot(0)), c.table_full ? 5 : 0);
    for (u32 i = 0; i < 16; i++) EXPECT_EQ(rd8(Battle_PaletteObjSpare + i), spare[i]) << i;
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  }
}

}  // namespace
