// The combination attacks' test kit, in two parts.
//
// The list kit: the members in Battle_ComboMembers and their fighter slots
// (each with its own graphics record in the fake cartridge), a controller in
// slot 2 owned by the first member, and recording doubles of the panel and
// name-window calls the controllers make with A4 = a member.
//
// The controller fixture (ComboTest): a controller in slot 2 owned by
// member 1 (party slot 1), members 2 and 3 in party slots 2 and 3, doubles
// of the shared member marks (each takes an object from slot 7 with its
// X, start word, script and tiles), of the palette pause and resume, of a
// member's panel put back, the cast calls and the palette steps, and a
// runner of one routine with A4 = an object.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace ckit {

using bkit::Fighter;
using okit::Obj;

// Member k (0 the owner) stands in fighter slot k + 1, at X kMemberX[k],
// its tiles at 0x5000 + 0x800 k, its graphics record at kArtRecord + 0x40 k
// whose normal panel map (long + 10) is kPanelMap + 0x100 k.
inline constexpr u16 kMemberX[] = {0x00E0, 0x0110, 0x0140, 0x0170};
inline constexpr u32 kArtRecord = 0x212000, kPanelMap = 0x213000;
inline u32 listed(u32 k) { return fighter_slot(k + 1); }
inline u16 member_vram(u32 k) { return (u16)(0x5000 + 0x800 * k); }
inline u32 member_map(u32 k) { return kPanelMap + 0x100 * k; }

// The combination's members with their command bytes (Cmd_Technique or
// Cmd_Skill); ids 1, 2, ... in order.
inline void members(kit::FakeCart& cart, std::initializer_list<u8> commands) {
  wr16(Battle_ComboMembers, (u16)commands.size());
  u32 k = 0;
  for (u8 c : commands) {
    wr16(Battle_ComboMemberList + 4 * k, (u16)(k + 1));
    wr8(Battle_ComboMemberList + 4 * k + 2, c);
    wr8(Battle_ComboMemberList + 4 * k + 3, (u8)(0x10 + k));
    bkit::Fighter(k + 1).cls((u16)(k + 1)).routine(4).x(kMemberX[k]).id((u16)(k + 1)).w(Fighter_Vram, member_vram(k)).w(Fighter_Step, 3).timer(0).l(Fighter_ArtRecord, kArtRecord + 0x40 * k);
    cart.l(kArtRecord + 0x40 * k + 10, member_map(k));
    k++;
  }
}

// The controller of type `type` in slot 2, owned by member 0.
inline Obj controller(u16 type, u16 x = kMemberX[0]) {
  return Obj(2).type(type).flags(0).owner(listed(0)).x(x).y(0x00D8).w(BattleObj_Step, 0x5555).w(BattleObj_Countdown, 0x5555);
}

// Doubles of the panel map's expansion, the panel's drawing and the name
// window's redraw: each notes its address with A4, A2 and D1.w.
using PanelCall = skit::CastCall;
struct Panels {
  static inline std::vector<PanelCall> calls;
  static void install() {
    calls.clear();
    m68k_set_double(0x00A5A2, &expand);
    m68k_set_double(0x008612, &draw);
    m68k_set_double(0x004BA4, &window);
  }
  static u32 note(u32 addr) {
    calls.push_back({addr, A4 & 0xFFFFFF, A2 & 0xFFFFFF, (u16)D1});
    return RTS();
  }
  static u32 expand() { return note(0x00A5A2); }
  static u32 draw() { return note(0x008612); }
  static u32 window() { return note(0x004BA4); }
};

// The panel calls for member k (map expanded, panel drawn).
inline std::vector<PanelCall> panel_calls(u32 k) {
  return {{0x00A5A2, listed(k), member_map(k), member_vram(k)},
          {0x008612, listed(k), member_map(k), member_vram(k)}};
}

// Every colour of Palette_Buf (0x0100 + k) and Palette_Target (0x0200 +
// k) distinct.
inline void fill_palettes() {
  for (u32 k = 0; k < 64; k++) {
    wr16(Palette_Buf + 2 * k, (u16)(0x0100 + k));
    wr16(Palette_Target + 2 * k, (u16)(0x0200 + k));
  }
}

// The 32 palette objects free.
inline void free_palette_objects() {
  for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0);
}

// The controller fixture.

inline constexpr u32 kController = 2;
inline constexpr u16 kMember1X = 0x00E0, kMember2X = 0x0110, kMember3X = 0x0140;
inline constexpr u32 kArtRecord1 = 0x210000, kArtRecord2 = 0x210040, kArtRecord3 = 0x210080;

// Party slot n's fighter.
inline u32 member(u32 n) { return fighter_slot(n); }
inline u32 controller() { return battle_obj_slot(kController); }

// Every call of a double, by name.
inline std::vector<std::string> calls;
inline void note(const char* name) { calls.push_back(name); }
inline int count(const std::string& name) {
  int n = 0;
  for (const auto& c : calls) n += c == name;
  return n;
}

// A mark object from slot 7 at the fighter `at` (X + dx), like the shared
// pieces make: type 0x04C8, hidden, the start word and script given.
inline u32 mark(u32 at, u16 dx, u16 start, u32 script, u16 vram) {
  u32 a = battle_obj_slot(7);
  while (rd16(a) != 0) a += BattleObj_Size;
  Obj::at(a).type(ObjType_AbilityAnim).flags(2).x((u16)(rd16(at + Fighter_X) + dx)).y(0x0100).script(script).vram(vram)
      .w(BattleObj_Countdown, start);
  A1 = a;
  A0 = at;
  return RTS();
}
inline u32 second() { return member(rd16(Combo_Member2Slot)); }
inline u32 owner_of_a4() { return rd32(A4 + BattleObj_Owner); }
inline u32 mark_owner_cast() { note("cast mark 1"); return mark(owner_of_a4(), 16, 0xBB1E, 0x25B62E, 0x9B80); }
inline u32 mark_second_cast() { note("cast mark 2"); return mark(second(), 16, 0xBB1E, 0x25B62E, 0x9B80); }
inline u32 mark_owner_skill() { note("skill mark 1"); return mark(owner_of_a4(), 0, 0xCD10, 0x25D916, 0x1111); }
inline u32 mark_second_skill() { note("skill mark 2"); return mark(second(), 0, 0xCD10, 0x25D916, 0x1111); }
inline u32 mark_third() { note("mark 3"); return mark(member(rd16(Combo_Member3Slot)), 0, 0x2222, 0x2222, 0x2222); }
inline u32 pause() { note("pause"); return RTS(); }
inline u32 resume() { note("resume"); return RTS(); }
// A member's panel put back: notes the slot number D0.w.
inline std::vector<u16> panels_back;
inline u32 panel_back() {
  panels_back.push_back((u16)D0);
  return RTS();
}

// The palette steps, each noted with its line (D0 / 32).
inline u32 step(const char* name) {
  calls.push_back(std::string(name) + " " + std::to_string((D0 & 0xFFFF) / 32));
  return RTS();
}

class ComboTest : public okit::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    calls.clear();
    panels_back.clear();
    skit::Cast::install();
    m68k_set_double(0x03FEDE, &mark_owner_cast);
    m68k_set_double(0x03FED8, &mark_second_cast);
    m68k_set_double(0x03FEC4, &mark_owner_skill);
    m68k_set_double(0x03FEBE, &mark_second_skill);
    m68k_set_double(0x03FE66, &mark_third);
    m68k_set_double(0x03FEFE, &pause);
    m68k_set_double(0x03FF16, &resume);
    m68k_set_double(0x03ED32, &panel_back);
    m68k_set_double(0x008612, +[]() -> u32 { note("panel"); return RTS(); });
    m68k_set_double(0x27E19C, +[]() -> u32 { return step("red up"); });
    m68k_set_double(0x27E1A4, +[]() -> u32 { return step("blue up"); });
    m68k_set_double(0x27E23C, +[]() -> u32 { return step("red down"); });
    m68k_set_double(0x27E240, +[]() -> u32 { return step("green down"); });
    m68k_set_double(0x27E244, +[]() -> u32 { return step("blue down"); });
    m68k_set_double(0x27E1E4, +[]() -> u32 { return step("red back"); });
    m68k_set_double(0x27E1E8, +[]() -> u32 { return step("green back"); });
    m68k_set_double(0x27E1EC, +[]() -> u32 { return step("blue back"); });
    m68k_set_double(0x27E280, +[]() -> u32 { return step("red back down"); });
    m68k_set_double(0x27E288, +[]() -> u32 { return step("blue back down"); });
    m68k_set_double(0x27E238, +[]() -> u32 { return step("darker"); });
    m68k_set_double(0x27E1E0, +[]() -> u32 { return step("toward target"); });
    okit::clear_slots(0xAA);
    for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0);
    for (u32 s = 1; s <= Fighter_Count; s++) Fighter(s).cls(0).id(0x99).x(0);
    Fighter(1).cls(1).id(1).x(kMember1X).w(Fighter_Vram, 0x5000).l(Fighter_ArtRecord, kArtRecord1);
    Fighter(2).cls(2).id(4).x(kMember2X).w(Fighter_Vram, 0x5400).l(Fighter_ArtRecord, kArtRecord2);
    Fighter(3).cls(3).id(7).x(kMember3X).w(Fighter_Vram, 0x5800).l(Fighter_ArtRecord, kArtRecord3);
    for (u32 r : {kArtRecord1, kArtRecord2, kArtRecord3}) cart.l(r + ArtRecord_NormalMap, r + 0x1000).l(r + ArtRecord_PoseMap, r + 0x2000);
    members(2, 2, 3);
    Obj(kController).type(0x8000).flags(0).owner(member(1)).x(kMember1X).w(BattleObj_Step, 0).w(BattleObj_Countdown, 0);
  }
  // Members 1-3 in party slots 1-3; the first two with the commands given.
  void members(u16 count, u8 command1, u8 command2) {
    wr16(Battle_ComboMembers, count);
    for (u32 n = 0; n < 3; n++) wr16(Battle_ComboMemberList + 4 * n, (u16)(n + 1));
    wr8(Combo_Member1Command, command1);
    wr8(Combo_Member2Command, command2);
  }
  // Runs `fn` once with A4 = the object at `at`.
  void run_at(u32 at, u32 (*fn)()) {
    A4 = at;
    kit::call_routine(fn);
  }
  // Runs `fn` with A4 = `at` until it stops through the fatal path; the
  // report.
  std::string fatal_report(u32 at, u32 (*fn)()) {
    return okit::fatal_report([&] {
      A4 = at;
      fn();
    });
  }
  // The objects of type `type` in slot order.
  static std::vector<u32> objects_of(u16 type) {
    std::vector<u32> out;
    for (u32 n = 0; n < BattleObj_Count; n++)
      if ((rd16(battle_obj_slot(n)) & 0x7FFF) == type) out.push_back(battle_obj_slot(n));
    return out;
  }
  okit::Types types{cart};
};

// One enemy in slot `slot` at X `x` with class `cls`.
inline void enemy(u32 slot, u16 x, u16 cls = 0x20) { Fighter(slot).cls(cls).x(x).routine(1).timer(0); }

}  // namespace ckit
