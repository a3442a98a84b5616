// The shot objects: the controller's four timed steps, the muzzle and
// impact sprites of every gun kind from the two kind tables, the impact
// sounds by outcome, the group shot, and the hit signals.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "tests/game/battle_objects/weapon_kit.h"

namespace {

using okit::Obj;

constexpr u16 kMuzzleX = 0x140, kMuzzleY = 0x118;

// A muzzle or impact sprite as made: slot, script, VRAM, delay, X, Y, and
// the fighter it is on (impacts).
struct Sprite {
  u32 slot, script;
  u16 vram, delay, x, y;
  u32 on;
  bool operator==(const Sprite& o) const {
    return slot == o.slot && script == o.script && vram == o.vram && delay == o.delay && x == o.x &&
           y == o.y && on == o.on;
  }
};
std::ostream& operator<<(std::ostream& os, const Sprite& s) {
  return os << std::hex << "{slot " << std::dec << s.slot << std::hex << ", script 0x" << s.script << ", vram 0x"
            << s.vram << ", delay " << std::dec << s.delay << std::hex << ", x 0x" << s.x << ", y 0x" << s.y
            << ", on 0x" << s.on << "}";
}

using Sounds = std::vector<std::pair<u8, u16>>;

class Shots : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    wkit::tables(cart, types);
    types.install();
    arrange(22);
  }
  okit::Types types{cart};

  // A gun of art kind `kind`, enemies in slots 6, 7 and 9, the controller
  // in slot 2 at the muzzle.
  void arrange(u8 kind) {
    okit::clear_slots(0xAA);
    okit::TurnFlow::reset();
    wkit::attacker(0x50, 0, kind, 0);
    wkit::enemies({0x100, 0x140, 0, 0x1C0});
    wkit::results({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF}, 6);
    Obj(2).type(ObjType_Shot).flags(0).owner(wkit::member()).x(kMuzzleX).y(kMuzzleY);
  }
  // Calls the controller alone (the objects it makes do not run) n times.
  void controller(int n) {
    for (int i = 0; i < n; i++) {
      A4 = battle_obj_slot(2);
      kit::call_routine(F_037108);
    }
  }
  static std::vector<Sprite> sprites() {
    std::vector<Sprite> out;
    for (u32 n = 3; n < 40; n++) {
      u32 s = battle_obj_slot(n);
      if ((rd16(s) & 0x7FFC) != ObjType_ShotFired) continue;
      EXPECT_EQ(rd8(s + BattleObj_TileHigh), 0x40) << n;
      EXPECT_EQ(rd8(s + BattleObj_FrameTimer), 0) << n;
      EXPECT_EQ(rd16(s + BattleObj_AnimFrame), 0) << n;
      bool impact = rd16(s + BattleObj_Y) == 0xD8;
      out.push_back({n, rd32(s + BattleObj_Script), rd16(s + BattleObj_Vram), rd16(s + BattleObj_Countdown),
                     rd16(s + BattleObj_X), rd16(s + BattleObj_Y), impact && n >= 7 ? rd32(s + BattleObj_Owner) : 0});
    }
    return out;
  }
  static Sounds sounds() {
    Sounds out;
    for (u32 n = 40; n < 64; n++)
      if (Obj(n).type() == ObjType_Sound)
        out.push_back({rd8(battle_obj_slot(n) + BattleObj_SoundId), rd16(battle_obj_slot(n) + BattleObj_Countdown)});
    return out;
  }
  // The hit signals: (fighter, delay).
  static std::vector<std::pair<u32, u16>> signals() {
    std::vector<std::pair<u32, u16>> out;
    for (u32 n = 3; n < 40; n++) {
      u32 s = battle_obj_slot(n);
      if (rd16(s) != ObjType_ShotHitTarget) continue;
      EXPECT_EQ(Obj(n).flags() & 0x02, 0x02);
      out.push_back({rd32(s + BattleObj_Owner), rd16(s + BattleObj_Countdown)});
    }
    return out;
  }
};

TEST_F(Shots, EveryGunKindMakesItsMuzzleAndImpactSprites) {
  const u32 e6 = fighter_slot(6);
  struct Case {
    u8 kind;
    std::vector<Sprite> muzzles;
    Sounds shot_sounds;
    std::vector<Sprite> impacts;  // made by the impact step
    Sounds impact_sounds;
  } cases[] = {
      {22, {{3, 0x25BA40, 0x9B80, 0, kMuzzleX, kMuzzleY, 0}}, {{0xB6, 0}},
       {{7, 0x25AF70, 0x9DA0, 0, 0x100, 0xD8, e6}}, {{0xBE, 0}}},
      {23, {{3, 0x25BDC8, 0x9B80, 0, kMuzzleX, kMuzzleY, 0}}, {{0xB6, 0}},
       {{7, 0x25BB94, 0x9B80, 0, 0x100, 0xD8, e6}}, {{0xBE, 0}}},
      {24, {{3, 0x25B62E, 0x9B80, 0, kMuzzleX, kMuzzleY, 0}}, {{0xB6, 0}},
       {{3, 0x25B242, 0xA0A0, 8, 0x100, 0xD8, 0}, {7, 0x25AF70, 0x9DA0, 0, 0x100, 0xD8, e6}},
       {{0xBE, 8}}},  // the second impact's delay
      {25, {{3, 0x25BDC8, 0x9B80, 0, kMuzzleX, kMuzzleY, 0}, {4, 0x25BDC8, 0x9B80, 7, kMuzzleX, kMuzzleY, 0}},
       {{0xB6, 7}}, {{7, 0x25BE8E, 0x9DA0, 0, 0x100, 0xD8, e6}}, {{0xBE, 0}}},
      {26, {{3, 0x25BA40, 0x9B80, 0, kMuzzleX, kMuzzleY, 0}}, {{0xB6, 0}},
       {{7, 0x25BF14, 0x9F40, 0, 0x100, 0xD8, e6}}, {{0xBE, 0}}},
      {27, {{3, 0x25BDC8, 0x9B80, 0, kMuzzleX, kMuzzleY, 0}}, {{0xB6, 0}},
       {{7, 0x25CD36, 0x9F40, 0, 0x100, 0xD8, e6}}, {{0xBE, 0}}},
      {28, {{3, 0x25B62E, 0x9B80, 0, kMuzzleX, kMuzzleY, 0}}, {{0xB6, 0}},
       {{7, 0x25AF70, 0x9DA0, 0, 0x100, 0xD8, e6}}, {{0xBE, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << +c.kind);
    arrange(c.kind);
    controller(8);
    EXPECT_TRUE(sprites().empty()) << "eight calls of waiting";
    EXPECT_EQ(Obj(2).flags() & 0x02, 0x02) << "the controller is hidden";
    controller(1);
    EXPECT_EQ(sprites(), c.muzzles);
    EXPECT_EQ(sounds(), c.shot_sounds);
    for (u32 n = 40; n < 64; n++) Obj(n).type(0);
    for (u32 n = 3; n < 40; n++) Obj(n).type(0);
    controller(4);
    EXPECT_TRUE(sprites().empty()) << "the impact step waits five calls";
    controller(1);
    EXPECT_EQ(sprites(), c.impacts);
    EXPECT_EQ(sounds(), c.impact_sounds);
  }
}

TEST_F(Shots, TheControllerFlinchesTheTargetAndEndsTheShot) {
  using Requests = std::vector<std::pair<int, u8>>;  // (runner call, sound ID)
  struct Case {
    u8 result;
    Requests sounds;
    int flinch_call;  // the runner's call that puts slot 6 into routine 5
    int end_call;
  } cases[] = {
      {0, {{9, 0xB6}, {14, 0xBE}}, 17, 48},
      {1, {{9, 0xB6}, {14, 0xBE}, {17, 0xBE}, {21, 0xBE}, {25, 0xBE}}, 17, 48},
      {0xFF, {{9, 0xB6}}, 0, 45},  // missed: no impact, no flinch, and an earlier end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "result " << +c.result);
    arrange(22);
    wkit::results({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, c.result, 0xFF, 0xFF, 0xFF}, 6);
    int flinch = 0, end = 0;
    Requests requests;
    for (int n = 1; n <= 60 && !end; n++) {
      wr8(Sound_Queue, 0);
      kit::call_routine(F_036676);
      if (u8 id = rd8(Sound_Queue)) requests.push_back({n, id});
      if (rd16(fighter_slot(6) + Fighter_Routine) == 5 && !flinch) flinch = n;
      if (Obj(2).type() == 0) end = n;
    }
    EXPECT_EQ(requests, c.sounds);
    EXPECT_EQ(flinch, c.flinch_call);
    if (flinch) {
      EXPECT_EQ(rd16(fighter_slot(6) + Fighter_Timer), 15);
    }
    EXPECT_EQ(end, c.end_call);
    EXPECT_EQ(rd16(wkit::member() + Fighter_Step), 1) << "the owner's attack moves on";
  }
}

TEST_F(Shots, AGroupShotStaggersItsVolleysImpactsAndSignals) {
  for (u8 kind : {22, 25}) {
    SCOPED_TRACE(::testing::Message() << "kind " << +kind);
    arrange(kind);
    // Slot 6 hit, 7 missed, 9 critical; slot 8 empty.
    wkit::results({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 1}, -1);
    controller(9);
    std::vector<std::pair<u16, u16>> volleys;  // (X, delay) of each volley's last sprite
    for (const Sprite& s : sprites()) volleys.push_back({s.x, s.delay});
    u16 own = kind == 25 ? 7 : 0;
    std::vector<std::pair<u16, u16>> want;
    const s16 dx[4] = {4, -4, -12, -20};
    const u16 delay[4] = {24, 16, 8, own};
    for (int v = 0; v < 4; v++) {
      if (kind == 25) want.push_back({kMuzzleX, 0});  // the first shot of the pair
      want.push_back({(u16)(kMuzzleX + dx[v]), delay[v]});
    }
    EXPECT_EQ(volleys, want);
    EXPECT_EQ(sounds(), (Sounds{{0xB6, own}, {0xB6, own}, {0xB6, own}, {0xB6, own}}))
        << "the shot sounds without the stagger";
    for (u32 n = 3; n < 64; n++) Obj(n).type(0);

    controller(5);
    std::vector<std::pair<u32, u16>> impacts;
    for (const Sprite& s : sprites()) impacts.push_back({s.on, s.delay});
    EXPECT_EQ(impacts, (std::vector<std::pair<u32, u16>>{
                           {fighter_slot(6), 0}, {fighter_slot(7), 8}, {fighter_slot(9), 16}}));
    EXPECT_EQ(sounds(), (Sounds{{0xBE, 0}, {0xBE, 16}, {0xBE, 20}, {0xBE, 24}, {0xBE, 28}}))
        << "none for the missed slot 7";
    EXPECT_EQ(D5 & 0xFFFF, 24u);
    for (u32 n = 3; n < 64; n++) Obj(n).type(0);

    bkit::Fighter(7).cls(0);  // slot 7 empties before the signals
    controller(3);
    EXPECT_EQ(signals(), (std::vector<std::pair<u32, u16>>{{fighter_slot(6), 0}, {fighter_slot(9), 8}}));
  }
}

TEST_F(Shots, AGroupShotWhoseEveryTargetMissedSkipsToItsEnd) {
  wkit::results({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, -1);
  controller(9);
  for (u32 n = 3; n < 64; n++) Obj(n).type(0);
  controller(5);
  EXPECT_TRUE(sprites().empty());
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(rd16(battle_obj_slot(2) + BattleObj_Step), 3);
  EXPECT_EQ(rd16(battle_obj_slot(2) + BattleObj_Countdown), 30);
  controller(30);
  EXPECT_EQ(Obj(2).type(), 0x8000 | ObjType_Shot);
  controller(1);
  EXPECT_EQ(Obj(2).type(), 0);
  EXPECT_TRUE(signals().empty());
}

TEST_F(Shots, SpritesShowAfterTheirDelayAndSignalsFlinchTheirFighter) {
  wkit::anim_script(cart, 0x25BA40, {1});
  Obj m = Obj(3).type(ObjType_ShotFired).flags(0).script(0x25BA40).timer(0).frame(0).w(BattleObj_Countdown, 2);
  Obj h = Obj(4).type(ObjType_ShotHitTarget).flags(0x02).owner(fighter_slot(7)).w(BattleObj_Countdown, 1);
  std::vector<bool> shown;
  int signal_call = 0, sprite_end = 0;
  for (int n = 1; n <= 6; n++) {
    kit::call_routine(F_036676);
    shown.push_back(m.type() != 0 && !(m.flags() & 0x02));
    if (h.type() == 0 && !signal_call) signal_call = n;
    if (m.type() == 0 && !sprite_end) sprite_end = n;
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, false}));
  EXPECT_EQ(sprite_end, 4) << "one frame, then the end of its pass";
  EXPECT_EQ(signal_call, 2);
  EXPECT_EQ(rd16(fighter_slot(7) + Fighter_Routine), 5);
  EXPECT_EQ(rd16(fighter_slot(7) + Fighter_Timer), 15);
}

}  // namespace
