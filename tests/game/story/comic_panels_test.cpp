// The comic-panel cutscenes run alone as the dispatcher calls them: the
// panels closed by the count they find, the battle each asks for with the
// song and load options for the map after it, the Alzvine map change with
// the map objects stopped and the prop's fall, the item taken from the bag
// only where GetItem found it, and the rescue's heal clamped to the maximum.
#include <gtest/gtest.h>

#include "tests/game/story/cutscene_kit.h"

namespace {

using ck::MapLoad;
using st::slot;

constexpr u8 kItem = 0x8D;

class ComicPanels : public ck::CutsceneTest {
 protected:
  std::vector<int> destroyed_at;  // the panel count each Panel_Destroy found
  std::vector<std::string> order;  // destroys and plane sends, in order

  void SetUp() override {
    ck::CutsceneTest::SetUp();
    // Panel_Destroy answers the id of the panel left on top in D0.
    rec.on(ck::at::Panel_Destroy, "Panel_Destroy", "", [this] {
      destroyed_at.push_back(rd8(Panel_Count));
      order.push_back("destroy");
      if (rd8(Panel_Count)) wr8(Panel_Count, (u8)(rd8(Panel_Count) - 1));
      D0 = rd8(Panel_Count) ? 0x30 + rd8(Panel_Count) : 0;
    });
    rec.frame_wait(st::at::DMAPlanes_VInt, "DMAPlanes_VInt", [this] {
      take_sound();
      order.push_back("send");
    });
    rec.on(ck::at::RecoverStats, "RecoverStats")
        .on(ck::at::VDP_EnableDisplay, "VDP_EnableDisplay")
        .on(0x051C34, "MapSetup52")
        .on(st::at::RunSingleObject, "RunSingleObject", "a4");  // the prop stands still
  }
  void reset() {
    rec.clear();
    loads.clear();
    sounds.clear();
    destroyed_at.clear();
    order.clear();
    for (u32 i = 0; i < 32; i++) wr8(EventFlags + i, 0);
    wr8(Field_RequestFlags, 0);
    wr8(Map_LoadOptions, 0);
    wr8(Panel_Count, 0);
  }
  // Runs the routine alone; its answer must be "map shown" (D0 = 1, Z clear).
  void run_alone(m68k_func* fn) {
    run(fn, 8000);
    EXPECT_EQ(D0, 1u);
    EXPECT_FALSE(m68k.Z);
  }
};

// The first closing takes every panel open then (the five just shown and
// any left before); the second, after two more, sends the planes after each.
TEST_F(ComicPanels, AlzvineClosesPanelsByTheirCountAndAsksForBattleOne) {
  for (u8 open_before : {0, 1}) {
    SCOPED_TRACE((int)open_before);
    reset();
    party({0, 1, 2});
    clear_objects();
    for (u32 n = 12; n < 20; n++) object(n, (u16)(0x8180 + n), (u16)(0x0100 + n), 0x0100);
    wr8(Panel_Count, open_before);
    wr16(Text_Resume_Ptr, 0x3456);
    wr8(Field_MusicID, 0x91);
    std::string prop_at_dialogue;
    rec.on(st::at::Event_GetAndRunDialogue2, "Event_GetAndRunDialogue2", "d0.b", [&] {
      char b[48];
      std::snprintf(b, sizeof b, "%04X t%04X %04X,%04X", rd16(slot(19)), rd16(slot(19) + 0x16),
                    rd16(slot(19) + 0x30), rd16(slot(19) + 0x34));
      prop_at_dialogue = b;
    });
    std::vector<u16> stopped;  // slots 12-19 types at the set-up entry's call
    rec.on(0x051C34, "MapSetup52", "", [&] {
      for (u32 n = 12; n < 20; n++) stopped.push_back(rd16(slot(n)));
    });

    run_alone(F_0741E6);

    std::vector<int> first(5 + open_before);
    for (int i = 0; i < 5 + open_before; i++) first[i] = 5 + open_before - i;
    std::vector<int> want = first;
    want.insert(want.end(), {2, 1});
    EXPECT_EQ(destroyed_at, want);
    // Closing A sends once after all, closing B after each.
    std::vector<std::string> closing;
    for (size_t i = 0; i < order.size(); i++)
      if (order[i] == "destroy") closing.push_back(order[i] + (i + 1 < order.size() ? "+" + order[i + 1] : ""));
    std::vector<std::string> want_closing(first.size() - 1, "destroy+destroy");
    want_closing.insert(want_closing.end(), {"destroy+send", "destroy+send", "destroy+send"});
    EXPECT_EQ(closing, want_closing);
    EXPECT_EQ(rec.count("Panel_Create"), 11);
    EXPECT_EQ(rec.regs_of("Event_RunDialogue5"), std::vector<std::string>{"a0=FF3456"});

    EXPECT_EQ(loads, (std::vector<MapLoad>{{0x00240000, {0x0C, 0x10, 0x44, 0x3E}, false, "000102FFFF"}}));
    EXPECT_EQ(rec.names_of({"RecoverStats", "RefreshMap"}),
              (std::vector<std::string>{"RecoverStats", "RefreshMap"}));
    EXPECT_EQ(stopped, std::vector<u16>(8, 0)) << "the map objects' type words cleared";
    EXPECT_EQ(rec.regs_of("MoveByVelocity"),
              std::vector<std::string>{"a4=FFC4C0 d0=00000000 d1=00008000 d2=003F"});
    EXPECT_EQ(prop_at_dialogue, "0188 t03A5 01E0,00C0") << "half a pixel a frame for 64 frames";
    EXPECT_EQ(rd16(slot(19)), 0);
    EXPECT_EQ(rec.regs_of("Event_MoveCamera"),
              (std::vector<std::string>{"d0=01E0 d1=00A0 d2=0001", "d0=01E0 d1=00E0 d2=0002"}));
    EXPECT_EQ(rec.regs_of("DialogueTreesToRAM"),
              (std::vector<std::string>{"d0=001E0BA0", "d0=001E0BA0", "d0=001E1980"}));

    EXPECT_TRUE(flag_set(EventFlags, 0x33));
    EXPECT_EQ(rd8(Field_BattleRequest), 1);
    EXPECT_EQ(rd8(Field_RequestFlags), 0x08);
    EXPECT_EQ(rd8(Map_LoadOptions), 0x88);
    EXPECT_EQ(rd8(Field_MusicID), 0x84);
  }
}

// Item 0x8D leaves the bag and the bag is packed; a bag without it is not
// changed, a full one included, where GetItem's A0 ends on the money.
TEST_F(ComicPanels, AlzvineTakesTheItemOnlyWhereFound) {
  struct Case {
    const char* name;
    std::vector<u8> bag, after;
  };
  std::vector<u8> full(Inventory_Size, 0x11);
  const Case cases[] = {
      {"found", {0x05, 0x06, kItem, 0x07}, {0x05, 0x06, 0x07}},
      {"found twice", {kItem, 0x06, kItem}, {0x06, kItem}},
      {"missing", {0x05, 0x06}, {0x05, 0x06}},
      {"empty", {}, {}},
      {"full without it", full, full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    party({0});
    for (u32 i = 0; i < Inventory_Size; i++) wr8(Inventory + i, i < c.bag.size() ? c.bag[i] : 0);
    wr32(Party_Money, 0x12345678);
    run_alone(F_0741E6);
    std::vector<u8> bag;
    for (u32 i = 0; i < Inventory_Size && rd8(Inventory + i); i++) bag.push_back(rd8(Inventory + i));
    EXPECT_EQ(bag, c.after);
    EXPECT_EQ(rd32(Party_Money), 0x12345678u);
  }
}

// Vezi's rescue: the two panels left open closed one by one, then each
// member up by 28 HP to at most the maximum and standing again; the
// heal stops at the roster's end, after five members at most.
TEST_F(ComicPanels, VeziRescueHealsAndAsksForBattleFour) {
  struct Member {
    u8 id;
    u16 hp, max;
    u16 hp_after;
  };
  struct Case {
    const char* name;
    std::vector<Member> members;  // the roster, in order
    std::vector<u8> past_end;     // ids after the roster (not healed)
  };
  const Case cases[] = {
      {"clamps and raises",
       {{0, 90, 100, 100}, {1, 0, 50, 28}, {2, 72, 100, 100}, {3, 71, 100, 99}},
       {4}},
      {"five, the sixth byte not read",
       {{0, 10, 20, 20}, {1, 10, 100, 38}, {2, 5, 30, 30}, {3, 200, 150, 150}, {4, 0, 10, 10}},
       {5}},
      {"above the maximum comes down", {{6, 120, 100, 100}}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    for (u32 i = 0; i < Party_Places + 1; i++) wr8(Party_Members + i, 0xFF);
    for (u32 id = 0; id < 11; id++) {
      const u32 r = CharStats + id * CharStats_Size;
      wr16(r + CharStat_HP, 7);
      wr16(r + CharStat_MaxHP, 300);
      wr8(r + CharStat_Status, 0x04);
    }
    for (u32 i = 0; i < c.members.size(); i++) {
      const Member& m = c.members[i];
      wr8(Party_Members + i, m.id);
      const u32 r = CharStats + m.id * CharStats_Size;
      wr16(r + CharStat_HP, m.hp);
      wr16(r + CharStat_MaxHP, m.max);
    }
    if (c.members.size() == Party_Places) wr8(Party_Members + Party_Places, c.past_end[0]);
    wr8(Panel_Count, 1);  // the conversation's panel
    wr16(Text_Resume_Ptr, 0x2468);

    run_alone(F_074A7E);

    for (const Member& m : c.members) {
      const u32 r = CharStats + m.id * CharStats_Size;
      EXPECT_EQ(rd16(r + CharStat_HP), m.hp_after) << (int)m.id;
      EXPECT_EQ(rd8(r + CharStat_Status), 0) << (int)m.id;
    }
    for (u8 id : c.past_end) {
      const u32 r = CharStats + id * CharStats_Size;
      EXPECT_EQ(rd16(r + CharStat_HP), 7) << (int)id;
      EXPECT_EQ(rd8(r + CharStat_Status), 0x04) << (int)id;
    }
    EXPECT_EQ(destroyed_at, (std::vector<int>{2, 1}));
    EXPECT_EQ(rec.regs_of("Event_RunDialogue2"), std::vector<std::string>{"a0=FF2468"});
    EXPECT_EQ(rec.regs_of("Event_GetAndRunDialogue3"), std::vector<std::string>{"d0=42"});
    EXPECT_EQ(rec.regs_of("Panel_Create"), (std::vector<std::string>{"d0=0040", "d0=0042"}));
    EXPECT_TRUE(flag_set(EventFlags, 0x42));
    EXPECT_EQ(rd8(Field_BattleRequest), 4);
    EXPECT_EQ(rd8(Field_RequestFlags), 0x08);
    EXPECT_EQ(rd8(Map_LoadOptions), 0x88);
    EXPECT_EQ(rd8(Field_MusicID), 0xA9);
  }
}

}  // namespace
