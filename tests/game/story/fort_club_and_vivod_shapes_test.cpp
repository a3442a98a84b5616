// The short events of Dora, the Vodal fort, the weapon plant, the key
// items, the soldiers' temple, the Sky Prism, the tower of anger's door
// and Vivod, one row each in the table of their shape, run through the
// event dispatcher: the flags, the bag, the map load and the battle they
// leave.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/game/story/cutscene_kit.h"

namespace {

using st::slot;

class Shapes : public ck::CutsceneTest {
 protected:
  // Each row starts from cleared RAM with the doubles kept.
  void start_row() {
    std::memset(m68k_ram, 0, sizeof m68k_ram);
    for (u32 i = 0; i < Party_Places; i++) wr8(Party_Members + i, 0xFF);
    wr16(Game_Mode, 0x0C);
    wr8(Field_MusicID, 0x91);
    rec.clear();
    loads.clear();
    sounds.clear();
  }

  static void set_bag(const std::vector<u8>& items) {
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < items.size() ? items[i] : 0);
  }
  static std::vector<u8> bag() {
    std::vector<u8> out;
    for (u32 i = 0; i < Inventory_Size; i++) out.push_back(rd8(Inventory + i));
    return out;
  }
  static std::vector<u8> packed(std::vector<u8> items) {
    items.resize(Inventory_Size, 0);
    return items;
  }
  // The numbers of the flags set in a 256-flag array.
  std::vector<int> flags_of(u32 array) const {
    std::vector<int> out;
    for (int n = 0; n < 256; n++)
      if (flag_set(array, (u8)n)) out.push_back(n);
    return out;
  }
};

// ---- Talk and flag -------------------------------------------------------

struct TalkRow {
  const char* name;
  u32 routine;
  std::vector<std::string> faced;  // Event_UpdateObjFacing's registers
  std::vector<std::string> texts;  // Event_GetAndRunDialogue's D0.b
  std::vector<int> event_flags;    // set afterwards, in number order
  std::vector<int> temp_flags;
};

TEST_F(Shapes, TalkAndFlag) {
  const TalkRow rows[] = {
      {"Dora's old man", 0x07313E, {"a4=FFC380 d0=0008"}, {"d0=6C"}, {0xB3}, {}},
      {"Dora's old man, mission done", 0x073166, {"a4=FFC380 d0=0008"}, {"d0=6D"}, {0xB7}, {}},
      {"Vodal fort entrance", 0x07318E, {}, {"d0=00"}, {0xB4}, {}},
      {"Vodal fort midway", 0x0731A0, {}, {"d0=03"}, {0xB5}, {}},
      {"Vodal fort barrier, first time", 0x0731DA, {}, {"d0=01"}, {0xB9}, {}},
      {"weapon plant", 0x0733BA, {}, {"d0=07"}, {0xC7}, {}},
      {"soldiers' temple cave 1", 0x073880, {}, {"d0=0E"}, {0xC2}, {}},
      {"soldiers' temple cave 2", 0x073892, {}, {"d0=0F"}, {0xC3}, {}},
      {"soldiers' temple reached", 0x0738A4, {}, {"d0=10"}, {0xC4}, {}},
      {"Sky Prism", 0x0738B6, {}, {"d0=11"}, {0xC8, 0xC9}, {}},
      {"leaving the strip club", 0x0735EE, {}, {}, {}, {}},
  };
  for (const TalkRow& r : rows) {
    SCOPED_TRACE(r.name);
    start_row();
    object(0, 0x8004, 0x0200, 0x0200);
    wr16(slot(0) + FieldObj_AnimOffset, 0x0C);  // the leader faces left
    object(14, 0x8194, 0x01E0, 0x0200);
    wr8(TempEveFlags + 3, 0x10);  // temporary flag 0x1B, which the club's exit clears
    run_event(0x60, r.routine);
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), r.faced);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), r.texts);
    EXPECT_EQ(flags_of(EventFlags), r.event_flags);
    if (r.routine == 0x0735EE) {
      EXPECT_EQ(flags_of(TempEveFlags), std::vector<int>{});
    } else {
      EXPECT_EQ(flags_of(TempEveFlags), std::vector<int>{0x1B});
    }
    EXPECT_EQ(rd16(Game_Mode), 0x0C) << "no battle";
    EXPECT_TRUE(loads.empty());
  }
}

// ---- Battle request --------------------------------------------------------

struct BattleRow {
  const char* name;
  u32 routine;
  m68k_func* fn;
  std::vector<std::string> texts;  // Event_GetAndRunDialogue2's D0.b
  int flag;
  u8 battle;
};

TEST_F(Shapes, BattleRequest) {
  const BattleRow rows[] = {
      {"Dora's servant", 0x07311E, F_07311E, {}, 0xB2, 0x14},
      {"the daughter's terminal", 0x0731B2, F_0731B2, {"d0=04"}, 0xB6, 0x15},
  };
  for (const BattleRow& r : rows) {
    SCOPED_TRACE(r.name);
    // Alone: the answer and the three request bits.
    start_row();
    D0 = 0;
    run(r.fn);
    EXPECT_EQ(D0, 1u);
    EXPECT_FALSE(m68k.Z);
    EXPECT_FALSE(m68k.N);
    EXPECT_EQ(rd8(Field_BattleRequest), r.battle);
    EXPECT_EQ(rd8(Field_RequestFlags), 0x08);
    EXPECT_EQ(rd8(Map_LoadOptions), 0x08);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue2"), r.texts);
    EXPECT_EQ(rec.count("Event_GetAndRunDialogue"), 0);
    EXPECT_EQ(flags_of(EventFlags), std::vector<int>{r.flag});
    // Through the dispatcher the battle starts.
    start_row();
    run_event(0x61, r.routine);
    EXPECT_EQ(rd16(Game_Mode), 0x10);
    EXPECT_EQ(rd8(Field_RequestFlags) & 0x08, 0) << "the request is taken";
  }
}

// ---- Map change ------------------------------------------------------------

struct MapRow {
  const char* name;
  u32 routine;
  std::vector<int> preset_flags;
  std::vector<std::string> texts;
  ck::MapLoad load;
  std::vector<u8> sounds;        // the requests in frame order
  u8 music;                      // Field_MusicID afterwards (0x91 before)
  std::vector<std::string> banks;  // DialogueTreesToRAM's D0, in order
  std::vector<int> temp_flags;
};

TEST_F(Shapes, MapChange) {
  const MapRow rows[] = {
      {"into the tower of anger", 0x0737BE, {}, {"d0=05"},
       {0x000200FC, {0x00, 0x00, 0x44, 0xC2}, false, "0001FFFFFF"}, {0xFB, 0x90}, 0x91, {}, {}},
      {"the pennant", 0x0736EA, {}, {"d0=64"},
       {0x005E0054, {0x0C, 0x10, 0x50, 0x46}, false, "0001FFFFFF"}, {0xF1}, 0x91, {}, {0x1C}},
      {"the wood carving", 0x073754, {}, {"d0=66"},
       {0x005E0054, {0x04, 0x04, 0x38, 0x3E}, false, "0001FFFFFF"}, {0xF1}, 0x91, {}, {0x1D}},
      {"the Vivod guards", 0x0738D2, {}, {"d0=10"},
       {0x00100000, {0x00, 0x08, 0x3E, 0x56}, false, "0001FFFFFF"}, {0xFB, 0x84}, 0x84,
       {"d0=001FD7A0", "d0=001DF600"}, {}},
  };
  for (const MapRow& r : rows) {
    SCOPED_TRACE(r.name);
    start_row();
    party({0, 1});
    wr16(Vehicle_Mode, 0);
    object(5, 0x8194, 0x0100, 0x0100);  // a map object the load clears
    wr8(Map_LoadOptions, 0x08);         // left from an earlier load: cleared first
    run_event(0x62, r.routine);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], r.load);
    EXPECT_EQ(type_of(5), 0) << "the object table is cleared";
    EXPECT_EQ(sounds, r.sounds);
    EXPECT_EQ(rd8(Field_MusicID), r.music);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), r.texts);
    EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"), r.banks);
    EXPECT_EQ(flags_of(TempEveFlags), r.temp_flags);
    EXPECT_EQ(rec.count("PalFadeOut_ClrSpriteTbl"), 1);
    EXPECT_EQ(rec.count("Pal_FadeIn"), 1);
    // The screen is dark while the map loads and shown once it is loaded.
    const std::vector<std::string> order =
        rec.names_of({"PalFadeOut_ClrSpriteTbl", "RefreshMap", "Pal_FadeIn"});
    EXPECT_EQ(order, (std::vector<std::string>{"PalFadeOut_ClrSpriteTbl", "RefreshMap", "Pal_FadeIn"}));
  }
}

// ---- Take every copy -----------------------------------------------------

struct TakeRow {
  const char* name;
  u32 routine;
  std::vector<u8> before, after;
};

TEST_F(Shapes, TakeEveryCopy) {
  const TakeRow rows[] = {
      {"penguin feed, three among others", 0x0735F6,
       {0x92, 0x10, 0x92, 0x94, 0x92, 0x95}, {0x10, 0x94, 0x95}},
      {"penguin feed, none", 0x0735F6, {0x10, 0x94}, {0x10, 0x94}},
      {"penguin feed, a full bag of it", 0x0735F6, std::vector<u8>(40, 0x92), {}},
      {"pennant, twice; the carving stays", 0x0736EA, {0x94, 0x95, 0x94, 0x20}, {0x95, 0x20}},
      {"pennant, not carried", 0x0736EA, {0x95}, {0x95}},
      {"wood carving, last place", 0x073754,
       [] { std::vector<u8> v(39, 0x30); v.push_back(0x95); return v; }(),
       std::vector<u8>(39, 0x30)},
      {"wood carving; the pennant stays", 0x073754, {0x95, 0x94, 0x95}, {0x94}},
  };
  for (const TakeRow& r : rows) {
    SCOPED_TRACE(r.name);
    start_row();
    party({0, 1});
    object(0, 0x8004, 0x0200, 0x0270);
    set_bag(r.before);
    run_event(0x63, r.routine);
    EXPECT_EQ(bag(), packed(r.after));
  }
}

}  // namespace
