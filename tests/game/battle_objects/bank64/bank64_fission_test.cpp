// The Rozudirar's attacks: the fission played from the enemy's pose to
// the new enemy beside it (and the owners whose neighbour cannot take
// one), and the four flung pieces of its normal attack handing on to one
// another to the damage handshake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/battle_objects/bank64/bank64_attack_kit.h"
#include "tests/game/battle_objects/neighbour_enemy_kit.h"

namespace {

using b64kit::Frame;
using bodykit::seen;
using okit::Obj;

constexpr u16 kFission = 100, kFission2 = 104, kPiece1 = 108, kBusy = 112;
constexpr u32 kArt = 0x2C0000;          // the owner's uncompressed art
constexpr u16 kVram = 0x6000;
using nekit::kNewArt;
using nekit::kNewArtEnd;
using nekit::kNewVram;

class Rozudirar : public b64kit::Bank64AttackTest {
 protected:
  void SetUp() override {
    Bank64AttackTest::SetUp();
    types.game(kFission, 0x014B18)
        .game(kFission2, 0x014E4C)
        .game(kPiece1, 0x014ED2)
        .game(ObjType_RozudirarPiece2, 0x01505A)
        .game(ObjType_RozudirarPiece3, 0x015094)
        .game(ObjType_RozudirarPiece4, 0x0150CE)
        .add(ObjType_RepeatSound2284, &bodykit::passive, "repeat sound")
        .add(kBusy, &bodykit::passive, "busy");
    install();
    cart.b(Fission_SplitLeft, {4, 1, 1, 1, 1, 5, 6, 7, 8});
    cart.b(Fission_SplitRight, {4, 1, 1, 1, 1, 5, 6, 7, 8});
    bodykit::shared_list(cart, Fission_FlightScript, 1, 4);
    bodykit::shared_list(cart, Fission_FormingScript, 1, 2);
    bodykit::shared_list(cart, Fission_SlideScript, 1, 4);
    cart.b(FlungPiece_RisingScript, {1, 2}).l(FlungPiece_RisingScript + 2, 0x2E5000).l(
        FlungPiece_RisingScript + 6, 0x2E5010);
    cart.b(FlungPiece_FallingScript, {1, 2}).l(FlungPiece_FallingScript + 2, 0x2E6000).l(
        FlungPiece_FallingScript + 6, 0x2E6010);
    for (u32 s = 6; s <= 12; s++) bkit::Fighter(s).cls(0).routine(0).timer(0);
    wr16(Battle_Routine, 0x0010);
  }
  // The Rozudirar in enemy slot `n`, its first sprite record showing
  // frame 3; its neighbours' art, tiles and ids as enemy set-up left them.
  void owner_in(u32 n) {
    bkit::enemy_fighter(n)
        .x(0x120)
        .w(Fighter_Vram, kVram)
        .w(Fighter_KindVram, bodykit::kOwnerVram)
        .l(Fighter_KindArt, kArt)
        .l(Fighter_FirstSprite, bodykit::kSprite);
    nekit::stage_neighbours(n);
    wr8(bodykit::kSprite + AnimSlot_Frame, 3);
  }
  void fission(u32 owner, u8 sides) {
    owner_in(owner);
    wr8(Battle_EnemyFreeSides, sides);
    Obj(40).type(kFission).flags(0).owner(fighter_slot(owner)).link(fighter_slot(1));
    Obj(41).type(kFission2).flags(0).owner(fighter_slot(owner)).link(fighter_slot(1));
  }
};

// ---- the fission --------------------------------------------------------------------------------

TEST_F(Rozudirar, TheFissionSplitsTheTilesFliesToTheFreeSideAndForms) {
  fission(7, 0x01);
  std::vector<u16> slide_x;
  std::vector<bool> slide_hidden;
  std::vector<Frame> log = play(40, 100, [&](int) {
    slide_x.push_back(rd16(Obj(41).addr() + BattleObj_X));
    slide_hidden.push_back((Obj(41).flags() >> BattleObjFlag_Hidden & 1) != 0);
  });
  ASSERT_EQ(log.back().type, 0);
  // The sprite shows frame 3 at once: sound 0xD5 and the split from frame 1.
  EXPECT_EQ(log[0].sound, 0xD5);
  EXPECT_EQ(log[0].y, 0xDC);
  // Every split frame sends eight tiles of the owner's art, from the tile
  // the value list gives, to the owner's tiles + 0x2E0; the last one in
  // the frame of the take-off.
  int takeoff = first(log, [](const Frame& l) { return (l.phase & 0x02) != 0; });
  ASSERT_GT(takeoff, 1);
  EXPECT_EQ(frames[takeoff - 1].sound, 0xD7);
  for (int f = 1; f <= takeoff; f++) {
    SCOPED_TRACE(f);
    ASSERT_EQ(frames[f - 1].dma.size(), 1u);
    const bkit::Transfer& t = frames[f - 1].dma[0];
    EXPECT_EQ(t.dest, kVram + 0x2E0u);
    EXPECT_EQ(t.words, 0x80u);
    EXPECT_EQ((t.source - kArt) % 32, 0u);
    EXPECT_LE((t.source - kArt) / 32, 8u);
    EXPECT_EQ(log[f - 1].hidden, f < takeoff);
  }
  EXPECT_TRUE(frames[takeoff].dma.empty());
  // The flight: 8 calls from the take-off, 6 pixels left each, to X 200.
  for (int k = 1; k <= 8; k++) {
    EXPECT_EQ(log[takeoff + k - 2].x, 0xF8 - 6 * k) << k;
    EXPECT_FALSE(log[takeoff + k - 2].hidden) << k;
  }
  EXPECT_EQ(log[takeoff + 7].x, 0xC8);
  EXPECT_EQ(log[takeoff + 7].y, 0xF8);
  // The second piece: hidden at 0xF8 until the take-off, then beside the
  // first, ending one step past its landing X.
  EXPECT_TRUE(slide_hidden[takeoff - 2]);
  EXPECT_FALSE(slide_hidden[takeoff - 1]);
  EXPECT_EQ(slide_x[takeoff - 1], 0xF8 - 6);
  EXPECT_EQ(rd16(Obj(41).addr() + BattleObj_Y), 0xF8);
  EXPECT_EQ(slide_x[takeoff + 7], 194);
  EXPECT_EQ(Obj(41).type(), 0);
  // The forming script's end: the attack is over.
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

struct NewEnemyCase {
  const char* name;
  u32 owner;
  u8 sides;
  u32 made;  // the fighter slot made an enemy, 0 for none
  u16 cls;
  u8 group_bit;
};
class FissionNeighbour : public Rozudirar, public testing::WithParamInterface<NewEnemyCase> {};

TEST_P(FissionNeighbour, MakesTheFreeEnemySlotANewEnemyOrNothing) {
  const NewEnemyCase& c = GetParam();
  fission(c.owner, c.sides);
  std::vector<Frame> log = play(40, 100);
  ASSERT_EQ(log.back().type, 0);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  // The piece flies to the left only for bit 0.
  EXPECT_EQ(log.back().x, (c.sides & 1) ? 0xC8 : 0x178);
  const std::vector<bkit::Transfer>& last = frames.back().dma;
  if (c.made == 0) {
    nekit::expect_nothing_made(c.owner);
    EXPECT_TRUE(last.empty());
    return;
  }
  nekit::expect_made(c.owner, c.made, c.cls, c.group_bit);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0], (bkit::Transfer{kNewArt, kNewVram, (kNewArtEnd - kNewArt) / 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Bank64, FissionNeighbour,
    testing::Values(NewEnemyCase{"LeftOfSlot7", 7, 0x01, 6, 8, 0},
                    NewEnemyCase{"BothFreeTakesTheLeft", 7, 0x03, 6, 8, 0},
                    NewEnemyCase{"RightOfSlot7", 7, 0x02, 8, 10, 2},
                    NewEnemyCase{"RightOfSlot6", 6, 0x02, 7, 10, 2},
                    NewEnemyCase{"NeitherSide", 7, 0x00, 0, 0, 0},
                    NewEnemyCase{"LeftOfSlot6IsAPartySlot", 6, 0x01, 0, 0, 0},
                    NewEnemyCase{"RightOfSlot9IsANameWindow", 9, 0x02, 0, 0, 0}),
    [](const testing::TestParamInfo<NewEnemyCase>& i) { return std::string(i.param.name); });

// ---- the flung pieces ---------------------------------------------------------------------------

TEST_F(Rozudirar, FourFlungPiecesHandOnStrikeOnLandingAndEndWithTheDamageStep) {
  const u32 third = bodykit::kSprite + 2 * AnimSlot_Size;
  wr8(third + AnimSlot_Flags, 0);
  wr8(third + AnimSlot_Frame, 1);
  wr8(Battle_HitShown, 0x02);
  Obj(32).type(0);
  attack(kPiece1);
  struct Seen {
    int frame;
    u16 x, y;
    u32 mapping;
    bool held;
    u16 types[4];
  };
  std::vector<Seen> seen_frames;
  std::vector<akit::FrameLog> log = akit::play(
      400, [] { return rd16(Battle_Routine) == BattleRoutine_TurnFlow; },
      [&](int f) {
        if (f == 2) wr8(third + AnimSlot_Frame, 2);
        u32 a = Obj(40).addr();
        seen_frames.push_back({f, rd16(a + BattleObj_X), rd16(a + BattleObj_Y), rd32(a + BattleObj_Mapping),
                               (rd8(third + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1) != 0,
                               {Obj(40).type(), Obj(41).type(), Obj(42).type(), Obj(43).type()}});
        seen.frame = f + 1;
      });
  ASSERT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_EQ(rd8(Battle_HitShown), 0);
  // Caught in frame 3, ten frames counted, the first piece flies from frame 14.
  EXPECT_FALSE(seen_frames[1].held);
  EXPECT_TRUE(seen_frames[2].held);
  const int takeoff = 14;
  EXPECT_EQ(Obj(32).type() & 0x7FFF, ObjType_RepeatSound2284);
  EXPECT_EQ(rd8(Obj(32).addr() + RepeatSound_Interval), 4);
  EXPECT_EQ(rd8(Obj(32).addr() + RepeatSound_Count), 4);
  EXPECT_EQ(rd8(Obj(32).addr() + RepeatSound_Id), 0xD7);
  // Rising 5.5 a frame less half a pixel each frame from Y 0xC4, 0.1875
  // right a frame: the rising script while going up (11 steps), the
  // falling one after; down on its 33rd step, striking with the hit result.
  for (int k = 1; k <= 32; k++) {
    const Seen& s = seen_frames[takeoff + k - 2];
    SCOPED_TRACE(k);
    s32 y16 = (0xC4 << 16) - 0x58000 * k + 0x8000 * (k * (k + 1) / 2);
    EXPECT_EQ(s.y, (u16)(y16 >> 16));
    EXPECT_EQ(s.x, (u16)(0x120 + ((0x3000 * k) >> 16)));
    EXPECT_EQ(s.mapping >> 12, k <= 11 ? 0x2E5u : 0x2E6u);
  }
  const int landed = takeoff + 32;
  EXPECT_NE(seen_frames[landed - 2].types[0], 0);
  EXPECT_EQ(seen_frames[landed - 1].types[0], 0);
  EXPECT_EQ(seen.hit_results, std::vector<int>{landed});
  // Each piece makes the next in its fourth flight frame, in the next
  // free slot; the last lets the held sprite go at its start.
  for (int i = 1; i <= 3; i++) {
    int made = takeoff + 3 * i;
    EXPECT_EQ(seen_frames[made - 2].types[i], 0) << i;
    EXPECT_NE(seen_frames[made - 1].types[i], 0) << i;
  }
  EXPECT_TRUE(seen_frames[takeoff + 7].held);
  EXPECT_FALSE(seen_frames[takeoff + 8].held);
  // The last piece lands hidden and hands the damage step over once the
  // target's reaction is over; the attack ends when the engine is done.
  EXPECT_EQ(rd16(fighter_slot(bodykit::kTarget) + Fighter_Routine), 12);
  EXPECT_EQ(okit::TurnFlow::damage.cleared, 1);
  for (u32 n = 40; n <= 43; n++) EXPECT_EQ(Obj(n).type(), 0) << n;
  EXPECT_GT(log.back().frame, landed + 12);
}

}  // namespace
