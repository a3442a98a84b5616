// The two flights: the ship's climb velocity and the camera's step frame by
// frame against the schedule, the thrust sound, the long flight's
// white-out, C cutting the climb and the landing short, Start skipping the
// landing, and the three maps each flight loads.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/story/space_kit.h"

namespace {

using sk::slot;

constexpr u8 kC = 0x20;

// What one frame of the climb wrote before its camera steps ran.
struct ClimbFrame {
  u32 ship12, ship23;  // Y velocity of the first and the last ship slot
  u32 fg, bg;          // the two planes' vertical steps
  u8 sprite16;         // the high byte of slot 16's sprite Y
};

class Flights : public sk::SpaceTest {
 protected:
  std::vector<ClimbFrame> climb;
  std::vector<std::pair<u32, u32>> landing;  // slot 12's and 13's Y velocity a frame
  std::vector<std::pair<u16, u16>> landing_y;  // slot 12's and 13's Y a frame
  bool ship_at_whiteout = false;  // a ship slot still in use at the first white-out frame
  bool landing_started = false;
  bool start_pressed = false;
  int c_climb_frame = -1, c_landing_frame = -1;
  int tones = 0;

  void SetUp() override {
    sk::SpaceTest::SetUp();
    pad = [this](int) -> u8 {
      if (!landing_started && tones == 0 && (int)climb.size() == c_climb_frame + 1) return kC;
      if (landing_started && (int)landing.size() == c_landing_frame + 1) return kC;
      return 0;
    };
    rec.on(sk::at::UpdateCameraYPosFG, "UpdateCameraYPosFG", "",
           [this] {
             if (tones == 0 && !landing_started)
               climb.push_back({rd32(slot(12) + FieldObj_VelY), rd32(slot(23) + FieldObj_VelY),
                                rd32(Field_CameraDeltaFGY), rd32(Field_CameraDeltaBGY),
                                rd8(slot(16) + FieldObj_SpriteY)});
           })
        .on(sk::at::UpdateCameraYPosBG, "UpdateCameraYPosBG")
        .on(sk::at::RefreshMapLayout, "RefreshMapLayout")
        .on(sk::at::RefreshTilesAsYouMoveFG, "RefreshTilesAsYouMoveFG")
        .on(sk::at::RefreshTilesAsYouMoveBG, "RefreshTilesAsYouMoveBG")
        .on(sk::at::Pal_IncreaseTone, "Pal_IncreaseTone", "",
            [this] {
              if (tones++ == 0)
                for (u32 n = 12; n < 60; n++)
                  for (u32 i = 0; i < FieldObj_Size; i += 4)
                    if (rd32(slot(n) + i) != 0) ship_at_whiteout = true;
            })
        .on(sk::at::SpaceView, "SpaceView")
        .on(sk::at::CameraToPoint, "CameraToPoint", "d0.w d1.w d2",
            [this] {
              D0 = start_pressed ? 1 : 0;
              flags_move32(D0);
              landing_started = true;
            })
        .on(st::at::RunMapUpdates, "RunMapUpdates", "",
            [this] {
              if (landing_started) {
                landing.push_back({rd32(slot(12) + FieldObj_VelY), rd32(slot(13) + FieldObj_VelY)});
                landing_y.push_back({rd16(slot(12) + FieldObj_PosY), rd16(slot(13) + FieldObj_PosY)});
              }
            });
  }

  // Flies from `map` to the destination `dest`, listed at line 1 of the
  // cockpit's list.
  void fly(u32 routine, u16 map, u8 dest) {
    wr32(Field_MapNumber, (u32)map << 16 | 0x0077);
    wr8(Window_Choice1, 1);
    wr8(Flight_DestList + 1, dest);
    wr8(Flight_Destination, dest);
    wr16(slot(16) + FieldObj_SpriteY, 0xFFFF);
    run(routine == sk::at::LongFlight ? F_064568 : F_06488A, 5000);
  }
};

// Whole pixels a frame, as 16.16.
constexpr u32 px(double p) { return (u32)(s32)(p * 65536); }

// The velocity written in a frame is the ship's before that frame's change,
// the camera's step the one after it.
TEST_F(Flights, ClimbFollowsTheSchedule) {
  struct Point {
    int frame;
    u32 ship, camera;
  };
  const Point common[] = {
      {0, px(-0.25), px(-0.28125)},     {1, px(-0.28125), px(-0.3125)},
      {223, px(-7.21875), px(-7.25)},   {224, px(-7.25), px(-9.25)},
      {225, px(-8.75), px(-11.25)},     {227, px(-11.75), px(-15.25)},
  };
  const Point long_only[] = {
      {228, px(-13.25), px(-15.25)}, {244, px(-37.25), px(-15.25)},
      {245, px(-15.25), px(-15.25)}, {418, px(-15.25), px(-15.25)},
  };
  struct Case {
    const char* name;
    u32 routine;
    u16 map;
    size_t frames;
    int thrust, whiteout, layouts;
  };
  for (const Case& c : {Case{"long", sk::at::LongFlight, 0x00BF, 419, 3, 60, 419 + 60},
                        Case{"short", sk::at::ShortFlight, 0x0011, 228, 0, 0, 0}}) {
    SCOPED_TRACE(c.name);
    climb.clear();
    rec.clear();
    frame_sounds.clear();
    tones = 0;
    landing_started = false;
    landing.clear();
    fly(c.routine, c.map, 2);
    ASSERT_EQ(climb.size(), c.frames);
    std::vector<Point> points(std::begin(common), std::end(common));
    if (c.frames > 228) points.insert(points.end(), std::begin(long_only), std::end(long_only));
    for (const Point& p : points) {
      SCOPED_TRACE(p.frame);
      const ClimbFrame& f = climb[p.frame];
      EXPECT_EQ(f.ship12, p.ship);
      EXPECT_EQ(f.ship23, p.ship);
      EXPECT_EQ(f.fg, p.camera);
      EXPECT_EQ(f.bg, p.camera);
    }
    if (c.frames > 245) {
      EXPECT_EQ(climb[244].sprite16, 0xFF);
      EXPECT_EQ(climb[245].sprite16, 0x0F);
    }
    EXPECT_EQ(sound_count(0xE3), c.thrust);
    EXPECT_EQ(tones, c.whiteout);
    EXPECT_EQ(rec.count("RefreshMapLayout"), c.layouts);
  }
}

// C during the climb goes straight to the fade-out, without the long
// flight's white-out; C during the landing ends it at once; Start during
// the camera's scroll skips the landing.
TEST_F(Flights, ButtonsCutTheFlightShort) {
  struct Case {
    const char* name;
    u32 routine;
    int c_climb, c_landing;
    bool start;
    size_t climb_frames, landing_frames;
    int whiteout;
  };
  const Case cases[] = {
      {"long, C in the first climb frame", sk::at::LongFlight, 0, -1, false, 1, 257, 0},
      {"long, C in frame 300", sk::at::LongFlight, 300, -1, false, 301, 257, 0},
      {"short, C in frame 100", sk::at::ShortFlight, 100, -1, false, 101, 257, 0},
      {"long, C in landing frame 10", sk::at::LongFlight, -1, 10, false, 419, 11, 60},
      {"short, C in the first landing frame", sk::at::ShortFlight, -1, 0, false, 228, 1, 0},
      {"short, Start in the scroll", sk::at::ShortFlight, -1, -1, true, 228, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    climb.clear();
    landing.clear();
    loads.clear();
    tones = 0;
    landing_started = false;
    c_climb_frame = c.c_climb;
    c_landing_frame = c.c_landing;
    start_pressed = c.start;
    fly(c.routine, 0x00D4, 4);
    EXPECT_EQ(climb.size(), c.climb_frames);
    EXPECT_EQ(tones, c.whiteout);
    ASSERT_EQ(landing.size(), c.landing_frames);
    for (size_t i = 0; i < landing.size(); i++) {
      EXPECT_EQ(landing[i].first, 0x20000u - 0x200 * i);
      EXPECT_EQ(landing[i].second, landing[i].first);
    }
    ASSERT_EQ(loads.size(), 3u);  // the port is loaded in every case
    EXPECT_EQ(loads[2].map, sk::port_map(4));
  }
}

// The take-off scene of the map the ship stands on, the landing scene and
// the port of the destination, each with the map before it as the
// previous one; the camera scrolled to the landing point; the flight song.
TEST_F(Flights, MapsOfAFlight) {
  struct Case {
    const char* name;
    u32 routine;
    u16 map;
    u8 dest;
    sk::Load takeoff;
  };
  const Case cases[] = {
      {"long from 0xD4", sk::at::LongFlight, 0x00D4, 5, {sk::takeoff_map(3), 0x00D4, 0x13, 0x23, 0, false}},
      {"short from 0x62", sk::at::ShortFlight, 0x0062, 0, {sk::takeoff_map(4), 0x0062, 0x14, 0x24, 0, false}},
      // Not in the table: the record just past the sixth is read.
      {"short from elsewhere", sk::at::ShortFlight, 0x0099, 3, {sk::landing_map(0), 0x0099, 0x30, 0x40, 0, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    loads.clear();
    sounds.clear();
    landing_started = false;
    wr8(Field_MusicID, 0x85);
    wr8(Map_LoadOptions, 0x08);
    fly(c.routine, c.map, c.dest);
    const u16 lx = (u16)(0x30 + c.dest), ly = (u16)(0x40 + c.dest);
    EXPECT_EQ(loads, (std::vector<sk::Load>{
                         c.takeoff,
                         {sk::landing_map(c.dest), c.takeoff.map, lx, ly, 0, false},
                         {sk::port_map(c.dest), sk::landing_map(c.dest), (u16)(0x50 + c.dest),
                          (u16)(0x60 + c.dest), 0, false}}));
    char want[40];
    std::snprintf(want, sizeof want, "d0=%04X d1=%04X d2=00000002", lx * 8, (ly * 8 + 0x100) & 0xFF8);
    EXPECT_EQ(rec.regs_of("CameraToPoint"), std::vector<std::string>{want});
    EXPECT_EQ(rec.count("SpaceView"), 1);
    EXPECT_EQ(rd8(Field_MusicID), 0x9B);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), 0x9B);
    EXPECT_EQ(rd8(Field_TallSpriteWindow), 1);
    if (c.routine == sk::at::ShortFlight) {
      EXPECT_EQ(D0, 0u);
      EXPECT_TRUE(m68k.Z);
    }
  }
}

// The landing starts with the ship 256 pixels below where it was placed
// above the landing point (each ship's two first objects); the long
// flight's white-out shows no ship.
TEST_F(Flights, LandingStartsLowerAndTheWhiteOutHasNoShip) {
  struct Case {
    const char* name;
    u32 routine;
    bool second_ship;
    u16 y12, y13;  // in the first landing frame; the entry Y of destination 2 is 0x210
  };
  const Case cases[] = {
      {"first ship, long", sk::at::LongFlight, false, 0x0210, 0x0100},
      {"second ship, long", sk::at::LongFlight, true, 0x01F0, 0x0210},
      {"second ship, short", sk::at::ShortFlight, true, 0x01F0, 0x0210},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    if (c.second_ship) set_flag(0x80);
    landing.clear();
    landing_y.clear();
    landing_started = false;
    ship_at_whiteout = false;
    tones = 0;
    fly(c.routine, c.routine == sk::at::LongFlight ? 0x00BF : 0x0011, 2);
    ASSERT_FALSE(landing_y.empty());
    EXPECT_EQ(landing_y.front().first, c.y12);
    EXPECT_EQ(landing_y.front().second, c.y13);
    EXPECT_FALSE(ship_at_whiteout);
  }
}

// The flight song already playing is not requested again.
TEST_F(Flights, SongKeptWhenPlaying) {
  wr8(Field_MusicID, 0x9B);
  fly(sk::at::ShortFlight, 0x0011, 1);
  EXPECT_EQ(sound_count(0x9B), 0);
}

}  // namespace
