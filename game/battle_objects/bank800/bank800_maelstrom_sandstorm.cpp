// The maelstrom and the sand storm of bank 800: two enemy attacks that
// hold the enemy's sprite, show a fixed sprite at its place, darken
// palette line 0 by two steps, let children and a palette object on line 2
// play while the target reacts, brighten line 0 again once the children
// have counted the phase byte down to 0, and hand the target over.
//   - The maelstrom waits 10 frames first; its animation child (type 828)
//     plays a script while flickering.
//   - The sand storm sends two flickering sand sprites (type 812) across
//     the screen from both sides.
// When all 32 palette objects are in use they start none, keep 0 for it
// and hand their children 0, which then clear nothing.
// The maelstrom has no routine-table entry of its own: the type it serves
// is the cartridge's to say. It is built as a routine of the bank's code
// beside its child maker (whose address it names in reports), and its
// child is found through its entry in the bank's type table.
#include "game/battle_objects/bank800/bank800_attack_steps.h"
#include "game/battle_objects/engine/palette_objects.h"

using namespace bank800;

namespace {

// Progress bits: the enemy's sprite held; the children made or the target
// struck.
constexpr u32 kMarkHeld = 0, kMarkStarted = 1;

// Darkens (or brightens towards Palette_Target) colours 1-13 of palette
// line 0 by one step.
#define LINE0_STEP(fn)      \
  do {                      \
    D0 = 0;                 \
    JSR(fn, RA_SELF);       \
  } while (0)

// The first phase of both attacks: once the owner's sprite shows its
// frame 0, it is held, the object shown, sound 0xD5 and line 0 a step
// darker.
u32 hold_enemy_and_darken(ORBT_CALLER) {
  A1 = owner_sprite();
  if (rd8(A1 + AnimSlot_Frame) != 0) return RTS();
  bset_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
  bset_byte(A4 + BattleObj_Progress, kMarkHeld);
  show(true);
  wr8(Sound_Queue, 0xD5);
  D0 = 0;
  return F_27E238();
}

// The last phase of step 0: nothing while the phase byte is not 0; then
// line 0 a step brighter in the first and the fifth frame, the fifth also
// going on to step 4.
u32 brighten_after_children(ORBT_CALLER) {
  if (rd8(Battle_AttackPhase) != 0) return RTS();
  const u8 t = count_frame();
  if (t == 1) {
    D0 = 0;
    return F_27E1E0();
  }
  if (t != 5) return RTS();
  set_step(4);
  D0 = 0;
  return F_27E1E0();
}

// Step 4 of both: the target handed over once its reaction has run out;
// once the engine has dealt with the hit, the enemy's sprite let go and
// the object ended. True in the frame it ends.
inline bool target_dealt_with_and_ended() {
  if (!damage_handed_and_cleared()) return false;
  hold_owner_sprite(false);
  end_object();
  return true;
}

}  // namespace

// The first run of both attacks: placed on the owner, step 0, hidden, the
// still sprite at the enemy's place.
#define STORM_SETUP()                                                       \
  do {                                                                      \
    JSR(F_020670, RA_SELF); /* placed on the owner */                       \
    JSR(F_020692, RA_SELF); /* animation state cleared */                   \
    set_step(0);                                                            \
    show(false);                                                            \
    set_mapping(Bank800_StillMapping);                                      \
  } while (0)

// A sweeping or animated child made from slot 40 for the maelstrom or the
// storm (A1 = the child): its type, the creator's owner, X `x`, Y 280,
// tile-word byte 0x40, tiles at the creator's + 0x5A0, its script, and the
// creator's palette object (or 0).
#define STORM_CHILD(type, x, script)                                        \
  do {                                                                      \
    BANK800_NEW_CHILD(BattleObj_Slot40, (type));                            \
    wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));                 \
    wr16(A1 + BattleObj_X, (x));                                            \
    wr16(A1 + BattleObj_Y, 0x0118);                                         \
    wr8(A1 + BattleObj_TileHigh, 0x40);                                     \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + 0x05A0));   \
    wr32(A1 + BattleObj_Script, (script));                                  \
  } while (0)

// The sound companion (type 2288, from slot 32) that follows the child at
// `followed`.
#define STORM_SOUND(followed)                                               \
  do {                                                                      \
    A1 = BattleObj_Slot32;                                                  \
    JSR(Battle_LoadObject, RA_SELF);                                        \
    wr16(A1 + BattleObj_Type, ObjType_FollowSound);                         \
    wr8(A1 + RepeatSound_Interval, 4);                                      \
    wr8(A1 + RepeatSound_Id, 0xC6);                                         \
    wr32(A1 + RepeatSound_Followed, (followed));                            \
  } while (0)

// The palette object `routine` on line 2, kept in Storm_PaletteObj (0 when
// none was free).
#define STORM_PALETTE(routine)                                                           \
  do {                                                                                   \
    NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, (routine)); wr16(A0 + PaletteObj_Line, 0x40);); \
    wr32(A4 + Storm_PaletteObj, palette_obj_ref(A0));                                    \
  } while (0)

// ---- the maelstrom ---------------------------------------------------------------------

// The maelstrom (A4 = the object): step 8 (10 frames' delay), step 0 (the
// enemy held, the strike, the wait for the child), step 4 (hand-over).
ORBT_LOCAL_ROUTINE(BattleObj_Maelstrom, 0241A0) {
  if (first_run()) {
    STORM_SETUP();
    set_step(8);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 8:
      if (count_frame() == 10) {
        set_step(0);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      return RTS();
    case 0:
      if (!progress_bit(kMarkHeld)) return hold_enemy_and_darken(SELF);
      if (progress_bit(kMarkStarted)) return brighten_after_children(SELF);
      switch (count_frame()) {
        case 4:
          wr8(Battle_AttackPhase, 1);
          JSR(F_0241A0, RA_SELF);  // palette object, child and its sound
          LINE0_STEP(F_27E238);
          return RTS();
        case 7:
          bset_byte(A4 + BattleObj_Progress, kMarkStarted);
          wr8(A4 + BattleObj_FrameTimer, 0);
          strike_link(Fighter_RoutineHitReaction, 14);
          return RTS();
        default:
          return RTS();
      }
    case 4:
      target_dealt_with_and_ended();
      return RTS();
    default:
      BAD_STEP();
  }
}

// The maelstrom's palette object (routine 23 on line 2), its animation
// child (type 828) and the child's sound companion (type 2288).
ORBT_ROUTINE(0241A0, sub_241A0) {
  STORM_PALETTE(PaletteRoutine_Maelstrom);
  STORM_CHILD(ObjType_MaelstromChild, 0x0120, Maelstrom_ChildScript);
  wr32(A1 + StormChild_PaletteObj, rd32(A4 + Storm_PaletteObj));
  A3 = A1;
  STORM_SOUND(A3);
  return RTS();
}

// The maelstrom's child (type 828, found through the bank's type table):
// plays its script, drawn every other frame; at the script's end it counts
// the phase byte down and stops the palette object it was given.
ORBT_ROUTINE_VIA(BattleObj_MaelstromChild, 0x020590, 7, LONG) {
  if (first_run()) {
    JSR(F_020692, RA_SELF);  // animation state cleared
    wr16(A4 + BattleObj_AnimFrame, 0);
    show(true);
  }
  JSR(Battle_AnimateSprite, RA_SELF);
  if (anim_ended()) {
    wr8(Battle_AttackPhase, (u8)(rd8(Battle_AttackPhase) - 1));
    wr16(A4 + BattleObj_Type, 0);
    palette_obj_clear(rd32(A4 + StormChild_PaletteObj));
  }
  wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) ^ (1u << BattleObjFlag_Hidden));
  return RTS();
}

// ---- the sand storm --------------------------------------------------------------------

// The sand storm (A4 = the object): step 0 (the enemy held, the sand sent,
// the wait for it), step 4 (hand-over).
ORBT_ROUTINE(02467E, BattleObj_SandStorm) {
  if (first_run()) STORM_SETUP();
  const u16 step = rd16(A4 + BattleObj_Step);
  switch (step) {
    case 0: {
      if (!progress_bit(kMarkHeld)) return hold_enemy_and_darken(SELF);
      if (progress_bit(kMarkStarted)) return brighten_after_children(SELF);
      const u8 t = count_frame();
      if (t == 4) {
        LINE0_STEP(F_27E238);
        return RTS();
      }
      if (t != 8) return RTS();
      bset_byte(A4 + BattleObj_Progress, kMarkStarted);
      wr8(A4 + BattleObj_FrameTimer, 0);
      wr8(Battle_AttackPhase, 2);
      STORM_PALETTE(PaletteRoutine_SandStorm);
      strike_link(Fighter_RoutineHitReaction, 100);
      for (s16 side : {1, -1}) {
        STORM_CHILD(ObjType_SandStormChild, side > 0 ? 88 : 488, DarkScreen_PairScript);
        wr8(A1 + SweepChild_Life, 100);
        wr16(A1 + SweepChild_StepX, (u16)(4 * side));
        wr32(A1 + StormChild_PaletteObj, rd32(A4 + Storm_PaletteObj));
      }
      A3 = A1;
      STORM_SOUND(A3);
      return RTS();
    }
    case 4:
      if (target_dealt_with_and_ended())
        wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) & 0x6F);
      return RTS();
    default:
      return m68k_call(SandStorm_StepTbl + step);
  }
}

// One sweeping sand sprite of the storm: shown on alternate frames with
// frame 7 of its script, moving by its X step, for its frames to live;
// then it counts the phase byte down and stops the palette object it was
// given.
ORBT_ROUTINE(024830, BattleObj_SandStormChild) {
  if (first_run()) {
    JSR(F_020692, RA_SELF);  // animation state cleared
    show(false);
    wr16(A4 + BattleObj_AnimFrame, 7);
    wr8(A4 + BattleObj_Progress, 0);
  }
  wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) ^ (1u << BattleObjFlag_Hidden));
  if (first_time(0)) JSR(Battle_AnimateSprite, RA_SELF);
  wr16(A4 + BattleObj_X, (u16)(rd16(A4 + BattleObj_X) + rd16(A4 + SweepChild_StepX)));
  const u8 left = (u8)(rd8(A4 + SweepChild_Life) - 1);
  wr8(A4 + SweepChild_Life, left);
  if (left != 0) return RTS();
  wr8(Battle_AttackPhase, (u8)(rd8(Battle_AttackPhase) - 1));
  wr16(A4 + BattleObj_Type, 0);
  palette_obj_clear(rd32(A4 + StormChild_PaletteObj));
  return RTS();
}
