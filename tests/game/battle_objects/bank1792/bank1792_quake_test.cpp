// Bank 1792's band shake (the 48 scroll words of lines 120-167 and the
// half-wave bit), the quake played frame by frame (tremors, three debris
// waves, the shake, the enemies held, the party's results), the result
// waits its bank shares, and the two-phase animation object.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "game/battle_objects/bank1792/bank1792.h"
#include "tests/game/battle_objects/vdp_port_kit.h"
#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Fighter;
using bkit::Stats;
using vdpkit::control_words;
using vdpkit::data_words;
using vdpkit::wave;
using okit::Obj;

class Bank1792Quake : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    for (u32 i = 0; i < 16; i++) cart.w(BandShake_Wave + 2 * i, wave(i));
    A5 = VDP_Data;
    A6 = VDP_Control;
  }
};

// ---- the band shake ------------------------------------------------------------------------

TEST_F(Bank1792Quake, ShakeRewritesTheBandAndMarksEachHalfWave) {
  kit::RecordingBus bus;
  wr8(Battle_BandShakePhase, 11);  // left by an earlier shake
  Obj(40).b(BattleObj_Progress, 0x04);
  A4 = battle_obj_slot(40);
  for (u32 call = 1; call <= 17; call++) {
    SCOPED_TRACE(call);
    bus.clear();
    const u32 phase = (call - 1) % 16;  // the first call starts at 0
    kit::call_routine(F_028C32);
    std::vector<u16> ctrl = {0x8F04, 0x75E0, 0x0003, 0x8F02};
    if (call == 1) ctrl.insert(ctrl.begin(), 0x8B03);  // line scroll at the first call only
    EXPECT_EQ(control_words(bus), ctrl);
    std::vector<u16> want;
    for (u32 line = 0; line < 48; line += 2) {
      want.push_back(wave(phase));
      want.push_back(wave((phase + 8) % 16));
    }
    EXPECT_EQ(data_words(bus), want);
    EXPECT_EQ(rd8(Battle_BandShakePhase), call % 16);
    const u8 bits = rd8(battle_obj_slot(40) + BattleObj_Progress);
    EXPECT_EQ(bits >> ShakeFlag_SetUp & 1, 1);
    EXPECT_EQ(bits >> ShakeFlag_HalfWave & 1, call % 8 == 0 ? 1 : 0);
    EXPECT_EQ(D6 & 0xFFFF, 0xFFFFu);
  }
}

TEST_F(Bank1792Quake, ASecondShakerRestartsTheSharedPhase) {
  kit::RecordingBus bus;
  Obj(40).b(BattleObj_Progress, 0);
  Obj(41).b(BattleObj_Progress, 0);
  A4 = battle_obj_slot(40);
  for (int i = 0; i < 5; i++) kit::call_routine(F_028C32);
  EXPECT_EQ(rd8(Battle_BandShakePhase), 5);
  bus.clear();
  A4 = battle_obj_slot(41);
  kit::call_routine(F_028C32);
  EXPECT_EQ(data_words(bus).front(), wave(0));
  EXPECT_EQ(control_words(bus).front(), 0x8B03);
  A4 = battle_obj_slot(40);
  bus.clear();
  kit::call_routine(F_028C32);  // the phase goes on from the second's
  EXPECT_EQ(data_words(bus).front(), wave(1));
  EXPECT_EQ(rd8(Battle_BandShakePhase), 2);
}

// ---- the quake -----------------------------------------------------------------------------

constexpr u32 kQuake = 40;
constexpr u16 kQuakeVram = 0x2000;

struct Frame {
  u16 state;
  size_t data_words;
  u8 sound;
  bool band_in_front;
};

TEST_F(Bank1792Quake, QuakePlaysDebrisShakeHoldAndHandOver) {
  kit::RecordingBus bus;
  // The boss in slot 6 with its held sprite; enemy records for slots 6-8
  // (slot 8 empty); members in party slots 1-3, slots 4 and 5 empty.
  for (u32 s = 6; s <= 8; s++) {
    Stats e = Stats::enemy(s - 6);
    e.status(0);
    Fighter(s).cls(s == 8 ? 0 : 1).stats(e.addr());
  }
  Fighter(6).x(0x0120).w(Fighter_KindVram, kQuakeVram).l(Fighter_FirstSprite,
                                                           Battle_EnemySpriteSlot);
  wr8(Battle_EnemySpriteSlot + AnimSlot_Flags, 1 << AnimSlotFlag_Hold);
  for (u32 s = 1; s <= 5; s++) {
    Stats m = Stats::character(s);
    m.status(0);
    Fighter(s).cls(s <= 3 ? 1 : 0).stats(m.addr()).routine(1).timer(s == 2 ? 40 : 0);
  }
  for (u32 c = 0; c < 40; c++) wr16(PlaneABuf + 15 * 128 + 2 * c, 0x8001);
  wr8(Battle_BandShakePhase, 9);
  Obj(kQuake).type(0x07C0).owner(fighter_slot(6));
  const u32 q = battle_obj_slot(kQuake);
  std::map<int, Frame> log;
  int ended = 0;
  for (int f = 1; f <= 200 && !ended; f++) {
    // The last debris' animation ends before frame 70; a member's reaction
    // runs on in state 8 and an empty place's countdown is left over; the
    // flow takes the results from frame 95.
    if (f == 70) Obj(53).flags(1 << BattleObjFlag_AnimEnded);
    if (f == 78) {
      Fighter(2).timer(3);
      Fighter(5).timer(9);
    }
    if (f == 88) Fighter(2).timer(0);
    if (f == 95) wr8(Battle_DamageFlags, 0);
    bus.clear();
    wr8(Sound_Queue, 0);
    A4 = q;
    kit::call_routine(F_028A76);
    log[f] = {rd16(q + BattleObj_State), data_words(bus).size(), rd8(Sound_Queue),
              (rd16(PlaneABuf + 15 * 128) & 0x8000) != 0};
    if (rd16(q + BattleObj_Type) == 0) ended = f;
  }
  // The first frame: hidden, a tremor for each enemy slot 6-8.
  EXPECT_EQ(rd8(q + BattleObj_Flags) >> BattleObjFlag_Hidden & 1, 1);
  for (u32 k = 0; k < 3; k++) {
    EXPECT_EQ(rd16(battle_obj_slot(44 + k) + BattleObj_Type), ObjType_Tremor);
    EXPECT_EQ(rd32(battle_obj_slot(44 + k) + BattleObj_Owner), fighter_slot(6 + k));
  }
  // Debris in frames 44, 54 and 64, two a frame, each with sound 0xCE.
  struct Debris {
    u32 slot, script;
    u16 x, y;
  } debris[] = {{48, Quake_DebrisScriptA, 192, 256}, {49, Quake_DebrisScriptB, 352, 256},
                {50, Quake_DebrisScriptD, 352, 272}, {51, Quake_DebrisScriptC, 192, 272},
                {52, Quake_DebrisScriptA, 192, 288}, {53, Quake_DebrisScriptB, 352, 288}};
  for (const Debris& d : debris) {
    SCOPED_TRACE(d.slot);
    const u32 o = battle_obj_slot(d.slot);
    EXPECT_EQ(rd16(o + BattleObj_Type), ObjType_Debris);
    EXPECT_EQ(rd32(o + BattleObj_Script), d.script);
    EXPECT_EQ(rd16(o + BattleObj_X), d.x);
    EXPECT_EQ(rd16(o + BattleObj_Y), d.y);
    EXPECT_EQ(rd32(o + BattleObj_AuxTable), Quake_DebrisFrames);
    EXPECT_EQ(rd16(o + BattleObj_Vram), kQuakeVram + Quake_DebrisTileAdd);
    EXPECT_EQ(rd32(o + BattleObj_Owner), fighter_slot(6));
    EXPECT_EQ(rd8(o + BattleObj_TileHigh), 0x40);
  }
  EXPECT_EQ(rd16(battle_obj_slot(54) + BattleObj_Type), 0);
  for (int f : {43, 45, 53, 55, 63, 65}) EXPECT_EQ(log[f].sound, 0) << f;
  for (int f : {44, 54, 64}) EXPECT_EQ(log[f].sound, 0xCE) << f;
  EXPECT_TRUE(log[43].band_in_front);
  EXPECT_FALSE(log[44].band_in_front);
  // The shake: 48 words a frame from frame 54 until the first half-wave
  // end after the debris ended (its 24th call, frame 77).
  for (int f = 1; f <= 53; f++) EXPECT_EQ(log[f].data_words, 0u) << f;
  for (int f = 54; f <= 77; f++) EXPECT_EQ(log[f].data_words, 48u) << f;
  EXPECT_EQ(log[63].state, 0);
  EXPECT_EQ(log[64].state, 4);
  EXPECT_EQ(log[76].state, 4);
  EXPECT_EQ(log[77].state, 8);
  EXPECT_TRUE(log[77].band_in_front);
  for (int f = 78; f <= ended; f++) EXPECT_EQ(log[f].data_words, 0u) << f;
  // Enemies 6-8 paralysed, the empty slot's record too.
  for (u32 s = 6; s <= 8; s++)
    EXPECT_EQ(rd8(Stats::enemy(s - 6).addr() + Stats_Status), Status_Paralysed) << s;
  // The hand-over waits for the member's reaction (not the empty place's)
  // and the flow; then the boss animates again and the turn goes on.
  EXPECT_EQ(ended, 95);
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  EXPECT_EQ(rd8(Battle_EnemySpriteSlot + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1, 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

TEST_F(Bank1792Quake, QuakeHandsOverOnlyOnceTheMembersHaveReacted) {
  for (u32 s = 1; s <= 5; s++) Fighter(s).cls(s == 4 ? 0 : 1).routine(1).timer(0);
  Fighter(3).timer(2);
  Fighter(4).timer(6);  // an empty place does not hold the wait
  Fighter(6).l(Fighter_FirstSprite, Battle_EnemySpriteSlot);
  wr8(Battle_EnemySpriteSlot + AnimSlot_Flags, 1 << AnimSlotFlag_Hold);
  Obj(kQuake).type(0x87C0).owner(fighter_slot(6)).w(BattleObj_State, 8);
  const u32 q = battle_obj_slot(kQuake);
  wr8(Battle_DamageFlags, 0);
  wr16(Battle_Routine, 0);
  struct Step {
    const char* what;
    u16 timer3;
    u8 flow;  // Battle_DamageFlags before the frame (0xAA: as left)
    u16 routine;
    u8 damage;
    bool freed;
  } steps[] = {
      {"member 3 still reacting", 2, 0xAA, 1, 0x00, false},
      {"all done: routine 12 and the flag", 0, 0xAA, 12, 0xFF, false},
      {"the flow still busy", 0, 0xAA, 12, 0xFF, false},
      {"the flow done", 0, 0x00, 12, 0x00, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Fighter(3).timer(s.timer3);
    if (s.flow != 0xAA) wr8(Battle_DamageFlags, s.flow);
    A4 = q;
    kit::call_routine(F_028A76);
    for (u32 k = 1; k <= 5; k++) EXPECT_EQ(rd16(fighter_slot(k) + Fighter_Routine), s.routine);
    EXPECT_EQ(rd8(Battle_DamageFlags), s.damage);
    EXPECT_EQ(rd16(q + BattleObj_Type) == 0, s.freed);
    EXPECT_EQ(rd16(Battle_Routine) == 0x0016, s.freed);
  }
}

// ---- the result waits ----------------------------------------------------------------------

TEST_F(Bank1792Quake, ResultWaitsHandOverAndEnd) {
  struct Case {
    const char* what;
    bool party;
    u32 link;            // the target's slot (target wait)
    bool sprite_given;   // the boss's sprite animates again
    std::vector<u32> to_12;
  } cases[] = {
      {"party", true, 0, true, {1, 2, 3, 4, 5}},
      {"target", false, 3, false, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 s = 1; s <= 5; s++) Fighter(s).cls(s == 5 ? 0 : 1).routine(1).timer(0);
    Fighter(3).timer(4);
    Fighter(5).timer(8);  // empty: never waited for
    Fighter(6).l(Fighter_FirstSprite, Battle_EnemySpriteSlot);
    wr8(Battle_EnemySpriteSlot + AnimSlot_Flags, 1 << AnimSlotFlag_Hold);
    wr8(Battle_DamageFlags, 0);
    wr16(Battle_Routine, 0);
    Obj(40).type(0x87C0).flags(0x96).b(BattleObj_Progress, 0).owner(fighter_slot(6));
    if (!c.party) Obj(40).link(fighter_slot(c.link));
    A4 = battle_obj_slot(40);
    auto frame = [&] {
      if (c.party)
        bank1792_party_result_wait();
      else
        bank1792_target_result_wait();
    };
    frame();  // member 3 still reacting
    EXPECT_EQ(rd8(Battle_DamageFlags), 0);
    EXPECT_EQ(rd16(fighter_slot(3) + Fighter_Routine), 1);
    Fighter(3).timer(0);
    frame();
    for (u32 s = 1; s <= 5; s++) {
      bool want = std::find(c.to_12.begin(), c.to_12.end(), s) != c.to_12.end();
      EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), want ? 12 : 1) << s;
    }
    EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
    frame();  // the flow still busy
    EXPECT_NE(rd16(battle_obj_slot(40) + BattleObj_Type), 0);
    EXPECT_EQ(rd16(Battle_Routine), 0);
    wr8(Battle_DamageFlags, 0);
    frame();
    EXPECT_EQ(rd16(battle_obj_slot(40) + BattleObj_Type), 0);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
    EXPECT_EQ(rd8(battle_obj_slot(40) + BattleObj_Flags), 0x06);  // mirror and priority off
    EXPECT_EQ(rd8(Battle_EnemySpriteSlot + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1,
              c.sprite_given ? 0 : 1);
  }
}

// ---- the party walk ------------------------------------------------------------------------

// A routine of the test's that walks the party, striking each member
// standing and noting the X of its place.
std::vector<u16> walk_xs;
u32 walk_and_strike() {
  const u32 orbt_self = okit::Types::address(0);
  BANK1792_PARTY_WALK({
    bank1792_strike(A2);
    walk_xs.push_back((u16)D1);
  });
  return RTS();
}

TEST_F(Bank1792Quake, PartyWalkActsOnStandingMembersOnly) {
  for (u32 k = 0; k < 5; k++) cart.w(BattleObj_PartyXTbl + 2 * k, (u16)(0x100 + k));
  struct Member {
    u16 cls, kind;
    u8 status;
  } members[] = {{1, 0, 0}, {1, 0, Status_Down}, {0, 0, 0}, {1, 5, Status_Down}, {1, 5, 0}};
  for (u32 s = 1; s <= 5; s++) {
    Stats m = Stats::character(s);
    m.w(Stats_Kind, members[s - 1].kind);
    m.status(members[s - 1].status);
    Fighter(s).cls(members[s - 1].cls).stats(m.addr()).routine(1).timer(0);
  }
  walk_xs.clear();
  kit::call_routine(walk_and_strike);
  for (u32 s = 1; s <= 5; s++) {
    bool struck = s == 1 || s == 4 || s == 5;
    EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), struck ? 5 : 1) << s;
    EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Timer), struck ? 14 : 0) << s;
  }
  EXPECT_EQ(walk_xs, (std::vector<u16>{0x100, 0x103, 0x104}));
  EXPECT_EQ(D7 & 0xFFFF, 0xFFFFu);
  EXPECT_EQ(A2 & 0xFFFFFF, fighter_slot(5));
}

// ---- the two-phase animation ---------------------------------------------------------------

int first_calls, second_calls;
u32 first_script() {
  if (++first_calls == 3) wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) | 4);
  return RTS();
}
u32 second_script() {
  if (++second_calls == 2) wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) | 4);
  return RTS();
}

TEST_F(Bank1792Quake, TwoPhaseAnimationPlaysBothScriptsThenEnds) {
  m68k_set_double(0x025270, &first_script);
  m68k_set_double(0x0256AE, &second_script);
  first_calls = second_calls = 0;
  Obj(42).type(0x07C4).flags(0x02).script(0x030000).aux(0x031000).w(BattleObj_State, 6);
  const u32 o = battle_obj_slot(42);
  struct Want {
    int first, second;
    u16 state;
    u32 script;
    bool freed;
  } want[] = {
      {1, 0, 0, 0x030000, false},
      {2, 0, 0, 0x030000, false},
      {3, 1, 2, TwoPhaseAnim_SecondScript, false},  // on into the second at once
      {3, 2, 2, TwoPhaseAnim_SecondScript, true},
  };
  for (const Want& w : want) {
    SCOPED_TRACE(w.first + w.second);
    A4 = o;
    kit::call_routine(F_028D1C);
    EXPECT_EQ(first_calls, w.first);
    EXPECT_EQ(second_calls, w.second);
    EXPECT_EQ(rd16(o + BattleObj_State), w.state);
    EXPECT_EQ(rd32(o + BattleObj_Script), w.script);
    EXPECT_EQ(rd16(o + BattleObj_Type) == 0, w.freed);
    EXPECT_EQ(rd8(o + BattleObj_Flags) >> BattleObjFlag_Hidden & 1, 0);
    EXPECT_EQ(rd32(o + BattleObj_AuxTable), 0x031000u);
  }
}

}  // namespace
