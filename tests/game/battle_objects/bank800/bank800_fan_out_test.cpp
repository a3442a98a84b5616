// The party fan-out (which members get a per-member hit, where, linked to
// whom; every place's countdown cleared) and the per-member hit played
// frame by frame (the member's reaction at frame 11, the blinking on the
// script's seventh frame, the phase and the repeated sound it ends).
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank800/bank800_kit.h"
#include "tests/game/battle_objects/bank800/bank800_script_kit.h"

namespace {

using b800::g_frame;
using b800::Play;
using bkit::Fighter;
using okit::Obj;

constexpr u32 kSlot = 40;
constexpr u16 kCode = 900;
constexpr u16 kX[] = {0x0A0, 0x0C8, 0x0F0, 0x118, 0x140};

class Bank800FanOut : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    for (u32 k = 0; k < 5; k++) cart.w(FanOut_MemberXTbl + 2 * k, kX[k]);
    reset();
  }
  static void reset() {
    okit::clear_slots(0xAA);
    for (u32 s = 1; s <= 12; s++) Fighter(s).cls(0).routine(0).timer(7);
    Obj(kSlot).type(kCode).flags(0).x(0x150).y(0xD8).vram(0x6000).tile_high(0x20)
        .owner(fighter_slot(6)).link(0x00FF0000);
  }
  // Party place `slot` holds a member of kind `kind` with status `status`.
  static void member(u32 slot, u16 kind, u8 status) {
    bkit::party_fighter(slot, slot - 1).timer(7);
    bkit::Stats::character(slot - 1).status(status);
    bkit::Stats::character(slot - 1).w(Stats_Kind, kind);
  }
};

// Places 1, 4 and 5 standing, 2 empty, 3 down: children for 1, 4 and 5,
// each at its own place's X, linked to its member and placed as the
// fan-out; every place's countdown cleared; the fan-out ends in its
// frame, hidden.
TEST_F(Bank800FanOut, StandingMembersGetAChildAtTheirPlace) {
  member(1, 0, 0);
  member(3, 0, Status_Down);
  member(4, 0, 0);
  member(5, Kind_Android, 0);
  Play p = b800::play(F_0216FA, kSlot, 3, [](int) {});
  EXPECT_EQ(p.ended, 1);
  EXPECT_TRUE(Obj(kSlot).flags() >> BattleObjFlag_Hidden & 1);
  for (u32 s = 1; s <= 5; s++) {
    EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), 0) << s;
  }
  EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Timer), 7);
  struct Want {
    u32 slot, member;
  };
  const std::vector<Want> want{{41, 1}, {42, 4}, {43, 5}};  // from slot 40, its own
  ASSERT_EQ(p.made.size(), want.size());
  for (size_t i = 0; i < want.size(); i++) {
    SCOPED_TRACE(i);
    const b800::Child& c = p.made[i];
    EXPECT_EQ(c.slot, want[i].slot);
    EXPECT_EQ(c.type, ObjType_MemberHit972);
    EXPECT_EQ(c.x, kX[want[i].member - 1]);
    EXPECT_EQ(c.y, 0xD8);
    EXPECT_EQ(c.vram, 0x6000);
    EXPECT_EQ(c.tile_high, 0x40);
    EXPECT_EQ(c.link, fighter_slot(want[i].member));
    EXPECT_EQ(c.owner, fighter_slot(6));
  }
}

// The down test: status bit 0x40 for a member whose kind word is 5,
// bit 0x04 for any other.
TEST_F(Bank800FanOut, DownBitDependsOnTheKindWord) {
  struct Case {
    u16 kind;
    u8 status;
    bool child;
  };
  for (const Case& k : std::vector<Case>{{0, 0, true},
                                         {0, Status_Down, false},
                                         {0, Status_Down2, true},
                                         {4, Status_Down, false},
                                         {Kind_Android, Status_Down, true},
                                         {Kind_Android, Status_Down2, false},
                                         {Kind_Android, Status_Down | Status_Down2, false}}) {
    SCOPED_TRACE(testing::Message() << "kind " << k.kind << " status " << (int)k.status);
    reset();
    member(2, k.kind, k.status);
    Play p = b800::play(F_0216FA, kSlot, 1, [](int) {});
    ASSERT_EQ(p.made.size(), k.child ? 1u : 0u);
    if (k.child) {
      EXPECT_EQ(p.made[0].x, kX[1]);
    }
  }
}

// ---- the per-member hit ----

constexpr u32 kMember = 2;
// The script at WindStorm_WhirlwindScript: nine frames of two calls each.
void member_hit_script(kit::FakeCart& cart) { b800::anim_script(cart, WindStorm_WhirlwindScript, 9, 2); }

class Bank800MemberHit : public Bank800FanOut {
 protected:
  void start() {
    member_hit_script(cart);
    reset();
    member(kMember, 0, 0);
    Fighter(kMember).routine(1).timer(0);
    Obj(kSlot).type(kCode).flags(1 << BattleObjFlag_Hidden).link(fighter_slot(kMember));
    wr8(Battle_AttackPhase, 0);
  }
};

// The hit: shown from its first frame with the phase raised and a
// repeated-sound child (sound 0xC6 every 4 frames) from slot 32; the
// member's reaction at frame 11; the script's frame 6 held and blinking
// for 15 frames; then the script resumes at frame 8, blinking, and at its
// end the phase is let go and the repeated sound ended with the hit.
TEST_F(Bank800MemberHit, PlaysBlinksAndEndsItsSound) {
  start();
  std::vector<int> hidden_frames;
  std::vector<u16> frame_words;
  int reaction = 0;
  u32 o = battle_obj_slot(kSlot);
  Play p = b800::play(F_021778, kSlot, 80, [&](int f) {
    if (f == 2) {
      EXPECT_EQ(rd8(Battle_AttackPhase), 0xFF);
      EXPECT_EQ(Obj(32).type(), ObjType_RepeatSound2280);
      EXPECT_EQ(rd8(battle_obj_slot(32) + RepeatSound_Id), 0xC6);
      EXPECT_EQ(rd8(battle_obj_slot(32) + RepeatSound_Interval), 4);
    }
    if (f > 1) {
      if (Obj(kSlot).flags() >> BattleObjFlag_Hidden & 1) hidden_frames.push_back(f - 1);
      frame_words.push_back(rd16(o + BattleObj_AnimFrame));
      if (!reaction && rd16(fighter_slot(kMember) + Fighter_Routine) == 5) reaction = f - 1;
    }
  });
  EXPECT_EQ(p.shown, 1);
  EXPECT_EQ(reaction, 11);
  EXPECT_EQ(rd16(fighter_slot(kMember) + Fighter_Timer), 14);
  // Frame 6 of the script (frame word 7) comes at the 13th frame (two
  // calls a frame); 15 frames of blinking from there.
  const int blink = 13;
  ASSERT_GE(frame_words.size(), (size_t)blink);
  EXPECT_EQ(frame_words[blink - 2], 6);
  EXPECT_EQ(frame_words[blink - 1], 7);
  EXPECT_EQ(p.step_frame(4), blink + 14);
  EXPECT_EQ(frame_words[blink + 13], 8);  // set to 8 as the blinking ends
  std::vector<int> blinking;
  for (int f : hidden_frames)
    if (f >= blink && f < blink + 15) blinking.push_back(f);
  EXPECT_EQ(blinking, (std::vector<int>{blink, blink + 2, blink + 4, blink + 6, blink + 8, blink + 10,
                                        blink + 12, blink + 14}));
  ASSERT_NE(p.ended, 0);
  EXPECT_EQ(rd8(Battle_AttackPhase), 0);
  EXPECT_EQ(Obj(32).type(), 0);
}

// Several hits each raise the phase; the first to end lets it go and
// ends the first repeated sound in slot order, whoever made it.
TEST_F(Bank800MemberHit, FirstToEndFreesTheFirstRepeatedSound) {
  start();
  Obj(32).type(0x8000 | ObjType_RepeatSound2280);
  wr8(Battle_AttackPhase, 0xFF);
  Play p = b800::play(F_021778, kSlot, 80, [](int) {});
  ASSERT_NE(p.ended, 0);
  EXPECT_EQ(rd8(Battle_AttackPhase), 0);
  EXPECT_EQ(Obj(32).type(), 0) << "the first such object, made by another hit";
  EXPECT_EQ(Obj(33).type(), ObjType_RepeatSound2280) << "its own";
}

}  // namespace
