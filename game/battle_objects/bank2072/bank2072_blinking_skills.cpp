// Three enemy skills on the party played by one blinking sprite at the
// owner: once the owner's first sprite piece shows frame 0 it is held, the
// sprite blinks (two frames shown, two hidden) and colour 13 of palette
// line 2 takes the four colours of a script, one at counts 12 and 24, one
// when the children are done and one 7 frames later. At count 35 the body
// goes behind the sprites and the skill strikes: the sleep skill and the
// spell have the owner's enemy skill worked out and put a child over every
// member it reaches; the party skill puts a type-684 child over every
// standing member and knocks them all back two frames later. Once the
// children are done the body comes in front again; the object hides and
// closes with the turn flow's handshake (the sleep skill first puts the
// affected members to sleep) or, for the party skill, the hit reactions.
#include "game/battle_objects/bank1792/bank1792.h"
#include "game/battle_objects/body_attack_steps.h"

namespace {

using namespace body_attack;

// Byte + 4: bit 0 = the owner's sprite held (the approach begun), bit 1 =
// the children done and the body in front again, bit 7 = the closing
// handshake raised.
constexpr u32 kHeld = 0, kChildrenDone = 1, kHandshakeRaised = 7;
// Word + 6: the offset of the script's next colour (0, 2, 4, 6).
constexpr u32 kColourIndex = 0x06;
// Byte + 0x1C: the blink counter (0xFF before the first blink).
constexpr u32 kBlinkCounter = 0x1C;
// The sprite's tiles above the owner's, and the children's above the
// sprite's.
constexpr u16 kTileAdd = 0x2340, kChildTileAdd = 0x01C0;
constexpr u8 kHoldSound = 0xCD;
// The counts of the approach: the colour steps, the strike, and the party
// skill's knock-back; and the counts of state 4.
constexpr u8 kColourCount1 = 12, kColourCount2 = 24, kStrikeCount = 35, kKnockBackCount = 37;
constexpr u8 kLastColourCount = 7, kHideCount = 15;
// The knock-back: fighter routine 5 for 14 frames.
constexpr u16 kKnockBack = 5, kKnockBackFrames = 14;

// What sets the three apart: their colour script, their jump table, their
// strike and closing, and the return points their calls push.
enum class Strike { Sleep, Spell, Party };
struct BlinkSkill {
  Strike strike;
  u32 colours, jump_table;
  u8 strike_sound;
  u32 ret_place, ret_reset, ret_blink, ret_behind;
  u32 ret_owner, ret_skill, ret_load, ret_setup;
  u32 ret_walk_children, ret_walk_knock, ret_sleep;
};

constexpr BlinkSkill kSleep{Strike::Sleep, BlinkSkill_Colours, BlinkSkill_SleepJumpTbl, 0xCB,
                            0x03079C, 0x0307A0, 0x030884, 0x0308B2,
                            0x0307F0, 0x0307F6, 0x03081A, 0x030824,
                            0, 0, 0x0308CE};
constexpr BlinkSkill kParty{Strike::Party, BlinkSkill_PartyColours, BlinkSkill_PartyJumpTbl, 0xC2,
                            0x030904, 0x030908, 0x030984, 0x0309AE,
                            0, 0, 0x0309D4, 0x0309DE,
                            0x0309C6, 0x030A16, 0};
constexpr BlinkSkill kSpell{Strike::Spell, BlinkSkill_Colours, BlinkSkill_SpellJumpTbl, 0xCA,
                            0x030A42, 0x030A46, 0x030B22, 0x030B50,
                            0x030A96, 0x030A9C, 0x030AC0, 0x030ACA,
                            0, 0, 0};

// The return points of the state-4 code the three share (it lies inside
// the spell's routine): its blink and its call that brings the body in
// front.
constexpr u32 kRetChildrenBlink = 0x030B62, kRetFront = 0x030B7C;

inline u16 state() { return rd16(A4 + BattleObj_State); }

// The colour step: colour 13 of line 2 takes the script's (A0) next
// colour.
inline u32 colour_step() {
  A0 = rd32(A4 + BattleObj_Script);
  const u16 at = rd16(A4 + kColourIndex);
  wr16(Palette_Line2Colour13, rd16(A0 + at));
  wr16(A4 + kColourIndex, (u16)(at + 2));
  return RTS();
}

// The skill's children: the owner's enemy skill worked out, then a child
// (type 684 with the sleep skill's script, or type 1016) from slot 32 over
// every party member the skill reaches; with none, the children's wait
// byte is given back at once. D5 = 1 when a child was made.
u32 skill_children(ORBT_CALLER, const BlinkSkill& v) {
  JSR(F_025474, v.ret_owner);                    // D2 = the owner's skill
  JSR(GetEnemySkillEffectAndRange, v.ret_skill);  // its targets worked out
  D5 = 0;
  for (u32 k = 0; k < 5; k++) {
    if (rd16(Battle_EffectTargets + 2 * k) == 0) continue;
    A1 = BattleObj_Slot32;
    JSR(Battle_LoadObject, v.ret_load);
    const bool sleep = v.strike == Strike::Sleep;
    wr16(A1 + BattleObj_Type, sleep ? ObjType_Shot684 : ObjType_SkillTarget1016);
    JSR(F_024A20, v.ret_setup);  // the child takes our place
    if (sleep) wr32(Battle_NextShotScript, SleepHold_ShotScript);
    wr16(A1 + BattleObj_X, rd16(fighter_slot(k + 1) + Fighter_X));
    wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + kChildTileAdd));
    wr16(A1 + BattleObj_Y, sleep ? 0x0118 : 0x0110);
    D5 = 1;
  }
  if (D5 == 0) wr8(Battle_ChildWait, 0);
  return RTS();
}

// State 0, the approach: the wait for the owner's first sprite piece to
// show frame 0 (then it is held), the blink and the count; the colour
// steps, the strike, and the party skill's knock-back.
u32 approach(ORBT_CALLER, const BlinkSkill& v) {
  if (!progress_bit(kHeld)) {
    A1 = rd32(rd32(A4 + BattleObj_Owner) + Fighter_FirstSprite);
    if (rd8(A1 + AnimSlot_Frame) != 0) return RTS();
    bset_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
    bset_byte(A4 + BattleObj_Progress, kHeld);
    wr8(Sound_Queue, kHoldSound);
  }
  JSR(F_030BFC, v.ret_blink);
  const u8 count = count_frame();
  if (count == kColourCount1 || count == kColourCount2) return colour_step();
  if (count == kStrikeCount) {
    if (v.strike != Strike::Party) {
      set_step(4);
      JSR(F_02520C, v.ret_behind);  // the body behind the sprites
      wr8(Sound_Queue, v.strike_sound);
      return skill_children(SELF, v);
    }
    JSR(F_02520C, v.ret_behind);  // the body behind the sprites
    wr8(Sound_Queue, v.strike_sound);
    BANK1792_PARTY_WALK_AT(v.ret_walk_children, {
      A1 = BattleObj_Slot40;
      JSR(Battle_LoadObject, v.ret_load);
      wr16(A1 + BattleObj_Type, ObjType_Shot684);
      JSR(F_024A20, v.ret_setup);  // the child takes our place
      wr32(Battle_NextShotScript, AllPartyB_ShotScript);
      wr16(A1 + BattleObj_X, (u16)D1);
      wr16(A1 + BattleObj_Y, 0x0110);
      wr16(A1 + BattleObj_Vram, (u16)(rd16(A1 + BattleObj_Vram) + kChildTileAdd));
    }, (void)0);
    return RTS();
  }
  if (count == kKnockBackCount && v.strike == Strike::Party) {
    BANK1792_PARTY_WALK_AT(v.ret_walk_knock, {
      wr16(A2 + Fighter_Routine, kKnockBack);
      wr16(A2 + Fighter_Timer, kKnockBackFrames);
    }, (void)0);
    set_step(4);
  }
  return RTS();
}

// State 4, the children (the code the three share): the blink; once the
// children's wait byte reads 0 the body in front again and a colour step,
// the count restarted; at its 7th frame the last colour, at its 15th the
// object hidden and state 8.
u32 children(ORBT_CALLER) {
  JSR(F_030BFC, kRetChildrenBlink);
  if (!progress_bit(kChildrenDone)) {
    if (rd8(Battle_ChildWait) != 0) return RTS();
    bset_byte(A4 + BattleObj_Progress, kChildrenDone);
    JSR(F_025232, kRetFront);  // the body in front of the sprites
    wr8(A4 + BattleObj_FrameTimer, 0);
    return colour_step();
  }
  const u8 count = count_frame();
  if (count == kLastColourCount) return colour_step();
  if (count == kHideCount) {
    show(false);
    set_step(8);
  }
  return RTS();
}

// State 8 of the sleep skill and the spell: in its first frame (the sleep
// skill's affected members put to sleep) the effect's message asked of the
// turn flow; once the flow has cleared the handshake the object ends and
// the owner's sprite is released.
u32 closing_handshake(ORBT_CALLER, const BlinkSkill& v) {
  if (!bset_byte(A4 + BattleObj_Progress, kHandshakeRaised)) {
    if (v.strike == Strike::Sleep) JSR(F_025074, v.ret_sleep);  // the affected asleep
    wr16(Battle_InputRoutine, InputRoutine_EffectMessage);
    wr8(Battle_Handshake, 0xFF);
    return RTS();
  }
  if (rd8(Battle_Handshake) != 0) return RTS();
  end_object();
  A1 = rd32(rd32(A4 + BattleObj_Owner) + Fighter_FirstSprite);
  bclr_byte(A1 + AnimSlot_Flags, AnimSlotFlag_Hold);
  return RTS();
}

// One frame of a blinking skill (A4; owner + 0x3C the enemy). The first
// places it on the owner, hidden, with its sprite, its colour script and
// the wait and phase bytes at 1; then the state of its jump table.
u32 blinking_skill(ORBT_CALLER, const BlinkSkill& v) {
  if (first_run()) {
    JSR(F_02DA3C, v.ret_place);  // placed on the owner, state 0
    JSR(F_02DA62, v.ret_reset);  // the counters cleared
    wr16(A4 + BattleObj_Vram, (u16)(rd16(A4 + BattleObj_Vram) + kTileAdd));
    show(false);
    wr8(A4 + BattleObj_TileHigh, 0x40);
    set_mapping(BlinkSkill_Mapping);
    wr8(A4 + kBlinkCounter, 0xFF);
    wr32(A4 + BattleObj_Script, v.colours);
    wr16(A4 + kColourIndex, 0);
    wr8(Battle_ChildWait, 1);
    wr8(Battle_AttackPhase, 1);
  }
  setw(D0, state());
  switch ((u16)D0) {
    case 0:
      return approach(SELF, v);
    case 4:
      return children(SELF);
    case 8:
      if (v.strike == Strike::Party) {
        bank1792_party_result_wait();
        return RTS();
      }
      return closing_handshake(SELF, v);
    default:
      return m68k_call(v.jump_table + (u16)D0);
  }
}

}  // namespace

// The sleep skill: type-684 children over the members the skill reaches,
// who are put to sleep at the closing.
ORBT_ROUTINE(030792, sub_30792) { return blinking_skill(SELF, kSleep); }

// The party skill: type-684 children over every standing member, who are
// knocked back two frames later; it closes with the hit reactions.
ORBT_ROUTINE(0308FA, sub_308FA) { return blinking_skill(SELF, kParty); }

// The spell: type-1016 children over the members the skill reaches.
ORBT_ROUTINE(030A38, sub_30A38) { return blinking_skill(SELF, kSpell); }

// The blink step: the counter (+ 0x1C) becomes (v + 1) AND 1 and the
// hidden bit toggles when it is 0: two frames shown, two hidden.
ORBT_ROUTINE(030BFC, sub_30BFC) {
  const u8 v = (u8)((rd8(A4 + kBlinkCounter) + 1) & 1);
  wr8(A4 + kBlinkCounter, v);
  flags_move8(v);
  if (v == 0) {
    const u8 f = rd8(A4 + BattleObj_Flags);
    flags_btst(f, BattleObjFlag_Hidden);
    wr8(A4 + BattleObj_Flags, (u8)(f ^ 1u << BattleObjFlag_Hidden));
  }
  return RTS();
}
