// Rumble: pulses from the game's sound requests and from battle hits, the
// 32-pulse cap, the level's gain and the envelopes, against a fake
// millisecond clock.
#include <gtest/gtest.h>

#include <cstring>

#include "game/battle/memory_map.h"
#include "game/kernel/memory_map.h"
#include "runtime/core/m68k.h"
#include "runtime/enhance/rumble.h"
#include "tests/runtime/enhance/field_fixture.h"

namespace {

using fx::put16;
using fx::put32;
using fx::put8;

struct Motors {
  float low, high;
};

class Rumble : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(m68k_ram, 0, sizeof m68k_ram);
    rumble_set_level(3);  // gain 1: the outputs are the pulses' own strengths
    rumble_stop();
    rumble_frame();  // outside battle: forgets the fighters
    rumble_after_vint();
  }
  void TearDown() override {
    rumble_stop();
    rumble_set_level(2);
  }
  // One emulated frame as the frame loop runs it: the game's requests are
  // in the queue, the vertical interrupt's driver takes them.
  static void frame_with_requests(std::initializer_list<u8> ids, bool driver_takes = true) {
    u32 a = Sound_Queue;
    for (u8 id : ids) put8(a++, id);
    rumble_frame();
    if (driver_takes)
      for (u32 i = 0; i < 4; i++) put8(Sound_Queue + i, 0);
    rumble_after_vint();
  }
  static Motors at(u64 ms) {
    Motors m{};
    rumble_motors(ms, &m.low, &m.high);
    return m;
  }
};

TEST_F(Rumble, SoundRequestsAddTheirPulses) {
  struct Case {
    u8 id;
    int pulses;
  } cases[] = {{0xB9, 1}, {0xEC, 3}, {0xAD, 2}, {0xE6, 2}, {0xF0, 1}, {0x81, 0}, {0xF2, 0}};
  for (const Case& c : cases) {
    rumble_stop();
    frame_with_requests({c.id});
    EXPECT_EQ(rumble_pending(), c.pulses) << std::hex << (int)c.id;
  }
  // All four queue positions are looked at.
  rumble_stop();
  frame_with_requests({0, 0, 0, 0xB9});
  EXPECT_EQ(rumble_pending(), 1);
}

TEST_F(Rumble, AnUnconsumedRequestRumblesOnce) {
  frame_with_requests({0xB9}, false);  // the byte stays in the queue
  frame_with_requests({0xB9}, false);
  EXPECT_EQ(rumble_pending(), 1);
  frame_with_requests({0});  // the driver empties the queue
  frame_with_requests({0xB9});
  EXPECT_EQ(rumble_pending(), 2);
}

TEST_F(Rumble, ThePendingListHoldsAtMost32Pulses) {
  for (int i = 0; i < 31; i++) rumble_test();
  frame_with_requests({0xEC});  // three pulses: only the first finds room
  EXPECT_EQ(rumble_pending(), 32);
  rumble_test();
  EXPECT_EQ(rumble_pending(), 32);
}

TEST_F(Rumble, LevelsScaleTheOutputAndOffAddsNothing) {
  struct Case {
    int level;
    float gain;
    const char* name;
  } cases[] = {{0, 0.0f, "off"}, {1, 0.45f, "light"}, {2, 0.75f, "normal"}, {3, 1.0f, "strong"}};
  for (const Case& c : cases) {
    rumble_set_level(3);
    rumble_stop();
    rumble_test();
    rumble_set_level(c.level);
    EXPECT_STREQ(rumble_level_name(c.level), c.name);
    Motors m = at(1000);
    EXPECT_NEAR(m.low, 0.8f * c.gain, 1e-6) << c.level;
    EXPECT_NEAR(m.high, 0.6f * c.gain, 1e-6) << c.level;
  }
  rumble_set_level(0);  // also forgets what was pending
  EXPECT_EQ(rumble_pending(), 0);
  rumble_test();
  frame_with_requests({0xAD});
  EXPECT_EQ(rumble_pending(), 0);
  rumble_set_level(7);
  EXPECT_EQ(rumble_get_level(), 3);
  rumble_set_level(-1);
  EXPECT_EQ(rumble_get_level(), 0);
  EXPECT_STREQ(rumble_level_name(4), "off");
}

TEST_F(Rumble, EnvelopesFollowTheClockFromTheFirstQuery) {
  frame_with_requests({0xEC});  // lightning: pulses start 100, 550 and 650 ms later
  const u64 t0 = 5000;
  struct Step {
    u64 ms;
    float low, high;
  } steps[] = {
      {t0, 0, 0},
      {t0 + 99, 0, 0},
      {t0 + 250, 0.15f * 0.5f, 0.3f * 0.5f},  // halfway up the first attack
      {t0 + 400, 0.15f, 0.3f},                // its hold
      {t0 + 550, 1 - (1 - 0.15f * 0.25f) * (1 - 0.45f), 1 - (1 - 0.3f * 0.25f) * (1 - 0.85f)},
      {t0 + 800, 0.35f, 0.6f},  // the third pulse at full strength, the first two over
      {t0 + 1675, 0.35f * 0.25f, 0.6f * 0.25f},  // halfway through its release
      {t0 + 1950, 0, 0},
  };
  for (const Step& s : steps) {
    Motors m = at(s.ms);
    EXPECT_NEAR(m.low, s.low, 1e-5) << s.ms - t0;
    EXPECT_NEAR(m.high, s.high, 1e-5) << s.ms - t0;
  }
  EXPECT_EQ(rumble_pending(), 0);
}

TEST_F(Rumble, APulseWaitsForItsFirstQuery) {
  rumble_test();
  // Nobody asks for a while: the pulse still plays in full afterwards.
  EXPECT_NEAR(at(90000).low, 0.8f, 1e-6);
  EXPECT_NEAR(at(90000 + 90 + 130).low, 0.8f * 0.25f, 1e-6);
  EXPECT_EQ(at(90000 + 350).low, 0.0f);
  EXPECT_EQ(rumble_pending(), 0);
}

// ---- battle events ----------------------------------------------------------

constexpr u32 kPartyStats = CharStats;

u32 fighter(int n) { return Battle_Fighters + Fighter_Size * (u32)(n - 1); }
u32 enemy_stats(int n) { return Battle_EnemyStats + Stats_Size * (u32)(n - 6); }

class RumbleBattle : public Rumble {
 protected:
  void SetUp() override {
    Rumble::SetUp();
    put16(Game_Mode, 0x14);
    for (int n = 1; n <= 9; n++) {
      u32 stats = n <= 5 ? kPartyStats + CharStats_Size * (u32)(n - 1) : enemy_stats(n);
      put16(fighter(n) + Fighter_Class, (u32)n);
      put16(fighter(n) + Fighter_Routine, 1);
      put32(fighter(n) + Fighter_Stats, stats & 0xFFFFFF);
      put16(stats + Stats_HP, 100);
      put16(stats + Stats_MaxHP, 100);
      put16(fighter(n) + Fighter_Id, 0x20);
    }
    for (u32 i = 0; i < 9; i++) put8(Battle_TargetResults + i, 0xFF);
    rumble_frame();  // the trackers learn the fighters
    ASSERT_EQ(rumble_pending(), 0);
  }
  static u32 stats_of(int n) { return fx::get16(fighter(n) + Fighter_Stats + 2) | 0xFF0000; }
  // Fighter n is hit this frame: its routine becomes the hit reaction.
  static void hit(int n, int damage, u8 result = 0, bool first_run_bit = true) {
    put16(fighter(n) + Fighter_Routine, 5u | (first_run_bit ? 0 : 0x8000));
    put8(Battle_TargetResults + (u32)(n - 1), result);
    put16(Battle_TargetDamage + 2 * (u32)(n - 1), (u32)(u16)damage);
    u32 s = stats_of(n);
    put16(s + Stats_HP, (u32)(u16)(s16)((s16)fx::get16(s + Stats_HP) - damage));
  }
  static Motors first_query() {
    Motors m{};
    rumble_motors(0, &m.low, &m.high);
    return m;
  }
};

TEST_F(RumbleBattle, HitsOfOneFrameMakeOnePulsePerSide) {
  struct Case {
    const char* what;
    void (*hits)();
    float low, high;
  } cases[] = {
      {"two enemies hit 0.6 and 0.9: 0.98",
       [] {
         hit(6, 10);
         hit(7, 40);
       },
       0.4f * 0.98f, 0.85f * 0.98f},
      {"an enemy hit with no damage: 0.7", [] { hit(8, 0); }, 0.4f * 0.7f, 0.85f * 0.7f},
      {"a critical hit on an enemy", [] { hit(9, 20, 1); }, 1.0f * 0.7f, 1.0f * 0.7f},
      {"a party member hit, a fifth of its hit points: 0.82", [] { hit(2, 20); },
       0.9f * 0.82f, 0.45f * 0.82f},
      {"a party member hit hard: at most 1", [] { hit(1, 60); }, 0.9f, 0.45f},
      {"the routine's first-run bit does not matter", [] { hit(6, 10, 0, false); },
       0.4f * 0.6f, 0.85f * 0.6f},
  };
  for (const Case& c : cases) {
    SetUp();
    c.hits();
    rumble_frame();
    ASSERT_EQ(rumble_pending(), 1) << c.what;
    Motors m = first_query();
    EXPECT_NEAR(m.low, c.low, 1e-5) << c.what;
    EXPECT_NEAR(m.high, c.high, 1e-5) << c.what;
  }
}

TEST_F(RumbleBattle, BothSidesHitGiveTwoPulses) {
  hit(6, 10);
  hit(3, 10);
  rumble_frame();
  EXPECT_EQ(rumble_pending(), 2);
}

TEST_F(RumbleBattle, WhatIsNoHit) {
  struct Case {
    const char* what;
    void (*change)();
  } cases[] = {
      {"not a target of the action", [] { put16(fighter(6) + Fighter_Routine, 5); }},
      {"already in the hit reaction",
       [] {
         put16(fighter(6) + Fighter_Routine, 5);
         put8(Battle_TargetResults + 5, 0);
         rumble_frame();
         rumble_stop();
       }},
      {"replaced by another enemy",
       [] {
         put32(fighter(6) + Fighter_Stats, enemy_stats(9) & 0xFFFFFF);
         put16(fighter(6) + Fighter_Routine, 5);
         put8(Battle_TargetResults + 5, 0);
         put16(enemy_stats(9) + Stats_HP, 0);
       }},
      {"an empty slot", [] {
         put16(fighter(6) + Fighter_Class, 0);
         hit(6, 10);
       }},
      {"statistics not in RAM", [] {
         put32(fighter(6) + Fighter_Stats, 0x00200000);
         hit(6, 10);
       }},
  };
  for (const Case& c : cases) {
    SetUp();
    c.change();
    rumble_frame();
    EXPECT_EQ(rumble_pending(), 0) << c.what;
  }
}

TEST_F(RumbleBattle, FallsOfPartyMembersAndBosses) {
  struct Case {
    const char* what;
    int slot;
    u16 enemy_id;
    int pulses;
    float low, high;  // of the fall's pulse (the last one)
  } cases[] = {
      {"a party member falls", 4, 0, 2, 1.0f, 0.7f},
      {"a boss falls", 7, 0x85, 2, 1.0f, 0.6f},
      {"the last boss falls", 7, 0x8C, 2, 1.0f, 0.6f},
      {"an ordinary enemy falls: only its hit", 7, 0x81, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    put16(fighter(c.slot) + Fighter_Id, c.enemy_id);
    hit(c.slot, 100);
    rumble_frame();
    ASSERT_EQ(rumble_pending(), c.pulses) << c.what;
    if (c.pulses < 2) continue;
    rumble_stop();
    // The fall alone, without the hit: down to 0 another way.
    SetUp();
    put16(fighter(c.slot) + Fighter_Id, c.enemy_id);
    put16(stats_of(c.slot) + Stats_HP, 0);
    rumble_frame();
    ASSERT_EQ(rumble_pending(), 1) << c.what;
    Motors m = first_query();
    EXPECT_NEAR(m.low, c.low, 1e-6) << c.what;
    EXPECT_NEAR(m.high, c.high, 1e-6) << c.what;
  }
}

TEST_F(RumbleBattle, TheFirstBattleFrameRaisesNothing) {
  put16(Game_Mode, 0x0C);
  rumble_frame();  // the field: trackers forgotten
  put16(Game_Mode, 0x14);
  hit(6, 10);
  rumble_frame();
  EXPECT_EQ(rumble_pending(), 0);
}

}  // namespace
