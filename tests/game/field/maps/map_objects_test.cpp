// A map's party, objects, chests and tile animations: the party placement
// under each load option, the three list loaders (what they write, what
// they skip, where they leave A0 however the list is consumed) and the two
// list skippers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/field/field_fixture.h"
#include "tests/game/field/map_fixture.h"
#include "tests/kit/streams.h"

namespace {

using ft::slot;

constexpr u32 kList = 0x120000;  // where a test's list lies in the cartridge

// Field slot n's 24-bit address.
u32 at(u32 n) { return Field_ObjectTable + FieldObj_Size * n; }

struct Member {
  u16 type, x, y, tx, ty, tile, facing;
  bool operator==(const Member&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Member& m) {
  return os << std::hex << "{type " << m.type << ", at " << m.x << "," << m.y << ", target " << m.tx
            << "," << m.ty << ", tile " << m.tile << ", facing " << m.facing << "}";
}
Member member(u32 n) {
  u32 s = at(n);
  return {rd16(s + FieldObj_Type),    rd16(s + FieldObj_PosX),     rd16(s + FieldObj_PosY),
          rd16(s + FieldObj_TargetX), rd16(s + FieldObj_TargetY), rd16(s + FieldObj_VramTile),
          rd16(s + FieldObj_AnimOffset)};
}

class MapObjects : public ft::FieldTest {
 protected:
  void SetUp() override {
    // The chest arts: one tile each, in colours 1, 2 and 3.
    cart.data(ChestArt_Kind1, kit::nemesis_encode(std::vector<u8>(32, 0x11)));
    cart.data(ChestArt_Kind1Alt, kit::nemesis_encode(std::vector<u8>(32, 0x22)));
    cart.data(ChestArt_Kind2, kit::nemesis_encode(std::vector<u8>(32, 0x33)));
    ft::FieldTest::SetUp();
    wr16(VDP_Control, 0x8F02);
  }
  void party(std::vector<u8> ids) {
    for (u32 i = 0; i < 6; i++) wr8(Party_Members + i, i < ids.size() ? ids[i] : 0xFF);
  }
  void entry(u16 facing, u16 line, u16 x, u16 y) { kit::ram_words(Field_MapEntry, {facing, line, x, y}); }
  // Fills slots [from, to) with a pattern the routines must leave.
  static void fill_slots(u32 from, u32 to) {
    for (u32 a = at(from); a < at(to); a++) wr8(a, 0x77);
  }
  static bool only_changed(const kit::RamSnapshot& before, u32 lo, u32 hi) {
    for (u32 a : before.changed()) {
      bool stack = a >= kit::kTestStack - 0x100 && a < kit::kTestStack;
      if (!stack && (a < lo || a >= hi)) {
        ADD_FAILURE() << "wrote " << std::hex << a;
        return false;
      }
    }
    return true;
  }
};

// ---- party placement -------------------------------------------------------------------

TEST_F(MapObjects, ThePartyStandsAlongTheEntrysLine) {
  struct Case {
    u16 line;
    s16 dx, dy;
  } cases[] = {{0, 0, 0}, {4, 0, 16}, {8, 0, -16}, {12, -16, 0}, {16, 16, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    fill_slots(0, 6);
    party({3, 1, 4, 0, 2});
    entry(8, c.line, 10, 20);
    A0 = 0x00ABCDEF;
    kit::call_routine(F_053546);
    EXPECT_EQ(A0, 0x00ABCDEFu);
    const u8 ids[5] = {3, 1, 4, 0, 2};
    for (u32 i = 0; i < 5; i++) {
      u16 x = (u16)(80 + c.dx * (s32)i), y = (u16)(160 + c.dy * (s32)i);
      EXPECT_EQ(member(i), (Member{(u16)((ids[i] + 1) * 4), x, y, x, y, (u16)(0x0534 + 8 * i), 8}))
          << "member " << i;
    }
    // The step after the last member still lands in the next slot's target.
    EXPECT_EQ(rd16(at(5) + FieldObj_TargetX), (u16)(80 + 5 * c.dx));
    EXPECT_EQ(rd16(at(5) + FieldObj_TargetY), (u16)(160 + 5 * c.dy));
    EXPECT_EQ(rd16(at(5) + FieldObj_Type), 0x7777) << "slot 5 is no member";
  }
}

TEST_F(MapObjects, APartyOfThreeLeavesSlotsThreeAndFourButForSlotThreesTarget) {
  fill_slots(0, 6);
  party({0, 1, 2});
  entry(0, 4, 10, 20);
  kit::RamSnapshot before;
  kit::call_routine(F_053546);
  EXPECT_EQ(rd16(at(2) + FieldObj_VramTile), 0x0544);
  EXPECT_EQ(rd16(at(3) + FieldObj_TargetX), 80);
  EXPECT_EQ(rd16(at(3) + FieldObj_TargetY), 208);
  for (u32 a : before.changed()) {
    bool members = a < at(3);
    bool target3 = a >= at(3) + FieldObj_TargetX && a < at(3) + FieldObj_TargetY + 2;
    bool stack = a >= kit::kTestStack - 0x100 && a < kit::kTestStack;
    EXPECT_TRUE(members || target3 || stack) << std::hex << a;
  }
  // The fraction words of the positions are not written.
  EXPECT_EQ(rd16(at(0) + FieldObj_PosX + 2), 0x7777);
}

TEST_F(MapObjects, MemberIdsAreNotCheckedOnly0xFFIsNoMember) {
  fill_slots(0, 6);
  party({0x80, 0xFE, 0xFF, 0x0A, 0xDD});
  entry(0, 0, 1, 1);
  kit::call_routine(F_053546);
  EXPECT_EQ(rd16(at(0)), 0x0204);
  EXPECT_EQ(rd16(at(1)), 0x03FC);
  EXPECT_EQ(rd16(at(2)), 0x7777);
  EXPECT_EQ(rd16(at(3)), 0x002C);
  EXPECT_EQ(rd16(at(4)), 0x0378);  // past the table's 222 entries
  // No step comes from the empty place, and only the leader takes its own
  // position as its target: slot 3's target is left; slot 4's is slot 3's step.
  EXPECT_EQ(rd32(at(3) + FieldObj_TargetX), 0x77777777u);
  EXPECT_EQ(rd16(at(4) + FieldObj_TargetX), 8);
  EXPECT_EQ(rd16(at(2) + FieldObj_TargetX), 8) << "slot 1's step";
}

TEST_F(MapObjects, AContinuedGameStandsAtTheSavedPlace) {
  for (u8 options : {0x02, 0x06, 0x0A, 0x03}) {
    SCOPED_TRACE(options);
    fill_slots(0, 6);
    party({2, 0});
    entry(0x0C, 16, 99, 99);
    wr8(Map_LoadOptions, options);
    kit::ram_words(Save_LeaderPos, {0x0123, 0x0456});
    kit::call_routine(F_053546);
    for (u32 i = 0; i < 2; i++)
      EXPECT_EQ(member(i), (Member{(u16)(i == 0 ? 12 : 4), 0x0120, 0x0450, 0x0120, 0x0450,
                                   (u16)(0x0534 + 8 * i), 0}));
    EXPECT_EQ(rd32(Field_MapEntry), 0u);
    EXPECT_EQ(rd16(MapEntry_X), 0x0024);
    EXPECT_EQ(rd16(MapEntry_Y), 0x008A);
    EXPECT_EQ(rd8(Map_LoadOptions), options) << "the options are the load's to clear";
  }
}

TEST_F(MapObjects, AScenesReloadOrAnEventPlacesNothing) {
  for (u8 options : {0x04, 0x08, 0x0C, 0x05, 0x09}) {
    SCOPED_TRACE(options);
    fill_slots(0, 6);
    party({0, 1});
    entry(4, 4, 10, 20);
    wr8(Map_LoadOptions, options);
    kit::RamSnapshot before;
    kit::call_routine(F_053546);
    EXPECT_TRUE(only_changed(before, 0, 0));
  }
}

TEST_F(MapObjects, KeptObjectsGatherTheFollowersOnTheLeader) {
  struct Case {
    const char* what;
    u16 vehicle;
    std::vector<u8> party;
    u32 gathered;  // slots 1..gathered take the leader's place
  } cases[] = {
      {"two members on foot", 0, {0, 1}, 2},
      {"five members", 0, {0, 1, 2, 3, 4}, 5},
      {"a vehicle number under 0x100 still gathers", 2, {0, 1, 2}, 3},
      {"a mode word with a high byte does not", 0x0100, {0, 1, 2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill_slots(0, 7);
    party(c.party);
    wr8(Map_LoadOptions, 0x01);
    wr16(Vehicle_Mode, c.vehicle);
    kit::ram_words(at(0) + FieldObj_PosX, {0x0100, 0x1234});
    kit::ram_words(at(0) + FieldObj_PosY, {0x0200, 0x5678});
    wr16(at(0) + FieldObj_AnimOffset, 0x000C);
    kit::RamSnapshot before;
    A0 = 0x00ABCDEF;
    kit::call_routine(F_053546);
    EXPECT_EQ(A0, 0x00ABCDEFu);
    for (u32 k = 1; k <= c.gathered; k++) {
      Member m = member(k);
      EXPECT_EQ(m, (Member{0x7777, 0x0100, 0x0200, 0x0100, 0x0200, 0x7777, 0x000C})) << k;
    }
    EXPECT_TRUE(only_changed(before, at(1), at(c.gathered + 1)));
  }
}

// ---- the list loaders -------------------------------------------------------------------

void object_list(kit::FakeCart& cart, u32 records, u16 end = 0xFFFF) {
  for (u32 i = 0; i < records; i++)
    cart.words(kList + 10 * i, {(u16)(0x0038 + 4 * i), (u16)(0x0405 + i), (u16)(0x2100 + i),
                                (u16)(12 + i), (u16)(30 + i)});
  cart.w(kList + 10 * records, end);
}

TEST_F(MapObjects, ObjectsAreCreatedFromSlot12InListOrder) {
  object_list(cart, 3, 0x8000);
  cart.attach();
  fill_slots(0, 12);
  wr16(at(13), 0x8034);  // slot 13 is taken
  A0 = kList;
  kit::call_routine(F_0536C0);  // LoadMapObjects
  EXPECT_EQ(A0, kList + 32);
  const u32 slots[3] = {12, 14, 15};
  for (u32 i = 0; i < 3; i++) {
    u32 s = at(slots[i]);
    EXPECT_EQ(rd16(s + FieldObj_Type), 0x0038 + 4 * i);
    EXPECT_EQ(rd16(s + FieldObj_AnimOffset), 0x04);
    EXPECT_EQ(rd8(s + FieldObj_Dialogue), 0x05 + i);
    EXPECT_EQ(rd16(s + FieldObj_VramTile), 0x2100 + i);
    EXPECT_EQ(rd32(s + FieldObj_PosX), (96 + 8 * i) << 16);
    EXPECT_EQ(rd32(s + FieldObj_PosY), (240 + 8 * i) << 16);
    EXPECT_EQ(rd8(s + FieldObj_Flags), 0) << "set up by the type's routine";
  }
  EXPECT_EQ(rd16(at(16)), 0);
}

TEST_F(MapObjects, SkippedOrUnplacedObjectsStillConsumeTheList) {
  struct Case {
    const char* what;
    u8 options;
    bool full;
  } cases[] = {
      {"kept for a battle", 0x01, false}, {"kept after a scene", 0x04, false},
      {"an event's own objects", 0x08, false}, {"a full object table", 0x00, true},
  };
  object_list(cart, 2);
  cart.attach();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 n = 12; n < 64; n++) wr16(at(n), c.full ? 0x8034 : 0);
    wr8(Map_LoadOptions, c.options);
    kit::RamSnapshot before;
    A0 = kList;
    kit::call_routine(F_0536C0);
    EXPECT_EQ(A0, kList + 22);
    EXPECT_TRUE(only_changed(before, 0, 0));
  }
}

// Two chests, then the end word (the loader ends at any kind byte of 0x80
// or more, the skip at the word 0xFFFF).
void chest_list(kit::FakeCart& cart, u16 end = 0xFFFF) {
  cart.b(kList, {0, 0x11, 9, 0x12, 5, 6});       // first kind, flag 9 clear
  cart.b(kList + 6, {3, 0x21, 10, 0x22, 7, 8});  // second kind, flag 10 set
  cart.w(kList + 12, end);
}

TEST_F(MapObjects, ChestsShowTheirOpenFrameWhenTheirFlagIsSet) {
  chest_list(cart, 0x8000);
  cart.attach();
  wr8(ChestFlags + 1, 0x20);  // flag 10
  wr16(at(12), 0x8038);
  A0 = kList;
  kit::call_routine(F_05373E);  // LoadTreasureChests
  EXPECT_EQ(A0, kList + 14);
  struct Want {
    u32 slot;
    u16 type, tile, facing;
    u8 bytes[4];
    u16 x, y;
  } want[] = {{13, 0x00A0, 0x04DC, 0, {0, 0x11, 9, 0x12}, 80, 96},
              {14, 0x01D4, 0x04E6, 4, {3, 0x21, 10, 0x22}, 112, 128}};
  for (const Want& w : want) {
    u32 s = at(w.slot);
    EXPECT_EQ(rd16(s + FieldObj_Type), w.type);
    EXPECT_EQ(rd16(s + FieldObj_VramTile), w.tile);
    EXPECT_EQ(rd16(s + FieldObj_AnimOffset), w.facing);
    for (u32 i = 0; i < 4; i++) EXPECT_EQ(rd8(s + FieldObj_TargetX + i), w.bytes[i]);
    EXPECT_EQ(rd32(s + FieldObj_PosX), (u32)w.x << 16);
    EXPECT_EQ(rd32(s + FieldObj_PosY), (u32)w.y << 16);
  }
}

TEST_F(MapObjects, ChestArtIsLoadedEvenWhenTheListIsSkipped) {
  struct Case {
    const char* what;
    u8 options, chunk_set;
    bool created;
    u8 first_art;
  } cases[] = {
      {"plain", 0x00, 0x07, true, 0x11},
      {"chunk set 0x32 takes the other art", 0x00, 0x32, true, 0x22},
      {"an event's objects: chests still come", 0x08, 0x07, true, 0x11},
      {"kept for a battle", 0x01, 0x07, false, 0x11},
      {"kept after a scene", 0x04, 0x07, false, 0x11},
  };
  chest_list(cart);
  cart.attach();
  wr16(VDP_Control, 0x8F02);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (u32 n = 12; n < 64; n++) wr16(at(n), 0);
    std::fill(vdp.vram + 0x9B80, vdp.vram + 0x9CE0, 0);
    wr8(Map_LoadOptions, c.options);
    wr8(Field_ChunkSet, c.chunk_set);
    A0 = kList;
    kit::call_routine(F_05373E);
    EXPECT_EQ(A0, kList + 14);
    EXPECT_EQ(rd16(at(12)), c.created ? 0x00A0 : 0);
    EXPECT_EQ(vdp.vram[0x4DC * 32], c.first_art);
    EXPECT_EQ(vdp.vram[0x4DC * 32 + 31], c.first_art);
    EXPECT_EQ(vdp.vram[0x4E6 * 32], 0x33);
  }
}

TEST_F(MapObjects, TileAnimationsTakeFreeSlotsWhateverTheOptions) {
  cart.b(kList, {0x04, 0x10, 0x7C, 0xFF, 0x18, 0x02, 0x80, 0x00});
  cart.attach();
  wr16(TileAnim_Slot + AnimSlot_Size, 0x8008);  // slot 1 taken
  wr8(Map_LoadOptions, 0x0F);
  A0 = kList;
  kit::call_routine(F_053820);  // LoadTileAnimations
  EXPECT_EQ(A0, kList + 8);
  EXPECT_EQ(rd16(TileAnim_Slot + AnimSlot_Routine), 0x0004);
  EXPECT_EQ(rd16(TileAnim_Slot + AnimSlot_Word), 0x0010);
  EXPECT_EQ(rd16(TileAnim_Slot + 2 * AnimSlot_Size), 0x007C);
  EXPECT_EQ(rd16(TileAnim_Slot + 2 * AnimSlot_Size + AnimSlot_Word), 0x00FF);
  EXPECT_EQ(rd16(TileAnim_Slot + 3 * AnimSlot_Size), 0x0018);
  EXPECT_EQ(rd16(TileAnim_Slot + 3 * AnimSlot_Size + AnimSlot_Word), 0x0002);

  // With every slot taken the records are dropped and the list consumed.
  for (u32 n = 0; n < 16; n++) wr16(TileAnim_Slot + AnimSlot_Size * n, 0x8004);
  kit::RamSnapshot before;
  A0 = kList;
  kit::call_routine(F_053820);
  EXPECT_EQ(A0, kList + 8);
  EXPECT_TRUE(only_changed(before, 0, 0));
}

TEST_F(MapObjects, ListSkippersStopJustPastTheirEndMarker) {
  cart.b(kList, {0x01, 0xFE, 0xFF, 0xFF, 0x02});
  cart.words(kList + 0x10, {0x00FF, 0xFF00, 0x7FFF, 0xFFFF, 0xFFFF});
  cart.attach();
  A0 = kList;
  kit::call_routine(F_053536);
  EXPECT_EQ(A0, kList + 3);
  EXPECT_TRUE(m68k.Z);
  A0 = kList + 0x10;
  kit::call_routine(F_05353E);
  EXPECT_EQ(A0, kList + 0x18) << "word by word: 0xFF00 0x7FFF is no end";
}

}  // namespace
