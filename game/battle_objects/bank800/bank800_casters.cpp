// The technique-casting enemies of bank 800. The caster stands in for part
// of its enemy's plane-drawn body (three pieces blanked, its own two-pose
// sprite shown), charges for fifteen frames, makes a glow child (type 684)
// above the enemy, lets the technique's children play, has the effect
// applied, shows the rest pose again for six frames, draws the body back
// and hands the turn back to the battle. An enemy whose techniques are
// sealed only charges: it ends after 35 frames with no child and no effect.
//   - effect-list casters (on the enemies' side): they apply the enemy
//     skill themselves and show its results (one enemy, the one with the
//     fewest hit points, or every enemy);
//   - party-reaction casters: a child plays the technique, then all five
//     party places take the hit;
//   - the technique casters on one target: effect objects (the emitters
//     and the like) play it, then the target takes the hit.
#include "game/battle_objects/bank800/bank800.h"
#include "game/battle_objects/engine/palette_objects.h"

namespace {

using namespace body_attack;

// Marks (+ 0x04): the technique children made; the effect started; closing.
constexpr u32 kChildrenMade = 1, kEffectStarted = 6, kClosing = 7;

// The glow child of the charge: its sound, start slot and script.
struct Glow {
  u8 sound;
  u32 slot, script;
};
constexpr Glow kEffectListGlow = {0xBD, battle_obj_slot(48), Caster_EffectGlowScript};
constexpr Glow kTechniqueGlow = {0xBB, battle_obj_slot(52), RedLine_ShotScript};

// The closing begins: rest pose, counter from 0.
inline void start_closing() {
  bset_byte(A4 + BattleObj_Progress, kClosing);
  set_mapping(Caster_RestMapping);
  wr8(A4 + BattleObj_FrameTimer, 0);
}

// The charge (step 0): the casting pose at frame 7; at 15, unless the
// owner's techniques are sealed, the glow child 21 pixels up and the
// party panels behind the sprites (step 4); at 29, reached only when
// sealed, the closing.
u32 charge(ORBT_CALLER, const Glow& glow) {
  u8 t = count_frame();
  if (t == 7) {
    set_mapping(Caster_CastMapping);
    return RTS();
  }
  if (t == 15) {
    A1 = rd32(rd32(A4 + BattleObj_Owner) + Fighter_Stats);
    if (rd8(A1 + Stats_Status) & Status_Sealed) return RTS();
    set_step(4);
    wr8(A4 + BattleObj_FrameTimer, 0);
    wr8(Sound_Queue, glow.sound);
    BANK800_CHILD(glow.slot, ObjType_Shot684);
    bank800::add_word(BattleObj_Y, (u16)-21);
    bank800::add_word(BattleObj_Vram, 0x460);
    wr32(Battle_NextShotScript, glow.script);
    return F_02520C();
  }
  if (t == 29) {
    set_step(8);
    start_closing();
  }
  return RTS();
}

// The closing: at its sixth frame the slot is freed, the turn flow goes on
// and the caster's body is drawn back (from the owner of the freed slot).
u32 closing(ORBT_CALLER) {
  if (count_frame() != 6) return RTS();
  end_object();
  A0 = Caster_BodyMap;
  setw(D1, 4);
  setw(D2, 7);
  return F_0254F4();
}

// The hand-over of step 8: once the struck side's reactions have run out,
// routine 12 and Battle_DamageFlags raised, the panels in front again;
// once the engine has cleared the flags, the closing. `party`: all five
// party places (an empty place counts as done), else the link.
u32 hand_over(ORBT_CALLER, bool party) {
  if (progress_bit(kClosing)) return closing(SELF);
  if (progress_bit(kEffectStarted)) {
    if (rd8(Battle_DamageFlags) == 0) start_closing();
    return RTS();
  }
  if (party) {
    if (!party_countdowns_done()) return RTS();
    for (u32 s = 1; s <= 5; s++) wr16(fighter_slot(s) + Fighter_Routine, Fighter_RoutineTakeHit);
  } else {
    A1 = rd32(A4 + BattleObj_Link);
    if (rd16(A1 + Fighter_Timer) != 0) return RTS();
    wr16(A1 + Fighter_Routine, Fighter_RoutineTakeHit);
  }
  wr8(Battle_DamageFlags, 0xFF);
  bset_byte(A4 + BattleObj_Progress, kEffectStarted);
  if (party) return F_025232();
  bank800::panels_in_front();
  return F_02558A();
}

// A technique child of the effect-list casters at the X of the fighter
// slot at A0, on the caster's line.
#define TECHNIQUE_CHILD_AT_A0()                                     \
  do {                                                              \
    BANK800_CHILD(BattleObj_Slot40, ObjType_Shot684);               \
    bank800::add_word(BattleObj_Vram, 0xAA0);                       \
    wr32(Battle_NextShotScript, Caster_EffectChildScript);          \
    wr16(A1 + BattleObj_X, rd16(A0 + Fighter_X));                   \
  } while (0)

// Step 4 of the effect-list casters: after the glow (0xFFEE85 back at 0)
// the technique children, on the weakest enemy or on every enemy; after
// those have ended too, step 8 (target 0xFFFF for every enemy).
u32 effect_list_children(ORBT_CALLER, bool every_enemy) {
  if (rd8(Battle_ChildWait) != 0) return RTS();
  if (!bset_byte(A4 + BattleObj_Progress, kChildrenMade)) {
    if (!every_enemy) {
      JSR(F_021504, RA_SELF);
      wr8(Sound_Queue, 0xCC);
      TECHNIQUE_CHILD_AT_A0();
      return RTS();
    }
    wr8(Sound_Queue, 0xCC);
    for (A0 = Battle_EnemySlots; A0 < Battle_EnemySlots + Battle_EnemySlotCount * Fighter_Size;
         A0 += Fighter_Size)
      if (rd16(A0 + Fighter_Class) != 0) TECHNIQUE_CHILD_AT_A0();
    return RTS();
  }
  if (every_enemy) wr16(A4 + Caster_Target, 0xFFFF);
  set_step(8);
  return RTS();
}

// Step 8 of the effect-list casters: the owner's enemy skill applied to
// the target word and the panels in front again; then its results shown
// (F_002D0E for the owner, once a frame) until none is pending; then the
// closing.
u32 effect_list_apply(ORBT_CALLER) {
  if (progress_bit(kClosing)) return closing(SELF);
  if (!progress_bit(kEffectStarted)) {
    JSR(F_025474, RA_SELF);
    wr16(Battle_Target, rd16(A4 + Caster_Target));
    JSR(GetEnemySkillEffectAndRange, RA_SELF);
    wr8(Battle_EffectFlags, 1);
    bset_byte(A4 + BattleObj_Progress, kEffectStarted);
    return F_025232();
  }
  if (rd8(Battle_EffectFlags) != 0) {
    A1 = A4;
    A4 = rd32(A4 + BattleObj_Owner);
    JSR(F_002D0E, RA_SELF);
    A4 = A1;
    return RTS();
  }
  start_closing();
  return RTS();
}

// Step 4 of the party-reaction casters: at frame 11 the technique's child
// (and, for the palette caster, palette routine 9 on line 2); every frame,
// once the technique's objects have brought 0xFFEE80 to 0, step 8 (the
// palette object ended).
u32 party_technique(ORBT_CALLER, u16 type, bool palette) {
  if (count_frame() == 11) {
    BANK800_CHILD(BattleObj_Slot40, type);
    if (palette) wr16(A1 + BattleObj_Y, 0x110);
    bank800::add_word(BattleObj_Vram, 0x820);
    if (palette) {
      NEW_PALETTE_OBJECT(wr16(A0 + PaletteObj_Routine, 9); wr16(A0 + PaletteObj_Line, 0x40););
      wr32(A4 + Caster_PaletteObj, palette_obj_ref(A0));
    }
  }
  if (rd8(Battle_AttackPhase) == 0) {
    if (palette) palette_obj_clear(rd32(A4 + Caster_PaletteObj));
    set_step(8);
    wr8(A4 + BattleObj_FrameTimer, 0);
  }
  return RTS();
}

// The first run of every caster: placed on the owner, shown in the rest
// pose in place of three blanked body pieces, sound 0xD5; the technique
// casters on the party set the phase byte they wait on.
#define CASTER_SETUP(sets_phase)                                       \
  do {                                                                 \
    if (first_run()) {                                                 \
      JSR(F_020670, RA_SELF);                                          \
      JSR(F_020692, RA_SELF);                                          \
      set_step(0);                                                     \
      show(true);                                                      \
      JSR(F_021D86, RA_SELF);                                          \
      set_mapping(Caster_RestMapping);                                 \
      if (sets_phase) wr8(Battle_AttackPhase, 0xFF);                   \
      wr8(Sound_Queue, 0xD5);                                          \
    }                                                                  \
  } while (0)

// The effect-list casters: one or every enemy.
#define EFFECT_LIST_CASTER(every_enemy)                                     \
  do {                                                                      \
    CASTER_SETUP(false);                                                    \
    switch (rd16(A4 + BattleObj_Step)) {                                    \
      case 0: return charge(SELF, kEffectListGlow);                         \
      case 4: return effect_list_children(SELF, (every_enemy));             \
      case 8: return effect_list_apply(SELF);                               \
      default: BAD_STEP(); return RTS();                                   \
    }                                                                       \
  } while (0)

// The party-reaction casters.
#define PARTY_CASTER(type, palette)                                         \
  do {                                                                      \
    CASTER_SETUP(true);                                                     \
    switch (rd16(A4 + BattleObj_Step)) {                                    \
      case 0: return charge(SELF, kTechniqueGlow);                          \
      case 4: return party_technique(SELF, (type), (palette));              \
      case 8: return hand_over(SELF, true);                                 \
      default: BAD_STEP(); return RTS();                                   \
    }                                                                       \
  } while (0)

// The technique casters on one target: at frame 11 of step 4 their effect
// objects; step 8 once 0xFFEE85 reads `awaited`.
u32 target_technique(ORBT_CALLER, u16 type, u32 tiles, u8 awaited) {
  if (count_frame() == 11) {
    if (type != ObjType_Cast956) {
      BANK800_CHILD(BattleObj_Slot40, type);
      wr16(A1 + BattleObj_Y, 0x118);
      wr32(A1 + Emitter_TileTbl, tiles);
    } else {
      // Three moving effects: one rising from below, two closing in from
      // the sides and falling.
      struct Moving {
        u16 y;
        s16 dx;
        u32 vx, vy;
      };
      static constexpr Moving kMoving[] = {{0x130, 0, 0, (u32)-0xE666},
                                           {0xF4, -35, 0xD999, 0x8000},
                                           {0xF4, 35, (u32)-0xD999, 0x8000}};
      for (const Moving& m : kMoving) {
        BANK800_CHILD(BattleObj_Slot40, type);
        wr16(A1 + BattleObj_Y, m.y);
        if (m.dx != 0) bank800::add_word(BattleObj_X, (u16)m.dx);
        wr32(A1 + TechObj_VelX, m.vx);
        wr32(A1 + TechObj_VelY, m.vy);
        wr32(A1 + Emitter_TileTbl, tiles);
      }
    }
  }
  if (rd8(Battle_ChildWait) == awaited) {
    wr8(A4 + BattleObj_FrameTimer, 0);
    set_step(8);
  }
  return RTS();
}

#define TARGET_CASTER(type, tiles, awaited)                                  \
  do {                                                                       \
    CASTER_SETUP(false);                                                     \
    switch (rd16(A4 + BattleObj_Step)) {                                     \
      case 0: return charge(SELF, kTechniqueGlow);                           \
      case 4: return target_technique(SELF, (type), (tiles), (awaited));     \
      case 8: return hand_over(SELF, false);                                 \
      default: BAD_STEP(); return RTS();                                    \
    }                                                                        \
  } while (0)

}  // namespace

// The effect-list caster on every enemy.
ORBT_ROUTINE(02132A, sub_2132A) { EFFECT_LIST_CASTER(true); }

// The party-reaction caster with a type-992 technique.
ORBT_ROUTINE(021176, sub_21176) { PARTY_CASTER(ObjType_Cast992, false); }

// The effect-list caster on the enemy with the fewest hit points.
ORBT_ROUTINE(0213DC, sub_213DC) { EFFECT_LIST_CASTER(false); }

// The enemy with the fewest hit points: of fighter slots 6-9, the occupied
// one whose hit points (unsigned) are lowest, the lowest slot among equals
// (slot 9 when 6-8 are empty, occupied or not). A0 = its fighter slot,
// + 0x06 of the object := its number. A1-A3 kept; D0, D1, D7 changed.
ORBT_ROUTINE(021504, sub_21504) {
  movem_push_l(0x0E00);
  A0 = Battle_EnemySlots;
  A1 = Battle_EnemySlots + Fighter_Size;
  wr16(A4 + Caster_Target, Slot_FirstEnemy);
  setw(D7, 2);
  do {
    if (rd16(A0 + Fighter_Class) == 0) {
      A0 = A1;
    } else if (rd16(A1 + Fighter_Class) != 0) {
      setw(D0, rd16(rd32(A1 + Fighter_Stats) + Stats_HP));
      setw(D1, rd16(rd32(A0 + Fighter_Stats) + Stats_HP));
      CMP16(D1, D0);
      if (cc_hi()) A0 = A1;
    }
    A1 += Fighter_Size;
  } while (DBF(D7));
  setw(D0, (u16)(A0 + 0xBAC0));
  setw(D0, m68k_lsr(D0 & 0xFFFF, 6, 16));
  wr16(A4 + Caster_Target, (u16)(rd16(A4 + Caster_Target) + D0));
  movem_pop_l(0x0E00);
  return RTS();
}

// The party-reaction caster with a type-968 technique and a palette object.
ORBT_ROUTINE(0215D6, sub_215D6) { PARTY_CASTER(ObjType_Cast968, true); }

// The technique casters on one target.
ORBT_ROUTINE(021852, sub_21852) { TARGET_CASTER(ObjType_Cast916, Emitter_TilesA, 9); }
ORBT_ROUTINE(0218D6, sub_218D6) { TARGET_CASTER(ObjType_Cast908, Emitter_TilesA, 3); }
ORBT_ROUTINE(021960, sub_21960) { TARGET_CASTER(ObjType_Cast956, Emitter_TilesB, 9); }
ORBT_ROUTINE(021BF0, sub_21BF0) { TARGET_CASTER(ObjType_Cast948, Emitter_TilesB, 3); }
