// The owl attacks and the one-shot effect sprite of the 2240 range played
// frame by frame: the take-over of the body once the owner's sprite shows
// frame 0, the poses and children counted from it, the body given back,
// and the hand-over of the damage to routine 0x16.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/battle_objects/attack_kit.h"

namespace {

using bkit::Fighter;
using bkit::Stats;
using okit::Obj;
using okit::TurnFlow;

constexpr u16 kSonic = 2252, kIlva = 2256, kOneShot = 2260;
constexpr u32 kSlot = 40, kOwner = 6, kTarget = 2;
constexpr u32 kSprite = Battle_EnemySpriteSlot + 3 * AnimSlot_Size;
constexpr u16 kBodyWord = 0x0777;
// A cell of the 6 x 6 block the take-over erases (owner X 0x120, bottom at
// Y 0xF0: columns 17-22, rows 8-13) and one of the seventh row the redraw
// (6 x 7 standing on 0xF8) also covers.
const u32 kBodyCell = plane_cell(PlaneABuf, 20, 10);
const u32 kFloorCell = plane_cell(PlaneABuf, 20, 14);

struct Made {
  u16 type;
  int frame;
  u32 slot, script;
  u16 x, y, vram;
  u8 tile_high, param;
};
std::vector<Made> g_made;
int g_frame = 0;

u32 child(int life) {
  if (!bset_byte(A4 + BattleObj_Type, 7)) {
    wr8(A4 + 0x20, 0);
    g_made.push_back({(u16)(rd16(A4) & 0x7FFC), g_frame, (A4 - Battle_ObjectSlots) / 64,
                      rd32(A4 + BattleObj_Script), rd16(A4 + BattleObj_X), rd16(A4 + BattleObj_Y),
                      rd16(A4 + BattleObj_Vram), rd8(A4 + BattleObj_TileHigh), rd8(A4 + 6)});
  }
  u8 runs = (u8)(rd8(A4 + 0x20) + 1);
  wr8(A4 + 0x20, runs);
  if (runs >= life) wr16(A4, 0);
  return RTS();
}
u32 sonic_child() { return child(10); }
u32 effect_child() { return child(4); }

class Bank2240OwlAttacks : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    types.game(kSonic, 0x035518).game(kIlva, 0x0355EE).game(kOneShot, 0x03380E)
        .add(ObjType_OwlSonic2248, &sonic_child, "type 2248")
        .add(ObjType_BodyEffect864, &effect_child, "type 864");
    TurnFlow::use_fighters(cart, types);
    types.install();
    bkit::Unpack::install();
    bkit::Unpack::set(Owl_BodyMap, std::vector<u8>(6 * 7 * 2, 0x01));
    g_made.clear();
    okit::clear_slots(0xAA);
    for (u32 s = 1; s <= 12; s++) Fighter(s).cls(0).routine(0).timer(0);
    for (u32 s = 1; s <= 3; s++) {
      bkit::party_fighter(s, s - 1).routine(1);
      Stats::character(s - 1).status(0);
    }
    Fighter(4).timer(9);  // an empty place: its countdown is not waited for
    bkit::enemy_fighter(kOwner).routine(3).x(0x120).w(Fighter_KindVram, 0x9000)
        .w(Fighter_Vram, 0x4000).w(Fighter_Palette, 0x0060).l(Fighter_FirstSprite, kSprite);
    wr8(kSprite + AnimSlot_Flags, 0);
    wr8(kSprite + AnimSlot_Frame, 3);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, kBodyWord);
    wr16(Battle_Routine, 0x0010);
    wr8(Battle_DamageFlags, 0);
    wr16(Battle_Target, kTarget);
    wr8(Battle_TargetResults + kTarget - 1, 0);
    wr8(Battle_HitShown, 0x02);  // an earlier attack's guard
    TurnFlow::clear_damage_after(3);
  }
  okit::Types types{cart};

  struct Play {
    std::vector<akit::FrameLog> log;
    std::vector<std::pair<int, u32>> poses;  // frame a mapping was first shown
    std::vector<std::pair<int, bool>> held;  // the owner's sprite held or released
    std::vector<std::pair<int, u16>> body;   // the body cell's changes
    std::vector<std::pair<int, u16>> target; // the target's routine changes
    int ended = 0, routine16 = 0;
  };
  Play play(int limit = 200) {
    Play p;
    u32 pose = 0;
    bool hold = false;
    u16 cell = rd16(kBodyCell), r = rd16(fighter_slot(kTarget) + Fighter_Routine);
    g_frame = 1;
    p.log = akit::play(
        limit, [] { return Obj(kSlot).type() == 0; },
        [&](int f) {
          g_frame = f + 1;
          if (f == 4) wr8(kSprite + AnimSlot_Frame, 0);  // the owner's pose reaches frame 0
          u32 o = battle_obj_slot(kSlot);
          bool shown = !(rd8(o + BattleObj_Flags) & 0x02);
          if (shown && rd32(o + BattleObj_Mapping) != pose) p.poses.push_back({f, pose = rd32(o + BattleObj_Mapping)});
          bool h = rd8(kSprite + AnimSlot_Flags) & 0x08;
          if (h != hold) p.held.push_back({f, hold = h});
          if (rd16(kBodyCell) != cell) p.body.push_back({f, cell = rd16(kBodyCell)});
          u16 rr = rd16(fighter_slot(kTarget) + Fighter_Routine);
          if (rr != r) p.target.push_back({f, r = rr});
          if (!p.routine16 && rd16(Battle_Routine) == 0x0016) p.routine16 = f;
          if (Obj(kSlot).type() == 0) p.ended = f;
        });
    return p;
  }
  static void start(u16 type) {
    Obj(kSlot).type(type).flags(0x90).owner(fighter_slot(kOwner)).link(fighter_slot(kTarget));
  }
};

using Frames = std::vector<std::pair<int, u16>>;
using Held = std::vector<std::pair<int, bool>>;
using Poses = std::vector<std::pair<int, u32>>;

TEST_F(Bank2240OwlAttacks, SupersonicHoldsTheBodyUntilThePartyHandOverEnds) {
  Fighter(1).timer(45);
  start(kSonic);
  Play p = play();
  // Taken over in frame 5 (the sprite read frame 0 after frame 4); pose 9
  // frames later; its object 24 frames later, in slot 52, freed after 10
  // runs (frame 38); the party's countdowns out in frame 45; the engine's 3
  // frames; body back and the end in the same frame.
  EXPECT_EQ(p.poses, (Poses{{5, Owl_TakeOverMapping}, {14, OwlSupersonic_Mapping}}));
  EXPECT_EQ(akit::sound_frames(p.log, 0xD5), std::vector<int>{5});
  ASSERT_EQ(g_made.size(), 1u);
  EXPECT_EQ(g_made[0].frame, 29);
  EXPECT_EQ(g_made[0].slot, 52u);
  EXPECT_EQ(g_made[0].vram, 0x9000 + 0x0EA0);
  EXPECT_EQ(g_made[0].y, 0xD8 + 9);
  EXPECT_EQ(g_made[0].x, 0x120);
  EXPECT_EQ(rd16(battle_obj_slot(kSlot) + BattleObj_State), 4);
  EXPECT_EQ(p.target, (Frames{{45, 12}}));
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << "every place, " << s;
  EXPECT_EQ(p.body, (Frames{{5, 0}, {48, 0x0101}}));
  EXPECT_EQ(rd16(kFloorCell), 0x0101) << "the redraw covers 6 x 7 cells";
  EXPECT_EQ(p.held, (Held{{5, true}, {48, false}}));
  EXPECT_EQ(p.ended, 48);
  EXPECT_EQ(p.routine16, 48);
  EXPECT_EQ(Obj(kSlot).flags() & 0x90, 0);
  EXPECT_EQ(TurnFlow::damage.cleared, 1);
}

TEST_F(Bank2240OwlAttacks, IlvaOwlGivesTheBodyBackBeforeItsTargetsHandOver) {
  Fighter(kTarget).timer(60);
  start(kIlva);
  Play p = play();
  EXPECT_EQ(p.poses, (Poses{{5, Owl_TakeOverMapping}, {14, IlvaOwl_Mapping}}));
  ASSERT_EQ(g_made.size(), 1u);
  EXPECT_EQ(g_made[0].type, ObjType_BodyEffect864);
  EXPECT_EQ(g_made[0].frame, 15) << "slot 32 runs from the next frame";
  EXPECT_EQ(g_made[0].script, IlvaOwl_EffectScript);
  EXPECT_EQ(g_made[0].param, 2);
  EXPECT_EQ(g_made[0].tile_high, 0x60) << "the owl's own palette byte";
  EXPECT_EQ(akit::sound_frames(p.log, 0xBA), std::vector<int>{16})
      << "the hit effect in frame 11, its guard cleared at the set-up";
  EXPECT_EQ(p.body, (Frames{{5, 0}, {39, 0x0101}}));
  EXPECT_EQ(p.held, (Held{{5, true}, {39, false}}));
  EXPECT_EQ(p.target, (Frames{{60, 12}}));
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 1) << "only its target";
  EXPECT_EQ(p.ended, 63);
  EXPECT_EQ(p.routine16, 63);
}

// A target place that holds no member (class word 0) is not run, so its
// countdown never comes down: the hand-over does not wait for it.
TEST_F(Bank2240OwlAttacks, IlvaOwlDoesNotWaitForAnEmptyTargetPlace) {
  Fighter(kTarget).cls(0).routine(0).timer(60);
  start(kIlva);
  Play p = play();
  EXPECT_EQ(p.target, (Frames{{40, 12}})) << "in the first frame of the hand-over";
  EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Timer), 60) << "the countdown is left as it is";
  EXPECT_EQ(p.ended, 43);
  EXPECT_EQ(p.routine16, 43);
}

TEST_F(Bank2240OwlAttacks, OneShotPlaysItsFirstListThreeTimesThenTheSecondOnce) {
  constexpr u32 kM0 = 0x2E0000, kM1 = 0x2E0010, kT0 = 0x2E0020, kT1 = 0x2E0030;
  // Shared delay 2 over 2 pictures; per-frame durations 3 and 2.
  cart.b(OneShot_LoopList, {2, 2}).l(OneShot_LoopList + 2, kM0).l(OneShot_LoopList + 6, kM1);
  cart.b(OneShot_TimedList, {2, 3, 2})
      .l(OneShot_TimedList + 4, kT0).l(OneShot_TimedList + 8, kT1);
  Obj(kSlot).type(kOneShot).flags(0x06).x(0x0140).vram(0x8000);
  std::vector<u32> shown;
  auto log = akit::play(
      40, [] { return Obj(kSlot).type() == 0; },
      [&](int) { shown.push_back(rd32(battle_obj_slot(kSlot) + BattleObj_Mapping)); });
  EXPECT_EQ(shown, (std::vector<u32>{kM0, kM0, kM1, kM1, kM0, kM0, kM1, kM1, kM0, kM0, kM1, kM1, kT0, kT0,
                                     kT0, kT1, kT1, kT1}))
      << "three passes, the second list from the frame the first ended, freed in frame 18";
  EXPECT_EQ(akit::sound_frames(log, 0xCD), std::vector<int>{1});
  u32 o = battle_obj_slot(kSlot);
  EXPECT_EQ(rd16(o + BattleObj_Y), 0x0100);
  EXPECT_EQ(rd16(o + BattleObj_X), 0x0140);
  EXPECT_EQ(rd16(o + BattleObj_Vram), 0x8000);
  EXPECT_EQ(rd8(o + BattleObj_TileHigh), 0x40);
}

}  // namespace
