// The party-change cutscenes through the dispatcher: the member's object
// built where the person stood (as its routine finds it on its first run),
// the roster place, the macro calls with the roster as it stands then, the
// map object cleared; Duzo leaving from each place and absent; the walk-off
// loops that test before each frame; Ziva's sequence over its maps.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/story/cutscene_kit.h"

namespace {

using ck::MapLoad;
using ck::member_type;
using st::slot;

// A slot's type, facing, tile and place as a text.
std::string object_text(u32 o) {
  char b[64];
  std::snprintf(b, sizeof b, "%04X f%02X t%04X %04X,%04X", rd16(o + FieldObj_Type),
                rd16(o + FieldObj_AnimOffset), rd16(o + FieldObj_VramTile), rd16(o + FieldObj_PosX),
                rd16(o + FieldObj_PosY));
  return b;
}

bool slot_clear(u32 n) {
  for (u32 i = 0; i < FieldObj_Size; i++)
    if (rd8(slot(n) + i)) return false;
  return true;
}

class PartyChange : public ck::CutsceneTest {
 protected:
  std::vector<std::string> macro_calls;  // "add 03 @0001020 3FF"
  std::vector<std::string> set_ups;      // each member routine's object at its first run

  void SetUp() override {
    ck::CutsceneTest::SetUp();
    rec.on(st::at::Event_AddMacro, "Event_AddMacro", "d0.b",
           [this] { macro_calls.push_back(note("add", D0)); });
    rec.on(0x063B3A, "F_063B3A", "d0.b", [this] { macro_calls.push_back(note("remove", D0)); });
    // Walkers: the first run sets the object up, later runs step it.
    for (auto [addr, name] : {std::pair{ck::at::FieldObj_NPCDuzoSequence, "FieldObj_NPCDuzoSequence"},
                              {ck::at::FieldObj_NPCScriptMove, "FieldObj_NPCScriptMove"}})
      rec.on(addr, name, "a4", [] {
        if (!(rd16(A4 + FieldObj_Type) & 0x8000))
          wr16(A4 + FieldObj_Type, rd16(A4 + FieldObj_Type) | 0x8000);
        else
          ck::CutsceneTest::step_to_target();
      });
    for (auto [addr, name] : {std::pair{ck::at::FieldObj_Duzo, "FieldObj_Duzo"},
                              {ck::at::FieldObj_Duro, "FieldObj_Duro"},
                              {ck::at::FieldObj_Ziva, "FieldObj_Ziva"}})
      rec.on(addr, name, "a3 a4", [this] {
        set_ups.push_back(object_text(A4));
        wr16(A4 + FieldObj_Type, rd16(A4 + FieldObj_Type) | 0x8000);
      });
  }
  void reset() {
    rec.clear();
    loads.clear();
    sounds.clear();
    macro_calls.clear();
    set_ups.clear();
    clear_objects();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
  }
  static std::string note(const char* what, u32 id) {
    return std::string(what) + " " + std::to_string(id & 0xFF) + " @" + ck::party_hex();
  }
  // The party's objects, each on its own spot.
  void party_objects(std::initializer_list<u8> ids) {
    party(ids);
    u32 n = 0;
    for (u8 id : ids) object(n, member_type(id), (u16)(0x0100 + 0x10 * n), 0x0100), n++;
  }
};

TEST_F(PartyChange, DuzoJoinsFourthFacingTheParty) {
  for (u16 facing : {0x00, 0x04, 0x08, 0x0C}) {
    SCOPED_TRACE(facing);
    reset();
    party_objects({0, 1, 2});
    wr16(slot(0) + FieldObj_AnimOffset, facing);
    object(16, 0x81C0, 0x0150, 0x0170);
    for (u32 i = 0x08; i < 0x30; i++) wr8(slot(16) + i, 0x77);
    for (u32 i = 0; i < FieldObj_Size; i++) wr8(slot(3) + i, 0x99);
    std::vector<u8> layout;
    rec.on(st::at::Event_GetAndRunDialogue5, "Event_GetAndRunDialogue5", "d0.b",
           [&] { layout.push_back(rd8(Text_CutsceneMode)); }, 1);
    wr16(Field_PrevMapNumber, 0x0021);
    run_cutscene(2, 0x073F9C);
    char turn[32];
    std::snprintf(turn, sizeof turn, "a4=FFC400 d0=%04X", facing ^ 4);
    EXPECT_EQ(rec.regs_of("Event_UpdateObjFacing"), std::vector<std::string>{turn});
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue5"), std::vector<std::string>{"d0=03"});
    EXPECT_EQ(layout, std::vector<u8>{1});
    EXPECT_EQ(ck::party_hex(), "00010203FF");
    EXPECT_EQ(set_ups, std::vector<std::string>{"0010 f00 t054C 0150,0170"});
    EXPECT_EQ(rec.regs_of("FieldObj_Duzo"), std::vector<std::string>{"a3=FFC400 a4=FFC0C0"});
    EXPECT_EQ(rd16(slot(3)), 0x8010);
    EXPECT_TRUE(slot_clear(16));
    EXPECT_EQ(macro_calls, std::vector<std::string>{"add 3 @00010203FF"});
    EXPECT_TRUE(flag_set(EventFlags, 0x11));
    EXPECT_EQ(rd8(Field_MusicID), 0);
    EXPECT_EQ(rd16(Field_PrevMapNumber), 0xFFFF);
    EXPECT_EQ(sounds, (std::vector<u8>{0x94, 0xFB}));
    EXPECT_TRUE(answered_reload());
  }
}

// Duzo leaves from each place, Duro taking the place with the tile of that
// place; with Duzo absent only the walk-off runs and nothing is written
// outside the object table or the roster. Both walk-off loops test before
// each frame.
TEST_F(PartyChange, DuzoLeavesDuroTakesHisPlace) {
  struct Case {
    std::vector<u8> party;
    int place;         // Duzo's, -1 absent
    u16 duzo_y;        // his party object's Y (the walk ends at 0x0300)
    u16 leader_to_go;  // pixels the leader still walks
    const char* after;
  };
  const Case cases[] = {
      {{0, 3, 1, 2}, 1, 0x02F8, 4, "00040102FF"},
      {{0, 1, 3}, 2, 0x02FC, 0, "000104FFFF"},
      {{0, 1, 2, 3}, 3, 0x0300, 2, "00010204FF"},
      {{0, 1, 2, 5, 3}, 4, 0x02F0, 0, "0001020504"},
      {{0, 1, 2}, -1, 0x02F8, 3, "000102FFFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    reset();
    party(std::initializer_list<u8>{});
    for (u32 n = 0; n < c.party.size(); n++) {
      wr8(Party_Members + n, c.party[n]);
      object(n, member_type(c.party[n]), (u16)(0x0100 + 0x10 * n), 0x0100);
    }
    wr16(slot(0) + FieldObj_TargetX, (u16)(0x0100 + c.leader_to_go));
    if (c.place >= 0) {
      const u32 d = slot(c.place);
      wr16(d + FieldObj_PosY, c.duzo_y);
      wr16(d + FieldObj_TargetX, 0x0123);
      wr16(d + FieldObj_TargetY, 0x0300);
    } else {
      object(18, 0x8190, 0x01F0, c.duzo_y);
    }
    object(14, 0x81A0, 0x01A0, 0x01B0);
    object(12, 0x81B0, 0x01E0, 0x02F0);
    const u32 duzo_stats = CharStats + 3 * CharStats_Size;
    wr8(duzo_stats + CharStat_Status, 0x05);
    std::vector<u8> below(0x40 + 10);
    for (u32 i = 0; i < 0x40; i++) wr8(Field_ObjectTable - 0x40 + i, (u8)i);
    for (u32 i = 0; i < 10; i++) wr8(Party_Members - 10 + i, (u8)(0xA0 + i));
    std::vector<std::string> duzo_first_run;
    int duzo_runs = 0;
    rec.on(ck::at::FieldObj_NPCDuzoSequence, "FieldObj_NPCDuzoSequence", "a4", [&] {
      if (duzo_runs++ == 0)
        duzo_first_run.push_back(object_text(A4) + " >" + std::to_string(rd16(A4 + 0x38)) + "," +
                                 std::to_string(rd16(A4 + 0x3A)));
      if (!(rd16(A4 + FieldObj_Type) & 0x8000))
        wr16(A4 + FieldObj_Type, rd16(A4 + FieldObj_Type) | 0x8000);
      else
        ck::CutsceneTest::step_to_target();
    });

    run_cutscene(7, 0x074034);

    EXPECT_EQ(loads, (std::vector<MapLoad>{{rd32(Field_MapNumber), {0, 0, 0x3C, 0x3C}, true,
                                            loads.empty() ? "" : loads[0].party}}));
    EXPECT_EQ(ck::party_hex(), c.after);
    const int walk = 0x0300 - c.duzo_y;
    EXPECT_EQ(rec.count("FieldObj_NPCScriptMove"), walk) << "the walk-off's frames";
    EXPECT_EQ(rec.count("RunSingleObject"), c.leader_to_go) << "the leader's frames";
    EXPECT_EQ(rd16(slot(12)), 0x8194);
    EXPECT_EQ(rd16(slot(0) + FieldObj_PosX), 0x0100 + c.leader_to_go);
    EXPECT_EQ(rec.regs_of("Event_MoveCamera"),
              std::vector<std::string>{"d0=" + [&] {
                char b[24];
                std::snprintf(b, sizeof b, "%04X d1=0100 d2=0002", 0x0100 + c.leader_to_go);
                return std::string(b);
              }()});
    if (c.place >= 0) {
      char tile[16];
      std::snprintf(tile, sizeof tile, "%04X", 0x0534 + 8 * c.place);
      char duzo[64];
      std::snprintf(duzo, sizeof duzo, "0190 f00 t0487 %04X,%04X >291,768", 0x0100 + 0x10 * c.place,
                    c.duzo_y);
      EXPECT_EQ(duzo_first_run, std::vector<std::string>{duzo});
      EXPECT_EQ(set_ups, std::vector<std::string>{std::string("0014 f00 t") + tile + " 01A0,01B0"});
      char regs[32];
      std::snprintf(regs, sizeof regs, "a3=FFC380 a4=%06X", slot(c.place) & 0xFFFFFF);
      EXPECT_EQ(rec.regs_of("FieldObj_Duro"), std::vector<std::string>{regs});
      EXPECT_TRUE(slot_clear(14));
      EXPECT_EQ(rd8(duzo_stats + CharStat_Status), 0);
      EXPECT_EQ(macro_calls, (std::vector<std::string>{"remove 3 @" + loads[0].party,
                                                       std::string("add 4 @") + c.after}));
    } else {
      EXPECT_TRUE(set_ups.empty());
      EXPECT_TRUE(macro_calls.empty());
      EXPECT_EQ(rd16(slot(14)), 0x81A0) << "Duro stays a map object";
      EXPECT_EQ(rd8(duzo_stats + CharStat_Status), 0x05);
    }
    for (u32 i = 0; i < 0x40; i++) EXPECT_EQ(rd8(Field_ObjectTable - 0x40 + i), i) << "below the table";
    for (u32 i = 0; i < 10; i++) EXPECT_EQ(rd8(Party_Members - 10 + i), 0xA0 + i) << "before the roster";
    EXPECT_TRUE(flag_set(EventFlags, 0x30));
    EXPECT_EQ(sounds, std::vector<u8>{0x81});
    EXPECT_FALSE(answered_reload());
  }
}

class ZivaJoins : public PartyChange {};

TEST_F(ZivaJoins, FifthAfterTwoMapsAndTheirWalks) {
  for (bool in_column : {true, false}) {
    SCOPED_TRACE(in_column);
    reset();
    party_objects({0, 1, 2, 3});
    object(12, 0x8184, in_column ? 0x0100 : 0x0180, 0x00C0);
    wr32(Field_MapNumber, 0x00420041);
    wr16(Text_Resume_Ptr, 0x3456);
    for (u32 i = 0; i < 64; i++) wr16(Palette_Buf + 2 * i, 0x0222);
    std::vector<std::string> moves;  // each walk: who, where, the walk flags and the pace
    auto note_move = [&](const char* kind) {
      char b[64];
      std::snprintf(b, sizeof b, "%s %06X %04X,%04X flags %d speed %d", kind, A4 & 0xFFFFFF,
                    D0 & 0xFFFF, D1 & 0xFFFF, rd8(Field_PartyWalkFlags), rd8(Field_MoveSpeed));
      moves.push_back(b);
      object(((A4 & 0xFFFFFF) - Field_ObjectTable) / FieldObj_Size, rd16(A4), (u16)D0, (u16)D1);
    };
    rec.on(st::at::Event_MoveObject, "Event_MoveObject", "a4 d0.w d1.w", [&] { note_move("object"); }, 1);
    std::string figure;  // slot 19 as the leader's walk on map 0x24 starts
    rec.on(st::at::Event_MoveCharacter, "Event_MoveCharacter", "a4 d0.w d1.w",
           [&] {
             if ((D1 & 0xFFFF) == 0x00F0)
               figure = object_text(slot(19)) + " >" + std::to_string(rd16(slot(19) + 0x3A));
             note_move("member");
           },
           1);
    std::vector<u16> red;
    rec.frame_wait(ck::at::PalFadeOut_ClrSpriteTbl, "PalFadeOut_ClrSpriteTbl", [&] {
      take_sound();
      for (u32 i = 11; i < 15; i++) red.push_back(rd16(Palette_Buf + 2 * i));
    });
    wr8(Field_MoveSpeed, 1);

    run_cutscene(9, 0x0745DE, 8000);

    std::vector<std::string> want;
    if (!in_column) want.push_back("object FFC300 0100,00C0 flags 0 speed 1");
    const std::vector<std::string> rest = {
        "object FFC340 0210,0140 flags 0 speed 1", "object FFC300 0200,0140 flags 0 speed 0",
        "member FFC000 0200,0160 flags 0 speed 1", "member FFC000 01E0,0160 flags 0 speed 1",
        "member FFC000 01F0,0240 flags 4 speed 1", "object FFC300 01E0,0240 flags 4 speed 1",
        "object FFC340 01F0,0170 flags 4 speed 0", "object FFC340 01F0,0240 flags 4 speed 1",
        "member FFC000 01E0,00F0 flags 0 speed 1",
        // Ziva, the fifth member placed at the entry, steps 16 pixels right
        // and down.
        "object FFC100 01F0,00B0 flags 0 speed 1"};
    want.insert(want.end(), rest.begin(), rest.end());
    EXPECT_EQ(moves, want);
    // The person turns only after stepping into the leader's column.
    const auto turns = rec.regs_of("Event_UpdateObjFacing");
    EXPECT_EQ(std::count(turns.begin(), turns.end(), "a4=FFC300 d0=0000"), in_column ? 0 : 1);
    if (!in_column) {
      EXPECT_EQ(turns.front(), "a4=FFC300 d0=0000");
    }
    EXPECT_EQ(rec.regs_of("Event_RunDialogue5"), std::vector<std::string>{"a0=FF3456"});
    EXPECT_EQ(rec.regs_of("Panel_Create"),
              (std::vector<std::string>{"d0=0033", "d0=0034", "d0=003B", "d0=003C"}));
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue5"),
              (std::vector<std::string>{"d0=00", "d0=03", "d0=04"}));
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue"), (std::vector<std::string>{"d0=01", "d0=02"}));
    EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"), std::vector<std::string>{"d0=001F7190"});
    // One second of red in colours 12 and 13 of line 0 before the fade.
    EXPECT_EQ(std::vector<u16>(red.end() - 4, red.end()),
              (std::vector<u16>{0x0222, 0x000E, 0x000E, 0x0222}));

    const std::vector<MapLoad> want_loads = {
        {0x00420041, {0, 0, 0, 0}, true, "0001020300"},
        {0x00AD00AC, {4, 4, 0x3C, 0x4C}, false, "00010203FF"},
        {0x00AD00AC, {4, 4, 0x3C, 0x4C}, true, "00010203FF"},
        {0x00240000, {0, 0, 0x3C, 0x14}, false, "0001020305"},
        {0x00000024, {0, 0, 0xC6, 0xA4}, false, "0001020305"},
    };
    ASSERT_EQ(loads.size(), want_loads.size());
    for (size_t i = 1; i < loads.size(); i++) EXPECT_EQ(loads[i], want_loads[i]) << i;
    EXPECT_TRUE(loads[0].keep);
    EXPECT_EQ(loads[0].map_long, 0x00420041u);
    // Ziva's object where she last stood, set up by her routine.
    EXPECT_EQ(set_ups, std::vector<std::string>{"0018 f00 t055C 01F0,0240"});
    EXPECT_EQ(rec.regs_of("FieldObj_Ziva"), std::vector<std::string>{"a3=FFC340 a4=FFC100"});
    EXPECT_EQ(macro_calls, std::vector<std::string>{"add 5 @0001020305"});
    // The figure of slot 19 on map 0x24, walking down to 0x00F0.
    EXPECT_EQ(figure, "0194 f00 t04A5 01F0,00A0 >240");
    EXPECT_EQ(rec.regs_of("NemDecomp"), std::vector<std::string>{"a0=1289FA"});
    EXPECT_TRUE(flag_set(EventFlags, 0x34));
    EXPECT_TRUE(flag_set(EventFlags, 0x35));
    EXPECT_EQ(rd8(Field_MusicID), 0x8C);
    EXPECT_EQ(sounds.back(), 0x8C);
    EXPECT_FALSE(answered_reload());
  }
}

}  // namespace
