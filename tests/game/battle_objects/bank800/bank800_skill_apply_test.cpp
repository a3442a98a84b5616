// The enemy skill application objects (the first run told by bit 7 of
// + 0x04, which the allocator leaves as it was) and the VSRAM write
// command.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank800/bank800_kit.h"

namespace {

using b800::seen;
using okit::Obj;

class Bank800SkillApply : public b800::Bank800Test {};

TEST_F(Bank800SkillApply, AppliesOnceThenWaitsForTheResultDisplay) {
  struct Case {
    const char* name;
    m68k_func* fn;
    u8 marks;          // + 0x04 as the slot's previous object left it
    int clear_before;  // the display's handshake cleared before this run
    bool applies;
    int ends;
    bool turn_flow;  // Battle_Routine 0x16 (else the phase byte cleared)
  };
  const Case cases[] = {
      {"hands the turn back", F_024C24, 0x00, 4, true, 4, true},
      {"handshake already clear in the next frame", F_024C24, 0x00, 2, true, 2, true},
      {"stale bit 7: no application, waits at once", F_024C24, 0x80, 3, false, 3, true},
      {"clears the phase", F_024C94, 0x00, 4, true, 4, false},
      {"clears the phase, stale bit 7", F_024C94, 0x81, 1, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stage();
    object(1008).flags(0x90).b(BattleObj_Progress, c.marks);
    wr16(Battle_InputRoutine, 0);
    wr8(Battle_Handshake, 0x7E);  // from an earlier display, still running
    wr8(Battle_AttackPhase, 4);
    bool hidden_after_first = false;
    std::vector<b800::Frame> log = play(c.fn, 10, [&](int f) {
      if (f == c.clear_before) wr8(Battle_Handshake, 0);
      if (f == 2) hidden_after_first = Obj(b800::kObj).flags() >> BattleObjFlag_Hidden & 1;
    });
    EXPECT_EQ((int)log.size(), c.ends);
    EXPECT_EQ(log.back().type, 0);
    if (c.applies) {
      EXPECT_EQ(seen.skills, (std::vector<std::pair<u16, u16>>{{b800::kSkillId, 0}}));
      EXPECT_EQ(rd16(Battle_InputRoutine), 39);
      EXPECT_TRUE(hidden_after_first);
    } else {
      EXPECT_TRUE(seen.skills.empty());
      EXPECT_EQ(rd16(Battle_InputRoutine), 0);
    }
    if (c.turn_flow) {
      EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
      EXPECT_EQ(rd8(Battle_AttackPhase), 4);
      EXPECT_EQ(Obj(b800::kObj).flags() & 0x90, 0);
    } else {
      EXPECT_EQ(rd16(Battle_Routine), 0x0010);
      EXPECT_EQ(rd8(Battle_AttackPhase), 0);
      EXPECT_EQ(Obj(b800::kObj).flags() & 0x90, 0x90);
    }
  }
}

TEST_F(Bank800SkillApply, VsramWriteCommand) {
  struct Case {
    u16 addr;
    u32 command;
  };
  constexpr u32 kAt = 0xFF3000;  // stands for the control port
  for (const Case& c : {Case{0xFFFE, 0x7FFE0013}, Case{0x0000, 0x40000010}, Case{0x004C, 0x404C0010}}) {
    SCOPED_TRACE(c.addr);
    wr32(kAt, 0);
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x11111111u * (u32)(i + 1);
    D0 = 0xABCD0000u | c.addr;
    A6 = kAt;
    m68k.N = m68k.Z = m68k.V = m68k.C = 1;
    m68k.X = 1;
    M68kState before = m68k;
    kit::call_routine(F_0249BE);
    EXPECT_EQ(D1, c.command);
    EXPECT_EQ(rd32(kAt), c.command);
    EXPECT_FALSE(m68k.N || m68k.Z || m68k.V || m68k.C);
    EXPECT_EQ(m68k.X, 1);
    kit::expect_regs_kept(before, "d1");
  }
}

}  // namespace
