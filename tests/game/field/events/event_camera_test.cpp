// The event engine's camera scrolls, stepped frame by frame over camera
// steps that move the scroll: frames per pass, the step words each pass
// leaves, the way round the 4,096-pixel wrap, the last step of a distance
// that is no multiple of the speed, and Start cutting the vertical pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/events/event_frames.h"

namespace {

using ef::EventFramesTest;

constexpr u16 kUntouched = 0x1234;    // high words before the call

class Camera : public EventFramesTest {
 protected:
  void SetUp() override {
    EventFramesTest::SetUp();
    for (u32 i = 0; i < 16; i += 4) wr32(Field_CameraDelta + i, (u32)kUntouched << 16);
  }
  void scroll_at(u16 x, u16 y) {
    wr32(PlaneA_ScrollX, (u32)x << 16);
    wr32(PlaneA_ScrollY, (u32)y << 16);
    wr32(PlaneB_ScrollX, 0);
    wr32(PlaneB_ScrollY, 0);
  }
  static u16 high(u32 a) { return rd16(a); }
  // The calls of the first frame whose first camera call is `cam`.
  static std::vector<std::string> frame_of(const std::string& cam) {
    std::vector<std::string> n = ef::names();
    for (size_t i = 1; i < n.size(); i++)
      if (n[i] == cam) {
        size_t end = i;
        while (n[end] != "VInt") end++;
        return {n.begin() + (long)i - 1, n.begin() + (long)end + 1};
      }
    return {};
  }
};

struct MoveCase {
  const char* what;
  u16 sx, sy, x, y, speed;
  int x_frames, y_frames;
  u16 x_step, y_step;  // the high words left (kUntouched: no pass)
  u16 end_x, end_y;
};

TEST_F(Camera, MoveCameraGoesAcrossThenUpOrDownTheShorterWay) {
  const MoveCase cases[] = {
      {"left across the wrap", 100, 0, 56, 88, 2, 98, 0, 0xFFFE, kUntouched, 4000, 0},
      {"left the straight way", 400, 0, 152, 88, 4, 100, 0, 0xFFFC, kUntouched, 0, 0},
      {"right across the wrap", 4000, 0, 252, 88, 2, 98, 0, 0x0002, kUntouched, 100, 0},
      {"right, then down", 0, 0, 216, 120, 8, 8, 4, 0x0008, 0x0008, 64, 32},
      {"up, 30 at 4 a frame", 0, 100, 152, 158, 4, 0, 8, kUntouched, 0xFFFE, 0, 70},
      {"3 at 8 a frame", 0, 0, 155, 88, 8, 1, 0, 0x0003, kUntouched, 3, 0},
      {"speed 0", 10, 0, 157, 91, 0, 5, 3, 0xFFFF, 0x0001, 5, 3},
      {"there already", 0, 0, 152, 88, 4, 0, 0, kUntouched, kUntouched, 0, 0},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    scroll_at(c.sx, c.sy);
    stepper.pad_script(std::vector<kit::PadFrame>(300, {0x80, 0x80}));
    wr16(Joypad_Held, 0x8080);
    D0 = 0xAAAA0000u | c.x;
    D1 = 0xBBBB0000u | c.y;
    D2 = 0xCCCC0000u | c.speed;
    EXPECT_EQ(run(F_05AAEE), c.x_frames + c.y_frames);
    EXPECT_EQ(ef::count("CamXFG"), c.x_frames);
    EXPECT_EQ(ef::count("CamYFG"), c.y_frames);
    EXPECT_EQ(high(Field_CameraDeltaFGX), c.x_step);
    EXPECT_EQ(high(Field_CameraDeltaBGX), c.x_step);
    EXPECT_EQ(high(Field_CameraDeltaFGY), c.y_step);
    EXPECT_EQ(high(Field_CameraDeltaBGY), c.y_step);
    EXPECT_EQ(high(PlaneA_ScrollX), c.end_x);
    EXPECT_EQ(high(PlaneA_ScrollY), c.end_y);
    EXPECT_EQ(high(PlaneB_ScrollX), (u16)((c.end_x - c.sx) & 0x0FFF)) << "BG moves with FG";
    EXPECT_EQ(high(PlaneB_ScrollY), (u16)((c.end_y - c.sy) & 0x0FFF));
    for (const ef::Call& call : ef::trace) EXPECT_EQ(call.pad, 0) << call.what;
    // Every X frame comes before every Y frame.
    std::vector<std::string> n = ef::names();
    size_t last_x = 0, first_y = n.size();
    for (size_t i = 0; i < n.size(); i++) {
      if (n[i] == "CamXFG") last_x = i;
      if (n[i] == "CamYFG" && first_y == n.size()) first_y = i;
    }
    EXPECT_LE(last_x, first_y);
    if (c.x_frames) {
      EXPECT_EQ(frame_of("CamXFG"), (std::vector<std::string>{"MapUpdates", "CamXFG", "CamXBG",
                                                               "TilesFG", "TilesBG",
                                                               "UpdateObjects", "VInt"}));
    }
    if (c.y_frames) {
      EXPECT_EQ(frame_of("CamYFG"),
                (std::vector<std::string>{"MapUpdates", "CamYFG", "CamYBG", "RefreshLayout",
                                          "TilesFG", "TilesBG", "UpdateObjects", "VInt"}));
    }
  }
}

// During the X pass the Y step words are not written; the fractions of the
// step longs are never written.
TEST_F(Camera, MoveCameraWritesTheYStepsOnlyInTheYPass) {
  scroll_at(0, 0);
  for (u32 i = 0; i < 16; i += 4) wr16(Field_CameraDelta + i + 2, 0x0555);
  D0 = 152 + 8;
  D1 = 88 + 8;
  D2 = 4;
  std::vector<u16> y_steps;
  stepper.budget(100).run(F_05AAEE, [&](int) {
    y_steps.push_back(high(Field_CameraDeltaFGY));
    return true;
  });
  EXPECT_EQ(y_steps, (std::vector<u16>{kUntouched, kUntouched, 4, 4}));
  for (u32 i = 0; i < 16; i += 4) EXPECT_EQ(rd16(Field_CameraDelta + i + 2), 0x0555);
}

struct VerticalCase {
  const char* what;
  u16 sy, y, speed;
  u8 pressed_at_call;
  int start_after;  // Start newly pressed after this frame (0: never)
  u8 held_only;     // held in every frame, never newly pressed
  int frames;
  u32 d0;
  u16 end_y;
};

TEST_F(Camera, VerticalPassArrivesOrStopsOnStart) {
  const VerticalCase cases[] = {
      {"30 at 4 a frame", 0, 118, 4, 0, 0, 0, 8, 0, 30},
      {"Start at the call", 0, 118, 4, 0x80, 0, 0, 0, 1, 0},
      {"on target, Start pressed", 30, 118, 4, 0x80, 0, 0, 0, 0, 30},
      {"Start after frame 3", 0, 118, 4, 0, 3, 0, 3, 1, 12},
      {"Start only held", 0, 118, 4, 0, 0, 0x80, 8, 0, 30},
      {"A pressed", 0, 118, 4, 0x40, 0, 0x40, 8, 0, 30},
      {"speed 0 down across the wrap", 4090, 90, 0, 0, 0, 0, 8, 0, 2},
      {"up across the wrap", 10, 4088, 2, 0, 0, 0, 53, 0, 4000},
  };
  for (const VerticalCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    scroll_at(7, c.sy);
    std::vector<kit::PadFrame> script(300, {c.held_only, 0});
    if (c.start_after) script[(size_t)c.start_after - 1] = {0x80, 0x80};
    stepper.pad_script(script);
    wr8(Joypad_Held, c.pressed_at_call | c.held_only);
    wr8(Joypad_Pressed, c.pressed_at_call);
    D1 = c.y;
    D2 = c.speed;
    EXPECT_EQ(run(F_05ABDC), c.frames);
    EXPECT_EQ(D0, c.d0);
    EXPECT_EQ(m68k.Z, c.d0 == 0);
    EXPECT_EQ(high(PlaneA_ScrollY), c.end_y);
    EXPECT_EQ(high(PlaneA_ScrollX), 7) << "no X pass";
    EXPECT_EQ(high(Field_CameraDeltaFGX), kUntouched);
    EXPECT_EQ(ef::count("CamYFG"), c.frames);
    if (c.held_only && c.frames > 1) {
      EXPECT_EQ(ef::trace[0].pad & 0xFF00, (u16)c.held_only << 8) << "the pad is left as read";
    }
  }
}

// The last step of a pass whose distance is no multiple of the speed.
TEST_F(Camera, VerticalPassEndsWithTheRemainder) {
  scroll_at(0, 0);
  D1 = 88 + 30;
  D2 = 4;
  std::vector<u16> steps;
  stepper.budget(100).run(F_05ABDC, [&](int) {
    steps.push_back(high(Field_CameraDeltaFGY));
    return true;
  });
  EXPECT_EQ(steps, (std::vector<u16>{4, 4, 4, 4, 4, 4, 4, 2}));
  EXPECT_EQ(high(Field_CameraDeltaBGY), 2);
}

}  // namespace
