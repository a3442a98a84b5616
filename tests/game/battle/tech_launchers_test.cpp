// The technique launchers: every launcher's objects (types in order, the
// first free slot from slot 7 on, parent links, the target word kept) and
// palette object in one table; then the no-effect rule, the per-enemy and
// per-member placements, Dolun's arcs, Rez, Shift, Fevde, Arows and the
// moving fire objects.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle_objects/memory_map.h"
#include "tests/game/battle/ability_use_kit.h"

namespace {

using bkit::Stats;
using ukit::kMember;
using ukit::Seen;

constexpr u16 kCasterX = 0x0D0;
constexpr u16 kNoEffect = 0x0480;
constexpr u32 kSlot7 = Battle_ObjectSlots + 7 * BattleObj_Size;
constexpr u16 kEnemyX[4] = {0x100, 0x140, 0x180, 0x1C0};
constexpr u16 kMemberX[5] = {kCasterX, 0x0F0, 0x150, 0x0C0, 0x180};

// One object as the launch left it.
struct Obj {
  u32 slot;
  u16 type;
  u16 x, y;
  u32 owner;
};

class TechLaunchers : public bkit::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    ukit::install_doubles();
    // Members 1-3 (member 1 the caster), enemies 6 and 8.
    for (u32 n = 1; n <= 3; n++) bkit::party_fighter(n, n - 1).x(kMemberX[n - 1]);
    for (u32 n : {6u, 8u}) bkit::enemy_fighter(n).x(kEnemyX[n - 6]);
    bkit::Fighter(1).w(Fighter_AbilityId, 7);
    wr16(Battle_Target, 2);
  }
  // Objects in slots 7-63, in slot order.
  static std::vector<Obj> objects() {
    std::vector<Obj> out;
    for (u32 s = 7; s < 64; s++) {
      const u32 a = Battle_ObjectSlots + s * BattleObj_Size;
      if (rd16(a) == 0) continue;
      out.push_back({s, rd16(a), rd16(a + BattleObj_X), rd16(a + BattleObj_Y), rd32(a + BattleObj_Owner)});
    }
    return out;
  }
  static std::vector<u16> types() {
    std::vector<u16> out;
    for (const Obj& o : objects()) out.push_back(o.type);
    return out;
  }
  static void launch(m68k_func* fn) {
    A4 = kMember;
    kit::call_routine(fn);
  }
  static void effect_on(std::initializer_list<u32> slots) {
    for (u16& w : Seen::effect_words) w = 0;
    for (u32 n : slots) Seen::effect_words[n - 1] = 1;
  }
};

std::vector<u16> rep(u16 type, int n) { return std::vector<u16>((size_t)n, type); }
std::vector<u16> cat(std::vector<u16> a, const std::vector<u16>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Row {
  const char* name;
  m68k_func* fn;
  std::vector<u16> types;
  u16 palette;  // the palette object's routine, 0 for none
  bool effect;  // the effect computed
};

// The effect reaches enemy 6 and member 2; the target word is member 2.
const std::vector<Row>& rows() {
  static const std::vector<Row> r = {
      {"Fevo", F_0092DA, {0x0404}, 0, false},
      {"Vefevo", F_009300, rep(0x0404, 3), 0, false},
      {"Zofevo", F_0093E8, {0x040C}, 0, false},
      {"Duvo", F_0093FC, {0x0410}, 0, false},
      {"Veduvo", F_009404, {0x0428}, 0, false},
      {"Zoduvo", F_00940C, {0x0418}, 0, false},
      {"Vuzu", F_009414, {0x0420}, 0, false},
      {"Vevuzu", F_00941C, {0x0424}, 0, false},
      {"Zovuzu", F_009424, {0x0434}, 0, false},
      {"Razi", F_00942C, rep(0x043C, 2), 9, false},
      {"Verazi", F_009448, {0x0440, 0x0440, 0x0444}, 9, false},
      {"Zorazi", F_009494, {0x0448, 0x044C}, 9, false},
      {"Grov", F_0094CC, cat({0x0438}, rep(0x0454, 2)), 0, false},
      {"Vegrov", F_0094DE, cat({0x0458}, rep(0x0454, 2)), 0, false},
      {"Zogrov", F_0094F0, cat({0x045C}, rep(0x0454, 2)), 0, false},
      {"Rurad", F_009502, {0x046C}, 0, false},
      {"Bruvo", F_00950A, {0x0464}, 0, true},
      {"Dov", F_00951C, {0x0468}, 0, true},
      {"Sadov", F_009544, {0x0468}, 0, true},
      {"Dolun", F_009598, cat({0x0478}, rep(0x047C, 12)), 0, true},
      {"Seals", F_009658, {0x0484}, 0, true},
      {"Rizit", F_00965E, {0x0488}, 0, true},
      {"Rez", F_009688, {0x0498}, 0, true},
      {"Shift", F_0096F0, {0x048C}, 10, true},
      {"Saner", F_00974E, {0x048C}, 11, true},
      {"Devan", F_0097B6, {0x0490}, 0, true},
      {"Fevde", F_0097E2, {0x048C}, 13, true},
      {"Anti", F_0097F0, {0x049C}, 0, true},
      {"Revod", F_0097F6, {0x04A4}, 0, true},
      {"Arows", F_0097FC, rep(0x049C, 3), 0, true},
  };
  return r;
}

TEST_F(TechLaunchers, EveryLauncherMakesItsObjectsFromSlot7OwnedByTheCaster) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.name);
    for (u32 s = 0; s < 64; s++) wr16(Battle_ObjectSlots + s * BattleObj_Size, 0);
    for (u32 p = 0; p < 32; p++) wr16(Battle_PaletteObjSlots + p * PaletteObj_Size, 0);
    wr32(kMember + Fighter_CastPaletteObj, 0);
    Seen::calls.clear();
    effect_on({6, 2});
    wr16(Battle_Target, 2);
    // Slot 7 busy (its type untouched), slots 2-6 free: the first object
    // goes to slot 8.
    wr16(kSlot7, 0x7777);
    launch(row.fn);
    std::vector<u16> got = types();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), 0x7777);
    got.erase(got.begin());
    EXPECT_EQ(got, row.types);
    const std::vector<Obj> objs = objects();
    EXPECT_EQ(objs.size() > 1 ? objs[1].slot : 0u, 8u);
    for (u32 s = 2; s < 7; s++) EXPECT_EQ(rd16(Battle_ObjectSlots + s * BattleObj_Size), 0) << s;
    // The main object of the Grov family is the children's parent.
    const bool grov = row.types.size() > 1 && row.types[1] == 0x0454;
    for (size_t i = 1; i < objs.size(); i++) {
      const u32 parent = grov && i > 1 ? Battle_ObjectSlots + objs[1].slot * BattleObj_Size : kMember;
      EXPECT_EQ(objs[i].owner, parent) << "object " << i;
    }
    EXPECT_EQ(rd16(Battle_Target), 2);
    EXPECT_EQ(Seen::count(ukit::kTechEffect), row.effect ? 1 : 0);
    if (row.palette) {
      EXPECT_EQ(rd16(Battle_PaletteObjSlots + PaletteObj_Routine), row.palette);
      EXPECT_EQ(rd16(Battle_PaletteObjSlots + PaletteObj_Word4), 0x0040);
      EXPECT_EQ(rd32(kMember + Fighter_CastPaletteObj), Battle_PaletteObjSlots);
    } else {
      EXPECT_EQ(rd16(Battle_PaletteObjSlots), 0);
      EXPECT_EQ(rd32(kMember + Fighter_CastPaletteObj), 0u);
    }
  }
}

TEST_F(TechLaunchers, ALauncherThatReachedNobodyShowsOnlyTheNoEffectObjectAtTheCaster) {
  struct Case {
    const char* name;
    m68k_func* fn;
    std::vector<u32> reached;  // effect words set, none on the launcher's side
    std::vector<u16> types;
  };
  const std::vector<u16> none = {kNoEffect};
  for (const Case& c : {
           Case{"Dov", F_00951C, {2}, none},
           Case{"Sadov", F_009544, {1, 2, 3}, none},
           Case{"Seals", F_009658, {}, none},
           Case{"Rizit", F_00965E, {3}, none},
           Case{"Dolun", F_009598, {2}, none},
           Case{"Saner", F_00974E, {6, 7}, none},
           Case{"Fevde", F_0097E2, {9}, none},
           Case{"Devan", F_0097B6, {}, none},
           Case{"Anti", F_0097F0, {8}, none},
           Case{"Revod", F_0097F6, {}, none},
           Case{"Bruvo", F_00950A, {}, {0x0464}},
       }) {
    SCOPED_TRACE(c.name);
    for (u32 s = 0; s < 64; s++) wr16(Battle_ObjectSlots + s * BattleObj_Size, 0);
    wr16(Battle_PaletteObjSlots, 0);
    effect_on({});
    for (u32 n : c.reached) Seen::effect_words[n - 1] = 1;
    launch(c.fn);
    EXPECT_EQ(types(), c.types);
    if (c.types == none) {
      EXPECT_EQ(objects()[0].x, kCasterX);
      EXPECT_EQ(objects()[0].y, 216);
    }
    EXPECT_EQ(rd16(Battle_PaletteObjSlots), 0) << "no palette object";
  }
}

TEST_F(TechLaunchers, PerEnemyObjectsStandAtTheEnemiesTheirLoopSelects) {
  for (u32 n : {7u, 9u}) bkit::enemy_fighter(n).x(kEnemyX[n - 6]);
  struct Case {
    const char* name;
    m68k_func* fn;
    std::vector<u32> present, reached;
    std::vector<u16> xs;
  };
  for (const Case& c : {
           Case{"Sadov, one of four reached", F_009544, {6, 7, 8, 9}, {8}, {kEnemyX[2]}},
           Case{"Sadov, reached but absent", F_009544, {6, 8}, {7, 8}, {kEnemyX[2]}},
           Case{"Razi", F_00942C, {6, 7, 9}, {}, {kEnemyX[0], kEnemyX[1], kEnemyX[3]}},
           Case{"Seals", F_009658, {6, 7, 8, 9}, {6, 9}, {kEnemyX[0], kEnemyX[3]}},
       }) {
    SCOPED_TRACE(c.name);
    for (u32 s = 0; s < 64; s++) wr16(Battle_ObjectSlots + s * BattleObj_Size, 0);
    for (u32 n = 6; n <= 9; n++) bkit::Fighter(n).cls(0);
    for (u32 n : c.present) bkit::Fighter(n).cls((u16)(n + 2));
    effect_on({});
    for (u32 n : c.reached) Seen::effect_words[n - 1] = 1;
    launch(c.fn);
    std::vector<u16> xs;
    for (const Obj& o : objects()) {
      xs.push_back(o.x);
      EXPECT_EQ(o.y, 216);
    }
    EXPECT_EQ(xs, c.xs);
  }
}

TEST_F(TechLaunchers, DolunPutsAnArcOfTwelvePiecesOverEveryEnemyReached) {
  bkit::enemy_fighter(9).x(kEnemyX[3]);
  effect_on({6, 9});
  launch(F_009598);
  const std::vector<Obj> objs = objects();
  ASSERT_EQ(objs.size(), 25u);
  EXPECT_EQ(objs[0].type, 0x0478);
  EXPECT_EQ(objs[0].x, kCasterX);
  const s16 dx[12] = {-32, -29, -25, -19, -12, -4, 4, 12, 19, 25, 29, 32};
  const s16 dy[12] = {-6, -4, -3, -2, -1, -1, -1, -1, -2, -3, -4, -6};
  for (u32 i = 0; i < 12; i++) {
    for (u32 e = 0; e < 2; e++) {
      const Obj& o = objs[1 + 2 * i + e];
      const u32 a = Battle_ObjectSlots + o.slot * BattleObj_Size;
      SCOPED_TRACE(i * 10 + e);
      EXPECT_EQ(o.type, 0x047C);
      EXPECT_EQ(o.x, (u16)(kEnemyX[e ? 3 : 0] + dx[i]));
      EXPECT_EQ(o.y, (u16)(216 + dy[i]));
      EXPECT_EQ(rd16(a + 0x1C), 6 * (i + 1));
      EXPECT_EQ(rd8(a + 4), i == 0 && e == 1 ? 0xFF : 0x00);
    }
  }
}

TEST_F(TechLaunchers, MemberObjectsStandAtTheMembersTheEffectReached) {
  bkit::party_fighter(4, 3).x(kMemberX[3]);
  struct Case {
    const char* name;
    m68k_func* fn;
    u16 target;
    std::vector<u32> reached;
    std::vector<u16> types;
    std::vector<u16> xs;
  };
  for (const Case& c : {
           Case{"Rez, its one target missed", F_009688, 3, {}, {kNoEffect}, {kCasterX}},
           Case{"Rez, another member reached", F_009688, 3, {2}, {}, {}},
           Case{"Rez, its one target", F_009688, 3, {3}, {0x0498}, {kMemberX[2]}},
           Case{"Rez, the party", F_009688, 0xFFFF, {2, 4}, {0x0498, 0x0498}, {kMemberX[1], kMemberX[3]}},
           Case{"Rez, the party missed", F_009688, 0xFFFF, {6}, {kNoEffect}, {kCasterX}},
           Case{"Shift, its target missed", F_0096F0, 6, {2}, {kNoEffect}, {kCasterX}},
           Case{"Shift, an enemy", F_0096F0, 6, {6}, {0x048C}, {kEnemyX[0]}},
           Case{"Devan, an empty slot reached", F_0097B6, 0xFFFF, {5, 1}, {0x0490, 0x0490}, {kMemberX[0], 0}},
       }) {
    SCOPED_TRACE(c.name);
    for (u32 s = 0; s < 64; s++) wr16(Battle_ObjectSlots + s * BattleObj_Size, 0);
    wr16(Battle_PaletteObjSlots, 0);
    wr16(Battle_Target, c.target);
    effect_on({});
    for (u32 n : c.reached) Seen::effect_words[n - 1] = 1;
    launch(c.fn);
    EXPECT_EQ(types(), c.types);
    std::vector<u16> xs;
    for (const Obj& o : objects()) {
      xs.push_back(o.x);
      EXPECT_EQ(o.y, o.type == kNoEffect ? 216 : 264);
    }
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(rd16(Battle_PaletteObjSlots) != 0, !c.types.empty() && c.types[0] == 0x048C) << "Shift's palette object";
  }
}

TEST_F(TechLaunchers, FevdeTurnsSanersPaletteObjectToRoutine13) {
  // A palette object already running is not the one Fevde changes.
  wr16(Battle_PaletteObjSlots, 11);
  effect_on({1});
  launch(F_0097E2);
  EXPECT_EQ(rd16(Battle_PaletteObjSlots), 11);
  EXPECT_EQ(rd16(Battle_PaletteObjSlots + PaletteObj_Size), 13);
  EXPECT_EQ(rd32(kMember + Fighter_CastPaletteObj), Battle_PaletteObjSlots + PaletteObj_Size);
  // With every palette object in use Saner keeps none and Fevde changes none.
  for (u32 p = 0; p < 32; p++) wr16(Battle_PaletteObjSlots + p * PaletteObj_Size, 11);
  launch(F_0097E2);
  EXPECT_EQ(rd32(kMember + Fighter_CastPaletteObj), 0u);
  for (u32 p = 0; p < 32; p++) EXPECT_EQ(rd16(Battle_PaletteObjSlots + p * PaletteObj_Size), 11) << p;
  EXPECT_EQ(rd16(Battle_PaletteObjSpare), 0);
}

// With every palette object in use Verazi keeps none (0 in the caster's
// record, not the record past the table at 0xFF2C90, whose bytes stay as
// they were but +6, which the allocator clears) and still shows its three
// objects.
TEST_F(TechLaunchers, VeraziWithEveryPaletteObjectInUseKeepsNoneAndStillShowsItsObjects) {
  constexpr u32 kSpare = 0xFF2C90;
  for (u32 p = 0; p < 32; p++) wr16(Battle_PaletteObjSlots + p * PaletteObj_Size, 9);
  for (u32 a = kSpare; a < kSpare + 16; a++) wr8(a, 0x77);
  wr32(kMember + Fighter_CastPaletteObj, 0x00ABCDEF);
  launch(F_009448);
  EXPECT_EQ(rd32(kMember + Fighter_CastPaletteObj), 0u);
  for (u32 p = 0; p < 32; p++) EXPECT_EQ(rd16(Battle_PaletteObjSlots + p * PaletteObj_Size), 9) << p;
  for (u32 i = 0; i < 16; i++) EXPECT_EQ(rd8(kSpare + i), i == 6 ? 0x00 : 0x77) << "+" << i;
  EXPECT_EQ(types(), (std::vector<u16>{0x0440, 0x0440, 0x0444}));
}

TEST_F(TechLaunchers, ArowsSkipsEmptyFallenAndAndroidMembers) {
  struct Case {
    const char* name;
    u8 status;
    u16 kind;
    bool shown;
  };
  for (const Case& c : {Case{"standing", 0x00, 1, true}, Case{"down", Status_Down, 1, false},
                        Case{"down (android)", Status_Down2, 1, false},
                        Case{"asleep", Status_Asleep, 1, true}, Case{"android", 0x00, 5, false}}) {
    SCOPED_TRACE(c.name);
    for (u32 s = 0; s < 64; s++) wr16(Battle_ObjectSlots + s * BattleObj_Size, 0);
    bkit::Fighter(4).cls(0).x(0x1A0);  // empty
    Stats::character(1).status(c.status);
    Stats::character(1).w(Stats_Kind, c.kind);
    launch(F_0097FC);
    std::vector<u16> xs;
    for (const Obj& o : objects()) xs.push_back(o.x);
    std::vector<u16> want = {kMemberX[0]};
    if (c.shown) want.push_back(kMemberX[1]);
    want.push_back(kMemberX[2]);
    EXPECT_EQ(xs, want);
  }
}

TEST_F(TechLaunchers, TheFireLaunchersSetTheirObjectsMotion) {
  launch(F_009300);
  struct Want {
    u16 x, y;
    u32 vx, vy;
  };
  const Want want[3] = {{kCasterX, 256, 0x00000000, 0xFFFF0000},
                        {kCasterX - 35, 196, 0x0000D900, 0x00008000},
                        {kCasterX + 35, 196, 0xFFFF2700, 0x00008000}};
  const std::vector<Obj> objs = objects();
  ASSERT_EQ(objs.size(), 3u);
  for (u32 i = 0; i < 3; i++) {
    const u32 a = Battle_ObjectSlots + objs[i].slot * BattleObj_Size;
    EXPECT_EQ(rd16(a + TechObj_PosX), want[i].x) << i;
    EXPECT_EQ(rd16(a + TechObj_PosY), want[i].y) << i;
    EXPECT_EQ(rd32(a + TechObj_VelX), want[i].vx) << i;
    EXPECT_EQ(rd32(a + TechObj_VelY), want[i].vy) << i;
  }
  // Verazi: two objects at fixed places, a hidden third.
  for (u32 s = 0; s < 64; s++) wr16(Battle_ObjectSlots + s * BattleObj_Size, 0);
  launch(F_009448);
  const std::vector<Obj> v = objects();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].x, 224);
  EXPECT_EQ(v[1].x, 352);
  EXPECT_EQ(v[0].y, 224);
  EXPECT_EQ(rd8(Battle_ObjectSlots + v[2].slot * BattleObj_Size + BattleObj_Flags), 0x02);
  EXPECT_EQ(rd8(Battle_ObjectSlots + v[0].slot * BattleObj_Size + BattleObj_Flags), 0x00);
}

}  // namespace
