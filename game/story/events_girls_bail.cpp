// The girls' bail: the lost girls' mother, a girl in the prison, the bail
// named, the payment of 50,000 and the release scene on another map.
#include "game/story/side_quest_steps.h"

namespace {

using story::talk_and_flag;

constexpr u32 kMotherOrPrisoner = story::obj_slot(13);
constexpr u32 kBailTaker = story::obj_slot(12);

constexpr u32 kBail = 50000;
// Story flag the payment's text reads: set when the party has the bail.
constexpr u8 kFlagCanPay = 0x7F;
constexpr u8 kFlagPaid = 0x7C;
// The byte two before the point where the payment's text stops on its
// paying branch.
constexpr u8 kPayingStopMark = 0x3A;
constexpr u8 kReleaseSong = 0x9E;

}  // namespace

ORBT_ROUTINE(072C08, Event_LostGirlsMother) {
  return talk_and_flag(SELF, {kMotherOrPrisoner, 0x13, 0x79});
}

ORBT_ROUTINE(072C2E, Event_GirlPrison) {
  return talk_and_flag(SELF, {kMotherOrPrisoner, 0x5F, 0x7A});
}

ORBT_ROUTINE(072C54, Event_GirlsBail) {
  return talk_and_flag(SELF, {kBailTaker, 0x50, 0x7B});
}

// The text decides: it reads the money test from a story flag, asks yes or
// no and takes its paying branch on its own. The bail is taken whenever
// the answer was yes and the text stopped on that branch; the money is not
// compared again, and paying again is not refused.
ORBT_ROUTINE(072C7A, Event_PayingGirlsBail) {
  setb(D0, kFlagCanPay);
  JSR(EventFlags_Clear, RA_SELF);
  D0 = SUB32(rd32(Party_Money), kBail);
  if (!m68k.N) {
    setb(D0, kFlagCanPay);
    JSR(EventFlags_Set, RA_SELF);
  }
  TURN_TO_LEADER(kBailTaker);
  D0 = 0x51;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  if (rd8(Text_YesNoResult) != 0) return RTS();
  A0 = story::resume_address();
  D0 = A0;
  if (rd8(A0 - 2) != kPayingStopMark) return RTS();
  wr32(Party_Money, rd32(Party_Money) - kBail);
  setb(D0, kFlagPaid);
  JSR(EventFlags_Set, RA_SELF);
  return RTS();
}

// The girls are out: the song starts while the screen fades, the party
// stands on map 0xE4 with the person there facing down, and speaks a text
// of that map's bank. The field's song record keeps its old value.
ORBT_ROUTINE(072CDC, Event_GirlsBailedOut) {
  D0 = 0x61;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  setb(D0, 0x7D);
  JSR(EventFlags_Set, RA_SELF);
  wr8(Sound_Queue, kReleaseSong);
  JSR(PalFadeOut_ClrSpriteTbl, RA_SELF);
  MAP_LOAD_BLOCK(0x00E4, 0x00E0, 0x0038, 0x0046, 0x0004, 0x0004);
  A4 = kBailTaker;
  D0 = 0x00;
  JSR(Event_UpdateObjFacing, RA_SELF);
  JSR(Pal_FadeIn, RA_SELF);
  D0 = 0x0A;
  return Event_GetAndRunDialogue();
}
