// The event engine tests' machine: spies of the per-frame routines that the
// waits, moves and camera scrolls call, noting each call in `trace` with
// the pad word it found; frame ends that wait through the frame-wait
// double (so a kit::FrameStepper counts them and feeds the pad); camera
// steps that move the scroll (wrapping at 4,096 pixels); an object runner
// and a walker type routine that moves its object towards its target.
// The map updates and the object runner scramble the registers, as the
// real ones may.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/field_fixture.h"

namespace ef {

using ft::slot;

struct Call {
  std::string what;
  u16 pad;  // the word at Joypad_Held when it was called
  bool operator==(const Call& o) const { return what == o.what && pad == o.pad; }
};
inline std::vector<Call> trace;

inline void note(const char* what) { trace.push_back({what, rd16(Joypad_Held)}); }

// The names of the calls, in order.
inline std::vector<std::string> names() {
  std::vector<std::string> out;
  for (const Call& c : trace) out.push_back(c.what);
  return out;
}
inline std::vector<std::string> names_from(size_t first, size_t count) {
  std::vector<std::string> n = names();
  return {n.begin() + (long)first, n.begin() + (long)(first + count)};
}
inline int count(const std::string& what) {
  int n = 0;
  for (const Call& c : trace) n += c.what == what;
  return n;
}

// What a routine that may use every register leaves in them.
inline void scramble(bool keep_d4_a0 = false) {
  for (int i = 0; i < 8; i++)
    if (!(keep_d4_a0 && i == 4)) m68k.D[i] = 0xDEAD0000u + (u32)i;
  for (int i = 0; i < 5; i++)
    if (!(keep_d4_a0 && i == 0)) m68k.A[i] = 0x00BAD000u + (u32)i;
}

// ---- frame ends ------------------------------------------------------------------
template <const char* Name>
u32 frame_end() {
  note(Name);
  orbt_wait_vblank();
  m68k.Z = true;
  return RTS();
}
inline constexpr char kVInt[] = "VInt";
inline constexpr char kPlaneA[] = "PlaneA+VInt";
inline constexpr char kPlaneB[] = "PlaneB+VInt";
inline constexpr char kPlanes[] = "Planes+VInt";

// ---- plain spies ---------------------------------------------------------------------
template <const char* Name>
u32 spy() {
  note(Name);
  return RTS();
}
inline constexpr char kLoadSprites[] = "LoadSprites";
inline constexpr char kBuildSprites[] = "BuildSprites";
inline constexpr char kAnimate[] = "Animate";
inline constexpr char kAnimate2[] = "Animate2";
inline constexpr char kCalcSpritePos[] = "CalcSpritePos";
inline constexpr char kRefreshLayout[] = "RefreshLayout";
inline constexpr char kTilesFG[] = "TilesFG";
inline constexpr char kTilesBG[] = "TilesBG";

inline u32 map_updates() {
  note("MapUpdates");
  scramble(true);
  return RTS();
}

// ---- camera steps ------------------------------------------------------------------------
template <const char* Name, u32 Scroll, u32 Delta>
u32 camera() {
  note(Name);
  u32 v = rd32(Scroll) + rd32(Delta);
  wr32(Scroll, (v & 0x0FFFFFFFu));  // the scroll wraps at 4,096 pixels
  return RTS();
}
inline constexpr char kCamXFG[] = "CamXFG";
inline constexpr char kCamYFG[] = "CamYFG";
inline constexpr char kCamXBG[] = "CamXBG";
inline constexpr char kCamYBG[] = "CamYBG";

// ---- objects -------------------------------------------------------------------------------
// The walker: a type whose routine moves its object up to 4 pixels a frame
// towards its target, across first, then up or down. Its step counter
// (+0x28) stays non-zero until the frame after it arrives, as a real
// walker's does while a step is under way.
constexpr u16 kWalkerType = 0x0200;
constexpr u32 kWalkerSpeed = 4;

inline std::vector<u32> walker_runs;  // the slots, in the order they ran

inline s16 approach(s16 from, s16 to) {
  s32 d = to - from;
  if (d > (s32)kWalkerSpeed) d = kWalkerSpeed;
  if (d < -(s32)kWalkerSpeed) d = -(s32)kWalkerSpeed;
  return (s16)(from + d);
}

inline u32 walker() {
  walker_runs.push_back(A4 & 0xFFFFFF);
  const u32 o = A4;
  s16 x = (s16)rd16(o + FieldObj_PosX), y = (s16)rd16(o + FieldObj_PosY);
  const s16 tx = (s16)rd16(o + FieldObj_TargetX), ty = (s16)rd16(o + FieldObj_TargetY);
  const bool was_there = x == tx && y == ty;
  if (x != tx)
    x = approach(x, tx);
  else
    y = approach(y, ty);
  wr16(o + FieldObj_PosX, (u16)x);
  wr16(o + FieldObj_PosY, (u16)y);
  wr16(o + FieldObj_StepX, was_there ? 0 : 1);
  scramble();
  return RTS();
}

// Field_UpdateObjects: every used slot's type routine, then the sprites.
inline u32 update_objects() {
  note("UpdateObjects");
  for (u32 n = 0; n < 64; n++) {
    const u16 type = rd16(slot(n) + FieldObj_Type);
    if (type == 0) continue;
    A4 = slot(n);
    PUSH32(0x00ABCD10);
    m68k_call(FieldObjectsJmpTbl + (type & FieldObj_TypeMask));
  }
  scramble();
  return RTS();
}

// An object of the walker type in slot n at (x, y), standing on its target.
inline void place_walker(u32 n, s16 x, s16 y) {
  const u32 o = slot(n);
  wr16(o + FieldObj_Type, kWalkerType | FieldObj_TypeSetUp);
  wr16(o + FieldObj_PosX, (u16)x);
  wr16(o + FieldObj_PosY, (u16)y);
  wr16(o + FieldObj_TargetX, (u16)x);
  wr16(o + FieldObj_TargetY, (u16)y);
}
inline s16 x_of(u32 n) { return (s16)rd16(slot(n) + FieldObj_PosX); }
inline s16 y_of(u32 n) { return (s16)rd16(slot(n) + FieldObj_PosY); }

class EventFramesTest : public ft::FieldTest {
 protected:
  kit::FrameStepper stepper;

  void SetUp() override {
    ft::FieldTest::SetUp();
    trace.clear();
    walker_runs.clear();
    m68k_set_double(0x04204C, frame_end<kVInt>);
    m68k_set_double(0x041682, frame_end<kPlaneA>);
    m68k_set_double(0x0416A6, frame_end<kPlaneB>);
    m68k_set_double(0x041678, frame_end<kPlanes>);
    m68k_set_double(0x054938, map_updates);
    m68k_set_double(0x0447D8, update_objects);
    m68k_set_double(0x044954, spy<kLoadSprites>);
    m68k_set_double(0x0447FE, spy<kBuildSprites>);
    m68k_set_double(0x044728, spy<kAnimate>);
    m68k_set_double(0x04472E, spy<kAnimate2>);
    m68k_set_double(0x04502E, spy<kCalcSpritePos>);
    m68k_set_double(0x053AF6, spy<kRefreshLayout>);
    m68k_set_double(0x05415C, spy<kTilesFG>);
    m68k_set_double(0x054246, spy<kTilesBG>);
    m68k_set_double(0x0454C0, camera<kCamXFG, PlaneA_ScrollX, Field_CameraDeltaFGX>);
    m68k_set_double(0x045520, camera<kCamYFG, PlaneA_ScrollY, Field_CameraDeltaFGY>);
    m68k_set_double(0x045580, camera<kCamXBG, PlaneB_ScrollX, Field_CameraDeltaBGX>);
    m68k_set_double(0x0455E0, camera<kCamYBG, PlaneB_ScrollY, Field_CameraDeltaBGY>);
    m68k_set_double(FieldObjectsJmpTbl + kWalkerType, walker);
    for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, 0xFF);
  }

  // The party of n members (ids 0..n-1), the rest of the list ended.
  void party_of(u32 n) {
    for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, i < n ? (u8)i : 0xFF);
  }

  // Calls fn through the stepper; the number of frames that passed. The
  // routine must return by itself and leave the stack as it found it.
  int run(m68k_func* fn, int budget = 5000) {
    const u32 sp = A7;
    int frames = stepper.budget(budget).run(fn);
    EXPECT_TRUE(stepper.finished());
    EXPECT_EQ(A7, sp) << "stack unbalanced";
    return frames;
  }
};

}  // namespace ef
