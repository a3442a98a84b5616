// After the battles with De Vars and Sa Levz: palette line 3 and then
// lines 0, 1 and 3 flash to white while line 2 keeps the party's colours,
// the figures of slots 12-16 vanish, two or three objects from slot 19 on
// start again as type 0x00A0, the colours come back down and a story flag
// is set.
#include "game/story/event_steps.h"

namespace {

constexpr u16 kRestartedType = 0x00A0;

u32 after_forced_battle(ORBT_CALLER, u8 dialogue, u32 restarted, u8 flag) {
  D0 = dialogue;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  A0 = 0xFFFF0000u | Palette_Buf;
  A1 = 0xFFFF0000u | Palette_Target;
  setw(D7, 0x3F);
  TRAP(1, RA_SELF);
  // Only line 3 brightens: lines 0 and 1 are put back to the map's colours
  // and line 2 to the party's after every step.
  TONE_UP_KEEPING_PARTY_COLOURS({
    A0 = rd32(rd32(Map_SectionPtrs));
    A1 = 0xFFFF0000u | Palette_Buf;
    setw(D7, 0x1F);
    TRAP(1, RA_SELF);
  });
  TONE_UP_KEEPING_PARTY_COLOURS();

  A4 = story::obj_slot(12);
  D0 = 0;
  for (u32 n = 12; n <= 16; n++) wr16(story::obj_slot(n) + FieldObj_Type, 0);
  A4 = story::obj_slot(19);
  setw(D0, kRestartedType);
  for (u32 n = 0; n < restarted; n++) wr16(story::obj_slot(19 + n) + FieldObj_Type, kRestartedType);
  D0 = 9;
  JSR(DoMainUpdatesLoop, RA_SELF);
  wr8(Sound_Queue, 0xE6);
  for (int i = 0; i < 40; i++) {
    JSR(F_058666, RA_SELF);  // a step down towards the target
    JSR(VInt_Prepare, RA_SELF);
  }
  setb(D0, flag);
  return EventFlags_Set();
}

}  // namespace

ORBT_ROUTINE(07175A, Event_DeVarsDefeated) { return after_forced_battle(SELF, 0x04, 3, 0xE5); }
ORBT_ROUTINE(071822, Event_SaLevzDefeated) { return after_forced_battle(SELF, 0x02, 2, 0xE6); }
