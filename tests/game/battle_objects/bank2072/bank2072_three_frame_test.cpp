// Bank 2072's three-frame strike: the wait for the owner's first sprite
// piece, its three pictures with the start sound, the type-864 child on
// the strike's 17th frame and the wait for its end, the piece held in
// between; the hand-over to the hit flow; the two pictures backwards and
// the end on the closing's ninth frame.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/bank2072/bank2072_strike_kit.h"

namespace {

using namespace strike_kit;

constexpr u16 kType = 2204;

// What a frame showed: the mapping (0 while hidden) and the sound.
struct Shown {
  u32 mapping;
  u8 sound;
  bool operator==(const Shown& o) const { return mapping == o.mapping && sound == o.sound; }
};
std::ostream& operator<<(std::ostream& os, const Shown& s) {
  return os << std::hex << "{0x" << s.mapping << ", 0x" << +s.sound << "}";
}

class B2072ThreeFrame : public StrikeTest {
 protected:
  static Shown step() {
    u8 sound = run(F_031F60);
    return {hidden() ? 0u : rd32(obj() + BattleObj_Mapping), sound};
  }
  // Plays `frames` frames; what each showed.
  static std::vector<Shown> play(int frames) {
    std::vector<Shown> out;
    for (int f = 0; f < frames; f++) out.push_back(step());
    return out;
  }
  // n frames of `mapping` without sound.
  static std::vector<Shown> held(int n, u32 mapping) { return std::vector<Shown>(n, {mapping, 0}); }
  static std::vector<Shown> then(std::vector<Shown> a, const std::vector<Shown>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

// While the owner's first sprite piece is off its first frame nothing
// moves: hidden, silent, the counter still. Then the piece is held and
// the pictures come on the strike's frames 1, 5 and 9 with sound 0xD5;
// on frame 17 sound 0xC5 and the type-864 child; the counter stays at 17
// until the child's animation ends, then drops to 0 with the piece let go.
TEST_F(B2072ThreeFrame, PiecePicturesAndChild) {
  wr8(kSprite + AnimSlot_Frame, 2);
  start(kType);
  EXPECT_EQ(play(3), held(3, 0));
  EXPECT_EQ(counter(), 0);
  EXPECT_FALSE(piece_held());
  EXPECT_EQ(Obj(40).type(), 0);

  wr8(kSprite + AnimSlot_Frame, 0);
  EXPECT_EQ(play(1), (std::vector<Shown>{{ThreeFrame_Mapping1, 0xD5}}));
  EXPECT_TRUE(piece_held());
  std::vector<Shown> want = then(held(3, ThreeFrame_Mapping1), held(4, ThreeFrame_Mapping2));
  want = then(want, held(8, ThreeFrame_Mapping3));
  want = then(want, {{ThreeFrame_Mapping3, 0xC5}});
  want = then(want, held(4, ThreeFrame_Mapping3));
  // The piece leaves its first frame once the strike has begun: no matter.
  wr8(kSprite + AnimSlot_Frame, 1);
  EXPECT_EQ(play(20), want);
  EXPECT_EQ(counter(), 17);
  EXPECT_TRUE(piece_held());
  EXPECT_EQ(state(), 0);

  u32 c = battle_obj_slot(40);
  EXPECT_EQ(rd16(c + BattleObj_Type), ObjType_BodyEffect864);
  EXPECT_EQ(rd32(c + BattleObj_Script), ThreeFrame_ChildScript);
  EXPECT_EQ(rd16(c + BattleObj_Vram), kOwnerTiles + 0x0AA0);
  EXPECT_EQ(rd16(c + BattleObj_X), kOwnerX - 1);
  EXPECT_EQ(rd16(c + BattleObj_Y), 0x00D8);
  EXPECT_EQ(rd8(c + 0x06), 3);
  EXPECT_EQ(rd8(c + BattleObj_TileHigh), 0x40);
  EXPECT_EQ(rd32(c + BattleObj_Link), target());
  EXPECT_EQ(rd32(c + BattleObj_Owner), fighter_slot(kOwner));
  EXPECT_EQ(rd32(obj() + BattleObj_Script), c);
  EXPECT_EQ(Obj(41).type(), 0) << "one child";

  wr8(c + BattleObj_Flags, 0x04);
  EXPECT_EQ(play(1), held(1, ThreeFrame_Mapping3));
  EXPECT_EQ(state(), 4);
  EXPECT_EQ(counter(), 0);
  EXPECT_EQ(rd8(kSprite + AnimSlot_Flags), 0x01) << "the piece let go";
}

// The hit reaction waits for the target's countdown without touching
// Battle_DamageFlags; once the flow has cleared it, the closing shows the
// second picture from its first frame, the first from its fifth, and ends
// on its ninth, handing the turn back.
TEST_F(B2072ThreeFrame, HandOverAndClosing) {
  start(kType);
  play(17);
  wr8(battle_obj_slot(40) + BattleObj_Flags, 0x04);
  play(1);
  ASSERT_EQ(state(), 4);

  wr16(target() + Fighter_Timer, 3);
  wr8(Battle_DamageFlags, 0);
  play(2);
  EXPECT_EQ(rd16(target() + Fighter_Routine), 1);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0);
  wr16(target() + Fighter_Timer, 0);
  play(1);
  EXPECT_EQ(rd16(target() + Fighter_Routine), 12);
  EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
  play(2);
  EXPECT_EQ(state(), 4) << "the hit flow is not done";
  wr8(Battle_DamageFlags, 0);
  play(1);
  EXPECT_EQ(state(), 10);
  EXPECT_EQ(rd32(obj() + BattleObj_Mapping), ThreeFrame_Mapping3) << "the closing not begun";

  std::vector<Shown> closing = then(held(4, ThreeFrame_Mapping2), held(4, ThreeFrame_Mapping1));
  EXPECT_EQ(play(8), closing);
  EXPECT_EQ(rd16(Battle_Routine), kBusyRoutine);
  play(1);
  EXPECT_EQ(Obj(kSlot).type(), 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
}

}  // namespace
