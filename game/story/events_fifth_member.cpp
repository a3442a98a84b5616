// The fifth party member: one of five candidates standing on the map is
// asked to join. The candidate takes the fifth place while it is free;
// otherwise the candidate takes the place of the party member who is a
// candidate too, and that member walks back to their own place on the map.
// The objects move between the party slots and the candidates' slots as
// whole 64-byte copies; the roster, the battle macros and the candidates'
// story flags follow.
#include "game/story/event_steps.h"

namespace {

constexpr u16 kStandingTypeBase = 0x82BC;
constexpr u8 kChosenFlags[] = {0xDC, 0xDB, 0xDD, 0xDE, 0xDF};  // cleared in this order

constexpr u32 candidate_slot(u32 k) { return 0xFFFF0000u | (Field_ObjectTable + (kCandidateFirstSlot + k) * FieldObj_Size); }

// 16 longs from (src)+ to (dst)+, the source cleared behind when `clear`.
#define COPY_OBJECT(dst, src, clear)           \
  do {                                         \
    for (int i_ = 0; i_ < 16; i_++) {          \
      wr32(dst, rd32(src));                    \
      dst += 4;                                \
      if (clear) wr32(src, 0);                 \
      src += 4;                                \
    }                                          \
  } while (0)

// A0 := the first candidate record whose character is D0.b (5 records on).
u32 record_of_character(u8 id, u32* index) {
  u32 j = 0;
  while (j < kCandidates && rd8(CandidateTable + j * kCandidateSize + Candidate_Character) != id) j++;
  *index = j;
  return CandidateTable + j * kCandidateSize;
}

}  // namespace

// A0 := the chosen candidate's record; D0 := its offset.
ORBT_ROUTINE(072142, sub_72142) {
  D0 = (u32)rd8(Candidate_Chosen) * kCandidateSize;
  A0 = CandidateTable + D0;
  return RTS();
}

// D0.b := the first party place holding a candidate (5 when none does),
// A0 := that place in Party_Members.
ORBT_ROUTINE(072156, sub_72156) {
  D0 = 0;
  A0 = 0xFFFF0000u | Party_Members;
  for (u32 place = 0; place < Party_Places; place++) {
    for (u32 k = 0; k < kCandidates; k++)
      if (rd8(A0) == rd8(CandidateTable + k * kCandidateSize + Candidate_Character)) return RTS();
    A0++;
    setb(D0, D0 + 1);
  }
  return RTS();
}

ORBT_ROUTINE(071E66, Event_PickingFifthCharacter) {
  // The party's objects finish the step they are in.
  for (;;) {
    JSR(CalcPartyNumber, RA_SELF);
    const u32 count = D0;
    A4 = kLeader;
    bool moving = false;
    for (u32 n = 0; n < count; n++, A4 += FieldObj_Size) {
      if (rd16(A4 + FieldObj_StepX) != 0 || rd16(A4 + FieldObj_StepY) != 0) {
        moving = true;
        break;
      }
      wr32(A4 + FieldObj_VelX, 0);
      wr32(A4 + FieldObj_VelY, 0);
    }
    if (!moving) break;
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(RunMapUpdates, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
  }
  for (u32 i = 0; i < kCandidates; i++) {
    const u32 a = rd32(Candidate_ResetList + 4 * i);
    wr16(a + 0x0E, rd16(a + 0x10));
    wr16(a + 0x12, rd16(a + 0x14));
    wr8(a + 0x16, 0);
  }

  // The candidate on the spot in front of the leader.
  A4 = kLeader;
  setw(D0, rd16(kLeader + FieldObj_AnimOffset) >> 1);
  setw(D1, (u16)(sx8(rd8(Candidate_FrontSteps + (D0 & 0xFFFF))) + rd16(kLeader + FieldObj_PosX)));
  setw(D2, (u16)(sx8(rd8(Candidate_FrontSteps + 1 + (D0 & 0xFFFF))) + rd16(kLeader + FieldObj_PosY)));
  u32 k = 0;
  while (k < kCandidates && !(rd16(CandidateTable + k * kCandidateSize + Candidate_X) == (D1 & 0xFFFF) &&
                              rd16(CandidateTable + k * kCandidateSize + Candidate_Y) == (D2 & 0xFFFF)))
    k++;
  A4 = candidate_slot(k);
  wr8(Candidate_Chosen, (u8)k);
  A3 = kLeader;
  setw(D0, rd16(kLeader + FieldObj_AnimOffset) ^ 0x04);
  JSR(Event_UpdateObjFacing, RA_SELF);
  JSR(F_072142, RA_SELF);  // the chosen record
  setb(D0, rd8(A0 + Candidate_Dialogue));
  JSR(Event_GetAndRunDialogue, RA_SELF);
  JSR(F_072142, RA_SELF);
  setb(D0, rd8(A0 + Candidate_Dialogue) + 2);
  JSR(Event_GetAndRunDialogue, RA_SELF);  // the question
  if (rd8(Text_YesNoResult) != 0) goto done;

  k = rd8(Candidate_Chosen);
  if ((s8)rd8(Party_Members + 4) < 0) {
    // The fifth place is free: the candidate's object becomes slot 4.
    A2 = Candidate_PartyTypes + k;
    A3 = candidate_slot(k);
    A4 = 0xFFFF0000u | (Field_ObjectTable + 4 * FieldObj_Size);
    COPY_OBJECT(A4, A3, true);
    A3 -= FieldObj_Size;
    A4 -= FieldObj_Size;
    wr16(A4 + FieldObj_Type, (u16)(FieldObj_TypeSetUp + rd8(A2)));
    JSR(F_072142, RA_SELF);
    wr8(Party_Members + 4, rd8(A0 + Candidate_Character));
    D0 = rd8(A0 + Candidate_Character);
    JSR(Event_AddMacro, RA_SELF);
  } else {
    // The party member who is a candidate leaves for the newcomer.
    JSR(F_072156, RA_SELF);
    const u32 p = D0 & 0xFF;
    wr8(Candidate_ReplacedPlace, (u8)p);
    u32 j;
    A0 = record_of_character(rd8(Party_Members + p), &j);
    setb(D0, rd8(A0 + Candidate_Dialogue) + 3);
    JSR(Event_GetAndRunDialogue, RA_SELF);  // the farewell
    setb(D0, rd8(Party_Members + p));
    JSR(F_063B3A, RA_SELF);  // the leaver out of every macro
    A0 = record_of_character(rd8(Party_Members + p), &j);
    A1 = candidate_slot(j);
    A2 = Candidate_PartyTypes + rd8(Candidate_Chosen);
    A3 = candidate_slot(rd8(Candidate_Chosen));
    A4 = 0xFFFF0000u | (Field_ObjectTable + p * FieldObj_Size);
    COPY_OBJECT(A1, A4, false);  // the leaver onto their own place slot
    A1 -= FieldObj_Size;
    A4 -= FieldObj_Size;
    wr8(A1 + FieldObj_Flags, rd8(A1 + FieldObj_Flags) | 0x08);
    wr8(A1 + FieldObj_Dialogue, 0x19);
    COPY_OBJECT(A4, A3, false);  // the newcomer into party place p
    A3 -= FieldObj_Size;
    A4 -= FieldObj_Size;
    wr16(A4 + FieldObj_Type, (u16)(FieldObj_TypeSetUp + rd8(A2)));
    wr16(A1 + FieldObj_Type, (u16)(kStandingTypeBase + rd8(A0 + Candidate_StandingType)));
    wr16(A4 + FieldObj_TargetX, rd16(A3 + FieldObj_PosX));
    wr16(A4 + FieldObj_TargetY, rd16(A3 + FieldObj_PosY));
    for (int i = 0; i < 16; i++, A3 += 4) wr32(A3, 0);  // the newcomer's old slot freed
    A4 = A1;
    setw(D0, rd16(A0 + Candidate_X));
    setw(D1, rd16(A0 + Candidate_Y));
    JSR(Event_MoveObjectStatic, RA_SELF);  // the leaver walks to their place
    JSR(F_072142, RA_SELF);
    wr8(Party_Members + rd8(Candidate_ReplacedPlace), rd8(A0 + Candidate_Character));
    D0 = rd8(A0 + Candidate_Character);
    JSR(Event_AddMacro, RA_SELF);
  }
  for (u8 flag : kChosenFlags) {
    D0 = flag;
    JSR(EventFlags_Clear, RA_SELF);
  }
  JSR(F_072142, RA_SELF);
  setb(D0, rd8(A0 + Candidate_Flag));
  JSR(EventFlags_Set, RA_SELF);

done:
  wr32(Window_Choice1, 0);
  A4 = kLeader;
  D0 = rd16(kLeader + FieldObj_PosX);
  setw(D1, rd16(kLeader + FieldObj_PosY));
  D2 = 2;
  return Event_MoveCamera();
}
