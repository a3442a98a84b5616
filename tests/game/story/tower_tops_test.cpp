// The two tower tops: what the actor slots and the map's two figures hold
// when the scene ends, the camera's three or two moves (the last back onto
// the leader at 2 pixels a frame), the sounds and the flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kStrengthTowerTop = 0x070E4E, kCourageTowerTop = 0x071102;

struct SlotState {
  u32 head;  // type word and the two bytes after it
  u16 facing;
  u32 mapping;
  u16 x, y;
  u16 idle;
  u8 frame_timer;
  u32 fall;  // Y velocity
  bool operator==(const SlotState&) const = default;
};

std::ostream& operator<<(std::ostream& os, const SlotState& s) {
  char buf[120];
  std::snprintf(buf, sizeof buf, "{%08X f%04X m%06X (%04X,%04X) idle %04X t%02X v%08X}", s.head,
                s.facing, s.mapping, s.x, s.y, s.idle, s.frame_timer, s.fall);
  return os << buf;
}

class TowerTops : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    wr16(Game_Mode, 0x0C);
    object(0, 0x8008, 0x0230, 0x0310);
    for (u32 n = 17; n <= 18; n++) {
      object(n, 0x81E8, 0x01E0 + 0x20 * (n - 17), 0x01B0);
      wr16(slot(n) + FieldObj_Flags, 0x1234);  // the two bytes after the type word
    }
  }
  // The camera's moves run for real with their scroll steps recorded; the
  // scroll starts 152 pixels left of x 0x01F0 and 88 above `top`.
  void real_camera_from(u16 top) {
    m68k_set_double(st::at::Event_MoveCamera, nullptr);
    for (u32 a : {0x0454C0u, 0x045520u, 0x045580u, 0x0455E0u, 0x05415Cu, 0x054246u, 0x053AF6u})
      rec.on(a, "camera step");
    wr16(PlaneA_ScrollX, 0x01F0 - 152);
    wr16(PlaneA_ScrollY, top - 88);
  }
  SlotState state(u32 n) const {
    const u32 o = slot(n);
    return {rd32(o), rd16(o + FieldObj_AnimOffset), rd32(o + FieldObj_Mapping), x_of(n), y_of(n),
            rd16(o + FieldObj_Work), rd8(o + FieldObj_FrameTimer), rd32(o + FieldObj_VelY)};
  }
};

TEST_F(TowerTops, StrengthTowerTop) {
  run_event(0x70, kStrengthTowerTop);
  // The figures and the seal's halves: the long at + 0 written from the
  // wait's D0 (0x0000FFFF), the figures facing 0x0C.
  EXPECT_EQ(state(17), (SlotState{0x0000FFFF, 0x0C, 0, 0x01E0, 0x01B8, 0, 0, 0}));
  EXPECT_EQ(state(18), (SlotState{0x0000FFFF, 0x0C, 0, 0x0200, 0x01B8, 0, 0, 0}));
  EXPECT_EQ(state(26), (SlotState{0x0000FFFF, 0x0C, 0x050B90, 0x01E8, 0x01A4, 0, 0x7F, 0}));
  EXPECT_EQ(state(27), (SlotState{0x0000FFFF, 0x10, 0x050BD4, 0x0208, 0x01A4, 0, 0x7F, 0}));
  EXPECT_EQ(rd8(slot(26) + FieldObj_Frame), 2);
  EXPECT_EQ(rd8(slot(27) + FieldObj_Frame), 2);
  // The four guardians stay.
  EXPECT_EQ(state(22), (SlotState{0x02AC0000, 8, 0, 0x0210, 0x015C, 0, 0, 0}));
  EXPECT_EQ(state(23), (SlotState{0x02AC0000, 8, 0, 0x01F0, 0x0160, 0, 0, 0}));
  EXPECT_EQ(state(24), (SlotState{0x02AC0000, 8, 0, 0x01D8, 0x0158, 0, 0, 0}));
  EXPECT_EQ(state(25), (SlotState{0x02AC0000, 8, 0, 0x01F8, 0x015C, 0, 0, 0}));
  EXPECT_EQ(rec.regs_of("MoveByVelocity"),
            (std::vector<std::string>{"a4=FFC440 d0=00000000 d1=00010000 d2=0007",
                                      "a4=FFC480 d0=00000000 d1=00010000 d2=0007"}));
  EXPECT_EQ(rec.regs_of("Event_MoveCamera"),
            (std::vector<std::string>{"d0=01F0 d1=01C8 d2=0001", "d0=01F0 d1=0270 d2=0008",
                                      "d0=0230 d1=0310 d2=0002"}));
  EXPECT_EQ(sounds, (std::vector<u8>{0xC2, 0xC3, 0xB9}));
  EXPECT_TRUE(flag_set(EventFlags, 0xE2));
  EXPECT_EQ(rd16(Game_Mode), 0x0C) << "no battle";
}

TEST_F(TowerTops, CourageTowerTop) {
  run_event(0x71, kCourageTowerTop);
  // The actors as their last pass wrote them.
  EXPECT_EQ(state(21), (SlotState{0x02B40000, 0x0C, 0x050D70, 0x01E2, 0x01CC, 0x15, 1, 0}));
  EXPECT_EQ(state(22), (SlotState{0x02B40000, 0x10, 0x050ECE, 0x020A, 0x01CC, 0x15, 1, 0}));
  EXPECT_EQ(state(23), (SlotState{0x02BC0000, 0x0C, 0x0510D6, 0x0212, 0x01E0, 9, 0, 0}));
  EXPECT_EQ(state(24), (SlotState{0x02BC0000, 0x10, 0x05116C, 0x020A, 0x01DC, 0x0B, 0, 0}));
  // Only the figures' type words are cleared.
  EXPECT_EQ(state(17), (SlotState{0x00001234, 0x14, 0, 0x01E0, 0x01B0, 0, 0, 0}));
  EXPECT_EQ(state(18), (SlotState{0x00001234, 0x14, 0, 0x0200, 0x01B0, 0, 0, 0}));
  EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{"a4=FFC000 d0=0004"});
  EXPECT_EQ(rec.regs_of("Event_MoveCamera"),
            (std::vector<std::string>{"d0=01F0 d1=01C0 d2=0001", "d0=0230 d1=0310 d2=0002"}));
  EXPECT_EQ(sounds, (std::vector<u8>{0xBE, 0xBE, 0xBE, 0xBE, 0xCD, 0xC5, 0xB9}));
  EXPECT_TRUE(flag_set(EventFlags, 0xE3));
}

// The strength tower's scene runs its waits and the figures' slide at
// their lengths; the camera goes down 0xA8 pixels at 8 a frame and comes
// back onto the leader at 2.
TEST_F(TowerTops, StrengthTowerTopLength) {
  real_camera_from(0x01C8);
  // The scroll stays put (its steps are doubled), so each move starts from
  // the first one's target: the leader 0x40 across and 0x20 down from it.
  object(0, 0x8008, 0x0230, 0x01E8);
  const int waits = 60 + 15 + (15 + 15 + 15 + 39) + 4 + 60 + 30 + 20 + 48 + 6 + 8 + 30 + 60;
  const int slides = 8 + 8;
  EXPECT_EQ(run_event(0x70, kStrengthTowerTop, 1000), waits + slides + 21 + 32 + 16 + 1);
  EXPECT_TRUE(flag_set(EventFlags, 0xE2));
}

// The figures fall while the objects run: 4 pixels a frame for 8 frames in
// the courage tower, checked at the wait that follows their fall.
TEST_F(TowerTops, CourageFiguresFallForEightFrames) {
  std::vector<std::pair<u32, u32>> falls;
  rec.on(st::at::DoMainUpdatesLoop, "DoMainUpdatesLoop", "d0.w", [&] {
    falls.push_back({rd32(slot(17) + FieldObj_VelY), D0 & 0xFFFF});
    for (u32 i = 0, n = (D0 & 0xFFFF) + 1; i < n; i++) {
      take_sound();
      rec.wait_frame();
    }
    setw(D0, 0xFFFF);
  });
  run_event(0x71, kCourageTowerTop);
  int falling = 0;
  for (auto [v, wait] : falls)
    if (v) {
      falling++;
      EXPECT_EQ(v, 0x00040000u);
      EXPECT_EQ(wait, 7u);
    }
  EXPECT_EQ(falling, 1);
}

// The last move goes back onto the leader at 2 pixels a frame and ends
// even when the leader stands an odd number of pixels away; the camera
// starts where the first move put it.
TEST_F(TowerTops, CameraBackOntoTheLeaderEndsOnAnOddDistance) {
  real_camera_from(0x01C0);
  object(0, 0x8008, 0x0230, 0x0311);  // 0x40 across, 0x151 down
  const int waits = 60 + 23 + 18 + 40 + 2 + 8 + 20 + 30 + 30;
  EXPECT_EQ(run_event(0x71, kCourageTowerTop, 1000), waits + 32 + 169 + 1);
  EXPECT_TRUE(flag_set(EventFlags, 0xE3));
}

}  // namespace
