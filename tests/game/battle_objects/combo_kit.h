// The combination attacks' test kit: the members in Battle_ComboMembers
// and their fighter slots (each with its own graphics record in the fake
// cartridge), a controller in slot 2 owned by the first member, and
// recording doubles of the panel and name-window calls the controllers
// make with A4 = a member.
#pragma once

#include <initializer_list>
#include <vector>

#include "tests/game/battle_objects/skill_kit.h"

namespace ckit {

using okit::Obj;

// Member k (0 the owner) stands in fighter slot k + 1, at X kMemberX[k],
// its tiles at 0x5000 + 0x800 k, its graphics record at kArtRecord + 0x40 k
// whose normal panel map (long + 10) is kPanelMap + 0x100 k.
inline constexpr u16 kMemberX[] = {0x00E0, 0x0110, 0x0140, 0x0170};
inline constexpr u32 kArtRecord = 0x212000, kPanelMap = 0x213000;
inline u32 member(u32 k) { return fighter_slot(k + 1); }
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
  return Obj(2).type(type).flags(0).owner(member(0)).x(x).y(0x00D8).w(BattleObj_Step, 0x5555).w(BattleObj_Countdown, 0x5555);
}

// Doubles of the panel map's expansion, the panel's drawing and the name
// window's redraw: each notes its address with A4, A2 and D1.w.
struct PanelCall {
  u32 addr, a4, a2;
  u16 d1;
  bool operator==(const PanelCall& o) const {
    return addr == o.addr && a4 == o.a4 && a2 == o.a2 && d1 == o.d1;
  }
};
inline std::ostream& operator<<(std::ostream& os, const PanelCall& c) {
  return os << std::hex << "{" << c.addr << " a4 " << c.a4 << " a2 " << c.a2 << " d1 " << c.d1 << "}" << std::dec;
}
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
inline std::vector<PanelCall> panel_back(u32 k) {
  return {{0x00A5A2, member(k), member_map(k), member_vram(k)},
          {0x008612, member(k), member_map(k), member_vram(k)}};
}

// The 32 palette objects free.
inline void free_palette_objects() {
  for (u32 n = 0; n < 32; n++) wr16(palette_obj_slot(n), 0);
}

}  // namespace ckit
