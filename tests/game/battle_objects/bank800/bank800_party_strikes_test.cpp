// The technique caster's strike on the whole party played with its sweep
// (the type-872 child runs the game's sweep) and type-788 children that
// move the phase as the attack expects: the strike's child raises it from
// 2 to 3, the sweep's two bring 0xFE back to 0. The party's hand-over
// waits only on the members present; all five places take routine 12.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank800/bank800_attack_kit.h"

namespace {

using b800::seen;
using okit::Obj;

constexpr u16 kStrike = 892;
constexpr u16 kBusy = 0x03FC;

// The type-788 children: noted at their first run; the strike's raises
// the phase by 1 after 8 frames, the sweep's after 3; then each ends.
struct PhaseChild {
  int frame;
  u32 slot;
  u16 x, y;
  u32 script;
};
std::vector<PhaseChild> phase_children;
u32 phase_child() {
  u32 s = A4;
  if (!(rd8(s) & 0x80)) {
    wr8(s, (u8)(rd8(s) | 0x80));
    phase_children.push_back({seen.frame, (s - Battle_ObjectSlots) / BattleObj_Size, rd16(s + BattleObj_X),
                              rd16(s + BattleObj_Y), rd32(s + BattleObj_Script)});
    wr8(s + 0x12, 0);
  }
  u8 lived = (u8)(rd8(s + 0x12) + 1);
  wr8(s + 0x12, lived);
  u8 life = rd32(s + BattleObj_Script) == PartyBodyStrike_PhaseScript ? 8 : 3;
  if (lived == life) {
    wr8(Battle_AttackPhase, (u8)(rd8(Battle_AttackPhase) + 1));
    wr16(s, 0);
  }
  return RTS();
}

class Bank800PartyStrike : public b800::Bank800AttackTest {
 protected:
  void SetUp() override {
    Bank800AttackTest::SetUp();
    types.game(kStrike, 0x0237AA).game(ObjType_PartySweep872, 0x0236B6);
    types.add(ObjType_PhaseChild, &phase_child, "phase child");
    types.add(kBusy, &bodykit::passive, "busy");
    install();
    bodykit::per_frame_list(cart, CasterPartyStrike_List, {2, 2});
    for (u32 k = 0; k < 5; k++) cart.l(Sweep_Fighters + 4 * k, fighter_slot(k + 1));
  }
  static int strip_priority() {
    int set = 0;
    for (u32 r = 15; r <= 20; r++)
      for (u32 c = 0; c < 40; c++) set += rd16(plane_cell(PlaneABuf, c, r)) >> 15;
    return set == 240 ? 1 : set == 0 ? 0 : -1;
  }
};

// Three hidden frames, pieces and sound 0xD5 at 3, the list's end at 7:
// phase 2 and the sweep in slot 44, which runs in the same frame and hits
// place k + 1 in frame 7 + k at X 128 + 64 k, empty places too. The
// strike's child at 8 (sound 0xC3) raises the phase to 3 at 15, when the
// sweep makes its two children in the first free slots after its own
// (45 is busy) and ends; they bring the phase to 0 at 17. A present
// member's reaction runs out 14 frames after its hit; the hand-over comes
// when the last present one has, three frames of damage display, four
// closing frames.
TEST_F(Bank800PartyStrike, SweepsThePartyAndWaitsOnlyForTheMembersPresent) {
  struct Case {
    const char* party;
    u32 members;
    int handed, end;
  } cases[] = {{"five members", 5, 25, 31}, {"two members", 2, 22, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.party);
    reset_play();
    phase_children.clear();
    for (u32 r = 15; r <= 20; r++)
      for (u32 col = 0; col < 40; col++) wr16(plane_cell(PlaneABuf, col, r), 0x8123);
    for (u32 s = 1; s <= 5; s++) {
      if (s <= c.members)
        bkit::party_fighter(s, s - 1).routine(1).timer(0);
      else
        bkit::Fighter(s).cls(0).routine(0).timer(0);
    }
    Obj(45).type(kBusy);
    attack(kStrike);
    std::vector<u16> sweep_x;
    std::vector<int> hit_at(6, 0);
    int handed = 0, sweep_made = 0, phase_fe = 0, phase0 = 0;
    auto log = play(80, 0, [&](int f) {
      u32 sw = Obj(44).addr();
      if ((rd16(sw) & 0x7FFC) == ObjType_PartySweep872) {
        if (!sweep_made) {
          sweep_made = f;
          EXPECT_EQ(rd32(sw + BattleObj_Mapping), PartyBodyStrike_FlashMapping);
          EXPECT_EQ(rd32(sw + BattleObj_Link), fighter_slot(bodykit::kTarget));
          EXPECT_EQ(rd8(sw + BattleObj_TileHigh), 0x40);
        }
        if (sweep_x.size() < 5) sweep_x.push_back(rd16(sw + BattleObj_X));
        EXPECT_EQ(rd16(sw + BattleObj_Y), 0x118);
      }
      for (u32 s = 1; s <= 5; s++)
        if (!hit_at[s] && rd16(fighter_slot(s) + Fighter_Routine) == Fighter_RoutineHitReaction) {
          hit_at[s] = f;
          EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), 14);
        }
      if (!phase_fe && rd8(Battle_AttackPhase) == 0xFE) phase_fe = f;
      if (phase_fe && !phase0 && rd8(Battle_AttackPhase) == 0) phase0 = f;
      if (!handed && rd16(fighter_slot(1) + Fighter_Routine) == Fighter_RoutineTakeHit) {
        handed = f;
        for (u32 s = 1; s <= 5; s++) {
          EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), Fighter_RoutineTakeHit) << "place " << s;
        }
        EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
      }
      if (f < c.end) {
        EXPECT_EQ(strip_priority(), 0) << "frame " << f;
      }
    });
    ASSERT_EQ(seen.pieces.size(), 2u);
    EXPECT_EQ(seen.pieces[0].frame, 3);
    EXPECT_EQ(seen.pieces[0].a, CasterPartyStrike_Pieces);
    EXPECT_EQ(seen.pieces[0].d1, 1u);
    EXPECT_EQ(seen.pieces[1].d1, 0u);
    EXPECT_EQ(akit::sound_frames(log, 0xD5), std::vector<int>{3});
    EXPECT_EQ(akit::sound_frames(log, 0xC3), std::vector<int>{8});
    EXPECT_EQ(sweep_made, 7);
    EXPECT_EQ(sweep_x, (std::vector<u16>{0x80, 0xC0, 0x100, 0x140, 0x180}));
    EXPECT_EQ(hit_at, (std::vector<int>{0, 7, 8, 9, 10, 11}));
    EXPECT_EQ(phase_fe, 15);
    EXPECT_EQ(phase0, 17);
    ASSERT_EQ(phase_children.size(), 3u);
    EXPECT_EQ(phase_children[0].frame, 8);
    EXPECT_EQ(phase_children[0].slot, 41u);
    EXPECT_EQ(phase_children[0].x, 0x100);
    EXPECT_EQ(phase_children[0].y, 0x118);
    EXPECT_EQ(phase_children[0].script, PartyBodyStrike_PhaseScript);
    EXPECT_EQ(phase_children[1].frame, 15);
    EXPECT_EQ(phase_children[1].slot, 46u);
    EXPECT_EQ(phase_children[1].x, 0xE0);
    EXPECT_EQ(phase_children[1].script, Sweep_ChildScript1);
    EXPECT_EQ(phase_children[2].slot, 47u);
    EXPECT_EQ(phase_children[2].x, 0x180);
    EXPECT_EQ(phase_children[2].y, 0x118);
    EXPECT_EQ(phase_children[2].script, Sweep_ChildScript2);
    EXPECT_EQ(handed, c.handed);
    EXPECT_EQ((int)log.size(), c.end);
    ASSERT_EQ(seen.drawn.size(), 1u);
    EXPECT_EQ(seen.drawn[0].frame, c.end);
    EXPECT_EQ(seen.drawn[0].a, TechCaster_BodyMap);
    EXPECT_EQ(seen.drawn[0].d1, 10u);
    EXPECT_EQ(seen.drawn[0].d2, 10u);
    EXPECT_EQ(strip_priority(), 1);
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  }
}

// A present member still reacting holds the hand-over; the empty places,
// whose countdowns nothing runs down, never do.
TEST_F(Bank800PartyStrike, AMemberStillReactingHoldsTheHandOver) {
  for (u32 s = 1; s <= 2; s++) bkit::party_fighter(s, s - 1).routine(1).timer(0);
  attack(kStrike);
  auto log = play(120, 0, [&](int f) {
    if (f == 20) wr16(fighter_slot(2) + Fighter_Timer, 30);  // a longer reaction
    if (f == 40) {
      EXPECT_NE(rd16(fighter_slot(3) + Fighter_Timer), 0) << "the empty place's countdown stands";
    }
  });
  // Member 2's countdown runs out at 50: hand-over, damage cleared at 53,
  // the end at 56.
  EXPECT_EQ((int)log.size(), 56);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
}

}  // namespace
