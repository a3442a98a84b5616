// The 300 range's phase starters and the flash and charge objects played
// frame by frame: the body cells erased and drawn back, the phase byte
// handed on, the skill applied through the handshake, and the waits that
// count only the frames their condition holds.
#include <gtest/gtest.h>

#include "tests/game/battle_objects/bank300/bank300_skill_kit.h"

namespace {

using namespace b300a;

class PhaseStarters : public Bank300Test {};

constexpr u32 kStarter = 0x0175A2, kTwin = 0x017986, kFlash = 0x0177D0, kCharge = 0x01769E;

// The starter, the flash and the charge as one attack: phase 1 from the
// starter on its frame 12, phase 2 when the flash has played, the skill
// applied at the end of the charge's release, phase 3 once the messages are
// over, and the starter's close five frames later with the body drawn back
// and the windows' save refreshed.
TEST_F(PhaseStarters, SkillAttackRunsThroughItsPhases) {
  script(FlashAtk_Script, 2, 2);          // ends on call 5
  script(TakeOver_AttackSpriteScript, 2, 2);     // ends on call 5
  script(PlayOnce_LoopScript, 3, 1);
  script(SweepTakeOver_ShotScript, 2, 2);  // ends on call 5
  enter300({kStarter, kFlash, kCharge});
  object(40, 0);
  object(41, 1).x(0x0150);
  object(42, 2);
  okit::TurnFlow::clear_handshake_after(3);
  for (u32 r = 0; r < 16; r++)
    for (u32 c = 0; c < 40; c++) wr16(cell_at(c, r), (u16)(0x4000 + 0x40 * r + c));
  for (u32 a = Battle_WindowSave; a < Battle_WindowSave + 21 * Battle_WindowSaveRow; a += 2) wr16(a, 0xEEEE);

  std::vector<std::pair<int, u8>> phases;
  int handshake = 0, flash_shown = 0, charge_end = 0;
  int end = run(40, 80, [](int) {}, [&](int f) {
    if (phases.empty() || phases.back().second != rd8(Battle_AttackPhase))
      phases.push_back({f, rd8(Battle_AttackPhase)});
    if (!handshake && rd8(Battle_Handshake) == 0xFF) {
      handshake = f;
      EXPECT_EQ(rd16(Battle_InputRoutine), 0x0027);
      EXPECT_FALSE(shown(42)) << "hidden while the messages run";
    }
    if (!flash_shown && alive(41) && shown(41)) flash_shown = f;
    if (!charge_end && !alive(42)) charge_end = f;
    if (f == 1) {
      for (u32 r = 8; r < 12; r++) EXPECT_EQ(cell(21, r), 0) << "erased row " << r;
      EXPECT_EQ(cell(21, 7), 0x4000 + 0x40 * 7 + 21);
      EXPECT_EQ(cell(21, 12), 0x4000 + 0x40 * 12 + 21);
      EXPECT_EQ(cell(20, 8), 0x4000 + 0x40 * 8 + 20);
      EXPECT_EQ(cell(22, 8), 0x4000 + 0x40 * 8 + 22);
      EXPECT_TRUE(shown(40));
      EXPECT_EQ(x_of(41), 0x0150) << "the flash keeps its creator's X";
      EXPECT_EQ(y_of(41), 0x00C0);
      EXPECT_EQ(rd16(battle_obj_slot(41) + BattleObj_Vram), kOwnerVram + 0x06C0);
      EXPECT_EQ(x_of(42), kOwnerX + 12);
      EXPECT_EQ(y_of(42), 0x00C5);
      EXPECT_EQ(rd16(battle_obj_slot(42) + BattleObj_Vram), kOwnerVram + 0x0460);
    }
    if (f == 4) { EXPECT_EQ(mapping_of(40), PhaseStarter_Mapping1); }
    if (f == 5) { EXPECT_EQ(mapping_of(40), PhaseStarter_Mapping2); }
    if (f == 39) { EXPECT_EQ(mapping_of(40), PhaseStarter_Mapping1) << "the close's picture"; }
    if (alive(40)) { EXPECT_EQ(rd16(Battle_Routine), 0x0010); }
  });
  // The flash sets 0 at its set-up; the starter 1 on frame 12; the flash
  // shows on its 16th phase-1 frame (27) and ends on its fifth call (31)
  // with 2; the charge's release (31-35) applies the skill; the messages
  // take 3 frames, so the charge ends with 3 on frame 38, which the starter
  // (an earlier slot) sees from frame 39 on.
  EXPECT_EQ(phases, (std::vector<std::pair<int, u8>>{{1, 0}, {12, 1}, {31, 2}, {38, 3}}));
  EXPECT_EQ(flash_shown, 27);
  EXPECT_EQ(handshake, 35);
  EXPECT_EQ(calls_of("skill"), std::vector<std::string>{"35 skill 0033"});
  EXPECT_EQ(charge_end, 38) << "the frame the handshake is cleared";
  EXPECT_EQ(end, 43) << "the fifth frame that sees phase 3";
  EXPECT_EQ(sound_frames(0xD6), std::vector<int>{1});
  EXPECT_EQ(sound_frames(0xCD), std::vector<int>{12});
  EXPECT_EQ(sound_frames(0xDC), std::vector<int>{27});
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_EQ(calls_of("draw"), std::vector<std::string>{"43 draw 207B76 4x8"});
  // Plane rows 4-14 (the erased cells included: the drawing is a double)
  // into the save from row 4; row 15 and the rows above are left.
  for (u32 r = 4; r < 15; r++)
    for (u32 c = 0; c < 40; c++)
      ASSERT_EQ(rd16(Battle_WindowSave + Battle_WindowSaveRow * r + 2 * c), cell(c, r)) << c << "," << r;
  EXPECT_EQ(rd16(Battle_WindowSave + Battle_WindowSaveRow * 14 + 2 * 39), 0x4000 + 0x40 * 14 + 39);
  EXPECT_EQ(rd16(Battle_WindowSave + Battle_WindowSaveRow * 15), 0xEEEE);
  EXPECT_EQ(rd16(Battle_WindowSave + Battle_WindowSaveRow * 4 - 2), 0xEEEE);
}

// Both starters: their pictures, the first phase (a value or a bit), and a
// close that counts only the frames on which its condition holds.
TEST_F(PhaseStarters, StartersSignalTheirPhaseAndCloseOnTheFifthFrameThatSeesItsEnd) {
  struct Case {
    const char* name;
    u32 routine;
    u8 phase_before;                // the byte when the attack begins
    u8 closed, not_closed;          // the byte that closes it, one that does not
    int signal;                     // the frame the first phase appears
    u8 signalled;                   // the byte after it
    u32 mapping1, mapping2;
    bool refreshes_save;
  } cases[] = {
      {"starter, phase 3 left over", kStarter, 3, 3, 2, 12, 1, PhaseStarter_Mapping1, PhaseStarter_Mapping2,
       true},
      {"twin, other bits kept", kTwin, 0x11, 0x04, 0x0B, 13, 0x13, TwinStarter_Mapping1, TwinStarter_Mapping2,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restage();
    enter300({c.routine});
    object(40, 0);
    bodykit::seen = bodykit::Seen{};
    wr8(Battle_AttackPhase, c.phase_before);
    for (u32 a = Battle_WindowSave; a < Battle_WindowSave + 21 * Battle_WindowSaveRow; a += 2) wr16(a, 0xEEEE);
    int signal = 0;
    // From frame 20 the closing byte, but not on frame 22.
    int end = run(40, 60, [&](int f) {
      if (f >= 20) wr8(Battle_AttackPhase, f == 22 ? c.not_closed : c.closed);
      if (f == 20) wr8(battle_obj_slot(40) + BattleObj_Flags, 1u << BattleObjFlag_Hidden);
    }, [&](int f) {
      if (!signal && f < 20 && rd8(Battle_AttackPhase) != c.phase_before) {
        signal = f;
        EXPECT_EQ(rd8(Battle_AttackPhase), c.signalled);
        EXPECT_EQ(state_of(40), 4);
      }
      if (f == 4) { EXPECT_EQ(mapping_of(40), c.mapping1); }
      if (f == 19) { EXPECT_EQ(mapping_of(40), c.mapping2); }
      if (f == 20) {
        EXPECT_EQ(mapping_of(40), c.mapping1);
        EXPECT_EQ(shown(40), c.routine == kTwin) << "the twin shows itself at its close";
      }
    });
    EXPECT_EQ(signal, c.signal);
    EXPECT_EQ(end, 25) << "frames 20, 21, 23, 24, 25";
    EXPECT_EQ(sound_frames(0xD6), std::vector<int>{1});
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
    EXPECT_EQ(calls_of("draw"), std::vector<std::string>{"25 draw 207B76 4x8"});
    EXPECT_EQ(rd16(Battle_WindowSave + Battle_WindowSaveRow * 4) != 0xEEEE, c.refreshes_save);
    if (c.routine == kTwin) {
      ASSERT_EQ(bodykit::seen.pieces.size(), 3u);
      for (u32 i = 0; i < 3; i++) {
        EXPECT_EQ(bodykit::seen.pieces[i].a, TwinStarter_EraseRecords) << i;
        EXPECT_EQ(bodykit::seen.pieces[i].d1, 2 - i) << "records 2, 1, 0";
      }
    }
  }
}

// The flash counts its 16 frames only while the phase is 1: it pauses on
// other frames and goes on from its count.
TEST_F(PhaseStarters, FlashCountsOnlyPhaseOneFrames) {
  script(FlashAtk_Script, 1, 3);  // ends on call 4
  enter300({kFlash});
  object(40, 0);
  int shown_at = 0;
  // Phase 1 on frames 2-9 and from 14 on: the 16th such frame is 21.
  int end = run(40, 60, [](int f) {
    if (f >= 2) wr8(Battle_AttackPhase, (f <= 9 || f >= 14) ? 1 : 0);
  }, [&](int f) {
    if (!shown_at && shown(40)) shown_at = f;
    if (f == 1) { EXPECT_EQ(rd8(Battle_AttackPhase), 0) << "cleared at the set-up"; }
  });
  EXPECT_EQ(shown_at, 21);
  EXPECT_EQ(sound_frames(0xDC), std::vector<int>{21});
  EXPECT_EQ(end, 24);
  EXPECT_EQ(rd8(Battle_AttackPhase), 2);
  EXPECT_EQ(rd16(Battle_Routine), 0x0010) << "the flash does not hand the battle back";
}

// The charge animates its opening only on phase-1 frames (its sound once
// for the attack), loops until phase 2, and never ends on the frame that
// raised the handshake.
TEST_F(PhaseStarters, ChargeOpensOnPhaseOneAndEndsOnlyAfterTheMessages) {
  struct Case {
    const char* name;
    int phase2;        // phase 2 from this frame (1 before it, from frame 1)
    int off_phase;     // one frame of phase 0 in the opening (0: none)
    int skill;         // the frame the skill is applied
  } cases[] = {
      // The opening ends on frame 5 (4 more in the loop), phase 2 on 10:
      // the release's five calls end on 14.
      {"plain", 10, 0, 14},
      // A frame of phase 0 in the opening holds it one frame.
      {"opening paused", 10, 3, 14},
      // Phase 2 before the opening has ended: frozen in state 0 for good.
      {"phase 2 in the opening", 3, 0, 0},
  };
  script(TakeOver_AttackSpriteScript, 2, 2);
  script(PlayOnce_LoopScript, 1, 1);
  script(SweepTakeOver_ShotScript, 2, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restage();
    enter300({kCharge});
    object(40, 0);
    okit::TurnFlow::clear_handshake_after(1);
    wr8(Battle_HitShown, 0xFF);
    int hs = 0;
    u32 frozen_mapping = 0;
    int end = run(40, 40, [&](int f) {
      u8 p = f >= c.phase2 ? 2 : 1;
      if (f == c.off_phase) p = 0;
      wr8(Battle_AttackPhase, p);
    }, [&](int f) {
      if (!hs && rd8(Battle_Handshake) == 0xFF) hs = f;
      if (c.skill == 0 && f == 4) frozen_mapping = mapping_of(40);
      if (c.skill == 0 && f > 4) {
        EXPECT_EQ(state_of(40), 0);
        EXPECT_EQ(mapping_of(40), frozen_mapping) << f;
      }
    });
    EXPECT_EQ(sound_frames(0xCD), std::vector<int>{1}) << "bit 3 of the cleared once-only bits";
    if (c.skill == 0) {
      EXPECT_EQ(end, 0);
      EXPECT_TRUE(calls_of("skill").empty());
      continue;
    }
    int skill = c.skill;
    EXPECT_EQ(calls_of("skill"), std::vector<std::string>{std::to_string(skill) + " skill 0033"});
    EXPECT_EQ(hs, skill);
    EXPECT_EQ(end, skill + 1) << "the handshake cleared the next frame";
    EXPECT_EQ(rd8(Battle_AttackPhase), 3);
    EXPECT_EQ(rd16(Battle_Routine), 0x0010);
  }
}

// A state word the routine does not list goes to the routine at its jump
// table plus the state.
TEST_F(PhaseStarters, UnlistedStatesGoThroughTheJumpTable) {
  EXPECT_TRUE(branches_through(kStarter, PhaseStarter_StateTbl, 8));
  EXPECT_TRUE(branches_through(kTwin, TwinStarter_StateTbl, 8));
  EXPECT_TRUE(branches_through(kFlash, FlashAtk_StateTbl, 8));
  EXPECT_TRUE(branches_through(kCharge, ChargeAtk_StateTbl, 16));
}

}  // namespace
