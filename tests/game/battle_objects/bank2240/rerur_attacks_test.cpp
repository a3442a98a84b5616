// The Rerur family's attacks played frame by frame against a held enemy
// sprite record, a target whose reaction counts down and an engine that
// clears the damage byte: when each takes the body over, its hit, the
// body drawn back, the earthquake's swing of both planes, the King
// Rerur's pairs of shots and the group attack's children. The script
// stepper, the body map drawing and the range's head helpers are doubles.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/battle_objects/head_helper_doubles.h"
#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Fighter;
using okit::Obj;

constexpr u32 kSlot = 20;
constexpr u32 kOwnerX = 0x120;
constexpr u16 kOld = 0x0333;
const u32 kSprite = Battle_EnemySpriteSlot + 2 * AnimSlot_Size;

int g_frame = 0;
std::vector<std::string> g_log;
std::vector<u8> g_script;  // the frame index the stepper shows on each call
void note(const std::string& s) { g_log.push_back(std::to_string(g_frame) + " " + s); }

u32 draw_map() {
  char buf[64];
  snprintf(buf, sizeof buf, "draw %06X %ux%u", A0 & 0xFFFFFF, D1 & 0xFFFF, D2 & 0xFFFF);
  note(buf);
  return RTS();
}
// The stepper: call n (counted in + 0x11) shows g_script[n]; flag bit 2
// with the last.
u32 step_script() {
  u8 n = rd8(A4 + BattleObj_FrameTimer);
  wr8(A4 + BattleObj_ListFrame, g_script[n]);
  wr8(A4 + BattleObj_FrameTimer, (u8)(n + 1));
  if (n + 1u >= g_script.size())
    wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) | 1u << BattleObjFlag_AnimEnded);
  return RTS();
}

u16 cell(u32 col, u32 row) { return rd16(PlaneABuf + 128 * row + 2 * col); }
bool held() { return rd8(kSprite + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1; }

class RerurAttacks : public okit::ObjectTest {
 protected:
  void SetUp() override {
    okit::ObjectTest::SetUp();
    hkit::install_head_helpers();
    m68k_set_double(0x0254F4, &draw_map);
    m68k_set_double(0x0256F4, &step_script);
    reset_case();
  }
  // The state of one play: slots, plane, the owner's record, the party,
  // the engine's cells.
  void reset_case() {
    g_log.clear();
    g_frame = 0;
    g_script = {0, 1, 2, 3, 4, 5};
    counting_ = damage_seen_ = false;
    last_routine_ = 2;
    okit::clear_slots();
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, kOld);
    Fighter(7).cls(9).x(kOwnerX).w(Fighter_KindVram, 0x2000).l(Fighter_FirstSprite, kSprite);
    wr8(kSprite + AnimSlot_Flags, 0x40);
    wr8(kSprite + AnimSlot_Frame, 5);
    for (u32 s = 1; s <= 5; s++) Fighter(s).cls(0).routine(0).timer(0);
    Fighter(1).cls(1).routine(2);
    wr16(Battle_Target, 1);
    wr8(Battle_TargetResults, 0);  // a result of 0: sound 0xBA at once
    wr16(Battle_Routine, 0x0024);
    wr8(Battle_DamageFlags, 0);
    wr8(Battle_HitShown, 0x02);
    wr8(Sound_Queue, 0);
  }
  void TearDown() override {
    m68k_clear_doubles();
    okit::ObjectTest::TearDown();
  }
  void object() {
    Obj(kSlot).type(0x08C0).flags(0).owner(fighter_slot(7)).link(fighter_slot(1)).b(0x04, 0x5A);
  }
  // The engine's side of a frame: the link's reaction counts down (from
  // the frame after it was set), the damage byte is cleared a frame after
  // it was set.
  void engine() {
    u32 link = fighter_slot(1);
    if (rd16(link + Fighter_Routine) == 5) {
      if (rd16(link + Fighter_Timer) != 0 && counting_)
        wr16(link + Fighter_Timer, (u16)(rd16(link + Fighter_Timer) - 1));
      counting_ = true;
    }
    if (rd8(Battle_DamageFlags)) {
      if (damage_seen_) wr8(Battle_DamageFlags, 0);
      damage_seen_ = true;
    }
  }
  int play(m68k_func* fn, int max, const std::function<void(int)>& each = nullptr) {
    for (int f = 1; f <= max; f++) {
      g_frame = f;
      A4 = battle_obj_slot(kSlot);
      kit::call_routine(fn);
      EXPECT_EQ(A4, battle_obj_slot(kSlot)) << "A4 kept";
      if (u8 s = rd8(Sound_Queue)) {
        char buf[16];
        snprintf(buf, sizeof buf, "sound %02X", s);
        note(buf);
        wr8(Sound_Queue, 0);
      }
      u32 link = fighter_slot(1);
      if (rd16(link + Fighter_Routine) != last_routine_) {
        last_routine_ = rd16(link + Fighter_Routine);
        note("link " + std::to_string(last_routine_) + " " + std::to_string(rd16(link + Fighter_Timer)));
      }
      if (each) each(f);
      engine();
      if (rd16(battle_obj_slot(kSlot)) == 0) return f;
    }
    return 0;
  }
  bool counting_ = false, damage_seen_ = false;
  u16 last_routine_ = 2;
};

TEST_F(RerurAttacks, BodyErasersClearTheirBlockOnTheOwner) {
  struct Case {
    m68k_func* fn;
    u32 col0, cols, row0, rows;
  } cases[] = {
      {F_0345A0, 15, 10, 6, 9},   // the whole King Rerur
      {F_03470C, 16, 8, 6, 5},    // its upper part, above row 0xD8
      {F_0349B2, 17, 6, 10, 5},   // the eyes and the Rerur
  };
  for (const Case& c : cases) {
    for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, kOld);
    object();
    A4 = battle_obj_slot(kSlot);
    kit::call_routine(c.fn);
    for (u32 r = c.row0 - 1; r <= c.row0 + c.rows; r++)
      for (u32 col = c.col0 - 1; col <= c.col0 + c.cols; col++) {
        bool inside = r >= c.row0 && r < c.row0 + c.rows && col >= c.col0 && col < c.col0 + c.cols;
        ASSERT_EQ(cell(col, r), inside ? 0 : kOld) << c.col0 << ": " << col << "," << r;
      }
  }
}

TEST_F(RerurAttacks, EyesAndRerurTakeTheBodyHitOnTheirFrameAndGiveItBack) {
  struct Case {
    const char* name;
    m68k_func* fn;
    u32 script;
    u16 vram;
    std::vector<std::string> log;
  } cases[] = {
      {"Lovad Eyes", F_03471E, LovadEyes_Script, 0x2A60,
       {"15 sound D5", "18 sound BA", "18 link 5 14", "25 draw 221952 6x5", "33 link 12 0"}},
      {"Round Eyes", F_034780, RoundEyes_Script, 0x2A60,
       {"15 sound D5", "18 sound BA", "18 link 5 14", "25 draw 221952 6x5", "33 link 12 0"}},
      {"Rerur", F_034878, RerurAtk_Script, 0x2000,
       {"24 sound BA", "24 link 5 14", "25 draw 221952 6x5", "39 link 12 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_case();
    // The script holds its hit frame (3 or 8) for three calls: one hit.
    g_script = {0, 1, 2, 3, 3, 3, 4, 5, 6, 8, 8};
    object();
    int taken = 0;
    int end = play(c.fn, 100, [&](int f) {
      if (f == 14) wr8(kSprite + AnimSlot_Frame, 0);  // the record reaches frame 0
      if (!taken && held()) {
        taken = f;
        EXPECT_FALSE(Obj(kSlot).flags() >> 1 & 1) << "shown";
      }
    });
    EXPECT_EQ(taken, 15) << "step 4 from frame 13, the record's frame 0 from 14";
    EXPECT_EQ(g_log, c.log);
    EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Script), c.script);
    EXPECT_EQ(rd16(battle_obj_slot(kSlot) + BattleObj_Vram), c.vram);
    EXPECT_FALSE(held()) << "the record let go with the body";
    EXPECT_EQ(end, std::stoi(c.log.back()) + 2) << "the engine clears the byte a frame later";
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
    EXPECT_EQ(Obj(kSlot).flags() & 0x90, 0) << "flag bits 7 and 4 cleared";
    if (c.fn == F_034878) {
      u32 s = BattleObj_Slot32;
      EXPECT_EQ(rd16(s), ObjType_RepeatSound2284) << "the repeated sound at the take-over";
      EXPECT_EQ(rd8(s + 0x1C), 6);
      EXPECT_EQ(rd8(s + 0x06), 8);
      EXPECT_EQ(rd8(s + 0x10), 0xB7);
    }
  }
}

TEST_F(RerurAttacks, AScriptEndingBeforeTheHitFrameGivesTheBodyBackUnhit) {
  g_script = {0, 1};
  object();
  wr8(kSprite + AnimSlot_Frame, 0);
  play(F_03471E, 60);
  EXPECT_EQ(g_log, (std::vector<std::string>{"13 sound D5", "14 draw 221952 6x5", "15 link 12 0"}));
}

TEST_F(RerurAttacks, KingRerurAttackFourPairsHitWithTheSecond) {
  object();
  wr8(kSprite + AnimSlot_Frame, 1);
  struct Pair {
    int frame;
    u32 first, second;
    u16 first_x, first_y, second_x, second_vram;
  };
  std::vector<Pair> pairs;
  std::vector<int> shown;
  int end = play(F_0345B2, 200, [&](int f) {
    u32 second = rd32(battle_obj_slot(kSlot) + BattleObj_Script);
    if (rd16(battle_obj_slot(kSlot) + BattleObj_Step) == 4 && (pairs.empty() || pairs.back().second != second) &&
        rd16(second) == ObjType_Shot684) {
      // The first child is the one before the second from slot 32 up.
      u32 first = 0;
      for (u32 s = 32; s < 64; s++)
        if (rd16(battle_obj_slot(s)) == ObjType_Shot684 && battle_obj_slot(s) != second &&
            rd8(battle_obj_slot(s) + 0x3B) != 0xEE)
          first = battle_obj_slot(s);
      if (first) wr8(first + 0x3B, 0xEE);  // noted (+ 0x38, the link, keeps its high bytes)
      pairs.push_back({f, first, second, first ? rd16(first + BattleObj_X) : (u16)0,
                       first ? rd16(first + BattleObj_Y) : (u16)0, rd16(second + BattleObj_X),
                       rd16(second + BattleObj_Vram)});
    }
    // Each pair's second child lives 3 frames; the first ones never end.
    if (!pairs.empty() && f == pairs.back().frame + 3) wr16(pairs.back().second, 0);
  });
  ASSERT_EQ(pairs.size(), 4u);
  // Take-over in frame 1 (ten frames), pairs from frame 11, each 3 frames
  // of its second child, then a frame to clear the bit.
  std::vector<int> frames;
  for (const Pair& p : pairs) frames.push_back(p.frame);
  // A second child freed in frame n is found in n + 1, the next pair comes
  // in n + 2.
  EXPECT_EQ(frames, (std::vector<int>{11, 16, 21, 26}));
  // The second pair's frame requests C1, then the hit spawner's BA, which
  // is the request that stands.
  std::vector<std::string> want = {"1 sound D5",          "11 sound C1",  "16 sound BA",
                                   "16 link 5 20",        "21 sound C1",  "26 sound C1",
                                   "30 draw 220362 10x9", "37 link 12 0"};
  EXPECT_EQ(g_log, want);
  EXPECT_EQ(end, 39);
  EXPECT_EQ(rd32(Battle_NextShotScript), KingRerurAtk_ShotScript);
  for (const Pair& p : pairs) {
    ASSERT_NE(p.first, 0u);
    EXPECT_EQ(p.first_x, kOwnerX - 11);
    EXPECT_EQ(p.second_x, kOwnerX + 21);
    EXPECT_EQ(p.first_y, 0xD8 - 43);
    EXPECT_EQ(p.second_vram, 0x2000 + 0x2460);
    EXPECT_EQ(rd16(p.first), ObjType_Shot684) << "a first child keeps running";
  }
  EXPECT_EQ(rd8(Battle_HitShown), 0x02) << "cleared at the set-up, then the spawner's one call";
}

TEST_F(RerurAttacks, EarthquakeSwingsBothPlanesAndHandsEveryMemberOver) {
  const u8 swing[8] = {3, 5, 7, 2, 4, 6, 8, 9};
  cart.b(KingRerurQuake_ShakeTbl, {3, 5, 7, 2, 4, 6, 8, 9});
  g_script = {0, 1, 2, 3};
  object();
  wr8(kSprite + AnimSlot_Frame, 1);
  // Members 1-3 with reactions running; places 4 and 5 empty, a stale
  // countdown in one of them.
  for (u32 s = 1; s <= 3; s++) Fighter(s).cls((u16)s).routine(5).timer((u16)(40 + s));
  Fighter(5).timer(7);
  wr16(PlaneA_ScrollX, 0x55);
  std::vector<int> xs, scroll_a, scroll_b;
  int end = play(F_034404, 300, [&](int f) {
    xs.push_back((s16)(rd16(battle_obj_slot(kSlot) + BattleObj_X) - kOwnerX));
    scroll_a.push_back((s16)rd16(PlaneA_ScrollX));
    scroll_b.push_back((s16)rd16(PlaneB_ScrollX));
    for (u32 s = 1; s <= 3; s++) {  // the members' reactions run out
      u32 t = fighter_slot(s) + Fighter_Timer;
      if (f > 60 && rd16(t)) wr16(t, (u16)(rd16(t) - 1));
    }
  });
  // Take-over and the script's four frames: 1-4; the shake from 5, cycle
  // k's frames 3 and 6 at 5 + 6k + 2 and 5 + 6k + 5.
  for (int k = 0; k < 8; k++) {
    int f3 = 5 + 6 * k + 2, f6 = 5 + 6 * k + 5;
    EXPECT_EQ(xs[f3 - 1], swing[k]) << k;
    EXPECT_EQ(scroll_a[f3 - 1], swing[k]) << k;
    EXPECT_EQ(scroll_b[f3 - 1], swing[k]) << k;
    EXPECT_EQ(scroll_a[f6 - 1], -swing[k]) << k;
    EXPECT_EQ(xs[f6 - 1], k == 7 ? 0 : -swing[k]) << k;
  }
  const int last = 5 + 47;  // the eighth cycle's sixth frame
  EXPECT_EQ(scroll_a[last], -9) << "kept through step 8's first frame";
  EXPECT_EQ(scroll_a[last + 1], 0);
  EXPECT_EQ(scroll_b[last + 1], 0);
  std::vector<std::string> sounds, other;
  for (const std::string& s : g_log) (s.find("sound") != std::string::npos ? sounds : other).push_back(s);
  ASSERT_EQ(sounds.size(), 8u);
  EXPECT_EQ(sounds[0], "8 sound DD");
  EXPECT_EQ(sounds[7], "50 sound DD");
  std::vector<std::string> draws;
  for (const std::string& s : other)
    if (s.find("draw") != std::string::npos) draws.push_back(s);
  EXPECT_EQ(draws, (std::vector<std::string>{"54 draw 220362 10x9"}));
  EXPECT_EQ(rd16(fighter_slot(1) + Fighter_Timer), 0) << "member 1's countdown cleared with the shake";
  // Members 2 and 3 held the handshake until their reactions ran out; the
  // empty places did not.
  for (u32 s = 1; s <= 5; s++) EXPECT_EQ(rd16(fighter_slot(s) + Fighter_Routine), 12) << s;
  // Member 3's countdown of 43 reads 0 after frame 103: the hand-over in
  // 104, the engine's clearing in 105, the end in 106.
  EXPECT_EQ(end, 106);
  EXPECT_FALSE(held());
  EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
  u32 child = BattleObj_Slot32;
  EXPECT_EQ(rd16(child), ObjType_RepeatSound2284);
  EXPECT_EQ(rd8(child + 0x1C), 4);
  EXPECT_EQ(rd8(child + 0x06), 0x11);
  EXPECT_EQ(rd8(child + 0x10), 0xB7);
  EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Mapping), KingRerurQuake_Mapping);
}

TEST_F(RerurAttacks, GroupAttackShowsOnePictureWithTwoChildren) {
  object();
  wr8(kSprite + AnimSlot_Frame, 0);
  int shown = 0;
  int end = play(F_0349C4, 100, [&](int f) {
    if (!shown && !(Obj(kSlot).flags() >> 1 & 1)) shown = f;
    if (f == 30) wr16(BattleObj_Slot32, 0);  // the second child ends
  });
  EXPECT_EQ(shown, 9);
  EXPECT_EQ(g_log, (std::vector<std::string>{"1 sound D5", "18 sound C3", "22 link 5 33", "56 link 12 0"}));
  EXPECT_EQ(end, 58);
  EXPECT_FALSE(held()) << "let go when it ends";
  u32 c1 = BattleObj_Slot36, c2 = BattleObj_Slot32;
  EXPECT_EQ(rd16(c1), ObjType_Bank800Effect);
  EXPECT_EQ(rd32(c1 + BattleObj_Script), RerurGroup_ChildScript1);
  EXPECT_EQ(rd32(c2 + BattleObj_Script), RerurGroup_ChildScript2);
  EXPECT_EQ(rd32(c2 + BattleObj_AuxTable), RerurGroup_ChildAux);
  EXPECT_EQ(rd8(c2 + 0x06), 0xFF);
  EXPECT_EQ(rd32(battle_obj_slot(kSlot) + BattleObj_Mapping), RerurGroup_Mapping);
  EXPECT_EQ(rd16(PlaneABuf + 128 * 14 + 2 * 20), kOld) << "the body is not erased";
}

}  // namespace
