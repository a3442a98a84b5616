// Bank 2072's blinking enemy-skill objects: the wait for the owner's pose,
// the blink and the four colour steps, the strike at count 35 (the skill's
// children over the members it reaches, or the party skill's children over
// the standing members and their knock-back), the wait for the children,
// the two closings, the blink step, the states left to the jump tables and
// the return points the calls push.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tests/game/battle_objects/state_table_kit.h"

namespace {

using bkit::Fighter;
using bkit::Stats;
using okit::Obj;

constexpr u32 kSlot = 12, kOwner = 7;
constexpr u32 kSprite = Battle_EnemySpriteSlot + 4 * AnimSlot_Size;
constexpr u16 kOwnerTiles = 0x4000, kOwnerX = 0x0150, kSkillId = 0x0042;
constexpr u16 kObjTiles = kOwnerTiles + 0x2340;
constexpr u32 kScriptSentinel = 0x00123456;
constexpr u16 kColours[4] = {0x0111, 0x0222, 0x0333, 0x0444};
constexpr u16 kPartyColours[4] = {0x0A00, 0x0B00, 0x0C00, 0x0D00};
constexpr u32 kSkillAddr = 0x005E80;  // GetEnemySkillEffectAndRange

// The party members the enemy skill reaches (k = 0-4), and its calls.
std::vector<u32> g_reached;
int g_skill_calls = 0;
u16 g_skill_id = 0;
u32 skill() {
  g_skill_calls++;
  g_skill_id = (u16)D2;
  for (u32 k = 0; k < 5; k++) wr16(Battle_EffectTargets + 2 * k, 0);
  for (u32 k : g_reached) wr16(Battle_EffectTargets + 2 * k, 0x0001);
  return RTS();
}

struct Variant {
  const char* name;
  m68k_func* fn;
  const u16* colours;
  u32 jump_table;
  u8 strike_sound;
  bool party, sleep;
};
const Variant kSleep{"sleep skill", F_030792, kColours, BlinkSkill_SleepJumpTbl, 0xCB, false, true};
const Variant kParty{"party skill", F_0308FA, kPartyColours, BlinkSkill_PartyJumpTbl, 0xC2, true,
                     false};
const Variant kSpell{"spell", F_030A38, kColours, BlinkSkill_SpellJumpTbl, 0xCA, false, false};

class B2072BlinkingSkills : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    for (u32 i = 0; i < 4; i++) {
      cart.w(BlinkSkill_Colours + 2 * i, kColours[i]);
      cart.w(BlinkSkill_PartyColours + 2 * i, kPartyColours[i]);
    }
    for (u32 k = 0; k < 5; k++) cart.w(BattleObj_PartyXTbl + 2 * k, (u16)(0x00D0 + 0x18 * k));
    prepare();
  }
  // The state every case starts from: a party of five standing, the owner
  // in slot 7 not yet on frame 0, nothing reached.
  void prepare() {
    okit::clear_slots(0xAA);
    m68k_set_double(kSkillAddr, &skill);
    g_reached.clear();
    g_skill_calls = 0;
    g_skill_id = 0;
    for (u32 s = 1; s <= 12; s++) Fighter(s).cls(0).routine(0).timer(0);
    for (u32 s = 1; s <= 5; s++) {
      bkit::party_fighter(s, s - 1).routine(1).timer(0).x((u16)(0x0100 + 0x20 * s));
      Stats::character(s - 1).status(0x01);
      Stats::character(s - 1).w(Stats_Kind, 0);
    }
    okit::attacking_enemy(kOwner, kOwnerX, kOwnerTiles, 0x20, kSprite, 1, 1)
        .w(Fighter_AbilityId, kSkillId);
    for (u32 k = 0; k < 5; k++) wr16(Battle_EffectTargets + 2 * k, 0);
    wr8(Battle_Handshake, 0);
    wr8(Battle_DamageFlags, 0);
    wr8(Battle_ChildWait, 0x77);
    wr8(Battle_AttackPhase, 0);
    wr16(Battle_Routine, 0x0010);
    wr16(Battle_InputRoutine, 0);
    wr32(Battle_NextShotScript, kScriptSentinel);
    wr16(Palette_Line2Colour13, 0x0EEE);
    // The body's band of plane A, in front of the sprites.
    for (u32 row = 15; row <= 20; row++) wr16(plane_cell(PlaneABuf, 0, row), 0x8555);
  }
  static void start() {
    Obj(kSlot).type(0x0820).flags(0).owner(fighter_slot(kOwner)).link(fighter_slot(2));
  }
  static void run(const Variant& v) {
    okit::run_frame(v.fn, battle_obj_slot(kSlot));
  }
  // Started with the owner on frame 0, run until the count reads `count`.
  static void play_to(const Variant& v, u8 count) {
    wr8(kSprite + AnimSlot_Frame, 0);
    start();
    for (int f = 0; f < count; f++) run(v);
  }
  static u32 obj() { return battle_obj_slot(kSlot); }
  static u16 state() { return rd16(obj() + BattleObj_State); }
  static u8 count() { return rd8(obj() + BattleObj_FrameTimer); }
  static bool hidden() { return Obj(kSlot).flags() & 0x02; }
  static bool sprite_held() { return rd8(kSprite + AnimSlot_Flags) & 0x08; }
  static bool body_in_front() { return rd16(plane_cell(PlaneABuf, 0, 15)) & 0x8000; }
};

// Until the owner's first sprite piece shows frame 0 the object stays
// hidden and does nothing; then it holds the piece (sound 0xCD) and
// blinks, two frames shown and two hidden, colour 13 of line 2 taking the
// script's first two colours at counts 12 and 24.
TEST_F(B2072BlinkingSkills, TheApproachWaitsForThePoseThenBlinksAndStepsTheColour) {
  for (const Variant* v : {&kSleep, &kParty, &kSpell}) {
    SCOPED_TRACE(v->name);
    prepare();
    start();
    for (int f = 0; f < 3; f++) {
      run(*v);
      EXPECT_TRUE(hidden());
      EXPECT_EQ(rd8(Sound_Queue), 0);
      EXPECT_FALSE(sprite_held());
      EXPECT_EQ(count(), 0);
      EXPECT_EQ(rd8(obj() + 0x1C), 0xFF);
    }
    EXPECT_EQ(rd16(obj() + BattleObj_Vram), kObjTiles);
    EXPECT_EQ(rd8(obj() + BattleObj_TileHigh), 0x40);
    EXPECT_EQ(rd32(obj() + BattleObj_Mapping), BlinkSkill_Mapping);
    EXPECT_EQ(rd16(obj() + BattleObj_X), kOwnerX);
    EXPECT_EQ(rd16(obj() + BattleObj_Y), 0x00D8);
    EXPECT_EQ(rd8(Battle_ChildWait), 1);
    EXPECT_EQ(rd8(Battle_AttackPhase), 1);
    EXPECT_EQ(rd16(Palette_Line2Colour13), 0x0EEE);
    wr8(kSprite + AnimSlot_Frame, 0);
    std::vector<bool> shown;
    std::vector<u8> sounds;
    std::vector<u16> colour;
    for (int f = 1; f <= 34; f++) {
      run(*v);
      if (f == 1) wr8(kSprite + AnimSlot_Frame, 3);  // held: its frame no longer matters
      shown.push_back(!hidden());
      sounds.push_back(rd8(Sound_Queue));
      colour.push_back(rd16(Palette_Line2Colour13));
    }
    for (int f = 1; f <= 34; f++) {
      SCOPED_TRACE(f);
      EXPECT_EQ(shown[f - 1], ((f - 1) / 2) % 2 == 0);
      EXPECT_EQ(sounds[f - 1], f == 1 ? 0xCD : 0);
      EXPECT_EQ(colour[f - 1], f < 12 ? 0x0EEE : f < 24 ? v->colours[0] : v->colours[1]);
    }
    EXPECT_TRUE(sprite_held());
    EXPECT_EQ(state(), 0);
    EXPECT_EQ(count(), 34);
    EXPECT_TRUE(body_in_front());
    EXPECT_EQ(g_skill_calls, 0);
    EXPECT_EQ(Obj(32).type(), 0);
    EXPECT_EQ(Obj(40).type(), 0);
  }
}

// At count 35 the sleep skill and the spell put the body behind the
// sprites and have the owner's skill worked out: a child over each member
// it reaches, in the first free slots from 32 (the sleep skill's type 684
// with its script, the spell's type 1016), or with none reached the wait
// byte given back, so the children's state goes on in the next frame.
TEST_F(B2072BlinkingSkills, TheSkillsStrikeAtCount35WithAChildPerMemberReached) {
  struct Case {
    const Variant* v;
    std::vector<u32> reached;
  } cases[] = {{&kSleep, {0, 3}}, {&kSleep, {}}, {&kSpell, {0, 3}}, {&kSpell, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v->name << ", " << c.reached.size() << " reached");
    prepare();
    Obj(33).type(0x1234);  // a busy slot between
    g_reached = c.reached;
    play_to(*c.v, 34);
    run(*c.v);
    EXPECT_EQ(state(), 4);
    EXPECT_EQ(rd8(Sound_Queue), c.v->strike_sound);
    EXPECT_FALSE(body_in_front());
    EXPECT_EQ(rd16(plane_cell(PlaneABuf, 0, 15)), 0x0555);
    EXPECT_EQ(g_skill_calls, 1);
    EXPECT_EQ(g_skill_id, kSkillId);
    if (c.reached.empty()) {
      EXPECT_EQ(Obj(32).type(), 0);
      EXPECT_EQ(rd8(Battle_ChildWait), 0);
      EXPECT_EQ(rd32(Battle_NextShotScript), kScriptSentinel);
      run(*c.v);
      EXPECT_EQ(rd8(obj() + BattleObj_Progress) >> 1 & 1, 1);
      EXPECT_TRUE(body_in_front());
      EXPECT_EQ(rd16(Palette_Line2Colour13), c.v->colours[2]);
      EXPECT_EQ(count(), 0);
      continue;
    }
    EXPECT_EQ(rd8(Battle_ChildWait), 1);
    const u32 at[2] = {32, 34};
    for (u32 i = 0; i < 2; i++) {
      SCOPED_TRACE(i);
      const u32 ch = battle_obj_slot(at[i]);
      EXPECT_EQ(rd16(ch + BattleObj_Type), c.v->sleep ? ObjType_Shot684 : ObjType_SkillTarget1016);
      EXPECT_EQ(rd16(ch + BattleObj_X), rd16(fighter_slot(c.reached[i] + 1) + Fighter_X));
      EXPECT_EQ(rd16(ch + BattleObj_Y), c.v->sleep ? 0x0118 : 0x0110);
      EXPECT_EQ(rd16(ch + BattleObj_Vram), kObjTiles + 0x01C0);
      EXPECT_EQ(rd8(ch + BattleObj_TileHigh), 0x40);
      EXPECT_EQ(rd32(ch + BattleObj_Owner), fighter_slot(kOwner));
    }
    EXPECT_EQ(Obj(35).type(), 0);
    EXPECT_EQ(rd32(Battle_NextShotScript), c.v->sleep ? SleepHold_ShotScript : kScriptSentinel);
    run(*c.v);
    EXPECT_FALSE(body_in_front()) << "the children still play";
    EXPECT_EQ(g_skill_calls, 1);
  }
}

// Once the children are done: the body in front and the third colour, the
// fourth at count 7, hidden and state 8 at count 15 (the colour written
// four times in all); then the sleep skill puts the members reached to
// sleep (the spell does not), both raise the turn flow's handshake, and
// once it is cleared the object ends and releases the owner's sprite.
TEST_F(B2072BlinkingSkills, TheChildrenThenTheHandshakeClose) {
  for (const Variant* v : {&kSleep, &kSpell}) {
    SCOPED_TRACE(v->name);
    prepare();
    g_reached = {0, 3};
    play_to(*v, 35);
    for (int f = 0; f < 3; f++) run(*v);
    EXPECT_EQ(rd16(Palette_Line2Colour13), kColours[1]);
    EXPECT_FALSE(body_in_front());
    wr8(Battle_ChildWait, 0);
    std::vector<u16> colour;
    std::vector<bool> shown;
    for (int f = 0; f < 16; f++) {
      run(*v);
      colour.push_back(rd16(Palette_Line2Colour13));
      shown.push_back(!hidden());
      if (f < 15) {
        EXPECT_EQ(state(), 4) << f;
      }
    }
    EXPECT_TRUE(body_in_front());
    for (int f = 0; f < 16; f++) {
      EXPECT_EQ(colour[f], f < 7 ? kColours[2] : kColours[3]) << f;
    }
    EXPECT_NE(shown[0], shown[2]) << "still blinking";
    EXPECT_FALSE(shown[15]);
    EXPECT_EQ(state(), 8);
    EXPECT_EQ(rd16(obj() + 0x06), 8);
    EXPECT_EQ(rd8(Battle_Handshake), 0);
    run(*v);
    EXPECT_EQ(rd16(Battle_InputRoutine), 0x0027);
    EXPECT_EQ(rd8(Battle_Handshake), 0xFF);
    for (u32 k = 0; k < 5; k++) {
      const bool asleep = v->sleep && (k == 0 || k == 3);
      EXPECT_EQ(rd8(Stats::character(k).addr() + Stats_Status), asleep ? 0x09 : 0x01) << k;
    }
    for (int f = 0; f < 3; f++) run(*v);
    EXPECT_NE(Obj(kSlot).type(), 0);
    EXPECT_TRUE(sprite_held());
    EXPECT_TRUE(hidden());
    EXPECT_EQ(rd16(Battle_Routine), 0x0010);
    wr8(Battle_Handshake, 0);
    run(*v);
    EXPECT_EQ(Obj(kSlot).type(), 0);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
    EXPECT_EQ(rd8(kSprite + AnimSlot_Flags), 0x01);
  }
}

// The party skill: at count 35 a type-684 child from slot 40 over each
// standing member (X from the places' table), nobody knocked back until
// count 37, when the standing members get routine 5 for 14 frames and the
// state becomes 4. It closes once the members' countdowns have run out:
// routine 12 into all five places, empty ones too, and once the hit
// results are taken it ends, mirror and priority bits cleared.
TEST_F(B2072BlinkingSkills, ThePartySkillStrikesTheStandingAndClosesWithTheHitResults) {
  // Places 1 and 5 stand, 2 is down, 3 empty, 4 an android down.
  Stats::character(1).status(Status_Down);
  Fighter(3).cls(0).timer(9);
  Stats::character(3).w(Stats_Kind, 5);
  Stats::character(3).status(0x40);
  Obj(41).type(0x1234);
  play_to(kParty, 34);
  run(kParty);
  EXPECT_EQ(state(), 0);
  EXPECT_EQ(rd8(Sound_Queue), 0xC2);
  EXPECT_FALSE(body_in_front());
  EXPECT_EQ(g_skill_calls, 0);
  const u32 at[2] = {40, 42};
  const u32 place[2] = {0, 4};
  for (u32 i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    const u32 ch = battle_obj_slot(at[i]);
    EXPECT_EQ(rd16(ch + BattleObj_Type), ObjType_Shot684);
    EXPECT_EQ(rd16(ch + BattleObj_X), 0x00D0 + 0x18 * place[i]);
    EXPECT_EQ(rd16(ch + BattleObj_Y), 0x0110);
    EXPECT_EQ(rd16(ch + BattleObj_Vram), kObjTiles + 0x01C0);
  }
  EXPECT_EQ(Obj(43).type(), 0);
  EXPECT_EQ(rd32(Battle_NextShotScript), AllPartyB_ShotScript);
  EXPECT_EQ(rd8(Battle_ChildWait), 1);
  auto routines = [] {
    std::vector<u16> r;
    for (u32 s = 1; s <= 5; s++) r.push_back(rd16(fighter_slot(s) + Fighter_Routine));
    return r;
  };
  run(kParty);
  EXPECT_EQ(routines(), (std::vector<u16>{1, 1, 1, 1, 1}));
  EXPECT_EQ(state(), 0);
  run(kParty);
  EXPECT_EQ(routines(), (std::vector<u16>{5, 1, 1, 1, 5}));
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Timer), 14);
  EXPECT_EQ(rd16(fighter_slot(5) + Fighter_Timer), 14);
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Timer), 0);
  EXPECT_EQ(state(), 4);
  wr8(Battle_ChildWait, 0);
  for (int f = 0; f < 16; f++) run(kParty);
  EXPECT_EQ(state(), 8);
  Obj(kSlot).flags((u8)(Obj(kSlot).flags() | 0x90));
  // Place 1's reaction still runs; the empty place's countdown is ignored.
  Fighter(1).timer(2);
  Fighter(5).timer(0);
  run(kParty);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0);
  Fighter(1).timer(0);
  run(kParty);
  EXPECT_EQ(routines(), (std::vector<u16>{12, 12, 12, 12, 12}));
  EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
  run(kParty);
  EXPECT_NE(Obj(kSlot).type(), 0);
  wr8(Battle_DamageFlags, 0);
  run(kParty);
  EXPECT_EQ(Obj(kSlot).type(), 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  EXPECT_EQ(Obj(kSlot).flags() & 0x90, 0);
  EXPECT_FALSE(sprite_held());
}

// With nobody standing the party skill makes no child and leaves the wait
// byte as it set it: its state 4 waits for other code to clear it.
TEST_F(B2072BlinkingSkills, ThePartySkillWithNobodyStandingLeavesTheWaitByte) {
  for (u32 k = 0; k < 5; k++) Stats::character(k).status(Status_Down);
  play_to(kParty, 37);
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(Obj(40).type(), 0);
  EXPECT_EQ(rd8(Battle_ChildWait), 1);
  for (int f = 0; f < 20; f++) run(kParty);
  EXPECT_EQ(state(), 4);
  EXPECT_FALSE(body_in_front());
}

// The blink step: the counter (+ 0x1C) becomes (v + 1) AND 1 and the
// hidden bit toggles when it is 0; nothing else changes.
TEST_F(B2072BlinkingSkills, TheBlinkStep) {
  struct Case {
    u8 counter, flags;
    u8 counter_after, flags_after;
  } cases[] = {{0, 0x00, 1, 0x00}, {1, 0x00, 0, 0x02}, {1, 0x06, 0, 0x04},
               {0xFF, 0x02, 0, 0x00}, {2, 0x02, 1, 0x02}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "counter " << +c.counter << ", flags " << +c.flags);
    Obj(kSlot).b(0x1C, c.counter).flags(c.flags).b(BattleObj_FrameTimer, 0x33);
    M68kState before;
    auto changed = okit::call_on_object(F_030BFC, kSlot, 0, before);
    kit::expect_regs_kept(before, "");
    EXPECT_EQ(rd8(obj() + 0x1C), c.counter_after);
    EXPECT_EQ(Obj(kSlot).flags(), c.flags_after);
    for (u32 off : changed) {
      EXPECT_TRUE(off == 0x1C || off == BattleObj_Flags) << off;
    }
  }
}

// A state other than 0, 4 and 8 goes to the routine's jump table.
TEST_F(B2072BlinkingSkills, OtherStatesGoThroughTheJumpTables) {
  for (const Variant* v : {&kSleep, &kParty, &kSpell}) {
    SCOPED_TRACE(v->name);
    for (u16 s : {2, 12}) okit::expect_state_through_table(v->fn, Obj(kSlot), v->jump_table, s);
  }
}

// ---- the return points ----------------------------------------------------------------------

std::set<std::pair<u32, u32>> g_pushed;  // (routine, return point)
template <u32 Addr, m68k_func* Real>
u32 spy() {
  g_pushed.insert({Addr, rd32(A7)});
  m68k_set_double(Addr, nullptr);
  const u32 r = Real();
  m68k_set_double(Addr, &spy<Addr, Real>);
  return r;
}
u32 skill_spy() {
  g_pushed.insert({kSkillAddr, rd32(A7)});
  return skill();
}

// Every call of a whole run pushes the return point the cartridge's code
// has there.
TEST_F(B2072BlinkingSkills, TheCallsPushTheCartridgesReturnPoints) {
  using P = std::set<std::pair<u32, u32>>;
  struct Case {
    const Variant* v;
    P want;
  } cases[] = {
      {&kSleep,
       {{0x02DA3C, 0x03079C}, {0x02DA62, 0x0307A0}, {0x030BFC, 0x030884}, {0x02520C, 0x0308B2},
        {0x025474, 0x0307F0}, {kSkillAddr, 0x0307F6}, {0x27DD28, 0x03081A}, {0x024A20, 0x030824},
        {0x025074, 0x0308CE}, {0x030BFC, 0x030B62}, {0x025232, 0x030B7C}}},
      {&kParty,
       {{0x02DA3C, 0x030904}, {0x02DA62, 0x030908}, {0x030BFC, 0x030984}, {0x02520C, 0x0309AE},
        {0x02515C, 0x0309C6}, {0x27DD28, 0x0309D4}, {0x024A20, 0x0309DE}, {0x02515C, 0x030A16},
        {0x030BFC, 0x030B62}, {0x025232, 0x030B7C}}},
      {&kSpell,
       {{0x02DA3C, 0x030A42}, {0x02DA62, 0x030A46}, {0x030BFC, 0x030B22}, {0x02520C, 0x030B50},
        {0x025474, 0x030A96}, {kSkillAddr, 0x030A9C}, {0x27DD28, 0x030AC0}, {0x024A20, 0x030ACA},
        {0x030BFC, 0x030B62}, {0x025232, 0x030B7C}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v->name);
    prepare();
    g_pushed.clear();
    g_reached = {1};
    m68k_set_double(0x02DA3C, &spy<0x02DA3C, F_02DA3C>);
    m68k_set_double(0x02DA62, &spy<0x02DA62, F_02DA62>);
    m68k_set_double(0x030BFC, &spy<0x030BFC, F_030BFC>);
    m68k_set_double(0x02520C, &spy<0x02520C, F_02520C>);
    m68k_set_double(0x025232, &spy<0x025232, F_025232>);
    m68k_set_double(0x025474, &spy<0x025474, F_025474>);
    m68k_set_double(0x025074, &spy<0x025074, F_025074>);
    m68k_set_double(0x02515C, &spy<0x02515C, F_02515C>);
    m68k_set_double(0x27DD28, &spy<0x27DD28, F_27DD28>);
    m68k_set_double(0x024A20, &spy<0x024A20, F_024A20>);
    m68k_set_double(kSkillAddr, &skill_spy);
    wr8(kSprite + AnimSlot_Frame, 0);
    start();
    for (int f = 0; f < 200 && Obj(kSlot).type() != 0; f++) {
      run(*c.v);
      if (state() == 4) wr8(Battle_ChildWait, 0);
      wr8(Battle_Handshake, 0);
      wr8(Battle_DamageFlags, 0);
      for (u32 s = 1; s <= 5; s++) Fighter(s).timer(0);
    }
    EXPECT_EQ(Obj(kSlot).type(), 0);
    EXPECT_EQ(g_pushed, c.want);
  }
}

}  // namespace
