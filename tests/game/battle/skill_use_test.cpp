// The Skill command driven frame by frame, a fake animation object writing
// the member's step word: a use counted or the use failed (no use left, no
// hand weapon), the art, colours and focus, the launcher, the message,
// result and end steps, the victory case; and the casting poses.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/game/battle/ability_use_kit.h"

namespace {

using bkit::Stats;
using ukit::AnimWrite;
using ukit::kMember;
using ukit::Seen;

constexpr u8 kId = 3;
constexpr u32 kPlace = 2;  // the skill's place among the member's eight
constexpr u16 kRoutine = 0x0007;
constexpr u16 kFlareObject = 0x04CC;
constexpr u32 kSlot2 = Battle_ObjectSlots + 2 * BattleObj_Size;
constexpr u32 kRaisedPoseMap = 0x217000;

class SkillUse : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    pkit::tables(cart);
    ukit::skill_steps(cart);
    ukit::install_doubles();
    cart.l(pkit::kArtRecord + FigureArt_Map + 24, kRaisedPoseMap);
    pkit::map(kRaisedPoseMap, 0x4000);
    // Skill kId: range code 1, no weapon needed; launched by the game's
    // Flare launcher (body B).
    cart.b(SkillData + 8 * kId + Ability_Range, {0x01});
    cart.w(CharSkill_LaunchTbl + 2 * kId, (u16)(0x009FC8 - CharSkill_LaunchTbl));
    // Items 1-6 of types 1-6.
    for (u8 id = 1; id <= 6; id++) cart.b(ItemData + ItemData_Size * (id - 1) + Item_Type, {id});
    bkit::party({0});
    pkit::member(1, 0).routine(kRoutine).x(0x120);
    const u8 skills[8] = {9, 12, kId, 20, 21, 22, 23, 24};
    for (u32 i = 0; i < 8; i++) wr8(stats() + Stats_Skills + i, skills[i]);
    uses(5);
    bkit::enemy_fighter(6).x(0x100);
    bkit::Vars::action(1, 1, 6, Cmd_Skill, kId);
    bkit::Vars::input_routine(0x8020);
    bkit::Vars::routine(0x0005);
    wr16(Battle_WindowSize, 0);
  }
  static u32 stats() { return Stats::character(0).addr(); }
  static void uses(u8 n) { wr8(stats() + Stats_SkillUses + 2 * kPlace, n); }
  static u8 uses() { return rd8(stats() + Stats_SkillUses + 2 * kPlace); }
  // Plays the use; the handshake is cleared three frames after it was set.
  static int play(std::vector<AnimWrite> anim) {
    int handshake = 0;
    return ukit::play(F_009B72, std::move(anim), [&](int f) {
      if (rd8(Battle_Handshake) && !handshake) handshake = f;
      if (handshake && f >= handshake + 3) wr8(Battle_Handshake, 0), handshake = 0;
    });
  }
};

TEST_F(SkillUse, AUseIsCountedUnlessNoneIsLeft) {
  struct Case {
    u32 place;
    u8 before, after;
    u32 d1;
    bool n;
  };
  for (const Case& c : {Case{2, 1, 0, 4, false}, Case{2, 5, 4, 4, false}, Case{0, 0x80, 0x7F, 0, false},
                        Case{7, 2, 1, 14, false}, Case{2, 0, 0, 0xFFFFFFFF, true},
                        Case{2, 0x81, 0, 0xFFFFFFFF, true}, Case{2, 0xFF, 0, 0xFFFFFFFF, true}}) {
    SCOPED_TRACE(c.place * 1000 + c.before);
    const u8 id = rd8(stats() + Stats_Skills + c.place);
    wr8(stats() + Stats_SkillUses + 2 * c.place, c.before);
    wr8(stats() + Stats_SkillUses + 2 * c.place + 1, 0x55);
    A4 = kMember;
    D0 = 0xABCD0000 | id;
    A0 = 0x00112233;
    A3 = 0x00445566;
    const M68kState before = m68k;
    kit::call_routine(F_009C2C);
    EXPECT_EQ(rd8(stats() + Stats_SkillUses + 2 * c.place), c.after);
    EXPECT_EQ(rd8(stats() + Stats_SkillUses + 2 * c.place + 1), 0x55);
    EXPECT_EQ(D1, c.d1);
    EXPECT_EQ(m68k.N != 0, c.n);
    kit::expect_regs_kept(before, "d1");
  }
}

TEST_F(SkillUse, ASkillRunsThroughItsLauncherAndMessageAndEndsWithRoutine4) {
  play({{3, 4, 7}});
  EXPECT_EQ(uses(), 4);
  EXPECT_EQ(rd16(kSlot2 + BattleObj_Type), kFlareObject);
  EXPECT_EQ(rd32(kSlot2 + BattleObj_Owner), kMember);
  EXPECT_EQ(ukit::member_routine(), 4);
  EXPECT_EQ(rd16(Battle_Routine), 0x0012);
  EXPECT_EQ(rd16(Battle_InputRoutine), InputRoutine_EffectMessage);
  // The art on the first frame, the window on the second, the launch on
  // the third (the launcher moving the step to 3).
  EXPECT_EQ(Seen::first_frame(ukit::kLoadPLC1), 1);
  EXPECT_EQ(Seen::first_frame(ukit::kNameWindow), 2);
  EXPECT_EQ(Seen::first_frame(ukit::kHitResults), 3);
  EXPECT_EQ(Seen::count(ukit::kClearBand), 2) << "at step 7 and at the end";
  EXPECT_EQ(Seen::count(ukit::kCopyRows), 2);
}

TEST_F(SkillUse, TheMessageStepEndsAtOnceForOneOrAllElseShowsTheResults) {
  struct Case {
    u8 range;
    int result_frames;
  };
  for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{3, 2}, Case{7, 0}}) {
    SCOPED_TRACE(c.range);
    Seen::calls.clear();
    pkit::member(1, 0).routine(kRoutine);
    for (u32 s = 2; s < 64; s++) wr16(Battle_ObjectSlots + s * BattleObj_Size, 0);
    wr8(Battle_RangeCode, c.range);
    wr8(Battle_ResultPhase, c.result_frames ? 1 : 0);
    Seen::result_frames = c.result_frames;
    ukit::play(F_009B72, {{3, 2, 13}}, [](int) {});
    EXPECT_EQ(Seen::count(ukit::kResults), c.result_frames);
    if (c.range <= 2) {
      EXPECT_EQ(ukit::member_routine(), 4);
      EXPECT_EQ(rd8(Battle_Handshake), 0xFF) << "ended while the message runs";
    } else {
      // Steps 15 and 16: the results, then the wait for the message.
      EXPECT_EQ(ukit::member_routine(), kRoutine | 0x8000);
      EXPECT_EQ(rd16(kMember + Fighter_Step), 16);
      wr8(Battle_Handshake, 0);
      A4 = kMember;
      kit::call_routine(F_009B72);
      EXPECT_EQ(ukit::member_routine(), 4);
    }
    EXPECT_EQ(rd16(Battle_Routine), 0x0012);
  }
}

TEST_F(SkillUse, WithTheVictoryFlagNoMessageStartsAndTheBattleRoutineIsLeftAt0) {
  wr8(Battle_EndState68, 0xFF);
  const int frames = play({{3, 4, 7}});
  EXPECT_EQ(ukit::member_routine(), 4);
  EXPECT_EQ(rd16(Battle_Routine), 0x0000);
  EXPECT_EQ(rd16(Battle_InputRoutine), 0x8020);
  EXPECT_EQ(rd8(Battle_Handshake), 0);
  EXPECT_LT(frames, 20);
}

TEST_F(SkillUse, ASkillWithoutUsesOrWithoutAHandWeaponFailsAfter30Frames) {
  struct Case {
    const char* name;
    u8 uses_before;
    bool needs_weapon;
    u8 right, left;
    bool runs;
    u8 uses_after;
  };
  for (const Case& c : {
           Case{"no use left", 0, false, 1, 1, false, 0},
           Case{"one use left", 1, false, 0, 0, true, 0},
           Case{"weapon in the first hand", 3, true, 4, 0, true, 2},
           Case{"weapon in the second hand only", 3, true, 0, 2, true, 2},
           Case{"a shield and nothing", 3, true, 5, 0, false, 2},
           Case{"type 6 in both", 3, true, 6, 6, false, 2},
       }) {
    SCOPED_TRACE(c.name);
    Seen::calls.clear();
    for (u32 s = 2; s < 64; s++) wr16(Battle_ObjectSlots + s * BattleObj_Size, 0);
    pkit::member(1, 0).routine(kRoutine);
    bkit::Vars::routine(0x0005);
    uses(c.uses_before);
    cart.b(SkillData + 8 * kId + Skill_Flags, {(u8)(c.needs_weapon ? 0x80 : 0x00)});
    wr8(stats() + Stats_Equipment, c.right);
    wr8(stats() + Stats_Equipment + 1, c.left);
    const int frames = play({{3, 2, 7}});
    EXPECT_EQ(uses(), c.uses_after);
    EXPECT_EQ(ukit::member_routine(), 4);
    if (c.runs) {
      EXPECT_EQ(rd16(Battle_Routine), 0x0012);
      EXPECT_EQ(rd16(kSlot2), kFlareObject);
    } else {
      EXPECT_EQ(frames, 30);
      EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_ActionShown);
      EXPECT_EQ(Seen::routines(), (std::vector<u32>{ukit::kHome})) << "no art, window or launch";
    }
  }
}

TEST_F(SkillUse, RangeCodes259MakeTheWholeSideTheTarget) {
  for (u8 range = 0; range <= 15; range++) {
    SCOPED_TRACE(range);
    cart.b(SkillData + 8 * kId + Ability_Range, {(u8)(0xA0 | range)});
    wr16(Battle_Target, 6);
    pkit::member(1, 0).w(Fighter_AbilityId, kId);
    A4 = kMember;
    D0 = 0x11112222;
    A0 = 0x00334455;
    const M68kState before = m68k;
    kit::call_routine(F_00A656);
    EXPECT_EQ(rd16(Battle_Target), range == 2 || range == 5 || range == 9 ? 0xFFFF : 6);
    kit::expect_regs_kept(before, "");
  }
}

struct CueSeen {
  static inline std::vector<std::pair<u16, u16>> cues;
  static u32 load() {
    cues.push_back({(u16)D0, (u16)D1});
    return RTS();
  }
};

TEST_F(SkillUse, TheArtStepQueuesTheCueSetsTheColoursAndFocus) {
  m68k_set_double(ukit::kLoadPLC1, &CueSeen::load);
  bkit::party_fighter(3, 2).x(0x150);
  struct Case {
    u8 id;
    u16 vram;
    u8 palette;
    u8 focus;
    u16 target;
    u16 x;
  };
  for (const Case& c : {
           Case{6, 0x9C40, 0, 0x00, 6, 0x100},
           Case{24, 0x9C40, 1, 0x00, 3, 0x150},
           Case{5, 0x9B80, 37, 0x00, 0xFFFF, 0x120},
           Case{7, 0x9B80, 0, 0x80, 6, 0x120},
           Case{8, 0x9B80, 0, 0x01, 6, 0x8100},
           Case{9, 0x9B80, 0, 0x40, 0xFFFF, 0x8120},
       }) {
    SCOPED_TRACE(c.id);
    CueSeen::cues.clear();
    cart.b(CharSkill_PalIndexTbl + c.id, {c.palette}).b(CharSkill_FocusTbl + c.id, {c.focus});
    cart.words(CharSkill_PaletteTbl + 8 * c.palette, {0x111, 0x222, 0x333, (u16)(0x400 + c.id)});
    for (u32 k = 0; k < 4; k++) wr16(Palette_AbilityColours + 2 * k, 0x0EEE);
    wr16(Battle_Target, c.target);
    pkit::member(1, 0).w(Fighter_AbilityId, c.id).w(Fighter_Step, 0).x(0x0C0);
    A4 = kMember;
    kit::call_routine(F_009C56);
    EXPECT_EQ(rd16(kMember + Fighter_Step), 1);
    EXPECT_EQ(CueSeen::cues, (std::vector<std::pair<u16, u16>>{{(u16)(0x8C + c.id), c.vram}}));
    EXPECT_EQ(rd16(Palette_AbilityColours + 6), c.palette ? 0x400 + c.id : 0x0EEE);
    EXPECT_EQ(rd16(kMember + Fighter_X), c.x);
  }
}

TEST_F(SkillUse, APoseQueuesTheFigureArtAndExpandsThePosesMap) {
  struct Case {
    u16 d3;
    u32 map;
    u16 first_cell;
  };
  for (const Case& c : {Case{8, pkit::kPoseMaps[0], 0x2000}, Case{24, kRaisedPoseMap, 0x4000},
                        Case{0, pkit::kMap, 0x1000}}) {
    SCOPED_TRACE(c.d3);
    wr16(DMA_Queue_Count, 0);
    bkit::Unpack::calls.clear();
    A4 = kMember;
    D3 = c.d3;
    kit::call_routine(F_00A584);
    EXPECT_EQ(bkit::queued(),
              (std::vector<bkit::Transfer>{{pkit::kArt, pkit::kVram, pkit::kArtBytes / 2u}}));
    ASSERT_EQ(bkit::Unpack::of(bkit::Unpack::Eni).size(), 1u);
    EXPECT_EQ(bkit::Unpack::calls[0].data, c.map);
    EXPECT_EQ(bkit::Unpack::calls[0].d0, 0xE000u + (pkit::kVram >> 5));
    EXPECT_EQ(rd16(Battle_FigureMapBufs), c.first_cell);
  }
}

}  // namespace
