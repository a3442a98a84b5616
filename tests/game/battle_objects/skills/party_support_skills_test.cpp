// Barrier, Blessing, Warva, Vision, Medive and Miracle: their timelines
// (cast step, effect flag, palette object, hand-back with step 15), the
// objects on every member reached, and Medive's one target.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/skills/side_skill_kit.h"

namespace {

using sskit::made;
using sskit::owner;
using sskit::results;

int priority_clears = 0;
u32 note_priority_clear() {
  priority_clears++;
  return RTS();
}

class PartySupportSkills : public sskit::SideSkillTest {
 protected:
  void SetUp() override {
    SideSkillTest::SetUp();
    priority_clears = 0;
    m68k_set_double(0x03938A, &note_priority_clear);
  }
};

struct Timeline {
  const char* name;
  m68k_func* fn;
  int cast;        // frame of the cast step (0: none)
  u32 offset;      // its map offset
  int done;        // Battle_CastDone first set (0: never)
  int end;         // slot freed, caster's step 15 (0: never)
  int foreign;     // first run of a step beyond its own (0: none)
  bool clears;     // the first run clears Battle_CastDone
};

TEST_F(PartySupportSkills, Timelines) {
  const Timeline cases[] = {
      {"Barrier", F_03C470, 0, 0, 92, 111, 0, true},
      {"Vision", F_03C726, 0, 0, 81, 81, 0, false},
      {"Blessing", F_03C52C, 31, 14, 0, 0, 79, true},
      {"Warva", F_03C644, 31, 10, 0, 0, 71, true},
      {"Medive", F_03C7AA, 0, 0, 0, 0, 59, false},
      {"Miracle", F_03C864, 31, 14, 0, 0, 32, false},
  };
  for (const Timeline& c : cases) {
    SCOPED_TRACE(c.name);
    arrange();
    priority_clears = 0;
    results({1, 3});
    wr16(Battle_Target, 3);
    wr8(Battle_CastDone, 0x77);
    int cast = 0, done = 0, end = 0, foreign = 0, cleared = 0;
    run(c.fn, 200, [&](int n) {
      if (cast == 0 && !skit::Cast::calls.empty()) cast = n;
      if (cleared == 0 && rd8(Battle_CastDone) == 0) cleared = n;
      if (done == 0 && rd8(Battle_CastDone) == 0xFF) done = n;
      if (foreign == 0 && sskit::foreign_runs > 0) foreign = n;
      if (okit::Obj(2).type() == 0) end = n;
      return foreign != 0;
    });
    EXPECT_EQ(cast, c.cast);
    if (c.cast) {
      EXPECT_EQ(skit::Cast::calls.at(0).a2, rd32(sskit::kArtRecord + c.offset));
    }
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(rd16(owner() + Fighter_Step), c.end ? 15 : 3);
    EXPECT_EQ(foreign, c.foreign);
    EXPECT_EQ(cleared, c.clears ? 1 : 0);
    EXPECT_EQ(priority_clears, c.fn == F_03C7AA ? 1 : 0) << "Medive redraws the panels' priority";
  }
}

// The objects on the members reached (slots 2 and 4).
struct MemberPieces {
  const char* name;
  m68k_func* fn;
  u32 per_member;
  u16 vram, y, start;
  u32 script;
  s16 dx0;  // X of the first object from the member's
};

TEST_F(PartySupportSkills, ObjectsOnEveryMemberReached) {
  const MemberPieces cases[] = {
      {"Barrier", F_03C470, 1, 0x9DE0, 0x0100, 0xDC2E, 0x25E3FA, 0},
      {"Blessing", F_03C52C, 1, 0xA100, 0x0100, 0xDC37, 0x25D240, 0},
      {"Warva", F_03C644, 1, 0xA200, 0x0100, 0xDC37, 0x25D240, 0},
      {"Vision", F_03C726, 2, 0x9B80, 0x0100, 0x001E, 0x25D6C0, -8},
      {"Miracle", F_03C864, 1, 0xA1C0, 0x0108, 0xCC46, 0x25D542, 0},
  };
  for (const MemberPieces& c : cases) {
    SCOPED_TRACE(c.name);
    arrange();
    results({2, 4, 7});
    run(c.fn, 1);
    auto objs = made(16);
    ASSERT_EQ(objs.size(), 2 * c.per_member) << "none on the enemy";
    for (u32 k = 0; k < objs.size(); k++) {
      SCOPED_TRACE(k);
      u32 member = k / c.per_member == 0 ? 2 : 4;
      s16 dx = c.per_member == 2 ? (k % 2 ? 8 : c.dx0) : c.dx0;
      EXPECT_EQ(objs[k].x, (u16)(sskit::member_x(member) + dx));
      EXPECT_EQ(objs[k].y, c.y);
      EXPECT_EQ(objs[k].vram, c.vram);
      EXPECT_EQ(objs[k].start, c.start);
      EXPECT_EQ(objs[k].script, c.script);
    }
  }
}

// The walk reads the five party words only: none reached, only caster
// objects; all five reached, one (Vision: two) per member.
TEST_F(PartySupportSkills, MemberCountsFollowThePartyWords) {
  struct Case {
    m68k_func* fn;
    u32 per_member;
  };
  for (const Case& c : {Case{F_03C470, 1}, Case{F_03C52C, 1}, Case{F_03C644, 1}, Case{F_03C726, 2}, Case{F_03C864, 1}}) {
    for (bool all : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.per_member << " " << all);
      arrange();
      if (all) {
        results({1, 2, 3, 4, 5, 6, 7, 8, 9});
      } else {
        results({6, 7, 8, 9});
      }
      run(c.fn, 1);
      EXPECT_EQ(made(16).size(), all ? 5 * c.per_member : 0u);
    }
  }
}

TEST_F(PartySupportSkills, BlessingAndWarvaCasterObjects) {
  run(F_03C52C, 1);
  auto b = made(3);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].x, skit::kOwnerX + 16);
  EXPECT_EQ(b[0].start, 0x001E);
  EXPECT_EQ(b[1].x, skit::kOwnerX - 16);
  EXPECT_EQ(b[1].start, 0xBC1E);

  arrange();
  run(F_03C644, 1);
  auto w = made(3);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].vram, 0x9B80);
  EXPECT_EQ(w[0].start, 0xCD10);
  EXPECT_EQ(w[1].vram, 0x9F00);
  EXPECT_EQ(w[1].start, 0xBE1E);
  EXPECT_EQ(w[1].x, skit::kOwnerX);
}

TEST_F(PartySupportSkills, BlessingRunsItsPaletteObjectFromFrame70To78) {
  struct Case {
    m68k_func* fn;
    u16 routine;
    int freed;  // 0: not freed by its own steps
  };
  for (const Case& c : {Case{F_03C52C, 29, 78}, Case{F_03C644, 30, 0}}) {
    SCOPED_TRACE(c.routine);
    arrange();
    results({1});
    int made_at = 0, freed = 0;
    run(c.fn, 120, [&](int n) {
      if (made_at == 0 && rd16(palette_obj_slot(0)) == c.routine) made_at = n;
      if (made_at && freed == 0 && rd16(palette_obj_slot(0)) == 0) freed = n;
      return sskit::foreign_runs > 0;
    });
    EXPECT_EQ(made_at, 70);
    EXPECT_EQ(freed, c.freed);
    EXPECT_EQ(rd16(palette_obj_slot(0) + PaletteObj_Line), 0x0040);
    EXPECT_EQ(rd32(owner() + Fighter_CastPaletteObj), palette_obj_slot(0));
  }
}

TEST_F(PartySupportSkills, MediveMarksItsOneTargetOnlyWhenReached) {
  for (u16 result : {0, 1}) {
    SCOPED_TRACE(result);
    arrange();
    results({2, 4});
    wr16(Battle_ResultWords + 2 * 3, result);
    wr16(Battle_Target, 3);
    run(F_03C7AA, 1);
    auto target = made(16);
    ASSERT_EQ(target.size(), result ? 1u : 0u) << "only the target, never the others reached";
    if (result) {
      EXPECT_EQ(target[0].x, sskit::member_x(3));
      EXPECT_EQ(target[0].y, 0x0108);
      EXPECT_EQ(target[0].start, 0xCC46);
    }
    auto caster = made(3);
    EXPECT_EQ(caster.at(0).vram, 0xAAC0);
    EXPECT_EQ(caster.at(1).start, 0xBD1E);
  }
}

// Vision's only piece besides the members' lights: one sound object, 0xC4
// after 30 frames, whether or not a member was reached.
TEST_F(PartySupportSkills, VisionRequestsItsSoundThroughOneSoundObject) {
  for (bool any : {false, true}) {
    SCOPED_TRACE(any);
    arrange();
    if (any) results({1, 2, 3, 4, 5});
    run(F_03C726, 1);
    std::vector<u32> sound_slots;
    for (u32 n = 3; n < BattleObj_Count; n++)
      if (okit::Obj(n).type() == ObjType_Sound) sound_slots.push_back(n);
    ASSERT_EQ(sound_slots, std::vector<u32>{40});
    u32 s = battle_obj_slot(40);
    EXPECT_EQ(rd8(s + BattleObj_SoundId), 0xC4);
    EXPECT_EQ(rd8(s + BattleObj_Countdown + 1), 30) << "its delay";
  }
}

}  // namespace
