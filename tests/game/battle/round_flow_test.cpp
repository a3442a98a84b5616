// A battle round run frame by frame through the battle's frame routine on
// a fake cartridge, with a scripted pad: the round start and its wait, the
// turn-end messages, the main options opening over four frames, commands
// entered member by member with the target cursors and back-stepping, and
// the escape, macro and vehicle paths up to their battle routines. The
// message chains and the turn order are doubles that write what those
// parts hand over; so is the technique window, except in the tests that
// run it and the item and macro windows for real.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "tests/game/battle/input_kit.h"

namespace {

using ktest::kA;
using ktest::kB;
using ktest::kC;
using ktest::kDown;
using ktest::kLeft;
using ktest::kRight;

constexpr u32 kUpdateNemQueue = 0x00B7B2, kRestoreStats = 0x0067CE, kOrderTurns = 0x0054CC;

// What a frame left behind.
struct FrameLog {
  u16 routine, input, member;
  u8 pad, sound;
  u16 window_corner;  // plane A, row 5, column 10: the main options' top-right corner
};

// A pad press in the first frame that starts with this input routine (bit
// 15 masked off) and, when `member` is not -1, this member.
struct Press {
  u16 input;
  int member;
  u8 pad;
};

// Where the later parts' routines were reached, by frame.
struct Reached {
  static inline int order_turns = 0, macro = 0, escaped = 0, escape_failed = 0;
  static inline int now = 0;
};

class RoundFlow : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ikit::tables(cart);
    ikit::names_and_icons(cart);
    fighter_classes();
    cursor_objects();
    Reached::order_turns = Reached::macro = Reached::escaped = Reached::escape_failed = 0;

    // A party of three: member 0 with a sword (type 1), member 1 with
    // technique 5 (one ally), member 2 unarmed; two enemies.
    bkit::party({0, 1, 2});
    for (u32 n = 1; n <= 3; n++) ikit::member(n).name("AL").hp(50, 50).tp(20, 20);
    ikit::item(cart, 0x20, 1);
    bkit::Stats::character(0).b(Stats_Equipment, 0x20);
    ikit::technique(cart, 5, 4, 0x12);
    bkit::Stats::character(1).b(Stats_Techniques, 5);
    ikit::enemy(6, 0, 0x100);
    ikit::enemy(8, 0, 0x140);
    wr16(Battle_Routine, 0x04);  // as loading leaves it

    m68k_set_double(kUpdateNemQueue, [] { return RTS(); });
    m68k_set_double(kRestoreStats, [] { return RTS(); });
    // The effect messages: shown, then the handshake cleared.
    m68k_set_double(ikit::input_routine(39), [] {
      wr8(Battle_Handshake, 0);
      wr16(Battle_InputRoutine, 0);
      return RTS();
    });
    m68k_set_double(kOrderTurns, [] {
      if (!Reached::order_turns) Reached::order_turns = Reached::now;
      return RTS();
    });
    m68k_set_double(ikit::input_routine(43), [] {
      if (!Reached::macro) Reached::macro = Reached::now;
      return RTS();
    });
    m68k_set_double(ikit::input_routine(35), [] {
      if (!Reached::escaped) Reached::escaped = Reached::now;
      return RTS();
    });
    m68k_set_double(ikit::input_routine(37), [] {
      if (!Reached::escape_failed) Reached::escape_failed = Reached::now;
      return RTS();
    });
    // The technique window: technique 5 chosen, aimed at one ally.
    m68k_set_double(ikit::input_routine(7), [] {
      u32 e = Battle_Commands + 4 * rd16(Battle_InputMember);
      wr8(e + Command_Id, 5);
      wr16(Battle_TargetCursorObj + BattleObj_Type, ObjType_AllyTargetCursor);
      wr16(Battle_InputRoutine, 13);
      return RTS();
    });
    // The technique window closed after the target: the command is done.
    m68k_set_double(ikit::input_routine(9), [] {
      wr16(Battle_InputRoutine, 6);
      return RTS();
    });
  }

  // Every fighter class's routines do nothing.
  void fighter_classes() {
    u32 lists = Battle_FighterClassTbl + 2 * Fighter_Count;
    for (u32 k = 0; k < Fighter_Count; k++) {
      cart.w(Battle_FighterClassTbl + 2 * k, (u16)(lists - Battle_FighterClassTbl));
    }
    for (u32 r = 0; r < 16; r++) cart.l(lists + 4 * r, 0x000AC0);  // Fighter_DoNothing
  }
  // The game's cursor objects at their type codes, with one-frame scripts.
  void cursor_objects() { ikit::cursor_objects(cart); }

  // Runs battle frames until `done` holds after a frame (or the budget
  // ends), pressing the scripted pads in order.
  std::vector<FrameLog> run(std::vector<Press> script, const std::function<bool()>& done,
                            int budget = 400) {
    static RoundFlow* self;
    self = this;
    script_ = std::move(script);
    next_ = 0;
    log_.clear();
    done_ = done;
    kit::FrameStepper stepper;
    stepper.budget(budget);
    stepper.run(
        [] {
          for (;;) {
            Reached::now = (int)self->log_.size() + 1;
            u8 pad = 0;
            if (self->next_ < self->script_.size()) {
              const Press& p = self->script_[self->next_];
              if ((rd16(Battle_InputRoutine) & 0x7FFF) == p.input &&
                  (p.member < 0 || rd16(Battle_InputMember) == p.member)) {
                pad = p.pad;
                self->next_++;
              }
            }
            wr8(Joypad_Held, pad);
            wr8(Joypad_Pressed, pad);
            wr8(Sound_Queue, 0);
            self->pad_ = pad;
            kit::call_routine(F_00093A);  // GameMode_Battle
          }
          return RTS();
        },
        [this](int) {
          log_.push_back({rd16(Battle_Routine), rd16(Battle_InputRoutine), rd16(Battle_InputMember),
                          pad_, rd8(Sound_Queue), ikit::cell(PlaneABuf, 10, 5)});
          ktest::vblank();
          return !done_();
        });
    EXPECT_EQ(next_, script_.size()) << "every scripted press was made";
    return log_;
  }

  // The first frame (1-based) whose log matches, or 0.
  static int first(const std::vector<FrameLog>& log, const std::function<bool(const FrameLog&)>& f,
                   int from = 1) {
    for (size_t i = (size_t)from - 1; i < log.size(); i++)
      if (f(log[i])) return (int)i + 1;
    return 0;
  }
  static u16 input(const FrameLog& l) { return l.input & 0x7FFF; }

  std::vector<Press> script_;
  size_t next_ = 0;
  u8 pad_ = 0;
  std::vector<FrameLog> log_;
  std::function<bool()> done_;
};

TEST_F(RoundFlow, CommandsEnteredMemberByMember) {
  std::vector<Press> script = {
      {2, -1, kA},        // Command
      {5, 0, kA},         // Attack: two enemies, the target cursor
      {12, -1, kRight},   // the second enemy
      {12, -1, kB | kA},  // B wins: back to the command cursor
      {5, 0, kC},         // Attack again (the cursor starts on the first enemy)
      {12, -1, kA},       // the first enemy
      {5, 1, kB},         // member 1 steps back to member 0
      {5, 0, kRight},     // Technique: member 0 has none
      {5, 0, kA},         // refused
      {5, 0, kLeft},      // Attack
      {5, 0, kA},        {12, -1, kRight}, {12, -1, kA},  // the second enemy this time
      {5, 1, kRight},                                     // Technique
      {5, 1, kA},                        // the window chooses technique 5 for one ally
      {13, -1, kRight},                  // the second ally place
      {13, -1, kA},      {5, 2, kLeft},  // Defend
      {5, 2, kA},
  };
  auto log = run(script, [] { return Reached::order_turns != 0; });
  ASSERT_NE(Reached::order_turns, 0) << "the turn order was reached";

  // The round start, nine frames of waiting, the turn-end step in the
  // eleventh frame with its messages, command input in the twelfth.
  EXPECT_EQ(log[0].routine, 0x02);
  EXPECT_EQ(log[9].routine, 0x1C);
  EXPECT_EQ(log[10].routine, 0x06);
  EXPECT_EQ(log[10].input, 0) << "the messages ran and cleared the handshake";
  int opening = first(log, [](const FrameLog& l) { return (l.input & 0x7FFF) == 1; });
  EXPECT_EQ(opening, 12);
  // The main options open over four frames; the continuation runs in the
  // frame the full window reaches the plane.
  int open = first(log, [](const FrameLog& l) { return l.input == 2; });
  EXPECT_EQ(open, opening + 3);
  EXPECT_EQ(log[open - 1].window_corner, 0xEEE9) << "the full window's top-right corner";
  EXPECT_NE(log[open - 2].window_corner, 0xEEE9);

  // Sounds: the refused Technique and the cancelled target request none.
  for (size_t i = 0; i < log.size(); i++) {
    const FrameLog& l = log[i];
    if (l.pad == (kB | kA)) {
      EXPECT_EQ(l.sound, 0) << "frame " << i + 1;
    }
    if ((l.pad & (kA | kC)) && i > 0 && input(log[i - 1]) == 5 && input(l) == 5) {
      EXPECT_EQ(l.sound, 0) << "a refused choice, frame " << i + 1;
    }
  }
  EXPECT_NE(
      first(log, [](const FrameLog& l) { return l.pad == kA && l.input == 5 && l.sound == 0; }), 0)
      << "the refusal happened";

  // Back-stepping: member 1's window, then member 0's again, then 1 and 2.
  std::vector<u16> members;
  for (const FrameLog& l : log)
    if (l.input == 0x8004 && (members.empty() || members.back() != l.member))
      members.push_back(l.member);
  EXPECT_EQ(members, (std::vector<u16>{0, 1, 0, 1, 2}));

  u32 e0 = ikit::entry(0), e1 = ikit::entry(1), e2 = ikit::entry(2);
  EXPECT_EQ(rd8(e0 + Command_Code), Cmd_Attack);
  EXPECT_EQ(rd16(e0 + Command_Target), 8);
  EXPECT_EQ(rd8(e1 + Command_Code), Cmd_Technique);
  EXPECT_EQ(rd8(e1 + Command_Id), 5);
  EXPECT_EQ(rd16(e1 + Command_Target), 2) << "place 1 of a party of three";
  EXPECT_EQ(rd8(e2 + Command_Code), Cmd_Defend);
  EXPECT_EQ(rd16(Battle_InputRoutine), 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x0E);
  for (u32 n = 1; n <= 5; n++) EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), 3) << n;
  EXPECT_EQ(rd16(Battle_ComdCursorObj + BattleObj_Type), 0);
  EXPECT_EQ(rd16(Battle_TargetCursorObj + BattleObj_Type), 0);
}

TEST_F(RoundFlow, EscapeWithAScriptedRoll) {
  // Member agility 30 against the formation's 20: the roll's low six bits
  // decide (p = ((r & 0x3F) + 10) x 2 fails at 40 or less).
  for (u32 n = 1; n <= 3; n++) bkit::Stats::character(n - 1).agility(30);
  bkit::Vars::formation({0, 20});
  struct Case {
    u16 draw;
    bool escaped;
  } cases[] = {{0x0000, false}, {0x003F, true}};
  for (const Case& c : cases) {
    bkit::Draws::install();
    bkit::Draws::use({c.draw});
    Reached::escaped = Reached::escape_failed = 0;
    wr16(Battle_Routine, 0x04);
    wr16(Battle_InputRoutine, 0);
    wr16(Battle_MainCursor, 0);
    bkit::Fighter(12).routine(3);
    auto log = run({{2, -1, kDown}, {2, -1, kDown}, {2, -1, kA}},
                   [] { return Reached::escaped || Reached::escape_failed; });
    EXPECT_EQ(bkit::Draws::count, 1);
    EXPECT_EQ(Reached::escaped != 0, c.escaped);
    EXPECT_EQ(Reached::escape_failed != 0, !c.escaped);
    EXPECT_EQ(rd16(fighter_slot(12) + Fighter_Routine), c.escaped ? 3 : 0);
    int run_routine = first(log, [](const FrameLog& l) { return l.routine == 0x0C; });
    ASSERT_NE(run_routine, 0);
    EXPECT_EQ(log[run_routine].routine, 0) << "the roll in the next frame";
  }
}

TEST_F(RoundFlow, MacroOptionReachesTheMacroWindows) {
  auto log = run({{2, -1, kDown}, {2, -1, kA}}, [] { return Reached::macro != 0; });
  ASSERT_NE(Reached::macro, 0);
  EXPECT_EQ(log[Reached::macro - 2].routine, 0x0A);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 2) << "no Command: routine words stay";
}

TEST_F(RoundFlow, MacroIsRefusedForAPartyOfOne) {
  bkit::party({0});
  for (u32 n = 2; n <= 3; n++) bkit::Fighter(n).cls(0);
  // Down to Macro, A refused (no sound), down to Run, A.
  bkit::Draws::use({0x003F});
  auto log = run({{2, -1, kDown}, {2, -1, kA}, {2, -1, kDown}, {2, -1, kA}},
                 [] { return Reached::escaped || Reached::escape_failed; });
  EXPECT_EQ(Reached::macro, 0);
  int refused = first(log, [](const FrameLog& l) { return l.pad == kA; });
  ASSERT_NE(refused, 0);
  EXPECT_EQ(log[refused - 1].input, 2);
  EXPECT_EQ(log[refused - 1].sound, 0);
}

// The technique window itself (input routines 7, 8, 13 and 9) between the
// command window and the next member: member 1 opens it, takes technique
// 5, aims it at the second ally place and the window closes into the
// command window's closing, which hands over to member 2.
TEST_F(RoundFlow, TechniqueThroughItsWindowAndTheAllyCursor) {
  m68k_set_double(ikit::input_routine(7), nullptr);
  m68k_set_double(ikit::input_routine(9), nullptr);
  ikit::list_windows(cart);
  ikit::name_table(cart, Technique_Names, 8, 'A');
  std::vector<Press> script = {
      {2, -1, kA},                     // Command
      {5, 0, kLeft},    {5, 0, kA},    // Defend
      {5, 1, kRight},   {5, 1, kA},    // Technique
      {8, -1, kA},                     // technique 5: one ally, the ally cursor
      {13, -1, kRight}, {13, -1, kA},  // the second ally place
      {5, 2, kLeft},    {5, 2, kA},    // Defend
  };
  auto log = run(script, [] { return Reached::order_turns != 0; });
  ASSERT_NE(Reached::order_turns, 0);
  const int opened = first(log, [](const FrameLog& l) { return input(l) == 7; });
  const int listed = first(log, [](const FrameLog& l) { return l.input == 8; });
  const int aimed = first(log, [](const FrameLog& l) { return l.input == 13; });
  const int closing = first(log, [](const FrameLog& l) { return l.input == 9; });
  const int next = first(
      log, [](const FrameLog& l) { return l.input == 6; }, closing + 1);
  ASSERT_NE(opened, 0);
  EXPECT_LT(opened, listed);
  EXPECT_LT(listed, aimed);
  EXPECT_LT(aimed, closing);
  EXPECT_LT(closing, next);
  EXPECT_EQ(log[(size_t)listed - 1].sound, 0);
  EXPECT_EQ(log[(size_t)aimed - 1].sound, 0xF3) << "the technique taken";
  EXPECT_NE(first(log, [](const FrameLog& l) { return l.input == 0x8004 && l.member == 2; }), 0)
      << "member 2's command window";
  u32 e1 = ikit::entry(1);
  EXPECT_EQ(rd8(e1 + Command_Code), Cmd_Technique);
  EXPECT_EQ(rd8(e1 + Command_Id), 5);
  EXPECT_EQ(rd16(e1 + Command_Target), 2) << "place 1 of a party of three";
  EXPECT_EQ(rd8(ikit::entry(2) + Command_Code), Cmd_Defend);
  EXPECT_EQ(rd16(Battle_Routine), 0x0E);
}

// The item window itself (input routines 22-25 and its build series): the
// bag's only copy of an item taken by member 0 is refused to member 1
// without a sound, and member 1 backs out of the window to the command
// cursor and defends.
TEST_F(RoundFlow, BagItemReservedByOneMemberIsRefusedToTheNext) {
  constexpr u8 kHerb = 0x30;
  ikit::list_windows(cart);
  ikit::name_table(cart, Item_Names, 60, '0');
  ikit::item(cart, kHerb, 0, 0);  // no target to choose
  wr8(Inventory, kHerb);
  std::vector<Press> script = {
      {2, -1, kA},                                // Command
      {5, 0, kLeft},  {5, 0, kLeft}, {5, 0, kA},  // Item
      {23, 0, kDown}, {23, 0, kA},                // the herb, after the sword
      {5, 1, kLeft},  {5, 1, kLeft}, {5, 1, kA},  // Item
      {23, 1, kA},                                // the same herb: refused
      {23, 1, kB},                                // back to the command cursor
      {5, 1, kRight}, {5, 1, kA},                 // Defend
      {5, 2, kLeft},  {5, 2, kA},                 // Defend
  };
  auto log = run(script, [] { return Reached::order_turns != 0; });
  ASSERT_NE(Reached::order_turns, 0);
  const int refused =
      first(log, [](const FrameLog& l) { return l.member == 1 && l.pad == kA && input(l) == 23; });
  ASSERT_NE(refused, 0);
  EXPECT_EQ(log[(size_t)refused - 1].sound, 0);
  EXPECT_NE(first(log, [](const FrameLog& l) { return l.member == 1 && input(l) == 25; }), 0);
  EXPECT_EQ(rd8(ikit::entry(0) + Command_Code), Cmd_Item);
  EXPECT_EQ(rd8(ikit::entry(0) + Command_Id), kHerb);
  EXPECT_EQ(rd8(ikit::entry(1) + Command_Code), Cmd_Defend);
  EXPECT_EQ(kit::ram_read(Battle_ItemReserved, 5), (std::vector<u8>{1, 0, 0, 0, 0}))
      << "member 0 keeps bag position 1";
}

// The macro windows themselves (input routines 43-50) between the main
// options and the turn order: macro 1 chosen with Down and A, its entries
// written into Battle_Commands, and the round handed to the turn order.
TEST_F(RoundFlow, MacroAppliedThroughItsWindowsReachesTheTurnOrder) {
  m68k_set_double(ikit::input_routine(43), nullptr);  // the real letter window
  // Every check passes as defend does; every command's text is defend's.
  for (u32 off : {0u, 2u, 4u, 6u, 8u}) {
    cart.w(Macro_CheckTbl + off, (u16)(0x004DEA - Macro_CheckTbl));
    cart.w(Macro_CommandTextTbl + off, (u16)(0x004F30 - Macro_CommandTextTbl));
  }
  cart.b(Battle_DefendText, {'D', 0xFF});
  for (u32 i = 0; i < Macro_Count * Macro_Size; i++) wr8(Macro_Table + i, 0);
  const u8 macro1[] = {2, 5, 0, 0, 0, 1, 0, 0, 1, 5, 0, 0};
  for (u32 i = 0; i < sizeof macro1; i++) wr8(Macro_Table + Macro_Size + i, macro1[i]);
  auto log = run({{2, -1, kDown}, {2, -1, kA}, {48, -1, kDown}, {48, -1, kA}},
                 [] { return Reached::order_turns != 0; });
  ASSERT_NE(Reached::order_turns, 0);
  for (u16 in : {43, 44, 48, 49, 50})
    EXPECT_NE(first(log, [in](const FrameLog& l) { return input(l) == in; }), 0) << in;
  EXPECT_EQ(rd8(Battle_MacroRound), 0xFF);
  EXPECT_EQ(rd8(ikit::entry(2) + Command_Code), 5);
  EXPECT_EQ(rd8(ikit::entry(0) + Command_Code), 1);
  EXPECT_EQ(rd8(ikit::entry(1) + Command_Code), 5);
  EXPECT_EQ(rd16(Battle_MacroNumber), 1);
  for (u32 n = 1; n <= 5; n++) EXPECT_EQ(rd16(fighter_slot(n) + Fighter_Routine), 3) << n;
}

class VehicleFlow : public RoundFlow {
 protected:
  void SetUp() override {
    RoundFlow::SetUp();
    wr16(Vehicle_Mode, 0x0001);
    bkit::Fighter(1).stats(Battle_VehicleStats);
    for (u32 n = 2; n <= 3; n++) bkit::Fighter(n).cls(0);
    wr8(Battle_VehicleStats + Stats_Skills, 0x2C);
    // The vehicle's skill window: the second skill chosen.
    m68k_set_double(ikit::input_routine(54), [] {
      wr8(Battle_VehicleSkillCursor, 1);
      wr16(Battle_InputRoutine, 53);
      return RTS();
    });
  }
};

TEST_F(VehicleFlow, AttackAimsWithTheEnemyCursor) {
  auto log =
      run({{52, -1, kA}, {12, -1, kRight}, {12, -1, kA}}, [] { return Reached::order_turns != 0; });
  ASSERT_NE(Reached::order_turns, 0);
  EXPECT_NE(first(log, [](const FrameLog& l) { return l.routine == ikit::kVehicleAttackRoutine; }),
            0);
  EXPECT_EQ(rd8(ikit::entry(0) + Command_Code), Cmd_VehicleAttack);
  EXPECT_EQ(rd8(ikit::entry(0) + Command_Id), 1);
  EXPECT_EQ(rd16(ikit::entry(0) + Command_Target), 8);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 2)
      << "no routine word from the vehicle's options";
}

TEST_F(VehicleFlow, CancelledAttackReturnsToTheOptionsAndTheSkillIsTaken) {
  auto log = run({{52, -1, kA}, {12, -1, kB}, {52, -1, kDown}, {52, -1, kA}},
                 [] { return Reached::order_turns != 0; });
  ASSERT_NE(Reached::order_turns, 0);
  EXPECT_NE(first(log, [](const FrameLog& l) { return l.routine == ikit::kVehicleSkillRoutine; }),
            0);
  EXPECT_EQ(rd8(ikit::entry(0) + Command_Code), Cmd_VehicleSkill);
  EXPECT_EQ(rd8(ikit::entry(0) + Command_Id), 4) << "the second set bit of 0x2C";
}

}  // namespace
