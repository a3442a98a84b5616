// The new enemy that the arrival steps make beside an owner: the owner's
// neighbours staged as enemy set-up leaves them (art range, tiles, id), a
// double of Battle_FillEnemyStats that notes what it was given, and the
// checks of a fighter slot made an enemy, or of nothing changed.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace nekit {

inline constexpr u32 kNewArt = 0x2C8000, kNewArtEnd = 0x2C8800;  // the neighbour's art range
inline constexpr u16 kNewVram = 0x7000, kNewId = 0x0051;
inline constexpr u8 kGroupMask = 0x02, kStatus = 0x01;  // as the battle had them before

struct Filled {
  u16 id;
  u32 block;
};
inline std::vector<Filled> filled;
inline u32 fill_stats() {
  filled.push_back({(u16)D0, A1});
  wr8(A1 + Stats_Status, 0);
  return RTS();
}

// Fighter slot n's two neighbours hold the enemy to come; every enemy
// statistics block and the second group's member bits as before the
// action; the statistics double in place.
inline void stage_neighbours(u32 n) {
  filled.clear();
  for (u32 s : {n - 1, n + 1})
    bkit::Fighter(s).w(Fighter_Vram, kNewVram).id(kNewId).l(Fighter_BodyBuf, kNewArt).l(Fighter_AltArt,
                                                                                         kNewArtEnd);
  for (u32 b = 0; b < 6; b++) bkit::Stats::enemy(b).status(kStatus);
  wr8(Battle_SecondGroupMask, kGroupMask);
  m68k_set_double(0x007F5E, &fill_stats);  // Battle_FillEnemyStats
}

// No fighter slot but the owner's (and party slot 1's) changed, no member
// bit, no statistics.
inline void expect_nothing_made(u32 owner) {
  for (u32 s = 2; s <= 12; s++) {
    if (s == owner) continue;
    EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Class), 0) << s;
    EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 0) << s;
  }
  EXPECT_EQ(rd8(Battle_SecondGroupMask), kGroupMask);
  EXPECT_TRUE(filled.empty());
  for (u32 b = 0; b < 6; b++) EXPECT_EQ(rd8(bkit::Stats::enemy(b).addr() + Stats_Status), kStatus) << b;
}

// Fighter slot `made` a new enemy of class `cls` beside `owner`: its first
// routine, the second group's name window and member bit, the statistics
// of its own id in the block beside the owner's, marked as joined.
inline void expect_made(u32 owner, u32 made, u16 cls, u8 group_bit) {
  const u32 a = fighter_slot(made);
  EXPECT_EQ(rd16(a + Fighter_Class), cls);
  EXPECT_EQ(rd16(a + Fighter_Routine), 1);
  EXPECT_EQ(rd16(fighter_slot(11) + Fighter_Class), Class_GroupName2);
  EXPECT_EQ(rd16(fighter_slot(11) + Fighter_Routine), 5);
  EXPECT_EQ(rd8(Battle_SecondGroupMask), kGroupMask | 1 << group_bit);
  ASSERT_EQ(filled.size(), 1u);
  EXPECT_EQ(filled[0].id, kNewId) << "the neighbour's own enemy id";
  const u32 block = rd32(fighter_slot(owner) + Fighter_Stats) + (made < owner ? -Stats_Size : Stats_Size);
  EXPECT_EQ(filled[0].block, block);
  EXPECT_EQ(rd8(block + Stats_Status), 0x80) << "joined during the battle";
}

}  // namespace nekit
