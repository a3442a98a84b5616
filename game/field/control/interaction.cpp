// Talking and examining: FieldRoutine_Interaction asks the finders in turn
// (areas, the chunk in front, a counter, an object in front) and either
// plays the whole conversation inside its one call or hands the field to
// the routine that serves what it found. Nothing in front: the leader's
// own remark.
#include "game/field/control/interaction.h"

using interaction::show_dialogue;

namespace {

inline constexpr u8 kPrefixFlagBranch = 0xFA;
inline constexpr u8 kPrefixEvent = 0xF6;
inline constexpr u8 kPrefixNoTurn = 0xF3;
inline constexpr u8 kSoundTalk = 0xF3;
inline constexpr u8 kAnyActionButton = 0x70;  // A, B or C
inline constexpr u16 kMessageWindow = 1;

}  // namespace

// The end of every message: the portrait panels, the speaker window when
// the text left one open (closed at once), then the message window at
// double speed; the field's controls next.
#define CLOSE_MESSAGE()                                        \
  do {                                                         \
    JSR(Panel_DestroyAll, RA_SELF);                            \
    if (rd8(Text_SpeakerOpen) != 0) {                          \
      wr8(Window_DrawMode, rd8(Window_DrawMode) | 1);          \
      JSR(Window_Destroy, RA_SELF);                            \
      wr8(Text_SpeakerOpen, 0);                                \
    }                                                          \
    wr8(Window_DrawMode, rd8(Window_DrawMode) | 2);            \
    JSR(Window_Destroy, RA_SELF);                              \
    wr16(GameMode_RoutineIndex, kFieldRoutine_Controls);       \
  } while (0)

// Waits, a frame at a time, for A, B or C newly pressed.
#define WAIT_ACTION_BUTTON()                                   \
  do {                                                         \
    while ((rd8(Joypad_Pressed) & kAnyActionButton) == 0)      \
      JSR(VInt_Prepare, RA_SELF);                              \
  } while (0)

namespace interaction {

u32 show_dialogue(ORBT_CALLER, Dialogue d) {
  while (rd8(A0) == kPrefixFlagBranch) {
    D0 = rd8(A0 + 1);
    A0 += 2;
    JSR(d.flag_test, RA_SELF);
    if (m68k.Z) {
      A0 += 1;
    } else {
      setb(D0, rd8(A0));
      JSR(GetOffsetByID, RA_SELF);
    }
  }
  if (rd8(A0) == kPrefixEvent) {
    wr16(Event_Request, (u16)(rd8(A0 + 1) << 8 | rd8(A0 + 2)));
    wr16(GameMode_RoutineIndex, kFieldRoutine_Event);
    JSR(DMAPlane_A_VInt, RA_SELF);
    return RTS();
  }
  if (d.object) {
    if (rd8(A0) == kPrefixNoTurn) {
      A0 += 1;
    } else {
      JSR(Interaction_UpdateObj, RA_SELF);
    }
  }

  wr8(Sound_Queue, kSoundTalk);
  movem_push_l(0x0900);
  setw(D0, kMessageWindow);
  wr8(Window_DrawMode, rd8(Window_DrawMode) | 2);
  JSR(Window_Create, RA_SELF);
  movem_pop_l(0x0900);
  setw(D3, 1);
  D4 = 0;
  JSR(RunText, RA_SELF);
  JSR(DMAPlane_A_VInt, RA_SELF);
  WAIT_ACTION_BUTTON();
  CLOSE_MESSAGE();
  if (d.reload_bank) {
    A0 = rd32(MapSection_Dialogue);
    D0 = rd32(A0);
    JSR(DialogueTreesToRAM, RA_SELF);
  }
  A0 = rd32(MapSection_ChunkList);
  JSR(Map_LoadChunks, RA_SELF);
  JSR(d.last_frame, RA_SELF);
  return RTS();
}

}  // namespace interaction

// One call does the whole interaction; every outcome leaves the next field
// routine in GameMode_RoutineIndex. Areas and chunks go to their handler
// (which ends the call), a counter at a listed place opens the shop at
// once, a chest hands over to the found-item routine, an object talks
// (turning to the leader unless its string says not to), and with nothing
// in front the leader remarks on it, without a sound.
ORBT_ROUTINE(0587C2, FieldRoutine_Interaction) {
  JSR(Interaction_ChkMapAreas, RA_SELF);
  if (!m68k.Z) goto dispatch;
  JSR(Interaction_ChkTiles, RA_SELF);
  if (!m68k.Z) goto dispatch;

  JSR(Interaction_ChkObjsSpecial, RA_SELF);
  if (!m68k.Z) {
    if ((D0 & 0xFFFF) == 2) {
      wr16(GameMode_RoutineIndex, kFieldRoutine_Shop);
      wr8(Sound_Queue, kSoundTalk);
      JSR(DMAPlane_A_VInt, RA_SELF);
      return RTS();
    }
    goto object_dialogue;
  }

  A4 = kLeader;
  setw(D0, rd8(Interaction_DirCodeTbl + (rd16(kLeader + FieldObj_AnimOffset) >> 2)) & 0x000F);
  JSR(Interaction_ChkObjects, RA_SELF);
  if (!m68k.Z) {
    JSR(Interaction_ChkIfTreasureChest, RA_SELF);
    if (!m68k.Z) {
      JSR(DMAPlane_A_VInt, RA_SELF);
      return RTS();
    }
    goto object_dialogue;
  }

  // Nothing in front: the leader's own remark.
  PUSH32(A3);
  setw(D0, kMessageWindow);
  wr8(Window_DrawMode, rd8(Window_DrawMode) | 2);
  JSR(Window_Create, RA_SELF);
  A3 = POP32();
  D3 = 0;
  D4 = 0;
  A0 = Interaction_NothingTexts;
  D0 = rd8(Party_Members);
  JSR(GetOffsetByID, RA_SELF);
  JSR(RunText, RA_SELF);
  WAIT_ACTION_BUTTON();
  CLOSE_MESSAGE();
  A0 = rd32(MapSection_ChunkList);
  JSR(Map_LoadChunks, RA_SELF);
  JSR(DMAPlane_A_VInt, RA_SELF);
  return RTS();

object_dialogue:
  D0 = rd8(A3 + FieldObj_Dialogue);
  JSR(GetDialogueByID, RA_SELF);
  return show_dialogue(SELF, {EventFlags_Test, true, false, DMAPlane_A_VInt});

dispatch:
  A0 = Interaction_HandlerTbl;
  setw(D3, D3 + D3);
  A0 += sx16(rd16(A0 + sx16(D3)));
  return m68k_call(A0);
}

// Turns the talked-to object (A3) to face the leader (A4), restarts its
// animation and shows it for one frame, the objects otherwise standing
// still. The pad's held and pressed bytes are cleared first. Keeps A0, A3
// and A4.
ORBT_ROUTINE(058C56, Interaction_UpdateObj) {
  movem_push_l(0x1900);
  wr16(A3 + FieldObj_AnimOffset, rd16(A4 + FieldObj_AnimOffset) ^ 0x0004);
  wr8(A3 + FieldObj_FrameTimer, 0);
  wr8(A3 + FieldObj_Frame, 0xFF);
  wr16(Joypad_Held, 0);
  const u32 object = A3;
  A3 = A4;
  A4 = object;
  JSR(FieldObj_Animate2, RA_SELF);
  JSR(Field_LoadSprites, RA_SELF);
  JSR(Field_BuildSprites, RA_SELF);
  JSR(AnimateTiles, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);
  movem_pop_l(0x1900);
  return RTS();
}
