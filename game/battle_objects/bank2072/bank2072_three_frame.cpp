// The three-frame strike on one party member: once the owner's first
// sprite piece shows its first frame the piece is held and the object
// shows its three pictures in turn; on its 17th frame a type-864 child is
// launched, and when the child's animation has ended the piece is let go.
// The target gets its hit reaction once idle; when the hit flow has
// cleared Battle_DamageFlags two of the pictures come again, backwards,
// and the object ends on the ninth frame of that closing.
#include "game/battle_objects/body_attack_steps.h"

namespace {

using body_attack::count_frame;
using body_attack::end_object;
using body_attack::first_time;
using body_attack::next_step;
using body_attack::progress_bit;
using body_attack::set_mapping;

// Byte + 4: bit 0 = the strike started (the piece held), bit 1 = the
// child launched, bit 2 = the closing started; bit 7 is the hand-over's.
constexpr u32 kStarted = 0, kLaunched = 1, kClosing = 2;
// Long + 8: the child.
constexpr u32 kChild = BattleObj_Script;
constexpr u8 kStartSound = 0xD5, kLaunchSound = 0xC5;
// The child: its tiles above the object's, one pixel to the left, byte
// + 6.
constexpr u16 kChildTiles = 0x0AA0;
constexpr u8 kChildParam = 3;

inline u16 state() { return rd16(A4 + BattleObj_State); }

// State 0: the wait for the piece, the pictures on the strike's frames 1,
// 5 and 9, the child on frame 17; then the wait for the child's end.
u32 strike_and_launch(ORBT_CALLER) {
  if (progress_bit(kLaunched)) {
    A0 = rd32(A4 + kChild);
    if (rd8(A0 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) {
      wr8(A4 + BattleObj_FrameTimer, 0);
      wr16(A4 + BattleObj_State, 4);
      A1 = rd32(rd32(A4 + BattleObj_Owner) + Fighter_FirstSprite);
      bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
    }
    return RTS();
  }
  if (!progress_bit(kStarted)) {
    A1 = rd32(rd32(A4 + BattleObj_Owner) + Fighter_FirstSprite);
    if (rd8(A1 + AnimSlot_Frame) != 0) return RTS();
    bset_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
    bset_byte(A4 + BattleObj_Progress, kStarted);
    set_mapping(ThreeFrame_Mapping1);
    bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
    wr8(Sound_Queue, kStartSound);
  }
  switch (count_frame()) {
    case 5:
      set_mapping(ThreeFrame_Mapping2);
      return RTS();
    case 9:
      set_mapping(ThreeFrame_Mapping3);
      return RTS();
    case 17:
      wr8(Sound_Queue, kLaunchSound);
      A1 = BattleObj_Slot40;
      JSR(Battle_LoadObject, RA_SELF);
      wr16(A1 + BattleObj_Type, ObjType_BodyEffect864);
      JSR(F_024A20, RA_SELF);
      wr32(A1 + BattleObj_Script, ThreeFrame_ChildScript);
      wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + kChildTiles));
      wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) - 1));
      wr8(A1 + 0x06, kChildParam);
      wr32(A4 + kChild, A1);
      bset_byte(A4 + BattleObj_Progress, kLaunched);
      return RTS();
    default:
      return RTS();
  }
}

// State 10: the second picture from the closing's first frame, the first
// from its fifth; the end on its ninth.
inline void closing() {
  if (first_time(kClosing)) set_mapping(ThreeFrame_Mapping2);
  switch (count_frame()) {
    case 5:
      set_mapping(ThreeFrame_Mapping1);
      break;
    case 9:
      end_object();
      break;
    default:
      break;
  }
}

}  // namespace

// The three-frame strike (A4; link + 0x38 the target member, owner + 0x3C
// the enemy). Its first run places it on the owner, hidden; then the
// state of the cartridge's jump table.
ORBT_ROUTINE(031F60, sub_31F60) {
  if (first_run()) {
    JSR(F_02DA3C, RA_SELF);
    JSR(F_02DA62, RA_SELF);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Hidden);
  }
  switch (state()) {
    case 0:
      return strike_and_launch(SELF);
    case 4:
      // The target's hit reaction once it is idle, then the hit flow.
      if (damage_handed_and_cleared(A3)) next_step(6);
      return RTS();
    case 10:
      closing();
      return RTS();
    default:
      return m68k_call(ThreeFrame_JumpTbl + state());
  }
}
