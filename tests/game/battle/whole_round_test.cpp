// A whole round run frame by frame through the battle's frame routine with
// a scripted pad and scripted draws: commands entered, the turn order, each
// turn handed to the actor's fighter routine and closed through 0x16, 0x12
// and 0x1E, a lost turn, a replaced target, the end of the round and the
// next round's upkeep up to its command input. The fighters' actions, the
// enemy-group name windows, a physical attack's effect and the message
// chains are doubles that write what those parts hand over.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "tests/game/battle/turn_kit.h"

namespace {

using bkit::Draws;
using ikit::enemy;
using ikit::member;
using ktest::kA;
using ktest::kLeft;

// Routines of the game the doubles stand in for: the fighters' action
// routines and the enemy-group name window's erasing step are reached
// through the class lists at these addresses.
constexpr u32 kActionAt = 0x008D0E, kNamesErasedAt = 0x008D9A;
constexpr u32 kUpdateNemQueue = 0x00B7B2, kDoAttackEffect = 0x005CE6;

struct Act {
  u32 actor;
  u8 command;
  u16 target;
  bool operator==(const Act& o) const {
    return actor == o.actor && command == o.command && target == o.target;
  }
};
std::ostream& operator<<(std::ostream& os, const Act& a) {
  return os << "{" << a.actor << ", " << (int)a.command << ", " << a.target << "}";
}

std::vector<Act> acts;
int effects = 0, messages = 0;

// A fighter's action: a member's attack takes 60 HP and ends with the
// attack's effect (0x16); an enemy's attack puts its target to sleep and
// ends as the sleep effect does (0x12). Every target result is set.
u32 action() {
  u32 slot = (A4 - Battle_Fighters) / Fighter_Size + 1;
  u16 target = rd16(Battle_Target);
  acts.push_back({slot, rd8(Battle_ActionCommand), target});
  wr16(A4 + Fighter_Routine, 0);
  for (u32 s = 0; s < 9; s++) wr8(Battle_TargetResults + s, 0xFF);
  wr8(Battle_TargetResults + target - 1, 0);
  u32 stats = rd32(fighter_slot(target) + Fighter_Stats);
  if (slot <= 5) {
    u16 hp = rd16(stats + Stats_HP);
    wr16(stats + Stats_HP, hp > 60 ? hp - 60 : 0);
    if (hp <= 60) wr8(stats + Stats_Status, rd8(stats + Stats_Status) | Status_Down);
    wr16(Battle_Routine, 0x16);
  } else {
    wr8(stats + Stats_Status, rd8(stats + Stats_Status) | Status_Asleep);
    wr8(stats + Stats_Agility + Triple_InForce, 0);
    wr16(Battle_Routine, 0x12);
  }
  return RTS();
}

class WholeRound : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    tkit::tables(cart);
    ikit::names_and_icons(cart);
    cursor_objects();
    fighter_classes();
    acts.clear();
    effects = messages = 0;

    bkit::party({0, 1, 2});
    member(1).name("AL").hp(50, 50).triple(Stats_Agility, 50, 50, 50);
    member(2).name("BO").hp(50, 50).triple(Stats_Agility, 10, 10, 10);
    member(3).name("CY").hp(50, 50).triple(Stats_Agility, 5, 5, 5);
    ikit::item(cart, 0x20, 1);
    bkit::Stats::character(0).b(Stats_Equipment, 0x20);
    bkit::Stats::character(1).b(Stats_Equipment + 1, 0x20);
    enemy(6, 0, 0x100).hp(50, 50).triple(Stats_Agility, 30, 30, 30);
    enemy(8, 0, 0x140).hp(100, 100).triple(Stats_Agility, 20, 20, 20);
    bkit::Fighter(10).cls(Class_GroupName1);
    bkit::Fighter(11).cls(Class_GroupName2);
    wr16(Battle_Routine, 0x04);  // as loading leaves it

    m68k_set_double(kUpdateNemQueue, [] { return RTS(); });
    m68k_set_double(kActionAt, action);
    // The group name windows erased: the turns start.
    m68k_set_double(kNamesErasedAt, [] {
      wr16(A4 + Fighter_Routine, 0);
      wr16(Battle_Routine, 0x10);
      return RTS();
    });
    // A physical attack's effect: its object ends in the effect messages
    // and the end of the action.
    m68k_set_double(kDoAttackEffect, [] {
      effects++;
      wr16(Battle_InputRoutine, 39);
      wr16(Battle_Routine, 0x12);
      return RTS();
    });
    // The effect messages: shown, then the handshake cleared.
    m68k_set_double(ikit::input_routine(39), [] {
      messages++;
      wr8(Battle_Handshake, 0);
      wr16(Battle_InputRoutine, 0);
      return RTS();
    });
  }

  // Class lists: routine 10 (an attack) and 6 (defend) run the action
  // double, class 6's routine 3 the names' erasing, everything else does
  // nothing.
  void fighter_classes() {
    u32 lists = Battle_FighterClassTbl + 2 * Fighter_Count;
    u32 names = lists + 4 * 24;
    for (u32 k = 0; k < Fighter_Count; k++)
      cart.w(Battle_FighterClassTbl + 2 * k,
             (u16)((k == Class_GroupName1 - 1 ? names : lists) - Battle_FighterClassTbl));
    for (u32 r = 0; r < 24; r++) {
      cart.l(lists + 4 * r, 0x000AC0);  // Fighter_DoNothing
      cart.l(names + 4 * r, 0x000AC0);
    }
    cart.l(lists + 4 * (tkit::kCommandRoutines[0] - 1), kActionAt);
    cart.l(lists + 4 * (tkit::kCommandRoutines[4] - 1), kActionAt);
    cart.l(names + 4 * 2, kNamesErasedAt);
  }
  void cursor_objects() { ikit::cursor_objects(cart); }
};

struct Press {
  u16 input;
  int member;
  u8 pad;
};

TEST_F(WholeRound, FromCommandInputToTheNextRound) {
  static std::vector<Press> script = {
      {2, -1, kA},                   // Command
      {5, 0, kA},     {12, -1, kA},  // member 0 attacks the first enemy (slot 6)
      {5, 1, kA},     {12, -1, kA},  // member 1 too
      {5, 2, kLeft},  {5, 2, kA},    // member 2 defends
  };
  static size_t next;
  static bool round_over;
  static std::vector<u16> routines;
  next = 0;
  round_over = false;
  routines.clear();
  // The keys' nine words (no random parts: 0 mod 25), the enemies' targets
  // among three standing members (slot 1 at a byte of 0xA0 or more, slot 3
  // below 0x50), then the next round's upkeep: the sleeping member wakes.
  Draws::use({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00FF, 0x0000, 0x0010, 0x0000, 0x0001});

  kit::FrameStepper stepper;
  stepper.budget(600);
  stepper.run(
      [] {
        for (;;) {
          u8 pad = 0;
          if (next < script.size()) {
            const Press& p = script[next];
            if ((rd16(Battle_InputRoutine) & 0x7FFF) == p.input &&
                (p.member < 0 || rd16(Battle_InputMember) == p.member)) {
              pad = p.pad;
              next++;
            }
          }
          wr8(Joypad_Held, pad);
          wr8(Joypad_Pressed, pad);
          kit::call_routine(F_00093A);  // GameMode_Battle
        }
        return RTS();
      },
      [](int) {
        u16 r = rd16(Battle_Routine);
        if (!routines.empty() || r == 0x0E)
          if (routines.empty() || routines.back() != r) routines.push_back(r);
        if (r == 0x04) round_over = true;
        ktest::vblank();
        return !(round_over && (rd16(Battle_InputRoutine) & 0x7FFF) == 1);
      });
  ASSERT_TRUE(round_over) << "the round ended";
  EXPECT_EQ(next, script.size()) << "every scripted press was made";

  // Member 0 fells enemy 6, whose turn is lost; enemy 8 puts member 2 to
  // sleep, whose turn is lost; member 1's target 6 has vanished and becomes
  // enemy 8, the only one standing.
  EXPECT_EQ(acts, (std::vector<Act>{{1, Cmd_Attack, 6}, {8, Cmd_Attack, 3}, {2, Cmd_Attack, 8}}));
  EXPECT_EQ(effects, 2) << "the members' attacks end through 0x16";
  EXPECT_EQ(routines, (std::vector<u16>{0x0E, 0x10, 0x16, 0x12, 0x1E, 0x10, 0x12, 0x1E, 0x10, 0x16,
                                        0x12, 0x1E, 0x10, 0x04, 0x02, 0x1C, 0x06, 0x00}));
  EXPECT_EQ(Draws::count, 14) << "every scripted draw was made, none more";

  // The round's end: the commands cleared, the next round's upkeep woke
  // the sleeper with its agility and showed it, and command input opened.
  for (u32 s = 6; s <= 9; s++) EXPECT_EQ(bkit::Vars::command_code(s), 0) << s;
  EXPECT_EQ(rd16(Battle_Commands + 4 * 7 + Command_Target), 0) << "enemy 8's target cleared";
  u32 sleeper = bkit::Stats::character(2).addr();
  EXPECT_EQ(rd8(sleeper + Stats_Status) & StatusMask_Asleep, 0);
  EXPECT_EQ(rd8(sleeper + Stats_Agility + Triple_InForce), 5);
  EXPECT_EQ(rd8(Battle_EffectTargets + 2 * 2), 14);
  EXPECT_EQ(messages, 4) << "the two attacks' effects and the two upkeeps' messages";
  EXPECT_EQ(rd8(Battle_EnemyStats + Stats_Status) & Status_Down, Status_Down);
  EXPECT_EQ(rd16(Battle_EnemyStats + 2 * Stats_Size + Stats_HP), 40);
  EXPECT_EQ(rd16(Battle_TurnNumber), 6);
  EXPECT_EQ(rd16(fighter_slot(Slot_ActionName) + Fighter_Routine), 3);
}

}  // namespace
