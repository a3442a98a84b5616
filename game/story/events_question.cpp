// Re Faze's question: the leader looks about, the screen darkens, a figure
// appears in a white flash and asks. Yes: the figure goes and battle 0x19
// follows in the dark. No: character 0 learns technique 0x10 in its last
// technique place, the screen flashes white and comes back to the map's
// colours, and the field's song changes. Flag 0xE1 either way.
#include "game/story/event_steps.h"
#include "game/story/character_steps.h"

namespace {

constexpr u32 kReFaze = story::obj_slot(13);
// Colours 6-11 of palette line 3: the figure's part of the flash.
constexpr u32 kWhitePair = 0x0EEE0EEE;
constexpr u8 kGivenTechnique = 0x10;

}  // namespace

#define LEADER_FACES(facing)                   \
  do {                                         \
    A4 = kLeader;                              \
    D0 = (facing);                             \
    JSR(Event_UpdateObjFacing, RA_SELF);       \
  } while (0)

ORBT_ROUTINE(07157A, Event_ReFaze) {
  D0 = 9;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  D0 = 0x27;
  JSR(DoMapUpdateLoop, RA_SELF);
  LEADER_FACES(8);
  D0 = 0x13;
  JSR(DoMapUpdateLoop, RA_SELF);
  LEADER_FACES(0x0C);
  D0 = 0x13;
  JSR(DoMapUpdateLoop, RA_SELF);
  story::set_target(kLeader, rd16(kLeader + FieldObj_PosX), rd16(kLeader + FieldObj_PosY));
  LEADER_FACES(4);

  // Lines 0 and 1 darken to black, their colours kept as the target.
  wr8(Sound_Queue, 0xFB);
  wr8(Palette_StepDelay, 5);
  JSR(F_05B222, RA_SELF);  // lines 0 and 1 darken to black
  D0 = 0x3B;
  JSR(DoMapUpdateLoop, RA_SELF);
  A0 = 0xFFFF0000u | Palette_Buf;
  A1 = 0xFFFF0000u | Palette_Target;
  setw(D7, 0x3F);
  TRAP(1, RA_SELF);

  A4 = kReFaze;
  wr16(kReFaze + FieldObj_Type, 0x02C0);
  wr16(kReFaze + FieldObj_PosX, 0x01F0);
  wr16(kReFaze + FieldObj_PosY, 0x01D0);
  D0 = 0x3E;
  JSR(DoMainUpdatesLoop, RA_SELF);
  A0 = 0xFFFF0000u | (Palette_Line3 + 2 * 6);
  for (u32 i = 0; i < 3; i++, A0 += 4) wr32(A0, kWhitePair);
  D0 = 7;
  JSR(DoMapUpdateLoop, RA_SELF);
  for (int i = 0; i < 64; i++) {
    JSR(F_058666, RA_SELF);  // a step down towards the target
    JSR(VInt_Prepare, RA_SELF);
  }
  wr8(Sound_Queue, 0xC2);
  setw(D0, 0x87);
  JSR(DoMainUpdatesLoop, RA_SELF);
  wr8(Sound_Queue, 0x9F);
  JSR(VInt_Prepare, RA_SELF);
  CONTINUE_DIALOGUE();  // the question

  if (rd8(Text_YesNoResult) == 0) {
    A0 = kReFaze;
    wr16(kReFaze + FieldObj_Type, 0);
    setw(D0, 0xE1);
    JSR(EventFlags_Set, RA_SELF);
    story::request_battle(0x19);
    return RTS();
  }

  wr8(ReFaze_GivenTechnique, kGivenTechnique);
  // Only line 3 brightens: lines 0 and 1 are held black and line 2 at the
  // party's colours.
  TONE_UP_KEEPING_PARTY_COLOURS({
    A0 = 0xFFFF0000u | Palette_Buf;
    setw(D7, 0x0F);
    TRAP(0, RA_SELF);
  });
  // Then lines 0, 1 and 3 towards white.
  TONE_UP_KEEPING_PARTY_COLOURS();
  A4 = story::obj_slot(12);
  wr16(kReFaze + FieldObj_Type, 0);
  D0 = 9;
  JSR(DoMainUpdatesLoop, RA_SELF);
  A0 = rd32(Map_SectionPtrs);
  A0 = rd32(A0);
  A1 = 0xFFFF0000u | Palette_Target;
  setw(D7, 0x1F);
  TRAP(1, RA_SELF);
  wr8(Sound_Queue, 0xE6);
  for (int i = 0; i < 40; i++) {
    JSR(F_058666, RA_SELF);  // a step down towards the target
    JSR(VInt_Prepare, RA_SELF);
  }
  story::change_music(0x9A);
  wr8(Palette_StepDelay, 2);
  JSR(F_05B26E, RA_SELF);  // lines 0 and 1 up to the map's colours
  setb(D0, 0xE1);
  return EventFlags_Set();
}
