// The items that cure, revive and repair: Monodose and Antidote show their
// pictures only on a target that is not down; Antidote then clears poison
// or paralysis. MoonDew blinks a down target's panel with its picture and
// revives it (or heals it) at the script's end. RepairKit brings the
// target to its place, shows three pictures and repairs it after 100 runs.
#include "game/battle_objects/ability_objects.h"
#include "game/battle_objects/member_panels.h"

namespace {

constexpr u8 kDown = Status_Down | Status_Down2;
constexpr u8 kRevivedKeep = Status_WokeUp | Status_Sealed;
constexpr u16 kAntidotePoison = 15;  // the owner's ability id that cures poison
constexpr u16 kMoonDewQuarter = 17;  // the ability id that revives to a quarter
constexpr u16 kRepairLowId = 8;      // the member whose pictures stay at Y 0x0108

// The owner goes on at step `step` and the object frees itself.
void item_end(u16 step) {
  wr16(A4 + BattleObj_Type, 0);
  A1 = rd32(A4 + BattleObj_Owner);
  wr16(A1 + Fighter_Step, step);
}

}  // namespace

// The target (slot at Battle_Target) moved to its place from `tbl` (X
// words by slot, the object's X too), then, with A4 saved on the stack and
// the target at A4, its figure loaded again. The caller pops A4.
#define TARGET_TO_ITS_PLACE(tbl)                        \
  do {                                                  \
    setw(D0, rd16(Battle_Target));                      \
    setw(D1, (u16)((D0 - 1) * 2));                      \
    JSR(Battle_GetFighterAddr, RA_SELF);                \
    setw(D1, rd16((tbl) + sx16(D1)));                   \
    wr16(A0 + Fighter_X, (u16)D1);                      \
    wr16(A4 + BattleObj_X, (u16)D1);                    \
    movem_push_l(1u << 12);                             \
    A4 = A0;                                            \
    JSR(F_00822C, RA_SELF);                             \
  } while (0)

// ---- Monodose ---------------------------------------------------------------------------
// One picture at the object's own place when the target (+ 0x38) is not
// down; the owner goes on at step 7 on run 80.
ORBT_ROUTINE(03CDC0, BattleObj_Monodose) {
  if (first_run()) {
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 80);
    A0 = rd32(A4 + BattleObj_TargetFighter);
    A0 = rd32(A0 + Fighter_Stats);
    if ((rd8(A0 + Stats_Status) & kDown) == 0) {
      JSR(Battle_LoadAbilityAnim2, RA_SELF);
      wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));
      wr16(A1 + BattleObj_Y, rd16(A4 + BattleObj_Y));
      wr16(A1 + BattleObj_Vram, 0xA1C0);
      wr32(A1 + BattleObj_Script, Caster_EffectChildScript);
      wr16(A1 + BattleObj_Countdown, 0xCC26);
      JSR(F_03938A, RA_SELF);  // the panels' block behind the sprites
    }
  }
  if (!countdown_to_zero()) return RTS();
  item_end(ItemStep_Monodose);
  return RTS();
}

// ---- Antidote ---------------------------------------------------------------------------
// Three pictures on a target that is not down (sound 0xC4 at once, after 8
// and after 16); on run 45 poison (ability id 15) or paralysis cleared.
ORBT_ROUTINE(03D520, BattleObj_Antidote) {
  if (first_run()) {
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr16(A4 + BattleObj_Countdown, 44);
    setw(D0, rd16(Battle_Target));
    JSR(Battle_GetFighterAddr, RA_SELF);
    A1 = rd32(A0 + Fighter_Stats);
    if ((rd8(A1 + Stats_Status) & kDown) == 0) {
      struct Piece {
        s16 dx;
        u16 y, start;
      };
      static constexpr Piece kPieces[3] = {{-8, 0x011C, 0xC400}, {8, 0x0110, 0xC408}, {0, 0x0104, 0xC410}};
      for (const Piece& p : kPieces) {
        JSR(Battle_LoadAbilityAnim2, RA_SELF);
        wr16(A1 + BattleObj_Y, p.y);
        wr16(A1 + BattleObj_Countdown, p.start);
        wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + p.dx));
        wr16(A1 + BattleObj_Vram, 0xA1C0);
        wr32(A1 + BattleObj_Script, 0x25D6C0);
      }
      JSR(F_03938A, RA_SELF);  // the panels' block behind the sprites
    }
  }
  if (!countdown_below_zero()) return RTS();
  item_end(ItemStep_End);
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterStatsAddr, RA_SELF);
  if ((rd8(A0 + Stats_Status) & kDown) != 0) return RTS();
  A1 = rd32(A4 + BattleObj_Owner);
  CMP16(rd16(A1 + Fighter_AbilityId), kAntidotePoison);
  bclr_byte(A0 + Stats_Status, m68k.Z ? 0 : 1);
  return RTS();
}

// ---- MoonDew ----------------------------------------------------------------------------
// Shown at the target, which is first moved to its place and drawn again.
// While the script plays a down target's panel blinks with the picture;
// at its end the target is revived (to a quarter of its maximum hit points
// for ability id 17) or, when not down, healed fully (not for id 17).
ORBT_ROUTINE(03D602, BattleObj_MoonDew) {
  if (first_run()) {
    wr16(A4 + BattleObj_Step, 0);
    JSR(F_03938A, RA_SELF);  // the panels' block behind the sprites
    wr16(A4 + BattleObj_Y, 0x0108);
    wr16(A4 + BattleObj_Vram, 0xA1C0);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    wr8(A4 + BattleObj_FrameTimer, 0);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr32(A4 + BattleObj_Script, 0x25D708);
    wr8(Sound_Queue, 0xCD);
    setw(D0, 0xCD24);
    JSR(Battle_LoadSoundObj, RA_SELF);
    TARGET_TO_ITS_PLACE(MoonDew_PlaceTbl);
    movem_pop_l(1u << 12);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  flags_btst(rd8(A4 + BattleObj_Flags), BattleObjFlag_AnimEnded);
  if (!m68k.Z) {
    item_end(ItemStep_End);
    setw(D0, rd16(Battle_Target));
    JSR(Battle_GetFighterStatsAddr, RA_SELF);
    const bool quarter = rd16(A1 + Fighter_AbilityId) == kMoonDewQuarter;
    setw(D1, rd16(A0 + Stats_MaxHP));
    if ((rd8(A0 + Stats_Status) & kDown) != 0) {
      wr8(A0 + Stats_Status, rd8(A0 + Stats_Status) & kRevivedKeep);
      if (quarter) setw(D1, m68k_lsr((u16)D1, 2, 16));
      wr16(A0 + Stats_HP, (u16)D1);
    } else if (!quarter) {
      wr16(A0 + Stats_HP, (u16)D1);
    }
    return RTS();
  }
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterAddr, RA_SELF);
  A1 = rd32(A0 + Fighter_Stats);
  flags_btst(rd8(A1 + Stats_Status), 2);
  if (m68k.Z) return RTS();
  wr8(A1 + Stats_Status, rd8(A1 + Stats_Status) | Status_WokeUp);
  REDRAW_OR_CLEAR_PANEL_OF_A0();
  A1 = rd32(A4 + BattleObj_Owner);
  REDRAW_NAME_WINDOW_OF_A1();
  return RTS();
}

// ---- RepairKit --------------------------------------------------------------------------
// The target brought to its place (unless it is the actor), three pictures
// on it (sound 0xCC after 24, 42 and 60), and the repair on run 100.
ORBT_ROUTINE(03D9BE, BattleObj_RepairKit) {
  if (first_run()) {
    controller_start(100);
    JSR(F_03DA7E, RA_SELF);  // the target to its place
    JSR(F_03938A, RA_SELF);  // the panels' block behind the sprites
    setw(D0, rd16(Battle_Target));
    JSR(Battle_GetFighterAddr, RA_SELF);
    A2 = A0;
    for (u16 start : {0xCC18, 0xCC2A, 0xCC3C}) {
      JSR(Battle_LoadAbilityAnimWithYPos, RA_SELF);
      wr16(A1 + BattleObj_X, rd16(A2 + Fighter_X));
      wr16(A1 + BattleObj_Countdown, start);
      wr32(A1 + BattleObj_Script, 0x25E4F8);
      wr16(A1 + BattleObj_Vram, 0x9DE0);
      CMP16(rd16(A2 + Fighter_Id), kRepairLowId);
      if (!m68k.Z) wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + 12));
    }
  }
  OBJ_STEP(RepairKit_StepTbl);
  return RTS();
}

// A target other than the actor: moved to its place by slot, its figure
// loaded and its panel drawn again, the owner's name window over it.
ORBT_ROUTINE(03DA7E, sub_3DA7E) {
  CMP16(rd16(Battle_Target), rd16(Battle_Actor));
  if (m68k.Z) return RTS();
  TARGET_TO_ITS_PLACE(RepairKit_PlaceTbl);
  JSR(F_008612, RA_SELF);  // its panel drawn
  movem_pop_l(1u << 12);
  A1 = rd32(A4 + BattleObj_Owner);
  REDRAW_NAME_WINDOW_OF_A1();
  return RTS();
}

// The end on run 100: the owner at step 10; the target's down bit 0x40
// cleared (0x80 set when it was), its hit points full, and the damage
// flags cleared.
ORBT_ROUTINE(03DAE2, sub_3DAE2) {
  if (!countdown_to_zero()) return RTS();
  item_end(ItemStep_End);
  setw(D0, rd16(Battle_Target));
  JSR(Battle_GetFighterStatsAddr, RA_SELF);
  bclr_byte(A0 + Stats_Status, 6);
  if (!m68k.Z) wr8(A0 + Stats_Status, rd8(A0 + Stats_Status) | Status_WokeUp);
  wr16(A0 + Stats_HP, rd16(A0 + Stats_MaxHP));
  wr8(Battle_DamageFlags, 0);
  return RTS();
}
