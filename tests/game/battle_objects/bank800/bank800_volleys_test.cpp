// The plane-drawn enemy's skill and volley attacks played frame by frame
// against the enemy's held sprite records, a party whose reactions count
// down and an engine that clears the damage and handshake bytes: when the
// body is taken over, the volley children on alternate frames with their
// offsets, the hit, the closing hand-over, the body drawn again and the
// turn handed back; the skill attack's per-target children and the held,
// blinking glow it waits on.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank800/bank800_attack_kit.h"

namespace {

using b800::made_of;
using b800::seen;
using okit::Obj;

constexpr u16 kTargetVolley = 804, kPartyVolley = 808, kSkill = 812;
constexpr u16 kOwnerX = bodykit::kOwnerX;

// Offsets in the cartridge's tables: a distinct pair per child.
constexpr s16 tx(u32 i) { return (s16)(-40 + 10 * (s16)i); }
constexpr s16 ty(u32 i) { return (s16)(-(s16)i - 1); }

class Volleys : public b800::Bank800AttackTest {
 protected:
  void SetUp() override {
    Bank800AttackTest::SetUp();
    types.game(kTargetVolley, 0x020E4A).game(kPartyVolley, 0x020B96).game(kSkill, 0x02078E);
    for (u16 t : {ObjType_Bank800Effect, ObjType_RepeatSound2284, ObjType_PartyBurst880,
                  ObjType_SkillTarget1016})
      types.add(t, &b800::child, "child");
    types.game(ObjType_SkillCastGlow1012, 0x020984);
    install();
    for (u32 i = 0; i < 15; i++)
      cart.w(PartyVolley_XTbl + 2 * i, (u16)tx(i)).w(PartyVolley_YTbl + 2 * i, (u16)ty(i));
    for (u32 i = 0; i < 7; i++)
      cart.w(TargetVolley_XTbl + 2 * i, (u16)tx(i)).w(TargetVolley_YTbl + 2 * i, (u16)ty(i));
    for (u32 k = 0; k < 5; k++) {
      cart.w(PartyVolley_BurstXTbl + 2 * k, (u16)(0x100 + 0x20 * k));
      cart.w(SkillAttack_TargetXTbl + 2 * k, (u16)(0x0A0 + 0x10 * k));
    }
    b800::anim_script(cart, TakeOver_AttackSpriteScript, 9, 1);
    b800::anim_script(cart, SweepTakeOver_ShotScript, 3, 1);
    b800::rules = {{ObjType_Bank800Effect, 4, 1, false}, {ObjType_PartyBurst880, 4, 1, false}};
  }
  // The frames on which the hit effect ran, the body blankers and the
  // body map drawing were called.
  static std::vector<int> frames_of(const std::vector<bodykit::Call>& calls) {
    std::vector<int> out;
    for (const bodykit::Call& c : calls) out.push_back(c.frame);
    return out;
  }
  static std::vector<int> frames_of(const std::vector<b800::Made>& m) {
    std::vector<int> out;
    for (const b800::Made& c : m) out.push_back(c.frame);
    return out;
  }
  static std::vector<int> odd_frames(int first, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; i++) out.push_back(first + 2 * i);
    return out;
  }
};

// The one-target volley: the body taken over on the frame the sprite shows
// its first frame (frame 3, counter 1), seven children on the odd counts
// 15-27 with the sound, the hit at 23, the hand-over once the target's 14
// frames have run out, then six closing frames.
TEST_F(Volleys, TargetVolleyMakesSevenChildrenOnAlternateFramesAndHandsOver) {
  attack(kTargetVolley);
  wr8(Battle_HitShown, 0x02);  // the last attack's hit effect
  int taken = 0, routine12 = 0;
  std::vector<bool> hidden;
  auto log = play(200, 2, [&](int f) {
    if (f == 1) {
      EXPECT_EQ(rd8(Battle_HitShown), 0) << "cleared at the set-up";
    }
    if (f <= 3) hidden.push_back(Obj(40).flags() >> BattleObjFlag_Hidden & 1);
    if (!taken && record_held(0)) taken = f;
    if (!routine12 && rd16(fighter_slot(bodykit::kTarget) + Fighter_Routine) == 12) routine12 = f;
  });
  EXPECT_EQ(taken, 3);
  EXPECT_EQ(hidden, (std::vector<bool>{true, true, false})) << "hidden until it takes the body";
  EXPECT_TRUE(record_held(0) == false && record_held(1) == false) << "both records let go";
  auto kids = made_of(ObjType_Bank800Effect);
  ASSERT_EQ(kids.size(), 7u);
  EXPECT_EQ(frames_of(kids), odd_frames(17, 7));
  for (u32 i = 0; i < kids.size(); i++) {
    EXPECT_EQ(kids[i].x, (u16)(kOwnerX + tx(i))) << i;
    EXPECT_EQ(kids[i].y, (u16)(0xD8 + ty(i))) << i;
    EXPECT_EQ(kids[i].script, Volley_ChildScript);
  }
  EXPECT_EQ(akit::sound_frames(log, 0xBF), odd_frames(17, 7));
  EXPECT_EQ(seen.hit_results, std::vector<int>{25});
  EXPECT_EQ(frames_of(seen.erased), std::vector<int>{3});
  // The last child ends at frame 32; the target's countdown runs out at 39.
  EXPECT_EQ(routine12, 39);
  ASSERT_EQ(seen.drawn.size(), 1u);
  EXPECT_EQ(seen.drawn[0].a, VolleyEnemy_BodyMap);
  EXPECT_EQ(seen.drawn[0].d1, 6u);
  EXPECT_EQ(seen.drawn[0].d2, 8u);
  EXPECT_EQ(seen.drawn[0].frame, (int)log.size()) << "drawn in the closing frame";
  EXPECT_EQ((int)log.size(), 42 + 6) << "the damage byte cleared at 42, six closing frames";
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

// The same take-over through the bank's own helpers instead of doubles:
// the object placed on its owner (X, Y 0xD8, tiles, palette byte) with
// the step it cleared itself, and the one column of four cells right of
// the owner's cell column blanked in the plane, nothing else.
TEST_F(Volleys, TakeOverThroughTheBanksOwnHelpers) {
  for (u32 a : {0x020670u, 0x020692u, 0x021018u}) m68k_set_double(a, nullptr);
  for (u32 r = 0; r < 32; r++)
    for (u32 c = 0; c < 64; c++) wr16(plane_cell(PlaneABuf, c, r), (u16)(0x0100 + 64 * r + c));
  attack(kTargetVolley);
  Obj(40).w(BattleObj_Step, 8);
  Obj(40).b(BattleObj_FrameTimer, 0x30);
  wr8(bodykit::kSprite + AnimSlot_Frame, 0);
  A4 = Obj(40).addr();
  kit::call_routine(F_020E4A);
  EXPECT_TRUE(record_held(0) && record_held(1));
  EXPECT_EQ(rd16(Obj(40).addr() + BattleObj_X), kOwnerX);
  EXPECT_EQ(rd16(Obj(40).addr() + BattleObj_Y), 0x00D8);
  EXPECT_EQ(rd16(Obj(40).addr() + BattleObj_Vram), bodykit::kOwnerVram);
  EXPECT_EQ(rd8(Obj(40).addr() + BattleObj_TileHigh), bodykit::kOwnerPalette);
  EXPECT_EQ(rd16(Obj(40).addr() + BattleObj_Step), 0);
  EXPECT_EQ(rd8(Obj(40).addr() + BattleObj_FrameTimer), 1) << "counted from 0 after the reset";
  // The owner's cell column: ((0x120 - 128) & 0xFFF8) / 8 = 20; the rows
  // as the bank's placement helper puts a 5-cell-high frame on line 0xF8.
  for (u32 r = 0; r < 32; r++)
    for (u32 c = 0; c < 64; c++) {
      bool blank = c == 21 && r >= 10 && r <= 13;
      EXPECT_EQ(rd16(plane_cell(PlaneABuf, c, r)), blank ? 0 : (u16)(0x0100 + 64 * r + c)) << c << "," << r;
    }
}

// While the enemy's sprite is past its first frame nothing advances: the
// same attack with the sprite reaching frame 0 ten frames later comes ten
// frames later.
TEST_F(Volleys, VolleyWaitsForTheSpritesFirstFrame) {
  attack(kTargetVolley);
  play(200, 12, [](int) {});
  ASSERT_EQ(made_of(ObjType_Bank800Effect).size(), 7u);
  EXPECT_EQ(made_of(ObjType_Bank800Effect)[0].frame, 27);
  EXPECT_EQ(seen.hit_results, std::vector<int>{35});
}

// The party volley: the repeated sound at the take-over, fifteen children
// on the odd counts 15-43, then five bursts, every place's reaction at
// count 20 and, once all countdowns have run out, every place's hit. Empty
// places (class 0) are still written but never hold the wait.
TEST_F(Volleys, PartyVolleyStrikesEveryPlaceAndAPartyOfThreeDoesNotHang) {
  struct Case {
    u32 members;
  } cases[] = {{5}, {3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members);
    reset_play();
    for (u32 s = 1; s <= 5; s++) {
      if (s <= c.members)
        bkit::party_fighter(s, s - 1).routine(1).timer(0);
      else
        bkit::Fighter(s).cls(0).routine(0).timer(0);
    }
    attack(kPartyVolley);
    int handed = 0;
    auto log = play(300, 2, [&](int f) {
      if (!handed && rd8(Battle_DamageFlags) == 0xFF) handed = f;
    });
    ASSERT_EQ(Obj(40).type(), 0) << "the attack ended";
    auto sound = made_of(ObjType_RepeatSound2284);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].slot, 32u);
    EXPECT_EQ(sound[0].b1c, 6);
    EXPECT_EQ(sound[0].b06, 5);
    EXPECT_EQ(sound[0].b10, 0xC5);
    auto kids = made_of(ObjType_Bank800Effect);
    ASSERT_EQ(kids.size(), 15u);
    EXPECT_EQ(frames_of(kids), odd_frames(17, 15));
    EXPECT_EQ(kids[14].x, (u16)(kOwnerX + tx(14)));
    EXPECT_EQ(kids[14].y, (u16)(0xD8 + ty(14)));
    // The last child ends at 48; step 4 from 49, the bursts at its count 14.
    auto bursts = made_of(ObjType_PartyBurst880);
    ASSERT_EQ(bursts.size(), 5u);
    for (u32 k = 0; k < 5; k++) {
      EXPECT_EQ(bursts[k].frame, 63);
      EXPECT_EQ(bursts[k].x, 0x100 + 0x20 * k);
      EXPECT_EQ(bursts[k].vram, (u16)(0x9000 + 0x0480));
    }
    EXPECT_EQ(frames_of(seen.erased), std::vector<int>{3});
    // Reactions of 12 frames from 69; every place gets routine 12 at 81.
    EXPECT_EQ(handed, 81);
    for (u32 s = 1; s <= 5; s++) {
      EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
      if (s > c.members) {
        EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), 12) << "written, never run";
      }
    }
    EXPECT_EQ((int)log.size(), 84 + 6);
    ASSERT_EQ(seen.drawn.size(), 1u);
    EXPECT_EQ(seen.drawn[0].a, VolleyEnemy_BodyMap);
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  }
}

// The party volley's wait on every countdown: one member still reacting
// holds it; it goes on the frame that member's countdown runs out.
TEST_F(Volleys, PartyVolleyWaitsForTheSlowestMember) {
  for (u32 s = 1; s <= 5; s++) bkit::party_fighter(s, s - 1).routine(1).timer(0);
  attack(kPartyVolley);
  int handed = 0;
  play(300, 2, [&](int f) {
    if (f == 70) wr16(fighter_slot(4) + Fighter_Timer, 40);  // a longer reaction
    if (!handed && rd8(Battle_DamageFlags) == 0xFF) handed = f;
  });
  EXPECT_EQ(handed, 110);
}

// The skill attack: the skill of the owner's word + 0x24 applied at count
// 26; a child at each party place the skill reached, made from slot 32 in
// the order 5, 4, ... 1 at that place's X; with none reached it lets the
// glow go at count 28 of step 8. Either way the results are shown through
// input routine 39 before the closing.
u16 g_skill_seen;
u16 g_targets[5];
u32 apply_skill() {
  g_skill_seen = (u16)D2;
  for (u32 k = 0; k < 9; k++) wr16(Battle_EffectTargets + 2 * k, k < 5 ? g_targets[k] : 0);
  return RTS();
}

TEST_F(Volleys, SkillAttackMakesAChildPerReachedPlaceOrLetsTheGlowGo) {
  struct Case {
    const char* name;
    std::vector<u16> targets;
    std::vector<u16> child_x;  // in the order made
    int glow_released;         // frame Battle_ChildWait went 0
  } cases[] = {
      {"three reached", {1, 0, 1, 0, 1}, {0x0E0, 0x0C0, 0x0A0}, 40},
      {"none reached", {0, 0, 0, 0, 0}, {}, 56},
  };
  b800::rules.push_back({ObjType_SkillTarget1016, 12, 0, true});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_play();
    m68k_set_double(0x005E80, &apply_skill);
    for (u32 k = 0; k < 5; k++) g_targets[k] = c.targets[k];
    bkit::Fighter(bodykit::kOwner).w(Fighter_AbilityId, 0x2A);
    attack(kSkill);
    int released = 0, input = 0;
    u16 glow_x = 0, glow_y = 0, glow_vram = 0;
    auto log = play(300, 2, [&](int f) {
      if (f == 17) {
        glow_x = rd16(Obj(32).addr() + BattleObj_X);
        glow_y = rd16(Obj(32).addr() + BattleObj_Y);
        glow_vram = rd16(Obj(32).addr() + BattleObj_Vram);
      }
      if (!released && rd8(Battle_ChildWait) == 0) released = f;
      if (!input && rd16(Battle_InputRoutine) == InputRoutine_EffectMessage) input = f;
    });
    ASSERT_EQ(Obj(40).type(), 0) << "the attack ended";
    EXPECT_EQ(g_skill_seen, 0x2A);
    EXPECT_EQ(akit::sound_frames(log, 0xCD), std::vector<int>{17});
    EXPECT_EQ(glow_x, (u16)(kOwnerX + 11)) << "the glow made in slot 32 with the sound";
    EXPECT_EQ(glow_y, 0x00D8 - 1);
    EXPECT_EQ(glow_vram, (u16)(0x9000 + 0x01C0));
    EXPECT_EQ(rd16(Obj(32).addr()), 0) << "the glow ended";
    auto kids = made_of(ObjType_SkillTarget1016);
    ASSERT_EQ(kids.size(), c.child_x.size());
    for (u32 i = 0; i < kids.size(); i++) {
      EXPECT_EQ(kids[i].x, c.child_x[i]);
      EXPECT_EQ(kids[i].y, 0x0110);
      EXPECT_EQ(kids[i].vram, (u16)(0x9000 + 0x0420));
      EXPECT_EQ(kids[i].slot, 33 + i) << "each from slot 32, the glow in 32";
    }
    EXPECT_EQ(released, c.glow_released);
    EXPECT_GT(input, released);
    EXPECT_EQ(seen.drawn.size(), 1u);
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
    EXPECT_EQ(rd8(Battle_Handshake), 0);
  }
}

// The glow the skill attack makes, alone: placed by its creator; it plays
// its first script to the seventh frame and holds it, hidden one frame in
// four, while Battle_ChildWait is non-zero; then its second script, and
// at that script's end Battle_AttackPhase 0 and the slot free. Made with
// Battle_ChildWait already 0 it plays only the second script.
TEST_F(Volleys, HeldGlowHoldsAndBlinksWhileTheWaitByteIsSet) {
  struct Case {
    const char* name;
    int release_after;  // frame after which Battle_ChildWait is cleared (0: clear from the start)
    std::vector<bool> hidden;  // frames 1-14 (or to the end)
    int freed;
  } cases[] = {
      // Frames 1-7 show frames 0-6; from 8 held: counts 1, 2 (hidden), 3
      // (shown), 4, 5, 6 (hidden), 7 (shown).
      {"held", 14, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0}, 18},
      {"released at once", 0, {0, 0, 0, 0}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    okit::clear_slots(0xFF);
    Obj(32).type(ObjType_SkillCastGlow1012).flags(0).x(0x100).y(0xD0);
    wr8(Battle_ChildWait, c.release_after ? 1 : 0);
    wr8(Battle_AttackPhase, 1);
    std::vector<bool> hidden;
    int freed = 0;
    for (int f = 1; f <= 40 && !freed; f++) {
      A4 = Obj(32).addr();
      kit::call_routine(F_020984);
      if (f <= 14) hidden.push_back(Obj(32).flags() >> BattleObjFlag_Hidden & 1);
      if (Obj(32).type() == 0) freed = f;
      if (f == c.release_after) wr8(Battle_ChildWait, 0);
    }
    EXPECT_EQ(hidden, c.hidden);
    EXPECT_EQ(freed, c.freed);
    EXPECT_EQ(rd8(Battle_AttackPhase), 0);
  }
}

}  // namespace
