// The party scenes with each character they look up missing from the
// party: a lookup keeps the object chosen before, and where that is no
// object slot (the scene came from a dialogue with A4 elsewhere) the
// character's step is left out. Either way only the object table and the
// scene's own cells change.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/story/party_scene_kit.h"

namespace {

using ft::slot;

class AbsentCharacters : public ps::PartySceneTest {
 protected:
  void SetUp() override {
    cart.longs(Quake_ShakeSteps, {1, 1, 1, 1, 2, 2, 2, 2});
    cart.longs(Quake_ShakeSteps2, {3, 3, 3, 3, 4, 4, 4, 4});
    cart.words(PlateGlow_Colours, {0x0002, 0x0004, 0x8000});
    cart.words(LandCrawler_PartySpots, {0, 0x100, 0x100, 4, 0x110, 0x100, 5, 0x120, 0x100, 6,
                                        0x130, 0x100});
    ps::PartySceneTest::SetUp();
    // What the scenes wait for from their objects: the chest opens and
    // frees its slot, the burst's first object leaves, the prop ends its
    // animation, the last Dovrin figure's frame timer runs out.
    on_objects = [] {
      const u32 chest = slot(12), burst = slot(14);
      if (rd16(chest + FieldObj_Type) == 0x81D4 && rd16(chest + FieldObj_AnimOffset) == 4)
        wr16(chest + FieldObj_Type, 0);
      if (rd16(burst + FieldObj_Type) == 0x01FC) wr16(burst + FieldObj_Type, 0);
      if (rd16(chest + FieldObj_Type) == 0x020C) {
        wr16(chest + FieldObj_AnimOffset, 0x0C);
        wr8(chest + FieldObj_Flags, rd8(chest + FieldObj_Flags) | 4);
      }
    };
    rec.on(st::at::RunSingleObject, "RunSingleObject", "a4", [] {
      const u32 o = A4;
      if ((o & 0xFFFFFF) == (slot(19) & 0xFFFFFF) && rd8(o + FieldObj_FrameTimer))
        wr8(o + FieldObj_FrameTimer, rd8(o + FieldObj_FrameTimer) - 1);
    });
  }
};

struct Case {
  const char* name;
  m68k_func* event;
  std::vector<u8> members;  // the whole cast, the absent one left out below
  std::vector<u8> flags;    // event flags set beforehand
};

TEST_F(AbsentCharacters, OnlyObjectSlotsAndTheSceneCellsChange) {
  const Case cases[] = {
      {"earthquake", F_06E0EA, {0, 3, 4, 5, 6}, {}},
      {"engine glow", F_06E75A, {0, 3, 4, 5, 6}, {}},
      {"wand chest", F_06EA16, {0, 3, 4}, {}},
      {"fort barrier", F_06EC62, {0, 3, 4, 5, 6}, {0x63}},
      {"Dovrin", F_06EEBE, {0, 1, 3}, {}},
      {"basement door", F_06F1A4, {0, 4, 1}, {0x30}},
      {"first vehicle", F_06DEBE, {0, 4, 5, 6}, {}},
  };
  for (const Case& c : cases) {
    for (u8 absent : c.members) {
      SCOPED_TRACE(std::string(c.name) + " without " + std::to_string(absent));
      std::vector<u8> cast;
      for (u8 id : c.members)
        if (id != absent) cast.push_back(id);
      for (u32 i = 0; i < Party_Places; i++)
        wr8(Party_Members + i, i < cast.size() ? cast[i] : 0xFF);
      for (u32 n = 0; n < FieldObj_Count; n++) wr16(slot(n) + FieldObj_Type, 0);
      for (u32 n = 0; n < cast.size(); n++) object(n, kMemberType, (u16)(0x200 + 32 * n), 0x200);
      object(12, 0x81D4, 0x1E0, 0x180);  // the map's figure, chest or door
      wr16(slot(18) + FieldObj_Work, 140);
      for (u32 i = 0; i < 0x20; i++) wr8(EventFlags + i, 0);
      for (u8 f : c.flags) wr8(EventFlags + f / 8, rd8(EventFlags + f / 8) | (0x80 >> (f % 8)));
      A4 = 0x00FF2000;  // the requester's A4 is no object slot
      kit::RamSnapshot before;
      rec.clear();
      frame_sounds.clear();
      run(c.event, 20000);
      auto allowed = scene_cells();
      allowed.push_back({Field_ObjectTable, Field_ObjectTableEnd});
      allowed.push_back({Map_LoadOptions, Map_LoadOptions + 1});
      allowed.push_back({Field_MusicID, Field_MusicID + 1});
      allowed.push_back({Field_BattleRequest, Field_BattleRequest + 1});
      allowed.push_back({Field_RequestFlags, Field_RequestFlags + 1});
      allowed.push_back({Field_MapNumber, Field_MapNumber + 4});
      allowed.push_back({Field_MapEntry, Field_MapEntry + 8});
      allowed.push_back({Vehicle_Mode, Vehicle_Mode + 2});
      allowed.push_back({Inventory, Inventory + Inventory_Size});
      expect_changed_only(before, allowed);
    }
  }
}

}  // namespace
