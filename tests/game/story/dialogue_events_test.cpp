// The story events that are a text, a flag and at most a forced battle, run
// through the event dispatcher: one row per event with the text and the
// runner that shows it (the second keeps its window open into the battle),
// the banks loaded around it, the flags it leaves, and the battle the
// dispatcher then starts with its transition kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/story/story_fixture.h"

namespace {

using st::slot;

constexpr u32 kDialogueTreesToRAM = 0x053F00;
constexpr u32 kDarken = 0x05B222;
constexpr u8 kUnchanged = 0xEE;  // the transition byte before the event

class DialogueEvents : public st::StoryTest {
 protected:
  void SetUp() override {
    st::StoryTest::SetUp();
    rec.on(kDialogueTreesToRAM, "DialogueTreesToRAM", "d0")
        .on(kDarken, "Darken", "", [] {
          EXPECT_EQ(rd8(Palette_StepDelay), 2) << "3 frames a step";
        });
  }
};

struct Row {
  const char* name;
  u32 routine;
  const char* runner;  // the dialogue runner, or "" for none
  u8 dialogue;
  std::vector<u32> banks;      // DialogueTreesToRAM's D0, in order
  bool bank_before_text;       // the first bank is loaded before the text
  int event_flag;              // the EventFlags flag set, -1 none
  int temp_flag;               // a TempEveFlags flag that ends clear, -1 none
  int battle;                  // the formation started, -1 none
  u8 transition;               // Field_BattleTransition afterwards
  u8 load_options;             // Map_LoadOptions afterwards (from 0)
  std::string faced;           // Event_UpdateObjFacing's registers, "" none
  bool darkened;               // the field darkened before the text
  u8 guard_line;               // the Ezdar guards' new line, 0 unchanged
};

TEST_F(DialogueEvents, TextFlagAndBattleTable) {
  const Row rows[] = {
      {"Kovar arrival", 0x06FAD4, "Event_GetAndRunDialogue", 0x04, {}, false, 0x86, -1, -1,
       kUnchanged, 0, "", false, 0},
      {"near Dara Zuraz", 0x06FAE6, "Event_GetAndRunDialogue", 0x05, {}, false, 0x87, -1, -1,
       kUnchanged, 0, "", false, 0},
      {"outside Zovo temple", 0x06FC76, "Event_GetAndRunDialogue", 0x06, {0x1E99F0}, true, 0x80,
       -1, -1, kUnchanged, 0, "", false, 0},
      {"Ezdar guards", 0x06FE1C, "Event_GetAndRunDialogue", 0x2E, {0x1EDCA0, 0x1EE9B0}, true,
       0x96, -1, -1, kUnchanged, 0, "", false, 0x23},
      {"leaving Dada's house", 0x06FACC, "", 0, {}, false, -1, 0x18, -1, kUnchanged, 0, "", false,
       0},
      {"Dara Zuraz", 0x06FAF8, "Event_GetAndRunDialogue2", 0x06, {}, false, 0x83, -1, 9, 1, 0x81,
       "", false, 0},
      {"Vuza", 0x06FB1E, "Event_GetAndRunDialogue2", 0x48, {}, false, 0x41, -1, 3, 1, 0x01,
       "a4=FFC300 d0=000C", true, 0},
      // Conversations that only speak and set a flag; the guards of the
      // inner sanctuary turn to the leader first.
      {"musk cats", 0x07069E, "Event_GetAndRunDialogue", 0x1C, {}, false, 0x90, -1, -1,
       kUnchanged, 0, "", false, 0},
      {"Dara Zuraz 3 defeated", 0x070A2A, "Event_GetAndRunDialogue", 0x02, {}, false, 0xC6, -1,
       -1, kUnchanged, 0, "", false, 0},
      {"sanctuary guard", 0x070A4E, "Event_GetAndRunDialogue", 0x35, {}, false, 0xA2, -1, -1,
       kUnchanged, 0, "a4=FFC300 d0=000C", false, 0},
      {"sanctuary guard, Dovavaru", 0x070A76, "Event_GetAndRunDialogue", 0x36, {}, false, 0xA3,
       -1, -1, kUnchanged, 0, "a4=FFC300 d0=000C", false, 0},
      {"CLM centre after battle", 0x070ADA, "Event_GetAndRunDialogue", 0x31, {}, false, 0xA4, -1,
       -1, kUnchanged, 0, "", false, 0},
      {"after D'Elm Lars", 0x070B0C, "Event_GetAndRunDialogue", 0x34, {}, false, 0xA5, -1, -1,
       kUnchanged, 0, "", false, 0},
      {"air castle arrival", 0x070B1E, "Event_GetAndRunDialogue", 0x35, {}, false, 0x9F, -1, -1,
       kUnchanged, 0, "", false, 0},
      // Forced battles: load option bit 3 keeps the objects, bit 7 skips the
      // fade-in; bit 0 is the battle start's own.
      {"Rezhad", 0x070A9E, "", 0, {}, false, 0x8B, -1, 0x0D, 1, 0x09, "", false, 0},
      {"CLM centre battle", 0x070ABC, "", 0, {}, false, 0x92, -1, 0x0B, 1, 0x09, "", false, 0},
      {"D'Elm Lars", 0x070AEC, "Event_GetAndRunDialogue", 0x33, {}, false, 0x93, -1, 0x0C, 1,
       0x01, "", false, 0},
      {"Zeda Voul", 0x070B30, "Event_GetAndRunDialogue2", 0x36, {}, false, 0x9A, -1, 0x0E, 1,
       0x09, "", false, 0},
      {"Dara Zuraz 2", 0x070976, "Event_GetAndRunDialogue2", 0x3A, {}, false, 0x9E, -1, 0x11, 1,
       0x81, "", false, 0},
      {"De Vars", 0x07144A, "Event_GetAndRunDialogue", 0x03, {}, false, 0xD4, -1, 0x16, 1, 0x01,
       "", false, 0},
      {"Sa Levz", 0x07146A, "Event_GetAndRunDialogue", 0x01, {}, false, 0xD2, -1, 0x17, 1, 0x01,
       "", false, 0},
      {"air castle false chest", 0x070B56, "Event_GetAndRunDialogue2", 0x3C, {}, false, 0xA6, -1,
       0x0F, 1, 0x09, "", false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    rec.clear();
    sounds.clear();
    wr16(Game_Mode, 0x0C);
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0), wr8(TempEveFlags + i, 0);
    if (r.temp_flag >= 0) wr8(TempEveFlags + r.temp_flag / 8, 0x80 >> (r.temp_flag % 8));
    wr8(Map_LoadOptions, 0);
    wr8(Field_BattleTransition, kUnchanged);
    object(0, 0x8008, 0x0100, 0x0100);
    wr16(slot(0) + FieldObj_AnimOffset, 0x08);
    object(12, 0x8194, 0x0100, 0x00E0);
    for (u32 n : {15u, 16u}) wr8(slot(n) + FieldObj_Dialogue, 0x11);

    run_event(0x40, r.routine);

    if (*r.runner) {
      char want[8];
      std::snprintf(want, sizeof want, "d0=%02X", r.dialogue);
      EXPECT_EQ(rec.regs_of(r.runner), std::vector<std::string>{want});
    }
    const int texts = rec.count("Event_GetAndRunDialogue") + rec.count("Event_GetAndRunDialogue2");
    EXPECT_EQ(texts, *r.runner ? 1 : 0) << "one text, by its runner";
    std::vector<std::string> banks;
    for (u32 b : r.banks) {
      char s[16];
      std::snprintf(s, sizeof s, "d0=%08X", b);
      banks.push_back(s);
    }
    EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"), banks);
    if (r.bank_before_text) {
      EXPECT_EQ(rec.names_of({"DialogueTreesToRAM", r.runner}).front(), "DialogueTreesToRAM");
    }
    if (r.banks.size() == 2) {
      EXPECT_EQ(rec.names_of({"DialogueTreesToRAM", r.runner}).back(), "DialogueTreesToRAM")
          << "the second bank after the text";
    }

    u32 event_flags = 0;
    for (u32 i = 0; i < 32; i++) event_flags += __builtin_popcount(rd8(EventFlags + i));
    EXPECT_EQ(event_flags, r.event_flag >= 0 ? 1u : 0u) << "no other story flag";
    if (r.event_flag >= 0) { EXPECT_TRUE(flag_set(EventFlags, (u8)r.event_flag)); }
    if (r.temp_flag >= 0) { EXPECT_FALSE(flag_set(TempEveFlags, (u8)r.temp_flag)); }

    EXPECT_EQ(rd8(Field_BattleTransition), r.transition);
    EXPECT_EQ(rd8(Map_LoadOptions), r.load_options);
    EXPECT_EQ(rd8(Field_RequestFlags) & 0x08, 0) << "the request is taken";
    if (r.battle >= 0) {
      EXPECT_EQ(rd8(Field_BattleRequest), r.battle);
      EXPECT_EQ(rd16(Game_Mode), 0x10);
      EXPECT_EQ(sounds, (std::vector<u8>{0xFE, (u8)(0xA0 + r.battle)}));
    } else {
      EXPECT_EQ(rd16(Game_Mode), 0x0C);
      EXPECT_TRUE(sounds.empty());
    }

    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"),
              r.faced.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.faced});
    if (r.darkened) {
      EXPECT_EQ(rec.names_of({"Event_UpdateObjFacing", "Darken", r.runner}),
                (std::vector<std::string>{"Event_UpdateObjFacing", "Darken", r.runner}));
    } else {
      EXPECT_EQ(rec.count("Darken"), 0);
    }
    const u8 line = r.guard_line ? r.guard_line : 0x11;
    EXPECT_EQ(rd8(slot(15) + FieldObj_Dialogue), line);
    EXPECT_EQ(rd8(slot(16) + FieldObj_Dialogue), line);
  }
}

}  // namespace
