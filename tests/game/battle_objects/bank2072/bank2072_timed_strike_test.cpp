// Bank 2072's timed strike: its picture and sounds, the four type-928
// children and the palette object on their frames, the target's
// knock-back on frame 65; the wait for the child of frame 23, the palette
// object freed, the hand-over to the hit flow and the end. With every
// palette object record taken nothing is written past the table and the
// strike still ends.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/game/battle_objects/bank2072/bank2072_strike_kit.h"

namespace {

using namespace strike_kit;

constexpr u16 kType = 2200;

class B2072TimedStrike : public StrikeTest {
 protected:
  static u8 step() { return run(F_031378); }
  // Plays the timeline to its end (state 4), noting each frame's sound
  // and the frame each watched slot got its object.
  static void play_timeline(std::map<int, u8>* sounds = nullptr,
                            std::map<u32, int>* made = nullptr) {
    for (int f = 1; f <= 65; f++) {
      u8 s = step();
      if (sounds && s) (*sounds)[f] = s;
      if (made)
        for (u32 n : {32u, 40u, 41u, 48u, 49u})
          if (Obj(n).type() != 0 && !made->count(n)) (*made)[n] = f;
      if (f < 65) {
        EXPECT_EQ(state(), 0) << f;
      }
    }
    EXPECT_EQ(state(), 4);
  }
  static void all_palette_objects(bool taken) {
    for (u32 a = Battle_PaletteObjSlots; a < Battle_PaletteObjSpare + 0x10; a++) wr8(a, 0x33);
    for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), taken ? 0x0011 : 0);
  }
};

// The timeline of a flipped strike: the picture and sound 0xD5 from the
// first frame; child A (0xCD) on frame 15, child B with the palette
// object on frame 23, children C and D (0xEC) on frame 63, each with its
// two data longs; only child B takes the object's palette byte and keeps
// its tiles, and none takes its flags; the target knocked back for 30
// frames on frame 65.
TEST_F(B2072TimedStrike, Timeline) {
  all_palette_objects(false);
  wr8(Battle_StepColourIndex, 0);
  start(kType, 0x80);
  std::map<int, u8> sounds;
  std::map<u32, int> made;
  play_timeline(&sounds, &made);

  EXPECT_EQ(sounds, (std::map<int, u8>{{1, 0xD5}, {15, 0xCD}, {63, 0xEC}}));
  EXPECT_EQ(made, (std::map<u32, int>{{40, 15}, {48, 23}, {41, 63}, {32, 63}}));
  EXPECT_EQ(Obj(kSlot).flags(), 0x80) << "shown";
  EXPECT_EQ(rd32(obj() + BattleObj_Mapping), TimedStrike_Mapping);
  EXPECT_EQ(rd16(obj() + BattleObj_X), kOwnerX);
  EXPECT_EQ(rd16(obj() + BattleObj_Y), 0x00D8);

  struct Child {
    const char* name;
    u32 slot, script, data;
    u16 tiles;
    u8 palette;  // byte + 0x13
  } children[] = {
      {"A", 40, HeldPose_OpeningScript, HeldPose_OpeningAux, kOwnerTiles + 0x0300, 0x40},
      {"B", 48, HeldPose_WatchedScript, TimedStrike_ChildBData, kOwnerTiles, kOwnerPalette},
      {"C", 41, HeldPose_Closing1Script, HeldPose_Closing1Aux, kOwnerTiles + 0x0300, 0x40},
      {"D", 32, HeldPose_Closing2Script, HeldPose_Closing2Aux, kOwnerTiles + 0x0300, 0x40},
  };
  for (const Child& c : children) {
    SCOPED_TRACE(c.name);
    u32 a = battle_obj_slot(c.slot);
    EXPECT_EQ(rd16(a + BattleObj_Type), ObjType_Bank800Effect928);
    EXPECT_EQ(rd32(a + BattleObj_Script), c.script);
    EXPECT_EQ(rd32(a + BattleObj_AuxTable), c.data);
    EXPECT_EQ(rd8(a + 0x06), 0xFF);
    EXPECT_EQ(rd16(a + BattleObj_Vram), c.tiles);
    EXPECT_EQ(Obj(c.slot).flags(), 0x00) << "no flags taken from the object";
    EXPECT_EQ(rd16(a + BattleObj_X), kOwnerX);
    EXPECT_EQ(rd16(a + BattleObj_Y), 0x00D8);
    EXPECT_EQ(rd8(a + BattleObj_TileHigh), c.palette);
    EXPECT_EQ(rd32(a + BattleObj_Link), target());
    EXPECT_EQ(rd32(a + BattleObj_Owner), fighter_slot(kOwner));
  }
  EXPECT_EQ(rd8(battle_obj_slot(48) + BattleObj_Loops), 24);
  EXPECT_EQ(rd32(obj() + BattleObj_Script), battle_obj_slot(48)) << "child B watched";

  u32 pal = palette_obj_slot(0);
  EXPECT_EQ(rd16(pal + PaletteObj_Routine), 28);
  EXPECT_EQ(rd8(pal + PaletteObj_Line + 1), kOwnerPalette);
  EXPECT_EQ(rd32(pal + PaletteObj_Script), HeldPose_PaletteScript);
  EXPECT_EQ(rd8(Battle_StepColourIndex), 12);
  EXPECT_EQ(rd32(obj() + 0x34), pal);
  EXPECT_EQ(rd16(palette_obj_slot(1)), 0) << "one palette object";

  EXPECT_EQ(rd16(target() + Fighter_Routine), 5);
  EXPECT_EQ(rd16(target() + Fighter_Timer), 30);
}

// After the timeline: the object waits for child B's end, then frees the
// palette object; the target's hit reaction waits until its countdown is
// 0; the object ends in the first frame the hit flow has cleared
// Battle_DamageFlags, with its flip and priority bits cleared. With every
// palette object in use none is made, the spare record after the table
// stays as it was, and the strike ends all the same.
TEST_F(B2072TimedStrike, ChildEndHandOverAndEnd) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "all palette objects in use" : "palette object made");
    prepare();
    all_palette_objects(full);
    start(kType, 0x90);
    play_timeline();
    u32 pal = palette_obj_slot(0);
    u32 kept = rd32(obj() + 0x34);
    EXPECT_EQ(kept, full ? 0u : pal);
    for (int f = 0; f < 3; f++) step();
    EXPECT_EQ(state(), 4) << "child B still plays";
    wr8(battle_obj_slot(48) + BattleObj_Flags, 0x04);
    step();
    EXPECT_EQ(state(), 8);
    EXPECT_EQ(rd16(pal + PaletteObj_Routine), full ? 0x0011 : 0);
    // The knock-back's countdown still runs.
    for (int f = 0; f < 2; f++) step();
    EXPECT_EQ(rd16(target() + Fighter_Routine), 5);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0);
    wr16(target() + Fighter_Timer, 0);
    step();
    EXPECT_EQ(rd16(target() + Fighter_Routine), 12);
    EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
    step();
    EXPECT_EQ(Obj(kSlot).type(), 0x8000 | kType) << "the hit flow is not done";
    wr8(Battle_DamageFlags, 0);
    step();
    EXPECT_EQ(Obj(kSlot).type(), 0);
    EXPECT_EQ(rd16(Battle_Routine), 0x0016);
    EXPECT_EQ(Obj(kSlot).flags(), 0x00);
    // The allocator itself clears the spare record's flag byte (+ 6);
    // nothing else is written there.
    for (u32 a = Battle_PaletteObjSpare; a < Battle_PaletteObjSpare + 0x10; a++)
      if (a != Battle_PaletteObjSpare + PaletteObj_Flags) {
        EXPECT_EQ(rd8(a), 0x33) << std::hex << a;
      }
  }
}

// Both strikes' hand-over waits on the target's countdown alone: a target
// whose countdown has not run out keeps its routine and Battle_DamageFlags
// stays 0, whatever its class word (an empty place included); once the
// countdown is 0 it gets routine 12 and the flags are raised.
TEST_F(B2072TimedStrike, HandOverWaitsOnTheCountdownWhateverTheClass) {
  struct Case {
    m68k_func* fn;
    u16 state;
    const char* name;
  } cases[] = {{F_031378, 8, "timed strike"}, {F_031F60, 4, "three-frame strike"}};
  for (const Case& c : cases)
    for (u16 cls : {(u16)kTarget, (u16)0}) {
      SCOPED_TRACE(testing::Message() << c.name << ", class " << cls);
      prepare();
      start(0x8000 | kType);
      wr16(obj() + BattleObj_State, c.state);
      wr8(obj() + BattleObj_Progress, 0);
      wr16(target() + Fighter_Class, cls);
      wr16(target() + Fighter_Timer, 3);
      for (int f = 0; f < 2; f++) run(c.fn);
      EXPECT_EQ(rd16(target() + Fighter_Routine), 1);
      EXPECT_EQ(rd8(Battle_DamageFlags), 0);
      EXPECT_EQ(state(), c.state);
      wr16(target() + Fighter_Timer, 0);
      A3 = 0;
      run(c.fn);
      EXPECT_EQ(rd16(target() + Fighter_Routine), 12);
      EXPECT_EQ(rd8(Battle_DamageFlags), 0xFF);
      EXPECT_EQ(A3, target()) << "the target is taken into A3";
      EXPECT_EQ(Obj(kSlot).type(), 0x8000 | kType);
    }
}

// A state word the routines do not have goes to the cartridge's jump
// table at that offset; no routine starts there, which stops through the
// fatal path naming the address.
TEST_F(B2072TimedStrike, OtherStatesGoToTheJumpTable) {
  struct Case {
    m68k_func* fn;
    u16 state;
    const char* address;
  } cases[] = {{F_031378, 12, "0313B0"}, {F_031378, 2, "0313A6"}, {F_031F60, 2, "031F7E"},
               {F_031F60, 8, "031F84"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    start(0x8000 | kType);
    wr16(obj() + BattleObj_State, c.state);
    std::string report = okit::fatal_report([&] { run(c.fn); });
    EXPECT_NE(report.find(c.address), std::string::npos) << report;
  }
}

}  // namespace
