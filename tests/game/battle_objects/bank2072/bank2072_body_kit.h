// The stage of bank 2072's body-piece attack and mirrored party attacks:
// the boss (fighter slot 7) with four sprite pieces, a party of five, the
// object in slot 12 called once a frame, and recording doubles of the
// body-piece runner, the body map layer, the hit feedback and the two
// list steppers (a script "ends" after a set number of steps).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/battle_objects/object_kit.h"

namespace body2072 {

inline constexpr u32 kSlot = 12, kOwner = 7, kTarget = 3;
inline constexpr u32 kPieces = Battle_EnemySpriteSlot + 4 * AnimSlot_Size;
inline constexpr u16 kOwnerX = 0x0150, kOwnerTiles = 0x6000;
inline constexpr u8 kOwnerPalette = 0x20;

inline u32 piece(u32 n) { return kPieces + AnimSlot_Size * n; }
inline u32 obj() { return battle_obj_slot(kSlot); }

// A call of F_025246: the record index (D6.w) and the list (A3), with the
// frame it came in.
struct PieceCall {
  u32 d6, a3;
  int frame;
  bool operator==(const PieceCall&) const = default;
};
// A call of F_0254F4: the map and its size (full registers), the frame.
struct MapCall {
  u32 a0, d1, d2;
  int frame;
  bool operator==(const MapCall&) const = default;
};
// A step of a list stepper: which one (0x0256F4 or 0x0256AE) and the
// script (+ 8) it stepped.
struct StepCall {
  u32 stepper, script;
  bool operator==(const StepCall&) const = default;
};

struct Log {
  static inline int frame = 0;
  static inline std::vector<PieceCall> pieces;
  static inline std::vector<MapCall> maps;
  static inline std::vector<int> feedback;  // frames of F_0357E2
  static inline std::vector<StepCall> steps;
  // Steps after which the stepped script ends (bit 2 of + 2 set).
  static inline int script_steps = 3;
};

inline u32 record_piece() {
  Log::pieces.push_back({D6 & 0xFFFF, A3, Log::frame});
  A3 += 8;
  return RTS();
}
inline u32 record_map() {
  Log::maps.push_back({A0, D1, D2, Log::frame});
  return RTS();
}
inline u32 record_feedback() {
  Log::feedback.push_back(Log::frame);
  return RTS();
}
// Both steppers count their steps in the timer (+ 0x11) and flag the
// script's end once it reaches Log::script_steps.
inline u32 step_script(u32 which) {
  Log::steps.push_back({which, rd32(A4 + BattleObj_Script)});
  u8 t = (u8)(rd8(A4 + BattleObj_FrameTimer) + 1);
  wr8(A4 + BattleObj_FrameTimer, t);
  if (t >= Log::script_steps) bset_byte(A4 + BattleObj_Flags, BattleObjFlag_AnimEnded);
  return RTS();
}
inline u32 step_durations() { return step_script(0x0256F4); }
inline u32 step_list() { return step_script(0x0256AE); }

class Stage : public okit::StagedTest {
 protected:
  // The state every case starts from; slots hold junk from an earlier
  // object.
  void prepare() override {
    okit::empty_battle(0xA5);
    Log::frame = 0;
    Log::pieces.clear();
    Log::maps.clear();
    Log::feedback.clear();
    Log::steps.clear();
    Log::script_steps = 3;
    m68k_set_double(0x025246, &record_piece);
    m68k_set_double(0x0254F4, &record_map);
    m68k_set_double(0x0357E2, &record_feedback);
    m68k_set_double(0x0256F4, &step_durations);
    m68k_set_double(0x0256AE, &step_list);
    for (u32 s = 1; s <= 5; s++) bkit::party_fighter(s, s - 1).routine(1);
    okit::attacking_enemy(kOwner, kOwnerX, kOwnerTiles, kOwnerPalette, kPieces, 4, 2);
    wr8(Battle_DamageFlags, 0);
    wr8(Battle_AttackPhase, 0x5A);
    wr16(Battle_Routine, 0x0010);
    wr32(Battle_NextShotScript, 0);
  }
  // The object as its creator leaves it: the type code, link and owner,
  // + 2 and + 3 cleared by the allocator; everything else as the slot's
  // last object left it.
  static void start(u16 type) {
    okit::Obj(kSlot).type(type).flags(0).b(0x03, 0).owner(fighter_slot(kOwner))
        .link(fighter_slot(kTarget));
  }
  // One frame of the object (the sound request byte cleared first).
  static void run(m68k_func* fn) {
    Log::frame++;
    okit::run_frame(fn, obj());
  }
  static u16 state() { return rd16(obj() + BattleObj_State); }
  static bool hidden() { return rd8(obj() + BattleObj_Flags) >> BattleObjFlag_Hidden & 1; }
  static bool held(u32 n) { return rd8(piece(n) + AnimSlot_Flags) >> AnimSlotFlag_Hold & 1; }
  static u16 type_of(u32 slot) { return rd16(battle_obj_slot(slot) + BattleObj_Type); }
};

}  // namespace body2072
