// The sleep attack of the 10 x 10-cell boss: the blinking sign, a burst at
// it, then the owner's enemy skill decides whom it reaches; an effect over
// each of them, and once the last made has ended they fall asleep and the
// turn flow shows the effect's message.
#include "game/battle_objects/bank1792/bank1792_sign_steps.h"

namespace {

using namespace body_attack;

inline u16 state() { return rd16(A4 + BattleObj_State); }

}  // namespace

// The sign, mirrored, 48 pixels right of and 8 above its place blinks;
// back in place and hidden, a burst 40 pixels right of it (sound 0xBC).
// Once the burst is over the skill's targets are worked out: an effect
// (type 684 from slot 32) over each, party place 5 first, so + 8 keeps the
// one over the lowest place, sound 0xCB and the body behind the sprites.
// When the skill reaches nobody, 15 frames pass instead and no effect is
// waited for. Then the targets fall asleep, the flow's input routine shows
// the effect's message (Battle_Handshake raised, the body in front), and
// once the flow clears the handshake the attack ends.
ORBT_ROUTINE(02964E, sub_2964E) {
  if (first_run()) {
    SIGN_SETUP(BlinkSign_Mapping);
    bset_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
    sign_move(48, -8);
    wr16(Battle_ShotVramAdd, 0x0440);
    wr8(Sound_Queue, 0xCD);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return sign_blink_phase(SELF);
    case 4:
      if (first_time(1)) {
        sign_move(-48, 8);
        bclr_byte(A4 + BattleObj_Flags, BattleObjFlag_Flip);
        show(false);
        wr8(Sound_Queue, 0xBC);
        SIGN_BURST(52, 0x80);
        child_move(40, 0);
        return RTS();
      }
      if (rd8(Battle_ChildWait) != 0) return RTS();
      JSR(F_025474, RA_SELF);                       // D2 = the owner's skill
      JSR(GetEnemySkillEffectAndRange, RA_SELF);  // Battle_EffectTargets filled
      A2 = Battle_EffectTargets;
      A3 = SkillAttack_TargetXTbl;
      D6 = 0;
      for (int k = 4; k >= 0; k--) {
        if (rd16(A2 + 2 * k) == 0) continue;
        NEW_CHILD(32, ObjType_Shot684);
        wr16(A1 + BattleObj_X, rd16(A3 + 2 * k));
        wr16(A1 + BattleObj_Y, 0x0118);
        wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + 0x440));
        wr32(Battle_NextShotScript, SleepHold_ShotScript);
        wr32(A4 + BattleObj_Script, A1);
        D6 += 1;
        set_step(8);
      }
      if (D6 != 0) {
        wr8(Sound_Queue, 0xCB);
        return F_02520C();  // the body behind the sprites
      }
      set_step(12);
      wr8(A4 + BattleObj_FrameTimer, 0);
      wr32(A4 + BattleObj_Script, 0);  // no effect to wait for
      return RTS();
    case 8:
      A1 = rd32(A4 + BattleObj_Script);
      if (A1 != 0 && !(rd8(A1 + BattleObj_Flags) >> BattleObjFlag_AnimEnded & 1)) return RTS();
      if (first_time(7)) {
        JSR(F_025074, RA_SELF);  // the targets asleep
        bank1792_effect_message();
        return F_025232();  // the body in front
      }
      if (rd8(Battle_Handshake) == 0) end_object();
      return RTS();
    case 12:
      if (count_frame() == 15) {
        set_step(8);
        wr8(A4 + BattleObj_FrameTimer, 0);
      }
      return RTS();
    default:
      return m68k_call(SignSleep_StateTbl + (u16)D0);
  }
}
