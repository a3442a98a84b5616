// The earthquake of bank 800: an enemy drawn in plane A burrows into the
// sand and shakes the screen.
//   - The earthquake object (never drawn): a wave of seven sand objects,
//     the body sunk row by row as the enemy's sprite comes to its frame 5,
//     a pause once the wave's last sand has finished, planes A and B
//     shaken sideways at random for 60 frames, the whole party handed to
//     routine 12 at once, then the body raised row by row (frame 4) with a
//     second wave, and the turn handed back. A rumbling sound comes every
//     fourth tick throughout.
//   - The sand object: three lists at its place, the second 18 times over;
//     at its end it counts the phase byte up.
// The earthquake has no routine-table entry of its own: the type it serves
// is the cartridge's to say. It is built as a routine of the bank's code
// beside its wave (whose address it names in reports), and the sand
// object is found through its entry in the bank's type table.
#include "game/battle_objects/bank800/bank800_rising_body.h"

using namespace bank800;

namespace {

// Progress bits: delay over; body gone; the party handed over.
constexpr u32 kMarkDelayOver = 3, kMarkBodyGone = 0, kMarkPartyHandedOver = 7;
// VDP register 11 := 0: one horizontal scroll value for the whole screen.
constexpr u16 kScrollWhole = 0x8B00;
constexpr u8 kShakeFrames = 60;

// One tick of the rumble: its counter one on (modulo 4), sound 0xDD when it
// comes back to 0.
inline void rumble_tick() {
  const u8 n = (u8)((rd8(Earthquake_Rumble) + 1) & 3);
  wr8(Earthquake_Rumble, n);
  if (n == 0) wr8(Sound_Queue, 0xDD);
}

// A plane's shake offset: the draw's low 5 bits, negated when even.
inline void shake_offset(u32 cell) {
  setw(D0, D0 & 0x1F);
  if (!(D0 & 1)) setw(D0, NEG16(D0 & 0xFFFF));
  wr16(cell, (u16)D0);
}

}  // namespace

// The earthquake (A4 = the object). Steps 0 (delay, sinking, pause), 4
// (the shake), 8 (the party struck) and 12 (rising).
ORBT_LOCAL_ROUTINE(BattleObj_Earthquake, 0244D0) {
  if (first_run()) {
    JSR(F_020692, RA_SELF);  // animation state cleared
    JSR(F_020670, RA_SELF);  // placed on the owner
    set_step(0);
    show(false);
    wr8(A4 + Fan_Count, 0);
    wr16(A4 + RisingBody_Rows, kBodyRowsShown);
    wr8(Earthquake_Rumble, 0);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      if (!progress_bit(kMarkDelayOver)) {
        if (count_frame() != 10) return RTS();
        bset_byte(A4 + BattleObj_Progress, kMarkDelayOver);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      JSR(F_0244D0, RA_SELF);  // the sand wave
      if (!progress_bit(kMarkBodyGone)) {
        rumble_tick();
        A1 = owner_sprite();
        if (rd8(A1 + AnimSlot_Frame) != 5) {
          bclr_byte(A4 + BattleObj_Progress, 5);
          return RTS();
        }
        if (bset_byte(A4 + BattleObj_Progress, 5)) return RTS();
        wr16(A4 + RisingBody_Rows, (u16)(rd16(A4 + RisingBody_Rows) - 1));
        if (rd16(A4 + RisingBody_Rows) == 0) {
          bset_byte(A4 + BattleObj_Progress, kMarkBodyGone);
          setw(D1, RisingBody_Width);
          setw(D2, RisingBody_Height);
          return F_0255FA();  // the whole body blanked
        }
        JSR(F_02447E, RA_SELF);  // all but the body's last row blanked
        return draw_body_rows(SELF);
      }
      if (!fan_last_child_ended()) {
        rumble_tick();
        return RTS();
      }
      if (count_frame() != 30) return RTS();
      wr16(VDP_Control, kScrollWhole);
      set_step(4);
      wr8(A4 + BattleObj_FrameTimer, kShakeFrames);
      wr8(A4 + Earthquake_ShakePhase, 0);
      bclr_byte(A4 + BattleObj_Progress, 5);
      return RTS();
    case 4: {
      rumble_tick();
      const u8 left = (u8)(rd8(A4 + BattleObj_FrameTimer) - 1);
      wr8(A4 + BattleObj_FrameTimer, left);
      if (left == 0) {
        wr32(PlaneA_ScrollX, 0);
        wr32(PlaneB_ScrollX, 0);
        set_step(8);
        wr8(A4 + Fan_Count, 0);
        wr16(A4 + RisingBody_Rows, 0);
        wr8(A4 + BattleObj_Progress, 0);
        return F_020692();  // animation state cleared
      }
      const u8 phase = (u8)((rd8(A4 + Earthquake_ShakePhase) + 1) & 3);
      wr8(A4 + Earthquake_ShakePhase, phase);
      if (phase != 0) return RTS();
      JSR(UpdateRNGSeed2, RA_SELF);
      shake_offset(PlaneA_ScrollX);
      JSR(UpdateRNGSeed2, RA_SELF);
      shake_offset(PlaneB_ScrollX);
      return RTS();
    }
    case 8:
      if (!bset_byte(A4 + BattleObj_Progress, kMarkPartyHandedOver)) {
        for (u32 s = 1; s <= 5; s++) wr16(fighter_slot(s) + Fighter_Routine, Fighter_RoutineTakeHit);
        wr8(Battle_DamageFlags, 0xFF);
      }
      if (rd8(Battle_DamageFlags) == 0) set_step(12);
      return RTS();
    case 12:
      rumble_tick();
      JSR(F_0244D0, RA_SELF);  // the second sand wave
      if (rd16(A4 + RisingBody_Rows) == kBodyRowsShown) {
        if (fan_last_child_ended()) end_object();
        return RTS();
      }
      return body_row_up(SELF, 4);
    default:
      BAD_STEP();
  }
}

// The earthquake's sand wave: seven sand objects about the enemy's X.
ORBT_ROUTINE(0244D0, sub_244D0) { return sand_fan(SELF, &F_02455E); }

// One sand object (type 820) at the earthquake's X + D1.w and Y 0xD8 +
// D2.w. A1 = the sand.
ORBT_ROUTINE(02455E, sub_2455E) { return sand_child(SELF, rd16(A4 + BattleObj_X)); }

// A later list of the sand: at its step's first run (progress bit `mark`)
// the stepper restarted on `list` (and the statements given run); then
// one step of it.
#define SAND_NEXT_LIST(mark, list, ...)                                     \
  do {                                                                      \
    if (first_time(mark)) {                                                 \
      JSR(F_020692, RA_SELF); /* animation state cleared */                 \
      wr32(A4 + BattleObj_Script, (list));                                  \
      __VA_ARGS__                                                           \
    }                                                                       \
    JSR(F_0256AE, RA_SELF);                                                 \
  } while (0)

// The sand (type 820, found through the bank's type table): its three
// lists one after the other, then the slot freed and the phase byte one up.
ORBT_ROUTINE_VIA(BattleObj_EarthquakeSand, 0x020590, 5, LONG) {
  if (first_run()) {
    JSR(F_020692, RA_SELF);  // animation state cleared
    set_step(0);
    wr8(A4 + BattleObj_Progress, 0);
    show(true);
    wr32(A4 + BattleObj_Script, EarthquakeSand_List1);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      JSR(F_0256AE, RA_SELF);
      if (!anim_ended()) return RTS();
      set_step(4);
      [[fallthrough]];
    case 4:
      SAND_NEXT_LIST(0, EarthquakeSand_List2, wr8(A4 + BattleObj_Loops, EarthquakeSand_Passes););
      if (!anim_ended()) return RTS();
      set_step(8);
      [[fallthrough]];
    case 8:
      SAND_NEXT_LIST(1, EarthquakeSand_List3);
      end_with_script();
      return RTS();
    default:
      BAD_STEP();
  }
}
