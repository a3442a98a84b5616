// The attacks of the 8 x 10-cell enemy on one target and through its
// skill's target list. Each takes the body's place as its party attacks
// do (sprite records held, a block of the body erased, two poses with an
// opening shot) and gives the body back at the end; between, the skill
// knock-out, the strike on the link, or the skill's children over every
// member it reaches.
#include "game/battle_objects/bank1792/bank1792_target_steps.h"

namespace {

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }

}  // namespace

// The skill knock-out. The take-over at the first frame the sprite shows
// its frame 0, the second pose two frames later; at count 15 the owner's
// skill is applied. When it reaches the link: a shot over it (sound 0xCB),
// at count 20 the flash (palette routine 27 on line 2, kept in + 8), and
// once the shot's wait byte is 0 the flash ends and the link is knocked
// out. When it does not, 15 frames pass and nobody is touched. Then four
// frames and the body given back. With no free palette record there is no
// flash to end: + 8 holds 0.
ORBT_ROUTINE(02B8C6, sub_2B8C6) {
  if (first_run()) TAKEOVER_INIT();
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      PARTY_TAKE_OVER();
      if (!progress_bit(1)) {
        switch (count_frame()) {
          case 3:
            return party_second_pose(SELF);
          case 15:
            JSR(F_0250A2, RA_SELF);  // D0.b = 0 when the skill reaches the link
            if ((u8)D0 == 0) {
              wr8(Sound_Queue, 0xCB);
              BANK1792_FRONT_SHOT(40, 0x0108, 0x0E60, KnockOut_ShotScript);
              return RTS();
            }
            break;
          case 20:
            set_step(4);
            NEW_PALETTE_OBJECT({
              wr16(A0 + PaletteObj_Routine, PaletteObj_KnockOutFlash);
              wr16(A0 + PaletteObj_Line, KnockOutFlash_Line);
            });
            wr32(A4 + BattleObj_Script, palette_obj_ref(A0));
            break;
          default:
            return RTS();
        }
        bset_byte(A4 + BattleObj_Progress, 1);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      if (count_frame() == 15) {
        set_step(8);
        wr8(A4 + BattleObj_FrameTimer, 0);
        set_mapping(PartyTakeOver_FirstPose);
      }
      return RTS();
    case 4:
      if (rd8(Battle_ChildWait) != 0) return RTS();
      wr8(A4 + BattleObj_FrameTimer, 0);
      set_mapping(PartyTakeOver_FirstPose);
      set_step(8);
      palette_obj_clear(rd32(A4 + BattleObj_Script));
      bank1792_knock_out_link();
      return RTS();
    case 8:
      if (count_frame() == 4) return party_give_back_body(SELF);
      return RTS();
    default:
      return m68k_call(SkillKnockOut_StateTbl + (u16)D0);
  }
}

// The strike on the link. Ten frames, then the take-over; the second pose
// with its opening shot (from slot 52, tile word + 0x1360) two frames
// after it; at count 14 an effect (type 832) and the body behind the
// sprites; at 28 the hit shot (kept in + 8, sound 0xBE) and the link
// struck; at 35 the shot after it. Once the hit shot's script has ended
// the body is in front again, the hit handshake with the link runs and
// the body is given back.
ORBT_ROUTINE(02BAA2, sub_2BAA2) {
  if (first_run()) TAKEOVER_INIT();
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      if (count_frame() == 10) {
        wr8(A4 + BattleObj_FrameTimer, 0);
        set_step(4);
      }
      return RTS();
    case 4:
      PARTY_TAKE_OVER();
      if (progress_bit(1)) {
        A1 = rd32(A4 + BattleObj_Script);
        if (rd8(A1 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1) {
          set_step(8);
          return F_025232();  // the body in front
        }
        return RTS();
      }
      switch (count_frame()) {
        case 3:
          return party_second_pose(SELF, 52, 0x1360);
        case 14:
          NEW_CHILD(48, ObjType_BodyEffect832);
          wr32(A1 + BattleObj_Script, SignTarget_StrikeScript);
          wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0AA0));
          return F_02520C();  // the body behind the sprites
        case 28:
          wr8(Sound_Queue, 0xBE);
          NEW_CHILD(44, ObjType_Shot684);
          wr32(Battle_NextShotScript, FallingPiece_LandScript);
          wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0E60));
          wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + 48));
          wr32(A4 + BattleObj_Script, A1);
          bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);
          bank1792_strike(rd32(A4 + BattleObj_Link));
          return RTS();
        case 35:
          NEW_CHILD(40, ObjType_Shot684);
          wr32(Battle_NextShotScript, Emitter_ThirdScript);
          wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x1160));
          wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) + 48));
          bset_byte(A4 + BattleObj_Progress, 1);
          bset_byte(A1 + BattleObj_Flags, BattleObjFlag_Priority);
          return RTS();
        default:
          return RTS();
      }
    case 8:
      return party_hit_handshake(SELF, true);
    default:
      return m68k_call(LinkStrike_StateTbl + (u16)D0);
  }
}

// The skill on its target list. Battle_AttackPhase and Battle_ChildWait
// raised at the set-up; the take-over, at count 3 the second pose with a
// cast glow (type 1012 from slot 32); at count 15 the owner's skill is
// applied and an effect (type 1016 from slot 32) stands over each member
// it reaches, place 5 first. Once the phase is back at 0 the body is in
// front and the flow's input routine shows the skill's message; six
// frames after the flow has cleared Battle_Handshake the body is given
// back. When the skill reaches nobody, the object clears Battle_ChildWait
// itself at count 28 and still waits for the phase and runs the message.
ORBT_ROUTINE(02BCEA, sub_2BCEA) {
  if (first_run()) {
    JSR(F_026FD8, RA_SELF);  // placed on the owner
    JSR(F_026FFE, RA_SELF);  // script state cleared
    set_step(0);
    show(false);
    wr8(Battle_AttackPhase, 1);
    wr8(Battle_ChildWait, 1);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      PARTY_TAKE_OVER();
      if (progress_bit(2)) {
        if (rd8(Battle_AttackPhase) == 0) {
          JSR(F_025232, RA_SELF);  // the body in front
          set_step(4);
        }
        return RTS();
      }
      switch (count_frame()) {
        case 3:
          set_mapping(PartyTakeOver_SecondPose);
          wr8(Sound_Queue, 0xBB);
          NEW_CHILD(32, ObjType_SkillCastGlow1012);
          wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0AA0));
          wr16(A1 + BattleObj_X, (u16)(rd16(A1 + BattleObj_X) + 20));
          wr16(A1 + BattleObj_Y, (u16)(rd16(A1 + BattleObj_Y) - 29));
          return RTS();
        case 15:
          JSR(F_025474, RA_SELF);                     // D2 = the owner's skill
          JSR(GetEnemySkillEffectAndRange, RA_SELF);  // Battle_EffectTargets filled
          A2 = Battle_EffectTargets;
          A3 = SkillAttack_TargetXTbl;
          D6 = 0;
          setw(D7, 4);
          do {
            setw(D0, (D7 & 0xFFFF) * 2);
            if (rd16(A2 + (D0 & 0xFFFF)) != 0) {
              NEW_CHILD(32, ObjType_SkillTarget1016);
              wr16(A1 + BattleObj_X, rd16(A3 + (D0 & 0xFFFF)));
              wr16(A1 + BattleObj_Y, 0x0110);
              wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x0D00));
              bset_byte(A4 + BattleObj_Progress, 2);
              D6 += 1;
            }
          } while (DBF(D7));
          if (D6 == 0) {
            set_step(8);
            wr8(A4 + BattleObj_FrameTimer, 0);
          }
          return RTS();
        default:
          return RTS();
      }
    case 4:
      if (progress_bit(7)) {
        if (count_frame() != 6) return RTS();
        A0 = Bank1792_BodyMapC;
        D1 = 8;
        D2 = 10;
        JSR(F_0254F4, RA_SELF);  // the body map drawn
        party_takeover::hold_sprites(false);
        end_object();
        return RTS();
      }
      if (progress_bit(6)) {
        if (rd8(Battle_Handshake) == 0) {
          bset_byte(A4 + BattleObj_Progress, 7);
          set_mapping(PartyTakeOver_FirstPose);
          wr8(A4 + BattleObj_FrameTimer, 0);
        }
        return RTS();
      }
      bank1792_effect_message();
      bset_byte(A4 + BattleObj_Progress, 6);
      return RTS();
    case 8:
      if (count_frame() == 28) wr8(Battle_ChildWait, 0);
      if (rd8(Battle_AttackPhase) == 0) set_step(4);
      return RTS();
    default:
      return m68k_call(TargetListSkill_StateTbl + (u16)D0);
  }
}
