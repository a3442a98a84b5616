// The fire and water controllers' courses (cast, child, hand-back, own
// animation, end), Fevo's flight, the blinking cast and the ability
// animation that replaces the main technique object.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/techniques/tech_kit.h"

namespace {

using okit::Obj;
using tkit::HandBack;
using tkit::kCaster;
using tkit::kCasterX;

class TechFire : public tkit::TechTest {
 protected:
  void SetUp() override {
    TechTest::SetUp();
    skit::anim_script(cart, 0x25B008, {1, 1, 1});  // cast A: ends on its 4th call
    skit::anim_script(cart, 0x25AF70, {6});        // impact: ends on its 7th call
    skit::anim_script(cart, 0x25B242, {2});        // Fevo's burst: 3 calls
    skit::anim_script(cart, 0x25B720, {2});        // Duvo's burst
    skit::anim_script(cart, 0x25B3D8, {1, 1});     // cast B: ends on its 3rd call
    skit::anim_script(cart, 0x25B2B4, {4});        // Zofevo's attack: 5 calls
  }
};

// Counted from frame 1, the controller's first. Fevo's and Duvo's casts end
// in frame 4, Zofevo's in frame 3; the attack child lands in frame 12 (13
// when its slot lies below the controller's).
TEST_F(TechFire, ControllersHandBackAtTheirFramesAndEnd) {
  struct Case {
    const char* what;
    u16 type;
    u32 slot;  // the controller's; slot 7 is free when it is above 7
    u8 sound;
    std::vector<int> sound_frames;
    std::vector<HandBack> hand_backs;
    int last_frame;
  } cases[] = {
      {"Fevo, attack above", 0x0404, 7, 0xBE, {12}, {{14, 5, 25}, {18, 7, 0}}, 22},
      {"Fevo, attack below", 0x0404, 9, 0xBE, {13}, {{14, 5, 25}, {19, 7, 0}}, 22},
      {"Duvo", 0x0410, 7, 0xC4, {12}, {{14, 5, 25}, {18, 7, 0}}, 25},
      {"Zofevo", 0x040C, 7, 0xC3, {11}, {{13, 5, 25}, {16, 7, 0}}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    okit::clear_slots(0xAA);
    Obj o = launch(c.slot, c.type, kCasterX, 0xD8);
    o.l(TechObj_PosX, kCasterX << 16).l(TechObj_PosY, 0xD8 << 16).l(TechObj_VelX, 0).l(TechObj_VelY, 0);
    tkit::Show s = tkit::play(80);
    EXPECT_EQ(s.sound(c.sound), c.sound_frames);
    EXPECT_EQ(s.hand_backs, c.hand_backs);
    EXPECT_EQ((int)s.frames.size(), c.last_frame);
  }
}

// The attack flies from where the controller is, with its speed and owner;
// both move by the same 16.16 step every frame.
TEST_F(TechFire, FevoAttackTakesTheControllersFlight) {
  launch(7, 0x0404, 0x100, 0xC4)
      .l(TechObj_PosX, 0x01000000)
      .l(TechObj_PosY, 0x00C40000)
      .l(TechObj_VelX, 0xFFFF2700)
      .l(TechObj_VelY, 0x00008000);
  tkit::play(12);
  Obj ctl(7), atk(8);
  ASSERT_EQ(atk.type() & 0x7FFC, ObjType_FevoAttack);
  EXPECT_EQ(rd32(atk.addr() + BattleObj_Owner), kCaster);
  for (u32 off : {TechObj_PosX, TechObj_PosY, TechObj_VelX, TechObj_VelY})
    EXPECT_EQ(rd32(atk.addr() + off), rd32(ctl.addr() + off)) << off;
  EXPECT_EQ(rd32(ctl.addr() + TechObj_PosY), 0x00C40000u + 12 * 0x8000);
  EXPECT_EQ(rd16(atk.addr() + BattleObj_X), rd32(atk.addr() + TechObj_PosX) >> 16);
  EXPECT_EQ(rd16(atk.addr() + BattleObj_Y), 0xCA);
}

// Half a line a frame: the low word the launcher left decides which frames
// move the sprite.
TEST_F(TechFire, FevoLowWordsDecideTheFramesOfAHalfLineStep) {
  struct Case {
    u16 low;
    std::vector<u16> y;
  } cases[] = {{0x0000, {0xC4, 0xC5, 0xC5, 0xC6}}, {0x8000, {0xC5, 0xC5, 0xC6, 0xC6}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.low);
    okit::clear_slots(0xAA);
    launch(7, 0x0404, 0x100, 0xC4).l(TechObj_PosY, 0x00C40000 | c.low).l(TechObj_VelY, 0x8000).l(TechObj_VelX, 0);
    std::vector<u16> y;
    tkit::play(4, [&](int) { y.push_back(rd16(battle_obj_slot(7) + BattleObj_Y)); });
    EXPECT_EQ(y, c.y);
  }
}

// The blinking cast toggles visibility after the animator: with frames of
// one game frame each it stays hidden throughout.
TEST_F(TechFire, ZofevoCastBlinksAfterTheAnimator) {
  struct Case {
    std::initializer_list<u8> durations;
    std::vector<bool> hidden;
  } cases[] = {{{1, 1}, {true, true, true}}, {{2, 2}, {true, false, true, false, true}}};
  for (const Case& c : cases) {
    okit::clear_slots(0xAA);
    skit::anim_script(cart, 0x25B3D8, c.durations);
    launch(7, 0x040C, kCasterX, 0xD8);
    std::vector<bool> hidden;
    tkit::play((int)c.hidden.size(), [&](int) { hidden.push_back((Obj(7).flags() & 0x02) != 0); });
    EXPECT_EQ(hidden, c.hidden);
    EXPECT_EQ(rd16(battle_obj_slot(7) + BattleObj_Step), 1);
    EXPECT_EQ(Obj(7).flags(), 0x02);  // the cast's end keeps only "hidden"
  }
}

// The main technique object frees itself first, so the ability animation
// takes its slot when that is the lowest free one from slot 7; the loader
// takes the caster's X from the owner long the freed slot still holds.
TEST_F(TechFire, MainTechPropsBecomesAnAbilityAnimation) {
  struct Case {
    u32 slot, other_busy, anim_slot;
  } cases[] = {{7, 0, 7}, {9, 7, 8}, {9, 0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    okit::clear_slots(0xAA);
    if (c.other_busy) Obj(c.other_busy).type(0x0600);
    launch(c.slot, 0x0400, 0, 0);
    A4 = battle_obj_slot(c.slot);
    kit::call_routine(F_037D72);
    u32 a = battle_obj_slot(c.anim_slot);
    EXPECT_EQ(rd16(a), ObjType_AbilityAnim);
    EXPECT_EQ(rd8(a + BattleObj_Flags), 0x02) << "hidden until it plays";
    EXPECT_EQ(rd8(a + BattleObj_TileHigh), 0x40);
    EXPECT_EQ(rd8(a + BattleObj_FrameTimer), 0);
    EXPECT_EQ(rd16(a + BattleObj_AnimFrame), 0);
    EXPECT_EQ(rd16(a + BattleObj_X), kCasterX + 16);
    EXPECT_EQ(rd16(a + BattleObj_Y), 0x100);
    EXPECT_EQ(rd16(a + BattleObj_Vram), 0x9B80);
    EXPECT_EQ(rd32(a + BattleObj_Script), 0x25B62Eu);
    EXPECT_EQ(rd16(a + BattleObj_Countdown), 0xBB00);
    if (c.anim_slot != c.slot) {
      EXPECT_EQ(rd16(battle_obj_slot(c.slot)), 0);
    }
  }
}

// Run by the battle frames, the ability animation that replaces the main
// technique object sounds 0xBB on its first run (no delay), shows from its
// second and frees itself after one pass of its script. Made in a slot
// below or at its maker's it first runs in the next frame; above, in the
// same frame.
TEST_F(TechFire, MainTechPropsAnimationSoundsPlaysOnceAndEnds) {
  skit::anim_script(cart, 0x25B62E, {2});  // ends on its 3rd animator call
  struct Case {
    u32 slot;
    int sound_frame;
  } cases[] = {{7, 2}, {3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    okit::clear_slots(0xAA);
    launch(c.slot, 0x0400, 0, 0);
    std::vector<bool> shown;
    tkit::Show s = tkit::play(20, [&](int) { shown.push_back((Obj(7).flags() & 0x02) == 0 && Obj(7).type() != 0); });
    EXPECT_EQ(s.sound(0xBB), std::vector<int>{c.sound_frame});
    EXPECT_TRUE(s.hand_backs.empty());
    std::vector<bool> want(c.sound_frame, false);
    want.insert(want.end(), {true, true, false});  // freed on its third animator call
    EXPECT_EQ(shown, want);
  }
}

}  // namespace
