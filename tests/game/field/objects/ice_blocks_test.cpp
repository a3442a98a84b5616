// Ice blocks: breaking one (three pieces, the sound, the new chunk in the
// background layout, plane B redrawn, the step going on in the caller's
// slot), a full object table, and the ice chunks that melt under the
// leader.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/field/field_fixture.h"
#include "tests/game/field/map_fixture.h"

namespace {

using ft::slot;

constexpr u16 kRight = 8;
constexpr u16 kLeaderX = 0x0150, kLeaderY = 0x00C8;
// The broken block: twice the probe offset (16, 0) to the right of the
// leader, chunk (0x170 >> 5, 0xC8 >> 5).
constexpr u32 kBrokenCell = Map_LayoutBG + 6 * 128 + 11;
constexpr u8 kBrokenChunk = 0x52;
// The leader's own block: chunk (0x150 >> 5, (0xC8 + 16) >> 5).
constexpr u32 kStandCell = Map_LayoutBG + 6 * 128 + 10;

int map_updates;
u32 run_map_updates() {
  map_updates++;
  return RTS();
}

// What the frame waits saw: the transfers queued for them.
struct Frame {
  std::vector<ft::Dma> queued;
};

class IceBlocks : public ft::FieldTest {
 protected:
  std::vector<Frame> frames;

  void SetUp() override {
    cart.b(Dir_RingOffsetTbl, {0, 2, 6, 0, 8, 9, 7, 0, 4, 3, 5, 0});
    cart.b(Dir_ProbeOffsetTbl + 2 * kRight, {16, 0});
    cart.b(IceBlock_ChunkTbl + kRight, {kBrokenChunk});
    cart.b(IceBlock_PieceOffsetTbl + 2 * kRight, {12, 0xFC});
    cart.words(IceBlock_PieceVelTbl1 + 4 * kRight, {0x0180, 0xFF00});
    cart.words(IceBlock_PieceVelTbl2 + 4 * kRight, {0x0100, 0x0080});
    cart.words(IceBlock_PieceVelTbl3 + 4 * kRight, {0x0100, 0xFF80});
    for (u32 t = 0; t < 16; t++) cart.l(TileCollTbl + 4 * t, t == 7 ? 0x045F74 : 0x045ED8);
    ft::FieldTest::SetUp();
    map_updates = 0;
    m68k_set_double(0x054938, run_map_updates);

    // A background layer 128 chunks wide, the world maps' row stride, on a
    // bounded map; plane B at scroll 0.
    wr16(Field_MapNumber, 5);
    wr8(Map_WidthBG, 127), wr8(Map_HeightBG, 31);
    wr8(Map_WidthFG, 127), wr8(Map_HeightFG, 31);
    for (u32 r = 0; r < 32; r++)
      for (u32 c = 0; c < 128; c++) wr8(Map_LayoutBG + r * 128 + c, mt::layout_chunk(c, r));
    mt::fill_chunk_defs();
    wr16(slot(0) + FieldObj_PosX, kLeaderX);
    wr16(slot(0) + FieldObj_PosY, kLeaderY);
  }

  // Runs a routine to its end; every frame wait is noted and let through.
  void run(m68k_func* fn) {
    frames.clear();
    wr16(DMA_Queue_Count, 0);
    kit::FrameStepper stepper;
    stepper.budget(10).run(fn, [&](int) {
      frames.push_back({ft::queued()});
      wr8(VInt_Pending, 0);
      return true;
    });
    ASSERT_TRUE(stepper.finished());
  }

  void expect_plane_b_redrawn(u32 pc, u32 pr, u8 chunk) {
    EXPECT_EQ(map_updates, 1);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].queued.size(), 1u);
    EXPECT_EQ(frames[0].queued[0].dest, 0xE000u) << "plane B sent";
    EXPECT_EQ(frames[0].queued[0].words, 0x800u);
    EXPECT_TRUE(mt::chunk_in_buffer(PlaneBBuf, pc, pr, chunk, kChunkCellMask));
    EXPECT_TRUE(mt::chunk_in_buffer(PlaneBBuf, 0, 0, mt::layout_chunk(0, 0), kChunkCellMask))
        << "the whole plane";
  }
};

struct Piece {
  u16 facing;
  u32 vx, vy;
  u8 timer;
  u16 frames;
};
const Piece kPieces[3] = {{0, 0x00018000, 0xFFFF0000, 8, 0x28},
                          {4, 0x00010000, 0x00008000, 6, 0x1E},
                          {4, 0x00010000, 0xFFFF8000, 6, 0x1E}};

void expect_piece(u32 s, const Piece& p) {
  EXPECT_EQ(rd16(s + FieldObj_Type), 0x0150);
  EXPECT_EQ(rd16(s + FieldObj_AnimOffset), p.facing);
  EXPECT_EQ(rd16(s + FieldObj_PosX), kLeaderX + 12);
  EXPECT_EQ(rd16(s + FieldObj_PosY), kLeaderY - 4);
  EXPECT_EQ(rd32(s + FieldObj_VelX), p.vx);
  EXPECT_EQ(rd32(s + FieldObj_VelY), p.vy);
  EXPECT_EQ(rd8(s + FieldObj_FrameTimer), p.timer);
  EXPECT_EQ(rd16(s + FieldObj_Work), p.frames);
}

TEST_F(IceBlocks, RunningIntoABlockBreaksItAndTheStepGoesOn) {
  // The leader's check of a step right into a block of type 7.
  wr16(slot(12) + FieldObj_Type, 0x8038);  // a map object: the pieces go after it
  wr16(slot(14) + FieldObj_Type, 0x803C);
  for (u32 i = 0; i < 12; i++) wr8(Field_AroundTypes + i, 0);
  wr8(Field_AroundTypes + 4, 7);  // east
  wr16(slot(13) + FieldObj_PosX + 2, 0x4321);  // the fraction words stay
  A4 = slot(0);
  D0 = 0xABCD0000u | kRight;
  run(F_045B5A);
  EXPECT_EQ(D2, 0u);
  EXPECT_TRUE(m68k.Z);
  EXPECT_EQ(D0, 0xABCD0000u | kRight);
  EXPECT_EQ(A4, slot(0)) << "the step goes on in the leader's slot";

  EXPECT_EQ(rd8(Sound_Queue), 0xEE);
  expect_piece(Field_ObjectTable + 13 * FieldObj_Size, kPieces[0]);
  expect_piece(Field_ObjectTable + 15 * FieldObj_Size, kPieces[1]);
  expect_piece(Field_ObjectTable + 16 * FieldObj_Size, kPieces[2]);
  EXPECT_EQ(rd16(slot(13) + FieldObj_PosX + 2), 0x4321);
  EXPECT_EQ(rd16(slot(17) + FieldObj_Type), 0);
  EXPECT_EQ(rd8(kBrokenCell), kBrokenChunk);
  expect_plane_b_redrawn(11, 6, kBrokenChunk);
}

TEST_F(IceBlocks, AnotherWalkersCheckBreaksTheBlockBesideTheLeader) {
  // A non-player walker in slot 20, far from the leader, reaches the check:
  // the pieces and the broken block go by the leader, and the walker's
  // slot comes back for its own step.
  const u32 walker = slot(20);
  wr16(walker + FieldObj_Type, 0x8104);
  wr16(walker + FieldObj_PosX, 0x0040);
  wr16(walker + FieldObj_PosY, 0x0300);
  A4 = walker;
  D0 = kRight;
  run(F_045F74);
  EXPECT_EQ(A4, walker);
  EXPECT_EQ(D0, (u32)kRight);
  for (u32 i = 0; i < 3; i++)
    expect_piece(Field_ObjectTable + (12 + i) * FieldObj_Size, kPieces[i]);
  EXPECT_EQ(rd16(walker + FieldObj_Type), 0x8104);
  EXPECT_EQ(rd8(kBrokenCell), kBrokenChunk);
  expect_plane_b_redrawn(11, 6, kBrokenChunk);
}

TEST_F(IceBlocks, AFullObjectTableLeavesOutThePiecesWithoutASlot) {
  struct Case {
    const char* what;
    u32 free_slots;  // from slot 63 down
  } cases[] = {{"one slot free", 1}, {"none free", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 n = 12; n < 64; n++)
      wr16(slot(n) + FieldObj_Type, n >= 64 - c.free_slots ? 0 : 0x8038);
    wr8(kBrokenCell, 0);
    wr8(Sound_Queue, 0);
    map_updates = 0;
    kit::RamSnapshot ram;
    A4 = slot(0);
    D0 = kRight;
    run(F_045F74);
    EXPECT_EQ(A4, slot(0));
    if (c.free_slots) expect_piece(Field_ObjectTable + 63 * FieldObj_Size, kPieces[0]);
    for (u32 a : ram.changed())
      EXPECT_FALSE(a >= Field_ObjectTableEnd && a < Field_ObjectTableEnd + 0x100)
          << std::hex << a << " past the object table";
    EXPECT_EQ(rd8(Sound_Queue), 0xEE);
    EXPECT_EQ(rd8(kBrokenCell), kBrokenChunk);
    expect_plane_b_redrawn(11, 6, kBrokenChunk);
  }
}

TEST_F(IceBlocks, IceChunksUnderTheLeaderMeltToChunk0x4D) {
  struct Case {
    u8 chunk, after;
    bool redraw;
  } cases[] = {{0x4C, 0x4D, true},  {0x4E, 0x4D, true},  {0x51, 0x4D, true},
               {0x4D, 0x4D, false}, {0x4B, 0x4B, false}, {0x52, 0x52, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chunk);
    wr8(kStandCell, c.chunk);
    map_updates = 0;
    A4 = slot(30);
    D0 = 0x12345678;
    D2 = 7;
    run(F_045F2A);
    EXPECT_EQ(rd8(kStandCell), c.after);
    EXPECT_EQ(D0, 0x12345678u);
    EXPECT_EQ(D2, 0u);
    EXPECT_TRUE(m68k.Z);
    if (c.redraw) {
      expect_plane_b_redrawn(10, 6, 0x4D);
    } else {
      EXPECT_EQ(map_updates, 0);
      EXPECT_TRUE(frames.empty());
    }
  }
}

}  // namespace
