// The 300 range's neighbour arrival: the body object and the entering
// sprite played together (the body swap, the palette flash, the sprite's
// entry, the new enemy, the body put back and the window save refreshed),
// and the entering sprite and its twin alone over the sides the new enemy
// can take (or not).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank300/bank300_body_kit.h"
#include "tests/game/battle_objects/neighbour_enemy_kit.h"

namespace {

using namespace b300body;

constexpr u32 kBody = 40, kSprite1 = 41;
constexpr u16 kNextTiles = 0x7400;  // the tiles of the fighter slot after the owner's
constexpr u8 kNextPalette = 0x60;
constexpr u16 kStaleX = 0x01A0;  // the X of the fighter owning the object slot after the sprite's

u32 save_rows() {
  b64::note("save %06X %06X %08X", A0 & 0xFFFFFF, A1 & 0xFFFFFF, (D1 & 0xFFFF) << 16 | (D2 & 0xFFFF));
  return RTS();
}

class Bank300Arrival : public Bank300Test {
 protected:
  void SetUp() override {
    Bank300Test::SetUp();
    enter300({0x0192F8, 0x01879A, 0x019472});
    m68k_set_double(0x27DD04, &save_rows);
  }
  // The acting enemy in fighter slot `n` with the kit's sprite record; its
  // neighbours free, holding the art, tiles and id of the enemy to come.
  void owner_in(u32 n, u8 sides) {
    for (u32 s = 6; s <= 12; s++) bkit::Fighter(s).cls(0).routine(0).timer(0);
    bkit::enemy_fighter(n)
        .routine(1)
        .x(0x0120)
        .w(Fighter_KindVram, bodykit::kOwnerVram)
        .b(Fighter_PaletteByte, bodykit::kOwnerPalette)
        .l(Fighter_FirstSprite, bodykit::kSprite);
    nekit::stage_neighbours(n);
    bkit::Fighter(n + 1).w(Fighter_KindVram, kNextTiles).b(Fighter_PaletteByte, kNextPalette);
    wr8(Battle_EnemyFreeSides, sides);
    owner = n;
  }
  // The entering sprite (or its twin) in slot n, and a freed object after
  // it whose owner long names fighter slot 9.
  void sprite_in(u32 n, bool twin = false) {
    object(n, twin ? 2 : 1).owner(fighter_slot(owner)).b(BattleObj_Progress, 0xFF);
    Obj(n + 1).owner(fighter_slot(9));
    bkit::Fighter(9).x(kStaleX);
  }
  u32 owner = kOwner;
};

// The palette script: two steps of two frames, two colours, written at
// the owner's palette byte + 6 and + 8.
constexpr u16 kColours[2][2] = {{0x0E00, 0x000E}, {0x00E0, 0x0EEE}};
u16 colour(u32 k) { return rd16(Palette_Buf + bodykit::kOwnerPalette + 6 + 2 * k); }

TEST_F(Bank300Arrival, BodySwapFlashEntryNewEnemyAndTheBodyBack) {
  cart.b(Arrival_PaletteScript, {2, 2}).w(Arrival_PaletteScript + 2, 2);
  for (u32 k = 0; k < 2; k++)
    for (u32 step = 0; step < 2; step++) cart.w(Arrival_PaletteScript + 4 + 4 * k + 2 * step, kColours[k][step]);
  cart.b(Arrival_PaletteOffsets, {6, 8});
  owner_in(7, 0x01);
  sprite_frame(2);
  object(kBody, 0).owner(fighter_slot(7));
  sprite_in(kSprite1);
  struct Seen {
    bool body_shown, sprite_shown, held;
    u16 x, y;
    u8 phase;
  };
  std::vector<Seen> log;
  int end = play(
      80, [] { return !alive(kBody); },
      [&](int f) {
        if (f == 2) sprite_frame(0);
        if (f == 11) {
          EXPECT_EQ(colour(0), kColours[0][0]);
          EXPECT_EQ(colour(1), kColours[1][0]);
        }
        if (f == 13) {
          EXPECT_EQ(colour(0), kColours[0][1]);
          EXPECT_EQ(colour(1), kColours[1][1]);
        }
        log.push_back({shown(kBody), shown(kSprite1), held(), x_of(kSprite1), y_of(kSprite1),
                       rd8(Battle_AttackPhase)});
      });
  ASSERT_EQ(end, 47);
  // Caught in frame 3: held, sound 0xD6, the overlay shown over the
  // attack body; seven frames on, the flash from frame 11.
  EXPECT_FALSE(log[1].held);
  EXPECT_FALSE(log[1].body_shown);
  EXPECT_TRUE(log[2].held);
  EXPECT_TRUE(log[2].body_shown);
  EXPECT_EQ(log[0].phase, 0) << "cleared at the body object's set-up";
  EXPECT_EQ(rd32(battle_obj_slot(kBody) + BattleObj_Mapping), BodySwap_OverlayMapping);
  EXPECT_EQ(Obj(32).type() & 0x7FFF, ObjType_RepeatSound2284);
  EXPECT_EQ(rd8(Obj(32).addr() + RepeatSound_Interval), 12);
  EXPECT_EQ(rd8(Obj(32).addr() + RepeatSound_Count), 6);
  EXPECT_EQ(rd8(Obj(32).addr() + RepeatSound_Id), 0xDB);
  // Six loops of four frames from frame 11; the 25th call, frame 35,
  // reports the end: the sprite enters in that frame (it runs later).
  EXPECT_EQ(log[33].phase, 0);
  EXPECT_EQ(log[34].phase, 0x02);
  for (int f = 1; f <= 34; f++) EXPECT_FALSE(log[f - 1].sprite_shown) << f;
  EXPECT_EQ(sound_frames(0xD6), std::vector<int>{3});
  EXPECT_EQ(sound_frames(0xB7), std::vector<int>{35});
  EXPECT_EQ(rd16(battle_obj_slot(kSprite1) + BattleObj_Vram), kNextTiles);
  EXPECT_EQ(rd8(battle_obj_slot(kSprite1) + BattleObj_TileHigh), kNextPalette);
  // From the left edge, a step in at its third frame, gone at its fifth.
  EXPECT_EQ((std::vector<u16>{log[34].x, log[34].y, log[36].x, log[36].y}),
            (std::vector<u16>{0x80, 0xF8, 0xA8, 0xF0}));
  EXPECT_EQ(log[37].x, 0xA8);
  EXPECT_TRUE(log[37].sprite_shown);
  EXPECT_EQ(log[38].phase, 0x06);
  EXPECT_FALSE(alive(kSprite1));
  EXPECT_EQ(x_of(kSprite1), kStaleX);
  EXPECT_EQ(y_of(kSprite1), 0xD8);
  // The new enemy in slot 6 made in that frame.
  EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Class), 8);
  EXPECT_EQ(b64::calls_of("dma"), std::vector<std::string>{"39 dma 2C8000 7000 0400"});
  // Eight frames later the body object ends: the sprite let go, the rest
  // body drawn and plane A's rows 4-14 saved for the windows.
  EXPECT_TRUE(log[45].held);
  EXPECT_FALSE(held());
  EXPECT_EQ(b64::calls_of("draw"), (std::vector<std::string>{"3 draw 209210 8x10", "47 draw 2091E2 8x10"}));
  EXPECT_EQ(b64::calls_of("save"), std::vector<std::string>{"47 save FF8200 FF2540 0028000B"});
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

// The entering sprite (or its twin) alone, phase bit 1 already set.
struct SideCase {
  const char* name;
  u32 owner;
  u8 sides;
  bool twin;
  bool from_right;
  u32 made;  // the fighter slot made an enemy, 0 for none
  u16 cls;
  u8 group_bit;
};
class ArrivalSide : public Bank300Arrival, public testing::WithParamInterface<SideCase> {};

TEST_P(ArrivalSide, EntersFromItsSideAndSetsUpTheNeighbourOnlyInAnEnemySlot) {
  const SideCase& c = GetParam();
  owner_in(c.owner, c.sides);
  wr8(Battle_AttackPhase, 0x02);
  sprite_in(kBody, c.twin);
  std::vector<std::pair<u16, u16>> places;
  int end = play(
      10, [] { return !alive(kBody); }, [&](int) { places.push_back({x_of(kBody), y_of(kBody)}); });
  ASSERT_EQ(end, 5);
  const u16 edge = c.from_right ? 0x1C0 : 0x80, in = c.from_right ? 0x198 : 0xA8;
  EXPECT_EQ(places, (std::vector<std::pair<u16, u16>>{{edge, 0xF8}, {edge, 0xF8}, {in, 0xF0}, {in, 0xF0},
                                                       {kStaleX, 0xD8}}));
  EXPECT_EQ(rd8(battle_obj_slot(kBody) + BattleObj_Progress), c.twin ? 0x10 : 0x08)
      << "the sound's bit of its own";
  EXPECT_EQ(sound_frames(0xB7), std::vector<int>{1});
  EXPECT_EQ(rd8(Battle_AttackPhase), 0x06);
  if (c.made == 0) {
    nekit::expect_nothing_made(c.owner);
    EXPECT_TRUE(b64::calls_of("dma").empty());
    return;
  }
  nekit::expect_made(c.owner, c.made, c.cls, c.group_bit);
  EXPECT_EQ(b64::calls_of("dma"), std::vector<std::string>{"5 dma 2C8000 7000 0400"});
}

INSTANTIATE_TEST_SUITE_P(
    Bank300, ArrivalSide,
    testing::Values(SideCase{"LeftOfSlot7", 7, 0x01, false, false, 6, 8, 0},
                    SideCase{"BothFreeTakesTheLeftEntersFromTheRight", 7, 0x03, true, true, 6, 8, 0},
                    SideCase{"RightOfSlot7", 7, 0x02, true, true, 8, 10, 2},
                    SideCase{"RightOfSlot8", 8, 0x02, false, true, 9, 10, 2},
                    SideCase{"NeitherSide", 7, 0x00, false, false, 0, 0, 0},
                    SideCase{"LeftOfSlot6IsAPartySlot", 6, 0x01, false, false, 0, 0, 0},
                    SideCase{"RightOfSlot9IsANameWindow", 9, 0x02, true, true, 0, 0, 0}),
    [](const testing::TestParamInfo<SideCase>& i) { return std::string(i.param.name); });

// The arrival steps keep D0-D7 and A0-A3 for the sprite's caller.
TEST_F(Bank300Arrival, TheArrivalKeepsTheRegisters) {
  owner_in(7, 0x02);
  wr8(Battle_AttackPhase, 0x02);
  sprite_in(kBody);
  Obj(kBody).type((u16)(codes[1] | 0x8000)).timer(4).b(BattleObj_Progress, 0x08);
  A4 = battle_obj_slot(kBody);
  for (int i = 0; i < 8; i++) m68k.D[i] = 0x11111111u * (u32)(i + 1);
  for (int i = 0; i < 4; i++) m68k.A[i] = 0x00F00000u + 0x10u * (u32)i;
  const M68kState before = m68k;
  kit::call_routine(F_01879A);
  ASSERT_EQ(rd16(fighter_slot(8) + Fighter_Class), 10) << "the new enemy made";
  kit::expect_regs_kept(before, "d0 d1 d2 d3 d4 d5 d6 d7 a0 a1 a2 a3 a4");
}

}  // namespace
