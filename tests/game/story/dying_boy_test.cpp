// The dying boy's healing scene: who may start it, the remedy taken from
// the bag, each member sent to its own spot (the fifth whoever it is), the
// sword's effect run once a frame until it marks its end while Dada is
// hidden, and the walk settings given back at the end.
#include <gtest/gtest.h>

#include <map>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kDyingBoy = 0x072D94;
constexpr u32 kSwordRoutine = 0x04C000;
constexpr u8 kFatherMet = 0xA9, kHealed = 0xAA;
constexpr u8 kRemedy = 0x8A;
constexpr u16 kWalker = 0x8008;

class DyingBoy : public st::StoryTest {
 protected:
  int sword_runs = 0;
  int mark_on_run = 3;             // the sword marks its end on this run
  std::vector<u32> sword_a4;        // A4 of each run
  std::vector<bool> dada_hidden;    // Dada's hidden bit at each run
  u32 dada_slot = 0;
  u8 walk_bits_while_gathering = 0, speed_while_gathering = 0xEE;

  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    wr16(Text_Resume_Ptr, 0x3200);
    rec.on(kSwordRoutine, "FieldObj_DadaZavaSword", "a4", [this] {
      sword_a4.push_back(A4 & 0xFFFFFF);
      dada_hidden.push_back(rd8(slot(dada_slot) + FieldObj_Flags) & 0x02);
      if (++sword_runs == mark_on_run) wr16(A4 + FieldObj_Work, 0xFFFF);
    });
    rec.on(st::at::DoMainUpdatesLoop, "DoMainUpdatesLoop", "d0.w", [this] {
      walk_bits_while_gathering = rd8(Field_PartyWalkFlags);
      speed_while_gathering = rd8(Field_MoveSpeed);
    });
  }

  void stage(std::initializer_list<u8> ids, bool father_met, bool healed, bool remedy) {
    rec.clear();
    sword_runs = 0;
    sword_a4.clear();
    dada_hidden.clear();
    for (u32 i = 0; i < 0x40 * 20; i++) wr8(Field_ObjectTable + i, 0);
    party(ids);
    u32 n = 0;
    for (u8 id : ids) {
      object(n, kWalker, (u16)(0x0100 + 0x20 * n), 0x0300);
      if (id == 0) dada_slot = n;
      n++;
    }
    wr16(slot(0) + FieldObj_AnimOffset, 0x04);
    object(14, 0x8194, 0x01F0, 0x0190);
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    if (father_met) wr8(EventFlags + kFatherMet / 8, 0x40);
    if (healed) wr8(EventFlags + kHealed / 8, rd8(EventFlags + kHealed / 8) | 0x20);
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, 0);
    wr8(Inventory + 0, 0x11);
    if (remedy) wr8(Inventory + 1, kRemedy);
    wr8(Inventory + 2, 0x22);
    wr8(Field_MoveSpeed, 1);
    wr8(Field_PartyWalkFlags, 0);
  }
};

// Only a father met, a boy not yet healed and the remedy carried start the
// scene; otherwise the boy speaks and nothing changes.
TEST_F(DyingBoy, StartsOnlyWithFatherMetAndRemedy) {
  struct Case {
    const char* name;
    bool father_met, healed, remedy;
    const char* text;
  };
  const Case cases[] = {
      {"healed already", true, true, true, "d0=3E"},
      {"father not met", false, false, true, "d0=3B"},
      {"no remedy", true, false, false, "d0=3B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage({0, 3, 5, 7}, c.father_met, c.healed, c.remedy);
    run_event(0x20, kDyingBoy);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{c.text});
    EXPECT_EQ(rd8(Inventory + 1), c.remedy ? kRemedy : 0) << "the remedy stays";
    EXPECT_EQ(rd8(EventFlags + kHealed / 8) & 0x20, c.healed ? 0x20 : 0);
    EXPECT_EQ(sword_runs, 0);
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{"a4=FFC380 d0=0000"});
  }
}

// Each member walks to its own spot, found by character id wherever it
// stands in the party; the fifth spot goes to the first of Vido, Duro,
// Zedo, Zovo, Dize, Daro in the party, and to no one in a party of four.
TEST_F(DyingBoy, EveryMemberGetsItsOwnSpot) {
  using Spot = std::pair<u16, u16>;
  const std::map<u8, Spot> spots = {{0, {0x01F0, 0x01C0}}, {3, {0x01E0, 0x01A0}},
                                    {5, {0x01F0, 0x01A0}}, {7, {0x0200, 0x01A0}}};
  const Spot fifth = {0x0210, 0x01A0};
  struct Case {
    std::vector<u8> ids;
  };
  const Case cases[] = {{{0, 3, 5, 7, 2}}, {{3, 0, 7, 5, 9}}, {{7, 5, 3, 10, 0}},
                        {{0, 3, 5, 7, 8}}, {{5, 7, 0, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.ids));
    stage({}, true, false, true);  // the party list is written below
    for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, i < c.ids.size() ? c.ids[i] : 0xFF);
    std::vector<Spot> at_gathering(c.ids.size());
    for (u32 n = 0; n < c.ids.size(); n++) {
      object(n, kWalker, (u16)(0x0100 + 0x20 * n), 0x0300);
      if (c.ids[n] == 0) dada_slot = n;
    }
    object(14, 0x8194, 0x01F0, 0x0190);
    rec.on(st::at::DoMainUpdatesLoop, "DoMainUpdatesLoop", "d0.w", [&] {
      walk_bits_while_gathering = rd8(Field_PartyWalkFlags);
      speed_while_gathering = rd8(Field_MoveSpeed);
      for (u32 n = 0; n < c.ids.size(); n++)
        at_gathering[n] = {rd16(slot(n) + FieldObj_TargetX), rd16(slot(n) + FieldObj_TargetY)};
    });
    run_event(0x20, kDyingBoy);
    for (u32 n = 0; n < c.ids.size(); n++) {
      const auto it = spots.find(c.ids[n]);
      const Spot want = it != spots.end() ? it->second : fifth;
      EXPECT_EQ(at_gathering[n], want) << "slot " << n << ", character " << int(c.ids[n]);
    }
    EXPECT_EQ(rec.regs_of("DoMainUpdatesLoop"), std::vector<std::string>{"d0=0095"});
    EXPECT_EQ(walk_bits_while_gathering, 0x05) << "targets held, camera still";
    EXPECT_EQ(speed_while_gathering, 0);
  }
}

// The sword runs on its slot once a frame, the first run setting it up,
// until the run that marks its end; Dada is hidden throughout and shown
// again, the slot freed; the walk settings come back and the flag is set.
TEST_F(DyingBoy, SwordRunsUntilItsMark) {
  for (int mark : {2, 3, 40}) {
    SCOPED_TRACE(mark);
    stage({0, 3, 5, 7}, true, false, true);
    mark_on_run = mark;
    u16 type_at_first_run = 0;
    int frames_at_first = -1;
    rec.on(kSwordRoutine, "FieldObj_DadaZavaSword", "a4", [&] {
      if (sword_runs == 0) {
        type_at_first_run = rd16(slot(18) + FieldObj_Type);
        frames_at_first = rec.frames();
      }
      sword_a4.push_back(A4 & 0xFFFFFF);
      dada_hidden.push_back(rd8(slot(dada_slot) + FieldObj_Flags) & 0x02);
      if (++sword_runs == mark_on_run) wr16(A4 + FieldObj_Work, 0xFFFF);
    });
    stepper.budget(2000);
    const u32 sp = A7;
    stepper.run(F_072D94);
    ASSERT_TRUE(stepper.finished());
    EXPECT_EQ(A7, sp);

    EXPECT_EQ(sword_runs, mark) << "runs until the mark, then stops";
    EXPECT_EQ(type_at_first_run, 0x0334) << "set up by its first run";
    for (u32 a : sword_a4) EXPECT_EQ(a, slot(18) & 0xFFFFFF);
    for (bool h : dada_hidden) EXPECT_TRUE(h);
    EXPECT_EQ(rec.frames() - frames_at_first, mark + 1) << "one frame a run, and the removal's";
    EXPECT_EQ(rd8(slot(dada_slot) + FieldObj_Flags) & 0x02, 0) << "Dada drawn again";
    EXPECT_EQ(rd16(slot(18) + FieldObj_Type), 0);

    EXPECT_EQ(rd8(Inventory + 0), 0x11);
    EXPECT_EQ(rd8(Inventory + 1), 0x22) << "the remedy gone, the bag packed";
    EXPECT_EQ(rd8(Inventory + 2), 0);
    EXPECT_TRUE(flag_set(EventFlags, kHealed));
    EXPECT_EQ(rd8(Field_MoveSpeed), 1);
    EXPECT_EQ(rd8(Field_PartyWalkFlags), 0);
    EXPECT_EQ(rec.regs_of("Event_MoveObject"), std::vector<std::string>{"a4=FFC000 d0=01A0 d1=01C0"})
        << "Dada alone steps up";
    EXPECT_EQ(rec.regs_of("Event_MoveObjectStatic"),
              std::vector<std::string>{"a4=FFC000 d0=01A0 d1=01D0"});
    EXPECT_EQ(rec.regs_of("Event_RunDialogue"),
              (std::vector<std::string>{"a0=FF3200", "a0=FF3200", "a0=FF3200"}));
  }
}

// Dada's own steps (turning left, hidden during the effect, stepping up
// alone) go to his object wherever he stands; the closing walk is the
// leader's, whoever leads.
TEST_F(DyingBoy, DadaFoundWhereverHeStands) {
  stage({3, 5, 0, 7}, true, false, true);
  ASSERT_EQ(dada_slot, 2u);
  run_event(0x20, kDyingBoy);
  ASSERT_EQ(sword_runs, mark_on_run);
  for (bool h : dada_hidden) EXPECT_TRUE(h) << "Dada hidden while the sword runs";
  for (u32 n : {0u, 1u, 3u}) EXPECT_EQ(rd8(slot(n) + FieldObj_Flags) & 0x02, 0) << "slot " << n;
  EXPECT_EQ(rd8(slot(2) + FieldObj_Flags) & 0x02, 0) << "Dada drawn again";
  const std::vector<std::string> turns = rec.regs_of("Event_UpdateObjFacing");
  EXPECT_EQ(turns, (std::vector<std::string>{"a4=FFC380 d0=0000", "a4=FFC080 d0=000C"}));
  EXPECT_EQ(rec.regs_of("Event_MoveObject"), std::vector<std::string>{"a4=FFC080 d0=01A0 d1=01C0"});
  EXPECT_EQ(rec.regs_of("Event_MoveObjectStatic"),
            std::vector<std::string>{"a4=FFC000 d0=01A0 d1=01D0"});
}

}  // namespace
