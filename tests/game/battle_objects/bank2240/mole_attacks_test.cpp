// The mole attacks played to their end (the Snow Mole's strike and the
// Double Slash), and the two fixed sprites they append to the sprite list,
// near the list's end included.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/body_attack_kit.h"

namespace {

using bodykit::seen;
using okit::Obj;

constexpr u16 kSnowMole = 2300, kDblSlash = 2304;

struct Frame {
  int frame;
  u16 step, y;
  bool hidden, held;
  u8 sound;
  u16 target_routine, target_timer;
  u16 hole, dust;  // type words of slots 57 and 32
};

class MoleAttacks : public bodykit::BodyAttackTest {
 protected:
  void SetUp() override {
    BodyAttackTest::SetUp();
    types.game(kSnowMole, 0x034C7A).game(kDblSlash, 0x034B14);
    types.add(ObjType_MoleHole, &bodykit::passive, "hole").add(ObjType_MoleDust, &bodykit::passive, "dust");
    install();
    bodykit::per_frame_list(cart, MoleAtk_RiseScript, {2, 2, 2, 2});      // index 2 at call 5, ends at 9
    bodykit::per_frame_list(cart, MoleAtk_StrikeScript, {1, 1, 1});       // index 2 at call 3, ends at 4
    bodykit::shared_list(cart, DblSlash_SecondStrikeScript, 1, 6);        // index 4 at call 5, ends at 7
    bodykit::shared_list(cart, MoleAtk_LastScript, 1, 2);                 // ends at call 3
    cart.words(MoleAtk_SpriteTemplates, {0x0100, 0x0500, 0x2345, 0x0140, 0x0110, 0x0A00, 0x2355, 0x0150});
    wr8(Battle_HitShown, 0x02);
    wr8(bodykit::kSprite + AnimSlot_Frame, 1);  // the enemy still in its pose
  }

  // Plays the attack; the enemy's sprite reaches frame 0 after frame 2.
  std::vector<Frame> play(u16 type) {
    attack(type);
    std::vector<Frame> log;
    seen.frame = 1;
    akit::play(
        400, [] { return Obj(40).type() == 0; },
        [&](int f) {
          u32 t = fighter_slot(bodykit::kTarget);
          log.push_back({f, rd16(Obj(40).addr() + BattleObj_Step), rd16(Obj(40).addr() + BattleObj_Y),
                         (Obj(40).flags() >> BattleObjFlag_Hidden & 1) != 0, held(), rd8(Sound_Queue),
                         rd16(t + Fighter_Routine), rd16(t + Fighter_Timer),
                         Obj(57).type(), Obj(32).type()});
          if (f == 2) wr8(bodykit::kSprite + AnimSlot_Frame, 0);
          seen.frame = f + 1;
        });
    return log;
  }

  // The frame at whose end the state word first read `s` (its first run
  // is the next frame), or 0.
  static int first_of(const std::vector<Frame>& log, u16 s) {
    for (const Frame& l : log)
      if (l.step == s) return l.frame;
    return 0;
  }
  // Y changes frame by frame over [from, to].
  static std::vector<int> moves(const std::vector<Frame>& log, int from, int to) {
    std::vector<int> out;
    for (int f = from; f <= to; f++) out.push_back((s16)log[f - 1].y - (s16)log[f - 2].y);
    return out;
  }
  static std::vector<int> run(int n, int d) { return std::vector<int>(n, d); }
  static std::vector<int> cat(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(MoleAttacks, TheSnowMoleRisesStrikesSinksAndGivesTheBodyBack) {
  std::vector<Frame> log = play(kSnowMole);
  // Frames 1-2 wait for the enemy's frame 0; frame 3 takes the body over.
  EXPECT_TRUE(log[0].hidden && log[1].hidden);
  EXPECT_FALSE(log[1].held);
  ASSERT_EQ(seen.erased.size(), 1u);
  EXPECT_EQ(seen.erased[0].frame, 3);
  EXPECT_EQ(seen.erased[0].a, 0xF0u);
  EXPECT_EQ(seen.erased[0].d1, 4u);
  EXPECT_EQ(seen.erased[0].d2, 5u);
  EXPECT_TRUE(log[2].held);
  EXPECT_FALSE(log[2].hidden);
  EXPECT_EQ(log[2].sound, 0xD5);
  EXPECT_EQ(rd8(Battle_HitShown), 0) << "the hit helper's guard is cleared at the set-up";
  // The rise script's frame index 2 in its 5th call; it ends in its 9th
  // (frame 11), which leaves the hole in slot 57.
  EXPECT_EQ(log[6].sound, 0xD7);
  int rise = first_of(log, 4);
  EXPECT_EQ(rise, 11);
  // Step 4: 17 x -4, 4 x -2, 8 x -1, from frame 12 on; dust in its 18th frame.
  EXPECT_EQ(moves(log, rise + 1, rise + 29), cat(cat(run(17, -4), run(4, -2)), run(8, -1)));
  EXPECT_EQ(first_of(log, 8), rise + 29);
  // The hole stands where the mole stood from the frame the rise began.
  EXPECT_EQ(log[rise - 2].hole, 0);
  EXPECT_NE(log[rise - 1].hole, 0);
  EXPECT_EQ(rd32(Obj(40).addr() + MoleAtk_Hole), Obj(57).addr());
  EXPECT_EQ(rd32(Obj(57).addr() + BattleObj_Mapping), MoleAtk_HoleMapping);
  EXPECT_EQ(rd16(Obj(57).addr() + BattleObj_X), bodykit::kOwnerX);
  EXPECT_EQ(rd16(Obj(57).addr() + BattleObj_Y), 0xD8);
  EXPECT_EQ(rd32(Obj(57).addr() + BattleObj_Link), fighter_slot(bodykit::kTarget));
  // Three dust children in the rise's 18th frame, around the mole.
  EXPECT_EQ(log[rise + 16].dust, 0);
  EXPECT_NE(log[rise + 17].dust, 0);
  struct Dust {
    u32 slot, script;
    u16 y, x;
  };
  for (const Dust& d : {Dust{32, MoleAtk_DustScriptA, 0x104, bodykit::kOwnerX - 32},
                        Dust{33, MoleAtk_DustScriptA, 0x0FA, bodykit::kOwnerX - 2},
                        Dust{34, MoleAtk_DustScriptB, 0x10C, bodykit::kOwnerX + 14}}) {
    SCOPED_TRACE(d.slot);
    EXPECT_EQ(Obj(d.slot).type() & 0x7FFF, ObjType_MoleDust);
    EXPECT_EQ(rd32(Obj(d.slot).addr() + BattleObj_Script), d.script);
    EXPECT_EQ(rd16(Obj(d.slot).addr() + BattleObj_Y), d.y);
    EXPECT_EQ(rd16(Obj(d.slot).addr() + BattleObj_X), d.x);
    EXPECT_EQ(rd8(Obj(d.slot).addr() + BattleObj_TileHigh), bodykit::kOwnerPalette);
  }
  EXPECT_EQ(Obj(35).type(), 0) << "the dust is thrown once";
  // The pause: 12 frames; the strike's frame index 2 in its 3rd frame.
  int strike = first_of(log, 12);
  EXPECT_EQ(strike, rise + 29 + 12);
  EXPECT_EQ(log[strike].y, 0xD8);
  EXPECT_EQ(seen.hit_results, std::vector<int>{strike + 3});
  EXPECT_EQ(log[strike + 1].target_routine, 1);
  EXPECT_EQ(log[strike + 2].target_routine, 5);
  EXPECT_EQ(log[strike + 2].target_timer, 14);
  EXPECT_EQ(log[strike + 3].target_timer, 13) << "the fighter counts from the next frame";
  // The sink: 8 x +1, 4 x +2, 17 x +4, hidden at its end.
  int sink = first_of(log, 16);
  EXPECT_EQ(sink, strike + 4);
  EXPECT_EQ(moves(log, sink + 1, sink + 29), cat(cat(run(8, 1), run(4, 2)), run(17, 4)));
  EXPECT_TRUE(log[sink + 28].hidden);
  EXPECT_EQ(first_of(log, 20), sink + 29);
  // The handshake goes from 20 to 26; the last step ends the object.
  int last = first_of(log, 26);
  ASSERT_GT(last, 0);
  EXPECT_EQ(log[last - 2].target_routine, 12);
  EXPECT_EQ(okit::TurnFlow::damage.cleared, 1);
  EXPECT_NE(log[last - 1].hole, 0);
  EXPECT_EQ(log[last].hole, 0) << "the hole ends in the last step's first frame";
  const Frame& end = log.back();
  EXPECT_EQ(end.frame, last + 3) << "the last script ends in its third call";
  EXPECT_EQ(end.sound, 0xD5);
  EXPECT_FALSE(end.held);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  ASSERT_EQ(seen.drawn.size(), 1u);
  EXPECT_EQ(seen.drawn[0].frame, end.frame);
  EXPECT_EQ(seen.drawn[0].a, Mole_BodyMap);
  EXPECT_EQ(seen.drawn[0].d1, 6u);
  EXPECT_EQ(seen.drawn[0].d2, 6u);
}

TEST_F(MoleAttacks, TheDoubleSlashStrikesTwiceStepsBackAndSinksShorter) {
  std::vector<Frame> log = play(kDblSlash);
  EXPECT_EQ(rd8(Battle_HitShown), 0x02) << "the Double Slash leaves the hit helper's guard";
  // The shared first steps: take-over in frame 3, the rise from frame 12.
  ASSERT_EQ(seen.erased.size(), 1u);
  EXPECT_EQ(seen.erased[0].frame, 3);
  int rise = first_of(log, 4);
  EXPECT_EQ(rise, 11);
  EXPECT_EQ(moves(log, rise + 1, rise + 29), cat(cat(run(17, -4), run(4, -2)), run(8, -1)));
  // The first strike: back on the floor, 0xBA and the hit (14) in its third
  // frame, without the hit helper.
  int strike = first_of(log, 12);
  EXPECT_EQ(strike, rise + 29 + 12);
  EXPECT_EQ(log[strike].y, 0xD8);
  EXPECT_EQ(log[strike + 2].sound, 0xBA);
  EXPECT_EQ(log[strike + 2].target_routine, 5);
  EXPECT_EQ(log[strike + 2].target_timer, 14);
  EXPECT_TRUE(seen.hit_results.empty());
  // The step back: six frames one pixel down in the step-back pose.
  int back = first_of(log, 16);
  EXPECT_EQ(back, strike + 4);
  EXPECT_EQ(moves(log, back + 1, back + 6), run(6, 1));
  EXPECT_EQ(first_of(log, 20), back + 6);
  // The second strike: its frame index 4 in its fifth frame (0xBA, 15);
  // the list ends in its seventh.
  int second = first_of(log, 20);
  EXPECT_EQ(log[second].y, 0xD8);
  for (int f = second + 1; f < second + 5; f++) EXPECT_NE(log[f - 1].sound, 0xBA) << f;
  EXPECT_EQ(log[second + 4].sound, 0xBA);
  EXPECT_EQ(log[second + 4].target_routine, 5);
  EXPECT_EQ(log[second + 4].target_timer, 15);
  int sink = first_of(log, 24);
  EXPECT_EQ(sink, second + 7);
  // 17 frames 4 pixels down (68, not the rise's 84), hidden at the end.
  EXPECT_EQ(moves(log, sink + 1, sink + 17), run(17, 4));
  EXPECT_FALSE(log[sink + 15].hidden);
  EXPECT_TRUE(log[sink + 16].hidden);
  EXPECT_EQ(first_of(log, 28), sink + 17);
  // The handshake hands over to step 34, the shared last step.
  int last = first_of(log, 34);
  ASSERT_GT(last, 0);
  EXPECT_EQ(okit::TurnFlow::damage.cleared, 1);
  EXPECT_EQ(log[last].hole, 0);
  EXPECT_EQ(log.back().frame, last + 3);
  EXPECT_EQ(log.back().sound, 0xD5);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  ASSERT_EQ(seen.drawn.size(), 1u);
  EXPECT_EQ(seen.drawn[0].a, Mole_BodyMap);
}

// The two fixed sprites go into the list at its write position every frame
// of the object's life; near the list's end only what fits below it is
// appended, and the write position and link count only what was.
TEST_F(MoleAttacks, TheFixedSpritesAreAppendedOnlyBelowTheListsEnd) {
  struct Case {
    u16 write;     // low word of the write position
    int appended;  // entries that fit
  };
  for (const Case& c : {Case{0xFC00, 2}, Case{0xFE70, 2}, Case{0xFE78, 1}, Case{0xFE80, 0}}) {
    SCOPED_TRACE(c.write);
    for (u32 a = SpriteTableBuf; a < Palette_Sent + 0x10; a += 2) wr16(a, 0x5A5A);
    wr16(SpriteTableBuf_WritePtr, c.write);
    wr16(SpriteTableBuf_NextLink, 7);
    M68kState before = m68k;
    kit::call_routine(F_034D9E);
    EXPECT_EQ(rd16(SpriteTableBuf_WritePtr), (u16)(c.write + 8 * c.appended));
    EXPECT_EQ(rd16(SpriteTableBuf_NextLink), 7 + c.appended);
    u32 at = 0xFF0000u | c.write;
    if (c.appended >= 1) {
      EXPECT_EQ(rd16(at), 0x0100);
      EXPECT_EQ(rd16(at + 2), 0x0507);
      EXPECT_EQ(rd32(at + 4), 0x23450140u);
    }
    if (c.appended == 2) {
      EXPECT_EQ(rd16(at + 8), 0x0110);
      EXPECT_EQ(rd16(at + 10), 0x0A08);
      EXPECT_EQ(rd32(at + 12), 0x23550150u);
    }
    for (u32 a = Palette_Sent; a < Palette_Sent + 0x10; a += 2)
      EXPECT_EQ(rd16(a), 0x5A5A) << "nothing written past the list";
    kit::expect_regs_kept(before, "d1 d6 a2 a3");
  }
  // In the attack, they come first in every frame's list, waiting included.
  attack(kSnowMole);
  for (int f = 1; f <= 3; f++) {
    kit::call_routine(F_036676);  // Battle_RunObjects
    EXPECT_EQ(rd16(SpriteTableBuf), 0x0100) << f;
    EXPECT_EQ(rd16(SpriteTableBuf + 2), 0x0501) << f;
    EXPECT_EQ(rd16(SpriteTableBuf + 10), 0x0A02) << f;
  }
}

}  // namespace
