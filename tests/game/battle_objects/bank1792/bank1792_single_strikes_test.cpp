// The two strikes of bank 1792 on their link, played frame by frame on
// the bank's stage: the tile strike's frame script and strike list in the
// fake cartridge, the hit effect noted, the link in party place 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank1792/bank1792_kit.h"

namespace {

using b17::kSlot;
using b17::log;

const u32 kLink = fighter_slot(2);
constexpr u32 kArt = 0x123400;
constexpr u16 kTiles = 0x4000;

u32 hit_effect() { return b17::note("hit effect"), RTS(); }

class SingleStrikes : public b17::Bank1792Test {
 protected:
  void SetUp() override {
    b17::Bank1792Test::SetUp();
    m68k_set_double(0x03587A, &hit_effect);
    cart.b(TileStrike_FrameScript, {3, 1, 1, 1, 2, 5, 7});
    cart.b(TileStrike_List, {1, 2}).longs(TileStrike_List + 2, {0x030000, 0x030010});
    bkit::Fighter(b17::kBoss).l(Fighter_KindArt, kArt).w(Fighter_Vram, kTiles);
    wr8(b17::kSprites + AnimSlot_Flags, 0);
    wr8(b17::kSprites + AnimSlot_Frame, 2);
  }
  bool hidden() { return rd8(battle_obj_slot(kSlot) + BattleObj_Flags) >> BattleObjFlag_Hidden & 1; }
};

// The tile strike: nothing sent while the sprite is off frame 0; from the
// frame it is held, the tiles of each frame byte sent (none in the frame
// the script wraps); the type-788 child at once in state 4 and the flinch
// in its 12th frame from there, shown for its list; after the hit
// handshake with the link the sprite is let go and the slot freed with its
// priority bit cleared.
TEST_F(SingleStrikes, TileStrike) {
  attack(0x0800, kLink);
  std::vector<int> shown;
  bool held_at_end = true;
  const int freed = play(F_02C574, 100, [&](int f) {
    if (f == 2) wr8(b17::kSprites + AnimSlot_Frame, 0);
    if (!hidden() && rd16(battle_obj_slot(kSlot)) != 0) shown.push_back(f);
    held_at_end = rd8(b17::kSprites + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1;
  });
  const auto dma = [](int f, u32 frame) {
    char b[64];
    snprintf(b, sizeof b, "%d dma %06X %04X 448", f, kArt + 32 * frame, kTiles + 0x20);
    return std::string(b);
  };
  EXPECT_EQ(b17::only("dma"), (std::vector<std::string>{dma(3, 2), dma(4, 5), dma(5, 7)}));
  EXPECT_EQ(b17::only("sound"), (std::vector<std::string>{"3 sound D5", "7 sound D8"}));
  EXPECT_EQ(b17::only("hit effect"), (std::vector<std::string>{"19 hit effect"}));
  EXPECT_EQ(shown, (std::vector<int>{19, 20}));
  EXPECT_EQ(rd16(battle_obj_slot(44)), ObjType_PhaseChild);
  EXPECT_EQ(rd32(battle_obj_slot(44) + BattleObj_Script), TileStrike_ChildScript);
  ASSERT_NE(freed, 0);
  EXPECT_FALSE(held_at_end) << "let go in the frame the slot is freed";
  EXPECT_EQ(rd16(kLink + Fighter_Routine), 12);
  EXPECT_EQ(rd8(battle_obj_slot(kSlot) + BattleObj_Flags) & 0x90, 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// The link's flinch waits for the 12th frame of state 4 and the hand-over
// for its countdown: the object holds while the countdown runs.
TEST_F(SingleStrikes, TileStrikeWaitsForTheFlinch) {
  wr8(b17::kSprites + AnimSlot_Frame, 0);
  attack(0x0800, kLink);
  std::vector<int> timer14;
  EXPECT_EQ(play(F_02C574, 60,
                 [&](int f) {
                   if (rd16(kLink + Fighter_Timer) == 14) timer14.push_back(f);
                   if (f >= 17) wr16(kLink + Fighter_Timer, 14);  // the flinch never ends
                 }),
            0);
  EXPECT_EQ(timer14.front(), 17);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0);
  EXPECT_EQ(rd16(kLink + Fighter_Routine), 5);
}

// The plain strike: 26 left and 14 above the enemy's place, hidden five
// frames, the flinch and hit effect once only although its third picture
// shows three frames, then the hand-over and the end.
TEST_F(SingleStrikes, PlainStrike) {
  log.script = {0, 1, 2, 2, 2, 3};
  attack(0x0800, kLink);
  bset_byte(battle_obj_slot(kSlot) + BattleObj_Flags, BattleObjFlag_Flip);  // left by an earlier use
  bset_byte(battle_obj_slot(kSlot) + BattleObj_Flags, BattleObjFlag_Priority);
  std::vector<int> shown, struck;
  const int freed = play(F_02C2E6, 100, [&](int f) {
    if (!hidden() && rd16(battle_obj_slot(kSlot)) != 0) shown.push_back(f);
    if (rd16(kLink + Fighter_Timer) == 14) {
      struck.push_back(f);
      wr16(kLink + Fighter_Timer, 1);  // so that a second flinch would show
    }
  });
  EXPECT_EQ(rd16(battle_obj_slot(kSlot) + BattleObj_X), b17::kBossX - 26);
  EXPECT_EQ(rd16(battle_obj_slot(kSlot) + BattleObj_Y), 0xD8 - 14);
  EXPECT_EQ(shown, (std::vector<int>{5, 6, 7, 8, 9}));
  EXPECT_EQ(b17::only("hit effect"), (std::vector<std::string>{"7 hit effect"}));
  EXPECT_EQ(struck, (std::vector<int>{7}));
  EXPECT_EQ(b17::only("sound"), (std::vector<std::string>{"5 sound C5"}));
  ASSERT_NE(freed, 0);
  EXPECT_EQ(rd16(kLink + Fighter_Routine), 12);
  EXPECT_EQ(rd8(b17::kSprites + AnimSlot_Flags), 0) << "the enemy's sprite is not touched";
  EXPECT_EQ(rd8(battle_obj_slot(kSlot) + BattleObj_Flags) & 0x90, 0) << "mirror and priority cleared";
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

}  // namespace
