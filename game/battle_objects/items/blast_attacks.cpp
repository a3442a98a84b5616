// The Cluster and Napalm attacks: an invisible controller that makes the
// attack's pictures as ability animation objects on its first run (the
// launch flash, shells or flames and bombs), then strikes the enemies
// itself, blast after blast: every enemy within 40 pixels of a blast takes
// its hit reaction for 23 frames. The Cluster's five blasts go from left to
// right, the Napalm's from the centre outwards in pairs. The launch flash
// and the strike test serve the other attacks of this family too.
#include "game/battle_objects/items/vehicle_attack_steps.h"

namespace {

constexpr u16 kStrikeLength = 23;
constexpr u16 kCentreX = 0x120;

}  // namespace

// ---- shared -------------------------------------------------------------------------------
// The launch flash: from slot 7, sound 0xD0 on its first run. Out: A1.
ORBT_ROUTINE(04035A, sub_4035A) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  place_child(0x9B80, 0x25F598, 0x158, 0x98, 0xD000);
  return RTS();
}

// D0.w = a blast's X, D3.w = the hit reaction's length: the enemies within
// 40 pixels struck. Changes A0, D1, D7.
ORBT_ROUTINE(0407AC, sub_407AC) {
  strike_enemies_near_d0();
  return RTS();
}

// An ability animation object from slot 16 at the centre (tiles 0xA000,
// Y 0x98); the caller gives the script and the start word. Out: A1.
ORBT_ROUTINE(04026E, sub_4026E) {
  A1 = BattleObj_Slot16;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  wr16(A1 + BattleObj_Vram, 0xA000);
  wr16(A1 + BattleObj_X, kCentreX);
  wr16(A1 + BattleObj_Y, 0x98);
  return RTS();
}

// ---- Cluster ------------------------------------------------------------------------------
ORBT_ROUTINE(0401C2, BattleObj_Cluster) {
  if (first_run()) {
    controller_start(26);
    JSR(F_04035A, RA_SELF);  // the launch flash
    JSR(F_040200, RA_SELF);  // the shells
    JSR(F_04028A, RA_SELF);  // the bombs
  }
  OBJ_STEP(Cluster_StepTbl);
  return RTS();
}

// The six shells at the centre, the mirrored ones with the flip bit.
ORBT_ROUTINE(040200, sub_40200) {
  struct Shell {
    u32 script;
    u16 start;
    bool flip;
  };
  static constexpr Shell kShells[6] = {{0x25F624, 0xB618, false}, {0x25F62C, 0xB620, false},
                                       {0x25F634, 0xB628, false}, {0x25F62C, 0xB630, true},
                                       {0x25F624, 0xB638, true},  {0x25F5F2, 0xBE10, false}};
  for (const Shell& s : kShells) {
    JSR(F_04026E, RA_SELF);  // a child at the centre
    if (s.flip) bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Flip);
    wr32(A1 + BattleObj_Script, s.script);
    wr16(A1 + BattleObj_Countdown, s.start);
  }
  return RTS();
}

// The five bombs, left to right, 8 frames apart.
ORBT_ROUTINE(04028A, sub_4028A) {
  for (u16 k = 0; k < 5; k++) {
    setw(D0, (u16)(26 + 8 * k));
    setw(D1, (u16)(208 + 40 * k));
    JSR(F_0402B4, RA_SELF);  // one bomb
  }
  return RTS();
}

// D0.w = the delay, D1.w = X: one bomb from slot 7 (sound 0xBE after the
// delay). It goes on into a delayed-sound object with the start word
// raised once more (0x7C00 + the delay), whose request the sound driver
// ignores.
ORBT_ROUTINE(0402B4, sub_402B4) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  wr16(A1 + BattleObj_Vram, 0xA960);
  wr32(A1 + BattleObj_Script, FallingPiece_LandScript);
  wr16(A1 + BattleObj_Y, 0xE8);
  wr16(A1 + BattleObj_X, (u16)D1);
  setw(D0, ADD16(D0, 0xBE00));
  wr16(A1 + BattleObj_Countdown, (u16)D0);
  setw(D0, ADD16(D0, 0xBE00));
  return Battle_LoadSoundObj();
}

// Steps 0-4: blast k (the step index) at X 208 + 40k strikes the enemies
// near it; 8 frames to the next.
ORBT_ROUTINE(0402E6, sub_402E6) {
  if (!countdown_negative()) return RTS();
  setw(D0, rd16(A4 + BattleObj_Step));
  setw(D0, (u16)(D0 * 40 + 208));
  setw(D3, kStrikeLength);
  strike_enemies_near_d0();
  wr16(A4 + BattleObj_Countdown, 8);
  NEXT_STEP();
  return RTS();
}

// Step 5: the wait after the last blast, then 20 frames to the end.
ORBT_ROUTINE(040334, sub_40334) {
  if (!countdown_negative()) return RTS();
  wr16(A4 + BattleObj_Countdown, 20);
  NEXT_STEP();
  return RTS();
}

// Step 6: the end; the owner on at its step 6.
ORBT_ROUTINE(040346, sub_40346) {
  if (!countdown_negative()) return RTS();
  wr16(A4 + BattleObj_Type, 0);
  A0 = rd32(A4 + BattleObj_Owner);
  wr16(A0 + Fighter_Step, ClusterStep_End);
  return RTS();
}

// ---- Napalm -------------------------------------------------------------------------------
ORBT_ROUTINE(040630, BattleObj_Napalm) {
  if (first_run()) {
    controller_start(30);
    JSR(F_04035A, RA_SELF);  // the launch flash
    JSR(F_04026E, RA_SELF);  // a child at the centre
    wr32(A1 + BattleObj_Script, 0x25F634);
    wr16(A1 + BattleObj_Countdown, 0xB614);
    // The flames: the centre one, then pairs 32 pixels further out each,
    // 9 frames later each.
    struct Flame {
      u16 x, start;
    };
    static constexpr Flame kFlames[11] = {{0x120, 0xC21C}, {0x100, 0xC225}, {0x140, 0xC225}, {0xE0, 0xC22E},
                                          {0x160, 0xC22E}, {0xC0, 0xC237},  {0x180, 0xC237}, {0xA0, 0xC240},
                                          {0x1A0, 0xC240}, {0x80, 0xC249},  {0x1C0, 0xC249}};
    for (const Flame& f : kFlames) {
      JSR(F_040768, RA_SELF);  // one flame
      wr16(A1 + BattleObj_X, f.x);
      wr16(A1 + BattleObj_Countdown, f.start);
    }
    A1 = BattleObj_Slot7;
    JSR(Battle_LoadAbilityAnim, RA_SELF);
    place_child(0xA960, FallingPiece_LandScript, kCentreX, 0x98, 0xBE10);
  }
  OBJ_STEP(Napalm_StepTbl);
  return RTS();
}

// One flame from slot 7 (Y 0xE0); the caller gives X and the start word.
// Out: A1.
ORBT_ROUTINE(040768, sub_40768) {
  A1 = BattleObj_Slot7;
  JSR(Battle_LoadAbilityAnim, RA_SELF);
  wr16(A1 + BattleObj_Vram, 0xAC60);
  wr32(A1 + BattleObj_Script, AllPartyB_ShotScript);
  wr16(A1 + BattleObj_Y, 0xE0);
  return RTS();
}

// Steps 0-5: blast pair k (the step index) strikes the enemies near
// 0x120 - 32k and 0x120 + 32k (the centre twice for k = 0); 9 frames to the
// next.
ORBT_ROUTINE(040786, sub_40786) {
  D3 = kStrikeLength;
  return strike_column_pair(SELF);
}

// Step 6: the wait after the last pair, then 20 frames for the last step.
ORBT_ROUTINE(0407D8, sub_407D8) {
  if (!countdown_negative()) return RTS();
  wr16(A4 + BattleObj_Countdown, 20);
  NEXT_STEP();
  return RTS();
}
