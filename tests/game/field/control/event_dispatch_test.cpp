// Field routine 0x0C on fake events and cutscenes: which table entry runs
// and with what, the registers given back, the cells tidied afterwards,
// the reload a cutscene asks for, the battle that wins over it, the frames
// each path takes, and request numbers past the tables stopping through
// the fatal path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/field_fixture.h"
#include "tests/kit/machine.h"

namespace {

constexpr u32 kWait = 0x04204C, kPlaneA = 0x041682, kTone = 0x058608;
constexpr u32 kEvents = 0x0C0000, kCutscenes = 0x0C8000;  // entry n at + 0x100 n
constexpr u16 kMarkColour = 0x0ABC;                       // colours 14/15 before the call

// What the fake scene does.
struct Script {
  bool z = false;         // the flags it returns with
  int formation = -1;     // asks for this battle
  int own_frames = 2;     // frames it waits itself
};
Script script;

struct Seen {
  int runs = 0;
  u32 a0 = 0, d0 = 0;
  u32 ret = 0, saved_d0 = 0, saved_a4 = 0;  // the stack at entry
  int frames = 0, plane_a = 0, tone = 0;
  int frames_in_scene = 0;
  std::vector<u8> sounds;  // Sound_Queue at each frame end
};
Seen seen;

void frame_end() {
  seen.sounds.push_back(rd8(Sound_Queue));
  wr8(Sound_Queue, 0);
}
u32 wait_double() {
  seen.frames++;
  frame_end();
  return RTS();
}
u32 plane_a_double() {
  seen.plane_a++;
  frame_end();
  return RTS();
}
u32 tone_double() {
  seen.tone++;
  return RTS();
}

// A scene: notes how it was entered, waits its frames, wrecks every register
// it may change and the cells the dispatcher tidies, and answers.
u32 fake_scene() {
  seen.runs++;
  seen.a0 = A0;
  seen.d0 = D0;
  seen.ret = rd32(A7);
  seen.saved_d0 = rd32(A7 + 4);
  seen.saved_a4 = rd32(A7 + 4 + 12 * 4);
  for (int i = 0; i < script.own_frames; i++) JSR(F_04204C, 0x0C0001);
  seen.frames_in_scene = seen.frames;
  for (int i = 0; i < 8; i++) m68k.D[i] = 0xDEAD0000u + i;
  for (int i = 0; i < 5; i++) m68k.A[i] = 0xBEEF0000u + i;
  wr8(Field_PendingCommand, 0x23);
  wr8(Field_PartyWalkFlags, 0x07);
  if (script.formation >= 0) {
    wr8(Field_BattleRequest, (u8)script.formation);
    wr8(Field_RequestFlags, rd8(Field_RequestFlags) | 0x08);
  }
  m68k.Z = script.z;
  return RTS();
}

u8 song(u32 formation) { return (u8)(0xA0 + formation); }

class EventDispatch : public ft::FieldTest {
 protected:
  std::vector<M68kRoutine> fakes;
  kit::ScopedTable* table = nullptr;

  void SetUp() override {
    for (u32 n : {0u, 1u, 160u}) cart.l(EventPtrTbl + 4 * n, kEvents + 0x100 * n);
    for (u32 n : {0u, 5u, 33u}) cart.l(CutscenePtrTbl + 4 * n, kCutscenes + 0x100 * n);
    for (u32 f = 0; f < kEventBattleFormations; f++) cart.b(Event_BattleMusicTbl + f, {song(f)});
    ft::FieldTest::SetUp();
    for (u32 n : {0u, 1u, 160u}) fakes.push_back({kEvents + 0x100 * n, fake_scene, "FakeEvent"});
    for (u32 n : {0u, 5u, 33u}) fakes.push_back({kCutscenes + 0x100 * n, fake_scene, "FakeCutscene"});
    table = new kit::ScopedTable(with_fakes());
    m68k_set_double(kWait, wait_double);
    m68k_set_double(kPlaneA, plane_a_double);
    m68k_set_double(kTone, tone_double);
    prepare(0);
  }
  void TearDown() override {
    delete table;
    ft::FieldTest::TearDown();
  }
  std::vector<M68kRoutine> with_fakes() {
    std::vector<M68kRoutine> t(orbt_functions, orbt_functions + orbt_function_count);
    t.insert(t.end(), fakes.begin(), fakes.end());
    return t;
  }

  // The field as an event request leaves it.
  void prepare(u16 request) {
    seen = Seen{};
    script = Script{};
    wr16(Event_Request, request);
    wr16(Game_Mode, 0x0C);
    wr16(GameMode_RoutineIndex, kFieldRoutine_Event);
    wr8(Field_RequestFlags, 0x07);  // the menu's requests, not the dispatcher's
    wr8(Field_PendingCommand, 0x11);
    wr8(Field_PartyWalkFlags, 0x01);
    wr8(Map_LoadOptions, 0);
    wr16(Joypad_Held, 0x0840);
    wr16(Field_PrevMapNumber, 4);
    wr8(Field_EncounterCounter, 3);
    wr8(Field_BattleTransition, 2);
    wr8(Field_BattleRequest, 0xFF);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, kMarkColour);
    for (int i = 0; i < 8; i++) m68k.D[i] = 0x11110000u * (u32)(i + 1) + 0x0100u * (u32)i;
    for (int i = 0; i < 5; i++) m68k.A[i] = 0x00FF1000u + 0x10u * (u32)i;
  }
  bool fixed_colours() const {
    return rd16(Palette_Buf + 28) == 0x0620 && rd16(Palette_Buf + 30) == 0x0CC4 &&
           rd16(Palette_Buf + 32 * 3 + 30) == 0x02CE;
  }
};

TEST_F(EventDispatch, RequestWordsRunTheirEntryAndTidyUp) {
  struct Case {
    u16 request;
    bool z;
    u32 entry;  // the routine entered
    u16 number;
    bool cutscene;
  };
  const Case cases[] = {
      {0x0000, false, kEvents, 0, false},          {0x0000, true, kEvents, 0, false},
      {0x00A0, false, kEvents + 0xA000, 160, false}, {0x8000, false, kCutscenes, 0, true},
      {0x8021, false, kCutscenes + 0x2100, 33, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.request << (c.z ? " Z" : ""));
    prepare(c.request);
    script.z = c.z;
    M68kState before = m68k;
    kit::call_routine(F_05A264);
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.a0, c.entry);
    EXPECT_EQ(seen.d0, (before.D[0] & 0xFFFF0000u) | (u32)(c.number * 4)) << "number times 4, upper word kept";
    // Entered by a call from the dispatcher's own return address, over the
    // 13 saved registers (D0 lowest, its bit 15 already clear; A4 highest).
    EXPECT_EQ(seen.ret, c.cutscene ? 0x05A54Au : 0x05A28Cu);
    EXPECT_EQ(seen.saved_d0, (before.D[0] & 0xFFFF0000u) | c.number);
    EXPECT_EQ(seen.saved_a4, before.A[4]);
    // D0 comes back as saved, the number in its low word; after a story
    // event the fixed colours' routine leaves its colour there and A0 at
    // the palette.
    const u32 upper = before.D[0] & 0xFFFF0000u;
    EXPECT_EQ(D0, upper | (c.cutscene ? c.number : 0x0620u));
    EXPECT_EQ(A0, c.cutscene ? before.A[0] : Palette_Buf);
    for (int i = 1; i < 8; i++) EXPECT_EQ(m68k.D[i], before.D[i]) << "d" << i;
    for (int i = 1; i < 5; i++) EXPECT_EQ(m68k.A[i], before.A[i]) << "a" << i;
    EXPECT_EQ(seen.frames, script.own_frames + 1) << "one closing frame";
    EXPECT_EQ(rd16(Game_Mode), 0x0C) << "a story event's Z means nothing; a Z-clear cutscene stays";
    EXPECT_EQ(rd16(GameMode_RoutineIndex), kFieldRoutine_Controls);
    EXPECT_EQ(rd8(Field_PendingCommand), 0);
    EXPECT_EQ(rd8(Field_PartyWalkFlags), 0);
    EXPECT_EQ(rd8(Field_RequestFlags), 0x07);
    EXPECT_EQ(rd16(Event_Request), c.request);
    EXPECT_EQ(rd8(Map_LoadOptions), 0);
    EXPECT_EQ(rd16(Joypad_Held), c.cutscene ? 0 : 0x0840) << "only a cutscene forgets the pad";
    EXPECT_EQ(fixed_colours(), !c.cutscene) << "the fixed colours after a story event only";
    if (c.cutscene) {
      EXPECT_EQ(rd16(Palette_Buf + 28), kMarkColour);
    }
  }
}

TEST_F(EventDispatch, CutsceneWithZSetAsksForTheMapAgain) {
  prepare(0x8005);
  script.z = true;
  wr8(Map_LoadOptions, 1u << MapLoad_NoFadeIn);  // the scene fades in itself
  kit::call_routine(F_05A264);
  EXPECT_EQ(seen.a0, kCutscenes + 0x500);
  EXPECT_EQ(rd16(Game_Mode), 0x08);
  EXPECT_EQ(rd8(Map_LoadOptions), 1u << MapLoad_KeepAfterEvent | 1u << MapLoad_NoFadeIn)
      << "the reload's bit added to what the scene asked";
  EXPECT_EQ(rd16(GameMode_RoutineIndex), kFieldRoutine_Controls);
  EXPECT_EQ(seen.frames - seen.frames_in_scene, 1) << "one closing frame";
  EXPECT_EQ(seen.plane_a, 0);
  EXPECT_EQ(rd16(Palette_Buf + 28), kMarkColour) << "no fixed colours after a cutscene";
}

// The battle wins over a reload: formation 26 flashes white for 40 frames,
// every other one wipes the plane in 15.
TEST_F(EventDispatch, BattleRequestStartsTheBattle) {
  struct Case {
    u16 request;
    bool z;
    u8 formation;
    u8 kind;
    int tone_frames, plane_frames;
    u8 options;
  };
  const Case cases[] = {
      {0x0001, false, 26, 0, 40, 0, 0x01},
      {0x0001, false, 9, 1, 0, 15, 0x01},
      {0x8005, true, 26, 0, 40, 0, 0x05},
      {0x8005, true, 0, 1, 0, 15, 0x05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.request << " formation " << std::dec << (int)c.formation);
    prepare(c.request);
    script.z = c.z;
    script.formation = c.formation;
    M68kState before = m68k;
    kit::call_routine(F_05A264);
    if (c.kind == 0) {  // the flash changes nothing but D0, the kind
      EXPECT_EQ(D0, 0u);
      for (int i = 1; i < 8; i++) EXPECT_EQ(m68k.D[i], before.D[i]) << "d" << i;
      for (int i = 0; i < 5; i++) EXPECT_EQ(m68k.A[i], before.A[i]) << "a" << i;
    }
    EXPECT_EQ(rd8(Field_BattleTransition), c.kind);
    EXPECT_EQ(seen.tone, c.kind == 0 ? 40 : 15);
    EXPECT_EQ(seen.plane_a, c.plane_frames);
    // Frames after the scene's own: the stopped sound, the transition's
    // tone frames, the closing one.
    EXPECT_EQ(seen.frames - seen.frames_in_scene, 1 + c.tone_frames + 1);
    ASSERT_GE(seen.sounds.size(), (size_t)script.own_frames + 2);
    EXPECT_EQ(seen.sounds[script.own_frames], 0xFE);
    EXPECT_EQ(seen.sounds[script.own_frames + 1], song(c.formation));
    EXPECT_EQ(rd16(Game_Mode), 0x10);
    EXPECT_EQ(rd8(Map_LoadOptions), c.options);
    EXPECT_EQ(rd8(Field_RequestFlags), 0x07) << "bit 3 taken";
    EXPECT_EQ(rd16(Field_PrevMapNumber), 0xFFFF);
    EXPECT_EQ(rd8(Field_EncounterCounter), 10);
    EXPECT_EQ(rd16(GameMode_RoutineIndex), kFieldRoutine_Controls);
    EXPECT_EQ(rd8(Field_PendingCommand), 0);
    EXPECT_EQ(rd8(Field_PartyWalkFlags), 0);
    EXPECT_EQ(rd16(Palette_Buf + 28), kMarkColour) << "no fixed colours before a battle";
  }
}

// Numbers past the event table (161 entries), the cutscene table (34) and
// the battle songs (28) stop through the fatal path naming the number,
// before anything past a table is read.
TEST_F(EventDispatch, NumbersPastTheTablesStopNamingTheNumber) {
  struct Case {
    u16 request;
    int formation;
    const char* what;
    const char* value;
    int runs;
  };
  const Case cases[] = {
      {0x00A1, -1, "event number out of range", "$000000A1", 0},
      {0x7FFF, -1, "event number out of range", "$00007FFF", 0},
      {0x8022, -1, "cutscene number out of range", "$00000022", 0},
      {0x0001, 28, "battle formation out of range", "$0000001C", 1},
      {0x8005, 0xFF, "battle formation out of range", "$000000FF", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    prepare(c.request);
    script.formation = c.formation;
    const u32 sp = A7;
    const std::string fatal_text = kit::fatal_report([] {
      PUSH32(0x00ABCD00);
      F_05A264();
    });
    A7 = sp;
    EXPECT_NE(fatal_text.find(c.what), std::string::npos) << fatal_text;
    EXPECT_NE(fatal_text.find(c.value), std::string::npos) << fatal_text;
    EXPECT_EQ(seen.runs, c.runs);
    EXPECT_EQ(rd16(Game_Mode), 0x0C) << "no battle begun";
    EXPECT_TRUE(seen.sounds.size() == (size_t)(c.runs ? script.own_frames : 0)) << "no sound stopped";
  }
}

}  // namespace
