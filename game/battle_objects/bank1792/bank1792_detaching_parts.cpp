// The detaching body parts of the boss whose body is drawn from map
// 0x2416B2 (10 x 10 cells): once the sprite record after the boss's first
// shows its frame 0, the part is held, erased from plane A and shown as the
// object's sprite; it releases a type-848 child, hands the hit to the turn
// flow, and when the flow is done the body is drawn back whole.
#include "game/battle_objects/bank1792/bank1792_attack_steps.h"

namespace {

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }

// The part: the enemy sprite record after the owner's first.
inline u32 part_record() { return owner_sprite() + AnimSlot_Size; }

// The whole body drawn again at the owner's place (a tail call).
inline u32 draw_body_back() {
  A0 = DetachBoss_BodyMap;
  D1 = 10;
  D2 = 10;
  return F_0254F4();
}

// What the three twins differ in: their state branches, the sound of the
// detach (0: none), and the release step's sound and child; and the
// return addresses their calls push.
struct Twin {
  u32 state_tbl;
  u8 detach_sound;
  u8 release_sound;
  u32 child_script;
  u16 child_vram_add;
  u16 child_y_add;
  u8 child_byte6;
  u32 ret_place, ret_clear, ret_load, ret_setup;
};

constexpr Twin kTwinA{DetachPartA_StateTbl, 0, 0xCE, DetachPartA_ChildScript, 0x0500, 1, 0,
                      0x029DD0, 0x029DD4, 0x029E7A, 0x029E84};
constexpr Twin kTwinB{DetachPartB_StateTbl, 0, 0xC5, DetachPartB_ChildScript, 0x02C0, 12, 3,
                      0x029EF8, 0x029EFC, 0x029FA2, 0x029FAC};
constexpr Twin kTwinC{DetachPartC_StateTbl, 0xD5, 0xC2, DetachPartC_ChildScript, 0x0500, 11, 3,
                      0x02A024, 0x02A028, 0x02A0E4, 0x02A0EE};

// The release, one frame of it: the release pose at the 7th frame; at the
// 14th the sound and the type-848 child from slot 40, kept in + 8 (bit 1
// of + 4).
u32 release_step(ORBT_CALLER, const Twin& t) {
  switch (count_frame()) {
    case 7:
      set_mapping(DetachPart_ReleaseMapping);
      break;
    case 14:
      wr8(Sound_Queue, t.release_sound);
      A1 = battle_obj_slot(40);
      JSR(Battle_LoadObject, t.ret_load);
      wr16(A1 + BattleObj_Type, ObjType_PieceChild848);
      JSR(F_024A20, t.ret_setup);  // the child takes our place
      wr32(A1 + BattleObj_Script, t.child_script);
      wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + t.child_vram_add));
      wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + t.child_y_add));
      wr8(A1 + PieceChild_Param, t.child_byte6);
      wr32(A4 + DetachPart_Child, A1);
      bset_byte(A4 + BattleObj_Progress, 1);
      break;
    default:
      break;
  }
  return RTS();
}

// The twins: hidden, 8 frames; then the part detaches once its record
// shows frame 0 (held, shown in place of a 4 x 5 block of the body), is
// released, and once the child's script has ended the hit is handed to the
// target; when the flow is done, 7 frames on the part's mapping and the
// body back.
u32 twin(ORBT_CALLER, const Twin& t) {
  if (first_run()) {
    JSR(F_026FD8, t.ret_place);  // placed on the owner
    JSR(F_026FFE, t.ret_clear);  // counters cleared
    show(false);
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + 0x05E0));
    set_step(14);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 14:
      if (count_frame() == 8) {
        wr8(A4 + BattleObj_FrameTimer, 0);
        set_step(0);
      }
      return RTS();
    case 0:
      if (progress_bit(1)) {
        A1 = rd32(A4 + DetachPart_Child);
        if (rd8(A1 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) set_step(4);
        return RTS();
      }
      if (progress_bit(0)) return release_step(SELF, t);
      A1 = part_record();
      if (rd8(A1 + AnimSlot_Frame) != 0) return RTS();
      if (t.detach_sound) wr8(Sound_Queue, t.detach_sound);
      bset_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
      bset_byte(A4 + BattleObj_Progress, 0);
      set_mapping(DetachPart_Mapping);
      show(true);
      BODY_CELLS_TO_BLANK_AT(0x02A1BE, 4, 8, 0xF8, 4, 5);
      return PlaneMapToRAM2();
    case 4:
      if (member_damage_handed_and_cleared()) next_step(6);
      return RTS();
    case 10:
      if (first_time(6)) {
        wr8(A4 + BattleObj_FrameTimer, 0);
        set_mapping(DetachPart_Mapping);
      }
      if (count_frame() != 7) return RTS();
      end_object();
      A1 = part_record();
      bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
      return draw_body_back();
    default:
      return m68k_call(t.state_tbl + (u16)D0);
  }
}

}  // namespace

ORBT_ROUTINE(029DC6, sub_29DC6) { return twin(SELF, kTwinA); }

// A second way into the first twin's release: sound 0xD5, then one frame
// of the release, whatever the object's state.
ORBT_ROUTINE(029E44, sub_29E44) {
  wr8(Sound_Queue, 0xD5);
  return release_step(SELF, kTwinA);
}

ORBT_ROUTINE(029EEE, sub_29EEE) { return twin(SELF, kTwinB); }

// The same into the second twin's release.
ORBT_ROUTINE(029F6C, sub_29F6C) {
  wr8(Sound_Queue, 0xD5);
  return release_step(SELF, kTwinB);
}

ORBT_ROUTINE(02A01A, sub_2A01A) { return twin(SELF, kTwinC); }

// The pair variant: the part's record held at frame 0 (sound 0xD5); at its
// 7th frame the part shows with two body pieces erased, at its 23rd the
// strike pose, at its 24th a type-848 child from slot 32, at its 25th the
// hit on the current target (once per attack: Battle_HitShown cleared at
// set-up); at its 39th hidden again with the body drawn back, then the
// target's hand-over.
ORBT_ROUTINE(02A1CE, sub_2A1CE) {
  if (first_run()) {
    JSR(F_026FD8, 0x02A1D8);  // placed on the owner
    JSR(F_026FFE, 0x02A1DC);  // counters cleared
    show(false);
    wr8(Battle_HitShown, 0);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      if (!progress_bit(0)) {
        A1 = part_record();
        if (rd8(A1 + AnimSlot_Frame) != 0) return RTS();
        bset_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
        bset_byte(A4 + BattleObj_Progress, 0);
        wr8(Sound_Queue, 0xD5);
      }
      switch (count_frame()) {
        case 7:
          set_mapping(DetachPair_Mapping);
          show(true);
          D6 = 1;
          do {  // the pieces 1 then 0
            A3 = DetachPair_Pieces;
            JSR(F_025246, 0x02A2EA);
            setw(D6, SUB16(D6, 1));
          } while (!m68k.N);
          break;
        case 23:
          set_mapping(DetachPair_StrikeMapping);
          break;
        case 24:
          A1 = battle_obj_slot(32);
          JSR(Battle_LoadObject, 0x02A268);
          wr16(A1 + BattleObj_Type, ObjType_PieceChild848);
          JSR(F_024A20, 0x02A272);  // the child takes our place
          wr32(A1 + BattleObj_Script, DetachPair_ChildScript);
          wr8(A1 + PieceChild_Param, 0);
          break;
        case 25:
          JSR(F_03582C, 0x02A28C);  // the hit on the current target
          break;
        case 39:
          set_step(4);
          show(false);
          A1 = part_record();
          bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
          return draw_body_back();
        default:
          break;
      }
      return RTS();
    case 4:
      bank1792_target_result_wait();
      return RTS();
    default:
      return m68k_call(DetachPair_StateTbl + (u16)D0);
  }
}
