// Story events grouped by their shape, one row per event: a person who
// talks and leaves a story flag (or a skill) behind; a battle asked for;
// a map change; every copy of an item taken; one item taken. Each row
// gives the state before and the flags, roster, bag, money and calls the
// event must leave; the events with logic of their own have test files of
// their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/story/cutscene_kit.h"

namespace {

using st::slot;

constexpr int kNone = -1;
constexpr u16 kLeaderFacing = 0x08;            // right: facing the leader is 0x0C
constexpr u32 kRecoveryEffect = 0x06D37C;      // Event_Recovery
constexpr u16 kResumeWord = 0x2100;

// The shared rows' machine: the cutscene kit's doubles (fades, map loads
// noted with the roster at the load, a dialogue taking a frame), the leader
// facing right, story and chest flags clear, and a CharStats pattern that
// shows any byte an event writes.
class Shapes : public ck::CutsceneTest {
 protected:
  void SetUp() override {
    ck::CutsceneTest::SetUp();
    rec.on(kRecoveryEffect, "Event_Recovery");
  }

  // A row starts from cleared RAM, no calls noted and no sounds.
  void fresh() {
    std::memset(m68k_ram, 0, sizeof m68k_ram);
    rec.clear();
    sounds.clear();
    loads.clear();
    wr16(Game_Mode, 0x0C);
    object(0, 0x8008, 0x0100, 0x0100);
    wr16(slot(0) + FieldObj_AnimOffset, kLeaderFacing);
    party({0, 1, 2});
    for (u32 i = 0; i < 11 * CharStats_Size; i++) wr8(CharStats + i, (u8)(0x40 + i % 0x3F));
    wr16(Text_Resume_Ptr, kResumeWord);
  }

  static std::vector<u8> flags_in(u32 array) {
    std::vector<u8> out;
    for (u32 n = 0; n < 256; n++)
      if (rd8(array + n / 8) & (0x80 >> (n % 8))) out.push_back((u8)n);
    return out;
  }
  static void set_flag(u8 n) { wr8(EventFlags + n / 8, rd8(EventFlags + n / 8) | (0x80 >> (n % 8))); }

  static void bag(const std::vector<u8>& items) {
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < items.size() ? items[i] : 0);
  }
  static std::vector<u8> bag_now() {
    std::vector<u8> out;
    for (u32 i = 0; i < Inventory_Size; i++) out.push_back(rd8(Inventory + i));
    while (!out.empty() && out.back() == 0) out.pop_back();
    return out;
  }
  static std::vector<u8> members() {
    std::vector<u8> out;
    for (u32 i = 0; i < Party_Places; i++) out.push_back(rd8(Party_Members + i));
    return out;
  }

  // The CharStats bytes that differ from the pattern, as {address, value}.
  static std::vector<std::pair<u32, u8>> stats_written() {
    std::vector<std::pair<u32, u8>> out;
    for (u32 i = 0; i < 11 * CharStats_Size; i++)
      if (rd8(CharStats + i) != (u8)(0x40 + i % 0x3F)) out.push_back({CharStats + i, rd8(CharStats + i)});
    return out;
  }

  static std::string dialogue(u8 n) {
    char b[8];
    std::snprintf(b, sizeof b, "d0=%02X", n);
    return b;
  }
  static std::string facing(u32 obj, u16 code) {
    char b[32];
    std::snprintf(b, sizeof b, "a4=%06X d0=%04X", obj & 0xFFFFFF, code);
    return b;
  }
};

// ---- talk and flag ---------------------------------------------------------------
// The person turns (to the leader, or up), talks, and the story flag is
// set; a teacher's row writes the skill id into its one skill place.
TEST_F(Shapes, TalkAndFlag) {
  struct Row {
    const char* name;
    u32 routine;
    std::vector<std::string> turns;  // the facing calls, in order
    u8 dialogue;
    int flag;                        // the one story flag set, or kNone
    std::vector<std::pair<u32, u8>> stats;  // CharStats bytes written
    std::vector<u8> sounds;
    std::vector<std::string> after;  // calls after the talk (Event_Recovery, Event_RunDialogue)
    int frames;                      // the event's own
    int flag2 = kNone;               // a second story flag set, or kNone
  };
  const u32 zoru = CharStats + 7 * CharStats_Size;
  const std::vector<u8> teaching = {0xE1, 0xCF, 0xCF, 0xCF};
  // The teachers: 40 frames, the talk, 40, 40, 20 and 60 frames, the talk again.
  const int teaching_frames = 40 + 1 + 40 + 40 + 20 + 60 + 1;
  const Row rows[] = {
      {"ranch owner after the battle", 0x072678, {facing(0xFFC300, 0x0C)}, 0x21, 0x1C, {}, {}, {}, 1},
      {"Rocky found", 0x07269E, {facing(0xFFC4C0, 0x0C)}, 0x2C, 0x20, {}, {}, {}, 1},
      {"Rocky's owner", 0x072872, {facing(0xFFC340, 0x0C)}, 0x5E, 0x1F, {}, {}, {}, 1},
      {"Vivod dorm owner", 0x072898, {facing(0xFFC300, 0x0C)}, 0x6C, 0x27, {}, {}, {}, 1},
      {"Duzo heals Dada", 0x071E56, {}, 0x2B, kNone, {}, {}, {"Event_Recovery"}, 1},
      {"Hizammer", 0x072428, {facing(0xFFC340, 0x04)}, 0x0A, 0x5E, {{zoru + 0x66, 0x20}}, teaching,
       {"Event_RunDialogue"}, teaching_frames},
      {"Burdoz", 0x0724A4, {facing(0xFFC4C0, 0x04)}, 0x08, 0x74, {{zoru + 0x67, 0x0E}}, teaching,
       {"Event_RunDialogue"}, teaching_frames},
      {"Zivo bolt", 0x072520, {facing(0xFFC500, 0x04)}, 0x06, 0x90, {{zoru + 0x68, 0x0F}}, teaching,
       {"Event_RunDialogue"}, teaching_frames},
      {"Tallas's mother", 0x072AD0, {facing(0xFFC300, 0x0C)}, 0x2D, 0x2D, {}, {}, {}, 1},
      {"Tallas's mother after the rescue", 0x072AF6, {facing(0xFFC300, 0x0C)}, 0x2E, 0x3C, {}, {}, {}, 1},
      {"inside the Morvad hole", 0x072B1C, {}, 0x24, 0x2E, {}, {}, {}, 1},
      {"lost girls' mother", 0x072C08, {facing(0xFFC340, 0x0C)}, 0x13, 0x79, {}, {}, {}, 1},
      {"girl in the prison", 0x072C2E, {facing(0xFFC340, 0x0C)}, 0x5F, 0x7A, {}, {}, {}, 1},
      {"the bail named", 0x072C54, {facing(0xFFC300, 0x0C)}, 0x50, 0x7B, {}, {}, {}, 1},
      {"dying boy's father", 0x072D44, {facing(0xFFC300, 0x0C)}, 0x39, 0xA9, {}, {}, {}, 1},
      {"father after the recovery", 0x072D6C, {facing(0xFFC300, 0x0C)}, 0x3A, 0xAB, {}, {}, {}, 1},
      {"meeting Rizaved", 0x072FB4, {facing(0xFFC300, 0x0C)}, 0x3C, 0xAE, {}, {}, {}, 1},
      {"Dora's old man", 0x07313E, {facing(0xFFC380, 0x0C)}, 0x6C, 0xB3, {}, {}, {}, 1},
      {"Dora's old man, the mission done", 0x073166, {facing(0xFFC380, 0x0C)}, 0x6D, 0xB7, {}, {}, {}, 1},
      {"Vodal fort entrance", 0x07318E, {}, 0x00, 0xB4, {}, {}, {}, 1},
      {"Vodal fort midway", 0x0731A0, {}, 0x03, 0xB5, {}, {}, {}, 1},
      {"Vodal fort barrier, the first time", 0x0731DA, {}, 0x01, 0xB9, {}, {}, {}, 1},
      {"weapon plant", 0x0733BA, {}, 0x07, 0xC7, {}, {}, {}, 1},
      {"soldiers' temple cave 1", 0x073880, {}, 0x0E, 0xC2, {}, {}, {}, 1},
      {"soldiers' temple cave 2", 0x073892, {}, 0x0F, 0xC3, {}, {}, {}, 1},
      {"soldiers' temple reached", 0x0738A4, {}, 0x10, 0xC4, {}, {}, {}, 1},
      {"Sky Prism", 0x0738B6, {}, 0x11, 0xC8, {}, {}, {}, 1, 0xC9},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fresh();
    EXPECT_EQ(run_event(0x40, r.routine), r.frames + 1);
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), r.turns);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{dialogue(r.dialogue)});
    std::vector<u8> flags;
    for (int f : {r.flag, r.flag2})
      if (f != kNone) flags.push_back((u8)f);
    std::sort(flags.begin(), flags.end());
    EXPECT_EQ(flags_in(EventFlags), flags);
    EXPECT_EQ(flags_in(ChestFlags), std::vector<u8>{});
    EXPECT_EQ(stats_written(), r.stats);
    EXPECT_EQ(sounds, r.sounds);
    EXPECT_EQ(rec.names_of({"Event_Recovery", "Event_RunDialogue"}), r.after);
    if (!r.after.empty() && r.after[0] == "Event_RunDialogue") {
      EXPECT_EQ(rec.regs_of("Event_RunDialogue"), std::vector<std::string>{"a0=FF2100"})
          << "the talk goes on where it stopped";
    }
    EXPECT_EQ(members(), (std::vector<u8>{0, 1, 2, 0xFF, 0xFF}));
  }
}

// ---- battle request ----------------------------------------------------------------
// The event asks for its battle and marks it; a row whose flag guards it
// asks for nothing once the flag is set.
TEST_F(Shapes, BattleRequest) {
  struct Row {
    const char* name;
    u32 routine;
    u8 flag;
    u8 battle;
    int music;         // Field_MusicID left for after the battle, or kNone
    bool keeps_objects;  // bit 3 of the load options set
    bool once;         // a second call asks for nothing
    std::vector<u8> before = {};  // story flags set before, in order
    int text = kNone;  // shown in a window left open for the battle, or kNone
  };
  const Row rows[] = {
      {"Rozudirar", 0x0722D2, 0x0B, 0x00, kNone, false, true},
      {"Dirv sand worm", 0x072654, 0x1B, 0x02, 0x9E, true, false},
      {"Fract Ooze", 0x072B2C, 0x2F, 0x07, kNone, true, false, {}, 0x2F},
      {"King Rerur, Rizaved met", 0x072FDC, 0xAF, 0x13, kNone, true, false, {0xAE}, 0x36},
      {"Dora's servant", 0x07311E, 0xB2, 0x14, kNone, true, false},
      {"the daughter's terminal", 0x0731B2, 0xB6, 0x15, kNone, true, false, {}, 0x04},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fresh();
    for (u8 f : r.before) set_flag(f);
    std::vector<u8> flags_after = r.before;
    flags_after.push_back(r.flag);
    wr8(Field_MusicID, 0x90);
    for (int call = 0; call < 2; call++) {
      SCOPED_TRACE(call == 0 ? "first call" : "second call");
      wr8(Field_BattleRequest, 0xFF);
      wr8(Field_RequestFlags, 0);
      wr8(Map_LoadOptions, 0);
      const bool asks = call == 0 || !r.once;
      rec.clear();
      kit::RamSnapshot before;
      run(m68k_lookup(r.routine));
      EXPECT_EQ(rd8(Field_BattleRequest), asks ? r.battle : 0xFF);
      EXPECT_EQ(rd8(Field_RequestFlags), asks ? 0x08 : 0x00);
      EXPECT_EQ(flags_in(EventFlags), flags_after);
      EXPECT_EQ(rd8(Field_MusicID), asks && r.music != kNone ? r.music : 0x90);
      EXPECT_EQ(rd8(Map_LoadOptions), asks && r.keeps_objects ? 0x08 : 0x00);
      if (asks) {
        EXPECT_EQ(D0, 1u);
      } else {
        EXPECT_TRUE(before.changed_only_within(0xFF4F00, 0xFF5000)) << "nothing but the stack";
      }
      EXPECT_EQ(rec.count("Event_GetAndRunDialogue"), 0);
      EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue2"),
                asks && r.text != kNone ? std::vector<std::string>{dialogue((u8)r.text)}
                                        : std::vector<std::string>{});
    }
  }
}

// ---- map change ------------------------------------------------------------------------
// The party is moved to another map inside the event: the map load sees
// the map, the entry and the roster of the row; the roster and its saved
// copy afterwards, the flags, the sounds and what is said (with the
// dialogue banks loaded around it) are the row's.
TEST_F(Shapes, MapChange) {
  struct Row {
    const char* name;
    u32 routine;
    std::vector<u8> party, saved;  // before
    std::vector<u8> flags;         // before
    ck::MapLoad load;
    std::vector<u8> party_after, saved_after, flags_after, sounds;
    std::vector<std::string> camera;
    bool fade_in_before_load = false;  // the screen comes back before the load
    std::vector<u8> temp_flags_after = {};
    // The talks and the dialogue bank loads in the order made: "d0=NN" a
    // talk of the bank in place, "bank d0=..." a bank loaded.
    std::vector<std::string> said = {};
    int music_after = kNone;              // Field_MusicID afterwards (0 before)
  };
  const std::vector<u8> trio = {0, 1, 2, 0xFF, 0xFF}, none = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const Row rows[] = {
      {"up to the Anger tower's top",
       0x0721CC,
       {2, 0, 1, 0xFF, 0xFF},
       {7, 7, 7, 7, 7},
       {},
       {0x00FE00FD, {0x04, 0x00, 0x38, 0x4C}, false, "00FFFFFFFF"},
       {0, 0xFF, 0xFF, 0xFF, 0xFF},
       {2, 0, 1, 0xFF, 0xFF},
       {},
       {0xDF, 0xAB},
       {"d0=01F0 d1=01D0 d2=0008", "d0=01C0 d1=0260 d2=0002"}},
      {"down from the top",
       0x072262,
       {0, 0xFF, 0xFF, 0xFF, 0xFF},
       {3, 0, 5, 1, 0xFF},
       {},
       {0x00FD00FE, {0x04, 0x00, 0x38, 0x48}, false, "03000501FF"},
       {3, 0, 5, 1, 0xFF},
       {3, 0, 5, 1, 0xFF},
       {},
       {0xDF, 0x9A},
       {}},
      {"down from the top once 0xE1 is set",
       0x072262,
       {0, 0xFF, 0xFF, 0xFF, 0xFF},
       {3, 0, 5, 1, 4},
       {0xE1},
       {0x00FD00FE, {0x04, 0x00, 0x38, 0x48}, false, "0300050104"},
       {3, 0, 5, 1, 4},
       {3, 0, 5, 1, 4},
       {0xE1, 0xE7},
       {0xDF},
       {}},
      {"missing student found", 0x0728BE, trio, none, {0x27},
       {0x00710068, {0x04, 0x04, 0x48, 0x38}, false, "000102FFFF"}, trio, none, {0x27, 0x28},
       {0xFB, 0x82}, {}, false, {}, {"d0=4C", "d0=4D", "d0=53"}},
      {"missing student in bed", 0x072A26, trio, none, {0x29},
       {0x00180010, {0x04, 0x04, 0x5A, 0x36}, false, "000102FFFF"}, trio, none, {0x29, 0x2A},
       {0xFB, 0x9E}, {}, true, {}, {"d0=54", "d0=5B"}},
      {"girls bailed out", 0x072CDC, trio, none, {},
       {0x00E400E0, {0x04, 0x04, 0x38, 0x46}, false, "000102FFFF"}, trio, none, {0x7D}, {0x9E},
       {}, false, {}, {"d0=61", "d0=0A"}},
      {"into the tower of anger", 0x0737BE, trio, none, {},
       {0x000200FC, {0x00, 0x00, 0x44, 0xC2}, false, "000102FFFF"}, trio, none, {},
       {0xFB, 0x90}, {}, false, {}, {"d0=05"}, 0x00},
      {"the pennant handed over", 0x0736EA, trio, none, {},
       {0x005E0054, {0x0C, 0x10, 0x50, 0x46}, false, "000102FFFF"}, trio, none, {}, {0xF1},
       {}, false, {0x1C}, {"d0=64"}, 0x00},
      {"the wood carving handed over", 0x073754, trio, none, {},
       {0x005E0054, {0x04, 0x04, 0x38, 0x3E}, false, "000102FFFF"}, trio, none, {}, {0xF1},
       {}, false, {0x1D}, {"d0=66"}, 0x00},
      {"the Vivod guards", 0x0738D2, trio, none, {},
       {0x00100000, {0x00, 0x08, 0x3E, 0x56}, false, "000102FFFF"}, trio, none, {},
       {0xFB, 0x84}, {}, false, {}, {"bank d0=001FD7A0", "d0=10", "bank d0=001DF600"}, 0x84},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fresh();
    for (u32 i = 0; i < 5; i++) wr8(Party_Members + i, r.party[i]), wr8(Party_MembersSaved + i, r.saved[i]);
    for (u8 f : r.flags) set_flag(f);
    wr8(Map_LoadOptions, 0x08);
    run_event(0x41, r.routine);
    EXPECT_EQ(loads, std::vector<ck::MapLoad>{r.load});
    EXPECT_EQ(members(), r.party_after);
    std::vector<u8> saved;
    for (u32 i = 0; i < 5; i++) saved.push_back(rd8(Party_MembersSaved + i));
    EXPECT_EQ(saved, r.saved_after);
    EXPECT_EQ(flags_in(EventFlags), r.flags_after);
    EXPECT_EQ(sounds, r.sounds);
    EXPECT_EQ(rec.regs_of("Event_MoveCamera"), r.camera);
    EXPECT_EQ(flags_in(TempEveFlags), r.temp_flags_after);
    std::vector<std::string> said;
    for (const kit::Call& c : rec.calls()) {
      if (c.name == "Event_GetAndRunDialogue") said.push_back(c.regs);
      if (c.name == "DialogueTreesToRAM") said.push_back("bank " + c.regs);
    }
    EXPECT_EQ(said, r.said);
    if (r.music_after != kNone) {
      EXPECT_EQ(rd8(Field_MusicID), r.music_after);
    }
    EXPECT_EQ(rec.names_of({"PalFadeOut_ClrSpriteTbl", "RefreshMap", "Pal_FadeIn"}),
              r.fade_in_before_load
                  ? (std::vector<std::string>{"PalFadeOut_ClrSpriteTbl", "Pal_FadeIn", "RefreshMap"})
                  : (std::vector<std::string>{"PalFadeOut_ClrSpriteTbl", "RefreshMap", "Pal_FadeIn"}));
  }
}

// ---- take every copy ------------------------------------------------------------------
// Every copy of the item leaves the bag, the rest packed in their order.
TEST_F(Shapes, TakeEveryCopy) {
  struct Row {
    const char* name;
    u32 routine;
    std::function<void()> stage;  // the rest of the state before
    std::vector<u8> bag, bag_after;
    std::vector<u8> flags_after;
    std::vector<std::string> said;     // Event_GetAndRunDialogue, in order
    std::vector<ck::MapLoad> loads;    // the map loads it made
  };
  auto rocky_on_map_73 = [this] {
    cart.b(RockyPlaceTable, {0x39, 0x51, 0x31, 0x61, 0x73, 0x52, 0x32, 0x62, 0x80, 0x53, 0x33, 0x63});
    wr16(Field_MapNumber, 0x0073);
  };
  const ck::MapLoad rocky_owner_house{0x00650054, {0x0C, 0x10, 0x3C, 0x42}, false, "000102FFFF"};
  // The key items leave with the party on map 0x5E.
  const ck::MapLoad pennant_place{0x005E0054, {0x0C, 0x10, 0x50, 0x46}, false, "000102FFFF"};
  const ck::MapLoad carving_place{0x005E0054, {0x04, 0x04, 0x38, 0x3E}, false, "000102FFFF"};
  auto nothing = [] {};
  std::vector<u8> carving_last(39, 0x30);
  carving_last.push_back(0x95);
  const Row rows[] = {
      // Caught on map 0x73: its record's caught text, then the party at
      // his owner's house (map 0x65) where the person there talks.
      {"Rocky caught, two lures", 0x0726C4, rocky_on_map_73, {0x91, 0x10, 0x91, 0x20}, {0x10, 0x20}, {0x24},
       {"d0=62", "d0=46"}, {rocky_owner_house}},
      {"Rocky caught, the lure last", 0x0726C4, rocky_on_map_73, {0x10, 0x20, 0x91}, {0x10, 0x20}, {0x24},
       {"d0=62", "d0=46"}, {rocky_owner_house}},
      {"penguin feed, three among others", 0x0735F6, nothing, {0x92, 0x10, 0x92, 0x94, 0x92, 0x95},
       {0x10, 0x94, 0x95}, {}, {"d0=10"}, {}},
      {"penguin feed, none carried", 0x0735F6, nothing, {0x10, 0x94}, {0x10, 0x94}, {}, {"d0=10"}, {}},
      {"penguin feed, a bag full of it", 0x0735F6, nothing, std::vector<u8>(40, 0x92), {}, {}, {"d0=10"},
       {}},
      {"pennant, twice; the carving stays", 0x0736EA, nothing, {0x94, 0x95, 0x94, 0x20}, {0x95, 0x20}, {},
       {"d0=64"}, {pennant_place}},
      {"pennant, not carried", 0x0736EA, nothing, {0x95}, {0x95}, {}, {"d0=64"}, {pennant_place}},
      {"wood carving in the last place", 0x073754, nothing, carving_last, std::vector<u8>(39, 0x30), {},
       {"d0=66"}, {carving_place}},
      {"wood carving; the pennant stays", 0x073754, nothing, {0x95, 0x94, 0x95}, {0x94}, {}, {"d0=66"},
       {carving_place}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fresh();
    r.stage();
    bag(r.bag);
    wr32(Party_Money, 1234);
    run_event(0x42, r.routine);
    EXPECT_EQ(bag_now(), r.bag_after);
    EXPECT_EQ(flags_in(EventFlags), r.flags_after);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), r.said);
    EXPECT_EQ(loads, r.loads);
    EXPECT_EQ(rd32(Party_Money), 1234u);
    EXPECT_EQ(members(), (std::vector<u8>{0, 1, 2, 0xFF, 0xFF}));
  }
}

// ---- item taken --------------------------------------------------------------------
// One copy of the item leaves the bag, the first found, the rest packed; a
// bag without it changes nothing and the person says something else.
TEST_F(Shapes, ItemTaken) {
  struct Row {
    const char* name;
    u32 routine;
    std::vector<u8> bag, bag_after;
    u8 dialogue;
    std::vector<u8> flags_after;
  };
  const Row rows[] = {
      {"old man, one copy", 0x0729E4, {0x10, 0x93, 0x20}, {0x10, 0x20}, 0x4F, {0x29}},
      {"old man, two copies: the first", 0x0729E4, {0x93, 0x21, 0x93}, {0x21, 0x93}, 0x4F, {0x29}},
      {"old man, none", 0x0729E4, {0x10, 0x20}, {0x10, 0x20}, 0x53, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fresh();
    bag(r.bag);
    wr32(Party_Money, 1234);
    run_event(0x43, r.routine);
    EXPECT_EQ(bag_now(), r.bag_after);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{dialogue(r.dialogue)});
    EXPECT_EQ(flags_in(EventFlags), r.flags_after);
    EXPECT_EQ(rd32(Party_Money), 1234u);
    EXPECT_EQ(members(), (std::vector<u8>{0, 1, 2, 0xFF, 0xFF}));
  }
}

}  // namespace
