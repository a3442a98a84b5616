// The battle's enemy-sprite slots over synthetic fighter records: the
// animator's precedence (the hold bit, the owner's routine byte 5 and 7,
// the handover of the lingering enemies, status 0x08 before the holding
// bits) as one table of battle frames with the art they queue, the
// in-line frame values of scripts with a duration per frame, and the
// table's entries at their addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/memory_map.h"
#include "tests/game/field/field_fixture.h"

namespace {

constexpr u32 kScripts = 0x1A0000;       // the slot's script table
constexpr u32 kPerFrame = 0x1A0100;      // 4 frames, a duration each
constexpr u32 kFast = 0x1A0200;          // the same frames, one call each
constexpr u32 kStats = 0xFF7000;         // the owner's statistics block
constexpr u32 kArt = 0x030000;           // the enemy's piece art
constexpr u8 kDurations[4] = {6, 7, 8, 9};
constexpr u8 kValues[4] = {0x10, 0x11, 0x12, 0x13};  // script bytes 5-8
constexpr u16 kFighter = 7;
constexpr u32 kSlot = 0xFFFFEA40;  // slot 2

u32 fighter() { return Battle_Fighters + Fighter_Size * (kFighter - 1); }

class EnemySprites : public ft::FieldTest {
 protected:
  void SetUp() override {
    cart.l(kScripts, kPerFrame).l(kScripts + 4, kFast);
    // Durations 0x81-0xFF hold a frame for one call.
    cart.b(kFast, {0x84, 0x81, 0x81, 0x81, 0x81, kValues[0], kValues[1], kValues[2], kValues[3],
                   0x14});
    cart.b(kPerFrame, {0x84, kDurations[0], kDurations[1], kDurations[2], kDurations[3],
                       kValues[0], kValues[1], kValues[2], kValues[3], 0x14});
    ft::FieldTest::SetUp();
  }
  // The owner: routine byte, enemy id and status.
  static void owner(u8 routine, u16 id, u8 status) {
    wr16(fighter() + Fighter_Class, (u16)(kFighter + 2));
    wr16(fighter() + Fighter_Routine, routine);
    wr32(fighter() + Fighter_Stats, kStats);
    wr16(fighter() + Fighter_Id, id);
    wr8(kStats + Stats_Status, status);
  }
  // The piece as the enemy set-up leaves it, in the middle of frame 1
  // (its timer running out on this call when `due`).
  static void piece(u8 flags, bool frozen, bool due) {
    for (u32 a = 0; a < AnimSlot_Size; a += 2) wr16(kSlot + a, 0);
    wr16(kSlot + AnimSlot_Routine, kEnemySpriteAnimator);
    wr8(kSlot + AnimSlot_Flags, flags);
    wr32(kSlot + AnimSlot_Script, kScripts);
    wr8(kSlot + AnimSlot_FirstTile, kValues[1]);
    wr8(kSlot + AnimSlot_Frame, 1);
    wr8(kSlot + AnimSlot_FrameTimer, due ? 0 : 3);
    wr16(kSlot + AnimSlot_VramTile, 0x0300);
    wr8(kSlot + AnimSlot_Width, 2);
    wr32(kSlot + AnimSlot_Art, kArt);
    wr16(kSlot + EnemySprite_Fighter, kFighter);
    wr8(kSlot + EnemySprite_State, frozen ? 0x10 : 0x00);
  }
  static void battle_frame() {
    wr16(DMA_Queue_Count, 0);
    kit::call_routine(F_0452EC);  // Battle_UpdateEnemySprites
  }
  static ft::Dma art_of(u8 value) { return {(kArt + 32u * value) >> 1, 0x0300 * 32, 2 * 16}; }
};

TEST_F(EnemySprites, TheAnimatorsPrecedenceOverOneBattleFrame) {
  struct Case {
    const char* what;
    u8 flags;  // +02 before
    bool frozen, due;
    u8 routine;
    u16 id;
    u8 status;
    // after the frame
    u16 word;
    u8 frame, timer, value;
    bool frozen_after;
    bool sent;  // the shown frame's art was queued
  };
  const u8 f1 = kValues[1];
  const Case cases[] = {
      {"animating: the frame runs out, frame 2 is sent", 0, false, true, 2, 0x10, 0x00,
       0x8004, 2, kDurations[2], kValues[2], false, true},
      {"animating within the frame: nothing sent", 0, false, false, 2, 0x10, 0x00,
       0x8004, 1, 2, f1, false, false},
      {"animating again clears the frozen bit", 0, true, true, 2, 0x10, 0x00,
       0x8004, 2, kDurations[2], kValues[2], false, true},
      {"status 0x01, 0x02, 0x10 and 0x80 do not matter", 0, false, true, 2, 0x10, 0x93,
       0x8004, 2, kDurations[2], kValues[2], false, true},
      {"hold bit: nothing, whatever the owner", 0x08, false, true, 7, 0x6B, 0x08,
       0x8004, 1, 0, f1, false, false},
      {"hold bit keeps the frozen bit", 0x08, true, true, 2, 0x10, 0x00,
       0x8004, 1, 0, f1, true, false},
      {"routine 5: held", 0, false, true, 5, 0x10, 0x08,
       0x8004, 1, 0, f1, false, false},
      {"routine 7: freed at once, not drawn", 0, false, true, 7, 0x69, 0x00,
       0x0000, 1, 0, f1, false, false},
      {"routine 7, enemy 0x6A: handed over, frozen on frame 0", 0, false, true, 7, 0x6A, 0x00,
       0x8010, 0, kDurations[0], kValues[0], true, true},
      {"routine 7, enemy 0x6C: handed over, frozen on frame 0", 0, false, false, 7, 0x6C, 0x20,
       0x8010, 0, kDurations[0], kValues[0], true, true},
      {"routine 7, enemy 0x6D: freed", 0, false, true, 7, 0x6D, 0x00,
       0x0000, 1, 0, f1, false, false},
      {"routine 7, enemy 0x6B already frozen: handed over, no step", 0, true, true, 7, 0x6B, 0x00,
       0x8010, 1, 0, f1, true, false},
      {"status 0x08: frozen on frame 0 at once", 0, false, false, 2, 0x10, 0x08,
       0x8004, 0, kDurations[0], kValues[0], true, true},
      {"status 0x0C: 0x08 comes first", 0, false, false, 2, 0x10, 0x0C,
       0x8004, 0, kDurations[0], kValues[0], true, true},
      {"status 0x08 when frozen: nothing", 0, true, true, 2, 0x10, 0x08,
       0x8004, 1, 0, f1, true, false},
      {"status 0x04: held on its frame", 0, false, true, 2, 0x10, 0x04,
       0x8004, 1, 0, f1, false, false},
      {"status 0x20: held, the frozen bit stays", 0, true, true, 2, 0x10, 0x20,
       0x8004, 1, 0, f1, true, false},
      {"status 0x40: held", 0, false, true, 2, 0x10, 0x40,
       0x8004, 1, 0, f1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    owner(c.routine, c.id, c.status);
    piece(c.flags, c.frozen, c.due);
    battle_frame();
    EXPECT_EQ(rd16(kSlot + AnimSlot_Routine), c.word);
    EXPECT_EQ(rd8(kSlot + AnimSlot_Frame), c.frame);
    EXPECT_EQ(rd8(kSlot + AnimSlot_FrameTimer), c.timer);
    EXPECT_EQ(rd8(kSlot + AnimSlot_FirstTile), c.value);
    EXPECT_EQ((rd8(kSlot + EnemySprite_State) & 0x10) != 0, c.frozen_after);
    const std::vector<ft::Dma> sent = {art_of(c.value)};
    EXPECT_EQ(ft::queued(), c.sent ? sent : std::vector<ft::Dma>{});
    // The owner and its record are only read.
    EXPECT_EQ(rd16(fighter() + Fighter_Routine), c.routine);
    EXPECT_EQ(rd8(kStats + Stats_Status), c.status);
    if (c.word == kEnemySpriteRelease) {
      // The next battle frame frees the slot, without a step.
      battle_frame();
      EXPECT_EQ(rd16(kSlot + AnimSlot_Routine), 0u);
      EXPECT_EQ(ft::queued(), std::vector<ft::Dma>{});
    }
  }
}

TEST_F(EnemySprites, AFrozenSpriteKeepsFrame0UntilTheStatusClearsThenAnimatesOnFromIt) {
  owner(2, 0x10, 0x08);
  piece(0, false, false);
  std::vector<int> frames;
  for (int f = 0; f < 12; f++) {
    if (f == 10) wr8(kStats + Stats_Status, 0x00);
    battle_frame();
    frames.push_back(rd8(kSlot + AnimSlot_Frame));
  }
  // Held on frame 0 while frozen; then its timer counts on from the restart.
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(rd8(kSlot + AnimSlot_FrameTimer), kDurations[0] - 2);
  for (int f = 0; f < 5; f++) battle_frame();
  EXPECT_EQ(rd8(kSlot + AnimSlot_Frame), 1);
  EXPECT_EQ(rd8(kSlot + EnemySprite_State) & 0x10, 0);
}

TEST_F(EnemySprites, FrameValuesOfAScriptWithADurationPerFrameFollowTheDurations) {
  owner(2, 0x10, 0x00);
  piece(0, false, true);
  wr16(kSlot + AnimSlot_Word, 4);  // the second script
  std::vector<u8> values;
  for (int f = 0; f < 5; f++) {
    battle_frame();
    values.push_back(rd8(kSlot + AnimSlot_FirstTile));
  }
  // Index i reads script byte 5 + i (not 6, 6, 8, 8 as the map's tiles).
  EXPECT_EQ(values, (std::vector<u8>{kValues[2], kValues[3], kValues[0], kValues[1], kValues[2]}));
  EXPECT_TRUE(rd8(kSlot + AnimSlot_Flags) & 0x04) << "wrapped";
}

TEST_F(EnemySprites, TheTableEntriesAreRoutinesAtTheirAddresses) {
  struct Entry {
    u32 addr;
    bool frees;
  } entries[] = {{0x04AE00, false}, {0x04AE04, false}, {0x04AE08, false},
                 {0x04AE0E, true},  {0x04AE14, true},  {0x04AE1A, true}};
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.addr);
    m68k_func* fn = m68k_lookup(e.addr);
    ASSERT_NE(fn, nullptr);
    if (e.addr == 0x04AE08) continue;
    piece(0, false, true);
    const std::vector<u8> before = kit::ram_read(kSlot, AnimSlot_Size);
    A4 = kSlot;
    kit::call_routine(fn);
    std::vector<u8> want = before;
    if (e.frees) want[0] = want[1] = 0;
    EXPECT_EQ(kit::ram_read(kSlot, AnimSlot_Size), want);
  }
}

}  // namespace
