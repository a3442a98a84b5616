// The three body-part strikes played frame by frame: the body cells they
// blank (real placement and blanking into the plane), their pictures,
// sounds and children, the blow's reaction to the strike signal, the
// waits on the phase, the hand-over (one target, or the whole party with
// empty places passed over) and the body drawn again at the end.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tests/game/battle_objects/bank800/bank800_posed_kit.h"

namespace {

using namespace posed;

constexpr int kColumn = ((kOwnerX - 128) & 0xFFF8) / 8;
using Cells = std::set<std::pair<int, u32>>;  // (column - c, row)

Cells blank_cells() {
  Cells out;
  for (u32 r = 0; r < 32; r++)
    for (u32 c = 0; c < 64; c++)
      if (rd16(plane_cell(PlaneABuf, c, r)) == 0) out.insert({(int)c - kColumn, r});
  return out;
}

class Bank800BodyPartStrike : public PosedEnemyTest {
 protected:
  void SetUp() override {
    PosedEnemyTest::SetUp();
    // Piece 0: a 6 x 3 placement, 2 x 1 blanked; piece 1: 2 x 4, 1 x 1.
    cart.w(BodyPartStrike_Pieces, 6).w(BodyPartStrike_Pieces + 2, 3).w(BodyPartStrike_Pieces + 4, 2)
        .w(BodyPartStrike_Pieces + 6, 1);
    cart.w(BodyPartStrike_Pieces + 8, 2).w(BodyPartStrike_Pieces + 10, 4).w(BodyPartStrike_Pieces + 12, 1)
        .w(BodyPartStrike_Pieces + 14, 1);
    prepare();
  }
  void prepare() {
    reset();
    fill_plane();
    wr8(Battle_HitShown, 0x02);
    wr8(Battle_StrikeSignals, 0x80);
    start();
  }
  // The cells blanked by the set-up, by frame 5 and by frame 30 (a
  // placement standing on line 0xF8 ends above plane row 15).
  static Cells setup_cells() { return {{-2, 7}, {-2, 8}, {-2, 9}}; }
  static Cells frame5_cells() {
    Cells s = setup_cells();
    for (u32 r = 5; r <= 7; r++) s.insert({{-2, r}, {-1, r}});
    return s;
  }
  static Cells frame30_cells() {
    Cells s = frame5_cells();
    s.insert({{-3, 12}, {-2, 12}, {-1, 11}});
    return s;
  }
};

// The two strikes on one target: set-up (the first picture, one column
// blanked, the phase raised, its own signal byte or both hit bytes
// cleared), frame 5 (sound 0xD5, the second picture, 2 x 3 cells), frame
// 11 (sound 0xCB, the type-928 child with its list, table and hit frame
// 9), frame 30 (the third picture, the two pieces). The strike signal of
// frame 15 gives the blow's sound or the hit effect. Once the phase reads
// 0 the target is handed over; when the flow has cleared the damage byte
// the body is drawn whole and the turn goes on.
TEST_F(Bank800BodyPartStrike, SingleTargetStrikesPlayToTheHandOver) {
  struct Case {
    const char* name;
    m68k_func* fn;
    u32 mappings, list;
    u8 hit_shown_after_setup;
    u8 blow_sound;  // 0: the hit effect
  };
  for (const Case& k : std::vector<Case>{
           {"0xC5", F_0220B8, BodyStrikeB_ChildMappings, BodyStrikeB_ChildList, 0x02, 0xC5},
           {"hit effect", F_0221F6, BodyStrikeC_ChildMappings, BodyStrikeC_ChildList, 0x00, 0}}) {
    SCOPED_TRACE(k.name);
    prepare();
    Cells after1, after5, after30;
    Play p = play(k.fn, 100, [&](int f) {
      if (f == 2) {
        EXPECT_EQ(rd8(Battle_StrikeSignals), 0);
        EXPECT_EQ(rd8(Battle_HitShown), k.hit_shown_after_setup);
        EXPECT_EQ(rd8(Battle_AttackPhase), 0xFF);
        after1 = blank_cells();
      }
      if (f == 6) after5 = blank_cells();
      if (f == 15) wr8(Battle_StrikeSignals, 0x90);
      if (f == 16) {
        EXPECT_EQ(rd8(Battle_StrikeSignals), 0x10);
      }
      if (f == 31) after30 = blank_cells();
      if (f == 40) wr8(Battle_AttackPhase, 0);
      if (f == 45) wr8(Battle_DamageFlags, 0);
    });
    EXPECT_EQ(after1, setup_cells());
    EXPECT_EQ(after5, frame5_cells());
    EXPECT_EQ(after30, frame30_cells());
    EXPECT_EQ(p.shown, 1);
    EXPECT_EQ(p.poses, (std::vector<std::pair<int, u32>>{
                           {1, BodyPartStrike_Mapping1}, {5, BodyPartStrike_Mapping2}, {30, BodyPartStrike_Mapping3}}));
    std::vector<std::pair<int, u8>> sounds{{5, 0xD5}, {11, 0xCB}};
    if (k.blow_sound) sounds.push_back({15, k.blow_sound});
    EXPECT_EQ(p.sounds, sounds);
    EXPECT_EQ(g_hit_effects, k.blow_sound ? std::vector<int>{} : std::vector<int>{15});
    ASSERT_EQ(p.made.size(), 1u);
    EXPECT_EQ(p.made[0].frame, 11);
    EXPECT_EQ(p.made[0].slot, 41u);
    EXPECT_EQ(p.made[0].type, ObjType_Bank800Effect928);
    EXPECT_EQ(p.made[0].x, kOwnerX);
    EXPECT_EQ(p.made[0].y, 0xD8);
    EXPECT_EQ(p.made[0].link, fighter_slot(kTarget));
    EXPECT_EQ(p.made[0].tile_high, 0x40);
    EXPECT_EQ(p.made[0].script, k.list);
    EXPECT_EQ(rd32(battle_obj_slot(41) + Child_MappingTbl), k.mappings);
    EXPECT_EQ(rd8(battle_obj_slot(41) + Child_HitFrame), 9);
    EXPECT_EQ(p.step_frame(4), 40);
    EXPECT_EQ(handed, 41);
    EXPECT_EQ(rd16(fighter_slot(kTarget) + Fighter_Routine), 12);
    EXPECT_EQ(g_redraws, (std::vector<Redraw>{{45, Bank800_BodyMapA, 8, 10}}));
    EXPECT_EQ(p.ended, 45);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  }
}

// The phase is not tested in the frames of counts 5 and 30; a phase back
// at 0 before count 30 skips that count's picture and pieces.
TEST_F(Bank800BodyPartStrike, PhaseIsNotTestedOnFrameFiveAndAnEarlyPhaseSkipsFrameThirty) {
  Cells at_end;
  Play p = play(F_0220B8, 40, [&](int f) {
    if (f == 5) wr8(Battle_AttackPhase, 0);
    if (f == 20) at_end = blank_cells();
  });
  EXPECT_EQ(p.step_frame(4), 6);
  EXPECT_EQ(p.poses.back().second, BodyPartStrike_Mapping2);
  EXPECT_EQ(at_end, frame5_cells());
  EXPECT_TRUE(p.made.empty());
}

// The strike on the whole party: its child takes hit frame 0xFF; the
// blow's sound is 0xB7. Its second step restarts the counter: at 7 the
// phase is set to 2 with the type-872 flash from slot 48, at 8 sound 0xC3
// and the type-788 child from slot 44 (both in front, tiles 0x820 on).
// Once the phase is back at 0 it waits for every occupied party place's
// countdown (an empty place's is passed over), hands all five over, and
// at the end lets the enemy's first sprite record go.
TEST_F(Bank800BodyPartStrike, PartyStrikeMakesItsFlashAndHandsThePartyOver) {
  Fighter(1).cls(1).routine(1).timer(5);
  Fighter(2).timer(9);  // empty place
  wr8(kSprite + AnimSlot_Flags, 0x09);
  Play p = play(F_021ED2, 120, [&](int f) {
    if (f == 15) wr8(Battle_StrikeSignals, 0x80);
    if (f == 40) wr8(Battle_AttackPhase, 0);
    if (f == 48) {
      EXPECT_EQ(rd8(Battle_AttackPhase), 2);
    }
    if (f == 60) wr8(Battle_AttackPhase, 0);
    if (f == 70) Fighter(1).timer(0);
    if (f == 75) wr8(Battle_DamageFlags, 0);
  });
  // This strike does not clear the signal byte at its set-up: the signal
  // an earlier attack left gives the blow's sound in the first frame.
  EXPECT_EQ(p.sounds, (std::vector<std::pair<int, u8>>{{1, 0xB7}, {5, 0xD5}, {11, 0xCB}, {15, 0xB7}, {48, 0xC3}}));
  ASSERT_EQ(p.made.size(), 3u);
  EXPECT_EQ(rd8(battle_obj_slot(p.made[0].slot) + Child_HitFrame), 0xFF);
  EXPECT_EQ(rd32(battle_obj_slot(p.made[0].slot) + Child_MappingTbl), PartyBodyStrike_ChildMappings);
  EXPECT_EQ(p.made[0].script, PartyBodyStrike_ChildList);
  struct Want {
    int frame;
    u32 slot;
    u16 type, x, y;
    u32 script, mapping;
  };
  const std::vector<Want> want{{47, 48, ObjType_PartyFlash872, kOwnerX, 0xD8, 0, PartyBodyStrike_FlashMapping},
                               {48, 44, ObjType_PhaseChild, 0x100, 0x118, PartyBodyStrike_PhaseScript, 0}};
  for (size_t i = 0; i < want.size(); i++) {
    SCOPED_TRACE(i);
    const b800::Child& c = p.made[i + 1];
    u32 o = battle_obj_slot(c.slot);
    EXPECT_EQ(c.frame, want[i].frame);
    EXPECT_EQ(c.slot, want[i].slot);
    EXPECT_EQ(c.type, want[i].type);
    EXPECT_EQ(c.x, want[i].x);
    EXPECT_EQ(c.y, want[i].y);
    EXPECT_EQ(c.vram, kKindVram + 0x820);
    EXPECT_EQ(c.tile_high, 0x40);
    EXPECT_EQ(c.link, fighter_slot(kTarget));
    EXPECT_TRUE(rd8(o + BattleObj_Flags) >> BattleObjFlag_Priority & 1);
    if (want[i].script) {
      EXPECT_EQ(c.script, want[i].script);
    }
    if (want[i].mapping) {
      EXPECT_EQ(c.table, want[i].mapping);
    }
  }
  EXPECT_EQ(p.step_frame(8), 60);
  EXPECT_EQ(handed, 70);
  for (u32 s = 1; s <= 5; s++) {
    EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  }
  EXPECT_EQ(rd8(kSprite + AnimSlot_Flags), 0x01);
  EXPECT_EQ(g_redraws, (std::vector<Redraw>{{75, Bank800_BodyMapA, 8, 10}}));
  EXPECT_EQ(p.ended, 75);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

}  // namespace
