// The caster enemy's two techniques played frame by frame: the self-cast
// through its result loop, the felling technique through the input
// routine's handshake, and the sealed path of both. The set-up helpers,
// the body redraw, the skill and the result display are doubles that
// note their calls; the children are only made, the test plays their part
// (the count byte, the animation-ended flag).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/battle_objects/bank800/bank800_kit.h"

namespace {

using bkit::Fighter;
using bkit::Stats;
using b800::g_frame;
using okit::Obj;

constexpr u32 kSlot = 40, kOwner = 6;
constexpr u16 kOwnerX = 0x120;  // cell column 20
constexpr u16 kKindVram = 0x9000, kSkill = 0x0037;
constexpr u16 kCode = 900;  // any code: the routine is called directly

// What the doubles saw.
struct Call {
  int frame;
  u32 a0, d1, d2, a4;
};
std::vector<Call> g_redraws, g_skills, g_results;
std::vector<u16> g_skill_targets;
int g_results_left = 0;

u32 redraw() {
  g_redraws.push_back({g_frame, A0, D1 & 0xFFFF, D2 & 0xFFFF, A4});
  return RTS();
}
u32 skill() {
  g_skills.push_back({g_frame, A0, D1, D2 & 0xFFFF, A4});
  g_skill_targets.push_back(rd16(Battle_Target));
  return RTS();
}
// The result display: it keeps every register and ends its phase after
// the given number of calls.
u32 results() {
  g_results.push_back({g_frame, A0, D1, D2, A4});
  if (--g_results_left <= 0) wr8(Battle_ResultPhase, 0);
  return RTS();
}

using b800::Child;
using b800::Play;

class Bank800CasterTechniques : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    m68k_set_double(0x0254F4, &redraw);
    m68k_set_double(0x005E80, &skill);
    m68k_set_double(0x002D0E, &results);
    reset();
  }
  // The battle as the technique finds it.
  static void reset() {
    g_redraws.clear();
    g_skills.clear();
    g_results.clear();
    g_skill_targets.clear();
    okit::clear_slots(0xAA);
    for (u32 s = 1; s <= 12; s++) Fighter(s).cls(0).routine(0).timer(0);
    for (u32 s = 1; s <= 5; s++) {
      bkit::party_fighter(s, s - 1).routine(1);
      Stats::character(s - 1).status(0).hp(50, 60);
      Stats::character(s - 1).w(Stats_Kind, 1);
    }
    bkit::enemy_fighter(kOwner).routine(3).x(kOwnerX).w(Fighter_KindVram, kKindVram)
        .w(Fighter_Palette, 0x0040).w(Fighter_AbilityId, kSkill);
    Stats::enemy(0).status(0);
    // Every plane cell its own non-zero word.
    for (u32 r = 0; r < 32; r++)
      for (u32 c = 0; c < 64; c++) wr16(plane_cell(PlaneABuf, c, r), (u16)(0x0400 | r << 6 | c));
    for (u32 a = Battle_WindowSave; a < Battle_WindowSave + 15 * Battle_WindowSaveRow; a += 2)
      wr16(a, 0x5555);
    for (u32 i = 0; i < 10; i++) wr16(Battle_EffectTargets + 2 * i, 0);
    wr16(Battle_Routine, 0x0010);
    wr16(Battle_Actor, kOwner);
    wr16(Battle_Target, 2);
    wr16(Battle_InputRoutine, 0);
    wr8(Battle_Handshake, 0);
    wr8(Battle_ResultPhase, 0);
    wr8(Battle_ChildWait, 0);
  }

  // The object in kSlot for the owner and the link given, played.
  static Play play(m68k_func* fn, u32 link, int limit, const std::function<void(int)>& before) {
    Obj(kSlot).type(kCode).flags(0).owner(fighter_slot(kOwner)).link(fighter_slot(link));
    return b800::play(fn, kSlot, limit, before);
  }
  static u16 cell(u32 c, u32 r) { return rd16(plane_cell(PlaneABuf, c, r)); }
  static u16 original(u32 c, u32 r) { return (u16)(0x0400 | r << 6 | c); }
  // Exactly a 2 x 2 block of the plane blank, from column c0 (its rows are
  // where the placement puts a 10-cell-high body's 11th row from the
  // bottom).
  static void expect_blanked(u32 c0) {
    std::vector<std::pair<u32, u32>> blank;
    for (u32 r = 0; r < 32; r++)
      for (u32 c = 0; c < 64; c++)
        if (cell(c, r) == 0) blank.push_back({c, r});
    ASSERT_EQ(blank.size(), 4u);
    u32 r0 = blank[0].second;
    EXPECT_EQ(blank, (std::vector<std::pair<u32, u32>>{
                         {c0, r0}, {c0 + 1, r0}, {c0, r0 + 1}, {c0 + 1, r0 + 1}}));
  }
};

// The self-cast: hidden five frames, the pose with the blanked cells and
// the windows' save refreshed less the windows' cells; the glow child at
// charge frame 14; the technique child once the count byte reads 0; at its
// end the skill on the enemy itself and the results shown each frame until
// their phase ends; six closing frames, the body redrawn and the save
// refreshed whole.
TEST_F(Bank800CasterTechniques, SelfCastRunsThroughItsResultLoop) {
  g_results_left = 3;
  Play p = play(F_022FC0, 2, 80, [](int f) {
    if (f == 19) wr8(Battle_ChildWait, 0xFF);  // the glow plays
    if (f == 25) wr8(Battle_ChildWait, 0);  // and has ended
    if (f == 30) {  // the technique child's script has run, its slot freed
      u32 c = rd32(battle_obj_slot(kSlot) + BattleObj_Script);
      wr16(c, 0);
      wr8(c + BattleObj_Flags, 1 << BattleObjFlag_AnimEnded);
    }
    if (f == 5) {  // the save before the pose
      EXPECT_EQ(rd16(Battle_WindowSave), 0x5555);
    }
  });
  EXPECT_EQ(p.shown, 5);
  EXPECT_EQ(p.poses, (std::vector<std::pair<int, u32>>{
                         {5, SelfCast_Pose1}, {10, SelfCast_Pose2}, {34, SelfCast_Pose1}}));
  EXPECT_EQ(p.sounds, (std::vector<std::pair<int, u8>>{{5, 0xD5}, {18, 0xBD}, {25, 0xCC}}));
  ASSERT_EQ(p.made.size(), 2u);
  const Child& glow = p.made[0];
  EXPECT_EQ(glow.frame, 18);
  EXPECT_EQ(glow.slot, 41u);
  EXPECT_EQ(glow.type, ObjType_Shot684);
  EXPECT_EQ(glow.x, kOwnerX + 11);
  EXPECT_EQ(glow.y, 0xD8 - 39);
  EXPECT_EQ(glow.vram, kKindVram + 0x200);
  EXPECT_EQ(glow.tile_high, 0x40);
  EXPECT_EQ(glow.owner, fighter_slot(kOwner));
  EXPECT_EQ(glow.next_script, Caster_EffectGlowScript);
  const Child& tech = p.made[1];
  EXPECT_EQ(tech.frame, 25);
  EXPECT_EQ(tech.x, kOwnerX);
  EXPECT_EQ(tech.y, 0xD8);
  EXPECT_EQ(tech.vram, kKindVram + 0x840);
  EXPECT_EQ(tech.tile_high, 0x40);
  EXPECT_EQ(tech.owner, fighter_slot(kOwner));
  EXPECT_EQ(tech.link, 0xAAAAAAAAu) << "the technique child's link is not written";
  EXPECT_EQ(tech.next_script, Caster_EffectChildScript);
  // The skill once, on the enemy itself, with its skill id; the results
  // from that frame on, with A4 = the enemy, until their phase ended.
  ASSERT_EQ(g_skills.size(), 1u);
  EXPECT_EQ(g_skills[0].frame, 30);
  EXPECT_EQ(g_skills[0].d2, kSkill);
  EXPECT_EQ(g_skill_targets[0], kOwner);
  ASSERT_EQ(g_results.size(), 3u);
  for (size_t i = 0; i < 3; i++) {
    EXPECT_EQ(g_results[i].frame, 30 + (int)i);
    EXPECT_EQ(g_results[i].a4, fighter_slot(kOwner));
  }
  // Closing: six frames from frame 34, the body redrawn, the end.
  EXPECT_EQ(p.ended, 39);
  ASSERT_EQ(g_redraws.size(), 1u);
  EXPECT_EQ(g_redraws[0].frame, 39);
  EXPECT_EQ(g_redraws[0].a0, TechCaster_BodyMap);
  EXPECT_EQ(g_redraws[0].d1, 10u);
  EXPECT_EQ(g_redraws[0].d2, 10u);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  expect_blanked(20);
  // The last refresh copies rows 0-14 whole: the windows' cells too.
  EXPECT_EQ(rd16(Battle_WindowSave), original(0, 0));
  EXPECT_EQ(rd16(Battle_WindowSave + Battle_WindowSaveRow * 2 + 2 * 5), original(5, 2));
  EXPECT_EQ(rd16(Battle_WindowSave + Battle_WindowSaveRow * 14 + 2 * 39), original(39, 14));
}

// The first refresh of the windows' save (at the first visible frame):
// rows 0-14 as the plane is, but 14 words of row 0 and words 2-13 of rows
// 1-3 cleared.
TEST_F(Bank800CasterTechniques, SelfCastRefreshesTheSaveLessTheWindowsCells) {
  play(F_022FC0, 2, 5, [](int) {});
  struct Case {
    u32 row, word;
    bool cleared;
  };
  for (const Case& k : std::vector<Case>{{0, 0, true},   {0, 13, true},  {0, 14, false},
                                         {1, 0, false},  {1, 1, false},  {1, 2, true},
                                         {3, 13, true},  {3, 14, false}, {4, 2, false},
                                         {14, 39, false}}) {
    u16 w = rd16(Battle_WindowSave + Battle_WindowSaveRow * k.row + 2 * k.word);
    EXPECT_EQ(w, k.cleared ? 0 : original(k.word, k.row)) << "row " << k.row << " word " << k.word;
  }
}

// Sealed techniques: only the pose and sound 0xD5, no child, no skill;
// the first pose again at charge count 30 and the end at 36 with the body
// redrawn.
TEST_F(Bank800CasterTechniques, SealedCasterEndsAtChargeFrame36) {
  struct Case {
    const char* name;
    m68k_func* fn;
    int shown, pose2, pose1_again, end;
    u32 pose1, pose2_mapping;
  };
  for (const Case& k : std::vector<Case>{
           {"self-cast", F_022FC0, 5, 10, 34, 40, SelfCast_Pose1, SelfCast_Pose2},
           {"felling", F_023216, 1, 7, 31, 37, Felling_Pose1, Felling_Pose2}}) {
    SCOPED_TRACE(k.name);
    reset();
    Stats::enemy(0).status(Status_Sealed);
    Play p = play(k.fn, 2, 80, [](int) {});
    EXPECT_EQ(p.shown, k.shown);
    EXPECT_EQ(p.poses, (std::vector<std::pair<int, u32>>{
                           {k.shown, k.pose1}, {k.pose2, k.pose2_mapping}, {k.pose1_again, k.pose1}}));
    EXPECT_EQ(p.sounds, (std::vector<std::pair<int, u8>>{{k.shown, 0xD5}}));
    EXPECT_TRUE(p.made.empty());
    EXPECT_TRUE(g_skills.empty());
    EXPECT_EQ(p.ended, k.end);
    ASSERT_EQ(g_redraws.size(), 1u);
    EXPECT_EQ(g_redraws[0].a0, TechCaster_BodyMap);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  }
}

// The sealed self-cast ends without refreshing the save again: it keeps
// the cleared windows' cells of its first visible frame.
TEST_F(Bank800CasterTechniques, SealedSelfCastLeavesTheFirstRefresh) {
  Stats::enemy(0).status(Status_Sealed);
  Play p = play(F_022FC0, 2, 80, [](int) {});
  EXPECT_EQ(p.ended, 40);
  EXPECT_EQ(rd16(Battle_WindowSave), 0);
  EXPECT_EQ(rd16(Battle_WindowSave + 2 * 14), original(14, 0));
}

// The felling technique: the skill 11 frames after the glow; the link
// target's result word decides; when it took hold the panels go behind
// the sprites, the technique child plays over them, and at its end the
// panels come forward, the target is felled and input routine 39 is
// awaited through the handshake; otherwise 15 frames. Then the closing.
TEST_F(Bank800CasterTechniques, FellingFellsOnlyWhenItsLinkTargetWasTaken) {
  struct Case {
    const char* name;
    u32 link;
    u32 result_word;  // the only non-zero word of Battle_EffectTargets
    bool felled;
  };
  const u32 kPanel = plane_cell(PlaneABuf, 7, 17);
  for (const Case& k : std::vector<Case>{{"slot 1", 1, 0, true},
                                         {"slot 2", 2, 1, true},
                                         {"slot 3", 3, 2, true},
                                         {"slot 4", 4, 3, true},
                                         {"slot 5", 5, 4, true},
                                         {"slot 5, other word", 5, 1, false},
                                         {"slot 2, only slot 1 hit", 2, 0, false}}) {
    SCOPED_TRACE(k.name);
    reset();
    wr16(kPanel, 0x8123);
    g_results_left = 1;
    Play p = play(F_023216, k.link, 80, [&](int f) {
      if (f == 26) wr16(Battle_EffectTargets + 2 * k.result_word, 0x0001);  // as the skill records
      if (f == 27 && k.felled) {
        EXPECT_EQ(rd16(kPanel), 0x0123) << "the panels behind the sprites";
      }
      if (f == 30 && rd16(battle_obj_slot(kSlot) + BattleObj_Step) == 8) {
        u32 c = rd32(battle_obj_slot(kSlot) + BattleObj_Script);
        wr8(c + BattleObj_Flags, 1 << BattleObjFlag_AnimEnded);
      }
      if (f == 31 && k.felled) {
        EXPECT_EQ(rd8(Battle_Handshake), 0xFF);
        EXPECT_EQ(rd16(Battle_InputRoutine), InputRoutine_EffectMessage);
      }
      if (f == 33) wr8(Battle_Handshake, 0);  // input routine 39 has finished
    });
    ASSERT_EQ(g_skills.size(), 1u);
    EXPECT_EQ(g_skills[0].frame, 26);
    EXPECT_EQ(g_skills[0].d2, kSkill);
    EXPECT_EQ(g_skill_targets[0], 2) << "the turn flow's target stays";
    u32 target = fighter_slot(k.link);
    u32 stats = rd32(target + Fighter_Stats);
    if (k.felled) {
      EXPECT_EQ(p.sounds, (std::vector<std::pair<int, u8>>{{1, 0xD5}, {15, 0xBB}, {26, 0xC8}}));
      ASSERT_EQ(p.made.size(), 2u);
      EXPECT_EQ(p.made[1].frame, 26);
      EXPECT_EQ(p.made[1].x, kOwnerX);
      EXPECT_EQ(p.made[1].y, 0x118);
      EXPECT_EQ(p.made[1].vram, kKindVram + 0x5C0);
      EXPECT_EQ(p.made[1].next_script, Felling_TechScript);
      EXPECT_EQ(rd16(target + Fighter_Routine), 7);
      EXPECT_EQ(rd16(stats + Stats_HP), 0);
      EXPECT_EQ(rd8(stats + Stats_Status), Status_Down);
      EXPECT_EQ(rd16(kPanel), 0x8123) << "the panels in front again";
      EXPECT_EQ(p.ended, 39);
    } else {
      EXPECT_EQ(p.sounds, (std::vector<std::pair<int, u8>>{{1, 0xD5}, {15, 0xBB}}));
      EXPECT_EQ(p.made.size(), 1u);
      EXPECT_EQ(rd16(target + Fighter_Routine), 1);
      EXPECT_EQ(rd16(stats + Stats_HP), 50);
      EXPECT_EQ(rd16(Battle_InputRoutine), 0);
      EXPECT_EQ(rd16(kPanel), 0x8123);
      EXPECT_EQ(p.ended, 46);  // 15 frames from the test, then six
    }
    ASSERT_FALSE(p.made.empty());
    const Child& glow = p.made[0];
    EXPECT_EQ(glow.frame, 15);
    EXPECT_EQ(glow.x, kOwnerX - 11);
    EXPECT_EQ(glow.y, 0xD8 - 39);
    EXPECT_EQ(glow.vram, kKindVram + 0x200);
    EXPECT_EQ(glow.next_script, RedLine_ShotScript);
    EXPECT_EQ(p.shown, 1);
    EXPECT_EQ(p.poses.back(), (std::pair<int, u32>{p.ended - 5, Felling_Pose1}));
    expect_blanked(18);
    ASSERT_EQ(g_redraws.size(), 1u);
    EXPECT_EQ(g_redraws[0].frame, p.ended);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  }
}

}  // namespace
