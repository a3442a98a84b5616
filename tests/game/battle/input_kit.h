// Cartridge bytes and RAM of command input for tests: the battle routine
// and input routine tables naming the game's routines, the command
// choice, target follow-up, ally cursor and vehicle option tables, the
// window places, option names, command icons and the ability records a
// test asks for; a party and enemies in their fighter slots; and readers
// of plane cells.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/battle_objects/battle_objects.h"
#include "tests/game/battle/battle_kit.h"

namespace ikit {

// Battle_RoutineTbl as the battle routine offsets lead (0x14, 0x20 and 0x22
// are the vehicle's attack and skill and the added-effect message here).
inline constexpr std::pair<u16, u32> kBattleRoutines[] = {
    {0x00, 0x0052D4}, {0x02, 0x0052C2}, {0x04, 0x0052D6}, {0x06, 0x005380}, {0x08, 0x0053E2},
    {0x0A, 0x005430}, {0x0C, 0x005440}, {0x0E, 0x0054CC}, {0x10, 0x00576A}, {0x12, 0x006672},
    {0x14, 0x00684A}, {0x16, 0x005CE6}, {0x18, 0x0067AE}, {0x1A, 0x0067BE}, {0x1C, 0x005366},
    {0x1E, 0x0066B8}, {0x20, 0x0068C0}, {0x22, 0x005DCA}};
inline constexpr u16 kVehicleAttackRoutine = 0x14, kVehicleSkillRoutine = 0x20;

// The routine of each input routine number 1-67 (28 and 29, which no
// routine stores, lead to the null entry after the table).
inline constexpr u32 kInputRoutines[67] = {
    0x00117E, 0x001246, 0x00127C, 0x00145A, 0x001590, 0x0017AA, 0x001848, 0x0019E6, 0x001BAC,
    0x0017C4, 0x001BE0, 0x000B84, 0x000CAA, 0x001B40, 0x001B8E, 0x001C0C, 0x001D6C, 0x001F34,
    0x001F68, 0x001EC8, 0x001F16, 0x001F94, 0x002186, 0x0023B0, 0x0023E4, 0x002344, 0x002392,
    0x000B82, 0x000B82, 0x002F64, 0x002FD6, 0x00314E, 0x0048F6, 0x004974, 0x004696, 0x004730,
    0x004832, 0x004870, 0x002A3A, 0x002B90, 0x0044E8, 0x004572, 0x004BBE, 0x004DEE, 0x003F04,
    0x004374, 0x004426, 0x004F3A, 0x005012, 0x00506A, 0x0012F6, 0x0013C8, 0x001400, 0x0050C2,
    0x0051C6, 0x005222, 0x001FCA, 0x001FCA, 0x001FCA, 0x001FCA, 0x001FCA, 0x001FCA, 0x001FCA,
    0x001FCA, 0x001FCA, 0x001FCA, 0x002024};
inline constexpr u32 input_routine(u32 n) { return kInputRoutines[n - 1]; }

// The follow-ups of the target choices and the command choice, in table
// order.
inline constexpr u32 kEnemyDone[] = {0x000C08, 0x000C12, 0x000C1C, 0x000C26, 0x000C08, 0x000C30};
inline constexpr u32 kEnemyBack[] = {0x000C70, 0x000C82, 0x000C8C, 0x000C96, 0x000C70, 0x000CA0};
inline constexpr u32 kAllyDone[] = {0x000D6C, 0x000D50, 0x000D5A, 0x000D64};
inline constexpr u32 kAllyBack[] = {0x000D7E, 0x000D76, 0x000D80, 0x000D8A};
inline constexpr u32 kCommandChoices[] = {0x0015EC, 0x0016E6, 0x00171A, 0x00174E, 0x0016BC};

// Where the command windows stand in their rows (byte offsets), by party
// position; the ally cursor's slots by position and the first position by
// party size; the vehicle options' battle routines.
inline constexpr u8 kComdWindowX[] = {0x20, 0x06, 0x3A, 0x00, 0x48};
inline constexpr u8 kAllyStart[] = {4, 3, 2, 1, 0};
inline constexpr u16 kAllySlots[] = {5, 4, 3, 2, 1};

// Signed word offsets from `table` to each address.
template <size_t N>
void offsets(kit::FakeCart& cart, u32 table, const u32 (&to)[N]) {
  for (size_t i = 0; i < N; i++) cart.w(table + 2 * (u32)i, (u16)(to[i] - table));
}

// Every table command input reads, as the cartridge lays them out.
inline void tables(kit::FakeCart& cart) {
  for (const auto& [offset, routine] : kBattleRoutines)
    cart.w(Battle_RoutineTbl + offset, (u16)(routine - Battle_RoutineTbl));
  offsets(cart, Battle_InputRoutineTbl, kInputRoutines);
  offsets(cart, Battle_TargetEnemyDoneTbl, kEnemyDone);
  offsets(cart, Battle_TargetEnemyBackTbl, kEnemyBack);
  offsets(cart, Battle_TargetAllyDoneTbl, kAllyDone);
  offsets(cart, Battle_TargetAllyBackTbl, kAllyBack);
  offsets(cart, Battle_ComdChoiceTbl, kCommandChoices);
  for (u32 i = 0; i < 5; i++) {
    cart.b(Battle_ComdWindowX + i, {kComdWindowX[i]});
    cart.b(Battle_AllyCursorStartTbl + i, {kAllyStart[i]});
    cart.w(Battle_AllyCursorSlotTbl + 2 * i, kAllySlots[i]);
    cart.l(Battle_MemberRoutineTbl + 4 * i, 0x000AC0);  // Fighter_DoNothing
  }
  cart.words(Battle_VehicleOptionTbl, {kVehicleAttackRoutine, kVehicleSkillRoutine, 0x0C});
}

// The list windows' places (bytes by party position), their page tables
// (the images the opening routines build) and the target choice tables by
// range code: 0 no target, 1 one enemy, 2-4 one ally (cursor types 16,
// 20, 24), 5-9 no target.
inline constexpr u8 kListWindowX[] = {0x00, 0x10, 0x20, 0x30, 0x40};
inline constexpr u32 kTechTargets[] = {0x001A98, 0x001AA2, 0x001AD6, 0x001ADA, 0x001ADE};
inline constexpr u32 kSkillTargets[] = {0x001E20, 0x001E2A, 0x001E5E, 0x001E62, 0x001E66};
inline constexpr u32 kItemTargets[] = {0x00229C, 0x0022A6, 0x0022DA, 0x0022DE, 0x0022E2};
inline void list_windows(kit::FakeCart& cart) {
  for (u32 i = 0; i < 5; i++) {
    cart.b(Battle_ListWindowX_Techs + i, {kListWindowX[i]});
    cart.b(Battle_ListWindowX_Skills + i, {kListWindowX[i]});
    cart.b(Battle_ListWindowX_Items + i, {kListWindowX[i]});
  }
  for (u32 p = 0; p < 4; p++) cart.l(Battle_ListPageTbl_Techs + 4 * p, Battle_ListPages + 0x100 * p);
  cart.l(Battle_ListPageTbl_Skills, Battle_ListPages);
  cart.l(Battle_ListPageTbl_Skills + 4, Battle_SkillPage2);
  for (u32 p = 0; p < 11; p++) cart.l(Battle_ListPageTbl_Items + 4 * p, Battle_ListPages + 0x100 * p);
  auto choices = [&](u32 table, const u32(&to)[5]) {
    for (u32 code = 0; code < 10; code++)
      cart.w(table + 2 * code, (u16)(to[code < 5 ? code : 0] - table));
  };
  choices(Battle_TargetChoiceTbl_Techs, kTechTargets);
  choices(Battle_TargetChoiceTbl_Skills, kSkillTargets);
  choices(Battle_TargetChoiceTbl_Items, kItemTargets);
}

// A name table of `count` names: name n (1-based) is the letter `first` +
// n - 1 twice, ended by 0xFE (so a miscounted skip shows another letter).
inline void name_table(kit::FakeCart& cart, u32 at, u32 count, char first) {
  for (u32 n = 0; n < count; n++) cart.b(at + 3 * n, {(u8)(first + n), (u8)(first + n), 0xFE});
}

// The option names ("CMD", "MAC", "RUN" and the vehicle's "ATK", "SKL",
// "RUN", ended by 0xFF) and the command icons (icon k's tile words 0x100 k
// + 0, 1, 2, 3).
inline constexpr u32 kNameChar = 0x680;  // the font's first tile
inline void names_and_icons(kit::FakeCart& cart) {
  const char* main[] = {"CMD", "MAC", "RUN"};
  const char* vehicle[] = {"ATK", "SKL", "RUN"};
  for (u32 r = 0; r < 3; r++) {
    cart.text(Battle_MainOptionNames + 7 * r, main[r])
        .b(Battle_MainOptionNames + 7 * r + 3, {0xFF});
    cart.text(Battle_VehicleOptionNames + 6 * r, vehicle[r])
        .b(Battle_VehicleOptionNames + 6 * r + 3, {0xFF});
  }
  for (u32 k = 0; k < 10; k++)
    for (u32 i = 0; i < 4; i++) cart.w(Battle_CmdIconTbl + 8 * k + 2 * i, (u16)(0x100 * k + i));
}

// The ability records: technique or skill `id`'s byte + 1 (cost or flags)
// and byte + 2 (range code and flags); item `id`'s type and range byte.
inline void technique(kit::FakeCart& cart, u32 id, u8 cost, u8 range_flags) {
  cart.b(TechData + 8 * id + 1, {cost, range_flags});
}
inline void skill(kit::FakeCart& cart, u32 id, u8 flags, u8 range_flags) {
  cart.b(SkillData + 8 * id + 1, {flags, range_flags});
}
inline void item(kit::FakeCart& cart, u32 id, u8 type, u8 range = 0) {
  cart.b(ItemData + ItemData_Size * (id - 1) + Item_Type, {type});
  cart.b(ItemData + ItemData_Size * (id - 1) + 2, {range});
}

// The game's cursor objects at their type codes, with one-frame scripts,
// and the cursors' X tables.
inline void cursor_objects(kit::FakeCart& cart) {
  cart.l(BattleObj_PtrTbl0 + ObjType_ComdCursor, 0x036974);
  cart.l(BattleObj_PtrTbl0 + ObjType_ComdCursorFixed, 0x036934);
  cart.l(BattleObj_PtrTbl0 + ObjType_EnemyTargetCursor, 0x036A08);
  cart.l(BattleObj_PtrTbl0 + ObjType_AllyTargetCursor, 0x036A88);
  for (u32 s : {Cursor_ArrowScript, Cursor_EnemyScript, Cursor_EnemyScriptVehicle})
    cart.w(s, 1).w(s + 2, 2).b(s + 4, {8, 0});
  cart.words(Cursor_CommandXTbl, {0x90, 0xA8, 0xC0, 0xD8, 0xF0});
  cart.words(Cursor_AllyXTbl, {0x100, 0x110, 0x120, 0x130, 0x140});
  cart.b(Cursor_AllyFirstTbl, {4, 3, 2, 1, 0});
}

// ---- RAM ----------------------------------------------------------------------------
// A party member in fighter slot n (character id n - 1), with a status.
inline bkit::Stats member(u32 n, u8 status = 0) {
  bkit::party_fighter(n, n - 1);
  return bkit::Stats::character(n - 1).status(status);
}
// An enemy in fighter slot n (6-9), with a status and its X.
inline bkit::Stats enemy(u32 n, u8 status = 0, u16 x = 0) {
  bkit::enemy_fighter(n).x(x);
  return bkit::Stats::enemy(n - 6).status(status);
}
// Member m's command entry.
inline u32 entry(u32 m) { return Battle_Commands + Command_Size * m; }

// What the saved plane rows hold at column c, row r once marked.
inline u16 saved(u32 c, u32 r) { return (u16)(r << 8 | c); }
// Plane A filled with `sentinel` and rows 0-20 of Battle_WindowSave with
// saved(c, r), so that a restored cell tells where it came from.
inline void mark_plane_and_save(u16 sentinel) {
  for (u32 a = PlaneABuf; a < PlaneABuf + 0x1000; a += 2) wr16(a, sentinel);
  for (u32 r = 0; r < 21; r++)
    for (u32 c = 0; c < 40; c++) wr16(Battle_WindowSave + Battle_WindowSaveRow * r + 2 * c, saved(c, r));
}

// One frame of an input routine with the pad byte in D5; returns the
// sound it requested (0 = none).
inline u8 frame(m68k_func* fn, u8 pad = 0) {
  wr8(Sound_Queue, 0);
  D5 = 0xABCDEF00 | pad;
  kit::call_routine(fn);
  return rd8(Sound_Queue);
}
// Frames of an input routine until its input routine number changes (at
// most `limit`); returns how many ran, -1 when it never changed.
inline int frames_until_next(m68k_func* fn, int limit = 20) {
  u16 before = rd16(Battle_InputRoutine) & 0x7FFF;
  for (int n = 1; n <= limit; n++) {
    frame(fn);
    if ((rd16(Battle_InputRoutine) & 0x7FFF) != before) return n;
  }
  return -1;
}

// A cell of plane A or of the scratch plane.
inline u16 cell(u32 plane, u32 column, u32 row) { return rd16(plane_cell(plane, column, row)); }

}  // namespace ikit
