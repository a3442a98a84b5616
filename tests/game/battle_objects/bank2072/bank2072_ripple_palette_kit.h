// The test kit of bank 2072's ripple wave attack and palette-step attacks:
// the attack object in slot 40 (where the enemy's attack starts it), owned
// by enemy 6 whose first sprite piece it holds; a party of three whose
// empty places 4 and 5 keep stale countdowns; palette line 1 and its
// target colours; a log of what doubles and the test note, by frame; and
// the object run a frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace rpkit {

using bkit::Fighter;
using okit::Obj;

inline constexpr u32 kSlot = 40, kOwner = 6, kTarget = 2;
inline constexpr u32 kPiece = Battle_EnemySpriteSlot + 2 * AnimSlot_Size;
inline constexpr u16 kOwnerX = 0x120, kOwnerTiles = 0x9000;
inline constexpr u8 kOwnerPalette = 0x20;
inline constexpr u16 kColour = 0x0006, kTargetColour = 0x0002;

inline u32 obj() { return battle_obj_slot(kSlot); }
inline u16 state() { return rd16(obj() + BattleObj_State); }
inline u8 progress() { return rd8(obj() + BattleObj_Progress); }
inline bool piece_held() { return (rd8(kPiece + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1) != 0; }
inline u16 colour(u32 n) { return rd16(Palette_Buf + 0x20 + 2 * n); }
inline void line1(u16 shown) {
  for (u32 n = 0; n < 16; n++) {
    wr16(Palette_Buf + 0x20 + 2 * n, shown);
    wr16(Palette_Target + 0x20 + 2 * n, kTargetColour);
  }
}

// What happened, one line per event: "<frame> <what>".
struct Log {
  static inline int frame = 0;
  static inline std::vector<std::string> lines;
  static void note(const char* fmt, ...) {
    char b[96];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(b, sizeof b, fmt, ap);
    va_end(ap);
    lines.push_back(std::to_string(frame) + " " + b);
  }
  // The lines whose event starts with `what`.
  static std::vector<std::string> only(const std::string& what) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.compare(l.find(' ') + 1, what.size(), what) == 0) out.push_back(l);
    return out;
  }
  // The frames of those lines.
  static std::vector<int> frames_of(const std::string& what) {
    std::vector<int> out;
    for (const std::string& l : only(what)) out.push_back(std::stoi(l));
    return out;
  }
};

class AttackTest : public okit::StagedTest {
 protected:
  // The state every case starts from.
  void prepare() override {
    okit::empty_battle(0xAA);
    for (u32 s = 1; s <= 3; s++) bkit::party_fighter(s, s - 1).routine(1).timer(0);
    Fighter(4).timer(7);  // empty places with stale countdowns
    Fighter(5).timer(3);
    okit::attacking_enemy(kOwner, kOwnerX, kOwnerTiles, kOwnerPalette, kPiece);
    line1(kColour);
    wr8(Sound_Queue, 0);
    wr8(Battle_DamageFlags, 0);
    wr16(Battle_Routine, 0x0010);
    wr8(Battle_LargeAnimRunning, 0);  // the palette steps are made
    Log::frame = 0;
    Log::lines.clear();
  }
  // The attack object as the enemy's attack leaves it: new, on the target,
  // owned by the enemy, its other fields stale.
  static void start(u16 code) {
    Obj(kSlot).type(code).flags(0).owner(fighter_slot(kOwner)).link(fighter_slot(kTarget))
        .w(BattleObj_State, 0x0303);
  }
  // One frame of the object (A4 sign-extended as the runner has it, A5
  // and A6 the VDP ports); the sound it requested, noted.
  static u8 run(m68k_func* fn) {
    Log::frame++;
    SCOPED_TRACE("frame " + std::to_string(Log::frame));
    const u8 sound = okit::run_frame(fn, 0xFFFF0000u | obj());
    if (sound != 0) Log::note("sound %02X", sound);
    return sound;
  }
  // The fighters' routine words, slots 1-5.
  static std::vector<u16> party_routines() {
    std::vector<u16> out;
    for (u32 s = 1; s <= 5; s++) out.push_back(rd16(fighter_slot(s) + Fighter_Routine));
    return out;
  }
  // The closing state's checks once the object has ended: the owner's
  // piece let go, the slot free, the turn back to the flow, flip and
  // priority cleared, hidden kept as it was.
  static void expect_ended(bool hidden) {
    EXPECT_EQ(Obj(kSlot).type(), 0);
    EXPECT_FALSE(piece_held());
    EXPECT_EQ(rd8(kPiece + AnimSlot_Flags), 0x01) << "only the hold bit changes";
    EXPECT_EQ(rd16(Battle_Routine), BattleRoutine_TurnFlow);
    EXPECT_EQ(Obj(kSlot).flags() & 0x90, 0);
    EXPECT_EQ((Obj(kSlot).flags() >> BattleObjFlag_Hidden & 1) != 0, hidden);
  }
};

}  // namespace rpkit
