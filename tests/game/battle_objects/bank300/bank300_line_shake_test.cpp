// The 300 range's line-shake attack played frame by frame on a recording
// bus (the wave object, its chain of links, the band's scroll words in
// VRAM, the party's reactions and the hand-over), the links' chain rule,
// and the phased effect's three animations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/vdp.h"
#include "tests/game/battle_objects/bank300/bank300_body_kit.h"
#include "tests/game/battle_objects/skill_kit.h"
#include "tests/kit/recording_bus.h"

namespace {

using namespace b300body;

constexpr u32 kWave = 40;

std::vector<u16> words_to(const kit::RecordingBus& bus, u32 port) {
  std::vector<u16> out;
  for (const kit::BusEvent& e : bus.writes(port, port + 3)) out.push_back((u16)e.value);
  return out;
}

class Bank300LineShake : public Bank300Test {
 protected:
  static bool shown(u32 n) { return !(Obj(n).flags() >> BattleObjFlag_Hidden & 1); }
};

// The whole attack: the wave in slot 40, its links (type 0x0214) in the
// slots above, each link's dust lasting 20 steps. Only party place 1 is
// occupied; its countdown is held from frame 86 on, which the wave does
// not wait for.
TEST_F(Bank300LineShake, WaveShakesTheBandUntilTheFifthLinkAndACycleEnd) {
  skit::anim_script(cart, BandShake_DustScript, {4, 4, 4, 4, 4});
  types.game(ObjType_ShakeLink, 0x016B54);
  enter300({0x0169C6});
  object(kWave, 0);
  kit::RecordingBus bus;
  std::vector<int> shake_frames, reactions, links_made, link_ends, phase_raised;
  std::vector<u32> link_slots;
  int wave_hidden = 0, handed = 0;
  u8 last_phase = 0;
  bool alive_before[64] = {};
  int end = play(
      120, [] { return !alive(kWave); },
      [&](int f) {
        const std::vector<u16> ctrl = words_to(bus, VDP_Control);
        const std::vector<u16> data = words_to(bus, VDP_Data);
        bus.clear();
        if (f == 1) {
          EXPECT_EQ(rd16(battle_obj_slot(kWave) + BattleObj_Y), 0x00C0);
          EXPECT_EQ(rd16(battle_obj_slot(kWave) + BattleObj_Vram), bodykit::kOwnerVram + 0x01A0);
          EXPECT_EQ(rd8(battle_obj_slot(kWave) + BattleObj_TileHigh), 0x40);
          EXPECT_TRUE(shown(kWave));
        }
        if (!ctrl.empty() || !data.empty()) {
          shake_frames.push_back(f);
          const u32 p = (u32)(f - 15) % 16;  // the phase this frame's words stand for
          std::vector<u16> want_ctrl = {0x8F04, 0x75E0, 0x0003, 0x8F02};
          if (f == 15) want_ctrl.insert(want_ctrl.begin(), 0x8B03);
          ASSERT_EQ(ctrl, want_ctrl) << f;
          ASSERT_EQ(data.size(), 48u) << f;
          for (u32 i = 0; i < 48; i++) {
            const u16 w = shake_word(i % 2 ? (p + 8) % 16 : p);
            ASSERT_EQ(data[i], w) << f << " word " << i;
            ASSERT_EQ(vdp_vram_word(0xF5E0 + 4 * i), w) << f << " line " << i;
          }
          EXPECT_EQ(vdp.reg[15], 2) << "the auto-increment back at 2";
        }
        if (party() == party_all(5, 12)) reactions.push_back(f);
        for (u32 n = kWave + 1; n < 64; n++) {
          const bool a = alive(n);
          if (a && !alive_before[n]) {
            links_made.push_back(f);
            link_slots.push_back(n);
            EXPECT_EQ(rd32(battle_obj_slot(n) + BattleObj_Owner), fighter_slot(kOwner));
            EXPECT_EQ(rd16(battle_obj_slot(n) + BattleObj_Y), 0x00C0);
          }
          if (!a && alive_before[n]) link_ends.push_back(f);
          alive_before[n] = a;
        }
        if (rd8(Battle_AttackPhase) != last_phase) phase_raised.push_back(f);
        last_phase = rd8(Battle_AttackPhase);
        if (!wave_hidden && !shown(kWave)) wave_hidden = f;
        if (!handed && rd16(fighter_slot(1) + Fighter_Routine) == 12) {
          handed = f;
          EXPECT_EQ(party().routine, party_all(12, 0).routine) << "empty places too";
          EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
        }
        if (f >= 86) wr16(fighter_slot(1) + Fighter_Timer, 5);
      });
  EXPECT_EQ(links_made, (std::vector<int>{15, 29, 43, 57, 71}));
  EXPECT_EQ(link_slots, (std::vector<u32>{41, 42, 43, 44, 45}));
  EXPECT_EQ(link_ends, (std::vector<int>{35, 49, 63, 77, 91})) << "each with its script";
  EXPECT_EQ(phase_raised, (std::vector<int>{29, 43, 57, 71, 85}));
  EXPECT_EQ(rd8(Battle_AttackPhase), 5);
  EXPECT_EQ(reactions, (std::vector<int>{15, 29, 43, 57, 71}));
  EXPECT_EQ(sound_frames(0xC1), (std::vector<int>{1, 15, 29, 43, 57, 71}));
  ASSERT_EQ(shake_frames.size(), 80u) << "five whole cycles";
  EXPECT_EQ(shake_frames.front(), 15);
  EXPECT_EQ(shake_frames.back(), 94);
  EXPECT_EQ(wave_hidden, 21) << "its dust played once";
  EXPECT_EQ(handed, 95) << "the first phase 0 after the fifth link, whatever the countdowns";
  EXPECT_EQ(end, 98);
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  EXPECT_EQ(vdp.reg[11], 3) << "line scrolling left on";
  EXPECT_EQ(vdp_vram_word(0xF5E0), shake_word(15));
  EXPECT_EQ(vdp_vram_word(0xF5E4), shake_word(7));
  EXPECT_EQ(rd8(Battle_BandShakePhase), 0);
}

// Before its first link the wave only plays its dust: a phase of 5 with
// the shake's phase at 0 is seen only at step 15, where it hands over
// at once without a shake.
TEST_F(Bank300LineShake, WaveLooksAtThePhaseOnlyOnceItHasMadeItsFirstLink) {
  skit::anim_script(cart, BandShake_DustScript, {4, 4, 4, 4, 4});
  types.add(ObjType_ShakeLink, &bodykit::passive, "test link");
  enter300({0x0169C6});
  object(kWave, 0);
  wr8(Battle_BandShakePhase, 0);
  kit::RecordingBus bus;
  int handed = 0;
  play(
      20, [] { return false; },
      [&](int f) {
        if (f == 2) wr8(Battle_AttackPhase, 5);
        EXPECT_EQ(rd16(battle_obj_slot(kWave) + BattleObj_Step), f < 15 ? 0 : 4) << f;
        if (!handed && rd8(Battle_DamageFlags) == 0xFF) handed = f;
      });
  EXPECT_EQ(handed, 15);
  EXPECT_TRUE(bus.writes(VDP_Data, VDP_Control + 3).empty());
  EXPECT_EQ(Obj(41).type() & 0x7FFF, ObjType_ShakeLink);
}

// A link alone: at its 15th step the phase one up, and the next link with
// the party's reaction unless that made 5; a link whose script ends first
// does nothing of that.
TEST_F(Bank300LineShake, LinkChainsOnUntilThePhaseReadsFive) {
  struct Case {
    const char* name;
    u8 phase;
    std::initializer_list<u8> script;
    u8 phase_after;
    bool next;
    int end;
  } cases[] = {
      {"first link", 0, {4, 4, 4, 4, 4}, 1, true, 21},
      {"fifth link", 4, {4, 4, 4, 4, 4}, 5, false, 21},
      {"past five", 5, {4, 4, 4, 4, 4}, 6, true, 21},
      {"wraps", 0xFF, {4, 4, 4, 4, 4}, 0, true, 21},
      {"script ends first", 2, {4, 4, 4}, 2, false, 13},
  };
  types.add(ObjType_ShakeLink, &bodykit::passive, "test next link");
  enter300({0x016B54});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restage300();
    skit::anim_script(cart, BandShake_DustScript, c.script);
    object(kWave, 0).w(BattleObj_Countdown, 0x5555);
    wr8(Battle_AttackPhase, c.phase);
    int raised = 0;
    int end = play(
        40, [] { return !alive(kWave); },
        [&](int f) {
          if (!raised && rd8(Battle_AttackPhase) != c.phase) raised = f;
          if (f < 15) { EXPECT_EQ(party().routine[1], 0) << f; }
        });
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(rd8(Battle_AttackPhase), c.phase_after);
    if (c.phase_after != c.phase) { EXPECT_EQ(raised, 15); }
    EXPECT_EQ(alive(41), c.next);
    if (c.next) {
      EXPECT_EQ(Obj(41).type() & 0x7FFF, ObjType_ShakeLink);
      EXPECT_EQ(rd32(battle_obj_slot(41) + BattleObj_Owner), fighter_slot(kOwner));
      Party p = party();
      EXPECT_EQ(p.routine, party_all(5, 0).routine);
      EXPECT_EQ(p.timer[1], 12) << "an empty place gets the countdown too";
    } else {
      EXPECT_EQ(party().routine[1], 0);
    }
    EXPECT_EQ(sound_frames(0xC1), std::vector<int>{1});
  }
}

// The phased effect: hidden until phase 1, its first animation (sound
// 0xCD once), the phase at 4 at its end; the second over and over until
// phase 2; the third once, then the end with the phase at 3 only after a
// skill that took no effect.
TEST_F(Bank300LineShake, PhasedEffectMovesThePhaseOnThroughItsThreeAnimations) {
  struct Case {
    u8 no_effect;
    u8 phase_at_end;
  } cases[] = {{7, 3}, {0, 2}, {6, 2}};
  skit::anim_script(cart, TakeOver_AttackSpriteScript, {2, 2});
  skit::anim_script(cart, PlayOnce_LoopScript, {1, 1});
  skit::anim_script(cart, SweepTakeOver_ShotScript, {3});
  enter300({0x0171D0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.no_effect);
    restage300();
    object(kWave, 0);
    wr8(Battle_AttackPhase, 0);
    wr8(Battle_HitShown, 0xFF);
    std::string log;
    int end = play(
        40, [] { return !alive(kWave); },
        [&](int f) {
          const u32 a = battle_obj_slot(kWave);
          if (f == 1) {
            EXPECT_EQ(rd16(a + BattleObj_X), kOwnerX + 12);
            EXPECT_EQ(rd16(a + BattleObj_Y), 0x00C5);
            EXPECT_EQ(rd16(a + BattleObj_Vram), bodykit::kOwnerVram + 0x0460);
            EXPECT_EQ(rd8(a + BattleObj_TileHigh), 0x40);
            EXPECT_EQ(rd8(Battle_HitShown), 0);
          }
          if (f == 2) wr8(Battle_AttackPhase, 1);
          if (f == 10) {
            wr8(Battle_AttackPhase, 2);
            wr8(Battle_SkillNoEffect, c.no_effect);
          }
          log += alive(kWave) ? (shown(kWave) ? 'S' : 'h') : '-';
          log += (char)('0' + rd8(Battle_AttackPhase));
          log += ' ';
        });
    EXPECT_EQ(end, 14);
    // Frames 1-2 hidden, 3-7 the first script (it ends at its fifth
    // step: phase 4), 8-10 the second, 11-14 the third.
    std::string want = "h0 h1 S1 S1 S1 S1 S4 S4 S4 S2 S2 S2 S2 -";
    want += (char)('0' + c.phase_at_end);
    want += ' ';
    EXPECT_EQ(log, want);
    EXPECT_EQ(sound_frames(0xCD), std::vector<int>{3});
  }
}

// The phased effect's first animation runs only while the phase reads 1:
// it stops, shown at its frame, while the phase is anything else.
TEST_F(Bank300LineShake, PhasedEffectStopsWhereItIsWhileThePhaseLeavesOne) {
  skit::anim_script(cart, TakeOver_AttackSpriteScript, {2, 2});
  enter300({0x0171D0});
  object(kWave, 0);
  std::vector<int> timers;
  std::string shown_log;
  play(
      9, [] { return false; },
      [&](int f) {
        if (f == 1 || f == 6) wr8(Battle_AttackPhase, 1);
        if (f == 3) wr8(Battle_AttackPhase, 0);
        timers.push_back(rd8(battle_obj_slot(kWave) + BattleObj_FrameTimer));
        shown_log += shown(kWave) ? 'S' : 'h';
      });
  EXPECT_EQ(shown_log, "hSSSSSSSS");
  EXPECT_EQ(timers, (std::vector<int>{0, 2, 1, 1, 1, 1, 2, 1, 2})) << "held in frames 4-6";
  EXPECT_EQ(rd8(Battle_AttackPhase), 4) << "the first script ended at its fifth step";
  EXPECT_EQ(rd16(battle_obj_slot(kWave) + BattleObj_Step), 4);
}

}  // namespace
