// The place name on entering a map: which record of the table chooses,
// what its area byte marks (town flag, dungeon number), the window chosen
// by the name's length and the name printed in it, and how long it stays
// (120 frames, or from the sixth frame on while a button is held).
#include <string>
#include <vector>

#include "tests/game/field/field_fixture.h"

namespace {

constexpr u32 kGroup = 0x06A400;        // the place-name window group
constexpr u32 kChunkList = 0x123450;    // the map's chunk section
constexpr u32 kPlaceNameHandler = 0x066632;

// Window n of the group: the record's column and row grow with n so that a
// print shows which record it was placed by.
u8 col_of(u32 n) { return (u8)(3 + n); }
u8 row_of(u32 n) { return (u8)(20 + n); }

// The name list: "AB", "CDEF" with two control bytes inside, "GHIJKL".
const std::vector<u8> kNames = {0x41, 0x42, 0xFE,                          // 0: 2 characters
                                0x43, 0xF3, 0x44, 0x45, 0xFB, 0x46, 0xFE,  // 1: 4 characters
                                0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0xFE}; // 2: 6 characters
constexpr u32 kName1 = Place_Names + 3, kName2 = Place_Names + 10;

struct Record {
  u16 map, prev;
  u8 name, area;
};

struct PlaceNameTest : ft::FieldTest {
  std::vector<std::string> log;
  std::vector<u16> open;

  void table(const std::vector<Record>& records) {
    u32 a = PlaceName_Table;
    for (const Record& r : records) {
      cart.w(a, r.map).w(a + 2, r.prev).b(a + 4, {r.name, r.area});
      a += PlaceRec_Size;
    }
    cart.w(a, 0xFFFF).w(a + 2, 0x0000);
  }

  std::string mode() {
    const u8 m = rd8(Window_DrawMode);
    wr8(Window_DrawMode, m & ~3u);
    return std::to_string(m & 3);
  }

  void start(const std::vector<Record>& records) {
    table(records);
    for (u32 i = 0; i < kNames.size(); i++) cart.b(Place_Names + i, {kNames[i]});
    for (u32 n = 0; n < 8; n++)
      cart.b(kGroup + 8 * n, {12, 3, col_of(n), row_of(n)}).l(kGroup + 8 * n + 4, kPlaceNameHandler);
    ft::FieldTest::SetUp();
    log.clear();
    open.clear();
    static PlaceNameTest* self;
    self = this;
    m68k_set_double(0x0685B6, [] {  // Window_Create
      self->open.push_back((u16)D0);
      wr32(Window_GroupBase, kGroup);
      wr16(Window_Previous, rd16(Window_Top));
      wr16(Window_Top, (u16)D0);
      wr8(Window_Count, (u8)self->open.size());
      self->log.push_back("open " + std::to_string((u16)D0) + " m" + self->mode());
      return RTS();
    });
    m68k_set_double(0x0687CC, [] {  // Window_Destroy
      EXPECT_FALSE(self->open.empty());
      if (!self->open.empty()) self->open.pop_back();
      wr8(Window_Count, (u8)self->open.size());
      self->log.push_back("close m" + self->mode());
      return RTS();
    });
    m68k_set_double(0x069A64, [] {  // LoadWindowTiles
      char b[80];
      std::snprintf(b, sizeof b, "print %06X @%u,%u attr %04X p%u d%u", A0 & 0xFFFFFF,
                    (u16)D0, (u16)D1, (u16)D2, (u16)D3, D4);
      self->log.push_back(b);
      return RTS();
    });
    m68k_set_double(0x0452D6, [] { self->log.push_back("tiles"); return RTS(); });
    m68k_set_double(0x054938, [] { self->log.push_back("updates"); return RTS(); });
    m68k_set_double(0x041682, [] {  // DMAPlane_A_VInt
      self->log.push_back("frame A");
      orbt_wait_vblank();
      return RTS();
    });
    m68k_set_double(0x04204C, [] {  // VInt_Prepare
      self->log.push_back("frame");
      orbt_wait_vblank();
      return RTS();
    });
    m68k_set_double(0x051ADC, [] {  // Map_LoadChunks
      char b[40];
      std::snprintf(b, sizeof b, "chunks %06X", A0 & 0xFFFFFF);
      self->log.push_back(b);
      return RTS();
    });
    wr16(Game_Mode, 0x000C);
    wr16(GameMode_RoutineIndex, kFieldRoutine_PlaceName);
    wr32(MapSection_ChunkList, kChunkList);
    wr32(Window_Choice1, 0x01020304);
    wr8(Field_DungeonNumber, 0x33);
    wr16(Field_MapNumber, 0x0040);
    wr16(Field_PrevMapNumber, 0x0041);
  }

  // Runs the field routine with `held` held from the start (and through
  // every frame); returns the frames it took.
  int run(u8 held = 0) {
    wr8(Joypad_Held, held);
    std::vector<kit::PadFrame> pad(400, kit::PadFrame{held, 0});
    kit::FrameStepper stepper;
    stepper.budget(300).pad_script(pad);
    const u32 sp = A7;
    const int frames = stepper.run(F_06638A);
    EXPECT_TRUE(stepper.finished());
    EXPECT_EQ(A7, sp);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), kFieldRoutine_Controls);
    return frames;
  }
  int count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : log) n += l == line;
    return n;
  }
  std::vector<std::string> lines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : log)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
};

std::string print_line(u32 name, u32 window) {
  char b[80];
  std::snprintf(b, sizeof b, "print %06X @%u,%u attr C000 p%u d1", name, col_of(window) + 2u,
                row_of(window) + 1u, window);
  return b;
}

TEST_F(PlaceNameTest, NoRecordOfMapAndPreviousMapHandsBackAtOnce) {
  // The map matches, the previous map does not; the other record's
  // previous map matches but not its map; map 0 is an ordinary record.
  start({{0x0040, 0x0042, 0, 0x03}, {0x0000, 0x0041, 0, 0x04}, {0x0041, 0x0041, 0, 0x85}});
  const int frames = run();
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"frame"}));
  EXPECT_EQ(rd8(Field_DungeonNumber), 0x33) << "the dungeon number is left alone";
  EXPECT_EQ(rd8(TownFlags), 0);
  EXPECT_EQ(rd32(Window_Choice1), 0x01020304u) << "nothing of the window state changes";
}

TEST_F(PlaceNameTest, TheFirstRecordOfMapAndPreviousMapChooses) {
  start({{0x0040, 0x0099, 0, 0xFE},
         {0x0040, 0x0041, 2, 0xFE},
         {0x0040, 0x0041, 1, 0xFE}});
  run();
  EXPECT_EQ(lines("print"), (std::vector<std::string>{print_line(kName2, 4)}));
  EXPECT_EQ(rd8(PlaceName_Index), 2);
  EXPECT_EQ(rd32(PlaceName_Text), kName2);
}

TEST_F(PlaceNameTest, AMapZeroRecordMatchesMapZero) {
  start({{0x0000, 0x0041, 0, 0xFE}});
  wr16(Field_MapNumber, 0x0000);
  run();
  EXPECT_EQ(lines("open"), (std::vector<std::string>{"open 0 m1"}));
}

TEST_F(PlaceNameTest, TheAreaByteSetsATownFlagOrTheDungeonNumber) {
  struct Case {
    u8 area;
    u16 leader_x;
    u8 dungeon;       // Field_DungeonNumber afterwards
    int town_flag;    // the TownFlags flag set, -1 none
  };
  const Case cases[] = {
      {0x00, 0x0520, 0, 0x00},  {0x05, 0x0100, 0, 0x05},  {0x7F, 0x0100, 0, 0x7F},
      {0xFE, 0x0520, 0, -1},    {0x80, 0x0100, 0, -1},    {0x83, 0x0100, 3, -1},
      {0x87, 0x0520, 8, -1},    {0x87, 0x0521, 7, -1},    {0x88, 0x0520, 8, -1},
      {0x86, 0x0520, 6, -1},    {0xFF, 0x0100, 0x7F, -1}, {0xFD, 0x0100, 0x7D, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "area " << (int)c.area << " x " << c.leader_x);
    start({{0x0040, 0x0041, 0, c.area}});
    wr16(Field_ObjectTable + FieldObj_PosX, c.leader_x);
    wr16(Field_ObjectTable + FieldObj_PosX + 2, 0x0520);  // the fraction is not compared
    run();
    EXPECT_EQ(rd8(Field_DungeonNumber), c.dungeon);
    for (u32 f = 0; f < 256; f++) {
      const bool set = rd8(TownFlags + f / 8) & (0x80 >> (f % 8));
      EXPECT_EQ(set, (int)f == c.town_flag) << "town flag " << f;
    }
  }
}

TEST_F(PlaceNameTest, TheNameLengthChoosesTheWindowAndTheNameIsPrintedInIt) {
  struct Case {
    u8 index;
    u32 name;
    u16 window;  // characters - 2; control bytes do not count
  };
  const Case cases[] = {{0, Place_Names, 0}, {1, kName1, 2}, {2, kName2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "name " << (int)c.index);
    start({{0x0040, 0x0041, c.index, 0xFE}});
    run();
    const std::vector<std::string> expected = {"open " + std::to_string(c.window) + " m1",
                                               print_line(c.name, c.window)};
    std::vector<std::string> got;
    for (const std::string& l : log)
      if (l.rfind("open", 0) == 0 || l.rfind("print", 0) == 0) got.push_back(l);
    EXPECT_EQ(got, expected);
  }
}

TEST_F(PlaceNameTest, TheNameStays120FramesOrSixWithAButtonHeld) {
  struct Case {
    u8 held;
    int shown;  // frames with the window open (the loop's plane-A frames)
  };
  const Case cases[] = {{0x00, 120}, {0x40, 6}, {0x08, 6}, {0x80, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "held " << (int)c.held);
    start({{0x0040, 0x0041, 1, 0x02}});
    const int frames = run(c.held);
    EXPECT_EQ(frames, c.shown + 1);
    EXPECT_EQ(count("frame A"), c.shown);
    EXPECT_EQ(count("tiles"), c.shown) << "tile animations go on every frame";
    EXPECT_EQ(count("updates"), c.shown) << "map updates go on every frame";
    // The close comes in the last frame, before its tiles, updates and wait.
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 6, log.end()),
              (std::vector<std::string>{"close m1", "tiles", "updates", "frame A",
                                        "chunks 123450", "frame"}));
    EXPECT_EQ(rd32(Window_Choice1), 0u);
    EXPECT_EQ(rd8(Window_SetUp), 0);
    EXPECT_EQ(rd16(PlaceName_Countdown), 120 - c.shown);
  }
}

TEST_F(PlaceNameTest, AButtonHeldLaterClosesTheNameInThatFrame) {
  start({{0x0040, 0x0041, 0, 0xFE}});
  // Nothing held until B is held after the 31st frame wait.
  std::vector<kit::PadFrame> pad(30, kit::PadFrame{0, 0});
  pad.resize(200, kit::PadFrame{0x10, 0x10});
  wr8(Joypad_Held, 0);
  kit::FrameStepper stepper;
  stepper.budget(300).pad_script(pad);
  const int frames = stepper.run(F_06638A);
  ASSERT_TRUE(stepper.finished());
  EXPECT_EQ(count("frame A"), 32) << "the first call that sees it held closes the name";
  EXPECT_EQ(frames, 33);
}

}  // namespace
