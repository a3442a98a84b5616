// Field routine 0x0C: runs the story event or cutscene that Event_Request
// names, in one call however many frames it lasts, then tidies the field
// state events use and hands the field back to the controls routine, has
// the map reloaded (a cutscene's answer) or starts the battle the scene
// asked for.
#include "game/field/control/battle_transition.h"

namespace {

inline constexpr u16 kRegsD0ToA4 = 0x1FFF;  // movem d0-d7/a0-a4
inline constexpr u32 kEventReturn = 0x05A28C;
inline constexpr u32 kCutsceneReturn = 0x05A54A;

// Bit 3 of Field_RequestFlags tested and cleared: a battle was asked for.
bool take_battle_request() {
  u8 flags = rd8(Field_RequestFlags);
  wr8(Field_RequestFlags, (u8)(flags & ~0x08));
  return flags & 0x08;
}

// The battle a scene asked for: the sound stopped for a frame, the
// formation's song, the white flash for the one formation that has it and
// the band wipe for every other, then the field's battle closing steps.
// A formation past the song table stops through the fatal path.
u32 event_battle_start(ORBT_CALLER) {
  if (rd8(Field_BattleRequest) >= kEventBattleFormations)
    m68k_fatal("battle formation out of range", SELF, rd8(Field_BattleRequest));
  wr8(Sound_Queue, 0xFE);  // all sound stopped
  JSR(VInt_Prepare, RA_SELF);
  D0 = rd8(Field_BattleRequest);
  wr8(Sound_Queue, rd8(Event_BattleMusicTbl + D0));
  setb(D0, rd8(Field_BattleRequest) == kFormation_WhiteFlash ? 0 : 1);
  wr8(Field_BattleTransition, (u8)D0);
  return battle_screen_transition(SELF);
}

}  // namespace

// No register arguments. The scene's routine is entered with D0.w = its
// number times 4 and A0 = its address; D0-D7 and A0-A4 come back as they
// were. A cutscene answers in Z: set asks for the map to be reloaded. A
// number past its table stops through the fatal path instead of calling
// what lies beyond it.
ORBT_ROUTINE(05A264, FieldRoutine_Event) {
  setw(D0, rd16(Event_Request));
  const bool cutscene = D0 & 0x8000;
  setw(D0, D0 & 0x7FFF);

  if (!cutscene) {
    if ((D0 & 0xFFFF) >= kEventCount) m68k_fatal("event number out of range", SELF, D0 & 0xFFFF);
    movem_push_l(kRegsD0ToA4);
    setw(D0, D0 << 2);
    A0 = rd32(EventPtrTbl + sx16(D0));
    JSR_TO(A0, kEventReturn);
    wr8(Field_PendingCommand, 0);
    wr8(Field_PartyWalkFlags, 0);
    movem_pop_l(kRegsD0ToA4);
    wr16(GameMode_RoutineIndex, kFieldRoutine_Controls);
    if (take_battle_request()) return event_battle_start(SELF);
    JSR(F_05B368, RA_SELF);  // the fixed colours 14 and 15 back
    return VInt_Prepare();
  }

  if ((D0 & 0xFFFF) >= kCutsceneCount) m68k_fatal("cutscene number out of range", SELF, D0 & 0xFFFF);
  movem_push_l(kRegsD0ToA4);
  setw(D0, D0 << 2);
  A0 = rd32(CutscenePtrTbl + sx16(D0));
  JSR_TO(A0, kCutsceneReturn);
  if (m68k.Z) {  // the map again, the objects and vehicle kept
    wr8(Map_LoadOptions, rd8(Map_LoadOptions) | (1u << MapLoad_KeepAfterEvent));
    wr16(Game_Mode, 0x08);
  }
  wr16(Joypad_Held, 0);  // both pad bytes
  wr8(Field_PendingCommand, 0);
  wr8(Field_PartyWalkFlags, 0);
  wr16(GameMode_RoutineIndex, kFieldRoutine_Controls);
  movem_pop_l(kRegsD0ToA4);
  if (take_battle_request()) return event_battle_start(SELF);
  return VInt_Prepare();
}
