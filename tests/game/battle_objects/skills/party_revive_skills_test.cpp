// MedicPw, Atavaxia and WarCry: MedicPw's result words and member objects
// by the party, its course to the closing picture and its member objects'
// revival and blinking panels; Atavaxia's pictures by the reached members
// and its wake-up with step 24; WarCry's pose, panel and shout without an
// object.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace {

using okit::Obj;
using skit::owner;

constexpr u16 kMedicPw = 0x05C0, kAtavaxia = 0x05C8, kWarCry = 0x05CC;
constexpr u32 kArtRecord = 0x240000;
constexpr u32 kMemberScript = 0x25D708;
// Where the tables' entries that no routine here follows lead: an idle
// step that notes nothing.
constexpr u32 kIdleStep = 0x03C990;

// A script of `frames` one-call frames; frame k blank when `blank(k)`.
template <typename B>
void script(kit::FakeCart& cart, u32 at, u32 frames, B blank) {
  cart.w(at, (u16)frames);
  for (u32 k = 0; k < frames; k++) {
    u32 rec = skit::take_record();
    cart.w(at + 2 + 2 * k, (u16)(rec - (at + 2)));
    cart.b(rec, {1});
    if (blank(k))
      cart.b(rec + 1, {0x80});
    else
      wkit::mapping(cart, rec + 1, (u8)k);
  }
}

struct Call {
  u32 addr, a4;
  int run;
  bool operator==(const Call& o) const { return addr == o.addr && a4 == o.a4 && run == o.run; }
};
std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << std::hex << "{" << c.addr << " a4 " << c.a4 << std::dec << " run " << c.run << "}";
}
std::vector<Call> calls;
int current_run = 0;
u32 note(u32 addr) {
  calls.push_back({addr, A4, current_run});
  return RTS();
}
u32 idle() { return RTS(); }

class PartyRevive : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    skit::tables(cart, types);
    wkit::step_table(cart, MedicPw_StepTbl, {0x03C97E, 0x03C994, kIdleStep});
    wkit::step_table(cart, Atavaxia_StepTbl, {0x03CB2A, 0x03CB3C, 0x03CB52, kIdleStep});
    wkit::step_table(cart, WarCry_StepTbl, {0x03CBAE, kIdleStep});
    types.game(kMedicPw, 0x03C8E6).game(ObjType_MedicPwChild, 0x03C9AE).game(kAtavaxia, 0x03CA7E).game(kWarCry, 0x03CB88);
    types.game(ObjType_SkillCast, 0x03A696).game(ObjType_SkillCastChild, 0x03A6BE);
    types.routine(kIdleStep, &idle, "idle step");
    types.install();
    for (u32 s : {0x25B0C8u, 0x25B008u, 0x25D39Cu, 0x25D6C0u}) skit::anim_script(cart, s, {2});
    okit::clear_slots(0xAA);
    skit::acting_member();
    bkit::Fighter(skit::kOwnerSlot).l(Fighter_ArtRecord, kArtRecord).w(Fighter_WindowX, (u16)-0x40);
    wr16(Battle_Actor, skit::kOwnerSlot);
    cart.l(kArtRecord + 10, 0x241000).l(kArtRecord + 14, 0x242000);
    skit::Cast::install();
    calls.clear();
    current_run = 0;
    m68k_set_double(0x00822C, [] { return note(0x00822C); });
    m68k_set_double(0x008612, [] { return note(0x008612); });
    m68k_set_double(0x03938A, [] { return note(0x03938A); });
    for (u32 k = 0; k < 36; k++) wr16(Battle_MainWindowImage + 2 * k, (u16)(0x6000 + k));
  }
  // Party slots 1-5: 'm' a member, 'a' an android, '.' empty; member n is
  // character n, at X 0x0C0 + 0x20 (n - 1).
  static void party(const char* places) {
    skit::acting_member();
    for (u32 n = 1; n <= 5; n++) {
      const char p = places[n - 1];
      bkit::Fighter f(n);
      if (p == '.') {
        f.cls(0);
        continue;
      }
      bkit::party_fighter(n, n).x((u16)(0x0C0 + 0x20 * (n - 1))).routine(9);
      wr16(CharStats + Stats_Size * n + Stats_Kind, p == 'a' ? 5 : 1);
    }
    bkit::Fighter(1).l(Fighter_ArtRecord, kArtRecord).w(Fighter_WindowX, (u16)-0x40);
  }
  static u32 stats(u32 n) { return CharStats + Stats_Size * n; }
  template <typename F>
  static void play(int runs, F each) {
    current_run = 1;
    skit::run(runs, [&](int n) {
      current_run = n + 1;
      return each(n);
    });
  }
  static u32 count_type(u16 type) {
    u32 c = 0;
    for (u32 s = 0; s < 64; s++) c += (Obj(s).type() & 0x7FFF) == type;
    return c;
  }
  okit::Types types{cart};
};

// ---- MedicPw ------------------------------------------------------------------------------
// The member walk: a present member's word 0, 45 unless an android; an
// empty slot moves the result pointer on not at all; a member object and two
// sounds per non-android.
TEST_F(PartyRevive, MedicPwMarksMembersAndMakesObjectsForNonAndroids) {
  struct Case {
    const char* party;
    std::vector<u16> words;  // 0xFF4170-0xFF4178 after the first run
    u32 objects;
  } cases[] = {
      {"mmam.", {45, 45, 0, 45, 0x7777}, 3},
      {"m.mmm", {45, 45, 45, 45, 0x7777}, 4},
      {"mmmmm", {45, 45, 45, 45, 45}, 5},
      {"aaa..", {0, 0, 0, 0x7777, 0x7777}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.party);
    okit::clear_slots(0xAA);
    for (u32 k = 0; k < 5; k++) wr16(Battle_ResultWords + 2 + 2 * k, 0x7777);
    party(c.party);
    skit::controller(kMedicPw);
    A4 = battle_obj_slot(2);
    kit::call_routine(F_03C8E6);
    std::vector<u16> words;
    for (u32 k = 0; k < 5; k++) words.push_back(rd16(Battle_ResultWords + 2 + 2 * k));
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(count_type(ObjType_MedicPwChild), c.objects);
    EXPECT_EQ(count_type(ObjType_Sound), 1 + 2 * c.objects) << "the cast sound and two per object";
  }
}

// The member object's fields, with its two sounds, 0xCD after 46 and 0xC4
// after 82.
TEST_F(PartyRevive, MedicPwMemberObjectFields) {
  party("m.m..");
  skit::controller(kMedicPw);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_03C8E6);
  const u32 member3 = fighter_slot(3);
  const u32 child = battle_obj_slot(17);  // slot 16 holds member 1's
  EXPECT_EQ(rd16(child + BattleObj_Type), ObjType_MedicPwChild);
  EXPECT_EQ(rd32(child + BattleObj_Owner), member3);
  EXPECT_EQ(rd16(child + BattleObj_X), 0x100);
  EXPECT_EQ(rd16(child + BattleObj_Y), 0x0108);
  EXPECT_EQ(rd16(child + BattleObj_Vram), 0x9DE0);
  EXPECT_EQ(rd32(child + BattleObj_Script), kMemberScript);
  EXPECT_EQ(rd16(child + BattleObj_Countdown), 46);
  std::vector<u16> sounds;
  for (u32 s = 40; s < 64; s++)
    if (Obj(s).type() == ObjType_Sound)
      sounds.push_back((u16)(rd8(battle_obj_slot(s) + BattleObj_SoundId) << 8 | rd8(battle_obj_slot(s) + AbilityAnim_Delay)));
  EXPECT_EQ(sounds, (std::vector<u16>{0xCD1E, 0xCD2E, 0xC452, 0xCD2E, 0xC452}));
}

// The course with a member that is not down: the cast step on run 31, the
// member object hidden until run 47, Battle_CastDone on run 82 (frame
// index 36), the closing picture on run 83; at the script's end (run 87)
// the member stands (routine 4) with its ailments cleared.
TEST_F(PartyRevive, MedicPwCourse) {
  script(cart, kMemberScript, 40, [](u32) { return false; });
  party("m....");
  bkit::Stats(stats(1)).status(0xFF & ~(Status_Down | Status_Down2));
  wr8(Battle_CastDone, 0x55);
  skit::controller(kMedicPw);
  int first_shown = 0, done = 0, closing = 0, ended = 0;
  play(120, [&](int n) {
    if (n == 1) { EXPECT_EQ(rd8(Battle_CastDone), 0); }
    if (first_shown == 0 && (Obj(16).flags() & 0x02) == 0 && Obj(16).type() != 0) first_shown = n;
    if (done == 0 && rd8(Battle_CastDone) == 0xFF) done = n;
    if (closing == 0 && rd16(battle_obj_slot(2) + BattleObj_Step) == 2) {
      closing = n;
      EXPECT_EQ(rd16(battle_obj_slot(2) + BattleObj_Countdown), 50);
    }
    if (ended == 0 && first_shown != 0 && Obj(16).type() == 0) ended = n;
    return ended == 0;
  });
  EXPECT_EQ(first_shown, 47);
  EXPECT_EQ(done, 82);
  EXPECT_EQ(closing, 83);
  EXPECT_EQ(ended, 87);
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Routine), 4);
  EXPECT_EQ(rd8(stats(1) + Stats_Status), 0x90 & (0xFF & ~(Status_Down | Status_Down2)));
  ASSERT_FALSE(skit::Cast::calls.empty());
  EXPECT_EQ(skit::Cast::calls[0].a2, 0x241000u) << "the pose at map offset 10";
  // The member's figure reloaded once on its first active run; nothing
  // blinks for a member that is up.
  std::vector<Call> figure;
  for (const Call& c : calls)
    if (c.addr != 0x03938A) figure.push_back(c);
  EXPECT_EQ(figure, (std::vector<Call>{{0x00822C, fighter_slot(1), 47}}));
}

// A down member's panel blinks: cleared on shown frames, redrawn on blank
// ones; the acting fighter's name window is copied back every such run.
// At the end it is revived with bit 7 kept.
TEST_F(PartyRevive, MedicPwDownMemberBlinks) {
  script(cart, kMemberScript, 4, [](u32 k) { return k % 2 == 1; });
  party("mm...");
  bkit::Stats(stats(2)).status(Status_Down2 | Status_Poisoned);
  bkit::Stats(stats(1)).status(0);
  skit::controller(kMedicPw);
  // Member 2 at X 0xE0: panel columns 9-14.
  skit::fill_panel_at_e0();
  std::vector<int> cleared;
  int window_runs = 0;
  play(60, [&](int n) {
    if (skit::panel_at_e0_cleared()) cleared.push_back(n);
    skit::fill_panel_at_e0();
    EXPECT_EQ(rd16(plane_cell(PlaneABuf, 8, 17)), 0x1111);
    if (rd16(plane_cell(PlaneABuf, 32, 17)) == 0x6000 && rd16(plane_cell(PlaneABuf, 43, 19)) == 0x6000 + 35) window_runs++;
    wr16(plane_cell(PlaneABuf, 32, 17), 0);
    wr16(plane_cell(PlaneABuf, 43, 19), 0);
    return n < 60;
  });
  EXPECT_EQ(cleared, (std::vector<int>{47, 49})) << "the shown frames";
  std::vector<Call> panels;
  for (const Call& c : calls)
    if (c.addr == 0x008612) panels.push_back(c);
  EXPECT_EQ(panels, (std::vector<Call>{{0x008612, fighter_slot(2), 48}, {0x008612, fighter_slot(2), 50}}));
  EXPECT_EQ(window_runs, 4);
  EXPECT_EQ(rd8(stats(2) + Stats_Status), 0x80) << "down and poison cleared, bit 7 kept";
  EXPECT_EQ(rd16(fighter_slot(2) + Fighter_Routine), 4);
}

// ---- Atavaxia -----------------------------------------------------------------------------
// Three pictures on each party slot whose result word is set (empty or not),
// placed around that slot's X with sound 0xC4 after 70, 78 and 86.
TEST_F(PartyRevive, AtavaxiaPicturesOnReachedMembers) {
  party("mm.m.");
  const u16 words[5] = {1, 0, 0, 0x8000, 0};
  for (u32 k = 0; k < 5; k++) wr16(Battle_ResultWords + 2 + 2 * k, words[k]);
  skit::controller(kAtavaxia);
  A4 = battle_obj_slot(2);
  kit::call_routine(F_03CA7E);
  struct Want {
    u16 x, y, start;
  };
  std::vector<Want> want;
  for (u16 x : {0x0C0, 0x120}) {
    want.push_back({(u16)(x - 8), 0x011C, 0xC446});
    want.push_back({(u16)(x + 8), 0x0110, 0xC44E});
    want.push_back({x, 0x0104, 0xC456});
  }
  for (u32 k = 0; k < want.size(); k++) {
    SCOPED_TRACE(k);
    const u32 o = battle_obj_slot(16 + k);
    EXPECT_EQ(rd16(o + BattleObj_Type), ObjType_AbilityAnim);
    EXPECT_EQ(rd16(o + BattleObj_X), want[k].x);
    EXPECT_EQ(rd16(o + BattleObj_Y), want[k].y);
    EXPECT_EQ(rd16(o + BattleObj_Countdown), want[k].start);
    EXPECT_EQ(rd16(o + BattleObj_Vram), 0xA1C0);
    EXPECT_EQ(rd32(o + BattleObj_Script), 0x25D6C0u);
  }
  EXPECT_EQ(Obj(16 + 6).type(), 0);
}

// Ends on run 91 (31 + 29 + 31): the caster at step 24, the slot freed,
// bit 0x08 cleared for every present member, reached or not; 0x20 kept.
TEST_F(PartyRevive, AtavaxiaWakesThePartyOnRun91) {
  party("mm.m.");
  for (u32 k = 0; k < 5; k++) wr16(Battle_ResultWords + 2 + 2 * k, k == 0);
  for (u32 n = 1; n <= 5; n++) bkit::Stats(stats(n)).status(Status_Asleep | Status_Asleep2 | Status_Poisoned);
  skit::controller(kAtavaxia);
  int ended = skit::first_run_where(120, [] { return Obj(2).type() == 0; });
  EXPECT_EQ(ended, 91);
  EXPECT_EQ(rd16(owner() + Fighter_Step), SkillStep_AtavaxiaEnd);
  const u8 woken = Status_Asleep2 | Status_Poisoned, untouched = woken | Status_Asleep;
  const u8 want[5] = {woken, woken, untouched, woken, untouched};
  for (u32 n = 1; n <= 5; n++) EXPECT_EQ(rd8(stats(n) + Stats_Status), want[n - 1]) << "member " << n;
  u32 priority = 0;
  for (const Call& c : calls) priority += c.addr == 0x03938A;
  EXPECT_EQ(priority, 1u);
}

// ---- WarCry -------------------------------------------------------------------------------
// No object; on run 31 the pose map at offset 14, the panel and the name
// window for the caster, and sound 0xD4 written at once; then step 1 with
// a wait of 45.
TEST_F(PartyRevive, WarCryRedrawsTheCasterAndShouts) {
  party("m....");
  bkit::Fighter(1).w(Fighter_Vram, 0x5A00);
  skit::controller(kWarCry);
  current_run = 1;
  std::vector<skit::Sound> sounds = skit::run(40, [&](int n) {
    current_run = n + 1;
    return true;
  });
  EXPECT_EQ(sounds, (std::vector<skit::Sound>{{31, 0xD4}}));
  for (u32 s = 3; s < 64; s++) EXPECT_EQ(Obj(s).type(), 0) << s;
  ASSERT_EQ(skit::Cast::calls.size(), 2u);
  EXPECT_EQ(skit::Cast::calls[0], (skit::CastCall{0x00A5A2, owner(), 0x242000, 0x5A00}));
  EXPECT_EQ(skit::Cast::calls[1].addr, 0x004BA4u);
  EXPECT_EQ(calls, (std::vector<Call>{{0x008612, owner(), 31}}));
  EXPECT_EQ(rd16(battle_obj_slot(2) + BattleObj_Step), 1);
}

}  // namespace
