// The space-travel scenes' machine on top of the story fixture: doubles of
// the screen set-up and fades (a frame each), the camera and plane steps of
// the climbs, a RefreshMap that notes every load, a frame wait that counts
// frames in VInt_Counter and notes each frame's sound request, and a pad
// that the test drives by frame. The flight tables live in the fake
// cartridge with maps the tests name.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/story/memory_map.h"
#include "tests/game/story/story_fixture.h"

namespace sk {

using ft::slot;

namespace at {
inline constexpr u32 InitVRAMAndCRAM = 0x05A658, Pal_FadeIn = 0x0421D4,
                     PalFadeOut_ClrSpriteTbl = 0x04223E, Pal_IncreaseTone = 0x058608,
                     ToneBack = 0x058666, UpdateCameraYPosFG = 0x045520,
                     UpdateCameraYPosBG = 0x0455E0, RefreshMapLayout = 0x053AF6,
                     RefreshTilesAsYouMoveFG = 0x05415C, RefreshTilesAsYouMoveBG = 0x054246,
                     CameraToPoint = 0x05ABDC, EniDecomp = 0x041A90, PlaneMapToRAM = 0x041CBA,
                     RunText2 = 0x06A9B0, DialogueTreesToRAM = 0x053F00,
                     Panel_Create = 0x06AF9C, Panel_Destroy = 0x06B168;
// The space-travel routines, for doubles.
inline constexpr u32 CockpitArt = 0x063F00, CockpitScreen = 0x063F2C, CockpitBlink = 0x064144,
                     ShipArt = 0x0641A2, ShipTakeoff = 0x064230, ShipLanding = 0x064332,
                     LongFlight = 0x064568, ShortFlight = 0x06488A, SpaceView = 0x064C1E,
                     Sothen = 0x07818E;
}  // namespace at

// One map load as RefreshMap found it.
struct Load {
  u16 map, prev, x, y;
  u32 facing_line;  // the long at Field_MapEntry
  bool keep;        // bit 3 of the load options
  bool operator==(const Load& o) const {
    return map == o.map && prev == o.prev && x == o.x && y == o.y &&
           facing_line == o.facing_line && keep == o.keep;
  }
};
inline std::ostream& operator<<(std::ostream& os, const Load& l) {
  char b[80];
  std::snprintf(b, sizeof b, "map %04X from %04X at %04X,%04X facing %08X keep %d", l.map, l.prev,
                l.x, l.y, l.facing_line, l.keep);
  return os << b;
}

// Six records of the flight tables: the maps the ship stands on, the
// take-off scenes, the landings and the ports, all distinct.
inline constexpr u16 kStandMap[6] = {0x0011, 0x00BF, 0x0040, 0x00D4, 0x0062, 0x0073};
inline constexpr u16 takeoff_map(u32 i) { return (u16)(0x0120 + i); }
inline constexpr u16 landing_map(u32 d) { return (u16)(0x0140 + d); }
inline constexpr u16 port_map(u32 d) { return kStandMap[d]; }

class SpaceTest : public st::StoryTest {
 protected:
  std::vector<Load> loads;
  std::vector<u8> frame_sounds;  // the request byte of each frame, 0 for none
  // Called at each frame wait with the number of frames passed before it;
  // returns the buttons newly pressed for the next frame.
  std::function<u8(int)> pad;

  void SetUp() override {
    st::StoryTest::SetUp();
    loads.clear();
    frame_sounds.clear();
    pad = nullptr;
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    for (auto a : {st::at::VInt_Prepare, st::at::DMAPlane_A_VInt, st::at::DMAPlanes_VInt})
      rec.frame_wait(a, a == st::at::VInt_Prepare     ? "VInt_Prepare"
                        : a == st::at::DMAPlanes_VInt ? "DMAPlanes_VInt"
                                                      : "DMAPlane_A_VInt",
                     [this] { frame(); });
    rec.frame_wait(at::InitVRAMAndCRAM, "InitVRAMAndCRAM", [this] { frame(); })
        .frame_wait(at::Pal_FadeIn, "Pal_FadeIn", [this] { frame(); })
        .frame_wait(at::PalFadeOut_ClrSpriteTbl, "PalFadeOut_ClrSpriteTbl", [this] { frame(); })
        .on(st::at::RefreshMap, "RefreshMap", "", [this] { refresh_map(); });
    flight_tables();
  }

  // The pad newly pressed at frame n (frames counted before the wait).
  void frame() {
    const u8 s = rd8(Sound_Queue);
    frame_sounds.push_back(s);
    take_sound();
    wr16(VInt_Counter, (u16)(rd16(VInt_Counter) + 1));
    wr8(Joypad_Pressed, pad ? pad(rec.frames()) : 0);
  }

  int sound_count(u8 id) const {
    int n = 0;
    for (u8 s : frame_sounds) n += s == id;
    return n;
  }

  void flight_tables() {
    for (u32 i = 0; i < 6; i++) {
      cart.words(Flight_TakeoffTbl + 8 * i,
                 {kStandMap[i], takeoff_map(i), (u16)(0x10 + i), (u16)(0x20 + i)});
      cart.words(Flight_LandingTbl + 6 * i, {landing_map(i), (u16)(0x30 + i), (u16)(0x40 + i)});
      cart.words(Flight_PortTbl + 6 * i, {port_map(i), (u16)(0x50 + i), (u16)(0x60 + i)});
    }
  }

  void set_flag(u8 n) { wr8(EventFlags + n / 8, (u8)(rd8(EventFlags + n / 8) | (0x80 >> (n % 8)))); }

 private:
  void refresh_map() {
    loads.push_back(Load{rd16(Field_MapNumber), rd16(Field_PrevMapNumber), rd16(MapEntry_X),
                         rd16(MapEntry_Y), rd32(Field_MapEntry),
                         (rd8(Map_LoadOptions) & 0x08) != 0});
    wr8(Map_LoadOptions, 0);
  }
};

}  // namespace sk
