// Veduvo's three water columns with their impacts and Zoduvo's five
// delayed splashes, run to their ends with the hand-backs and sounds.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/techniques/tech_kit.h"

namespace {

using okit::Obj;
using tkit::HandBack;
using tkit::kCasterX;

struct Seen {
  int frame;
  s16 dx, dy;  // from the controller's place
  bool operator==(const Seen& o) const { return frame == o.frame && dx == o.dx && dy == o.dy; }
};
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{frame " << s.frame << ", " << s.dx << ", " << s.dy << "}";
}

class TechWater : public tkit::TechTest {
 protected:
  void SetUp() override {
    TechTest::SetUp();
    skit::anim_script(cart, 0x25B008, {1, 1, 1});  // cast A: ends on its 4th call
    skit::anim_script(cart, 0x25AF70, {6});        // impact: 7 calls
    skit::anim_script(cart, 0x25B720, {2});        // water burst: 3 calls
    skit::anim_script(cart, 0x25B3D8, {1, 1});     // cast B: 3 calls
    skit::anim_script(cart, 0x25B7AE, {3});        // splash: 4 calls
  }
  // Objects of `type` in their first shown frame (frame index 1 after the
  // animator's first call, not hidden), by place.
  static void note_first_shown(std::vector<Seen>& out, int f, u16 type, u16 x0, u16 y0) {
    for (u32 n = 2; n < 40; n++) {
      u32 s = battle_obj_slot(n);
      // Columns and splashes show their first animation with bit 15 clear.
      if (rd16(s) != type || rd16(s + BattleObj_AnimFrame) != 1) continue;
      if ((rd8(s + BattleObj_Flags) & 0x02) != 0) continue;
      u32 script = rd32(s + BattleObj_Script);
      if (rd8(s + BattleObj_FrameTimer) != rd8(script + 2 + rd16(script + 2))) continue;
      out.push_back({f, (s16)(rd16(s + BattleObj_X) - x0), (s16)(rd16(s + BattleObj_Y) - y0)});
    }
  }
};

// Columns at frames 1, 49 and 57; each column's impact shows with sound 0xC4
// in its eighth run; the controller alone hands back.
TEST_F(TechWater, VeduvoRunsItsColumnsToTheEnd) {
  launch(7, 0x0428, kCasterX, 0xD8);
  std::vector<Seen> columns;
  tkit::Show s = tkit::play(200, [&](int f) { note_first_shown(columns, f, ObjType_VeduvoColumn, kCasterX, 0); });
  EXPECT_EQ(columns, (std::vector<Seen>{{1, -8, 0xD0}, {49, 16, 0xE0}, {57, 0, 0xF0}}));
  EXPECT_EQ(s.hand_backs, (std::vector<HandBack>{{9, 5, 30}, {64, 7, 0}}));
  EXPECT_EQ(s.sound(0xC4), (std::vector<int>{11, 59, 67}));
  EXPECT_EQ((int)s.frames.size(), 81);  // the third column's burst ends last
}

// The five splashes show 8 frames apart, each with its sound; the caster
// hears of the attack two frames after they are made and of the end when
// the controller's own splash has played.
TEST_F(TechWater, ZoduvoSplashesAndHandBacks) {
  launch(7, 0x0418, kCasterX, 0xD8);
  std::vector<Seen> splashes;
  tkit::Show s = tkit::play(200, [&](int f) { note_first_shown(splashes, f, ObjType_DelayedOneShot, kCasterX, 0xD8); });
  EXPECT_EQ(splashes, (std::vector<Seen>{{11, -24, -4}, {18, 8, 0}, {26, 24, -4}, {34, -16, -2}, {42, -8, 0}}));
  EXPECT_EQ(s.sound(0xC4), (std::vector<int>{11, 18, 26, 34, 42, 50}));
  EXPECT_EQ(s.hand_backs, (std::vector<HandBack>{{13, 5, 45}, {54, 7, 0}}));
  EXPECT_EQ((int)s.frames.size(), 54);
}

}  // namespace
