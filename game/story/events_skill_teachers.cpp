// A person or a thing on the map teaches a skill: it turns up, talks, a
// run of sounds plays while the map goes on, the talk goes on where it
// stopped and the skill's id is written into one fixed skill place of the
// character's record. Zedo's teacher adds a light show and needs Zedo in
// the party; Zoru's three set a story flag each.
#include "game/story/character_steps.h"
#include "game/story/event_steps.h"

namespace {

using story::obj_slot;

constexpr u32 kSkillPlaces = 0x62;  // eight skill ids from + 0x62

#define SOUND_THEN_WAIT(sound, frames)  \
  do {                                  \
    wr8(Sound_Queue, (sound));          \
    D0 = (frames);                      \
    JSR(DoMapUpdateLoop, RA_SELF);      \
  } while (0)

// The 64 colours kept by the last fade to black put back at once, shown
// for one frame of the whole field.
#define SAVED_COLOURS_BACK()                     \
  do {                                           \
    A0 = 0xFFFF0000u | Palette_Target;           \
    A1 = 0xFFFF0000u | Palette_Buf;              \
    setw(D7, 63);                                \
    TRAP(1, RA_SELF);                            \
    D0 = 0;                                      \
    JSR(DoMainUpdatesLoop, RA_SELF);             \
  } while (0)

// Zoru is taught skill `skill` into skill place `place`; `flag` records it.
u32 teach_zoru(ORBT_CALLER, u32 teacher, u8 dialogue, u8 place, u8 skill, u8 flag) {
  wr8(Sound_Queue, 0xE1);
  A4 = teacher;
  D0 = 0x04;  // facing up
  JSR(Event_UpdateObjFacing, RA_SELF);
  D0 = 39;
  JSR(DoMapUpdateLoop, RA_SELF);
  D0 = dialogue;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  D0 = 39;
  JSR(DoMapUpdateLoop, RA_SELF);
  SOUND_THEN_WAIT(0xCF, 39);
  SOUND_THEN_WAIT(0xCF, 19);
  SOUND_THEN_WAIT(0xCF, 59);
  CONTINUE_DIALOGUE();
  A0 = 0xFFFF0000u | (CharStats + 7 * CharStats_Size);
  wr8(A0 + place, skill);
  D0 = flag;
  return EventFlags_Set();
}

}  // namespace

// Without Zedo in the party the teacher only speaks and turns away, and the
// chest flag that started the event is cleared so that it can start again.
ORBT_ROUTINE(0722F6, Event_Phonon) {
  const u32 teacher = obj_slot(15);
  wr8(Sound_Queue, 0xE1);
  A4 = teacher;
  D0 = 0x04;
  JSR(Event_UpdateObjFacing, RA_SELF);
  D0 = 39;
  JSR(DoMapUpdateLoop, RA_SELF);
  D0 = 6;  // Zedo
  JSR(FindCharacterSlot, RA_SELF);
  if (m68k.N) {
    D0 = 0x4F;
    JSR(Event_GetAndRunDialogue, RA_SELF);
    wr8(Sound_Queue, 0xE1);
    A4 = teacher;
    D0 = 0x00;  // facing down again
    JSR(Event_UpdateObjFacing, RA_SELF);
    D0 = 0x42;
    return ChestFlags_Clear();
  }
  D0 = 0x4E;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  // The light show: to black slowly, the sounds, then the colours flash
  // back, fade up, drop to black and come up again quickly.
  wr8(Palette_StepDelay, 5);
  JSR(F_05B168, RA_SELF);  // to black, the colours kept as the target
  D0 = 39;
  JSR(DoMapUpdateLoop, RA_SELF);
  SOUND_THEN_WAIT(0xCF, 39);
  SOUND_THEN_WAIT(0xCF, 14);
  SOUND_THEN_WAIT(0xCF, 9);
  SOUND_THEN_WAIT(0xC0, 29);
  SOUND_THEN_WAIT(0xCD, 59);
  SOUND_THEN_WAIT(0xCF, 39);
  SAVED_COLOURS_BACK();
  wr8(Palette_StepDelay, 2);
  JSR(F_05B1B8, RA_SELF);  // up from black to the colours
  wr8(Palette_StepDelay, 0);
  JSR(F_05B168, RA_SELF);  // to black
  SAVED_COLOURS_BACK();
  wr8(Palette_StepDelay, 0);
  JSR(F_05B1B8, RA_SELF);  // up again
  CONTINUE_DIALOGUE();
  A0 = 0xFFFF0000u | (CharStats + 6 * CharStats_Size);
  wr8(A0 + kSkillPlaces + 5, 0x11);
  return RTS();
}

ORBT_ROUTINE(072428, Event_Hizammer) { return teach_zoru(SELF, obj_slot(13), 0x0A, kSkillPlaces + 4, 0x20, 0x5E); }
ORBT_ROUTINE(0724A4, Event_Burdoz) { return teach_zoru(SELF, obj_slot(19), 0x08, kSkillPlaces + 5, 0x0E, 0x74); }
ORBT_ROUTINE(072520, Event_ZivoBolt) { return teach_zoru(SELF, obj_slot(20), 0x06, kSkillPlaces + 6, 0x0F, 0x90); }
