// Bank 2072's sliding picture: the picture built in plane B's buffer from
// the owner's tiles and palette line 1 loaded on the first frame (from a
// slot that still holds an earlier object's state word); the slide with
// its rows sent from the bottom up, the vertical scroll from 120 to 0 and
// the shake; the last shake; the change (the picture into plane A and the
// windows' saved copy, background 16 into plane B and Palette_Target) and
// the seven fade steps before the end.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using bkit::Transfer;
using bkit::Unpack;
using okit::Obj;

constexpr u32 kSlot = 30, kOwner = 8;
constexpr u16 kOwnerVram = 0x4000;  // tile 0x200
constexpr u16 kPictureBase = 0x2200;
constexpr u32 kStepRoutines[] = {0x031694, 0x0316E8, 0x031710};
// Background 16's map and colours in the fake cartridge.
constexpr u32 kBgMap = 0x240000, kBgColours = 0x240800;
constexpr u32 kBgEntry = Battle_BgDataTbl + 16 * BgData_Size;
constexpr u16 kType = 2208;

u32 obj() { return battle_obj_slot(kSlot); }
u16 state() { return rd16(obj() + BattleObj_State); }

// The picture's cell (column, row) as the decoder leaves it.
u16 picture_cell(u32 c, u32 r) { return (u16)(0x0100 * r + c + 1); }
// The word at byte offset i of a pattern put in plane B's buffer.
u16 pattern(u32 i) { return (u16)(0x9000 + i / 2); }

class B2072SlidingPicture : public okit::StagedTest {
 protected:
  void prepare() override {
    Unpack::install();
    okit::clear_slots(0xAA);
    for (u32 i = 0; i < 3; i++)
      cart.w(SlidePicture_StepTbl + 2 * i, (u16)(kStepRoutines[i] - SlidePicture_StepTbl));
    std::vector<u8> map;
    for (u32 r = 0; r < 15; r++)
      for (u32 c = 0; c < 40; c++) {
        u16 w = picture_cell(c, r);
        map.push_back((u8)(w >> 8));
        map.push_back((u8)w);
      }
    Unpack::set(SlidePicture_Map, map);
    Unpack::set(kBgMap, {0x12, 0x34, 0x56, 0x78});
    for (u32 i = 0; i < 16; i++) {
      cart.w(SlidePicture_Line1 + 2 * i, (u16)(0x0100 + i));
      cart.w(SlidePicture_Line1Target + 2 * i, 0x0EEE);
    }
    for (u32 i = 0; i < 13; i++) cart.w(kBgColours + 2 * i, 0x0EEE);
    cart.l(kBgEntry + 4, kBgMap);
    cart.l(kBgEntry + 8, kBgColours);
    bkit::enemy_fighter(kOwner).w(Fighter_Vram, kOwnerVram);
    for (u32 a = PlaneBBuf; a < PlaneBBuf + 0x1000; a += 2) wr16(a, 0x5555);
    for (u32 a = Palette_Buf; a < Palette_Buf + 0x100; a += 2) wr16(a, 0x0222);
    wr16(PlaneB_ScrollY, 0x4444);
    wr16(PlaneB_ScrollX, 0x4444);
    wr16(DMA_Queue_Count, 0);
    wr16(Field_MapNumber, 0);
    wr16(Battle_Routine, 0x0010);
  }
  // The object as a slot that held another object leaves it: its state
  // word and private bits stale.
  static void start(u16 stale_state) {
    Obj(kSlot).type(kType).flags(0).owner(fighter_slot(kOwner)).w(BattleObj_State, stale_state)
        .b(BattleObj_Progress, 0xFF);
  }
  // One frame; the transfers it queued (the queue emptied first) and its
  // sound.
  static std::vector<Transfer> step(u8* sound = nullptr) {
    wr16(DMA_Queue_Count, 0);
    wr8(Sound_Queue, 0);
    A4 = obj();
    A5 = VDP_Data;
    A6 = VDP_Control;
    kit::call_routine(F_03161C);
    EXPECT_EQ(A4, obj());
    if (sound) *sound = rd8(Sound_Queue);
    return bkit::queued();
  }
};

// The first frame, whatever state word the slot held: the picture in
// cells 0-39 of rows 0-14 of plane B's buffer with the owner's first tile
// in palette line 1 as the decoder's addend, palette line 1 loaded, the
// scroll at 120 and -1, row 14 sent; state 0, hidden.
TEST_F(B2072SlidingPicture, FirstFrameFromAnEarlierObjectsSlot) {
  for (u16 stale : {0, 2, 4}) {
    SCOPED_TRACE(stale);
    prepare();
    start(stale);
    std::vector<Transfer> sent = step();
    EXPECT_EQ(Unpack::of(Unpack::Eni),
              (std::vector<Unpack::Call>{{Unpack::Eni, SlidePicture_Map, Scratch_RAM, kPictureBase}}));
    EXPECT_EQ(state(), 0);
    EXPECT_TRUE(Obj(kSlot).flags() & 0x02);
    for (u32 r = 0; r < 16; r++)
      for (u32 c = 0; c < 64; c++) {
        u16 want = r < 15 && c < 40 ? picture_cell(c, r) : 0x5555;
        ASSERT_EQ(rd16(plane_cell(PlaneBBuf, c, r)), want) << c << "," << r;
      }
    for (u32 i = 0; i < 16; i++) EXPECT_EQ(rd16(Palette_Buf + 0x20 + 2 * i), 0x0100 + i);
    EXPECT_EQ(rd16(Palette_Buf + 0x1E), 0x0222);
    EXPECT_EQ(rd16(Palette_Buf + 0x40), 0x0222);
    EXPECT_EQ(rd16(PlaneB_ScrollY), 120);
    EXPECT_EQ(rd16(PlaneB_ScrollX), 0xFFFF);
    EXPECT_EQ(sent, (std::vector<Transfer>{{0xFF9700, 0xE700, 0x40}}));
  }
}

// Frame by frame: rows 14 to 0 sent in frames 1, 9, ..., 113; the
// vertical scroll one pixel down a frame to 0 in frame 121; sixteen shake
// steps (frames 1, 9, ..., 121) from -1, then +1 until frame 129 puts it
// back to 0; the change in frame 130 with sound 0xD9; the end in frame
// 185.
TEST_F(B2072SlidingPicture, SlideShakeAndChangeByFrame) {
  start(0);
  std::map<int, std::vector<Transfer>> sent;
  std::map<int, u8> sounds;
  std::map<int, u16> states;  // the frames the state changed in
  u16 last_state = 0;
  for (int f = 1; f <= 185; f++) {
    SCOPED_TRACE(f);
    ASSERT_NE(Obj(kSlot).type(), 0) << "ended early";
    u8 sound = 0;
    std::vector<Transfer> t = step(&sound);
    if (!t.empty()) sent[f] = t;
    if (sound) sounds[f] = sound;
    if (state() != last_state) states[f] = last_state = state();
    u16 want_y = f <= 121 ? (u16)(121 - f) : 0;
    EXPECT_EQ(rd16(PlaneB_ScrollY), want_y);
    u16 want_x = f >= 129 ? 0 : f > 121 ? 1 : ((f - 1) / 8 % 2 == 0 ? 0xFFFF : 1);
    EXPECT_EQ(rd16(PlaneB_ScrollX), want_x);
  }
  EXPECT_EQ(Obj(kSlot).type(), 0);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);

  std::map<int, std::vector<Transfer>> want_sent;
  for (u32 k = 0; k < 15; k++) {
    u32 off = 0x80 * (14 - k);
    want_sent[(int)(1 + 8 * k)] = {{0xFF9000 + off, 0xE000 + off, 0x40}};
  }
  want_sent[130] = {{0xFF9000, 0xE000, 0x600}};
  EXPECT_EQ(sent, want_sent);
  EXPECT_EQ(sounds, (std::map<int, u8>{{130, 0xD9}}));
  EXPECT_EQ(states, (std::map<int, u16>{{121, 2}, {129, 4}}));
}

// The change, as state 4's first frame: 1,936 bytes of plane B's buffer
// (rows 0-14 and 8 cells of row 15) in plane A's, the top left 40 x 15
// cells of plane A packed into Battle_WindowSave, background 16's map
// unpacked into plane B's buffer with base 0, its 13 colours and line 1's
// 16 into Palette_Target, and plane B's rows 0-23 queued.
TEST_F(B2072SlidingPicture, ChangeMovesThePictureAndLoadsBackground16) {
  Obj(kSlot).type(0x8000 | kType).flags(0x02).owner(fighter_slot(kOwner))
      .w(BattleObj_State, 4).b(BattleObj_Progress, 0);
  for (u32 i = 0; i < 0x1000; i += 2) wr16(PlaneBBuf + i, pattern(i));
  for (u32 i = 0; i < 0x1000; i += 2) wr16(PlaneABuf + i, 0x7777);
  for (u32 i = 0; i < 2 * 640; i += 2) wr16(Battle_WindowSave + i, 0x6666);
  for (u32 i = 0; i < 0x40; i += 2) wr16(Palette_Target + i, 0x0444);
  u8 sound = 0;
  std::vector<Transfer> t = step(&sound);

  for (u32 i = 0; i < 0x1000; i += 2) {
    u16 want = i < 1936 ? pattern(i) : 0x7777;
    ASSERT_EQ(rd16(PlaneABuf + i), want) << std::hex << i;
  }
  for (u32 r = 0; r < 16; r++)
    for (u32 c = 0; c < 40; c++) {
      u16 want = r < 15 ? pattern(r * 128 + 2 * c) : 0x6666;
      ASSERT_EQ(rd16(Battle_WindowSave + 80 * r + 2 * c), want) << c << "," << r;
    }
  EXPECT_EQ(Unpack::of(Unpack::Eni),
            (std::vector<Unpack::Call>{{Unpack::Eni, kBgMap, PlaneBBuf, 0}}));
  EXPECT_EQ(rd32(PlaneBBuf), 0x12345678u);
  EXPECT_EQ(rd16(PlaneBBuf + 4), pattern(4)) << "the rest of plane B as it was";
  for (u32 i = 0; i < 32; i++) {
    u16 want = i == 0 || i == 14 || i == 15 ? 0x0444 : 0x0EEE;
    EXPECT_EQ(rd16(Palette_Target + 2 * i), want) << i;
  }
  EXPECT_EQ(t, (std::vector<Transfer>{{0xFF9000, 0xE000, 0x600}}));
  EXPECT_EQ(sound, 0xD9);
}

// The fade: lines 0 and 1 one step towards the target in frames 8, 16,
// ..., 56 of state 4, the seventh step in the frame that ends the object;
// colours 0, 14 and 15 of both lines untouched.
TEST_F(B2072SlidingPicture, SevenFadeStepsEveryEighthFrame) {
  Obj(kSlot).type(0x8000 | kType).flags(0x02).owner(fighter_slot(kOwner))
      .w(BattleObj_State, 4).b(BattleObj_Progress, 0);
  for (u32 a = Palette_Buf; a < Palette_Buf + 0x40; a += 2) wr16(a, 0);
  wr16(Palette_Target, 0x0EEE);
  wr16(Palette_Target + 0x1C, 0x0EEE);
  wr16(Palette_Target + 0x1E, 0x0EEE);
  std::map<int, u16> changed;  // colour 1 of line 0, by the frames it changed in
  u16 last = 0;
  for (int f = 1; f <= 56; f++) {
    SCOPED_TRACE(f);
    ASSERT_NE(Obj(kSlot).type(), 0) << "ended early";
    step();
    u16 c = rd16(Palette_Buf + 2);
    if (c != last) changed[f] = last = c;
    for (u32 line : {0x00u, 0x20u}) {
      EXPECT_EQ(rd16(Palette_Buf + line + 26), c) << "colour 13 with colour 1";
      EXPECT_EQ(rd16(Palette_Buf + line + 2), c) << "line 1 with line 0";
      for (u32 colour : {0u, 14u, 15u}) EXPECT_EQ(rd16(Palette_Buf + line + 2 * colour), 0);
    }
  }
  EXPECT_EQ(Obj(kSlot).type(), 0);
  EXPECT_EQ(changed, (std::map<int, u16>{{8, 0x0222},
                                         {16, 0x0444},
                                         {24, 0x0666},
                                         {32, 0x0888},
                                         {40, 0x0AAA},
                                         {48, 0x0CCC},
                                         {56, 0x0EEE}}));
}

}  // namespace
