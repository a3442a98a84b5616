// Story events grouped by their shape, one row per event: a person who
// talks and leaves a story flag (or a skill) behind; a battle asked for;
// a map change; every copy of an item taken; one item taken. Each row
// gives the state before and the flags, roster, bag, money and calls the
// event must leave; the events with logic of their own have test files of
// their own.
#include <gtest/gtest.h>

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
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fresh();
    EXPECT_EQ(run_event(0x40, r.routine), r.frames + 1);
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), r.turns);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), std::vector<std::string>{dialogue(r.dialogue)});
    EXPECT_EQ(flags_in(EventFlags), r.flag == kNone ? std::vector<u8>{} : std::vector<u8>{(u8)r.flag});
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
  };
  const Row rows[] = {
      {"Rozudirar", 0x0722D2, 0x0B, 0x00, kNone, false, true},
      {"Dirv sand worm", 0x072654, 0x1B, 0x02, 0x9E, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fresh();
    wr8(Field_MusicID, 0x90);
    for (int call = 0; call < 2; call++) {
      SCOPED_TRACE(call == 0 ? "first call" : "second call");
      wr8(Field_BattleRequest, 0xFF);
      wr8(Field_RequestFlags, 0);
      wr8(Map_LoadOptions, 0);
      const bool asks = call == 0 || !r.once;
      kit::RamSnapshot before;
      run(m68k_lookup(r.routine));
      EXPECT_EQ(rd8(Field_BattleRequest), asks ? r.battle : 0xFF);
      EXPECT_EQ(rd8(Field_RequestFlags), asks ? 0x08 : 0x00);
      EXPECT_EQ(flags_in(EventFlags), std::vector<u8>{r.flag});
      EXPECT_EQ(rd8(Field_MusicID), asks && r.music != kNone ? r.music : 0x90);
      EXPECT_EQ(rd8(Map_LoadOptions), asks && r.keeps_objects ? 0x08 : 0x00);
      if (asks) {
        EXPECT_EQ(D0, 1u);
      } else {
        EXPECT_TRUE(before.changed_only_within(0xFF4F00, 0xFF5000)) << "nothing but the stack";
      }
      EXPECT_EQ(rec.count("Event_GetAndRunDialogue"), 0);
    }
  }
}

// ---- map change ------------------------------------------------------------------------
// The party is moved to another map inside the event: the map load sees
// the map, the entry and the roster of the row; the roster and its saved
// copy afterwards, the flags and the sounds are the row's.
TEST_F(Shapes, MapChange) {
  struct Row {
    const char* name;
    u32 routine;
    std::vector<u8> party, saved;  // before
    std::vector<u8> flags;         // before
    ck::MapLoad load;
    std::vector<u8> party_after, saved_after, flags_after, sounds;
    std::vector<std::string> camera;
  };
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
    EXPECT_EQ(rec.names_of({"PalFadeOut_ClrSpriteTbl", "RefreshMap", "Pal_FadeIn"}),
              (std::vector<std::string>{"PalFadeOut_ClrSpriteTbl", "RefreshMap", "Pal_FadeIn"}));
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
  };
  auto rocky_on_map_73 = [this] {
    cart.b(RockyPlaceTable, {0x39, 0x51, 0x31, 0x61, 0x73, 0x52, 0x32, 0x62, 0x80, 0x53, 0x33, 0x63});
    wr16(Field_MapNumber, 0x0073);
  };
  const Row rows[] = {
      {"Rocky caught, two lures", 0x0726C4, rocky_on_map_73, {0x91, 0x10, 0x91, 0x20}, {0x10, 0x20}, {0x24}},
      {"Rocky caught, the lure last", 0x0726C4, rocky_on_map_73, {0x10, 0x20, 0x91}, {0x10, 0x20}, {0x24}},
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
    EXPECT_EQ(rd32(Party_Money), 1234u);
    EXPECT_EQ(members(), (std::vector<u8>{0, 1, 2, 0xFF, 0xFF}));
  }
}

}  // namespace
