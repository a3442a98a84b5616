// The walking tests' machine: a fake cartridge with step tables whose
// blocks differ in distance, speed and facing (so a record read from the
// wrong block shows), the leader's step offsets, the NPC step tables and
// pickers' direction table, animation scripts, the tile-check tables over
// the real collision routines, and a 16 x 16-block fixture map. A frame
// loop runs the field's per-frame object work as the field control does
// (the leader's collision ring between its steps, then every object) and
// waits for the frame through the frame-wait double.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/game/field/field_fixture.h"
#include "tests/game/field/objects/block_map.h"

namespace wk {

using ft::slot;

constexpr u16 kUp = 1, kDown = 2, kLeft = 4, kRight = 8;
constexpr u16 kUpLeft = 5, kDownLeft = 6, kUpRight = 9, kDownRight = 10;

constexpr u32 px(s32 pixels) { return (u32)pixels << 16; }

// Facing (animation offset) of the four ways in a block: base + 0 up, 4
// down, 8 left, 12 right; the diagonals take the sideways facing.
constexpr u8 kKeepFacing = 0xFF;

// Block b of Field_StepTable: distance, 8.8 speed and facing base. Only
// block 0's distances and block 3's are ever used as distances; the other
// blocks carry 99 there so that a distance read from them shows.
struct Block {
  u8 dist;
  s16 speed;
  u8 facing;
};
constexpr Block kBlocks[6] = {
    {16, 0x0200, 0x00},  // walking, Field_MoveSpeed 0: 2 pixels a frame
    {99, 0x0300, 0x10},  // speed 1: 3 pixels, a step of 16 is no multiple
    {99, 0x0180, 0x20},  // speed 2: 1.5 pixels
    {32, 0x0400, 0x30},  // vehicles (and walking speed 3)
    {99, 0x0800, 0x40},  // the Zoriruvoz's block
    {99, 0x0A00, 0x50},
};

// The step record of direction `dir` in a block of this form; directions
// with opposite bits (3, 7, 11-15) and 0 have no step and keep the facing.
struct StepRec {
  u8 dx, dy;
  s16 vx, vy;
  u8 facing;
};
constexpr StepRec step_rec(const Block& b, u32 dir) {
  if (dir == 0 || (dir & 3) == 3 || (dir & 12) == 12 || dir > 10) return {0, 0, 0, 0, kKeepFacing};
  StepRec r{};
  r.dx = (dir & 12) ? b.dist : 0;
  r.dy = (dir & 3) ? b.dist : 0;
  r.vx = (s16)((dir & 8) ? b.speed : (dir & 4) ? -b.speed : 0);
  r.vy = (s16)((dir & 2) ? b.speed : (dir & 1) ? -b.speed : 0);
  r.facing = (u8)(b.facing + ((dir & 8) ? 12 : (dir & 4) ? 8 : (dir & 2) ? 4 : 0));
  return r;
}

inline void put_records(kit::FakeCart& cart, u32 at, const Block& b, u32 count) {
  for (u32 d = 0; d < count; d++) {
    StepRec r = step_rec(b, d);
    cart.b(at + 8 * d, {r.dx, r.dy}).w(at + 8 * d + 2, (u16)r.vx).w(at + 8 * d + 4, (u16)r.vy);
    cart.b(at + 8 * d + 6, {r.facing, 0xEE});
  }
}

// NPC step tables by speed class 0-2 (16-pixel steps at 1, 2 and 4 pixels
// a frame) and the fixed table (8 pixels at 1 pixel a frame).
constexpr u32 kNpcTables = 0x1F0000;
constexpr Block kNpcBlocks[3] = {{16, 0x0100, 0x00}, {16, 0x0200, 0x00}, {16, 0x0400, 0x00}};
constexpr Block kNpcFixed = {8, 0x0100, 0x60};

// NPC_PickDirTbl: every index a different direction value, so the index a
// picker took can be read back from D0.
constexpr u8 kPickDir[8] = {0, kUp, kDown, kLeft, kRight, kUpLeft, kDownLeft, kDownRight};
inline int index_of(u32 dir) {
  for (int i = 0; i < 8; i++)
    if (kPickDir[i] == (dir & 0xFF)) return i;
  return -1;
}

// Animation scripts for the four walking facings: party members and the
// scene NPCs loop two frames of four calls; the fainted priest has eight
// frames of two calls.
constexpr u32 kWalkScript = 0x1E0000, kPriestScript = 0x1E0100;
constexpr u32 kMappingA = 0x1E1000, kMappingB = 0x1E1010;
constexpr u32 kPriestMapping0 = 0x1E2000;

// The tile-check routines the fixture tables name.
constexpr u32 kPass = 0x045ED8, kWall = 0x045F16;
constexpr u8 kWallType = 9;

// The five party walkers' types (FieldObjectsJmpTbl entries 2-6).
constexpr u16 kPartyType[5] = {0x0008, 0x000C, 0x0010, 0x0014, 0x0018};

inline void build_cart(kit::FakeCart& cart) {
  for (u32 b = 0; b < 6; b++)
    put_records(cart, Field_StepTable + StepTable_BlockBytes * b, kBlocks[b], 16);
  for (u32 d = 0; d < kLeaderStepDirs; d++) {
    StepRec r = step_rec(kBlocks[0], d);
    s16 dx = r.vx > 0 ? 16 : r.vx < 0 ? -16 : 0;
    s16 dy = r.vy > 0 ? 16 : r.vy < 0 ? -16 : 0;
    cart.w(Field_LeaderStepOffsets + 4 * d, (u16)dx)
        .w(Field_LeaderStepOffsets + 4 * d + 2, (u16)dy);
  }
  // NPC tables and pickers.
  for (u32 c = 0; c < 3; c++) {
    cart.l(NPC_SpeedTbl + 4 * c, kNpcTables + 0x100 * c);
    put_records(cart, kNpcTables + 0x100 * c, kNpcBlocks[c], 11);
  }
  put_records(cart, NPC_FixedStepTbl, kNpcFixed, 11);
  for (u32 d = 0; d < 11; d++) {
    StepRec r = step_rec(kNpcBlocks[0], d);
    cart.b(NPC_WanderStepTbl + 2 * d, {(u8)(r.vx > 0   ? 1
                                            : r.vx < 0 ? 0xFF
                                                       : 0),
                                       (u8)(r.vy > 0   ? 1
                                            : r.vy < 0 ? 0xFF
                                                       : 0)});
  }
  for (u32 i = 0; i < 8; i++) cart.b(NPC_PickDirTbl + i, {kPickDir[i]});
  // Animation: every facing of every table plays the same script.
  cart.b(kWalkScript, {2, 3}).longs(kWalkScript + 2, {kMappingA, kMappingB});
  cart.b(kPriestScript, {8, 1});
  for (u32 f = 0; f < 8; f++) cart.l(kPriestScript + 2 + 4 * f, kPriestMapping0 + 0x10 * f);
  for (u32 t = 0; t < 16; t += 4) {
    for (u32 id = 0; id < 11; id++) cart.l(PartyMember_AnimTbls + 0x10 * id + t, kWalkScript);
    cart.l(SceneNPC_AnimTbl + t, kWalkScript);
    cart.l(InvisibleBlock_AnimTbl + t, kWalkScript);
    cart.l(ZuvFanatic_AnimTbl + t, kWalkScript);
    cart.l(FaintedPriest_AnimTbl + t, kPriestScript);
  }
  // Tile checks: the ring offsets and slides of the four ways, and type 9
  // as the only wall. Slides: clockwise corner (up to right, right to
  // down, ...), counter-clockwise corner, second retry.
  //              dir: 0  1  2  3  4  5  6  7  8  9 10 11
  cart.b(Dir_RingOffsetTbl, {0, 2, 6, 0, 8, 9, 7, 0, 4, 3, 5, 1});
  cart.b(Dir_SlideTbl1, {0, 8, 4, 0, 1, 0, 0, 0, 2, 8, 6, 0});
  cart.b(Dir_SlideTbl2, {0, 4, 8, 0, 2, 0, 0, 0, 1, 1, 2, 0});
  cart.b(Dir_SlideTbl3, {0, 9, 6, 0, 5, 0, 0, 0, 10, 8, 0, 0});
  // Non-player probes: the block one step away (up, down, left, right).
  //                  dir: 0     1        2      3     4        5           6
  cart.b(Dir_ProbeOffsetTbl, {0, 0, 0, 0xF0, 0, 16, 0, 0, 0xF0, 0, 0xF0, 0xF0, 0xF0, 16,
                              //  7     8      9         10
                              0, 0, 16, 0, 16, 0xF0, 16, 16});
  for (u32 t = 0; t < 16; t++) {
    cart.l(TileCollTbl + 4 * t, t == kWallType ? kWall : kPass);
    cart.l(TileCollDebugTbl + 4 * t, kPass);
  }
}

// The fixture map: 8 x 8 chunks (256 x 256 pixels, 16 x 16 blocks), all
// blocks of type 0 until a test walls some; map 5 (bounded).
inline bm::BlockMap build_map() {
  bm::BlockMap map;
  map.build();
  wr16(Field_MapNumber, 5);
  return map;
}

// Places the object at `s` with its feet on block (bx, by): pixel X = 16
// bx, Y = 16 by - 16.
inline void place(u32 s, u32 bx, u32 by) {
  wr32(s + FieldObj_PosX, px((s32)(16 * bx)));
  wr32(s + FieldObj_PosY, px((s32)(16 * by) - 16));
}

// What a frame leaves in a slot.
struct Obj {
  s16 x, y;    // pixel words
  s16 tx, ty;  // target
  u16 facing;
  u8 frame;
  bool stepping;
};
inline Obj obj(u32 s) {
  return {(s16)rd16(s + FieldObj_PosX),
          (s16)rd16(s + FieldObj_PosY),
          (s16)rd16(s + FieldObj_TargetX),
          (s16)rd16(s + FieldObj_TargetY),
          rd16(s + FieldObj_AnimOffset),
          rd8(s + FieldObj_Frame),
          rd16(s + FieldObj_StepX) != 0 || rd16(s + FieldObj_StepY) != 0};
}

// One field frame of object work, for ever: the leader's collision ring
// when it stands (as the field control refreshes it), every object, then
// the frame wait.
constexpr u32 kFrameLoop = 0x00ABC000;
inline u32 frame_loop() {
  for (;;) {
    if (rd16(Field_ObjectTable + FieldObj_StepX) == 0 &&
        rd16(Field_ObjectTable + FieldObj_StepY) == 0) {
      A4 = slot(0);
      JSR(F_0457A8, RA_IN(kFrameLoop));  // UpdateCharacterStandCollision
      JSR(F_04588A, RA_IN(kFrameLoop));  // UpdateCharacterCollision
    }
    JSR(F_044D36, RA_IN(kFrameLoop));  // Field_RunObjects
    JSR(F_04204C, RA_IN(kFrameLoop));  // VInt_Prepare
  }
}

class WalkTest : public ft::FieldTest {
 protected:
  bm::BlockMap map;
  void SetUp() override {
    build_cart(cart);
    ft::FieldTest::SetUp();
    map = build_map();
  }

  // The party in slots 0-4, the leader's feet on block (bx, by) and each
  // follower one block further left, set up by one frame with the pad
  // let go (as the map load's frames do before the player walks; a
  // member's first run makes its own place its target).
  void party_in_a_row(u32 bx, u32 by) {
    for (u32 k = 0; k < 5; k++) {
      wr16(slot(k) + FieldObj_Type, kPartyType[k]);
      place(slot(k), bx - k, by);
    }
    run(1, {});
  }

  // Runs `frames` field frames; held[i] is Joypad_Held in frame i + 1 (0
  // after the list). Returns the slots named (0-4 unless said) after every
  // frame; `between(n)` runs after frame n.
  std::vector<std::vector<Obj>> run(int frames, std::vector<u8> held,
                                    std::vector<u32> slots = {0, 1, 2, 3, 4},
                                    std::function<void(int)> between = nullptr) {
    std::vector<std::vector<Obj>> seen;
    wr8(Joypad_Held, held.empty() ? 0 : held[0]);
    std::vector<kit::PadFrame> script;
    for (size_t i = 1; i < held.size(); i++) script.push_back({held[i], 0});
    kit::FrameStepper stepper;
    stepper.pad_script(script).budget(frames + 1).run(frame_loop, [&](int n) {
      std::vector<Obj> now;
      for (u32 k : slots) now.push_back(obj(slot(k)));
      seen.push_back(now);
      if (between) between(n);
      wr8(VInt_Pending, 0);
      return n < frames;
    });
    return seen;
  }

  // A fresh slot n: type word, zeros, whole-pixel position.
  static u32 fresh(u32 n, u16 type, s16 x = 96, s16 y = 64) {
    const u32 s = slot(n);
    for (u32 a = 0; a < FieldObj_Size; a += 2) wr16(s + a, 0);
    wr16(s + FieldObj_Type, type);
    wr32(s + FieldObj_PosX, px(x));
    wr32(s + FieldObj_PosY, px(y));
    return s;
  }
  // One run of a type routine on slot s, as the runner calls it.
  static void run(m68k_func* fn, u32 s) {
    A4 = s;
    kit::call_routine(fn);
    EXPECT_EQ(A4, s);
  }
};

// A form-0 script of 16 frames of two calls each (duration 1) whose frame
// mappings are distinct, and the animation tables that play it.
constexpr u32 kCounting = 0x1E3000, kCountingMap = 0x1E3100, kCountingFrames = 16;
inline void put_counting(kit::FakeCart& cart) {
  cart.b(kCounting, {(u8)kCountingFrames, 1});
  for (u32 f = 0; f < kCountingFrames; f++)
    cart.l(kCounting + 2 + 4 * f, kCountingMap + 0x10 * f);
}
// Every animation number of each table (eight long entries) plays `script`.
template <class Tables>
inline void point_tables(kit::FakeCart& cart, const Tables& tables, u32 script) {
  for (u32 t : tables)
    for (u32 k = 0; k < 0x20; k += 4) cart.l(t + k, script);
}

// `n` copies of a pad byte.
inline std::vector<u8> hold(u8 pad, int n, std::vector<u8> then = {}) {
  std::vector<u8> v((size_t)n, pad);
  for (u8 b : then) v.push_back(b);
  return v;
}

}  // namespace wk
