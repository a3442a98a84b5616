// Using techniques and skills through the whole camp menu: the member
// window, the list built from the member's abilities usable outside
// battle, the cost test and its routing (target window, used-effect window,
// the not-enough-TP message, the town teleport's place list), the payment,
// the effect from the user's own values and the closing of exactly the
// windows the use opened.
#include "tests/game/field/menus/ability_menu_kit.h"

namespace {

using amk::Lines;
using amk::st;
using imk::kA;
using imk::kDown;

constexpr u8 kHeal = 0x30, kPartyHeal = 0x31, kBattleOnly = 0x32, kPartyNoAmount = 0x33,
             kLowId = 0x10;
constexpr u8 kSelfSkill = 0x2A;

// 16 draws 1-7 in turn from a fresh generator: S = 59.
constexpr u16 first_amount(u16 mind, u16 bonus) {
  return (u16)(bonus + (mind >> 1) + (((59 + 8) * mind) & 0xFFFF) / 128);
}

class AbilityUseTest : public amk::AbilityMenuTest {
 protected:
  void SetUp() override {
    amk::AbilityMenuTest::SetUp();
    tech(kHeal, {amk::kEffHeal, 4, 0x20});
    tech(kPartyHeal, {amk::kEffHeal, 6, 0x21});
    tech(kBattleOnly, {amk::kEffHeal, 1, 0x10});
    tech(kPartyNoAmount, {amk::kEffNoAmount, 6, 0x21});
    tech(kLowId, {amk::kEffHeal, 2, 0x20});
    tech(kTech_TownTeleport, {0x20, 5, 0x20});
    skill(kSelfSkill, {amk::kEffHeal, 1, 0x20});
    // The place lists and the teleport message: Start closes the menu.
    st.choice = [] { return (rd8(Joypad_Pressed) & imk::kStart) ? F_05800E() : RTS(); };
  }
};

TEST_F(AbilityUseTest, AOneTargetTechniquePaysOnceAndHealsTheTarget) {
  party({{0, {kHeal, kBattleOnly, kPartyHeal}}, {3}, {5}});
  // Technique line, the first member, the first technique, the second target.
  run({kDown, kA, kA, kA, kDown, kA});
  EXPECT_EQ(tp(0), 20 - 4);
  EXPECT_EQ(hp(3), 10 + first_amount(16, 5));
  EXPECT_EQ(hp(0), 10);
  EXPECT_EQ(hp(5), 10);
  EXPECT_EQ(kit::ram_read(MenuList_Entries, 3), (std::vector<u8>{kHeal, kPartyHeal, 0}))
      << "the battle-only technique is not listed";
  EXPECT_EQ(effect_texts(), (Lines{"543055", "7030"}));
  EXPECT_EQ(windows_from("create A2 m0"),
            (Lines{"create A2 m0", "create 57 m2", "create 63 m2", "create 76 m2",
                   "destroy 76 m1", "create 76 m1", "create 78 m1",
                   // A: the number window, this window, the target window
                   "destroy 78 m1", "destroy 76 m2", "destroy 63 m2",
                   // Start on the list, which set itself up again
                   "destroy 57 m2", "destroy A2 m2", "destroy 1 m2", "destroy 4 m2",
                   "destroy 0 m2"}));
  EXPECT_FALSE(imk::frames.over);
}

TEST_F(AbilityUseTest, SelfSkillUsedByCharacterSevenHealsTheUser) {
  party({{0}, {7, {}, {kSelfSkill}, 2, 20}});
  // Skill line, the second member, the skill, the first target.
  run({kDown, kDown, kA, kDown, kA, kA, kA});
  EXPECT_EQ(hp(7), 10 + first_amount(20, 5));
  EXPECT_EQ(hp(0), 10) << "the chosen target is not the one healed";
  EXPECT_EQ(rd8(CharStats + CharStats_Size * 7 + Stats_SkillUses), 1) << "one use paid";
  EXPECT_EQ(effect_texts(), (Lines{"532A55", "712A"}));
  EXPECT_EQ(windows_from("create AB m0"),
            (Lines{"create AB m0", "create 87 m2", "create 8B m2", "create 8D m2",
                   "destroy 8D m1", "create 8D m1", "create 8F m1", "destroy 8F m1",
                   "destroy 8D m2", "destroy 8B m2", "destroy 87 m2", "destroy AB m2",
                   "destroy 1 m2", "destroy 5 m2", "destroy 0 m2"}));
}

TEST_F(AbilityUseTest, RoutingOfTheChosenTechnique) {
  struct Case {
    const char* name;
    u8 tech;
    u16 tp;
    u16 tp_after;
    std::string opened;  // after the list window
    u8 selection;        // Menu_Selection after
  };
  const Case cases[] = {
      {"too few TP: the teleport message window says so", kHeal, 3, 3, "create 75 m2",
       kAbilityMsg_NotEnoughTP},
      {"exactly enough TP: the target window", kHeal, 4, 4, "create 64 m2", 0},
      {"the town teleport: the technique side's place list, unpaid", kTech_TownTeleport, 9, 9,
       "create 66 m2", 0},
  };
  m68k_set_double(imk::kTownTeleport, [] {
    D6 = 0;  // the first page of a list of places
    return mf::note("town teleport");
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    party({{0, {c.tech}, {}, 3, 16, c.tp}, {3}});
    imk::frames = imk::Frames{};
    imk::frames.drawing_frames = true;
    std::vector<imk::Pad> script(4);
    for (imk::Pad p : imk::presses({kDown, kA, kA, kA, imk::kStart})) script.push_back(p);
    run_menu(script);
    EXPECT_EQ(tp(0), c.tp_after);
    EXPECT_EQ(rd8(Menu_Selection), c.selection);
    const Lines w = windows_from("create 58 m2");
    ASSERT_GE(w.size(), 2u);
    EXPECT_EQ(w[1], c.opened);
    EXPECT_FALSE(imk::frames.over);
  }
}

TEST_F(AbilityUseTest, WholePartyTechniquePassesOverCharacterSixAndTheDownMember) {
  struct Case {
    const char* name;
    u8 tech;
    bool heals;
    Lines closing;  // after the used-effect window's reopening
    std::string text;
  };
  const Case cases[] = {
      {"a heal: two amounts, two number windows", kPartyHeal, true,
       {"create 77 m1", "create 7A m1", "destroy 7A m1", "destroy 77 m1", "destroy 76 m2"},
       "26"},
      {"no amount for anyone: the count stays at 0, no number window", kPartyNoAmount, false,
       {"destroy 76 m2"}, "AC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.log.clear();
    party({{0, {c.tech}}, {6}, {3, {}, {}, 3, 16, 20, 10, 50, 0x04}, {5}});
    imk::frames = imk::Frames{};
    imk::frames.drawing_frames = true;
    amk::g_draw = 0;
    run({kDown, kA, kA, kA});
    EXPECT_EQ(tp(0), 20 - 6);
    EXPECT_EQ(hp(6), 10);
    EXPECT_EQ(hp(3), 10);
    EXPECT_EQ(hp(0) > 10, c.heals);
    EXPECT_EQ(hp(5) > 10, c.heals);
    EXPECT_EQ(status(3), 0x04) << "the down member untouched";
    Lines w = windows_from("create 76 m1");
    w.erase(w.begin());
    w.resize(std::min(w.size(), c.closing.size()));
    EXPECT_EQ(w, c.closing);
    // Every window the branch opened is closed again: the list is on top.
    EXPECT_EQ(windows_from("destroy 76 m2").at(1), "destroy 58 m2");
    const Lines texts = effect_texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], c.text) << "some members passed over, or no effect at all";
    EXPECT_FALSE(imk::frames.over);
  }
}

TEST_F(AbilityUseTest, ATechniqueBelowTheTextTableShowsTheNoEffectText) {
  party({{0, {kLowId}}, {3}});
  run({kDown, kA, kA, kA, kA});
  EXPECT_EQ(hp(0), 10 + first_amount(16, 5)) << "the effect itself takes hold";
  EXPECT_EQ(effect_texts(), (Lines{"541055", "AC"}));
}

}  // namespace
