// The side quests' events by shape, run through the event dispatcher:
// one row per event. Talking ones (a person turned to the leader, a text,
// a flag), forced battles, map changes, an item taken, and the refusals in
// which a person only speaks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kPalFadeOut = 0x04223E, kPalFadeIn = 0x0421D4;

class SideQuests : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    rec.frame_wait(kPalFadeOut, "PalFadeOut_ClrSpriteTbl", take_sound)
        .frame_wait(kPalFadeIn, "Pal_FadeIn", take_sound);
  }

  // The field before each row: the leader facing down, people in slots
  // 12-16, no flags, an empty bag, the field song 0x80.
  void stage(std::initializer_list<u8> flags = {}) {
    rec.clear();
    sounds.clear();
    wr16(Game_Mode, 0x0C);
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    for (u8 f : flags) wr8(EventFlags + f / 8, rd8(EventFlags + f / 8) | (0x80 >> (f % 8)));
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, 0);
    for (u32 i = 0; i < 0x40 * 20; i++) wr8(Field_ObjectTable + i, 0);
    object(0, 0x8008, 0x0100, 0x0100);
    wr16(slot(0) + FieldObj_AnimOffset, 0x00);
    for (u32 n = 12; n <= 16; n++) object(n, 0x8194, 0x0100, 0x00C0);
    wr8(Map_LoadOptions, 0);
    wr8(Field_MusicID, 0x80);
  }

  int flags_set() const {
    int n = 0;
    for (u32 i = 0; i < 32; i++) n += __builtin_popcount(rd8(EventFlags + i));
    return n;
  }
};

std::vector<std::string> one(const std::string& s) {
  return s.empty() ? std::vector<std::string>{} : std::vector<std::string>{s};
}

TEST_F(SideQuests, TalkAndFlag) {
  struct Row {
    const char* name;
    u32 routine;
    const char* faced;  // Event_UpdateObjFacing's registers, "" none
    const char* text;
    u8 flag;
  };
  const Row rows[] = {
      {"Tallas's mother", 0x072AD0, "a4=FFC300 d0=0004", "d0=2D", 0x2D},
      {"Tallas's mother after", 0x072AF6, "a4=FFC300 d0=0004", "d0=2E", 0x3C},
      {"inside the Morvad hole", 0x072B1C, "", "d0=24", 0x2E},
      {"lost girls' mother", 0x072C08, "a4=FFC340 d0=0004", "d0=13", 0x79},
      {"girl in prison", 0x072C2E, "a4=FFC340 d0=0004", "d0=5F", 0x7A},
      {"the bail named", 0x072C54, "a4=FFC300 d0=0004", "d0=50", 0x7B},
      {"dying boy's father", 0x072D44, "a4=FFC300 d0=0004", "d0=39", 0xA9},
      {"father after the recovery", 0x072D6C, "a4=FFC300 d0=0004", "d0=3A", 0xAB},
      {"meeting Rizaved", 0x072FB4, "a4=FFC300 d0=0004", "d0=3C", 0xAE},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    stage();
    run_event(0x30, r.routine);
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), one(r.faced));
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), one(r.text));
    EXPECT_EQ(rec.names_of({"Event_UpdateObjFacing", "Event_GetAndRunDialogue"}).front(),
              *r.faced ? "Event_UpdateObjFacing" : "Event_GetAndRunDialogue")
        << "turned before speaking";
    EXPECT_TRUE(flag_set(EventFlags, r.flag));
    EXPECT_EQ(flags_set(), 1);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(rd16(Game_Mode), 0x0C);
  }
}

// The text stays open into the battle; the map load keeps the objects.
TEST_F(SideQuests, BattleRequest) {
  struct Row {
    const char* name;
    u32 routine;
    std::initializer_list<u8> before;
    const char* text;  // Event_GetAndRunDialogue2's
    u8 flag;
    u8 battle;
  };
  const Row rows[] = {
      {"Fract Ooze", 0x072B2C, {}, "d0=2F", 0x2F, 0x07},
      {"King Rerur", 0x072FDC, {0xAE}, "d0=36", 0xAF, 0x13},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Alone: the answer to the event routine and the request.
    stage(r.before);
    run(r.routine == 0x072B2C ? F_072B2C : F_072FDC);
    EXPECT_EQ(D0, 1u);
    EXPECT_FALSE(m68k.Z);
    EXPECT_EQ(rd8(Field_RequestFlags) & 0x08, 0x08);
    EXPECT_EQ(rd8(Map_LoadOptions), 0x08);
    // Through the dispatcher: the battle starts.
    stage(r.before);
    run_event(0x30, r.routine);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue2"), one(r.text));
    EXPECT_EQ(rec.count("Event_GetAndRunDialogue"), 0);
    EXPECT_TRUE(flag_set(EventFlags, r.flag));
    EXPECT_EQ(flags_set(), (int)r.before.size() + 1);
    EXPECT_EQ(rd8(Field_BattleRequest), r.battle);
    EXPECT_EQ(rd16(Game_Mode), 0x10);
    EXPECT_EQ(rd8(Map_LoadOptions), 0x09);
    EXPECT_EQ(sounds, (std::vector<u8>{0xFE, (u8)(0xA0 + r.battle)}));
  }
}

// The party is moved with the objects and vehicle cleared; the last text
// is read from the new map's bank, after the load.
TEST_F(SideQuests, MapChange) {
  struct Row {
    const char* name;
    u32 routine;
    std::initializer_list<u8> before;
    u32 map_long;
    std::vector<u16> entry;  // facing, arrangement, X, Y
    u8 flag;
    u8 song_before;
    std::vector<u8> sounds;
    u8 music_id;             // Field_MusicID afterwards
    bool fade_in_after_load;
    const char* last_text;
  };
  const Row rows[] = {
      {"student found", 0x0728BE, {0x27}, 0x00710068, {4, 4, 0x48, 0x38}, 0x28, 0x80,
       {0xFB, 0x82}, 0x82, true, "d0=53"},
      {"student found, song playing", 0x0728BE, {0x27}, 0x00710068, {4, 4, 0x48, 0x38}, 0x28,
       0x82, {0xFB}, 0x82, true, "d0=53"},
      {"student in bed", 0x072A26, {0x29}, 0x00180010, {4, 4, 0x5A, 0x36}, 0x2A, 0x80,
       {0xFB, 0x9E}, 0x9E, false, "d0=5B"},
      {"student in bed, song playing", 0x072A26, {0x29}, 0x00180010, {4, 4, 0x5A, 0x36}, 0x2A,
       0x9E, {0xFB}, 0x9E, false, "d0=5B"},
      {"girls bailed out", 0x072CDC, {}, 0x00E400E0, {4, 4, 0x38, 0x46}, 0x7D, 0x80, {0x9E},
       0x80, true, "d0=0A"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    stage(r.before);
    wr8(Field_MusicID, r.song_before);
    wr8(Map_LoadOptions, 0x08);
    u32 map_at_load = 0;
    std::vector<u16> entry_at_load;
    u8 options_at_load = 0xFF;
    bool flag_at_load = false;
    rec.on(st::at::RefreshMap, "RefreshMap", "", [&] {
      map_at_load = rd32(Field_MapNumber);
      for (u32 i = 0; i < 4; i++) entry_at_load.push_back(rd16(Field_MapEntry + 2 * i));
      options_at_load = rd8(Map_LoadOptions);
      flag_at_load = flag_set(EventFlags, r.flag);
    });
    run_event(0x30, r.routine);
    EXPECT_EQ(map_at_load, r.map_long);
    EXPECT_EQ(entry_at_load, r.entry);
    EXPECT_EQ(options_at_load & 0x08, 0) << "objects and vehicle cleared by the load";
    EXPECT_TRUE(flag_at_load) << "the flag is set before the load";
    EXPECT_EQ(flags_set(), (int)r.before.size() + 1);
    EXPECT_EQ(sounds, r.sounds);
    EXPECT_EQ(rd8(Field_MusicID), r.music_id);
    const std::vector<std::string> order =
        rec.names_of({"PalFadeOut_ClrSpriteTbl", "RefreshMap", "Pal_FadeIn"});
    EXPECT_EQ(order, r.fade_in_after_load
                         ? (std::vector<std::string>{"PalFadeOut_ClrSpriteTbl", "RefreshMap",
                                                     "Pal_FadeIn"})
                         : (std::vector<std::string>{"PalFadeOut_ClrSpriteTbl", "Pal_FadeIn",
                                                     "RefreshMap"}));
    const std::vector<std::string> texts = rec.regs_of("Event_GetAndRunDialogue");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), r.last_text);
    const std::vector<std::string> n = rec.names_of({"RefreshMap", "Event_GetAndRunDialogue"});
    ASSERT_GE(n.size(), 2u);
    EXPECT_EQ(n[n.size() - 2], "RefreshMap") << "the last text after the load";
  }
}

// The old man takes the first copy of the item and packs the bag.
TEST_F(SideQuests, ItemTaken) {
  struct Row {
    const char* name;
    std::vector<u8> bag, after;
    const char* text;
    bool flag;
  };
  const Row rows[] = {
      {"one copy", {0x10, 0x93, 0x20}, {0x10, 0x20}, "d0=4F", true},
      {"two copies: the first", {0x93, 0x21, 0x93}, {0x21, 0x93}, "d0=4F", true},
      {"none", {0x10, 0x20}, {0x10, 0x20}, "d0=53", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    stage();
    for (u32 i = 0; i < r.bag.size(); i++) wr8(Inventory + i, r.bag[i]);
    run_event(0x30, 0x0729E4);
    std::vector<u8> want = r.after;
    want.resize(Inventory_Size, 0);
    for (u32 i = 0; i < Inventory_Size; i++) EXPECT_EQ(rd8(Inventory + i), want[i]) << i;
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), one("a4=FFC340 d0=0004"));
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), one(r.text));
    EXPECT_EQ(flag_set(EventFlags, 0x29), r.flag);
    EXPECT_EQ(flags_set(), r.flag ? 1 : 0);
  }
}

// Before their quest step the people only speak: no flag, map, song,
// battle or object changes.
TEST_F(SideQuests, RefusalsOnlySpeak) {
  struct Row {
    const char* name;
    u32 routine;
    const char* text;
  };
  const Row rows[] = {
      {"student, search not begun", 0x0728BE, "d0=52"},
      {"student in bed, item not given", 0x072A26, "d0=50"},
      {"King Rerur, Rizaved not met", 0x072FDC, "d0=35"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    stage();
    wr32(Field_MapNumber, 0x00330022);
    run_event(0x30, r.routine);
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), one(r.text));
    EXPECT_EQ(rec.count("Event_GetAndRunDialogue2"), 0);
    EXPECT_EQ(flags_set(), 0);
    EXPECT_EQ(rec.count("RefreshMap"), 0);
    EXPECT_EQ(rd32(Field_MapNumber), 0x00330022u);
    EXPECT_EQ(rd8(Field_MusicID), 0x80);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(rd16(Game_Mode), 0x0C);
  }
}

}  // namespace
