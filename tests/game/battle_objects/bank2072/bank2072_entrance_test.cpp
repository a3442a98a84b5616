// Bank 2072's palette entrance frame by frame: the boss's palettes loaded,
// the 30-frame wait, the two palette objects of routine 34 and the waits
// on them, the fade of lines 1, 2 and 0 with its sound, and the third
// palette object left running at the end. With every palette object
// record taken the entrance still ends and writes nothing past the table,
// and a stale state word from the slot's last object does not matter.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/game/battle_objects/object_kit.h"
#include "tests/kit/recording_doubles.h"

namespace {

using okit::Obj;

constexpr u32 kSlot = 22, kOwner = 9;
constexpr u32 kStateRoutines[] = {0x032376, 0x03238C, 0x032490, 0x032438};
constexpr u32 kBossPalettes = 0x02D9A0, kRaise = 0x27E1E0;

int g_frame = 0;
// The frames each line (by its offset) was raised in.
std::map<u32, std::vector<int>> g_raised;

class Bank2072Entrance : public okit::StagedTest {
 protected:
  void prepare() override {
    rec.clear();
    rec.on(kBossPalettes, "boss palettes", "a4");
    rec.on(kRaise, "raise", "d0.w", [] { g_raised[m68k.D[0] & 0xFFFF].push_back(g_frame); });
    g_raised.clear();
    g_frame = 0;
    okit::clear_slots(0xAA);
    for (u32 i = 0; i < 4; i++)
      cart.w(Entrance_StateTbl + 2 * i, (u16)(kStateRoutines[i] - Entrance_StateTbl));
    for (u32 a = Battle_PaletteObjSlots; a < Battle_PaletteObjSpare + 0x20; a++) wr8(a, 0x33);
    for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0);
    for (u32 n = 0; n < 64; n++) wr16(Palette_Buf + 2 * n, 0x0444);
    bkit::enemy_fighter(kOwner).id(135);
    wr8(Battle_OnceSounds, 0xFF);
    wr16(Battle_Routine, 0x0010);
  }
  kit::Recorder rec;

  static void start(u16 stale_state = 0) {
    Obj(kSlot).type(0x08D0).flags(0).owner(fighter_slot(kOwner)).w(BattleObj_State, stale_state)
        .b(0x04, 0xFF);
  }
  static void run() {
    g_frame++;
    A4 = battle_obj_slot(kSlot);
    wr8(Sound_Queue, 0);
    kit::call_routine(F_032344);
    EXPECT_EQ(A4, battle_obj_slot(kSlot));
  }
  static u16 state() { return rd16(battle_obj_slot(kSlot) + BattleObj_State); }
  static void finish(u32 slot) { wr8(palette_obj_slot(slot) + PaletteObj_Flags, 0x01); }
};

// The whole entrance with free palette object records: the first palette
// object on frame 31, the second 40 frames later; the first finishes
// before the second and is freed when the second is first watched; the
// fade with one sound; the end on the end state's eighth frame.
TEST_F(Bank2072Entrance, WholeCourse) {
  start(4);  // a stale state word from the slot's last object
  run();
  EXPECT_EQ(rec.names(), (std::vector<std::string>{"boss palettes"}));
  EXPECT_EQ(rec.calls()[0].regs, kit::format_regs("a4")) << "for the object";
  EXPECT_EQ(rd8(Battle_OnceSounds), 0);
  EXPECT_TRUE(Obj(kSlot).flags() & 0x02);
  EXPECT_EQ(state(), 0) << "it starts with the wait";
  while (g_frame < 30) run();
  EXPECT_EQ(state(), 2);
  EXPECT_EQ(rd16(palette_obj_slot(0)), 0);
  run();  // frame 31: the first palette object
  u32 first = palette_obj_slot(0), second = palette_obj_slot(1);
  EXPECT_EQ(rd16(first + PaletteObj_Routine), 34);
  EXPECT_EQ(rd16(first + PaletteObj_Line), 0);
  EXPECT_EQ(rd8(first + PaletteObj_Loops), 2);
  EXPECT_EQ(rd32(first + PaletteObj_Script), Entrance_Script1);
  EXPECT_EQ(rd32(first + PaletteObj_ColourList), Entrance_Colours1);
  finish(0);
  while (g_frame < 69) run();
  EXPECT_EQ(rd16(second), 0);
  EXPECT_EQ(rd16(first), 34) << "not freed before the second is watched";
  run();  // frame 70, the state's 40th: the second
  EXPECT_EQ(rd16(second + PaletteObj_Routine), 34);
  EXPECT_EQ(rd8(second + PaletteObj_Loops), 2);
  EXPECT_EQ(rd32(second + PaletteObj_Script), Entrance_Script2);
  EXPECT_EQ(rd32(second + PaletteObj_ColourList), Entrance_Colours2);
  EXPECT_EQ(rd16(first), 34);
  run();
  EXPECT_EQ(rd16(first), 0) << "freed on the 41st frame";
  wr8(first + PaletteObj_Loops, 0x5A);  // what the record holds when the third takes it
  for (int f = 0; f < 5; f++) run();
  EXPECT_EQ(state(), 2);
  finish(1);
  run();  // frame 77
  EXPECT_EQ(rd16(second), 0);
  EXPECT_EQ(state(), 4);
  std::vector<int> sounds;
  while (Obj(kSlot).type() != 0 && g_frame < 400) {
    run();
    if (rd8(Sound_Queue)) {
      sounds.push_back(g_frame);
      EXPECT_EQ(rd8(Sound_Queue), 0xD9);
    }
  }
  EXPECT_EQ(sounds, (std::vector<int>{78}));
  std::vector<int> lines12, line0;
  for (int k = 0; k < 9; k++) lines12.push_back(78 + 8 * k);
  for (int k = 1; k < 8; k++) line0.push_back(78 + 8 * k);
  line0.push_back(150);
  EXPECT_EQ(g_raised[0x20], lines12);
  EXPECT_EQ(g_raised[0x40], lines12);
  EXPECT_EQ(g_raised[0x00], line0) << "seven in the fade, one at the end";
  EXPECT_EQ(g_frame, 150);
  EXPECT_EQ(rd16(Battle_Routine), 0x0016);
  u32 third = palette_obj_slot(0);
  EXPECT_EQ(rd16(third + PaletteObj_Routine), 34);
  EXPECT_EQ(rd16(third + PaletteObj_Line), 0);
  EXPECT_EQ(rd8(third + PaletteObj_Loops), 0x5A) << "left as the record held it";
  EXPECT_EQ(rd32(third + PaletteObj_Script), Entrance_Script3);
  EXPECT_EQ(rd32(third + PaletteObj_ColourList), Entrance_Colours3);
  EXPECT_EQ(rd16(Palette_Buf + 0x22), 0x0EEE);
  EXPECT_EQ(rd16(Palette_Buf + 0x44), 0x0000);
}

// How the palette-object state ends: the second finishing first leaves the
// first running; with every record taken nothing is written past the
// table and the objects that could not be made count as finished.
TEST_F(Bank2072Entrance, PaletteObjectWaits) {
  struct Case {
    const char* what;
    bool full;          // all 32 records taken
    int first_done;     // state frame the first finishes in (0: never)
    int second_done;    // state frame the second finishes in
    int state_frames;   // frames of the state
    bool first_left;    // the first still runs at the end of the state
  } cases[] = {
      {"second first", false, 0, 45, 45, true},
      {"first during the second", false, 50, 60, 60, false},
      {"table full", true, 0, 0, 41, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare();
    if (c.full)
      for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0x0005);
    std::vector<u8> spare;
    for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + 0x1A; a++) spare.push_back(rd8(a));
    start();
    while (g_frame < 30) run();
    int n = 0;
    while (state() == 2 && n < 100) {
      n++;
      if (c.first_done && n == c.first_done) finish(0);
      if (c.second_done && n == c.second_done) finish(1);
      run();
    }
    EXPECT_EQ(n, c.state_frames);
    if (!c.full) {
      EXPECT_EQ(rd16(palette_obj_slot(0)), c.first_left ? 34 : 0);
      EXPECT_EQ(rd16(palette_obj_slot(1)), 0);
    }
    while (Obj(kSlot).type() != 0 && g_frame < 400) run();
    EXPECT_EQ(rd16(Battle_Routine), 0x0016) << "the entrance still ends";
    std::vector<u8> after;
    for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + 0x1A; a++) after.push_back(rd8(a));
    // The allocator itself clears the record's flag byte (+ 6); nothing
    // else is written there.
    after[PaletteObj_Flags] = spare[PaletteObj_Flags];
    if (c.full) {
      EXPECT_EQ(after, spare) << "nothing written past the table";
    }
  }
}

}  // namespace
