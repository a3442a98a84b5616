// The two techniques of the enemy whose 10 x 10-cell body is drawn in
// plane A: one it casts on itself, one that fells a fighter. Both blank a
// 2 x 2-cell block of the body and show their casting sprite there, play
// a two-frame casting pose and, unless the enemy's techniques are sealed,
// make a glow child (type 684) at charge frame 14. The self-cast then
// makes its technique child, applies the enemy's skill to the enemy
// itself and shows the results; the felling technique applies the skill
// and, when it took hold on the link target, makes its technique child
// over the party panels and fells the target. Both close with six frames
// of the first pose, the body redrawn and the battle handed back. A sealed
// enemy ends at charge frame 36.
#include <utility>

#include "game/battle_objects/bank800/bank800_caster_steps.h"

namespace {
using namespace body_attack;
constexpr u16 kCasterY = 0xD8;
constexpr u8 kSealedEnd = 36;
}  // namespace

// The charge's counted frames (after the first visible one's set-up):
// the second pose at 6; at 14, unless the owner's techniques are sealed,
// step 4 and the glow child (type 684 from slot 40) `dx` pixels right of
// and 39 above the caster with the script `glow` and the sound `sound`,
// which ends the frame; sealed, the first pose again at 30 and at 36 the
// body redrawn and the object's end.
#define CHARGE_FRAME(pose1, pose2, dx, glow, sound, sound_after)            \
  do {                                                                      \
    u8 t = count_frame();                                                   \
    if (t == 6) set_mapping(pose2);                                         \
    if (t == 14 && !(rd8(rd32(rd32(A4 + BattleObj_Owner) + Fighter_Stats) + \
                         Stats_Status) & Status_Sealed)) {                  \
      set_step(4);                                                          \
      wr8(A4 + BattleObj_FrameTimer, 0);                                    \
      if (!(sound_after)) wr8(Sound_Queue, (sound));                        \
      BANK800_CHILD(BattleObj_Slot40, ObjType_Shot684);                     \
      bank800::add_word(BattleObj_X, (u16)(dx));                            \
      bank800::add_word(BattleObj_Y, (u16)-39);                             \
      bank800::add_word(BattleObj_Vram, 0x200);                             \
      wr32(Battle_NextShotScript, (glow));                                  \
      if (sound_after) wr8(Sound_Queue, (sound));                           \
      return RTS();                                                         \
    }                                                                       \
    if (t == 30) set_mapping(pose1);                                        \
    if (t == kSealedEnd) {                                                  \
      REDRAW_CASTER_BODY();                                                 \
      end_object();                                                         \
    }                                                                       \
    return RTS();                                                           \
  } while (0)

// The technique child: type 684 from slot 40, kept in + 8, placed at the
// object's X and Y `y` with its tiles `vram_add` past the object's and the
// script `script`; the child's link is not written.
#define MAKE_TECH_CHILD(y, vram_add, script)                                  \
  do {                                                                        \
    A1 = BattleObj_Slot40;                                                    \
    JSR(Battle_LoadObject, RA_SELF);                                          \
    wr16(A1 + BattleObj_Type, ObjType_Shot684);                               \
    wr32(A4 + Caster_TechChild, A1);                                          \
    wr32(A1 + BattleObj_Owner, rd32(A4 + BattleObj_Owner));                   \
    wr16(A1 + BattleObj_X, rd16(A4 + BattleObj_X));                           \
    wr16(A1 + BattleObj_Y, (y));                                              \
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + (vram_add))); \
    wr32(Battle_NextShotScript, (script));                                    \
    wr8(A1 + BattleObj_TileHigh, 0x40);                                       \
  } while (0)

// Closing: six frames of the first pose (counted from the step's first
// frame), then `at_end` and the object's end.
#define CLOSING_STEP(pose1, at_end)      \
  do {                                   \
    if (first_time(6)) {                 \
      wr8(A4 + BattleObj_FrameTimer, 0); \
      set_mapping(pose1);                \
    }                                    \
    if (count_frame() == 6) {            \
      REDRAW_CASTER_BODY();              \
      at_end;                            \
      end_object();                      \
    }                                    \
    return RTS();                        \
  } while (0)

namespace {

// True once the technique child (its slot kept in + 8) has ended its
// script; the slot may have been freed since.
inline bool tech_child_ended() {
  return (rd8(rd32(A4 + Caster_TechChild) + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) != 0;
}

}  // namespace

// The self-cast technique: five hidden frames, then the pose with the
// body's cells blanked and the windows' save refreshed; the glow child
// at charge frame 14; the technique child once Battle_ChildWait reads 0;
// at that child's end the enemy's skill on the enemy itself, its results
// shown through F_002D0E until that clears Battle_ResultPhase; then the
// closing with the save refreshed again.
ORBT_ROUTINE(022FC0, sub_22FC0) {
  if (first_run()) {
    JSR(F_020670, RA_SELF);  // placed on the owner
    JSR(F_020692, RA_SELF);  // animation reset
    set_step(0);
    show(false);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      if (!progress_bit(2)) {
        if (count_frame() != 5) return RTS();
        bset_byte(A4 + BattleObj_Progress, 2);
        show(true);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      if (first_time(0)) {
        set_mapping(SelfCast_Pose1);
        wr8(Sound_Queue, 0xD5);
        BANK800_BLANK_BODY_CELLS(0, TechCaster_BodyHeight, 0xF8, 2, 2);
        // The windows' save of rows 0-14 as the plane is now, less the
        // cells the battle's own windows cover: 14 of row 0 and cells
        // 2-13 of rows 1-3.
        JSR(F_024A08, RA_SELF);
        for (u32 i = 0; i < 14; i++) wr16(Battle_WindowSave + 2 * i, 0);
        for (u32 r = 1; r <= 3; r++)
          for (u32 i = 2; i < 14; i++) wr16(Battle_WindowSave + Battle_WindowSaveRow * r + 2 * i, 0);
      }
      CHARGE_FRAME(SelfCast_Pose1, SelfCast_Pose2, 11, Caster_EffectGlowScript, 0xBD, false);
    case 4:
      if (rd8(Battle_ChildWait) != 0) return RTS();
      wr8(Sound_Queue, 0xCC);
      set_step(8);
      MAKE_TECH_CHILD(kCasterY, 0x840, Caster_EffectChildScript);
      return RTS();
    case 8:
      if (!progress_bit(3)) {
        if (!tech_child_ended()) return RTS();
        bset_byte(A4 + BattleObj_Progress, 3);
        JSR(F_025474, RA_SELF);  // A2 = the owner, D2 = its skill
        wr16(Battle_Target, rd16(Battle_Actor));
        JSR(GetEnemySkillEffectAndRange, RA_SELF);
        wr8(Battle_ResultPhase, 1);
      }
      if (rd8(Battle_ResultPhase) == 0) {
        set_step(12);
        return RTS();
      }
      A1 = A4;
      A4 = rd32(A4 + BattleObj_Owner);
      JSR(F_002D0E, RA_SELF);
      std::swap(A1, A4);
      return RTS();
    case 12:
      // The windows' save of rows 0-14 refreshed again, whole.
      CLOSING_STEP(SelfCast_Pose1, {
        A0 = PlaneABuf;
        A1 = Battle_WindowSave;
        setw(D1, 40);
        setw(D2, 15);
        JSR(F_27DD04, RA_SELF);
      });
    default:
      BAD_STEP();
  }
}

// The felling technique: the pose from the first frame with the body's
// cells blanked; the glow child at charge frame 14; 11 frames later the
// enemy's skill. Took it hold on the link target: the party panels behind
// the sprites, the technique child over them, and at its end the panels
// in front again, the target felled and input routine 39 started, waited
// for through Battle_Handshake. Otherwise 15 frames. Then the closing.
ORBT_ROUTINE(023216, sub_23216) {
  if (first_run()) {
    JSR(F_020670, RA_SELF);  // placed on the owner
    JSR(F_020692, RA_SELF);  // animation reset
    set_step(0);
    show(true);
    wr8(Sound_Queue, 0xD5);
  }
  switch (rd16(A4 + BattleObj_Step)) {
    case 0:
      if (first_time(0)) {
        set_mapping(Felling_Pose1);
        BANK800_BLANK_BODY_CELLS(4, TechCaster_BodyHeight, 0xF8, 2, 2);
        return RTS();
      }
      CHARGE_FRAME(Felling_Pose1, Felling_Pose2, -11, RedLine_ShotScript, 0xBB, true);
    case 4:
      if (!progress_bit(2)) {
        if (count_frame() != 11) return RTS();
        JSR(F_025474, RA_SELF);  // A2 = the owner, D2 = its skill
        JSR(GetEnemySkillEffectAndRange, RA_SELF);
        if (link_effect_entry() != 0) {
          JSR(F_02520C, RA_SELF);  // the panels behind the sprites
          set_step(8);
          MAKE_TECH_CHILD(0x118, 0x5C0, Felling_TechScript);
          wr8(Sound_Queue, 0xC8);
          return RTS();
        }
        bset_byte(A4 + BattleObj_Progress, 2);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      if (count_frame() == 15) set_step(12);
      return RTS();
    case 8:
      if (!progress_bit(3)) {
        if (!tech_child_ended()) return RTS();
        // The panels in front of the sprites again.
        bank800::panels_in_front();
        JSR(F_02558A, RA_SELF);
        bset_byte(A4 + BattleObj_Progress, 3);
        JSR(F_025048, RA_SELF);  // the link target felled
        wr16(Battle_InputRoutine, InputRoutine_EffectMessage);
        wr8(Battle_Handshake, 0xFF);
        return RTS();
      }
      if (rd8(Battle_Handshake) == 0) set_step(12);
      return RTS();
    case 12:
      CLOSING_STEP(Felling_Pose1, (void)0);
    default:
      BAD_STEP();
  }
}
