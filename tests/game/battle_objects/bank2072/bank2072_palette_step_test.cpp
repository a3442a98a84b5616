// The palette-step attack of bank 2072 through fake palette-run tables of
// test routines (the two runs of eight entries every second frame, the
// alternation of the first table's last two entries beside the type-2040
// object until the phase byte is raised, the party's hit hand-over), and
// its single-target strike (the delay, the hold, the projectile, the hit
// feedback and the target's hand-over).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/battle_objects/bank2072/bank2072_ripple_palette_kit.h"

namespace {

using rpkit::AttackTest;
using rpkit::kSlot;
using rpkit::Log;
using rpkit::obj;
using rpkit::Obj;

constexpr u16 kCode = 2104;  // any code of the bank: the object is run directly
// The test routines the fake tables name: within a signed word's reach
// of the tables, where no routine of the game lies.
constexpr u32 kRunA = 0x026000, kRunB = 0x026100;

// Entry k of a table notes its byte offset and D0 ("A12 d0=C").
template <char kName, u32 kK>
u32 entry() {
  Log::note("%c%u d0=%X", (u32)kName, 2 * kK, D0);
  return RTS();
}
template <char kName, u32... kK>
void add_entries(okit::Types& types, u32 base, std::integer_sequence<u32, kK...>) {
  (types.routine(base + 0x10 * kK, &entry<kName, kK>), ...);
}

// The hit feedback: the sounds it is given and the signals as it found them.
u32 feedback() {
  Log::note("feedback %02X %02X %02X sig=%02X", rd8(Battle_ResultSoundZero),
            rd8(Battle_ResultSoundHit), rd8(Battle_ResultSoundMiss), rd8(Battle_StrikeSignals));
  return RTS();
}

class B2072PaletteStep : public AttackTest {
 protected:
  void SetUp() override {
    AttackTest::SetUp();
    for (u32 k = 0; k < 8; k++) {
      cart.w(Bank1792_PaletteRunTblA + 2 * k, (u16)(kRunA + 0x10 * k - Bank1792_PaletteRunTblA));
      cart.w(Bank1792_PaletteRunTblB + 2 * k, (u16)(kRunB + 0x10 * k - Bank1792_PaletteRunTblB));
    }
    add_entries<'A'>(types_, kRunA, std::make_integer_sequence<u32, 8>{});
    add_entries<'B'>(types_, kRunB, std::make_integer_sequence<u32, 8>{});
    types_.install();
  }
  // Frames until (and with) frame `last`; `each` runs after each frame.
  template <class F>
  void frames_to(m68k_func* fn, int last, F each) {
    while (Log::frame < last) {
      run(fn);
      each(Log::frame);
    }
  }
  okit::Types types_{cart};
};

// The whole course: the phase byte raised after frame 22, a member's
// reaction running from frame 37 to 40, the hit flow cleared after 42.
TEST_F(B2072PaletteStep, TheCourseOfTheAttack) {
  wr8(Battle_AttackPhase, 0x55);
  wr8(rpkit::kPiece + AnimSlot_Flags, 0x09);  // held by someone else
  start(kCode);
  int state4 = 0, state8 = 0, state12 = 0;
  std::vector<u16> routines_at_40;
  frames_to(F_02F060, 43, [&](int f) {
    if (f == 1) {
      EXPECT_EQ(rd8(Battle_AttackPhase), 0) << "cleared at the start";
    }
    if (f == 22) wr8(Battle_AttackPhase, 1);
    if (f == 37) rpkit::Fighter(2).timer(1);
    if (f == 40) {
      routines_at_40 = party_routines();
      rpkit::Fighter(2).timer(0);
    }
    if (f == 42) wr8(Battle_DamageFlags, 0);
    if (!state4 && rpkit::state() == 4) state4 = f;
    if (!state8 && rpkit::state() == 8) state8 = f;
    if (!state12 && rpkit::state() == 12) state12 = f;
  });
  EXPECT_EQ(Log::only("sound"), (std::vector<std::string>{"1 sound CD", "16 sound ED"}));
  // The first run every second frame from the first; the alternation's
  // entries 6 and 7 every second frame from the state's second; the
  // second run from the frame after.
  EXPECT_EQ(Log::only("A"),
            (std::vector<std::string>{"1 A0 d0=0", "3 A2 d0=2", "5 A4 d0=4", "7 A6 d0=6",
                                      "9 A8 d0=8", "11 A10 d0=A", "13 A12 d0=C", "15 A14 d0=E",
                                      "17 A12 d0=C", "19 A14 d0=E", "21 A12 d0=C",
                                      "23 A14 d0=E"}));
  EXPECT_EQ(Log::only("B"),
            (std::vector<std::string>{"24 B0 d0=0", "26 B2 d0=2", "28 B4 d0=4", "30 B6 d0=6",
                                      "32 B8 d0=8", "34 B10 d0=A", "36 B12 d0=C",
                                      "38 B14 d0=E"}));
  EXPECT_EQ(state4, 15);
  EXPECT_EQ(state8, 23);
  EXPECT_EQ(state12, 38);
  // The type-2040 object, once, from slot 40 on, with the raised tiles.
  EXPECT_EQ(Obj(kSlot + 1).type(), ObjType_WaveChild2040);
  EXPECT_EQ(Obj(kSlot + 2).type(), 0);
  const u32 child = battle_obj_slot(kSlot + 1);
  EXPECT_EQ(rd16(obj() + BattleObj_Vram), rpkit::kOwnerTiles + 0x100);
  EXPECT_EQ(rd16(child + BattleObj_Vram), rpkit::kOwnerTiles + 0x100);
  EXPECT_EQ(rd8(child + BattleObj_TileHigh), 0x40);
  EXPECT_EQ(rd16(child + BattleObj_X), rpkit::kOwnerX);
  EXPECT_EQ(rd16(child + BattleObj_Y), BattleObj_FloorY);
  EXPECT_EQ(rd32(child + BattleObj_Owner), fighter_slot(rpkit::kOwner));
  EXPECT_EQ(rd32(child + BattleObj_Link), fighter_slot(rpkit::kTarget));
  // The hand-over waits for the member only, not for the empty places'
  // stale countdowns, and gives all five places routine 12.
  EXPECT_EQ(routines_at_40, (std::vector<u16>{1, 1, 1, 0, 0}));
  EXPECT_EQ(party_routines(), (std::vector<u16>{12, 12, 12, 12, 12}));
  EXPECT_EQ(rd16(fighter_slot(4) + Fighter_Timer), 7);
  expect_ended(true);
}

// The alternation ends only in a frame whose last step was the first
// table's last entry (that frame or the next), however early the phase
// byte is raised.
TEST_F(B2072PaletteStep, ThePhaseByteEndsTheAlternationAfterTheLastEntry) {
  const struct {
    int raised_after, state8;
  } cases[] = {{15, 19}, {19, 20}, {20, 23}, {22, 23}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raised_after);
    prepare();
    start(kCode);
    int state8 = 0;
    frames_to(F_02F060, 26, [&](int f) {
      if (f == c.raised_after) wr8(Battle_AttackPhase, 0x80);
      if (!state8 && rpkit::state() == 8) state8 = f;
    });
    EXPECT_EQ(state8, c.state8);
    EXPECT_EQ(Log::frames_of("B0"), (std::vector<int>{c.state8 + 1}));
  }
}

class B2072PaletteStepStrike : public AttackTest {
 protected:
  void SetUp() override {
    AttackTest::SetUp();
    m68k_set_double(0x0357E2, &feedback);
  }
  template <class F>
  void frames_to(int last, F each) {
    while (Log::frame < last) {
      run(F_02F466);
      each(Log::frame);
    }
  }
};

// The whole course: the piece on another frame until after frame 11, a
// hit signalled after frame 21, another with the projectile's end after
// frame 24, the target's reaction until after frame 26, the hit flow
// cleared after frame 28.
TEST_F(B2072PaletteStepStrike, TheCourseOfTheStrike) {
  wr8(Battle_StrikeSignals, 0xFF);
  wr8(rpkit::kPiece + AnimSlot_Frame, 2);
  start(kCode);
  std::vector<int> shown;
  int state8 = 0, state12 = 0;
  const u32 shot = battle_obj_slot(kSlot + 1);
  frames_to(29, [&](int f) {
    if (f == 1) {
      EXPECT_EQ(rd8(Battle_StrikeSignals), 0) << "cleared at the start";
      EXPECT_EQ(rd32(obj() + BattleObj_Mapping), PaletteStrike_Mapping);
    }
    if (!(Obj(kSlot).flags() & 0x02)) shown.push_back(f);
    if (f == 11) wr8(rpkit::kPiece + AnimSlot_Frame, 0);
    if (f == 21) wr8(Battle_StrikeSignals, 0x90);
    if (f == 24) {
      wr8(Battle_StrikeSignals, 0x10);
      wr16(shot, 0);
      rpkit::Fighter(rpkit::kTarget).timer(2);
      rpkit::Fighter(3).timer(5);  // another fighter's reaction: not waited for
    }
    if (f == 26) rpkit::Fighter(rpkit::kTarget).timer(0);
    if (f == 28) wr8(Battle_DamageFlags, 0);
    if (!state8 && rpkit::state() == 8) state8 = f;
    if (!state12 && rpkit::state() == 12) state12 = f;
  });
  // Hidden through the delay and the wait for the piece; shown from the
  // frame it is held.
  EXPECT_EQ(shown.front(), 12);
  EXPECT_EQ(Log::only("sound"), (std::vector<std::string>{"12 sound D5", "19 sound CE"}));
  // The projectile on the eighth frame from the hold.
  EXPECT_EQ(state8, 19);
  EXPECT_EQ(rd16(shot + BattleObj_Vram), rpkit::kOwnerTiles + 0x280);
  EXPECT_EQ(rd32(shot + BattleObj_Script), SweeperAtk_List);
  EXPECT_EQ(rd8(shot + 0x06), 0);
  EXPECT_EQ(rd16(shot + BattleObj_Y), BattleObj_FloorY + 4);
  EXPECT_EQ(rd16(shot + BattleObj_X), rpkit::kOwnerX);
  EXPECT_EQ(rd8(shot + BattleObj_TileHigh), 0x40);
  EXPECT_EQ(rd32(shot + BattleObj_Link), fighter_slot(rpkit::kTarget));
  EXPECT_EQ(rd32(obj() + BattleObj_Script) & 0xFFFFFF, shot);
  // One feedback per signal, the other signal bits kept; the second in
  // the frame the projectile is seen ended, before state 12.
  EXPECT_EQ(Log::only("feedback"), (std::vector<std::string>{"22 feedback BA BA 00 sig=90",
                                                             "25 feedback BA BA 00 sig=10"}));
  EXPECT_EQ(rd8(Battle_StrikeSignals), 0x00);
  EXPECT_EQ(state12, 25);
  // Only the target gets routine 12, once its own reaction is over.
  EXPECT_EQ(party_routines(), (std::vector<u16>{1, 12, 1, 0, 0}));
  expect_ended(false);
}

// The signal's other bits are left as they are; a frame without the
// signal gives no feedback.
TEST_F(B2072PaletteStepStrike, OnlyTheHitBitGivesFeedback) {
  const struct {
    u8 signals, after;
    bool feedback;
  } cases[] = {{0x10, 0x00, true}, {0x90, 0x80, true}, {0xEF, 0xEF, false}, {0x00, 0x00, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(+c.signals);
    prepare();
    start(kCode);
    frames_to(19, [](int) {});
    ASSERT_EQ(rpkit::state(), 8);
    Log::lines.clear();
    wr8(Battle_StrikeSignals, c.signals);
    run(F_02F466);
    EXPECT_EQ(Log::only("feedback").size(), c.feedback ? 1u : 0u);
    EXPECT_EQ(rd8(Battle_StrikeSignals), c.after);
    EXPECT_EQ(rpkit::state(), 8);
  }
}

}  // namespace
