// The technique and skill used-effect windows' rules on whom an ability
// takes hold: characters 6 and 7, down members, the revival techniques,
// the self skills and the whole-party skill that reaches down members, each
// seen in the members' HP and status and in the text shown; the bare
// amount of 1, the announcement's sound and the windows the closing takes
// back.
#include "tests/game/field/menus/ability_menu_kit.h"

namespace {

using amk::Lines;
using amk::st;

constexpr u8 kEffRevive = 0x02;  // heals and clears the down bit
constexpr u8 kHeal = 0x30, kRevive = 0x24, kAnyState = 0x25;
constexpr u8 kSelfSkill2 = 0x36, kPartyAllSkill = 0x2D, kPartySkill = 0x2C, kOneSkill = 0x2E;

class AbilityUsedTest : public amk::AbilityMenuTest {
 protected:
  void SetUp() override {
    amk::AbilityMenuTest::SetUp();
    cart.b(Heal_EffectTbl + 8, {kEffRevive, 0x00, 0x00, 0xFB});
    tech(kHeal, {amk::kEffHeal, 4, 0x20});
    tech(kRevive, {kEffRevive, 4, 0x20});
    tech(kAnyState, {kEffRevive, 4, 0x20});
    skill(kSelfSkill2, {amk::kEffHeal, 1, 0x20});
    skill(kPartyAllSkill, {kEffRevive, 1, 0x21});
    skill(kPartySkill, {kEffRevive, 1, 0x21});
    skill(kOneSkill, {amk::kEffHeal, 1, 0x20});
    imk::frames.budget = 1000;
    imk::frames.drawing_frames = false;
  }
  // The used-effect window of ability `id` (target kind `kind`) on top of
  // the camp menu, the branch's windows and the target window, chosen by
  // the member in slot 0 of a party of three on the member in slot 1; its
  // next call is its first.
  void used_window_over_targets(bool skill, u8 id, u8 kind) {
    const u16 own = skill ? kSkillWin_Used : kTechWin_Used;
    menu_open();
    st.open.insert(st.open.end(), {0xA2, 0x58, 0x63, own});
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Top, own);
    wr16(Window_Previous, 0x63);
    wr16(Menu_PartySize, 3);
    wr8(Window_Choice2, 0);
    wr8(Window_TargetCursor, 1);
    wr8(Menu_SelectedId, id);
    wr8(Menu_TargetKind, kind);
    wr8(Window_SetUp, 0);
  }
};

TEST_F(AbilityUsedTest, WhomTheAbilityReaches) {
  struct Case {
    const char* name;
    bool skill;
    u8 id;
    u8 user, target;      // party slots
    u8 down_slot;         // the party slot whose member is down (5: none)
    std::vector<bool> healed;  // by party slot: characters 0, 6, 3, 5
    u8 status_after2;     // the status of slot 2's member after
    std::string text;     // the text after the name
  };
  const Case cases[] = {
      {"a technique on character 6 does nothing", false, kHeal, 0, 1, 5,
       {false, false, false, false}, 0, "C6"},
      {"the revival on a member who is not down", false, kRevive, 0, 2, 5,
       {false, false, false, false}, 0, "AC"},
      {"the revival on a down member", false, kRevive, 0, 2, 2, {false, false, true, false}, 0,
       "7024"},
      {"the other revival on a member who is not down", false, kAnyState, 0, 3, 5,
       {false, false, false, true}, 0, "7025"},
      {"an ordinary technique on a down member", false, kHeal, 0, 2, 2,
       {false, false, false, false}, 0x04, "AC"},
      {"the self skill used by character 0", true, kSelfSkill2, 0, 3, 5,
       {false, false, false, false}, 0, "DE"},
      {"the self skill used by character 6 heals it, whatever the target", true, kSelfSkill2, 1,
       3, 5, {false, true, false, false}, 0, "7136"},
      {"a one-member skill on a down member", true, kOneSkill, 0, 2, 2,
       {false, false, false, false}, 0x04, "AC"},
      {"a one-member skill on character 6", true, kOneSkill, 0, 1, 5, {false, true, false, false},
       0, "712E"},
      {"the whole-party skill that passes over 6 and 7 reaches the down member", true,
       kPartyAllSkill, 0, 0, 2, {true, false, true, true}, 0, "26"},
      {"another whole-party skill heals 6 and passes over the down member", true, kPartySkill, 0,
       0, 2, {true, true, false, true}, 0x04, "712C"},
  };
  const u8 ids[4] = {0, 6, 3, 5};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Member> members;
    for (u8 s = 0; s < 4; s++) members.push_back({ids[s]});
    members[c.down_slot < 4 ? c.down_slot : 0].status = c.down_slot < 4 ? 0x04 : 0;
    party(members);
    const u16 own = c.skill ? kSkillWin_Used : kTechWin_Used;
    menu_open();
    st.open.insert(st.open.end(), {0xA1, 0x58, 0x62, own});
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Top, own);
    wr16(Window_Previous, 0x62);
    wr16(Menu_PartySize, 4);
    wr8(Window_Choice2, c.user);
    wr8(Window_TargetCursor, c.target);
    wr8(Menu_SelectedId, c.id);
    wr8(Menu_TargetKind, rd8((c.skill ? SkillData : TechData) + 8 * c.id + 2) & 0x0F);
    wr8(Window_SetUp, 0);
    st.log.clear();
    imk::frames = imk::Frames{};
    imk::frames.budget = 1000;
    step();
    for (u8 s = 0; s < 4; s++) EXPECT_EQ(hp(ids[s]) > 10, c.healed[s]) << "slot " << +s;
    EXPECT_EQ(status(ids[2]), c.status_after2);
    const Lines texts = effect_texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], c.text);
    EXPECT_FALSE(imk::frames.over);
  }
}

// An effect whose amount is the bare 1: a technique on one member makes it
// a quarter of the member's maximum HP, a skill heals the 1 itself, and a
// whole-party technique gives every member the 1.
TEST_F(AbilityUsedTest, AnAmountOfOne) {
  constexpr u8 kEffOne = 0x03;  // no rolled amount, the answer 1
  cart.b(Heal_EffectTbl + 12, {kEffOne, 0x00, 0x88, 0xFF});
  struct Case {
    const char* name;
    bool skill;
    u8 id;
    u8 range;
    std::vector<u16> hp_after;  // characters 0, 3, 5 (maximum HP 50, 10 now)
  };
  const Case cases[] = {
      {"a one-member technique: a quarter of the maximum", false, 0x34, 0x20, {10, 22, 10}},
      {"a one-member skill: the 1 as it is", true, 0x2F, 0x20, {10, 11, 10}},
      {"a whole-party technique: the 1 for each", false, 0x35, 0x21, {11, 11, 11}},
  };
  const u8 ids[3] = {0, 3, 5};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.skill) {
      skill(c.id, {kEffOne, 1, c.range});
    } else {
      tech(c.id, {kEffOne, 4, c.range});
    }
    party({{ids[0]}, {ids[1]}, {ids[2]}});
    used_window_over_targets(c.skill, c.id, c.range & 0x0F);
    st.log.clear();
    imk::frames = imk::Frames{};
    imk::frames.budget = 1000;
    step();
    for (u8 s = 0; s < 3; s++) EXPECT_EQ(hp(ids[s]), c.hp_after[s]) << "slot " << +s;
    EXPECT_FALSE(imk::frames.over);
  }
}

// A, B, C or Start closes the number windows, the used-effect window and,
// when the ability is not for the whole party, the window below it: the
// target window, or the list itself when it opened the used-effect window
// straight away. A self skill whose record says the whole party closes
// no more than its own windows.
TEST_F(AbilityUsedTest, ClosingTakesBackTheWindowsOfTheUse) {
  skill(kSelfSkill2, {amk::kEffHeal, 1, 0x21});
  struct Case {
    const char* name;
    bool skill;
    u8 id;
    std::vector<u8> party;       // character ids
    std::vector<u16> below;      // the branch's windows under the used-effect window
    std::vector<u16> left_open;  // the branch's windows after the closing
  };
  const Case cases[] = {
      {"one member through the target window", false, kHeal, {0, 3, 5}, {0xA2, 0x58, 0x63},
       {0xA2, 0x58}},
      {"one member, the list opened it (party of one)", false, kHeal, {0}, {0x58}, {}},
      {"the whole party", true, kPartySkill, {0, 3, 5}, {0xAA, 0x87}, {0xAA, 0x87}},
      {"a self skill marked for the whole party", true, kSelfSkill2, {6, 3, 5}, {0xAA, 0x87},
       {0xAA, 0x87}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Member> members;
    for (u8 id : c.party) members.push_back({id});
    party(members);
    const u16 own = c.skill ? kSkillWin_Used : kTechWin_Used;
    menu_open();
    const std::vector<u16> base = st.open;
    st.open.insert(st.open.end(), c.below.begin(), c.below.end());
    st.open.push_back(own);
    wr8(Window_Count, (u8)st.open.size());
    wr16(Window_Top, own);
    wr16(Window_Previous, c.below.back());
    wr16(Menu_PartySize, (u16)c.party.size());
    wr8(Window_Choice2, 0);
    wr8(Window_TargetCursor, c.party.size() > 1 ? 1 : 0);
    wr8(Menu_SelectedId, c.id);
    wr8(Menu_TargetKind, rd8((c.skill ? SkillData : TechData) + 8 * c.id + 2) & 0x0F);
    wr8(Window_SetUp, 0);
    imk::frames = imk::Frames{};
    imk::frames.budget = 1000;
    step();
    ASSERT_GT(st.open.size(), base.size() + c.below.size()) << "the use's own windows open";
    // A within the closing wait.
    imk::frames.script = {imk::Pad{0, imk::kA}};
    imk::frames.next = 0;
    step();
    std::vector<u16> expected = base;
    expected.insert(expected.end(), c.left_open.begin(), c.left_open.end());
    EXPECT_EQ(st.open, expected);
    EXPECT_EQ(rd16(Window_Top), expected.back());
    EXPECT_EQ(rd8(Window_SetUp) & 1, 0) << "the window below sets itself up again";
    EXPECT_FALSE(imk::frames.over);
  }
}

// The announcement's sound: a technique's, a skill's. (An ability without
// an amount opens no number window, whose sound would follow it.)
TEST_F(AbilityUsedTest, AnnouncementSound) {
  struct Case {
    bool skill;
    u8 sound;
  };
  const Case cases[] = {{false, 0xBD}, {true, 0xCD}};
  tech(0x34, {amk::kEffNoAmount, 4, 0x20});
  skill(0x2F, {amk::kEffNoAmount, 1, 0x20});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill ? "skill" : "technique");
    party({{0}, {3}, {5}});
    used_window_over_targets(c.skill, c.skill ? 0x2F : 0x34, 0);
    wr8(Sound_Queue, 0);
    imk::frames = imk::Frames{};
    imk::frames.budget = 1000;
    step();
    EXPECT_EQ(rd8(Sound_Queue), c.sound);
    EXPECT_FALSE(imk::frames.over);
  }
}

}  // namespace
