// The phase starters of one enemy's attacks and the flash and charge
// objects of its skill attack.
//   - The starters erase a part of the enemy's body in plane A, show two
//     pictures over the gap, signal the attack's first phase, wait for its
//     closing phase, draw the body back and hand the battle back to the
//     turn flow. The starter counts phase values (1 out, 3 in); its twin
//     sets and tests bits of the phase byte (bit 1 out, bit 2 in).
//   - The flash answers phase 1 sixteen frames later and gives phase 2 when
//     its flash has played.
//   - The charge opens on phase 1, loops until phase 2, plays its release,
//     applies the enemy's skill and, once the effect messages are over,
//     gives the closing phase 3.
// None of these waits has a time-out: an object whose phase never comes
// stays in its slot.
#include "game/battle_objects/bank300/bank300_skill_steps.h"

namespace {

using namespace bank300;

// What tells the two starters apart after their set-up.
struct Starter {
  u32 mapping1, mapping2;  // the opening's pictures; the first shows again at the close
  u8 signal_frame;         // the opening frame that signals the first phase
  bool counts_phases;      // phase value 1 out and 3 in, else bits 1 and 2
  bool refresh_save;       // the enemy area of the windows' save refreshed at the end
};
constexpr Starter kStarter = {PhaseStarter_Mapping1, PhaseStarter_Mapping2, 12, true, true};
constexpr Starter kTwinStarter = {TwinStarter_Mapping1, TwinStarter_Mapping2, 13, false, false};

// The starters' states: 0 the opening (two pictures, the first phase on
// its signal frame), 4 the close (from the first frame that sees the
// closing phase, five such frames; the fifth ends the object, hands the
// battle back and draws the body back).
u32 starter_states(ORBT_CALLER, u32 table, const Starter& s) {
  setw(D0, state());
  switch (D0 & 0xFFFF) {
    case 0: {
      if (first_time(0)) set_mapping(s.mapping1);
      u8 t = count_frame();
      if (t == 5) set_mapping(s.mapping2);
      if (t == s.signal_frame) {
        set_step(4);
        if (s.counts_phases)
          set_phase(1);
        else
          set_phase_bit(1);
      }
      return RTS();
    }
    case 4:
      if (s.counts_phases ? phase() != 3 : !phase_bit(2)) return RTS();
      if (first_time(1)) {
        set_mapping(s.mapping1);
        set_timer(0);
        if (!s.counts_phases) show(true);
      }
      if (count_frame() != 5) return RTS();
      end_object();
      A0 = PhaseStarter_BodyMap;
      setw(D1, PhaseStarter_BodyW);
      setw(D2, PhaseStarter_BodyH);
      if (!s.refresh_save) return F_0254F4();  // the body drawn back
      JSR(F_0254F4, RA_SELF);
      BANK300_SAVE_BODY_ROWS();
      return RTS();
    default:
      return m68k_call(table + (D0 & 0xFFFF));
  }
}

// The starters' common set-up: on the owner and shown, state 0.
#define STARTER_SETUP()                                      \
  do {                                                       \
    BANK300_SETUP();                                         \
    show(true);                                              \
    set_step(0);                                             \
  } while (0)

}  // namespace

// The phase starter: the set-up erases rows 8-11 of the body's column
// right of the owner's X cell and requests its sound.
ORBT_ROUTINE(0175A2, sub_175A2) {
  if (first_run()) {
    STARTER_SETUP();
    A0 = PlaneABuf;
    setw(D1, 0xFFFE);  // one cell right of the cell under X
    setw(D2, 7);
    setw(D3, owner_x());
    setw(D4, 0x00F8);
    JSR(F_025518, RA_SELF);  // A1 = the cell of row 8
    setw(D1, 1);
    setw(D2, 4);
    D3 = 0;
    JSR(PlaneMapToRAM2, RA_SELF);
    wr8(Sound_Queue, 0xD6);
  }
  return starter_states(SELF, PhaseStarter_StateTbl, kStarter);
}

// The twin phase starter: the set-up erases three blocks of the body
// (erase records 2, 1, 0) and requests its sound.
ORBT_ROUTINE(017986, sub_17986) {
  if (first_run()) {
    STARTER_SETUP();
    for (u32 record = 3; record-- > 0;) {
      A3 = TwinStarter_EraseRecords;
      D6 = record;
      JSR(F_025246, RA_SELF);
    }
    wr8(Sound_Queue, 0xD6);
  }
  return starter_states(SELF, TwinStarter_StateTbl, kTwinStarter);
}

// The flash: hidden at Y 0xC0 (its X as its creator wrote it), the phase
// cleared; sixteen frames of phase 1 (counted only on such frames), then
// shown with its sound; when its flash has played it ends with phase 2.
ORBT_ROUTINE(0177D0, sub_177D0) {
  if (first_run()) {
    A1 = owner();
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A1 + Fighter_KindVram) + 0x06C0));
    wr8(A4 + BattleObj_Progress, 0);
    JSR(F_015E1C, RA_SELF);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    set_script(FlashAtk_Script);
    show(false);
    set_y(0x00C0);
    set_step(0);
    wr16(A4 + BattleObj_AnimFrame, 0);
    set_phase(0);
  }
  setw(D0, state());
  switch (D0 & 0xFFFF) {
    case 0:
      if (phase() != 1) return RTS();
      if (count_frame() != 16) return RTS();
      set_step(4);
      set_timer(0);
      show(true);
      wr8(Sound_Queue, 0xDC);
      [[fallthrough]];
    case 4:
      JSR(Battle_AnimateSprite, RA_SELF);
      if (anim_ended()) {
        wr16(A4 + BattleObj_Type, 0);
        set_phase(2);
      }
      return RTS();
    default:
      return m68k_call(FlashAtk_StateTbl + (D0 & 0xFFFF));
  }
}

// The charge: hidden 12 pixels right of the owner at Y 0xC5, the attack's
// once-only sound bits cleared. States: 0 the opening (played on phase-1
// frames only, its sound once), 4 the loop until phase 2, 8 the release,
// after which the skill is applied and the effect messages started, 12
// the wait for them, which ends the object with phase 3.
ORBT_ROUTINE(01769E, sub_1769E) {
  if (first_run()) {
    A1 = owner();
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A1 + Fighter_KindVram) + 0x0460));
    set_x(rd16(A1 + Fighter_X));
    wr8(A4 + BattleObj_Progress, 0);
    JSR(F_015E1C, RA_SELF);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    set_script(TakeOver_AttackSpriteScript);
    show(false);
    set_y(0x00C5);
    set_x((u16)(x() + 12));
    set_step(0);
    wr16(A4 + BattleObj_AnimFrame, 0);
    wr8(Battle_HitShown, 0);
  }
  setw(D0, state());
  switch (D0 & 0xFFFF) {
    case 0:
      if (phase() != 1) return RTS();
      if (!bset_byte(Battle_HitShown, 3)) wr8(Sound_Queue, 0xCD);
      show(true);
      JSR(Battle_AnimateSprite, RA_SELF);
      if (!anim_ended()) return RTS();
      set_step(4);
      [[fallthrough]];
    case 4:
      if (first_time(0)) {
        start_script(PlayOnce_LoopScript);
        JSR(F_015E1C, RA_SELF);
      }
      JSR(Battle_AnimateSprite, RA_SELF);
      if (phase() != 2) return RTS();
      set_step(8);
      [[fallthrough]];
    case 8:
      if (first_time(1)) {
        start_script(SweepTakeOver_ShotScript);
        JSR(F_015E1C, RA_SELF);
      }
      JSR(Battle_AnimateSprite, RA_SELF);
      if (!anim_ended()) return RTS();
      JSR(F_025474, RA_SELF);                    // D2 = the owner's skill
      JSR(GetEnemySkillEffectAndRange, RA_SELF);
      start_effect_messages();
      set_step(12);
      [[fallthrough]];
    case 12:
      if (rd8(Battle_Handshake) == 0) {
        set_phase(3);
        wr16(A4 + BattleObj_Type, 0);
      }
      return RTS();
    default:
      return m68k_call(ChargeAtk_StateTbl + (D0 & 0xFFFF));
  }
}
