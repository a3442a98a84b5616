// The three-place selector under a scripted pad, with the real workers: a
// press moves the shared cursor byte, turns the animation, asks for the
// cursor sound and jumps 0x30 pixels, then the glide of 47.5 pixels over
// 19 runs, during which presses are lost; Right wins over Left, the ends
// refuse, and the cursor byte is taken as its user left it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/types/scene_types_kit.h"

namespace {

using wk::px;

constexpr u8 kLeft = 0x04, kRight = 0x08;
constexpr u8 kSound = 0xF2;

class Selector : public st::SceneTypes {
 protected:
  // Runs the selector once per pad byte (Joypad_Pressed of that run); the
  // runs that asked for the cursor sound.
  static std::vector<int> play(u32 s, const std::vector<u8>& pressed) {
    std::vector<int> sounds;
    for (size_t i = 0; i < pressed.size(); i++) {
      wr8(Joypad_Pressed, pressed[i]);
      wr8(Sound_Queue, 0);
      run(s);
      if (rd8(Sound_Queue) == kSound) sounds.push_back((int)i + 1);
    }
    return sounds;
  }
  static std::vector<u8> pad(size_t runs, std::vector<std::pair<size_t, u8>> presses) {
    std::vector<u8> v(runs, 0);
    for (auto [run, bits] : presses) v[run - 1] = bits;
    return v;
  }
};

TEST_F(Selector, APressJumpsThenGlidesAndPressesDuringTheGlideAreLost) {
  wr8(Window_Choice2, 0);
  const u32 s = fresh(40, 0x0358);
  const auto sounds = play(s, pad(1, {{1, kRight}}));
  EXPECT_EQ(sounds, (std::vector<int>{1}));
  EXPECT_EQ(rd8(Window_Choice2), 1);
  EXPECT_EQ(rd16(s + FieldObj_AnimOffset), 4);
  EXPECT_EQ(rd32(s + FieldObj_VelX), 0x0004C000u);
  EXPECT_EQ(rd32(s + FieldObj_PosX), px(96 + 0x30 + 4) | 0xC000);
  // Runs 2-20: presses on runs 10 and 20 are lost; run 21 takes one.
  const auto later = play(s, pad(20, {{9, kRight}, {19, kLeft | kRight}, {20, kRight}}));
  EXPECT_EQ(later, (std::vector<int>{20}));
  EXPECT_EQ(rd8(Window_Choice2), 2);
  EXPECT_EQ(rd16(s + FieldObj_AnimOffset), 8);
  // 0x30 + 47.5 pixels for each move.
  EXPECT_EQ(rd32(s + FieldObj_PosX), px(96 + 0x30 + 47 + 0x30 + 5) | 0x4000);
  play(s, pad(19, {}));
  EXPECT_EQ(rd32(s + FieldObj_PosX), px(96 + 2 * (0x30 + 47) + 1));
  EXPECT_EQ(rd32(s + FieldObj_VelX), 0u);
  // Back left: the velocity climbs from -4.75 to 0.
  play(s, pad(1, {{1, kLeft}}));
  EXPECT_EQ(rd32(s + FieldObj_VelX), 0xFFFB4000u);
  EXPECT_EQ(rd8(Window_Choice2), 1);
  play(s, pad(19, {}));
  EXPECT_EQ(rd32(s + FieldObj_VelX), 0u);
  EXPECT_EQ(rd32(s + FieldObj_PosX), px(96 + 0x30 + 47) | 0x8000);
  EXPECT_EQ(rd32(s + FieldObj_VelY), 0u) << "Y is never written";
}

TEST_F(Selector, TheEndsRefuseAndRightWinsOverLeft) {
  struct Case {
    const char* what;
    u8 cursor, pressed;
    u8 cursor_after;
    s16 moved;  // whole pixels after the run
  } cases[] = {
      {"at 2, Right: refused", 2, kRight, 2, 0},
      {"at 2, both: Left is still tested", 2, kLeft | kRight, 1, -0x30 - 5},
      {"at 0, Left: refused", 0, kLeft, 0, 0},
      {"at 0, both: Right", 0, kLeft | kRight, 1, 0x30 + 4},
      {"at 1, both: Right", 1, kLeft | kRight, 2, 0x30 + 4},
      {"at 1, Left", 1, kLeft, 0, -0x30 - 5},
      {"nothing pressed", 1, 0x00, 1, 0},
      {"Up, Down and the buttons do nothing", 1, 0xF3, 1, 0},
      {"a cursor left at 5 by its user: Right goes on to 6", 5, kRight, 6, 0x30 + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wr8(Window_Choice2, c.cursor);
    const u32 s = fresh(40, 0x0358);
    wr16(s + FieldObj_AnimOffset, (u16)(4 * c.cursor));
    const auto sounds = play(s, {c.pressed});
    EXPECT_EQ(rd8(Window_Choice2), c.cursor_after);
    EXPECT_EQ(sounds.size(), c.cursor_after != c.cursor ? 1u : 0u);
    EXPECT_EQ(x_of(s), 96 + c.moved);
    EXPECT_EQ(rd16(s + FieldObj_AnimOffset), 4 * c.cursor_after);
  }
}

TEST_F(Selector, ItIsSetUpWithItsCreatorsAnimationInFrontWithPriority) {
  // Every animation of its table but number 8 plays the counting script.
  constexpr u32 kOther = 0x1E3400, kOtherMap = 0x1E3500;
  cart.b(kOther, {1, 9}).l(kOther + 2, kOtherMap).l(0x046508 + 8, kOther);
  cart.attach();
  wr8(Window_Choice2, 2);
  const u32 s = fresh(40, 0x0358);
  wr8(s + FieldObj_Flags, 0x02);
  wr16(s + FieldObj_AnimOffset, 8);
  wr8(s + FieldObj_FrameTimer, 5);
  play(s, {0});
  EXPECT_EQ(rd16(s + FieldObj_Type), 0x8358);
  EXPECT_EQ(rd32(s + FieldObj_AnimTable), 0x046508u);
  EXPECT_EQ(rd32(s + FieldObj_Mapping), kOtherMap);
  EXPECT_EQ(rd8(s + FieldObj_Flags) & 0x12, 0x10) << "priority, shown";
  EXPECT_EQ(rd8(s + FieldObj_TileBits), 0x00);
  EXPECT_EQ(rd8(s + FieldObj_Front), 1);
  EXPECT_EQ(rd8(s + FieldObj_FrameTimer), 4) << "its timer as placed, counted once";
  EXPECT_EQ(rd8(Window_Choice2), 2) << "the cursor byte is not set up";
}

}  // namespace
