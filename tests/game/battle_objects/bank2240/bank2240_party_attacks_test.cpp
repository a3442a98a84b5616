// The body-map enemy's attacks on the party played frame by frame, through
// the whole hand-over of the damage to routine 0x16: when each step begins,
// which members are struck, the children made, the body erased and drawn
// back, and the plane's priority row.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/battle_objects/attack_kit.h"

namespace {

using bkit::Fighter;
using bkit::Stats;
using okit::Obj;
using okit::TurnFlow;

constexpr u16 kAllA = 2300, kAllB = 2304, kOne = 2308, kOneShot = 2312;
constexpr u32 kSlot = 40, kOwner = 6;
constexpr u32 kSprite = Battle_EnemySpriteSlot + 2 * AnimSlot_Size;
constexpr u16 kBodyWord = 0x0101;
// A cell of the body's lower 12 x 7 block (owner X 0x120, standing on Y
// 0xF8: columns 14-25, rows 8-14) and one of its upper part (rows 0-7).
const u32 kLowerCell = plane_cell(PlaneABuf, 20, 12);
const u32 kUpperCell = plane_cell(PlaneABuf, 20, 3);
const u32 kPriorityCell = plane_cell(PlaneABuf, 3, 16);

// What the children did, by type.
struct Child {
  u16 type;
  int frame;  // made (first run)
  u32 slot, script;
  u16 x, y, vram;
};
std::vector<Child> g_children;
int g_frame = 0;
int g_blast_life = 5;  // runs of the type-2348 child
int g_shot_life = 15;  // runs of each type-684 shot

u32 note_child(u32 script) {
  if (!bset_byte(A4 + BattleObj_Type, 7)) {
    wr8(A4 + 0x20, 0);
    g_children.push_back({(u16)(rd16(A4) & 0x7FFC), g_frame, (A4 - Battle_ObjectSlots) / 64, script,
                          rd16(A4 + BattleObj_X), rd16(A4 + BattleObj_Y), rd16(A4 + BattleObj_Vram)});
  }
  u8 runs = (u8)(rd8(A4 + 0x20) + 1);
  wr8(A4 + 0x20, runs);
  return runs;
}
u32 effect_child() {
  if (note_child(rd32(A4 + BattleObj_Script)) >= 3) wr16(A4, 0);
  return RTS();
}
u32 blast_child() {
  if ((int)note_child(0) >= g_blast_life) wr16(A4, 0);
  return RTS();
}
u32 shot_child() {
  u32 runs = note_child(rd32(Battle_NextShotScript));
  wr8(Battle_ChildWait, 0xFF);
  if ((int)runs >= g_shot_life) wr16(A4, 0), wr8(Battle_ChildWait, 0);
  return RTS();
}
u32 phase_child() {
  if (note_child(rd32(A4 + BattleObj_Script)) >= 6) wr16(A4, 0);
  return RTS();
}

class Bank2240PartyAttacks : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    types.game(kAllA, 0x0335A6).game(kAllB, 0x033646).game(kOne, 0x0338E0).game(kOneShot, 0x03380E)
        .game(ObjType_FollowSound, 0x035766)
        .add(ObjType_BodyEffect832, &effect_child, "type 832")
        .add(ObjType_BodyEffect864, &effect_child, "type 864")
        .add(ObjType_Blast2348, &blast_child, "type 2348")
        .add(ObjType_Shot684, &shot_child, "type 684")
        .add(ObjType_PhaseChild, &phase_child, "type 788");
    TurnFlow::use_fighters(cart, types);
    types.install();
    bkit::Unpack::install();
    bkit::Unpack::set(Zuv_FullBodyMap, std::vector<u8>(12 * 15 * 2, 0x01));
    for (u32 k = 0; k < 5; k++) cart.w(BattleObj_PartyXTbl + 2 * k, (u16)(0xA0 + 0x20 * k));
    stage();
  }
  okit::Types types{cart};

  // The battle as the enemy's attack finds it.
  static void stage() {
    TurnFlow::reset();
    g_children.clear();
    g_blast_life = 5;
    g_shot_life = 15;
    okit::clear_slots(0xAA);
    for (u32 s = 1; s <= 12; s++) Fighter(s).cls(0).routine(0).timer(0);
    // Members 1-3 standing, 4 down, place 5 empty (with a stale countdown).
    for (u32 s = 1; s <= 4; s++) {
      bkit::party_fighter(s, s - 1).routine(1);
      Stats::character(s - 1).status(s == 4 ? 0x04 : 0);
      wr16(CharStats + Stats_Size * (s - 1) + 6, 0);
    }
    Fighter(5).timer(7);
    bkit::enemy_fighter(kOwner).routine(3).x(0x120).w(Fighter_KindVram, 0x9000)
        .w(Fighter_Vram, 0x4000).w(Fighter_Palette, 0x0040).l(Fighter_FirstSprite, kSprite);
    wr8(kSprite + AnimSlot_Flags, 0x08);
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, kBodyWord);
    for (u32 a = Palette_Buf; a < Palette_Buf + 128; a++) wr8(a, 0x11);
    wr16(Battle_Routine, 0x0010);
    wr8(Battle_DamageFlags, 0);
    wr8(Battle_ChildWait, 0);
    TurnFlow::clear_damage_after(3);
  }

  struct Play {
    std::vector<akit::FrameLog> log;
    std::vector<std::pair<int, u16>> states;    // frame a state began in
    std::vector<std::pair<int, u16>> member1;   // member 1's routine changes
    int erased = 0, upper_erased = 0, redrawn = 0, ended = 0, routine16 = 0, priority_off = 0, priority_on = 0;
  };
  Play play(int limit = 300) {
    Play p;
    u16 st = 0xFFFF, r1 = rd16(fighter_slot(1) + Fighter_Routine);
    p.log = akit::play(
        limit, [] { return Obj(kSlot).type() == 0; },
        [&](int f) {
          g_frame = f + 1;
          u32 o = battle_obj_slot(kSlot);
          if (Obj(kSlot).type() != 0 && rd16(o + BattleObj_State) != st)
            p.states.push_back({f, st = rd16(o + BattleObj_State)});
          u16 r = rd16(fighter_slot(1) + Fighter_Routine);
          if (r != r1) p.member1.push_back({f, r1 = r});
          if (!p.erased && rd16(kLowerCell) == 0) p.erased = f;
          if (!p.upper_erased && rd16(kUpperCell) == 0) p.upper_erased = f;
          if (p.erased && !p.redrawn && rd16(kLowerCell) != 0) p.redrawn = f;
          if (!p.priority_off && rd16(kPriorityCell) == (kBodyWord & 0x7FFF) && rd16(kPriorityCell) != 0)
            p.priority_off = f;
          if (p.priority_off && !p.priority_on && (rd16(kPriorityCell) & 0x8000)) p.priority_on = f;
          if (!p.routine16 && rd16(Battle_Routine) == 0x0016) p.routine16 = f;
          if (Obj(kSlot).type() == 0) p.ended = f;
        });
    return p;
  }
  static void start(u16 type) {
    g_frame = 1;
    Obj(kSlot).type(type).flags(0x90).owner(fighter_slot(kOwner)).link(fighter_slot(2));
  }
  static std::vector<Child> of(u16 type) {
    std::vector<Child> out;
    for (const Child& c : g_children)
      if (c.type == type) out.push_back(c);
    return out;
  }
};

using States = std::vector<std::pair<int, u16>>;

TEST_F(Bank2240PartyAttacks, WholePartyAttackHandsTheDamageOver) {
  for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, kBodyWord | 0x8000);
  start(kAllA);
  Play p = play();
  // 10 frames; the blast made in frame 12 of state 4 and free after its 5th
  // run; 10 frames free; the shots hold the wait byte until frame 51.
  EXPECT_EQ(p.states, (States{{1, 0}, {10, 4}, {22, 8}, {36, 12}, {52, 16}}));
  EXPECT_EQ(p.erased, 11) << "lower body erased in frame 1 of state 4";
  EXPECT_EQ(rd16(kUpperCell), kBodyWord | 0x8000) << "the upper body stays";
  EXPECT_EQ(p.redrawn, 0) << "ended before its 88th frame: no redraw";
  EXPECT_EQ(p.priority_off, 37);
  EXPECT_EQ(p.priority_on, 52);
  // Struck in frame 11 of state 12 (routine 5, countdown 14 counted down by
  // the fighter from frame 48), routine 12 for all once the countdowns ran
  // out, the engine's 3 frames, the end.
  EXPECT_EQ(p.member1, (States{{47, 5}, {61, 12}}));
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_EQ(rd16(fighter_slot(4) + Fighter_Timer), 0) << "down: countdown 0";
  EXPECT_EQ(p.ended, 64);
  EXPECT_EQ(p.routine16, 64);
  EXPECT_EQ(TurnFlow::damage.cleared, 1);
  EXPECT_EQ(rd8(kSprite + AnimSlot_Flags) & 0x08, 0) << "the enemy's sprite given back";
  EXPECT_EQ(Obj(kSlot).flags() & 0x90, 0);
  // Children: the effect, the blast, a shot per standing member, the
  // follower sound.
  auto effects = of(ObjType_BodyEffect832);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].frame, 11) << "slot 44 runs in the frame it was made";
  EXPECT_EQ(effects[0].script, AllParty_Effect832Script);
  auto blasts = of(ObjType_Blast2348);
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0].slot, 32u);
  EXPECT_EQ(blasts[0].vram, 0x9000 + 0x1000);
  auto shots = of(ObjType_Shot684);
  ASSERT_EQ(shots.size(), 3u);
  for (u32 k = 0; k < 3; k++) {
    EXPECT_EQ(shots[k].frame, 37);
    EXPECT_EQ(shots[k].x, 0xA0 + 0x20 * k);
    EXPECT_EQ(shots[k].y, 0x108);
    EXPECT_EQ(shots[k].vram, 0x9000 + 0x14A0);
    EXPECT_EQ(shots[k].script, AllPartyA_ShotScript);
  }
  EXPECT_EQ(akit::sound_frames(p.log, 0xC6), (std::vector<int>{37, 41, 45, 49}))
      << "the follower repeats while the last shot lives";
  // Line 2 colours 10-13 greyed once state 12 began.
  EXPECT_EQ(rd16(Palette_Buf + 0x54), 0x0AAA);
  EXPECT_EQ(rd16(Palette_Buf + 0x5A), 0x0444);
  EXPECT_EQ(rd16(Battle_ShotVramAdd), 0x14A0);
}

TEST_F(Bank2240PartyAttacks, BodyRedrawnInThe88thFrameWhateverTheState) {
  g_blast_life = 90;
  start(kAllA);
  Play p = play();
  EXPECT_EQ(p.erased, 11);
  EXPECT_EQ(p.redrawn, 98) << "frame 88 counted from frame 11";
  const akit::FrameLog& f98 = p.log[97];
  ASSERT_EQ(f98.dma.size(), 1u);
  EXPECT_EQ(f98.dma[0], (bkit::Transfer{PlaneABuf, 0xC000, 0x3C0}));
  EXPECT_EQ(rd16(kUpperCell), 0x0101) << "the map's cell";
  EXPECT_EQ(rd16(kLowerCell), 0x2101) << "the next palette line";
  ASSERT_EQ(bkit::Unpack::of(bkit::Unpack::Eni).size(), 1u);
  EXPECT_EQ(bkit::Unpack::calls[0].d0, (0x4000u >> 5) + (0x0040u << 8)) << "the owner's base";
  EXPECT_GT(p.ended, 98);
}

// With nobody standing there is no shot, so the shared volley step makes
// no follower for it (slot 52 is never written).
TEST_F(Bank2240PartyAttacks, NobodyStandingMakesNoFollower) {
  for (u32 k = 0; k < 3; k++) Stats::character(k).status(0x04);
  wr32(battle_obj_slot(52) + RepeatSound_Followed, 0x00ABCDEF);
  start(kAllA);
  Play p = play();
  EXPECT_TRUE(of(ObjType_Shot684).empty());
  EXPECT_TRUE(akit::sound_frames(p.log, 0xC6).empty());
  EXPECT_EQ(rd32(battle_obj_slot(52) + RepeatSound_Followed), 0x00ABCDEFu);
  EXPECT_EQ(Obj(52).type(), 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

// With no shot holding the wait byte the hit step ends as soon as the hit
// has been handed out: the first twin checks from the frame after its
// frame 11, the second in its frame 3 itself.
TEST_F(Bank2240PartyAttacks, HitStepEndsWhenTheWaitByteIsFree) {
  struct Case {
    const char* what;
    u16 type;
    int state16;
  } cases[] = {{"the first twin", kAllA, 48}, {"the second twin", kAllB, 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stage();
    for (u32 k = 0; k < 3; k++) Stats::character(k).status(0x04);
    start(c.type);
    Play p = play();
    EXPECT_EQ(p.states.back(), (std::pair<int, u16>{c.state16, 16}));
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  }
}

TEST_F(Bank2240PartyAttacks, TwinStrikesInFrame3AndTintsThreeColours) {
  start(kAllB);
  Play p = play();
  // The shots (slots 32-34, below this object) first run in frame 38 and
  // hold the wait byte for 15 runs.
  EXPECT_EQ(p.states, (States{{1, 0}, {10, 4}, {22, 8}, {36, 12}, {52, 16}}));
  EXPECT_EQ(p.member1, (States{{39, 5}, {53, 12}}));
  EXPECT_EQ(akit::sound_frames(p.log, 0xC2), std::vector<int>{37});
  auto shots = of(ObjType_Shot684);
  ASSERT_EQ(shots.size(), 3u);
  for (const Child& c : shots) {
    EXPECT_EQ(c.slot, 32u + (u32)(&c - &shots[0])) << "from slot 32 on, which the blast has left";
    EXPECT_EQ(c.frame, 38);
    EXPECT_EQ(c.y, 0x110);
    EXPECT_EQ(c.script, AllPartyB_ShotScript);
  }
  EXPECT_EQ(rd16(Palette_Buf + 0x54), 0x0246);
  EXPECT_EQ(rd16(Palette_Buf + 0x56), 0x0468);
  EXPECT_EQ(rd16(Palette_Buf + 0x58), 0x1111) << "colour 12 kept";
  EXPECT_EQ(rd16(Palette_Buf + 0x5A), 0x0024);
  EXPECT_EQ(rd16(fighter_slot(5) + Fighter_Timer), 7) << "the twin leaves the others' countdowns";
  EXPECT_TRUE(of(ObjType_FollowSound).empty());
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

TEST_F(Bank2240PartyAttacks, OneMemberAttackWaitsForItsTarget) {
  Fighter(2).timer(50);  // still reacting to an earlier hit
  for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, kBodyWord | 0x8000);
  // The piece: a 12 x 15 box fixes the corner, its top 4 rows are erased.
  cart.w(Body2240_PieceRect, 12).w(Body2240_PieceRect + 2, 15).w(Body2240_PieceRect + 4, 12)
      .w(Body2240_PieceRect + 6, 4);
  start(kOne);
  Play p = play();
  // 10 frames; three hits at frames 9, 17, 25 of state 4 (frames 19, 27,
  // 35); the third (slot 32) runs frames 36-41; the effect 42-44; the
  // target's countdown runs out in frame 50; the engine clears the flags
  // in frame 53; 13 frames of state 22.
  EXPECT_EQ(p.states, (States{{1, 0}, {10, 4}, {35, 8}, {41, 12}, {44, 16}, {53, 22}}));
  EXPECT_EQ(p.member1, States{}) << "member 1 untouched";
  EXPECT_EQ(akit::sound_frames(p.log, 0xD0), (std::vector<int>{19, 27, 35}));
  EXPECT_EQ(akit::sound_frames(p.log, 0xCE), std::vector<int>{41});
  EXPECT_EQ(rd8(kSprite + AnimSlot_Flags) & 0x08, 0x08) << "this one leaves the sprite slot alone";
  auto hits = of(ObjType_PhaseChild);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[1].x, 0x120 - 2);
  EXPECT_EQ(hits[1].y, 0xF8 + 4);
  EXPECT_EQ(hits[2].x, 0x120 + 4);
  EXPECT_EQ(hits[2].script, OneMember_ChildScript);
  auto fx = of(ObjType_BodyEffect864);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].x, 0x120);
  EXPECT_EQ(fx[0].y, 0xC0);
  EXPECT_EQ(rd8(battle_obj_slot(fx[0].slot) + 6), 7);
  EXPECT_EQ(p.ended, 66);
  EXPECT_EQ(p.routine16, 66);
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Routine), 12) << "only the target";
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 1);
  EXPECT_EQ(p.priority_off, 11);
  EXPECT_EQ(p.priority_on, 66);
  EXPECT_EQ(p.erased, 0) << "the lower block is not erased";
  EXPECT_EQ(p.upper_erased, 11);
  EXPECT_EQ(rd16(kUpperCell), 0x0101) << "the piece erased and the body drawn back in its last frame";
  EXPECT_EQ(rd16(kLowerCell), 0x2101);
  EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Mapping), OneMember_Mappings + 0x80);
}

// A target place that holds no member (class word 0) is not run, so its
// countdown never comes down: the hand-over does not wait for it.
TEST_F(Bank2240PartyAttacks, OneMemberAttackDoesNotWaitForAnEmptyTargetPlace) {
  Fighter(2).cls(0).routine(0).timer(50);
  cart.w(Body2240_PieceRect, 12).w(Body2240_PieceRect + 2, 15).w(Body2240_PieceRect + 4, 12)
      .w(Body2240_PieceRect + 6, 4);
  start(kOne);
  Play p = play();
  EXPECT_EQ(p.states, (States{{1, 0}, {10, 4}, {35, 8}, {41, 12}, {44, 16}, {48, 22}}))
      << "routine 12 in the first frame of state 16, the engine's 3 frames";
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Routine), 12);
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Timer), 50) << "the countdown is left as it is";
  EXPECT_EQ(p.ended, 61);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

}  // namespace
