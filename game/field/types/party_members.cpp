// The party members' object types: one worker chain for every character
// who walks in the party, differing only in the character (its animation
// table, sprite art and CharStats record). By its slot the same object is
// the leader (slot 0: the pad outside events, and the camera) or a follower
// (slots 1-4: walks after the member ahead). Also the three scene forms of
// these characters that story events stage as non-player objects. Story
// events call all of them directly with A4 = the slot.
#include "game/field/types/object_shapes.h"

using objtype::char_record;
using objtype::party_walker;
using objtype::party_walker_init;
using objtype::walk_to_target;

namespace {

constexpr u8 kPaletteLine2 = 0x40;  // tile-word bits: palette line 2

u32 anim_table(u32 id) { return PartyMember_AnimTbls + PartyMember_AnimTblBytes * id; }
u32 sprite_art(u32 id) { return Char_SpriteArt + PartyMember_ArtBytes * id; }

// The position words as the target: the object stands where it is.
void target_own_position() {
  wr16(A4 + FieldObj_TargetX, rd16(A4 + FieldObj_PosX));
  wr16(A4 + FieldObj_TargetY, rd16(A4 + FieldObj_PosY));
}

// What every form writes first: animation table, first mapping, palette.
void set_looks(u32 id) {
  wr32(A4 + FieldObj_AnimTable, anim_table(id));
  wr32(A4 + FieldObj_Mapping, PartyMember_Mapping);
  wr8(A4 + FieldObj_TileBits, kPaletteLine2);
}

void no_step() {
  wr16(A4 + FieldObj_StepX, 0);
  wr16(A4 + FieldObj_StepY, 0);
}

constexpr u32 kZiri = 1, kVido = 2, kDuzo = 3, kDuro = 4, kZiva = 5;

}  // namespace

// The party walkers of characters 1-5; those of 4 and 5 start with the
// frame timer the slot held.
ORBT_ROUTINE(04672A, FieldObj_Ziri) {
  return party_walker(SELF, party_walker_init(kZiri, true), char_record(kZiri));
}
ORBT_ROUTINE(046884, FieldObj_Vido) {
  return party_walker(SELF, party_walker_init(kVido, true), char_record(kVido));
}
ORBT_ROUTINE(046B0A, FieldObj_Duzo) {
  return party_walker(SELF, party_walker_init(kDuzo, true), char_record(kDuzo));
}
ORBT_ROUTINE(046C4E, FieldObj_Duro) {
  return party_walker(SELF, party_walker_init(kDuro, false), char_record(kDuro));
}
ORBT_ROUTINE(046E10, FieldObj_Ziva) {
  return party_walker(SELF, party_walker_init(kZiva, false), char_record(kZiva));
}

// Ziri as a solid non-player object in a wander box of 16 x 16 from its
// middle: outside events it stands (direction 0); while an event runs it
// steps, at speed class 1, the way the event passes in D0.
ORBT_ROUTINE(0467B4, FieldObj_NPCZiriVivod) {
  if (walker_first_run()) {
    set_looks(kZiri);
    wr8(A4 + FieldObj_FrameTimer, 0);
    no_step();
    wr8(A4 + FieldObj_WanderW, 0x10);
    wr8(A4 + FieldObj_WanderH, 0x10);
    wr8(A4 + FieldObj_WanderX, 0x08);
    wr8(A4 + FieldObj_WanderY, 0x08);
    wr32(A4 + FieldObj_ArtSource, sprite_art(kZiri));
    walker_set_flag(FieldObjFlag_NewFrame);
    walker_set_flag(FieldObjFlag_Solid);
    target_own_position();
  }
  D7 = 1;
  if (!field_event_runs()) D0 = 0;
  JSR(FieldObj_NPCMove, RA_SELF);
  JSR(FieldObj_UpdateStepDuration, RA_SELF);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  walker_set_flag(FieldObjFlag_DynamicArt);
  return FieldObj_Animate2();
}

// Vido pacing left and right, solid, at speed class 1 in a box one step
// wide (it starts at its right end).
ORBT_ROUTINE(04690E, FieldObj_NPCVidoNearBasement) {
  if (walker_first_run()) {
    set_looks(kVido);
    no_step();
    wr8(A4 + FieldObj_WanderW, 0x01);
    wr8(A4 + FieldObj_WanderH, 0x00);
    wr8(A4 + FieldObj_WanderX, 0x01);
    wr8(A4 + FieldObj_WanderY, 0x00);
    wr32(A4 + FieldObj_ArtSource, sprite_art(kVido));
    walker_set_flag(FieldObjFlag_NewFrame);
    walker_set_flag(FieldObjFlag_Solid);
    wr16(A4 + FieldObj_Work, 0);
    target_own_position();
  }
  JSR(FieldObj_MoveLeftOrRight, RA_SELF);
  D7 = 1;
  JSR(FieldObj_NPCMove, RA_SELF);
  JSR(FieldObj_UpdateStepDuration, RA_SELF);
  JSR(FieldObj_UpdatePosition, RA_SELF);
  JSR(FieldObj_CalcSpritePos, RA_SELF);
  return FieldObj_Animate();
}

// Duzo walking, one axis at a time, to the points its cutscene writes into
// its target; no camera, no status.
ORBT_ROUTINE(046BFA, FieldObj_NPCDuzoSequence) {
  if (walker_first_run()) {
    set_looks(kDuzo);
    no_step();
    wr32(A4 + FieldObj_ArtSource, sprite_art(kDuzo));
    walker_set_flag(FieldObjFlag_NewFrame);
    target_own_position();
  }
  return walk_to_target(SELF, FieldObj_Animate, true);
}
