// Five scenes of the Zuv fort, Tovez and Duvrus: the fort's barrier fading
// before the gathered party, a fanatic turning into another figure, the
// meeting with Dovrin, character 4 and the leader changing places at the
// basement door, and the figure at Duvrus before its battle.
#include "game/story/character_steps.h"
#include "game/story/event_steps.h"

namespace {

inline constexpr u32 obj(u32 n) { return Field_ObjectTable + n * FieldObj_Size; }
constexpr u32 kBarrierColour1 = Palette_Buf + 2 * (16 * 3 + 1);
constexpr u8 kMusicFade = 0xFB;
constexpr u8 kDisplayBit = 0x02;  // FieldObj_Flags bit 1

inline void set_flag_bits(u32 o, u8 bits) { wr8(o + FieldObj_Flags, rd8(o + FieldObj_Flags) | bits); }
inline void clear_flag_bits(u32 o, u8 bits) {
  wr8(o + FieldObj_Flags, rd8(o + FieldObj_Flags) & (u8)~bits);
}

}  // namespace

// A story event (no register arguments). Characters 0, 3, 4, 5 and 6 are
// looked up without a test, as the cartridge does.
ORBT_ROUTINE(06EC62, Event_ZuvFortBarrier) {
  D0 = 0x63;
  JSR(EventFlags_Test, RA_SELF);
  if (m68k.Z) {
    D0 = 0x4A;
    return Event_GetAndRunDialogue();
  }
  D0 = 0x44;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  CHARACTER_SPOT(0, 0x02F0, 0x0380);
  CHARACTER_SPOT(3, 0x02F0, 0x0370);
  CHARACTER_SPOT(4, 0x0310, 0x0380);
  CHARACTER_SPOT(5, 0x02E0, 0x0380);
  CHARACTER_SPOT(6, 0x0300, 0x0380);
  wr8(Field_MoveSpeed, 0);
  story::set_party_walk_bits(story::kHoldTargets | story::kNoCamera);
  WITH_CHARACTER(3, {
    setw(D0, 0x02F0);
    setw(D1, 0x0370);
    JSR(Event_MoveObjectStatic, RA_SELF);
  });
  D0 = 4;
  JSR(F_05A97C, RA_SELF);  // the party faces up
  D0 = 39;
  JSR(DoMainUpdatesLoop, RA_SELF);

  A0 = sx16(obj(16));
  for (u32 n = 16; n <= 19; n++) clear_flag_bits(obj(n), kDisplayBit);
  JSR(Field_UpdateObjects, RA_SELF);
  wr8(Sound_Queue, 0xCE);
  JSR(VInt_Prepare, RA_SELF);

  // The barrier fades in seven steps of 30 frames, word k of each row.
  A1 = sx16(kBarrierColour1 - 2);
  A2 = ZuvBarrier_Colours;
  D7 = 6;
  do {
    const u16 c1 = rd16(A2);
    A2 += 2;
    wr16(kBarrierColour1, c1);
    wr16(kBarrierColour1 + 2, rd16(A2 + 12));
    wr16(kBarrierColour1 + 4, rd16(A2 + 26));
    D0 = 29;
    movem_push_l(0x0080);
    JSR(DoMapUpdateLoop, RA_SELF);
    movem_pop_l(0x0080);
  } while (DBF(D7));
  D0 = 59;
  JSR(DoMapUpdateLoop, RA_SELF);
  for (u32 n = 16; n <= 23; n++) wr16(obj(n) + FieldObj_Type, 0);
  JSR(Field_UpdateObjects, RA_SELF);

  CHARACTER_FACES(3, 0);
  WITH_CHARACTER(6, {
    setw(D0, 0x0300);
    setw(D1, 0x0370);
    JSR(Event_MoveObject, RA_SELF);
    FACE(0);
  });
  D0 = 29;
  JSR(DoMapUpdateLoop, RA_SELF);
  D0 = 0x45;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  story::clear_party_walk_bits(story::kHoldTargets);
  A4 = sx16(kLeader);
  setw(D0, 0x02F0);
  setw(D1, 0x0350);
  JSR(Event_MoveObject, RA_SELF);
  story::clear_party_walk_bits(story::kNoCamera);
  D0 = 59;
  JSR(DoMainUpdatesLoop, RA_SELF);
  CAMERA_TO_LEADER(1);
  wr8(Field_MoveSpeed, 1);
  D0 = 0x64;
  return EventFlags_Set();
}

// A story event (no register arguments). The fanatic of slot 16 turns to
// the leader, speaks, and becomes a still figure in slot 21 on the 8-pixel
// grid, shown alone for 30 frames.
ORBT_ROUTINE(06EE40, Event_ZuvFanatic) {
  A3 = sx16(kLeader);
  A4 = sx16(obj(16));
  setw(D0, rd16(kLeader + FieldObj_AnimOffset) ^ 4);
  JSR(Event_UpdateObjFacing, RA_SELF);
  D0 = 0x49;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  wr16(obj(21) + FieldObj_Type, 0x0148);
  A3 = sx16(obj(16));
  A4 = sx16(obj(21));
  wr16(obj(21) + FieldObj_PosX, rd16(obj(16) + FieldObj_PosX) & 0xFFF8);
  wr16(obj(21) + FieldObj_PosY, rd16(obj(16) + FieldObj_PosY) & 0xFFF8);
  JSR(F_049212, RA_SELF);
  A4 = sx16(obj(16));
  JSR(F_05B0C0, RA_SELF);
  // Thirty frames of the new figure alone. The sprite sort and build run
  // their own D7 counts and leave A4 on the last object drawn, so the
  // count and the figure are kept around them.
  A4 = sx16(obj(21));
  D7 = 29;
  do {
    movem_push_l(0x1080);  // d7/a4
    JSR(F_049212, RA_SELF);
    SHOW_OBJECTS_FRAME();
    movem_pop_l(0x1080);
  } while (DBF(D7));
  D0 = 0x1F;
  return Event_GetAndRunDialogue();
}

namespace {

constexpr u32 kDovrin = obj(12);
constexpr u32 kDovrinFigureA = obj(18), kDovrinFigureB = obj(21), kDovrinFigureC = obj(19);

// One frame of the timed part of the Dovrin scene: the figures shown or
// hidden at their thresholds of the first figure's timer.
inline void dovrin_thresholds(u16 timer) {
  if (timer == 130) {
    set_flag_bits(kDovrin, kDisplayBit);
    clear_flag_bits(kDovrinFigureC, kDisplayBit);
    wr8(Sound_Queue, 0xBE);
  }
  if (timer == 60) {
    clear_flag_bits(kDovrin, kDisplayBit);
    set_flag_bits(kDovrinFigureC, kDisplayBit);
  }
  if (timer == 80) clear_flag_bits(kDovrinFigureB, kDisplayBit);
}

}  // namespace

// A story event (no register arguments). When Dovrin's dialogue runs to
// its end instead of stopping to go on, only the music changes. Characters
// 1 and 3 are looked up without a test, as the cartridge does.
ORBT_ROUTINE(06EEBE, Event_MeetingDovrin) {
  wr8(Sound_Queue, kMusicFade);
  D0 = 9;
  JSR(DoMapUpdateLoop, RA_SELF);
  wr8(Sound_Queue, 0xA6);
  A3 = sx16(kLeader);
  A4 = sx16(kDovrin);
  setw(D0, rd16(kLeader + FieldObj_AnimOffset) ^ 4);
  JSR(Event_UpdateObjFacing, RA_SELF);
  D0 = 0x18;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  A0 = story::resume_address();
  if (rd8(A0 - 1) == 0xFF) {
    wr8(Sound_Queue, kMusicFade);
    D0 = 9;
    JSR(DoMapUpdateLoop, RA_SELF);
    wr8(Sound_Queue, 0x81);
    return RTS();
  }

  setw(D0, 0x04A5);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  A0 = Dovrin_FiguresArt;
  JSR(NemDecomp, RA_SELF);
  const struct { u32 slot; u16 type; } figures[] = {
      {kDovrinFigureA, 0x01A4}, {kDovrinFigureB, 0x01A8}, {kDovrinFigureC, 0x01AC}};
  for (const auto& f : figures) {
    wr16(f.slot + FieldObj_Type, f.type);
    set_flag_bits(f.slot, kDisplayBit);
    A4 = sx16(f.slot);
    JSR(RunSingleObject, RA_SELF);
  }

  // Character 1 steps aside, slides 8 pixels left and is hidden.
  story::set_party_walk_bits(story::kHoldTargets);
  WITH_CHARACTER(1, {
    setw(D0, 0x0200);
    setw(D1, 0x01E0);
    JSR(Event_MoveObject, RA_SELF);
    FACE(0x0C);
    D0 = 0xFFFF0000u;
    D1 = 0x000001E0;
    D2 = 7;
    JSR(F_05A99E, RA_SELF);
    story::set_target(A4, rd16(A4 + FieldObj_PosX), rd16(A4 + FieldObj_PosY));
    set_flag_bits(A4, kDisplayBit);
  });
  clear_flag_bits(kDovrinFigureA, kDisplayBit);
  SHOW_OBJECTS_FRAME();

  for (;;) {
    const u16 timer = (u16)(rd16(kDovrinFigureA + FieldObj_Work) - 1);
    wr16(kDovrinFigureA + FieldObj_Work, timer);
    if (timer == 0) break;
    dovrin_thresholds(timer);
    wr8(Joypad_Held, 0);
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
  }

  CONTINUE_DIALOGUE();
  A4 = sx16(kDovrin);
  FACE(8);
  CONTINUE_DIALOGUE();
  set_flag_bits(kDovrinFigureB, kDisplayBit);
  clear_flag_bits(kDovrinFigureC, kDisplayBit);
  wr16(kDovrinFigureC + FieldObj_AnimOffset, 0x0010);
  wr16(kDovrinFigureC + FieldObj_PosX, 0x01E0);
  wr16(kDovrinFigureC + FieldObj_PosY, 0x01E0);
  wr8(kDovrinFigureC + FieldObj_FrameTimer, 30);
  wr8(kDovrinFigureC + FieldObj_Frame, 0);
  wr16(kDovrinFigureC + FieldObj_Work, 10);

  // The last figure blinks every 10 frames until its frame timer runs out.
  while (rd8(kDovrinFigureC + FieldObj_FrameTimer) != 0) {
    const u16 t = (u16)(rd16(kDovrinFigureC + FieldObj_Work) - 1);
    wr16(kDovrinFigureC + FieldObj_Work, t);
    if (t == 0) {
      wr8(kDovrinFigureC + FieldObj_Flags, rd8(kDovrinFigureC + FieldObj_Flags) ^ kDisplayBit);
      wr16(kDovrinFigureC + FieldObj_Work, 10);
    }
    wr8(Joypad_Held, 0);
    A4 = sx16(kDovrinFigureC);
    JSR(RunSingleObject, RA_SELF);
    wr16(kDovrin + FieldObj_AnimOffset, 8);
    A4 = sx16(kDovrin);
    JSR(FieldObj_Animate2, RA_SELF);
    A4 = sx16(kDovrinFigureA);
    JSR(RunSingleObject, RA_SELF);
    SHOW_OBJECTS_FRAME();
  }

  // Dovrin turns towards character 3.
  CONTINUE_DIALOGUE();
  WITH_CHARACTER(3, {
    A3 = A4;
    A4 = sx16(kDovrin);
    const s16 y3 = (s16)rd16(A3 + FieldObj_PosY), yd = (s16)rd16(kDovrin + FieldObj_PosY);
    const s16 x3 = (s16)rd16(A3 + FieldObj_PosX), xd = (s16)rd16(kDovrin + FieldObj_PosX);
    u32 facing;
    if (y3 < yd)
      facing = 4;
    else if (y3 > yd)
      facing = 0;
    else
      facing = x3 < xd ? 0x0C : 8;
    FACE(facing);
  });
  CONTINUE_DIALOGUE();

  wr16(kDovrinFigureA + FieldObj_Type, 0);
  wr16(kDovrinFigureB + FieldObj_Type, 0);
  WITH_CHARACTER(1, clear_flag_bits(A4, kDisplayBit));
  JSR(Field_UpdateObjects, RA_SELF);
  JSR(VInt_Prepare, RA_SELF);
  WITH_CHARACTER(1, {
    D0 = 0x00010000;
    D2 = 7;
    JSR(F_05A99E, RA_SELF);  // 8 pixels back to the right
    story::set_target(A4, rd16(A4 + FieldObj_PosX), rd16(A4 + FieldObj_PosY));
  });
  D0 = 0x36;
  return EventFlags_Set();
}

// Character 4 and the leader change places: the leader walks to where
// character 4 stands while character 4 walks to the leader's place, the
// follow chain held and the camera still.
#define TOVEZ_CHANGE_PLACES()                                                  \
  do {                                                                         \
    D0 = 4;                                                                    \
    JSR(Event_GetCharacter, RA_SELF);                                          \
    const bool moves = story::character_at_a4();                               \
    A3 = sx16(kLeader);                                                        \
    if (moves) {                                                               \
      story::set_target(A3, rd16(A4 + FieldObj_PosX), rd16(A4 + FieldObj_PosY)); \
      setw(D0, rd16(A3 + FieldObj_PosX));                                      \
      setw(D1, rd16(A3 + FieldObj_PosY));                                      \
    }                                                                          \
    story::set_party_walk_bits(story::kHoldTargets | story::kNoCamera);        \
    wr8(Field_MoveSpeed, 0);                                                   \
    if (moves) JSR(Event_MoveObjectStatic, RA_SELF);                           \
  } while (0)

// A story event (no register arguments). Character 4 is looked up without
// a test, as the cartridge does; the first look-up follows only a
// dialogue, and when A4 is then no object slot the place change is left
// out.
ORBT_ROUTINE(06F1A4, Event_TovezBasementDoor) {
  D0 = 0x24;
  JSR(Event_GetAndRunDialogue, RA_SELF);
  D0 = 0x30;
  JSR(EventFlags_Test, RA_SELF);
  if (m68k.Z) return RTS();
  CONTINUE_DIALOGUE();
  D0 = 39;
  JSR(DoMapUpdateLoop, RA_SELF);
  TOVEZ_CHANGE_PLACES();
  CHARACTER_FACES(4, 4);
  D0 = 39;
  JSR(DoMapUpdateLoop, RA_SELF);
  CONTINUE_DIALOGUE();

  // The door opens and is gone.
  wr16(obj(12) + FieldObj_AnimOffset, 4);
  wr16(obj(12) + FieldObj_Frame, 0x0007);  // frame 0, frame timer 7
  wr8(Sound_Queue, 0xE2);
  setw(D0, 0x2E);
  JSR(DoMainUpdatesLoop, RA_SELF);
  wr16(obj(12) + FieldObj_Type, 0);
  D0 = 0;
  JSR(DoMainUpdatesLoop, RA_SELF);

  if (rd8(Party_Members) != 4) {
    D0 = 39;
    JSR(DoMapUpdateLoop, RA_SELF);
    TOVEZ_CHANGE_PLACES();
    story::clear_party_walk_bits(story::kHoldTargets | story::kNoCamera);
  }
  wr8(Field_MoveSpeed, 1);
  D0 = 39;
  JSR(DoMapUpdateLoop, RA_SELF);
  CHARACTER_FACES(4, 4);
  CONTINUE_DIALOGUE();
  D0 = 0x31;
  return EventFlags_Set();
}

// A story event (no register arguments): two figures with their own art
// appear, the first sinks a little, and battle formation 6 follows with
// the message window still open.
ORBT_ROUTINE(06F2EA, Event_ZuvDuvrus) {
  wr8(Sound_Queue, kMusicFade);
  D0 = 39;
  JSR(DoMapUpdateLoop, RA_SELF);
  D0 = 19;
  JSR(DoMapUpdateLoop, RA_SELF);
  setw(D0, 0x0347);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  A0 = Duvrus_SinkingFigureArt;
  JSR(NemDecomp, RA_SELF);
  setw(D0, 0x0580);
  JSR(LoadVRAMAddressFromTileNumber, RA_SELF);
  A0 = Duvrus_SecondFigureArt;
  JSR(NemDecomp, RA_SELF);

  wr16(obj(12) + FieldObj_Type, 0x01E8);
  wr16(obj(12) + FieldObj_AnimOffset, 0);
  wr16(obj(12) + FieldObj_VramTile, 0x0347);
  wr16(obj(12) + FieldObj_PosX, 0x01E8);
  wr16(obj(12) + FieldObj_PosY, 0x01AA);
  set_flag_bits(obj(12), kDisplayBit);
  wr16(obj(13) + FieldObj_Type, 0x01EC);
  wr16(obj(13) + FieldObj_AnimOffset, 0);
  wr16(obj(13) + FieldObj_VramTile, 0x0580);
  wr16(obj(13) + FieldObj_PosX, 0x01E0);
  wr16(obj(13) + FieldObj_PosY, 0x0180);

  wr8(Sound_Queue, 0xA3);
  setw(D7, 125);
  do {
    movem_push_l(0x0080);
    wr16(Joypad_Held, 0);
    JSR(Field_UpdateObjects, RA_SELF);
    JSR(RunMapUpdates, RA_SELF);
    JSR(VInt_Prepare, RA_SELF);
    movem_pop_l(0x0080);
  } while (DBF(D7));
  D0 = 19;
  JSR(DoMapUpdateLoop, RA_SELF);
  A4 = sx16(obj(12));
  D0 = 0;
  D1 = 0x00004000;
  D2 = 32;
  JSR(F_05A99E, RA_SELF);  // sinks a quarter pixel a frame
  wr8(Sound_Queue, 0xA8);
  D0 = 0;
  JSR(DoMapUpdateLoop, RA_SELF);
  D0 = 0x0B;
  JSR(Event_GetAndRunDialogue2, RA_SELF);
  D0 = 0x65;
  JSR(EventFlags_Set, RA_SELF);
  wr8(Field_MusicID, 0xFE);
  wr8(Map_LoadOptions, rd8(Map_LoadOptions) | (1u << MapLoad_NoFadeIn) | (1u << MapLoad_NoObjects));
  story::request_battle(6);
  return RTS();
}
