// The battle object runner: dispatch by type range and entry, the frame's
// sprite list (80 entries and its end marker), objects created during the
// frame, codes without a routine; the allocator, the search by type and
// the child set-ups.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace {

using okit::Obj;

class Runner : public okit::ObjectTest {};

// What a test object saw on entry.
struct Entry {
  u32 slot, a0, d0, counter;
  bool operator==(const Entry& o) const {
    return slot == o.slot && a0 == o.a0 && d0 == o.d0 && counter == o.counter;
  }
};
std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << std::hex << "{slot 0x" << e.slot << ", a0 0x" << e.a0 << ", d0 0x" << e.d0
            << ", counter " << std::dec << e.counter << "}";
}
std::vector<Entry> entries;

// Records its entry; the stack holds the runner's counter above the return
// address. Changes the registers the runner must not rely on.
u32 recording_object() {
  entries.push_back({A4, A0 & 0xFFFFFF, D0 & 0xFFFF, rd16(A7 + 4)});
  D0 = D1 = D6 = A0 = A1 = A3 = 0x12345678;
  return RTS();
}

TEST_F(Runner, DispatchesByRangeAndEntryWithTheOffsetInD0) {
  struct Case {
    u16 type;
    u32 code;   // the entry the object reaches
    u32 table;  // its range's table
    u32 d0;     // code - the range's first code
  } cases[] = {
      {0x8000, 0, BattleObj_PtrTbl0, 0},  // bit 15 alone: code 0
      {0x0003, 0, BattleObj_PtrTbl0, 0},  // bits 1-0 ignored
      {60, 60, BattleObj_PtrTbl0, 60},
      {64, 64, BattleObj_PtrTbl64, 0},
      {0x8000 | 296, 296, BattleObj_PtrTbl64, 232},
      {300, 300, BattleObj_PtrTbl300, 0},
      {576 + 2, 576, BattleObj_PtrTbl576, 0},
      {1020, 1020, BattleObj_PtrTbl800, 220},
      {1208, 1208, BattleObj_PtrTbl1024, 184},
      {0x8534, 0x534, BattleObj_PtrTbl1212, 0x534 - 1212},
      {1736, 1736, BattleObj_PtrTbl1212, 524},
      {1792, 1792, BattleObj_PtrTbl1792, 0},
      {2236, 2236, BattleObj_PtrTbl2072, 164},
      {2356, 2356, BattleObj_PtrTbl2240, 116},
  };
  okit::Types types(cart);
  for (const Case& c : cases) types.add(c.code, recording_object);
  types.install();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(okit::type_entry(c.code), c.table + c.d0);
    okit::clear_slots();
    Obj(5).type(c.type).flags(0x02);  // hidden: draws nothing
    entries.clear();
    kit::call_routine(F_036676);
    std::vector<Entry> want = {{battle_obj_slot(5), rd32(c.table + c.d0), c.d0, 63 - 5}};
    EXPECT_EQ(entries, want);
  }
}

TEST_F(Runner, ACodeWithoutATableEntryOrRoutineStopsThroughTheFatalPath) {
  okit::Types types(cart);
  types.add(64, recording_object);
  types.install();
  cart.l(okit::type_entry(68), 0x123450);  // an entry naming no routine
  struct Case {
    u16 type;
    const char* text;
  } cases[] = {
      {1740, "type 0x06CC (slot 3) has no entry"},
      {0x8000 | 1788, "type 0x06FC (slot 3) has no entry"},
      {2360, "type 0x0938 (slot 3) has no entry"},
      {0x7FFC, "type 0x7FFC (slot 3) has no entry"},
      {68, "type 0x0044 (slot 3): its routine $123450 is not part"},
  };
  for (const Case& c : cases) {
    okit::clear_slots();
    Obj(1).type(64).flags(0x02);
    Obj(3).type(c.type);
    entries.clear();
    std::string report = okit::fatal_report([] { kit::call_routine(F_036676); });
    EXPECT_NE(report.find(c.text), std::string::npos) << report;
    EXPECT_EQ(entries.size(), 1u) << "the objects before it ran";
  }
}

// ---- the sprite list ---------------------------------------------------------------------
constexpr u32 kMap1 = 0x2E0000, kMap4 = 0x2E0010;
// A live, drawn object: its routine leaves it as it is.
u32 still_object() { return RTS(); }
int counted_runs;
u32 counting_object() {
  counted_runs++;
  return RTS();
}

class SpriteList : public Runner {
 protected:
  void SetUp() override {
    Runner::SetUp();
    okit::mapping(cart, kMap1, {{0, 0x05, 0, 0, 0, 0}});
    okit::mapping(cart, kMap4, {{0, 0x00, 0, 0, 0, 0}, {0, 0x00, 0, 1, 8, 8},
                                {0, 0x00, 0, 2, 16, 16}, {0, 0x00, 0, 3, 24, 24}});
    types.add(8, still_object).add(12, counting_object);
    types.install();
    okit::clear_slots(0xAA);
  }
  okit::Types types{cart};
  // A drawn object in slot n with `map`, at X 200 + n.
  static void drawn(u32 n, u32 map) {
    Obj(n).type(8).flags(0).mapping(map).x((u16)(200 + n)).y(300).vram(0).tile_high(0);
  }
};

TEST_F(SpriteList, AnEmptyTableClosesTheListAtEntryZero) {
  for (u32 a = SpriteTableBuf; a < SpriteTableBuf + 16; a++) wr8(a, 0x55);
  kit::call_routine(F_036676);
  EXPECT_EQ(rd32(SpriteTableBuf), 0u);
  EXPECT_EQ(rd16(SpriteTableBuf_WritePtr), 0xFC00);
  EXPECT_EQ(rd16(SpriteTableBuf_NextLink), 1);
  EXPECT_EQ(rd32(SpriteTableBuf + 8), 0x55555555u) << "only the marker is written";
}

TEST_F(SpriteList, LowerSlotsComeFirstAndTheEntryAfterTheLastIsTheEndMarker) {
  drawn(4, kMap1);
  drawn(9, kMap4);
  Obj(6).type(8).flags(0x02).mapping(kMap4);  // hidden
  Obj(7).type(0).mapping(kMap4);               // free
  for (u32 a = SpriteTableBuf; a < SpriteTableBuf + 64; a++) wr8(a, 0x55);
  kit::call_routine(F_036676);
  EXPECT_EQ(okit::sprite(0), (okit::Sprite{300, 0x05, 1, 0, 204}));
  for (u32 k = 0; k < 4; k++)
    EXPECT_EQ(okit::sprite(1 + k), (okit::Sprite{300, 0, (u8)(2 + k), (u16)k, (u16)(209 + 8 * k)}));
  EXPECT_EQ(rd32(SpriteTableBuf + 5 * 8), 0u);
  EXPECT_EQ(rd16(SpriteTableBuf_WritePtr), 0xFC28);
  EXPECT_EQ(rd16(SpriteTableBuf_NextLink), 6);
}

TEST_F(SpriteList, StopsAtEightyEntriesWhileTheObjectsGoOnRunning) {
  // Slots 1-20 draw four pieces each: 80 entries after slot 20.
  for (u32 n = 1; n <= 20; n++) drawn(n, kMap4);
  for (u32 n = 21; n < 64; n++) Obj(n).type(12).flags(0).mapping(kMap4).x(200).y(300);
  std::vector<u8> sent = kit::ram_read(Palette_Sent, 16);
  counted_runs = 0;
  kit::call_routine(F_036676);
  EXPECT_EQ(counted_runs, 43) << "slots 21-63 still run";
  EXPECT_EQ(rd16(SpriteTableBuf_WritePtr), 0xFE80);
  EXPECT_EQ(rd16(SpriteTableBuf_NextLink), 81);
  EXPECT_EQ(okit::sprite(79).link, 80);
  EXPECT_EQ(okit::sprite(79).x, 200 + 20 + 24);
  EXPECT_EQ(kit::ram_read(Palette_Sent, 16), sent) << "nothing written past the table";
}

// ---- objects created during the frame ----------------------------------------------------
std::vector<u32> order;
u32 logging_object() {
  order.push_back(A4 & 0xFFFFFF);
  return RTS();
}
// Creates a logging object (code 8) in slot 2 and slot 10, and ends itself.
u32 spawning_object() {
  order.push_back(A4 & 0xFFFFFF);
  wr16(battle_obj_slot(2), 8);
  wr16(battle_obj_slot(10), 8);
  wr16(A4, 0);
  return RTS();
}

TEST_F(Runner, ObjectsCreatedInLaterSlotsRunTheSameFrameEarlierOnesTheNext) {
  okit::mapping(cart, kMap1, {{0, 0x05, 0, 0, 0, 0}});
  okit::Types types(cart);
  types.add(4, spawning_object).add(8, logging_object);
  types.install();
  okit::clear_slots();
  Obj(5).type(4).flags(0).mapping(kMap1).x(200).y(200);
  for (u32 n : {2u, 10u}) Obj(n).flags(0).mapping(kMap1).x(220).y(200);
  order.clear();
  kit::call_routine(F_036676);
  EXPECT_EQ(order, (std::vector<u32>{battle_obj_slot(5), battle_obj_slot(10)}));
  EXPECT_EQ(okit::sprite(0).x, 220) << "the creator ended itself and is not drawn";
  EXPECT_EQ(rd16(SpriteTableBuf_NextLink), 2);
  order.clear();
  kit::call_routine(F_036676);
  EXPECT_EQ(order, (std::vector<u32>{battle_obj_slot(2), battle_obj_slot(10)}));
}

// ---- the allocator and the search ----------------------------------------------------------
TEST_F(Runner, LoadBattleObjectTakesTheFirstFreeSlotAndStopsAtSlot63) {
  struct Case {
    u32 from, busy_first, busy_last, want;
  } cases[] = {
      {battle_obj_slot(40), 40, 45, battle_obj_slot(46)},
      {battle_obj_slot(40), 50, 50, battle_obj_slot(40)},
      {battle_obj_slot(56), 56, 63, battle_obj_slot(63)},  // full from 56: slot 63
      {battle_obj_slot(63), 63, 63, battle_obj_slot(63)},
  };
  for (const Case& c : cases) {
    okit::clear_slots(0xAA);
    for (u32 n = c.busy_first; n <= c.busy_last; n++) Obj(n).type(0x0100);
    kit::RamSnapshot snap;
    A1 = c.from;
    M68kState before = m68k;
    kit::call_routine(F_0119AA);
    EXPECT_EQ(A1, c.want);
    kit::expect_regs_kept(before, "a1");
    EXPECT_EQ(kit::flags_str(), before.X ? "XnZvc" : "xnZvc");
    std::vector<u32> changed = bkit::changed_outside_stack(snap);
    EXPECT_EQ(changed, (std::vector<u32>{c.want + 2, c.want + 3}));
  }
}

TEST_F(Runner, FindByTypeIgnoresBit15ButNotBits1And0) {
  struct Case {
    u16 d0;
    std::vector<std::pair<u32, u16>> slots;
    bool found;
    u32 a1;
    u16 d1, d6;
  } cases[] = {
      {0x0534, {{7, 0x0535}, {12, 0x8534}, {20, 0x0534}}, true, battle_obj_slot(12), 0x0534, 51},
      {0x0534, {{7, 0x0535}, {63, 0x8538}}, false, BattleObj_Table_End, 0x0538, 0xFFFF},
      {0x0008, {{0, 0x8008}}, true, battle_obj_slot(0), 0x0008, 63},
  };
  for (const Case& c : cases) {
    okit::clear_slots();
    for (auto [n, t] : c.slots) Obj(n).type(t);
    D0 = 0xAAAA0000u | c.d0;
    D1 = D6 = 0x55550000;
    M68kState before = m68k;
    kit::call_routine(F_0357C6);
    EXPECT_EQ(m68k.Z != 0, c.found);
    EXPECT_EQ(A1 & 0xFFFFFF, c.a1);
    EXPECT_EQ(D1, 0x55550000u | c.d1);
    EXPECT_EQ(D6, 0x55550000u | c.d6);
    kit::expect_regs_kept(before, "d1 d6 a1");
  }
}

TEST_F(Runner, ChildSetUpsCopyTheParentsFields) {
  struct Case {
    m68k_func* fn;
    u8 want_high;
  } cases[] = {{F_024A20, 0x40}, {F_024A46, 0x60}};
  for (const Case& c : cases) {
    okit::clear_slots(0xAA);
    Obj(3).link(0x00FF4440).owner(0x00FF4400).x(0x123).y(0x145).vram(0x8000).tile_high(0x60);
    A4 = battle_obj_slot(3);
    A1 = battle_obj_slot(9);
    kit::RamSnapshot snap;
    M68kState before = m68k;
    kit::call_routine(c.fn);
    kit::expect_regs_kept(before, "");
    u32 child = battle_obj_slot(9);
    EXPECT_EQ(rd32(child + BattleObj_Link), 0x00FF4440u);
    EXPECT_EQ(rd32(child + BattleObj_Owner), 0x00FF4400u);
    EXPECT_EQ(rd16(child + BattleObj_X), 0x123);
    EXPECT_EQ(rd16(child + BattleObj_Y), 0x145);
    EXPECT_EQ(rd16(child + BattleObj_Vram), 0x8000);
    EXPECT_EQ(rd8(child + BattleObj_TileHigh), c.want_high);
    EXPECT_EQ(kit::flags_str().substr(1), "Nzvc") << "flags of the tile address";
    EXPECT_EQ(bkit::changed_outside_stack(snap).size(), 15u) << "4 + 4 + 2 + 2 + 2 + 1 bytes";
  }
}

}  // namespace
