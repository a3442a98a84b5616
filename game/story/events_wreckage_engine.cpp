// The wrecked engine: character 5 steps to the front of the party, a line
// of burning chunks spreads over the map, the engine's colour brightens and
// the two change places back. Once its flag is set the scene only has a
// line to say.
#include "game/story/character_steps.h"
#include "game/story/event_steps.h"

namespace {

constexpr u8 kFlagEngineSeen = 0x40;
constexpr u8 kDialogueAgain = 0x48, kDialogueFirst = 0x47;
constexpr u32 kSpeaker = 5;        // the member who steps forward
constexpr u8 kSpecialQuake = 0xF8, kStopSpecial = 0xFD;
constexpr u8 kBurntChunk = 0xA6;
constexpr u32 kLayoutRow = 32;     // the layout bytes the fire reaches are 32 apart
constexpr u32 kEngineColour = Palette_Buf + 2 * 13;              // line 0, colour 13
constexpr u32 kLine3Colour14 = Palette_Buf + 2 * (16 * 3 + 14);
constexpr u32 kLine3Colour15 = Palette_Buf + 2 * (16 * 3 + 15);

}  // namespace

// Waits for the leader: A4 = the leader, whose target words as they are now
// it must stand on. Each frame the pad is cleared and the objects run; X is
// compared first. D0, D1 and A4 are kept around each frame; A4 = the
// leader on return.
ORBT_ROUTINE(06DE7C, sub_6DE7C) {
  A4 = sx16(kLeader);
  setw(D0, rd16(A4 + FieldObj_TargetX));
  setw(D1, rd16(A4 + FieldObj_TargetY));
  for (;;) {
    wr16(Joypad_Held, 0);
    movem_push_l(0x1003);  // d0/d1/a4
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    movem_pop_l(0x1003);
    if (rd16(A4 + FieldObj_PosX) != (u16)D0) continue;
    if (rd16(A4 + FieldObj_PosY) == (u16)D1) break;
  }
  return RTS();
}

// The leader and character 5's object (A1, A2) change places in three
// walks: apart across, past each other up or down, together across again.
// The follow chain is held meanwhile. The pair is taken again from the
// kept slot offset after each walk, since the objects' frames may change
// every register.
#define SWAP_PAIR()                                                     \
  do {                                                                  \
    A1 = sx16(kLeader);                                                 \
    A2 = sx16(kLeader) + sx16(rd16(Wreckage_SwapOffset));               \
  } while (0)
#define CHANGE_PLACES()                                                            \
  do {                                                                             \
    SWAP_PAIR();                                                                   \
    wr16(A1 + FieldObj_TargetX, (u16)(rd16(A1 + FieldObj_PosX) - 16));            \
    wr16(A2 + FieldObj_TargetX, (u16)(rd16(A2 + FieldObj_PosX) + 16));            \
    story::set_party_walk_bits(story::kHoldTargets);                               \
    JSR(F_06DE7C, RA_SELF);                                                        \
    SWAP_PAIR();                                                                   \
    wr16(A2 + FieldObj_TargetY, rd16(A1 + FieldObj_PosY));                         \
    wr16(A1 + FieldObj_TargetY, rd16(A2 + FieldObj_PosY));                         \
    JSR(F_06DE7C, RA_SELF);                                                        \
    SWAP_PAIR();                                                                   \
    wr16(A1 + FieldObj_TargetX, (u16)(rd16(A1 + FieldObj_PosX) + 16));            \
    wr16(A2 + FieldObj_TargetX, (u16)(rd16(A2 + FieldObj_PosX) - 16));            \
    JSR(F_06DE7C, RA_SELF);                                                        \
    story::clear_party_walk_bits(story::kHoldTargets);                             \
  } while (0)

// A story event (no register arguments). A party without character 5 keeps
// its places: the scene then runs without the two place changes, where the
// cartridge would walk an object 64 bytes before the object table.
ORBT_ROUTINE(06DBE8, Event_WreckageEngine) {
  D0 = kFlagEngineSeen;
  JSR(EventFlags_Test, RA_SELF);
  if (!m68k.Z) {
    D0 = kDialogueAgain;
    return Event_GetAndRunDialogue();
  }
  D0 = kDialogueFirst;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr8(Field_MoveSpeed, 0);
  story::set_party_walk_bits(story::kNoCamera);

  setw(D0, kSpeaker);
  JSR(FindCharacterSlot, RA_SELF);
  if ((u8)D1 != 0 && !(D1 & 0x80000000u)) {
    setw(D1, m68k_lsl(D1, 6, 16));
    wr16(Wreckage_SwapOffset, (u16)D1);
    CHANGE_PLACES();
    SWAP_PAIR();
    A4 = A2;
    D0 = 4;
    JSR(Event_UpdateObjFacing, RA_SELF);
  }

  // The script's next part names the first member who is neither the
  // speaker nor character 0 (the end marker counts as such a member).
  A0 = story::resume_address();
  {
    u32 p = Party_Members;
    while (rd8(p) == kSpeaker || rd8(p) == 0) p++;
    wr8(A0 + 1, (u8)(rd8(p) + 1));
  }
  JSR(Event_RunDialogue, RA_SELF);
  wr8(Sound_Queue, kSpecialQuake);
  A0 = sx16(kLeader);
  setw(D0, rd16(kLeader + FieldObj_PosX));
  setw(D1, 0x01F0);
  D2 = 1;
  JSR(Event_MoveCamera, RA_SELF);

  // The fire: columns 15 + k and 14 - k of layout rows 12 and 13 in step k,
  // four frames a step.
  setw(D1, 0x01E0);
  setw(D7, 0xFFFF);
  D0 = 7;
  do {
    setw(D5, D1);
    setw(D1, m68k_lsr(D1, 5, 16));
    setw(D2, 0x000C);
    D3 = 0;
    JSR(GetMapLayoutOffset, RA_SELF);
    const u32 left = A1 + sx16(D7);
    wr8(A1, kBurntChunk);
    wr8(left, kBurntChunk);
    wr8(A1 + kLayoutRow, kBurntChunk);
    wr8(left + kLayoutRow, kBurntChunk);
    movem_push_l(0x00FF);
    JSR(RefreshPlaneFG, RA_SELF);
    movem_pop_l(0x00FF);
    JSR(DMAPlane_A_VInt, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    setw(D7, D7 - 2);
    setw(D1, D5 + 0x20);
    setw(D2, 0x0160);
  } while (DBF(D0));

  // The engine brightens: four steps of more blue and green, 8 frames each.
  A1 = sx16(kEngineColour);
  D7 = 3;
  do {
    wr16(A1, (u16)(rd16(A1) + 0x0220));
    D0 = 7;
    do {
      JSR(VInt_Prepare, RA_SELF);
    } while (DBF(D0));
  } while (DBF(D7));

  D0 = kFlagEngineSeen;
  JSR(EventFlags_Set, RA_SELF);
  setw(D7, 119);
  do {
    JSR(RunMapUpdates, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
  } while (DBF(D7));
  CONTINUE_DIALOGUE();

  setw(D0, kSpeaker);
  JSR(FindCharacterSlot, RA_SELF);
  if ((u8)D1 != 0 && !(D1 & 0x80000000u)) {
    setw(D1, rd16(Wreckage_SwapOffset));
    CHANGE_PLACES();
    A4 = sx16(kLeader);
    setw(D0, 4);
    JSR(Event_UpdateObjFacing, RA_SELF);
    A0 = sx16(kLeader);
    CAMERA_TO_LEADER(1);
  }
  wr8(Field_MoveSpeed, 1);
  wr16(Wreckage_SwapOffset, 0);
  wr16(kLine3Colour14, 0x0620);
  wr16(kLine3Colour15, 0x02CE);
  wr8(Sound_Queue, kStopSpecial);
  return RTS();
}
