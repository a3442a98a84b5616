// The three-part enemy's attack: the two side pieces and the six chain
// objects (see bank300_three_part.cpp for the controller and the phases).
//   - A side piece waits for phase 2, cuts its side part's body out of
//     plane A, shows it falling for seven frames and then plays the burst
//     animation beside it; the one before the owner also puts party places
//     4 and 5 on their reaction and opens phase 3 on its 13th frame.
//   - The chain objects play the same burst in pairs at fixed places, each
//     pair started by one phase value: the counting pairs open the next
//     phase on their 13th frame, the last pair opens phase 6 when it ends.
//     The first of each pair puts party places on their reaction when its
//     phase comes.
#include "game/battle_objects/bank300/bank300_removal_steps.h"

namespace {

using namespace b300;

// The side pieces. `side` is the side part's offset from the owner; the
// erased block stands under the X of the fighter slot `erase_under`
// (slots 6 and 8: with the owner in slot 7 its two neighbours).
struct SidePiece {
  s32 side;
  u32 erase_under;
  u16 burst_x;
  bool leads;  // the party's reaction and phase 3 (the piece before)
};
constexpr SidePiece kBefore{-(s32)Fighter_Size, 6, 0x00B8, true};
constexpr SidePiece kAfter{(s32)Fighter_Size, 8, 0x0188, false};

// The burst's start: palette line 2, tiles 0x400 past the owner's kind
// tiles, the shared script from its first frame.
inline void start_burst() {
  wr8(Sound_Queue, 0xC0);
  wr8(A4 + BattleObj_TileHigh, 0x40);
  wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + 0x400));
}

void side_piece_setup(const SidePiece& p) {
  wr16(A4 + BattleObj_Vram, rd16(owner() + Fighter_KindVram));
  wr16(A4 + BattleObj_Y, BattleObj_FloorY);
  A1 = owner() + (u32)p.side;
  wr16(A4 + BattleObj_X, rd16(A1 + Fighter_X));
  wr8(A4 + BattleObj_TileHigh, rd8(A1 + Fighter_PaletteByte));
  wr8(A4 + BattleObj_Progress, 0);
}

u32 side_piece_step(ORBT_CALLER, const SidePiece& p) {
  if (!progress_bit(7)) {
    if (phase() != 2) return RTS();
    bset_byte(A4 + BattleObj_Progress, 7);
    show(true);
    // The side part's 6 x 8-cell body cleared from plane A.
    A0 = PlaneABuf;
    setw(D1, 6);
    setw(D2, 8);
    setw(D3, rd16(fighter_slot(p.erase_under) + Fighter_X));
    setw(D4, 0x00F8);
    JSR(F_025518, RA_SELF);  // A1 = the block's top-left cell
    setw(D1, 6);
    setw(D2, 8);
    D3 = 0;
    JSR(PlaneMapToRAM2, RA_SELF);
  }
  switch (state()) {
    case 0:
      // The piece falls: Y 0x100, 0x110 from its fourth frame, seven
      // frames in all.
      if (first_time(0)) {
        set_mapping(Bank300_FallingBodyMapping);
        wr16(A4 + BattleObj_Y, 0x0100);
        wr8(Sound_Queue, 0xB7);
      }
      switch (count_frame()) {
        case 4:
          wr16(A4 + BattleObj_Y, 0x0110);
          break;
        case 7:
          set_step(4);
          break;
      }
      return RTS();
    case 4:
      if (first_time(1)) {
        start_burst();
        wr16(A4 + BattleObj_X, p.burst_x);
        wr16(A4 + BattleObj_Y, 0x0108);
        wr32(A4 + BattleObj_Script, Battle_BurstScript);
        wr8(A4 + BattleObj_FrameTimer, 0);
        wr16(A4 + BattleObj_AnimFrame, 0);
        if (p.leads) {
          wr16(A4 + BattleObj_Countdown, 0);
          party_react({4, 5});
        }
      }
      if (p.leads && count_up() == 13) set_phase(3);
      JSR(Battle_AnimateSprite, RA_SELF);
      if (anim_ended()) free_at_end();
      return RTS();
    default:
      BAD_STEP();
  }
}

// The chain objects: where each plays, the phase that starts it, and the
// party places its pair's first member puts on their reaction then.
struct Chain {
  u16 x, y;
  u8 starts_at;
  bool counts;  // opens the next phase on its 13th frame; else phase 6 at its end
};
constexpr Chain kChain1{0x00F8, 0x00F8, 3, true};
constexpr Chain kChain1b{0x0168, 0x0110, 3, true};
constexpr Chain kChain2{0x00D8, 0x0110, 4, true};
constexpr Chain kChain2b{0x0138, 0x00F0, 4, true};
constexpr Chain kChain3{0x0108, 0x0100, 5, false};
constexpr Chain kChain3b{0x0138, 0x0110, 5, false};

void chain_setup(const Chain& c) {
  wr16(A4 + BattleObj_X, c.x);
  wr16(A4 + BattleObj_Y, c.y);
  set_step(0);
  wr8(A4 + BattleObj_Progress, 0);
}

// The party block of a pair's first member: once, when its phase comes.
void chain_party(const Chain& c, std::initializer_list<u32> places) {
  if (progress_bit(6) || phase() != c.starts_at) return;
  bset_byte(A4 + BattleObj_Progress, 6);
  party_react(places);
}

u32 chain_step(ORBT_CALLER, const Chain& c) {
  if (state() != 0) BAD_STEP();
  if (first_time(0)) {
    wr16(A4 + BattleObj_Vram, rd16(owner() + Fighter_KindVram));
    JSR(F_015E1C, RA_SELF);
    show(false);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + 0x400));
    wr32(A4 + BattleObj_Script, Battle_BurstScript);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr16(A4 + BattleObj_Countdown, 0);
  }
  if (!progress_bit(7)) {
    if (phase() != c.starts_at) return RTS();
    bset_byte(A4 + BattleObj_Progress, 7);
    wr8(Sound_Queue, 0xC0);
    show(true);
  }
  if (c.counts && count_up() == 13) set_phase((u8)(c.starts_at + 1));
  JSR(Battle_AnimateSprite, RA_SELF);
  if (anim_ended()) {
    if (!c.counts) set_phase(6);
    free_at_end();
  }
  return RTS();
}

}  // namespace

// The side piece of the part before the owner.
ORBT_ROUTINE(017E1A, BattleObj_ThreePartSideBefore) {
  if (first_run()) {
    side_piece_setup(kBefore);
    JSR(F_015E1C, RA_SELF);
    show(false);
    set_step(0);
  }
  return side_piece_step(SELF, kBefore);
}

// The side piece of the part after the owner.
ORBT_ROUTINE(017F6C, BattleObj_ThreePartSideAfter) {
  if (first_run()) {
    side_piece_setup(kAfter);
    JSR(F_015E1C, RA_SELF);
    show(false);
    set_step(0);
  }
  return side_piece_step(SELF, kAfter);
}

ORBT_ROUTINE(01804A, BattleObj_ThreePartChain1) {
  if (first_run()) chain_setup(kChain1);
  chain_party(kChain1, {1, 2, 3, 5});
  return chain_step(SELF, kChain1);
}

ORBT_ROUTINE(018144, BattleObj_ThreePartChain1b) {
  if (first_run()) chain_setup(kChain1b);
  return chain_step(SELF, kChain1b);
}

ORBT_ROUTINE(01816A, BattleObj_ThreePartChain2) {
  if (first_run()) chain_setup(kChain2);
  chain_party(kChain2, {1, 2, 3, 4});
  return chain_step(SELF, kChain2);
}

ORBT_ROUTINE(01824A, BattleObj_ThreePartChain2b) {
  if (first_run()) chain_setup(kChain2b);
  return chain_step(SELF, kChain2b);
}

ORBT_ROUTINE(018270, BattleObj_ThreePartChain3) {
  if (first_run()) chain_setup(kChain3);
  chain_party(kChain3, {1, 2, 3});
  return chain_step(SELF, kChain3);
}

ORBT_ROUTINE(018344, BattleObj_ThreePartChain3b) {
  if (first_run()) chain_setup(kChain3b);
  return chain_step(SELF, kChain3b);
}
