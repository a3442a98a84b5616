// The Rerur family's attacks. The enemy's body is cells of plane A,
// animated through its enemy sprite record: an attack waits until that
// record shows a given frame, holds it, erases the body's cells (all of
// them or the part that moves), shows itself as a sprite in their place,
// plays its animation and children, hits the target, draws the body back
// from its compressed plane map and lets the record go; then it waits for
// the target's reaction and the engine's handshake, frees its slot and
// hands the battle back to the turn flow.
//   - the King Rerur's earthquake: its body as an animation, then both
//     planes swing left and right for eight cycles; every member is hit;
//   - the King Rerur's attack: four pairs of shots, the hit with the
//     second pair;
//   - the Lovad Eyes, the Round Eyes and the Rerur: one animation with the
//     hit on a frame of its script;
//   - the group attack: one picture and two effect children.
#include "game/battle_objects/body_attack_steps.h"

namespace {

using namespace body_attack;

}  // namespace

// Takes the body's place: the owner's sprite record held, the object
// shown, progress bit 0 set.
#define TAKE_OVER_BODY()                               \
  do {                                                 \
    hold_owner_sprite(true);                           \
    show(true);                                        \
    bset_byte(A4 + BattleObj_Progress, 0);             \
  } while (0)

// Gives the body back: the next step, hidden, the sprite record let go,
// and the body drawn from its map (the run's last act).
#define GIVE_BACK_BODY(map, w, h)                      \
  do {                                                 \
    next_step();                                       \
    show(false);                                       \
    hold_owner_sprite(false);                          \
    A0 = (map);                                        \
    setw(D1, (w));                                     \
    setw(D2, (h));                                     \
    return F_0254F4();                                 \
  } while (0)

// The closing handshake on the target: once its reaction has run out it
// goes to routine 12 and the engine is told (Battle_DamageFlags 0xFF);
// when the engine has cleared that, the object ends. `release` lets the
// owner's sprite record go just before.
#define CLOSING_HANDSHAKE(release)                                 \
  do {                                                             \
    if (!damage_handed_and_cleared()) return RTS();                \
    if (release) hold_owner_sprite(false);                         \
    HANDSHAKE_END();                                               \
    return RTS();                                                  \
  } while (0)

// The end after the handshake: the slot freed, the turn flow back, flag
// bits 7 and 4 cleared.
#define HANDSHAKE_END()                                                        \
  do {                                                                         \
    end_object();                                                              \
    wr8(A4 + BattleObj_Flags, rd8(A4 + BattleObj_Flags) & 0x6F);               \
  } while (0)

// ---- the body erasers ------------------------------------------------------------------

// The whole King Rerur (10 x 9 cells above row 0xF8).
ORBT_ROUTINE(0345A0, sub_345A0) {
  setw(D4, 0xF8);
  setw(D1, 10);
  setw(D2, 9);
  return F_0251F4();
}

// The King Rerur's upper part (8 x 5 cells above row 0xD8).
ORBT_ROUTINE(03470C, sub_3470C) {
  setw(D4, 0xD8);
  setw(D1, 8);
  setw(D2, 5);
  return F_0251F4();
}

// The eyes' and the Rerur's body (6 x 5 cells above row 0xF8).
ORBT_ROUTINE(0349B2, sub_349B2) {
  setw(D4, 0xF8);
  setw(D1, 6);
  setw(D2, 5);
  return F_0251F4();
}

// ---- the King Rerur --------------------------------------------------------------------

// The earthquake: the body as an animation with a repeated sound, then
// both planes and the sprite swing by the shake table's eight entries, the
// body back, and every member's reaction handed to the engine.
ORBT_ROUTINE(034404, BattleObj_KingRerurEarthquake) {
  if (first_run()) {
    BODY_ATTACK_SETUP();
    wr32(A4 + BattleObj_Script, KingRerurQuake_Script);
  }
  setw(D0, rd16(A4 + BattleObj_Step));
  switch (D0 & 0xFFFF) {
    case 0:
      if (!progress_bit(0)) {
        if (owner_sprite_frame() != 1) return RTS();
        TAKE_OVER_BODY();
        JSR(F_0345A0, RA_SELF);
        REPEAT_SOUND_CHILD(0x11, 0xB7, 4);
      }
      JSR(F_0256F4, RA_SELF);
      if (!anim_ended()) return RTS();
      set_step(4);
      set_mapping(KingRerurQuake_Mapping);
      return F_0334F6();
    case 4: {
      u8 t = count_frame();
      if (t == 4) {
        wr8(Sound_Queue, 0xDD);
        return RTS();
      }
      if (t == 3) {
        setw(D0, rd8(KingRerurQuake_ShakeTbl + rd8(A4 + BattleObj_ListFrame)));
      } else if (t == 6) {
        wr8(A4 + BattleObj_FrameTimer, 0);
        setw(D0, rd8(KingRerurQuake_ShakeTbl + rd8(A4 + BattleObj_ListFrame)));
        setw(D0, NEG16((u16)D0));
      } else {
        return RTS();
      }
      wr16(PlaneA_ScrollX, (u16)D0);
      wr16(PlaneB_ScrollX, (u16)D0);
      if (t == 6) {
        u8 n = (u8)(rd8(A4 + BattleObj_ListFrame) + 1);
        wr8(A4 + BattleObj_ListFrame, n);
        if (n == 8) {
          set_step(8);
          setw(D0, 0);
        }
      }
      A1 = rd32(A4 + BattleObj_Owner);
      wr16(A4 + BattleObj_X, (u16)(rd16(A1 + Fighter_X) + D0));
      return RTS();
    }
    case 8:
      if (first_time(3)) JSR(F_0334F6, RA_SELF);
      if (count_frame() != 2) return RTS();
      wr16(PlaneA_ScrollX, 0);
      wr16(PlaneB_ScrollX, 0);
      wr16(fighter_slot(1) + Fighter_Timer, 0);
      GIVE_BACK_BODY(KingRerur_BodyMap, 10, 9);
    case 12:
      // An empty party slot counts as done, so a smaller party never holds
      // the attack; every slot still gets routine 12.
      if (!party_damage_handed_and_cleared()) return RTS();
      hold_owner_sprite(false);
      HANDSHAKE_END();
      return RTS();
    default:
      BAD_STEP();
  }
}

// The King Rerur's attack: its upper part erased, four pairs of shots one
// after another, the hit with the second pair, the body back after the
// fourth.
ORBT_ROUTINE(0345B2, BattleObj_KingRerurAtk) {
  if (first_run()) {
    BODY_ATTACK_SETUP();
    set_mapping(KingRerurAtk_Mapping);
    wr8(Battle_HitShown, 0);
  }
  setw(D0, rd16(A4 + BattleObj_Step));
  switch (D0 & 0xFFFF) {
    case 0:
      if (!progress_bit(0)) {
        if (owner_sprite_frame() != 1) return RTS();
        TAKE_OVER_BODY();
        JSR(F_03470C, RA_SELF);
        wr8(Sound_Queue, 0xD5);
      }
      if (count_frame() == 10) {
        set_step(4);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      return RTS();
    case 4:
      if (first_time(1)) {
        wr8(Sound_Queue, 0xC1);
        A1 = BattleObj_Slot32;
        JSR(Battle_LoadObject, RA_SELF);
        wr16(A1 + BattleObj_Type, ObjType_Shot684);
        JSR(F_024A20, RA_SELF);
        wr32(Battle_NextShotScript, KingRerurAtk_ShotScript);
        wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x2460));
        wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) - 11));
        wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) - 43));
        A1 = BattleObj_Slot32;
        JSR(Battle_LoadObject, RA_SELF);
        wr16(A1 + BattleObj_Type, ObjType_Shot684);
        JSR(F_024A20, RA_SELF);
        wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x2460));
        wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + 21));
        wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) - 43));
        wr32(A4 + BattleObj_Script, A1);
        u8 pairs = (u8)(rd8(A4 + BattleObj_ListFrame) + 1);
        wr8(A4 + BattleObj_ListFrame, pairs);
        if (pairs != 2) return RTS();
        JSR(F_03587A, RA_SELF);  // the hit's sound and effect, once
        strike_link(5, 20);
      }
      if (rd16(rd32(A4 + BattleObj_Script)) != 0) return RTS();
      if (rd8(A4 + BattleObj_ListFrame) == 4) GIVE_BACK_BODY(KingRerur_BodyMap, 10, 9);
      bclr_byte(A4 + BattleObj_Progress, 1);  // the next pair in the next frame
      return RTS();
    case 8:
      CLOSING_HANDSHAKE(false);
    default:
      BAD_STEP();
  }
}

// ---- the eyes and the Rerur ---------------------------------------------------------------

// Step 4 of the eyes and the Rerur: the body taken over on the sprite
// record's frame 0, the script with the hit on its frame at + 0x1C, the
// body back at the script's end. `rerur` has a repeated sound in place of
// 0xD5 and the hit's sound through the hit-result spawner.
#define EYES_ANIMATE(rerur)                                                   \
  do {                                                                        \
    if (!progress_bit(0)) {                                                   \
      if (owner_sprite_frame() != 0) return RTS();                            \
      TAKE_OVER_BODY();                                                       \
      JSR(F_0349B2, RA_SELF);                                                 \
      if (rerur)                                                              \
        REPEAT_SOUND_CHILD(8, 0xB7, 6);                                       \
      else                                                                    \
        wr8(Sound_Queue, 0xD5);                                               \
    }                                                                         \
    JSR(F_0256F4, RA_SELF);                                                   \
    if (rd8(A4 + BattleObj_ListFrame) == rd8(A4 + BattleObj_Countdown) &&     \
        first_time(2)) {                                                      \
      if (rerur)                                                              \
        JSR(F_03587A, RA_SELF);                                               \
      else                                                                    \
        wr8(Sound_Queue, 0xBA);                                               \
      strike_link(5, 14);                                                     \
    }                                                                         \
    if (anim_ended()) GIVE_BACK_BODY(Rerur_BodyMap, 6, 5);                    \
    return RTS();                                                             \
  } while (0)

// Step 0, twelve frames of wait.
#define EYES_WAIT()                                    \
  do {                                                 \
    if (count_frame() == 12) {                         \
      wr8(A4 + BattleObj_FrameTimer, 0);               \
      set_step(4);                                     \
    }                                                  \
    return RTS();                                      \
  } while (0)

#define EYES_ROUTINE(script, rerur)                                                  \
  do {                                                                               \
    if (first_run()) {                                        \
      BODY_ATTACK_SETUP();                                                           \
      wr32(A4 + BattleObj_Script, (script));                                         \
      if (rerur) {                                                                   \
        wr8(A4 + BattleObj_Countdown, 8);                                            \
        wr8(Battle_HitShown, 0);                                                     \
      } else {                                                                       \
        wr8(A4 + BattleObj_Countdown, 3);                                            \
        wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + 0x0A60));        \
      }                                                                              \
    }                                                                                \
    setw(D0, rd16(A4 + BattleObj_Step));                                             \
    switch (D0 & 0xFFFF) {                                                           \
      case 0:                                                                        \
        EYES_WAIT();                                                                 \
      case 4:                                                                        \
        EYES_ANIMATE(rerur);                                                         \
      case 8:                                                                        \
        CLOSING_HANDSHAKE(false);                                                    \
      default:                                                                       \
        BAD_STEP();                                                                  \
    }                                                                                \
  } while (0)

ORBT_ROUTINE(03471E, BattleObj_LovadEyes) { EYES_ROUTINE(LovadEyes_Script, false); }

ORBT_ROUTINE(034780, BattleObj_RoundEyes) { EYES_ROUTINE(RoundEyes_Script, false); }

ORBT_ROUTINE(034878, BattleObj_RerurAtk) { EYES_ROUTINE(RerurAtk_Script, true); }

// ---- the group attack --------------------------------------------------------------------

// One picture from frame 9, two effect children on frame 18, the hit on
// frame 22; when the second child has ended, the handshake, which lets the
// owner's sprite record go.
ORBT_ROUTINE(0349C4, sub_349C4) {
  if (first_run()) BODY_ATTACK_SETUP();
  setw(D0, rd16(A4 + BattleObj_Step));
  switch (D0 & 0xFFFF) {
    case 0:
      if (progress_bit(1)) {
        if (rd16(rd32(A4 + BattleObj_Script)) == 0) set_step(4);
        return RTS();
      }
      if (!progress_bit(0)) {
        if (owner_sprite_frame() != 0) return RTS();
        hold_owner_sprite(true);
        bset_byte(A4 + BattleObj_Progress, 0);
        wr8(Sound_Queue, 0xD5);
      }
      switch (count_frame()) {
        case 9:
          set_mapping(RerurGroup_Mapping);
          show(true);
          break;
        case 18:
          wr8(Sound_Queue, 0xC3);
          A1 = BattleObj_Slot36;
          JSR(Battle_LoadObject, RA_SELF);
          wr16(A1 + BattleObj_Type, ObjType_Bank800Effect);
          JSR(F_024A20, RA_SELF);
          wr32(A1 + BattleObj_Script, RerurGroup_ChildScript1);
          A1 = BattleObj_Slot32;
          JSR(Battle_LoadObject, RA_SELF);
          wr16(A1 + BattleObj_Type, ObjType_Bank800Effect928);
          JSR(F_024A20, RA_SELF);
          wr32(A1 + BattleObj_Script, RerurGroup_ChildScript2);
          wr32(A1 + BattleObj_AuxTable, RerurGroup_ChildAux);
          wr8(A1 + BattleObj_SoundId, 0xFF);
          wr32(A4 + BattleObj_Script, A1);
          break;
        case 22:
          bset_byte(A4 + BattleObj_Progress, 1);
          strike_link(5, 33);
          break;
        default:
          break;
      }
      return RTS();
    case 4:
      CLOSING_HANDSHAKE(true);
    default:
      BAD_STEP();
  }
}
